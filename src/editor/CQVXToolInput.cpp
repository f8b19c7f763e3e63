// The tool input's construction, the view's events in the order the drags
// take them, the active tool's feedback, the ends of drags without a
// release, the rubber band and the pans.

#include "editor/CQVXToolInput.h"

#include "editor/CQVXPageSession.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXInputHost.h"
#include "editor/IQVXSelectionDragView.h"
#include "editor/IQVXViewport.h"
#include "editor/QVXDragStates.h"
#include "editor/QVXTools.h"
#include "editor/tools/CQVXPageTools.h"
#include "editor/tools/CQVXSelectTool.h"
#include "editor/tools/CQVXZoomTool.h"
#include "foundation/PlaneGeometry.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Line.h"
#include "platform/Geometry.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>

// Sends the view's events to whichever gesture is running and, when none is, to the button, move
// and key handlers. A left press starts something only while nothing else runs; moves and releases
// then go down a fixed chain of tests in which the first running gesture takes the event. What is
// running is spread over the canvas's drag state, the drag objects, the band's start, the pan flag
// and the hand's grab. An ending therefore has to clear each part that its gesture set, or
// IsDragRunning stays true and later left presses are ignored. The constructor builds the drags
// first, then the tools, which reach them through this object.
CQVXToolInput::CQVXToolInput(CQVXPageSession& session, TRoles roles)
    : m_session(session), m_roles(std::move(roles))
{
    SQVXPageDrags& d = m_drags;
    // Read the roles from m_roles from here on: the parameter has been moved from, so its
    // textEditorRun may be empty.
    const TRoles& r = m_roles;
    d.trim = std::make_unique<CQVXTrimDrag>(session, r.canvas, r.inputHost);
    d.keys = std::make_unique<CQVXKeyboardEdits>(session, r.canvas, r.keys);
    d.guides = std::make_unique<CQVXGuideDrag>(session, r.canvas, r.guides);
    d.shapes = std::make_unique<CQVXShapeDrawing>(
        session, CQVXShapeDrawing::TRoles{r.canvas, r.guides, r.shapes, r.inputHost, r.propertyToolbar,
                                          r.textEditorRun});
    d.selection = std::make_unique<CQVXSelectionDrag>(
        session, CQVXSelectionDrag::TRoles{r.canvas, r.selectionView, r.trackers, r.guides, r.shapes, r.settings,
                                           r.inputHost});

    auto select = std::make_unique<CQVXSelectTool>(*this);
    auto hand = std::make_unique<CQVXHandTool>(*this);
    // The plain pointers are taken before the unique_ptrs move into m_tools. Moving a unique_ptr
    // does not move its object, so they stay valid as long as the array keeps these entries.
    m_select = select.get();
    m_hand = hand.get();
    m_noTool = std::make_unique<CQVXNoTool>(*this, *select);
    m_tools[QVXTOOL_SELECT] = std::move(select);
    m_tools[QVXTOOL_RECTANGLE] = std::make_unique<CQVXShapeTool>(*this, false);
    m_tools[QVXTOOL_ELLIPSE] = std::make_unique<CQVXShapeTool>(*this, false);
    m_tools[QVXTOOL_LINE] = std::make_unique<CQVXShapeTool>(*this, true);
    m_tools[QVXTOOL_TEXT] = std::make_unique<CQVXTextTool>(*this);
    m_tools[QVXTOOL_ZOOM] = std::make_unique<CQVXZoomTool>(*this, true);
    m_tools[QVXTOOL_ZOOMOUT] = std::make_unique<CQVXZoomTool>(*this, false);
    m_tools[QVXTOOL_BACKCOLOR] = std::make_unique<CQVXFillTool>(*this);
    m_tools[QVXTOOL_HAND] = std::move(hand);
}

// Defined here because the header only forward-declares CQVXPageTool, and the unique_ptrs need the
// complete type to delete it.
CQVXToolInput::~CQVXToolInput() = default;

int CQVXToolInput::CurrentTool() const
{
    return QVXCurrentTool(m_roles.inputHost);
}

CQVXPageTool& CQVXToolInput::ToolFor(int tool) const
{
    // Numbers outside the array, such as -1 or 9, get m_noTool. Inside it the slot is dereferenced
    // without a null test, so a tool number added to the array needs its object made in the
    // constructor.
    if (tool >= 0 && size_t(tool) < m_tools.size())
        return *m_tools[size_t(tool)];
    return *m_noTool;
}

