/*
 * Checks the plane geometry helpers with small figures whose results can be worked out by hand.
 * Points, quads and segments go in as CKD_PointW values, and results come back through output
 * arrays, a vector, a region or a plain number. The y axis points down, which decides what a
 * positive angle looks like. Each test also feeds the edge cases its function must bear, such as
 * zero counts, unknown modes or null pointers, where the function has them.
 */
#include "foundation/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const CKD_PointW& actual, const CKD_PointW& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

TEST(PlaneGeometry, RotatePointsUsesTheTenDigitPi)
{
    const CKD_PointW source[3] = {{1, 0}, {10, 20}, {12, 20}};
    CKD_PointW target[3];
    // The count is 1, so one point is turned although source and target hold three.
    RotatePoints(source, target, 1, 90, CKD_PointW(0, 0));
    ExpectNear(target[0], CKD_PointW(0, 1), 1e-10);
    // The angle in radians is only close to a right angle, so x keeps a tiny remainder instead of
    // becoming exactly 0. The tolerance above has to leave room for it.
    EXPECT_NE(target[0].x, 0.0);

    // Clockwise on the screen about (10, 20); in place works too.
    CKD_PointW points[3] = {source[0], source[1], source[2]};
    RotatePoints(points, points, 3, 90, CKD_PointW(10, 20));
    // (12, 20) lies 2 to the right of the centre and lands 2 below it, at (10, 22). The centre
    // itself stays where it is.
    ExpectNear(points[2], CKD_PointW(10, 22));
    ExpectNear(points[1], CKD_PointW(10, 20));

    CKD_PointW untouched[1] = {{5, 5}};
    RotatePoints(source, untouched, 0, 90, CKD_PointW(0, 0));
    EXPECT_EQ(untouched[0], CKD_PointW(5, 5));
}

