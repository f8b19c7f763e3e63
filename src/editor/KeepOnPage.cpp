/*
 * Computes how far an object outside the page must move to show a sliver again, as offsets the
 * caller applies. A first pass compares the outermost corners with the page inset by the margin,
 * axis by axis. A turned object can pass that test and still lie wholly beyond a page corner, so a
 * second pass looks at its edge facing the nearest corner. The second pass has to see the object
 * where the first one put it, and the two offsets are added.
 */
#include "editor/KeepOnPage.h"

#include "shared/GeometryUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Serves both as degrees for angles and as page units when two coordinates are compared.
constexpr double kAngleTolerance = 0.00001;
constexpr double kFarPositive = 2147483647.0;
constexpr double kFarNegative = -2147483648.0;

double NormalizeAngle(double angle)
{
    if (!std::isfinite(angle))
        return 0.0;
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    // Adding 360 to a tiny negative angle can round to exactly 360, which this brings back to 0.
    if (angle >= 360.0)
        angle -= 360.0;
    return angle;
}

bool IsQuarterTurn(double normalized)
{
    // 360 is listed too, since 359.999995 is a quarter turn within the tolerance although it is
    // far from 0.
    for (double q : {0.0, 90.0, 180.0, 270.0, 360.0})
        if (std::abs(normalized - q) < kAngleTolerance)
            return true;
    return false;
}

// Rightmost, leftmost, bottommost and topmost corner of the turned outline.
struct SOutline {
    CKD_PointW right, left, bottom, top;
};

SOutline GetOutline(const CKD_RectW& rect, double normalized)
{
    std::vector<CKD_PointW> corners;
    GetRotatedRectCorners(&rect, normalized, corners);
    SOutline o{corners[0], corners[0], corners[0], corners[0]};
    for (const CKD_PointW& c : corners) {
        if (c.x > o.right.x)
            o.right = c;
        if (c.x < o.left.x)
            o.left = c;
        if (c.y > o.bottom.y)
            o.bottom = c;
        if (c.y < o.top.y)
            o.top = c;
    }
    return o;
}

// With a margin of 5, an object whose rightmost corner is at -20 moves right by 25. An axis on
// which the object still reaches the inner rectangle gets 0.
CKD_PointW AxisOffset(const SOutline& o, const SQVXPageArea& page)
{
    const double m = page.margin;
    CKD_PointW offset(0.0, 0.0);
    if (o.right.x < m)
        offset.x = m - o.right.x;
    else if (o.left.x > page.width - m)
        offset.x = (page.width - m) - o.left.x;
    if (o.top.y > page.height - m)
        offset.y = (page.height - m) - o.top.y;
    else if (o.bottom.y < m)
        offset.y = m - o.bottom.y;
    return offset;
}

// p is the page corner moved inwards by the margin. q lies so far off in the page's direction that
// the line from p to q serves as the diagonal into the page.
void InsetAndFarPoints(int corner, const SQVXPageArea& page, CKD_PointW& p, CKD_PointW& q)
{
    const double m = page.margin;
    switch (corner) {
    case 0:
        p = CKD_PointW(m, m);
        q = CKD_PointW(kFarPositive, kFarPositive);
        break;
    case 1:
        p = CKD_PointW(page.width - m, m);
        q = CKD_PointW(kFarNegative, kFarPositive);
        break;
    case 2:
        p = CKD_PointW(page.width - m, page.height - m);
        q = CKD_PointW(kFarNegative, kFarNegative);
        break;
    default:
        p = CKD_PointW(m, page.height - m);
        q = CKD_PointW(kFarPositive, kFarNegative);
        break;
    }
}

// Steps 3 to 5 of the corner rule for the edge through e1 and e2.
CKD_PointW CornerMove(CKD_PointW p, CKD_PointW q, CKD_PointW e1, CKD_PointW e2)
{
    const CKD_PointW none(0.0, 0.0);
    const double dx1 = q.x - p.x, dy1 = q.y - p.y;
    const double dx2 = e2.x - e1.x, dy2 = e2.y - e1.y;
    // Cross product of the diagonal and the edge; it is zero when they are parallel or the edge
    // has no length.
    const double denominator = dx1 * dy2 - dy1 * dx2;
    if (denominator == 0.0 || !std::isfinite(denominator))
        return none; // edge parallel to the diagonal or no edge at all
    // Position on the diagonal where the edge's line crosses it: 0 at p, 1 at q, negative on the
    // outer side of p.
    const double t = ((e1.x - p.x) * dy2 - (e1.y - p.y) * dx2) / denominator;
    const CKD_PointW x(p.x + t * dx1, p.y + t * dy1);
    // A crossing farther from q than p means that the edge passes outside the inset corner. The
    // negated comparison also turns NaN into no move.
    if (!(std::hypot(x.x - q.x, x.y - q.y) > std::hypot(p.x - q.x, p.y - q.y)))
        return none;
    CKD_PointW foot;
    if (std::abs(e1.x - e2.x) < kAngleTolerance) {
        foot = CKD_PointW(e1.x, p.y);
    } else if (std::abs(e1.y - e2.y) < kAngleTolerance) {
        foot = CKD_PointW(p.x, e1.y);
    } else {
        // Perpendicular foot of p on the edge's line. For p (5, 5) and an edge from (6, -6) to
        // (-6, 6), u is 144 / 288 = 0.5, the foot is (0, 0) and the move is (5, 5).
        const double u = ((p.x - e1.x) * dx2 + (p.y - e1.y) * dy2) / (dx2 * dx2 + dy2 * dy2);
        foot = CKD_PointW(e1.x + u * dx2, e1.y + u * dy2);
    }
    return CKD_PointW(p.x - foot.x, p.y - foot.y);
}

} // namespace

