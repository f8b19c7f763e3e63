#pragma once
// A page view as the selection trackers see it: a client area of one colour,
// auto-scroll steps handed out from a list to points outside the client area
// (each moves the scroll position by itself), and a record of every call.

#include "editor/IQVXTrackerView.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <deque>
#include <utility>
#include <vector>

class CFakeTrackerView : public IQVXTrackerView {
public:
    explicit CFakeTrackerView(QSize size = QSize(400, 300), QColor colour = Qt::white)
        : client(size, QImage::Format_RGB32)
    {
        client.fill(colour);
    }

    QPoint GetScrollPosition() const override { return scroll; }
    QImage GrabClientArea() override
    {
        ++grabs;
        return client;
    }
    void ShowTrackerFrame(const QImage& frame) override
    {
        frames.push_back(frame);
        shown = frame;
    }
    QPointF AutoScrollAtEdge(const QPointF& point) override
    {
        scrollRequests.push_back(point);
        const bool inside =
            point.x() >= 0 && point.x() < client.width() && point.y() >= 0 && point.y() < client.height();
        if (scrollSteps.empty() || inside)
            return QPointF();
        const QPointF step = scrollSteps.front();
        scrollSteps.pop_front();
        scroll += step.toPoint();
        return step;
    }
    void DrawSmartGuides(QPainter*, const std::vector<QPointF>& points) override { smartGuides.push_back(points); }
    void UpdateSwapTargetBox(QPainter*) override { ++swapTargetDraws; }
    void EndSwapTarget(POINT cursor) override { swapTargetEnds.push_back(cursor); }
    SQVXTrackerObjectInfo GetCurrentObjectInfo() const override { return current; }
    void ShowLineValues(const QPointF& start, const QPointF& end) override { lineValues.emplace_back(start, end); }

    QImage client;
    QPoint scroll;
    SQVXTrackerObjectInfo current;
    std::deque<QPointF> scrollSteps;

    int grabs = 0;
    std::vector<QImage> frames;
    QImage shown;
    std::vector<QPointF> scrollRequests;
    std::vector<std::vector<QPointF>> smartGuides;
    int swapTargetDraws = 0;
    std::vector<POINT> swapTargetEnds;
    std::vector<std::pair<QPointF, QPointF>> lineValues;
};