void CQVXToolInput::PaintFeedback(QPainter& painter, const RECT& client) const
{
    const CQVXPageTool& active = m_pressed ? *m_pressed : ToolFor(CurrentTool());
    active.PaintFeedback(painter, client);
}

void CQVXToolInput::PostFrameMessage(UINT message)
{
    if (m_roles.inputHost)
        m_roles.inputHost->PostFrameMessage(message);
}

// ----- The view's events ---------------------------------------------------------

void CQVXToolInput::MousePress(POINT point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // A drag in the new-shape state is not cancelled here. OnRButtonDown runs in every case, after
    // any cancelling, so it sees the state the cancel left behind.
    if (button == Qt::RightButton) {
        // The right button ends a drag without keeping anything of it.
        if (m_drags.trim->IsRunning())
            m_drags.trim->End(false);
        else if (IsDragRunning() && m_roles.canvas.GetDragState() != QVXDRAG_NEWSHAPE)
            CancelDrag();
        OnRButtonDown(point, modifiers);
        return;
    }
    // Trimming and the hand's grab are tested separately because IsDragRunning does not count
    // them.
    if (button == Qt::LeftButton && !IsDragRunning() && !m_drags.trim->IsRunning() && !m_hand->IsGrabbing())
        OnLButtonDown(point, modifiers);
}

void CQVXToolInput::MouseDoubleClick(POINT point, Qt::MouseButton button)
{
    if (button == Qt::LeftButton && !IsDragRunning() && !m_drags.trim->IsRunning())
        OnLButtonDblClk(point);
}

void CQVXToolInput::MouseMove(POINT point, Qt::KeyboardModifiers modifiers)
{
    // Band, zoom rectangle, new shape, trimming and the hand have no branch of their own here;
    // their moves go through OnMouseMove.
    if (m_drags.selection->IsRunning())
        m_drags.selection->Step(point, modifiers);
    else if (m_bPanning)
        PanTo(point);
    else if (m_drags.guides->IsRunning())
        m_drags.guides->Step(point);
    else
        OnMouseMove(point, modifiers);
}

void CQVXToolInput::MouseRelease(POINT point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button != Qt::LeftButton)
        return;
    if (m_drags.trim->IsRunning()) {
        m_drags.trim->End(true);
    } else if (m_hand->IsGrabbing()) {
        // The grab ends before the cursor is chosen, so the choice is made with the hand already
        // let go.
        m_hand->EndGrab();
        OnSetCursor(point, modifiers);
    } else if (m_drags.selection->IsRunning()) {
        m_select->FinishPendingClick(m_drags.selection->End(point, modifiers));
    } else if (m_bPanning) {
        m_bPanning = false;
        m_select->FinishPendingClick(false);
    } else if (m_drags.guides->IsRunning()) {
        m_drags.guides->End(point);
    } else if (m_roles.canvas.GetDragState() == QVXDRAG_BAND) {
        // The selection is brought up to the release point first: EndDragStates resets the drag
        // state, after which UpdateBandSelection would return at once.
        UpdateBandSelection(m_roles.canvas.ClampToClient(point));
        EndDragStates();
    } else {
        OnLButtonUp(point, modifiers);
    }
}

bool CQVXToolInput::KeyPress(int key, Qt::KeyboardModifiers modifiers, POINT cursor)
{
    // Runs ahead of the Escape branches, so it sees the key even when that key then ends a drag
    // and goes no further.
    PreTranslateKey(key, modifiers);
    if (key == Qt::Key_Escape && m_drags.trim->IsRunning()) {
        m_drags.trim->End(false);
        return true;
    }
    if (key == Qt::Key_Escape && IsDragRunning()) {
        CancelDrag();
        return true;
    }
    // A modifier can change the cursor without a mouse move. The key is not used up by this and
    // still goes on to OnKeyDown.
    if (key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control)
        OnSetCursor(cursor, modifiers);
    return OnKeyDown(key, modifiers);
}

void CQVXToolInput::KeyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, POINT cursor)
{
    if (m_drags.keys->Release(key, modifiers, autoRepeat))
        RefreshHandleCursor(modifiers);
    // Auto-repeat sends releases while the key is still held down; those must not count as letting
    // go of the modifier.
    if (!autoRepeat && (key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control))
        OnSetCursor(cursor, modifiers);
}

