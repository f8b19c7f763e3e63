// Construction, geometry, scrolling, painting and messages of the thumbnail
// window; items, loading and folder tracking are in CKD_ThumbnailWndItems.cpp.

#include "shared/widgets/CKD_ThumbnailWnd.h"

#include "shared/widgets/CKD_ThumbEdit.h"

#include "shared/DrawingFunctions.h"

#include "platform/Geometry.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>

namespace {

// Asks SetScrollPosition for the end of the list. It is tested by name there, because as a plain
// negative number it would be clamped to the start.
constexpr int kLastScrollPosition = -99999999;

QColor ColorOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The image and text rectangles are relative to the cell's top-left corner; GetItemImageRect and
// GetItemTextRect shift them to the item's place.
struct TCellPreset {
    SIZE cell;
    RECT image;
    RECT text;
};

constexpr TCellPreset kCellPresets[] = {
    {{100, 135}, {10, 10, 90, 90}, {5, 105, 95, 125}},
    {{200, 235}, {10, 10, 190, 190}, {5, 205, 195, 225}},
    {{400, 435}, {10, 10, 390, 390}, {5, 405, 395, 425}},
};

// Division that rounds towards minus infinity, for cells before the first
// visible one.
int FloorDiv(int a, int b)
{
    // C++ division truncates towards zero, so -3 / 4 gives 0; the correction makes it -1. An exact
    // -8 / 4 stays -2. The divisor must not be zero.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

CKD_ThumbnailWnd::CKD_ThumbnailWnd(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    ConnectDropTarget(m_dropTarget);
    static std::atomic<WPARAM> s_lastNotifyToken{0};
    // Incremented before use, so the first window gets 1. The counter is atomic and shared by all
    // windows, which gives each its own number until it wraps.
    m_notifyToken = ++s_lastNotifyToken;
    // Finished thumbnails come back as this message, through event() and OnAppMessage to
    // OnThumbnailLoaded.
    m_loader.SetTarget(this, WM_KD_THUMBLOADED);
    SetLoaderFunction(nullptr);
}

// The callbacks capture this window, so a target connected here must be revoked before the window
// goes, as the destructor does with m_dropTarget.
void CKD_ThumbnailWnd::ConnectDropTarget(CKD_DropTarget& target)
{
    target.m_onDragEnter = [this](QWidget* w, QStringList* f, DWORD k, POINT p) {
        return OnDragEnterFiles(w, f, k, p);
    };
    target.m_onDragLeave = [this](QWidget* w) { OnDragLeaveFiles(w); };
    target.m_onDragOver = [this](QWidget* w, QStringList* f, DWORD k, POINT p) {
        return OnDragOverFiles(w, f, k, p);
    };
    target.m_onDrop = [this](QWidget* w, QStringList* f, DROPEFFECT e, POINT p) {
        return OnDropFiles(w, f, e, p);
    };
    target.m_onDropEx = [this](QWidget* w, QStringList* f, DROPEFFECT e, DROPEFFECT a, POINT p) {
        return OnDropExFiles(w, f, e, a, p);
    };
}

CKD_ThumbnailWnd::~CKD_ThumbnailWnd()
{
    // Both threads post to this object: the watch ends here, the loader's
    // threads with the loader (a member), before the object itself goes.
    m_watcher.StopWatch();
    m_loader.Stop();
    m_dropTarget.Revoke();
}

void CKD_ThumbnailWnd::ShowScrollBar(int bar, bool show)
{
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bar == SB_VERT)
        setVerticalScrollBarPolicy(policy);
    else
        setHorizontalScrollBarPolicy(policy);
}

void CKD_ThumbnailWnd::Initialize(UINT notificationMessage)
{
    CreateDataManager();
    m_dropTarget.Register(viewport());
    // Must be set before SetThumbnailSize below, because RecalcLayout returns at once while it is
    // false and the first layout would be missed.
    m_initialized = true;
    // Loading is stopped before the list is emptied, and the list is emptied under the lock that
    // DrawItem also takes.
    StopLoading();
    if (m_dataManager) {
        std::lock_guard lock(m_dataLock);
        m_dataManager->RemoveAll();
    }
    SetThumbnailSize(0);
    ShowScrollBar(SB_HORZ, false);
    ShowScrollBar(SB_VERT, false);
    // A second call keeps the existing editor. It is a child of the viewport, so item rectangles
    // can be used as its geometry without conversion.
    if (!m_edit) {
        m_edit = new CKD_ThumbEdit(viewport(), this);
        m_edit->hide();
    }
    m_notificationMessage = notificationMessage;
}

void CKD_ThumbnailWnd::SetThumbnailSize(int preset)
{
    // An index outside the table falls back to the first, smallest preset.
    const TCellPreset& p = kCellPresets[preset >= 0 && preset < int(std::size(kCellPresets)) ? preset : 0];
    SetCellLayout(p.cell, SIZE{10, 10}, POINT{2, 2}, &p.image, &p.text);
}

// A null image or text rectangle keeps the one in use, while the cell size, spacing and margin are
// replaced on every call.
void CKD_ThumbnailWnd::SetCellLayout(SIZE cell, SIZE spacing, POINT margin, const RECT* image, const RECT* text)
{
    m_cellSize = cell;
    m_spacing = spacing;
    m_margin = margin;
    if (image)
        m_imageRect = *image;
    if (text)
        m_textRect = *text;
    RecalcLayout();
}

QRect CKD_ThumbnailWnd::ClientRect() const
{
    return viewport()->rect();
}

void CKD_ThumbnailWnd::RecalcLayout()
{
    if (!m_initialized)
        return;
    const QRect client = ClientRect();
    // At least 1, because the column and row counts divide by these sums.
    const int across = std::max(1, m_spacing.cx + m_cellSize.cx);
    const int down = std::max(1, m_spacing.cy + m_cellSize.cy);
    // The spacing is added once because the last column needs no gap after it. With cells of 100,
    // spacing 10 and margin 2, a width of 652 holds 6 columns (2 + 600 + 50) and 651 holds 5.
    m_columns = std::max(1, (m_spacing.cx + client.width() - m_margin.x) / across);
    m_rows = m_scrollDirection == SCROLL_VERTICAL ? std::max(1, (m_spacing.cy + client.height() - m_margin.y) / down)
                                                  : 1;
    const int count = GetItemCount();
    const bool scrolls = m_columns * m_rows < count;
    if (scrolls) {
        if (m_scrollDirection == SCROLL_VERTICAL && m_firstVisible != 0) {
            // The first visible item must start a row, which a changed column count can break:
            // item 10 with 4 columns becomes 8. GetItemRect relies on this.
            m_firstVisible -= m_firstVisible % m_columns;
            // A list that shrank below the first visible row shows its last row.
            if (m_firstVisible >= count)
                m_firstVisible = (count - 1) - (count - 1) % m_columns;
        }
    } else {
        m_firstVisible = 0;
    }
    // The bar's range is set before the bar is shown or hidden. That switch can resize the
    // viewport, and the resize event then runs this method again with the new size.
    UpdateScrollBar();
    ShowScrollBar(m_scrollDirection == SCROLL_VERTICAL ? SB_VERT : SB_HORZ, scrolls);
    viewport()->update();
}

// Positions count rows when scrolling vertically and items when scrolling horizontally.
// SetScrollPosition converts them back to an item index.
void CKD_ThumbnailWnd::FillScrollInfo(TKD_ScrollInfo* info) const
{
    if (!info)
        return;
    const int count = GetItemCount();
    const int columns = std::max(1, m_columns);
    info->min = 0;
    if (m_scrollDirection == SCROLL_VERTICAL) {
        // The index of the last row: 10 items in 4 columns give 2, and 8 items give 1. An empty
        // list gives -1, which the callers clamp.
        info->max = count / columns - (count % columns == 0 ? 1 : 0);
        info->page = m_rows;
        info->pos = m_firstVisible / columns;
    } else {
        info->max = count - 1;
        info->page = m_columns;
        info->pos = m_firstVisible;
    }
}

// Qt's scroll bars run from 0 to the last position a whole page can start at.
void CKD_ThumbnailWnd::UpdateScrollBar()
{
    TKD_ScrollInfo info;
    FillScrollInfo(&info);
    QScrollBar* bar = m_scrollDirection == SCROLL_VERTICAL ? verticalScrollBar() : horizontalScrollBar();
    // Changing the range or value makes Qt call scrollContentsBy. The flag stops that call from
    // entering SetScrollPosition, which would come back here.
    m_settingScrollBar = true;
    // Three rows with two on a page give 2 - 2 + 1 = 1, so the bar runs from 0 to 1. The range
    // comes before the value because Qt clamps the value to it.
    bar->setRange(0, std::max(0, info.max - info.page + 1));
    bar->setPageStep(std::max(1, info.page));
    bar->setSingleStep(1);
    bar->setValue(info.pos);
    m_settingScrollBar = false;
}

bool CKD_ThumbnailWnd::SetScrollPosition(int position)
{
    TKD_ScrollInfo info;
    FillScrollInfo(&info);
    const int last = info.max - info.page + 1;
    if (position == kLastScrollPosition || position > last)
        position = last;
    // Tested after the upper limit, because that limit is itself negative when the items fill less
    // than a page.
    if (position < 0)
        position = 0;
    m_firstVisible = m_scrollDirection == SCROLL_VERTICAL ? position * std::max(1, m_columns) : position;
    UpdateScrollBar();
    ShowScrollBar(m_scrollDirection == SCROLL_VERTICAL ? SB_VERT : SB_HORZ, true);
    viewport()->update();
    // What the user scrolled to is what should load next.
    if (m_loader.IsRunning())
        QueueVisibleItems();
    return true;
}

// Makes the item's row the first one shown. The index is clamped, with 0 standing in for an empty
// list, and RecalcLayout goes back to the start if everything fits.
void CKD_ThumbnailWnd::ScrollToItem(int index)
{
    const int count = GetItemCount();
    index = std::clamp(index, 0, std::max(0, count - 1));
    const int step = std::max(1, m_scrollDirection == SCROLL_VERTICAL ? m_columns : m_rows);
    m_firstVisible = index - index % step;
    RecalcLayout();
}

// Runs when the user moves a bar. The deltas are ignored and the bar's absolute value is used, so
// positions cannot drift.
void CKD_ThumbnailWnd::scrollContentsBy(int, int)
{
    if (m_settingScrollBar)
        return;
    const QScrollBar* bar = m_scrollDirection == SCROLL_VERTICAL ? verticalScrollBar() : horizontalScrollBar();
    SetScrollPosition(bar->value());
}

void CKD_ThumbnailWnd::wheelEvent(QWheelEvent* event)
{
    // A one-row strip scrolls sideways under the ordinary wheel too.
    if (m_scrollDirection == SCROLL_HORIZONTAL && event->angleDelta().x() == 0) {
        horizontalScrollBar()->event(event);
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CKD_ThumbnailWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    RecalcLayout();
}

// Gives client coordinates relative to the first visible item, so earlier items lie at negative
// positions. With 100 by 135 cells, spacing 10, margin 2, 4 columns and first visible 8, item 5 is
// in row -1, column 1, at (112, -143).
void CKD_ThumbnailWnd::GetItemRect(RECT* out, int index) const
{
    if (!out)
        return;
    const int columns = std::max(1, m_columns);
    const int d = index - m_firstVisible;
    RECT cell{0, 0, m_cellSize.cx, m_cellSize.cy};
    if (m_scrollDirection == SCROLL_VERTICAL) {
        const int row = FloorDiv(d, columns);
        // Taken from the index itself, which is right because the first visible item starts a row.
        // The second modulo keeps the column in range for a negative index.
        const int column = ((index % columns) + columns) % columns;
        OffsetRect(cell, column * (m_cellSize.cx + m_spacing.cx), row * (m_cellSize.cy + m_spacing.cy));
    } else {
        OffsetRect(cell, d * (m_cellSize.cx + m_spacing.cx), 0);
    }
    OffsetRect(cell, m_margin.x, m_margin.y);
    *out = cell;
}

void CKD_ThumbnailWnd::GetItemImageRect(RECT* out, int index) const
{
    if (!out)
        return;
    RECT cell;
    GetItemRect(&cell, index);
    *out = m_imageRect;
    OffsetRect(*out, cell.left, cell.top);
}

void CKD_ThumbnailWnd::GetItemTextRect(RECT* out, int index) const
{
    if (!out)
        return;
    RECT cell;
    GetItemRect(&cell, index);
    *out = m_textRect;
    OffsetRect(*out, cell.left, cell.top);
}

// Hands the pointer back so that the call can stand inside an expression; a null pointer comes
// back as null.
RECT* CKD_ThumbnailWnd::GetItemBounds(RECT* out, int index) const
{
    GetItemRect(out, index);
    return out;
}

// Tests all items, including those scrolled out of view, so a point outside the client can still
// hit one. HitCell starts at the first visible item instead. Gaps between cells give -1 in both.
int CKD_ThumbnailWnd::HitTest(POINT point) const
{
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        RECT cell;
        GetItemRect(&cell, i);
        if (PtInRect(cell, point))
            return i;
    }
    return -1;
}

int CKD_ThumbnailWnd::HitCell(POINT point) const
{
    const int count = GetItemCount();
    for (int i = std::max(0, m_firstVisible); i < count; ++i) {
        RECT cell;
        GetItemRect(&cell, i);
        if (PtInRect(cell, point))
            return i;
    }
    return -1;
}

void CKD_ThumbnailWnd::RefreshShownRect(const RECT& rect, bool now)
{
    const QRect area = ToQRect(rect);
    if (area.isEmpty() || !area.intersects(ClientRect()))
        return;
    // repaint draws before returning, while update queues the area and lets Qt merge it with
    // others.
    if (now)
        viewport()->repaint(area);
    else
        viewport()->update(area);
}

// Both corners are in layout coordinates, so scrolling during the drag keeps the band anchored to
// the same items. The added 1 makes the exclusive edges include the end pixel: from (50, 40) to
// (20, 90) gives 20, 40, 51, 91, and a band without movement is not empty.
RECT CKD_ThumbnailWnd::SelectBandFromPress(POINT point)
{
    const POINT here = ClientToLayoutPoint(point);
    RECT band{std::min(m_pressLayoutPoint.x, here.x), std::min(m_pressLayoutPoint.y, here.y),
              std::max(m_pressLayoutPoint.x, here.x) + 1, std::max(m_pressLayoutPoint.y, here.y) + 1};
    SelectItemsInRect(&band, false, false, false);
    return band;
}

void CKD_ThumbnailWnd::PostToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (parentWidget())
        PostAppMessage(parentWidget(), message, wParam, lParam);
}

