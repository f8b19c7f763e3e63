#pragma once
// Where the page lies in the view as the frame's tools move it: the client
// area, the scrolling (the hand, the pan and the view's edge) and the zoom
// (the zoom tools and the wheel). The view's adapter implements it.

#include "platform/WinTypes.h"

#include <QPointF>

class IQVXViewport {
public:
    virtual ~IQVXViewport() = default;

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
};
