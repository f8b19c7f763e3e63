/*
 * Lets drag and key-edit code query and change the page view through narrow interfaces, while the
 * view keeps the state. Nothing is cached here, so each call reads the view as it is at that
 * moment. Coordinate queries and display flags pass straight through, whereas scrolling, zooming
 * and repainting combine several view calls whose order matters. Painting requests choose between
 * drawing at once and queueing a paint event, and a drag that changes page content needs the
 * composition invalidated first.
 */
#include "editor/CQVXViewDragCanvas.h"

#include "editor/CQVXImageWnd.h"
#include "editor/CQVXToolInput.h"
#include "platform/Geometry.h"

#include <QCursor>

#include <algorithm>

CKD_PointW CQVXViewDragCanvas::ClientToPage(double x, double y) const
{
    return m_view.ClientToPage(x, y);
}

CKD_PointW CQVXViewDragCanvas::PageToClient(double x, double y) const
{
    return m_view.PageToClient(x, y);
}

CKD_PointW CQVXViewDragCanvas::PageOrigin() const
{
    return m_view.PageOrigin();
}

const CKD_RectTrackerBase* CQVXViewDragCanvas::Tracker(int index) const
{
    return m_view.GetTracker(index);
}

// The right and bottom edges are exclusive, so the last usable pixel is one less: in a client area
// from 0 to 800, x 805 becomes 799. The inner max keeps the upper bound from falling below the
// lower one, which std::clamp requires; an area of zero width yields its left edge.
POINT CQVXViewDragCanvas::ClampToClient(POINT point) const
{
    RECT client;
    m_view.GetViewClientRect(&client, false);
    point.x = std::clamp<LONG>(point.x, client.left, std::max(client.left, client.right - 1));
    point.y = std::clamp<LONG>(point.y, client.top, std::max(client.top, client.bottom - 1));
    return point;
}

void CQVXViewDragCanvas::Repaint(bool now)
{
    // Comes before either paint, because repaint() runs the paint event before it returns and
    // would otherwise draw the composition as it was. update() only queues a paint event, and Qt
    // merges queued ones.
    m_view.InvalidateComposition();
    if (now)
        m_view.viewport()->repaint();
    else
        m_view.viewport()->update();
}

// Null ends the override, and the viewport shows its parent's cursor again. The cursor is copied
// into the widget, so the pointer is needed only during the call.
void CQVXViewDragCanvas::SetDragCursor(const QCursor* cursor)
{
    if (cursor)
        m_view.viewport()->setCursor(*cursor);
    else
        m_view.viewport()->unsetCursor();
}

int CQVXViewDragCanvas::GetDragState() const
{
    return m_view.GetDragState();
}

void CQVXViewDragCanvas::SetDragState(int state)
{
    m_view.SetDragState(state);
}

int CQVXViewDragCanvas::GetRulerUnit() const
{
    return m_view.GetRulerUnit();
}

void CQVXViewDragCanvas::UpdateTrackerRects()
{
    m_view.UpdateTrackerRects();
}

void CQVXViewDragCanvas::RestartWheelTimer()
{
    m_view.RestartWheelTimer();
}

TQVXGuideLineSet* CQVXViewDragCanvas::GetGuideLines() const
{
    return m_view.GetGuideLines();
}

bool CQVXViewDragCanvas::IsShowGuideLines() const
{
    return m_view.Display().showGuideLines;
}

bool CQVXViewDragCanvas::IsAbsorbGuides() const
{
    return m_view.Display().absorbGuides;
}

bool CQVXViewDragCanvas::IsRulerShown() const
{
    return m_view.IsRulerShown();
}

QSize CQVXViewDragCanvas::GetRulerSize() const
{
    return m_view.GetRulerSize();
}

void CQVXViewDragCanvas::CommitGuideLines()
{
    m_view.CommitGuideLines();
}

void CQVXViewDragCanvas::UpdateDragFeedback()
{
    m_view.UpdateDragFeedback();
}

// Reaches the selection drag through the tool input, so both must exist before a drag asks for
// lines.
void CQVXViewDragCanvas::CollectAbsorbLines(std::vector<CKD_PointW>* lines) const
{
    m_view.Tools().Drags().selection->CollectAbsorbLines(lines);
}

void CQVXViewDragCanvas::ShowLineValues(const QPointF& start, const QPointF& end)
{
    m_view.ShowLineValues(start, end);
}

