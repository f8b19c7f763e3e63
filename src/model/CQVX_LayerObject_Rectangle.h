#pragma once
// CQVX_LayerObject_Rectangle: the page's rectangle (type code 3): the object
// rectangle filled and outlined, with the page's shape defaults and effects
// (TQVX_LayerObject_Shape). Owned by its page.

#include "model/TQVX_LayerObject_Shape.h"

#include "shared/CKD_LayerObject_Rectangle.h"

class CQVX_LayerObject_Rectangle : public TQVX_LayerObject_Shape<CKD_LayerObject_Rectangle> {
public:
    CQVX_LayerObject_Rectangle() = default;
    std::unique_ptr<CKD_LayerObjBase> CreateNew() const override;
};
