/*
 * Checks the calculations that place the frame's panes and tool bars, without creating a window.
 * The layout tests follow one path: stored positions and priorities are loaded into records, the
 * records are put into docking order, and that order becomes a list of docking steps. The geometry
 * tests feed sizes, areas and a language to plain functions and compare the sizes and points that
 * come back. The stored settings come from a fake options object that each test fills for itself.
 */
#include "frame/PaneGeometry.h"
#include "frame/PaneLayout.h"

#include "support/FakeFrameOptions.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Looks up by kind because the records are not stored at the index of their kind. The result
// refers into the layout, which must outlive it; a kind that is not there gives a shared default
// record instead.
const TPaneLayoutRecord& RecordOf(const TPaneLayout& layout, int kind)
{
    for (const TPaneLayoutRecord& r : layout.records)
        if (r.kind == kind)
            return r;
    static TPaneLayoutRecord none;
    return none;
}

// Stores the value under the section and pane key that LoadPaneLayout reads, as SetPosition does
// for the sides.
void SetPriority(CFakeFrameOptions& options, int kind, int priority)
{
    options.m_settings[{QStringLiteral("PRIORITY"), PaneKindKey(kind)}] = priority;
}

void SetPosition(CFakeFrameOptions& options, int kind, int position)
{
    options.m_settings[{QStringLiteral("POSITION"), PaneKindKey(kind)}] = position;
}

std::vector<int> Kinds(const std::vector<TPaneLayoutRecord>& records)
{
    std::vector<int> kinds;
    for (const TPaneLayoutRecord& r : records)
        kinds.push_back(r.kind);
    return kinds;
}

// The docking order expected whenever the stored priorities cannot be used. It differs from the
// order in which the records are loaded.
const std::vector<int> kFixedOrder = {5, 4, 0, 1, 2, 3, 6, 7, 8, 9, 10};

} // namespace

TEST(PaneLayout, MissingAndOddPositionsTakeTheDefaultSideUncounted)
{
    CFakeFrameOptions options;
    // Stored positions 1 to 4 mean top, left, right and bottom, as the expectations show. The
    // box's 7 is none of them, and the folder and organizer panes have no entry at all.
    SetPosition(options, PANEKIND_BOX, 7);
    SetPosition(options, PANEKIND_PAGE, 1);
    SetPosition(options, PANEKIND_STENCIL, 4);
    SetPosition(options, PANEKIND_MOUNT, 4);
    SetPosition(options, PANEKIND_SLOPY, 3);
    SetPosition(options, PANEKIND_ILLUST, 2);
    const TPaneLayout layout = LoadPaneLayout(options);

    EXPECT_EQ(RecordOf(layout, PANEKIND_FOLDER).side, PANESIDE_LEFT);
    EXPECT_EQ(RecordOf(layout, PANEKIND_BOX).side, PANESIDE_TOP);
    EXPECT_EQ(RecordOf(layout, PANEKIND_ORGANIZER).side, PANESIDE_TOP);
    EXPECT_EQ(RecordOf(layout, PANEKIND_PAGE).side, PANESIDE_TOP);
    EXPECT_EQ(RecordOf(layout, PANEKIND_STENCIL).side, PANESIDE_BOTTOM);
    EXPECT_EQ(RecordOf(layout, PANEKIND_SLOPY).side, PANESIDE_RIGHT);
    EXPECT_EQ(RecordOf(layout, PANEKIND_ILLUST).side, PANESIDE_LEFT);
    // Box and organizer are on top as well, but by default; the page pane alone was stored there,
    // so the count is 1. The two at the bottom are stencil and mount.
    EXPECT_EQ(layout.topCount, 1);
    EXPECT_EQ(layout.bottomCount, 2);

    // The records stand in the frame's own order of kinds.
    std::vector<int> kinds;
    for (const TPaneLayoutRecord& r : layout.records)
        kinds.push_back(r.kind);
    // Kind 2 stands after kind 6, so from the third record on, index and kind part ways until kind
    // 7.
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 3, 4, 5, 6, 2, 7, 8, 9, 10}));
}

TEST(PaneLayout, SelvaroPriorityMissingCountsAsEleven)
{
    CFakeFrameOptions options;
    const TPaneLayout layout = LoadPaneLayout(options);
    EXPECT_EQ(RecordOf(layout, PANEKIND_SELVARO_FOLDER).priority, 11);
    // Any other pane without an entry gets -1, which spoils the order; the 11 does not, as the
    // next test shows.
    EXPECT_EQ(RecordOf(layout, PANEKIND_BOX).priority, -1);
}

