// The organizer window's split: first sizes, resizing, the collapse buttons
// and their restore, the bottom rows after a bar moved, the drag limit.

#include "organizer/OrgSplitLayout.h"

#include <gtest/gtest.h>

namespace {

// Checks the arithmetic of the organizer's split without any window: the layout gets sizes, bar
// rectangles and click points as plain numbers and answers with heights and widths. Most tests use
// a window of 1000 x 800, where the top area, a bar of 12 and the bottom area add up to the
// height: 400 + 12 + 388. Initialize comes first in each layout, since drags, clicks and resizes
// change the sizes it set. Bars are passed in where the splitter would report them, so a click has
// to go with the bar's current place.
struct TSizes {
    int top, bottom, info, page, autoRow;
};

// The values are filled in by position, so their order must follow the members of TSizes.
TSizes Sizes(const COrgSplitLayout& layout)
{
    return {layout.TopHeight(), layout.BottomHeight(), layout.InfoWidth(), layout.PageRowHeight(),
            layout.AutoRowHeight()};
}

void ExpectSizes(const COrgSplitLayout& layout, const TSizes& expected)
{
    const TSizes got = Sizes(layout);
    EXPECT_EQ(got.top, expected.top);
    EXPECT_EQ(got.bottom, expected.bottom);
    EXPECT_EQ(got.info, expected.info);
    EXPECT_EQ(got.page, expected.page);
    EXPECT_EQ(got.autoRow, expected.autoRow);
}

// The outer bar of a layout as the splitter reports it: right below the top area.
QRect OuterBar(const COrgSplitLayout& layout)
{
    // Worked out from the current height, so after a collapse the bar lies at 0 and a click on it
    // needs a y of about 5 instead of 405.
    return QRect(0, layout.TopHeight(), 1000, ORGBAR_SIZE);
}

// The button sits in the middle of a bar: x = 500 here and y = 200 on the column bar, which is
// where the tests click.
const QRect kBottomBar(0, 200, 1000, ORGBAR_SIZE);
const QRect kColumnBar(220, 0, ORGBAR_SIZE, 400);

} // namespace

TEST(OrgSplitLayout, FirstSizesFollowModeAndStoredPair)
{
    struct TCase {
        bool autoMode;
        TOrgStoredSplit stored;
        TSizes expected;
        bool hiddenAndLocked;
    };
    // In the first case the bottom area splits into 200 + 12 + 176 = 388. With a stored row of 313
    // it is 313 - 13 = 300 high, which leaves 800 - 12 - 300 = 488 for the top and 150 + 12 + 138
    // below. The stored column of 900 is cut to 1000 / 4 = 250.
    const TCase cases[] = {
        {true, {}, {400, 388, 220, 200, 176}, false},
        // The page row's ideal 400 is more than the bottom holds.
        {false, {}, {400, 388, 220, 388, 0}, true},
        // Only one of the two stored: both ignored.
        {true, {300, -1}, {400, 388, 220, 200, 176}, false},
        {true, {-1, 100}, {400, 388, 220, 200, 176}, false},
        // Both stored: the bottom area is the stored height less 13; a
        // column wider than a quarter is cut.
        {true, {313, 900}, {488, 300, 250, 150, 138}, false},
        {false, {313, 100}, {488, 300, 100, 300, 0}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autoMode << " " << c.stored.row << " " << c.stored.column);
        COrgSplitLayout layout;
        layout.Initialize(1000, 800, c.autoMode, c.stored);
        ExpectSizes(layout, c.expected);
        EXPECT_EQ(layout.IsAutoRowHidden(), c.hiddenAndLocked);
        // Outside automatic mode the row is not just hidden but locked, so its button cannot bring
        // it back.
        EXPECT_EQ(layout.IsAutoRowLocked(), c.hiddenAndLocked);
    }
}

TEST(OrgSplitLayout, ResizeGivesEveryHeightChangeToTheTopArea)
{
    COrgSplitLayout layout;
    layout.Initialize(1000, 800, true, {});
    layout.Resize(1000, 900);
    // 900 - 12 - 388 = 500: the bottom area keeps its 388 and the top takes the difference.
    EXPECT_EQ(layout.TopHeight(), 500);
    EXPECT_EQ(layout.BottomHeight(), 388);
    layout.Resize(1000, 700);
    EXPECT_EQ(layout.TopHeight(), 300);
    EXPECT_EQ(layout.BottomHeight(), 388);
    layout.Resize(0, 0); // ignored
    EXPECT_EQ(layout.TopHeight(), 300);
}

