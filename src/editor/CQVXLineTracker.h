#pragma once
// The tracker of a line object: two end points in client coordinates, dragged
// one at a time, moved together from the line, or turned about the midpoint
// from a ring around either end.
//
// Hit codes: 0 the start point, 1 the end point, 2 the line, 10 the ring
// around the start point, 11 the ring around the end point, -1 nothing.

#include "editor/CQVXRectTrackerBase.h"

#include <QPointF>

class QWidget;

class CQVXLineTracker : public CQVXRectTrackerBase {
public:
    enum LineHit { hitStart = 0, hitEnd = 1, hitLine = 2, hitStartRing = 10, hitEndRing = 11 };

    CQVXLineTracker();
    ~CQVXLineTracker() override;

    void Construct() override;
    void AdjustRect(int hit, RECT* rect) override;
    UINT GetHandleMask() const override;
    void Draw(QPainter* painter) const override;
    void GetTrueRect(RECT* trueRect) const override;
    Qt::CursorShape GetCursor(int hit) const override;
    int HitTest(POINT point) const override;
    int NormalizeHit(int hit) const override;
    int HitTestHandles(POINT point) const override;
    void GetHandleRect(int handle, RECT* handleRect) const override;
    bool BeginRubberBand(POINT point, bool allowInvert) override;
    // A new line from the point: its end follows the mouse.
    bool TrackRubberBand(IQVXTrackerView* view, POINT point, bool allowInvert);

    bool TrackHandle(int handle, IQVXTrackerView* view, POINT point) override;
    void TrackStep(POINT point, Qt::KeyboardModifiers modifiers) override;
    bool TrackAccept(POINT point) override;
    bool TrackCancel() override;

    void DrawLineOutline(int code, const QPointF& start, const QPointF& end, IQVXTrackerView* view,
                         bool noSmartGuides);
    // Called with the previous end points after each step that changed the line.
    virtual void OnLineChanged(const QPointF& previousStart, const QPointF& previousEnd);

    // Turns the line at the press about its midpoint so that the ring's end
    // points at the mouse (in 15-degree steps when asked); length and
    // midpoint stay.
    void RotateAbout(const QPointF& startAtPress, const QPointF& endAtPress, const QPointF& mouse, bool by15,
                     int code);
    // Brings a moved line back within 5 pixels of the page; the correction.
    QPointF KeepOnPage();
    QPointF AutoScroll(IQVXTrackerView* view, const QPointF& point);

    QPointF m_start;
    QPointF m_end;
    double m_lastLine[4] = {0.0, 0.0, 0.0, 0.0};

private:
    bool FinishDrag();

    QPointF m_pressStart;
    QPointF m_pressEnd;
    bool m_lineChanged = false;
};
