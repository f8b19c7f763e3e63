#include "shared/PathGradient.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include "platform/ParallelBands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kBuckets = 1024;

struct Edge {
    QPointF from; // relative to the centre
    QPointF along;
    double reach; // Cross(from, along), the same for every ray
};

double Cross(const QPointF& a, const QPointF& b) { return a.x() * b.y() - a.y() * b.x(); }

int BucketOf(double angle)
{
    const double unit = (angle + std::numbers::pi) / (2 * std::numbers::pi);
    return int(std::floor(unit * kBuckets));
}

// atan2 within 1e-5 of the exact angle. A ray only picks its sector with it
// (or with the sector borders): every sector holds its edges one sector wider
// on each side, so a ray whose angle lies near a sector border still meets
// all the edges it crosses in the neighbouring one, and only edges it crosses
// take part in the result.
double RoughAngle(double y, double x)
{
    const double ax = std::abs(x), ay = std::abs(y);
    const double a = std::min(ax, ay) / std::max(ax, ay);
    const double s = a * a;
    double r = ((-0.0464964749 * s + 0.15931422) * s - 0.327622764) * s * a + a;
    if (ay > ax)
        r = std::numbers::pi / 2 - r;
    if (x < 0)
        r = std::numbers::pi - r;
    return y < 0 ? -r : r;
}

// Edges sorted into sectors of the full turn around the centre, so that a ray
// is tested only against the edges it can meet.
class EdgeSectors {
public:
    EdgeSectors(const QPainterPath& path, const QPointF& centre)
    {
        for (int k = 0; k <= kBuckets; ++k) {
            const double angle = -std::numbers::pi + 2 * std::numbers::pi * k / kBuckets;
            borders[k] = QPointF(std::cos(angle), std::sin(angle));
        }
        for (const QPolygonF& polygon : path.toSubpathPolygons()) {
            const int n = int(polygon.size());
            for (int i = 0; i < n; ++i) {
                const QPointF a = polygon[i] - centre;
                const QPointF b = polygon[(i + 1) % n] - centre;
                if (a == b || std::abs(Cross(a, b)) < 1e-12)
                    continue; // seen edge-on from the centre: no ray crosses it
                Add(Edge{a, b - a, Cross(a, b - a)});
            }
        }
        few = edges.size() <= kFewEdges;
    }

    // The share of the surround colour at a point relative to the centre.
    // `bucket` is the sector of the previous point of a row, or -1: the
    // sector moves little from one pixel to the next, and is followed by
    // comparing the ray with the sector borders.
    double SurroundShare(const QPointF& d, int& bucket) const
    {
        if (std::abs(d.x()) < 1e-12 && std::abs(d.y()) < 1e-12)
            return 0.0;
        double nearest = std::numeric_limits<double>::infinity();
        if (few) {
            // An outline of a few edges: each is tested, which finds what the
            // sector's edges find without following the sectors.
            for (const Edge& e : edges)
                Meet(e, d, nearest);
            return std::isinf(nearest) ? 1.0 : std::min(1.0, 1.0 / nearest);
        }
        if (bucket < 0) {
            const double unit = RoughAngle(d.y(), d.x()) * (0.5 / std::numbers::pi) + 0.5;
            bucket = std::clamp(int(unit * kBuckets), 0, kBuckets - 1);
        } else {
            for (int step = 0; step < kBuckets && Cross(borders[bucket + 1], d) >= 0; ++step)
                bucket = bucket + 1 == kBuckets ? 0 : bucket + 1;
            for (int step = 0; step < kBuckets && Cross(borders[bucket], d) < 0; ++step)
                bucket = bucket == 0 ? kBuckets - 1 : bucket - 1;
        }
        for (int index : sectors[bucket])
            Meet(edges[index], d, nearest);
        // The ray meets the outline at s times the point's distance.
        return std::isinf(nearest) ? 1.0 : std::min(1.0, 1.0 / nearest);
    }

private:
    // Lowers `nearest` to where the ray towards d meets the edge, in units of
    // the point's distance, when it meets it.
    static void Meet(const Edge& e, const QPointF& d, double& nearest)
    {
        const double denominator = Cross(d, e.along);
        if (denominator == 0)
            return;
        // Edges behind the ray (a quotient of opposite signs) and edges
        // the ray clearly passes by are left out before dividing; the
        // others are tested exactly.
        if ((e.reach > 0) != (denominator > 0) || e.reach == 0)
            return;
        const double c = Cross(e.from, d);
        const double scaled = denominator > 0 ? c : -c;
        const double size = std::abs(denominator);
        if (scaled < -0.5 * size || scaled > 1.5 * size)
            return;
        const double s = e.reach / denominator;
        if (!(s > 0))
            return;
        // Well inside the edge the exact quotient needs no computing.
        const bool inside = (scaled >= 1e-3 * size && scaled <= (1 - 1e-3) * size) || [&] {
            const double u = c / denominator;
            return u >= -1e-9 && u <= 1 + 1e-9;
        }();
        if (inside)
            nearest = std::min(nearest, s);
    }

