// The frame's tools in the page view: what the left and right buttons, a
// double click and a move do with each tool, the zoom clicks and rectangle,
// the hand, the background colour, the cursor, scrolling at the view's edge
// and the image-exchange mark of a moved box.

#include "editor/CQVXImageWnd.h"

#include "editor/CQVXGuideDrag.h"
#include "editor/CQVXLineTracker.h"
#include "editor/CQVXRectTracker.h"
#include "editor/CQVXSelectionDrag.h"
#include "editor/CQVXShapeDrawing.h"
#include "editor/CQVXTrimDrag.h"
#include "editor/IQVXInputHost.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/PageCursor.h"
#include "editor/QVXTools.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ObjectLock.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Geometry.h"
#include "shared/NumericUtils.h"
#include "ui/UiServices.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

// A left press is dispatched by the current tool, and m_nDragState and m_bHandPanning then tell
// the later moves and the release what is running. With the select tool a press tries guide lines,
// the ruler corner, trimming and objects in that order, and ends in a drag, a click selection or a
// selection band. If a drag starts, the click's selection is parked in m_pendingClick until
// FinishPendingClick applies or drops it. Moves feed the running drag, scroll at the edge and then
// choose the cursor, and a right press selects or ends the tool. Scroll offsets are changed first
// and the tracker rectangles rebuilt from them before repainting.
constexpr int kInsideCode = 8;
constexpr int kMsgTooManyObjects = 30007;
constexpr UINT kCommandPropSize = 32917;
// Added or subtracted per click, not multiplied: from 1.0 a click gives 1.2 or 0.8. The limits
// below cut the last step short, so 3.9 goes to 4.0.
constexpr double kZoomStep = 0.2;
constexpr double kZoomMax = 4.0;
constexpr double kZoomMin = 0.2;
constexpr double kEdgeScroll = 10.0;

// Explanation objects count as locked outside template editing.
bool IsExplanationLocked(const CKD_LayerObjBase& object) { return IsObjectLocked(object); }

}  // namespace

// Walks the selected objects from index 0 upwards and stops at the first tracker that reports a
// code of 0 or more, so the lowest index wins where trackers overlap. A caller that passes hit
// gets -1 when nothing is struck, also on the early return. Trackers that are not a
// CQVXRectTrackerBase are passed over.
bool CQVXImageWnd::HitTestSelectionTrackers(POINT point, int* hit) const
{
    if (hit)
        *hit = -1;
    const CQVXLayerManager* page = Page();
    if (!page || !m_selection.Any())
        return false;
    const int count = page->GetObjectCount();
    for (int i = 0; i < count; ++i) {
        if (!m_selection.IsSet(i) || !page->GetObjectAt(i))
            continue;
        const int group = m_session.GroupOfIndex(i);
        // Group trackers are numbered after those of the objects: with 5 objects, a member of
        // group 1 is tested through tracker 6, and an ungrouped object 3 through tracker 3.
        auto* tracker = dynamic_cast<CQVXRectTrackerBase*>(GetTracker(group >= 0 ? count + group : i));
        if (!tracker)
            continue;
        const int code = tracker->HitTest(point);
        if (code >= 0) {
            if (hit)
                *hit = code;
            return true;
        }
    }
    return false;
}

// ----- Left button ---------------------------------------------------------------