// Checks the scroll direction alone and wants the whole cell inside, so a cell cut off at the edge
// counts as not visible.
bool CKD_ThumbnailWnd::IsItemVisible(int index) const
{
    RECT cell;
    GetItemRect(&cell, index);
    const QRect client = ClientRect();
    if (m_scrollDirection == SCROLL_VERTICAL)
        return cell.top >= 0 && cell.bottom <= client.height();
    return cell.left >= 0 && cell.right <= client.width();
}

// Layout coordinates are those of the unscrolled list. The shift is the distance from item 0 to
// the first visible item: two rows of 145 pixels scrolled away turn (30, 50) into (30, 340).
POINT CKD_ThumbnailWnd::ClientToLayoutPoint(POINT point) const
{
    RECT first;
    RECT zero;
    GetItemRect(&first, m_firstVisible);
    GetItemRect(&zero, 0);
    return POINT{point.x + first.left - zero.left, point.y + first.top - zero.top};
}

RECT CKD_ThumbnailWnd::ClientToLayoutRect(const RECT& rect) const
{
    const POINT topLeft = ClientToLayoutPoint(POINT{rect.left, rect.top});
    RECT out = rect;
    OffsetRect(out, topLeft.x - rect.left, topLeft.y - rect.top);
    return out;
}

