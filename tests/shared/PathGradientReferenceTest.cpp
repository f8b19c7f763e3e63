// The path-gradient rasteriser against the plain per-pixel form it replaced,
// kept here as the reference: every pixel through atan2, one sector table of
// 256 sectors and std::lround. Shapes, sizes, transforms and clips in a table;
// the pixels must be equal.

#include "shared/PathGradient.h"

#include "platform/ParallelBands.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

namespace reference {

// Each sector spans 360 / 256, about 1.41 degrees.
constexpr int kBuckets = 256;

// An outline edge relative to the gradient centre. Its points are from + u * along with u between
// 0 and 1, so the far end is from + along.
struct Edge {
    QPointF from;
    QPointF along;
};

// Zero when the two vectors are parallel, which is how edges in line with the centre and rays
// parallel to an edge are found.
double Cross(const QPointF& a, const QPointF& b) { return a.x() * b.y() - a.y() * b.x(); }

// Maps -pi..pi onto 0..256: angle 0 falls in sector 128, and exactly pi gives 256, one past the
// table. Callers must therefore clamp or wrap the result.
int BucketOf(double angle)
{
    const double unit = (angle + std::numbers::pi) / (2 * std::numbers::pi);
    return int(std::floor(unit * kBuckets));
}

// Finds where a ray from the centre meets the outline. The constructor files every usable edge
// under the sectors it covers, so a query tests only the edges of one sector. The sectors hold
// indices into edges, which only grows, so they stay valid.
class EdgeSectors {
public:
    EdgeSectors(const QPainterPath& path, const QPointF& centre)
    {
        for (const QPolygonF& polygon : path.toSubpathPolygons()) {
            const int n = int(polygon.size());
            for (int i = 0; i < n; ++i) {
                const QPointF a = polygon[i] - centre;
                // The modulo joins the last point to the first, so subpaths left open are closed
                // too. Where the polygon already repeats its first point, that extra edge has no
                // length and is skipped below.
                const QPointF b = polygon[(i + 1) % n] - centre;
                // An edge whose line runs through the centre is seen end-on and covers no angle,
                // so it cannot bound a ray properly.
                if (a == b || std::abs(Cross(a, b)) < 1e-12)
                    continue;
                Add(Edge{a, b - a});
            }
        }
    }

    // Returns how far d lies on the way from the centre to the outline: 0 at the centre, 1 on the
    // outline and beyond. The ray s * d meets the outline at the smallest positive s, and the
    // share is 1 / s. With the outline at s = 2 the point is halfway, giving 0.5. A ray that meets
    // no edge also gives 1.
    double SurroundShare(const QPointF& d) const
    {
        // The centre itself has no direction to follow, so it takes the centre colour outright.
        if (std::abs(d.x()) < 1e-12 && std::abs(d.y()) < 1e-12)
            return 0.0;
        double nearest = std::numeric_limits<double>::infinity();
        // The clamp is for atan2 returning exactly pi, which would otherwise index sector 256.
        const int bucket = std::clamp(BucketOf(std::atan2(d.y(), d.x())), 0, kBuckets - 1);
        for (int index : sectors[bucket]) {
            const Edge& e = edges[index];
            const double denominator = Cross(d, e.along);
            if (denominator == 0)
                continue;
            // Solves s * d = from + u * along by crossing both sides with along and then with d.
            // For d = (1, 0), from = (2, -1) and along = (0, 2) the denominator is 2, s = 4 / 2 =
            // 2 and u = 1 / 2, so the ray meets the edge in its middle.
            const double s = Cross(e.from, e.along) / denominator;
            const double u = Cross(e.from, d) / denominator;
            // A negative s is a hit behind the centre. The small slack on u keeps a ray through a
            // corner from slipping between the two edges that meet there. The minimum picks the
            // innermost edge where a ray crosses several, as in a star or ring.
            if (s > 0 && u >= -1e-9 && u <= 1 + 1e-9)
                nearest = std::min(nearest, s);
        }
        return std::isinf(nearest) ? 1.0 : std::min(1.0, 1.0 / nearest);
    }

private:
    // Files the edge under every sector between the angles of its two ends, plus one on either
    // side.
    void Add(const Edge& e)
    {
        const int index = int(edges.size());
        edges.push_back(e);
        const QPointF to = e.from + e.along;
        const double a0 = std::atan2(e.from.y(), e.from.x());
        // Seen from the centre an edge spans less than half a turn, so a larger difference means
        // it crosses the jump at pi. From 170 to -170 degrees the raw difference is -340,
        // corrected to 20.
        double sweep = std::atan2(to.y(), to.x()) - a0;
        if (sweep > std::numbers::pi)
            sweep -= 2 * std::numbers::pi;
        if (sweep < -std::numbers::pi)
            sweep += 2 * std::numbers::pi;
        // Start at the smaller angle, so that the sectors can be walked upwards whichever way the
        // edge runs.
        const double start = sweep >= 0 ? a0 : a0 + sweep;
        // The extra sector at each end absorbs rounding in the angles; without it a ray close to
        // an edge's end could look in a sector that lacks the edge.
        const int first = BucketOf(start) - 1;
        const int last = BucketOf(start + std::abs(sweep)) + 1;
        // k may be negative or beyond 255; the double modulo wraps it, so -1 becomes 255 and 256
        // becomes 0. The second condition stops after a full circle, so that no sector gets the
        // same edge twice.
        for (int k = first; k <= last && k - first < kBuckets; ++k)
            sectors[((k % kBuckets) + kBuckets) % kBuckets].push_back(index);
    }

