#include "editor/CQVXLineTracker.h"

#include "editor/IQVXTrackerView.h"
#include "foundation/PlaneGeometry.h"
#include "shared/NumericUtils.h"

#include "platform/Geometry.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTiny = 0.00001;
constexpr double kPageMargin = 5.0;
// A press this close to the line hits it.
constexpr double kLineHitDistance = 3.0;
// The in-place border width, which has no setting here.
constexpr int kLineHandleSize = 4;
// A ring reaches this much beyond an end point's square.
constexpr int kRingWidth = 5;

POINT Rounded(const QPointF& p) { return POINT{RoundToInt(p.x()), RoundToInt(p.y())}; }

bool Moved(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) >= kTiny || std::abs(a.y() - b.y()) >= kTiny;
}

} // namespace

CQVXLineTracker::CQVXLineTracker()
{
    Construct();
}

CQVXLineTracker::~CQVXLineTracker()
{
    ReleaseBackground();
}

void CQVXLineTracker::Construct()
{
    // The base runs first so that the handle size set below is the one that stays. Called from the
    // constructor, this version runs even when a derived class overrides it.
    CKD_RectTrackerBase::Construct();
    m_nHandleSize = kLineHandleSize;
    std::fill(std::begin(m_lastLine), std::end(m_lastLine), 0.0);
}

void CQVXLineTracker::AdjustRect(int, RECT*) {}

UINT CQVXLineTracker::GetHandleMask() const
{
    return 0x3;
}

