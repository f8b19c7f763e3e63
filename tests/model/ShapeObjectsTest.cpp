// The page's rectangles, ellipses and lines: defaults, outline and line
// drawing, the drop-shadow arithmetic and the shadow composite.

#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVXLayerManager.h"
#include "model/LengthUnits.h"
#include "model/ObjectShadow.h"
#include "model/ShapeDrawing.h"
#include "model/TextLineTiles.h"

#include "model/CPageWhiteBase.h"

#include "support/ImageDifference.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

// Checks shape objects by drawing them onto small white images and reading pixels back, and checks
// the shadow and tiling arithmetic against numbers worked out by hand. A drawing test goes from a
// fresh canvas through a shape's Draw, or DrawShapeWithShadow, to a comparison with single pixels
// or with another drawing of the same shape. Ink is told from paper by a grey threshold, and
// blended colours are compared with a tolerance. Object colours keep red in their lowest byte, the
// reverse of QRgb, which matters wherever a stored colour meets a pixel.
QImage WhiteCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// The origin is (0, 0), so an object's coordinates times the zoom are its pixels in the returned
// image. Draw's own return value goes to result, which may be null when a test looks at the pixels
// only.
QImage Paint(CKD_LayerObjBase& object, int width, int height, double zoom = 1.0, bool* result = nullptr)
{
    QImage canvas = WhiteCanvas(width, height);
    QPainter painter(&canvas);
    const bool drawn = object.Draw(painter, zoom, CKD_PointW(0, 0), CKD_RectW());
    if (result)
        *result = drawn;
    return canvas;
}

// Black covering half of a white pixel gives a grey near 128 and counts as ink; a quarter covered
// gives about 191 and does not.
bool IsInk(QRgb pixel) { return qGray(pixel) < 160; }

// The largest difference of the three colour channels, so one channel that is off cannot be
// averaged away by the others. Alpha is not compared.
int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// A template so that the fields are read from the concrete class; it also serves to check a shape
// again after Reset.
template <class Shape>
void ExpectShapeDefaults(const Shape& shape, int typeCode)
{
    EXPECT_EQ(shape.typeCode, typeCode);
    EXPECT_EQ(shape.dropShadow.enable, 0);
    EXPECT_EQ(shape.dropShadow.distance, 10);
    EXPECT_EQ(shape.dropShadow.angle, -45.0);
    EXPECT_EQ(shape.dropShadow.size, 0);
    EXPECT_EQ(shape.dropShadow.diffusion, 5);
    EXPECT_EQ(shape.dropShadow.color, 0x7F000000u) << "half opacity is 127";
    EXPECT_EQ(shape.overlay.enable, 0);
    EXPECT_EQ(shape.overlay.kind, -1);
    EXPECT_EQ(shape.overlay.angle, -45.0);
    EXPECT_EQ(shape.overlay.startColor, 0x00000000u);
    EXPECT_EQ(shape.overlay.endColor, 0x7F000000u);
    EXPECT_EQ(shape.transparency.enable, 0);
    EXPECT_EQ(shape.transparency.kind, -1);
    EXPECT_EQ(shape.transparency.coverage, 1.0);
    EXPECT_EQ(shape.transparency.startColor, 0xFF000000u);
    EXPECT_EQ(shape.transparency.endColor, 0x7F000000u);
    EXPECT_EQ(shape.lineColor, 0xFF000000u);
    EXPECT_EQ(shape.keyLineWidth, 6000);
    EXPECT_EQ(shape.locked, 0);
    EXPECT_EQ(shape.lineWidth, 0);
    EXPECT_EQ(shape.fillEnabled, 0);
    EXPECT_EQ(shape.smoothingMode, 4);
    EXPECT_EQ(shape.interpolationMode, 7);
}

