/*
 * Maintains a selection box that may be turned, and lets the mouse draw, move, resize and rotate
 * it. The same box is held three ways: m_box with m_angle is the unturned rectangle in doubles,
 * m_outline is its turned corners, and m_rect is m_box rounded to whole pixels, so code that
 * changes one has to bring the others into step. A drag begins in TrackHandle, which records the
 * starting state, runs through TrackStep for each mouse position, and ends in TrackAccept or
 * TrackCancel, both of which finish in FinishDrag. Steps work on m_outline first, then derive
 * m_box and m_rect from it, and finally draw the frame and call the change callback. Hit testing
 * goes the other way: the mouse point is turned back by the angle and compared with the unturned
 * box.
 */
#include "editor/CQVXRectTracker.h"

#include "editor/IQVXTrackerView.h"
#include "foundation/PlaneGeometry.h"
#include "shared/NumericUtils.h"

#include "platform/Geometry.h"

#include <QCursor>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Differences below this count as zero, both when deciding that a line is parallel to an axis and
// when deciding that a step has moved something.
constexpr double kTiny = 0.00001;
// Moved objects keep this much of themselves on the page.
constexpr double kPageMargin = 5.0;

QPointF Turn(const QPointF& p, double degrees, const QPointF& centre)
{
    const CKD_PointW source(p.x(), p.y());
    CKD_PointW target;
    RotatePoints(&source, &target, 1, degrees, CKD_PointW(centre.x(), centre.y()));
    return QPointF(target.x, target.y);
}

// The count must not be zero, because the sum is divided by it; the callers here pass the four
// distinct corners and leave out the closing fifth point, which would weight the first corner
// twice.
QPointF Average(const QPointF* points, int count)
{
    QPointF sum;
    for (int i = 0; i < count; ++i)
        sum += points[i];
    return sum / double(count);
}

// Works on a copy, so a box dragged past its fixed side keeps left > right in m_box while drawing
// and hit testing see an ordered one.
CKD_RectW Normalised(CKD_RectW r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// Half open: the left and top edges belong to the box, the right and bottom ones do not. A box of
// zero width or height therefore contains no point, and an unordered box has to go through
// Normalised first.
bool Contains(const CKD_RectW& r, const QPointF& p)
{
    return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
}

// The box's own axes on screen: u along its top side, v along its left side.
QPointF AxisU(double angle)
{
    const double a = DegreesToRadians(angle);
    return QPointF(std::cos(a), std::sin(a));
}

QPointF AxisV(double angle)
{
    const double a = DegreesToRadians(angle);
    return QPointF(-std::sin(a), std::cos(a));
}

// The point of the line through origin along direction (a unit vector)
// nearest to p; an axis-parallel line takes the coordinate directly.
QPointF Foot(const QPointF& p, const QPointF& origin, const QPointF& direction)
{
    if (std::abs(direction.y()) < kTiny)
        return QPointF(p.x(), origin.y());
    if (std::abs(direction.x()) < kTiny)
        return QPointF(origin.x(), p.y());
    // Projects p onto the line. With origin (0, 0), direction (0.6, 0.8) and p (10, 0), t is 6 and
    // the foot is (3.6, 4.8). This holds only for a unit direction, as t is not divided by its
    // length.
    const QPointF d = p - origin;
    const double t = d.x() * direction.x() + d.y() * direction.y();
    return origin + direction * t;
}

double Cross(const QPointF& a, const QPointF& b) { return a.x() * b.y() - a.y() * b.x(); }

double Slope(const QPointF& direction)
{
    // A vertical line has no finite slope, so infinity stands for it and the division by zero is
    // avoided.
    if (direction.x() == 0.0)
        return std::numeric_limits<double>::infinity();
    return direction.y() / direction.x();
}

// Whole pixels for a turned handle's centre: the integer part on the near
// side of the box's centre, the integer part of the value plus 1 beyond it.
int HandlePixel(double value, double centre)
{
    return value < centre ? TruncateToInt(value) : TruncateToInt(value + 1.0);
}

// Whole pixels for a turned corner: the integer part beyond the centre, the
// integer part of the value plus 1 on the near side.
int CornerPixel(double value, double centre)
{
    return value > centre ? TruncateToInt(value) : TruncateToInt(value + 1.0);
}

} // namespace

CQVXRectTracker::CQVXRectTracker() = default;

CQVXRectTracker::~CQVXRectTracker()
{
    ReleaseBackground();
}

void CQVXRectTracker::SetBox(const CKD_RectW& box, double angle)
{
    m_box = box;
    m_angle = angle;
    BuildOutline();
    RoundRect();
}

// Derives the turned corners from m_box and m_angle, clockwise from the top left: 0 top left, 1
// top right, 2 bottom right, 3 bottom left. Many index sums elsewhere, such as (h + 2) % 4 for the
// opposite corner, depend on this order.
void CQVXRectTracker::BuildOutline()
{
    const QPointF centre(m_box.left + m_box.Width() / 2, m_box.top + m_box.Height() / 2);
    const QPointF corners[4] = {{m_box.left, m_box.top},
                                {m_box.right, m_box.top},
                                {m_box.right, m_box.bottom},
                                {m_box.left, m_box.bottom}};
    for (int i = 0; i < 4; ++i)
        m_outline[std::size_t(i)] = Turn(corners[i], m_angle, centre);
    // The fifth point closes the polygon and must stay equal to the first; code that moves corners
    // either shifts all five or copies the first one again.
    m_outline[4] = m_outline[0];
}

// The inverse of BuildOutline. Turning corners 0 and 2 back about the outline's own centre leaves
// that centre in place, so building the outline again from the result gives the same corners. If
// the corners have crossed, the box comes out with left > right or top > bottom, and that is kept
// on purpose for the running drag.
void CQVXRectTracker::RebuildBoxFromOutline()
{
    const QPointF centre = Average(m_outline.data(), 4);
    const QPointF first = Turn(m_outline[0], -m_angle, centre);
    const QPointF third = Turn(m_outline[2], -m_angle, centre);
    m_box = CKD_RectW(first.x(), first.y(), third.x(), third.y());
}

void CQVXRectTracker::RoundRect()
{
    m_rect = RECT{RoundToInt(m_box.left), RoundToInt(m_box.top), RoundToInt(m_box.right), RoundToInt(m_box.bottom)};
}