void CQVXImageWnd::OnLButtonDown(POINT point, Qt::KeyboardModifiers modifiers)
{
    // A press during text editing is left alone, before the focus is moved and before any drag
    // state is touched.
    if (m_nDragState == QVXDRAG_TEXTEDIT)
        return;
    // A click still parked from an earlier press must not be applied after this one.
    m_pendingClick = SPendingClick();
    setFocus();
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    const CKD_PointW p = ClientToPage(point.x, point.y);
    const int tool = QVXCurrentTool(m_pInputHost);
    switch (tool) {
    case QVXTOOL_SELECT:
        // Leaves the switch for the select code below; the other cases return from inside it.
        break;
    case 1:
    case 2:
    case QVXTOOL_LINE:
        if (tool == QVXTOOL_LINE && m_pInputHost)
            m_pInputHost->SendFrameCommand(kCommandPropSize);
        m_shapes->Begin(point);
        return;
    case QVXTOOL_TEXT:
        m_session.SelectLayerObject(-1, false);
        // The selection has been cleared already, so it is lost even when the page is full. In
        // that case no editor opens and the frame is put back to the select tool.
        if (page->GetObjectCountEx(true) < page->GetMaxObjectCount()) {
            m_shapes->EditText(point, true, -1);
        } else {
            if (IUiServices* ui = GetUiServices())
                ui->ShowMessage(kMsgTooManyObjects, MB_OK);
            m_nDragState = QVXDRAG_NONE;
            if (m_pInputHost)
                m_pInputHost->ReturnToSelectTool();
        }
        return;
    case QVXTOOL_ZOOM:
    case QVXTOOL_ZOOMOUT:
        BeginBand(QVXDRAG_ZOOMRECT, p);
        // EndZoomRect reads this rectangle, so the one left by the previous band is emptied here.
        m_rcBandLast = CKD_RectW();
        return;
    case QVXTOOL_BACKCOLOR:
        PaintFillArea(p);
        return;
    case QVXTOOL_HAND:
        m_bHandPanning = true;
        m_ptHandLast = point;
        viewport()->setCursor(QVXMakeResourceCursor(QVXCURSOR_HAND_GRAB));
        return;
    default:
        return;
    }

    // The select tool: guide lines, the ruler corner, trimming, objects.
    int trackerHit = -1;
    // A resize or other handle takes the press before a guide line lying under it. Inside a
    // tracker, or outside them all, the guide line is tried first.
    const bool onTracker = HitTestSelectionTrackers(point, &trackerHit);
    if (!onTracker || trackerHit == kInsideCode) {
        // The hit test may add a line to the list. Comparing the size before and after tells
        // BeginGuide whether the dragged guide is a new one.
        const int guidesBefore = m_pGuideLines ? int(m_pGuideLines->lines.size()) : 0;
        const int guide = m_guideDrag->HitTest(point, true);
        if (guide >= 0) {
            m_guideDrag->BeginGuide(guide, m_pGuideLines && int(m_pGuideLines->lines.size()) > guidesBefore);
            return;
        }
    }
    // Both limits are inclusive, and a negative point does not count as the corner.
    if (m_bShowRulers && point.x >= 0 && point.y >= 0 && point.x <= m_nRulerWidth && point.y <= m_nRulerHeight) {
        m_guideDrag->BeginRulerOrigin();
        return;
    }
    if (m_trimDrag->Begin(point))
        return;

    // Click selection.
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    // Searched from the highest index down, so the topmost object or group under the point wins; h
    // stays -1 over empty page.
    int h = -1;
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        if (m_session.HitTestObjectOrGroup(i, point)) {
            h = i;
            break;
        }
    }
    // The index that was current before this press. It is kept because m_nCurrentObject may change
    // below, while the drag started further down is still given the old one.
    const int c = m_nCurrentObject;
    bool throughLocked = false;
    bool toAttributes = false;  // straight to the attributes (Ctrl)
    // Appends the index to its own group's picked members and empties the lists of the other
    // groups, so picks never remain in two groups at once. The own list is not emptied, so
    // repeated presses in one group add up.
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
            // A second press on a locked current object reaches through it to the first object the
            // stricter hit test accepts. That object becomes current and selected, and
            // throughLocked carries the fact to the click selection. With Ctrl the locked object
            // is not passed through.
            int under = -1;
            for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
                if (m_session.HitTestObject(i, point, true)) {
                    under = i;
                    break;
                }
            }
            if (under >= 0 && !ctrl) {
                m_nCurrentObject = under;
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
        // A press on the tracker of the sole selected object keeps it current even if another
        // object is hit there, so a handle lying over a neighbour still belongs to the selected
        // object. With two or more selected, the object hit becomes current.
        int selectedCount = 0;
        for (int i = 0; i < page->GetObjectCount(); ++i)
            selectedCount += m_selection.IsSet(i) ? 1 : 0;
        if (!(onTracker && selectedCount == 1))
            m_nCurrentObject = h;
        if (m_session.GroupOfIndex(m_nCurrentObject) >= 0) {
            noteClicked(m_nCurrentObject);
        } else {
            for (int g = 0; g < page->GetGroupCount(); ++g)
                if (CQVXGroupObject* each = page->GetGroupAt(g))
                    each->pickedMembers.clear();
        }
        m_session.SelectLayerObject(m_nCurrentObject, false);
    }
    // Decides whether the press may go on to a band at the end. Ctrl always makes it false, so a
    // Ctrl press ends at the click selection or in a drag. The qualified call runs the base class
    // version even if the method is overridden.
    const bool notSelected = !toAttributes && !CKD_LayerImageWndOrg::IsObjectSelected(m_nCurrentObject);
    // After reaching through a locked object the lookup by point is bypassed, and the attributes
    // come from the object that was just made current.
    const CKD_LayerObjBase* attributes = throughLocked ? page->GetObjectAt(m_nCurrentObject) : m_session.GetObjectAtPoint(point);
    if (attributes)
        m_settings.StoreLastObjectAttributes(attributes);

    int changed = 0;
    if (!notSelected && HitTestSelectionTrackers(point, nullptr)) {
        m_selectionDrag->Begin(point, &changed, c);
        // Selecting now could break up the selection that is about to be dragged, so the click is
        // parked. The history's state count is stored with it, to show later whether the drag
        // committed anything.
        if (m_selectionDrag->IsRunning() || IsPanning()) {
            m_pendingClick = SPendingClick{true, point, ctrl, throughLocked,
                                           m_session.GetHistory() ? m_session.GetHistory()->GetStateCount() : 0};
            return;
        }
    }
    m_session.ClickSelect(point, ctrl, false, changed != 0, throughLocked);
    if (!notSelected)
        return;
    // The press that selected an object starts its move at once when it
    // lies inside the object's tracker; anywhere else the band starts.
    int inside = -1;
    // The click selection above may have changed which trackers exist, so the point is tested
    // again. A hit on a handle does not start a move here; it must be the inside code.
    if (HitTestSelectionTrackers(point, &inside) && inside == kInsideCode) {
        m_selectionDrag->Begin(point, &changed, m_nCurrentObject);
        if (m_selectionDrag->IsRunning())
            return;
    }
    BeginBand(QVXDRAG_BAND, p);
}

