/*
 * Shows photos in rows grouped by folder, with a header band above each group. LayoutRows turns
 * the items' folder names into row, column and group numbers; RecalcLayout stores them in
 * m_layout, which scrolling, GetItemRect, header drawing and the arrow keys all read. After items
 * change, RecalcLayout has to run before their rectangles are right. Groups come from neighbouring
 * items, so SortGrouped puts the photos of one folder together, in the order AddGroupName received
 * the names. Scrolling counts whole rows, not pixels.
 */
#include "panes/CQVXSelvaroThumbWnd.h"

#include "panes/FolderPaneSorting.h"

#include "ui/IThumbnailListHost.h"

#include "foundation/CQVXSelvaroThumbData.h"
#include "foundation/ImageFileChecks.h"
#include "shared/DibOperations.h"
#include "foundation/StringFunctions.h"
#include "foundation/ThumbDragPayload.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/GeometryUtils.h"
#include "platform/Geometry.h"

#include <QHelpEvent>
#include <QHash>
#include <QKeyEvent>
#include <QToolTip>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr COLORREF kBackground = 0xEDEDED;
constexpr int kBandTop = 5;
constexpr int kBandHeight = 19;
constexpr int kLabelExtra = 60;
// A request for the last page, not a position; SetScrollPosition replaces it with the last
// possible first row.
constexpr int kLastScrollPosition = -99999999;

QColor Rgb(COLORREF c)
{
    return QColor(int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, int(c) & 0xFF);
}

// Names that differ only in case are the same folder. Grouping, sorting, counting and key movement
// must all agree on this.
bool SameFolder(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// A row outside the layout gives the last item, or 0 when there are none. A caller that asks for
// the row before must therefore rule out row 0 itself.
int TSelvaroRowLayout::FirstItemOfRow(int r) const
{
    if (r >= 0 && size_t(r) < rowStart.size())
        return rowStart[size_t(r)];
    return row.empty() ? 0 : int(row.size()) - 1;
}

CQVXSelvaroThumbWnd::CQVXSelvaroThumbWnd(TPaneRolesRef roles, QWidget* parent)
    : CQVXFileThumbnailWnd(parent), m_roles(std::move(roles))
{
}

// Each group starts a new row, even if the row before has free cells. The folders A, A, A, B in 2
// columns give rows 0, 0, 1, 2, columns 0, 1, 0, 0 and groups 0, 0, 0, 1; rowStart is 0, 2, 3.
TSelvaroRowLayout CQVXSelvaroThumbWnd::LayoutRows(const QStringList& folders, int columns)
{
    TSelvaroRowLayout layout;
    columns = std::max(1, columns);
    int row = -1;
    int column = columns;
    int group = -1;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        // Only the item before is compared, so the sequence A, B, A makes three groups.
        const bool newGroup = i == 0 || !SameFolder(folders.at(i), folders.at(i - 1));
        if (newGroup)
            ++group;
        if (newGroup || column >= columns) {
            ++row;
            column = 0;
            layout.rowStart.push_back(int(i));
        }
        layout.row.push_back(row);
        layout.column.push_back(column);
        layout.group.push_back(group);
        ++column;
    }
    layout.rows = row + 1;
    return layout;
}

QColor CQVXSelvaroThumbWnd::LabelColor(int label)
{
    switch (label) {
    case 1: return QColor(255, 61, 61);
    case 2: return QColor(255, 243, 68);
    case 3: return QColor(65, 224, 75);
    case 4: return QColor(71, 136, 255);
    case 5: return QColor(167, 167, 167);
    // An invalid colour tells DrawItem to paint no label.
    default: return QColor();
    }
}

void CQVXSelvaroThumbWnd::StartPictureLoader(bool rotate)
{
    // The loader is stopped before its function is exchanged, so no load runs while that happens.
    StopLoading();
    // The function captures this and uses the item lock, so it must not run after the widget is
    // gone.
    SetLoaderFunction([this, rotate](const QString& path, CKD_ThumbnailData* item) {
        double angle = 0.0;
        {
            // Held just to read the angle. Reading and turning the file happen without it, so
            // painting does not wait for a slow picture.
            std::lock_guard lock(m_dataLock);
            if (const auto* photo = dynamic_cast<const CQVXSelvaroThumbData*>(item))
                angle = photo->m_angle;
        }
        std::unique_ptr<CKD_DibBuffer> picture = LoadImageFileToDib(path, 1, 0, 0);
        // The fraction is cut off: 90.0 turns by 90 degrees, 0.7 becomes 0 and the picture is not
        // turned.
        const int degrees = int(angle);
        if (picture && rotate && degrees != 0) {
            // If turning fails, the unturned picture is kept.
            if (std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(degrees, picture.get()))
                picture = std::move(turned);
        }
        return picture;
    });
    StartLoading();
}