bool CQVXToolInput::Wheel(int delta, Qt::KeyboardModifiers modifiers)
{
    // Reported as taken although nothing is done, which keeps the view from scrolling.
    if (modifiers.testFlag(Qt::AltModifier) || delta == 0)
        return true;
    // The tool's step comes before the image's scaling.
    const bool toolTook = ToolFor(CurrentTool()).Wheel(delta);
    // OnMouseWheel stands first so that it runs even when the tool took the step; with toolTook in
    // front, the short circuit would skip it. Over a trim box the wheel counts as taken even if
    // neither did anything.
    return OnMouseWheel(delta, modifiers) || toolTook || m_drags.trim->HoverBox() >= 0;
}

void CQVXToolInput::FocusLost()
{
    if (m_drags.trim->IsRunning())
        m_drags.trim->End(false);
    m_hand->EndGrab();
    // Without the focus, the releases of keys still held no longer arrive, so their edits are
    // ended now.
    m_drags.keys->ReleaseAll();
    // The modal text editor takes the focus on purpose.
    if (m_roles.canvas.GetDragState() != QVXDRAG_TEXTEDIT && IsDragRunning())
        CancelDrag();
}

// Differs from FocusLost in two ways: key edits are left alone, and the text editing state is no
// exception.
void CQVXToolInput::GrabLost()
{
    if (m_drags.trim->IsRunning())
        m_drags.trim->End(false);
    m_hand->EndGrab();
    if (IsDragRunning())
        CancelDrag();
}

// ----- Drags without a release ------------------------------------------------------

bool CQVXToolInput::IsDragRunning() const
{
    // The two start points count as well as the states: a shape's press has a start before the
    // first move creates anything, and that press must already block another one and be
    // cancellable.
    const int state = m_roles.canvas.GetDragState();
    return m_drags.selection->IsRunning() || m_bPanning || state == QVXDRAG_GUIDELINE ||
           state == QVXDRAG_RULERORIGIN || state == QVXDRAG_NEWSHAPE || state == QVXDRAG_BAND ||
           state == QVXDRAG_ZOOMRECT || m_band.HasStart() || m_drags.shapes->HasStart();
}

void CQVXToolInput::CancelDrag()
{
    m_drags.selection->Cancel();
    m_bPanning = false;
    EndDragStates();
    // EndDragStates does nothing for a press that has not yet reached a drag state, so its start
    // point is forgotten here. Otherwise IsDragRunning would stay true. If another state is still
    // set, the starts are kept.
    if (m_roles.canvas.GetDragState() == QVXDRAG_NONE) {
        m_band.start = CKD_PointW(-1.0, -1.0);
        m_drags.shapes->ForgetStart();
    }
}

void CQVXToolInput::EndDragStates()
{
    const int state = m_roles.canvas.GetDragState();
    if (m_drags.guides->IsRunning()) {
        m_drags.guides->Cancel();
    } else if (state == QVXDRAG_NEWSHAPE) {
        m_drags.shapes->Remove();
    } else if (state == QVXDRAG_BAND || state == QVXDRAG_ZOOMRECT) {
        m_roles.canvas.SetDragState(QVXDRAG_NONE);
        m_band.Clear();
        // Comes last, so that the view is updated with the state reset and the band already
        // cleared.
        m_roles.canvas.UpdateView();
    }
}

void CQVXToolInput::EndToolDrags()
{
    const int state = m_roles.canvas.GetDragState();
    // A zoom rectangle goes through EndDragStates because its band has to be cleared too, not just
    // the state. The state is read again below since this call may have changed it.
    if (state == QVXDRAG_ZOOMRECT)
        EndDragStates();
    if (m_roles.canvas.GetDragState() != QVXDRAG_TEXTEDIT)
        m_roles.canvas.SetDragState(QVXDRAG_NONE);
    m_hand->EndGrab();
}

// ----- The rubber band ----------------------------------------------------------------

void CQVXToolInput::BeginBand(int state, CKD_PointW pagePoint)
{
    m_roles.canvas.SetDragState(state);
    m_band.start = pagePoint;
    m_band.band = CKD_RectW();
    m_band.drawn = false;
    m_band.last = CKD_RectW();
}

