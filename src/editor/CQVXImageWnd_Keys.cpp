// Keyboard and wheel editing of the page view: arrow-key moves committed when
// the last arrow key is released, Ctrl+arrow image pans, Delete, Escape,
// Ctrl+B, wheel scaling of the image under the pointer (one state 500 ms
// after the last step) and the frame's one-percent scale step.

#include "editor/CQVXImageWnd.h"
#include "editor/CQVXPageEdits.h"
#include "editor/CQVXPageObjectCommands.h"

#include "editor/CQVXRectTracker.h"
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
#include "model/IModelEditorState.h"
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

constexpr double kPi = 3.1415926535;
constexpr double kMaxMagnification = 100.0;

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool Held(const std::vector<int>& held, int key) { return std::find(held.begin(), held.end(), key) != held.end(); }

// The arrow's direction with a held perpendicular arrow added: (sx, sy) in
// -1, 0, 1.
void ArrowDirection(int key, const std::vector<int>& held, int* sx, int* sy)
{
    *sx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    *sy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (*sx != 0)
        *sy = Held(held, Qt::Key_Down) ? 1 : Held(held, Qt::Key_Up) ? -1 : 0;
    else
        *sx = Held(held, Qt::Key_Right) ? 1 : Held(held, Qt::Key_Left) ? -1 : 0;
}

}  // namespace

double CQVXImageWnd::ArrowStep(bool large, bool horizontal) const
{
    const int dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : 0;
    switch (m_nRulerUnit) {
    case QVXUNIT_MILLIMETER:
        return std::trunc(ConvertToInternalLength(QVXUNIT_MILLIMETER, large ? 5000.0 : 500.0, dpi));
    case QVXUNIT_PIXEL:
        return std::trunc(ConvertToInternalLength(QVXUNIT_PIXEL, large ? 50000.0 : 5000.0, dpi));
    case QVXUNIT_PERCENT: {
        const double extent = m_session.GetPageSpec() ? (horizontal ? m_session.GetPageSpec()->pageWidth : m_session.GetPageSpec()->pageHeight) : 0.0;
        return extent * (large ? 0.01 : 0.001);
    }
    default:
        return std::trunc(ConvertToInternalLength(QVXUNIT_INCH, large ? 250.0 : 31.25, dpi));
    }
}

// ----- Keys ---------------------------------------------------------------------------

void CQVXImageWnd::PreTranslateKey(int key, Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = Page();
    if (key == Qt::Key_Escape) {
        const int tool = GetModelEditorState().GetToolMode();
        auto post = [this](UINT message) {
            if (m_pInputHost)
                m_pInputHost->PostFrameMessage(message);
        };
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
        const bool anyFree = std::any_of(selected.begin(), selected.end(), [&](const TQVXLayerObjWithIndex& e) {
            return e.object && page->FindGroupOfObject(e.object) < 0;
        });
        auto* box = selected.empty() ? nullptr : dynamic_cast<CQVX_LayerObject_Box*>(selected.front().object);
        if (!anyFree || !box || !box->templateBox)
            return;
        const bool movable = box->templateBox->movable != 0;
        if (modifiers.testFlag(Qt::ShiftModifier) != movable)
            m_session.ObjectCommands().OnFixBox();
    }
}

bool CQVXImageWnd::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (m_nDragState == QVXDRAG_TEXTEDIT)
        return false;
    if (IsArrow(key)) {
        if (!Held(m_heldArrows, key))
            m_heldArrows.push_back(key);
        MoveArrowSelection(key, modifiers);
        return true;
    }
    if (key == Qt::Key_Delete) {
        m_session.Edits().DeleteSelectedObjects();
        m_nDragState = QVXDRAG_NONE;
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (m_nDragState == QVXDRAG_NEWSHAPE) {
            RemoveNewShape();
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Shift || key == Qt::Key_Control) {
        RefreshHandleCursor(modifiers);
        return false;
    }
    return false;
}

