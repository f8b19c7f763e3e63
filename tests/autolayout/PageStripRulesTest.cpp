// The plain rules of the automatic layout's page strip: shuffle numbers,
// where a dragged page may go and lands, the previous and next scrolls, the
// photos of a page, the layout choice's place and the render slots.

#include "autolayout/PageStripRules.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PageStripRules, ShuffleWalksThroughTheArrangementsAndStartsAgain)
{
    const struct {
        int fillable;
        int count;
    } counts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 6}, {4, 24}, {6, 720}, {7, 1000}, {12, 1000}};
    for (const auto& c : counts)
        EXPECT_EQ(ShuffleArrangementCount(c.fillable), c.count) << c.fillable << " boxes";

    for (int fillable : {0, 1}) {
        int counter = 0;
        for (int click = 0; click < 3; ++click) {
            counter = NextShuffleArrangement(counter, fillable);
            EXPECT_EQ(counter, 1) << fillable << " boxes, click " << click;
        }
    }
    for (int fillable : {3, 7}) {
        const int count = ShuffleArrangementCount(fillable);
        int counter = 0;
        for (int expected = 1; expected <= count; ++expected) {
            counter = NextShuffleArrangement(counter, fillable);
            ASSERT_EQ(counter, expected) << fillable << " boxes";
        }
        EXPECT_EQ(NextShuffleArrangement(counter, fillable), 1) << fillable << " boxes";
    }
}

TEST(PageStripRules, DraggedPageGoesOnlyWhereTheShapesStayInOrder)
{
    const QStringList kinds{"cover", "spread", "spread", "page", "page", "page", "page"};
    const struct {
        int s;
        int e;
        bool right;
        int position;
        bool allowed;
    } cases[] = {
        {3, 5, true, 5, true},    // among equal shapes, right of a later cell
        {3, 6, false, 5, true},   // left of a later cell: just before it
        {6, 3, false, 3, true},   // left of an earlier cell
        {6, 3, true, 4, true},    // right of an earlier cell
        {1, 2, true, 2, true},    // spreads swap
        {0, 3, true, 3, false},   // the only cover never moves
        {3, 1, false, 1, false},  // a page among the spreads
        {4, 4, true, 4, false},   // its own right half
        {4, 5, false, 4, false},  // the next cell's left half
        {4, 3, true, 4, false},   // the previous cell's right half
    };
    for (const auto& c : cases) {
        const TAutoPageDragOver over = DecideAutoPageDragOver(kinds, kinds, c.s, c.e, c.right);
        EXPECT_EQ(over.position, c.position) << c.s << " over " << c.e << (c.right ? " right" : " left");
        EXPECT_EQ(over.allowed, c.allowed) << c.s << " over " << c.e << (c.right ? " right" : " left");
    }
    // The strip's list without case.
    EXPECT_TRUE(DecideAutoPageDragOver(kinds, {"COVER", "Spread", "spread", "page", "page", "page", "Page"}, 3, 5,
                                       true).allowed);
    EXPECT_FALSE(DecideAutoPageDragOver(kinds, kinds, -1, 5, true).allowed);
}

