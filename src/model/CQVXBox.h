#pragma once
// CQVXBox: one slot of a page template, as the image box made from it keeps
// it. The movable flag decides whether turning the box turns its frame
// (movable) or only the image inside it; the autofit flag makes placed images
// fit inside the box instead of covering it. Rectangle and angle are in the
// page's length unit and degrees. A plain record: copied field by field.

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

class QPainter;

class CQVXBox {
public:
    CQVXBox() = default;
    CQVXBox(const CQVXBox&) = default;
    CQVXBox& operator=(const CQVXBox&) = default;
    virtual ~CQVXBox() = default;

    // The slot as an empty placeholder: the rectangle scaled, moved by the
    // origin and turned about its centre by the angle, filled with the
    // placeholder pattern and framed by a one-pixel black line.
    void DrawPlaceholder(QPainter& painter, double scaleX, double scaleY, CKD_PointW origin) const;

    CKD_RectW rect;
    double angle = 0.0;
    int movable = 0;
    int autofit = 0;
    // The order in which the automatic layout fills its boxes: the box-area
    // group first, then the place in the layout.
    int areaNumber = 0;
    int sequenceNumber = 0;
};
