// Keys and the wheel: the arrows go to the keyboard edits, Delete, Escape
// (which leaves the frame's tool), Ctrl+B, and wheel scaling of the image
// under the pointer (one state 500 ms after the last step).

#include "editor/CQVXToolInput.h"

#include "editor/CQVXPageEdits.h"
#include "editor/CQVXPageObjectCommands.h"
#include "editor/CQVXPageSession.h"
#include "editor/CQVXRectTracker.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXInputHost.h"
#include "editor/IQVXKeyEditView.h"
#include "editor/IQVXTrackerSet.h"
#include "editor/IQVXViewFrame.h"
#include "editor/IQVXViewport.h"
#include "editor/ImageScaleSteps.h"
#include "editor/QVXDragStates.h"
#include "editor/tools/CQVXPageTool.h"
#include "model/CQVXBox.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/ImageCover.h"
#include "model/ObjectLock.h"
#include "model/TQVXSelChangeInfo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxMagnification = 100.0;

}  // namespace

// ----- Keys ---------------------------------------------------------------------------

void CQVXToolInput::PreTranslateKey(int key, Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = m_session.Page();
    if (key == Qt::Key_Escape) {
        ToolFor(CurrentTool()).Leave(EQVXToolExit::EscapeKey);
        return;
    }
    if (key == Qt::Key_B && modifiers.testFlag(Qt::ControlModifier) && page) {
        std::vector<TQVXLayerObjWithIndex> selected;
        page->GetSelectedObjects(m_session.GetSelection(), selected);
        // One selected object outside any group is enough to go on; a selection made up only of
        // grouped objects stops here.
        const bool anyFree = std::any_of(selected.begin(), selected.end(), [&](const TQVXLayerObjWithIndex& e) {
            return e.object && page->FindGroupOfObject(e.object) < 0;
        });
        // The first selected object alone decides, and it must be a box with a template box.
        auto* box = selected.empty() ? nullptr : dynamic_cast<CQVX_LayerObject_Box*>(selected.front().object);
        if (!anyFree || !box || !box->templateBox)
            return;
        const bool movable = box->templateBox->movable != 0;
        // The command runs only when the box is not yet in the state asked for: Ctrl+B on a
        // movable box, Ctrl+Shift+B on an unmovable one. The other two combinations do nothing.
        if (modifiers.testFlag(Qt::ShiftModifier) != movable)
            m_session.ObjectCommands().OnFixBox();
    }
}

bool CQVXToolInput::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // While the text editor is open no key is taken here, so Delete and the arrows cannot act on
    // the selected objects behind it.
    if (m_roles.canvas.GetDragState() == QVXDRAG_TEXTEDIT)
        return false;
    if (CQVXKeyboardEdits::IsArrow(key)) {
        m_drags.keys->PressArrow(key, modifiers);
        return true;
    }
    if (key == Qt::Key_Delete) {
        m_session.Edits().DeleteSelectedObjects();
        m_roles.canvas.SetDragState(QVXDRAG_NONE);
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (m_roles.canvas.GetDragState() == QVXDRAG_NEWSHAPE) {
            m_drags.shapes->Remove();
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Shift || key == Qt::Key_Control) {
        // The cursor over a handle may depend on these modifiers. The key itself is reported as
        // not taken.
        RefreshHandleCursor(modifiers);
        return false;
    }
    return false;
}

void CQVXToolInput::RefreshHandleCursor(Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page || !m_session.GetSelection().Any())
        return;
    const POINT point = m_roles.canvas.GetPointerPoint();
    const RECT area = m_roles.viewport.GetClientArea();
    // A pointer outside the client area is over no handle, so its cursor is left alone.
    if (point.x < area.left || point.x >= area.right || point.y < area.top || point.y >= area.bottom)
        return;
    const CKD_LayerObjBase* current = page->GetObjectAt(m_session.GetCurrentObjectIndex());
    // The index may name no object, or one whose tracker is of another kind; the cast then gives
    // null and nothing is refreshed.
    auto* tracker = dynamic_cast<CQVXRectTracker*>(m_roles.trackers.GetTracker(m_session.GetCurrentObjectIndex()));
    if (!current || !tracker)
        return;
    const int hit = tracker->HitTest(point);
    // Hits 0 to 9 go on, apart from the move handle below.
    if (hit < 0 || hit >= 10)
        return;
    // The move handle keeps its cursor.
    if (hit == 8)
        return;
    OnSetCursor(point, modifiers);
}

// ----- The wheel and the scale step --------------------------------------------------------

bool CQVXToolInput::OnMouseWheel(int delta, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::AltModifier))
        return false;
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return false;
    // The two steps are not exact inverses: one up and one down takes 1.0 to 1.1 and then to 0.99.
    const double factor = delta > 0 ? 1.1 : 0.9;
    const int hover = m_drags.trim->HoverBox();
    // The hover index may be -1 or left over from before objects were removed, so it is checked
    // against the current count.
    if (hover < 0 || hover >= page->GetObjectCountEx(true))
        return false;
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(hover));
    if (!box || IsObjectLocked(*box))
        return false;
    // Has to be read before the magnification changes, since the recentring below needs the
    // image's old place.
    const CKD_RectW before = box->GetImageRect(true);
    const double oldX = box->magnificationX;
    const double oldY = box->magnificationY;
    box->magnificationX *= factor;
    box->magnificationY *= factor;
    // A step that would make the image too small is undone on both axes. The rest still runs, and
    // the wheel counts as taken.
    if (QVXIsBelowScaleLimit(*box)) {
        box->magnificationX = oldX;
        box->magnificationY = oldY;
    }
    // A step from 95 would reach 104.5 and ends at 100 instead.
    if (box->magnificationX > kMaxMagnification || box->magnificationY > kMaxMagnification)
        box->magnificationX = box->magnificationY = kMaxMagnification;
    // Recentring comes first and clamping last, so the limits on the offset win over keeping the
    // centre. The rectangle is read anew because recentring may have moved the image.
    QVXKeepBoxCentreInImage(*box, before);
    CKD_RectW image = box->GetImageRect(true);
    box->ClampImageOffset(image);
    m_roles.frame.PostViewChanged(QVXVIEWCHANGE_COMMITTED, m_session.MakeChangeInfo(false));
    m_roles.canvas.Repaint(false);
    // Each step starts the wait afresh, so a quick run of wheel steps is gathered into one instead
    // of being recorded one by one.
    m_roles.keys.RestartWheelTimer();
    return true;
}