TEST(PlaneGeometry, FlipQuadModes)
{
    // Corners run round the quad: top left, top right, bottom right, bottom left.
    const PointQuad quad = {CKD_PointW(1, 2), CKD_PointW(3, 2), CKD_PointW(3, 5), CKD_PointW(1, 5)};
    const struct {
        int mode;
        // Where the first corner (1, 2) must land when mirrored about the origin. Modes 5 and 0
        // are no flip modes and copy the quad unchanged.
        CKD_PointW first;
    } cases[] = {{FLIP_HORIZONTAL, {-1, 2}}, {FLIP_VERTICAL, {1, -2}}, {FLIP_BOTH, {-1, -2}}, {5, {1, 2}}, {0, {1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        PointQuad out;
        FlipQuad(quad, out, c.mode, CKD_PointW(0, 0));
        EXPECT_EQ(out[0], c.first);
    }
    PointQuad out;
    // (2, 3.5) is the middle of the quad, so flipping both ways swaps opposite corners: x becomes
    // 2 * 2 - 1 = 3 and y becomes 2 * 3.5 - 2 = 5.
    FlipQuad(quad, out, FLIP_BOTH, CKD_PointW(2, 3.5));
    EXPECT_EQ(out[0], CKD_PointW(3, 5));
    EXPECT_EQ(out[2], CKD_PointW(1, 2));
}

TEST(PlaneGeometry, PointToSegmentDistance)
{
    const CKD_PointW start(0, 0);
    const CKD_PointW end(10, 0);
    // Beside the segment the distance is the perpendicular one. Past an end it is measured to that
    // end point: (-3, 4) and (13, 4) each form a 3-4-5 triangle with it, giving 5 and not 4.
    const struct {
        CKD_PointW point;
        double distance;
    } cases[] = {
        {{5, 5}, 5},  {{-3, 4}, 5}, {{13, 4}, 5}, {{5, -2}, 2}, {{7, 0}, 0}, {{10, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point.x);
        EXPECT_NEAR(PointToSegmentDistance(c.point, start, end), c.distance, 1e-12);
    }
    // The nearest point on the diagonal is (5, 5), so the distance is the root of 25 + 25.
    EXPECT_NEAR(PointToSegmentDistance(CKD_PointW(0, 10), CKD_PointW(0, 0), CKD_PointW(10, 10)), std::sqrt(50.0),
                1e-12);
    // A line of no length is hit only near its one point.
    EXPECT_NEAR(PointToSegmentDistance(CKD_PointW(3, 4), CKD_PointW(0, 0), CKD_PointW(0, 0)), 5, 1e-12);
}

TEST(PlaneGeometry, RotatedRectRegion)
{
    const QRegion plain = CreateRotatedRectRgn(CKD_RectW(0.4, 0.6, 10.5, 20), 0);
    // Edges are rounded to whole pixels: 0.4 to 0, 0.6 to 1 and 10.5 to 11. That leaves a width of
    // 11 and a height of 20 - 1 = 19.
    EXPECT_EQ(plain.boundingRect(), QRect(0, 1, 11, 19));
    EXPECT_TRUE(plain.contains(QPoint(5, 10)));

    const QRegion square = CreateRotatedRectRgn(CKD_RectW(0, 0, 10, 10), 90);
    // A square turned by 90 degrees about its centre covers itself, and the regions must match
    // exactly, so the turn may not shift an edge by a pixel.
    EXPECT_EQ(square, CreateRotatedRectRgn(CKD_RectW(0, 0, 10, 10), 0));

    const QRegion diamond = CreateRotatedRectRgn(CKD_RectW(0, 0, 10, 10), 45);
    EXPECT_TRUE(diamond.contains(QPoint(5, 5)));
    EXPECT_FALSE(diamond.contains(QPoint(0, 0)));
    // Half the diagonal is about 7.07, so the left tip reaches 5 - 7.07, about -2, while the old
    // corner (0, 0) falls outside.
    EXPECT_LT(diamond.boundingRect().left(), 0);
}

TEST(PlaneGeometry, PolygonOverlapsQuad)
{
    const PointQuad quad = {CKD_PointW(0, 0), CKD_PointW(10, 0), CKD_PointW(10, 10), CKD_PointW(0, 10)};
    const std::vector<CKD_PointW> inside = {{2, 2}, {8, 2}, {5, 8}};
    const std::vector<CKD_PointW> outside = {{20, 20}, {30, 20}, {25, 30}};
    // The first point lies exactly on the right edge, and that counts as overlap.
    const std::vector<CKD_PointW> touching = {{10, 2}, {15, 2}, {15, 8}};
    const std::vector<CKD_PointW> crossing = {{5, 5}, {15, 5}, {15, 15}};
    const std::vector<CKD_PointW> around = {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}};
    EXPECT_TRUE(PolygonOverlapsQuad(inside.data(), int(inside.size()), quad));
    EXPECT_FALSE(PolygonOverlapsQuad(outside.data(), int(outside.size()), quad));
    EXPECT_TRUE(PolygonOverlapsQuad(touching.data(), int(touching.size()), quad));
    EXPECT_TRUE(PolygonOverlapsQuad(crossing.data(), int(crossing.size()), quad));
    // A lasso drawn round the object has no point inside and no crossing edge.
    EXPECT_FALSE(PolygonOverlapsQuad(around.data(), int(around.size()), quad));
    // A turned quad: the winding test does not depend on the corner order.
    const PointQuad turned = {CKD_PointW(5, -5), CKD_PointW(15, 5), CKD_PointW(5, 15), CKD_PointW(-5, 5)};
    // These points lie within the bounding box of the turned quad but beyond its edge from (-5, 5)
    // to (5, -5), so a test of the box alone would wrongly accept them.
    const std::vector<CKD_PointW> nearCorner = {{-4, -4}, {-3, -4}, {-4, -3}};
    EXPECT_FALSE(PolygonOverlapsQuad(nearCorner.data(), int(nearCorner.size()), turned));
    EXPECT_TRUE(PolygonOverlapsQuad(inside.data(), int(inside.size()), turned));
    // No points, or no array at all, overlaps nothing.
    EXPECT_FALSE(PolygonOverlapsQuad(inside.data(), 0, quad));
    EXPECT_FALSE(PolygonOverlapsQuad(nullptr, 3, quad));
}

TEST(PlaneGeometry, QuarterEllipseBezier)
{
    const double k = 0.5522847498307935;
    const CKD_PointW c(100, 50);
    const double rx = 20;
    const double ry = 10;
    // Each row holds start, end, then the two control points, so the end comes before the
    // controls. Quarter 0 goes from the right (120, 50) to the top (100, 40). Each control point
    // lies k times a radius away from its own end of the curve.
    const CKD_PointW expected[4][4] = {
        {{120, 50}, {100, 40}, {120, 50 - k * ry}, {100 + k * rx, 40}},
        {{100, 40}, {80, 50}, {100 - k * rx, 40}, {80, 50 - k * ry}},
        {{80, 50}, {100, 60}, {80, 50 + k * ry}, {100 - k * rx, 60}},
        {{100, 60}, {120, 50}, {100 + k * rx, 60}, {120, 50 + k * ry}},
    };
    std::vector<CKD_PointW> out;
    for (int quarter = 0; quarter < 4; ++quarter)
        AppendQuarterEllipseBezier(c, rx, ry, quarter, &out);
    ASSERT_EQ(out.size(), 16u);
    for (int quarter = 0; quarter < 4; ++quarter)
        for (int i = 0; i < 4; ++i) {
            // The trace reads as quarter and point: 23 is point 3 of quarter 2.
            SCOPED_TRACE(quarter * 10 + i);
            ExpectNear(out[quarter * 4 + i], expected[quarter][i], 1e-12);
        }
    // Each quarter ends where the next begins.
    for (int quarter = 0; quarter < 4; ++quarter)
        EXPECT_EQ(out[quarter * 4 + 1], out[((quarter + 1) % 4) * 4]);

    // A quarter outside 0 to 3 still appends four points, so the vector grows to 20 and the last
    // point is (0, 0). A null vector is accepted too.
    AppendQuarterEllipseBezier(c, rx, ry, 4, &out);
    ASSERT_EQ(out.size(), 20u);
    EXPECT_EQ(out[19], CKD_PointW(0, 0));
    AppendQuarterEllipseBezier(c, rx, ry, 0, nullptr);
}

TEST(PlaneGeometry, AlphaToPercent)
{
    // The percentage is rounded to the nearest whole number: 127 is 49.8 and gives 50, 2 is 0.78
    // and gives 1, but 1 is 0.39 and gives 0.
    const int cases[][2] = {{255, 100}, {128, 50}, {0, 0}, {1, 0}, {2, 1}, {64, 25}, {127, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(AlphaToPercent(c[0]), c[1]) << c[0];
}
