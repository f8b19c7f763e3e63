/*
 * Builds a row of page cells from a book definition, scrolls it and turns what the cells report
 * into selection, layout and page moves. CreateCells fills m_cells, LayoutCells computes the
 * rectangles and m_scroll from them, and PlaceCells puts the widgets at those rectangles less the
 * scroll offset. A new position arrives through ScrollTo or the scroll bar's valueChanged, and
 * both end in PlaceCells. Cells report by WM_QVX_CELLNOTIFY, which OnCellNotify matches to an
 * index before acting. m_selected and m_hover are indexes into m_cells, so code that reorders or
 * deletes cells has to set them again. Two flags stop echoes: m_settingBar for the strip's own
 * writes to the bar, m_synchronising for scrolling driven by the automatic strip.
 */
#include "organizer/CQVXOrgPageScrollWnd.h"

#include "organizer/CQVXOrgPageCellWnd.h"
#include "organizer/IOrgPhotoPool.h"
#include "organizer/OrganizerWindows.h"

#include "autolayout/StripScrollBar.h"

#include "ui/CScrollBarBase.h"

#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"
#include "foundation/AppFolders.h"
#include "foundation/ThumbDragPayload.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "platform/Geometry.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

// Milliseconds from the last hover notice to the check whether the cursor is still over the strip.
constexpr int kHoverInterval = 250;

// Copies of the records of a stored page list.
TOrgCellItems CopyStoredList(const CKD_ThumbnailDataManager& list)
{
    TOrgCellItems items;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CKD_ThumbnailData* stored = list.GetAt(i);
        // Records of another type are skipped, and so is a null entry, because dynamic_cast of
        // null gives null. The result can therefore be shorter than the stored list.
        if (!dynamic_cast<const CQVXOrgThumbnailData*>(stored))
            continue;
        // The cell gets a record object of its own, not a pointer into the book's list.
        auto copy = std::make_shared<CQVXOrgThumbnailData>();
        copy->CopyFrom(stored);
        items.push_back(copy);
    }
    return items;
}

} // namespace

CQVXOrgPageScrollWnd::CQVXOrgPageScrollWnd(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    m_scroll = ComputeOrgStripScroll(0, 0, 0, true);
    QScrollBar* bar = horizontalScrollBar();
    // Qt emits actionTriggered after it has moved the slider position but before it takes that as
    // the value. Setting the slider position here replaces Qt's own step with the strip's, and
    // valueChanged then follows with the corrected number.
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
        const int code = StripScrollCodeOfAction(action);
        if (m_settingBar || code < 0)
            return;
        const int pos = OrgStripScrollPos(m_scroll, code, bar->sliderPosition(), kLine, viewport()->width());
        if (pos >= 0)
            bar->setSliderPosition(pos);
    });
    // The bar already holds the new value here, so the position is taken over directly; going
    // through ScrollTo would write the bar a second time.
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_settingBar)
            return;
        m_scroll.pos = value;
        PlaceCells();
        // With the flag set, the automatic strip is the one scrolling, and telling it the position
        // again would send the movement back to its source.
        if (!m_synchronising) {
            if (IOrgWindowBase* base = WindowBase()) {
                if (IOrgAutoStrip* autoStrip = base->GetAutoStrip())
                    autoStrip->ScrollInStep(value);
            }
        }
    });
    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setSingleShot(true);
    m_hoverTimer->setInterval(kHoverInterval);
    connect(m_hoverTimer, &QTimer::timeout, this, [this] { OnTimer(kHoverTimer); });
    // Without a parent there is nowhere to put the bar yet; event() makes it when a ParentChange
    // arrives.
    if (parent)
        CreateBar();
}

// The bar is a child of the strip's parent, so Qt does not delete it along with the strip. If the
// parent has already destroyed it, the QPointer is null and the delete does nothing.
CQVXOrgPageScrollWnd::~CQVXOrgPageScrollWnd()
{
    DestroyCells();
    delete m_bar;
}