// The order of the first calls is the order of the groups after SortGrouped. A name known in other
// case is not added again.
void CQVXSelvaroThumbWnd::AddGroupName(const QString& name)
{
    for (const QString& known : m_groupNames) {
        if (SameFolder(known, name))
            return;
    }
    m_groupNames.append(name);
}

// Gives one entry per item, an empty one for other item types, so positions match item indices.
// The copy lets callers work on without the lock.
QStringList CQVXSelvaroThumbWnd::ItemFolders() const
{
    QStringList folders;
    std::lock_guard lock(m_dataLock);
    for (int i = 0; m_dataManager && i < m_dataManager->GetCount(); ++i) {
        const auto* item = dynamic_cast<const CQVXSelvaroThumbData*>(m_dataManager->GetAt(i));
        folders.append(item ? item->m_folder : QString());
    }
    return folders;
}

// Rebuilds the list group by group. Photos whose folder was never passed to AddGroupName drop out,
// and the used and unused kinds remove the photos that do not fit, so another sort does not bring
// them back.
void CQVXSelvaroThumbWnd::SortGrouped(int kind, bool ascending)
{
    // Used and unused are filters rather than sort keys; the photos that remain are sorted by
    // name.
    const int key = kind == FOLDERSORT_UNUSED || kind == FOLDERSORT_USED ? FOLDERSORT_NAME : kind;
    const IThumbnailListHost* host = RolesOf(m_roles).lists;
    const bool book = host && host->HasCurrentBook();
    {
        std::lock_guard lock(m_dataLock);
        if (!m_dataManager)
            return;
        std::vector<std::shared_ptr<CKD_ThumbnailData>> sorted;
        for (const QString& name : m_groupNames) {
            // A temporary manager holding the same shared items, so the sort function sees one
            // folder at a time.
            CKD_ThumbnailDataManager group;
            for (int i = 0; i < m_dataManager->GetCount(); ++i) {
                const auto* item = dynamic_cast<const CQVXSelvaroThumbData*>(m_dataManager->GetAt(i));
                if (item && SameFolder(item->m_folder, name))
                    group.Add(m_dataManager->GetShared(i));
            }
            SortFolderPaneManager(&group, key, ascending);
            for (int i = 0; i < group.GetCount(); ++i) {
                std::shared_ptr<CKD_ThumbnailData> item = group.GetShared(i);
                if (kind == FOLDERSORT_UNUSED || kind == FOLDERSORT_USED) {
                    // Without a current book the use count is 0: the unused kind keeps all photos
                    // and the used kind none.
                    const int uses = book ? host->CountImageUses(item->m_path) : 0;
                    const bool keep = kind == FOLDERSORT_UNUSED ? uses == 0 : (book && uses > 0);
                    if (!keep)
                        continue;
                }
                sorted.push_back(std::move(item));
            }
        }
        // By now sorted shares ownership of the items to keep, so emptying the list does not
        // destroy them.
        m_dataManager->RemoveAll();
        for (auto& item : sorted)
            m_dataManager->Add(std::move(item));
    }
    RecalcLayout();
    viewport()->update();
}

// The position of a text equals the group number of LayoutRows, because both compare neighbours in
// the same way; DrawItems relies on it. The count covers the whole list under the case folded
// name, so two photos in Trip and one in TRIP count as 3.
QStringList CQVXSelvaroThumbWnd::GetHeaderTexts() const
{
    const QStringList folders = ItemFolders();
    QHash<QString, int> counts;
    for (const QString& folder : folders)
        ++counts[folder.toCaseFolded()];
    QStringList texts;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        if (i > 0 && SameFolder(folders.at(i), folders.at(i - 1)))
            continue;
        texts.append(QStringLiteral("%1 (%2枚)").arg(folders.at(i)).arg(counts.value(folders.at(i).toCaseFolded())));
    }
    return texts;
}

// At scale 1 the image is 120 by 100 in a cell of 130 by 175, and the text runs from 135 to 170.
// The 30 pixels between image and text leave room for the band with rating and label that DrawItem
// paints 25 above the text.
void CQVXSelvaroThumbWnd::SetCellScale(double scale)
{
    const int w = int(120 * scale);
    const int h = int(100 * scale);
    const RECT image{5, 5, 5 + w, 5 + h};
    const RECT text{5, 5 + h + 30, 5 + w, 5 + h + 65};
    SetCellLayout(SIZE{w + 10, h + 75}, SIZE{5, 5}, POINT{0, 5}, &image, &text);
}

