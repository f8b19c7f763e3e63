// What the left and right buttons, a double click and a move do with each of
// the frame's tools: the click selection and the drags a press starts with
// the select tool, the shape and text tools, the zoom clicks and rectangle,
// the hand and the background colour.

#include "editor/CQVXToolInput.h"

#include "editor/CQVXPageEffects.h"
#include "editor/CQVXPageSession.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXGuideDragView.h"
#include "editor/IQVXInputHost.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXSelectionDragView.h"
#include "editor/IQVXShapeDrawingView.h"
#include "editor/IQVXToolFeedback.h"
#include "editor/IQVXViewport.h"
#include "editor/PageCursor.h"
#include "editor/QVXDragStates.h"
#include "editor/QVXTools.h"
#include "editor/SQVXPageOperations.h"
#include "model/CQVXGroupObject.h"
#include "model/TQVXGuideLineSet.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ObjectLock.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Geometry.h"
#include "shared/NumericUtils.h"
#include "ui/UiServices.h"

#include <QCursor>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kInsideCode = 8;
constexpr int kMsgTooManyObjects = 30007;
constexpr UINT kCommandPropSize = 32917;
constexpr double kZoomStep = 0.2;
constexpr double kZoomMax = 4.0;
constexpr double kZoomMin = 0.2;

// Explanation objects count as locked outside template editing.
bool IsExplanationLocked(const CKD_LayerObjBase& object) { return IsObjectLocked(object); }

}  // namespace

// ----- Left button ---------------------------------------------------------------