Qt::CursorShape CQVXLineTracker::GetCursor(int hit) const
{
    switch (hit) {
    case hitStart:
        return Qt::SizeFDiagCursor;
    case hitEnd:
        return Qt::SizeBDiagCursor;
    case hitLine:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void CQVXLineTracker::GetTrueRect(RECT* trueRect) const
{
    const POINT a = Rounded(m_start);
    const POINT b = Rounded(m_end);
    *trueRect = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void CQVXLineTracker::GetHandleRect(int handle, RECT* handleRect) const
{
    *handleRect = RECT{};
    // A locked tracker has empty handle rectangles, so HitTest can then find only the line and
    // Draw paints no squares.
    if (m_nStyle & lockedStyle)
        return;
    const bool start = handle == hitStart || handle == hitStartRing;
    const bool end = handle == hitEnd || handle == hitEndRing;
    if (!start && !end)
        return;
    const POINT p = Rounded(start ? m_start : m_end);
    // For a handle size of 4 the square reaches 3 pixels from the point and the ring 3 + 5 = 8.
    int grow = GetHandleSize() - 1;
    if (handle == hitStartRing || handle == hitEndRing)
        grow += kRingWidth;
    *handleRect = RECT{p.x - grow, p.y - grow, p.x + grow, p.y + grow};
}

int CQVXLineTracker::HitTest(POINT point) const
{
    RECT startRing;
    RECT endRing;
    GetHandleRect(hitStartRing, &startRing);
    GetHandleRect(hitEndRing, &endRing);
    RECT bounds;
    GetTrueRect(&bounds);
    // A level or upright line has a rectangle without height or width, so it is widened to contain
    // points. The rectangle also limits the distance test below, which measures to the endless
    // line, to the stretch between the ends.
    InflateRect(bounds, 1, 1);
    // Within the line's bounds the end squares come before the rings, so an
    // end point inside the other's ring can still be picked up.
    if (PtInRect(bounds, point)) {
        RECT square;
        GetHandleRect(hitStart, &square);
        if (PtInRect(square, point))
            return hitStart;
        GetHandleRect(hitEnd, &square);
        if (PtInRect(square, point))
            return hitEnd;
        double distance;
        if (m_start.x() == m_end.x()) {
            distance = std::abs(point.x - m_start.x());
        } else if (m_start.y() == m_end.y()) {
            distance = std::abs(point.y - m_start.y());
        } else {
            const double m = (m_end.y() - m_start.y()) / (m_end.x() - m_start.x());
            // Perpendicular distance to the line. With the start at (0, 0), slope 1 and the point
            // (4, 0) it is 4 / sqrt(2), about 2.83, a hit. Upright lines are handled above because
            // their slope would divide by zero.
            distance = std::abs(m_start.y() - point.y - m * (m_start.x() - point.x)) / std::sqrt(m * m + 1.0);
        }
        if (distance <= kLineHitDistance)
            return hitLine;
    }
    if (PtInRect(startRing, point))
        return hitStartRing;
    if (PtInRect(endRing, point))
        return hitEndRing;
    return hitNothing;
}

int CQVXLineTracker::NormalizeHit(int hit) const
{
    return hit;
}

int CQVXLineTracker::HitTestHandles(POINT point) const
{
    return HitTest(point);
}

void CQVXLineTracker::Draw(QPainter* painter) const
{
    painter->save();
    painter->resetTransform();
    const POINT a = Rounded(m_start);
    const POINT b = Rounded(m_end);
    if (m_nStyle & (solidLine | dottedLine)) {
        if (m_nStyle & dottedLine)
            painter->setPen(QPen(Qt::black, 0, Qt::DotLine));
        else
            painter->setPen(OutlinePen());
        painter->drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        for (int handle : {int(hitStart), int(hitEnd)}) {
            RECT square;
            GetHandleRect(handle, &square);
            if (!IsRectEmpty(square))
                painter->fillRect(ToQRect(square), Qt::black);
        }
    }
    painter->restore();
}

bool CQVXLineTracker::BeginRubberBand(POINT point, bool allowInvert)
{
    return TrackRubberBand(nullptr, point, allowInvert);
}

bool CQVXLineTracker::TrackRubberBand(IQVXTrackerView* view, POINT point, bool allowInvert)
{
    if (IsDragging())
        return false;
    // Both ends start at the press and become the press points, so a cancel leaves a line of no
    // length there.
    m_start = m_end = QPointF(point.x, point.y);
    m_trackAllowInvert = allowInvert;
    return TrackHandle(hitEnd, view, point);
}

bool CQVXLineTracker::TrackHandle(int handle, IQVXTrackerView* view, POINT point)
{
    if (!StartTrackState(handle, view, point))
        return false;
    m_pressStart = m_start;
    m_pressEnd = m_end;
    m_lineChanged = false;
    m_bBackgroundSaved = 0;
    SaveBackground(view);
    return true;
}

void CQVXLineTracker::TrackStep(POINT point, Qt::KeyboardModifiers modifiers)
{
    if (!IsDragging())
        return;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const int code = m_trackHandle;
    QPointF p(point.x, point.y);
    m_trackMoved = true;

    if (shift && (code == hitStart || code == hitEnd || code == hitLine)) {
        // Onto the line as it was at the press, so that it keeps its direction.
        const QPointF& s = m_pressStart;
        const QPointF& e = m_pressEnd;
        const bool vertical = s.x() == e.x();
        if (vertical) {
            p.setX(s.x());
        } else if (s.y() == e.y()) {
            p.setY(s.y());
        } else {
            const QPointF d = e - s;
            // Projects the mouse onto the press line; t is 0 at its start and 1 at its end. For a
            // line from (0, 0) to (10, 10) and the mouse at (10, 0), t is 100 / 200 = 0.5 and p
            // becomes (5, 5).
            const double t = ((p.x() - s.x()) * d.x() + (p.y() - s.y()) * d.y()) / (d.x() * d.x() + d.y() * d.y());
            p = s + d * t;
        }
        // An upright line is measured by y because its x difference is zero. Equal press points,
        // as in a new line, are left out since both differences are zero.
        if (code != hitLine && !(s == e)) {
            const double fraction = vertical ? (p.y() - s.y()) / (e.y() - s.y()) : (p.x() - s.x()) / (e.x() - s.x());
            // An end point may not reach or pass the other one.
            if ((code == hitStart && fraction >= 1.0) || (code == hitEnd && fraction <= 0.0))
                return;
        }
    }

    const QPointF previousStart = m_start;
    const QPointF previousEnd = m_end;
    QPointF correction;
    bool turned = false;
    switch (code) {
    case hitStart:
        m_start = p;
        break;
    case hitEnd:
        m_end = p;
        break;
    case hitLine:
        // After the first step the reference is the previous point plus the corrections and scroll
        // already applied, so this takes the last snap back before a new one is computed. With the
        // mouse going from 100 to 103 and a snap of 2, the reference is 105; a move to 104 then
        // adds -1, and the line lies 4, not 6, from where it began.
        m_start += p - m_trackReference;
        m_end += p - m_trackReference;
        break;
    case hitStartRing:
    case hitEndRing:
        RotateAbout(m_pressStart, m_pressEnd, p, shift, code);
        turned = true;
        break;
    default:
        break;
    }
    if (code == hitStart || code == hitEnd) {
        QPointF& moved = code == hitStart ? m_start : m_end;
        const QPointF snap = ComputeSnapOffset({moved}, false, true, true, alt);
        moved += snap;
        correction += snap;
    } else if (code == hitLine) {
        const double zoneLeft = m_snapZone.left;
        const double zoneRight = m_snapZone.right;
        const double zoneTop = m_snapZone.top;
        const double zoneBottom = m_snapZone.bottom;
        // An axis is left out of snapping only when both ends lie beyond the same side of the
        // zone; a line that spans the zone still snaps.
        const bool snapX = !(m_start.x() < zoneLeft && m_end.x() < zoneLeft)
            && !(m_start.x() > zoneRight && m_end.x() > zoneRight);
        const bool snapY = !(m_start.y() < zoneTop && m_end.y() < zoneTop)
            && !(m_start.y() > zoneBottom && m_end.y() > zoneBottom);
        const QPointF snap = ComputeSnapOffset({m_start, m_end}, true, snapX, snapY, alt);
        m_start += snap;
        m_end += snap;
        // Comes after the snap, so the page limit has the last word.
        const QPointF kept = KeepOnPage();
        correction += snap + kept;
    }
    if (m_trackView && m_trackView->GetCurrentObjectInfo().isLine)
        m_trackView->ShowLineValues(m_start, m_end);
    if (turned || Moved(m_start, previousStart) || Moved(m_end, previousEnd)) {
        OnLineChanged(previousStart, previousEnd);
        m_lineChanged = true;
        DrawLineOutline(code, m_start, m_end, m_trackView, alt);
    }
    const QPointF step = AutoScroll(m_trackView, QPointF(point.x, point.y));
    m_trackScroll += step;
    m_trackReference = p + correction + step;
}

bool CQVXLineTracker::TrackAccept(POINT)
{
    if (!IsDragging())
        return false;
    // Brings the ends from scrolled coordinates back to those of the press, where FinishDrag
    // compares them. An end at 100 that scrolled by 30 to 130 is at 100 again.
    m_start -= m_trackScroll;
    m_end -= m_trackScroll;
    m_lastLine[0] -= m_trackScroll.x();
    m_lastLine[1] -= m_trackScroll.y();
    m_lastLine[2] -= m_trackScroll.x();
    m_lastLine[3] -= m_trackScroll.y();
    return FinishDrag();
}

bool CQVXLineTracker::TrackCancel()
{
    if (!IsDragging())
        return false;
    m_start = m_pressStart;
    m_end = m_pressEnd;
    return FinishDrag();
}

bool CQVXLineTracker::FinishDrag()
{
    EndOutlineFrame();
    if (!m_lineChanged) {
        m_start = m_pressStart;
        m_end = m_pressEnd;
    }
    m_trackHandle = hitNothing;
    m_trackView = nullptr;
    return Moved(m_start, m_pressStart) || Moved(m_end, m_pressEnd);
}

void CQVXLineTracker::OnLineChanged(const QPointF&, const QPointF&) {}

void CQVXLineTracker::DrawLineOutline(int code, const QPointF& start, const QPointF& end, IQVXTrackerView* view,
                                      bool noSmartGuides)
{
    std::vector<QPointF> guides;
    if (!noSmartGuides) {
        if (code == hitStart || code == hitEnd)
            guides = {start, end};
        else if (code == hitLine)
            guides = {start, (start + end) / 2.0, end};
    }
    const QPointF points[2] = {start, end};
    ShowOutlineFrame(view, points, 2, false, code, guides);
    m_lastLine[0] = start.x();
    m_lastLine[1] = start.y();
    m_lastLine[2] = end.x();
    m_lastLine[3] = end.y();
}

void CQVXLineTracker::RotateAbout(const QPointF& startAtPress, const QPointF& endAtPress, const QPointF& mouse,
                                  bool by15, int code)
{
    // Works from the press points at each step, so rounding does not build up over a drag.
    const QPointF centre = (startAtPress + endAtPress) / 2.0;
    const QPointF ring = code == hitStartRing ? startAtPress : endAtPress;
    double angle = QVXTrackerDegrees(std::atan2(mouse.y() - centre.y(), mouse.x() - centre.x())
                                     - std::atan2(ring.y() - centre.y(), ring.x() - centre.x()));
    if (by15) {
        const int whole = int(angle);
        // Cuts towards zero to a multiple of 15: 44.9 becomes 44 and then 30, and -44 becomes -30.
        angle = whole - whole % 15;
    }
    const CKD_PointW source(ring.x(), ring.y());
    CKD_PointW turned;
    RotatePoints(&source, &turned, 1, angle, CKD_PointW(centre.x(), centre.y()));
    const QPointF moved(turned.x, turned.y);
    // Mirroring through the centre keeps the midpoint: with the centre at (50, 50) and one end at
    // (80, 50), the other is at (20, 50).
    const QPointF mirrored = centre * 2.0 - moved;
    if (code == hitStartRing) {
        m_start = moved;
        m_end = mirrored;
    } else {
        m_end = moved;
        m_start = mirrored;
    }
}

QPointF CQVXLineTracker::KeepOnPage()
{
    const double left = m_pageRect.left + kPageMargin;
    const double right = m_pageRect.right - kPageMargin;
    const double top = m_pageRect.top + kPageMargin;
    const double bottom = m_pageRect.bottom - kPageMargin;
    QPointF shift;
    // Acts only when the whole line is beyond one side. If left is 5 and the rightmost end is at
    // -10, the line moves right by 15, which puts that end on the margin.
    if (std::max(m_start.x(), m_end.x()) < left)
        shift.setX(left - std::max(m_start.x(), m_end.x()));
    else if (std::min(m_start.x(), m_end.x()) > right)
        shift.setX(right - std::min(m_start.x(), m_end.x()));
    if (std::max(m_start.y(), m_end.y()) < top)
        shift.setY(top - std::max(m_start.y(), m_end.y()));
    else if (std::min(m_start.y(), m_end.y()) > bottom)
        shift.setY(bottom - std::min(m_start.y(), m_end.y()));

    // A slanted line that passes a page corner is brought through the corner
    // of the shrunk page.
    const QPointF s = m_start + shift;
    const QPointF d = m_end - m_start;
    if (std::abs(d.x()) >= kTiny && std::abs(d.y()) >= kTiny) {
        const double m = d.y() / d.x();
        auto yAt = [&](double x) { return s.y() + m * (x - s.x()); };
        bool found = false;
        QPointF target;
        // Since y grows downwards, a line with a positive slope can miss the page only below its
        // lower left corner or above its upper right one; a negative slope leaves the other two
        // corners.
        if (m > 0) {
            if (yAt(left) > bottom)
                target = QPointF(left, bottom), found = true;
            else if (yAt(right) < top)
                target = QPointF(right, top), found = true;
        } else {
            if (yAt(left) < top)
                target = QPointF(left, top), found = true;
            else if (yAt(right) > bottom)
                target = QPointF(right, bottom), found = true;
        }
        if (found) {
            // These are the moves along one axis alone that would reach the corner; half of each
            // together does the same. With the corner (5, 95), slope 1 and s at (0, 110) they are
            // 20 and -20, so the shift is (10, -10) and the line then passes through (5, 95).
            const double horizontal = target.x() - s.x() + (s.y() - target.y()) / m;
            const double vertical = target.y() - s.y() + (s.x() - target.x()) * m;
            shift += QPointF(horizontal / 2, vertical / 2);
        }
    }
    m_start += shift;
    m_end += shift;
    return shift;
}

QPointF CQVXLineTracker::AutoScroll(IQVXTrackerView* view, const QPointF& point)
{
    if (!view)
        return QPointF();
    const QPointF step = view->AutoScrollAtEdge(point);
    if (std::abs(step.x()) < kTiny && std::abs(step.y()) < kTiny)
        return QPointF();
    // The snap points, the line, its last outline, the page and the snap zone move by the same
    // step, so snapping and the page limit still fit the scrolled view. The press points stay, and
    // TrackAccept subtracts the summed scroll to match them.
    MoveAbsorbPoints(step);
    m_start += step;
    m_end += step;
    m_lastLine[0] += step.x();
    m_lastLine[1] += step.y();
    m_lastLine[2] += step.x();
    m_lastLine[3] += step.y();
    m_pageRect.Offset(step.x(), step.y());
    m_snapZone.Offset(step.x(), step.y());
    return step;
}