// Counts whole rows, at least 1, and leaves group headers out. With a row step of 180 and a margin
// of 5, a height of 600 gives 595 / 180 = 3.
int CQVXSelvaroThumbWnd::VisibleRows() const
{
    const int down = std::max(1, m_cellSize.cy + m_spacing.cy);
    return std::max(1, (ClientRect().height() - m_margin.y) / down);
}

// The top of a row in the unscrolled content, below the headers of its own and all earlier groups.
// Row 2 in group 1 starts at 2 row steps plus 2 headers. Rows out of range are clamped.
int CQVXSelvaroThumbWnd::RowTop(int row) const
{
    if (m_layout.rows == 0)
        return 0;
    row = std::clamp(row, 0, m_layout.rows - 1);
    const int group = m_layout.group[size_t(m_layout.FirstItemOfRow(row))];
    return row * (m_cellSize.cy + m_spacing.cy) + (group + 1) * kHeaderHeight;
}

void CQVXSelvaroThumbWnd::RecalcLayout()
{
    if (!m_initialized)
        return;
    const QRect client = ClientRect();
    const int across = std::max(1, m_spacing.cx + m_cellSize.cx);
    // One spacing is added because the last column needs none after it. Cells of 130 with spacing
    // 5 and no margin in a width of 400 give 405 / 135 = 3 columns.
    m_columns = std::max(1, (m_spacing.cx + client.width() - m_margin.x) / across);
    m_rows = VisibleRows();
    m_layout = LayoutRows(ItemFolders(), m_columns);
    const int lastStart = std::max(0, m_layout.rows - m_rows);
    // Fewer items or more columns can leave the old first row beyond the end, so it is brought
    // back before the first visible item is derived from it.
    m_firstRow = std::clamp(m_firstRow, 0, lastStart);
    m_firstVisible = m_layout.rows > 0 ? m_layout.FirstItemOfRow(m_firstRow) : 0;
    UpdateRowScrollBar();
    viewport()->update();
}

void CQVXSelvaroThumbWnd::FillScrollInfo(TKD_ScrollInfo* info) const
{
    if (!info)
        return;
    info->min = 0;
    // The maximum is the last row, and the page size is meant to be subtracted by the reader: 10
    // rows with 3 visible give 9 and 3, so the last position is 7. The Qt bar in
    // UpdateRowScrollBar gets that 7 directly as its maximum.
    info->max = std::max(0, m_layout.rows - 1);
    info->page = std::max(1, m_rows);
    info->pos = m_firstRow;
}

void CQVXSelvaroThumbWnd::UpdateRowScrollBar()
{
    if (m_updatingBar)
        return;
    // Changing the bar can report a new value back to SetScrollPosition, which returns at once
    // while this flag is set.
    m_updatingBar = true;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, m_layout.rows - m_rows));
    bar->setPageStep(std::max(1, m_rows));
    bar->setSingleStep(1);
    bar->setValue(m_firstRow);
    m_updatingBar = false;
    // The lower end of the last row. The bar is shown only when this exceeds the client height.
    const int content = RowTop(m_layout.rows - 1) + m_cellSize.cy + m_spacing.cy;
    ShowScrollBar(SB_VERT, m_layout.rows > 0 && ClientRect().height() < content);
}

bool CQVXSelvaroThumbWnd::SetScrollPosition(int position)
{
    if (m_updatingBar)
        return true;
    const int last = std::max(0, m_layout.rows - m_rows);
    // The request for the end is a negative number, so it has to be recognised before negative
    // positions are raised to 0.
    if (position == kLastScrollPosition || position > last)
        position = last;
    m_firstRow = std::max(0, position);
    m_firstVisible = m_layout.rows > 0 ? m_layout.FirstItemOfRow(m_firstRow) : 0;
    UpdateRowScrollBar();
    viewport()->repaint();
    return true;
}