void CQVXImageWnd::OnLButtonUp(POINT point, Qt::KeyboardModifiers modifiers)
{
    const int tool = QVXCurrentTool(m_pInputHost);
    // Tested before the tool: a shape that was begun is finished by the release even if its drag
    // state was never entered. Shift and Alt are taken as they stand at the release.
    if (m_nDragState == QVXDRAG_NEWSHAPE ||
        (m_nDragState == QVXDRAG_NONE && m_shapes->HasStart())) {
        m_shapes->End(point, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier));
        return;
    }
    if (tool == QVXTOOL_ZOOM || tool == QVXTOOL_ZOOMOUT) {
        if (m_nDragState == QVXDRAG_ZOOMRECT)
            EndZoomRect(point, modifiers);
        return;
    }
    // The tool was changed while a zoom rectangle was being drawn, so the rectangle is dropped
    // without zooming.
    if (m_nDragState == QVXDRAG_ZOOMRECT)
        EndDragStates();
}

void CQVXImageWnd::FinishPendingClick()
{
    // Copied and cleared first, so a second call finds nothing pending and the click cannot be
    // applied twice.
    const SPendingClick click = m_pendingClick;
    m_pendingClick = SPendingClick();
    if (!click.pending || !Page())
        return;
    // A drag that committed keeps its selection.
    if (m_session.GetHistory() && m_session.GetHistory()->GetStateCount() != click.states)
        return;
    m_session.ClickSelect(click.point, click.ctrl, false, false, click.throughLocked);
}

