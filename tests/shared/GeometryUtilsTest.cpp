/*
 * Checks the fitting of one rectangle into another and the turning of rectangles about their
 * centre, with y running down the screen. Expected values are literal numbers or come from Turned,
 * which works out a corner independently of the functions under test. The fitting functions exist
 * in truncating and in exact form, and both are held to the same shapes. The rotation checks build
 * on each other: bounds, their inverse, the corners and finally a painter path made from the
 * turned rectangle.
 */
#include "shared/GeometryUtils.h"

#include "shared/NumericUtils.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares edge by edge, so a failure names the side that is off. The tolerance absorbs the
// rounding of sines and cosines; pass 0 where the result must be exact.
void ExpectNear(const CKD_RectW& actual, const CKD_RectW& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

void ExpectNear(const CKD_PointW& actual, const CKD_PointW& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A corner turned about the centre by the screen rule, computed directly.
CKD_PointW Turned(double x, double y, const CKD_PointW& centre, double degrees)
{
    // With y pointing down, a positive angle turns clockwise on screen: at 90 degrees an offset of
    // (1, 0) becomes (0, 1), which is below the centre.
    const double a = DegreesToRadians(degrees);
    const double dx = x - centre.x;
    const double dy = y - centre.y;
    return CKD_PointW(centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a));
}

} // namespace

TEST(GeometryUtils, FitRectKeepingAspectCentresWithTruncation)
{
    // The ratio is content size divided by fitted size. For 400 x 300 in 100 x 100 it is 4, the
    // height is 300 / 4 = 75, and the offset (100 - 75) / 2 = 12.5 is cut to 12, so the bottom is
    // 12 + 75 = 87. A frame without width cannot give a ratio, so the content keeps its height of
    // 30, centred at 35..65, with ratio 1.
    const struct {
        RECT frame;
        RECT content;
        RECT expected;
        double ratio;
    } cases[] = {
        {{0, 0, 100, 100}, {0, 0, 400, 300}, {0, 12, 100, 87}, 4.0},   // width limits
        {{0, 0, 100, 100}, {0, 0, 300, 400}, {12, 0, 87, 100}, 4.0},   // height limits
        {{0, 0, 100, 50}, {0, 0, 200, 100}, {0, 0, 100, 50}, 2.0},     // same aspect: fills
        {{10, 20, 110, 120}, {0, 0, 50, 25}, {10, 45, 110, 95}, 0.5},  // frame offset, content smaller
        {{0, 0, 0, 100}, {0, 0, 40, 30}, {0, 35, 0, 65}, 1.0},         // no frame width: own height
    };
    for (const auto& c : cases) {
        RECT out{};
        double ratio = 0;
        // The output pointer is also the return value, which lets the calls below be nested inside
        // a comparison.
        EXPECT_EQ(FitRectKeepingAspect(&out, &c.frame, &c.content, &ratio), &out);
        EXPECT_EQ(out, c.expected) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
        EXPECT_DOUBLE_EQ(ratio, c.ratio);
    }
    RECT out{};
    const RECT frame{0, 0, 100, 100};
    const RECT content{0, 0, 400, 300};
    // The ratio is optional: a null pointer must not change the rectangle.
    FitRectKeepingAspect(&out, &frame, &content, nullptr);
    EXPECT_EQ(out, (RECT{0, 12, 100, 87}));
}

TEST(GeometryUtils, FitDoubleRectKeepingAspectDoesNotTruncate)
{
    const CKD_RectW frame(0, 0, 100, 100);
    CKD_RectW out;
    double ratio = 0;
    const CKD_RectW wide(0, 0, 400, 300);
    ExpectNear(*FitDoubleRectKeepingAspect(&out, &frame, &wide, &ratio), CKD_RectW(0, 12.5, 100, 87.5));
    EXPECT_DOUBLE_EQ(ratio, 4.0);
    const CKD_RectW tall(0, 0, 300, 400);
    ExpectNear(*FitDoubleRectKeepingAspect(&out, &frame, &tall, &ratio), CKD_RectW(12.5, 0, 87.5, 100));
    const CKD_RectW square(0, 0, 7, 7);
    ExpectNear(*FitDoubleRectKeepingAspect(&out, &frame, &square, nullptr), frame);
}