void CQVXSelvaroThumbWnd::GetItemRect(RECT* out, int index) const
{
    if (!out)
        return;
    RECT cell{0, 0, m_cellSize.cx, m_cellSize.cy};
    // Items added since the last RecalcLayout have no row yet. They are placed far below the view,
    // so they are not drawn over others.
    if (index < 0 || size_t(index) >= m_layout.row.size()) {
        // Not laid out yet: below everything.
        OffsetRect(cell, 0, 100000);
        *out = cell;
        return;
    }
    const int row = m_layout.row[size_t(index)];
    const int column = m_layout.column[size_t(index)];
    // True when the first visible row opens a group, so its header must stay in view. Row 0 is
    // tested first because the row before it does not exist.
    const bool firstOfGroup = m_layout.rows > 0 && m_firstRow < m_layout.rows
        && m_layout.FirstItemOfRow(m_firstRow) >= 0
        && (m_firstRow == 0
            || m_layout.group[size_t(m_layout.FirstItemOfRow(m_firstRow))]
                   != m_layout.group[size_t(m_layout.FirstItemOfRow(m_firstRow - 1))]);
    const int top = RowTop(m_firstRow) - (firstOfGroup ? kHeaderHeight : 0);
    // In row 0 the header height is taken off the scroll offset, leaving 0, so the first cell
    // starts one header plus the margin down. If the view starts inside a group, nothing is taken
    // off and the cell starts at the margin.
    const int y = row * (m_cellSize.cy + m_spacing.cy) + (m_layout.group[size_t(index)] + 1) * kHeaderHeight - top;
    OffsetRect(cell, column * (m_cellSize.cx + m_spacing.cx) + m_margin.x, y + m_margin.y);
    *out = cell;
}

void CQVXSelvaroThumbWnd::DrawItems(QPainter& painter)
{
    CQVXThumbnailWnd::DrawItems(painter);
    if (!m_initialized)
        return;
    const QStringList texts = GetHeaderTexts();
    const QStringList folders = ItemFolders();
    // Rebuilt at each paint, so HeaderFolderAt knows exactly the header labels now on screen.
    m_headerLabels.clear();
    const QRect client = ClientRect();
    int group = -1;
    painter.save();
    for (size_t i = 0; i < m_layout.group.size(); ++i) {
        if (m_layout.group[i] == group)
            continue;
        group = m_layout.group[i];
        RECT cell;
        GetItemRect(&cell, int(i));
        const int y = cell.top - kHeaderHeight + kBandTop - m_margin.y;
        // Groups run downwards, so the first header below the view ends the search.
        if (y > client.height())
            break;
        // The layout can be older than the items just read, so a group without a text is skipped,
        // as is a band entirely above the view.
        if (y + kBandHeight < 0 || group >= texts.size())
            continue;
        const QRect band(client.left() + 1, y, client.width() - 2, kBandHeight);
        painter.fillRect(band, QColor(0xDD, 0xDD, 0xDD));
        const QFontMetrics metrics(m_captionFont);
        const QString text = texts.at(group);
        const QRect label(client.left() + 10, y, metrics.horizontalAdvance(text) + kLabelExtra, kBandHeight);
        painter.fillRect(label, QColor(0xF8, 0xF8, 0xF8));
        m_headerLabels.emplace_back(label, folders.value(qsizetype(i)));
        painter.setFont(m_captionFont);
        painter.setPen(Rgb(0x333333));
        painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    painter.restore();
}

// Rating and label are copied under the lock, which is released before the base class draws the
// cell. An item with m_shown 0 is not drawn at all.
void CQVXSelvaroThumbWnd::DrawItem(QPainter& painter, int index, const POINT* position)
{
    int rate = 0;
    int label = 0;
    {
        std::lock_guard lock(m_dataLock);
        const auto* item =
            dynamic_cast<const CQVXSelvaroThumbData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
        if (!item || item->m_shown == 0)
            return;
        rate = item->m_rate;
        label = item->m_label;
    }
    CQVXThumbnailWnd::DrawItem(painter, index, position);
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    const QString rating = GetRateText(rate);
    if (rating.isEmpty() && label == 5)
        return;
    const QRect band(text.left - 2, text.top - 25, text.right - text.left + 4, 15);
    painter.save();
    const QColor colour = LabelColor(label);
    if (colour.isValid()) {
        QRect fill(band.center().x() - kLabelBandWidth / 2, band.top(), kLabelBandWidth, band.height());
        // Insets the colour by 8 at the sides, 2 above and 3 below, so the 15 pixel band shows a
        // bar 10 high.
        fill.adjust(8, 2, -8, -3);
        painter.fillRect(fill, colour);
    }
    if (!rating.isEmpty()) {
        painter.setFont(m_captionFont);
        painter.setPen(Rgb(m_captionColor));
        painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(rating, Qt::ElideRight, band.width()));
    }
    painter.restore();
}