SQVXPageArea MakePageArea(double width, double height, double zoom)
{
    SQVXPageArea page;
    page.width = width;
    page.height = height;
    // At zoom 2 the margin is 2.5 page units; a zoom that is not positive leaves 5.
    page.margin = zoom > 0.0 ? 5.0 / zoom : 5.0;
    return page;
}

int GetNearestPageCorner(CKD_PointW point, double width, double height)
{
    const CKD_PointW corners[4] = {{0.0, 0.0}, {width, 0.0}, {width, height}, {0.0, height}};
    int nearest = -1;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i) {
        const double d = std::hypot(point.x - corners[i].x, point.y - corners[i].y);
        if (d < best) { // strict: the lower code keeps a tie; NaN never compares
            nearest = i;
            best = d;
        }
    }
    return nearest;
}

CKD_PointW GetAxisKeepOffset(const CKD_RectW& rect, double angle, const SQVXPageArea& page)
{
    return AxisOffset(GetOutline(rect, NormalizeAngle(angle)), page);
}

CKD_PointW GetCornerKeepOffset(const CKD_RectW& rect, double angle, const SQVXPageArea& page)
{
    const double normalized = NormalizeAngle(angle);
    // Edges parallel to the page's sides are fully handled by the axis pass.
    if (IsQuarterTurn(normalized))
        return CKD_PointW(0.0, 0.0);
    const SOutline o = GetOutline(rect, normalized);
    const int corner = GetNearestPageCorner(rect.CenterPoint(), page.width, page.height);
    if (corner < 0)
        return CKD_PointW(0.0, 0.0);
    CKD_PointW p, q;
    InsetAndFarPoints(corner, page, p, q);
    // The edge facing the page depends on the corner: beyond the top-left one it joins the
    // object's rightmost and bottommost corners.
    switch (corner) {
    case 0:
        return CornerMove(p, q, o.right, o.bottom);
    case 1:
        return CornerMove(p, q, o.left, o.bottom);
    case 2:
        return CornerMove(p, q, o.left, o.top);
    default:
        return CornerMove(p, q, o.right, o.top);
    }
}

CKD_PointW GetObjectKeepOffset(const CKD_RectW& rect, double angle, const SQVXPageArea& page)
{
    const CKD_PointW axis = GetAxisKeepOffset(rect, angle, page);
    // The nearest corner and the edge are both taken from the shifted rectangle; taken from the
    // original one, the two moves would not add up.
    CKD_RectW moved = rect;
    moved.Offset(axis.x, axis.y);
    const CKD_PointW corner = GetCornerKeepOffset(moved, angle, page);
    return CKD_PointW(axis.x + corner.x, axis.y + corner.y);
}

CKD_PointW GetLineKeepOffset(CKD_PointW begin, CKD_PointW end, const SQVXPageArea& page)
{
    const double m = page.margin;
    CKD_PointW offset(0.0, 0.0);
    const double minX = std::min(begin.x, end.x), maxX = std::max(begin.x, end.x);
    const double minY = std::min(begin.y, end.y), maxY = std::max(begin.y, end.y);
    if (m > maxX)
        offset.x = m - maxX;
    else if (page.width - m < minX)
        offset.x = (page.width - m) - minX;
    if (m > maxY)
        offset.y = m - maxY;
    else if (page.height - m < minY)
        offset.y = (page.height - m) - minY;
    // The corner test below works on the line as already shifted by the axis move.
    begin = CKD_PointW(begin.x + offset.x, begin.y + offset.y);
    end = CKD_PointW(end.x + offset.x, end.y + offset.y);

    // Upright and level lines are settled by the axis move, and leaving here also keeps the
    // slope's divisor from being zero.
    if (begin.x == end.x || begin.y == end.y || std::abs(begin.x - end.x) < kAngleTolerance)
        return offset;
    const CKD_PointW mid((begin.x + end.x) / 2, (begin.y + end.y) / 2);
    const int corner = GetNearestPageCorner(mid, page.width, page.height);
    if (corner < 0)
        return offset;
    const double slope = (end.y - begin.y) / (end.x - begin.x);
    // With y growing downwards, a line from (0, 10) to (10, 0) has the slope -1 and cuts across
    // the top-left corner. The bottom-right corner is cut by the same lean, the other two by the
    // opposite one.
    const bool leansAcross = (corner == 0 || corner == 2) ? slope < 0 : slope > 0;
    if (!leansAcross)
        return offset;
    CKD_PointW p, q;
    InsetAndFarPoints(corner, page, p, q);
    const CKD_PointW move = CornerMove(p, q, begin, end);
    return CKD_PointW(offset.x + move.x, offset.y + move.y);
}
