/*
 * Paints a path with either a plain Qt brush or a path gradient rendered on the spot; a rectangle
 * is first made into a path, so FillPath alone makes that choice.
 */
#include "shared/CKD_Brush.h"

#include "shared/PathGradient.h"

#include <QPainter>
#include <QRectF>

// An outline without elements gives a failed brush.
CKD_Brush::CKD_Brush(const QPainterPath& outline, QRgb centreColour, QRgb surroundColour)
    : valid(outline.elementCount() > 0), pathGradient(true), outline(outline), centreColour(centreColour),
      surroundColour(surroundColour)
{
}

bool CKD_Brush::FillPath(QPainter& painter, const QPainterPath& path) const
{
    if (!valid)
        return false;
    if (pathGradient)
        FillPathGradient(painter, outline, centreColour, surroundColour, path);
    else
        painter.fillPath(path, brush);
    return true;
}

bool CKD_Brush::FillRect(QPainter& painter, const QRectF& rect) const
{
    QPainterPath path;
    path.addRect(rect);
    return FillPath(painter, path);
}
