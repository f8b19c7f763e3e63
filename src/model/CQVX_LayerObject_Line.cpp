/*
 * Draws a straight line between two page points and handles its defaults, reset and copy.
 * Construction and reset share one set of defaults. Drawing mirrors and scales local copies of the
 * end points, so the stored ones stay unchanged.
 */
#include "model/CQVX_LayerObject_Line.h"

#include "shared/CKD_LayerObject_Shape.h"
#include "shared/LayerColor.h"

#include "platform/PaintModes.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

CQVX_LayerObject_Line::CQVX_LayerObject_Line()
{
    typeCode = LAYEROBJ_LINE;
    SetLineDefaults();
}

std::unique_ptr<CKD_LayerObjBase> CQVX_LayerObject_Line::CreateNew() const
{
    return std::make_unique<CQVX_LayerObject_Line>();
}

void CQVX_LayerObject_Line::SetLineDefaults()
{
    static_cast<TQVXLineValues&>(*this) = TQVXLineValues();
    smoothingMode = SmoothingModeAntiAlias;
    interpolationMode = InterpolationModeHighQualityBicubic;
}

void CQVX_LayerObject_Line::Reset()
{
    // The base resets first, so that the smoothing and interpolation modes set next stand over
    // whatever it leaves.
    CKD_LayerObjBase::Reset();
    SetLineDefaults();
}

void CQVX_LayerObject_Line::CopyFrom(const CKD_LayerObjBase* src, int flag)
{
    CKD_LayerObjBase::CopyFrom(src, flag);
    const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(src);
    if (!line || line == this)
        return;
    static_cast<TQVXLineValues&>(*this) = *line;
}

CKD_RectW CQVX_LayerObject_Line::GetBoundingRect() const
{
    // Mirroring about the midpoint keeps this box. The line's width is not counted, so a
    // horizontal line has height 0.
    return CKD_RectW(std::min(beginX, endX), std::min(beginY, endY), std::max(beginX, endX), std::max(beginY, endY));
}

bool CQVX_LayerObject_Line::Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW /*clip*/)
{
    double x1 = beginX * zoom + origin.x, y1 = beginY * zoom + origin.y;
    double x2 = endX * zoom + origin.x, y2 = endY * zoom + origin.y;
    // A reflection about the midpoint swaps the two coordinates.
    if (mirror == LAYERMIRROR_HORIZONTAL || mirror == LAYERMIRROR_BOTH)
        std::swap(x1, x2);
    // With both mirrored the ends only trade places: (0, 0) to (10, 4) becomes (10, 4) to (0, 0).
    if (mirror == LAYERMIRROR_VERTICAL || mirror == LAYERMIRROR_BOTH)
        std::swap(y1, y2);
    painter.save();
    ApplyPaintModes(painter, smoothingMode, interpolationMode);
    // A width of 3 at zoom 0.1 gives 0.3 and is raised to 1.
    painter.setPen(OutlinePen(LayerColorToQColor(GetManagedColor(lineColor)), std::max(1.0, width * zoom), dashStyle));
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    painter.restore();
    return true;
}
