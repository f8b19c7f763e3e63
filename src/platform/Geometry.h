#pragma once
// Integer rectangles with right and bottom excluded, as the program uses them,
// and their conversions to and from Qt's rectangles. QRect::right() and
// QRect::bottom() are inclusive: never use them for these rectangles.

#include "platform/WinTypes.h"

#include <QPoint>
#include <QRect>
#include <QRectF>

#include <algorithm>

inline LONG RectWidth(const RECT& r) { return r.right - r.left; }
inline LONG RectHeight(const RECT& r) { return r.bottom - r.top; }

inline RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom) { return RECT{left, top, right, bottom}; }

inline bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

inline bool PtInRect(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

inline void OffsetRect(RECT& r, LONG dx, LONG dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

inline void InflateRect(RECT& r, LONG dx, LONG dy)
{
    r.left -= dx;
    r.right += dx;
    r.top -= dy;
    r.bottom += dy;
}

// The overlap of a and b; an empty overlap gives the all-zero rectangle and false.
inline bool IntersectRect(RECT& out, const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (IsRectEmpty(r)) {
        out = RECT{};
        return false;
    }
    out = r;
    return true;
}

// The bounds of a and b; an empty rectangle does not count.
inline bool UnionRect(RECT& out, const RECT& a, const RECT& b)
{
    if (IsRectEmpty(a) && IsRectEmpty(b)) {
        out = RECT{};
        return false;
    }
    if (IsRectEmpty(a)) {
        out = b;
        return true;
    }
    if (IsRectEmpty(b)) {
        out = a;
        return true;
    }
    out = RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
    return true;
}

inline QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline QRectF ToQRectF(const RECT& r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }

inline RECT ToRECT(const QRect& q)
{
    return RECT{q.x(), q.y(), q.x() + q.width(), q.y() + q.height()};
}

inline QPoint ToQPoint(POINT p) { return QPoint(p.x, p.y); }
inline POINT ToPOINT(const QPoint& p) { return POINT{p.x(), p.y()}; }
