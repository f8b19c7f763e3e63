/*
 * Runs the organizer's row of laid-out pages on top of the automatic layout's page strip, which it
 * also serves as owner. Two books feed it: the creation project supplies pictures, stored layouts
 * and page units, while the frame's project supplies box counts and the history that a page is
 * restored into. SetContext has to come before BuildCells, and RefreshCell does nothing until
 * SetStarted(true). Scrolls and single clicks are passed on to the page strip above. Opening the
 * layout chooser fills m_opening and m_chosenPage, which the layout-box window reads while it runs
 * and RestoreChosenPage uses to put the page back.
 */
#include "organizer/CQVXOrgAutoPageScrollWnd.h"

#include "organizer/CQVXOrgAutoLayoutSelectBoxDlg.h"
#include "organizer/CQVXOrgAutoPageCellWnd.h"
#include "organizer/CQVXOrgPageCellWnd.h"
#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/OrgLayoutChoice.h"

#include "autolayout/AutoPageStripMessages.h"
#include "autolayout/IAutoPoolSources.h"
#include "autolayout/PageStripRules.h"
#include "ui/CScrollBarBase.h"

#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/LengthUnits.h"
#include "foundation/AppFolders.h"
#include "shared/CKD_DibBuffer.h"
#include "platform/Geometry.h"

#include <QResizeEvent>

#include <algorithm>

CQVXOrgAutoPageScrollWnd::CQVXOrgAutoPageScrollWnd(QWidget* parent) : CQVXAutoPageScrollWnd(parent)
{
    SetOwner(this);
    // Pages are rendered only when the organizer asks, on this thread.
    SetRenderFunction(nullptr);
    // Default runner: exec() is modal, so OpenOrgLayoutChooser does not return until the window
    // has closed. SetLayoutBoxStripRunner replaces it.
    m_runLayoutBoxStrip = [](CQVXOrgAutoPageScrollWnd& strip, int) {
        CQVXOrgAutoLayoutSelectBoxDlg dialog(&strip);
        if (dialog.OnInitDialog())
            dialog.exec();
    };
}

CQVXOrgAutoPageScrollWnd::~CQVXOrgAutoPageScrollWnd()
{
    // The cells have to go here, while this object is still whole. By the time the base destructor
    // runs, m_context and the owner interface are already destroyed, and a cell asking its owner
    // for something would reach a dead object.
    DestroyCells();
}

void CQVXOrgAutoPageScrollWnd::SetContext(const TOrgAutoStripContext& context)
{
    m_context = context;
}

int CQVXOrgAutoPageScrollWnd::GetOpeningMode() const
{
    // The twin's cells hide and ignore their layout button for a list of
    // files; the organizer opened for a template wants the same.
    const bool templateMode = m_context.operations && m_context.operations->IsTemplateMode();
    return templateMode ? AUTOOPEN_FILELIST : AUTOOPEN_ORGANIZER;
}

CQVXAutoPageCellWnd* CQVXOrgAutoPageScrollWnd::CreateCell()
{
    return new CQVXOrgAutoPageCellWnd(this);
}

CQVXOrgAutoPageCellWnd* CQVXOrgAutoPageScrollWnd::GetOrgCell(int page) const
{
    // The cast holds because CreateCell makes the strip's cells with this type; a null cell stays
    // null.
    return static_cast<CQVXOrgAutoPageCellWnd*>(GetCell(page));
}

// The width comes from the rectangle the page strip last placed, so that strip must be laid out
// first. With no cell above, or an empty rectangle, the width is 0. Only the height comes from the
// cell's own proportions.
SIZE CQVXOrgAutoPageScrollWnd::ShownCellSize(int index, const CQVXAutoPageCellWnd& cell, int height) const
{
    // Each cell lies under the organizer page cell of the same index.
    LONG width = 0;
    if (const CQVXOrgPageScrollWnd* strip = m_context.pageStrip) {
        if (const CQVXOrgPageCellWnd* above = strip->GetCell(index)) {
            const RECT& placed = above->m_placed;
            if (!IsRectEmpty(placed))
                width = RectWidth(placed);
        }
    }
    return SIZE{width, cell.CalcSize(height).cy};
}

void CQVXOrgAutoPageScrollWnd::OnScrolled(int code, int thumbPosition)
{
    CQVXOrgPageScrollWnd* strip = m_context.pageStrip;
    // The flag is set while ScrollInStep runs, so a scroll that came from the page strip ends here
    // instead of being sent back to it.
    if (m_synchronising || !strip)
        return;
    // The old value is put back rather than false, so that a call nested inside another
    // synchronised scroll does not clear the outer one's guard.
    const bool before = strip->m_synchronising;
    strip->m_synchronising = true;
    strip->OnHScroll(code, thumbPosition);
    strip->m_synchronising = before;
    if (strip->IsScrollBarShown()) {
        if (CScrollBarBase* bar = strip->GetScrollBar())
            bar->UpdateThumb();
    }
}

