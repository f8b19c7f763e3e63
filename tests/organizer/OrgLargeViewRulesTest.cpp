// The enlarged view's decisions: where a step lands, how far the strip
// follows, which way the strip flows and where the preview marks the shown
// part of the photo.

#include "organizer/OrgLargeViewRules.h"

#include <gtest/gtest.h>

TEST(OrgLargeViewRules, StepsStayInTheListAndStartAtTheFirst)
{
    const struct {
        int last;
        int count;
        bool next;
        int target;
    } cases[] = {
        {4, 5, true, 4},   // next from the last stays there
        {-1, 5, false, 0}, // previous with nothing selected: the first
        {-1, 5, true, 0},
        {0, 5, false, 0},
        {2, 5, true, 3},
        {2, 5, false, 1},
        {-1, 0, true, -1}, // nothing to step to
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrgStepTarget(c.last, c.count, c.next), c.target) << c.last << " of " << c.count << ", " << c.next;
}

TEST(OrgLargeViewRules, TheStripFollowsAStepByAtMostOneCell)
{
    const struct {
        RECT cell;
        int first;
        int count;
        int expected;
    } cases[] = {
        {{112, 2, 162, 52}, 3, 10, 3},   // inside
        {{167, 2, 217, 52}, 3, 10, 4},   // past the right edge, even far past
        {{497, 2, 547, 52}, 3, 10, 4},
        {{167, 2, 217, 52}, 9, 10, 9},   // never beyond the last record
        {{-53, 2, -3, 52}, 3, 10, 2},    // left of the left edge
        {{-53, 2, -3, 52}, 0, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrgStripFirstAfterStep(c.cell, 200, c.first, c.count), c.expected) << c.cell.left;
}

TEST(OrgLargeViewRules, TwoRowsOfCellsFlowDownOtherwiseOneRowSideways)
{
    const SIZE cell{50, 50};
    const SIZE spacing{5, 5};
    const POINT margin{2, 2};
    const struct {
        int width;
        int height;
        bool vertical;
        int rows;
        int columns;
    } cases[] = {
        {400, 66, false, 1, 7},  // the view's band: one row
        {400, 107, false, 1, 7}, // exactly two rows and the margin are not enough
        {400, 108, true, 2, 7},  // two 50-pixel rows fit
        {400, 300, true, 5, 7},
        {20, 20, false, 1, 1},   // at least one of each
    };
    for (const auto& c : cases) {
        const TOrgStripFlow flow = ComputeOrgStripFlow(c.width, c.height, cell, spacing, margin);
        EXPECT_EQ(flow.vertical, c.vertical) << c.height;
        EXPECT_EQ(flow.rows, c.rows) << c.height;
        EXPECT_EQ(flow.columns, c.columns) << c.width;
    }
}

TEST(OrgLargeViewRules, TheMarkScalesTheFractionsIntoThePhotosPlace)
{
    const RECT placed{10, 20, 210, 120}; // the photo drawn 200 x 100
    const RECT client{0, 0, 220, 140};
    const double photo[4] = {0, 0, 2000, 1000};
    const double quarter[4] = {0.25, 0.5, 0.75, 1.0};
    RECT mark{};
    ASSERT_TRUE(ComputeOrgViewportMark(placed, client, quarter, photo, &mark));
    EXPECT_EQ(mark.left, 60);
    EXPECT_EQ(mark.top, 70);
    EXPECT_EQ(mark.right, 160);
    EXPECT_EQ(mark.bottom, 120);

    // Limited to the client area.
    const double beyond[4] = {-0.5, 0.0, 1.5, 2.0};
    ASSERT_TRUE(ComputeOrgViewportMark(placed, client, beyond, photo, &mark));
    EXPECT_EQ(mark.left, 0);
    EXPECT_EQ(mark.right, 220);
    EXPECT_EQ(mark.bottom, 140);

    // Zeros (the hold ended) or a photo without extent: nothing to mark.
    const double zeros[4] = {0, 0, 0, 0};
    const double flat[4] = {0.1, 0.2, 0.1, 0.4};
    EXPECT_TRUE(IsOrgViewportEmpty(zeros, zeros));
    EXPECT_TRUE(IsOrgViewportEmpty(quarter, zeros));
    EXPECT_TRUE(IsOrgViewportEmpty(flat, photo));
    EXPECT_TRUE(IsOrgViewportEmpty(nullptr, photo));
    EXPECT_FALSE(IsOrgViewportEmpty(quarter, photo));
    EXPECT_FALSE(ComputeOrgViewportMark(placed, client, zeros, zeros, &mark));
}