TEST(ShapeObjects, Defaults)
{
    CQVX_LayerObject_Rectangle rectangle;
    ExpectShapeDefaults(rectangle, LAYEROBJ_RECTANGLE);
    CQVX_LayerObject_Ellipse ellipse;
    ExpectShapeDefaults(ellipse, LAYEROBJ_ELLIPSE);

    // Four fields are moved off their defaults, so that the clone can only match by copying them
    // and Reset can only pass by putting them back.
    rectangle.keyLineWidth = 2500;
    rectangle.locked = 1;
    rectangle.lineWidth = 3;
    rectangle.dropShadow.enable = 1;
    const auto copy = rectangle.Clone(1);
    const auto* clone = dynamic_cast<const CQVX_LayerObject_Rectangle*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->keyLineWidth, 2500);
    EXPECT_EQ(clone->locked, 1);
    EXPECT_EQ(clone->lineWidth, 3);
    EXPECT_EQ(clone->dropShadow.enable, 1);
    rectangle.Reset();
    ExpectShapeDefaults(rectangle, LAYEROBJ_RECTANGLE);

    CQVX_LayerObject_Line line;
    EXPECT_EQ(line.typeCode, LAYEROBJ_LINE);
    EXPECT_EQ(line.width, 0);
    EXPECT_EQ(line.widthLength, 0.0);
    EXPECT_EQ(line.lineColor, 0xFF000000u);
    EXPECT_EQ(line.interpolationMode, 7);
    // The line runs from right to left, so the bounding rectangle has to sort the ends: x from 40
    // to 10 becomes left 10 and right 40.
    line.beginX = 40;
    line.beginY = 5;
    line.endX = 10;
    line.endY = 25;
    EXPECT_EQ(line.GetBoundingRect(), CKD_RectW(10, 5, 40, 25));
}

// A new shape has no fill and a line width of 0, which for a rectangle or ellipse means no outline
// at all. Draw still returns true: having nothing to show is not a failure.
TEST(ShapeObjects, NewShapeDrawsNothingVisible)
{
    CQVX_LayerObject_Ellipse shape;
    shape.rect = CKD_RectW(10, 10, 50, 40);
    bool drawn = false;
    const QImage image = Paint(shape, 60, 50, 1.0, &drawn);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(image, WhiteCanvas(60, 50));
}

TEST(ShapeObjects, OutlineLiesOutsideByHalfThePenLessAPixel)
{
    // Width 4 at zoom 1: the stroke runs along the rectangle grown by 1 pixel.
    CQVX_LayerObject_Rectangle shape;
    // The pen's centre lies 4 / 2 - 1 = 1 pixel outside the rectangle. On the left that is x = 19,
    // and 2 pixels to either side cover 17 up to 21, which are pixels 17 to 20. On the right it is
    // x = 81, covering pixels 79 to 82.
    shape.rect = CKD_RectW(20, 20, 80, 60);
    shape.lineWidth = 4;
    const QImage image = Paint(shape, 100, 80);
    const int y = 40;
    for (int x = 17; x <= 20; ++x)
        EXPECT_TRUE(IsInk(image.pixel(x, y))) << x;
    EXPECT_FALSE(IsInk(image.pixel(16, y)));
    EXPECT_FALSE(IsInk(image.pixel(21, y)));
    for (int x = 79; x <= 82; ++x)
        EXPECT_TRUE(IsInk(image.pixel(x, y))) << x;
    EXPECT_FALSE(IsInk(image.pixel(83, y)));
}

TEST(ShapeObjects, LineWidthAndMirror)
{
    // Width 2 at zoom 0.25 and width 0 both draw one pixel.
    struct WidthCase {
        int width;
        double zoom;
    };
    for (const WidthCase c : {WidthCase{2, 0.25}, WidthCase{0, 1.0}}) {
        CQVX_LayerObject_Line line;
        line.width = c.width;
        // Dividing by the zoom puts both cases on the same device pixels, x from 8 to 40. The y of
        // 10.5 is the middle of row 10, so a stroke one pixel wide fills that row and leaves rows
        // 9 and 11 white.
        line.beginX = 8 / c.zoom;
        line.endX = 40 / c.zoom;
        line.beginY = line.endY = 10.5 / c.zoom;
        bool drawn = false;
        const QImage image = Paint(line, 50, 20, c.zoom, &drawn);
        EXPECT_TRUE(drawn);
        // At zoom 0.25 a width of 2 would be half a pixel; the width is raised to one pixel rather
        // than fading out.
        EXPECT_TRUE(IsInk(image.pixel(20, 10))) << c.width;
        EXPECT_FALSE(IsInk(image.pixel(20, 9))) << c.width;
        EXPECT_FALSE(IsInk(image.pixel(20, 11))) << c.width;
    }

    CQVX_LayerObject_Line line;
    line.width = 2;
    line.beginX = 10;
    line.beginY = 10;
    line.endX = 50;
    line.endY = 30;
    const QImage plain = Paint(line, 60, 40);
    line.mirror = LAYERMIRROR_BOTH;
    EXPECT_EQ(Paint(line, 60, 40), plain) << "a half turn about the midpoint leaves the line in place";
    line.mirror = LAYERMIRROR_HORIZONTAL;
    // Flipped left to right, the line runs from (50, 10) to (10, 30). Near x = 12 it is therefore
    // close to y = 29, where the unflipped line was close to y = 11.
    const QImage flipped = Paint(line, 60, 40);
    EXPECT_TRUE(IsInk(flipped.pixel(12, 29)));
    EXPECT_FALSE(IsInk(flipped.pixel(12, 11)));
}

