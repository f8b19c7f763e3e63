/*
 * Shows the pages of a book as cells and lets the user move them by drag and drop. SetPages builds
 * one item per page through CreatePageItem; an item holds a page index, and painting looks the
 * picture up in the project with it. DrawItems first has the pictures in view prepared, then draws
 * cell by cell. In a drag, DropOrder turns payload and mouse position into a new page order,
 * m_reorder lets the owner test or perform it, and ReorderItems repeats the move in the list.
 * Items are guarded by m_dataLock and pictures by the project's picture mutex, taken in that
 * order.
 */
#include "panes/CQVXPageThumbnailWnd.h"

#include "foundation/StringFunctions.h"
#include "foundation/ThumbDragPayload.h"
#include "platform/Geometry.h"
#include "model/CQVXThumbPictInfo.h"
#include "project/CProject.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include <QContextMenuEvent>
#include <QPainter>

#include <algorithm>
#include <set>

namespace {

constexpr COLORREF kCellColour = 0xEDEDED;

// A COLORREF keeps red in its lowest byte: 0x0000FF becomes pure red, not blue.
QColor ColorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// RECT excludes its right and bottom edge, while a QRect made from two points includes both. Left
// 10 and right 20 become the points 10 and 19, again 10 pixels wide.
QRect ToRect(const RECT& r)
{
    return QRect(QPoint(int(r.left), int(r.top)), QPoint(int(r.right) - 1, int(r.bottom) - 1));
}

} // namespace

void CQVXPageThumbnailData::Clear()
{
    m_page = -1;
    CQVXThumbnailData::Clear();
}

void CQVXPageThumbnailData::CopyFrom(const CKD_ThumbnailData* other)
{
    CQVXThumbnailData::CopyFrom(other);
    // A source of another item type hands over its base part only; page, label and flag then keep
    // their values.
    if (const auto* page = dynamic_cast<const CQVXPageThumbnailData*>(other)) {
        m_page = page->m_page;
        m_label = page->m_label;
        m_notLoaded = page->m_notLoaded;
    }
}

// A derived item type with fields of its own needs its own Clone, since this one creates the page
// item type and would lose them.
std::unique_ptr<CKD_ThumbnailData> CQVXPageThumbnailData::Clone() const
{
    auto copy = std::make_unique<CQVXPageThumbnailData>();
    copy->CopyFrom(this);
    return copy;
}

CQVXPageThumbnailWnd::CQVXPageThumbnailWnd(QWidget* parent) : CQVXThumbnailWnd(false, parent) {}

void CQVXPageThumbnailWnd::InitializeList()
{
    Initialize(0);
    m_multipleSelectionAllowed = true;
    m_rubberBandAllowed = true;
    m_renameAllowed = false;
}

// Overridable, so a derived list can create its own item type or return null to leave a page out;
// SetPages skips null items. The item counts as loaded from the start, because its picture comes
// from the project at drawing time and StartLoading does nothing here.
std::shared_ptr<CQVXPageThumbnailData> CQVXPageThumbnailWnd::CreatePageItem(int page, const QString& label)
{
    auto item = std::make_shared<CQVXPageThumbnailData>();
    item->m_page = page;
    item->m_label = label;
    item->m_displayName = label;
    item->m_loadState = THUMBLOAD_DONE;
    return item;
}

// The result is the book's page count, not the number of items; the two differ when CreatePageItem
// leaves pages out. A null project empties the list and gives 0.
int CQVXPageThumbnailWnd::SetPages(CProject* project)
{
    StopLoading();
    if (!m_dataManager)
        CreateDataManager();
    m_project = project;
    // Gives up the hold on pictures of the previous book.
    m_shownPictures.clear();
    const int count = project ? project->bookSpec.GetPageCount() : 0;
    {
        std::lock_guard lock(m_dataLock);
        m_dataManager->RemoveAll();
        m_pageWidth = 0.0;
        m_pageHeight = 0.0;
        if (project) {
            // The first page sets the proportions for all cells. Without it both sizes stay 0, and
            // the cells are drawn without pictures.
            if (const CPageWhiteBase* first = project->bookSpec.GetPageWhiteBase(0)) {
                m_pageWidth = first->pageWidth;
                m_pageHeight = first->pageHeight;
            }
            for (int i = 0; i < count; ++i)
                if (auto item = CreatePageItem(i, project->bookSpec.GetPageName(i)))
                    m_dataManager->Add(std::move(item));
        }
    }
    // Focus and insertion mark are indices into the old items and mean nothing in the new list.
    m_focusIndex = -1;
    m_insertIndex = -1;
    RecalcLayout();
    viewport()->update();
    return count;
}

