/*
 * Lays out and paints a strip of 50-pixel picture cells. RecalcLayout works out columns, rows and
 * scroll direction from the client size, and the painting and scrolling code then relies on those
 * values and on m_firstVisible. DrawItem copies a record's fields under the item lock, releases
 * it, and then takes the picture under the frame-data lock. Until m_initialized is set,
 * RecalcLayout returns at once and DrawItems paints just the background and border.
 */
#include "organizer/CQVXOrgLargeThumbnail.h"

#include "organizer/OrgLargeViewRules.h"
#include "organizer/OrgThumbnailRules.h"

#include "ui/CScrollBarBase.h"
#include "ui/UiResources.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "platform/Geometry.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DrawingFunctions.h"
#include "shared/GeometryUtils.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int kBar = CScrollBarBase::THICKNESS;
constexpr COLORREF kStripBackground = RGB(238, 238, 238);
constexpr COLORREF kStripSelected = RGB(170, 170, 170);
constexpr COLORREF kStripBorder = RGB(204, 204, 204);
constexpr COLORREF kOutline = RGB(102, 102, 102);
// The badge's top-left stands this far left of and above the cell's corner.
constexpr int kBadgeInset = 25;

QColor ColourOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The right and bottom of a RECT lie outside it, so those two edges are filled at right - 1 and
// bottom - 1.
void DrawOutline(QPainter& painter, const RECT& r, COLORREF colour)
{
    const QColor c = ColourOf(colour);
    const int w = int(RectWidth(r));
    const int h = int(RectHeight(r));
    painter.fillRect(QRect(int(r.left), int(r.top), w, 1), c);
    painter.fillRect(QRect(int(r.left), int(r.bottom) - 1, w, 1), c);
    painter.fillRect(QRect(int(r.left), int(r.top), 1, h), c);
    painter.fillRect(QRect(int(r.right) - 1, int(r.top), 1, h), c);
}

} // namespace

void CQVXOrgLargeThumbnail::Initialize(UINT notificationMessage)
{
    CreateOwnBar(SB_HORZ);
    CQVXOrgThumbnailBase::Initialize(notificationMessage);
    m_showCaptions = false;
    // Leaves 46 by 46 pixels for the picture. When there is none, DrawItem grows this area by 2
    // again, so its outline runs along the cell's edge.
    const RECT image{2, 2, 48, 48};
    SetCellLayout(SIZE{50, 50}, SIZE{5, 5}, POINT{2, 2}, &image, nullptr);
    RecalcLayout();
}

void CQVXOrgLargeThumbnail::RecalcLayout()
{
    if (!m_initialized || !parentWidget())
        return;
    const QRect client = ClientRect();
    // A shown bar took its room from the strip: counted back, the flow does
    // not change with the bar.
    const int width = client.width() + (IsOwnScrollBarShown() ? kBar : 0);
    const int height = client.height() + (IsOwnHorizontalBarShown() ? kBar : 0);
    const TOrgStripFlow flow = ComputeOrgStripFlow(width, height, m_cellSize, m_spacing, m_margin);
    m_scrollDirection = flow.vertical ? SCROLL_VERTICAL : SCROLL_HORIZONTAL;
    // The direction may have changed since the last layout, so the other direction's bar is put
    // away here.
    ShowScrollBar(flow.vertical ? SB_HORZ : SB_VERT, false);
    m_columns = flow.columns;
    m_rows = flow.rows;
    const int count = GetItemCount();
    const bool fits = m_columns * m_rows >= count;
    // When everything fits, the strip starts at record 0. Otherwise a vertical flow must start on
    // a whole row: with 4 columns, a first record of 10 goes back to 8, and if 7 records are left,
    // 8 lies past the end and becomes 6 - 6 % 4 = 4.
    if (fits) {
        m_firstVisible = 0;
    } else if (m_firstVisible != 0) {
        if (flow.vertical)
            m_firstVisible -= m_firstVisible % m_columns;
        if (m_firstVisible >= count)
            m_firstVisible = flow.vertical ? (count - 1) - (count - 1) % m_columns : count - 1;
    }
    TKD_ScrollInfo info;
    FillScrollInfo(&info);
    QScrollBar* bar = flow.vertical ? verticalScrollBar() : horizontalScrollBar();
    {
        // Setting the range or value could otherwise emit valueChanged and start a scroll in the
        // middle of the layout. The range ends at max - page + 1 because max is the last position
        // itself: a max of 9 with a page of 4 gives 6, and that page covers 6 to 9.
        const QSignalBlocker blocker(bar);
        bar->setRange(0, std::max(0, info.max - info.page + 1));
        bar->setPageStep(std::max(1, info.page));
        bar->setSingleStep(1);
        bar->setValue(info.pos);
    }
    ShowScrollBar(flow.vertical ? SB_VERT : SB_HORZ, !fits);
    viewport()->update();
}

