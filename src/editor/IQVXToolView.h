#pragma once
// What the frame's tools need of the page view besides the drags' roles: its
// scrolling and zoom as the hand, the pan, the zoom tools and the edge of the
// view move them, the pointer, the drags' feedback and the current object.
// The view's adapter implements it.

#include "platform/WinTypes.h"

#include <QPointF>

class IQVXToolView {
public:
    virtual ~IQVXToolView() = default;

    // The client area without the rulers, in client pixels.
    virtual RECT GetClientArea() const = 0;
    // The page's offsets in the client area (horizontal in x). Setting them
    // moves the trackers along, the scroll bars with updateBars, and redraws
    // now or with the next paint event.
    virtual QPointF GetScrollOffset() const = 0;
    virtual void SetScrollOffset(QPointF offset, bool updateBars, bool now) = 0;
    // Scroll bar positions; a negative one leaves that axis.
    virtual void ScrollTo(int x, int y) = 0;
    virtual bool IsFitToWindow() const = 0;
    // A scroll bar is shown.
    virtual bool HasScrollBars() const = 0;
    virtual double GetZoom() const = 0;
    // The page point under the anchor ((-1, -1): the view's centre) stays in
    // place; the view redraws with the next paint event.
    virtual void ZoomTo(double zoom, POINT anchor) = 0;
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
