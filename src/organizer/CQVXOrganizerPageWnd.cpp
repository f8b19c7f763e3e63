/*
 * Carries the photos placed on the page cells over into the book's list for each page, and lays
 * out the cell strip between two scroll buttons. Two application messages start the storing: one
 * hands the pages over and may close the window, the other stores them and then starts the
 * automatic layout. Both ask the host for the project when they arrive and end up in
 * StoreOrgCellImages, differing in whether working copies may be made. InitialUpdate has to come
 * first, since the page count is read from the specification it keeps.
 */
#include "organizer/CQVXOrganizerPageWnd.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/SaveStyle.h"
#include "model/IModelWorkFiles.h"
#include "organizer/CQVXOrgAutoPageWnd.h"
#include "organizer/CQVXOrgPageCellWnd.h"
#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/OrgPageOperations.h"
#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "ui/CQVXOrgPositionButton.h"

#include <QPainter>

namespace {

// The shown cell's photos, deselected, as a list of copies.
std::unique_ptr<CKD_ThumbnailDataManager> CopyCellPhotos(CQVXOrgPageCellWnd& cell)
{
    // The photos are deselected before they are cloned, so the cell itself loses its selection
    // too.
    cell.DeselectAllPhotos();
    cell.update();
    auto list = std::make_unique<CKD_ThumbnailDataManager>();
    TOrgCellItems items;
    cell.GetPhotos(items);
    for (const std::shared_ptr<CQVXOrgThumbnailData>& item : items) {
        if (item)
            list->Add(CKD_ThumbnailDataManager::ItemPtr(item->Clone()));
    }
    return list;
}

// The book keeps its own copy of the list.
void HandListToPage(CProject& project, int page, const CKD_ThumbnailDataManager& list)
{
    // The book's vector is not grown here: with 20 lists, page 20 is dropped.
    if (page >= int(project.pageOrganizerLists.size()))
        return;
    auto copy = std::make_unique<CKD_ThumbnailDataManager>();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (const CKD_ThumbnailData* item = list.GetAt(i))
            copy->Add(CKD_ThumbnailDataManager::ItemPtr(item->Clone()));
    }
    // Replaces the page's earlier list, so a visible cell without photos leaves an empty list
    // rather than the old one.
    project.pageOrganizerLists[size_t(page)] = std::move(copy);
}

} // namespace

// Stops at the smaller of the two counts: 24 pages with 20 cells store pages 0 to 19. A null
// copies pointer stores the lists without making any working copy.
void StoreOrgCellImages(CQVXOrgPageScrollWnd& strip, CProject& project, int pageCount, IModelWorkFiles* copies)
{
    for (int page = 0; page < pageCount && page < strip.GetCellCount(); ++page) {
        CQVXOrgPageCellWnd* cell = strip.GetCell(page);
        // A hidden cell is passed over, so the book keeps whatever list that page had.
        if (!cell || cell->isHidden())
            continue;
        std::unique_ptr<CKD_ThumbnailDataManager> list = CopyCellPhotos(*cell);
        for (int i = 0; copies && i < list->GetCount(); ++i) {
            auto* photo = dynamic_cast<CQVXOrgThumbnailData*>(list->GetAt(i));
            // A photo that already has a working copy keeps it and is not copied again.
            if (photo && photo->m_workingCopy.isEmpty())
                photo->m_workingCopy = copies->CopyImageToWorkFolder(photo->m_path);
        }
        HandListToPage(project, page, *list);
    }
}

