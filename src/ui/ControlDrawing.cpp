/*
 * Lets callers hand a std::function to DrawWithBackBuffer, which takes a plain function and a data
 * pointer: the function's address travels as the data, and CallDraw casts it back and calls it.
 */
#include "ui/ControlDrawing.h"

#include "platform/Geometry.h"
#include "shared/DrawingFunctions.h"

#include <QPainter>

namespace {
void CallDraw(QPainter* painter, RECT* /*area*/, QWidget* /*control*/, void* data)
{
    (*static_cast<const std::function<void(QPainter&)>*>(data))(*painter);
}
} // namespace

void DrawThroughBackBuffer(QPainter& target, const RECT& rect, QWidget* control,
                           const std::function<void(QPainter&)>& draw)
{
    // The const_cast only fits the untyped parameter; CallDraw restores the const.
    DrawWithBackBuffer(&target, &rect, &CallDraw, control, const_cast<std::function<void(QPainter&)>*>(&draw),
                       nullptr);
}

void FillRectColor(QPainter& painter, const RECT& rect, COLORREF color)
{
    painter.fillRect(ToQRect(rect), ToQColor(color));
}
