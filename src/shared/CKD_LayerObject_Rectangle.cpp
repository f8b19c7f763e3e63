/*
 * Supplies the given bounds themselves as the figure that CKD_LayerObject_Shape fills, outlines
 * and uses for the shadow, with nothing inset.
 */
#include "shared/CKD_LayerObject_Rectangle.h"

#include <QPainterPath>

CKD_LayerObject_Rectangle::CKD_LayerObject_Rectangle()
{
    typeCode = LAYEROBJ_RECTANGLE;
    CKD_LayerObject_Rectangle::Reset();
}

std::unique_ptr<CKD_LayerObjBase> CKD_LayerObject_Rectangle::CreateNew() const
{
    return std::make_unique<CKD_LayerObject_Rectangle>();
}

void CKD_LayerObject_Rectangle::AddFigure(QPainterPath& path, const QRectF& bounds) const { path.addRect(bounds); }
