// Keys and the wheel in the page view: the arrows go to the keyboard edits,
// Delete, Escape, Ctrl+B, and wheel scaling of the image under the pointer
// (one state 500 ms after the last step).

#include "editor/CQVXImageWnd.h"
#include "editor/CQVXPageEdits.h"
#include "editor/CQVXPageObjectCommands.h"

#include "editor/CQVXKeyboardEdits.h"
#include "editor/CQVXRectTracker.h"
#include "editor/CQVXShapeDrawing.h"
#include "editor/CQVXTrimDrag.h"
#include "editor/IQVXInputHost.h"
#include "editor/IQVXViewFrame.h"
#include "editor/ImageScaleSteps.h"
#include "editor/PageCursor.h"
#include "editor/QVXTools.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/ImageCover.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Geometry.h"

#include <QCursor>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Routes keys and wheel steps to the edits that carry them out, and caps the scale the wheel can
// reach. PreTranslateKey handles what belongs to the current tool, and Ctrl+B; OnKeyDown handles
// what belongs to the page and returns true only for keys it used up. Both read m_nDragState, so
// that a key does not cut into a drag it has no part in. OnMouseWheel changes the hovered box at
// once and leaves the history state to a timer.
constexpr double kMaxMagnification = 100.0;

}  // namespace

// ----- Keys ---------------------------------------------------------------------------

void CQVXImageWnd::PreTranslateKey(int key, Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = Page();
    if (key == Qt::Key_Escape) {
        const int tool = QVXCurrentTool(m_pInputHost);
        auto post = [this](UINT message) {
            if (m_pInputHost)
                m_pInputHost->PostFrameMessage(message);
        };
        // The tool number picks the message that ends the tool. The zoom, colour and hand branches
        // also end a drag in progress, while tools 1 to 4 react only when none runs; a new shape
        // being drawn is left to the Escape branch of OnKeyDown.
        if (tool == 5 || tool == 6) {
            EndToolDrags();
            post(WM_QVX_ENDZOOMTOOL);
        } else if (tool == 7) {
            EndToolDrags();
            post(WM_QVX_ENDCOLORTOOL);
        } else if (tool >= 1 && tool <= 3 && m_nDragState == QVXDRAG_NONE) {
            post(WM_QVX_ENDSHAPETOOL);
            m_session.SelectLayerObject(-1, false);
        } else if (tool == 4 && m_nDragState == QVXDRAG_NONE) {
            post(WM_QVX_ENDTEXTTOOL);
            m_session.SelectLayerObject(-1, false);
        } else if (tool == QVXTOOL_HAND) {
            EndToolDrags();
            post(WM_QVX_ENDHANDTOOL);
        }
        return;
    }
    if (key == Qt::Key_B && modifiers.testFlag(Qt::ControlModifier) && page) {
        std::vector<TQVXLayerObjWithIndex> selected;
        page->GetSelectedObjects(m_selection, selected);
        // At least one selected object must lie outside every group, and the first selected object
        // must be a box with a template box; that first one decides for the rest.
        const bool anyFree = std::any_of(selected.begin(), selected.end(), [&](const TQVXLayerObjWithIndex& e) {
            return e.object && page->FindGroupOfObject(e.object) < 0;
        });
        auto* box = selected.empty() ? nullptr : dynamic_cast<CQVX_LayerObject_Box*>(selected.front().object);
        if (!anyFree || !box || !box->templateBox)
            return;
        const bool movable = box->templateBox->movable != 0;
        // Plain Ctrl+B acts only on a movable box and Ctrl+Shift+B only on a fixed one. Pressing
        // the same combination again therefore does not flip the box back.
        if (modifiers.testFlag(Qt::ShiftModifier) != movable)
            m_session.ObjectCommands().OnFixBox();
    }
}

