// The cursor the pointer shows: the frame's tool's object says what lies
// under the pointer, one rule (PageCursor.h) picks the cursor; and scrolling
// at the view's edge.

#include "editor/CQVXToolInput.h"

#include "editor/CQVXPageSession.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXViewport.h"
#include "editor/PageCursor.h"
#include "editor/QVXDragStates.h"
#include "editor/tools/CQVXPageTool.h"
#include "model/CQVXLayerManager.h"

#include <QCursor>

namespace {

constexpr double kEdgeScroll = 10.0;

}  // namespace

bool CQVXToolInput::OnSetCursor(POINT point, Qt::KeyboardModifiers modifiers)
{
    SQVXCursorQuery q;
    q.tool = CurrentTool();
    q.dragState = m_roles.canvas.GetDragState();
    q.shift = modifiers.testFlag(Qt::ShiftModifier);
    q.ctrl = modifiers.testFlag(Qt::ControlModifier);
    q.alt = modifiers.testFlag(Qt::AltModifier);
    // The tool adds what lies under the point to the query, so this must come before the cursor is
    // chosen from it.
    ToolFor(q.tool).QueryCursor(q, point);
    const SQVXCursor cursor = QVXChoosePageCursor(q);
    if (!cursor.set) {
        // Without a choice the cursor is reset only when no drag runs; during a drag the one
        // already shown stays.
        if (m_roles.canvas.GetDragState() == QVXDRAG_NONE)
            m_roles.canvas.SetDragCursor(nullptr);
        return false;
    }
    const QCursor shown = cursor.resource ? QVXMakeResourceCursor(cursor.resource) : QCursor(cursor.shape);
    m_roles.canvas.SetDragCursor(&shown);
    return true;
}

// ----- Scrolling at the edge ----------------------------------------------------------

QPointF CQVXToolInput::AutoScrollAtEdge(const QPointF& point, bool always)
{
    const CQVXLayerManager* page = m_session.Page();
    IQVXViewport& view = m_roles.viewport;
    if (!page || view.IsFitToWindow() || !view.HasScrollBars())
        return QPointF();
    const int state = m_roles.canvas.GetDragState();
    if (!always && state != QVXDRAG_BAND && state != QVXDRAG_NEWSHAPE)
        return QPointF();
    const RECT area = view.GetClientArea();
    // The right and bottom edges already count as outside, matching the >= tests below.
    if (point.x() >= area.left && point.x() < area.right && point.y() >= area.top && point.y() < area.bottom)
        return QPointF();
    const CKD_PointW p = m_roles.canvas.ClientToPage(point.x(), point.y());
    double dx = 0.0;
    double dy = 0.0;
    // An axis scrolls only while the pointer is level with the page on it. With the area's right
    // edge at 800, a pointer at 805 gives -10: the page shifts left and more of its right side
    // appears.
    if (p.x >= 0 && p.x <= page->GetPageWidth())
        dx = point.x() < area.left ? kEdgeScroll : point.x() >= area.right ? -kEdgeScroll : 0.0;
    if (p.y >= 0 && p.y <= page->GetPageHeight())
        dy = point.y() < area.top ? kEdgeScroll : point.y() >= area.bottom ? -kEdgeScroll : 0.0;
    if (dx == 0.0 && dy == 0.0)
        return QPointF();
    // The step returned is the one asked for; it is not read back from the viewport.
    view.SetScrollOffset(view.GetScrollOffset() + QPointF(dx, dy), true, true);
    return QPointF(dx, dy);
}