RECT CKD_ThumbnailWnd::LayoutToClientRect(const RECT& rect) const
{
    // The layout position of the client's origin is the scroll shift; subtracting it undoes
    // ClientToLayoutRect.
    const POINT origin = ClientToLayoutPoint(POINT{0, 0});
    RECT out = rect;
    OffsetRect(out, -origin.x, -origin.y);
    return out;
}

void CKD_ThumbnailWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    DrawItems(painter);
    DrawRubberBand(painter);
}

void CKD_ThumbnailWnd::DrawItems(QPainter& painter)
{
    const QRect client = ClientRect();
    painter.fillRect(client, Qt::white);
    const int count = GetItemCount();
    if (!m_initialized || count == 0)
        return;
    // Only cells from the first visible one on can have their corner inside.
    const int columns = std::max(1, m_columns);
    // One row or column more than fits, so that a partly visible one at the far edge is drawn as
    // well.
    const int last = m_scrollDirection == SCROLL_VERTICAL ? m_firstVisible + columns * (m_rows + 1)
                                                          : m_firstVisible + columns + 1;
    for (int i = std::max(0, m_firstVisible); i < std::min(count, last); ++i) {
        RECT cell;
        GetItemRect(&cell, i);
        if (cell.left >= 0 && cell.top >= 0 && cell.left < client.width() && cell.top < client.height())
            DrawItem(painter, i, nullptr);
    }
}