TEST(GeometryUtils, FitAspectRectInFrameReportsTheLimitingSide)
{
    // The result is relative to the frame's own corner: the first frame starts at 50,50, yet its
    // expected left is 0. FitRectKeepingAspect, by contrast, adds the frame's position.
    const struct {
        CKD_RectW shape;
        CKD_RectW frame;
        CKD_RectW expected;
        int fit;
    } cases[] = {
        {{0, 0, 4, 3}, {50, 50, 150, 150}, {0, 12.5, 100, 87.5}, ASPECTFIT_WIDTH},
        {{0, 0, 3, 4}, {0, 0, 100, 100}, {12.5, 0, 87.5, 100}, ASPECTFIT_HEIGHT},
        {{0, 0, 2, 1}, {0, 0, 100, 50}, {0, 0, 100, 50}, ASPECTFIT_EXACT},
    };
    for (const auto& c : cases) {
        CKD_RectW out;
        int fit = -1;
        ExpectNear(*FitAspectRectInFrame(&out, &c.shape, &c.frame, &fit), c.expected);
        EXPECT_EQ(fit, c.fit);

        // All inputs are whole numbers, so the conversion loses nothing and both variants see the
        // same shapes.
        const RECT shape = c.shape.ToRect();
        const RECT frame = c.frame.ToRect();
        RECT integer{};
        int integerFit = -1;
        FitAspectRectInFrameInt(&integer, &shape, &frame, &integerFit);
        EXPECT_EQ(integerFit, c.fit);
        // Truncated length, centring offset by integer division.
        const RECT expected = c.fit == ASPECTFIT_WIDTH    ? RECT{0, 12, 100, 87}
                              : c.fit == ASPECTFIT_HEIGHT ? RECT{12, 0, 87, 100}
                                                          : RECT{0, 0, 100, 50};
        EXPECT_EQ(integer, expected);
    }
}

TEST(GeometryUtils, RotatedBoundsAndTheirInverse)
{
    const CKD_RectW centred(-100, -50, 100, 50);
    CKD_RectW bounds;
    ExpectNear(*GetRotatedBoundingRect(&bounds, &centred, 90), CKD_RectW(-50, -100, 50, 100));
    ExpectNear(*GetRotatedBoundingRect(&bounds, &centred, 0), centred, 0);

    const CKD_RectW r(0, 0, 100, 50);
    GetRotatedBoundingRect(&bounds, &r, 90);
    // The centre is 50,25 and stays put; 100 x 50 becomes 50 x 100 around it, hence 25..75 across
    // and -25..75 down.
    ExpectNear(bounds, CKD_RectW(25, -25, 75, 75));
    CKD_RectW back;
    ExpectNear(*GetUnrotatedRectFromBounds(&back, &bounds, 90), r);

    // One angle from each of several quadrants. 45 degrees is not usable here: both sides of the
    // bounds are then (w + h) / 1.414, so the original width and height cannot be told apart.
    for (double degrees : {10.0, -30.0, 100.0, 200.0}) {
        SCOPED_TRACE(degrees);
        GetRotatedBoundingRect(&bounds, &r, degrees);
        ExpectNear(*GetUnrotatedRectFromBounds(&back, &bounds, degrees), r);
    }
}