// May be called repeatedly: it returns at once when the bar exists or there is still no parent.
// The bar starts as not shown, so the first ShowStripScrollBar(true) does the real showing.
void CQVXOrgPageScrollWnd::CreateBar()
{
    if (m_bar || !parentWidget())
        return;
    m_bar = CreateStripScrollBar(*this, kBarHeight);
    m_barShown = false;
}

CScrollBarBase* CQVXOrgPageScrollWnd::GetScrollBar() const
{
    return m_bar.data();
}

IOrgFrame* CQVXOrgPageScrollWnd::Frame() const
{
    return FindOrgWindow<IOrgFrame>(this);
}

IOrgWindowBase* CQVXOrgPageScrollWnd::WindowBase() const
{
    return FindOrgWindow<IOrgWindowBase>(this);
}

bool CQVXOrgPageScrollWnd::IsAutoMode() const
{
    const IOrgFrame* frame = Frame();
    return frame && frame->IsAutoMode();
}

void CQVXOrgPageScrollWnd::DestroyCells()
{
    std::vector<CQVXOrgPageCellWnd*> cells;
    // The member list is emptied before the first delete, so code that runs while a cell is being
    // destroyed finds no cells and GetCell returns null, never a half-deleted widget.
    cells.swap(m_cells);
    for (CQVXOrgPageCellWnd* cell : cells)
        delete cell;
    m_selected = -1;
    m_hover = -1;
}

void CQVXOrgPageScrollWnd::CreateCells(const TQVXBookSpecData* spec, const CProject* book)
{
    // The old cells go before m_spec and m_book change. A null definition gives a page count of 0
    // and so leaves an empty strip.
    DestroyCells();
    m_spec = spec;
    m_book = book;
    m_pageCount = spec ? spec->GetPageCount() : 0;
    m_pageNames.clear();
    m_whiteBaseNames.clear();
    for (int i = 0; i < m_pageCount; ++i) {
        // Children of the strip itself, so that their notices reach it.
        auto* cell = new CQVXOrgPageCellWnd(m_services, this);
        // Cells never take the keyboard focus themselves; the strip keeps it, and keyPressEvent
        // passes keys on to the selected cell.
        cell->setFocusPolicy(Qt::NoFocus);
        const CPageWhiteBase* whiteBase = spec->GetPageWhiteBase(i);
        // Unnamed white bases are left out, so this list can be shorter than the cells and must
        // not be indexed by page.
        if (whiteBase && !whiteBase->name.isEmpty())
            m_whiteBaseNames.append(whiteBase->name);
        cell->InitPageCell(spec->GetPageName(i), GetPageThumbnailPath(i), whiteBase, WM_QVX_CELLNOTIFY);
        cell->TakeBookPagePicture(book, i);
        // Qt does not show a child by itself when it is added to a parent that is already visible.
        cell->show();
        m_cells.push_back(cell);
        m_pageNames.append(spec->GetPageName(i));
    }
    // Stored lists that do not match the pages one by one belong to another book.
    if (book && book->pageOrganizerLists.size() == m_cells.size()) {
        for (size_t i = 0; i < m_cells.size(); ++i) {
            if (const CKD_ThumbnailDataManager* list = book->pageOrganizerLists[i].get())
                m_cells[i]->FillPhotos(CopyStoredList(*list));
        }
    }
    LayoutCells(0);
}

// Takes whatever index it is given, including the -1 of "no selection" or "no hover", and answers
// null outside the range; callers rely on this instead of checking first.
CQVXOrgPageCellWnd* CQVXOrgPageScrollWnd::GetCell(int index) const
{
    return index >= 0 && index < GetCellCount() ? m_cells[size_t(index)] : nullptr;
}

QStringList CQVXOrgPageScrollWnd::GetCellKinds() const
{
    QStringList kinds;
    for (const CQVXOrgPageCellWnd* cell : m_cells)
        kinds.append(cell->GetWhiteBaseName());
    return kinds;
}

