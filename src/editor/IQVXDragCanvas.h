#pragma once
// What a drag of the page view needs of the widget: the mapping between
// client pixels and page units at the working copy's zoom, the client area,
// redrawing, the drag cursor and the view's drag state. The view's adapter
// implements it; the drags reach the widget through nothing else, so they
// run in tests against the real view or a fake.

#include "platform/WinTypes.h"
#include "shared/CKD_PointW.h"

class QCursor;

class IQVXDragCanvas {
public:
    virtual ~IQVXDragCanvas() = default;

    virtual CKD_PointW ClientToPage(double x, double y) const = 0;
    virtual CKD_PointW PageToClient(double x, double y) const = 0;
    // The page's top-left corner in client pixels.
    virtual CKD_PointW PageOrigin() const = 0;
    // The point brought into the client area (rulers included).
    virtual POINT ClampToClient(POINT point) const = 0;
    // The page is composed again and shown: now at once, else with the next
    // paint event.
    virtual void Repaint(bool now) = 0;
    // The cursor while the drag runs; null: the view's own cursor again.
    virtual void SetDragCursor(const QCursor* cursor) = 0;
    // The view's drag state (EQVXDragState), which its other input reads.
    virtual int GetDragState() const = 0;
    virtual void SetDragState(int state) = 0;
};