QString CQVXPageThumbnailWnd::GetItemText(int index) const
{
    std::lock_guard lock(m_dataLock);
    const auto* item = dynamic_cast<const CQVXPageThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    return item ? item->m_label : QString();
}

int CQVXPageThumbnailWnd::GetItemPage(int index) const
{
    std::lock_guard lock(m_dataLock);
    const auto* item = dynamic_cast<const CQVXPageThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    return item ? item->m_page : -1;
}

bool CQVXPageThumbnailWnd::IsItemNotLoaded(int index) const
{
    std::lock_guard lock(m_dataLock);
    const auto* item = dynamic_cast<const CQVXPageThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    return item && item->m_notLoaded != 0;
}

void CQVXPageThumbnailWnd::SetItemNotLoaded(int index, bool notLoaded)
{
    {
        std::lock_guard lock(m_dataLock);
        auto* item = dynamic_cast<CQVXPageThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
        if (!item)
            return;
        item->m_notLoaded = notLoaded ? 1 : 0;
    }
    viewport()->update();
}

void CQVXPageThumbnailWnd::SetItemPage(int index, int page)
{
    StopLoading();
    {
        std::lock_guard lock(m_dataLock);
        auto* item = dynamic_cast<CQVXPageThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
        if (!item)
            return;
        item->m_page = page;
    }
    RecalcLayout();
    viewport()->update();
}

std::vector<int> CQVXPageThumbnailWnd::GetSelectedIndices() const
{
    std::vector<int> selected;
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        if (const CKD_ThumbnailData* item = m_dataManager->GetAt(i); item && item->m_selected)
            selected.push_back(i);
    return selected;
}

// Entry j of the order names the old index of the item that goes to position j. With labels a, b,
// c and order 2, 0, 1, the old third item comes first and is now labelled a, and the old first
// item becomes b. An order of another length than the list changes nothing. The pages in the book
// must have been moved before, because each item takes its new position as its page index.
void CQVXPageThumbnailWnd::ReorderItems(const std::vector<int>& order)
{
    {
        std::lock_guard lock(m_dataLock);
        const int count = m_dataManager ? m_dataManager->GetCount() : 0;
        if (int(order.size()) != count)
            return;
        std::vector<CKD_ThumbnailDataManager::ItemPtr> items;
        // All labels are collected before the second loop, which overwrites them item by item
        // while later positions still need the old ones.
        QStringList labels;
        for (int i = 0; i < count; ++i) {
            items.push_back(m_dataManager->GetShared(i));
            const auto* page = dynamic_cast<const CQVXPageThumbnailData*>(items.back().get());
            labels.append(page ? page->m_label : QString());
        }
        // The shared pointers in items keep the cells alive while the list is empty.
        m_dataManager->RemoveAll();
        for (int j = 0; j < count; ++j) {
            const int from = order[size_t(j)];
            if (from < 0 || from >= count)
                continue;
            CKD_ThumbnailDataManager::ItemPtr item = items[size_t(from)];
            if (auto* page = dynamic_cast<CQVXPageThumbnailData*>(item.get())) {
                page->m_label = labels.at(j);
                page->m_displayName = labels.at(j);
                // The picture follows the page to its new place in the book.
                page->m_page = j;
            }
            m_dataManager->Add(std::move(item));
        }
    }
    viewport()->update();
}

void CQVXPageThumbnailWnd::DrawItems(QPainter& painter)
{
    const QRect client = ClientRect();
    painter.fillRect(client, ColorOf(kCellColour));
    if (m_initialized) {
        const int count = GetItemCount();
        int focus = GetFocusIndex();
        // A cell counts as shown when its top left corner lies in the client area. One cut off at
        // the bottom is drawn, one that starts above the top edge is not. The same test picks the
        // pictures to prepare, so preparation and drawing agree.
        const auto shown = [&](int i) {
            RECT cell;
            GetItemRect(&cell, i);
            return !(cell.top < 0 || cell.top > client.height() || cell.left < 0 || cell.left > client.width());
        };
        PrepareShownPictures(count, shown);
        for (int i = 0; i < count; ++i) {
            if (!shown(i))
                continue;
            RECT cell;
            GetItemRect(&cell, i);
            DrawItem(painter, i, nullptr);
            // The bar shows where the moved block lands: before the target
            // when it moves up, after it when it moves down.
            const int barAt = m_insertIndex < 0 ? -1 : (focus >= m_insertIndex ? m_insertIndex : m_insertIndex + 1);
            // With the focus on 5 and the target 2 the bar stands at the left edge of cell 2; with
            // the focus on 2 and the target 5 it stands at the left edge of cell 6, behind cell 5.
            if (i == barAt) {
                painter.save();
                // Exclusive or with white inverts what lies below, so the bar shows on light and
                // dark pictures alike.
                painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                painter.fillRect(QRect(int(cell.left) - 1, int(cell.top), 4, int(cell.bottom - cell.top) - 5),
                                 QBrush(Qt::white, Qt::Dense4Pattern));
                painter.restore();
            }
        }
    }
    painter.save();
    painter.setPen(ColorOf(0x808080));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    painter.restore();
}