TEST(PaneLayout, CleanPrioritiesGiveTheirOrderElseTheFixedOne)
{
    const std::vector<int> wanted = {9, 3, 7, 0, 10, 5, 1, 8, 2, 6, 4};
    CFakeFrameOptions clean;
    // Priority is the place in the wanted list plus one: kind 9 gets 1, kind 3 gets 2, and so on
    // up to kind 4 with 11.
    for (size_t i = 0; i < wanted.size(); ++i)
        SetPriority(clean, wanted[i], int(i) + 1);
    EXPECT_EQ(Kinds(DockingOrder(LoadPaneLayout(clean).records)), wanted);

    CFakeFrameOptions repeated = clean;
    // Kind 0 moves from 4 to 3, which kind 7 already has, so 3 is there twice and 4 is missing.
    // One such clash discards all stored priorities, not just the two.
    SetPriority(repeated, wanted[3], 3); // two panes with 3
    EXPECT_EQ(Kinds(DockingOrder(LoadPaneLayout(repeated).records)), kFixedOrder);

    CFakeFrameOptions missing = clean;
    // Kind 9 loads as -1, and the set no longer runs from 1 to 11.
    missing.m_settings.remove({QStringLiteral("PRIORITY"), PaneKindKey(wanted[0])});
    EXPECT_EQ(Kinds(DockingOrder(LoadPaneLayout(missing).records)), kFixedOrder);

    // The Selvaro pane missing from the file still counts as the eleventh.
    CFakeFrameOptions selvaroMissing;
    // Kinds 0 to 9 take 1 to 10, and the missing kind 10 counts as 11, so the set is complete.
    for (int kind = 0; kind < 10; ++kind)
        SetPriority(selvaroMissing, kind, kind + 1);
    EXPECT_EQ(Kinds(DockingOrder(LoadPaneLayout(selvaroMissing).records)),
        (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Each side is followed on its own: the box joins the folder pane although the page pane was
// docked between them. A third pane joins the second and not the first, so mount goes to stencil.
TEST(PaneLayout, LaterPanesOfASideBecomeTabsOfTheLastOne)
{
    const std::vector<TPaneLayoutRecord> order = {
        {PANEKIND_FOLDER, 1, PANESIDE_LEFT},
        {PANEKIND_PAGE, 2, PANESIDE_TOP},
        {PANEKIND_BOX, 3, PANESIDE_LEFT},
        {PANEKIND_STENCIL, 4, PANESIDE_TOP},
        {PANEKIND_MOUNT, 5, PANESIDE_TOP},
        {PANEKIND_SLOPY, 6, 0x1234},
        {PANEKIND_ORGANIZER, 7, PANESIDE_BOTTOM},
    };
    const std::vector<TPaneDockStep> steps = PlanPaneDocking(order);
    // Stops the test if the number is wrong, since the loop below uses the step's index in the
    // table of six.
    ASSERT_EQ(steps.size(), 6u); // the unknown side docks nothing

    struct Want {
        int kind;
        bool asTab;
        // The kind of the pane to join, or -1 for a pane that opens its side.
        int target;
    };
    const Want want[] = {
        {PANEKIND_FOLDER, false, -1},
        {PANEKIND_PAGE, false, -1},
        {PANEKIND_BOX, true, PANEKIND_FOLDER},
        {PANEKIND_STENCIL, true, PANEKIND_PAGE},
        {PANEKIND_MOUNT, true, PANEKIND_STENCIL},
        {PANEKIND_ORGANIZER, false, -1},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].kind, want[i].kind);
        EXPECT_EQ(steps[i].asTab, want[i].asTab);
        EXPECT_EQ(steps[i].tabTarget, want[i].target);
    }
}

TEST(PaneLayout, NearestSideWhenLocking)
{
    const QRect frame(0, 0, 1000, 800);
    struct Case {
        QRect unit;
        DWORD side;
    };
    // The shape picks the pair of sides first, and distance decides within that pair. The unit of
    // 400 x 450 at (100, 50) goes left although the top is nearer, because it is taller than wide:
    // 100 to the left against 500 to the right.
    const Case cases[] = {
        // Wider than tall: top or bottom, ties to the bottom.
        {QRect(100, 50, 600, 450), PANESIDE_TOP}, // 50 from the top, 300 from the bottom
        {QRect(100, 500, 600, 250), PANESIDE_BOTTOM},
        {QRect(100, 300, 600, 200), PANESIDE_BOTTOM}, // 300 and 300
        // Taller or square: left or right, ties to the right.
        {QRect(100, 50, 400, 450), PANESIDE_LEFT},
        {QRect(20, 100, 200, 500), PANESIDE_LEFT},
        {QRect(700, 100, 200, 500), PANESIDE_RIGHT},
        {QRect(400, 100, 200, 200), PANESIDE_RIGHT}, // 400 and 400
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(c.unit.x()).arg(c.unit.y()).arg(c.unit.width()).arg(c.unit.height()).toStdString());
        EXPECT_EQ(NearestFrameSide(c.unit, frame), c.side);
    }
}

