/*
 * Checks how rectangle and ellipse objects place their outline, fill, shadow, transparency and
 * rotation. Each test sets the fields of a shape, paints it on a small white canvas and reads
 * single pixels whose positions follow from the geometry. One test calls DrawShapeShadow with its
 * own painter; the others go through PaintObject.
 */
#include "shared/CKD_LayerObject_Ellipse.h"
#include "shared/CKD_LayerObject_Rectangle.h"

#include "LayerCanvas.h"

#include <gtest/gtest.h>

namespace {

// Looks at red alone: white has 255 and is clear, while black at half opacity over white has about
// 127 and still counts as ink.
bool IsInk(QRgb pixel) { return qRed(pixel) < 160; }

struct OutlineCase {
    int lineWidth;
    double zoom;
    CKD_RectW rect; // page units
    int left;       // device left edge of the figure
    int penPixels;  // pixels of outline outside that edge
};

TEST(ShapeObject, OutlineLiesOutsideTheFigureAndIsNeverThinnerThanAPixel)
{
    const OutlineCase cases[] = {
        {4, 1.0, {20, 20, 120, 70}, 20, 4},
        {2, 0.25, {40, 40, 440, 240}, 10, 1}, // 0.5 pixels asked, 1 drawn
        {1, 2.0, {10, 10, 50, 35}, 20, 2},
    };
    for (const OutlineCase& c : cases) {
        CKD_LayerObject_Rectangle shape;
        shape.rect = c.rect;
        shape.lineWidth = c.lineWidth;
        bool drawn = false;
        const QImage image = PaintObject(shape, 150, 100, c.zoom, CKD_PointW(), &drawn);
        EXPECT_TRUE(drawn);
        // Halfway down the figure just the left and right outlines cross this row, so the top and
        // bottom ones cannot disturb the reading.
        const int y = int((c.rect.top + c.rect.bottom) / 2 * c.zoom);
        // With width 4 at zoom 1 the ink covers x 16 to 19, and both 15 and 20 must be clear.
        for (int x = c.left - c.penPixels; x < c.left; ++x)
            EXPECT_TRUE(IsInk(image.pixel(x, y))) << c.lineWidth << " at " << x;
        EXPECT_FALSE(IsInk(image.pixel(c.left - c.penPixels - 1, y))) << c.lineWidth;
        EXPECT_FALSE(IsInk(image.pixel(c.left, y))) << c.lineWidth << ": the figure itself stays clear";
    }
}

TEST(ShapeObject, NothingToDrawStillSucceeds)
{
    // With no outline and no fill enabled, the canvas must stay untouched, yet drawing still
    // reports success.
    CKD_LayerObject_Ellipse shape;
    shape.rect = CKD_RectW(10, 10, 40, 40);
    shape.lineWidth = 0;
    bool drawn = false;
    const QImage image = PaintObject(shape, 50, 50, 1.0, CKD_PointW(), &drawn);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(DifferingShare(image, NewCanvas(50, 50), 0), 0.0);
}

TEST(ShapeObject, OnlyTheFilledFigureCastsAShadow)
{
    for (int filled : {0, 1}) {
        CKD_LayerObject_Rectangle shape;
        shape.rect = CKD_RectW(20, 20, 70, 70);
        shape.lineWidth = 3;
        shape.fillEnabled = filled;
        // A white fill is not ink, so dark pixels can come just from the outline or the shadow.
        // The outline ends at 70 + 3 = 73 and the shadow at about 80.6, which leaves row 78 to the
        // shadow alone.
        shape.fillColor = 0xFFFFFFFF;
        shape.dropShadow.enable = 1;
        shape.dropShadow.distance = 30; // about 10.6 units down and to the right
        shape.dropShadow.angle = -45;
        const QImage image = PaintObject(shape, 100, 100);
        // Under the shadow's bottom edge, clear of the object and its outline.
        EXPECT_EQ(IsInk(image.pixel(50, 78)), filled == 1) << filled;
    }
}

TEST(ShapeObject, ShapeShadowOutlinesTheFigureWhereTheShadowFalls)
{
    for (int enable : {0, 1}) {
        CKD_LayerObject_Ellipse shape;
        shape.dropShadow.enable = enable;
        // With distance and size at 0 the shadow lies exactly on the given rectangle. The ellipse
        // then touches its top at 50,20, while the centre stays clear because the figure is
        // outlined and not filled.
        shape.dropShadow.distance = 0;
        shape.dropShadow.size = 0;
        QImage image = NewCanvas(100, 100);
        QPainter painter(&image);
        EXPECT_EQ(shape.DrawShapeShadow(painter, CKD_RectW(20, 20, 80, 80), 1.0), enable == 1);
        painter.end();
        EXPECT_EQ(IsInk(image.pixel(50, 20)), enable == 1);
        EXPECT_FALSE(IsInk(image.pixel(50, 50)));
        EXPECT_FALSE(IsInk(image.pixel(21, 21))); // outside the ellipse's curve
    }
}

TEST(ShapeObject, TransparencyKeepsTheOutlineInPlace)
{
    CKD_LayerObject_Rectangle shape;
    shape.rect = CKD_RectW(20, 20, 120, 70);
    shape.lineWidth = 3;
    shape.transparency.enable = 1;
    shape.transparency.kind = CKD_GradientFill::Solid;
    // Alpha 0x80 is 128 of 255, so black over white leaves 255 - 128 = 127. The outline covers x
    // 17 to 19 on the left and 120 to 122 on the right.
    shape.transparency.endColor = 0x80000000;
    const QImage image = PaintObject(shape, 150, 100);
    // Black at half opacity over white, exactly where the opaque outline would be.
    EXPECT_NEAR(qRed(image.pixel(18, 45)), 127, 6);
    EXPECT_EQ(qRed(image.pixel(16, 45)), 255);
    EXPECT_EQ(qRed(image.pixel(20, 45)), 255);
    EXPECT_NEAR(qRed(image.pixel(121, 45)), 127, 6);
}

TEST(ShapeObject, FreeAngleTurnsTheShapeButQuarterTurnDoesNot)
{
    struct Case {
        int quarterTurn;
        double angle;
        bool inkAtOldCorner;
    };
    const Case cases[] = {{90, 0, true}, {0, 90, false}};
    for (const Case& c : cases) {
        CKD_LayerObject_Rectangle shape;
        // Turned by 90 degrees about its centre 50,50, the figure covers x 40 to 60 and y 10 to
        // 90. The point 15,50 is then outside and 50,15 inside, the reverse of the unturned
        // figure.
        shape.rect = CKD_RectW(10, 40, 90, 60); // wide and low
        shape.lineWidth = 0;
        shape.fillEnabled = 1;
        shape.fillColor = 0xFF000000;
        shape.quarterTurn = c.quarterTurn;
        shape.angle = c.angle;
        const QImage image = PaintObject(shape, 100, 100);
        EXPECT_EQ(IsInk(image.pixel(15, 50)), c.inkAtOldCorner);
        EXPECT_EQ(IsInk(image.pixel(50, 15)), !c.inkAtOldCorner);
    }
}

TEST(ShapeObject, PathGradientFillRunsFromTheCentreToTheOutline)
{
    CKD_LayerObject_Ellipse shape;
    shape.rect = CKD_RectW(0, 0, 100, 60);
    shape.lineWidth = 0;
    shape.fillEnabled = 1;
    shape.fill.enable = 1;
    shape.fill.kind = CKD_GradientFill::PathGradient;
    shape.fill.startColor = 0xFF0000FF;
    shape.fill.endColor = 0xFFFF0000;
    const QImage image = PaintObject(shape, 100, 60);
    // The end colour, red, sits at the centre and the start colour, blue, at the outline. The
    // pixel at x 97 is 47 of 50 units out, so a little red remains and the limit is 200 rather
    // than 255.
    EXPECT_GT(qRed(image.pixel(50, 30)), 240);
    EXPECT_LT(qBlue(image.pixel(50, 30)), 15);
    EXPECT_GT(qBlue(image.pixel(97, 30)), 200);
}

} // namespace
