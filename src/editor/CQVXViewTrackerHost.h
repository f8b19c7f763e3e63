#pragma once
// CQVXViewTrackerHost: the page view as its selection trackers see it during
// a drag (IQVXTrackerView): the scroll position, the frames the trackers
// draw, scrolling at the edge, the picture-exchange mark of a moved box, the
// smart guides, the current object and its live line values. The view owns
// it and outlives it; the session and the settings outlive both.

#include "editor/IQVXTrackerView.h"

class CQVXImageWnd;
class CQVXPageSession;
class IQVXPageViewSettings;

class CQVXViewTrackerHost final : public IQVXTrackerView {
public:
    CQVXViewTrackerHost(CQVXImageWnd& view, const CQVXPageSession& session, IQVXPageViewSettings& settings);

    QPoint GetScrollPosition() const override;
    QImage GrabClientArea() override;
    void ShowTrackerFrame(const QImage& frame) override;
    QPointF AutoScrollAtEdge(const QPointF& point) override;
    void DrawSmartGuides(QPainter* painter, const std::vector<QPointF>& points) override;
    void UpdateSwapTargetBox(QPainter* painter) override;
    void EndSwapTarget(POINT cursor) override;
    SQVXTrackerObjectInfo GetCurrentObjectInfo() const override;
    void ShowLineValues(const QPointF& start, const QPointF& end) override;

private:
    CQVXImageWnd& m_view;
    const CQVXPageSession& m_session;
    IQVXPageViewSettings& m_settings;
};
