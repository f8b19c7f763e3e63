#pragma once
// Where the page and its objects lie on the widget that shows them: client
// pixels to page units and back at the working copy's zoom, the page's
// top-left corner, and the tracker that outlines an object or a group. The
// session's hit tests, the operations and the drags ask it; the page view
// answers it (the drags through the view's adapter, IQVXDragCanvas).

#include "shared/CKD_PointW.h"

class CKD_RectTrackerBase;

class IQVXPageMapping {
public:
    virtual ~IQVXPageMapping() = default;

    // Client pixels to page units at the working copy's zoom.
    virtual CKD_PointW ClientToPage(double x, double y) const = 0;
    // Page units to client pixels at the working copy's zoom.
    virtual CKD_PointW PageToClient(double x, double y) const = 0;
    // The page's top-left corner in client pixels.
    virtual CKD_PointW PageOrigin() const = 0;
    // The tracker at the index (objects first, then the groups); null none.
    virtual const CKD_RectTrackerBase* Tracker(int index) const = 0;
};
