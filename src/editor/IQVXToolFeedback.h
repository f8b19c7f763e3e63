#pragma once
// What the frame's tools show while they work and where the pointer is: the
// view's redraw, the drags' feedback (band, zoom rectangle, ruler marks) and
// the current object a click makes. The view's adapter implements it.

#include "platform/WinTypes.h"

class IQVXToolFeedback {
public:
    virtual ~IQVXToolFeedback() = default;

    // The view redraws with the next paint event.
    virtual void UpdateView() = 0;
    // Where the pointer is now, in client pixels.
    virtual POINT GetPointerPoint() const = 0;
    // The band, zoom rectangle and ruler marks follow the client point.
    virtual void DrawDragFeedback(POINT mouse) = 0;
    // Only the current object's index is written: no tracker moves, nothing
    // redraws.
    virtual void SetCurrentObject(int index) = 0;
};
