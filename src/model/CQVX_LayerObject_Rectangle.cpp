/*
 * Makes a new default rectangle, not a copy of this one.
 */
#include "model/CQVX_LayerObject_Rectangle.h"

std::unique_ptr<CKD_LayerObjBase> CQVX_LayerObject_Rectangle::CreateNew() const
{
    return std::make_unique<CQVX_LayerObject_Rectangle>();
}
