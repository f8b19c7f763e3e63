/*
 * Checks what layer objects share: rotation and bounds, shadows, mirroring, copying, transparency,
 * and the drawing of pictures and borders. The geometry tests compare numbers only, while the
 * painting tests draw into a small canvas and probe single pixels chosen away from edges, where
 * smoothing would blur the answer. CountingObject shows how often Draw asks for content and for a
 * shadow, and the lopsided rectangle makes a wrong direction visible. Colours are set as COLORREF,
 * with red in the low byte, but read back as QRgb, with blue there, so the same colour looks
 * different on the two sides.
 */
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerObjBase.h"
#include "shared/CKD_LayerObject_Rectangle.h"
#include "shared/DibImage.h"

#include "platform/PaintModes.h"

#include "LayerCanvas.h"

#include <QPainterPath>

#include <gtest/gtest.h>

namespace {

// The tolerance applies to each edge separately; callers whose expected values are rounded to
// seven decimals pass a wider one.
void ExpectRect(const CKD_RectW& r, double left, double top, double right, double bottom, double tolerance = 1e-6)
{
    EXPECT_NEAR(r.left, left, tolerance);
    EXPECT_NEAR(r.top, top, tolerance);
    EXPECT_NEAR(r.right, right, tolerance);
    EXPECT_NEAR(r.bottom, bottom, tolerance);
}

// `rotation` is the exact value GetRotation must return, while `rotated` allows for angles too
// small to matter.
struct RotationCase {
    int quarterTurn;
    double angle;
    double rotation;
    bool rotated;
};

// A quarterTurn that is a non-zero multiple of 90 wins over `angle`; others, such as 45 or 100,
// are ignored and `angle` is used. Values are not reduced, so 360 stays 360 and counts as rotated,
// while 0.000001 is returned as it is but does not count.
TEST(LayerObjBase, RotationPrefersWholeQuarterTurns)
{
    const RotationCase cases[] = {
        {90, 30, 90, true},      {45, 30, 30, true},   {0, 0.000001, 0.000001, false},
        {-180, 10, -180, true},  {360, 0, 360, true},  {0, -0.5, -0.5, true},
        {0, 0, 0, false},        {100, 0, 0, false},
    };
    for (const RotationCase& c : cases) {
        CKD_LayerObjBase object;
        object.quarterTurn = c.quarterTurn;
        object.angle = c.angle;
        EXPECT_DOUBLE_EQ(object.GetRotation(), c.rotation) << c.quarterTurn << " " << c.angle;
        EXPECT_EQ(object.IsRotated(), c.rotated) << c.quarterTurn << " " << c.angle;
    }
}

// The turn is about the centre (50, 25). A 100 x 50 rectangle then covers 50 x 100, which is 25 to
// 75 across and -25 to 75 down.
TEST(LayerObjBase, BoundsAtAQuarterTurnGoThereAndBack)
{
    CKD_LayerObjBase object;
    object.rect = CKD_RectW(0, 0, 100, 50);
    object.angle = 90;
    const CKD_RectW bounds = object.GetBoundingRect();
    ExpectRect(bounds, 25, -25, 75, 75);

    // Cleared first, so that the rectangle can only be recovered from the bounds and the angle.
    object.rect = CKD_RectW();
    ASSERT_TRUE(object.SetBoundingRect(bounds));
    ExpectRect(object.rect, 0, 0, 100, 50);

    // Unturned, the bounds are the rectangle.
    object.angle = 0;
    ASSERT_TRUE(object.SetBoundingRect(CKD_RectW(1, 2, 3, 4)));
    ExpectRect(object.GetBoundingRect(), 1, 2, 3, 4);
}

// At 30 degrees, bounds of 100 x 10 would need a rectangle about 163 wide and -83 high. Having no
// valid solution, the call must fail and leave the old rectangle in place.
TEST(LayerObjBase, BoundsThatNoTurnedRectangleHasAreRefused)
{
    CKD_LayerObjBase object;
    object.rect = CKD_RectW(0, 0, 10, 10);
    object.angle = 30;
    EXPECT_FALSE(object.SetBoundingRect(CKD_RectW(0, 0, 100, 10)));
    ExpectRect(object.rect, 0, 0, 10, 10);
}

// Distance and size act as percentages: on a 100-unit square, distance 10 at -45 degrees moves the
// shadow 7.07 right and 7.07 down. Size 20 widens it by 20 in all, 10 on each side, so the left
// edge goes from 7.07 to -2.93. Positive angles turn counterclockwise, so 90 moves it up, to a
// smaller y.
TEST(LayerObjBase, ShadowRectangleFollowsDistanceAngleAndSize)
{
    struct Case {
        CKD_RectW rect;
        int distance, size;
        double angle;
        CKD_RectW expected;
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, 10, 0, -45, {7.0710678, 7.0710678, 107.0710678, 107.0710678}},
        {{0, 0, 100, 100}, 10, 20, -45, {-2.9289322, -2.9289322, 117.0710678, 117.0710678}},
        {{0, 0, 100, 100}, 10, 0, 90, {0, -10, 100, 90}},
        {{0, 0, 100, 100}, 0, 0, 0, {0, 0, 100, 100}},
        {{5, 0, 5, 50}, 0, 0, 0, {5, 0, 6, 50}}, // never narrower than one unit
    };
    for (const Case& c : cases) {
        CKD_LayerObjBase object;
        object.dropShadow.enable = 1;
        object.dropShadow.distance = c.distance;
        object.dropShadow.size = c.size;
        object.dropShadow.angle = c.angle;
        const CKD_RectW shadow = object.GetShadowRect(c.rect, 1.0);
        ExpectRect(shadow, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom, 1e-5);
    }
}

