#pragma once
// Small drawing helpers of the owner-drawn controls: drawing through the
// shared back buffer with a lambda instead of a callback and a data pointer
// (the lambda's painter draws in the target's coordinates), and COLORREF fills.

#include "platform/WinTypes.h"

#include <functional>

#include <QColor>

class QPainter;
class QWidget;

void DrawThroughBackBuffer(QPainter& target, const RECT& rect, QWidget* control,
                           const std::function<void(QPainter&)>& draw);

inline QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

void FillRectColor(QPainter& painter, const RECT& rect, COLORREF color);
