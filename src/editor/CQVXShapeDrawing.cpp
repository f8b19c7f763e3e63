/*
 * Turns a press, moves and a release into a new rectangle, ellipse or line, and runs the popup
 * editor for texts. Begin stores the press in page coordinates, the first Track away from it adds
 * and selects a styled shape, later ones reshape the current object, and End commits it or, back
 * at the start, has Remove take it off. The start point and the canvas's drag state carry the
 * drawing between calls: (-1, -1) means no start, QVXDRAG_NEWSHAPE that the shape was added.
 * Points are snapped in client pixels before they become page coordinates. EditText does its work
 * in one call, under a drag state of its own.
 */
#include "editor/CQVXShapeDrawing.h"

#include "dialogs/CDialogEditText.h"
#include "dialogs/EditTextGeometry.h"
#include "editor/CMenuExtention.h"
#include "editor/CQVXPageSession.h"
#include "editor/DragRules.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXGuideDragView.h"
#include "editor/IQVXInputHost.h"
#include "editor/IQVXShapeDrawingView.h"
#include "editor/QVXDragStates.h"
#include "editor/QVXTools.h"
#include "foundation/ProgramMessages.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ObjectLock.h"
#include "model/TQVXGuideLineSet.h"
#include "shared/NumericUtils.h"
#include "ui/UiServices.h"

#include <algorithm>
#include <cmath>

namespace {

// Client pixels, so the reach looks the same at each zoom: at zoom 2 it covers 6 page units.
constexpr double kSnapPixels = 12.0;

// Equal to about five decimals. Page points come out of floating-point conversions, so the start
// point and its (-1, -1) marker are compared with this and not with ==.
bool Same5(double a, double b)
{
    return std::abs(a - b) < 0.000005;
}

}  // namespace

CQVXShapeDrawing::CQVXShapeDrawing(CQVXPageSession& session, TRoles roles)
    : m_session(session), m_roles(std::move(roles))
{
}

void CQVXShapeDrawing::Begin(POINT point)
{
    // A press during another drag leaves the stored start as it was.
    if (m_roles.canvas.GetDragState() != QVXDRAG_NONE || !m_session.Page())
        return;
    m_start = m_roles.canvas.ClientToPage(point.x, point.y);
}

// Moves a client point onto nearby lines, the two axes independently. The order is page edges,
// guides, then the lines collected by the view; each test sees the value the earlier ones left, so
// a later match wins over a nearer one. With x at 100 and guides at 110 and then 120, x ends at
// 120.
void CQVXShapeDrawing::SnapPoint(double* x, double* y, bool alt) const
{
    const CQVXLayerManager* page = m_session.Page();
    if (!page || !x || !y)
        return;
    const double zoom = page->GetZoom();
    const CKD_PointW origin = m_roles.canvas.PageOrigin();
    const CKD_RectW pageRect(0, 0, page->GetPageWidth(), page->GetPageHeight());
    // A white base without snap margins snaps at the page edges alone.
    const CPageWhiteBase* spec = m_session.GetPageSpec();
    // Without margins the zone is the page itself and the bands below have no depth: only a
    // coordinate already on the edge matches, and it stays there.
    const bool margins = spec && spec->adsorbArea.Width() > 0 && spec->adsorbArea.Height() > 0;
    const CKD_RectW zone = margins ? spec->adsorbArea : pageRect;
    // E, F, G and H are the zone's left, top, right and bottom in client pixels; U, T, N and B are
    // the same sides of the page.
    const double E = zone.left * zoom + origin.x;
    const double F = zone.top * zoom + origin.y;
    const double G = zone.right * zoom + origin.x;
    const double H = zone.bottom * zoom + origin.y;
    const double U = origin.x;
    const double T = origin.y;
    const double N = page->GetPageWidth() * zoom + origin.x;
    const double B = page->GetPageHeight() * zoom + origin.y;
    // Inside a margin, or as far outside the edge as the margin is deep.
    if (*y <= F && *y >= T - (F - T))
        *y = T;
    if (*y >= H && *y <= B + (B - H))
        *y = B;
    // With a left margin of 10, zoom 2 and the page origin at 50, E is 70 and U is 50, so an x
    // from 30 to 70 becomes 50.
    if (*x <= E && *x >= U - (E - U))
        *x = U;
    if (*x >= G && *x <= N + (N - G))
        *x = N;
    // Alt turns off the guides and the collected lines; the page edges above still hold.
    if (alt)
        return;
    const TQVXGuideLineSet* guides = m_roles.guides.GetGuideLines();
    if (m_roles.guides.IsShowGuideLines() && m_roles.guides.IsAbsorbGuides() && guides) {
        for (const TQVXGuideLine& guide : guides->lines) {
            // Orientation 1 is a horizontal guide and moves y, 0 a vertical one and moves x.
            // Positions are in page units, hence the zoom and origin.
            if (guide.orientation == 1) {
                const double at = guide.position * zoom + origin.y;
                if (std::abs(at - *y) <= kSnapPixels)
                    *y = at;
            } else if (guide.orientation == 0) {
                const double at = guide.position * zoom + origin.x;
                if (std::abs(at - *x) <= kSnapPixels)
                    *x = at;
            }
        }
    }
    std::vector<CKD_PointW> lines;
    m_roles.view.CollectAbsorbLines(&lines);
    for (const CKD_PointW& line : lines) {
        // The zero coordinate tells the direction: (x, 0) is vertical, (0, y) horizontal. A line
        // at (0, 0) is tried as vertical first and as horizontal only if x is out of reach.
        if (line.y == 0.0 && std::abs(line.x - *x) <= kSnapPixels)
            *x = line.x;
        else if (line.x == 0.0 && std::abs(line.y - *y) <= kSnapPixels)
            *y = line.y;
    }
}

