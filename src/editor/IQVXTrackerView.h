#pragma once
// What a selection tracker asks of the page editor view during a drag. The
// view implements it; the trackers never reach into the view otherwise, so
// their geometry runs in tests against a fake.

#include "platform/WinTypes.h"

#include <QImage>
#include <QPoint>
#include <QPointF>

#include <vector>

class QPainter;

// The view's current object as the trackers need it.
struct SQVXTrackerObjectInfo {
    bool isText = false;
    bool isLine = false;
    // Text objects only: justified text, and vertical writing.
    bool justified = false;
    bool vertical = false;
};

class IQVXTrackerView {
public:
    virtual ~IQVXTrackerView() = default;

    // The scroll positions (horizontal in x, vertical in y); a snapshot of the
    // client area stays valid while they are unchanged.
    virtual QPoint GetScrollPosition() const = 0;
    // The client area as it is shown now, other trackers' outlines included;
    // a null image when it cannot be had.
    virtual QImage GrabClientArea() = 0;
    // Shows the frame in place of the client area in one update; a null image
    // ends that and the view paints itself again.
    virtual void ShowTrackerFrame(const QImage& frame) = 0;
    // Scrolls by a step when the point lies outside the client area but on the
    // page, and returns the step by which the page moved; (0, 0) otherwise.
    virtual QPointF AutoScrollAtEdge(const QPointF& point) = 0;
    // The smart guides of the dragged points, drawn into the frame.
    virtual void DrawSmartGuides(QPainter* painter, const std::vector<QPointF>& points) = 0;
    // During a move: the mark of the image box that would exchange pictures
    // with the dragged one, drawn into the frame.
    virtual void UpdateSwapTargetBox(QPainter* painter) = 0;
    // At the end of a drag: the exchange target is forgotten unless an object
    // other than the current one lies under the cursor.
    virtual void EndSwapTarget(POINT cursor) = 0;
    virtual SQVXTrackerObjectInfo GetCurrentObjectInfo() const = 0;
    // A line's live end points (client coordinates) for the property toolbar;
    // the view converts them into page units and repaints the toolbar at once.
    virtual void ShowLineValues(const QPointF& start, const QPointF& end) = 0;
};