void CQVXOrgAutoPageScrollWnd::ScrollInStep(int position)
{
    const bool before = m_synchronising;
    m_synchronising = true;
    OnHScroll(ORGSB_THUMBTRACK, position);
    m_synchronising = before;
}

void CQVXOrgAutoPageScrollWnd::resizeEvent(QResizeEvent* event)
{
    // The base goes first so that the bar position set below is the one that stays.
    CQVXAutoPageScrollWnd::resizeEvent(event);
    CScrollBarBase* bar = GetScrollBar();
    if (!bar || !IsScrollBarShown())
        return;
    // The bar sits under the cells' own height, not under the strip.
    const CQVXAutoPageCellWnd* first = GetShownCell(0);
    const int cellHeight = first ? first->CalcSize(height()).cy : height();
    // The bar is placed in the coordinates of the strip's parent. A strip at (20, 10), 600 wide
    // with cells 120 high, gets its bar at (19, 135), 602 wide.
    bar->setGeometry(x() - 1, y() + cellHeight + 5, width() + 2, kBarHeight);
}

void CQVXOrgAutoPageScrollWnd::BuildCells(const TQVXBookSpecData* spec)
{
    // Only the pointer is kept, and GetPageWhiteBase reads it later, so the definition must
    // outlive its use by this strip or be replaced by another BuildCells.
    m_spec = spec;
    CQVXAutoPageScrollWnd::BuildCells(spec);
    CProject* project = m_context.creationProject;
    for (int i = 0; i < GetCellCount(); ++i) {
        CQVXOrgAutoPageCellWnd* cell = GetOrgCell(i);
        // The page as the book holds it now: a thumbnail file is missing for
        // a book never saved and stale for pages changed since.
        std::unique_ptr<CKD_DibBuffer> rendered =
            project && project->GetCurrentState(i) ? project->RenderPageThumbnailPixels(i) : nullptr;
        if (rendered)
            cell->TakePageImage(std::move(rendered));
        else
            cell->LoadPageImage(GetPageThumbnailPath(i));
        const QString layoutPath = project ? project->GetPageLayoutPath(i) : QString();
        if (!layoutPath.isEmpty())
            cell->LoadPageLayout(layoutPath);
    }
}

void CQVXOrgAutoPageScrollWnd::RefreshCell(int page)
{
    CQVXOrgAutoPageCellWnd* cell = GetOrgCell(page);
    CProject* project = m_context.creationProject;
    if (!m_started || !cell)
        return;
    cell->hide();
    cell->show();
    if (project && project->GetCurrentState(page))
        cell->TakePageImage(project->RenderPageThumbnailPixels(page));
    cell->viewport()->update();
    CQVXAutoPageScrollWnd::LayoutCells(0);
}

void CQVXOrgAutoPageScrollWnd::RedrawScrollBar()
{
    if (CScrollBarBase* bar = GetScrollBar())
        bar->UpdateThumb();
}

void CQVXOrgAutoPageScrollWnd::RenameCellsByPosition()
{
    // Runs after cells have changed places. A cell moved from 0 to 2 keeps its picture and layout
    // but now stands for book page 2, and the cells that shifted are renumbered as well.
    RefreshCellCaptions();
    for (int i = 0; i < CQVXAutoPageScrollWnd::GetCellCount(); ++i)
        GetCell(i)->SetBookPage(i);
    CQVXAutoPageScrollWnd::LayoutCells(0);
}

void CQVXOrgAutoPageScrollWnd::MarkPageForLayout(int page)
{
    if (CQVXOrgAutoPageCellWnd* cell = GetOrgCell(page))
        cell->m_photoLink = 1;
}