    std::vector<Edge> edges;
    std::array<std::vector<int>, kBuckets> sectors;
};

// Mixes each channel, alpha included, without premultiplying; t = 0 gives a and t = 1 gives b.
// From 255 to 51 at t = 0.5 the result is 255 - 102 = 153.
QRgb Blend(QRgb a, QRgb b, double t)
{
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgba(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)),
                 mix(qAlpha(a), qAlpha(b)));
}

// Paints the gradient over the device rectangle area, into an image whose pixel (0, 0) is the top
// left of area. The outline is never transformed: each pixel is taken back to world coordinates
// instead. A transform without an inverse yields a null image, which Fill treats as nothing to
// draw.
QImage Render(const QPainterPath& path, QRgb centreColour, QRgb surroundColour, const QRect& area,
              const QTransform& toDevice)
{
    bool invertible = false;
    const QTransform toWorld = toDevice.inverted(&invertible);
    if (!invertible)
        return QImage();
    QImage image(area.size(), QImage::Format_ARGB32);
    // The centre comes from the shared PathGradientCentre; the reference has no computation of its
    // own for it.
    const QPointF centre = PathGradientCentre(path);
    const EdgeSectors sectors(path, centre);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The added 0.5 samples the middle of the pixel rather than its corner.
            const QPointF world = toWorld.map(QPointF(area.x() + x + 0.5, area.y() + y + 0.5));
            row[x] = Blend(centreColour, surroundColour, sectors.SurroundShare(world - centre));
        }
    }
    return image;
}

// Renders only the device pixels that the area, the canvas and the clip have in common, then fills
// the area with that image as a texture. The painter's own antialiasing thus shapes the border.
void Fill(QPainter& painter, const QPainterPath& path, QRgb centreColour, QRgb surroundColour,
          const QPainterPath& area)
{
    const QPaintDevice* device = painter.device();
    const QTransform toDevice = painter.worldTransform();
    // toAlignedRect rounds outwards, so partly covered pixels at the border get a colour too.
    QRect visible = toDevice.mapRect(area.boundingRect()).toAlignedRect();
    visible &= QRect(0, 0, device->width(), device->height());
    // clipBoundingRect answers in the painter's logical coordinates, hence the mapping to device
    // pixels before intersecting.
    if (painter.hasClipping())
        visible &= toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect();
    if (visible.isEmpty())
        return;
    const QImage image = Render(path, centreColour, surroundColour, visible, toDevice);
    if (image.isNull())
        return;
    QBrush brush(image);
    // A texture starts at the origin; moving it to the corner of visible puts each image pixel on
    // the device pixel it was computed for.
    brush.setTransform(QTransform::fromTranslate(visible.x(), visible.y()));
    painter.save();
    // The area is mapped by hand below, so the painter's transform must be off or it would apply
    // twice, to the shape and to the texture. The clip is kept, and restore gives the caller's
    // transform back.
    painter.resetTransform();
    painter.fillPath(toDevice.map(area), brush);
    painter.restore();
}

} // namespace reference

// Alternates outer and inner radius every pi / points, starting with an outer tip at angle 0; 7
// points make 14 corners.
QPainterPath Star(const QPointF& centre, double outer, double inner, int points)
{
    QPolygonF polygon;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = std::numbers::pi * i / points;
        polygon << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

struct Shape {
    const char* name;
    QPainterPath path;
};

// Outlines in a box of at most size by size. The ring has two subpaths, so rays can cross more
// than one edge. The ellipse must stay first, as a later test takes element 0 for it.
std::vector<Shape> Shapes(double size)
{
    std::vector<Shape> shapes;
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(0, 0, size, size * 0.75));
    shapes.push_back({"ellipse", ellipse});
    QPainterPath rectangle;
    rectangle.addRect(QRectF(0, 0, size * 0.6, size));
    shapes.push_back({"rectangle", rectangle});
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, size, size * 0.5), size * 0.1, size * 0.1);
    shapes.push_back({"rounded", rounded});
    shapes.push_back({"star", Star(QPointF(size / 2, size / 2), size / 2, size / 5, 7)});
    QPainterPath ring;
    ring.addEllipse(QRectF(0, 0, size, size));
    ring.addEllipse(QRectF(size * 0.3, size * 0.3, size * 0.4, size * 0.4));
    shapes.push_back({"ring", ring});
    QPainterPath sliver;
    sliver.moveTo(0, 0);
    sliver.lineTo(size, size * 0.05);
    sliver.lineTo(size * 0.1, size * 0.2);
    sliver.closeSubpath();
    shapes.push_back({"sliver", sliver});
    return shapes;
}

