#pragma once
// The few drawing operations the theme is made of, with the rules the
// program's theme relies on. Rectangles are Qt rectangles (width and height,
// no inclusive right or bottom is used).

#include "platform/WinTypes.h"

#include <QColor>

class QPainter;
class QRect;

inline QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }
inline COLORREF ToCOLORREF(const QColor& color) { return RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue())); }

// With `horizontal` true the gradient runs from `finish` in the top row to
// `start` in the bottom row; otherwise from `start` at the left to `finish`
// at the right. Each row (or column) is one solid colour.
void FillGradient(QPainter& painter, const QRect& rect, COLORREF start, COLORREF finish, bool horizontal);

void FillSolidRect(QPainter& painter, const QRect& rect, COLORREF color);

// A one-pixel ring: top and left edges in `topLeft`, right and bottom edges in `bottomRight`.
void Draw3dRect(QPainter& painter, const QRect& rect, COLORREF topLeft, COLORREF bottomRight);

inline void FrameRect(QPainter& painter, const QRect& rect, COLORREF color) { Draw3dRect(painter, rect, color, color); }
