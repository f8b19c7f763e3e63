/*
 * Paints gradients, solid fills and two-colour frames out of filled rectangles. A gradient is a
 * run of strips one pixel thick, each coloured by blending the two end colours channel by channel.
 */
#include "ui/ThemeDrawing.h"

#include <QPainter>
#include <QRect>

namespace {

BYTE Blend(BYTE from, BYTE to, int step, int steps)
{
    // A single strip would make the divisor below zero, so it takes `from`.
    if (steps <= 1)
        return from;
    // Signed arithmetic lets a channel fall: from 200 to 100, step 1 of 5 gives 200 + (-100) * 1 /
    // 4 = 175, and step 4 lands exactly on 100.
    return BYTE(from + (int(to) - int(from)) * step / (steps - 1));
}

COLORREF BlendColor(COLORREF from, COLORREF to, int step, int steps)
{
    return RGB(Blend(GetRValue(from), GetRValue(to), step, steps),
               Blend(GetGValue(from), GetGValue(to), step, steps),
               Blend(GetBValue(from), GetBValue(to), step, steps));
}

} // namespace

void FillGradient(QPainter& painter, const QRect& rect, COLORREF start, COLORREF finish, bool horizontal)
{
    if (rect.isEmpty())
        return;
    if (horizontal) {
        const int steps = rect.height();
        // The colours are passed in reverse here, so the top row is `finish` and the bottom row
        // `start`.
        for (int i = 0; i < steps; ++i)
            painter.fillRect(QRect(rect.x(), rect.y() + i, rect.width(), 1), ToQColor(BlendColor(finish, start, i, steps)));
    } else {
        const int steps = rect.width();
        for (int i = 0; i < steps; ++i)
            painter.fillRect(QRect(rect.x() + i, rect.y(), 1, rect.height()), ToQColor(BlendColor(start, finish, i, steps)));
    }
}

void FillSolidRect(QPainter& painter, const QRect& rect, COLORREF color)
{
    if (!rect.isEmpty())
        painter.fillRect(rect, ToQColor(color));
}

void Draw3dRect(QPainter& painter, const QRect& rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect.isEmpty())
        return;
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    // The top and left edges stop one pixel short, which leaves the top-right and bottom-left
    // corners to `bottomRight`.
    painter.fillRect(QRect(x, y, w - 1, 1), ToQColor(topLeft));
    painter.fillRect(QRect(x, y, 1, h - 1), ToQColor(topLeft));
    painter.fillRect(QRect(x + w - 1, y, 1, h), ToQColor(bottomRight));
    painter.fillRect(QRect(x, y + h - 1, w, 1), ToQColor(bottomRight));
}
