/*
 * Lays the cells of the book's automatic pages side by side, scrolls them and keeps labels,
 * selection and pictures in step with the book. m_cells follows the book's pages while m_shown
 * holds the visible subset, so their indices must not be mixed. LayoutCells gives shown cells a
 * home in unscrolled pixels, and PlaceCells sets the widgets there less the scroll offset. Worker
 * threads draw pictures from copies made on the GUI thread and post them back; m_run and m_stop
 * decide which are still wanted, and m_asked holds the pages still waiting.
 */
#include "autolayout/CQVXAutoPageScrollWnd.h"

#include "autolayout/AutoLayoutCaptions.h"
#include "autolayout/AutoPageStripMessages.h"
#include "autolayout/CQVXAutoLayoutBoxDlg.h"
#include "autolayout/CQVXAutoPageCellWnd.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoWnd.h"
#include "autolayout/IAutoLayoutBoxHost.h"
#include "autolayout/IAutoStripOwner.h"
#include "autolayout/StripScrollBar.h"

#include "ui/CScrollBarBase.h"

#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/CQVX_LayerObject_Box.h"
#include "foundation/AppFolders.h"
#include "foundation/ThumbDragPayload.h"
#include "shared/CKD_DibBuffer.h"
#include "platform/Geometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QThread>

#include <algorithm>

// Has to stay outside any namespace, because Q_INIT_RESOURCE declares a function that must be
// found in the global one. The static makes repeated calls free.
void RegisterPageStripResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(AutolayoutPageStrip);
        return true;
    }();
    (void)registered;
}

namespace {

// Travels from a worker to the window thread in a posted message. The run number lets the receiver
// recognise a picture of an older run.
struct TAutoPagePicture {
    int run = 0;
    std::unique_ptr<CQVXThumbPictInfo> picture;
    // The cell's copy of it, made on the worker: the window thread only
    // hands the two over.
    std::unique_ptr<CKD_DibBuffer> shown;
};

// The label under a page's cell: the state's own, else the page's name in
// the book definition.
QString PageLabel(const CQVXLayerManager& state, const TQVXBookSpecData* spec, int page)
{
    if (!state.layout.pageText.isEmpty())
        return state.layout.pageText;
    return spec ? spec->GetPageName(page) : QString();
}

// The default for m_render. The page number is not needed, since the copy holds the page's whole
// state.
std::unique_ptr<CQVXThumbPictInfo> DrawFromCopy(CQVXLayerManager& copy, int)
{
    return CProject::DrawPageThumbnail(copy);
}

} // namespace

int CountFillableImageBoxes(const CQVXLayerManager& page)
{
    std::vector<CQVX_LayerObject_Box*> boxes;
    CollectFreeImageBoxes(page, boxes);
    return int(boxes.size());
}

// Counts the boxes that hold a photo, where CountFillableImageBoxes also counts the empty ones.
// The strip derives a page's photo positions in the pool from these counts.
int CountFilledImageBoxes(const CQVXLayerManager& page)
{
    std::vector<CQVX_LayerObject_Box*> boxes;
    CollectFreeImageBoxes(page, boxes);
    return int(std::count_if(boxes.begin(), boxes.end(),
                             [](const CQVX_LayerObject_Box* box) { return !box->originalPath.isEmpty(); }));
}

CQVXAutoPageScrollWnd::CQVXAutoPageScrollWnd(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    m_slots = PageRenderSlotCount(QThread::idealThreadCount());
    m_render = DrawFromCopy;
    m_scroll = ComputeOrgStripScroll(0, 0, 0, true);
    m_scroll.scale = 1.0;
    QScrollBar* bar = horizontalScrollBar();
    // Qt emits actionTriggered after choosing its own slider position but before the value
    // changes, so setting the position here replaces Qt's step with the strip's. A negative result
    // leaves Qt's choice alone.
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
        const int code = StripScrollCodeOfAction(action);
        if (m_settingBar || code < 0)
            return;
        const int pos = OrgStripScrollPos(m_scroll, code, bar->sliderPosition(), kLine, width());
        if (pos >= 0)
            bar->setSliderPosition(pos);
    });
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        // Set while the strip itself writes to the bar; reacting then would feed its own change
        // back into the scroll state.
        if (m_settingBar)
            return;
        m_scroll.pos = value;
        PlaceCells();
    });
    // The bar needs a parent to live in. A strip created without one gets its bar on the later
    // ParentChange event.
    if (parent)
        CreateBar();
}