QPointF CQVXRectTracker::RectCentre() const
{
    return QPointF((m_rect.left + m_rect.right) / 2.0, (m_rect.top + m_rect.bottom) / 2.0);
}

// Enforces the minimum size by moving only the edges that the given handle drags, so the opposite
// edge stays put. With a minimum width of 10 and the right edge dragged to 3 beyond the left,
// right becomes left + 10; a negative width is brought up to the minimum in the same way. A move
// leaves the size alone and returns at once.
void CQVXRectTracker::AdjustRect(int hit, RECT* rect)
{
    if (hit == hitMiddle)
        return;
    LONG* x = nullptr;
    LONG* y = nullptr;
    // The returned pointers refer to members of rect, so comparing addresses tells which edge is
    // being dragged. A null pointer matches none of the tests, which leaves that axis unchanged.
    GetModifyPointers(hit, &x, &y, rect);
    if (x == &rect->left && rect->right - rect->left < m_sizeMin.cx)
        rect->left = rect->right - m_sizeMin.cx;
    if (x == &rect->right && rect->right - rect->left < m_sizeMin.cx)
        rect->right = rect->left + m_sizeMin.cx;
    if (y == &rect->top && rect->bottom - rect->top < m_sizeMin.cy)
        rect->top = rect->bottom - m_sizeMin.cy;
    if (y == &rect->bottom && rect->bottom - rect->top < m_sizeMin.cy)
        rect->bottom = rect->top + m_sizeMin.cy;
}

// Handles outside the box are a fixed 7 pixels. Handles inside shrink with a small box so that two
// of them fit on its shorter side: 9 pixels give 4, and 14 or more give 7. A null rect means the
// tracker's own m_rect.
int CQVXRectTracker::GetHandleSize(const RECT* rect) const
{
    if (m_nStyle & resizeOutside)
        return 7;
    const RECT& r = rect ? *rect : m_rect;
    const int shortest = std::min(std::abs(RectWidth(r)), std::abs(RectHeight(r)));
    return shortest < 14 ? shortest / 2 : 7;
}

// Bit n of the mask stands for handle n. The corners 0 to 3 are present in every result; 0xA0 adds
// right and left (5 and 7) when the box is high enough, and 0x50 adds top and bottom (4 and 6)
// when it is wide enough. With 7-pixel handles a side needs at least 26 pixels, as 26 - 21 is the
// first difference above 4.
UINT CQVXRectTracker::GetHandleMask() const
{
    if (m_nStyle & cornersOnly)
        return 0x0F;
    UINT mask = 0x0F;
    // Side handles only where three handles fit along the side with room to spare.
    const int span = 3 * GetHandleSize();
    if (std::abs(RectHeight(m_rect)) - span > 4)
        mask |= 0xA0;
    if (std::abs(RectWidth(m_rect)) - span > 4)
        mask |= 0x50;
    return mask;
}

