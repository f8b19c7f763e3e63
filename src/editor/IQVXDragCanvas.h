#pragma once
// What a drag or a tool of the page view needs of the widget while it runs,
// besides where the page lies (IQVXPageMapping): the pointer and the client
// area, the page redrawn or the view updated, the drags' feedback, the drag
// cursor and the view's drag state. The view's adapter implements it; the
// drags and tools reach the widget through nothing else but their small
// roles, so they run in tests against the real view or a fake.

#include "editor/IQVXPageMapping.h"
#include "platform/WinTypes.h"

class QCursor;

class IQVXDragCanvas : public IQVXPageMapping {
public:
    // Where the pointer is now, in client pixels.
    virtual POINT GetPointerPoint() const = 0;
    // The point brought into the client area (rulers included).
    virtual POINT ClampToClient(POINT point) const = 0;
    // The page is composed again and shown: now at once, else with the next
    // paint event.
    virtual void Repaint(bool now) = 0;
    // The view paints again with the next paint event, composing the page
    // only if something asked for it.
    virtual void UpdateView() = 0;
    // The band, zoom rectangle and ruler marks follow the client point.
    virtual void DrawDragFeedback(POINT mouse) = 0;
    // The cursor while the drag runs; null: the view's own cursor again.
    virtual void SetDragCursor(const QCursor* cursor) = 0;
    // The view's drag state (EQVXDragState), which its other input reads.
    virtual int GetDragState() const = 0;
    virtual void SetDragState(int state) = 0;
};
