// Mouse and keyboard of the pool grid.
#include "autolayout/CQVXAutoThumbnailBase.h"

#include "autolayout/AutoPoolGridRules.h"
#include "autolayout/AutoPoolMessages.h"

#include "ui/CQVXThumbnailWnd.h"

#include "platform/Geometry.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// A press turns into a drag or a rubber band past this distance.
constexpr int kDragDistance = 5;
constexpr int kLastScrollPosition = -99999999;

POINT PointOf(const QMouseEvent* event)
{
    return ToPOINT(event->position().toPoint());
}

} // namespace

void CQVXAutoThumbnailBase::mousePressEvent(QMouseEvent* event)
{
    // A left press on a photo only notes the hit and the keys; ResolveLeftPress settles the click
    // later, on release or once the mouse has moved far enough for a drag. A right press chooses
    // at once.
    const POINT point = PointOf(event);
    m_lastMouse = point;
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        m_pressPoint = point;
        m_pressLayoutPoint = ClientToLayoutPoint(point);
        m_mouseState = MOUSE_LEFT_ITEM;
        m_leftPending = true;
        m_pendingHit = HitCell(point);
        // The keys count as they were at the press, and only in a grid that allows several photos
        // to be chosen.
        m_pendingCtrl = m_multipleSelectionAllowed && (event->modifiers() & Qt::ControlModifier);
        m_pendingShift = m_multipleSelectionAllowed && (event->modifiers() & Qt::ShiftModifier);
        std::vector<bool> selected = GetItemsSelected();
        if (m_pendingHit < 0) {
            m_focusIndex = -1;
            std::fill(selected.begin(), selected.end(), false);
        } else if (m_pendingShift && m_focusIndex >= 0) {
            // With the focus on 7 and a Shift press on 3, from is 3 and to is 7: photos 3 to 7 are
            // chosen and the others are dropped. The focus stays on 7 here.
            const int from = std::min(m_focusIndex, m_pendingHit);
            const int to = std::max(m_focusIndex, m_pendingHit);
            for (int i = 0; i < int(selected.size()); ++i)
                selected[size_t(i)] = i >= from && i <= to;
        } else {
            m_pendingShift = false; // without a focus a Shift click is a plain click
        }
        // After a plain or Ctrl press on a photo this puts back the selection unchanged, so a
        // press on one of several chosen photos can still drag them all.
        SetItemsSelected(selected);
        viewport()->update();
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        m_pressPoint = point;
        m_leftPending = false;
        const int hit = HitCell(point);
        m_focusIndex = hit;
        if (hit >= 0) {
            // A photo already chosen keeps the whole selection, so the menu or a right drag works
            // on all of it. Only a press on an unchosen photo replaces the selection.
            if (!IsItemSelected(hit))
                SelectItem(hit, false, false);
            m_mouseState = MOUSE_RIGHT_ITEM;
            viewport()->repaint();
        } else {
            m_mouseState = MOUSE_IDLE;
        }
        PostActivation(THUMBACTIVATE_PRESS);
        PostToParent(WM_QVX_POOLSELCHANGED);
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CQVXAutoThumbnailBase::ResolveLeftPress(bool dragFollows)
{
    // Cleared before anything else, so one press is settled once, whether the move or the release
    // comes here first. The flag dragFollows tells the two apart.
    m_leftPending = false;
    const TThumbClick click{m_pendingHit, m_pendingCtrl, m_pendingShift, dragFollows};
    if (SettleLeftClick(click, m_rubberBandAllowed && m_multipleSelectionAllowed)) {
        PostActivation(THUMBACTIVATE_PRESS);
        PostToParent(WM_QVX_POOLSELCHANGED);
    }
}

void CQVXAutoThumbnailBase::mouseMoveEvent(QMouseEvent* event)
{
    const POINT point = PointOf(event);
    m_lastMouse = point;
    // The limit holds for each axis by itself: from a press at (100, 100), a move to (105, 105) is
    // still a click, while (106, 100) is far.
    const bool far = std::abs(point.x - m_pressPoint.x) > kDragDistance || std::abs(point.y - m_pressPoint.y) > kDragDistance;
    if (m_leftPending && (event->buttons() & Qt::LeftButton)) {
        if (!far)
            return;
        ResolveLeftPress(true);
    }
    if (m_mouseState == MOUSE_RUBBER_BAND) {
        TrackRubberBand(point);
        return;
    }
    // The left drag needs no distance test here, because a pending press gets past the block above
    // only when it was far. A right press was never pending, so it is tested here.
    const bool leftDrag = m_mouseState == MOUSE_LEFT_ITEM && (event->buttons() & Qt::LeftButton);
    const bool rightDrag = m_mouseState == MOUSE_RIGHT_ITEM && (event->buttons() & Qt::RightButton) && far;
    if (leftDrag || rightDrag) {
        // Idle before the drag starts, so that moves arriving during or after it cannot start a
        // second one.
        m_mouseState = MOUSE_IDLE;
        DragSelectedFiles(leftDrag, nullptr);
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CQVXAutoThumbnailBase::TrackRubberBand(POINT point)
{
    // The band is kept in layout coordinates, which stay true while the grid scrolls under a held
    // mouse; it is turned into client coordinates only for drawing.
    const RECT band = SelectBandFromPress(point);
    PostToParent(WM_QVX_POOLSELCHANGED);
    const int height = ClientRect().height();
    if (point.y < 0 || point.y >= height) {
        // One row now, then one per timer tick while the cursor stays out.
        if (!m_edgeTimer->isActive()) {
            // A band scrolls only with the cursor outside the grid, hence no margin, while a drag
            // over the grid uses a zone of 10.
            m_edgeMargin = 0;
            AutoScrollAtEdge(point, 0);
            m_edgeTimer->start();
        }
    } else if (!m_dragOver) {
        // The timer is shared with drags over the grid, so it is left running while one of those
        // is under way.
        m_edgeTimer->stop();
    }
    m_band = LayoutToClientRect(band);
    m_bandShown = true;
    viewport()->repaint();
}

void CQVXAutoThumbnailBase::EndRubberBand()
{
    m_edgeTimer->stop();
    viewport()->releaseMouse();
    m_mouseState = MOUSE_IDLE;
    m_bandShown = false;
    viewport()->repaint();
}

void CQVXAutoThumbnailBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Still pending means that the mouse never went far, so this was a click. After a drag or
        // a double click the flag is already clear and nothing is settled twice.
        if (m_leftPending)
            ResolveLeftPress(false);
        if (m_mouseState == MOUSE_RUBBER_BAND)
            EndRubberBand();
        m_mouseState = MOUSE_IDLE;
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        m_mouseState = MOUSE_IDLE;
        const POINT point = PointOf(event);
        // The selection decides which menu opens, not the place of the cursor: a release over
        // empty space still gives the photo menu while photos are chosen.
        if (GetSelectedCount() == 0)
            ShowBackgroundMenu(point);
        else if (!m_itemMenuOpen)
            ShowItemMenu(point);
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CQVXAutoThumbnailBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // The second press of a double click chooses as a plain click does.
    m_leftPending = false;
    m_mouseState = MOUSE_IDLE;
    const int hit = HitCell(PointOf(event));
    // Starts from nothing chosen, so a double click on empty space clears the selection and the
    // focus.
    std::vector<bool> selected(size_t(GetItemCount()), false);
    if (hit >= 0)
        selected[size_t(hit)] = true;
    SetItemsSelected(selected);
    m_focusIndex = hit;
    viewport()->repaint();
    if (m_focusIndex < 0)
        PostToParent(WM_QVX_THUMBEMPTYDBLCLK);
    else
        PostActivation(THUMBACTIVATE_DOUBLECLICK);
    PostToParent(WM_QVX_POOLSELCHANGED);
    event->accept();
}

void CQVXAutoThumbnailBase::wheelEvent(QWheelEvent* event)
{
    // Accepted before the tests, so a grid with nothing to scroll does not hand the wheel on to
    // its parent.
    event->accept();
    if (!m_vertShown && !m_horzShown)
        return;
    // A wheel that reports only sideways movement scrolls the grid too.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0)
        return;
    TKD_ScrollInfo info;
    FillScrollInfo(&info);
    // One step per event whatever its size: -120 and -360 both add 1 to the position.
    SetScrollPosition(info.pos + (delta < 0 ? 1 : -1));
}

void CQVXAutoThumbnailBase::contextMenuEvent(QContextMenuEvent* event)
{
    // The menus open on the release of the right button.
    event->accept();
}

void CQVXAutoThumbnailBase::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool vertical = m_scrollDirection == SCROLL_VERTICAL;
    const int columns = std::max(1, m_columns);
    const int rows = std::max(1, m_rows);
    const int count = GetItemCount();
    // Keys the grid does not take go on to the dialog.
    event->ignore();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The event stays ignored, so the dialog gets Enter as well.
        PostActivation(THUMBACTIVATE_ENTER);
        return;
    case Qt::Key_Space:
        PostActivation(THUMBACTIVATE_PREVIEW);
        event->accept();
        return;
    case Qt::Key_PageUp:
        if (m_firstVisible == 0)
            return;
        // Moves by one row, not by a screenful: with 5 columns a first photo of 12 becomes 7, and
        // 3 becomes 0. A sideways grid moves by one.
        m_firstVisible = std::max(0, m_firstVisible - (vertical ? columns : 1));
        RecalcLayout();
        viewport()->repaint();
        event->accept();
        return;
    case Qt::Key_PageDown:
        // With 5 columns, 3 rows and a first photo of 10, a count of 25 is already in full view
        // and nothing moves; with 26 the first photo becomes 15.
        if (m_firstVisible + columns * rows >= count)
            return;
        m_firstVisible += vertical ? columns : 1;
        RecalcLayout();
        viewport()->repaint();
        event->accept();
        return;
    case Qt::Key_End:
        SetScrollPosition(kLastScrollPosition);
        event->accept();
        return;
    case Qt::Key_Home:
        SetScrollPosition(0);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int target = ThumbArrowTarget(key, m_focusIndex, columns, rows, count, vertical);
        if (target < 0)
            return;
        // The target is scrolled into view and the layout redone before it is selected, so the
        // cells are in their new places by then.
        if (!IsItemVisible(target)) {
            // The one-row strip counts its cells across as one column each.
            m_firstVisible = vertical ? ThumbFirstVisibleFor(target, m_firstVisible, columns, rows)
                                      : ThumbFirstVisibleFor(target, m_firstVisible, 1, columns);
            RecalcLayout();
        }
        m_focusIndex = target;
        SelectItem(target, true, false);
        PostActivation(AUTOACTIVATE_ARROW);
        PostToParent(WM_QVX_POOLSELCHANGED);
        event->accept();
        return;
    }
    case Qt::Key_Delete:
        // Without a focused photo no removal is asked for, even if photos are chosen.
        if (m_focusIndex >= 0)
            PostToParent(WM_QVX_AUTOREMOVEPOOLIMAGES);
        PostToParent(WM_QVX_POOLSELCHANGED);
        return;
    case Qt::Key_A:
        // A plain A goes on to the dialog. Ctrl+A is taken even where only one photo may be
        // chosen, and then changes nothing.
        if (!(event->modifiers() & Qt::ControlModifier))
            return;
        if (m_multipleSelectionAllowed) {
            SelectAll(true);
            PostToParent(WM_QVX_POOLSELCHANGED);
        }
        event->accept();
        return;
    default:
        return;
    }
}
