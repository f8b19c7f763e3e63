#pragma once
// The ellipse object: the ellipse inscribed in the object rectangle, filled and outlined as
// CKD_LayerObject_Shape describes.

#include "shared/CKD_LayerObject_Shape.h"

class CKD_LayerObject_Ellipse : public CKD_LayerObject_Shape {
public:
    CKD_LayerObject_Ellipse();
    std::unique_ptr<CKD_LayerObjBase> CreateNew() const override;

protected:
    void AddFigure(QPainterPath& path, const QRectF& bounds) const override;
};
