/*
 * Saves and restores the painter around the drawing, so the caller's pen, composition mode and
 * render hints outlast the inverting line.
 */
#include "editor/InvertedLine.h"

#include "platform/Geometry.h"

#include <QPainter>
#include <QPen>

void QVXDrawInvertedLine(QPainter& painter, POINT from, POINT to, const QPen& pen)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.drawLine(ToQPoint(from), ToQPoint(to));
    painter.restore();
}
