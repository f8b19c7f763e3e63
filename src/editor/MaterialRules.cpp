/*
 * Computes the box sizes with and without a sloppy border and decides whether a material may go
 * onto a set of boxes.
 */
#include "editor/MaterialRules.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/ObjectLock.h"

CKD_RectW QVXGrowForSlopyBorder(const CKD_RectW& rect)
{
    const double dx = (rect.right - rect.left) * 0.15 / 2.0;
    const double dy = (rect.bottom - rect.top) * 0.20 / 2.0;
    return CKD_RectW(rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy);
}

CKD_RectW QVXShrinkFromSlopyBorder(const CKD_RectW& rect)
{
    // Undoes the growth from the grown size: 100 wide became 115, and 115 * 3 / 23 is 15 again;
    // 100 high became 120, a sixth of which is 20.
    const double dx = (rect.right - rect.left) * 3.0 / 23.0 / 2.0;
    const double dy = (rect.bottom - rect.top) / 6.0 / 2.0;
    return CKD_RectW(rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy);
}

bool QVXHasMovableTemplate(const CQVX_LayerObject_Box& box)
{
    return box.templateBox && box.templateBox->movable != 0;
}

bool QVXCanTakeMaterial(const CKD_LayerObjBase* underPoint, const std::vector<CQVX_LayerObject_Box*>& boxes)
{
    // A null pointer or another kind of object casts to null and does not refuse.
    const auto* hit = dynamic_cast<const CQVX_LayerObject_Box*>(underPoint);
    if (hit && hit->illustration)
        return false;
    // One null entry refuses all; an empty list passes.
    for (const CQVX_LayerObject_Box* box : boxes) {
        if (!box || IsObjectLocked(*box) || !box->hasImage)
            return false;
    }
    return true;
}
