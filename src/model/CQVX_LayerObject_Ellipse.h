#pragma once
// CQVX_LayerObject_Ellipse: the page's ellipse (type code 4): the ellipse
// inscribed in the object rectangle, filled and outlined, with the page's
// shape defaults and effects (TQVX_LayerObject_Shape). Owned by its page.

#include "model/TQVX_LayerObject_Shape.h"

#include "shared/CKD_LayerObject_Ellipse.h"

class CQVX_LayerObject_Ellipse : public TQVX_LayerObject_Shape<CKD_LayerObject_Ellipse> {
public:
    CQVX_LayerObject_Ellipse() = default;
    std::unique_ptr<CKD_LayerObjBase> CreateNew() const override;
};