void CQVXOrgAutoPageScrollWnd::ChooseLayoutForPage(const std::vector<const CQVXLayoutBox*>& layouts,
                                                   const CQVXOrgPageCellWnd* orgCell,
                                                   CQVXOrgAutoPageCellWnd* autoCell, bool keepLayout, bool renumber)
{
    if (!autoCell || !m_context.operations)
        return;
    // The page is taken from the strip's cell, while orgCell only supplies the photo count, 0 when
    // it is null.
    const int page = autoCell->GetBookPage();
    const CProject* project = m_context.creationProject;
    const CQVXLayerManager* state = project ? project->GetCurrentState(page) : nullptr;
    TOrgPageLayoutRequest request;
    request.page = page;
    request.started = m_started;
    request.hasState = state != nullptr;
    request.whiteBase = GetPageWhiteBase(page);
    GetPageAreaRect(page, request.pageRect);
    request.photoCount = orgCell ? orgCell->GetItemCount() : 0;
    request.keepLayout = keepLayout;
    request.renumber = renumber;
    // The cell's layout pointer is handed over by reference and may be replaced during the call,
    // so a pointer taken earlier from GetPageLayout must not be used afterwards.
    ChooseOrgPageLayout(
        *m_context.operations, request, layouts,
        [this, page] { return CollectPhotoBoxes(page); },
        [this, page] {
            RefreshCell(page);
            viewport()->update();
        },
        autoCell->PageLayout());
}

const CPageWhiteBase* CQVXOrgAutoPageScrollWnd::GetPageWhiteBase(int page) const
{
    return m_spec && page >= 0 && page < m_spec->GetPageCount() ? m_spec->GetPageWhiteBase(page) : nullptr;
}

// The values are left, top, right and bottom, in that order. When the result is false, rect is
// left untouched.
bool CQVXOrgAutoPageScrollWnd::GetPageAreaRect(int page, double rect[4]) const
{
    const CProject* project = m_context.creationProject;
    const CQVXLayerManager* state = project ? project->GetCurrentState(page) : nullptr;
    const CPageWhiteBase* whiteBase = GetPageWhiteBase(page);
    if (!state || !whiteBase)
        return false;
    const RECT& r = whiteBase->layoutBoxLimits;
    const int unit = state->GetUnit();
    rect[0] = ConvertFromInternalLength(unit, r.left, whiteBase->dpi);
    rect[1] = ConvertFromInternalLength(unit, r.top, whiteBase->dpi);
    rect[2] = ConvertFromInternalLength(unit, r.right, whiteBase->dpi);
    rect[3] = ConvertFromInternalLength(unit, r.bottom, whiteBase->dpi);
    return true;
}

std::vector<TBoxShapeSample> CQVXOrgAutoPageScrollWnd::CollectPhotoBoxes(int page) const
{
    return m_collectPhotoBoxes ? m_collectPhotoBoxes(page) : std::vector<TBoxShapeSample>{};
}

bool CQVXOrgAutoPageScrollWnd::RestoreChosenPage(int page)
{
    const CProject* project = m_context.frame ? m_context.frame->GetOrgProject() : nullptr;
    CQVXLayerManagerList* history = project ? project->GetPageHistory(page) : nullptr;
    if (!history || !m_chosenPage)
        return false;
    // The kept copy is pushed as a further state and stays in m_chosenPage, so the same opening
    // can restore the page more than once.
    history->Push(*m_chosenPage);
    return true;
}

int CQVXOrgAutoPageScrollWnd::CountFillableBoxes(int page) const
{
    const CProject* project = m_context.frame ? m_context.frame->GetOrgProject() : nullptr;
    // Counts in the frame's current book, not in the creation project. A negative page or a page
    // without a state gives 0.
    const CQVXLayerManager* state = project && page >= 0 ? project->GetCurrentState(page) : nullptr;
    return state ? CountFillableImageBoxes(*state) : 0;
}

void CQVXOrgAutoPageScrollWnd::RequestOrgShuffle(int page, int counter)
{
    if (m_context.frame)
        m_context.frame->SetModified();
    // The request is posted, so the frame handles it after the cell's click handler has returned.
    // Page and counter travel as wParam and lParam.
    if (m_context.frameWindow)
        PostAppMessage(m_context.frameWindow, WM_QVX_AUTOLAYOUTSHUFFLEPAGE, WPARAM(page), LPARAM(counter));
}

void CQVXOrgAutoPageScrollWnd::OnOrgCellNotify(WPARAM token, LPARAM code)
{
    CQVXAutoPageCellWnd* cell = nullptr;
    for (int i = 0; i < GetCellCount() && !cell; ++i) {
        if (GetCell(i)->GetNotifyToken() == token)
            cell = GetCell(i);
    }
    if (!cell)
        return;
    // Selection works by position in the strip, which the page strip shares, not by book page. A
    // cell that is not found (-1) counts as position 0.
    const int a = std::max(FindCellIndex(cell), 0);
    switch (int(code)) {
    case CQVXAutoPageCellWnd::THUMBN_LBUTTONDOWN:
    case CQVXAutoPageCellWnd::THUMBN_RBUTTONDOWN:
    case CQVXAutoPageCellWnd::THUMBN_RBUTTONDBLCLK:
        SetSelectedCell(a);
        if (m_context.pageStrip)
            m_context.pageStrip->SetSelectedCell(a);
        return;
    case CQVXAutoPageCellWnd::THUMBN_LBUTTONDBLCLK: SetSelectedCell(a); return;
    case CQVXAutoPageCellWnd::CELLN_COLUMNS: CQVXAutoPageScrollWnd::LayoutCells(a); return;
    default: return;
    }
}