std::vector<RECT> CQVXOrgPageScrollWnd::PlacedRects() const
{
    std::vector<RECT> rects;
    for (const CQVXOrgPageCellWnd* cell : m_cells)
        rects.push_back(cell->m_placed);
    return rects;
}

// Lays the cells end to end from x = 0. Widths of 200, 300 and 250 give 0 to 200, 200 to 500 and
// 500 to 750, and a content width of 750. Cells before from keep their stored rectangle, but their
// size is still added up, because the later cells start where they end.
void CQVXOrgPageScrollWnd::LayoutCells(int from)
{
    const int height = viewport()->height();
    LONG x = 0;
    for (int i = 0; i < GetCellCount(); ++i) {
        CQVXOrgPageCellWnd* cell = m_cells[size_t(i)];
        const SIZE size = cell->CalcSize(height);
        const RECT placed{x, 0, x + size.cx, size.cy};
        if (i >= from)
            cell->m_placed = placed;
        // Set for all cells, whatever from is, since a move can give the strip a different first
        // or last cell.
        cell->m_firstInStrip = i == 0;
        cell->m_lastInStrip = i == GetCellCount() - 1;
        x = placed.right;
    }
    m_content = RECT{0, 0, x, height};
    // The total width or the viewport may have changed, and with them the scale, so the scroll
    // state is worked out anew from the old position before the bar and the cells use it.
    m_scroll = ComputeOrgStripScroll(x, viewport()->width(), m_scroll.pos, true);
    ApplyScrollState();
    PlaceCells();
    viewport()->update();
}

void CQVXOrgPageScrollWnd::ApplyScrollState()
{
    // The 30 pixel line step is converted to scroll units: at a total width of 3000 it is about
    // 327 of the 32767. The lower bound of 1 keeps the bar's step from becoming zero. m_settingBar
    // is handed along because both bar handlers ignore changes while it is set.
    SetStripScrollBar(*horizontalScrollBar(), m_scroll, std::max(1, m_scroll.PosOf(kLine)), m_settingBar);
    if (m_bar)
        m_bar->UpdateThumb();
}

// Works from the absolute position, so repeated calls do not add up: a cell stored at 500 to 750
// stands at x = 200 when the offset is 300, however the strip got there.
void CQVXOrgPageScrollWnd::PlaceCells()
{
    const int offset = m_scroll.Offset();
    for (CQVXOrgPageCellWnd* cell : m_cells) {
        const RECT& r = cell->m_placed;
        cell->setGeometry(r.left - offset, r.top, RectWidth(r), RectHeight(r));
    }
}

void CQVXOrgPageScrollWnd::scrollContentsBy(int, int)
{
    // The cells are placed from the position, never moved by the difference.
}

void CQVXOrgPageScrollWnd::ScrollTo(int position, bool syncAutoStrip)
{
    // The inner max keeps the upper bound from falling below 0, since std::clamp requires that its
    // bounds are in order.
    m_scroll.pos = std::clamp(position, 0, std::max(m_scroll.MaxPos(), 0));
    ApplyScrollState();
    PlaceCells();
    if (syncAutoStrip && !m_synchronising) {
        if (IOrgWindowBase* base = WindowBase()) {
            if (IOrgAutoStrip* autoStrip = base->GetAutoStrip())
                autoStrip->ScrollInStep(m_scroll.pos);
        }
    }
}

void CQVXOrgPageScrollWnd::OnHScroll(int code, int thumbPosition)
{
    // A negative result means that the code asks for no movement, so neither the bar nor the
    // automatic strip is touched.
    const int pos = OrgStripScrollPos(m_scroll, code, thumbPosition, kLine, viewport()->width());
    if (pos < 0)
        return;
    ScrollTo(pos, true);
}

void CQVXOrgPageScrollWnd::EnsureCellVisible(const CQVXOrgPageCellWnd* cell)
{
    const int index = FindCellIndex(cell);
    if (index < 0)
        return;
    const int pos = OrgEnsureCellVisiblePos(PlacedRects(), index, viewport()->width(), m_scroll);
    // The position does not change, so the cells stay put and the automatic strip is not told;
    // just the bar's thumb is refreshed.
    if (pos == m_scroll.pos) {
        if (m_bar)
            m_bar->UpdateThumb();
        return;
    }
    ScrollTo(pos, true);
}