void CQVXImageWnd::MoveArrowSelection(int key, Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    const bool large = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    int sx = 0;
    int sy = 0;
    ArrowDirection(key, m_heldArrows, &sx, &sy);
    const double dx = sx * ArrowStep(large, true);
    const double dy = sy * ArrowStep(large, false);
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_selection, selected);
    std::vector<int> groups;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        CKD_LayerObjBase* object = entry.object;
        if (!object || IsObjectLocked(*object))
            continue;
        const int group = page->FindGroupOfObject(object);
        if (ctrl) {
            if (group >= 0 && m_session.IsGroupTrackedAsWhole(object)) {
                if (std::find(groups.begin(), groups.end(), group) != groups.end())
                    continue;
                groups.push_back(group);
                std::vector<CKD_LayerObjBase*> members;
                if (const CQVXGroupObject* g = page->GetGroupAt(group))
                    g->CollectMembers(members);
                for (CKD_LayerObjBase* member : members)
                    if (dynamic_cast<CQVX_LayerObject_Box*>(member))
                        MoveImageInBox(member, key, large);
            } else if (dynamic_cast<CQVX_LayerObject_Box*>(object)) {
                MoveImageInBox(object, key, large);
            }
            continue;
        }
        if (group >= 0) {
            if (std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(group);
            continue;
        }
        if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(object)) {
            line->beginX += dx;
            line->beginY += dy;
            line->endX += dx;
            line->endY += dy;
            line->rect.Offset(dx, dy);
            m_session.KeepLineOnPage(line);
            continue;
        }
        if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object)) {
            if (!box->templateBox || !box->templateBox->movable)
                continue;
        }
        object->rect.Offset(dx, dy);
        m_session.KeepObjectOnPage(object);
    }
    if (!ctrl) {
        for (int group : groups) {
            CQVXGroupObject* g = page->GetGroupAt(group);
            if (!g)
                continue;
            std::vector<CKD_LayerObjBase*> members;
            g->CollectMembers(members);
            if (members.empty())
                continue;
            const CKD_LayerSelection set = m_session.GetGroupMemberSet(members.front());
            int count = 0;
            if (!page->MoveSelection(set, CKD_PointW(dx, dy), std::nullopt, &count))
                return;
            m_session.KeepGroupOnPage(page->GetGroupAt(group));
        }
    }
    UpdateTrackerRects();
    InvalidateComposition();
    viewport()->repaint();
}

void CQVXImageWnd::MoveImageInBox(CKD_LayerObjBase* object, int key, bool shift)
{
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object);
    if (!box)
        return;
    const int dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : 0;
    const int unit = m_nRulerUnit;
    // Whole thousandths of the ruler unit, then whole internal units.
    const double inUnit = std::trunc(ConvertFromInternalLength(unit, shift ? 5000.0 : 500.0, dpi));
    const double step = std::trunc(ConvertToInternalLength(unit, inUnit, dpi));
    int sx = 0;
    int sy = 0;
    ArrowDirection(key, m_heldArrows, &sx, &sy);
    double dx = sx * step;
    double dy = sy * step;
    if (box->mirror & 1)
        dx = -dx;
    if (box->mirror & 16)
        dy = -dy;
    if (box->angle != 0.0) {
        const double r = -box->angle * kPi / 180.0;
        const double x = std::cos(r) * dx - std::sin(r) * dy;
        const double y = std::sin(r) * dx + std::cos(r) * dy;
        dx = x;
        dy = y;
    }
    CKD_RectW image = box->GetImageRect(true);
    const CKD_RectW band = GetImageCoverBounds(box->GetFrameArea(), image);
    image.Offset(dx, dy);
    QVXSetImageRectOf(*box, QVXClampIntoBand(image, band));
}

void CQVXImageWnd::OnKeyUp(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    // A repeat arrives as a release and a press: the key is still held.
    if (autoRepeat)
        return;
    const bool arrow = IsArrow(key);
    if (arrow)
        m_heldArrows.erase(std::remove(m_heldArrows.begin(), m_heldArrows.end(), key), m_heldArrows.end());
    const bool lastArrow = arrow && m_heldArrows.empty();
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    const bool ctrlHeld = modifiers.testFlag(Qt::ControlModifier) && key != Qt::Key_Control;
    bool commit = false;
    bool refresh = false;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_selection, selected);
    for (const TQVXLayerObjWithIndex& entry : selected) {
        if (!entry.object || IsObjectLocked(*entry.object))
            continue;
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(entry.object);
        if (ctrlHeld && !box)
            continue;
        if (box) {
            if (!box->templateBox)
                continue;
            if (!box->templateBox->movable) {
                if (key == Qt::Key_Control)
                    commit = true;
                else if (ctrlHeld && (key == Qt::Key_Shift || lastArrow))
                    commit = true;
                continue;
            }
            if (lastArrow)
                commit = true;
            else if (key == Qt::Key_Shift || key == Qt::Key_Control)
                refresh = true;
            continue;
        }
        if (lastArrow)
            commit = true;
    }
    if (refresh)
        RefreshHandleCursor(modifiers);
    if (commit)
        m_session.CommitChange(false);
}

