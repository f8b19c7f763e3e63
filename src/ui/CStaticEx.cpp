/*
 * Paints the two public fields as they stand at paint time, so code that changes the colour or the
 * selection must also call update() for it to show.
 */
#include "ui/CStaticEx.h"

#include "platform/AppMessageNumbers.h"
#include "ui/ControlDrawing.h"
#include "ui/ControlIds.h"

#include <QMouseEvent>
#include <QPainter>

CStaticEx::CStaticEx(QWidget* parent) : QWidget(parent) {}

void CStaticEx::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    FillRectColor(painter, RECT{0, 0, width(), height()}, m_crColor);
    const COLORREF frame = m_bSelected ? SELECTED_FRAME : FRAME;
    painter.setPen(QColor(GetRValue(frame), GetGValue(frame), GetBValue(frame)));
    painter.setBrush(Qt::NoBrush);
    // Qt's one-pixel outline reaches one pixel past the given size, so minus 1 keeps the right and
    // bottom edges inside.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void CStaticEx::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        SendCommandToParent(this, STN_CLICKED);
}