CQVXAutoPageScrollWnd::~CQVXAutoPageScrollWnd()
{
    // The workers use m_jobs and post to this object, so they must be joined before anything is
    // taken apart.
    StopRenderWorker();
    DestroyCells();
    delete m_bar;
}

// May be called repeatedly: an existing bar is kept. A new one starts hidden with m_barShown
// false, so the first call to show it counts as a change and takes its height from the strip.
void CQVXAutoPageScrollWnd::CreateBar()
{
    if (m_bar || !parentWidget())
        return;
    m_bar = CreateStripScrollBar(*this, kBarHeight);
    m_bar->hide();
    m_barShown = false;
}

CScrollBarBase* CQVXAutoPageScrollWnd::GetScrollBar() const
{
    return m_bar.data();
}

CProject* CQVXAutoPageScrollWnd::Book() const
{
    return m_owner ? m_owner->GetStripBook() : nullptr;
}

void CQVXAutoPageScrollWnd::DestroyCells()
{
    std::vector<CQVXAutoPageCellWnd*> cells;
    // Both lists are emptied before the first delete, so code that runs during the deletion finds
    // no dangling cell in them.
    cells.swap(m_cells);
    m_shown.clear();
    for (CQVXAutoPageCellWnd* cell : cells)
        delete cell;
}

// Makes a cell for each leading page that has a state, including pages that are not automatic.
// Those stay hidden but keep their place, so that GetCell can take a page number as index.
void CQVXAutoPageScrollWnd::BuildCells(const TQVXBookSpecData* spec)
{
    DestroyCells();
    m_spec = spec;
    m_pageCount = spec ? spec->GetPageCount() : 0;
    m_labels.clear();
    m_whiteBaseNames.clear();
    m_nextId = kFirstCellId;
    const CProject* book = Book();
    bool complete = true;
    for (int i = 0; i < m_pageCount; ++i) {
        const CQVXLayerManager* state = book ? book->GetCurrentState(i) : nullptr;
        // Cells only for the leading pages the book has.
        if (!state) {
            complete = false;
            break;
        }
        CQVXAutoPageCellWnd* cell = CreateCell();
        // The focus stays with the strip, whose keyPressEvent hands keys on to the selected cell.
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setProperty("controlId", m_nextId++);
        const CPageWhiteBase* whiteBase = spec->GetPageWhiteBase(i);
        cell->Setup(PageLabel(*state, spec, i), QString(), whiteBase, WM_QVX_PAGECELLNOTIFY);
        cell->SetBookPage(i);
        if (state->layout.automatic != 0) {
            if (whiteBase && !whiteBase->name.isEmpty())
                m_whiteBaseNames.append(whiteBase->name);
            cell->show();
            m_shown.push_back(cell);
            m_labels.append(cell->GetCaption());
        } else {
            cell->hide();
        }
        m_cells.push_back(cell);
    }
    // The bar is decided on here only when each page of the definition got its cell.
    if (complete)
        ShowStripScrollBar(!parentWidget() || parentWidget()->height() > kBarHeight);
    LayoutCells(0);
}

// Reuses the existing cells: decides again which are shown, takes their labels from the book and
// asks for new pictures. Pages beyond the cells already built are not added; that takes
// BuildCells.
void CQVXAutoPageScrollWnd::RefreshCells()
{
    m_shown.clear();
    m_labels.clear();
    m_whiteBaseNames.clear();
    std::vector<int> shownPages;
    CProject* book = Book();
    for (int i = 0; book && i < m_pageCount && i < GetCellCount(); ++i) {
        const CQVXLayerManager* state = book->GetCurrentState(i);
        if (!state)
            break;
        CQVXAutoPageCellWnd* cell = m_cells[size_t(i)];
        cell->hide();
        book->RenderPageThumbnail(i, true);
        if (state->layout.automatic != 0) {
            const CPageWhiteBase* whiteBase = m_spec ? m_spec->GetPageWhiteBase(i) : nullptr;
            if (whiteBase && !whiteBase->name.isEmpty())
                m_whiteBaseNames.append(whiteBase->name);
            cell->show();
            m_shown.push_back(cell);
            const QString label = PageLabel(*state, m_spec, i);
            m_labels.append(label);
            cell->SetCaption(label);
            cell->SetBookPage(i);
            // The old picture is dropped only when a renderer is there to bring a new one;
            // otherwise the cell would stay empty.
            if (m_render) {
                cell->ClearPageImage();
                shownPages.push_back(i);
            }
        }
        cell->viewport()->update();
    }
    LayoutCells(0);
    viewport()->update();
    if (!shownPages.empty()) {
        // Replaces the pages asked for earlier. The run is started with false, so its end does not
        // close the pool's progress.
        m_asked = std::move(shownPages);
        StartRun(false);
    }
}

