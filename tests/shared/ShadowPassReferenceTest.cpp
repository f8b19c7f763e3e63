// The drop-shadow pass against the plain form it replaced, kept here as the
// reference: the object rendered on a straight-alpha image, recoloured and
// blurred there, and drawn straight. Shapes, fills, angles, mirrors, scales,
// clips and three page formats (premultiplied, opaque, straight) in a table;
// the pixels must be equal. Layer images drawn premultiplied where that
// gives the same bytes are checked against drawing them straight.

#include "shared/CKD_LayerObject_Ellipse.h"
#include "shared/CKD_LayerObject_Rectangle.h"
#include "shared/LayerPixelEffects.h"
#include "shared/NumericUtils.h"

#include "platform/PaintModes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// Draws as Draw did before: the same frame around a straight-alpha shadow pass.
template <typename Shape>
class ReferenceShape : public Shape {
public:
    // The shadow goes down first so that the object covers it. An unmirrored object is drawn
    // straight onto the page, a mirrored one by way of a bitmap. The result is that of DrawContent
    // for the object; a shadow that could not be built does not affect it.
    bool ReferenceDraw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip)
    {
        // Members of Shape are reached through this-> because the base class depends on the
        // template parameter, and plain names would not be looked up in it.
        const CKD_RectW device = this->DeviceRect(zoom, origin);
        painter.save();
        ApplyPaintModes(painter, this->smoothingMode, this->interpolationMode);
        if (this->dropShadow.IsActive())
            ReferenceShadow(painter, device, zoom, clip);
        bool result = false;
        if (this->mirror == 0) {
            result = this->DrawContent(painter, zoom, origin, clip, false);
        } else {
            const double w = device.Width(), h = device.Height();
            const CKD_PointW margin = this->OffscreenMargins(w, h);
            // The bitmap has whole pixels while the target below keeps the unrounded size, so a
            // fractional width or height makes drawImage resample slightly. Both sizes must stay
            // as they are for the pixels to match.
            QImage bitmap = NewLayerBitmap(RoundToInt(w + 2 * margin.x), RoundToInt(h + 2 * margin.y));
            QPainter offscreen(&bitmap);
            ApplyPaintModes(offscreen, this->smoothingMode, this->interpolationMode);
            // The origin is chosen so that the left edge of the figure, rect.left * zoom, lands at
            // margin.x in the bitmap, and likewise for the top. The margin leaves room for what
            // reaches beyond the rectangle.
            result = this->DrawContent(
                offscreen, zoom, CKD_PointW(margin.x - this->rect.left * zoom, margin.y - this->rect.top * zoom),
                clip, false);
            // Painting has to end before the bitmap is read for mirroring.
            offscreen.end();
            painter.drawImage(QRectF(device.left - margin.x, device.top - margin.y, w + 2 * margin.x,
                                     h + 2 * margin.y),
                              MirrorLayerImage(bitmap, this->mirror));
        }
        painter.restore();
        return result;
    }