bool CQVXImageWnd::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // While text is edited in place, no key is taken here, so arrows and Delete stay with the
    // text.
    if (m_nDragState == QVXDRAG_TEXTEDIT)
        return false;
    if (CQVXKeyboardEdits::IsArrow(key)) {
        m_keyEdits->PressArrow(key, modifiers);
        return true;
    }
    if (key == Qt::Key_Delete) {
        m_session.Edits().DeleteSelectedObjects();
        m_nDragState = QVXDRAG_NONE;
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (m_nDragState == QVXDRAG_NEWSHAPE) {
            m_shapes->Remove();
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Shift || key == Qt::Key_Control) {
        // The modifiers can change what a handle does, so the cursor is refreshed, but false lets
        // the key travel on.
        RefreshHandleCursor(modifiers);
        return false;
    }
    return false;
}

void CQVXImageWnd::RefreshHandleCursor(Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = Page();
    if (!page || !m_selection.Any())
        return;
    // A key press carries no pointer position, so it is read from the global cursor. Right and
    // bottom of the view area count as outside.
    const POINT point = ToPOINT(viewport()->mapFromGlobal(QCursor::pos()));
    RECT area;
    GetViewClientRect(&area, true);
    if (point.x < area.left || point.x >= area.right || point.y < area.top || point.y >= area.bottom)
        return;
    const CKD_LayerObjBase* current = page->GetObjectAt(m_nCurrentObject);
    auto* tracker = dynamic_cast<CQVXRectTracker*>(GetTracker(m_nCurrentObject));
    if (!current || !tracker)
        return;
    const int hit = tracker->HitTest(point);
    // Hits 0 to 9 are handles; with 8 taken out below, 0 to 7 and 9 get a new cursor.
    if (hit < 0 || hit >= 10)
        return;
    // The move handle keeps its cursor.
    if (hit == 8)
        return;
    OnSetCursor(point, modifiers);
}

// ----- The wheel and the scale step --------------------------------------------------------

bool CQVXImageWnd::OnMouseWheel(int delta, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::AltModifier))
        return false;
    CQVXLayerManager* page = Page();
    if (!page)
        return false;
    // The steps multiply, so one up and one down give 1.1 * 0.9 = 0.99 of the old scale, not
    // exactly the old one.
    const double factor = delta > 0 ? 1.1 : 0.9;
    if (QVXCurrentTool(m_pInputHost) == QVXTOOL_HAND) {
        // The zoom moves by 0.2 and stays between 0.2 and 4.0: a step up from 3.9 stops at 4.0.
        const double zoom = delta > 0 ? std::min(4.0, m_dZoom + 0.2) : std::max(0.2, m_dZoom - 0.2);
        SetZoom(zoom, POINT{-1, -1});
    }
    const int hover = m_trimDrag->HoverBox();
    if (hover < 0 || hover >= page->GetObjectCountEx(true))
        return false;
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(hover));
    if (!box || IsObjectLocked(*box))
        return false;
    // This rect has to be read before the magnification changes, as the centring below compares
    // against it.
    const CKD_RectW before = box->GetImageRect(true);
    const double oldX = box->magnificationX;
    const double oldY = box->magnificationY;
    box->magnificationX *= factor;
    box->magnificationY *= factor;
    // A step that would make the image too small is taken back on both axes.
    if (QVXIsBelowScaleLimit(*box)) {
        box->magnificationX = oldX;
        box->magnificationY = oldY;
    }
    // Passing the cap on either axis sets both to it: 95 on both would become 104.5 and ends at
    // 100.
    if (box->magnificationX > kMaxMagnification || box->magnificationY > kMaxMagnification)
        box->magnificationX = box->magnificationY = kMaxMagnification;
    QVXKeepBoxCentreInImage(*box, before);
    // The rect is read again because scaling and centring have both changed it; the offset is
    // clamped against the new one.
    CKD_RectW image = box->GetImageRect(true);
    box->ClampImageOffset(image);
    m_frame.PostViewChanged(QVXVIEWCHANGE_COMMITTED, m_session.MakeChangeInfo(false));
    InvalidateComposition();
    viewport()->update();
    RestartWheelTimer();
    return true;
}