// Relabels without drawing: the k-th automatic page gives its label, white base and page number to
// the k-th shown cell. Used after a page move, when the order changed but the cells on screen
// remain.
void CQVXAutoPageScrollWnd::RefreshCellCaptions()
{
    m_labels.clear();
    m_whiteBaseNames.clear();
    const CProject* book = Book();
    size_t k = 0;
    for (int i = 0; book && i < m_pageCount; ++i) {
        const CQVXLayerManager* state = book->GetCurrentState(i);
        if (!state)
            break;
        if (state->layout.automatic != 1)
            continue;
        const CPageWhiteBase* whiteBase = m_spec ? m_spec->GetPageWhiteBase(i) : nullptr;
        if (whiteBase && !whiteBase->name.isEmpty())
            m_whiteBaseNames.append(whiteBase->name);
        const QString label = PageLabel(*state, m_spec, i);
        m_labels.append(label);
        // There may be more automatic pages than shown cells; the extra labels are still
        // collected.
        if (k < m_shown.size()) {
            CQVXAutoPageCellWnd* cell = m_shown[k];
            cell->m_dropMark = -1;
            cell->SetCaption(label);
            cell->SetWhiteBase(whiteBase);
            cell->SetBookPage(i);
        }
        ++k;
    }
}

std::vector<RECT> CQVXAutoPageScrollWnd::ShownHomes() const
{
    std::vector<RECT> homes;
    for (const CQVXAutoPageCellWnd* cell : m_shown)
        homes.push_back(cell->m_home);
    return homes;
}

// Puts the shown cells in a row without gaps: widths of 100 and 120 give homes from 0 to 100 and
// from 100 to 220, and an extent of 220. The walk begins at 0 whatever fromIndex is, because each
// x depends on the widths before it; cells before fromIndex merely keep their old home.
void CQVXAutoPageScrollWnd::LayoutCells(int fromIndex)
{
    const int height = this->height();
    LONG x = 0;
    RECT last{};
    for (int i = 0; i < GetShownCount(); ++i) {
        CQVXAutoPageCellWnd* cell = m_shown[size_t(i)];
        const SIZE size = ShownCellSize(i, *cell, height);
        const RECT home{x, 0, x + size.cx, size.cy};
        if (i >= fromIndex)
            cell->m_home = home;
        // Set for all shown cells, since adding or removing one changes which is last. The cells
        // size their drop mark by these flags.
        cell->m_firstShown = i == 0;
        cell->m_lastShown = i == GetShownCount() - 1;
        last = home;
        x = home.right;
    }
    m_extent = m_shown.empty() ? RECT{} : RECT{0, 0, x, last.bottom};
    // The former position goes in, so a new layout does not throw the view back to the start.
    m_scroll = ComputeOrgStripScroll(x, width(), m_scroll.pos, true);
    if (x <= 0)
        m_scroll.scale = 1.0;
    ApplyScrollState();
    PlaceCells();
    viewport()->update();
}

// Writes the scroll state to the hidden Qt bar and then refreshes the visible one. The line step
// is converted to positions and kept at 1 or more, as a small scale could round it to 0.
void CQVXAutoPageScrollWnd::ApplyScrollState()
{
    SetStripScrollBar(*horizontalScrollBar(), m_scroll, std::max(1, m_scroll.PosOf(kLine)), m_settingBar);
    if (m_bar)
        m_bar->UpdateThumb();
}

// Computed from the homes each time, so rounding does not add up over many scrolls. A home at 300
// with an offset of 120 puts the cell at 180.
void CQVXAutoPageScrollWnd::PlaceCells()
{
    const int offset = m_scroll.Offset();
    for (CQVXAutoPageCellWnd* cell : m_shown) {
        const RECT& r = cell->m_home;
        cell->setGeometry(r.left - offset, r.top, RectWidth(r), RectHeight(r));
    }
}

void CQVXAutoPageScrollWnd::scrollContentsBy(int, int)
{
    // The cells are placed from the position, never moved by the difference.
}

void CQVXAutoPageScrollWnd::ScrollTo(int position)
{
    // The inner max keeps the upper bound from falling below 0, since std::clamp requires ordered
    // bounds.
    m_scroll.pos = std::clamp(position, 0, std::max(m_scroll.MaxPos(), 0));
    ApplyScrollState();
    PlaceCells();
}