void CQVXToolInput::OnLButtonDown(POINT point, Qt::KeyboardModifiers modifiers)
{
    if (m_roles.canvas.GetDragState() == QVXDRAG_TEXTEDIT)
        return;
    m_pendingClick = SPendingClick();
    m_roles.shapes.TakeFocus();
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    const CKD_PointW p = m_roles.canvas.ClientToPage(point.x, point.y);
    const int tool = CurrentTool();
    switch (tool) {
    case QVXTOOL_SELECT:
        break;
    case 1:
    case 2:
    case QVXTOOL_LINE:
        if (tool == QVXTOOL_LINE && m_roles.inputHost)
            m_roles.inputHost->SendFrameCommand(kCommandPropSize);
        m_drags.shapes->Begin(point);
        return;
    case QVXTOOL_TEXT:
        m_session.SelectLayerObject(-1, false);
        if (page->GetObjectCountEx(true) < page->GetMaxObjectCount()) {
            m_drags.shapes->EditText(point, true, -1);
        } else {
            if (IUiServices* ui = GetUiServices())
                ui->ShowMessage(kMsgTooManyObjects, MB_OK);
            m_roles.canvas.SetDragState(QVXDRAG_NONE);
            if (m_roles.inputHost)
                m_roles.inputHost->ReturnToSelectTool();
        }
        return;
    case QVXTOOL_ZOOM:
    case QVXTOOL_ZOOMOUT:
        BeginBand(QVXDRAG_ZOOMRECT, p);
        return;
    case QVXTOOL_BACKCOLOR:
        PaintFillArea(p);
        return;
    case QVXTOOL_HAND:
        m_bHandPanning = true;
        m_ptHandLast = point;
        {
            const QCursor grab = QVXMakeResourceCursor(QVXCURSOR_HAND_GRAB);
            m_roles.canvas.SetDragCursor(&grab);
        }
        return;
    default:
        return;
    }

    // The select tool: guide lines, the ruler corner, trimming, objects.
    int trackerHit = -1;
    const bool onTracker = HitTestSelectionTrackers(point, &trackerHit);
    if (!onTracker || trackerHit == kInsideCode) {
        auto guideCount = [this] {
            const TQVXGuideLineSet* guides = m_roles.guides.GetGuideLines();
            return guides ? int(guides->lines.size()) : 0;
        };
        const int guidesBefore = guideCount();
        const int guide = m_drags.guides->HitTest(point, true);
        if (guide >= 0) {
            m_drags.guides->BeginGuide(guide, guideCount() > guidesBefore);
            return;
        }
    }
    const QSize ruler = m_roles.guides.GetRulerSize();
    if (m_roles.guides.IsRulerShown() && point.x >= 0 && point.y >= 0 && point.x <= ruler.width() &&
        point.y <= ruler.height()) {
        m_drags.guides->BeginRulerOrigin();
        return;
    }
    if (m_drags.trim->Begin(point))
        return;

    // Click selection.
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    int h = -1;
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        if (m_session.HitTestObjectOrGroup(i, point)) {
            h = i;
            break;
        }
    }
    const int c = m_session.GetCurrentObjectIndex();
    bool throughLocked = false;
    bool toAttributes = false;  // straight to the attributes (Ctrl)
    auto noteClicked = [&](int index) {
        const int group = m_session.GroupOfIndex(index);
        for (int g = 0; g < page->GetGroupCount(); ++g) {
            CQVXGroupObject* each = page->GetGroupAt(g);
            if (!each)
                continue;
            if (g == group)
                each->pickedMembers.push_back(DWORD(index));
            else
                each->pickedMembers.clear();
        }
    };
    const CKD_LayerObjBase* current = page->GetObjectAt(c);
    if (h == c && current) {
        if (IsExplanationLocked(*current)) {
            int under = -1;
            for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
                if (m_session.HitTestObject(i, point, true)) {
                    under = i;
                    break;
                }
            }
            if (under >= 0 && !ctrl) {
                m_roles.feedback.SetCurrentObject(under);
                m_session.SelectLayerObject(under, false);
                throughLocked = true;
            } else if (ctrl) {
                toAttributes = true;
            }
        } else {
            if (m_session.GroupOfIndex(c) >= 0)
                noteClicked(c);
            toAttributes = ctrl;
        }
    } else if (ctrl) {
        toAttributes = true;
    } else {
        int selectedCount = 0;
        for (int i = 0; i < page->GetObjectCount(); ++i)
            selectedCount += m_session.IsObjectSelected(i) ? 1 : 0;
        if (!(onTracker && selectedCount == 1))
            m_roles.feedback.SetCurrentObject(h);
        if (m_session.GroupOfIndex(m_session.GetCurrentObjectIndex()) >= 0) {
            noteClicked(m_session.GetCurrentObjectIndex());
        } else {
            for (int g = 0; g < page->GetGroupCount(); ++g)
                if (CQVXGroupObject* each = page->GetGroupAt(g))
                    each->pickedMembers.clear();
        }
        m_session.SelectLayerObject(m_session.GetCurrentObjectIndex(), false);
    }
    const bool notSelected = !toAttributes && !m_session.IsObjectSelected(m_session.GetCurrentObjectIndex());
    const CKD_LayerObjBase* attributes =
        throughLocked ? page->GetObjectAt(m_session.GetCurrentObjectIndex()) : m_session.GetObjectAtPoint(point);
    if (attributes)
        m_roles.settings.StoreLastObjectAttributes(attributes);

    int changed = 0;
    if (!notSelected && HitTestSelectionTrackers(point, nullptr)) {
        m_drags.selection->Begin(point, &changed, c);
        if (m_drags.selection->IsRunning() || IsPanning()) {
            m_pendingClick = SPendingClick{true, point, ctrl, throughLocked};
            return;
        }
    }
    m_session.ClickSelect(point, ctrl, false, changed != 0, throughLocked);
    if (!notSelected)
        return;
    // The press that selected an object starts its move at once when it
    // lies inside the object's tracker; anywhere else the band starts.
    int inside = -1;
    if (HitTestSelectionTrackers(point, &inside) && inside == kInsideCode) {
        m_drags.selection->Begin(point, &changed, m_session.GetCurrentObjectIndex());
        if (m_drags.selection->IsRunning())
            return;
    }
    BeginBand(QVXDRAG_BAND, p);
}