// Returns true when a shape was added or reshaped. Shift has no effect on the move that adds the
// shape; it is applied from the next call on, and End makes one more call, so the released shape
// has it.
bool CQVXShapeDrawing::Track(POINT point, bool shift, bool alt)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page || (Same5(m_start.x, -1.0) && Same5(m_start.y, -1.0)))
        return false;
    point = m_roles.canvas.ClampToClient(point);
    double x = point.x;
    double y = point.y;
    SnapPoint(&x, &y, alt);
    const CKD_PointW p = m_roles.canvas.ClientToPage(x, y);
    const int tool = QVXCurrentTool(m_roles.tools);
    // Back on the start point nothing is updated, so the shape keeps its last size. The range test
    // relies on the drawing tools having consecutive values, from rectangle to line.
    if ((Same5(p.x, m_start.x) && Same5(p.y, m_start.y)) || tool < QVXTOOL_RECTANGLE || tool > QVXTOOL_LINE)
        return false;
    // Ordered corners, so a drag up or to the left still gives a rectangle with left <= right and
    // top <= bottom.
    CKD_RectW r(std::min(p.x, m_start.x), std::min(p.y, m_start.y), std::max(p.x, m_start.x),
                std::max(p.y, m_start.y));
    if (m_roles.canvas.GetDragState() != QVXDRAG_NEWSHAPE) {
        if (m_roles.canvas.GetDragState() != QVXDRAG_NONE)
            return false;
        // Set before the shape is added, because Add puts the state back to QVXDRAG_NONE when the
        // page takes no more objects. Set afterwards, it would undo that.
        m_roles.canvas.SetDragState(QVXDRAG_NEWSHAPE);
        if (tool == QVXTOOL_RECTANGLE)
            AddRectangle(r);
        else if (tool == QVXTOOL_ELLIPSE)
            AddEllipse(r);
        else
            AddLine(m_start, p);
        return true;
    }
    // Relies on Add having selected the new shape: the current object is the one being drawn.
    CKD_LayerObjBase* object = page->GetObjectAt(m_session.GetCurrentObjectIndex());
    if (!object)
        return false;
    if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(object)) {
        // The frame below is built from the stepped end, not from the pointer, so it encloses the
        // line as drawn.
        const CKD_PointW end = shift ? QVXStepLineEnd(m_start, p) : p;
        line->beginX = m_start.x;
        line->beginY = m_start.y;
        line->endX = end.x;
        line->endY = end.y;
        line->rect = CKD_RectW(std::min(line->beginX, end.x), std::min(line->beginY, end.y),
                               std::max(line->beginX, end.x), std::max(line->beginY, end.y));
        const CKD_PointW a = m_roles.canvas.PageToClient(line->beginX, line->beginY);
        const CKD_PointW b = m_roles.canvas.PageToClient(end.x, end.y);
        m_roles.view.ShowLineValues(QPointF(a.x, a.y), QPointF(b.x, b.y));
    } else {
        // Only the ordered r is passed on, so the square does not depend on which corner the press
        // was at.
        if (shift)
            r = QVXSquareFromTopLeft(r);
        object->rect = r;
        m_roles.view.ShowRectValues(r, 0.0, 0.0, 2);
    }
    m_roles.view.UpdateTrackers(false);
    m_roles.canvas.Repaint(true);
    return true;
}