TEST(PageStripRules, DroppedPageLandsBesideTheTargetHalf)
{
    const struct {
        int s;
        int target;
        bool right;
        int final;
    } cases[] = {{2, 5, true, 5}, {2, 5, false, 4}, {2, 1, false, 1}, {2, 1, true, -1},
                 {2, 2, false, -1}, {2, 2, true, -1}, {5, 0, false, 0}, {-1, 3, true, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(AutoPageDropTarget(c.s, c.target, c.right), c.final)
            << c.s << " onto " << c.target << (c.right ? " right" : " left");
}

TEST(PageStripRules, NextEndsACellAtTheRightEdgePreviousStartsOneAtTheLeft)
{
    // Five cells of 100 pixels in a 250-pixel strip.
    std::vector<RECT> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(RECT{i * 100, 0, i * 100 + 100, 80});
    TOrgStripScroll scroll = ComputeOrgStripScroll(500, 250, 0, true);
    const auto offsetOf = [&](int pos) {
        TOrgStripScroll at = scroll;
        at.pos = pos;
        return at.Offset();
    };
    // Cell 2 ends at 300: the view moves by 50.
    const int next = OrgScrollToNextCellPos(cells, 250, scroll);
    EXPECT_EQ(offsetOf(next), 50);
    scroll.pos = next;
    EXPECT_EQ(offsetOf(OrgScrollToNextCellPos(cells, 250, scroll)), 150);

    // From 150 the first cell reaching into view is cell 1: the view starts
    // at the cell before it.
    scroll.pos = scroll.PosOf(150);
    EXPECT_EQ(offsetOf(AutoScrollToPreviousCellPos(cells, scroll)), 100);
    scroll.pos = scroll.PosOf(60);
    EXPECT_EQ(AutoScrollToPreviousCellPos(cells, scroll), 0);
    EXPECT_EQ(AutoScrollToPreviousCellPos({}, scroll), 0);

    // Into view: the ends go to the ends, a middle cell only as far as needed.
    scroll.pos = 0;
    EXPECT_EQ(AutoScrollCellIntoViewPos(cells, 4, 250, scroll), scroll.MaxPos());
    EXPECT_EQ(offsetOf(AutoScrollCellIntoViewPos(cells, 3, 250, scroll)), 150);
    scroll.pos = scroll.PosOf(250);
    EXPECT_EQ(offsetOf(AutoScrollCellIntoViewPos(cells, 1, 250, scroll)), 100);
    EXPECT_EQ(AutoScrollCellIntoViewPos(cells, 0, 250, scroll), 0);

    // All cells fit: nothing scrolls.
    const TOrgStripScroll fits = ComputeOrgStripScroll(500, 600, 900, true);
    EXPECT_EQ(fits.page, 32767);
    EXPECT_EQ(fits.pos, 0);
}

TEST(PageStripRules, PhotosOfAPageFollowThoseOfTheShownPagesBefore)
{
    // Shown pages are the marked ones; an unmarked page's photos are not in
    // the pool's run.
    const std::vector<TAutoStripPage> pages{{true, 2}, {false, 5}, {true, 3}, {true, 1}};
    EXPECT_EQ(CollectPagePhotoPositions(pages, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(CollectPagePhotoPositions(pages, 1), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(CollectPagePhotoPositions(pages, 2), (std::vector<int>{5}));
    // Beyond the shown pages: the book's last page after all shown photos.
    EXPECT_EQ(CollectPagePhotoPositions(pages, 7), (std::vector<int>{6}));
    EXPECT_TRUE(CollectPagePhotoPositions({}, 0).empty());
}

TEST(PageStripRules, LayoutChoiceStaysFivePixelsInsideTheMonitor)
{
    const struct {
        RECT monitor;
        RECT cell;
        RECT expected;
    } cases[] = {
        {{0, 0, 1600, 900}, {700, 700, 900, 800}, {400, 500, 1200, 700}},       // centred
        {{0, 0, 1600, 900}, {0, 700, 100, 800}, {5, 500, 805, 700}},             // near the left edge
        {{0, 0, 1600, 900}, {1500, 700, 1600, 800}, {795, 500, 1595, 700}},      // near the right edge
        {{-1600, 0, 0, 900}, {-1600, 700, -1500, 800}, {-1595, 500, -795, 700}}, // a monitor left of the first
    };
    for (const auto& c : cases) {
        POINT tail{};
        const RECT r = LayoutChooserRect(c.monitor, c.cell, &tail);
        EXPECT_EQ(r.left, c.expected.left) << c.cell.left;
        EXPECT_EQ(r.top, c.expected.top) << c.cell.left;
        EXPECT_EQ(r.right, c.expected.right) << c.cell.left;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.cell.left;
        EXPECT_EQ(tail.x, (c.cell.left + c.cell.right) / 2 - 10);
        EXPECT_EQ(tail.y, c.cell.top - 10);
    }
}

TEST(PageStripRules, RenderSlotsFollowTheProcessors)
{
    const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 4}, {32, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(PageRenderSlotCount(c[0]), c[1]) << c[0] << " processors";
}