// Places a handle square on the box as if it were not turned; TurnedHandleRect then carries it
// round. The handle has to be 0 to 7, since it also indexes the kOut table.
RECT CQVXRectTracker::PlainHandleRect(int handle) const
{
    CKD_RectW box = Normalised(m_box);
    // The box and the handle number are normalised together, because ordering the edges of a
    // crossed box changes which corner a number refers to.
    handle = CKD_RectTrackerBase::NormalizeHit(handle);
    const int size = GetHandleSize();
    if (m_nStyle & (solidLine | dottedLine))
        box.Inflate(0.5, 0.5, 0.5, 0.5);
    // With 7-pixel handles the box grows by 3 here and the square is later pushed out by 1. For a
    // left edge at 100 and no line style, the top left handle then runs from 96 to 103 and
    // straddles the edge.
    if (m_nStyle & resizeOutside) {
        const double grow = (size - 1) / 2;
        box.Inflate(grow, grow, grow, grow);
    }
    const RECT r{RoundToInt(box.left), RoundToInt(box.top), RoundToInt(box.right), RoundToInt(box.bottom)};
    const int w = RectWidth(r);
    const int h = RectHeight(r);
    int x = r.left;
    int y = r.top;
    switch (handle) {
    case hitTopRight:
        x = r.right - size;
        break;
    case hitBottomRight:
        x = r.right - size, y = r.bottom - size;
        break;
    case hitBottomLeft:
        y = r.bottom - size;
        break;
    case hitTop:
        x = r.left + (w - size) / 2;
        break;
    case hitRight:
        x = r.right - size, y = r.top + (h - size) / 2;
        break;
    case hitBottom:
        x = r.left + (w - size) / 2, y = r.bottom - size;
        break;
    case hitLeft:
        y = r.top + (h - size) / 2;
        break;
    default:
        break;
    }
    if (m_nStyle & resizeOutside) {
        // Outward direction for each handle number, corners first and then top, right, bottom and
        // left; a side handle moves only across its own side.
        static constexpr int kOut[8][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        const int push = size / 4;
        x += kOut[handle][0] * push;
        y += kOut[handle][1] * push;
    }
    return RECT{x, y, x + size, y + size};
}

// Gives the on-screen square of a handle or a rotation zone. The square is shifted to its turned
// position but stays upright, so PtInRect and fillRect can use it directly. Numbers outside both
// ranges give an empty rectangle.
RECT CQVXRectTracker::TurnedHandleRect(int handle) const
{
    if (handle >= hitRotateFirst && handle <= hitRotateLast) {
        // A rotation zone is the corner's handle square grown by its own width on each side, so a
        // 7-pixel handle gets a 21-pixel zone with the handle in the middle. HitTestHandles has to
        // let the handle win there.
        RECT zone = TurnedHandleRect(handle - hitRotateFirst);
        const int width = RectWidth(zone);
        InflateRect(zone, width, width);
        return zone;
    }
    if (handle < 0 || handle > 7)
        return RECT{};
    RECT square = PlainHandleRect(handle);
    const QPointF centre = RectCentre();
    const POINT own{(square.left + square.right) / 2, (square.top + square.bottom) / 2};
    const QPointF turned = Turn(QPointF(own.x, own.y), m_angle, centre);
    const int x = HandlePixel(turned.x(), centre.x());
    const int y = HandlePixel(turned.y(), centre.y());
    OffsetRect(square, x - own.x, y - own.y);
    return square;
}

// With the locked style each handle and zone becomes an empty rectangle, which callers skip with
// IsRectEmpty; this is what keeps a locked box from being resized or rotated by hit.
void CQVXRectTracker::GetHandleRect(int handle, RECT* handleRect) const
{
    *handleRect = (m_nStyle & lockedStyle) ? RECT{} : TurnedHandleRect(handle);
}

// The area that can be hit, still unturned. Outside handles drawn with an outline stick out beyond
// the box, so it is widened by a whole handle size to take them in.
CKD_RectW CQVXRectTracker::GetTrueRectD() const
{
    CKD_RectW box = Normalised(m_box);
    if ((m_nStyle & resizeOutside) && (m_nStyle & (solidLine | dottedLine))) {
        const double size = GetHandleSize();
        box.Inflate(size, size, size, size);
    }
    return box;
}

std::array<POINT, 5> CQVXRectTracker::GetRotatedCorners(const CKD_RectW& box, double angle)
{
    const QPointF centre(box.left + box.Width() / 2, box.top + box.Height() / 2);
    QPointF p[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    for (QPointF& q : p)
        q = Turn(q, angle, centre);
    // Sides that are nearly axis-parallel are drawn exactly so, the closing
    // side from the last corner back to the first included.
    for (int i = 1; i < 4; ++i) {
        if (std::abs(p[i].x() - p[i - 1].x()) < kTiny)
            p[i].setX(p[i - 1].x());
        if (std::abs(p[i].y() - p[i - 1].y()) < kTiny)
            p[i].setY(p[i - 1].y());
    }
    if (std::abs(p[3].x() - p[0].x()) < kTiny)
        p[3].setX(p[0].x());
    if (std::abs(p[3].y() - p[0].y()) < kTiny)
        p[3].setY(p[0].y());
    std::array<POINT, 5> out{};
    for (int i = 0; i < 4; ++i)
        out[std::size_t(i)] = POINT{CornerPixel(p[i].x(), centre.x()), CornerPixel(p[i].y(), centre.y())};
    out[4] = out[0];
    return out;
}

void CQVXRectTracker::Draw(QPainter* painter) const
{
    painter->save();
    // The corners and handle squares are already in widget pixels, so a zoom or scroll left on the
    // painter would apply twice; save and restore give the caller its transform back.
    painter->resetTransform();
    painter->setBrush(Qt::NoBrush);
    if (m_nStyle & (solidLine | dottedLine)) {
        CKD_RectW grown = m_box;
        // CornerPixel adds 1 on the near side of the centre, so the left and top edges are moved
        // out by 1 beforehand. For an unturned box from 10 to 30, left becomes 9 and then pixel
        // 10, while right stays at 30.
        grown.left -= 1;
        grown.top -= 1;
        const std::array<POINT, 5> corners = GetRotatedCorners(grown, m_angle);
        QPolygon polygon;
        for (const POINT& p : corners)
            polygon << QPoint(p.x, p.y);
        if (m_nStyle & dottedLine)
            painter->setPen(QPen(Qt::black, 0, Qt::DotLine));
        else
            painter->setPen(OutlinePen());
        painter->drawPolyline(polygon);
    }
    if ((m_nStyle & (resizeInside | resizeOutside)) && !(m_nStyle & lockedStyle)) {
        const UINT mask = GetHandleMask();
        QPen frame = OutlinePen();
        frame.setStyle(Qt::SolidLine);
        painter->setPen(frame);
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i)))
                continue;
            RECT h;
            GetHandleRect(i, &h);
            painter->fillRect(ToQRect(h), Qt::white);
            // QPainter::drawRect with a one-pixel pen covers one pixel more than the given width
            // and height, so this frame runs just around the white square and does not cover it.
            painter->drawRect(QRect(h.left - 1, h.top - 1, RectWidth(h) + 1, RectHeight(h) + 1));
        }
    }
    painter->restore();
}

// Priority is handle, then rotation zone, then the inside of the box. Zones are collected first
// because they reach outside the box, but a zone is only returned once no visible handle contains
// the point. Where zones of a small box overlap, the highest corner number wins.
int CQVXRectTracker::HitTestHandles(POINT point) const
{
    int zone = hitNothing;
    if (m_nStyle & rotateZones) {
        for (int corner = 0; corner < 4; ++corner) {
            RECT r;
            GetHandleRect(hitRotateFirst + corner, &r);
            if (!IsRectEmpty(r) && PtInRect(r, point))
                zone = hitRotateFirst + corner;
        }
    }
    // Turning the point back by the angle lets a plain rectangle test stand in for a test against
    // the turned box.
    const QPointF back = Turn(QPointF(point.x, point.y), -m_angle, RectCentre());
    if (!Contains(GetTrueRectD(), back))
        return zone;
    const UINT mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        RECT r;
        GetHandleRect(i, &r);
        if (!IsRectEmpty(r) && PtInRect(r, point))
            return i;
    }
    return zone != hitNothing ? zone : hitMiddle;
}

// The first test limits handles to the box with its handle border. HitTestHandles is asked again
// only when that found the middle or nothing, so a real handle is never replaced by a zone.
int CQVXRectTracker::HitTest(POINT point) const
{
    const QPointF back = Turn(QPointF(point.x, point.y), -m_angle, RectCentre());
    int hit = hitNothing;
    if (Contains(GetTrueRectD(), back))
        hit = (m_nStyle & (resizeInside | resizeOutside)) ? HitTestHandles(point) : int(hitMiddle);
    // The rotation zones lie outside the box.
    if ((m_nStyle & rotateZones) && (hit == hitMiddle || hit == hitNothing))
        hit = HitTestHandles(point);
    return hit;
}

int CQVXRectTracker::NormalizeHit(int hit) const
{
    if (hit == hitNothing || hit == hitMiddle)
        return hit;
    if (hit >= 0 && hit <= 7)
        return CKD_RectTrackerBase::NormalizeHit(hit);
    if (hit >= hitRotateFirst && hit <= hitRotateLast)
        return CKD_RectTrackerBase::NormalizeHit(hit - hitRotateFirst) + hitRotateFirst;
    return hitNothing;
}