// A shadow needs both the enable flag and something visible to paint with, either a colour that is
// not fully transparent or a gradient. The content is painted once in every case.
TEST(LayerObjBase, InactiveShadowMakesNoOffscreenPass)
{
    struct Case {
        int enable;
        COLORREF colour;
        int gradient;
        int shadowPasses;
    };
    const Case cases[] = {
        {1, 0x00000000, 0, 0}, // transparent colour, no gradient
        {0, 0xFF000000, 1, 0}, // not wanted
        {1, 0xFF000000, 0, 1},
        {1, 0x00000000, 1, 1}, // the gradient colours it
    };
    for (const Case& c : cases) {
        CountingObject object;
        object.rect = CKD_RectW(10, 10, 50, 50);
        object.dropShadow.enable = c.enable;
        object.dropShadow.color = c.colour;
        object.dropShadow.gradient.enable = c.gradient;
        object.dropShadow.gradient.kind = CKD_GradientFill::Solid;
        // 20 percent of 40 units is 8, or about 5.7 along each axis. The shadow therefore ends
        // near 55.7, and pixel (52, 52) lies inside it but outside the object, which ends at 50.
        object.dropShadow.distance = 20;
        object.dropShadow.angle = -45;
        const QImage image = PaintObject(object, 80, 80);
        EXPECT_EQ(object.shadowPasses, c.shadowPasses);
        EXPECT_EQ(object.contentPasses, 1);
        // Just below the object's bottom-right corner, where only a shadow can be.
        const bool shaded = qRed(image.pixel(52, 52)) < 128;
        EXPECT_EQ(shaded, c.shadowPasses == 1) << std::hex << image.pixel(52, 52);
        // An inactive shadow also has an empty rectangle, so the geometry agrees with the
        // painting.
        EXPECT_EQ(object.GetShadowRect(object.rect, 1).Width() > 0, c.shadowPasses == 1);
    }
}

// The shadow covers about 34 to 74 on both axes. Pixel x = 76 is just past its right edge and
// darkens only when diffusion spreads it; (68, 68) is inside the shadow but clear of the object,
// and must stay dark in both rounds.
TEST(LayerObjBase, DiffusionSoftensTheShadowEdge)
{
    for (int diffusion : {0, 4}) {
        CountingObject object;
        object.rect = CKD_RectW(20, 20, 60, 60);
        object.dropShadow.enable = 1;
        object.dropShadow.distance = 50; // 14.1 units down and to the right
        object.dropShadow.angle = -45;
        object.dropShadow.diffusion = diffusion;
        const QImage image = PaintObject(object, 100, 100);
        EXPECT_EQ(qRed(image.pixel(76, 50)) < 250, diffusion != 0) << diffusion;
        EXPECT_LT(qRed(image.pixel(68, 68)), 100) << diffusion;
    }
}