QString CQVXSelvaroThumbWnd::GetItemText(int index) const
{
    std::lock_guard lock(m_dataLock);
    const auto* item = dynamic_cast<const CQVXSelvaroThumbData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    if (!item)
        return QString();
    // The size is cut to whole kilobytes: 2047 bytes read as 1 KB and 1023 as 0 KB.
    return QStringLiteral("%1\r\n%2\r\n%3\r\n%4")
        .arg(item->m_displayName,
             QString::asprintf("(W,H) %d, %d", item->GetPixelWidth(), item->GetPixelHeight()),
             FormatDateLine(item->m_shootingDate, true),
             QString::asprintf("%lld KB", static_cast<long long>(item->m_fileSize / 1024)));
}

bool CQVXSelvaroThumbWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    QStringList files;
    GetSelectedFiles(files);
    QMimeData* data = files.isEmpty() ? nullptr : CreateThumbDragData(MakeThumbDragPayload(THUMBDND_SELVARO, files));
    if (!data)
        return false;
    const DROPEFFECT result = DoDragDrop(data, DROPEFFECT_COPY);
    if (effect)
        *effect = result;
    return result == DROPEFFECT_COPY;
}

DROPEFFECT CQVXSelvaroThumbWnd::OnDragOverFiles(QWidget*, QStringList*, DWORD, POINT)
{
    // Drops are refused at every point; photos can be dragged out of this list but not into it.
    return DROPEFFECT_NONE;
}

DROPEFFECT CQVXSelvaroThumbWnd::OnDropExFiles(QWidget*, QStringList*, DROPEFFECT, DROPEFFECT, POINT)
{
    return DROPEFFECT_NONE;
}

QString CQVXSelvaroThumbWnd::HeaderFolderAt(QPoint point) const
{
    for (const auto& [rect, folder] : m_headerLabels) {
        if (rect.contains(point))
            return folder;
    }
    return QString();
}

bool CQVXSelvaroThumbWnd::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        // Header tooltips appear only where no item is hit; the other tooltips are left to the
        // base class.
        if (HitTest(POINT{at.x(), at.y()}) < 0) {
            const QString folder = HeaderFolderAt(at);
            if (!folder.isEmpty()) {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), folder, viewport());
                return true;
            }
        }
    }
    return CQVXFileThumbnailWnd::viewportEvent(event);
}

// Moves one row up or down, but enters another folder at its nearest item. With A, A, A, B, B in 2
// columns, down from item 2 would reach 4 and is drawn back to 3, the first of B; up from 3 would
// reach 1 and goes to 2, the last of A. A target outside the list gives -1, and keyPressEvent then
// passes the key to the base class.
int CQVXSelvaroThumbWnd::TargetOfVerticalKey(int direction) const
{
    const int focus = m_focusIndex;
    const int count = GetItemCount();
    if (focus < 0 || focus >= count)
        return -1;
    const QStringList folders = ItemFolders();
    const int columns = std::max(1, m_columns);
    int target = focus + direction * columns;
    if (target >= 0 && target < count && !SameFolder(folders.at(target), folders.at(focus))) {
        if (direction < 0) {
            for (int i = focus - 1; i >= 1; --i) {
                if (!SameFolder(folders.at(i), folders.at(focus))) {
                    target = i;
                    break;
                }
            }
        } else {
            for (int i = focus + 1; i < count; ++i) {
                if (!SameFolder(folders.at(i), folders.at(focus))) {
                    target = i;
                    break;
                }
            }
        }
    }
    return target >= 0 && target < count ? target : -1;
}

void CQVXSelvaroThumbWnd::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && m_focusIndex >= 0) {
        const int target = TargetOfVerticalKey(key == Qt::Key_Up ? -1 : 1);
        if (target >= 0 && target != m_focusIndex) {
            if (!IsItemVisible(target)) {
                const int row = m_layout.row[size_t(target)];
                // Moving up makes the target row the first visible one, moving down the last: for
                // row 7 with 3 rows visible the view starts at 7 - 3 + 1 = 5.
                SetScrollPosition(key == Qt::Key_Up ? row : row - m_rows + 1);
            }
            m_focusIndex = target;
            // With Ctrl only the focus moves and the selection stays.
            if (event->modifiers() & Qt::ControlModifier)
                viewport()->update();
            else
                SelectItem(target, true, false);
            event->accept();
            return;
        }
    }
    CQVXFileThumbnailWnd::keyPressEvent(event);
}