TEST(OrgSplitLayout, CloseAndReopenBringsTheSameSizesBack)
{
    for (bool autoMode : {true, false}) {
        COrgSplitLayout first;
        first.Initialize(1000, 800, autoMode, {});
        first.DragOuterBar(350);
        first.DragColumnBar(180);
        const TOrgStoredSplit stored = first.GetStoredSplit();
        // The top of 350 leaves 800 - 12 - 350 = 438, stored as 451. Opening takes the 13 off
        // again.
        EXPECT_EQ(stored.row, first.BottomHeight() + ORGBAR_ROW_EXTRA);
        for (int round = 0; round < 3; ++round) {
            COrgSplitLayout again;
            again.Initialize(1000, 800, autoMode, stored);
            EXPECT_EQ(again.TopHeight(), 350);
            EXPECT_EQ(again.BottomHeight(), first.BottomHeight());
            EXPECT_EQ(again.InfoWidth(), 180);
            // The row written out must equal the row read in; otherwise the bottom area would grow
            // or shrink a little with each close and reopen.
            EXPECT_EQ(again.GetStoredSplit().row, stored.row);
        }
    }
}

TEST(OrgSplitLayout, CollapseAndRestoreBringTheSameSizesBack)
{
    COrgSplitLayout layout;
    layout.Initialize(1000, 800, true, {});
    const TSizes before = Sizes(layout);

    ASSERT_TRUE(layout.ClickOuterBar(OuterBar(layout), QPoint(500, 405), true));
    EXPECT_TRUE(layout.IsTopCollapsed());
    EXPECT_EQ(layout.TopHeight(), 0);
    // Only the bar remains above it: 800 - 12 = 788.
    EXPECT_EQ(layout.BottomHeight(), 788);
    EXPECT_FALSE(layout.CanDragOuterBar());
    ASSERT_TRUE(layout.ClickOuterBar(OuterBar(layout), QPoint(500, 5), true));
    EXPECT_FALSE(layout.IsTopCollapsed());
    EXPECT_EQ(layout.TopHeight(), before.top);
    EXPECT_EQ(layout.BottomHeight(), before.bottom);

    ASSERT_TRUE(layout.ClickColumnBar(kColumnBar, QPoint(225, 200)));
    EXPECT_EQ(layout.InfoWidth(), ORGBAR_COLLAPSED);
    EXPECT_TRUE(layout.IsColumnCollapsed());
    ASSERT_TRUE(layout.ClickColumnBar(kColumnBar, QPoint(225, 200)));
    // The width from before the collapse returns, so it must be kept while the column is narrowed
    // to ORGBAR_COLLAPSED.
    EXPECT_EQ(layout.InfoWidth(), before.info);
    EXPECT_FALSE(layout.IsColumnCollapsed());
}

TEST(OrgSplitLayout, ButtonHitsReachThirtyFourPixelsFromTheMiddle)
{
    // Row bar 0..1000: middle 500; column bar 0..400: middle 200.
    const struct {
        int barCode;
        QPoint point;
        bool hit;
    } cases[] = {
        {ORGBAR_ROW, {500, 5}, true},    {ORGBAR_ROW, {466, 5}, true},    {ORGBAR_ROW, {534, 5}, true},
        {ORGBAR_ROW, {465, 5}, false},   {ORGBAR_ROW, {535, 5}, false},   {ORGBAR_COLUMN, {5, 166}, true},
        {ORGBAR_COLUMN, {5, 234}, true}, {ORGBAR_COLUMN, {5, 165}, false}, {ORGBAR_COLUMN, {5, 235}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.barCode << " " << c.point.x() << "," << c.point.y());
        // The code decides which axis counts: x along a row bar, y along a column bar.
        const QRect bar = c.barCode == ORGBAR_ROW ? QRect(0, 0, 1000, 12) : QRect(0, 0, 12, 400);
        EXPECT_EQ(IsOnOrgBarButton(c.barCode, bar, c.point), c.hit);
    }
    COrgSplitLayout layout;
    layout.Initialize(1000, 800, true, {});
    // A click on the bar beside the button is reported as not handled and changes nothing.
    EXPECT_FALSE(layout.ClickOuterBar(OuterBar(layout), QPoint(100, 405), true));
    EXPECT_FALSE(layout.IsTopCollapsed());
}

TEST(OrgSplitLayout, BottomButtonHidesAndHalvesTheAutomaticRow)
{
    COrgSplitLayout layout;
    layout.Initialize(1000, 800, true, {});
    ASSERT_TRUE(layout.ClickBottomBar(kBottomBar, QPoint(500, 205), true));
    EXPECT_TRUE(layout.IsAutoRowHidden());
    // The row is saved as 176 + 13 = 189, while the page row takes the whole bottom area of 388.
    EXPECT_EQ(layout.GetSavedAutoRow(), 176 + ORGBAR_ROW_EXTRA);
    EXPECT_EQ(layout.PageRowHeight(), 388);
    EXPECT_EQ(layout.AutoRowHeight(), 0);
    EXPECT_FALSE(layout.CanDragBottomBar(true));
    ASSERT_TRUE(layout.ClickBottomBar(kBottomBar, QPoint(500, 205), true));
    EXPECT_FALSE(layout.IsAutoRowHidden());
    // The rows are halved anew, not restored: 388 / 2 = 194 for the pages and 388 - 12 - 194 = 182
    // for the automatic row, instead of the earlier 200 and 176.
    EXPECT_EQ(layout.PageRowHeight(), 194);
    EXPECT_EQ(layout.AutoRowHeight(), 182);
}

