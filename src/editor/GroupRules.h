#pragma once
// The decisions of the page view's restructuring commands, over a page in
// its own unit: who joins a new group, the turn a mirror or a layout flip
// gives an object, and the layout flip itself. Angles are degrees clockwise.

#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_RectW.h"

#include <vector>

class CKD_LayerObjBase;
class CQVXLayerManager;

// Who a group command puts together. Locked and explanation objects never
// join; a selected member of a group brings its whole group (once).
struct SQVXGroupPlan {
    // Selected image boxes whose template box is fixed: made movable first.
    std::vector<int> boxesToFree;
    // The joining objects (unlocked, no explanation), ascending.
    std::vector<int> joiners;
    // The ungrouped joiners, ascending, and the groups they bring, in the
    // order first met.
    std::vector<int> ungrouped;
    std::vector<int> groups;

    // A new group needs two members (objects or whole groups).
    bool IsGroupable() const { return ungrouped.size() + groups.size() >= 2; }
};
SQVXGroupPlan QVXPlanGroup(const CQVXLayerManager& page, const CKD_LayerSelection& selection);

// The mirror commands' turn: (360 for flag 1 left-right, 180 for flag 16
// top-bottom) minus the angle, within [0, 360).
double QVXMirroredAngle(double angle, int flag);

// The free angle a layout flip gives a turned object of rotation t: |180 - t|
// for 45..135, 540 - t for 225..315, else 360 - t, within [0, 360). False
// (keep the angle) when the object is not turned or its free angle, cut to
// whole degrees, is a multiple of 90.
bool QVXFlippedAngle(const CKD_LayerObjBase& object, double* angle);

// Mirrors the page's layout inside the area across its centre line (vertical
// for horizontal, else horizontal): unlocked ungrouped objects whose centre
// lies in the area and off the axis, and whole groups by their frame's
// centre. Whether anything moved.
bool QVXFlipLayout(CQVXLayerManager& page, const CKD_RectW& area, bool horizontal);

// The flip area of the whole page (area < 0) or of fill area n, in the page's
// unit; false for an area the page does not have.
bool QVXGetFlipArea(const CQVXLayerManager& page, int area, CKD_RectW* rect);

// An unlocked object, grouped or not, has its centre in the area (edges
// included; a line by the midpoint of its rounded ends).
bool QVXHasUnlockedObjectCentredIn(const CQVXLayerManager& page, const CKD_RectW& area);
