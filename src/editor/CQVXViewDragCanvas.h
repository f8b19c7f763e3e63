/*
 * Joins seven narrow interfaces in one object, so that drags, key edits and tool input can each
 * hold just the interface they use while all act on the same view. The object holds two references
 * and no state of its own, so a change made through one interface is seen at once through the
 * others. Both referenced objects must exist before it is built and stay alive as long as it is
 * used.
 */
#pragma once
// CQVXViewDragCanvas: the page view as its drags and keyboard edits see it
// (IQVXDragCanvas, IQVXKeyEditView, IQVXGuideDragView, IQVXShapeDrawingView,
// IQVXTrackerSet, IQVXSelectionDragView) and its tool input sees it
// (IQVXDragCanvas, IQVXViewport). It only forwards to the view's public
// functions; the view owns it and outlives it.

#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXGuideDragView.h"
#include "editor/IQVXKeyEditView.h"
#include "editor/IQVXSelectionDragView.h"
#include "editor/IQVXShapeDrawingView.h"
#include "editor/IQVXTrackerSet.h"
#include "editor/IQVXViewport.h"

class CQVXImageWnd;

class CQVXViewDragCanvas final : public IQVXDragCanvas,
                                 public IQVXKeyEditView,
                                 public IQVXGuideDragView,
                                 public IQVXShapeDrawingView,
                                 public IQVXTrackerSet,
                                 public IQVXSelectionDragView,
                                 public IQVXViewport {
public:
    // The tracker host is the view's (not owned).
    CQVXViewDragCanvas(CQVXImageWnd& view, IQVXTrackerView& trackerHost) : m_view(view), m_trackerHost(trackerHost) {}

    CKD_PointW ClientToPage(double x, double y) const override;
    CKD_PointW PageToClient(double x, double y) const override;
    CKD_PointW PageOrigin() const override;
    // Read-only access for callers that just inspect a tracker; GetTracker below hands out the
    // same one for changing.
    const CKD_RectTrackerBase* Tracker(int index) const override;
    POINT GetPointerPoint() const override;
    POINT ClampToClient(POINT point) const override;
    void Repaint(bool now) override;
    void UpdateView() override;
    void DrawDragFeedback(POINT mouse) override;
    void SetDragCursor(const QCursor* cursor) override;
    int GetDragState() const override;
    void SetDragState(int state) override;

    int GetRulerUnit() const override;
    void UpdateTrackerRects() override;
    void RestartWheelTimer() override;

    // The pointer is not const although the method is, so a caller can edit the lines in place;
    // CommitGuideLines is the separate step that follows.
    TQVXGuideLineSet* GetGuideLines() const override;
    bool IsShowGuideLines() const override;
    bool IsAbsorbGuides() const override;
    bool IsRulerShown() const override;
    QSize GetRulerSize() const override;
    void CommitGuideLines() override;
    void UpdateDragFeedback() override;

    void CollectAbsorbLines(std::vector<CKD_PointW>* lines) const override;
    void ShowLineValues(const QPointF& start, const QPointF& end) override;
    void ShowRectValues(const CKD_RectW& rect, double objectAngle, double dragAngle, int hit) override;
    void ShowSelectionValues() override;
    // With create set, the trackers are built anew before their rectangles are updated; otherwise
    // only the rectangles change.
    void UpdateTrackers(bool create) override;
    void TakeFocus() override;
    QWidget* EditorParent() override;
    QPoint ClientToScreen(const QPoint& point) const override;
    int WorkingCopyGeneration() const override;

    CKD_RectTrackerBase* GetTracker(int index) const override;
    void PrepareSelectionTrackers() override;
    IQVXTrackerView& TrackerView() override;

    RECT GetPageRect() const override;
    // A negative index means that no box is marked.
    int GetDropTarget() const override;
    void ClearDropTarget() override;
    bool IsScaleByHeight() const override;
    void StartPan(POINT point) override;

    RECT GetClientArea() const override;
    QPointF GetScrollOffset() const override;
    // updateBars also refreshes the scroll bars; now paints before returning instead of queueing a
    // paint event.
    void SetScrollOffset(QPointF offset, bool updateBars, bool now) override;
    void ScrollTo(int x, int y) override;
    bool IsFitToWindow() const override;
    bool HasScrollBars() const override;
    double GetZoom() const override;
    void ZoomTo(double zoom, POINT anchor) override;

private:
    CQVXImageWnd& m_view;
    // Handed out by TrackerView, the one method that does not go through m_view.
    IQVXTrackerView& m_trackerHost;
};