void CKD_ThumbnailWnd::GetItemDrawRects(int index, const POINT* position, RECT* cell, RECT* image, RECT* text) const
{
    GetItemRect(cell, index);
    GetItemImageRect(image, index);
    GetItemTextRect(text, index);
    // With a position, the cell's corner lands there and the image and text move by the same
    // amount, which lets an item be drawn away from its place in the list.
    if (position) {
        const LONG dx = position->x - cell->left;
        const LONG dy = position->y - cell->top;
        OffsetRect(*cell, dx, dy);
        OffsetRect(*image, dx, dy);
        OffsetRect(*text, dx, dy);
    }
}

void CKD_ThumbnailWnd::DrawItem(QPainter& painter, int index, const POINT* position)
{
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    // Held to the end of the drawing, because the item pointer and its picture come from the list
    // this lock guards.
    std::lock_guard lock(m_dataLock);
    const CKD_ThumbnailData* item = m_dataManager ? m_dataManager->GetAt(index) : nullptr;
    if (!item) {
        painter.fillRect(ToQRect(cell), ColorOf(0xE1E1E1));
        return;
    }
    // COLORREF keeps red in the low byte, so 0xFFC0C0 is a light blue (192, 192, 255) for selected
    // items.
    painter.fillRect(ToQRect(cell), ColorOf(item->m_selected ? 0xFFC0C0 : 0xE1E1E1));
    if (index == m_focusIndex) {
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // One less each way, because a rectangle outlined with a one-pixel pen covers one pixel
        // more than its width and height.
        painter.drawRect(QRect(cell.left, cell.top, RectWidth(cell) - 1, RectHeight(cell) - 1));
        painter.restore();
    }
    if (item->m_picture && item->m_picture->bits)
        DrawDibInRect(&painter, item->m_picture.get(), &image, true);
    painter.save();
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(ToQRect(text), Qt::AlignCenter | Qt::TextSingleLine, item->m_displayName);
    painter.restore();
}

