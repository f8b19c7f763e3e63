/*
 * Draws and runs two page lists that a dialog handles alike through IPageChoiceList. The first
 * keeps a mark in each item and flips it on a left click; the second has no marks of its own and
 * answers with the list's selection. In the first, FillPages stores the kind and refills the list,
 * and CreatePageItem turns away pages of another kind. The marks are read and written under
 * m_dataLock, while repaints, posted messages and the dialog's callback come after the lock is
 * released.
 */
#include "panes/CQVXPageDelThumbnailWnd.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXThumbPictInfo.h"
#include "platform/AppMessage.h"
#include "project/CProject.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

// COLORREF holds red in its lowest byte, so 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
QColor ColorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// RECT leaves out its right and bottom edge, while a QRect made from two corners includes them.
// Left 10 and right 20 therefore become 10 to 19, still 10 wide.
QRect ToRect(const RECT& r)
{
    return QRect(QPoint(int(r.left), int(r.top)), QPoint(int(r.right) - 1, int(r.bottom) - 1));
}

} // namespace

// The mark is taken over only from an item of this type; null or another kind of item leaves it as
// it was.
void CQVXPageDelThumbnailData::CopyFrom(const CKD_ThumbnailData* other)
{
    CQVXPageThumbnailData::CopyFrom(other);
    if (const auto* page = dynamic_cast<const CQVXPageDelThumbnailData*>(other))
        m_checked = page->m_checked;
}

std::unique_ptr<CKD_ThumbnailData> CQVXPageDelThumbnailData::Clone() const
{
    auto copy = std::make_unique<CQVXPageDelThumbnailData>();
    copy->CopyFrom(this);
    return copy;
}

CQVXPageDelThumbnailWnd::CQVXPageDelThumbnailWnd(QWidget* parent) : CQVXPageThumbnailWnd(parent)
{
    InitializeList();
}

std::shared_ptr<CQVXPageThumbnailData> CQVXPageDelThumbnailWnd::CreatePageItem(int page, const QString& label)
{
    // Null keeps the page out of the list. The comparison ignores case, so the filter "cover"
    // takes a page named "Cover".
    if (!m_project || !m_project->bookSpec.GetPageWhiteBase(page)
        || m_project->bookSpec.GetPageWhiteBase(page)->name.compare(m_kindFilter, Qt::CaseInsensitive) != 0)
        return nullptr;
    auto item = std::make_shared<CQVXPageDelThumbnailData>();
    item->m_page = page;
    item->m_label = label;
    item->m_displayName = label;
    // Nothing has to be loaded for the item, because DrawItem takes the picture from the project
    // each time it paints.
    item->m_loadState = THUMBLOAD_DONE;
    const CPageWhiteBase* base = m_project->bookSpec.GetPageWhiteBase(page);
    item->m_pageWidth = base->pageWidth;
    item->m_pageHeight = base->pageHeight;
    return item;
}

int CQVXPageDelThumbnailWnd::SetPages(CProject* project)
{
    return CQVXPageThumbnailWnd::SetPages(project);
}

void CQVXPageDelThumbnailWnd::FillPages(const CProject* project, const QString& pageKind)
{
    // Has to be set before SetPages, since CreatePageItem compares each page with it.
    m_kindFilter = pageKind;
    // The list only reads the book.
    SetPages(const_cast<CProject*>(project));
}

void CQVXPageDelThumbnailWnd::RecalcLayout()
{
    // The direction is put right before the base class lays out the cells, so the layout is
    // computed for vertical scrolling.
    if (m_scrollDirection != SCROLL_VERTICAL) {
        ShowScrollBar(SCROLL_HORIZONTAL, false);
        m_scrollDirection = SCROLL_VERTICAL;
    }
    CQVXPageThumbnailWnd::RecalcLayout();
}