CQVXOrganizerPageWnd::CQVXOrganizerPageWnd(QWidget* parent)
    : QWidget(parent)
    , m_strip(new CQVXOrgPageScrollWnd(this))
    , m_previous(new CQVXOrgPositionButton(this))
    , m_next(new CQVXOrgPositionButton(this))
{
    SetOrgPositionButtonIcons(*m_previous, *m_next);
    connect(m_previous, &QAbstractButton::clicked, this, [this] { m_strip->ScrollToPreviousCell(); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { m_strip->ScrollToNextCell(); });
}

// Looked up at each use instead of being kept; callers have to expect null.
IOrgPageWindowHost* CQVXOrganizerPageWnd::Host() const { return FindOrgWindow<IOrgPageWindowHost>(this); }

int CQVXOrganizerPageWnd::PageCount() const { return m_spec ? m_spec->GetPageCount() : 0; }

void CQVXOrganizerPageWnd::InitialUpdate(const TQVXBookSpecData* spec)
{
    // Only the pointer is kept, so the specification must stay alive as long as this window uses
    // it.
    m_spec = spec;
    m_strip->show();
    // The book the organizer was opened for keeps the pages' photo lists.
    const IOrgPageWindowHost* host = Host();
    m_strip->CreateCells(spec, host ? host->GetCreationProject() : nullptr);
    // Runs after the cells are made, because the strip's height depends on whether its scroll bar
    // shows.
    RecalcLayout();
}

void CQVXOrganizerPageWnd::RecalcLayout()
{
    // At 800 by 200 the area starts at x 40 and is 720 by 188; the strip takes x 41 with width
    // 718, and the buttons stand at x 15 and 765. Below a width of 80 the area shrinks to zero
    // instead of going negative.
    const QRect area(40, 5, std::max(0, width() - 80), std::max(0, height() - 12));
    const int bar = m_strip->IsScrollBarShown() ? CQVXOrgPageScrollWnd::kBarHeight : 0;
    m_strip->setGeometry(area.left() + 1, area.top(), std::max(0, area.width() - 2), std::max(0, area.height() - bar));
    m_previous->setGeometry(area.left() - 25, area.top() + 10, 20, std::max(0, area.height() - 25));
    m_next->setGeometry(area.left() + area.width() + 5, area.top() + 10, 20, std::max(0, area.height() - 25));
}

LRESULT CQVXOrganizerPageWnd::OnApplyPages(WPARAM close, LPARAM kind)
{
    IOrgPageWindowHost* host = Host();
    if (!host)
        return 0;
    CProject* project = host->GetCreationProject();
    // Only a hand-over for good clears the pages; the save's keeps them.
    if (kind != kOrgApplyForSave && project && host->IsStarted() && !host->IsPageBarChecked())
        ClearOrgPagesForGood(*project, PageCount());
    StoreCellImages();
    host->RefreshMainPageThumbs();
    // The close is requested last, after the lists are stored and the main window's page
    // thumbnails refreshed.
    if (close != 0)
        host->PostClose();
    return 0;
}

void CQVXOrganizerPageWnd::StoreCellImages()
{
    IOrgPageWindowHost* host = Host();
    CProject* project = host ? host->GetCreationProject() : nullptr;
    // A book saved in the linked style passes null here, so its photos get no working copies.
    if (project)
        StoreOrgCellImages(*m_strip, *project, PageCount(),
                           project->saveStyle != QVXSAVESTYLE_LINKED ? m_workFiles : nullptr);
}

LRESULT CQVXOrganizerPageWnd::OnOrganizerInit()
{
    IOrgPageWindowHost* host = Host();
    CProject* project = host ? host->GetCreationProject() : nullptr;
    if (!project)
        return 0;
    // No working copies are made here, whatever the save style. The lists must be in the book
    // before the automatic layout is started on the next step.
    StoreOrgCellImages(*m_strip, *project, PageCount(), nullptr);
    host->StartAutoLayoutFromOrganizer();
    return 0;
}

bool CQVXOrganizerPageWnd::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}

LRESULT CQVXOrganizerPageWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_ORGAPPLYPAGES: return OnApplyPages(wParam, lParam);
    case WM_QVX_ORGAUTOLAYOUTPAGES: return OnOrganizerInit();
    default: return 0;
    }
}

void CQVXOrganizerPageWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RecalcLayout();
}

void CQVXOrganizerPageWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(0xCC, 0xCC, 0xCC));
    // The two lines stand three pixels in from the edges: at a width of 800 they are at x 3 and
    // 796.
    painter.drawLine(3, 0, 3, height() - 1);
    painter.drawLine(width() - 4, 0, width() - 4, height() - 1);
}
