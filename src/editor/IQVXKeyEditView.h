#pragma once
// What the keyboard's edits of the page view need of the widget besides the
// drag canvas: the ruler unit the steps follow, keeping moved objects on the
// page, the trackers following them, and the timer that turns a run of
// scale steps into one state. The view's adapter implements it.


class IQVXKeyEditView {
public:
    virtual ~IQVXKeyEditView() = default;

    // The view's ruler unit (LengthUnits.h).
    virtual int GetRulerUnit() const = 0;
    virtual void UpdateTrackerRects() = 0;
    // (Re)starts the single-shot timer whose end commits the steps once.
    virtual void RestartWheelTimer() = 0;
};