TEST(ShapeObjects, ShadowRectangle)
{
    struct Case {
        const char* what;
        int enable;
        int distance;
        double angle;
        int size;
        int dpi;
        int unit;
        double zoom;
        CKD_RectW rect;
        CKD_RectW expected;
    };
    // The share of a distance of 10 that falls on each axis at 45 degrees, about 7.07.
    const double r = 10 / std::sqrt(2.0);
    // With a zoom of 0.001 on coordinates held in thousandths, a distance of 10 pixels comes out
    // as 10. In millimetres, 10 pixels at 254 dpi are 1 mm, or 1000 thousandths, which zoom 0.01
    // again makes 10. For percent, sqrt(400 x 100) = 200, and 10 percent of it is 20, hence 2r on
    // each axis. Size 20 turns 100 x 50 into 120 x 60 about (150, 125) before the shift. A
    // disabled shadow gives an empty rectangle, not the shape's own.
    const Case cases[] = {
        {"pixels: down and right", 1, 10, -45.0, 0, 300, 3, 0.001, {100, 100, 200, 150},
         {100 + r, 100 + r, 200 + r, 150 + r}},
        {"size 20: 1.2 times about the centre", 1, 10, -45.0, 20, 300, 3, 0.001, {100, 100, 200, 150},
         {90 + r, 95 + r, 210 + r, 155 + r}},
        {"a positive angle moves up", 1, 10, 90.0, 0, 300, 3, 0.001, {0, 20, 40, 60}, {0, 10, 40, 50}},
        {"millimetres at 254 dpi", 1, 10, -45.0, 0, 254, 1, 0.01, {0, 0, 50, 50}, {r, r, 50 + r, 50 + r}},
        {"percent of sqrt(W x H)", 1, 10, -45.0, 0, 300, 5, 0.001, {0, 0, 400, 100},
         {2 * r, 2 * r, 400 + 2 * r, 100 + 2 * r}},
        {"zero width is one unit wide", 1, 10, 90.0, 0, 300, 3, 0.001, {30, 20, 30, 60}, {30, 10, 31, 50}},
        {"off", 0, 10, -45.0, 0, 300, 3, 0.001, {0, 0, 40, 40}, {}},
    };
    CQVX_LayerObject_Rectangle shape;
    for (const Case& c : cases) {
        // The settings are passed beside the shape, so each case starts from a copy of the
        // defaults and nothing carries over from the case before it.
        CKD_DropShadow shadow = shape.dropShadow;
        shadow.enable = c.enable;
        shadow.distance = c.distance;
        shadow.angle = c.angle;
        shadow.size = c.size;
        const CKD_RectW out = ComputeShadowRect(shape, c.rect, c.zoom, shadow, c.dpi, c.unit);
        EXPECT_NEAR(out.left, c.expected.left, 1e-6) << c.what;
        EXPECT_NEAR(out.top, c.expected.top, 1e-6) << c.what;
        EXPECT_NEAR(out.right, c.expected.right, 1e-6) << c.what;
        EXPECT_NEAR(out.bottom, c.expected.bottom, 1e-6) << c.what;
    }
}

