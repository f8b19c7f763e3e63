#include "shared/PathGradient.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr int kBuckets = 256;

struct Edge {
    QPointF from; // relative to the centre
    QPointF along;
};

double Cross(const QPointF& a, const QPointF& b) { return a.x() * b.y() - a.y() * b.x(); }

int BucketOf(double angle)
{
    const double unit = (angle + std::numbers::pi) / (2 * std::numbers::pi);
    return int(std::floor(unit * kBuckets));
}

// Edges sorted into sectors of the full turn around the centre, so that a ray
// is tested only against the edges it can meet.
class EdgeSectors {
public:
    EdgeSectors(const QPainterPath& path, const QPointF& centre)
    {
        for (const QPolygonF& polygon : path.toSubpathPolygons()) {
            const int n = int(polygon.size());
            for (int i = 0; i < n; ++i) {
                const QPointF a = polygon[i] - centre;
                const QPointF b = polygon[(i + 1) % n] - centre;
                if (a == b || std::abs(Cross(a, b)) < 1e-12)
                    continue; // seen edge-on from the centre: no ray crosses it
                Add(Edge{a, b - a});
            }
        }
    }

    // The share of the surround colour at a point relative to the centre.
    double SurroundShare(const QPointF& d) const
    {
        if (std::abs(d.x()) < 1e-12 && std::abs(d.y()) < 1e-12)
            return 0.0;
        double nearest = std::numeric_limits<double>::infinity();
        const int bucket = std::clamp(BucketOf(std::atan2(d.y(), d.x())), 0, kBuckets - 1);
        for (int index : sectors[bucket]) {
            const Edge& e = edges[index];
            const double denominator = Cross(d, e.along);
            if (denominator == 0)
                continue;
            const double s = Cross(e.from, e.along) / denominator;
            const double u = Cross(e.from, d) / denominator;
            if (s > 0 && u >= -1e-9 && u <= 1 + 1e-9)
                nearest = std::min(nearest, s);
        }
        // The ray meets the outline at s times the point's distance.
        return std::isinf(nearest) ? 1.0 : std::min(1.0, 1.0 / nearest);
    }

private:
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

    std::vector<Edge> edges;
    std::array<std::vector<int>, kBuckets> sectors;
};

QRgb Blend(QRgb a, QRgb b, double t)
{
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgba(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)),
                 mix(qAlpha(a), qAlpha(b)));
}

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
    const QPointF centre = PathGradientCentre(path);
    const EdgeSectors sectors(path, centre);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QPointF world = toWorld.map(QPointF(area.x() + x + 0.5, area.y() + y + 0.5));
            row[x] = Blend(centreColour, surroundColour, sectors.SurroundShare(world - centre));
        }
    }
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
    const QImage image = RenderPathGradient(path, centreColour, surroundColour, visible, toDevice);
    if (image.isNull())
        return;
    QBrush brush(image);
    brush.setTransform(QTransform::fromTranslate(visible.x(), visible.y()));
    painter.save();
    painter.resetTransform();
    painter.fillPath(toDevice.map(area), brush);
    painter.restore();
}
