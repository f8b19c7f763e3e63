// Drawing new rectangles, ellipses and lines with the shape tools, and typing
// texts in the in-place editor. A shape exists from the first move away from
// its start until the release commits it; a drawing ended any other way
// removes it. The editor runs modally: no object pointer is kept across it.

#include "editor/CQVXImageWnd.h"

#include "dialogs/CDialogEditText.h"
#include "dialogs/EditTextGeometry.h"
#include "editor/CMenuExtention.h"
#include "editor/DragRules.h"
#include "editor/QVXTools.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/IModelEditorState.h"
#include "shared/NumericUtils.h"
#include "ui/UiServices.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the mouse drag of a shape tool into an object on the page, and runs the text editor over a
// text object. BeginNewShape records a start in page units, TrackNewShape creates the shape at the
// first real move and reshapes it from then on, and EndNewShape commits or removes it.
// m_nDragState and m_ptDragStart carry the drawing between these calls, with (-1, -1) standing for
// no start, so whatever ends a drawing has to reset both. EditTextObject needs the drag state to
// be free and holds it as QVXDRAG_TEXTEDIT while the editor is open.
constexpr int kMsgTooManyObjects = 30007;
// Measured in view pixels, so the reach on the page depends on the zoom: 12 pixels are 6 page
// units at zoom 2 and 24 at zoom 0.5. Guide lines and absorb lines use it; the page margins catch
// by their own depth.
constexpr double kSnapPixels = 12.0;

bool Same5(double a, double b)
{
    return std::abs(a - b) < 0.000005;
}

}  // namespace

// Just remembers the start; the object comes with the first move in TrackNewShape. While another
// drag is running, the stored start is left as it is.
void CQVXImageWnd::BeginNewShape(POINT point)
{
    if (m_nDragState != QVXDRAG_NONE || !Page())
        return;
    m_ptDragStart = ClientToPage(point.x, point.y);
}