TEST(PaneGeometry, CellsSidesAndFolderPanes)
{
    EXPECT_EQ(PaneCellForThumbSize(30).width, 96);
    EXPECT_EQ(PaneCellForThumbSize(30).height, 80);
    EXPECT_EQ(PaneCellForThumbSize(70).width, 144);
    EXPECT_EQ(PaneCellForThumbSize(70).height, 120);

    const TPaneCell cell = PaneCellForThumbSize(30);
    TPaneSizeContext c;
    c.vScrollArrow = 17;
    c.hScrollArrow = 16;
    c.topCount = 1;
    c.bottomCount = 2;
    EXPECT_EQ(InitialPaneSize(PANESIDE_LEFT, cell, false, c), QSize(17 + 39 + 96, 200));
    // The flag adds 24 to the width of a side pane, 63 in place of 39.
    EXPECT_EQ(InitialPaneSize(PANESIDE_RIGHT, cell, true, c), QSize(17 + 63 + 96, 200));
    EXPECT_EQ(InitialPaneSize(PANESIDE_TOP, cell, false, c), QSize(300, 16 + 94 + 80));
    // Two panes at the bottom mean a row of tabs, which adds 27: 190 becomes 217. The top has one
    // pane so far and stays at 190.
    EXPECT_EQ(InitialPaneSize(PANESIDE_BOTTOM, cell, false, c), QSize(300, 16 + 94 + 80 + 27));
    c.topCount = 2;
    // With a second pane the top gets the 27 too; the flag, now true, changes nothing in this
    // direction.
    EXPECT_EQ(InitialPaneSize(PANESIDE_TOP, cell, true, c), QSize(300, 16 + 94 + 80 + 27));

    // Folder panes take the organizer's cell, whatever their own size.
    const TPaneCell organizer = PaneCellForThumbSize(70);
    // Three cells, each with 15 added, and the scroll arrow: 3 * 159 + 17 = 494. The Selvaro pane
    // below uses the same sum with the small cell, 3 * 111 + 17 = 350.
    EXPECT_EQ(InitialFolderPaneSize(PANESIDE_LEFT, organizer, c), QSize(3 * (144 + 15) + 17, 200));
    EXPECT_EQ(InitialFolderPaneSize(PANESIDE_TOP, organizer, c), QSize(3 * (144 + 15) + 17, 16 + 94 + 120 + 27));
    EXPECT_EQ(InitialSelvaroPaneSize(cell, c), QSize(3 * (96 + 15) + 17, 200));
}

TEST(PaneGeometry, FloatingToolBars)
{
    struct Case {
        const char* language;
        int lines;
        QPoint toolBar, alignBar;
        int toolLength, alignLength;
    };
    // The language is compared without regard to case and selects the positions; the number of
    // lines divides the lengths, so 530 and 600 become 265 and 300 with two. Zero lines count as
    // one.
    const Case cases[] = {
        {"ja", 1, {1400, 400}, {1440, 400}, 530, 600},
        {"JA", 2, {1400, 400}, {1440, 400}, 265, 300},
        {"en", 2, {1010, 320}, {1059, 320}, 265, 300},
        {"de", 0, {1010, 320}, {1059, 320}, 530, 600}, // no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const TToolBarPlacement p = FloatingToolBarPlacement(QString::fromLatin1(c.language), c.lines, 1000);
        EXPECT_EQ(p.toolBar, c.toolBar);
        EXPECT_EQ(p.alignBar, c.alignBar);
        EXPECT_EQ(p.toolBarLength, c.toolLength);
        EXPECT_EQ(p.alignBarLength, c.alignLength);
    }
}

