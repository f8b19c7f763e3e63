#pragma once
// The decisions of deleting and pasting on the page view's working copy, in
// the page's own unit: what a delete removes or empties, the page limits of
// a paste, where a pasted line lands and what pasting effects copies.

#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_PointW.h"

#include <memory>
#include <vector>

class CKD_LayerObjBase;
class CQVXLayerManager;
class CQVX_LayerObject_Box;
class CQVX_LayerObject_Line;

// Deletes the objects of the (effective) selection. Locked objects stay
// (explanation objects counted). An ungrouped image box with an image and
// no movable template box is emptied instead of removed. A grouped object
// takes its whole group with it, except the group's locked members, which
// stay ungrouped. Whether the page changed.
bool QVXDeleteObjects(CQVXLayerManager& page, const CKD_LayerSelection& selection);

// A box left on the page by a delete: no image, effects, frame or mirror,
// magnification 1, no offset or turn of its image.
void QVXEmptyImageBox(CQVX_LayerObject_Box& box);

// The message a paste of the entries onto the page meets first: kMsgTooManyObjects when
// the page's objects and the entries' objects (group members counted) pass
// the object limit, 30009 when its image boxes and the entries' (also in
// groups) pass the picture limit; 0 when the paste fits.
int QVXPasteLimitMessage(const CQVXLayerManager& page, const std::vector<std::unique_ptr<CKD_LayerObjBase>>& entries);

// A pasted line: the end with the smaller coordinate on each axis lands on
// the point, the extent rounded to whole units.
void QVXPlacePastedLine(CQVX_LayerObject_Line& line, CKD_PointW at);

// Copies the effects of the source onto a target of the same kind (image
// box, rectangle or ellipse; a box only with an image it can show). False,
// nothing copied, for a target that cannot take them.
bool QVXPasteEffectsOnto(CKD_LayerObjBase& target, const CKD_LayerObjBase& source);
