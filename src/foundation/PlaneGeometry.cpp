/*
 * Computes rotations, mirror images, distances, overlaps and curve points on double coordinates.
 * Everything works on the caller's data and keeps no state. CreateRotatedRectRgn builds on
 * RotatePoints, and the overlap test combines an edge-crossing test with a point-in-quad test.
 * Coordinates stay doubles throughout, except where the region needs whole pixels.
 */
#include "foundation/PlaneGeometry.h"

#include "shared/NumericUtils.h"

#include <QPolygon>

#include <cmath>

void RotatePoints(const CKD_PointW* source, CKD_PointW* target, int count, double degrees, const CKD_PointW& centre)
{
    if (count <= 0)
        return;
    const double angle = DegreesToRadians(degrees);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int i = 0; i < count; ++i) {
        // Both offsets are taken before target[i] is written, which is what lets source and target
        // be one array. The centre is a reference and must not be an element of target, or later
        // points would turn about a moved centre. With y downwards, 90 degrees about (0, 0) takes
        // (1, 0) to (0, 1).
        const double dx = source[i].x - centre.x;
        const double dy = source[i].y - centre.y;
        target[i] = CKD_PointW(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
    }
}

void FlipQuad(const PointQuad& quad, PointQuad& out, int mode, const CKD_PointW& centre)
{
    // The modes are compared as whole values, not tested as bits, so a mode such as 3 mirrors
    // nothing.
    const bool flipX = mode == FLIP_HORIZONTAL || mode == FLIP_BOTH;
    const bool flipY = mode == FLIP_VERTICAL || mode == FLIP_BOTH;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const CKD_PointW& p = quad[i];
        // A centre of x = 10 takes x = 4 to 16. Corners keep their index, so mirroring on one axis
        // reverses the direction in which they run round the object.
        out[i] = CKD_PointW(flipX ? 2 * centre.x - p.x : p.x, flipY ? 2 * centre.y - p.y : p.y);
    }
}

double PointToSegmentDistance(const CKD_PointW& point, const CKD_PointW& start, const CKD_PointW& end)
{
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return std::hypot(point.x - start.x, point.y - start.y);
    const double ux = dx / length;
    const double uy = dy / length;
    // t is the foot of the perpendicular as a fraction of the segment. From (0, 0) to (10, 0), the
    // point (4, 3) has t = 0.4 and distance 3, while (13, 4) has t = 1.3 and is measured from the
    // end, giving 5.
    const double t = ((point.x - start.x) * ux + (point.y - start.y) * uy) / length;
    if (t <= 0.0)
        return std::hypot(point.x - start.x, point.y - start.y);
    if (t >= 1.0)
        return std::hypot(point.x - end.x, point.y - end.y);
    // The cross product with a unit vector is the distance to the line, signed by side; fabs drops
    // the side.
    return std::fabs((point.x - start.x) * uy - (point.y - start.y) * ux);
}

QRegion CreateRotatedRectRgn(const CKD_RectW& rect, double degrees)
{
    const CKD_PointW corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom},
                                   {rect.left, rect.bottom}};
    CKD_PointW turned[4];
    RotatePoints(corners, turned, 4, degrees, rect.CenterPoint());
    // Rounding comes after the turn, so its error is not turned or enlarged.
    QPolygon polygon;
    for (const CKD_PointW& p : turned)
        polygon << QPoint(RoundToInt(p.x), RoundToInt(p.y));
    return QRegion(polygon, Qt::OddEvenFill);
}

namespace {

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The straddle test: each segment's ends lie on different sides of (or on) the
// other segment's line. Touching and collinear segments count as meeting.
bool SegmentsMeet(const CKD_PointW& a0, const CKD_PointW& a1, const CKD_PointW& b0, const CKD_PointW& b1)
{
    const double ax = a1.x - a0.x;
    const double ay = a1.y - a0.y;
    const double bx = b1.x - b0.x;
    const double by = b1.y - b0.y;
    const double a0b0 = Cross(ax, ay, b0.x - a0.x, b0.y - a0.y);
    const double a0b1 = Cross(ax, ay, b1.x - a0.x, b1.y - a0.y);
    const double b0a0 = Cross(bx, by, a0.x - b0.x, a0.y - b0.y);
    const double b0a1 = Cross(bx, by, a1.x - b0.x, a1.y - b0.y);
    return a0b0 * a0b1 <= 0 && b0a0 * b0a1 <= 0;
}

// The winding sum of the quad seen from the point: about +-2 pi inside, 0 outside.
bool IsInsideQuad(const CKD_PointW& p, const PointQuad& quad)
{
    double sum = 0;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const CKD_PointW& from = quad[i];
        const CKD_PointW& to = quad[(i + 1) % quad.size()];
        const double ax = from.x - p.x;
        const double ay = from.y - p.y;
        const double bx = to.x - p.x;
        const double by = to.y - p.y;
        // atan2 of cross and dot product gives the signed angle under which the edge is seen. The
        // sign of the sum follows the corner order, so the test below accepts both directions.
        sum += std::atan2(Cross(ax, ay, bx, by), ax * bx + ay * by);
    }
    return sum > kPi || sum < -kPi;
}

} // namespace

bool PolygonOverlapsQuad(const CKD_PointW* polygon, int count, const PointQuad& quad)
{
    if (!polygon || count <= 0)
        return false;
    for (int i = 0; i < count; ++i) {
        // For i = 0 the edge runs from the last point to the first, which closes the outline.
        const CKD_PointW& from = polygon[i == 0 ? count - 1 : i - 1];
        const CKD_PointW& to = polygon[i];
        for (std::size_t j = 0; j < quad.size(); ++j)
            if (SegmentsMeet(from, to, quad[j], quad[(j + 1) % quad.size()]))
                return true;
    }
    for (int i = 0; i < count; ++i)
        if (!IsInsideQuad(polygon[i], quad))
            return false;
    return true;
}

void AppendQuarterEllipseBezier(const CKD_PointW& centre, double radiusX, double radiusY, int quarter,
                                std::vector<CKD_PointW>* out)
{
    if (!out)
        return;
    // Control distance of a cubic Bezier that best follows a quarter circle.
    constexpr double k = 0.5522847498307935;
    const double x = centre.x;
    const double y = centre.y;
    const double rx = radiusX;
    const double ry = radiusY;
    switch (quarter) {
    case 0:
        // The end points come before the control points, so a caller that draws a cubic must
        // reorder them. Each quarter ends where the next one starts, and quarter 3 ends at the
        // start of quarter 0.
        out->insert(out->end(), {{x + rx, y}, {x, y - ry}, {x + rx, y - k * ry}, {x + k * rx, y - ry}});
        break;
    case 1:
        out->insert(out->end(), {{x, y - ry}, {x - rx, y}, {x - k * rx, y - ry}, {x - rx, y - k * ry}});
        break;
    case 2:
        out->insert(out->end(), {{x - rx, y}, {x, y + ry}, {x - rx, y + k * ry}, {x - k * rx, y + ry}});
        break;
    case 3:
        out->insert(out->end(), {{x, y + ry}, {x + rx, y}, {x + k * rx, y + ry}, {x + rx, y + k * ry}});
        break;
    default:
        // Keeps the list growing by four points per call, so groups stay aligned.
        out->insert(out->end(), 4, CKD_PointW(0, 0));
        break;
    }
}

// 255 gives 100 and 128 gives 50.
int AlphaToPercent(int alpha) { return RoundToInt(alpha / 2.55); }