// A message number of 0 turns the notices off. The code travels in the last parameter and the
// window's token in the one before.
void CKD_ThumbnailWnd::NotifyParent(UINT code, bool post)
{
    QWidget* parent = parentWidget();
    if (m_notificationMessage == 0 || !parent)
        return;
    // The token, not the address: a notice still queued when the window goes
    // then names no window at all.
    if (post)
        PostAppMessage(parent, m_notificationMessage, m_notifyToken, LPARAM(code));
    else
        SendAppMessage(parent, m_notificationMessage, m_notifyToken, LPARAM(code));
}

bool CKD_ThumbnailWnd::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    // Accepting this event makes Qt deliver the key as an ordinary key press instead of firing a
    // shortcut. Combinations with Alt are left to the shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->modifiers().testFlag(Qt::AltModifier) && KeepsKey(key->key(), key->modifiers())) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool CKD_ThumbnailWnd::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = HitTest(ToPOINT(help->pos()));
        const QString text = index >= 0 ? GetItemText(index) : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            RECT cell;
            GetItemRect(&cell, index);
            // The cell passed along makes Qt hide the tip once the cursor leaves it, so a
            // neighbouring item gets its own.
            QToolTip::showText(help->globalPos(), text, viewport(), ToQRect(cell));
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

LRESULT CKD_ThumbnailWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KD_THUMBLOADED)
        OnThumbnailLoaded(wParam, lParam);
    else if (message == WM_KD_FOLDERCHANGED)
        NoteFolderChange();
    else if (message == WM_KD_LABELEDITEND)
        return OnLabelEditEnd(wParam);
    return 0;
}

DROPEFFECT CKD_ThumbnailWnd::OnDragEnterFiles(QWidget*, QStringList*, DWORD, POINT)
{
    return DROPEFFECT_MOVE;
}

void CKD_ThumbnailWnd::OnDragLeaveFiles(QWidget*)
{
}

// Answers that no drop is possible at every position, whatever OnDragEnterFiles returned on entry.
DROPEFFECT CKD_ThumbnailWnd::OnDragOverFiles(QWidget*, QStringList*, DWORD, POINT)
{
    return DROPEFFECT_NONE;
}

bool CKD_ThumbnailWnd::OnDropFiles(QWidget*, QStringList*, DROPEFFECT, POINT)
{
    return false;
}

DROPEFFECT CKD_ThumbnailWnd::OnDropExFiles(QWidget*, QStringList*, DROPEFFECT, DROPEFFECT, POINT)
{
    // The three fields describe one drag and are reported together by GetDropState, so they are
    // cleared together.
    m_dropKind = 0;
    m_dropInsertIndex = -1;
    m_draggedFiles.clear();
    return DROPEFFECT_NONE;
}

// Either pointer may be null when the caller does not need that value; the file list is
// overwritten on every call.
void CKD_ThumbnailWnd::GetDropState(int* kind, int* insertIndex, QStringList& files) const
{
    if (kind)
        *kind = m_dropKind;
    if (insertIndex)
        *insertIndex = m_dropInsertIndex;
    files = m_draggedFiles;
}