void CQVXShapeDrawing::End(POINT point, bool shift, bool alt)
{
    if (m_roles.canvas.GetDragState() != QVXDRAG_NEWSHAPE) {
        // A click without a move draws nothing.
        m_start = CKD_PointW(-1.0, -1.0);
        return;
    }
    point = m_roles.canvas.ClampToClient(point);
    double x = point.x;
    double y = point.y;
    SnapPoint(&x, &y, alt);
    const CKD_PointW p = m_roles.canvas.ClientToPage(x, y);
    if (Same5(p.x, m_start.x) && Same5(p.y, m_start.y)) {
        // Released where it began: as if the drawing were cancelled.
        Remove();
        return;
    }
    // Track clamps and snaps by itself, so it gets the unsnapped point. It must run before the two
    // resets below: with the state at QVXDRAG_NONE it would add a second shape, and without a
    // start it would do nothing.
    Track(point, shift, alt);
    m_roles.canvas.SetDragState(QVXDRAG_NONE);
    m_start = CKD_PointW(-1.0, -1.0);
    m_session.CommitNewObjects(false, true);
    if (m_roles.tools)
        m_roles.tools->ReturnToSelectTool();
}

// Takes the current object off the page without a commit, so it is meant for the time when the
// shape being drawn is the current one. With no such object it still ends the drag and repaints.
void CQVXShapeDrawing::Remove()
{
    CQVXLayerManager* page = m_session.Page();
    const int index = m_session.GetCurrentObjectIndex();
    m_roles.canvas.SetDragState(QVXDRAG_NONE);
    m_start = CKD_PointW(-1.0, -1.0);
    if (page && page->GetObjectAt(index)) {
        RemoveObject(*page, index);
        m_roles.view.UpdateTrackers(true);
    }
    m_roles.canvas.Repaint(false);
}

// The removed objects go into a local list, so nothing is kept here for putting them back. The
// selection is cleared because the index no longer stands for the removed object. Updating
// trackers and committing are left to the callers.
void CQVXShapeDrawing::RemoveObject(CQVXLayerManager& page, int index)
{
    CKD_LayerSelection one;
    one.Set(index);
    std::vector<CQVXLayerManager::TQVXRemovedObject> removed;
    page.RemoveSelectedObjects(one, removed);
    m_session.SelectLayerObject(-1, false);
}

// Returns true on all paths, so the result does not tell whether the object was added. After a
// refusal the start is cleared, and further moves of the same press do nothing until the next
// Begin.
bool CQVXShapeDrawing::Add(std::unique_ptr<CKD_LayerObjBase> object)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page || !object)
        return true;
    const int index = page->AddObject(std::move(object));
    if (index < 0) {
        if (m_roles.tools)
            m_roles.tools->ShowMessage(kMsgTooManyObjects);
        m_start = CKD_PointW(-1.0, -1.0);
        m_roles.canvas.SetDragState(QVXDRAG_NONE);
        if (m_roles.tools)
            m_roles.tools->ReturnToSelectTool();
        return true;
    }
    m_roles.view.UpdateTrackers(true);
    m_session.SelectLayerObject(index, false);
    m_roles.view.TakeFocus();
    m_roles.canvas.Repaint(false);
    return true;
}