    void Add(const Edge& e)
    {
        const int index = int(edges.size());
        edges.push_back(e);
        const QPointF to = e.from + e.along;
        const double a0 = std::atan2(e.from.y(), e.from.x());
        double sweep = std::atan2(to.y(), to.x()) - a0;
        if (sweep > std::numbers::pi)
            sweep -= 2 * std::numbers::pi;
        if (sweep < -std::numbers::pi)
            sweep += 2 * std::numbers::pi;
        const double start = sweep >= 0 ? a0 : a0 + sweep;
        // One sector of slack on each side absorbs rounding at sector borders.
        const int first = BucketOf(start) - 1;
        const int last = BucketOf(start + std::abs(sweep)) + 1;
        for (int k = first; k <= last && k - first < kBuckets; ++k)
            sectors[((k % kBuckets) + kBuckets) % kBuckets].push_back(index);
    }

    // Up to this many edges every edge is tested at every point.
    static constexpr std::size_t kFewEdges = 8;

    std::vector<Edge> edges;
    bool few = false;
    std::array<std::vector<int>, kBuckets> sectors;
    // The direction at the start of each sector, and the end of the turn.
    std::array<QPointF, kBuckets + 1> borders;
};

// The two colours of a blend by channel (blue, green, red, alpha), as the
// start and the change towards the surround.
struct BlendColours {
    std::array<double, 4> start;
    std::array<double, 4> change;

    BlendColours(QRgb a, QRgb b)
    {
        const int from[4] = {qBlue(a), qGreen(a), qRed(a), qAlpha(a)};
        const int to[4] = {qBlue(b), qGreen(b), qRed(b), qAlpha(b)};
        for (int i = 0; i < 4; ++i) {
            start[i] = from[i];
            change[i] = to[i] - from[i];
        }
    }

    // Each channel start + change x t rounded half away from zero (t is 0 to
    // 1, so the value lies between the two channels and is never negative:
    // taking the whole part off leaves the exact fraction).
    QRgb At(double t) const
    {
#if defined(__SSE2__)
        // The same steps on two channels at a time.
        const __m128d share = _mm_set1_pd(t);
        const __m128d low = _mm_add_pd(_mm_loadu_pd(&start[0]), _mm_mul_pd(_mm_loadu_pd(&change[0]), share));
        const __m128d high = _mm_add_pd(_mm_loadu_pd(&start[2]), _mm_mul_pd(_mm_loadu_pd(&change[2]), share));
        const __m128i lowWhole = _mm_cvttpd_epi32(low);
        const __m128i highWhole = _mm_cvttpd_epi32(high);
        const __m128d half = _mm_set1_pd(0.5);
        // All ones (-1) in the low half of a lane whose fraction rounds up.
        const __m128i lowUp = _mm_shuffle_epi32(
            _mm_castpd_si128(_mm_cmpge_pd(_mm_sub_pd(low, _mm_cvtepi32_pd(lowWhole)), half)), _MM_SHUFFLE(2, 2, 2, 0));
        const __m128i highUp = _mm_shuffle_epi32(
            _mm_castpd_si128(_mm_cmpge_pd(_mm_sub_pd(high, _mm_cvtepi32_pd(highWhole)), half)), _MM_SHUFFLE(2, 2, 2, 0));
        const __m128i channels =
            _mm_unpacklo_epi64(_mm_sub_epi32(lowWhole, lowUp), _mm_sub_epi32(highWhole, highUp));
        const __m128i words = _mm_packs_epi32(channels, channels);
        return QRgb(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
        QRgb pixel = 0;
        for (int i = 0; i < 4; ++i) {
            const double v = start[i] + change[i] * t;
            const int whole = int(v);
            pixel |= QRgb(whole + (v - whole >= 0.5 ? 1 : 0)) << (8 * i);
        }
        return pixel;
#endif
    }
};

} // namespace

