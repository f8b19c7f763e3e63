#pragma once
// What the keys reach of the active page window; the frame answers through
// the active page window, and without one HasPageWindow is false and nothing
// else is called.
class IFrameKeyPageWindow {
public:
    virtual ~IFrameKeyPageWindow() = default;

    virtual bool HasPageWindow() const = 0;
    virtual double GetZoom() const = 0;
    // The zoom before the last change.
    virtual double GetPreviousZoom() const = 0;
    virtual void SetZoom(double zoom) = 0;
    // Asks the page window to close (as its close button).
    virtual void ClosePageWindow() = 0;
    // One percent up or down inside each selected unlocked image box.
    virtual void StepImageScale(bool up) = 0;
    virtual void Group(bool ungroup) = 0;
    // Moves the selection in the stack (EQVXZOrder) when the view has a
    // current object, then rebuilds its trackers and commits.
    virtual void ChangeZOrder(int kind) = 0;
};
