/*
 * Draws a rectangle with sizing handles, finds which part of it a point hits, and turns mouse
 * points into moves and resizes. m_rect may be inverted, so drawing and hit testing work on a
 * sorted copy, while NormalizeHit translates a hit back to the edges as m_rect stores them.
 * BeginTrack or BeginRubberBand records the start rectangle, start point and handle; TrackMove
 * computes each new rectangle from that record, and EndTrack or CancelTrack closes the drag.
 * m_trackHit is the drag state: while it is hitNothing, the move, end and cancel calls do nothing.
 */
#include "shared/CKD_RectTrackerBase.h"

#include "platform/Geometry.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <algorithm>
#include <utility>

CKD_RectTrackerBase::CKD_RectTrackerBase()
{
    // Construct is virtual, but during construction this class's version runs, even when a derived
    // class overrides it.
    Construct();
}

CKD_RectTrackerBase::CKD_RectTrackerBase(const RECT& rect, UINT style)
{
    Construct();
    m_rect = rect;
    m_nStyle = style;
}

CKD_RectTrackerBase::~CKD_RectTrackerBase() = default;

void CKD_RectTrackerBase::Construct()
{
    m_rect = RECT{};
    m_nStyle = 0;
    m_nHandleSize = 7;
    // Computed once from the default handle size, giving 14 by 14; a later change of m_nHandleSize
    // does not update it.
    m_sizeMin = SIZE{m_nHandleSize * 2, m_nHandleSize * 2};
    m_trackHit = hitNothing;
}

// Hook that TrackMove calls after the minimum size is applied and before the result is compared
// with m_rect, so what it leaves in the rectangle is final. A plain move passes hitMiddle.
void CKD_RectTrackerBase::AdjustRect(int, RECT*) {}

void CKD_RectTrackerBase::OnChangedRect(const RECT&) {}

UINT CKD_RectTrackerBase::GetHandleMask() const
{
    // Side handles only where the side is long enough to keep them apart from the corners.
    UINT mask = 0x0F;
    const int size = GetHandleSize();
    // Bits 4 and 6 are the top and bottom handles, which need width; bits 5 and 7 are the right
    // and left ones, which need height. With outside handles of 7, a width of 12 shows top and
    // bottom (12 - 7 = 5), a width of 11 does not.
    if (std::abs(RectWidth(m_rect)) - size > 4)
        mask |= 0x50;
    if (std::abs(RectHeight(m_rect)) - size > 4)
        mask |= 0xA0;
    return mask;
}

int CKD_RectTrackerBase::GetHandleSize(const RECT* rect) const
{
    const RECT& r = rect ? *rect : m_rect;
    int size = m_nHandleSize;
    if (!(m_nStyle & resizeOutside)) {
        // Inside handles must leave room for each other in a small rectangle.
        const int shortest = std::min(std::abs(RectWidth(r)), std::abs(RectHeight(r)));
        // Two handles must fit along the shorter side: in a 10 by 40 rectangle a size of 7 would
        // need 14, so it drops to 5. A side of zero gives handles of size zero.
        if (size * 2 > shortest)
            size = shortest / 2;
    }
    return size;
}