QPointF PathGradientCentre(const QPainterPath& path)
{
    double area = 0, cx = 0, cy = 0;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        const int n = int(polygon.size());
        for (int i = 0; i < n; ++i) {
            const QPointF& p = polygon[i];
            const QPointF& q = polygon[(i + 1) % n];
            const double cross = Cross(p, q);
            area += cross;
            cx += (p.x() + q.x()) * cross;
            cy += (p.y() + q.y()) * cross;
        }
    }
    if (std::abs(area) < 1e-9)
        return path.boundingRect().center();
    return QPointF(cx / (3 * area), cy / (3 * area));
}

namespace {

// The columns of one row that need the blend; the others get the surround
// colour, which is never shown.
struct Span {
    int first = 0;
    int last = -1;
};

void RenderRows(const QPainterPath& path, QRgb centreColour, QRgb surroundColour, const QRect& area,
                const QTransform& toWorld, QImage& image, const std::vector<Span>* spans)
{
    const QPointF centre = PathGradientCentre(path);
    const EdgeSectors sectors(path, centre);
    const BlendColours colours(centreColour, surroundColour);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int width = image.width();
    RunInBands(image.height(), std::max(1, 16384 / std::max(1, width)), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            int first = 0, last = width - 1;
            if (spans) {
                // A row the outline does not reach has first past last.
                first = std::clamp((*spans)[y].first, 0, width);
                last = std::clamp((*spans)[y].last, first - 1, width - 1);
                std::fill(row, row + first, surroundColour);
                std::fill(row + last + 1, row + width, surroundColour);
            }
            int bucket = -1;
            for (int x = first; x <= last; ++x) {
                const QPointF world = toWorld.map(QPointF(area.x() + x + 0.5, area.y() + y + 0.5));
                row[x] = colours.At(sectors.SurroundShare(world - centre, bucket));
            }
        }
    });
}

// For each row of `area` (device pixels) the columns that the filled outline
// can touch, antialiased edges included: the extent of the outline inside a
// band a pixel taller on each side, and a pixel more on each end. Any point of
// a figure lies between the outline's leftmost and rightmost points at its
// height, so nothing the fill paints is missed.
std::vector<Span> CoveredSpans(const QPainterPath& deviceOutline, const QRect& area)
{
    std::vector<Span> spans(std::size_t(area.height()));
    for (Span& span : spans) {
        span.first = std::numeric_limits<int>::max();
        span.last = std::numeric_limits<int>::min();
    }
    auto widen = [&](int row, double x0, double x1) {
        if (row < 0 || row >= area.height())
            return;
        Span& span = spans[std::size_t(row)];
        span.first = std::min(span.first, int(std::floor(std::min(x0, x1))) - area.x() - 1);
        span.last = std::max(span.last, int(std::ceil(std::max(x0, x1))) - area.x() + 1);
    };
    for (const QPolygonF& polygon : deviceOutline.toSubpathPolygons()) {
        const int n = int(polygon.size());
        for (int i = 0; i < n; ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % n];
            if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
                return {};
            const double top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
            const int firstRow = std::max(0, int(std::floor(top)) - area.y() - 2);
            const int lastRow = std::min(area.height() - 1, int(std::ceil(bottom)) - area.y() + 2);
            for (int row = firstRow; row <= lastRow; ++row) {
                // The part of the edge within the band of rows row - 1 .. row + 1.
                const double y0 = std::max(top, double(area.y() + row - 1));
                const double y1 = std::min(bottom, double(area.y() + row + 2));
                if (y0 > y1)
                    continue;
                if (bottom - top < 1e-12) {
                    widen(row, a.x(), b.x());
                    continue;
                }
                auto xAt = [&](double y) {
                    const double t = std::clamp((y - a.y()) / (b.y() - a.y()), 0.0, 1.0);
                    return a.x() + (b.x() - a.x()) * t;
                };
                widen(row, xAt(y0), xAt(y1));
            }
        }
    }
    return spans;
}

// A page is drawn again and again at one zoom while the user works on it, and
// its blends then come out the same to the byte. The last few blends are kept
// with everything they were made from, compared exactly.
constexpr std::size_t kKeptBlends = 4;
constexpr qsizetype kMaxKeptBlendBytes = 8 * 1024 * 1024;