struct Placement {
    const char* name;
    QTransform toDevice;
};

// Covers the identity, a fractional shift, a scale, a turn and a shear. Points of the turned one
// are rotated first and then moved, since Qt applies the latest call first.
std::vector<Placement> Placements()
{
    QTransform turned;
    turned.translate(40, 10);
    turned.rotate(33);
    // Maps x to 1.2x + 0.1y + 5 and y to 0.3x + 0.9y + 7.
    QTransform sheared(1.2, 0.3, 0.1, 0.9, 5, 7);
    return {{"identity", QTransform()},
            {"moved", QTransform::fromTranslate(12.5, 3.25)},
            {"scaled", QTransform::fromScale(2.5, 2.5)},
            {"turned", turned},
            {"sheared", sheared}};
}

// Exact comparison without tolerance. It counts four bytes per pixel, so both images need a 32-bit
// format, and it leaves out bytes beyond the row's width. Two null images count as equal.
bool SameImages(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

} // namespace

// Calls the renderer directly, with no painter involved, for 3 sizes, 6 shapes, 5 placements and 2
// colour pairs: 180 comparisons.
TEST(PathGradientReference, RenderedBlendsEqualTheReference)
{
    const std::pair<QRgb, QRgb> colours[] = {{0xFFFFFFFF, 0xFF3366CC}, {0x20FF8000, 0xF0000010}};
    for (double size : {5.0, 37.0, 160.0})
        for (const Shape& shape : Shapes(size))
            for (const Placement& placement : Placements())
                for (const auto& [centre, surround] : colours) {
                    SCOPED_TRACE(testing::Message() << shape.name << " " << size << " " << placement.name);
                    // The uneven margins take in pixels outside the outline as well, where the
                    // share is held at 1.
                    const QRect area =
                        placement.toDevice.map(shape.path).boundingRect().toAlignedRect().adjusted(-3, -2, 4, 3);
                    const QImage expected = reference::Render(shape.path, centre, surround, area, placement.toDevice);
                    EXPECT_TRUE(SameImages(RenderPathGradient(shape.path, centre, surround, area, placement.toDevice),
                                           expected));
                }
}

// The same comparison through a painter, adding clips and the serial scope to the combinations.
TEST(PathGradientReference, FilledShapesEqualTheReference)
{
    struct Clip {
        const char* name;
        QRectF rect; // in device pixels, empty for none
    };
    const Clip clips[] = {{"none", QRectF()},
                          {"part", QRectF(20.5, 10, 70, 41.25)},
                          {"corner", QRectF(-10, -10, 30, 30)},
                          {"outside", QRectF(500, 500, 10, 10)}};
    const std::pair<QRgb, QRgb> colours[] = {{0xFFFFFFFF, 0xFF3366CC}, {0x80FF8000, 0xFF000010}};
    for (bool serial : {false, true})
        for (double size : {6.0, 45.0, 150.0})
            for (const Shape& shape : Shapes(size))
                for (const Placement& placement : Placements())
                    for (const Clip& clip : clips)
                        for (const auto& [centre, surround] : colours) {
                            SCOPED_TRACE(testing::Message() << shape.name << " " << size << " " << placement.name
                                                            << " clip " << clip.name);
                            auto paint = [&](auto fill) {
                                QImage canvas(240, 200, QImage::Format_ARGB32_Premultiplied);
                                canvas.fill(0xFF808080);
                                QPainter painter(&canvas);
                                painter.setRenderHint(QPainter::Antialiasing);
                                // The clip is set before the transform, which is why its rectangle
                                // counts in device pixels. Swapping the two would move and scale
                                // the clip with each placement.
                                if (!clip.rect.isEmpty())
                                    painter.setClipRect(clip.rect);
                                painter.setTransform(placement.toDevice);
                                fill(painter);
                                // The painter must be finished with the canvas before the image is
                                // handed out.
                                painter.end();
                                return canvas;
                            };
                            const QImage expected = paint([&](QPainter& painter) {
                                reference::Fill(painter, shape.path, centre, surround, shape.path);
                            });
                            // Created after the reference image, so the scope covers only the fill
                            // under test; it ends with the loop pass, before the next reference is
                            // painted.
                            std::unique_ptr<CSerialPixelWorkScope> one;
                            if (serial)
                                one = std::make_unique<CSerialPixelWorkScope>();
                            const QImage filled = paint([&](QPainter& painter) {
                                FillPathGradient(painter, shape.path, centre, surround, shape.path);
                            });
                            EXPECT_TRUE(SameImages(filled, expected));
                        }
}