void CQVXPageThumbnailWnd::PrepareShownPictures(int count, const std::function<bool(int)>& shown)
{
    if (!m_project) {
        // Without a book nothing may be held from an earlier paint.
        m_shownPictures.clear();
        return;
    }
    std::vector<CQVXThumbPictInfo::SShownAt> pages;
    {
        std::lock_guard lock(m_dataLock);
        // The picture lock is taken inside the item lock, as in DrawItem. Code that takes both in
        // the opposite order could deadlock with painting.
        std::lock_guard pictures(m_project->PagePictureMutex());
        const auto& list = m_project->pagePictures;
        for (int i = 0; i < count; ++i) {
            const auto* item =
                dynamic_cast<const CQVXPageThumbnailData*>(m_dataManager ? m_dataManager->GetAt(i) : nullptr);
            if (!item || item->m_page < 0 || size_t(item->m_page) >= list.size() || !shown(i))
                continue;
            const RECT target = PictureTarget(i, nullptr);
            // The list receives plain pointers into the book's pictures. They are good only under
            // the picture lock, so PrepareShown has to run before this block ends.
            pages.push_back({list[size_t(item->m_page)].get(), int(RectWidth(target)), int(RectHeight(target))});
        }
        // Held while the pane shows them; those that left the view go.
        m_shownPictures = CQVXThumbPictInfo::PrepareShown(pages);
    }
}

// Used for preparing and for drawing, so a picture is prepared at the size it is drawn. The frame
// is the image area grown by 2 on each side, 100 pixels becoming 104. Without a page size the
// result is an empty rectangle.
RECT CQVXPageThumbnailWnd::PictureTarget(int index, const POINT* position) const
{
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    RECT frame = image;
    InflateRect(frame, 2, 2);
    RECT target{};
    if (m_pageWidth > 0.0 && m_pageHeight > 0.0) {
        const RECT page{0, 0, RoundToInt(m_pageWidth), RoundToInt(m_pageHeight)};
        FitRectKeepingAspect(&target, &frame, &page, nullptr);
    }
    return target;
}

void CQVXPageThumbnailWnd::DrawItem(QPainter& painter, int index, const POINT* position)
{
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    // Held to the end of the method, since item points into the list and is used until the veil is
    // drawn.
    std::lock_guard lock(m_dataLock);
    const auto* item = dynamic_cast<const CQVXPageThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    if (!item)
        return;
    painter.fillRect(ToRect(cell), ColorOf(kCellColour));
    RECT frame = image;
    InflateRect(frame, 2, 2);
    DrawCellBackground(painter, frame, item->m_selected);
    if (m_project && m_pageWidth > 0.0 && m_pageHeight > 0.0) {
        const RECT target = PictureTarget(index, position);
        std::lock_guard pictures(m_project->PagePictureMutex());
        const auto& list = m_project->pagePictures;
        // A cell without page, an index beyond the picture list and an empty picture slot all
        // leave the plain background.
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
    // Drawn last so that the half transparent black darkens picture and caption together.
    if (item->m_notLoaded)
        painter.fillRect(QRect(int(cell.left), int(cell.top), int(cell.right - cell.left) - 1,
                               int(cell.bottom - cell.top) - 1),
                         QColor(0, 0, 0, 128));
}

bool CQVXPageThumbnailWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    if (!IsPageDragAllowed())
        return false;
    QStringList indices;
    for (int index : GetSelectedIndices())
        indices.append(QString::number(index));
    if (indices.isEmpty())
        return false;
    QMimeData* data = CreateThumbDragData(MakeThumbDragPayload(THUMBDND_PAGE, indices));
    if (!data)
        return false;
    // DropOrder accepts a payload only while this flag is set, which keeps page indices from
    // another list out. It must span the whole DoDragDrop call, because the drop is handled during
    // it.
    m_dragging = true;
    const DROPEFFECT result = DoDragDrop(data, DROPEFFECT_COPY);
    m_dragging = false;
    // A drag that is cancelled or ends elsewhere never reaches OnDropExFiles, so the bar is
    // removed here as well.
    m_insertIndex = -1;
    viewport()->update();
    if (effect)
        *effect = result;
    return result == DROPEFFECT_COPY;
}