void CQVXOrgPageScrollWnd::ScrollToNextCell()
{
    ScrollTo(OrgScrollToNextCellPos(PlacedRects(), viewport()->width(), m_scroll), true);
}

void CQVXOrgPageScrollWnd::ScrollToPreviousCell()
{
    ScrollTo(OrgScrollToPreviousCellPos(PlacedRects(), m_scroll), true);
}

int CQVXOrgPageScrollWnd::FindCellIndex(const QWidget* cell) const
{
    // Compares addresses without using the widget, so a null or foreign pointer simply gives -1.
    for (int i = 0; i < GetCellCount(); ++i) {
        if (m_cells[size_t(i)] == cell)
            return i;
    }
    return -1;
}

int CQVXOrgPageScrollWnd::FindCellByPage(const QString& page) const
{
    for (int i = 0; i < GetCellCount(); ++i) {
        if (m_cells[size_t(i)]->GetPageName().compare(page, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int CQVXOrgPageScrollWnd::FindCellByPageExactly(const QString& page) const
{
    for (int i = 0; i < GetCellCount(); ++i) {
        if (m_cells[size_t(i)]->GetPageName() == page)
            return i;
    }
    return -1;
}

// Appends to out without clearing it. An unknown page leaves it as it was, and the copies follow
// the order of paths.
void CQVXOrgPageScrollWnd::ClonePhotosFromPage(const QString& page, const QStringList& paths, TOrgCellItems& out) const
{
    const int index = FindCellByPage(page);
    if (index < 0)
        return;
    for (const QString& path : paths) {
        if (auto copy = m_cells[size_t(index)]->ClonePhoto(path))
            out.push_back(copy);
    }
}

void CQVXOrgPageScrollWnd::OnCellPhotosChanged(CQVXOrgPageCellWnd* cell)
{
    const int index = FindCellIndex(cell);
    if (IOrgFrame* frame = Frame())
        frame->SetModified();
    IOrgWindowBase* base = WindowBase();
    // The page is marked for layout in either mode, but laid out at once just in automatic mode.
    // The photo views are redrawn last, so that they show the state after that layout.
    if (IOrgAutoStrip* autoStrip = base ? base->GetAutoStrip() : nullptr)
        autoStrip->MarkPageForLayout(index);
    if (base && IsAutoMode())
        base->LayOutAutoPage(index, false, true);
    if (base)
        base->RedrawPhotoViews();
}

// m_pageNames and the white bases are looked up by position and are not reordered by a page move.
// After cells have changed places, this gives the cell now at position i the name, thumbnail and
// picture of page i.
void CQVXOrgPageScrollWnd::RebindCellPages()
{
    for (int i = 0; i < GetCellCount(); ++i) {
        const CPageWhiteBase* whiteBase = m_spec ? m_spec->GetPageWhiteBase(i) : nullptr;
        m_cells[size_t(i)]->SetPage(m_pageNames.value(i), GetPageThumbnailPath(i), whiteBase);
        m_cells[size_t(i)]->TakeBookPagePicture(m_book, i);
    }
}

void CQVXOrgPageScrollWnd::SetSelectedCell(int index)
{
    // Choosing the selected cell again must not reach the code below, which would drop the photo
    // selection inside that cell.
    if (index == m_selected)
        return;
    if (CQVXOrgPageCellWnd* old = GetCell(m_selected)) {
        old->m_state &= ~CQVXOrgPageCellWnd::STATE_SELECTED;
        old->DeselectAllPhotos();
        old->viewport()->update();
    }
    if (CQVXOrgPageCellWnd* cell = GetCell(index)) {
        cell->m_state |= CQVXOrgPageCellWnd::STATE_SELECTED;
        cell->viewport()->update();
    }
    m_selected = index;
}

void CQVXOrgPageScrollWnd::SetHoverCell(int index)
{
    // Further mouse moves inside the same cell come here: the state bit is already set, but the
    // cursor may have gone on or off the preview button.
    if (index == m_hover) {
        if (CQVXOrgPageCellWnd* cell = GetCell(index)) {
            m_hoverOnPreview = cell->HitTestPreviewButton();
            cell->viewport()->update();
        }
    } else {
        if (CQVXOrgPageCellWnd* old = GetCell(m_hover)) {
            old->m_state &= ~CQVXOrgPageCellWnd::STATE_HOVER;
            old->viewport()->update();
        }
        if (CQVXOrgPageCellWnd* cell = GetCell(index)) {
            cell->m_state |= CQVXOrgPageCellWnd::STATE_HOVER;
            m_hoverOnPreview = cell->HitTestPreviewButton();
            cell->viewport()->update();
        }
        m_hover = index;
    }
    // The hover ends when the cursor has left the strip without a notice.
    if (index >= 0)
        m_hoverTimer->start();
}

void CQVXOrgPageScrollWnd::OnTimer(UINT id)
{
    m_hoverTimer->stop();
    if (id == kHoverTimer && !rect().contains(mapFromGlobal(QCursor::pos())))
        SetHoverCell(-1);
}

// A mark of -1 means none. With null as the exception, the marks of all cells are cleared.
void CQVXOrgPageScrollWnd::ClearPageMoveMarks(const CQVXOrgPageCellWnd* except)
{
    for (CQVXOrgPageCellWnd* cell : m_cells) {
        if (cell != except && cell->m_pageMoveMark != -1) {
            cell->m_pageMoveMark = -1;
            cell->viewport()->update();
        }
    }
}

void CQVXOrgPageScrollWnd::ShowStripScrollBar(bool show)
{
    CreateBar();
    if (!m_bar)
        return;
    // resizeEvent calls this on each resize. Without the early return the strip would lose another
    // 13 pixels each time.
    if (show == m_barShown) {
        if (show)
            m_bar->UpdateThumb();
        return;
    }
    // The flag is set before the resize below, so a call that comes back here during that resize
    // finds the state already settled.
    m_barShown = show;
    m_bar->setVisible(show);
    m_bar->UpdateThumb();
    // The bar takes its room from the strip: a height of 200 becomes 187 when it appears, and
    // hiding it gives the 13 pixels back.
    resize(width(), height() + (show ? -kBarHeight : kBarHeight));
}

void CQVXOrgPageScrollWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Showing the bar makes the strip shorter without a resize event of its
    // own; the cells take the height that is left.
    ShowStripScrollBar(height() > kBarHeight);
    // Must follow the decision about the bar, because the cell sizes are calculated from the
    // viewport height that remains.
    LayoutCells(0);
    if (m_bar && m_barShown) {
        // Given in the parent's coordinates, as the bar is a sibling. It reaches one pixel past
        // the strip on both sides: a strip at x = 10 with width 400 has its bar at x = 9 with
        // width 402.
        m_bar->setGeometry(x() - 1, y() + height(), width() + 2, kBarHeight);
        m_bar->UpdateThumb();
    }
}

void CQVXOrgPageScrollWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    const int offset = m_scroll.Offset();
    // Just the area that the cells do not cover is painted. With 750 pixels of content in a 1000
    // pixel viewport, that is the right-hand 250.
    const QRegion outside = QRegion(client) - QRegion(ToQRect(m_content).translated(-offset, 0));
    for (const QRect& r : outside)
        painter.fillRect(r, Qt::white);
}

void CQVXOrgPageScrollWnd::keyPressEvent(QKeyEvent* event)
{
    const int pos = OrgStripKeyPos(m_scroll, event->key());
    if (pos >= 0) {
        // Scrolling by key moves this strip alone; the automatic strip is not taken along, unlike
        // with the bar or the next and previous buttons.
        ScrollTo(pos, false);
    } else if (CQVXOrgPageCellWnd* cell = GetCell(m_selected)) {
        SendAppMessage(cell, WM_QVX_CELLKEYDOWN, WPARAM(int(event->modifiers())), LPARAM(event->key()));
    }
    // Accepted even when nothing used the key, so it does not travel on to the parent widget.
    event->accept();
}

void CQVXOrgPageScrollWnd::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // A cell's own menu takes the focus for a while; the page stays selected.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // Goes through all cells, not just m_selected, so photo selections in other cells are dropped
    // too.
    for (CQVXOrgPageCellWnd* cell : m_cells) {
        if (cell->m_state & CQVXOrgPageCellWnd::STATE_SELECTED) {
            cell->m_state &= ~CQVXOrgPageCellWnd::STATE_SELECTED;
            cell->viewport()->update();
        }
        cell->DeselectAllPhotos();
    }
    m_selected = -1;
    if (IOrgWindowBase* base = WindowBase()) {
        if (IOrgPhotoPool* pool = base->GetPhotoArea().pool)
            pool->MarkUsedImages(QStringList());
        base->SelectAutoPage(-1);
    }
}

// Marks the used images again even when the page is already selected, because SetSelectedCell then
// returns early but its photos may have changed since.
void CQVXOrgPageScrollWnd::SelectPage(int index)
{
    SetSelectedCell(index);
    CQVXOrgPageCellWnd* cell = GetCell(index);
    IOrgWindowBase* base = WindowBase();
    if (!cell || !base)
        return;
    // Choosing a page lays nothing out: the photos it left unplaced stay marked.
    if (IOrgPhotoPool* pool = base->GetPhotoArea().pool)
        pool->MarkUsedImages(cell->GetPhotoPaths());
}

void CQVXOrgPageScrollWnd::OnPageDropped(int index, CQVXOrgPageCellWnd* target)
{
    int kind = -1;
    int insert = -1;
    QStringList items;
    target->GetDropState(&kind, &insert, items);
    if (items.isEmpty())
        return;
    // The first dropped item is the dragged page's name. It is looked up with exact case, and a
    // name that no cell of this strip has ends the drop.
    const int moved = FindCellByPageExactly(items.first());
    if (moved < 0)
        return;
    // The right half of the target begins at its middle: in a viewport 200 wide, x = 100 already
    // counts as right.
    const bool right = target->GetDropPoint().x >= target->viewport()->width() / 2;
    const int to = OrgPageMoveTarget(moved, index, right);
    if (!IsOrgPageMoveAllowed(GetCellKinds(), m_whiteBaseNames, moved, to))
        return;
    // In automatic mode the book moves the page's layout first; cells and
    // pages never disagree.
    if (IsAutoMode()) {
        IOrgFrame* frame = Frame();
        if (!frame || !frame->MovePage(moved, to))
            return;
    }
    CQVXOrgPageCellWnd* cell = m_cells[size_t(moved)];
    // The target index counts positions after the removal. Moving 0 to 2 in A B C D first leaves B
    // C D, and inserting at 2 then gives B C A D.
    m_cells.erase(m_cells.begin() + moved);
    m_cells.insert(m_cells.begin() + to, cell);
    RebindCellPages();
    // Set directly, not through SetSelectedCell: the move has shifted the indexes, so the old
    // m_selected may now point at a different cell. The loop below sets or clears the state bit of
    // all cells instead.
    m_selected = to;
    for (int i = 0; i < GetCellCount(); ++i) {
        CQVXOrgPageCellWnd* c = m_cells[size_t(i)];
        if (i == to)
            c->m_state |= CQVXOrgPageCellWnd::STATE_SELECTED;
        else
            c->m_state &= ~CQVXOrgPageCellWnd::STATE_SELECTED;
        c->viewport()->update();
    }
    // Cells can differ in width, so a new order changes the rectangles as well as the first and
    // last flags.
    LayoutCells(0);
}

// The sender is found by comparing its token with those of the present cells, not by turning the
// token into a pointer, so a late notice from a deleted cell touches no freed memory.
void CQVXOrgPageScrollWnd::OnCellNotify(WPARAM token, LPARAM code)
{
    int index = -1;
    for (int i = 0; i < GetCellCount() && index < 0; ++i) {
        if (m_cells[size_t(i)]->GetNotifyToken() == token)
            index = i;
    }
    // A notice of a window that is no cell of the strip (any more) is dropped.
    if (index < 0)
        return;
    CQVXOrgPageCellWnd* cell = m_cells[size_t(index)];
    IOrgWindowBase* base = WindowBase();
    switch (int(code)) {
    case CKD_ThumbnailWnd::THUMBN_LBUTTONDOWN:
    case CKD_ThumbnailWnd::THUMBN_LBUTTONDBLCLK:
    case CKD_ThumbnailWnd::THUMBN_RBUTTONDOWN:
    case CKD_ThumbnailWnd::THUMBN_RBUTTONDBLCLK:
        SelectPage(index);
        if (base)
            base->SelectAutoPage(index);
        return;
    case CKD_ThumbnailWnd::THUMBN_MOUSEMOVE: SetHoverCell(index); return;
    // The cell's width may have changed; it and the cells to its right are placed again, while
    // those to its left keep their rectangles.
    case CQVXOrgPageCellWnd::CELLN_COLUMNS: LayoutCells(index); return;
    case CQVXOrgPageCellWnd::CELLN_DROPPED: break;
    default: return;
    }
    int kind = -1;
    int insert = -1;
    QStringList items;
    cell->GetDropState(&kind, &insert, items);
    if (base)
        base->RedrawPhotoViews();
    const int result = cell->GetDropResult();
    const bool autoMode = IsAutoMode();
    switch (kind) {
    case THUMBDND_ORG:
        SelectPage(index);
        if (base && autoMode) {
            base->LayOutAutoPage(index, false, true);
            base->SelectAutoPage(index);
        }
        return;
    case THUMBDND_ORG_PACE:
        if (result == ORGDROP_OTHER_PAGE) {
            if (!base || !autoMode)
                return;
            // Both the page that gave the photos and the one that received them need a new layout,
            // the lower index first: source 4 and target 2 lay out page 2, then page 4. With no
            // source, or the same page as source, the target is laid out once.
            const int source = m_sourcePageIndex;
            if (source >= 0 && source != index) {
                base->LayOutAutoPage(std::min(source, index), false, false);
                base->LayOutAutoPage(std::max(source, index), false, false);
            } else {
                base->LayOutAutoPage(index, false, false);
            }
            QWidget* frameWindow = nullptr;
            // The refresh is posted, not called, so that the frame handles it after this notice
            // has been dealt with.
            if (FindOrgWindow<IOrgFrame>(this, &frameWindow) && frameWindow)
                PostAppMessage(frameWindow, WM_QVX_AUTOLAYOUTREFRESH, 0, 0);
        } else if (result == ORGDROP_THIS_PAGE) {
            // Marked in either mode, as in OnCellPhotosChanged; the immediate layout is again
            // reserved for automatic mode.
            if (IOrgAutoStrip* autoStrip = base ? base->GetAutoStrip() : nullptr)
                autoStrip->MarkPageForLayout(index);
            if (base && autoMode)
                base->LayOutAutoPage(index, true, true);
        }
        return;
    case THUMBDND_ORG_PACE_CELL: OnPageDropped(index, cell); return;
    default: return;
    }
}

LRESULT CQVXOrgPageScrollWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QVX_CELLNOTIFY)
        OnCellNotify(wParam, lParam);
    return 0;
}

bool CQVXOrgPageScrollWnd::event(QEvent* event)
{
    // Application messages are taken out first; everything else, including the ParentChange that
    // triggers CreateBar, still reaches the base class.
    if (HandleAppMessageEvent(event, this))
        return true;
    if (event->type() == QEvent::ParentChange)
        CreateBar();
    return QAbstractScrollArea::event(event);
}
