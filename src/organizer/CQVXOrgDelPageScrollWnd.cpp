/*
 * Builds a row of page cells from a book, scrolls it by pixels and turns the cells' notices into
 * selection, hover and toggle notices. CreateCells replaces the row, LayoutCells gives each cell a
 * place in strip coordinates, and PlaceCells shifts those places by m_scroll.pos, so the position
 * must be set before it runs. Qt's own horizontal scroll bar stays hidden and only holds the
 * position, while the visible bar is a sibling window below the strip. A click reaches
 * OnCellNotify from the cell, is posted back to the strip and ends in m_notice.
 */
#include "organizer/CQVXOrgDelPageScrollWnd.h"

#include "organizer/CQVXOrgDelPageCellWnd.h"
#include "organizer/OrganizerWindows.h"

#include "autolayout/StripScrollBar.h"

#include "ui/CScrollBarBase.h"

#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"
#include "foundation/AppFolders.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "platform/Geometry.h"

#include <QKeyEvent>
#include <QPainter>
#include <QCursor>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kLine = 1;

CScrollBarBase* Bar(const QPointer<QWidget>& bar)
{
    // The cast holds only as long as m_bar is never given anything but the result of
    // CreateStripScrollBar. Callers test m_bar for null first.
    return static_cast<CScrollBarBase*>(bar.data());
}

} // namespace

CQVXOrgDelPageScrollWnd::CQVXOrgDelPageScrollWnd(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    m_scroll = ComputeOrgStripScroll(0, 0, 0, false);
    QScrollBar* bar = horizontalScrollBar();
    // Handles changes of the bar that come from outside ScrollTo. ScrollTo passes m_settingBar
    // along when it writes the bar and places the cells itself, so changes seen while the flag is
    // set are skipped.
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_settingBar)
            return;
        m_scroll.pos = value;
        PlaceCells();
    });
    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setSingleShot(true);
    m_hoverTimer->setInterval(250);
    connect(m_hoverTimer, &QTimer::timeout, this, [this] { OnHoverTimer(); });
    // The bar is a child of the parent, so without one it has to wait; event() tries again when
    // the parent changes.
    if (parent)
        CreateBar();
}

void CQVXOrgDelPageScrollWnd::OnHoverTimer()
{
    m_hoverTimer->stop();
    // The cursor is read again here because leaving the strip sends no cell notice that could end
    // the hover.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        SetHoverCell(-1);
}

CQVXOrgDelPageScrollWnd::~CQVXOrgDelPageScrollWnd()
{
    DestroyCells();
    // The bar belongs to the parent and would outlive the strip. If the parent has deleted it
    // already, the QPointer is null and the delete does nothing.
    delete m_bar;
}

void CQVXOrgDelPageScrollWnd::CreateBar()
{
    if (m_bar || !parentWidget())
        return;
    m_bar = CreateStripScrollBar(*this, kBarHeight);
    m_barShown = false;
}

void CQVXOrgDelPageScrollWnd::DestroyCells()
{
    std::vector<CQVXOrgDelPageCellWnd*> cells;
    // The member list is emptied first, so anything that calls back into the strip during the
    // deletes finds no cells instead of half destroyed ones.
    cells.swap(m_cells);
    for (CQVXOrgDelPageCellWnd* cell : cells)
        delete cell;
    m_pageNames.clear();
    // These three are positions in m_cells and mean nothing once the cells are gone.
    m_selected = -1;
    m_clicked = -1;
    m_hover = -1;
}

void CQVXOrgDelPageScrollWnd::FillPages(const CProject* project, const QString& pageKind)
{
    // The filter must be stored first, since CreateCells reads it. An empty kind lets through
    // every page that has a white base.
    m_kindFilter = pageKind;
    CreateCells(project);
}

void CQVXOrgDelPageScrollWnd::CreateCells(const CProject* project)
{
    DestroyCells();
    if (!project)
        return;
    const TQVXBookSpecData& spec = project->bookSpec;
    for (int i = 0; i < spec.GetPageCount(); ++i) {
        const CPageWhiteBase* whiteBase = spec.GetPageWhiteBase(i);
        if (!whiteBase)
            continue;
        if (!m_kindFilter.isEmpty() && whiteBase->name.compare(m_kindFilter, Qt::CaseInsensitive) != 0)
            continue;
        // Children of the strip itself, so that their notices reach it.
        auto* cell = new CQVXOrgDelPageCellWnd(this);
        // The keyboard focus stays with the strip, which handles the scroll keys and drops the
        // selection when it loses focus.
        cell->setFocusPolicy(Qt::NoFocus);
        // Skipped pages make cell and page numbers differ: if only pages 2 and 5 match the filter,
        // they become cells 0 and 1. GetItemPageIndex translates back through this field.
        cell->m_pageIndex = i;
        cell->InitPageCell(spec.GetPageName(i), GetPageThumbnailPath(i), whiteBase, WM_QVX_CELLNOTIFY);
        cell->TakeBookPagePicture(project, i);
        // The stored lists may be fewer than the pages, and single entries may be null; such a
        // page gets a cell without photos.
        if (size_t(i) < project->pageOrganizerLists.size() && project->pageOrganizerLists[size_t(i)]) {
            const CKD_ThumbnailDataManager& list = *project->pageOrganizerLists[size_t(i)];
            std::vector<std::shared_ptr<CQVXOrgThumbnailData>> items;
            for (int k = 0; k < list.GetCount(); ++k) {
                if (!dynamic_cast<const CQVXOrgThumbnailData*>(list.GetAt(k)))
                    continue;
                // SetPhotos changes the load state of the items it gets, so the cell receives
                // copies and the book's records stay as they are.
                auto copy = std::make_shared<CQVXOrgThumbnailData>();
                copy->CopyFrom(list.GetAt(k));
                items.push_back(copy);
            }
            cell->SetPhotos(items);
        }
        cell->show();
        m_cells.push_back(cell);
        m_pageNames.append(spec.GetPageName(i));
    }
    LayoutCells();
}

