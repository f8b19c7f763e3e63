/*
 * Builds the registry names under which a pane's state is stored, reads the stored visibility back
 * and plans which folder pane takes which folder. PaneStateKey joins section and id for both
 * visibility tests, which differ in what they make of a pane without a stored value. The planner
 * touches no window and only returns moves.
 */
#include "frame/PalettePositions.h"

#include "platform/Registry.h"


QString PaletteSectionName() { return QStringLiteral("PalettePosition"); }
QString WorkspaceSectionName() { return QStringLiteral("Workspace"); }
QString RecentFolderInfoName() { return QStringLiteral("RecentFolderInfo"); }

QString PaneStateKey(const QString& section, int id)
{
    return QStringLiteral("%1\\BasePane-%2").arg(section).arg(id);
}

bool IsPalettePaneVisible(const CRegistry& registry, int id)
{
    // The default of -1 makes a pane without a stored value count as hidden.
    return registry.GetInt(PaneStateKey(PaletteSectionName(), id), QStringLiteral("IsVisible"), -1) == 1;
}

bool IsWorkspacePaneVisible(const CRegistry& registry, int id)
{
    // Here the same -1 counts as visible, so a pane never stored is shown.
    return registry.GetInt(PaneStateKey(WorkspaceSectionName(), id), QStringLiteral("IsVisible"), -1) != 0;
}

// With folders A, B, C and panes 2 and 5 visible, pane 2 shows A, pane 5 shows B and pane 0 takes
// C as a tab of pane 2.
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
        // Reached only when no pane was visible: the first one opened becomes the group the later
        // ones join.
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