// Names a handle by where it now lies on screen instead of by its place in the box. With the box
// turned by 180 degrees, the handle of corner 0 lies at the bottom right and is returned as
// hitBottomRight. It reads TurnedHandleRect directly, so the locked style does not empty the
// square it measures.
int CQVXRectTracker::NormalizeRotatedHandle(int hit) const
{
    if (hit == hitNothing || hit == hitMiddle)
        return hit;
    const bool zone = hit >= hitRotateFirst && hit <= hitRotateLast;
    const int handle = zone ? hit - hitRotateFirst : hit;
    if (handle < 0 || handle > 7)
        return hitNothing;
    const RECT square = TurnedHandleRect(handle);
    const QPointF centre = RectCentre();
    const double dx = (square.left + square.right) / 2.0 - centre.x();
    const double dy = (square.top + square.bottom) / 2.0 - centre.y();
    int named;
    // Corners are told apart by the signs of dx and dy alone, sides by the larger distance from
    // the centre. Equal distances count as top or bottom.
    if (handle < 4)
        named = dy < 0 ? (dx < 0 ? hitTopLeft : hitTopRight) : (dx < 0 ? hitBottomLeft : hitBottomRight);
    else if (std::abs(dx) > std::abs(dy))
        named = dx < 0 ? hitLeft : hitRight;
    else
        named = dy < 0 ? hitTop : hitBottom;
    return zone ? named + hitRotateFirst : named;
}