void CQVXImageWnd::EndZoomRect(POINT point, Qt::KeyboardModifiers modifiers)
{
    // Taken before the drag state is reset, because m_bBandDrawn is cleared a few lines down and
    // decides between a click and a band.
    const bool banded = m_bBandDrawn;
    const CKD_RectW band = m_rcBandLast;
    m_nDragState = QVXDRAG_NONE;
    m_bBandDrawn = false;
    m_rcBand = CKD_RectW();
    m_ptDragStart = CKD_PointW(-1.0, -1.0);
    if (!m_pLayerManager)
        return;
    const double zoom = m_dZoom;
    if (!banded) {
        bool in = QVXCurrentTool(m_pInputHost) == QVXTOOL_ZOOM;
        // Alt reverses the tool, so the zoom-in tool zooms out and the other way round.
        if (modifiers.testFlag(Qt::AltModifier))
            in = !in;
        const double next = in ? std::min(kZoomMax, zoom + kZoomStep) : std::max(kZoomMin, zoom - kZoomStep);
        SetZoom(next, point);
        viewport()->update();
        return;
    }
    // The band may have been drawn in any direction, so its edges are put in order before the
    // width and height are taken.
    const double left = std::min(band.left, band.right);
    const double right = std::max(band.left, band.right);
    const double top = std::min(band.top, band.bottom);
    const double bottom = std::max(band.top, band.bottom);
    const double w = right - left;
    const double h = bottom - top;
    // Too thin to zoom to, and it would make the factor below enormous. It does not count as a
    // click either, so the zoom stays as it is.
    if (w <= 1.0 || h <= 1.0) {
        viewport()->update();
        return;
    }
    RECT client;
    GetViewClientRect(&client, true);
    const double W = RectWidth(client);
    const double H = RectHeight(client);
    // Takes the smaller of the two ratios so that the whole band fits. In a client of 800 x 600, a
    // band of 200 x 100 gives 800 / 200 = 4 and not 600 / 100 = 6; a zoom of 0.5 then becomes 2.0.
    double f = (H / W > h / w) ? W / w : H / h;
    double next = zoom * f;
    if (next >= kZoomMax) {
        next = kZoomMax;
        // The factor must follow the cap, since the scroll position below is worked with it: from
        // zoom 2.0 a factor of 4 is cut to 4.0 / 2.0 = 2.
        f = kZoomMax / zoom;
    }
    // The band's corner measured from the page before the zoom.
    const double fromPageX = left - m_rcPage.left;
    const double fromPageY = top - m_rcPage.top;
    SetZoom(next, POINT{m_rcPage.left, m_rcPage.top});
    if (!m_bFitToWindow) {
        double x = fromPageX * f;
        double y = fromPageY * f;
        // Centres the band along the side with room to spare. In the 800 x 600 example the band
        // becomes 400 high, so y moves back by (600 - 400) / 2 = 100. The position is then held at
        // 0 or above.
        if (H / W > h / w)
            y -= (H - h * f) / 2.0;
        else
            x -= (W - w * f) / 2.0;
        ScrollTo(std::max(0, TruncateToInt(x)), std::max(0, TruncateToInt(y)));
    }
    viewport()->update();
}

void CQVXImageWnd::PaintFillArea(CKD_PointW p)
{
    CQVXLayerManager* page = Page();
    if (!page || !m_pInputHost)
        return;
    // The last area lies on top.
    for (int i = int(page->fillAreas.rects.size()) - 1; i >= 0; --i) {
        const CKD_RectW& r = page->fillAreas.rects[size_t(i)];
        if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom)
            continue;
        // The colour list may be shorter than the list of areas. Growing it fills the entries in
        // between with 0xFFFFFF, so the areas below this one get a defined colour.
        if (page->fillAreas.colors.size() <= size_t(i))
            page->fillAreas.colors.resize(size_t(i) + 1, 0xFFFFFF);
        page->fillAreas.colors[size_t(i)] = m_pInputHost->GetBackgroundColor();
        InvalidateComposition();
        m_session.CommitChange(false);
        viewport()->update();
        return;
    }
}