TEST(ShapeObjects, ShadowOfAShapeOnAPage)
{
    // A render copy in pixels at zoom 1: 10 pixels at -45 degrees.
    CPageWhiteBase base;
    base.dpi = 254;
    CQVXLayerManager page;
    page.SetPageSpec(&base);
    page.SetUnit(QVXUNIT_PIXEL, -1);
    page.rendering.isCopy = 1;
    auto owned = std::make_unique<CQVX_LayerObject_Ellipse>();
    // Kept before the move, because the page takes the object over while the test goes on changing
    // its shadow.
    CQVX_LayerObject_Ellipse* shape = owned.get();
    ASSERT_GE(page.AddObject(std::move(owned)), 0);
    shape->dropShadow.enable = 1;
    // Dpi and unit are not passed here as they are to ComputeShadowRect; they come from the page.
    // Since the page is a render copy, its coordinates are whole pixels and zoom 1 leaves the
    // distance of 10 as it is.
    const CKD_RectW shadow = shape->GetShadowRect(CKD_RectW(0, 0, 40, 20), 1.0);
    EXPECT_NEAR(shadow.left, 7.0710678, 1e-6);
    EXPECT_NEAR(shadow.top, 7.0710678, 1e-6);
    EXPECT_NEAR(shadow.Width(), 40, 1e-9);
    // The diffusion of 5 pixels, in pixels and in millimetres at 254 dpi.
    EXPECT_EQ(shape->GetShadowDiffusion(), 5.0);
    // 254 dpi are 10 pixels to the millimetre, so the same 5 pixels now read as 0.5.
    page.SetUnit(QVXUNIT_MILLIMETER, -1);
    EXPECT_NEAR(shape->GetShadowDiffusion(), 0.5, 1e-12);
    shape->dropShadow.diffusion = 0;
    EXPECT_EQ(shape->GetShadowDiffusion(), 0.0);
}

TEST(ShapeObjects, ShadowImageTakesTheShadowColourAndOpacity)
{
    CQVX_LayerObject_Rectangle shape;
    shape.dropShadow.enable = 1;
    shape.dropShadow.diffusion = 0;
    // Alpha 0x7F, then blue 0x10, green 0x20 and red 0x30. As QRgb has red highest, the pixels
    // below are expected to hold 0x302010.
    shape.dropShadow.color = 0x7F102030;
    QImage image(4, 1, QImage::Format_ARGB32);
    const int alphas[] = {0, 255, 100, 50};
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, qRgba(200, 0, 0, alphas[x]));
    ASSERT_TRUE(BuildShadowFromImage(image, shape, 1.0));
    // The image's alpha is scaled by the shadow's 127: 100 gives 12700 / 256 = 49, plus 1 is 50,
    // and 50 gives 24 + 1 = 25. The added 1 lets an alpha of 255 reach the full 127, while 0 has
    // to stay 0 or the empty surroundings would be tinted.
    const int expected[] = {0, 127, 127 * 100 / 256 + 1, 127 * 50 / 256 + 1};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(qAlpha(image.pixel(x, 0)), expected[x]) << x;
        EXPECT_EQ(image.pixel(x, 0) & 0x00FFFFFFu, 0x302010u) << x;
    }

    // A diffusion softens the hard edge of the image.
    shape.dropShadow.diffusion = 5;
    QImage block(40, 20, QImage::Format_ARGB32);
    block.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            block.setPixel(x, y, qRgba(0, 0, 0, 255));
    ASSERT_TRUE(BuildShadowFromImage(block, shape, 1.0));
    // Column 20 is the first opaque one. Unsoftened it would have the full 127; the blur mixes it
    // with the transparent columns to its left, so it must lie strictly between 0 and 127.
    const int edge = qAlpha(block.pixel(20, 10));
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 127);
}

// A blue square with an opaque, hard-edged black shadow. Without diffusion, a pixel's place alone
// tells whether the shadow should reach it. Transparency is enabled with kind -1, where endColor's
// alpha sets the opacity of the whole square, so tests change only that value.
struct ShadowedSquare {
    ShadowedSquare()
    {
        shape.rect = CKD_RectW(20, 20, 60, 60);
        shape.fillEnabled = 1;
        shape.fillColor = 0xFFFF0000; // blue
        shape.dropShadow.enable = 1;
        shape.dropShadow.diffusion = 0;
        shape.dropShadow.color = 0xFF000000;
        shape.transparency.enable = 1;
        shape.transparency.kind = -1;
    }
    // Sets the shadow switch on every call, so drawings with and without it can follow each other
    // in any order on one fixture.
    QImage Draw(bool withShadow)
    {
        shape.dropShadow.enable = withShadow;
        QImage canvas = WhiteCanvas(90, 90);
        QPainter painter(&canvas);
        DrawShapeWithShadow(shape, painter, 1.0, CKD_PointW(0, 0), CKD_RectW());
        return canvas;
    }
    CQVX_LayerObject_Rectangle shape;
};

