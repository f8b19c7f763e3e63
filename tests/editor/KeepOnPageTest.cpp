#include "editor/KeepOnPage.h"

#include "shared/GeometryUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kWidth = 1000.0;
constexpr double kHeight = 800.0;

struct SObjectCase {
    const char* name;
    CKD_RectW rect;
    double angle;
    double zoom;
    CKD_PointW expected;
};

TEST(KeepOnPageTest, ObjectMovesBackByItsOwnAmountsOrNotAtAll)
{
    const SObjectCase cases[] = {
        // Wholly left: the right edge ends 5 client pixels inside.
        {"left at zoom 1", {-300, 100, -100, 200}, 0.0, 1.0, {105.0, 0.0}},
        {"left at zoom 2", {-300, 100, -100, 200}, 0.0, 2.0, {102.5, 0.0}},
        {"corner on the inner edge", {-300, 100, 5, 200}, 0.0, 1.0, {0.0, 0.0}},
        {"overhanging but overlapping", {-300, 100, 6, 200}, 0.0, 1.0, {0.0, 0.0}},
        {"off the left and the bottom", {-300, 900, -100, 1000}, 0.0, 1.0, {105.0, -105.0}},
        {"off the right and the top", {1100, -300, 1200, -200}, 0.0, 1.0, {-105.0, 205.0}},
        {"turned a whole turn back", {-300, 100, -100, 200}, -360.0, 1.0, {105.0, 0.0}},
    };
    for (const SObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CKD_PointW move = GetObjectKeepOffset(c.rect, c.angle, MakePageArea(kWidth, kHeight, c.zoom));
        EXPECT_NEAR(move.x, c.expected.x, 1e-9);
        EXPECT_NEAR(move.y, c.expected.y, 1e-9);
    }
}

TEST(KeepOnPageTest, SquareTurnedPastTheCornerIsMovedUntilItsEdgeRunsThroughTheInsetCorner)
{
    const SQVXPageArea page = MakePageArea(kWidth, kHeight, 1.0);
    // A square of side 100 centred at (-40, -40): turned by 45 degrees its
    // bounds reach 30.7 into the page, its lower-right edge x + y = -9.3 does not.
    const CKD_RectW square(-90, -90, 10, 10);
    const CKD_PointW move = GetObjectKeepOffset(square, 45.0, page);
    EXPECT_GT(move.x, 0.0);
    EXPECT_NEAR(move.x, move.y, 1e-6);
    CKD_RectW moved = square;
    moved.Offset(move.x, move.y);
    std::vector<CKD_PointW> corners;
    GetRotatedRectCorners(&moved, 45.0, corners);
    double right = -1e9, bottom = -1e9;
    CKD_PointW rightmost, bottommost;
    for (const CKD_PointW& c : corners) {
        if (c.x > right) {
            right = c.x;
            rightmost = c;
        }
        if (c.y > bottom) {
            bottom = c.y;
            bottommost = c;
        }
    }
    // The edge now runs through (5, 5).
    const double cross = (bottommost.x - rightmost.x) * (5.0 - rightmost.y) -
                         (bottommost.y - rightmost.y) * (5.0 - rightmost.x);
    EXPECT_NEAR(cross, 0.0, 1e-6);

    // A quarter turn is judged by the bounds alone: they reach 5 in, so it stays.
    const CKD_PointW quarter = GetObjectKeepOffset(square, 90.0, page);
    EXPECT_EQ(quarter.x, 0.0);
    EXPECT_EQ(quarter.y, 0.0);
}

TEST(KeepOnPageTest, SlantedLineIsCorrectedOnlyWhereItLeansAcrossTheCorner)
{
    const SQVXPageArea page = MakePageArea(kWidth, kHeight, 1.0);
    // Lower left to upper right near the top-left corner: x + y = -10, outside (5, 5).
    const CKD_PointW move = GetLineKeepOffset({-40, 30}, {30, -40}, page);
    EXPECT_NEAR(move.x, 10.0, 1e-9);
    EXPECT_NEAR(move.y, 10.0, 1e-9);
    // Upper left to lower right: the corner rule does not apply; the line
    // reaches into the page so it stays.
    const CKD_PointW other = GetLineKeepOffset({-40, -30}, {30, 40}, page);
    EXPECT_EQ(other.x, 0.0);
    EXPECT_EQ(other.y, 0.0);
    // Wholly below the page: moved up so that its upper end is 5 inside.
    const CKD_PointW below = GetLineKeepOffset({100, 900}, {300, 1000}, page);
    EXPECT_NEAR(below.x, 0.0, 1e-9);
    EXPECT_NEAR(below.y, -105.0, 1e-9);
}

TEST(KeepOnPageTest, NearestPageCornerTiesToTheLowerCodeAndRejectsUndefinedPoints)
{
    EXPECT_EQ(GetNearestPageCorner({10, 10}, kWidth, kHeight), 0);
    EXPECT_EQ(GetNearestPageCorner({990, 10}, kWidth, kHeight), 1);
    EXPECT_EQ(GetNearestPageCorner({990, 790}, kWidth, kHeight), 2);
    EXPECT_EQ(GetNearestPageCorner({10, 790}, kWidth, kHeight), 3);
    EXPECT_EQ(GetNearestPageCorner({500, 400}, kWidth, kHeight), 0);
    EXPECT_EQ(GetNearestPageCorner({500, 790}, kWidth, kHeight), 2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(GetNearestPageCorner({nan, 10}, kWidth, kHeight), -1);
}

} // namespace