namespace {

// Makes a shape with the toolbar's current style. The resolution comes from the white base if
// there is one, otherwise from the page; without a toolbar or page the shape keeps its defaults.
template <typename Shape>
std::unique_ptr<Shape> StyledShape(CMenuExtention* toolbar, const CQVXLayerManager* page, const CPageWhiteBase* base)
{
    auto shape = std::make_unique<Shape>();
    if (toolbar && page)
        toolbar->ApplyStyleToObject(*shape, base ? base->dpi : page->GetPageDpi(), page->GetUnit(), nullptr);
    return shape;
}

}  // namespace

bool CQVXShapeDrawing::AddRectangle(const CKD_RectW& rect)
{
    auto shape = StyledShape<CQVX_LayerObject_Rectangle>(m_roles.propertyToolbar, m_session.Page(), m_session.GetPageSpec());
    shape->rect = rect;
    return Add(std::move(shape));
}

bool CQVXShapeDrawing::AddEllipse(const CKD_RectW& rect)
{
    auto shape = StyledShape<CQVX_LayerObject_Ellipse>(m_roles.propertyToolbar, m_session.Page(), m_session.GetPageSpec());
    shape->rect = rect;
    return Add(std::move(shape));
}

// The ends keep the drawing direction while the frame is ordered: from (30, 10) to (10, 40) the
// frame is (10, 10, 30, 40).
bool CQVXShapeDrawing::AddLine(CKD_PointW start, CKD_PointW end)
{
    auto line = StyledShape<CQVX_LayerObject_Line>(m_roles.propertyToolbar, m_session.Page(), m_session.GetPageSpec());
    line->beginX = start.x;
    line->beginY = start.y;
    line->endX = end.x;
    line->endY = end.y;
    line->rect = CKD_RectW(std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
                           std::max(start.y, end.y));
    return Add(std::move(line));
}