void CQVXToolInput::UpdateBandSelection(POINT point)
{
    const CQVXLayerManager* page = m_session.Page();
    if (m_roles.canvas.GetDragState() != QVXDRAG_BAND || !page)
        return;
    // The first corner stays on the page point where the band began, also
    // while the view scrolls.
    const CKD_PointW first = m_band.start;
    const CKD_PointW second = m_roles.canvas.ClientToPage(point.x, point.y);
    // Sorting the corners lets the band be dragged in any direction: from (120, 80) to (40, 200)
    // gives left 40, right 120, top 80, bottom 200.
    const double left = std::min(RoundToInt(first.x), RoundToInt(second.x));
    const double right = std::max(RoundToInt(first.x), RoundToInt(second.x));
    const double top = std::min(RoundToInt(first.y), RoundToInt(second.y));
    const double bottom = std::max(RoundToInt(first.y), RoundToInt(second.y));
    const PointQuad band{CKD_PointW(left, top), CKD_PointW(right, top), CKD_PointW(right, bottom),
                         CKD_PointW(left, bottom)};
    // Built anew on each call, so an object the band no longer reaches drops out of the selection.
    CKD_LayerSelection taken;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        if (!object)
            continue;
        std::vector<CKD_PointW> outline;
        // A line is tested by its two end points, not by its rectangle, which would also cover the
        // empty corners beside a diagonal.
        if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object)) {
            outline = {CKD_PointW(line->beginX, line->beginY), CKD_PointW(line->endX, line->endY)};
        } else {
            const CKD_RectW& r = object->rect;
            // GetRotation is taken as degrees. The corners turn about the rectangle's centre: for
            // a rectangle from (0, 0) to (100, 40) turned by 90, the top left corner has dx -50
            // and dy -20 from (50, 20) and lands on (70, -30).
            const double radians = object->GetRotation() * 3.1415926535 / 180.0;
            const double c = std::cos(radians);
            const double s = std::sin(radians);
            const CKD_PointW centre = r.CenterPoint();
            for (const CKD_PointW& p :
                 {CKD_PointW(r.left, r.top), CKD_PointW(r.right, r.top), CKD_PointW(r.right, r.bottom),
                  CKD_PointW(r.left, r.bottom)}) {
                const double dx = p.x - centre.x;
                const double dy = p.y - centre.y;
                outline.emplace_back(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
            }
        }
        if (PolygonOverlapsQuad(outline.data(), int(outline.size()), band))
            taken.Set(i);
    }
    // When the band takes nothing, the selection is cleared only if there is a current object, so
    // moves over an empty area do not repeat the call.
    if (taken.Any())
        m_session.SetSelectionSet(taken);
    else if (m_session.GetCurrentObjectIndex() >= 0)
        m_session.SelectLayerObject(-1, false);
}

// ----- Pans ----------------------------------------------------------------------------

void CQVXToolInput::StartPan(POINT point)
{
    const RECT page = m_roles.selectionView.GetPageRect();
    // Left and top edges belong to the page, right and bottom do not: a page from 10 to 110 takes
    // x from 10 to 109.
    const bool inPage = point.x >= page.left && point.x < page.right && point.y >= page.top && point.y < page.bottom;
    if (inPage) {
        m_bPanning = true;
        m_ptPanLast = point;
    }
}

void CQVXToolInput::PanTo(POINT point)
{
    PanBy(point, &m_ptPanLast, false);
}

void CQVXToolInput::PanBy(POINT point, POINT* last, bool now)
{
    if (!m_session.Page())
        return;
    // Clamped before the step is measured, so travel outside the client area adds nothing. The
    // last point is updated even when the page is stopped at its limit, so it follows at once when
    // the pointer turns back.
    point = m_roles.canvas.ClampToClient(point);
    const RECT area = m_roles.viewport.GetClientArea();
    const RECT page = m_roles.selectionView.GetPageRect();
    const double dx = point.x - last->x;
    const double dy = point.y - last->y;
    *last = point;
    // An axis pans only while the page does not fit the view on it.
    const bool alongX = RectWidth(area) <= RectWidth(page);
    const bool alongY = RectHeight(area) <= RectHeight(page);
    const QPointF offset = m_roles.viewport.GetScrollOffset();
    double x = offset.x() + (alongX ? dx : 0.0);
    double y = offset.y() + (alongY ? dy : 0.0);
    // The page's far edge may not come inside the view.
    if (alongX)
        x = std::clamp(x, double(area.right - RectWidth(page)), double(area.left));
    // std::clamp needs its low bound not above its high one, which alongY ensures. With an area
    // from 0 to 600 and a page 1000 high, y stays within -400 to 0, so an offset of -390 moved by
    // -30 stops at -400.
    if (alongY)
        y = std::clamp(y, double(area.bottom - RectHeight(page)), double(area.top));
    if (x == offset.x() && y == offset.y())
        return;
    m_roles.viewport.SetScrollOffset(QPointF(x, y), false, now);
}