void CQVXToolInput::OnLButtonUp(POINT point, Qt::KeyboardModifiers modifiers)
{
    const int tool = CurrentTool();
    if (m_roles.canvas.GetDragState() == QVXDRAG_NEWSHAPE ||
        (m_roles.canvas.GetDragState() == QVXDRAG_NONE && m_drags.shapes->HasStart())) {
        m_drags.shapes->End(point, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier));
        return;
    }
    if (tool == QVXTOOL_ZOOM || tool == QVXTOOL_ZOOMOUT) {
        if (m_roles.canvas.GetDragState() == QVXDRAG_ZOOMRECT)
            EndZoomRect(point, modifiers);
        return;
    }
    if (m_roles.canvas.GetDragState() == QVXDRAG_ZOOMRECT)
        EndDragStates();
}

void CQVXToolInput::FinishPendingClick(bool dragChanged)
{
    const SPendingClick click = m_pendingClick;
    m_pendingClick = SPendingClick();
    if (!click.pending || !m_session.Page())
        return;
    // A drag that changed the page keeps its selection: the moved object
    // need not lie under the press point any more. (The history's length
    // tells nothing: a full history or one with undone steps keeps its
    // length when a change comes.)
    if (dragChanged)
        return;
    m_session.ClickSelect(click.point, click.ctrl, false, false, click.throughLocked);
}

void CQVXToolInput::EndZoomRect(POINT point, Qt::KeyboardModifiers modifiers)
{
    const bool banded = m_band.drawn;
    const CKD_RectW band = m_band.last;
    m_roles.canvas.SetDragState(QVXDRAG_NONE);
    m_band.Clear();
    if (!m_session.Page())
        return;
    IQVXViewport& view = m_roles.viewport;
    const double zoom = view.GetZoom();
    if (!banded) {
        bool in = CurrentTool() == QVXTOOL_ZOOM;
        if (modifiers.testFlag(Qt::AltModifier))
            in = !in;
        const double next = in ? std::min(kZoomMax, zoom + kZoomStep) : std::max(kZoomMin, zoom - kZoomStep);
        view.ZoomTo(next, point);
        return;
    }
    const double left = std::min(band.left, band.right);
    const double right = std::max(band.left, band.right);
    const double top = std::min(band.top, band.bottom);
    const double bottom = std::max(band.top, band.bottom);
    const double w = right - left;
    const double h = bottom - top;
    if (w <= 1.0 || h <= 1.0) {
        m_roles.feedback.UpdateView();
        return;
    }
    const RECT client = view.GetClientArea();
    const double W = RectWidth(client);
    const double H = RectHeight(client);
    double f = (H / W > h / w) ? W / w : H / h;
    double next = zoom * f;
    if (next >= kZoomMax) {
        next = kZoomMax;
        f = kZoomMax / zoom;
    }
    // The band's corner measured from the page before the zoom.
    const RECT page = m_roles.selectionView.GetPageRect();
    const double fromPageX = left - page.left;
    const double fromPageY = top - page.top;
    view.ZoomTo(next, POINT{page.left, page.top});
    if (!view.IsFitToWindow()) {
        double x = fromPageX * f;
        double y = fromPageY * f;
        if (H / W > h / w)
            y -= (H - h * f) / 2.0;
        else
            x -= (W - w * f) / 2.0;
        view.ScrollTo(std::max(0, TruncateToInt(x)), std::max(0, TruncateToInt(y)));
    }
    m_roles.feedback.UpdateView();
}

void CQVXToolInput::PaintFillArea(CKD_PointW p)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page || !m_roles.inputHost)
        return;
    // The last area lies on top.
    for (int i = int(page->fillAreas.rects.size()) - 1; i >= 0; --i) {
        const CKD_RectW& r = page->fillAreas.rects[size_t(i)];
        if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom)
            continue;
        if (page->fillAreas.colors.size() <= size_t(i))
            page->fillAreas.colors.resize(size_t(i) + 1, 0xFFFFFF);
        page->fillAreas.colors[size_t(i)] = m_roles.inputHost->GetBackgroundColor();
        m_roles.canvas.Repaint(false);
        m_session.CommitChange(false);
        m_roles.feedback.UpdateView();
        return;
    }
}