// A rectangle whose fill runs red to blue left to right and whose opacity fades
// the same way, with a hard black shadow down to the right: nothing about it is
// symmetric.
void MakeLopsided(CKD_LayerObject_Rectangle& shape)
{
    shape.rect = CKD_RectW(40, 40, 140, 90);
    shape.lineWidth = 0;
    shape.fillEnabled = 1;
    shape.fill.enable = 1;
    shape.fill.kind = CKD_GradientFill::Horizontal;
    shape.fill.startColor = 0xFF0000FF;
    shape.fill.endColor = 0xFFFF0000;
    shape.transparency.enable = 1;
    shape.transparency.kind = CKD_GradientFill::Horizontal;
    // Opacity is taken from the alpha byte: it falls from 255 at the left to 0x40, a quarter, at
    // the right.
    shape.transparency.startColor = 0xFF000000;
    shape.transparency.endColor = 0x40000000;
    shape.dropShadow.enable = 1;
    shape.dropShadow.distance = 30;
    shape.dropShadow.angle = -45;
}

// Flipping both axes about the centre gives the same picture as turning by 180 degrees, though the
// two settings are drawn by different routes.
TEST(LayerObjBase, MirrorBothWaysIsAHalfTurnShadowIncluded)
{
    CKD_LayerObject_Rectangle plain, mirrored, turned;
    for (CKD_LayerObject_Rectangle* shape : {&plain, &mirrored, &turned})
        MakeLopsided(*shape);
    mirrored.mirror = LAYERMIRROR_BOTH;
    turned.angle = 180;

    const QImage plainImage = PaintObject(plain, 200, 160);
    const QImage mirroredImage = PaintObject(mirrored, 200, 160);
    const QImage turnedImage = PaintObject(turned, 200, 160);
    // The two roads resample the half-pixel edges differently; inside they agree.
    EXPECT_LT(DifferingShare(mirroredImage, turnedImage, 48), 0.01);
    EXPECT_LT(DifferingShare(mirroredImage, turnedImage, 8), 0.05);
    // Guards against both settings being ignored, in which case the two pictures would agree and
    // the checks above would still pass.
    EXPECT_GT(DifferingShare(mirroredImage, plainImage, 24), 0.2);
    // The shadow beside the right edge is cast by the now opaque right side.
    EXPECT_LT(qRed(mirroredImage.pixel(145, 70)), qRed(plainImage.pixel(145, 70)) - 60);
}

// A brush is made from the settings, so the copy takes the settings and starts without a brush.
TEST(LayerObjBase, CloneKeepsTypeAndSettingsButNoBrush)
{
    CKD_LayerObject_Rectangle source;
    MakeLopsided(source);
    source.quarterTurn = 90;
    source.auxFlag = 7;
    source.lineWidth = 9;
    source.overlay.enable = 1;
    // Brushes are made on the source first; otherwise the null checks on the copy would prove
    // nothing.
    source.fill.CreateBrush(QRectF(0, 0, 10, 10), nullptr, false);
    source.overlay.CreateBrush(QRectF(0, 0, 10, 10), nullptr, false);

    const std::unique_ptr<CKD_LayerObjBase> copy = source.Clone(0);
    ASSERT_EQ(copy->typeCode, LAYEROBJ_RECTANGLE);
    const auto* rectangle = dynamic_cast<const CKD_LayerObject_Rectangle*>(copy.get());
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->rect, source.rect);
    EXPECT_EQ(rectangle->quarterTurn, 90);
    EXPECT_EQ(rectangle->auxFlag, 7);
    EXPECT_EQ(rectangle->lineWidth, 9);
    EXPECT_EQ(rectangle->dropShadow.distance, 30);
    EXPECT_TRUE(rectangle->fill.SameSettings(source.fill));
    EXPECT_TRUE(rectangle->transparency.SameSettings(source.transparency));
    EXPECT_EQ(rectangle->fill.GetBrush(), nullptr);
    EXPECT_EQ(rectangle->overlay.GetBrush(), nullptr);
    // Copying must not take the brush away from the source.
    EXPECT_NE(source.fill.GetBrush(), nullptr);
}

// Smoothing and interpolation belong to each object and are not copied, while `mirror` is. The
// target therefore keeps the modes it was created with, and Clone behaves the same way.
TEST(LayerObjBase, CopyKeepsTheTargetsOwnQualityModes)
{
    CKD_LayerObject_Rectangle source, target;
    source.smoothingMode = SmoothingModeNone;
    source.interpolationMode = InterpolationModeNearestNeighbor;
    source.mirror = 16;
    target.CopyFrom(&source, 0);
    EXPECT_EQ(target.mirror, 16);
    EXPECT_EQ(target.smoothingMode, SmoothingModeAntiAlias);
    EXPECT_EQ(target.interpolationMode, InterpolationModeBicubic);
    EXPECT_EQ(source.Clone(0)->smoothingMode, SmoothingModeAntiAlias);
}