TEST(ShapeObjects, NoShadowShowsThroughATransparentShape)
{
    // Half transparent: the shadow (moved by about 7 pixels down and right)
    // shows beside the shape but not under it.
    ShadowedSquare f;
    f.shape.transparency.endColor = 0x80000000;
    const QImage alone = f.Draw(false);
    const QImage shadowed = f.Draw(true);
    // The square spans 20 to 60 and the shadow about 27 to 67, so all three points lie in both. If
    // the black shadow showed through the half transparent square, they would be far darker than
    // in the drawing without a shadow.
    for (const QPoint p : {QPoint(50, 50), QPoint(30, 30), QPoint(57, 40)})
        EXPECT_LE(ChannelDistance(shadowed.pixel(p), alone.pixel(p)), 3) << p.x() << "," << p.y();
    // Pixel (64, 64) is past the square's edge at 60 but inside the shadow's at about 67.
    EXPECT_LT(qGray(shadowed.pixel(64, 64)), 200) << "the shadow beside the shape";
    EXPECT_EQ(alone.pixel(64, 64), qRgb(255, 255, 255));

    // Fully transparent: neither shape nor shadow.
    f.shape.transparency.endColor = 0x00000000;
    EXPECT_EQ(f.Draw(true), WhiteCanvas(90, 90));
}