LRESULT CQVXOrgAutoPageScrollWnd::OpenOrgLayoutChooser()
{
    // Cleared before the first check, so a refused opening leaves no page copy or values from the
    // previous one; RestoreChosenPage then returns false.
    m_chosenPage.reset();
    m_opening = TBoxStripOpening{};
    const int selected = GetSelectedCell();
    CQVXOrgPageScrollWnd* pageStrip = m_context.pageStrip;
    const CQVXOrgPageCellWnd* orgCell = pageStrip ? pageStrip->GetCell(selected) : nullptr;
    if (!orgCell || orgCell->GetItemCount() == 0)
        return 1;
    auto* cell = static_cast<CQVXOrgAutoPageCellWnd*>(GetShownCell(selected));
    if (!cell)
        return 1;
    ScrollCellIntoView(cell);
    const QPoint topLeft = cell->mapToGlobal(QPoint(0, 0));
    const int cellTop = topLeft.y();
    const int centre = topLeft.x() + cell->width() / 2;
    QWidget* base = m_context.windowBase;
    const int left = base ? base->mapToGlobal(QPoint(0, 0)).x() : topLeft.x();
    const int right = base ? left + base->width() : topLeft.x() + cell->width();
    // The window spans the window base and ends at the cell's top edge; the tail points at the
    // cell's middle. For a cell at (400, 700), 100 wide, with a base from 0 to 1200, the rectangle
    // is (0, 470, 1200, 700) and the tail (440, 690).
    m_opening.rect = RECT{left, cellTop - 230, right, cellTop};
    m_opening.tail = POINT{centre - 10, cellTop - 10};

    // The page is the cell's own; without it nothing opens.
    const int page = cell->GetBookPage();
    const CProject* creation = m_context.creationProject;
    if (!creation || !creation->GetCurrentState(page))
        return 1;
    const CProject* current = m_context.frame ? m_context.frame->GetOrgProject() : nullptr;
    CQVXLayerManagerList* history = current ? current->GetPageHistory(page) : nullptr;
    // The copy comes from the frame's current book, although the check above looked at the
    // creation project. It must be taken before the runner starts, since the window changes the
    // page while it is open.
    if (history && current->GetCurrentState(page))
        m_chosenPage = history->GetCurrent(false);
    if (m_layoutFolder.isEmpty())
        m_layoutFolder = GetAppFolderPath(APPFOLDER_TEMPLATE);
    m_opening.page = page;
    m_opening.folder = m_layoutFolder;
    m_opening.layoutPath = cell->GetPageLayout() ? cell->GetPageLayout()->path : QString();
    // Once the layout-box strip has chosen for the page, the count comes from the kept copy:
    // picture boxes that are not illustrations. Five picture boxes with one illustration give 4;
    // without a copy the count stays 0.
    if (cell->m_photoLink) {
        m_opening.photoCount = orgCell->GetItemCount();
    } else if (const auto* copy = dynamic_cast<const CQVXLayerManager*>(m_chosenPage.get())) {
        int boxes = 0;
        for (int i = 0; i < copy->GetObjectCount(); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(copy->GetObjectAt(i));
            if (box && box->typeCode == LAYEROBJ_PICTURE && box->illustration == 0)
                ++boxes;
        }
        m_opening.photoCount = boxes;
    }
    // The first toggle is switched on at each opening, while the other three keep their last
    // values. The initial 0, 0, 1, 0 therefore opens as 1, 0, 1, 0.
    m_boxOptions[0] = 1;
    if (m_runLayoutBoxStrip)
        m_runLayoutBoxStrip(*this, page);
    return 0;
}

LRESULT CQVXOrgAutoPageScrollWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_PAGECELLNOTIFY: OnOrgCellNotify(wParam, lParam); return 0;
    case WM_QVX_OPENLAYOUTCHOOSER: return OpenOrgLayoutChooser();
    // Swallowed here instead of going to the base, because this strip has no render function and
    // takes its pictures in BuildCells and RefreshCell.
    case WM_QVX_PAGETHUMBSRENDERED: return 0;
    default: return CQVXAutoPageScrollWnd::OnAppMessage(message, wParam, lParam);
    }
}