void CQVXImageWnd::RefreshHandleCursor(Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = Page();
    if (!page || !m_selection.Any())
        return;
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
    const double factor = delta > 0 ? 1.1 : 0.9;
    if (GetModelEditorState().GetToolMode() == QVXTOOL_HAND) {
        const double zoom = delta > 0 ? std::min(4.0, m_dZoom + 0.2) : std::max(0.2, m_dZoom - 0.2);
        SetZoom(zoom, POINT{-1, -1});
    }
    if (m_nHitObject < 0 || m_nHitObject >= page->GetObjectCountEx(true))
        return false;
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(m_nHitObject));
    if (!box || IsObjectLocked(*box))
        return false;
    const CKD_RectW before = box->GetImageRect(true);
    const double oldX = box->magnificationX;
    const double oldY = box->magnificationY;
    box->magnificationX *= factor;
    box->magnificationY *= factor;
    if (QVXIsBelowScaleLimit(*box)) {
        box->magnificationX = oldX;
        box->magnificationY = oldY;
    }
    if (box->magnificationX > kMaxMagnification || box->magnificationY > kMaxMagnification)
        box->magnificationX = box->magnificationY = kMaxMagnification;
    QVXKeepBoxCentreInImage(*box, before);
    CKD_RectW image = box->GetImageRect(true);
    box->ClampImageOffset(image);
    m_frame.PostViewChanged(QVXVIEWCHANGE_COMMITTED, m_session.MakeChangeInfo(false));
    InvalidateComposition();
    viewport()->update();
    RestartWheelTimer();
    return true;
}

void CQVXImageWnd::StepImageScale(bool up)
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_selection, selected);
    std::vector<int> groupsDone;
    bool restart = false;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        if (!entry.object)
            continue;
        std::vector<CKD_LayerObjBase*> boxes;
        const int group = page->FindGroupOfObject(entry.object);
        CQVXGroupObject* g = group >= 0 ? page->GetGroupAt(group) : nullptr;
        if (g) {
            if (std::find(groupsDone.begin(), groupsDone.end(), group) != groupsDone.end())
                continue;
            groupsDone.push_back(group);
            if (g->pickedMembers.size() == 1)
                g->CollectMembers(boxes);
            else
                boxes.push_back(entry.object);
        } else {
            boxes.push_back(entry.object);
        }
        for (CKD_LayerObjBase* object : boxes) {
            auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object);
            if (!box || !box->hasImage || (!box->picture && !QFileInfo::exists(box->path)))
                continue;
            if (box->lockValue || box->description)
                continue;
            const CKD_RectW before = box->GetImageRect(true);
            const double oldX = box->magnificationX;
            const double oldY = box->magnificationY;
            box->magnificationX += up ? 0.01 : -0.01;
            box->magnificationY += up ? 0.01 : -0.01;
            bool limited = false;
            if (QVXIsBelowScaleLimit(*box)) {
                box->magnificationX = oldX;
                box->magnificationY = oldY;
                limited = true;
            }
            if (box->magnificationX > kMaxMagnification || box->magnificationY > kMaxMagnification) {
                box->magnificationX = box->magnificationY = kMaxMagnification;
                limited = true;
            }
            if (limited) {
                QVXKeepImageCentre(*box, before);
                m_session.CommitChange(false);
                // The working copy was taken again: its objects are new.
                restart = true;
                break;
            }
            QVXKeepBoxCentreInImage(*box, before);
            CKD_RectW image = box->GetImageRect(true);
            box->ClampImageOffset(image);
        }
        if (restart)
            break;
    }
    // A run of unlimited steps becomes one state, as the wheel's does.
    if (!restart)
        RestartWheelTimer();
    m_frame.PostViewChanged(QVXVIEWCHANGE_COMMITTED, m_session.MakeChangeInfo(false));
    InvalidateComposition();
    viewport()->update();
}