TEST(LayerObjBase, TransparencyMultipliesIntoAlpha)
{
    struct Case {
        int alpha;
        int expected;
    };
    const Case cases[] = {{255, 128}, {100, 50}, {0, 0}, {1, 1}};
    QImage bitmap(int(std::size(cases)), 1, QImage::Format_ARGB32);
    for (int i = 0; i < bitmap.width(); ++i)
        bitmap.setPixel(i, 0, qRgba(10, 20, 30, cases[i].alpha));
    CKD_LayerObjBase object;
    object.transparency.enable = 1;
    object.transparency.kind = CKD_GradientFill::Solid;
    // A solid fill takes its opacity from endColor; startColor is left alone here.
    object.transparency.endColor = 0x80000000;
    ASSERT_TRUE(object.ApplyTransparency(bitmap, nullptr, CKD_RectW()));
    for (int i = 0; i < bitmap.width(); ++i) {
        EXPECT_EQ(qAlpha(bitmap.pixel(i, 0)), cases[i].expected) << cases[i].alpha;
        // Only alpha may change. The colour stays 10, 20, 30, which is 0x0A141E.
        EXPECT_EQ(bitmap.pixel(i, 0) & 0xFFFFFF, 0x0A141Eu);
    }
    object.transparency.enable = 0;
    // False means that there was nothing to apply: transparency is off and no mask was passed.
    EXPECT_FALSE(object.ApplyTransparency(bitmap, nullptr, CKD_RectW()));
}

// A mask works without transparency being enabled. Its grey level acts as opacity, so 64 on an
// opaque pixel leaves an alpha of 64.
TEST(LayerObjBase, MaskGreyMultipliesIntoAlpha)
{
    CKD_DibBuffer mask;
    ASSERT_TRUE(CreateDibBuffer(&mask, 4, 4, 24, RGB(64, 64, 64), 0));
    QImage bitmap = NewCanvas(8, 8, 0xFF336699);
    CKD_LayerObjBase object;
    ASSERT_TRUE(object.ApplyTransparency(bitmap, &mask, CKD_RectW()));
    EXPECT_EQ(qAlpha(bitmap.pixel(3, 3)), 64);
}