TEST(GeometryUtils, RotatedCornersOrderAndQuarterTurns)
{
    const CKD_RectW r(0, 0, 200, 100);
    std::vector<CKD_PointW> corners;
    GetRotatedRectCorners(&r, 0, corners);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0], CKD_PointW(0, 0));
    EXPECT_EQ(corners[1], CKD_PointW(200, 0));
    EXPECT_EQ(corners[2], CKD_PointW(200, 100));
    EXPECT_EQ(corners[3], CKD_PointW(0, 100));

    // A quarter turn: the exchanged rectangle about the same centre.
    GetRotatedRectCorners(&r, 90, corners);
    // Corners are appended, not replaced, so the second call leaves the first four in place and
    // its own begin at index 4. Callers that reuse a vector must clear it.
    ASSERT_EQ(corners.size(), 8u);
    // 200 x 100 about 100,50 becomes 100 x 200, so x is 50 or 150 and y is -50 or 150. The order
    // now starts at the bottom right, unlike the order at 0 degrees.
    ExpectNear(corners[4], CKD_PointW(150, 150));
    ExpectNear(corners[5], CKD_PointW(150, -50));
    ExpectNear(corners[6], CKD_PointW(50, -50));
    ExpectNear(corners[7], CKD_PointW(50, 150));

    std::vector<CKD_PointW> minus45;
    std::vector<CKD_PointW> plus135;
    // These angles are half a turn apart and give the same outline. The order must match as well,
    // so it follows where a corner lands and not which corner it was.
    GetRotatedRectCorners(&r, -45, minus45);
    GetRotatedRectCorners(&r, 135, plus135);
    ASSERT_EQ(minus45.size(), 4u);
    ASSERT_EQ(plus135.size(), 4u);
    for (int i = 0; i < 4; ++i)
        ExpectNear(minus45[i], plus135[i], 1e-9);
}

TEST(GeometryUtils, RotatedCornersAreTheTurnedCorners)
{
    const CKD_RectW r(10, 20, 130, 60);
    const CKD_PointW centre = r.CenterPoint();
    // The list reaches beyond half a turn and beyond a full one; 400 degrees must behave like 40.
    for (double degrees : {30.0, 89.0, -10.0, -135.0, 170.0, 250.0, 400.0}) {
        SCOPED_TRACE(degrees);
        // Created anew for each angle because the function appends.
        std::vector<CKD_PointW> corners;
        GetRotatedRectCorners(&r, degrees, corners);
        ASSERT_EQ(corners.size(), 4u);
        const CKD_PointW expected[4] = {Turned(r.left, r.top, centre, degrees), Turned(r.right, r.top, centre, degrees),
                                        Turned(r.right, r.bottom, centre, degrees),
                                        Turned(r.left, r.bottom, centre, degrees)};
        // Matched as a set, since the order of the corners depends on the angle.
        for (const CKD_PointW& e : expected) {
            bool found = false;
            for (const CKD_PointW& c : corners)
                found = found || (std::fabs(c.x - e.x) < 1e-6 && std::fabs(c.y - e.y) < 1e-6);
            EXPECT_TRUE(found) << e.x << "," << e.y;
        }
    }
    // Between 0 and 90 degrees the order is bottom-right, top-right, top-left, bottom-left.
    std::vector<CKD_PointW> corners;
    GetRotatedRectCorners(&r, 30, corners);
    ExpectNear(corners[0], Turned(r.right, r.bottom, centre, 30));
    ExpectNear(corners[2], Turned(r.left, r.top, centre, 30));
}

TEST(GeometryUtils, RotatedRectPathIsOneClosedPolygonMovedByTheOffset)
{
    const CKD_RectW r(0, 0, 100, 50);
    const double offset[2] = {1000, -20};
    QPainterPath path;
    AddRotatedRectToPath(&r, 90, &path, offset);
    const QRectF bounds = path.boundingRect();
    // The turned rectangle spans 25..75 by -25..75; adding 1000 and -20 gives 1025..1075 by
    // -45..55.
    EXPECT_NEAR(bounds.left(), 1025, 1e-3);
    EXPECT_NEAR(bounds.top(), -45, 1e-3);
    EXPECT_NEAR(bounds.width(), 50, 1e-3);
    EXPECT_NEAR(bounds.height(), 100, 1e-3);
    EXPECT_EQ(path.toSubpathPolygons().size(), 1);
    // The moved centre: 50 + 1000 and 25 - 20.
    EXPECT_TRUE(path.contains(QPointF(1050, 5)));
    // A null path is accepted and the call simply has to return.
    AddRotatedRectToPath(&r, 90, nullptr, offset);
}
