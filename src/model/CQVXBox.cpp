/*
 * Paints one box slot as an empty placeholder and leaves the painter's state as it found it, so
 * CQVXBoxArray can call it for one box after another with the same painter.
 */
#include "model/CQVXBox.h"

#include "model/ModelResources.h"

#include <QPainter>

namespace {

constexpr UINT kPngPlaceholderPattern = 484;

} // namespace

void CQVXBox::DrawPlaceholder(QPainter& painter, double scaleX, double scaleY, CKD_PointW origin) const
{
    const QRectF area(rect.left * scaleX + origin.x, rect.top * scaleY + origin.y, rect.Width() * scaleX,
                      rect.Height() * scaleY);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre = area.center();
    painter.translate(centre);
    painter.rotate(angle);
    painter.translate(-centre);
    // Without a loaded pattern the area stays unfilled and only its frame is drawn.
    if (const auto pattern = LoadModelPng(kPngPlaceholderPattern))
        painter.fillRect(area, QBrush(*pattern));
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.restore();
}
