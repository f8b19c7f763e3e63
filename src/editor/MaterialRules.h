#pragma once
// The decisions of applying sloppy borders and masks, apart from the view:
// which boxes a material may change, and how a box with a movable template
// box grows around a sloppy border and shrinks back.

#include "shared/CKD_RectW.h"

#include <vector>

class CKD_LayerObjBase;
class CQVX_LayerObject_Box;

// A box grows by 15 % of its width and 20 % of its height, half at each side,
// so that the border's inner area is the former box.
CKD_RectW QVXGrowForSlopyBorder(const CKD_RectW& rect);
// The inverse: 3/23 of the width and 1/6 of the height, half at each side.
CKD_RectW QVXShrinkFromSlopyBorder(const CKD_RectW& rect);
// The template box lets the box change its size.
bool QVXHasMovableTemplate(const CQVX_LayerObject_Box& box);

// All or nothing: a material goes onto the boxes only when the object under
// the point is no illustration and no box is locked (an explanation counts as
// locked outside test mode) or empty.
bool QVXCanTakeMaterial(const CKD_LayerObjBase* underPoint, const std::vector<CQVX_LayerObject_Box*>& boxes);