void CQVXToolInput::OnLButtonDblClk(POINT point)
{
    m_roles.shapes.TakeFocus();
    CQVXLayerManager* page = m_session.Page();
    if (!page || CurrentTool() != QVXTOOL_SELECT)
        return;
    int t = -1;
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        if (m_session.HitTestObjectOrGroup(i, point)) {
            t = i;
            break;
        }
    }
    CKD_LayerObjBase* object = page->GetObjectAt(t);
    if (!object)
        return;
    if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(object)) {
        if (text->locked)
            return;
        double x = text->rect.left;
        if (text->alignment == 1)
            x = (text->rect.left + text->rect.right) / 2.0;
        else if (text->alignment == 2)
            x = text->rect.right;
        const CKD_PointW at = m_roles.canvas.PageToClient(x, text->rect.top);
        m_drags.shapes->EditText(POINT{RoundToInt(at.x), RoundToInt(at.y)}, false, t);
        return;
    }
    if (CKD_LayerObjBase* under = m_session.GetObjectAtPoint(point))
        m_roles.operations.effects->OpenEffectDialog(0, under, true);
}

// ----- Right button -------------------------------------------------------------

void CQVXToolInput::OnRButtonDown(POINT point, Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = m_session.Page();
    const int tool = CurrentTool();
    if (page && m_roles.canvas.GetDragState() == QVXDRAG_NONE && !modifiers.testFlag(Qt::ControlModifier)) {
        int h = -1;
        for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
            if (m_session.HitTestObjectOrGroup(i, point)) {
                h = i;
                break;
            }
        }
        int target = h;
        bool throughLocked = false;
        const CKD_LayerObjBase* hit = page->GetObjectAt(h);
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
        if (target >= 0 && m_session.IsObjectSelected(target))
            m_roles.feedback.SetCurrentObject(target);
        m_session.ClickSelect(point, false, true, throughLocked, false);
    }
    switch (tool) {
    case 1:
    case 2:
    case QVXTOOL_LINE:
        if (m_roles.canvas.GetDragState() == QVXDRAG_NEWSHAPE) {
            m_drags.shapes->Remove();
        } else if (m_roles.canvas.GetDragState() == QVXDRAG_NONE) {
            m_band.start = CKD_PointW(-1.0, -1.0);
            m_drags.shapes->ForgetStart();
            PostFrameMessage(WM_QVX_ENDSHAPETOOL);
            m_session.SelectLayerObject(-1, false);
        }
        break;
    case QVXTOOL_TEXT:
        if (m_roles.canvas.GetDragState() == QVXDRAG_NONE) {
            PostFrameMessage(WM_QVX_ENDTEXTTOOL);
            m_session.SelectLayerObject(-1, false);
        }
        break;
    case QVXTOOL_ZOOM:
    case QVXTOOL_ZOOMOUT:
    case QVXTOOL_BACKCOLOR:
    case QVXTOOL_HAND:
        EndToolDrags();
        PostFrameMessage(tool == QVXTOOL_BACKCOLOR ? WM_QVX_ENDCOLORTOOL : tool == QVXTOOL_HAND ? WM_QVX_ENDHANDTOOL : WM_QVX_ENDZOOMTOOL);
        m_roles.feedback.UpdateView();
        break;
    default:
        break;
    }
}

// ----- Moves -----------------------------------------------------------------------

void CQVXToolInput::OnMouseMove(POINT point, Qt::KeyboardModifiers modifiers)
{
    if (m_drags.trim->IsRunning()) {
        m_drags.trim->Step(point, modifiers);
        return;
    }
    if (m_bHandPanning) {
        PanWithHand(point);
        return;
    }
    m_drags.trim->UpdateHover(point, IsDragRunning());
    AutoScrollAtEdge(QPointF(point.x, point.y), false);
    if (m_roles.canvas.GetDragState() == QVXDRAG_BAND)
        UpdateBandSelection(m_roles.canvas.ClampToClient(point));
    else if (m_roles.canvas.GetDragState() == QVXDRAG_NONE || m_roles.canvas.GetDragState() == QVXDRAG_NEWSHAPE)
        m_drags.shapes->Track(point, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier));
    m_roles.feedback.DrawDragFeedback(m_roles.canvas.ClampToClient(point));
    OnSetCursor(point, modifiers);
}