// Places the handle on the sorted edges, so the number means the position on screen even when
// m_rect is inverted. The handle must be 0 to 7, as it indexes kSides unchecked; hitNothing and
// hitMiddle are not valid here.
void CKD_RectTrackerBase::GetHandleRect(int handle, RECT* handleRect) const
{
    RECT r = m_rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    const int size = GetHandleSize(&r);
    const bool outside = (m_nStyle & resizeOutside) != 0;
    // Which edge each handle sits on: -1 the low one, 1 the high one, 0 centred.
    static constexpr int kSides[8][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // Works on one axis at a time. For edges 0 and 100 and size 7, an inside high handle starts at
    // 93, an outside one at 100, and a centred one at 0 + 93 / 2 = 46.
    auto place = [&](int side, LONG low, LONG high) -> LONG {
        if (side < 0)
            return outside ? low - size : low;
        if (side > 0)
            return outside ? high : high - size;
        return low + (high - low - size) / 2;
    };
    const int x = place(kSides[handle][0], r.left, r.right);
    const int y = place(kSides[handle][1], r.top, r.bottom);
    *handleRect = RECT{x, y, x + size, y + size};
}

void CKD_RectTrackerBase::GetTrueRect(RECT* trueRect) const
{
    RECT r = m_rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    // Outside handles and the hatched band both reach one handle size beyond the rectangle, so one
    // inflation covers either or both.
    if (m_nStyle & (resizeOutside | hatchedBorder)) {
        const int size = GetHandleSize(&r);
        InflateRect(r, size, size);
    }
    InflateRect(r, 1, 1);
    *trueRect = r;
}

void CKD_RectTrackerBase::Draw(QPainter* painter) const
{
    painter->save();
    RECT r = m_rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    // With a one-pixel pen, drawRect paints one pixel more than the rectangle's width and height;
    // taking one off keeps the line inside the rectangle.
    const QRect outline = ToQRect(r).adjusted(0, 0, -1, -1);
    painter->setBrush(Qt::NoBrush);
    if (m_nStyle & (solidLine | dottedLine)) {
        // When both line styles are set, the dotted one wins.
        painter->setPen(QPen(Qt::black, 1, (m_nStyle & dottedLine) ? Qt::DotLine : Qt::SolidLine));
        painter->drawRect(outline);
    }
    if (m_nStyle & hatchInside)
        painter->fillRect(ToQRect(r), QBrush(Qt::black, Qt::BDiagPattern));
    if (m_nStyle & hatchedBorder) {
        const int size = GetHandleSize(&r);
        RECT outer = r;
        InflateRect(outer, size, size);
        // The band is the grown rectangle minus the original one; clipping to it keeps the
        // hatching off the content.
        QRegion band = QRegion(ToQRect(outer)).subtracted(QRegion(ToQRect(r)));
        painter->setClipRegion(band);
        painter->fillRect(ToQRect(outer), QBrush(Qt::black, Qt::BDiagPattern));
        // Inside handles lie within the rectangle, outside the band, and would be cut away if the
        // clip stayed on.
        painter->setClipping(false);
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i)))
                continue;
            RECT h;
            GetHandleRect(i, &h);
            painter->fillRect(ToQRect(h), Qt::black);
        }
    }
    painter->restore();
}

Qt::CursorShape CKD_RectTrackerBase::GetCursor(int hit) const
{
    switch (NormalizeHit(hit)) {
    case hitTopLeft:
    case hitBottomRight:
        return Qt::SizeFDiagCursor;
    case hitTopRight:
    case hitBottomLeft:
        return Qt::SizeBDiagCursor;
    case hitTop:
    case hitBottom:
        return Qt::SizeVerCursor;
    case hitLeft:
    case hitRight:
        return Qt::SizeHorCursor;
    case hitMiddle:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Tests the handles before the body, because inside handles overlap it and would otherwise be
// reported as hitMiddle. Where handles overlap each other, the lower number wins, so corners come
// before sides.
int CKD_RectTrackerBase::HitTestHandles(POINT point) const
{
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i)))
                continue;
            RECT h;
            GetHandleRect(i, &h);
            if (PtInRect(h, point))
                return i;
        }
    }
    RECT r = m_rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    // The hatched band counts as part of the body, so pressing on it moves the rectangle.
    if (m_nStyle & hatchedBorder) {
        const int size = GetHandleSize(&r);
        InflateRect(r, size, size);
    }
    return PtInRect(r, point) ? hitMiddle : hitNothing;
}

int CKD_RectTrackerBase::HitTest(POINT point) const
{
    RECT trueRect;
    GetTrueRect(&trueRect);
    if (!PtInRect(trueRect, point))
        return hitNothing;
    return HitTestHandles(point);
}

// Maps a handle as seen on screen to the one whose edges m_rect stores there. With left = 50 and
// right = 10, the handle seen at the top left sits on the stored right edge, so 0 becomes 1; if
// top and bottom are swapped too, 1 then becomes 2.
int CKD_RectTrackerBase::NormalizeHit(int hit) const
{
    if (hit < 0 || hit == hitMiddle)
        return hit;
    // Handles mirrored left-right and top-bottom.
    static constexpr int kFlipX[8] = {1, 0, 3, 2, 4, 7, 6, 5};
    static constexpr int kFlipY[8] = {3, 2, 1, 0, 6, 5, 4, 7};
    if (m_rect.right < m_rect.left)
        hit = kFlipX[hit];
    if (m_rect.bottom < m_rect.top)
        hit = kFlipY[hit];
    return hit;
}

// The results point into the caller's rectangle and are valid as long as it is. They also tell
// TrackMove which edge is being dragged, by comparison with the addresses of its members.
void CKD_RectTrackerBase::GetModifyPointers(int handle, LONG** x, LONG** y, RECT* rect) const
{
    *x = nullptr;
    *y = nullptr;
    switch (handle) {
    case hitTopLeft:
        *x = &rect->left, *y = &rect->top;
        break;
    case hitTopRight:
        *x = &rect->right, *y = &rect->top;
        break;
    case hitBottomRight:
        *x = &rect->right, *y = &rect->bottom;
        break;
    case hitBottomLeft:
        *x = &rect->left, *y = &rect->bottom;
        break;
    case hitTop:
        *y = &rect->top;
        break;
    case hitRight:
        *x = &rect->right;
        break;
    case hitBottom:
        *y = &rect->bottom;
        break;
    case hitLeft:
        *x = &rect->left;
        break;
    case hitMiddle:
        *x = &rect->left, *y = &rect->top;
        break;
    default:
        break;
    }
}