void CQVXImageWnd::PanWithHand(POINT point)
{
    const CQVXLayerManager* page = Page();
    if (!page)
        return;
    point = ClampToClient(point);
    RECT area;
    GetViewClientRect(&area, true);
    const double dx = point.x - m_ptHandLast.x;
    const double dy = point.y - m_ptHandLast.y;
    // Stored before the limits are applied, so movement lost at an edge is not saved up: when the
    // hand turns back, the page follows at once.
    m_ptHandLast = point;
    // An axis on which the page is smaller than the view does not pan. The test also keeps the
    // clamps below valid, because their lower bound would otherwise exceed the upper one.
    const bool alongX = RectWidth(area) <= RectWidth(m_rcPage);
    const bool alongY = RectHeight(area) <= RectHeight(m_rcPage);
    double x = m_dScrollX + (alongX ? dx : 0.0);
    double y = m_dScrollY + (alongY ? dy : 0.0);
    if (alongX)
        x = std::clamp(x, double(area.right - RectWidth(m_rcPage)), double(area.left));
    if (alongY)
        y = std::clamp(y, double(area.bottom - RectHeight(m_rcPage)), double(area.top));
    if (x == m_dScrollX && y == m_dScrollY)
        return;
    m_dScrollX = x;
    m_dScrollY = y;
    UpdateTrackerRects();
    SyncScrollPositions();
    viewport()->repaint();
}

void CQVXImageWnd::OnLButtonDblClk(POINT point)
{
    setFocus();
    CQVXLayerManager* page = Page();
    if (!page || QVXCurrentTool(m_pInputHost) != QVXTOOL_SELECT)
        return;
    int t = -1;
    // The topmost object or group member under the point decides. A text object opens its editor,
    // and a locked one swallows the double click; other kinds go to the effect dialog.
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
        // The editor is anchored where the text is aligned: for a rectangle from 100 to 300 that
        // is 100 by default, 200 for alignment 1 and 300 for alignment 2. The point is then turned
        // into client pixels, with the index telling EditText which object to edit.
        double x = text->rect.left;
        if (text->alignment == 1)
            x = (text->rect.left + text->rect.right) / 2.0;
        else if (text->alignment == 2)
            x = text->rect.right;
        const CKD_PointW at = PageToClient(x, text->rect.top);
        m_shapes->EditText(POINT{RoundToInt(at.x), RoundToInt(at.y)}, false, t);
        return;
    }
    if (CKD_LayerObjBase* under = m_session.GetObjectAtPoint(point))
        m_operations.effects->OpenEffectDialog(0, under, true);
}

// ----- Right button -------------------------------------------------------------

void CQVXImageWnd::OnRButtonDown(POINT point, Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = Page();
    const int tool = QVXCurrentTool(m_pInputHost);
    // Selection is left alone during a drag and while Ctrl is held; the tool handling below runs
    // either way.
    if (page && m_nDragState == QVXDRAG_NONE && !modifiers.testFlag(Qt::ControlModifier)) {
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
        // A locked object lying over the current one must not steal the right click. The first
        // object accepted by the stricter hit test is examined and the search ends there; if it is
        // the current object, it becomes the target in place of the locked one.
        if (hit && h != m_nCurrentObject && IsExplanationLocked(*hit)) {
            for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
                if (m_session.HitTestObject(i, point, true)) {
                    if (i == m_nCurrentObject) {
                        target = i;
                        throughLocked = true;
                    }
                    break;
                }
            }
        }
        // The current object moves to a target that is already selected, so a right click inside a
        // multiple selection can change the current object before the click is processed.
        if (target >= 0 && CKD_LayerImageWndOrg::IsObjectSelected(target))
            m_nCurrentObject = target;
        m_session.ClickSelect(point, false, true, throughLocked, false);
    }
    auto post = [this](UINT message) {
        if (m_pInputHost)
            m_pInputHost->PostFrameMessage(message);
    };
    switch (tool) {
    case 1:
    case 2:
    case QVXTOOL_LINE:
        // The first right click while drawing removes the unfinished shape and keeps the tool.
        // With no drag running, the right click ends the tool and clears the selection. Other drag
        // states are left alone.
        if (m_nDragState == QVXDRAG_NEWSHAPE) {
            m_shapes->Remove();
        } else if (m_nDragState == QVXDRAG_NONE) {
            m_ptDragStart = CKD_PointW(-1.0, -1.0);
            m_shapes->ForgetStart();
            post(WM_QVX_ENDSHAPETOOL);
            m_session.SelectLayerObject(-1, false);
        }
        break;
    case QVXTOOL_TEXT:
        if (m_nDragState == QVXDRAG_NONE) {
            post(WM_QVX_ENDTEXTTOOL);
            m_session.SelectLayerObject(-1, false);
        }
        break;
    case QVXTOOL_ZOOM:
    case QVXTOOL_ZOOMOUT:
    case QVXTOOL_BACKCOLOR:
    case QVXTOOL_HAND:
        EndToolDrags();
        post(tool == QVXTOOL_BACKCOLOR ? WM_QVX_ENDCOLORTOOL : tool == QVXTOOL_HAND ? WM_QVX_ENDHANDTOOL : WM_QVX_ENDZOOMTOOL);
        viewport()->update();
        break;
    default:
        break;
    }
}