void CQVXOrgLargeThumbnail::ScrollToFirst(int index)
{
    const int count = GetItemCount();
    if (count <= 0)
        return;
    const int first = std::clamp(index, 0, count - 1);
    // A vertical strip scrolls by rows and a horizontal one by records: with 4 columns, record 10
    // becomes row 2.
    SetScrollPosition(m_scrollDirection == SCROLL_VERTICAL ? first / std::max(1, m_columns) : first);
    viewport()->repaint();
}

void CQVXOrgLargeThumbnail::SelectOnly(int index)
{
    // Checked before the old selection is cleared, so an index out of range changes nothing.
    if (index < 0 || index >= GetItemCount())
        return;
    ClearSelection();
    SelectItem(index, true, false);
    m_focusIndex = index;
}

void CQVXOrgLargeThumbnail::DrawItems(QPainter& painter)
{
    const QRect client = ClientRect();
    painter.fillRect(client, ColourOf(kStripBackground));
    if (m_initialized) {
        const int count = GetItemCount();
        for (int i = std::max(0, m_firstVisible); i < count; ++i) {
            RECT cell;
            GetItemRect(&cell, i);
            if (cell.top >= client.height())
                break;
            // Cells cut off at the right or bottom are still drawn, but not those that start left
            // of or above the client area.
            if (cell.left >= 0 && cell.top >= 0 && cell.left < client.width())
                DrawItem(painter, i, nullptr);
        }
    }
    painter.setPen(ColourOf(kStripBorder));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, client.width() - 1, client.height() - 1);
}

void CQVXOrgLargeThumbnail::DrawItemFrame(QPainter& painter, const RECT& cell, bool selected)
{
    if (!selected) {
        painter.fillRect(ToQRect(cell), ColourOf(kStripBackground));
        return;
    }
    // The strip's frame pieces: solid edges, corners cut to their inner pixel.
    DrawCutCornerPanel(painter, cell, kStripSelected);
}

void CQVXOrgLargeThumbnail::DrawItem(QPainter& painter, int index, const POINT* position)
{
    QString path;
    bool selected = false;
    bool marked = false;
    {
        std::lock_guard lock(m_dataLock);
        const auto* record = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index)
                                                                                      : nullptr);
        if (!record || record->m_shown == 0 || !parentWidget())
            return;
        path = record->m_path;
        selected = record->m_selected;
        marked = record->m_marked != 0;
    }
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    painter.fillRect(ToQRect(cell), ColourOf(kStripBackground));
    DrawItemFrame(painter, cell, selected);
    if (marked) {
        const QColor orange = ColourOf(RGB(255, 153, 51));
        // Three nested one-pixel rings. The picture is painted later and covers the innermost ring
        // wherever it reaches the edge of its area.
        for (int i = 0; i < 3; ++i) {
            RECT ring = cell;
            InflateRect(ring, -i, -i);
            painter.fillRect(QRect(int(ring.left), int(ring.top), int(RectWidth(ring)), 1), orange);
            painter.fillRect(QRect(int(ring.left), int(ring.bottom) - 1, int(RectWidth(ring)), 1), orange);
            painter.fillRect(QRect(int(ring.left), int(ring.top), 1, int(RectHeight(ring))), orange);
            painter.fillRect(QRect(int(ring.right) - 1, int(ring.top), 1, int(RectHeight(ring))), orange);
        }
    }

    // The picture under the master-list lock, never with the item lock.
    IOrgGridOwner* owner = GetOwner();
    // The picture pointer is used only between LockFrameData and UnlockFrameData, and this flag
    // carries the outcome past the unlock. A return added in between would leave the lock held.
    bool pictureDrawn = false;
    LockFrameData();
    if (const CKD_DibBuffer* picture = owner ? owner->GetPictureForPath(path) : nullptr;
        picture && GetDibWidth(picture) > 0 && GetDibHeight(picture) > 0) {
        const RECT content{0, 0, GetDibWidth(picture), GetDibHeight(picture)};
        RECT drawn;
        FitRectKeepingAspect(&drawn, &image, &content, nullptr);
        DrawDibInRect(&painter, picture, &drawn, false);
        pictureDrawn = true;
    }
    UnlockFrameData();
    if (!pictureDrawn) {
        RECT outline = image;
        InflateRect(outline, 2, 2);
        DrawOutline(painter, outline, kOutline);
    }
    // An id of 0 means no badge. It is painted last, over the picture.
    if (const UINT badge = OrgUseCountBadge(owner ? owner->GetUseCount(path) : 0)) {
        const QPixmap icon = LoadUiIcon(badge, 25, 25);
        painter.drawPixmap(int(cell.right) - kBadgeInset, int(cell.bottom) - kBadgeInset, icon);
    }
}

RECT CQVXOrgLargeThumbnail::ContainsPathRect(int index)
{
    RECT cell;
    GetItemRect(&cell, index);
    return cell;
}