void CQVXViewDragCanvas::ShowRectValues(const CKD_RectW& rect, double objectAngle, double dragAngle, int hit)
{
    m_view.ShowRectValues(rect, objectAngle, dragAngle, hit);
}

void CQVXViewDragCanvas::ShowSelectionValues()
{
    m_view.ShowSelectionValues();
}

void CQVXViewDragCanvas::UpdateTrackers(bool create)
{
    if (create)
        m_view.CreateTrackers();
    // Runs in both cases: new trackers need their rectangles placed, and existing ones must follow
    // a changed page.
    m_view.UpdateTrackerRects();
}

void CQVXViewDragCanvas::TakeFocus()
{
    m_view.setFocus();
}

// Gives the view, not its viewport, so a child widget's position counts from the view's corner,
// while ClientToScreen maps from the viewport's.
QWidget* CQVXViewDragCanvas::EditorParent()
{
    return &m_view;
}

QPoint CQVXViewDragCanvas::ClientToScreen(const QPoint& point) const
{
    return m_view.viewport()->mapToGlobal(point);
}

int CQVXViewDragCanvas::WorkingCopyGeneration() const
{
    return m_view.GetWorkingCopyGeneration();
}

CKD_RectTrackerBase* CQVXViewDragCanvas::GetTracker(int index) const
{
    return m_view.GetTracker(index);
}

void CQVXViewDragCanvas::PrepareSelectionTrackers()
{
    m_view.PrepareSelectionTrackers(nullptr);
}

IQVXTrackerView& CQVXViewDragCanvas::TrackerView()
{
    return m_trackerHost;
}

RECT CQVXViewDragCanvas::GetPageRect() const
{
    return m_view.GetPageRect();
}

int CQVXViewDragCanvas::GetDropTarget() const
{
    return m_view.GetDropMarkIndex();
}

// -1 stands for no mark; box indices start at 0.
void CQVXViewDragCanvas::ClearDropTarget()
{
    m_view.SetDropMark(-1);
}

bool CQVXViewDragCanvas::IsScaleByHeight() const
{
    return m_view.IsScaleByHeight();
}

void CQVXViewDragCanvas::StartPan(POINT point)
{
    m_view.Tools().StartPan(point);
}

RECT CQVXViewDragCanvas::GetClientArea() const
{
    RECT area;
    m_view.GetViewClientRect(&area, true);
    return area;
}

QPointF CQVXViewDragCanvas::GetScrollOffset() const
{
    return m_view.GetScrollOffset();
}

void CQVXViewDragCanvas::SetScrollOffset(QPointF offset, bool updateBars, bool now)
{
    // The offset is stored first because the tracker rectangles, the scroll bars and the synced
    // positions are brought up to date after it. Painting comes last so that a synchronous repaint
    // shows them all in step.
    m_view.SetScrollOffset(offset);
    m_view.UpdateTrackerRects();
    if (updateBars)
        m_view.UpdateScrollBars();
    m_view.SyncScrollPositions();
    if (now)
        m_view.viewport()->repaint();
    else
        m_view.viewport()->update();
}

void CQVXViewDragCanvas::ScrollTo(int x, int y)
{
    m_view.ScrollTo(x, y);
}

bool CQVXViewDragCanvas::IsFitToWindow() const
{
    return m_view.IsFitToWindow();
}

bool CQVXViewDragCanvas::HasScrollBars() const
{
    return m_view.IsVScrollShown() || m_view.IsHScrollShown();
}

double CQVXViewDragCanvas::GetZoom() const
{
    return m_view.GetZoom();
}

void CQVXViewDragCanvas::ZoomTo(double zoom, POINT anchor)
{
    m_view.SetZoom(zoom, anchor);
    m_view.viewport()->update();
}

void CQVXViewDragCanvas::UpdateView()
{
    m_view.viewport()->update();
}

// Asks for the cursor's position now rather than that of a mouse event, so it also serves callers
// without an event. The point can lie outside the viewport.
POINT CQVXViewDragCanvas::GetPointerPoint() const
{
    return ToPOINT(m_view.viewport()->mapFromGlobal(QCursor::pos()));
}

void CQVXViewDragCanvas::DrawDragFeedback(POINT mouse)
{
    m_view.DrawDragFeedback(mouse);
}
