#pragma once
// The decisions of dropping a photo layout, apart from the view: the shape
// class of a rectangle, whether an object lies in the layout's area, the
// quarter turn a moved photo gains, and which photo goes to which location.

#include "shared/CKD_RectW.h"

#include <vector>

enum EQVXShapeClass : int { QVXSHAPE_SQUARE = 0, QVXSHAPE_LANDSCAPE = 1, QVXSHAPE_PORTRAIT = 2 };

// From the rounded width and height and the angle brought into 0 to 360:
// square when the sides are equal or the shorter is more than 0.9 of the
// longer; landscape when wide and not turned across ([45, 135) or
// [225, 315)), or high and turned across; else portrait.
int QVXShapeClassOf(double width, double height, double angle);

// Its top-left corner (left strictly inside, top inclusive), its
// bottom-right corner (the same tests) or its centre (inclusive) lies in the area.
bool QVXLiesInArea(const CKD_RectW& rect, const CKD_RectW& area);

// The angle rounded to the nearest quarter turn (45 up to 135 counts as 90,
// 315 and more as 360).
double QVXNearestQuarterTurn(double degrees);

struct SQVXLayoutSlot {
    CKD_RectW rect;
    double angle = 0.0;
};
struct SQVXLayoutEntry {
    CKD_RectW rect;  // rounded to whole units
    double angle = 0.0;
    int candidate = -1;  // index into the candidate list, -1 unpaired
};

// Candidates are taken from the last to the first: first each to the first
// remaining location of its shape, then the remaining ones in order to the
// unpaired entries. Entries: matched locations in match order, then the
// remaining locations in layout order.
std::vector<SQVXLayoutEntry> QVXMatchLayout(const std::vector<SQVXLayoutSlot>& locations,
                                            const std::vector<SQVXLayoutSlot>& candidates);