void CQVXPageDelThumbnailWnd::DrawItem(QPainter& painter, int index, const POINT* position)
{
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    std::lock_guard lock(m_dataLock);
    const auto* item = dynamic_cast<const CQVXPageDelThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    if (!item)
        return;
    DrawCellBackground(painter, image, false);
    // Without a project or a positive page size there is nothing to fit, and only the background,
    // caption and check box are drawn.
    if (m_project && item->m_pageWidth > 0.0 && item->m_pageHeight > 0.0) {
        const RECT page{0, 0, RoundToInt(item->m_pageWidth), RoundToInt(item->m_pageHeight)};
        RECT target;
        FitRectKeepingAspect(&target, &image, &page, nullptr);
        // Taken while m_dataLock is already held and kept until the picture is drawn. Code that
        // needs both locks must take them in this order, or two threads can block each other.
        std::lock_guard pictures(m_project->PagePictureMutex());
        const auto& list = m_project->pagePictures;
        // The sign is tested before the cast, as -1 would turn into a huge index. An empty slot
        // leaves the cell without a picture.
        if (item->m_page >= 0 && size_t(item->m_page) < list.size() && list[size_t(item->m_page)])
            list[size_t(item->m_page)]->Draw(painter, target);
    }
    painter.save();
    painter.setFont(m_captionFont);
    painter.setPen(ColorOf(m_captionColor));
    const QRect textRect = ToRect(text);
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(item->m_label, Qt::ElideRight, textRect.width()));
    painter.restore();
    QStyleOptionButton box;
    // The box lies over the caption area, 2 pixels in from its top left corner, and is drawn last
    // so that text cannot cover it.
    box.rect = QRect(int(text.left) + 2, int(text.top) + 2, 16, 16);
    box.state = QStyle::State_Enabled | (item->m_checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
}

// An index without an item counts as not marked.
bool CQVXPageDelThumbnailWnd::IsItemMarked(int item) const
{
    std::lock_guard lock(m_dataLock);
    const auto* data = dynamic_cast<const CQVXPageDelThumbnailData*>(m_dataManager ? m_dataManager->GetAt(item) : nullptr);
    return data && data->m_checked != 0;
}

// Takes the mark away without a message or callback, so a dialog can call it from its own notice
// without being called again.
void CQVXPageDelThumbnailWnd::ClearItemMark(int item)
{
    {
        std::lock_guard lock(m_dataLock);
        auto* data = dynamic_cast<CQVXPageDelThumbnailData*>(m_dataManager ? m_dataManager->GetAt(item) : nullptr);
        if (!data)
            return;
        data->m_checked = 0;
    }
    viewport()->update();
}

void CQVXPageDelThumbnailWnd::ToggleItem(int index)
{
    // Stays -1 when there is no item at the index; otherwise it becomes the new mark, 0 or 1, and
    // is used after the lock is gone.
    int state = -1;
    {
        std::lock_guard lock(m_dataLock);
        auto* data = dynamic_cast<CQVXPageDelThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
        if (data) {
            data->m_checked = data->m_checked ? 0 : 1;
            state = data->m_checked;
        }
    }
    viewport()->update();
    if (state < 0)
        return;
    // Stored before the notice runs, so that GetClickedItem already names this item when the
    // callback asks.
    m_clickedIndex = index;
    if (parentWidget())
        PostAppMessage(parentWidget(), WM_QVX_DELPAGETHUMBCLICKED, WPARAM(state), 0);
    // Runs at once, within the click, whereas the message posted to the parent is handled later.
    if (m_notice)
        m_notice(state != 0);
}

void CQVXPageDelThumbnailWnd::mousePressEvent(QMouseEvent* event)
{
    // The base class handles the press first, for every button; only the left one goes on to flip
    // a mark.
    CQVXPageThumbnailWnd::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT cell;
        GetItemRect(&cell, i);
        if (ToRect(cell).contains(at)) {
            ToggleItem(i);
            // Stops at the first cell hit, so one click flips one item at most.
            return;
        }
    }
    viewport()->update();
}

void CQVXPageDelThumbnailWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event without a menu keeps it from travelling on to the parent.
    event->accept();
}

CQVXMultiThumbnailWnd::CQVXMultiThumbnailWnd(QWidget* parent) : CQVXPageThumbnailWnd(parent)
{
    InitializeList();
}

void CQVXMultiThumbnailWnd::FillPages(const CProject* project, const QString&)
{
    // The list only reads the book.
    SetPages(const_cast<CProject*>(project));
}

void CQVXMultiThumbnailWnd::ClearItemMark(int item)
{
    // Toggling an unselected item would select it, hence the test first.
    if (IsItemSelected(item))
        ToggleItemSelection(item, true);
}

void CQVXMultiThumbnailWnd::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class has to finish the click before the selection is read, or the notice could
    // report the earlier state.
    CQVXPageThumbnailWnd::mouseReleaseEvent(event);
    const int focus = GetFocusIndex();
    // Reports the focused item's present state after any release, even if that state did not
    // change; without a focused item there is no notice.
    if (m_notice && focus >= 0)
        m_notice(IsItemSelected(focus));
}

void CQVXMultiThumbnailWnd::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
