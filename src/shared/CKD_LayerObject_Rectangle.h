#pragma once
// The rectangle object: the object rectangle itself, filled and outlined as
// CKD_LayerObject_Shape describes.

#include "shared/CKD_LayerObject_Shape.h"

class CKD_LayerObject_Rectangle : public CKD_LayerObject_Shape {
public:
    CKD_LayerObject_Rectangle();
    std::unique_ptr<CKD_LayerObjBase> CreateNew() const override;

protected:
    void AddFigure(QPainterPath& path, const QRectF& bounds) const override;
};