QCursor CQVXRectTracker::RotationCursor()
{
    // A turning arrow, black on a white rim so that it shows on any photo.
    static const QCursor cursor = [] {
        QPixmap pixmap(19, 19);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF arc(3.5, 3.5, 12, 12);
        for (int pass = 0; pass < 2; ++pass) {
            const QColor colour = pass == 0 ? Qt::white : Qt::black;
            painter.setPen(QPen(colour, pass == 0 ? 4.0 : 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, so this starts at 100 degrees and
            // sweeps 260, leaving a gap for the arrowhead. The white pass is 4.0 wide and the
            // black one 1.6, which leaves a rim of 1.2 on each side.
            painter.drawArc(arc, 100 * 16, 260 * 16);
            painter.setBrush(colour);
            const QPolygonF head({QPointF(7.0, 0.5), QPointF(12.5, 3.5), QPointF(7.0, 7.5)});
            painter.drawPolygon(head);
        }
        painter.end();
        return QCursor(pixmap, 9, 9);
    }();
    return cursor;
}

// Returns false and leaves the window's cursor alone when the point hits nothing or there is no
// window.
bool CQVXRectTracker::SetCursor(QWidget* window, POINT point) const
{
    const int hit = HitTest(point);
    if (hit < 0 || !window)
        return false;
    if (hit >= hitRotateFirst && hit <= hitRotateLast)
        window->setCursor(RotationCursor());
    else
        window->setCursor(GetCursor(hit));
    return true;
}

bool CQVXRectTracker::BeginRubberBand(POINT point, bool allowInvert)
{
    return TrackRubberBand(nullptr, point, allowInvert);
}

// Draws a new box by starting from one of zero size at the pressed point and dragging its bottom
// right corner. The test for a running drag comes first because SetBox would overwrite the box
// being dragged.
bool CQVXRectTracker::TrackRubberBand(IQVXTrackerView* view, POINT point, bool allowInvert)
{
    if (IsDragging())
        return false;
    SetBox(CKD_RectW(point.x, point.y, point.x, point.y), m_angle);
    m_trackAllowInvert = allowInvert;
    return TrackHandle(hitBottomRight, view, point);
}

// Records everything needed to undo the drag and to measure later steps against. The outline is
// rebuilt from m_box first, so that m_startOutline and m_startBox describe the same box.
bool CQVXRectTracker::TrackHandle(int handle, IQVXTrackerView* view, POINT point)
{
    if (!StartTrackState(handle, view, point))
        return false;
    BuildOutline();
    m_startOutline = m_outline;
    m_lastOutline = m_outline;
    m_startBox = m_box;
    m_startAngle = m_angle;
    m_startRect = m_rect;
    m_lastChange = 0.0;
    // Negative means undecided; the first TrackStep on a resize handle fills it in and it then
    // holds until the drag ends.
    m_direction = -1;
    m_bBackgroundSaved = 0;
    SaveBackground(view);
    const SQVXTrackerObjectInfo info = view ? view->GetCurrentObjectInfo() : SQVXTrackerObjectInfo();
    m_isText = info.isText;
    m_textJustified = info.isText && info.justified;
    m_textVertical = info.isText && info.vertical;
    return true;
}

// One mouse position of a drag: applies it to the outline, draws the result, scrolls if needed and
// then tells the callback. Without a running drag it does nothing.
void CQVXRectTracker::TrackStep(POINT point, Qt::KeyboardModifiers modifiers)
{
    if (!IsDragging())
        return;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const QPointF mouse(point.x, point.y);
    const Outline before = m_outline;
    const double angleBefore = m_angle;
    m_trackMoved = true;
    QPointF corrected = mouse;
    const int handle = m_trackHandle;
    if (handle >= 0 && handle <= 7) {
        if (m_direction < 0) {
            const LONG dx = point.x - m_trackDown.x;
            const LONG dy = point.y - m_trackDown.y;
            // The first step decides which mouse coordinate leads a constrained resize. Moving by
            // (2, 5) gives 1, vertical, and equal distances also count as vertical. Keeping the
            // choice stops the corner from jumping between two solutions as the mouse wanders.
            m_direction = std::abs(dx) <= std::abs(dy) ? 1 : 0;
            m_firstMoveVertical = m_direction == 1;
        }
        int acting = handle;
        // A justified text keeps its line length: its corners act as sides.
        if (m_textJustified && handle < 4) {
            if (m_textVertical)
                acting = handle <= 1 ? hitTop : hitBottom;
            else
                acting = (handle == 1 || handle == 2) ? hitRight : hitLeft;
        }
        corrected += ResizeByHandle(acting, mouse, m_startOutline, m_direction == 1, shift, ctrl,
                                    m_isText || m_bGroupTracker, alt);
    } else if (handle == hitMiddle) {
        // MoveBy works on mouse differences, so what snapping or the page limit added has to go
        // into the next reference. If the mouse goes from 100 to 104 and snapping adds 3, the
        // reference becomes 107; at 106 the next difference is -1, and the box is again 6 from its
        // start, just like the mouse.
        corrected += MoveBy(mouse, m_trackReference, shift, m_startOutline, alt);
        corrected += KeepOnPage();
    } else if (handle >= hitRotateFirst && handle <= hitRotateLast) {
        RotateBy(handle, shift, mouse, m_startOutline, m_startAngle);
    }
    // Compared before AutoScroll shifts the outline, so only a real change by the handler costs a
    // new frame. The callback further down runs on each step regardless.
    bool moved = m_angle != angleBefore;
    for (std::size_t i = 0; i < 5 && !moved; ++i)
        moved = std::abs(m_outline[i].x() - before[i].x()) >= kTiny || std::abs(m_outline[i].y() - before[i].y()) >= kTiny;
    // One frame a step: the dragged outline with its guides, then the other
    // selected objects' outlines drawn by the change callback.
    QImage* frame = moved ? BeginOutlineFrame(m_trackView) : nullptr;
    if (moved)
        DrawOutline(handle, {m_outline[0], m_outline[1], m_outline[2], m_outline[3]}, m_trackView, alt,
                    frame ? &m_stepFrames : nullptr);
    m_trackScroll += AutoScroll(m_trackView, mouse);
    m_trackReference = corrected;
    Notify(0, m_angle, frame ? &m_stepFrames : nullptr);
    // The callback may have ended the drag and given the frames up.
    if (frame && m_trackView && m_stepFrames.Frame() == frame)
        m_trackView->ShowTrackerFrame(*frame);
}

// AutoScroll shifted the outline along with the view, so the total scroll is taken off here. That
// puts the box back into the coordinates m_startRect was recorded in, which FinishDrag compares it
// with.
bool CQVXRectTracker::TrackAccept(POINT point)
{
    if (!IsDragging())
        return false;
    for (std::size_t i = 0; i < 5; ++i) {
        m_outline[i] -= m_trackScroll;
        m_lastOutline[i] -= m_trackScroll;
    }
    RebuildBoxFromOutline();
    RoundRect();
    return FinishDrag(point);
}

// Since rectangle and angle are put back before FinishDrag, it finds no change and this returns
// false, the same value as when no drag is running. The last reference point stands in for the
// mouse position.
bool CQVXRectTracker::TrackCancel()
{
    if (!IsDragging())
        return false;
    // The angle goes back with the box, or the object would be left turned
    // while the view keeps the old one.
    m_outline = m_startOutline;
    m_box = m_startBox;
    m_angle = m_startAngle;
    m_rect = m_startRect;
    return FinishDrag(POINT{RoundToInt(m_trackReference.x()), RoundToInt(m_trackReference.y())});
}

// Common end of a drag, reached by both accepting and cancelling; returns whether the rounded
// rectangle or the angle differs from the start. A change of the box too small to alter a whole
// pixel does not count.
bool CQVXRectTracker::FinishDrag(POINT point)
{
    EndOutlineFrame();
    if (m_trackView)
        m_trackView->EndSwapTarget(point);
    // A press without a step has to leave the box exactly as it was, without the rounding errors
    // of rebuilding it from its outline.
    if (!m_trackMoved) {
        m_outline = m_startOutline;
        m_box = m_startBox;
        m_angle = m_startAngle;
        m_rect = m_startRect;
    }
    const bool changed = m_rect != m_startRect || m_angle != m_startAngle;
    // The final call is made for rotations only and carries the total turn, whereas the step calls
    // carry the absolute angle. It has to come before the handle and view are cleared, as Notify
    // reads both.
    if (m_trackHandle >= hitRotateFirst && m_trackHandle <= hitRotateLast)
        Notify(1, QVXNormalizeDegrees(m_angle - m_startAngle));
    m_trackHandle = hitNothing;
    m_trackView = nullptr;
    return changed;
}

void CQVXRectTracker::Notify(int final, double angle, CQVXPreviewFrames* frames)
{
    if (!m_changeCallback)
        return;
    SQVXTrackerChange change;
    change.handle = m_trackHandle;
    change.angle = angle;
    change.startAngle = m_startAngle;
    if (final == 0) {
        // Movement of corner 0 since the start, without the part that came from scrolling the
        // view.
        const QPointF offset = m_outline[0] - m_startOutline[0] - m_trackScroll;
        change.offset[0] = offset.x();
        change.offset[1] = offset.y();
        // A start width of 200 and a current one of 300 give 1.5. A box started as a single point
        // has no width to divide by and reports 0, which callbacks must read as no ratio and not
        // as a scale. The factor is negative once the box is dragged through its fixed side.
        change.widthFactor = m_startBox.Width() != 0.0 ? m_box.Width() / m_startBox.Width() : 0.0;
        change.heightFactor = m_startBox.Height() != 0.0 ? m_box.Height() / m_startBox.Height() : 0.0;
        m_callbackPosition[0] = m_outline[0].x();
        m_callbackPosition[1] = m_outline[0].y();
        m_callbackPosition[2] = m_outline[0].x() + m_box.Width();
        m_callbackPosition[3] = m_outline[0].y() + m_box.Height();
    }
    change.view = m_trackView;
    change.frames = frames;
    change.mouseDown = m_trackDown;
    change.final = final;
    m_changeCallback(this, change);
}

// Moves all five outline points by the mouse difference, then applies the axis lock and snapping
// in that order. The returned correction leaves out the mouse difference itself, because the
// caller adds it to the mouse position.
QPointF CQVXRectTracker::MoveBy(const QPointF& mouse, const QPointF& reference, bool shift,
                                const Outline& startOutline, bool alt)
{
    const QPointF delta = mouse - reference;
    for (QPointF& p : m_outline)
        p += delta;
    QPointF shiftCorrection;
    bool fixedX = false;
    bool fixedY = false;
    if (shift) {
        const QPointF startCentre = Average(startOutline.data(), 4);
        const QPointF centre = Average(m_outline.data(), 4);
        // The lock compares the mouse with the box's centre at the start, not with the pressed
        // point. With that centre at (100, 100) and the mouse at (160, 120), the horizontal part
        // is larger, so the centre's y goes back to 100. As this is judged afresh each step, the
        // locked axis can change during the drag.
        const QPointF fromCentre = mouse - startCentre;
        if (std::abs(fromCentre.y()) < std::abs(fromCentre.x())) {
            shiftCorrection.setY(startCentre.y() - centre.y());
            fixedY = true;
        } else {
            shiftCorrection.setX(startCentre.x() - centre.x());
            fixedX = true;
        }
        for (QPointF& p : m_outline)
            p += shiftCorrection;
    }
    // A box wholly outside the snap zone on one side does not snap on that axis.
    const double zoneLeft = RoundToInt(m_snapZone.left);
    const double zoneRight = RoundToInt(m_snapZone.right);
    const double zoneTop = RoundToInt(m_snapZone.top);
    const double zoneBottom = RoundToInt(m_snapZone.bottom);
    bool allLeft = true, allRight = true, allAbove = true, allBelow = true;
    for (int i = 0; i < 4; ++i) {
        const QPointF& p = m_outline[std::size_t(i)];
        allLeft = allLeft && p.x() < zoneLeft;
        allRight = allRight && p.x() > zoneRight;
        allAbove = allAbove && p.y() < zoneTop;
        allBelow = allBelow && p.y() > zoneBottom;
    }
    // An axis held by shift must not snap, or the box would leave the line it is held to.
    const bool snapX = !fixedX && !allLeft && !allRight;
    const bool snapY = !fixedY && !allAbove && !allBelow;
    const QPointF snap =
        ComputeSnapOffset({m_outline[0], m_outline[1], m_outline[2], m_outline[3]}, true, snapX, snapY, alt);
    for (QPointF& p : m_outline)
        p += snap;
    RebuildBoxFromOutline();
    RoundRect();
    return snap + shiftCorrection;
}

// Lets a box hang over the page edge but pulls it back once it would lose contact with the page
// shrunk by the margin. Returns the shift applied, or zero with nothing changed.
QPointF CQVXRectTracker::KeepOnPage()
{
    // The extreme corners; ties go to the upper for the leftmost, the lower
    // for the rightmost, the right for the topmost and the left for the bottommost.
    int leftmost = 0, rightmost = 0, topmost = 0, bottommost = 0;
    for (int i = 1; i < 4; ++i) {
        const QPointF& p = m_outline[std::size_t(i)];
        const QPointF& l = m_outline[std::size_t(leftmost)];
        const QPointF& r = m_outline[std::size_t(rightmost)];
        const QPointF& t = m_outline[std::size_t(topmost)];
        const QPointF& b = m_outline[std::size_t(bottommost)];
        if (p.x() < l.x() || (p.x() == l.x() && p.y() < l.y()))
            leftmost = i;
        if (p.x() > r.x() || (p.x() == r.x() && p.y() > r.y()))
            rightmost = i;
        if (p.y() < t.y() || (p.y() == t.y() && p.x() > t.x()))
            topmost = i;
        if (p.y() > b.y() || (p.y() == b.y() && p.x() < b.x()))
            bottommost = i;
    }
    const double pageLeft = m_pageRect.left + kPageMargin;
    const double pageRight = m_pageRect.right - kPageMargin;
    const double pageTop = m_pageRect.top + kPageMargin;
    const double pageBottom = m_pageRect.bottom - kPageMargin;
    QPointF shift;
    // For a page starting at 0, pageLeft is 5; a box whose rightmost corner is at -20 is shifted
    // by 25, so that corner ends at 5. Only a box entirely beyond a limit is touched.
    if (m_outline[std::size_t(rightmost)].x() < pageLeft)
        shift.setX(pageLeft - m_outline[std::size_t(rightmost)].x());
    else if (m_outline[std::size_t(leftmost)].x() > pageRight)
        shift.setX(pageRight - m_outline[std::size_t(leftmost)].x());
    if (m_outline[std::size_t(bottommost)].y() < pageTop)
        shift.setY(pageTop - m_outline[std::size_t(bottommost)].y());
    else if (m_outline[std::size_t(topmost)].y() > pageBottom)
        shift.setY(pageBottom - m_outline[std::size_t(topmost)].y());

    // A turned box near a page corner: the edge facing the corner of the
    // shrunk page is brought through that corner.
    const QPointF centre = Average(m_outline.data(), 4) + shift;
    const int edges[4][2] = {{leftmost, topmost}, {topmost, rightmost}, {rightmost, bottommost}, {bottommost, leftmost}};
    const QPointF facing[4] = {{pageRight, pageBottom}, {pageLeft, pageBottom}, {pageLeft, pageTop}, {pageRight, pageTop}};
    for (int e = 0; e < 4; ++e) {
        const QPointF first = m_outline[std::size_t(edges[e][0])] + shift;
        const QPointF d = m_outline[std::size_t(edges[e][1])] + shift - first;
        // An edge parallel to an axis is already handled by the limits above, and the divisions
        // below would fail on it.
        if (std::abs(d.x()) < kTiny || std::abs(d.y()) < kTiny)
            continue;
        const QPointF& corner = facing[e];
        const double cornerSide = Cross(d, corner - first);
        const double boxSide = Cross(d, centre - first);
        // Opposite signs mean the page corner and the box's centre lie on different sides of the
        // edge, so the box misses the page there although its extremes pass the tests above.
        if (!(cornerSide * boxSide < 0.0))
            continue;
        // The signed distances from edge to page corner along x and along y. Either alone would
        // bring the edge to the corner, so half of both does too. For a corner at (795, 595) and
        // an edge from (790, 620) to (830, 580), both are -20; the shift of (-10, -10) gives an
        // edge from (780, 610) to (820, 570), which passes through the corner.
        const double horizontal = corner.x() - first.x() + (first.y() - corner.y()) * d.x() / d.y();
        const double vertical = corner.y() - first.y() + (first.x() - corner.x()) * d.y() / d.x();
        shift += QPointF(horizontal / 2, vertical / 2);
        break;
    }
    if (std::abs(shift.x()) < kTiny && std::abs(shift.y()) < kTiny)
        return QPointF();
    for (QPointF& p : m_outline)
        p += shift;
    RebuildBoxFromOutline();
    RoundRect();
    return shift;
}

// Computes the new outline from the mouse and the outline at the start of the drag, not from the
// previous step, so errors do not build up. Corner handles hold the opposite corner, side handles
// hold the opposite side. A handle that is neither leaves the corners unchanged and returns zero.
QPointF CQVXRectTracker::ResizeByHandle(int handle, const QPointF& mouse, const Outline& startOutline, bool vertical,
                                        bool shift, bool ctrl, bool text, bool alt)
{
    const QPointF u = AxisU(m_angle);
    const QPointF v = AxisV(m_angle);
    QPointF correction;
    if (handle >= 0 && handle <= 3) {
        const std::size_t h = std::size_t(handle);
        const QPointF opposite = startOutline[(h + 2) % 4];
        QPointF p = mouse;
        QPointF line;
        if (shift || text) {
            line = startOutline[h] - opposite;  // the aspect stays
        } else if (ctrl) {
            // The diagonal of a square in the box's own axes, toward the dragged corner.
            const double sx = (handle == 1 || handle == 2) ? 1.0 : -1.0;
            const double sy = (handle == 2 || handle == 3) ? 1.0 : -1.0;
            line = u * sx + v * sy;
        }
        // A start box of zero size has no diagonal to keep, so the line is null and the corner
        // follows the mouse freely.
        const bool constrained = std::abs(line.x()) >= kTiny || std::abs(line.y()) >= kTiny;
        if (constrained) {
            const bool horizontalLine = std::abs(line.y()) < kTiny;
            // The leading coordinate comes from the mouse and the other from the line. With the
            // fixed corner at (0, 0), the line (200, 100) and the mouse at (150, 90), vertical
            // gives (180, 90) and horizontal gives (150, 75). A horizontal line cannot be solved
            // for x, so it falls through to the last branch.
            if (vertical && !horizontalLine) {
                p.setX(std::abs(line.x()) < kTiny ? opposite.x()
                                                  : opposite.x() + (p.y() - opposite.y()) * line.x() / line.y());
            } else if (std::abs(line.x()) < kTiny) {
                p.setX(opposite.x());
            } else {
                p.setY(opposite.y() + (p.x() - opposite.x()) * line.y() / line.x());
            }
        }
        correction = p - mouse;
        // A constrained corner may only snap along its line, otherwise snapping would spoil the
        // aspect just computed; a free corner may snap on both axes.
        const QPointF snap = constrained ? SnapAlongLine(&p, 1, Slope(line), alt)
                                         : ComputeSnapOffset({p}, false, true, true, alt);
        p += snap;
        correction += snap;
        // The two other corners are the feet on the sides through the fixed
        // corner, so the box stays a rectangle at its angle.
        const std::size_t next = (h + 1) % 4;
        const std::size_t previous = (h + 3) % 4;
        // Corners 0-1 and 2-3 lie along u, corners 1-2 and 3-0 along v.
        const QPointF nextSide = (next == 1 || next == 3) ? v : u;
        const QPointF previousSide = (previous == 1 || previous == 3) ? u : v;
        m_outline[h] = p;
        m_outline[(h + 2) % 4] = opposite;
        m_outline[next] = Foot(p, opposite, nextSide);
        m_outline[previous] = Foot(p, opposite, previousSide);
    } else if (handle >= 4 && handle <= 7) {
        // The dragged side's corners, each with the corner it slides away from.
        static constexpr int kSide[4][4] = {{0, 1, 3, 2}, {1, 2, 0, 3}, {2, 3, 1, 0}, {3, 0, 2, 1}};
        // For hitTop the row is 0, 1, 3, 2: corners 0 and 1 move, with 3 fixed below 0 and 2 fixed
        // below 1.
        const int* side = kSide[handle - 4];
        const QPointF slide = (handle == hitTop || handle == hitBottom) ? v : u;
        const QPointF fixedA = startOutline[std::size_t(side[2])];
        const QPointF fixedB = startOutline[std::size_t(side[3])];
        QPointF a = Foot(mouse, fixedA, slide);
        QPointF b = Foot(mouse, fixedB, slide);
        // Axis-parallel sides: the sliding lines keep their own coordinate.
        if (std::abs(slide.x()) < kTiny) {
            a.setX(fixedA.x());
            b.setX(fixedB.x());
        } else if (std::abs(slide.y()) < kTiny) {
            a.setY(fixedA.y());
            b.setY(fixedB.y());
        }
        QPointF snap;
        // On a turned box the side may only slide along its own direction, so snapping follows
        // that slope. On an upright one a single axis is enough, and one corner stands for both
        // since they share that coordinate.
        if (std::abs(slide.x()) >= kTiny && std::abs(slide.y()) >= kTiny) {
            const QPointF corners[2] = {a, b};
            snap = SnapAlongLine(corners, 2, Slope(slide), alt);
        } else {
            const bool xAxis = handle == hitLeft || handle == hitRight;
            snap = ComputeSnapOffset({a}, false, xAxis, !xAxis, alt);
        }
        // Both corners take the same offset, which keeps the side parallel to the fixed one.
        a += snap;
        b += snap;
        correction = snap;
        m_outline[std::size_t(side[0])] = a;
        m_outline[std::size_t(side[1])] = b;
        m_outline[std::size_t(side[2])] = fixedA;
        m_outline[std::size_t(side[3])] = fixedB;
    }
    m_outline[4] = m_outline[0];
    RebuildBoxFromOutline();
    RoundRect();
    return correction;
}

// Turns the start outline by the angle between the grabbed corner and the mouse, both seen from
// the centre. Starting from the start outline each time keeps repeated turning from distorting the
// box. Returns the turn since the previous step.
double CQVXRectTracker::RotateBy(int zone, bool shift, const QPointF& mouse, const Outline& startOutline,
                                 double startAngle)
{
    const QPointF centre = Average(startOutline.data(), 4);
    const QPointF corner = startOutline[std::size_t(zone - hitRotateFirst)];
    double change = QVXTrackerDegrees(std::atan2(mouse.y() - centre.y(), mouse.x() - centre.x())
                                      - std::atan2(corner.y() - centre.y(), corner.x() - centre.x()));
    if (shift) {
        // Rounds the turn toward zero to a multiple of 15: 37.8 becomes 30 and -37.8 becomes -30.
        // The steps count from the starting angle, so a box that began at 10 degrees goes to 25,
        // not to 15.
        const int whole = int(change);
        change = whole - whole % 15;
    }
    for (std::size_t i = 0; i < 4; ++i)
        m_outline[i] = Turn(startOutline[i], change, centre);
    m_outline[4] = m_outline[0];
    m_angle = QVXNormalizeDegrees(startAngle + change);
    const double step = change - m_lastChange;
    m_lastChange = change;
    RebuildBoxFromOutline();
    RoundRect();
    return step;
}

// Asks the view to scroll when the mouse is near its edge, then shifts what is held in view
// coordinates by the same step, so box, snap zone and page limits keep their places relative to
// each other. Returns the step for the caller to add up; without a view or a noticeable step it is
// zero.
QPointF CQVXRectTracker::AutoScroll(IQVXTrackerView* view, const QPointF& point)
{
    if (!view)
        return QPointF();
    const QPointF step = view->AutoScrollAtEdge(point);
    if (std::abs(step.x()) < kTiny && std::abs(step.y()) < kTiny)
        return QPointF();
    MoveAbsorbPoints(step);
    for (std::size_t i = 0; i < 5; ++i) {
        m_outline[i] += step;
        m_lastOutline[i] += step;
    }
    m_snapZone.Offset(step.x(), step.y());
    m_pageRect.Offset(step.x(), step.y());
    RebuildBoxFromOutline();
    RoundRect();
    return step;
}

void CQVXRectTracker::DrawOutline(int handle, const std::array<QPointF, 4>& corners, IQVXTrackerView* view,
                                  bool noSmartGuides, CQVXPreviewFrames* shared)
{
    std::vector<QPointF> guides;
    // Guide points are the places that can line up with other objects: the dragged corner, both
    // ends of the dragged side, or for a move all corners and the centre. Rotation zones and the
    // previews, which pass hitNothing, get none.
    if (!noSmartGuides && handle >= 0 && handle <= hitMiddle) {
        if (handle < 4) {
            guides = {corners[std::size_t(handle)]};
        } else if (handle < 8) {
            // Side n joins corners n and n + 1, so the left side, handle 7, gives 3 and wraps
            // round to corner 0.
            const std::size_t first = std::size_t(handle - 4);
            guides = {corners[first], corners[(first + 1) % 4]};
        } else {
            guides.assign(corners.begin(), corners.end());
            guides.push_back(Average(corners.data(), 4));
        }
    }
    ShowOutlineFrame(view, corners.data(), 4, true, handle, guides, shared);
    for (std::size_t i = 0; i < 4; ++i)
        m_lastOutline[i] = QPointF(RoundToInt(corners[i].x()), RoundToInt(corners[i].y()));
    m_lastOutline[4] = m_lastOutline[0];
}

// Shows the box turned by a further angle without changing m_angle, m_box or m_outline. A locked
// tracker shows nothing.
void CQVXRectTracker::DrawRotatePreview(IQVXTrackerView* view, double extraAngle, CQVXPreviewFrames* shared)
{
    if (m_nStyle & lockedStyle)
        return;
    const QPointF centre(m_box.left + m_box.Width() / 2, m_box.top + m_box.Height() / 2);
    const QPointF plain[4] = {{m_box.left, m_box.top}, {m_box.right, m_box.top}, {m_box.right, m_box.bottom},
                              {m_box.left, m_box.bottom}};
    std::array<QPointF, 4> corners;
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = Turn(plain[i], m_angle + extraAngle, centre);
    if (!shared)
        m_bBackgroundSaved = 0;
    DrawOutline(hitNothing, corners, view, true, shared);
}

// Shows the box displaced by offset, held on the page like a real move. It borrows m_outline for
// this because KeepOnPage works on the members.
void CQVXRectTracker::DrawMovePreview(IQVXTrackerView* view, const QPointF& offset, CQVXPreviewFrames* shared)
{
    // The tracker itself stays where it is: only its picture moves.
    const Outline outline = m_outline;
    const CKD_RectW box = m_box;
    const RECT rect = m_rect;
    BuildOutline();
    for (QPointF& p : m_outline)
        p += offset;
    KeepOnPage();
    const std::array<QPointF, 4> corners{m_outline[0], m_outline[1], m_outline[2], m_outline[3]};
    // KeepOnPage may have rewritten the box and the rounded rectangle as well as the outline, so
    // all three are put back before drawing.
    m_outline = outline;
    m_box = box;
    m_rect = rect;
    if (!shared)
        m_bBackgroundSaved = 0;
    DrawOutline(hitNothing, corners, view, true, shared);
}

// Shows the box scaled by the given factors while its members stay as they are. A factor of 1.5 on
// a box from 0 to 100 gives 0 to 150 with hitRight and -50 to 100 with hitLeft; a side handle
// ignores the factor of the other axis.
void CQVXRectTracker::DrawResizePreview(IQVXTrackerView* view, int handle, double widthFactor, double heightFactor,
                                        CQVXPreviewFrames* shared)
{
    if (m_nStyle & lockedStyle)
        return;
    const CKD_RectW& b = m_box;
    const QPointF centre(b.left + b.Width() / 2, b.top + b.Height() / 2);
    CKD_RectW scaled = b;
    const double w = b.Width() * widthFactor;
    const double h = b.Height() * heightFactor;
    // The corner or side opposite the handle stays.
    if (handle == hitTopLeft || handle == hitBottomLeft || handle == hitLeft)
        scaled.left = b.right - w;
    if (handle == hitTopRight || handle == hitBottomRight || handle == hitRight)
        scaled.right = b.left + w;
    if (handle == hitTopLeft || handle == hitTopRight || handle == hitTop)
        scaled.top = b.bottom - h;
    if (handle == hitBottomLeft || handle == hitBottomRight || handle == hitBottom)
        scaled.bottom = b.top + h;
    const QPointF plain[4] = {{scaled.left, scaled.top}, {scaled.right, scaled.top}, {scaled.right, scaled.bottom},
                              {scaled.left, scaled.bottom}};
    std::array<QPointF, 4> corners;
    // Turned about the centre of the unscaled box on purpose: the corner or side that stays then
    // lands where it already is on screen, whereas the scaled box's own centre would shift it.
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = Turn(plain[i], m_angle, centre);
    if (!shared)
        m_bBackgroundSaved = 0;
    DrawOutline(hitNothing, corners, view, true, shared);
}
