#include "shared/CKD_Brush.h"

#include <QPainter>
#include <QRectF>

bool CKD_Brush::FillPath(QPainter& painter, const QPainterPath& path) const
{
    if (!valid)
        return false;
    painter.fillPath(path, brush);
    return true;
}

bool CKD_Brush::FillRect(QPainter& painter, const QRectF& rect) const
{
    if (!valid)
        return false;
    painter.fillRect(rect, brush);
    return true;
}