CQVXOrgDelPageCellWnd* CQVXOrgDelPageScrollWnd::GetCell(int index) const
{
    return index >= 0 && index < GetCellCount() ? m_cells[size_t(index)] : nullptr;
}

// An item outside the strip counts as unmarked, just as GetItemPageIndex answers -1 for it.
bool CQVXOrgDelPageScrollWnd::IsItemMarked(int item) const
{
    const CQVXOrgDelPageCellWnd* cell = GetCell(item);
    return cell && cell->m_deleteMark != 0;
}

int CQVXOrgDelPageScrollWnd::GetItemPageIndex(int item) const
{
    const CQVXOrgDelPageCellWnd* cell = GetCell(item);
    return cell ? cell->m_pageIndex : -1;
}

void CQVXOrgDelPageScrollWnd::ClearItemMark(int item)
{
    if (CQVXOrgDelPageCellWnd* cell = GetCell(item)) {
        // Clears the mark without calling m_notice, so a caller that keeps a count of marked pages
        // has to adjust it itself.
        cell->m_deleteMark = 0;
        cell->viewport()->update();
    }
}

void CQVXOrgDelPageScrollWnd::LayoutCells()
{
    const int height = viewport()->height();
    LONG x = 0;
    for (CQVXOrgDelPageCellWnd* cell : m_cells) {
        const SIZE size = cell->CalcSize(height);
        // Places are kept unscrolled. Cells 120 and 90 wide get the left edges 0 and 120, and the
        // content becomes 210 wide.
        cell->m_placed = RECT{x, 0, x + size.cx, size.cy};
        x += size.cx;
    }
    m_content = RECT{0, 0, x, m_cells.empty() ? 0 : height};
    m_scroll = ComputeOrgStripScroll(x, viewport()->width(), m_scroll.pos, false);
    // The old position is kept where it still fits; ScrollTo clamps it when the row has become
    // shorter or the window wider.
    ScrollTo(m_scroll.pos);
    ShowStripScrollBar(true);
    viewport()->update();
}

void CQVXOrgDelPageScrollWnd::PlaceCells()
{
    for (CQVXOrgDelPageCellWnd* cell : m_cells) {
        const RECT& r = cell->m_placed;
        // With the strip scrolled to 50, a cell placed at 120 stands at 70; cells scrolled out on
        // the left get negative positions.
        cell->setGeometry(r.left - m_scroll.pos, r.top, RectWidth(r), RectHeight(r));
    }
}

void CQVXOrgDelPageScrollWnd::scrollContentsBy(int, int)
{
    // The cells are placed from the position.
}

void CQVXOrgDelPageScrollWnd::ScrollTo(int position)
{
    // The inner max keeps the upper bound from falling below 0, as std::clamp is undefined when
    // its bounds are reversed.
    m_scroll.pos = std::clamp(position, 0, std::max(m_scroll.MaxPos(), 0));
    SetStripScrollBar(*horizontalScrollBar(), m_scroll, kLine, m_settingBar);
    // Needed here because the valueChanged handler does nothing while m_settingBar is set.
    PlaceCells();
    if (m_bar)
        Bar(m_bar)->UpdateThumb();
}

void CQVXOrgDelPageScrollWnd::OnHScroll(int code, int thumbPosition)
{
    const int pos = OrgStripScrollPos(m_scroll, code, thumbPosition, kLine, viewport()->width());
    // A negative result means that there is no new position, so the strip stays where it is.
    if (pos >= 0)
        ScrollTo(pos);
}

void CQVXOrgDelPageScrollWnd::ShowStripScrollBar(bool show)
{
    CreateBar();
    if (!m_bar)
        return;
    if (show == m_barShown) {
        if (show)
            Bar(m_bar)->UpdateThumb();
        return;
    }
    // Recorded before the resize below. That resize can lead through resizeEvent and LayoutCells
    // back into this method, which then finds the state unchanged and stops instead of taking the
    // height off again.
    m_barShown = show;
    m_bar->setVisible(show);
    Bar(m_bar)->UpdateThumb();
    // The strip gives the bar its 13 pixels and takes them back when it hides: a height of 160
    // becomes 147, then 160 again.
    resize(width(), height() + (show ? -kBarHeight : kBarHeight));
}

void CQVXOrgDelPageScrollWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    LayoutCells();
    if (m_bar && height() > kBarHeight) {
        // The bar shares the strip's parent, so its place is in the parent's coordinates: directly
        // below the strip and one pixel wider on each side.
        m_bar->setGeometry(x() - 1, y() + height(), width() + 2, kBarHeight);
        m_bar->setVisible(m_barShown);
    }
}

void CQVXOrgDelPageScrollWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // The cells are widgets that paint themselves, so only the area beyond the scrolled content is
    // filled here.
    const QRegion outside =
        QRegion(viewport()->rect()) - QRegion(ToQRect(m_content).translated(-m_scroll.pos, 0));
    for (const QRect& r : outside)
        painter.fillRect(r, Qt::white);
}

void CQVXOrgDelPageScrollWnd::keyPressEvent(QKeyEvent* event)
{
    // Scroll keys come first; only a key that gives no position goes to the selected cell. The
    // event is accepted in either case, so no key pressed here moves on to the parent.
    const int pos = OrgStripKeyPos(m_scroll, event->key());
    if (pos >= 0)
        ScrollTo(pos);
    else if (CQVXOrgDelPageCellWnd* cell = GetCell(m_selected))
        SendAppMessage(cell, WM_QVX_CELLKEYDOWN, WPARAM(int(event->modifiers())), LPARAM(event->key()));
    event->accept();
}

void CQVXOrgDelPageScrollWnd::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    for (CQVXOrgDelPageCellWnd* cell : m_cells) {
        if (cell->m_state & CQVXOrgDelPageCellWnd::STATE_SELECTED) {
            cell->m_state &= ~CQVXOrgDelPageCellWnd::STATE_SELECTED;
            cell->viewport()->update();
        }
    }
    // Only the selection ends here. m_clicked stays, so GetClickedItem still names the last
    // clicked page after the focus has moved to another control.
    m_selected = -1;
}

// Moves the hover bit to the given cell; -1 takes it away without giving it to another.
void CQVXOrgDelPageScrollWnd::SetHoverCell(int index)
{
    if (index != m_hover) {
        if (CQVXOrgDelPageCellWnd* old = GetCell(m_hover))
            old->m_state &= ~CQVXOrgDelPageCellWnd::STATE_HOVER;
        if (CQVXOrgDelPageCellWnd* cell = GetCell(index))
            cell->m_state |= CQVXOrgDelPageCellWnd::STATE_HOVER;
        if (CQVXOrgDelPageCellWnd* old = GetCell(m_hover))
            old->viewport()->update();
        m_hover = index;
    }
    // Repaints even when the hovered cell is the same, because the cell decides from the cursor
    // position whether to show its photos or the preview, and that changes while the cursor moves
    // inside it.
    if (CQVXOrgDelPageCellWnd* cell = GetCell(index))
        cell->viewport()->update();
    // Starting a running timer restarts it, so OnHoverTimer runs 250 ms after the last reported
    // move.
    if (index >= 0)
        m_hoverTimer->start();
}

void CQVXOrgDelPageScrollWnd::OnCellNotify(WPARAM token, LPARAM code)
{
    int index = -1;
    for (int i = 0; i < GetCellCount() && index < 0; ++i) {
        // A notice identifies its cell only by token; one that matches no current cell is ignored.
        if (m_cells[size_t(i)]->GetNotifyToken() == token)
            index = i;
    }
    if (index < 0)
        return;
    if (code == CKD_ThumbnailWnd::THUMBN_LBUTTONDOWN) {
        setFocus();
        if (CQVXOrgDelPageCellWnd* old = GetCell(m_selected)) {
            old->m_state &= ~CQVXOrgDelPageCellWnd::STATE_SELECTED;
            old->viewport()->update();
        }
        CQVXOrgDelPageCellWnd* cell = m_cells[size_t(index)];
        cell->m_state |= CQVXOrgDelPageCellWnd::STATE_SELECTED;
        cell->viewport()->update();
        m_selected = index;
        m_clicked = index;
        // Posted rather than called directly, so m_notice runs after the cell's press handling has
        // returned. A listener that rebuilds the strip would otherwise delete the cell inside its
        // own handler. The mark travels in the message as it was at the click.
        PostAppMessage(this, WM_QVX_DELPAGECELLCLICKED, WPARAM(cell->m_deleteMark), 0);
    } else if (code == CKD_ThumbnailWnd::THUMBN_MOUSEMOVE) {
        SetHoverCell(index);
    }
}

LRESULT CQVXOrgDelPageScrollWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QVX_CELLNOTIFY)
        OnCellNotify(wParam, lParam);
    else if (message == WM_QVX_DELPAGECELLCLICKED && m_notice)
        m_notice(wParam != 0);
    return 0;
}

bool CQVXOrgDelPageScrollWnd::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    if (event->type() == QEvent::ParentChange)
        CreateBar();
    return QAbstractScrollArea::event(event);
}