private:
    void ReferenceShadow(QPainter& painter, const CKD_RectW& device, double zoom, CKD_RectW clip)
    {
        const double w = device.Width(), h = device.Height();
        CKD_PointW margin = this->OffscreenMargins(w, h);
        // Blurring spreads the shadow outwards, so the bitmap grows by the diffusion on each side;
        // without that the soft edge would be cut off.
        if (this->dropShadow.diffusion != 0) {
            margin.x += this->GetShadowDiffusion();
            margin.y += this->GetShadowDiffusion();
        }
        // The shadow is rendered at this scale and stretched back when drawn. With a width of 100
        // and a scale of 0.45 the figure takes 45 pixels. Bitmap size, zoom and margins must all
        // carry the same factor, or the figure would shift within its bitmap.
        const double s = this->shadowScale;
        QImage bitmap = NewLayerBitmap(RoundToInt((w + 2 * margin.x) * s), RoundToInt((h + 2 * margin.y) * s));
        QPainter offscreen(&bitmap);
        ApplyPaintModes(offscreen, this->smoothingMode, this->interpolationMode);
        // The final argument is true for the shadow pass and false where the object itself is
        // drawn.
        this->DrawContent(offscreen, zoom * s,
                          CKD_PointW(margin.x * s - this->rect.left * zoom * s,
                                     margin.y * s - this->rect.top * zoom * s),
                          clip, true);
        offscreen.end();
        // BuildShadowImage turns the rendered object into its shadow within the same bitmap. When
        // it returns false nothing is drawn here, and the object still follows.
        if (!this->BuildShadowImage(bitmap, zoom * s))
            return;
        const CKD_RectW shadow = this->GetShadowRect(device, zoom);
        // The shadow may be larger or smaller than the object, and the margins must grow with it.
        // With a width of 100 and a shadow of 120, k is 1.2 and a margin of 10 becomes 12. The
        // ratio comes from the widths and serves both directions; a zero width gives 1 instead of
        // a division by zero.
        const double k = w != 0 ? shadow.Width() / w : 1.0;
        painter.drawImage(QRectF(shadow.left - k * margin.x, shadow.top - k * margin.y,
                                 shadow.Width() + 2 * k * margin.x, shadow.Height() + 2 * k * margin.y),
                          MirrorLayerImage(bitmap, this->mirror));
    }
};

enum class ShadowPassReferenceFill { Solid, Linear, Path, SeeThrough };

// One row of the table: how the shape looks, how its shadow is made, and the zoom, origin and clip
// handed to both drawing calls.
struct ShadowCase {
    bool ellipse;
    ShadowPassReferenceFill fill;
    int lineWidth;
    double angle;
    int mirror;
    double shadowScale;
    int diffusion;
    int size;
    bool shadowGradient;
    double zoom;
    CKD_PointW origin;
    CKD_RectW clip;
};

// Sets up a shape from a table row. Reference and tested object both go through here, so a
// difference in the pixels can come just from the way they are drawn.
template <typename Shape>
void Configure(Shape& shape, const ShadowCase& c)
{
    // The figure is 100 by 70 page units. At zoom 0.8 and origin 5 its left edge falls at 12 * 0.8
    // + 5 = 14.6, so edges between pixels are covered too.
    shape.rect = CKD_RectW(12, 9, 112, 79);
    shape.lineWidth = c.lineWidth;
    shape.lineColor = 0xFF204060;
    shape.fillEnabled = 1;
    shape.fillColor = c.fill == ShadowPassReferenceFill::SeeThrough ? 0x90C04020 : 0xFF3366CC;
    // The gradient runs from alpha 255 to 128, so the rendered object has partly transparent
    // pixels even before its edges are smoothed.
    if (c.fill == ShadowPassReferenceFill::Linear || c.fill == ShadowPassReferenceFill::Path) {
        shape.fill.enable = 1;
        shape.fill.kind = c.fill == ShadowPassReferenceFill::Linear ? CKD_GradientFill::Horizontal : CKD_GradientFill::PathGradient;
        shape.fill.startColor = 0xFFFFFFFF;
        shape.fill.endColor = 0x803366CC;
    }
    // Here two kinds of transparency meet: the fill colour has alpha 0x90, and the transparency
    // gradient falls from 0xFF to 0x30.
    if (c.fill == ShadowPassReferenceFill::SeeThrough) {
        shape.transparency.enable = 1;
        shape.transparency.kind = CKD_GradientFill::Vertical;
        shape.transparency.startColor = 0xFF000000;
        shape.transparency.endColor = 0x30000000;
    }
    shape.angle = c.angle;
    shape.mirror = c.mirror;
    shape.shadowScale = c.shadowScale;
    shape.dropShadow.enable = 1;
    shape.dropShadow.distance = 12;
    shape.dropShadow.angle = -35;
    shape.dropShadow.diffusion = c.diffusion;
    shape.dropShadow.size = c.size;
    shape.dropShadow.color = 0x99102030;
    if (c.shadowGradient) {
        shape.dropShadow.gradient.enable = 1;
        shape.dropShadow.gradient.kind = CKD_GradientFill::Vertical;
        shape.dropShadow.gradient.startColor = 0xFF000080;
        shape.dropShadow.gradient.endColor = 0x20800000;
    }
}