void CQVXAutoPageScrollWnd::OnHScroll(int code, int thumbPosition)
{
    // A negative position means the code asks for no movement; then neither the cells nor the
    // OnScrolled hook are touched.
    const int pos = OrgStripScrollPos(m_scroll, code, thumbPosition, kLine, width());
    if (pos >= 0) {
        ScrollTo(pos);
        OnScrolled(code, thumbPosition);
    }
}

void CQVXAutoPageScrollWnd::ScrollNext()
{
    ScrollTo(OrgScrollToNextCellPos(ShownHomes(), width(), m_scroll));
    OnScrolled(ORGSB_THUMBTRACK, m_scroll.pos);
}

void CQVXAutoPageScrollWnd::ScrollPrevious()
{
    ScrollTo(AutoScrollToPreviousCellPos(ShownHomes(), m_scroll));
    OnScrolled(ORGSB_THUMBTRACK, m_scroll.pos);
}

// A cell that is not shown has no home in the row and is ignored.
void CQVXAutoPageScrollWnd::ScrollCellIntoView(const CQVXAutoPageCellWnd* cell)
{
    const int index = FindCellIndex(cell);
    if (index < 0)
        return;
    ScrollTo(AutoScrollCellIntoViewPos(ShownHomes(), index, width(), m_scroll));
    OnScrolled(ORGSB_THUMBTRACK, m_scroll.pos);
}

CQVXAutoPageCellWnd* CQVXAutoPageScrollWnd::CreateCell()
{
    return new CQVXAutoPageCellWnd(this);
}

SIZE CQVXAutoPageScrollWnd::ShownCellSize(int, const CQVXAutoPageCellWnd& cell, int height) const
{
    return cell.CalcSize(height);
}

// Called after scrolling by OnHScroll, ScrollNext, ScrollPrevious and ScrollCellIntoView; nothing
// more is needed here.
void CQVXAutoPageScrollWnd::OnScrolled(int, int)
{
}

// The target is the index after removal: moving 0 to 2 in A B C D gives B C A D. Indices count all
// cells, hidden ones included, and invalid or equal ones change nothing. Only the lists change;
// homes follow with the next LayoutCells.
void CQVXAutoPageScrollWnd::MoveCellInLists(int from, int to)
{
    const int count = GetCellCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    CQVXAutoPageCellWnd* cell = m_cells[size_t(from)];
    m_cells.erase(m_cells.begin() + from);
    m_cells.insert(m_cells.begin() + to, cell);
    // The shown cells keep the order of the whole list.
    std::vector<CQVXAutoPageCellWnd*> shown;
    for (CQVXAutoPageCellWnd* c : m_cells)
        if (std::find(m_shown.begin(), m_shown.end(), c) != m_shown.end())
            shown.push_back(c);
    m_shown.swap(shown);
}

CQVXAutoPageCellWnd* CQVXAutoPageScrollWnd::GetShownCell(int index) const
{
    return index >= 0 && index < GetShownCount() ? m_shown[size_t(index)] : nullptr;
}

CQVXAutoPageCellWnd* CQVXAutoPageScrollWnd::GetCell(int page) const
{
    return page >= 0 && page < GetCellCount() ? m_cells[size_t(page)] : nullptr;
}

int CQVXAutoPageScrollWnd::GetShownBookPage(int index) const
{
    const CQVXAutoPageCellWnd* cell = GetShownCell(index);
    return cell ? cell->GetBookPage() : -1;
}

// The result is a place among the shown cells, not a book page; GetShownBookPage translates it.
// Hidden or foreign widgets give -1.
int CQVXAutoPageScrollWnd::FindCellIndex(const QWidget* cell) const
{
    const auto at = std::find(m_shown.begin(), m_shown.end(), cell);
    return at == m_shown.end() ? -1 : int(at - m_shown.begin());
}