POINT CKD_RectTrackerBase::ClipPoint(POINT point) const
{
    if (IsRectEmpty(m_clip))
        return point;
    // The right and bottom edges are exclusive: a clip from 0 to 100 lets x reach 99. The empty
    // test above also keeps clamp from getting a lower bound above the upper one.
    return POINT{std::clamp<LONG>(point.x, m_clip.left, m_clip.right - 1),
                 std::clamp<LONG>(point.y, m_clip.top, m_clip.bottom - 1)};
}

bool CKD_RectTrackerBase::BeginTrack(POINT point, bool allowInvert)
{
    const int hit = HitTest(point);
    if (hit < 0)
        return false;
    // Stored in normalised form because TrackMove edits the raw edges of m_rect. A miss has
    // already returned, leaving the drag state untouched.
    m_trackHit = NormalizeHit(hit);
    m_allowInvert = allowInvert;
    m_startRect = m_rect;
    // Clipped just as TrackMove clips its points, so a move to the same point gives a zero offset.
    m_startPoint = ClipPoint(point);
    return true;
}

bool CKD_RectTrackerBase::BeginRubberBand(POINT point, bool allowInvert)
{
    point = ClipPoint(point);
    // The rectangle starts with no size. If inverting is not allowed, the first TrackMove brings
    // it to at least m_sizeMin.
    m_rect = RECT{point.x, point.y, point.x, point.y};
    m_trackHit = hitBottomRight;
    m_allowInvert = allowInvert;
    m_startRect = m_rect;
    m_startPoint = point;
    return true;
}

void CKD_RectTrackerBase::TrackMove(POINT point)
{
    if (m_trackHit == hitNothing)
        return;
    point = ClipPoint(point);
    const LONG dx = point.x - m_startPoint.x;
    const LONG dy = point.y - m_startPoint.y;
    // Starting over from the original rectangle on each move keeps earlier minimum-size stops and
    // AdjustRect corrections from adding up.
    RECT next = m_startRect;
    if (m_trackHit == hitMiddle) {
        OffsetRect(next, dx, dy);
    } else {
        LONG* x = nullptr;
        LONG* y = nullptr;
        GetModifyPointers(m_trackHit, &x, &y, &next);
        if (x)
            *x += dx;
        if (y)
            *y += dy;
        // With right = 100 and a minimum width of 14, a left edge dragged to 105 is held at 86. A
        // move of the whole rectangle skips this, as its size does not change.
        if (!m_allowInvert) {
            // The moved edge stops at the minimum size from the fixed one.
            if (x == &next.left)
                next.left = std::min(next.left, next.right - m_sizeMin.cx);
            if (x == &next.right)
                next.right = std::max(next.right, next.left + m_sizeMin.cx);
            if (y == &next.top)
                next.top = std::min(next.top, next.bottom - m_sizeMin.cy);
            if (y == &next.bottom)
                next.bottom = std::max(next.bottom, next.top + m_sizeMin.cy);
        }
    }
    AdjustRect(m_trackHit, &next);
    if (next != m_rect) {
        const RECT old = m_rect;
        m_rect = next;
        // Runs after m_rect holds the new value and receives the previous one; an unchanged
        // rectangle causes no call.
        OnChangedRect(old);
    }
}

bool CKD_RectTrackerBase::EndTrack(POINT point)
{
    if (m_trackHit == hitNothing)
        return false;
    // The release point is applied while m_trackHit is still set; clearing it first would make
    // TrackMove return without doing anything.
    TrackMove(point);
    m_trackHit = hitNothing;
    // An inverted drag ends here as a sorted rectangle, without a further OnChangedRect call.
    if (m_rect.left > m_rect.right)
        std::swap(m_rect.left, m_rect.right);
    if (m_rect.top > m_rect.bottom)
        std::swap(m_rect.top, m_rect.bottom);
    return m_rect != m_startRect;
}

void CKD_RectTrackerBase::CancelTrack()
{
    if (m_trackHit == hitNothing)
        return;
    // Cleared before the rectangle is restored, so IsTracking is already false when OnChangedRect
    // runs.
    m_trackHit = hitNothing;
    if (m_rect != m_startRect) {
        const RECT old = m_rect;
        m_rect = m_startRect;
        OnChangedRect(old);
    }
}