// Draws one table row both ways onto equal pages in each of the three formats and compares the
// pixels exactly, with no tolerance. A failed ASSERT leaves just this function, so the remaining
// formats of the row are skipped but the next rows still run.
template <typename Shape>
void ExpectSameAsReference(const ShadowCase& c, int index)
{
    for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32, QImage::Format_ARGB32}) {
        // Two separate objects, made anew for each format, keep anything a drawing call stores in
        // its object from reaching the other result.
        ReferenceShape<Shape> reference, shape;
        Configure(reference, c);
        Configure(shape, c);
        QImage expected(260, 200, format), actual(260, 200, format);
        expected.fill(0xFFF0E8D0);
        actual.fill(0xFFF0E8D0);
        {
            QPainter painter(&expected);
            reference.ReferenceDraw(painter, c.zoom, c.origin, c.clip);
        }
        {
            QPainter painter(&actual);
            shape.Draw(painter, c.zoom, c.origin, c.clip);
        }
        ASSERT_EQ(actual, expected) << "case " << index << " format " << int(format);
    }
}

TEST(ShadowPassReference, ShadowsEqualTheStraightAlphaForm)
{
    const CKD_RectW all;
    // Fractional origins and zooms put edges between pixels, and the rows with scale 0.45 and 0.6
    // make the shadow bitmap smaller than its target. The last two rows add a real clip rectangle.
    const ShadowCase cases[] = {
        {true, ShadowPassReferenceFill::Solid, 2, 0, 0, 1.0, 8, 0, false, 1.0, {0, 0}, all},
        {false, ShadowPassReferenceFill::Solid, 0, 0, 0, 1.0, 0, 0, false, 1.0, {0.5, 0.25}, all},
        {true, ShadowPassReferenceFill::Linear, 3, 0, 0, 1.0, 4, 10, false, 1.3, {3.7, 1.2}, all},
        {true, ShadowPassReferenceFill::Path, 1, 0, 0, 1.0, 9, 0, false, 0.8, {5, 5}, all},
        {false, ShadowPassReferenceFill::SeeThrough, 2, 0, 0, 1.0, 3, -15, false, 1.0, {0, 0}, all},
        {true, ShadowPassReferenceFill::Solid, 2, 27, 0, 1.0, 5, 0, false, 1.0, {10.4, 7.6}, all},
        {false, ShadowPassReferenceFill::Linear, 1, 0, 1, 1.0, 6, 0, false, 1.0, {0, 0}, all},
        {true, ShadowPassReferenceFill::SeeThrough, 0, 0, 17, 1.0, 0, 20, true, 1.5, {2.2, 0}, all},
        {false, ShadowPassReferenceFill::Solid, 2, 0, 16, 0.45, 7, 0, false, 1.0, {0, 0}, all},
        {true, ShadowPassReferenceFill::Path, 2, 12, 0, 0.6, 12, 5, true, 1.1, {0.3, 0.9}, all},
        {false, ShadowPassReferenceFill::Solid, 1, 0, 0, 1.0, 4, 0, true, 1.0, {0, 0}, CKD_RectW(30, 20, 90, 60)},
        {true, ShadowPassReferenceFill::Linear, 0, -40, 1, 1.0, 2, 0, false, 2.0, {-30, -20}, CKD_RectW(0, 0, 120, 90)},
    };
    // The index appears in the failure message and is the zero-based position of the row in the
    // table.
    int index = 0;
    for (const ShadowCase& c : cases) {
        if (c.ellipse)
            ExpectSameAsReference<CKD_LayerObject_Ellipse>(c, index);
        else
            ExpectSameAsReference<CKD_LayerObject_Rectangle>(c, index);
        ++index;
    }
}