// Edits the text at index, or for isNew ignores index and first puts an empty text at the point.
// The outcomes are: new text accepted, committed; new text left empty, removed without a commit;
// existing text changed, committed; existing text blanked, removed and committed; otherwise only
// fitting is switched on.
void CQVXShapeDrawing::EditText(POINT point, bool isNew, int index)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page || m_roles.canvas.GetDragState() != QVXDRAG_NONE)
        return;
    int equalSpacing = 0;
    if (isNew) {
        auto text = StyledShape<CQVX_LayerObject_Text>(m_roles.propertyToolbar, page, m_session.GetPageSpec());
        text->SetAutoFit(0);
        equalSpacing = text->equalSpacing;
        // Held back while the editor is open and put back once typed text is accepted.
        text->equalSpacing = 0;
        const CKD_PointW at = m_roles.canvas.ClientToPage(point.x, point.y);
        text->rect = CKD_RectW(at.x, at.y, at.x, at.y);
        index = page->AddObject(std::move(text));
        if (index < 0)
            return;
        m_roles.view.UpdateTrackers(true);
    }
    auto* text = dynamic_cast<CQVX_LayerObject_Text*>(page->GetObjectAt(index));
    if (!text)
        return;
    if (!isNew)
        text->SetAutoFit(0);

    const double zoom = page->GetZoom();
    const CKD_PointW topLeft = m_roles.canvas.PageToClient(text->rect.left, text->rect.top);
    const CKD_PointW bottomRight = m_roles.canvas.PageToClient(text->rect.right, text->rect.bottom);
    const QPoint screenTopLeft = m_roles.view.ClientToScreen(QPoint(RoundToInt(topLeft.x), RoundToInt(topLeft.y)));
    const QPoint screenBottomRight =
        m_roles.view.ClientToScreen(QPoint(RoundToInt(bottomRight.x), RoundToInt(bottomRight.y)));
    const double width = screenBottomRight.x() - screenTopLeft.x();
    const double height = screenBottomRight.y() - screenTopLeft.y();

    QWidget* widget = m_roles.view.EditorParent();
    CDialogEditText editor(widget);
    editor.m_textObj.CopyFrom(text, 0);
    editor.m_textObj.SetAutoFit(0);
    // The popup writes at the height the page shows the text at: one line of
    // the text's own layout at the view's zoom.
    CQVX_LayerObject_Text measuring;
    // Measured on a copy, so preparing it leaves the page's text alone.
    measuring.CopyFrom(text, 0);
    PrepareEditTextCopy(measuring);
    editor.m_font = GetEditFont(text->font, GetEditLineHeight(measuring, zoom));
    // The right and bottom edges get a fifth of the size as extra room: a box from 100 to 300 on
    // screen reaches to 340. A new text has no size yet and gets none.
    editor.m_rcText = RECT{screenTopLeft.x(), screenTopLeft.y(), LONG(std::lround(screenBottomRight.x() + 0.2 * width)),
                           LONG(std::lround(screenBottomRight.y() + 0.2 * height))};
    editor.m_dZoom = zoom;
    editor.m_strText.clear();
    editor.m_pView = widget;

    m_roles.canvas.SetDragState(QVXDRAG_TEXTEDIT);
    // Set before the repaint, so the page is painted with the flag on while the editor is open.
    text->editing = 1;
    m_roles.canvas.Repaint(true);
    // Read before the editor runs, to be compared once it has closed.
    const int generation = m_roles.view.WorkingCopyGeneration();
    const int result = m_roles.textEditorRun ? m_roles.textEditorRun(editor) : editor.DoModal();

    // The working copy may have been replaced while the editor ran: then the
    // edit has nothing left to apply to.
    if (generation != m_roles.view.WorkingCopyGeneration() || m_session.Page() != page) {
        // Reset only if the state is still the editor's, so a drag begun meanwhile is not ended
        // here.
        if (m_roles.canvas.GetDragState() == QVXDRAG_TEXTEDIT)
            m_roles.canvas.SetDragState(QVXDRAG_NONE);
        return;
    }
    // Looked up again by index, since the object may have gone while the editor ran and the old
    // pointer would dangle.
    text = dynamic_cast<CQVX_LayerObject_Text*>(page->GetObjectAt(index));
    m_roles.canvas.SetDragState(QVXDRAG_NONE);
    if (!text)
        return;
    text->editing = 0;
    m_roles.view.TakeFocus();
    bool changed = false;
    bool blank = false;
    if (result == IDOK) {
        const QString typed = editor.m_strText;
        if (typed.trimmed().isEmpty()) {
            blank = true;
        } else if (typed != text->text) {
            text->text = typed;
            text->lineKernings.clear();
            // What the user typed is kept as the user's text, wherever the
            // text came from, unless a page template's own text is being made.
            const bool makingTemplate = text->description != 0 && !IsObjectLocked(*text);
            if (!makingTemplate)
                text->TakeAsUsersText();
            // Put back before the frame is fitted, so the fit already counts it.
            if (isNew && equalSpacing)
                text->equalSpacing = equalSpacing;
            // Laid out at its font height, anchored by its alignment, turned
            // texts keeping their anchor corner; fitting is on afterwards.
            text->FitFrameToText();
            changed = true;
            m_roles.view.UpdateTrackers(true);
            m_session.SelectLayerObject(index, false);
        }
    }
    // Covers a cancelled editor and blank input alike, as neither writes to the new object's text.
    if (isNew && text->text.isEmpty()) {
        RemoveObject(*page, index);
        m_roles.view.UpdateTrackers(true);
        m_roles.canvas.Repaint(false);
        return;
    }
    if (!text->autoFit)
        text->SetAutoFit(1);
    if (changed) {
        if (isNew)
            m_session.CommitNewObjects(false, true);
        else
            m_session.CommitChange(false);
    } else if (!isNew && blank) {
        RemoveObject(*page, index);
        m_session.CommitContentChange();
    }
    if (m_roles.tools)
        m_roles.tools->ReturnToSelectTool();
    m_roles.canvas.Repaint(false);
}