struct KeptBlend {
    QPainterPath outline;
    QPainterPath area;
    QRgb centreColour = 0;
    QRgb surroundColour = 0;
    QTransform toDevice;
    QRect visible;
    QImage image;
};

bool SameElements(const QPainterPath& a, const QPainterPath& b)
{
    if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule())
        return false;
    for (int i = 0, n = a.elementCount(); i < n; ++i) {
        const QPainterPath::Element ea = a.elementAt(i), eb = b.elementAt(i);
        if (ea.type != eb.type || ea.x != eb.x || ea.y != eb.y)
            return false;
    }
    return true;
}

bool SameTransform(const QTransform& a, const QTransform& b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m13() == b.m13() && a.m21() == b.m21()
           && a.m22() == b.m22() && a.m23() == b.m23() && a.m31() == b.m31() && a.m32() == b.m32()
           && a.m33() == b.m33();
}

bool SameBlend(const KeptBlend& a, const KeptBlend& b)
{
    return a.centreColour == b.centreColour && a.surroundColour == b.surroundColour && a.visible == b.visible
           && SameTransform(a.toDevice, b.toDevice) && SameElements(a.outline, b.outline)
           && SameElements(a.area, b.area);
}

class KeptBlends {
public:
    QImage Find(const KeptBlend& wanted)
    {
        QMutexLocker lock(&mutex);
        for (auto it = blends.begin(); it != blends.end(); ++it) {
            if (SameBlend(*it, wanted)) {
                std::rotate(blends.begin(), it, it + 1);
                return blends.front().image;
            }
        }
        return QImage();
    }

    void Keep(KeptBlend blend)
    {
        if (blend.image.sizeInBytes() > kMaxKeptBlendBytes)
            return;
        QMutexLocker lock(&mutex);
        blends.insert(blends.begin(), std::move(blend));
        if (blends.size() > kKeptBlends)
            blends.pop_back();
    }

private:
    QMutex mutex;
    std::vector<KeptBlend> blends;
};

KeptBlends& SharedKeptBlends()
{
    static KeptBlends kept;
    return kept;
}

} // namespace

QImage RenderPathGradient(const QPainterPath& path, QRgb centreColour, QRgb surroundColour, const QRect& area,
                          const QTransform& toDevice)
{
    bool invertible = false;
    const QTransform toWorld = toDevice.inverted(&invertible);
    if (!invertible)
        return QImage();
    QImage image(area.size(), QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    RenderRows(path, centreColour, surroundColour, area, toWorld, image, nullptr);
    return image;
}

void FillPathGradient(QPainter& painter, const QPainterPath& path, QRgb centreColour, QRgb surroundColour,
                      const QPainterPath& area)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return;
    const QTransform toDevice = painter.worldTransform();
    QRect visible = toDevice.mapRect(area.boundingRect()).toAlignedRect();
    visible &= QRect(0, 0, device->width(), device->height());
    if (painter.hasClipping())
        visible &= toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect();
    if (visible.isEmpty())
        return;
    bool invertible = false;
    const QTransform toWorld = toDevice.inverted(&invertible);
    if (!invertible)
        return;
    KeptBlend blend{path, area, centreColour, surroundColour, toDevice, visible, QImage()};
    QImage image = SharedKeptBlends().Find(blend);
    if (image.isNull()) {
        // Blends of two opaque colours are opaque, and then the straight and
        // the premultiplied pixels are the same bytes: saying so spares the
        // fill a conversion of every pixel.
        const bool opaque = qAlpha(centreColour) == 255 && qAlpha(surroundColour) == 255;
        image = QImage(visible.size(), opaque ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
        if (image.isNull())
            return;
        // Only the pixels the fill can show are blended.
        const std::vector<Span> spans = CoveredSpans(toDevice.map(area), visible);
        RenderRows(path, centreColour, surroundColour, visible, toWorld, image, spans.empty() ? nullptr : &spans);
        blend.image = image;
        SharedKeptBlends().Keep(std::move(blend));
    }
    QBrush brush(image);
    brush.setTransform(QTransform::fromTranslate(visible.x(), visible.y()));
    painter.save();
    painter.resetTransform();
    painter.fillPath(toDevice.map(area), brush);
    painter.restore();
}