// The layer drawn by DrawLayerImage and, straight, by drawImage onto a page
// of `size` whose painter `setUp` prepared: the pages must be equal.
template <class SetUp>
void ExpectDrawnAsStraight(const QImage& layer, QSize size, QImage::Format format, const QRectF& target, SetUp setUp)
{
    // Runs one way of drawing on a fresh page, so both start from the same pixels and painter
    // settings. The alpha of 0x80 makes a page that has an alpha channel half transparent, which
    // brings the page's own alpha into the blending.
    auto paint = [&](auto draw) {
        QImage page(size, format);
        page.fill(0x80C0A060);
        QPainter painter(&page);
        setUp(painter);
        draw(painter);
        // Painting must end before the page is returned, since the painter would otherwise still
        // be active on it while the result is built.
        painter.end();
        return page;
    };
    const QImage expected = paint([&](QPainter& painter) { painter.drawImage(target, layer); });
    const QImage actual = paint([&](QPainter& painter) {
        // The layer is used again for the other placements, so DrawLayerImage gets a deep copy and
        // whatever it does to those pixels stays there.
        QImage copy = layer.copy();
        DrawLayerImage(painter, target, copy);
    });
    EXPECT_EQ(actual, expected) << "format " << int(format) << " at " << target.x() << ", " << target.y() << " size "
                                << target.width() << " x " << target.height();
}

TEST(ShadowPassReference, LayerImagesDrawAsTheStraightImageDoes)
{
    // Every alpha with random colours, placed at whole and fractional
    // positions, scaled, turned and clipped, on each kind of page.
    std::mt19937 random(66);
    std::uniform_int_distribution<int> byte(0, 255);
    QImage layer(64, 48, QImage::Format_ARGB32);
    // Four rows of 64 pixels run through alpha 0 to 255 once, so the 48 rows hold each alpha
    // twelve times. The random colours need not be the same on every platform, as both drawings
    // use this one layer.
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            const int alpha = (y * layer.width() + x) % 256;
            layer.setPixel(x, y, qRgba(byte(random), byte(random), byte(random), alpha));
        }
    struct Placement {
        QRectF target;
        double turn;
        double scale;
        bool clipped;
        bool smooth;
    };
    const Placement placements[] = {
        {QRectF(10, 8, 64, 48), 0, 1, false, true},        {QRectF(10.4, 7.6, 64, 48), 0, 1, false, true},
        {QRectF(3.5, 2.5, 64, 48), 0, 1, true, false},     {QRectF(-5.3, 4.1, 64.64, 48.48), 0, 1, false, true},
        {QRectF(12, 9, 31, 70), 0, 1, false, false},       {QRectF(20, 15, 64, 48), 21, 1, false, true},
        {QRectF(2.2, 30.7, 80.5, 40.25), 0, 1, true, true}, {QRectF(4.5, 3.3, 64, 48), 0, 1.37, false, true},
        {QRectF(1.25, 2, 64, 48), 0, 0.61, true, true},
    };
    for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32, QImage::Format_ARGB32})
        for (const Placement& p : placements)
            ExpectDrawnAsStraight(layer, QSize(100, 90), format, p.target, [&](QPainter& painter) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform, p.smooth);
                // The clip is set before turning and scaling, so it stays in page coordinates. Its
                // left edge at 15.5 falls in the middle of a pixel.
                if (p.clipped)
                    painter.setClipRect(QRectF(15.5, 12, 40, 30));
                // Both act about the page's origin, not the layer's centre, so they move the
                // target as well: at scale 1.37 a left edge of 4.5 lands near 6.2.
                painter.rotate(p.turn);
                painter.scale(p.scale, p.scale);
            });

    // Copied as it is, every colour value meets every alpha, and rows end
    // between whole groups of pixels: the page holds each pixel premultiplied.
    QImage every(257, 256, QImage::Format_ARGB32);
    // The row number is the alpha and the column gives red, so each pair of the two occurs. The
    // pixel at x 5, y 10 has red 5, green 250, blue 15 and alpha 10. Column 256 starts again at
    // red 0 and leaves one pixel over at the end of a row.
    for (int y = 0; y < every.height(); ++y)
        for (int x = 0; x < every.width(); ++x)
            every.setPixel(x, y, qRgba(x & 255, 255 - (x & 255), (x + y) & 255, y));
    QImage page(every.size(), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    {
        QPainter painter(&page);
        // Source mode replaces the page's pixels, alpha included, instead of blending with them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        QImage copy = every.copy();
        DrawLayerImage(painter, QRectF(0, 0, every.width(), every.height()), copy);
    }
    int wrong = 0;
    // The raw scan line is read because pixel() would convert the premultiplied value back to
    // straight alpha and lose precision. Counting first gives one failure with a total instead of
    // a message for each pixel.
    for (int y = 0; y < every.height(); ++y)
        for (int x = 0; x < every.width(); ++x)
            wrong += reinterpret_cast<const QRgb*>(page.constScanLine(y))[x] != qPremultiply(every.pixel(x, y));
    EXPECT_EQ(wrong, 0);
}

