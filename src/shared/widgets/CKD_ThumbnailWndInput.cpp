// Mouse and keyboard handling of the thumbnail window.

#include "shared/widgets/CKD_ThumbnailWnd.h"

#include "shared/widgets/ThumbnailGridRules.h"

#include "platform/Geometry.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// A press turns into a drag once the mouse has gone further than this across,
// or any distance up or down.
constexpr int kDragThresholdAcross = 5;
// Scrolling while the rubber band is outside the window goes no faster.
constexpr qint64 kAutoScrollIntervalMs = 200;

POINT PointOf(const QMouseEvent* event)
{
    return ToPOINT(event->position().toPoint());
}

} // namespace

// A left press records where and on what it fell. It changes the selection at once only for empty
// space or a Shift range, and leaves the rest to ResolvePress. Each left press overwrites
// m_pending, so nothing carries over from an earlier one.
void CKD_ThumbnailWnd::mousePressEvent(QMouseEvent* event)
{
    const POINT point = PointOf(event);
    if (event->button() == Qt::LeftButton) {
        NotifyParent(THUMBN_LBUTTONDOWN, true);
        m_pressPoint = point;
        m_pressLayoutPoint = ClientToLayoutPoint(point);
        m_mouseState = MOUSE_LEFT_ITEM;
        const bool multiple = m_multipleSelectionAllowed;
        m_pending = TPendingPress{};
        m_pending.button = Qt::LeftButton;
        // Without multiple selection both modifiers are dropped here, so the later steps treat the
        // press as a plain one.
        m_pending.ctrl = multiple && (event->modifiers() & Qt::ControlModifier);
        m_pending.shift = multiple && (event->modifiers() & Qt::ShiftModifier);
        const int count = GetItemCount();
        // The first item hit ends the search. The name is tested before the cell because only a
        // hit on the name can later open the rename edit; with renaming off, a press on the name
        // counts as one on the cell.
        for (int i = 0; i < count && m_pending.index < 0; ++i) {
            RECT text;
            GetItemTextRect(&text, i);
            RECT cell;
            GetItemRect(&cell, i);
            if (m_renameAllowed && PtInRect(text, point)) {
                m_pending.index = i;
                m_pending.onName = true;
            } else if (PtInRect(cell, point)) {
                m_pending.index = i;
            }
        }
        const int i = m_pending.index;
        // Empty space clears the selection and the focus at the press. The selection notice
        // follows from EndPress if no rubber band comes of it.
        if (i < 0) {
            m_focusIndex = -1;
            std::lock_guard lock(m_dataLock);
            for (int k = 0; k < count; ++k) {
                if (CKD_ThumbnailData* item = m_dataManager->GetAt(k))
                    item->m_selected = false;
            }
        } else if (m_pending.shift && m_focusIndex >= 0) {
            // The range runs from the focus to the pressed item in either direction, and
            // everything outside it is unselected: focus 7 and a press on 3 select 3 to 7. The
            // focus itself moves only in ResolveLeftPress, since it is still the range's start
            // here.
            const int from = std::min(m_focusIndex, i);
            const int to = std::max(m_focusIndex, i);
            std::lock_guard lock(m_dataLock);
            for (int k = 0; k < count; ++k) {
                if (CKD_ThumbnailData* item = m_dataManager->GetAt(k))
                    item->m_selected = k >= from && k <= to;
            }
        } else {
            m_pending.shift = false; // without a focus a Shift click is a plain click
        }
        viewport()->update();
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        NotifyParent(THUMBN_RBUTTONDOWN, true);
        m_pending = TPendingPress{};
        m_pressPoint = point;
        m_pressLayoutPoint = ClientToLayoutPoint(point);
        m_pending.index = HitTest(point);
        // Off the items m_pending.button stays NoButton, so neither a move nor the release
        // resolves this press, and the selection is left as it is.
        if (m_pending.index < 0) {
            m_focusIndex = -1;
            QAbstractScrollArea::mousePressEvent(event);
            return;
        }
        m_pending.button = Qt::RightButton;
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

// Called with moved true from mouseMoveEvent and false from mouseReleaseEvent, whichever comes
// first. The button is cleared before the work, so one press is resolved once; index and modifiers
// stay for the resolver to read.
void CKD_ThumbnailWnd::ResolvePress(bool moved)
{
    const Qt::MouseButton button = m_pending.button;
    m_pending.button = Qt::NoButton;
    if (button == Qt::LeftButton)
        ResolveLeftPress(moved);
    else if (button == Qt::RightButton)
        ResolveRightPress(moved);
}

// The cases are tried in order: empty space, Shift, Ctrl, plain. On an item, a moved press leaves
// the state at MOUSE_LEFT_ITEM, which mouseMoveEvent turns into a drag within the same event; an
// unmoved one is completed here as a click.
void CKD_ThumbnailWnd::ResolveLeftPress(bool moved)
{
    const int i = m_pending.index;
    if (i < 0) {
        if (moved && m_rubberBandAllowed && m_multipleSelectionAllowed && GetItemCount() > 0) {
            m_mouseState = MOUSE_RUBBER_BAND;
            // The grab keeps the moves coming while the mouse is outside the viewport, which
            // TrackRubberBand needs for its scrolling. mouseReleaseEvent gives it back.
            viewport()->grabMouse();
            return;
        }
        EndPress();
        return;
    }
    // The press has already selected the range, so only the focus is left to move; the next Shift
    // click then starts from this item.
    if (m_pending.shift) {
        m_focusIndex = i;
        if (moved) {
            m_mouseState = MOUSE_LEFT_ITEM;
            Redraw();
            return;
        }
        EndPress();
        return;
    }
    bool wasSelected = false;
    {
        // The lock has its own scope because std::mutex is not recursive: the branches below, and
        // EditItemLabel, take it again.
        std::lock_guard lock(m_dataLock);
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        wasSelected = item && item->m_selected;
    }
    // A Ctrl drag adds the pressed item if needed but does not unselect it, as it has to be among
    // the dragged files. Only a Ctrl click toggles it.
    if (m_pending.ctrl) {
        m_focusIndex = i;
        if (moved) {
            m_mouseState = MOUSE_LEFT_ITEM;
            if (!wasSelected) {
                std::lock_guard lock(m_dataLock);
                if (CKD_ThumbnailData* item = m_dataManager->GetAt(i))
                    item->m_selected = true;
            }
            if (!wasSelected)
                Redraw();
            return;
        }
        {
            std::lock_guard lock(m_dataLock);
            if (CKD_ThumbnailData* item = m_dataManager->GetAt(i))
                item->m_selected = !item->m_selected;
        }
        EndPress();
        return;
    }
    if (moved) {
        m_focusIndex = i;
        m_mouseState = MOUSE_LEFT_ITEM;
        // Dragging a selected item keeps the whole selection, so several files go together;
        // dragging an unselected one first makes it the only selected item.
        if (!wasSelected) {
            {
                std::lock_guard lock(m_dataLock);
                for (int k = 0; k < m_dataManager->GetCount(); ++k) {
                    if (CKD_ThumbnailData* item = m_dataManager->GetAt(k))
                        item->m_selected = k == i;
                }
            }
            Redraw();
        }
        return;
    }
    // Only a click on the name of an item selected before the press starts renaming, so the first
    // click selects and a later one edits. EndPress is bypassed: the selection is unchanged and no
    // notice is due.
    if (m_pending.onName && wasSelected) {
        m_mouseState = MOUSE_IDLE;
        EditItemLabel(i, QString());
        return;
    }
    {
        // A plain click reduces a larger selection to this item. That waits for the release,
        // because at the press it could still have become a drag of all the selected files.
        std::lock_guard lock(m_dataLock);
        for (int k = 0; k < m_dataManager->GetCount(); ++k) {
            if (CKD_ThumbnailData* item = m_dataManager->GetAt(k))
                item->m_selected = k == i;
        }
    }
    m_focusIndex = i;
    EndPress();
}

// A right press on a selected item keeps the selection, and one on an unselected item makes that
// the only selected one. If the mouse moved, mouseMoveEvent goes on to start the drag; otherwise
// the selection notice is posted even when nothing changed.
void CKD_ThumbnailWnd::ResolveRightPress(bool moved)
{
    const int i = m_pending.index;
    bool changed = false;
    {
        std::lock_guard lock(m_dataLock);
        const CKD_ThumbnailData* pressed = m_dataManager->GetAt(i);
        if (pressed && !pressed->m_selected) {
            for (int k = 0; k < m_dataManager->GetCount(); ++k) {
                if (CKD_ThumbnailData* item = m_dataManager->GetAt(k))
                    item->m_selected = k == i;
            }
            changed = true;
        }
    }
    m_focusIndex = i;
    if (moved) {
        m_mouseState = MOUSE_RIGHT_ITEM;
        if (changed)
            Redraw();
        return;
    }
    NotifyParent(THUMBN_SELCHANGED, true);
    Redraw();
    m_mouseState = MOUSE_IDLE;
}

// The end of a press that changed the selection without starting anything.
void CKD_ThumbnailWnd::EndPress()
{
    NotifyParent(THUMBN_SELCHANGED, true);
    Redraw();
    m_mouseState = MOUSE_IDLE;
}

void CKD_ThumbnailWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        NotifyParent(THUMBN_LBUTTONUP, true);
        // The left button is still pending only if no sufficient movement came before, so this is
        // a click. After a drag or a rubber band began, it is already cleared.
        if (m_pending.button == Qt::LeftButton)
            ResolvePress(false);
        if (m_mouseState == MOUSE_RUBBER_BAND) {
            viewport()->releaseMouse();
            m_mouseState = MOUSE_IDLE;
            m_showRubberBand = false;
            Redraw();
        }
        m_pressPoint = POINT{-1, -1};
        m_pressLayoutPoint = POINT{-1, -1};
    } else if (event->button() == Qt::RightButton) {
        // The right press is resolved before its button-up notice, so THUMBN_SELCHANGED is posted
        // ahead of THUMBN_RBUTTONUP. For the left button the up notice goes first.
        if (m_pending.button == Qt::RightButton)
            ResolvePress(false);
        NotifyParent(THUMBN_RBUTTONUP, true);
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// No press is recorded here, so the release that follows a double click has nothing pending to
// resolve.
void CKD_ThumbnailWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        NotifyParent(THUMBN_LBUTTONDBLCLK, true);
    else if (event->button() == Qt::RightButton)
        NotifyParent(THUMBN_RBUTTONDBLCLK, true);
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void CKD_ThumbnailWnd::mouseMoveEvent(QMouseEvent* event)
{
    NotifyParent(THUMBN_MOUSEMOVE, true);
    const POINT point = PointOf(event);
    if (m_pending.button != Qt::NoButton && (event->buttons() & m_pending.button)) {
        // From a press at (100, 50), a move to (105, 50) is still a click, while (106, 50) or
        // (100, 51) counts as movement.
        const bool moved = std::abs(point.x - m_pressPoint.x) > kDragThresholdAcross || point.y != m_pressPoint.y;
        if (!moved) {
            QAbstractScrollArea::mouseMoveEvent(event);
            return;
        }
        // Control continues into the switch with the state just set, so the drag or the rubber
        // band starts with this very move.
        ResolvePress(true);
    }
    switch (m_mouseState) {
    case MOUSE_RUBBER_BAND:
        TrackRubberBand(point);
        break;
    case MOUSE_LEFT_ITEM:
    case MOUSE_RIGHT_ITEM:
        // Only a press that saw movement gets here with a button down.
        if (event->buttons() & (Qt::LeftButton | Qt::RightButton)) {
            const bool left = m_mouseState == MOUSE_LEFT_ITEM;
            // The state goes idle before the drag because QDrag's exec returns only when the drag
            // is over; a move handled meanwhile must not start a second one.
            m_mouseState = MOUSE_IDLE;
            DragSelectedFiles(left, nullptr);
        }
        m_mouseState = MOUSE_IDLE;
        break;
    default:
        break;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CKD_ThumbnailWnd::TrackRubberBand(POINT point)
{
    // Both corners are in layout coordinates, so the press corner stays with the items when the
    // grid scrolls. The minimum and maximum allow a band pulled in any direction: from (20, 30) to
    // (60, 10) it is left 20, top 10, right 60, bottom 30.
    const POINT layout = ClientToLayoutPoint(point);
    RECT band{std::min(m_pressLayoutPoint.x, layout.x), std::min(m_pressLayoutPoint.y, layout.y),
              std::max(m_pressLayoutPoint.x, layout.x), std::max(m_pressLayoutPoint.y, layout.y)};
    // Every item is set to whether it meets the band, so items the band has withdrawn from lose
    // their selection again.
    SelectItemsInRect(&band, true, false, false);

    const QRect client = ClientRect();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Scrolling is driven by mouse moves and limited by the interval. The selection above used the
    // position before the scroll, so items brought into view can join at the next move.
    if (!client.contains(point.x, point.y) && now - m_lastAutoScroll >= kAutoScrollIntervalMs) {
        const int target = ThumbBandScrollTarget(point, client.width(), client.height(), m_firstVisible, m_columns,
                                                 m_rows, GetItemCount(), m_scrollDirection == SCROLL_VERTICAL);
        if (target != -1) {
            ScrollToItem(target);
            m_lastAutoScroll = now;
        }
    }
    // Drawn in client coordinates at the scroll position now reached.
    m_rubberBand = LayoutToClientRect(band);
    m_showRubberBand = true;
    viewport()->update();
}

void CKD_ThumbnailWnd::DrawRubberBand(QPainter& painter)
{
    if (!m_showRubberBand || m_mouseState != MOUSE_RUBBER_BAND)
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the size given to drawRect, and the rectangle
    // excludes right and bottom. A band from 10 to 30 is therefore drawn 19 wide, on pixels 10 to
    // 29.
    painter.drawRect(QRect(m_rubberBand.left, m_rubberBand.top, RectWidth(m_rubberBand) - 1,
                           RectHeight(m_rubberBand) - 1));
    painter.restore();
}

void CKD_ThumbnailWnd::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// The answer ignores whether HandleKey can act at the moment: Page Up is kept even at the first
// item, where HandleKey returns false. The two key lists have to be changed together.
bool CKD_ThumbnailWnd::KeepsKey(int key, Qt::KeyboardModifiers modifiers) const
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_A:
        return modifiers.testFlag(Qt::ControlModifier);
    default:
        return false;
    }
}

bool CKD_ThumbnailWnd::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The column and row counts are -1 until they are set, so the arithmetic uses at least 1.
    const int columns = std::max(1, m_columns);
    switch (key) {
    case Qt::Key_PageUp:
        if (m_firstVisible == 0)
            return false;
        // The step is one row, or one item in a horizontal grid, not a whole view. With 4 columns,
        // item 8 as the first visible gives way to item 4.
        m_firstVisible = std::max(0, m_firstVisible - (m_scrollDirection == SCROLL_VERTICAL ? columns : 1));
        RecalcLayout();
        Redraw();
        return true;
    case Qt::Key_PageDown:
        // Nothing moves once the view reaches the last item. With 4 columns, 3 rows and item 8
        // first, 8 + 12 = 20 stops a list of 20 items, while one of 21 goes on to item 12.
        if (m_firstVisible + columns * std::max(1, m_rows) >= GetItemCount())
            return false;
        m_firstVisible += m_scrollDirection == SCROLL_VERTICAL ? columns : 1;
        RecalcLayout();
        Redraw();
        return true;
    case Qt::Key_End:
        SetScrollPosition(-99999999);
        return true;
    case Qt::Key_Home:
        SetScrollPosition(0);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return MoveFocusBy(key, modifiers);
    case Qt::Key_Delete:
        DeleteSelectedFiles();
        return true;
    case Qt::Key_A:
        if (!(modifiers & Qt::ControlModifier))
            return false;
        // Ctrl+A counts as handled even where multiple selection is off, so it does not go on to
        // the default handling.
        if (m_multipleSelectionAllowed)
            SelectAll(true);
        return true;
    default:
        return false;
    }
}

bool CKD_ThumbnailWnd::MoveFocusBy(int key, Qt::KeyboardModifiers modifiers)
{
    const int columns = std::max(1, m_columns);
    const int rows = std::max(1, m_rows);
    const bool vertical = m_scrollDirection == SCROLL_VERTICAL;
    const int next = ThumbArrowTarget(key, m_focusIndex, columns, rows, GetItemCount(), vertical);
    if (next < 0)
        return false;
    if (!IsItemVisible(next)) {
        // Going back, the target itself is scrolled to; going forward, an earlier item is chosen
        // so that the target's row comes last in view. In a vertical grid of 4 columns and 3 rows,
        // target 17 is in row 4, and (4 - 3 + 1) * 4 = 8 starts the view at row 2. The comparison
        // needs the old focus, so m_focusIndex is assigned afterwards.
        if (next < m_focusIndex)
            ScrollToItem(next);
        else if (vertical)
            ScrollToItem(((next / columns) - rows + 1) * columns);
        else
            ScrollToItem(((next / rows) - columns + 1) * rows);
    }
    m_focusIndex = next;
    // With Ctrl the focus moves alone and the selection stays, which lets a later Shift click
    // start its range there. Otherwise the target becomes the only selected item.
    if (modifiers & Qt::ControlModifier)
        Redraw();
    else
        SelectItem(next, true, false);
    return true;
}