// Ends a zoom rectangle and hand panning, and resets other drag states, but leaves text editing
// active. The rectangle goes through EndDragStates first, while the state still identifies it.
void CQVXImageWnd::EndToolDrags()
{
    if (m_nDragState == QVXDRAG_ZOOMRECT)
        EndDragStates();
    m_nDragState = m_nDragState == QVXDRAG_TEXTEDIT ? m_nDragState : QVXDRAG_NONE;
    m_bHandPanning = false;
}

// ----- Moves and the cursor ----------------------------------------------------------

void CQVXImageWnd::OnMouseMove(POINT point, Qt::KeyboardModifiers modifiers)
{
    m_ptCursor = point;
    // Trimming and panning take the move for themselves, so hover, edge scrolling and the cursor
    // choice are skipped while they run.
    if (m_trimDrag->IsRunning()) {
        m_trimDrag->Step(point, modifiers);
        return;
    }
    if (m_bHandPanning) {
        PanWithHand(point);
        return;
    }
    // Must come before OnSetCursor, which asks the trim drag for the box under the pointer.
    m_trimDrag->UpdateHover(point, IsDragRunning());
    // Scrolls before the band or shape is updated, so those steps work with the new scroll
    // offsets.
    AutoScrollAtEdge(QPointF(point.x, point.y), false);
    if (m_nDragState == QVXDRAG_BAND)
        UpdateBandSelection(ClampToClient(point));
    else if (m_nDragState == QVXDRAG_NONE || m_nDragState == QVXDRAG_NEWSHAPE)
        m_shapes->Track(point, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier));
    DrawDragFeedback(ClampToClient(point));
    OnSetCursor(point, modifiers);
}