std::vector<int> CQVXPageThumbnailWnd::DropOrder(const QStringList* files, POINT point, int* target) const
{
    // Set before the early returns, so the caller finds -1 whenever no drop is offered.
    if (target)
        *target = -1;
    if (!m_dragging || !IsPageDragAllowed() || !files || files->isEmpty())
        return {};
    int kind = THUMBDND_NONE;
    QStringList strings;
    if (!DecodeThumbDragPayload(files, &kind, strings) || kind != THUMBDND_PAGE || strings.isEmpty())
        return {};
    const int count = GetItemCount();
    std::set<int> seen;
    std::vector<UINT> moved;
    for (const QString& text : strings) {
        bool ok = false;
        const int index = text.toInt(&ok);
        // One bad or repeated index refuses the whole payload instead of moving part of it.
        if (!ok || index < 0 || index >= count || !seen.insert(index).second)
            return {};
        moved.push_back(UINT(index));
    }
    // The moved pages go in as one ascending list, whatever order the payload names them in.
    std::sort(moved.begin(), moved.end());
    const int d = FindNearestItem(point);
    const int focus = GetFocusIndex();
    if (d <= 0 || d == focus)
        return {};
    RECT cell;
    GetItemRect(&cell, d);
    const long centre = (cell.left + cell.right) / 2;
    // Dropping on the near half of a neighbour would leave the page where it is. With the focus on
    // 4 and cell 5 reaching from 100 to 200, a point at 140 offers no drop and one at 160 does.
    if ((d == focus - 1 && point.x > centre) || (d == focus + 1 && point.x < centre))
        return {};
    std::vector<UINT> order;
    ReorderIndexList(moved, d, count, order);
    // ReorderItems ignores an order of the wrong length, but the owner would already have moved
    // the pages by then, so such an order is refused here.
    if (int(order.size()) != count)
        return {};
    if (target)
        *target = d;
    return std::vector<int>(order.begin(), order.end());
}

DROPEFFECT CQVXPageThumbnailWnd::OnDragOverFiles(QWidget*, QStringList* files, DWORD, POINT point)
{
    // Cleared first, so a position that offers no drop also shows no bar.
    m_insertIndex = -1;
    int target = -1;
    const std::vector<int> order = DropOrder(files, point, &target);
    DROPEFFECT result = DROPEFFECT_NONE;
    // The owner is only asked here (testOnly is true); nothing moves until the drop.
    if (!order.empty() && m_reorder && m_reorder(order, true)) {
        m_insertIndex = target;
        result = DROPEFFECT_COPY;
    }
    viewport()->update();
    return result;
}

DROPEFFECT CQVXPageThumbnailWnd::OnDropExFiles(QWidget*, QStringList* files, DROPEFFECT defaultEffect,
                                               DROPEFFECT allowedEffects, POINT point)
{
    m_insertIndex = -1;
    viewport()->update();
    if (defaultEffect != DROPEFFECT_COPY || (allowedEffects & DROPEFFECT_COPY) == 0)
        return DROPEFFECT_NONE;
    const std::vector<int> order = DropOrder(files, point, nullptr);
    // The owner moves the pages first, and the items follow only if it succeeded. The other way
    // round a refused move would leave cells and book in different orders.
    if (order.empty() || !m_reorder || !m_reorder(order, false))
        return DROPEFFECT_NONE;
    ReorderItems(order);
    return DROPEFFECT_COPY;
}

void CQVXPageThumbnailWnd::contextMenuEvent(QContextMenuEvent* event)
{
    const POINT at{event->pos().x(), event->pos().y()};
    const QRect client = ClientRect();
    int hit = -1;
    for (int i = 0; i < GetItemCount() && hit < 0; ++i) {
        RECT cell;
        GetItemRect(&cell, i);
        // Only the part of a cell inside the client area counts, and the first cell that contains
        // the point wins.
        if (ToRect(cell).intersected(client).contains(QPoint(int(at.x), int(at.y))))
            hit = i;
    }
    if (hit < 0 || !m_contextMenu) {
        // Left unhandled, the request goes on to the parent widget.
        event->ignore();
        return;
    }
    m_contextMenu(hit, event->globalPos());
}
