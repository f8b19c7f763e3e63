#pragma once
// The alignment toolbar's geometry apart from the view: extents and edges of
// objects, the selection's reference edges, the bubble sorts, and the
// alignments, size matchings, spacing and distribution worked on a page's
// objects. Lengths are page units, angles degrees. Each operation answers
// whether anything moved or changed size; committing is the caller's.

#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <functional>

class CKD_LayerObjBase;
class CQVXGroupObject;
class CQVXLayerManager;

// Neither locked nor an image box whose template box is fixed.
bool QVXIsLayoutMovable(const CKD_LayerObjBase& object);

// 0 left, 1 top, 2 right, 3 bottom of the object's corners turned by its
// angle (unturned without `rotated`); a line by its end points.
bool QVXGetObjectEdge(const CKD_LayerObjBase* object, int edge, double* value, bool rotated);

// The size as seen on the page: width and height swapped for objects
// standing across; false for null.
bool QVXGetObjectVisualSize(const CKD_LayerObjBase* object, double* width, double* height);

// The selection's turned bounds (grouped objects by their group), edge as above.
bool QVXGetSelectionEdge(const CQVXLayerManager& page, const CKD_LayerSelection& selection, int edge,
                         double* value);
// The centre of the selection's unturned bounds.
CKD_PointW QVXGetSelectionCenter(const CQVXLayerManager& page, const CKD_LayerSelection& selection);

// Bubble sorts on turned edges: the key edge, ties on the rounded key broken
// by the other edge.
void QVXSortObjectsByLeft(CKD_LayerObjBase** objects, int count);
void QVXSortObjectsByTop(CKD_LayerObjBase** objects, int count);

// The layer indices of every (flattened) member of the group.
CKD_LayerSelection QVXGroupMemberSet(const CQVXLayerManager& page, int group);

enum EQVXAlignKind : int {
    QVXALIGN_LEFT = 0,
    QVXALIGN_HCENTER = 1,
    QVXALIGN_RIGHT = 2,
    QVXALIGN_TOP = 3,
    QVXALIGN_VCENTER = 4,
    QVXALIGN_BOTTOM = 5,
};
bool QVXAlignSelection(CQVXLayerManager& page, const CKD_LayerSelection& selection, int kind);

// The current object's visual width (or height) given to the others.
bool QVXMatchSizeToCurrent(CQVXLayerManager& page, const CKD_LayerSelection& selection, int current,
                           bool height);

// Pulls a moved object (group null) or group back onto the page.
using QVXKeepOnPageFn = std::function<void(CKD_LayerObjBase* object, CQVXGroupObject* group)>;

// A row with the gap between neighbours, the current object staying put.
bool QVXSetInterval(CQVXLayerManager& page, const CKD_LayerSelection& selection, int current, double gap,
                    bool vertical, const QVXKeepOnPageFn& keepOnPage);
// Equal gaps between the outermost movable units.
bool QVXDistribute(CQVXLayerManager& page, const CKD_LayerSelection& selection, bool vertical);