// The reference keeps nothing between calls, so a result wrongly reused from an earlier fill shows
// up as a difference. The 12 entries, painted twice in each of 2 rounds, make 48 comparisons.
TEST(PathGradientReference, FillsAgainAndInTurnEqualTheReference)
{
    // Fills that differ in one thing each, every one twice in a row and the
    // whole list twice over, so that a blend made before is met again both
    // right away and after others came between.
    const QPainterPath ellipse = Shapes(120.0)[0].path;
    const QPainterPath star = Star(QPointF(60, 45), 60, 20, 5);
    // The ellipse's bounds, and so the same pixels to blend, but fewer rows
    // and columns that the fill can show.
    QPainterPath corner;
    // A triangle over half of the 120 x 90 box that the ellipse fills, as its height is 0.75 of
    // its width.
    corner.moveTo(0, 0);
    corner.lineTo(120, 0);
    corner.lineTo(0, 90);
    corner.closeSubpath();
    QPainterPath inner;
    inner.addRect(QRectF(20, 10, 60, 50));
    // For a single ellipse both fill rules cover the same pixels, so only the rule itself differs.
    QPainterPath winding = ellipse;
    winding.setFillRule(Qt::WindingFill);
    struct Fill {
        const char* name;
        QPainterPath outline;
        QPainterPath area;
        QRgb centre;
        QRgb surround;
        QTransform toDevice;
        QRectF clip;
        // The last entry's canvas is 90 wide and cuts off the ellipse, which is 120 wide.
        QSize canvas;
    };
    const QRgb white = 0xFFFFFFFF, blue = 0xFF3366CC;
    const QSize size(200, 160);
    // Some differences are deliberately tiny: one step of blue in the centre colour, a quarter
    // pixel of shift, a scale off by 1e-9. The order matters too, since "plain after it" must
    // follow the entry with the same bounds.
    const Fill fills[] = {
        {"plain", ellipse, ellipse, white, blue, QTransform(), QRectF(), size},
        {"centre colour", ellipse, ellipse, 0xFFFFFFFE, blue, QTransform(), QRectF(), size},
        {"surround colour", ellipse, ellipse, white, 0x803366CC, QTransform(), QRectF(), size},
        {"area", ellipse, inner, white, blue, QTransform(), QRectF(), size},
        {"outline", star, ellipse, white, blue, QTransform(), QRectF(), size},
        {"area in the same bounds", ellipse, corner, white, blue, QTransform(), QRectF(), size},
        {"plain after it", ellipse, ellipse, white, blue, QTransform(), QRectF(), size},
        {"fill rule", winding, winding, white, blue, QTransform(), QRectF(), size},
        {"moved", ellipse, ellipse, white, blue, QTransform::fromTranslate(0.25, 0), QRectF(), size},
        {"scaled", ellipse, ellipse, white, blue, QTransform::fromScale(1.0 + 1e-9, 1.0), QRectF(), size},
        {"clip", ellipse, ellipse, white, blue, QTransform(), QRectF(30, 20, 50, 40), size},
        {"device", ellipse, ellipse, white, blue, QTransform(), QRectF(), QSize(90, 160)},
    };
    for (int round = 0; round < 2; ++round)
        for (const Fill& fill : fills)
            for (int again = 0; again < 2; ++again) {
                SCOPED_TRACE(testing::Message() << fill.name << " round " << round << " again " << again);
                auto paint = [&](auto how) {
                    QImage canvas(fill.canvas, QImage::Format_ARGB32_Premultiplied);
                    canvas.fill(0xFF808080);
                    QPainter painter(&canvas);
                    painter.setRenderHint(QPainter::Antialiasing);
                    if (!fill.clip.isEmpty())
                        painter.setClipRect(fill.clip);
                    painter.setTransform(fill.toDevice);
                    how(painter);
                    painter.end();
                    return canvas;
                };
                const QImage expected = paint([&](QPainter& painter) {
                    reference::Fill(painter, fill.outline, fill.centre, fill.surround, fill.area);
                });
                const QImage filled = paint([&](QPainter& painter) {
                    FillPathGradient(painter, fill.outline, fill.centre, fill.surround, fill.area);
                });
                EXPECT_TRUE(SameImages(filled, expected));
            }
}