TEST(OrgSplitLayout, BottomButtonIsInertWhileTopCollapsedRowLockedOrSwitchOff)
{
    enum { Collapsed, Locked, SwitchOff };
    for (int state : {Collapsed, Locked, SwitchOff}) {
        SCOPED_TRACE(state);
        COrgSplitLayout layout;
        // Starting outside automatic mode is what locks the row.
        layout.Initialize(1000, 800, state != Locked, {});
        if (state == Collapsed)
            layout.ClickOuterBar(OuterBar(layout), QPoint(500, 405), true);
        const TSizes before = Sizes(layout);
        // Compared with the state before the click, because the locked layout already starts with
        // the row hidden.
        const bool hidden = layout.IsAutoRowHidden();
        EXPECT_FALSE(layout.ClickBottomBar(kBottomBar, QPoint(500, 205), state != SwitchOff));
        EXPECT_EQ(layout.IsAutoRowHidden(), hidden);
        EXPECT_EQ(layout.PageRowHeight(), before.page);
        EXPECT_EQ(layout.AutoRowHeight(), before.autoRow);
    }
}

TEST(OrgSplitLayout, ArrangeBottomRowsAfterTheOuterBar)
{
    // Outer bar at 300, 13 high: half = (800 - 313 - 13) / 2 = 237.
    const QRect bar(0, 300, 1000, 13);
    // With the switch off or the row hidden, the pages get all the height below the bar, 800 - 313
    // = 487.
    struct {
        bool switchOn;
        bool hideFirst;
        int page;
    } cases[] = {{true, false, 240}, {false, false, 487}, {true, true, 487}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.switchOn << c.hideFirst);
        COrgSplitLayout layout;
        layout.Initialize(1000, 800, true, {});
        // Hides the row by its button before the bar moves, to show that a switch that is on does
        // not bring it back.
        if (c.hideFirst)
            layout.OnAutoRowToggle(true), layout.ClickBottomBar(kBottomBar, QPoint(500, 205), true);
        layout.DragOuterBar(300);
        layout.ArrangeBottomRows(bar, true, c.switchOn);
        // The drag to 300 leaves a bottom area of 800 - 12 - 300 = 488, so neither 240 nor 487 is
        // cut here.
        EXPECT_EQ(layout.PageRowHeight(), std::min(c.page, layout.BottomHeight()));
    }
}

TEST(OrgSplitLayout, ArrangeBottomRowsAfterTheBottomBarMovesTheOuterBar)
{
    // The expected top is what X leaves of the 800: 212 for 588, 12 for 788 and 0 for 800. In the
    // first case the bottom area then has 800 - 212 - 12 = 576, and the page row of 288 is half of
    // it.
    struct {
        int topArea; // the thumbnail area's height
        int barTop;  // in the bottom splitter
        int top, page;
    } cases[] = {
        // y = 400 + 12 + 100 = 512; 800 - 512 <= half 388: X = 12 + 288 * 2 = 588.
        {400, 100, 212, 288},
        // y = 412; 800 - 412 = 388, not above half: X = 12 + 388 * 2 = 788.
        {400, 0, 12, 388},
        // y = 312; 800 - 312 > 388: y = 388 + 24 = 412, X = (800 - 412 + 12) * 2 = 800.
        {300, 0, 0, 388},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topArea << " " << c.barTop);
        COrgSplitLayout layout;
        layout.Initialize(1000, 800, true, {});
        layout.DragOuterBar(c.topArea);
        // The false says that the bottom bar moved, so the rectangle counts from the top of the
        // bottom splitter and not of the window.
        layout.ArrangeBottomRows(QRect(0, c.barTop, 1000, ORGBAR_SIZE), false, true);
        EXPECT_EQ(layout.TopHeight(), c.top);
        EXPECT_EQ(layout.PageRowHeight(), std::min(c.page, layout.BottomHeight()));
    }
}

TEST(OrgSplitLayout, ColumnBarStopsAtAQuarter)
{
    // The 12 of the bar come off before the division: (1012 - 12) / 4 = 250, where a plain quarter
    // would be 253.
    EXPECT_EQ(GetOrgColumnDragLimit(1012), 250);
    // A width smaller than the bar gives 0, not a negative limit.
    EXPECT_EQ(GetOrgColumnDragLimit(5), 0);
    COrgSplitLayout layout;
    layout.Initialize(1012, 800, true, {});
    layout.ClickColumnBar(kColumnBar, QPoint(225, 200));
    ASSERT_TRUE(layout.IsColumnCollapsed());
    // Dragging a collapsed column opens it again, and the 600 is cut to the limit of 250.
    layout.DragColumnBar(600);
    EXPECT_EQ(layout.InfoWidth(), 250);
    EXPECT_FALSE(layout.IsColumnCollapsed());
}