TEST(ShadowPassReference, LargeLayersDrawAsTheStraightImageDoes)
{
    // Page-sized layers moved by whole and fractional pixels, widened or
    // scaled both ways, running off the page, smooth or taking the nearest
    // pixels, with antialiasing and a painter opacity, on both kinds of page.
    std::mt19937 random(166);
    std::uniform_int_distribution<int> byte(0, 255);
    QImage layer(700, 520, QImage::Format_ARGB32);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            // Soft ramps with noise: neighbours differ, as sampling must show.
            const int alpha = (x + 2 * y) % 320 < 256 ? (x + 2 * y) % 320 : byte(random);
            // Alpha climbs from 0 to 255 along x + 2 * y and is random for the next 64 steps: x
            // 10, y 20 gives 50. Red rises by 3 per column with noise of 0 to 15 and wraps after
            // about 85 columns, which leaves sharp jumps for the sampling to handle.
            layer.setPixel(x, y, qRgba((x * 3 + byte(random) / 16) & 255, (y * 5) & 255, byte(random), alpha));
        }
    struct Placement {
        QRectF target;
        bool smooth;
        bool antialiased;
        double opacity;
    };
    // The page is 760 by 560. A top of 61.9 puts the bottom at 581.9, beyond the page, and a top
    // of -40.3 loses rows above. The width 789.9 stretches the layer by about 1.13 in one
    // direction.
    const Placement placements[] = {
        {QRectF(30, 20, 700, 520), true, false, 1},      {QRectF(30.4, 19.7, 700, 520), true, false, 1},
        {QRectF(-12.6, 33.25, 700, 520), false, false, 1}, {QRectF(5.5, -40.3, 700, 520), true, true, 1},
        {QRectF(8.2, 61.9, 700, 520), true, false, 0.6},  {QRectF(-20.3, 10.5, 789.9, 520), true, true, 1},
        {QRectF(14.1, 2.6, 640.5, 520), false, true, 1},  {QRectF(3.3, 4.7, 700, 480.4), false, true, 1},
        {QRectF(3.3, 4.7, 650.2, 480.4), false, false, 1}, {QRectF(3.3, 4.7, 650.2, 480.4), true, false, 1},
        {QRectF(-3.5, 1.2, 731.7, 555.5), true, true, 0.8},
    };
    for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32})
        for (const Placement& p : placements)
            ExpectDrawnAsStraight(layer, QSize(760, 560), format, p.target, [&](QPainter& painter) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform, p.smooth);
                painter.setRenderHint(QPainter::Antialiasing, p.antialiased);
                // An opacity below 1 multiplies into each alpha, adding a further rounding step in
                // which the two ways of drawing could part.
                painter.setOpacity(p.opacity);
            });
}

} // namespace
