#include "frame/PalettePositions.h"

#include "platform/Registry.h"

#include <map>

QString PaletteSectionName() { return QStringLiteral("PalettePosition"); }
QString WorkspaceSectionName() { return QStringLiteral("Workspace"); }
QString RecentFolderInfoName() { return QStringLiteral("RecentFolderInfo"); }

QString PaneStateKey(const QString& section, int id)
{
    return QStringLiteral("%1\\BasePane-%2").arg(section).arg(id);
}

bool IsPalettePaneVisible(const CRegistry& registry, int id)
{
    return registry.GetInt(PaneStateKey(PaletteSectionName(), id), QStringLiteral("IsVisible"), -1) == 1;
}

bool IsWorkspacePaneVisible(const CRegistry& registry, int id)
{
    return registry.GetInt(PaneStateKey(WorkspaceSectionName(), id), QStringLiteral("IsVisible"), -1) != 0;
}

TFolderRedistribution PlanFolderRedistribution(const QStringList& folders,
                                               const std::array<bool, FOLDER_PANE_COUNT>& visible)
{
    TFolderRedistribution plan;
    const int count = int(folders.size());
    if (count == 0) {
        plan.hideAllThenShowFolderPanes = true;
        return plan;
    }
    // The visible panes take the folders in order.
    int k = 0;
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i) {
        if (!visible[size_t(i)])
            continue;
        if (k < count) {
            plan.moves.push_back({i, TFolderPaneMove::Show, folders[k]});
            if (plan.first < 0)
                plan.first = i;
            ++k;
        } else {
            // More panes than folders: the ones beyond the folders go.
            plan.moves.push_back({i, TFolderPaneMove::Hide, QString()});
        }
    }
    // More folders than panes: hidden panes take them as tabs of the first.
    for (int i = 0; i < FOLDER_PANE_COUNT && k < count; ++i) {
        if (visible[size_t(i)])
            continue;
        if (plan.first < 0) {
            plan.first = i;
            plan.moves.push_back({i, TFolderPaneMove::Show, folders[k]});
        } else {
            plan.moves.push_back({i, TFolderPaneMove::ShowAsTab, folders[k]});
        }
        ++k;
    }
    return plan;
}

namespace {

bool IsKnownSide(DWORD side)
{
    return side == PANESIDE_TOP || side == PANESIDE_LEFT || side == PANESIDE_RIGHT || side == PANESIDE_BOTTOM;
}

// Ten passes of neighbour swaps, only where the first has the greater priority.
std::array<TPaneLayoutRecord, PANEKIND_COUNT> SortedByPriority(std::array<TPaneLayoutRecord, PANEKIND_COUNT> records)
{
    for (int pass = 0; pass < 10; ++pass)
        for (size_t i = 0; i + 1 < records.size(); ++i)
            if (records[i].priority > records[i + 1].priority)
                std::swap(records[i], records[i + 1]);
    return records;
}

DWORD SideOfKind(const std::array<TPaneLayoutRecord, PANEKIND_COUNT>& records, int kind)
{
    for (const TPaneLayoutRecord& r : records)
        if (r.kind == kind)
            return r.side;
    return PANESIDE_NONE;
}

class CSideSlots {
public:
    // Docks the pane to the side, or makes it a tab of the side's pane.
    TPaneResetStep Place(const TPaneRef& pane, DWORD side)
    {
        TPaneResetStep step;
        step.pane = pane;
        auto it = m_slots.find(side);
        if (it != m_slots.end()) {
            step.asTab = true;
            step.tabOf = it->second;
        } else {
            step.side = side;
        }
        m_slots[side] = pane;
        return step;
    }
    const TPaneRef* Find(DWORD side) const
    {
        auto it = m_slots.find(side);
        return it == m_slots.end() ? nullptr : &it->second;
    }

private:
    std::map<DWORD, TPaneRef> m_slots;
};

} // namespace

TPaletteResetPlan PlanPaletteReset(const std::array<TPaneLayoutRecord, PANEKIND_COUNT>& records,
                                   const std::vector<int>& folders, bool selvaro)
{
    TPaletteResetPlan plan;
    const auto sorted = SortedByPriority(records);
    plan.byPriority = true;
    for (int i = 0; i < 10; ++i)
        plan.byPriority = plan.byPriority && sorted[size_t(i)].priority == i + 1;

    CSideSlots sideSlots;
    if (plan.byPriority) {
        for (const TPaneLayoutRecord& record : sorted) {
            std::vector<TPaneRef> panes;
            if (record.kind == PANEKIND_FOLDER) {
                for (int index : folders)
                    panes.push_back({PANEKIND_FOLDER, index});
            } else if (record.kind >= 0 && record.kind < PANEKIND_COUNT) {
                panes.push_back({record.kind, -1});
            }
            for (const TPaneRef& pane : panes) {
                if (!IsKnownSide(record.side)) {
                    TPaneResetStep shown;
                    shown.pane = pane;
                    shown.hideAfter = pane.kind == PANEKIND_SELVARO_FOLDER && !selvaro;
                    plan.steps.push_back(shown);
                    break;
                }
                TPaneResetStep step = sideSlots.Place(pane, record.side);
                step.hideAfter = pane.kind == PANEKIND_SELVARO_FOLDER && !selvaro;
                plan.steps.push_back(step);
            }
        }
        return plan;
    }

    // Fallback: the folder panes together, the page pane and every other
    // pane as tabs of its group, the Selvaro folder pane with the folders.
    const DWORD folderSide = SideOfKind(records, PANEKIND_FOLDER);
    for (int index : folders) {
        const TPaneRef pane{PANEKIND_FOLDER, index};
        if (!IsKnownSide(folderSide)) {
            TPaneResetStep shown;
            shown.pane = pane;
            plan.steps.push_back(shown);
            break;
        }
        plan.steps.push_back(sideSlots.Place(pane, folderSide));
    }
    const DWORD pageSide = SideOfKind(records, PANEKIND_PAGE);
    const TPaneRef page{PANEKIND_PAGE, -1};
    {
        TPaneResetStep step;
        step.pane = page;
        const TPaneRef* slot = sideSlots.Find(IsKnownSide(pageSide) ? pageSide : PANESIDE_TOP);
        if (slot) {
            step.asTab = true;
            step.tabOf = *slot;
        } else {
            step.side = IsKnownSide(pageSide) ? pageSide : PANESIDE_TOP;
        }
        plan.steps.push_back(step);
    }
    TPaneRef previous = page;
    for (int kind : {PANEKIND_BOX, PANEKIND_STENCIL, PANEKIND_MOUNT, PANEKIND_SLOPY, PANEKIND_ORGANIZER,
             PANEKIND_GUIDE_LINE, PANEKIND_ILLUST, PANEKIND_PAGE_TEMPLATE}) {
        TPaneResetStep step;
        step.pane = {kind, -1};
        step.asTab = true;
        step.tabOf = previous;
        plan.steps.push_back(step);
        previous = step.pane;
    }
    // Without a folder pane placed the Selvaro folder pane joins the page
    // pane's group.
    TPaneResetStep selvaroStep;
    selvaroStep.pane = {PANEKIND_SELVARO_FOLDER, -1};
    selvaroStep.asTab = true;
    const TPaneRef* folderSlot = IsKnownSide(folderSide) ? sideSlots.Find(folderSide) : nullptr;
    selvaroStep.tabOf = folderSlot ? *folderSlot : page;
    selvaroStep.hideAfter = !selvaro;
    plan.steps.push_back(selvaroStep);
    return plan;
}
