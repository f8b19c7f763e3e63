/*
 * Supplies an ellipse inscribed in the given bounds as the figure that CKD_LayerObject_Shape
 * fills, outlines and uses for the shadow.
 */
#include "shared/CKD_LayerObject_Ellipse.h"

#include <QPainterPath>

CKD_LayerObject_Ellipse::CKD_LayerObject_Ellipse()
{
    typeCode = LAYEROBJ_ELLIPSE;
    CKD_LayerObject_Ellipse::Reset();
}

std::unique_ptr<CKD_LayerObjBase> CKD_LayerObject_Ellipse::CreateNew() const
{
    return std::make_unique<CKD_LayerObject_Ellipse>();
}

void CKD_LayerObject_Ellipse::AddFigure(QPainterPath& path, const QRectF& bounds) const { path.addEllipse(bounds); }