// The thickness is that of the bar's content. The length is kept between the content's length and
// 530, or the content's length if that is greater: 1580 falls to 530, 100 rises to 460. The screen
// comes last and wins even over the content, so 460 is cut to 400. An empty size stands for no
// screen and sets no limit.
TEST(PaneGeometry, ARestoredFloatingBarIsNoLargerThanItsBarAndTheScreen)
{
    struct Case {
        const char* what;
        QSize stored, content;
        bool horizontal;
        QSize room, restored;
    };
    const QSize screen(1600, 1000);
    const Case cases[] = {
        {"as stored", {500, 40}, {460, 40}, true, screen, {500, 40}},
        {"floated from a docked row", {1580, 90}, {460, 40}, true, screen, {530, 40}},
        {"floated from a docked column", {120, 940}, {40, 460}, false, screen, {40, 530}},
        {"shorter than its bar", {100, 40}, {460, 40}, true, screen, {460, 40}},
        {"a bar longer than its first length", {2000, 40}, {700, 40}, true, screen, {700, 40}},
        {"beyond the screen", {30000, 20000}, {40, 460}, false, {800, 400}, {40, 400}},
        {"no screen", {3000, 40}, {460, 40}, true, {}, {530, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RestoredFloatingBarSize(c.stored, c.content, 530, c.horizontal, c.room), c.restored);
    }
}

TEST(PaneGeometry, ABandTooHighForTheAreaGoesOverThePanesBesideIt)
{
    // Bars 40 thick across, one below the other in an area 600 wide: a band
    // of 85 that would hide most of an area 200 high.
    const QRect area(420, 300, 600, 200);
    // The band is two bars and a gap of 5. Above the area it starts at 300 - 85 = 215, below it at
    // 300 + 200 = 500, and inside at 300 + 10. Above is tried first.
    struct Case {
        const char* what;
        int above, below;
        QPoint toolBar;
    } cases[] = {
        {"room above: just above the area", 120, 120, {430, 215}},
        {"room below only: just below it", 60, 90, {430, 500}},
        {"no room beside it: inside its top", 30, 60, {430, 310}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TToolBarPlacement p = FirstToolBarPlacement(area, 1, 40, c.above, c.below);
        // The area is 200 high, too low for bars of 530 and 600 to stand upright.
        EXPECT_TRUE(p.horizontal);
        EXPECT_EQ(p.toolBar, c.toolBar);
        EXPECT_EQ(p.alignBar, c.toolBar + QPoint(0, 45));
    }
    // Room for one bar on either side: one above, one below.
    const TToolBarPlacement split = FirstToolBarPlacement(area, 1, 40, 60, 60);
    // 60 is too little for the band of 85 but enough for one bar of 40: the tool bar starts at 300
    // - 40, the align bar at the lower edge. The last case of the table had 30 above, less than
    // one bar, and so got no split.
    EXPECT_EQ(split.toolBar, QPoint(430, 260));
    EXPECT_EQ(split.alignBar, QPoint(430, 500));
    // An area high enough keeps them inside, whatever the room beside it.
    EXPECT_EQ(FirstToolBarPlacement(QRect(420, 300, 600, 400), 1, 40, 500, 500).toolBar, QPoint(430, 310));
}

TEST(PaneGeometry, ASidesFirstPaneLeavesThePageWindowAShareOfASmallScreen)
{
    const QSize large(1600, 975);
    const QSize small(800, 470); // 1600 x 1000 at 200 %
    EXPECT_EQ(FirstDockExtent(363, true, large), 363);
    EXPECT_EQ(FirstDockExtent(217, false, large), 217);
    // 240 is three tenths of the width of 800, and 117 is a quarter of the height of 470, rounded
    // down. The same shares of the large screen are 480 and 243, more than the panes ask for, so
    // their extents stay as they are.
    EXPECT_EQ(FirstDockExtent(363, true, small), 240);
    EXPECT_EQ(FirstDockExtent(217, false, small), 117);
    // Without a known size the extent is passed through.
    EXPECT_EQ(FirstDockExtent(217, false, QSize()), 217);
}

TEST(PaneGeometry, FirstBarPlacesStayInsideThePageWindowArea)
{
    struct Case {
        const char* what;
        QRect area;
        int lines;
        bool horizontal;
        QPoint alignBar;
    };
    // Bars 40 thick; lengths 530 and 600 with one row of buttons.
    const Case cases[] = {
        {"tall: upright side by side", QRect(420, 300, 1180, 700), 1, false, {475, 310}},
        {"low: across, side by side", QRect(420, 300, 1180, 457), 1, true, {965, 310}},
        {"low and narrow: across, one below the other", QRect(420, 300, 800, 457), 1, true, {430, 355}},
        {"two rows make the bars short enough to stand", QRect(420, 300, 800, 457), 2, false, {475, 310}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No room beside the area is given here, so the bars have to be placed inside it.
        const TToolBarPlacement p = FirstToolBarPlacement(c.area, c.lines, 40);
        EXPECT_EQ(p.toolBar, c.area.topLeft() + QPoint(10, 10));
        EXPECT_EQ(p.alignBar, c.alignBar);
        EXPECT_EQ(p.horizontal, c.horizontal);
        EXPECT_EQ(p.toolBarLength, 530 / c.lines);
        EXPECT_EQ(p.alignBarLength, 600 / c.lines);
        // Each bar's window lies inside the area.
        for (const auto& [at, length] : {std::pair{p.toolBar, p.toolBarLength}, std::pair{p.alignBar, p.alignBarLength}}) {
            // Length and thickness change places with the direction, so the same check serves
            // upright and lying bars.
            const QRect window(at, p.horizontal ? QSize(length, 40) : QSize(40, length));
            EXPECT_TRUE(c.area.contains(window)) << window.x() << "," << window.y();
        }
    }
}
