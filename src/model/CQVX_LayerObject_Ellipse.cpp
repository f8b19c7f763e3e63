/*
 * Makes a new default ellipse, not a copy of this one.
 */
#include "model/CQVX_LayerObject_Ellipse.h"

std::unique_ptr<CKD_LayerObjBase> CQVX_LayerObject_Ellipse::CreateNew() const
{
    return std::make_unique<CQVX_LayerObject_Ellipse>();
}
