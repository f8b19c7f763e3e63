/*
 * Turns the POSITION and PRIORITY settings into a plan for docking the panes. LoadPaneLayout reads
 * one record per kind, DockingOrder sorts the records, and PlanPaneDocking turns the sorted list
 * into steps that either open a side or add a tab to it. The steps must be carried out in order,
 * since a tab step names a pane docked by an earlier one. NearestFrameSide works apart from this,
 * on rectangles alone.
 */
#include "frame/PaneLayout.h"

#include "frame/IFrameMessages.h"

#include <algorithm>

namespace {

// Indexed by EPaneKind, so the order must follow the enum; the strings are also the keys looked up
// in the settings.
constexpr std::array<const char*, PANEKIND_COUNT> kKindKeys = {
    "BOX", "STENCIL", "MOUNT", "SLOPY", "PAGE", "FOLDER", "ORGANIZER",
    "ILLUST", "GUIDE_LINE", "PAGE_TEMPLATE", "SELVARO_FOLDER"};

// The order in which the frame holds its records.
constexpr std::array<int, PANEKIND_COUNT> kRecordOrder = {0, 1, 3, 4, 5, 6, 2, 7, 8, 9, 10};
// The docking order when the file's priorities are not a clean 1..11.
constexpr std::array<int, PANEKIND_COUNT> kDefaultDockOrder = {5, 4, 0, 1, 2, 3, 6, 7, 8, 9, 10};

bool IsKnownSide(DWORD side)
{
    return side == PANESIDE_LEFT || side == PANESIDE_TOP || side == PANESIDE_RIGHT || side == PANESIDE_BOTTOM;
}

} // namespace

QString PaneKindKey(int kind)
{
    if (kind < 0 || kind >= PANEKIND_COUNT)
        return {};
    return QString::fromLatin1(kKindKeys[size_t(kind)]);
}

DWORD TPaneLayout::SideOf(int kind) const
{
    for (const TPaneLayoutRecord& r : records)
        if (r.kind == kind)
            return r.side;
    return PANESIDE_NONE;
}

TPaneLayout LoadPaneLayout(const IFrameMessages& options)
{
    TPaneLayout layout;
    for (size_t i = 0; i < kRecordOrder.size(); ++i) {
        TPaneLayoutRecord& r = layout.records[i];
        r.kind = kRecordOrder[i];
        const QString key = PaneKindKey(r.kind);
        // The settings number the sides 1 top, 2 left, 3 right, 4 bottom. Any other value takes
        // the default side and does not raise topCount or bottomCount, which count only panes the
        // settings place.
        switch (options.GetSystemSettingInt(QStringLiteral("POSITION"), key)) {
        case 1:
            r.side = PANESIDE_TOP;
            ++layout.topCount;
            break;
        case 2:
            r.side = PANESIDE_LEFT;
            break;
        case 3:
            r.side = PANESIDE_RIGHT;
            break;
        case 4:
            r.side = PANESIDE_BOTTOM;
            ++layout.bottomCount;
            break;
        default:
            r.side = r.kind == PANEKIND_FOLDER ? PANESIDE_LEFT : PANESIDE_TOP;
            break;
        }
        r.priority = options.GetSystemSettingInt(QStringLiteral("PRIORITY"), key);
        // A priority read as -1 becomes 11 for this kind, so settings that number just the other
        // ten kinds 1 to 10 still pass the check in DockingOrder.
        if (r.kind == PANEKIND_SELVARO_FOLDER && r.priority == -1)
            r.priority = 11;
    }
    return layout;
}

std::vector<TPaneLayoutRecord> DockingOrder(const std::array<TPaneLayoutRecord, PANEKIND_COUNT>& records)
{
    std::vector<TPaneLayoutRecord> sorted(records.begin(), records.end());
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const TPaneLayoutRecord& a, const TPaneLayoutRecord& b) { return a.priority < b.priority; });
    bool clean = true;
    // A gap, a duplicate or a value outside 1..11 breaks the match at some index, and then the
    // priorities are dropped as a whole, not repaired singly.
    for (size_t i = 0; i < sorted.size(); ++i)
        clean = clean && sorted[i].priority == int(i) + 1;
    if (clean)
        return sorted;

    std::vector<TPaneLayoutRecord> fixed;
    for (int kind : kDefaultDockOrder)
        for (const TPaneLayoutRecord& r : records)
            if (r.kind == kind)
                fixed.push_back(r);
    return fixed;
}

std::vector<TPaneDockStep> PlanPaneDocking(const std::vector<TPaneLayoutRecord>& order)
{
    struct TSideState {
        DWORD side;
        bool used = false;
        int lastKind = -1;
    };
    std::array<TSideState, 4> sides = {{{PANESIDE_LEFT}, {PANESIDE_TOP}, {PANESIDE_RIGHT}, {PANESIDE_BOTTOM}}};

    std::vector<TPaneDockStep> steps;
    for (const TPaneLayoutRecord& r : order) {
        if (!IsKnownSide(r.side))
            continue;
        // The result is used without a check for end(), so IsKnownSide must accept exactly the
        // sides listed in the array above.
        TSideState& s = *std::find_if(sides.begin(), sides.end(), [&](const TSideState& x) { return x.side == r.side; });
        TPaneDockStep step;
        step.kind = r.kind;
        step.side = r.side;
        // The tab target is the pane docked last on this side, not the first. In the default order
        // with PAGE, BOX and STENCIL all on top, PAGE opens the side, BOX joins PAGE and STENCIL
        // joins BOX.
        if (s.used && s.lastKind != r.kind && s.lastKind >= 0 && s.lastKind < PANEKIND_COUNT) {
            step.asTab = true;
            step.tabTarget = s.lastKind;
        }
        s.used = true;
        s.lastKind = r.kind;
        steps.push_back(step);
    }
    return steps;
}

DWORD NearestFrameSide(const QRect& unit, const QRect& frame)
{
    // Edges as exclusive right and bottom, so both rectangles measure alike.
    const int uLeft = unit.left(), uTop = unit.top();
    const int uRight = unit.left() + unit.width(), uBottom = unit.top() + unit.height();
    const int fLeft = frame.left(), fTop = frame.top();
    const int fRight = frame.left() + frame.width(), fBottom = frame.top() + frame.height();
    // A wide unit goes to the top or bottom, a tall or square one to the left or right. In a frame
    // 1000 high, a unit 300 x 100 placed 200 below the frame's top has 700 below it and docks on
    // top. Equal distances give bottom or right.
    if (unit.width() > unit.height())
        return (uTop - fTop) < (fBottom - uBottom) ? PANESIDE_TOP : PANESIDE_BOTTOM;
    return (uLeft - fLeft) < (fRight - uRight) ? PANESIDE_LEFT : PANESIDE_RIGHT;
}

bool PaneFollowsShowExtension(int kind)
{
    return kind == PANEKIND_FOLDER || kind == PANEKIND_ORGANIZER || kind == PANEKIND_SELVARO_FOLDER;
}
