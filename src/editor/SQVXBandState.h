#pragma once
// The rubber band or zoom rectangle the select and zoom tools pull: where it
// began on the page and what the view drew of it. The tools start and end
// it; the view's drag feedback sets the rectangle, and both tools paint it
// with Paint.

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

class QPainter;

struct SQVXBandState {
    // The page point of the press that began the band; (-1, -1) none.
    CKD_PointW start{-1.0, -1.0};
    // The rectangle on the screen now (client pixels), while drawn.
    CKD_RectW band;
    bool drawn = false;
    // The last rectangle drawn since the band began.
    CKD_RectW last;

    bool HasStart() const { return !(start.x == -1.0 && start.y == -1.0); }
    // While drawn, the rectangle's edges as an inverting dotted line.
    void Paint(QPainter& painter) const;
    // Nothing is drawn and no press point is kept.
    void Clear()
    {
        band = CKD_RectW();
        drawn = false;
        start = CKD_PointW(-1.0, -1.0);
    }
};