// Moves the point in place, in view pixels, x and y independently. The steps go from the page
// edges over the guide lines to the absorb lines, and each tests the value the one before has
// left, so a later catch wins. Alt keeps the page edges and skips the rest.
void CQVXImageWnd::SnapDrawingPoint(double* x, double* y, bool alt) const
{
    const CQVXLayerManager* page = Page();
    if (!page || !x || !y)
        return;
    const double zoom = page->GetZoom();
    const CKD_PointW origin = PageOrigin();
    const CKD_RectW pageRect(0, 0, page->GetPageWidth(), page->GetPageHeight());
    // A white base without snap margins snaps at the page edges alone.
    const bool margins = m_session.GetPageSpec() && m_session.GetPageSpec()->adsorbArea.Width() > 0 && m_session.GetPageSpec()->adsorbArea.Height() > 0;
    const CKD_RectW zone = margins ? m_session.GetPageSpec()->adsorbArea : pageRect;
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
    // With the zone ending at 870 and the page at 900, a y from 870 to 930 becomes 900. Without
    // margins H equals B, and the test holds just for a point already on the edge.
    if (*y >= H && *y <= B + (B - H))
        *y = B;
    if (*x <= E && *x >= U - (E - U))
        *x = U;
    if (*x >= G && *x <= N + (N - G))
        *x = N;
    if (alt)
        return;
    if (m_display.showGuideLines && m_display.absorbGuides && m_pGuideLines) {
        for (const TQVXGuideLine& guide : m_pGuideLines->lines) {
            // Orientation 1 is a horizontal line that catches y, 0 a vertical one that catches x.
            // Guide positions are in page units and are brought to view pixels before the
            // comparison.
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
    CollectAbsorbLines(&lines);
    // These positions are compared as view pixels, without conversion. An entry with y 0 is a
    // vertical line at x, one with x 0 a horizontal line at y.
    for (const CKD_PointW& line : lines) {
        if (line.y == 0.0 && std::abs(line.x - *x) <= kSnapPixels)
            *x = line.x;
        else if (line.x == 0.0 && std::abs(line.y - *y) <= kSnapPixels)
            *y = line.y;
    }
}

// Returns false when the move is not used: no start, no page, a point back on the start, another
// tool or another drag. A move back onto the start leaves the shape at its last size.
bool CQVXImageWnd::TrackNewShape(POINT point, bool shift, bool alt)
{
    CQVXLayerManager* page = Page();
    if (!page || (Same5(m_ptDragStart.x, -1.0) && Same5(m_ptDragStart.y, -1.0)))
        return false;
    point = ClampToClient(point);
    double x = point.x;
    double y = point.y;
    SnapDrawingPoint(&x, &y, alt);
    const CKD_PointW p = ClientToPage(x, y);
    const int tool = GetModelEditorState().GetToolMode();
    if ((Same5(p.x, m_ptDragStart.x) && Same5(p.y, m_ptDragStart.y)) || tool < QVXTOOL_RECTANGLE || tool > QVXTOOL_LINE)
        return false;
    CKD_RectW r(std::min(p.x, m_ptDragStart.x), std::min(p.y, m_ptDragStart.y), std::max(p.x, m_ptDragStart.x),
                std::max(p.y, m_ptDragStart.y));
    if (m_nDragState != QVXDRAG_NEWSHAPE) {
        if (m_nDragState != QVXDRAG_NONE)
            return false;
        // Set before the shape is added, because AddShape puts the state back to QVXDRAG_NONE when
        // the page refuses the object.
        m_nDragState = QVXDRAG_NEWSHAPE;
        if (tool == QVXTOOL_RECTANGLE)
            AddRectangleShape(r);
        else if (tool == QVXTOOL_ELLIPSE)
            AddEllipseShape(r);
        else
            AddLineShape(m_ptDragStart, p);
        return true;
    }
    // The shape is looked up again at each move through the current object, so it has to stay the
    // current object until the release.
    CKD_LayerObjBase* object = page->GetObjectAt(m_nCurrentObject);
    if (!object)
        return false;
    if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(object)) {
        const CKD_PointW end = shift ? QVXStepLineEnd(m_ptDragStart, p) : p;
        line->beginX = m_ptDragStart.x;
        line->beginY = m_ptDragStart.y;
        line->endX = end.x;
        line->endY = end.y;
        // Begin and end keep the direction of the line, while the rect has to be ordered: a line
        // from (50, 80) to (20, 100) gets the rect (20, 80, 50, 100).
        line->rect = CKD_RectW(std::min(line->beginX, end.x), std::min(line->beginY, end.y),
                               std::max(line->beginX, end.x), std::max(line->beginY, end.y));
        const CKD_PointW a = PageToClient(line->beginX, line->beginY);
        const CKD_PointW b = PageToClient(end.x, end.y);
        ShowLineValues(QPointF(a.x, a.y), QPointF(b.x, b.y));
    } else {
        if (shift)
            r = QVXSquareFromTopLeft(r);
        object->rect = r;
        ShowRectValues(r, 0.0, 0.0, 2);
    }
    UpdateTrackerRects();
    InvalidateComposition();
    // The shape is part of the composed image, so that has to be made again; repaint does it at
    // once, where update would wait for the event loop.
    viewport()->repaint();
    return true;
}

void CQVXImageWnd::EndNewShape(POINT point, bool shift, bool alt)
{
    if (m_nDragState != QVXDRAG_NEWSHAPE) {
        // A click without a move draws nothing.
        m_ptDragStart = CKD_PointW(-1.0, -1.0);
        return;
    }
    point = ClampToClient(point);
    double x = point.x;
    double y = point.y;
    SnapDrawingPoint(&x, &y, alt);
    const CKD_PointW p = ClientToPage(x, y);
    if (Same5(p.x, m_ptDragStart.x) && Same5(p.y, m_ptDragStart.y)) {
        // Released where it began: as if the drawing were cancelled.
        RemoveNewShape();
        return;
    }
    // TrackNewShape clamps and snaps by itself, so it gets the point before snapping, and p serves
    // the comparison above alone. It needs the drag state and the start, which is why both are
    // reset after this call.
    TrackNewShape(point, shift, alt);
    m_nDragState = QVXDRAG_NONE;
    m_ptDragStart = CKD_PointW(-1.0, -1.0);
    m_session.CommitNewObjects(false, true);
    GetModelEditorState().SetToolMode(QVXTOOL_SELECT);
}

// Takes the shape off the page without a commit, as the drawing was not committed either. The
// index is read first, before the selection is cleared.
void CQVXImageWnd::RemoveNewShape()
{
    CQVXLayerManager* page = Page();
    const int index = m_nCurrentObject;
    m_nDragState = QVXDRAG_NONE;
    m_ptDragStart = CKD_PointW(-1.0, -1.0);
    if (page && page->GetObjectAt(index)) {
        CKD_LayerSelection one;
        one.Set(index);
        std::vector<CQVXLayerManager::TQVXRemovedObject> removed;
        page->RemoveSelectedObjects(one, removed);
        m_session.SelectLayerObject(-1, false);
        CreateTrackers();
        UpdateTrackerRects();
    }
    InvalidateComposition();
    viewport()->update();
}

bool CQVXImageWnd::AddShape(std::unique_ptr<CKD_LayerObjBase> object)
{
    CQVXLayerManager* page = Page();
    if (!page || !object)
        return true;
    const int index = page->AddObject(std::move(object));
    // When the page refuses the object, the drawing is called off: with the start back at (-1,
    // -1), TrackNewShape ignores the rest of the drag.
    if (index < 0) {
        if (IUiServices* ui = GetUiServices())
            ui->ShowMessage(kMsgTooManyObjects, MB_OK);
        m_ptDragStart = CKD_PointW(-1.0, -1.0);
        m_nDragState = QVXDRAG_NONE;
        GetModelEditorState().SetToolMode(QVXTOOL_SELECT);
        return true;
    }
    // Group trackers are numbered after those of the objects (see MakeDrawOptions), so a change in
    // the number of objects calls for new trackers.
    CreateTrackers();
    UpdateTrackerRects();
    m_session.SelectLayerObject(index, false);
    setFocus();
    InvalidateComposition();
    return true;
}

namespace {

// Without a toolbar or a page the shape keeps the values it was constructed with. The resolution
// comes from the page spec, or from the page when there is none.
template <typename Shape>
std::unique_ptr<Shape> StyledShape(CMenuExtention* toolbar, const CQVXLayerManager* page, const CPageWhiteBase* base)
{
    auto shape = std::make_unique<Shape>();
    if (toolbar && page)
        toolbar->ApplyStyleToObject(*shape, base ? base->dpi : page->GetPageDpi(), page->GetUnit(), nullptr);
    return shape;
}

}  // namespace

bool CQVXImageWnd::AddRectangleShape(const CKD_RectW& rect)
{
    auto shape = StyledShape<CQVX_LayerObject_Rectangle>(m_pPropertyToolbar, Page(), m_session.GetPageSpec());
    shape->rect = rect;
    return AddShape(std::move(shape));
}

bool CQVXImageWnd::AddEllipseShape(const CKD_RectW& rect)
{
    auto shape = StyledShape<CQVX_LayerObject_Ellipse>(m_pPropertyToolbar, Page(), m_session.GetPageSpec());
    shape->rect = rect;
    return AddShape(std::move(shape));
}

bool CQVXImageWnd::AddLineShape(CKD_PointW start, CKD_PointW end)
{
    auto line = StyledShape<CQVX_LayerObject_Line>(m_pPropertyToolbar, Page(), m_session.GetPageSpec());
    line->beginX = start.x;
    line->beginY = start.y;
    line->endX = end.x;
    line->endY = end.y;
    line->rect = CKD_RectW(std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
                           std::max(start.y, end.y));
    return AddShape(std::move(line));
}

// Opens the editor over an existing text, or with isNew over a text added at the point, where the
// index passed in is ignored. A changed text is committed and an unchanged one is not. An existing
// text typed blank is removed with a commit, a new one that is still empty without one.
void CQVXImageWnd::EditTextObject(POINT point, bool isNew, int index)
{
    CQVXLayerManager* page = Page();
    if (!page || m_nDragState != QVXDRAG_NONE)
        return;
    int equalSpacing = 0;
    if (isNew) {
        auto text = StyledShape<CQVX_LayerObject_Text>(m_pPropertyToolbar, page, m_session.GetPageSpec());
        text->SetAutoFit(0);
        // Equal spacing taken from the toolbar style is switched off while the editor runs and
        // given back once a text has been typed.
        equalSpacing = text->equalSpacing;
        text->equalSpacing = 0;
        const CKD_PointW at = ClientToPage(point.x, point.y);
        text->rect = CKD_RectW(at.x, at.y, at.x, at.y);
        index = page->AddObject(std::move(text));
        if (index < 0)
            return;
        CreateTrackers();
        UpdateTrackerRects();
    }
    // Looked up by index, since a new text was moved into the page above.
    auto* text = dynamic_cast<CQVX_LayerObject_Text*>(page->GetObjectAt(index));
    if (!text)
        return;
    if (!isNew)
        text->SetAutoFit(0);

    const double zoom = page->GetZoom();
    const CKD_PointW topLeft = PageToClient(text->rect.left, text->rect.top);
    const CKD_PointW bottomRight = PageToClient(text->rect.right, text->rect.bottom);
    const QPoint screenTopLeft = viewport()->mapToGlobal(QPoint(RoundToInt(topLeft.x), RoundToInt(topLeft.y)));
    const QPoint screenBottomRight =
        viewport()->mapToGlobal(QPoint(RoundToInt(bottomRight.x), RoundToInt(bottomRight.y)));
    const double width = screenBottomRight.x() - screenTopLeft.x();
    const double height = screenBottomRight.y() - screenTopLeft.y();

    CDialogEditText editor(this);
    editor.m_textObj.CopyFrom(text, 0);
    editor.m_textObj.SetAutoFit(0);
    // The popup writes at the height the page shows the text at: one line of
    // the text's own layout at the view's zoom.
    CQVX_LayerObject_Text measuring;
    measuring.CopyFrom(text, 0);
    PrepareEditTextCopy(measuring);
    editor.m_font = GetEditFont(text->font, GetEditLineHeight(measuring, zoom));
    // A fifth of the size is added at the right and at the bottom: a text from 100 to 300 on
    // screen gets an editor reaching to 300 + 0.2 * 200 = 340. A new text has no extent yet, so
    // nothing is added.
    editor.m_rcText = RECT{screenTopLeft.x(), screenTopLeft.y(), LONG(std::lround(screenBottomRight.x() + 0.2 * width)),
                           LONG(std::lround(screenBottomRight.y() + 0.2 * height))};
    editor.m_dZoom = zoom;
    editor.m_strText.clear();
    editor.m_pView = this;

    // In this state the composition leaves out the selection trackers and the lock, description
    // and caution marks. The repaint has to come before the editor starts, so that the view behind
    // it already shows this.
    m_nDragState = QVXDRAG_TEXTEDIT;
    text->editing = 1;
    InvalidateComposition();
    viewport()->repaint();
    const int generation = m_nWorkingCopyGeneration;
    const int result = m_textEditorRun ? m_textEditorRun(editor) : editor.DoModal();

    // The working copy may have been replaced while the editor ran: then the
    // edit has nothing left to apply to.
    if (generation != m_nWorkingCopyGeneration || Page() != page) {
        // Reset just when it is still the editor's own state; a drag begun in the meantime keeps
        // its state.
        if (m_nDragState == QVXDRAG_TEXTEDIT)
            m_nDragState = QVXDRAG_NONE;
        return;
    }
    // The old pointer is not used again after the modal run; the object is found anew by its index
    // and may be gone.
    text = dynamic_cast<CQVX_LayerObject_Text*>(page->GetObjectAt(index));
    m_nDragState = QVXDRAG_NONE;
    if (!text)
        return;
    text->editing = 0;
    setFocus();
    bool changed = false;
    bool blank = false;
    if (result == IDOK) {
        const QString typed = editor.m_strText;
        // Spaces alone count as blank. A text typed the same as before is neither blank nor
        // changed, so it causes no commit.
        if (typed.trimmed().isEmpty()) {
            blank = true;
        } else if (typed != text->text) {
            text->text = typed;
            // The kernings belonged to the lines of the old text.
            text->lineKernings.clear();
            if (isNew && equalSpacing)
                text->equalSpacing = equalSpacing;
            // Laid out at its font height, anchored by its alignment, turned
            // texts keeping their anchor corner; fitting is on afterwards.
            text->FitFrameToText();
            changed = true;
            CreateTrackers();
            UpdateTrackerRects();
            m_session.SelectLayerObject(index, false);
        }
    }
    // Covers a cancelled editor as well as a blank entry. The return comes before the tool is set
    // back, so the current tool stays active.
    if (isNew && text->text.isEmpty()) {
        CKD_LayerSelection one;
        one.Set(index);
        std::vector<CQVXLayerManager::TQVXRemovedObject> removed;
        page->RemoveSelectedObjects(one, removed);
        m_session.SelectLayerObject(-1, false);
        CreateTrackers();
        UpdateTrackerRects();
        InvalidateComposition();
        viewport()->update();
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
        // A cancelled editor leaves blank false, so the existing text stays. After the removal the
        // text pointer must not be used.
        CKD_LayerSelection one;
        one.Set(index);
        std::vector<CQVXLayerManager::TQVXRemovedObject> removed;
        page->RemoveSelectedObjects(one, removed);
        m_session.SelectLayerObject(-1, false);
        m_session.CommitContentChange();
    }
    GetModelEditorState().SetToolMode(QVXTOOL_SELECT);
    InvalidateComposition();
    viewport()->update();
}
