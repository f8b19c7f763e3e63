#pragma once
// What the page's operation classes (effects, materials, layouts, placing)
// need of the widget that shows the page beyond the session's canvas: page
// units to client pixels, the trackers rebuilt, a repaint, the keyboard
// focus, and the widget's own pending states settled before a panel holds
// objects of the working copy. The page view implements it.

#include "shared/CKD_PointW.h"

class IQVXOperationCanvas {
public:
    virtual ~IQVXOperationCanvas() = default;

    // Page units to client pixels at the working copy's zoom.
    virtual CKD_PointW PageToClient(double x, double y) const = 0;
    // New trackers for the objects of the working copy.
    virtual void CreateTrackers() = 0;
    // The page is composed again and painted: now at once, else with the
    // next paint pass.
    virtual void RepaintPage(bool now) = 0;
    // The widget takes the keyboard focus, as after a click on new objects.
    virtual void TakeFocus() = 0;
    // Commits image scaling the wheel left uncommitted; false when none waited.
    virtual bool CommitPendingWheelScaling() = 0;
    // Outside a drag, the object marked under the pointer is marked no more.
    virtual void ClearHoverMark() = 0;
};
