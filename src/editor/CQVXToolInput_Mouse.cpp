// What the left and right buttons, a double click and a move do before and
// after the frame's tool's object takes them: the press's focus, the new
// shape's release, the right press's click selection and the move's trimming,
// hand, band, shape tracking and feedback.

#include "editor/CQVXToolInput.h"

#include "editor/CQVXPageSession.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXShapeDrawingView.h"
#include "editor/QVXDragStates.h"
#include "editor/tools/CQVXPageTools.h"
#include "model/CQVXLayerManager.h"
#include "model/ObjectLock.h"

namespace {

// Explanation objects count as locked outside template editing.
bool IsExplanationLocked(const CKD_LayerObjBase& object) { return IsObjectLocked(object); }

}  // namespace

// ----- Left button ---------------------------------------------------------------

void CQVXToolInput::OnLButtonDown(POINT point, Qt::KeyboardModifiers modifiers)
{
    // While text is being edited the press is dropped before TakeFocus, so the focus stays where
    // it is and m_pressed keeps its old tool.
    if (m_roles.canvas.GetDragState() == QVXDRAG_TEXTEDIT)
        return;
    m_roles.shapes.TakeFocus();
    if (!m_session.Page())
        return;
    m_pressed = &ToolFor(CurrentTool());
    m_pressed->Press(point, modifiers);
}

void CQVXToolInput::OnLButtonUp(POINT point, Qt::KeyboardModifiers modifiers)
{
    // A new shape's release goes to the shape drag and the tool never sees it. The second half
    // covers a press that has set a start while the drag state is still QVXDRAG_NONE.
    if (m_roles.canvas.GetDragState() == QVXDRAG_NEWSHAPE ||
        (m_roles.canvas.GetDragState() == QVXDRAG_NONE && m_drags.shapes->HasStart())) {
        m_drags.shapes->End(point, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier));
        return;
    }
    ToolFor(CurrentTool()).Release(point, modifiers);
}

void CQVXToolInput::OnLButtonDblClk(POINT point)
{
    m_roles.shapes.TakeFocus();
    if (m_session.Page())
        ToolFor(CurrentTool()).DoubleClick(point);
}

// ----- Right button -------------------------------------------------------------

void CQVXToolInput::OnRButtonDown(POINT point, Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = m_session.Page();
    CQVXPageTool& tool = ToolFor(CurrentTool());
    // A press with Ctrl held, without a page or during a drag changes no selection; it only
    // reaches tool.Leave below.
    if (page && m_roles.canvas.GetDragState() == QVXDRAG_NONE && !modifiers.testFlag(Qt::ControlModifier)) {
        int h = -1;
        // Walks from the highest index down, so of several overlapping objects the one with the
        // highest index wins. A miss leaves h at -1, and the lookup below then relies on
        // GetObjectAt giving null for -1.
        for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
            if (m_session.HitTestObjectOrGroup(i, point)) {
                h = i;
                break;
            }
        }
        int target = h;
        bool throughLocked = false;
        const CKD_LayerObjBase* hit = page->GetObjectAt(h);
        // A locked hit may cover the current object, so a second search asks object by object and
        // only its first hit counts. With locked object 5 over current object 2, target becomes 2
        // if the search meets 2 first; if it meets 4 first, target stays 5.
        if (hit && h != m_session.GetCurrentObjectIndex() && IsExplanationLocked(*hit)) {
            for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
                if (m_session.HitTestObject(i, point, true)) {
                    if (i == m_session.GetCurrentObjectIndex()) {
                        target = i;
                        throughLocked = true;
                    }
                    break;
                }
            }
        }
        // Only a target that is already selected is made current, and this happens before
        // ClickSelect looks at the selection.
        if (target >= 0 && m_session.IsObjectSelected(target))
            m_session.WriteCurrentObject(target);
        m_session.ClickSelect(point, false, true, throughLocked, false);
    }
    tool.Leave(EQVXToolExit::RightPress);
}

// ----- Moves -----------------------------------------------------------------------

void CQVXToolInput::OnMouseMove(POINT point, Qt::KeyboardModifiers modifiers)
{
    // The order sets who owns the move: a running trim takes it whole, then the hand. Neither goes
    // on to hovering, edge scrolling or feedback.
    if (m_drags.trim->IsRunning()) {
        m_drags.trim->Step(point, modifiers);
        return;
    }
    if (m_hand->Drag(point))
        return;
    m_drags.trim->UpdateHover(point, IsDragRunning());
    AutoScrollAtEdge(QPointF(point.x, point.y), false);
    // The band gets the point clamped to the client area, while shape tracking gets it as it came.
    if (m_roles.canvas.GetDragState() == QVXDRAG_BAND)
        UpdateBandSelection(m_roles.canvas.ClampToClient(point));
    else if (m_roles.canvas.GetDragState() == QVXDRAG_NONE || m_roles.canvas.GetDragState() == QVXDRAG_NEWSHAPE)
        m_drags.shapes->Track(point, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier));
    m_roles.canvas.DrawDragFeedback(m_roles.canvas.ClampToClient(point));
    OnSetCursor(point, modifiers);
}