// A page's output is drawn into one page-sized block or in bands, and the
// editor draws what its view shows: a shadowed or mirrored shape drawn into
// any part of the device gives that part's pixels of the shape drawn whole.
TEST(ShapeObjects, AShapeDrawnIntoAPartOfTheDeviceIsThatPartOfItDrawnWhole)
{
    struct Case {
        const char* what;
        bool ellipse;
        std::function<void(CKD_LayerObject_Shape&)> change;
        // A turned edge is smoothed from coordinates whose last bits a shift
        // of the whole drawing changes: one step of a channel either way.
        int tolerance = 0;
    };
    const Case cases[] = {
        {"plain", false, [](CKD_LayerObject_Shape&) {}},
        // A grown shadow is a scaled picture, whose pixels Qt steps through
        // in fixed point from where the drawing starts: one step either way.
        {"diffused and grown", true, [](CKD_LayerObject_Shape& shape) {
             shape.dropShadow.diffusion = 12;
             shape.dropShadow.size = 30;
             shape.dropShadow.angle = -60;
         }, 1},
        {"gradient shadow", false, [](CKD_LayerObject_Shape& shape) {
             shape.dropShadow.gradient.enable = 1;
             shape.dropShadow.gradient.kind = CKD_GradientFill::Vertical;
             shape.dropShadow.gradient.startColor = 0xFF000000;
             shape.dropShadow.gradient.endColor = 0x20000000;
         }},
        {"turned, mirrored, with an outline", true, [](CKD_LayerObject_Shape& shape) {
             shape.angle = 20;
             shape.mirror = 17;
             shape.lineWidth = 3;
             shape.dropShadow.diffusion = 6;
         }, 1},
        // A gradient's steps are worked out from where its bitmap begins: one
        // step either way.
        {"transparent over its shadow", false, [](CKD_LayerObject_Shape& shape) {
             shape.transparency.enable = 1;
             shape.transparency.kind = CKD_GradientFill::Horizontal;
             shape.transparency.startColor = 0xFF000000;
             shape.transparency.endColor = 0x30000000;
         }, 1},
        {"mirrored without a shadow", false, [](CKD_LayerObject_Shape& shape) {
             shape.dropShadow.enable = 0;
             shape.mirror = 1;
             shape.angle = 20;
         }, 1},
    };
    const QSize device(300, 300);
    for (const bool output : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (output ? ", output" : ", screen"));
            // Screen pages hold thousandths of their unit, output whole pixels.
            const double unit = output ? 1.0 : 1000.0;
            std::unique_ptr<CKD_LayerObject_Shape> shape;
            if (c.ellipse)
                shape = std::make_unique<CQVX_LayerObject_Ellipse>();
            else
                shape = std::make_unique<CQVX_LayerObject_Rectangle>();
            shape->rect = CKD_RectW(30 * unit, 40 * unit, 230 * unit, 240 * unit);
            shape->fillEnabled = 1;
            shape->fillColor = 0xFF00FFFF;
            shape->dropShadow.enable = 1;
            shape->dropShadow.distance = 14;
            shape->dropShadow.diffusion = 3;
            shape->dropShadow.color = 0xC0000000;
            // Runs after the common settings, so a case can override any of them, even switch the
            // shadow off.
            c.change(*shape);
            CQVXLayerManager page;
            page.SetUnit(QVXUNIT_PIXEL, -1);
            page.rendering.isCopy = output ? 1 : 0;
            // Only the back pointer is set, without AddObject: the unique_ptr keeps the shape, and
            // the page is there to supply its unit and whether it is a render copy.
            shape->owner = &page;
            // A null clip means that the painter is left unclipped. The origin moves the drawing
            // in device pixels, which is how a band picks its rows.
            const auto draw = [&](QSize size, CKD_PointW origin, QRect clip) {
                QImage image(size, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                QPainter painter(&image);
                if (!clip.isNull())
                    painter.setClipRect(clip);
                EXPECT_TRUE(shape->Draw(painter, 1.0 / unit, origin, CKD_RectW()));
                return image;
            };
            const QImage whole = draw(device, {}, QRect());
            // Guards the comparisons that follow: if nothing were drawn, white parts would match a
            // white whole. (130, 140) is the shape's centre, and (238, 120) lies beyond its right
            // edge at 230, where only the shadow reaches.
            ASSERT_NE(whole.pixel(130, 140), 0xFFFFFFFF) << "the shape is drawn";
            if (shape->dropShadow.enable)
                ASSERT_NE(whole.pixel(238, 120), 0xFFFFFFFF) << "and its shadow";
            // Five bands of 60 rows cover the device. An origin of -top brings row top to the
            // band's first row; in the band from 120, the whole drawing's row 130 is row 10.
            for (int top = 0; top < device.height(); top += 60) {
                const QImage band = draw(QSize(device.width(), 60), CKD_PointW(0, -top), QRect());
                EXPECT_EQ(ImageDifference(band, whole.copy(0, top, device.width(), 60), c.tolerance), "")
                    << "the band from row " << top;
            }
            // Reaches from x = 150 to 239 and so crosses the shape's right edge at 230, taking in
            // fill, edge and shadow together.
            const QRect clip(150, 100, 90, 60);
            const QImage clipped = draw(device, {}, clip);
            EXPECT_EQ(ImageDifference(clipped.copy(clip), whole.copy(clip), c.tolerance), "") << "inside the clip";
            // With the clipped area painted over in white, whatever is not white was drawn outside
            // the clip. The painter is a temporary that ends with its statement, before the image
            // is read.
            QImage outside = clipped;
            QPainter(&outside).fillRect(clip, Qt::white);
            EXPECT_EQ(ImageDifference(outside, WhiteCanvas(device.width(), device.height())
                                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied)),
                      "")
                << "nothing outside the clip";
        }
    }
}