// The picture's own colour is replaced by the shadow colour, and its alpha is scaled by the alpha
// of that colour. For 200 under 128 the exact value is 100.4 and 101 is expected, so results here
// do not round to nearest as in ApplyTransparency.
TEST(LayerObjBase, ShadowImageTakesTheShadowColourAndOpacity)
{
    struct Case {
        int patternAlpha;
        int pixelAlpha;
        int expected;
    };
    const Case cases[] = {{255, 200, 200}, {128, 255, 128}, {128, 200, 101}, {128, 0, 0}};
    for (const Case& c : cases) {
        QImage bitmap = NewCanvas(2, 2, qRgba(200, 100, 50, c.pixelAlpha));
        CKD_LayerObjBase object;
        object.dropShadow.enable = 1;
        object.dropShadow.color = (COLORREF(c.patternAlpha) << 24) | RGB(0, 0, 255);
        ASSERT_TRUE(object.BuildShadowImage(bitmap, 1.0));
        EXPECT_EQ(qAlpha(bitmap.pixel(1, 1)), c.expected) << c.patternAlpha << " " << c.pixelAlpha;
        // A fully transparent pixel has no meaningful colour, so it is checked for alpha only.
        if (c.expected) {
            EXPECT_EQ(bitmap.pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
        }
    }
}

// A 200 x 100 picture: red, green and blue columns of 50, 100 and 50 pixels,
// full strength in the top half and half strength in the bottom half.
std::unique_ptr<CKD_DibBuffer> MakeBandedPicture()
{
    QImage image(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y) {
        // The change of strength at row 50 shows which way up the picture was drawn.
        const int v = y < 50 ? 255 : 128;
        for (int x = 0; x < 200; ++x)
            image.setPixel(x, y, x < 50 ? qRgb(v, 0, 0) : x < 150 ? qRgb(0, v, 0) : qRgb(0, 0, v));
    }
    return QImageToDibBuffer(image, 24, 0);
}

// Fit halves the 200 x 100 picture to 100 x 50 and centres it at y = 25 to 75, leaving white above
// and below. Fill keeps it at full size and shows only the middle 100 columns, which are all
// green. Stretch halves the width alone, so red ends at x = 25, blue starts at 75 and the strength
// changes at y = 50.
TEST(LayerObjBase, DibImageFitsFillsOrStretches)
{
    struct Sample {
        int x, y;
        QRgb colour;
    };
    struct Case {
        int mode;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {DIBDRAW_FIT,
         {{50, 10, 0xFFFFFFFF}, {50, 90, 0xFFFFFFFF}, {10, 30, 0xFFFF0000}, {10, 70, 0xFF800000},
          {50, 30, 0xFF00FF00}, {90, 70, 0xFF000080}}},
        {DIBDRAW_FILL, {{5, 5, 0xFF00FF00}, {95, 5, 0xFF00FF00}, {5, 95, 0xFF008000}, {95, 95, 0xFF008000}}},
        {DIBDRAW_STRETCH, {{10, 10, 0xFFFF0000}, {50, 10, 0xFF00FF00}, {90, 90, 0xFF000080}, {10, 90, 0xFF800000}}},
    };
    const auto picture = MakeBandedPicture();
    ASSERT_TRUE(picture);
    for (const Case& c : cases) {
        QImage image = NewCanvas(100, 100);
        QPainter painter(&image);
        CKD_LayerObjBase object;
        EXPECT_TRUE(object.DrawDibImage(painter, picture.get(), c.mode, CKD_RectW(0, 0, 100, 100), CKD_RectW()));
        painter.end();
        for (const Sample& s : c.samples)
            EXPECT_LE(ColourDistance(image.pixel(s.x, s.y), s.colour), 8)
                << "mode " << c.mode << " at " << s.x << "," << s.y << ": " << std::hex << image.pixel(s.x, s.y);
    }
}

// Stretching first squeezes the bands into the square, and the turn then maps the square onto
// itself, so every sample still hits the picture.
TEST(LayerObjBase, DibTransformedTurnsAboutTheCentreAndLeavesTheTurnOn)
{
    const auto picture = MakeBandedPicture();
    QImage image = NewCanvas(100, 100);
    QPainter painter(&image);
    CKD_LayerObjBase object;
    EXPECT_TRUE(object.DrawDibTransformed(painter, picture.get(), DIBDRAW_STRETCH, CKD_RectW(0, 0, 100, 100), 90));
    // The rotation stays set on the painter, so a caller that goes on drawing has to save and
    // restore the painter's state itself.
    EXPECT_FALSE(painter.worldTransform().isIdentity());
    painter.end();
    // Clockwise: the picture's left edge is now on top and its top edge on the right.
    EXPECT_LE(ColourDistance(image.pixel(80, 5), 0xFFFF0000), 8);
    EXPECT_LE(ColourDistance(image.pixel(20, 5), 0xFF800000), 8);
    EXPECT_LE(ColourDistance(image.pixel(50, 50), 0xFF00FF00), 8);
    EXPECT_LE(ColourDistance(image.pixel(80, 95), 0xFF0000FF), 8);
}

// The rectangles overlap from 30 to 60 on both axes. At width 3 only a ring around that overlap is
// painted, from 27 to 30 on the left: x = 28 is black, while x = 25 and the centre stay white. At
// width 0.5 the overlap itself is filled and nothing is painted around it.
TEST(LayerObjBase, BorderBandRingsTheOverlap)
{
    struct Case {
        double width;
        bool centre, band, outside;
    };
    const Case cases[] = {{0.5, true, false, false}, {3, false, true, false}};
    for (const Case& c : cases) {
        QImage image = NewCanvas(100, 100);
        QPainter painter(&image);
        CKD_LayerObjBase object;
        EXPECT_TRUE(object.FillBorderRegion(painter, CKD_RectW(10, 10, 60, 60), 0, CKD_RectW(30, 30, 90, 90), 0,
                                            0xFF000000, c.width, CKD_PointW(), CKD_PointW()));
        painter.end();
        EXPECT_EQ(qRed(image.pixel(45, 45)) == 0, c.centre) << c.width;
        EXPECT_EQ(qRed(image.pixel(28, 45)) == 0, c.band) << c.width;
        EXPECT_EQ(qRed(image.pixel(25, 45)) == 0, c.outside) << c.width;
    }
}

} // namespace
