#pragma once
// CQVXGuideDrag: dragging a guide line (also out of a ruler to make one) and
// the rulers' zero point out of the ruler corner. A drag keeps the set as it
// was at the press, so that one ended without a release (Escape, a lost grab
// or focus) leaves the set as before; the release commits it once. It also
// answers the guide-line hit tests and snapping of the page view.
//
// Not owned: the session, the canvas and the view's role outlive it. Points
// are client pixels; positions are page units.

#include "platform/WinTypes.h"

#include <QString>

#include <memory>

class CQVXPageSession;
class IQVXDragCanvas;
class IQVXGuideDragView;
class QPainter;
struct TQVXGuideLineSet;

class CQVXGuideDrag {
public:
    CQVXGuideDrag(CQVXPageSession& session, IQVXDragCanvas& canvas, IQVXGuideDragView& view);
    ~CQVXGuideDrag();

    // The guide line within 2 pixels of the point, -1 none; with `create` a
    // point in a ruler makes a new guide there.
    int HitTest(POINT point, bool create);
    void SnapPoint(int* x, int* y) const;
    // Snaps a dragged guide's page position to the white base's stops, then
    // to the selected objects (12 pixels at the zoom; later wins).
    void SnapPosition(int orientation, double* position) const;

    // Starts the drag of a guide line; `created` when the press made it.
    void BeginGuide(int index, bool created);
    void BeginRulerOrigin();
    // A guide-line or zero-point drag runs.
    bool IsRunning() const;
    void Step(POINT point);
    // The left release: the set is committed when it changed.
    void End(POINT point);
    // Ends the drag without a release: the set goes back to how it was.
    void Cancel();

    // What the tooltip shows during a guide drag: the place in the ruler unit.
    const QString& Tip() const { return m_tip; }
    // The drag's lines over the view's composed image, inverted: solid green
    // across the client area, one for a guide, two through the zero point.
    void PaintFeedback(QPainter& painter, const RECT& client) const;

private:
    void EndGuide(POINT point);
    void EndRulerOrigin(POINT point);

    CQVXPageSession& m_session;
    IQVXDragCanvas& m_canvas;
    IQVXGuideDragView& m_view;
    // The set as it was at the press.
    std::unique_ptr<TQVXGuideLineSet> m_atPress;
    bool m_created = false;
    bool m_moved = false;
    // The client position of the dragged guide's line (-1 none), the dragged
    // guide, and the zero point's mark ({-1, -1} none).
    int m_line = -1;
    int m_guide = -1;
    POINT m_originMark{-1, -1};
    QString m_tip;
};