// Collects what lies under the pointer into a query and lets QVXChoosePageCursor decide. For the
// select tool the order is guide line, then trim control or locked box, then trackers; a find at
// one stage keeps the later ones from being tested. Returns false when no cursor was chosen.
bool CQVXImageWnd::OnSetCursor(POINT point, Qt::KeyboardModifiers modifiers)
{
    SQVXCursorQuery q;
    q.tool = QVXCurrentTool(m_pInputHost);
    q.dragState = m_nDragState;
    q.shift = modifiers.testFlag(Qt::ShiftModifier);
    q.ctrl = modifiers.testFlag(Qt::ControlModifier);
    q.alt = modifiers.testFlag(Qt::AltModifier);
    // Panning is kept in a separate flag, not in m_nDragState, so it is passed on as a running
    // drag. The select branch below goes back to the real state.
    q.dragState = m_bHandPanning ? QVXDRAG_BAND : m_nDragState;
    const CQVXLayerManager* page = Page();
    if (page && (q.tool == QVXTOOL_SELECT || q.tool == -1)) {
        q.dragState = m_nDragState;
        if (m_trimDrag->IsRunning())
            q.trimControl = m_trimDrag->Control();
        const bool idle = m_nDragState == QVXDRAG_NONE && !IsDragRunning();
        if (idle && m_display.showGuideLines && m_pGuideLines) {
            // Passing false here, unlike on a press, keeps a mere move from being treated as a
            // press on a guide. An orientation of 0 or more stops the tests that follow.
            const int guide = m_guideDrag->HitTest(point, false);
            if (guide >= 0)
                q.guideOrientation = m_pGuideLines->lines[size_t(guide)].orientation;
        }
        const CKD_LayerObjBase* hitObject = page->GetObjectAt(m_trimDrag->HoverBox());
        if (idle && q.guideOrientation < 0 && hitObject) {
            if (IsObjectLocked(*hitObject)) {
                q.trimBoxLocked = true;
            } else if (auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(hitObject)) {
                q.trimControl =
                    box->HitTestTrimControls(page->GetZoom(), CKD_PointW(point.x, point.y), PageOrigin());
            }
        }
        RECT area;
        GetViewClientRect(&area, true);
        const bool inArea = point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
        if (q.guideOrientation < 0 && q.trimControl < 0 && !q.trimBoxLocked && inArea) {
            const int count = page->GetObjectCount();
            // Stops at the first selected, unlocked object whose tracker is struck. A locked
            // object is skipped, so its handles show no resize cursor.
            for (int i = 0; i < count && q.trackerKind == 0; ++i) {
                const CKD_LayerObjBase* object = page->GetObjectAt(i);
                if (!m_selection.IsSet(i) || !object || IsObjectLocked(*object))
                    continue;
                const int group = m_session.GroupOfIndex(i);
                const CKD_RectTrackerBase* base = GetTracker(group >= 0 ? count + group : i);
                if (auto* line = dynamic_cast<const CQVXLineTracker*>(base)) {
                    const int hit = line->HitTest(point);
                    // Other codes from a line tracker leave trackerKind at 0, and the search goes
                    // on with the next object.
                    if (hit == 0 || hit == 1 || hit == 2 || hit == 10 || hit == 11) {
                        q.trackerKind = 1;
                        q.hit = hit;
                    }
                } else if (auto* box = dynamic_cast<const CQVXRectTracker*>(base)) {
                    const int hit = box->HitTest(point);
                    if (hit < 0)
                        continue;
                    // Codes below 10 are translated for the object's rotation, so the cursor
                    // matches the direction the handle has on screen. Codes from 10 up are used as
                    // they are.
                    const int visual = hit < 10 ? box->NormalizeRotatedHandle(hit) : hit;
                    if (visual > 13 || (visual > 9 && visual < 10))
                        continue;
                    q.trackerKind = 2;
                    q.hit = visual;
                    q.imageBox = dynamic_cast<const CQVX_LayerObject_Box*>(object) != nullptr;
                }
            }
        }
    }
    const SQVXCursor cursor = QVXChoosePageCursor(q);
    if (!cursor.set) {
        // During a drag the cursor already shown is kept; it is removed when nothing is running.
        if (m_nDragState == QVXDRAG_NONE)
            viewport()->unsetCursor();
        return false;
    }
    if (cursor.resource)
        viewport()->setCursor(QVXMakeResourceCursor(cursor.resource));
    else
        viewport()->setCursor(cursor.shape);
    return true;
}

// ----- Scrolling at the edge and the exchange mark --------------------------------------


QPointF CQVXImageWnd::AutoScrollAtEdge(const QPointF& point, bool always)
{
    const CQVXLayerManager* page = Page();
    if (!page || m_bFitToWindow || (!m_bVScrollShown && !m_bHScrollShown))
        return QPointF();
    if (!always && m_nDragState != QVXDRAG_BAND && m_nDragState != QVXDRAG_NEWSHAPE)
        return QPointF();
    RECT area;
    GetViewClientRect(&area, true);
    if (point.x() >= area.left && point.x() < area.right && point.y() >= area.top && point.y() < area.bottom)
        return QPointF();
    const CKD_PointW p = ClientToPage(point.x(), point.y());
    double dx = 0.0;
    double dy = 0.0;
    // Each axis scrolls as long as the page reaches under the pointer. If the page's left edge has
    // already come to the right of a pointer left of the view, p.x is negative and x stops. A
    // positive dx moves the page right and brings in its left part.
    if (p.x >= 0 && p.x <= page->GetPageWidth())
        dx = point.x() < area.left ? kEdgeScroll : point.x() >= area.right ? -kEdgeScroll : 0.0;
    if (p.y >= 0 && p.y <= page->GetPageHeight())
        dy = point.y() < area.top ? kEdgeScroll : point.y() >= area.bottom ? -kEdgeScroll : 0.0;
    if (dx == 0.0 && dy == 0.0)
        return QPointF();
    m_dScrollX += dx;
    m_dScrollY += dy;
    UpdateTrackerRects();
    UpdateScrollBars();
    SyncScrollPositions();
    // Repaints at once instead of queueing an update, so the page is seen moving during the drag.
    viewport()->repaint();
    return QPointF(dx, dy);
}