// A rectangle can be made far larger than its page; at the output's
// resolution bitmaps of all of it would ask for terabytes. What is made is
// the device's part, and it shows what the shape shows there.
TEST(ShapeObjects, AShadowedShapeFarLargerThanTheDeviceIsDrawnAsFarAsTheDeviceShowsIt)
{
    const QSize device(240, 160);
    for (const bool output : {false, true}) {
        // 0 is the plain shape, 1 a mirrored one and 2 a half transparent one; each is drawn for
        // the screen and for output.
        for (const int kind : {0, 1, 2}) {
            const bool mirrored = kind == 1, transparent = kind == 2;
            SCOPED_TRACE(std::string(output ? "output" : "screen") + (mirrored ? ", mirrored" : "")
                         + (transparent ? ", see-through" : ""));
            const double unit = output ? 1.0 : 1000.0;
            CQVX_LayerObject_Rectangle shape;
            // 600 000 pixels a side at the zoom.
            shape.rect = CKD_RectW(-100000 * unit, -100000 * unit, 50000 * unit, 50000 * unit);
            shape.fillEnabled = 1;
            shape.fillColor = 0xFF00FFFF;
            shape.mirror = mirrored ? 17 : 0;
            // Half see-through, which its shadow shows through.
            shape.transparency.enable = transparent ? 1 : 0;
            shape.transparency.endColor = 0x80000000;
            shape.dropShadow.enable = 1;
            shape.dropShadow.distance = 10;
            // At angle 0 the shadow moves straight to the right, 10 pixels or 40 at zoom 4. It
            // covers x from 120 to 160 beside the shape and ends at y = 100 like the shape, which
            // places the probes below.
            shape.dropShadow.angle = 0;
            shape.dropShadow.diffusion = 3;
            shape.dropShadow.color = 0xFF000000;
            CQVXLayerManager page;
            page.SetUnit(QVXUNIT_PIXEL, -1);
            page.rendering.isCopy = output ? 1 : 0;
            shape.owner = &page;
            QImage image(device, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                // The page at the zoom from (0, 0): the shape's bottom-right
                // corner at (120, 100) and its shadow 40 pixels to its right.
                EXPECT_TRUE(shape.Draw(painter, 4.0 / unit, CKD_PointW(120 - 200000, 100 - 200000), CKD_RectW()));
            }
            // The fill is yellow, with blue 0. Half opaque over white, it lifts blue to 128 and
            // leaves red and green at 255; a black shadow underneath would have pulled those two
            // down as well.
            if (!transparent)
                EXPECT_LE(ChannelDistance(image.pixel(100, 80), qRgb(255, 255, 0)), 24) << "the shape";
            else
                EXPECT_LE(ChannelDistance(image.pixel(100, 80), qRgb(255, 255, 128)), 24) << "the shape";
            EXPECT_NE(image.pixel(140, 50), qRgb(255, 255, 255)) << "the shadow";
            // On screen the shadow is drawn from a few hundred pixels and is
            // soft over thousands; the output's has its edges where they are.
            if (output) {
                // Cast by the shape as it is drawn: half see-through, half the shadow.
                const QRgb shadow = transparent ? qRgb(128, 128, 128) : qRgb(0, 0, 0);
                EXPECT_LE(ChannelDistance(image.pixel(140, 50), shadow), 24) << "the shadow";
                EXPECT_LE(ChannelDistance(image.pixel(140, 120), qRgb(255, 255, 255)), 24) << "the page below it";
                EXPECT_LE(ChannelDistance(image.pixel(200, 50), qRgb(255, 255, 255)), 24) << "the page beside it";
            }
        }
    }
}

TEST(ShapeObjects, LineImagesAreCutIntoBandsAndTiles)
{
    struct Case {
        int width, height;
        std::vector<QRect> pieces;
    };
    // A piece is at most 32000 wide, so 70000 becomes 32000, 32000 and the remaining 6000. The
    // pieces come row by row, left to right within a band, and an image without width gives none.
    const Case cases[] = {
        {100, 50, {QRect(0, 0, 100, 50)}},
        {70000, 10, {QRect(0, 0, 32000, 10), QRect(32000, 0, 32000, 10), QRect(64000, 0, 6000, 10)}},
        // 4e8 pixels: 381 megapixels in 4 bands of 2500 rows, two tiles each.
        {40000, 10000,
         {QRect(0, 0, 32000, 2500), QRect(32000, 0, 8000, 2500), QRect(0, 2500, 32000, 2500),
          QRect(32000, 2500, 8000, 2500), QRect(0, 5000, 32000, 2500), QRect(32000, 5000, 8000, 2500),
          QRect(0, 7500, 32000, 2500), QRect(32000, 7500, 8000, 2500)}},
        {0, 10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitLineImage(c.width, c.height), c.pieces) << c.width << " x " << c.height;
    // A line far wider than it is high never gets bands thinner than a row.
    const std::vector<QRect> thin = SplitLineImage(2000000000, 2);
    ASSERT_FALSE(thin.empty());
    EXPECT_EQ(thin.front().height(), 1);
    // QRect's bottom is the last row inside it, so 1 means that the pieces reach the end of a
    // height of 2.
    EXPECT_EQ(thin.back().bottom(), 1);
}

} // namespace
