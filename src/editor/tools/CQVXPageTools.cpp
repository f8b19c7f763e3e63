// The tools' common ends and the small tools: shapes, text, background
// colour, hand and the shape tool before a shape is chosen.

#include "editor/tools/CQVXPageTools.h"

#include "editor/CQVXPageSession.h"
#include "editor/CQVXToolInput.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXInputHost.h"
#include "editor/IQVXShapeDrawingView.h"
#include "editor/IQVXViewport.h"
#include "editor/PageCursor.h"
#include "editor/QVXDragStates.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXLayerManager.h"
#include "platform/AppMessageNumbers.h"
#include "ui/ProgramCommands.h"

#include <QCursor>

#include <algorithm>

namespace {

}  // namespace

// ----- Every tool ------------------------------------------------------------------

void CQVXPageTool::Release(POINT /*point*/, Qt::KeyboardModifiers /*modifiers*/)
{
    // The base answer touches only a zoom rectangle and leaves other drag states alone.
    // CQVXZoomTool overrides it, because it must read the band before the state is ended.
    if (m_input.Roles().canvas.GetDragState() == QVXDRAG_ZOOMRECT)
        m_input.EndDragStates();
}

void CQVXPageTool::EndTool(UINT notice, EQVXToolExit how)
{
    // The drags end before the frame is told and before the redraw, so the view is not updated
    // with a drag of this tool still running. After Escape no redraw is asked for here.
    m_input.EndToolDrags();
    m_input.PostFrameMessage(notice);
    if (how == EQVXToolExit::RightPress)
        m_input.Roles().canvas.UpdateView();
}

// ----- Shapes -----------------------------------------------------------------------

void CQVXShapeTool::Press(POINT point, Qt::KeyboardModifiers /*modifiers*/)
{
    // The host is optional: without one a line starts with no question about its width. With one,
    // the command goes out before Begin.
    IQVXInputHost* host = m_input.Roles().inputHost;
    if (m_line && host)
        host->SendFrameCommand(IDC_PROP_LINEWIDTH);
    m_input.Drags().shapes->Begin(point);
}

void CQVXShapeTool::Leave(EQVXToolExit how)
{
    // The state is read once, before anything is removed, so one right press does one thing:
    // during a new shape it takes the shape away and the tool stays; only with the state at
    // QVXDRAG_NONE does it leave the tool. Escape during a new shape falls through both branches.
    const int state = m_input.Roles().canvas.GetDragState();
    if (how == EQVXToolExit::RightPress && state == QVXDRAG_NEWSHAPE) {
        m_input.Drags().shapes->Remove();
    } else if (state == QVXDRAG_NONE) {
        if (how == EQVXToolExit::RightPress) {
            m_input.Band().start = CKD_PointW(-1.0, -1.0);
            m_input.Drags().shapes->ForgetStart();
        }
        m_input.PostFrameMessage(WM_QVX_ENDSHAPETOOL);
        m_input.Session().SelectLayerObject(-1, false);
    }
}

// ----- Text -----------------------------------------------------------------------------

void CQVXTextTool::Press(POINT point, Qt::KeyboardModifiers /*modifiers*/)
{
    // The selection is dropped before the count is checked, so it goes on a full page too. The
    // page is used without a null check, because a press comes only on an open page.
    CQVXPageSession& session = m_input.Session();
    const CQVXLayerManager* page = session.Page();
    session.SelectLayerObject(-1, false);
    // With a maximum of 50, the editor still opens at 49 objects and is refused at 50. The index
    // -1 stands for a new text; DoubleClick of the select tool passes an existing index instead.
    if (page->GetObjectCountEx(true) < page->GetMaxObjectCount()) {
        m_input.Drags().shapes->EditText(point, true, -1);
        return;
    }
    IQVXInputHost* host = m_input.Roles().inputHost;
    if (host)
        host->ShowMessage(kMsgTooManyObjects);
    m_input.Roles().canvas.SetDragState(QVXDRAG_NONE);
    if (host)
        host->ReturnToSelectTool();
}

void CQVXTextTool::Leave(EQVXToolExit /*how*/)
{
    // While any drag state is set, neither a right press nor Escape leaves the text tool.
    if (m_input.Roles().canvas.GetDragState() != QVXDRAG_NONE)
        return;
    m_input.PostFrameMessage(WM_QVX_ENDTEXTTOOL);
    m_input.Session().SelectLayerObject(-1, false);
}

// ----- Background colour --------------------------------------------------------------

void CQVXFillTool::Press(POINT point, Qt::KeyboardModifiers /*modifiers*/)
{
    const CQVXToolInput::TRoles& roles = m_input.Roles();
    CQVXLayerManager* page = m_input.Session().Page();
    // The colour comes from the host, so without one the press changes nothing and commits
    // nothing.
    if (!roles.inputHost)
        return;
    const CKD_PointW p = roles.canvas.ClientToPage(point.x, point.y);
    // The last area lies on top.
    for (int i = int(page->fillAreas.rects.size()) - 1; i >= 0; --i) {
        // All four edges count as inside. On an edge shared by two areas the one with the higher
        // index gets the colour, since the search runs from the end and stops at its first hit.
        const CKD_RectW& r = page->fillAreas.rects[size_t(i)];
        if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom)
            continue;
        // The colour list may be shorter than the list of areas. With one colour stored and area 3
        // hit it grows to four entries: 1 and 2 get the filler, 3 is overwritten next.
        if (page->fillAreas.colors.size() <= size_t(i))
            page->fillAreas.colors.resize(size_t(i) + 1, 0xFFFFFF);
        page->fillAreas.colors[size_t(i)] = roles.inputHost->GetBackgroundColor();
        roles.canvas.Repaint(false);
        m_input.Session().CommitChange(false);
        roles.canvas.UpdateView();
        return;
    }
}

void CQVXFillTool::Leave(EQVXToolExit how)
{
    EndTool(WM_QVX_ENDCOLORTOOL, how);
}

// ----- Hand -----------------------------------------------------------------------------

void CQVXHandTool::Press(POINT point, Qt::KeyboardModifiers /*modifiers*/)
{
    m_grabbing = true;
    m_last = point;
    const QCursor grab = QVXMakeResourceCursor(QVXCURSOR_HAND_GRAB);
    m_input.Roles().canvas.SetDragCursor(&grab);
}

bool CQVXHandTool::Drag(POINT point)
{
    if (!m_grabbing)
        return false;
    // PanBy gets the address of m_last, the point stored by Press, so it can carry the last
    // position from move to move.
    m_input.PanBy(point, &m_last, true);
    return true;
}

void CQVXHandTool::Leave(EQVXToolExit how)
{
    EndTool(WM_QVX_ENDHANDTOOL, how);
}

bool CQVXHandTool::Wheel(int delta)
{
    if (m_input.Session().Page()) {
        IQVXViewport& view = m_input.Roles().viewport;
        const double now = view.GetZoom();
        // The step is cut at the limits: 3.9 goes to 4.0 and 0.3 to 0.2. A delta of zero counts as
        // zooming out.
        const double zoom = delta > 0 ? std::min(4.0, now + 0.2) : std::max(0.2, now - 0.2);
        view.ZoomTo(zoom, POINT{-1, -1});
    }
    // The wheel is taken even with no page, so the view does not scroll under this tool.
    return true;
}

void CQVXHandTool::QueryCursor(SQVXCursorQuery& query, POINT /*point*/) const
{
    // This replaces the drag state the tool input filled in; without a grab the query stays as it
    // came.
    if (m_grabbing)
        query.dragState = QVXDRAG_BAND;
}
