/*
 * Renders gradient fills into images and samples pixels to fix where each colour lands and how
 * opaque it is. A fill record holds the settings, CreateBrush turns them into a brush for one
 * rectangle or path, and the brush then paints through a QPainter. The record keeps that brush, so
 * the returned pointer is not freed here. Path gradients are also rendered directly, and the last
 * checks cover what happens to the brush on copy, assignment and reset.
 */
#include "shared/CKD_GradientFill.h"
#include "shared/PathGradient.h"

#include "LayerCanvas.h"

#include <QPainterPath>

#include <gtest/gtest.h>

namespace {

// Fill colours keep red in the lowest byte and alpha in the highest, while the image pixels they
// are compared with have blue lowest. The same red is therefore 0xFF0000FF here and 0xFFFF0000 in
// an expected pixel.
constexpr COLORREF kRed = 0xFF0000FF;
constexpr COLORREF kBlue = 0xFFFF0000;
constexpr COLORREF kWhite = 0xFFFFFFFF;

// Fills a transparent image of the rectangle's size with the record's brush.
QImage FillWith(CKD_GradientFill& fill, const QRectF& rc, bool opaqueEnds, bool withPath = false)
{
    QImage image = NewCanvas(int(rc.width()), int(rc.height()), 0);
    QPainterPath path;
    path.addRect(rc);
    // Without a brush nothing is painted and the image stays transparent.
    const CKD_Brush* brush = fill.CreateBrush(rc, withPath ? &path : nullptr, opaqueEnds);
    if (brush) {
        QPainter painter(&image);
        brush->FillPath(painter, path);
    }
    return image;
}

// One sample: the fill settings, the pixel to read in a 100 x 100 image and the colour expected
// there.
struct CoverageCase {
    const char* name;
    int kind;
    double angle;
    double coverage;
    bool opaqueEnds;
    int x, y;
    QRgb expected;
};

class CoverageSamples : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(CoverageSamples, PlainPartAndGradientPartLieWhereTheCoverageSays)
{
    const CoverageCase& c = GetParam();
    CKD_GradientFill fill;
    fill.enable = 1;
    fill.kind = c.kind;
    fill.angle = c.angle;
    fill.coverage = c.coverage;
    fill.startColor = kRed;
    fill.endColor = kBlue;
    const QImage image = FillWith(fill, QRectF(0, 0, 100, 100), c.opaqueEnds);
    // The tolerance is needed because pixels are sampled at their centres: pixel 0 of a 30 pixel
    // gradient already lies 0.5 / 30 along it, about 4 of 255 in a channel.
    EXPECT_LE(ColourDistance(image.pixel(c.x, c.y), c.expected), 8)
        << std::hex << image.pixel(c.x, c.y) << " expected " << c.expected;
}

// With coverage 0.3 a fixed direction runs its gradient over x = 0..29 and leaves the rest plain,
// while an angled one stays plain up to 70. The plain part is opaque black when opaqueEnds is set
// and transparent otherwise.
INSTANTIATE_TEST_SUITE_P(
    GradientFill, CoverageSamples,
    ::testing::Values(
        // Fixed directions: the gradient takes the first share, the rest is the plain colour.
        CoverageCase{"HorizontalStart", 0, 0, 0.3, false, 0, 50, 0xFFFF0000},
        CoverageCase{"HorizontalGradientMiddle", 0, 0, 0.3, false, 15, 50, 0xFF800080},
        CoverageCase{"HorizontalTransparentRest", 0, 0, 0.3, false, 31, 50, 0x00000000},
        CoverageCase{"HorizontalTransparentEnd", 0, 0, 0.3, false, 99, 50, 0x00000000},
        CoverageCase{"HorizontalFull", 0, 0, 1.0, false, 99, 50, 0xFF0000FF},
        CoverageCase{"VerticalRunsDown", 1, 0, 1.0, false, 50, 99, 0xFF0000FF},
        CoverageCase{"ForwardDiagonalCorner", 2, 0, 1.0, false, 99, 99, 0xFF0000FF},
        CoverageCase{"BackwardDiagonalStartsTopRight", 3, 0, 1.0, false, 99, 0, 0xFFFF0000},
        // At an angle: the plain colour comes first, the gradient takes the last share.
        CoverageCase{"AngleOpaqueLead", 4, 0, 0.3, true, 10, 50, 0xFF000000},
        CoverageCase{"AngleOpaqueLeadLate", 4, 0, 0.3, true, 68, 50, 0xFF000000},
        CoverageCase{"AngleGradientStart", 4, 0, 0.3, true, 70, 50, 0xFFFF0000},
        CoverageCase{"AngleGradientEnd", 4, 0, 0.3, true, 99, 50, 0xFF0000FF},
        // Counter-clockwise on screen: 90 degrees runs upwards.
        CoverageCase{"AngleNinetyStartsAtBottom", 4, 90, 1.0, false, 50, 99, 0xFFFF0000},
        CoverageCase{"AngleNinetyEndsAtTop", 4, 90, 1.0, false, 50, 0, 0xFF0000FF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GradientFill, SolidBrushUsesTheEndColour)
{
    CKD_GradientFill fill;
    fill.kind = CKD_GradientFill::Solid;
    fill.startColor = kRed;
    fill.endColor = 0x80FF0000; // blue at half opacity
    const QImage image = FillWith(fill, QRectF(0, 0, 10, 10), true);
    EXPECT_LE(ColourDistance(image.pixel(5, 5), 0x800000FF), 2);
}

// The surround alpha is 255 x (1 - strength / 100): 50 gives 127.5, about 128. Strengths above 100
// stay at 0 and do not wrap.
struct StrengthCase {
    int strength;
    int surroundAlpha;
};

class PathGradientStrength : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(PathGradientStrength, LowersTheSurroundAlpha)
{
    CKD_GradientFill fill;
    fill.kind = CKD_GradientFill::PathGradient;
    fill.strength = GetParam().strength;
    fill.startColor = kWhite;
    fill.endColor = kRed;
    // At the outline's pixel next to the edge the blend is 99 % surround.
    const QImage image = FillWith(fill, QRectF(0, 0, 100, 100), false, true);
    EXPECT_NEAR(qAlpha(image.pixel(0, 50)), GetParam().surroundAlpha, 3);
    // The strength must leave the centre opaque; only the outline colour fades.
    EXPECT_NEAR(qAlpha(image.pixel(50, 50)), 255, 4);
}

INSTANTIATE_TEST_SUITE_P(GradientFill, PathGradientStrength,
                         ::testing::Values(StrengthCase{0, 255}, StrengthCase{50, 128}, StrengthCase{100, 0},
                                           StrengthCase{150, 0}),
                         [](const auto& info) { return "Strength" + std::to_string(info.param.strength); });

TEST(GradientFill, PathGradientRunsFromTheCentreToTheOutline)
{
    // The ellipse is wider than high, so a blend by plain distance from the centre would fail: 24
    // pixels across and 16 down must both give about half.
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(0, 0, 100, 60));
    const QImage image = RenderPathGradient(ellipse, 0xFFFFFFFF, 0xFF000000, QRect(0, 0, 100, 60));
    EXPECT_LE(ColourDistance(image.pixel(50, 30), 0xFFFFFFFF), 8);
    // Half way from the centre to the outline along both axes.
    EXPECT_LE(ColourDistance(image.pixel(74, 30), 0xFF808080), 6);
    EXPECT_LE(ColourDistance(image.pixel(50, 14), 0xFF808080), 6);
    EXPECT_LE(ColourDistance(image.pixel(99, 30), 0xFF000000), 6);
}

TEST(GradientFill, PathGradientIsSharpUnderTheCallersScale)
{
    CKD_GradientFill fill;
    fill.kind = CKD_GradientFill::PathGradient;
    // The outline alpha is about 128 and rises to 255 at the centre, which makes the alpha show
    // the position within the gradient.
    fill.strength = 50;
    fill.startColor = kWhite;
    fill.endColor = kRed;
    QPainterPath square;
    square.addRect(QRectF(0, 0, 25, 25));
    QImage image = NewCanvas(100, 100, 0);
    QPainter painter(&image);
    // 25 units become 100 device pixels, so four pixels share each unit.
    painter.scale(4, 4);
    const CKD_Brush* brush = fill.CreateBrush(square.boundingRect(), &square, false);
    ASSERT_TRUE(brush && brush->FillPath(painter, square));
    // The painter is still in scope, so it is ended by hand before the pixels are read.
    painter.end();
    // Every device pixel gets its own blend value, not one per world unit.
    EXPECT_NEAR(qAlpha(image.pixel(0, 50)), 129, 3);
    // Pixel 3 has its centre 3.5 / 50 = 7 % of the way in, giving 128 + 0.07 x 127, about 137.
    // Pixel 0 is 1 % in, about 129. A single value for the whole unit could not meet both limits.
    EXPECT_NEAR(qAlpha(image.pixel(3, 50)), 137, 3);
    EXPECT_NEAR(qAlpha(image.pixel(50, 50)), 255, 4);
}

TEST(GradientFill, PathGradientNeedsAPath)
{
    CKD_GradientFill fill;
    fill.kind = CKD_GradientFill::PathGradient;
    // No path gives no brush at all, whereas an empty path gives a brush object that reports
    // itself invalid. Callers have to allow for both.
    EXPECT_EQ(fill.CreateBrush(QRectF(0, 0, 10, 10), nullptr, false), nullptr);
    const QPainterPath empty;
    const CKD_Brush* brush = fill.CreateBrush(QRectF(0, 0, 10, 10), &empty, false);
    ASSERT_NE(brush, nullptr);
    EXPECT_FALSE(brush->IsValid());
}

TEST(GradientFill, CopiesTakeTheSettingsButNeverTheBrush)
{
    CKD_GradientFill fill;
    fill.enable = 1;
    fill.kind = CKD_GradientFill::Horizontal;
    fill.coverage = 0.5;
    fill.CreateBrush(QRectF(0, 0, 10, 10), nullptr, false);
    ASSERT_NE(fill.GetBrush(), nullptr);

    CKD_GradientFill copy(fill);
    EXPECT_TRUE(copy.SameSettings(fill));
    EXPECT_EQ(copy.GetBrush(), nullptr);
    // Gives the copy a brush of its own, so that the assignment has one to drop.
    copy.CreateBrush(QRectF(0, 0, 10, 10), nullptr, false);
    copy = fill;
    EXPECT_EQ(copy.GetBrush(), nullptr);
    // The source keeps its brush; assignment affects only the receiving record.
    EXPECT_NE(fill.GetBrush(), nullptr);

    // Reset drops the brush as well as the settings, so a pointer obtained from CreateBrush
    // earlier must not be used after it.
    fill.Reset();
    EXPECT_EQ(fill.GetBrush(), nullptr);
    EXPECT_EQ(fill.enable, 0);
    EXPECT_EQ(fill.coverage, 1.0);
    EXPECT_EQ(fill.kind, CKD_GradientFill::Horizontal);
}

} // namespace