int CQVXAutoPageScrollWnd::FindCellByCaption(const QString& caption) const
{
    for (int i = 0; i < GetShownCount(); ++i) {
        if (m_shown[size_t(i)]->GetCaption().compare(caption, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// One entry for each shown cell, empty names included, so its indices match the shown cells.
// m_whiteBaseNames leaves empty names out and cannot be indexed that way.
QStringList CQVXAutoPageScrollWnd::GetShownKinds() const
{
    QStringList kinds;
    for (const CQVXAutoPageCellWnd* cell : m_shown)
        kinds.append(cell->GetWhiteBaseName());
    return kinds;
}

// Marks the border between two cells on both sides: mark 1 on shown cell 2 sets mark 0 on cell 3,
// and each draws its half. All other marks are removed, so at most one border is marked. A mark of
// -1 has no neighbour and clears everything. The cell must not be null.
void CQVXAutoPageScrollWnd::SetDropMark(CQVXAutoPageCellWnd* cell, int mark)
{
    const int index = FindCellIndex(cell);
    CQVXAutoPageCellWnd* neighbour = nullptr;
    if (index >= 0 && mark == 0)
        neighbour = GetShownCell(index - 1);
    else if (index >= 0 && mark == 1)
        neighbour = GetShownCell(index + 1);
    for (CQVXAutoPageCellWnd* other : m_cells) {
        // Cells without a mark are passed over to save a repaint on each drag move.
        if (other == cell || other == neighbour || other->m_dropMark == -1)
            continue;
        other->m_dropMark = -1;
        other->viewport()->update();
    }
    if (neighbour && neighbour->m_dropMark != 1 - mark) {
        neighbour->m_dropMark = 1 - mark;
        neighbour->viewport()->update();
    }
    cell->m_dropMark = mark;
    cell->viewport()->update();
}

// An index outside the shown cells deselects them all. It is stored as given, which is harmless
// because GetShownCell checks the range. The other bits of m_state are left alone.
void CQVXAutoPageScrollWnd::SetSelectedCell(int index)
{
    m_selected = index;
    for (int i = 0; i < GetShownCount(); ++i) {
        CQVXAutoPageCellWnd* cell = m_shown[size_t(i)];
        if (i == index)
            cell->m_state |= CQVXAutoPageCellWnd::STATE_SELECTED;
        else
            cell->m_state &= ~CQVXAutoPageCellWnd::STATE_SELECTED;
        cell->viewport()->update();
    }
}

// The bar's height comes out of the strip's own and is given back on hiding: with a bar of 20, a
// strip of 200 shrinks to 180.
void CQVXAutoPageScrollWnd::ShowStripScrollBar(bool show)
{
    CreateBar();
    if (!m_bar)
        return;
    if (show == m_barShown) {
        if (show)
            m_bar->UpdateThumb();
        return;
    }
    // Changed before the resize, which can deliver resizeEvent at once and so come back here; with
    // the old value the height would be taken off a second time.
    m_barShown = show;
    m_bar->setVisible(show);
    m_bar->UpdateThumb();
    resize(width(), std::max(0, height() + (show ? -kBarHeight : kBarHeight)));
}

void CQVXAutoPageScrollWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    LayoutCells(0);
    ShowStripScrollBar(height() > kBarHeight);
    if (m_bar && m_barShown) {
        // The bar lies directly under the strip in the parent's coordinates and reaches one pixel
        // beyond it on each side.
        m_bar->setGeometry(x() - 1, y() + height(), width() + 2, kBarHeight);
        m_bar->UpdateThumb();
    }
}

void CQVXAutoPageScrollWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // Only the part no cell covers is filled, as the cells paint themselves. The extent is in
    // unscrolled pixels and is shifted first: 500 wide at an offset of 100, it leaves everything
    // from x = 400 on to be filled.
    const QRegion outside =
        QRegion(viewport()->rect()) - QRegion(ToQRect(m_extent).translated(-m_scroll.Offset(), 0));
    for (const QRect& r : outside)
        painter.fillRect(r, Qt::white);
}

void CQVXAutoPageScrollWnd::keyPressEvent(QKeyEvent* event)
{
    // Scroll keys go first; the selected cell gets only keys that do not scroll the strip. The
    // event is accepted either way, so no key reaches the parent.
    const int pos = OrgStripKeyPos(m_scroll, event->key());
    if (pos >= 0)
        ScrollTo(pos);
    else if (CQVXAutoPageCellWnd* cell = GetShownCell(m_selected))
        cell->OnCellKeyDown(event->key(), event->modifiers());
    event->accept();
}

// Pairs each page's automatic flag with its number of photos and has the positions of one shown
// page worked out from the list. A page without a state gives an empty result, since counting on
// past a gap would shift the positions.
std::vector<int> CQVXAutoPageScrollWnd::CollectPagePhotoIndices(int shownIndex) const
{
    std::vector<TAutoStripPage> pages;
    const CProject* book = Book();
    for (int i = 0; book && i < m_pageCount; ++i) {
        const CQVXLayerManager* state = book->GetCurrentState(i);
        if (!state)
            return {};
        pages.push_back(TAutoStripPage{state->layout.automatic != 0, CountFilledImageBoxes(*state)});
    }
    return CollectPagePhotoPositions(pages, shownIndex);
}

void CQVXAutoPageScrollWnd::SelectAndMark(int index, bool scrollPool)
{
    SetSelectedCell(index);
    const std::vector<int> positions = CollectPagePhotoIndices(index);
    CQVXAutoWnd* pool = m_owner ? m_owner->GetPoolView() : nullptr;
    if (!pool)
        return;
    // Done before the early return, so the pool hears of a page without photos too.
    pool->MarkUsedImagesByIndex(positions);
    if (!scrollPool || positions.empty())
        return;
    // The pool is scrolled to the page's first photo. With p = 13, a list of 5 columns goes to row
    // 2, and a large view of 4 cells per row goes to 11, which puts the photo near the middle.
    const int p = positions.front();
    if (CQVXAutoThumbBaseDlg* list = pool->GetListDlg()) {
        const int columns = std::max(1, list->GetCellsPerRow());
        list->SetScrollPosition(p <= 0 ? 0 : p / columns);
    }
    if (CQVXAutoThumbBaseDlg* large = pool->GetLargeDlg(); large && p > 0)
        large->SetScrollPosition(p - std::max(1, large->GetCellsPerRow()) / 2);
}

void CQVXAutoPageScrollWnd::OnPageDropped(int index, CQVXAutoPageCellWnd* target)
{
    int kind = -1;
    int insert = -1;
    QStringList items;
    target->GetDropState(&kind, &insert, items);
    if (kind != THUMBDND_ORG_PACE_CELL || items.isEmpty())
        return;
    const CQVXAutoWnd* pool = m_owner ? m_owner->GetPoolView() : nullptr;
    // No page is moved while the pool is still adding photos.
    if (pool && pool->IsAddProgressOpen())
        return;
    int s = -1;
    for (int i = 0; i < GetShownCount() && s < 0; ++i) {
        if (m_shown[size_t(i)]->GetCaption() == items.first())
            s = i;
    }
    const bool right = target->GetDropPoint().x > target->width() / 2;
    // Works on places in the strip: the dragged cell, the cell dropped on and the side of it. A
    // negative result means there is nothing to move.
    const int final = AutoPageDropTarget(s, index, right);
    if (final < 0 || !m_owner)
        return;
    // The frame moves pages of the book.
    const int from = GetShownBookPage(s);
    const int to = GetShownBookPage(final);
    // An unknown caption leaves s at -1, for which GetShownBookPage also gives -1, so the move
    // stops here at the latest. After a refused move the strip is left as it was.
    if (from < 0 || to < 0 || !m_owner->MovePageWithPhotos(from, to))
        return;
    RefreshCellCaptions();
    SetSelectedCell(final);
    LayoutCells(0);
}

// The sender is found by comparing tokens, not through a pointer in the message, so a late notice
// of a deleted cell cannot touch freed memory.
void CQVXAutoPageScrollWnd::OnCellNotify(WPARAM token, LPARAM code)
{
    CQVXAutoPageCellWnd* cell = nullptr;
    for (CQVXAutoPageCellWnd* c : m_cells) {
        if (c->GetNotifyToken() == token)
            cell = c;
    }
    // A notice of a window that is no cell of the strip (any more) is dropped.
    if (!cell)
        return;
    // A cell of the strip that is not shown is treated as the first place.
    const int a = std::max(FindCellIndex(cell), 0);
    switch (int(code)) {
    case CQVXAutoPageCellWnd::THUMBN_LBUTTONDOWN:
    case CQVXAutoPageCellWnd::THUMBN_RBUTTONDOWN:
    case CQVXAutoPageCellWnd::THUMBN_RBUTTONDBLCLK: SelectAndMark(a, false); return;
    case CQVXAutoPageCellWnd::THUMBN_LBUTTONDBLCLK: SelectAndMark(a, true); return;
    case CQVXAutoPageCellWnd::CELLN_DROPPED: OnPageDropped(a, cell); return;
    // A changed column count alters the cell's width, so it and the cells after it get new homes.
    case CQVXAutoPageCellWnd::CELLN_COLUMNS: LayoutCells(a); return;
    default: return;
    }
}

// Answers 0 when the choice is open and 1 otherwise. An earlier choice is closed first, so there
// is at most one, and the cells can compare its page with their own.
LRESULT CQVXAutoPageScrollWnd::OpenLayoutChooser()
{
    // The options the last choice closed with are kept for the next.
    if (m_dialog)
        m_dialogOptions = m_dialog->m_options;
    m_dialog.reset();
    m_chosenPage.reset();
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect monitor = screen ? screen->geometry() : QRect();
    // Built from the width and height because QRect::right() is the last pixel inside: 1919 for a
    // screen of 1920 at 0, where a RECT needs 1920.
    m_monitor = RECT{monitor.left(), monitor.top(), monitor.left() + monitor.width(), monitor.top() + monitor.height()};
    RECT cellRect{};
    const CQVXAutoPageCellWnd* cell = GetShownCell(m_selected);
    if (cell) {
        // Scrolled before the corner is mapped to the screen, or the choice would be placed beside
        // the cell's old position.
        ScrollCellIntoView(cell);
        const QPoint topLeft = cell->mapToGlobal(QPoint(0, 0));
        cellRect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + cell->width(), topLeft.y() + cell->height()};
    }
    auto dialog = std::make_unique<CQVXAutoLayoutBoxDlg>(this);
    dialog->SetRoles(m_boxChoiceUi, m_boxChoiceLibrary);
    dialog->m_rect = LayoutChooserRect(m_monitor, cellRect, &dialog->m_tail);
    // The page the selected cell shows; the first page without a selection.
    CProject* book = Book();
    const int page = cell ? cell->GetBookPage() : 0;
    CQVXLayerManagerList* history = book ? book->GetPageHistory(page) : nullptr;
    // Leaving here discards the new dialog, as it is still held by the local pointer only.
    if (!history || !book->GetCurrentState(page))
        return 1;
    // Kept from before any layout is tried, so that RestoreChosenPage can push it back.
    m_chosenPage = history->GetCurrent(false);
    const QString folder = m_owner ? m_owner->GetLayoutBoxFolder() : QString();
    dialog->m_folder = folder.isEmpty() ? GetAppFolderPath(APPFOLDER_TEMPLATEAL) : folder;
    dialog->m_pageIndex = page;
    dialog->m_options = m_dialogOptions;
    m_dialog = std::move(dialog);
    if (IAutoLayoutBoxHost* host = m_owner ? m_owner->GetLayoutBoxHost() : nullptr) {
        m_dialog->SetHost(host);
        m_dialog->Open();
    }
    return m_dialog->IsWindowOpen() ? 0 : 1;
}

// Pushes the kept state onto the page's history as the current one and does not redraw the page.
// Without a history or a kept state nothing changes and the answer is false.
bool CQVXAutoPageScrollWnd::RestoreChosenPage(int page)
{
    CProject* book = Book();
    CQVXLayerManagerList* history = book ? book->GetPageHistory(page) : nullptr;
    if (!history || !m_chosenPage)
        return false;
    history->Push(*m_chosenPage);
    return true;
}

// Asks for all automatic pages except those in skip. The run starts even when no page is left: its
// workers then find no job and the finishing message still arrives, which closes the pool's
// progress.
void CQVXAutoPageScrollWnd::StartRenderWorker(const std::vector<int>& skip)
{
    CProject* book = Book();
    m_asked.clear();
    for (int j = 0; book && j < book->GetPageCount(); ++j) {
        if (std::find(skip.begin(), skip.end(), j) != skip.end())
            continue;
        const CQVXLayerManager* state = book->GetCurrentState(j);
        if (state && state->layout.automatic == 1)
            m_asked.push_back(j);
    }
    StartRun(true);
}

// Takes up the pages a stopped run did not deliver. Does nothing while a run is active or when no
// page is waiting.
void CQVXAutoPageScrollWnd::ContinueRendering()
{
    if (!IsRenderRunning() && !m_asked.empty())
        StartRun(false);
}

void CQVXAutoPageScrollWnd::OnPageRenderedHere(int page)
{
    // Taken off first, so the new run below does not draw this page again.
    m_asked.erase(std::remove(m_asked.begin(), m_asked.end(), page), m_asked.end());
    // The pictures of the running run are of the states before.
    if (!IsRenderRunning())
        return;
    StopRenderWorker();
    ContinueRendering();
}

void CQVXAutoPageScrollWnd::StartRun(bool endsProgress)
{
    // The workers read m_jobs without a lock, so the old ones must have ended before the list is
    // rebuilt.
    StopRenderWorker();
    CProject* book = Book();
    if (!book || !m_render)
        return;
    // The copies are made here, on the GUI thread, where nothing pushes
    // meanwhile; workers only draw them.
    m_jobs.clear();
    for (int page : m_asked) {
        if (std::unique_ptr<CQVXLayerManager> copy = book->CreatePageThumbnailCopy(page))
            m_jobs.push_back(SRenderJob{page, std::move(copy)});
    }
    m_stop = false;
    m_nextJob = 0;
    // A new number makes pictures of earlier runs that are still in the message queue recognisably
    // stale.
    const int run = ++m_run;
    const int workers = std::max(1, m_slots);
    // Set to the full count before the first thread starts; counted up one by one, a quick worker
    // could reach 0 and announce the end while others are still to come.
    m_active = workers;
    for (int w = 0; w < workers; ++w)
        m_workers.emplace_back([this, run, endsProgress] { RenderWorker(run, endsProgress); });
}

// Takes jobs until none is left or a stop is asked for. The stop is looked at between pages only,
// so a page already begun is drawn to its end.
void CQVXAutoPageScrollWnd::RenderWorker(int run, bool endsProgress)
{
    for (;;) {
        if (m_stop)
            break;
        // Each worker claims its own index with this one increment, so no two draw the same page,
        // and faster workers simply take more. The list is not resized while they run.
        const size_t job = m_nextJob++;
        if (job >= m_jobs.size())
            break;
        SRenderJob& work = m_jobs[job];
        std::unique_ptr<CQVXThumbPictInfo> picture = m_render(*work.copy, work.page);
        // Released at once, so the memory of the page copies shrinks as the run proceeds.
        work.copy.reset();
        // A page without a picture keeps its entry; its job still ends.
        if (picture) {
            std::unique_ptr<CKD_DibBuffer> shown = picture->picture ? CloneDibBuffer(picture->picture.get()) : nullptr;
            PostAppMessageRecord(this, WM_QVX_PAGEPICTURERENDERED, WPARAM(work.page),
                                 TAutoPagePicture{run, std::move(picture), std::move(shown)});
        }
    }
    // A worker counts itself out after posting its last picture, so the finishing message is
    // queued behind all pictures of the run. Stopped runs get here too, and the progress is closed
    // even if another run has replaced this one.
    if (--m_active == 0)
        PostAppMessage(this, WM_QVX_PAGETHUMBSRENDERED, WPARAM(run), LPARAM(endsProgress ? 1 : 0));
}

// Blocks the calling thread until the pages being drawn are finished; only then may the jobs be
// cleared. m_stop stays set, which makes OnAppMessage drop pictures still in the queue. m_asked is
// left as it is for ContinueRendering.
void CQVXAutoPageScrollWnd::StopRenderWorker()
{
    m_stop = true;
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
    m_jobs.clear();
}

void CQVXAutoPageScrollWnd::OnPagesRendered()
{
    CQVXAutoWnd* pool = m_owner ? m_owner->GetPoolView() : nullptr;
    if (!pool || !pool->IsAddProgressOpen())
        return;
    pool->SetAddProgress(999);
    pool->CloseAddProgress();
}

LRESULT CQVXAutoPageScrollWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_PAGECELLNOTIFY: OnCellNotify(wParam, lParam); return 0;
    case WM_QVX_OPENLAYOUTCHOOSER: return OpenLayoutChooser();
    case WM_QVX_PAGETHUMBSRENDERED:
        // The finishing message of an older run must not join the threads of the current one,
        // which would hold the window until they end.
        if (int(wParam) == m_run) {
            // Every worker of the run has posted its last message.
            for (std::thread& worker : m_workers)
                worker.join();
            m_workers.clear();
            m_jobs.clear();
            // A run that was not stopped has tried every page asked for; one
            // that drew nothing is not asked again.
            if (!m_stop)
                m_asked.clear();
            viewport()->update();
        }
        // Only the rendering the pool's adding asked for ends its progress.
        if (lParam != 0)
            OnPagesRendered();
        return 0;
    case WM_QVX_PAGEPICTURERENDERED: {
        auto* record = reinterpret_cast<TAutoPagePicture*>(lParam);
        // A picture of a stopped or older run is dropped.
        if (!record || !record->picture || record->run != m_run || m_stop)
            return 0;
        const int page = int(wParam);
        // Struck off on arrival and not when drawing begins, so pages lost to a stop are still
        // waiting for the next run.
        m_asked.erase(std::remove(m_asked.begin(), m_asked.end(), page), m_asked.end());
        CProject* book = Book();
        if (book)
            book->PutPageThumbnail(page, std::move(record->picture));
        // The book and the cell each get a picture of their own, so neither depends on how long
        // the other keeps its one. A page without a cell still updates the book.
        if (CQVXAutoPageCellWnd* cell = GetCell(page); cell && record->shown)
            cell->TakePageImage(std::move(record->shown));
        return 0;
    }
    default: return 0;
    }
}

bool CQVXAutoPageScrollWnd::event(QEvent* event)
{
    // Posted messages are taken first and go no further; other events continue to the scroll area.
    if (HandleAppMessageEvent(event, this))
        return true;
    if (event->type() == QEvent::ParentChange)
        CreateBar();
    return QAbstractScrollArea::event(event);
}
