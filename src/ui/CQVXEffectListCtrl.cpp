/*
 * Sets up the fixed-height report lists and implements one whose rows are painted by hand and can
 * be dragged. A press records its point and item, a move past the drag distance starts the drag,
 * later moves track the item under the cursor, and the left release posts both item numbers to the
 * parent. Painting reads the same drag state to show the insertion mark. Item numbers are
 * top-level row numbers throughout, so the list has to stay flat.
 */
#include "ui/CQVXEffectListCtrl.h"

#include "platform/AppMessageNumbers.h"
#include "ui/ListDrawing.h"
#include "ui/UiResources.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Keeps the standard width hint but replaces the height, which would otherwise follow the font and
// icon.
class CFixedRowDelegate : public QStyledItemDelegate {
public:
    CFixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_height);
    }

private:
    int m_height;
};

} // namespace

void SetFixedRowHeight(QTreeWidget* list, int height)
{
    // Lets the view take one row's height for all rows, which holds because the delegate gives
    // each the same height.
    list->setUniformRowHeights(true);
    // A view does not own its delegate; making the list its parent is what frees it.
    list->setItemDelegate(new CFixedRowDelegate(height, list));
}

void SetUpReportList(QTreeWidget* list, int rowHeight)
{
    list->setRootIsDecorated(false);
    // Columns keep the widths the owner gives them, as in a report list.
    list->header()->setStretchLastSection(false);
    // The style's minimum width would otherwise widen narrow columns.
    list->header()->setMinimumSectionSize(1);
    list->setItemsExpandable(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetFixedRowHeight(list, rowHeight);
}

CQVXEffectListCtrl::CQVXEffectListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    SetUpReportList(this, ROW_HEIGHT);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_hMarkIcon = LoadUiIcon(493, 13, 13);
}

void CQVXEffectListCtrl::FitNameColumn()
{
    // Depends on the current widths of the viewport and column 1, so it has to be called again
    // after either changes.
    header()->resizeSection(0, viewport()->width() - columnWidth(1));
}

int CQVXEffectListCtrl::HitTestItem(POINT point) const
{
    const QModelIndex index = indexAt(QPoint(point.x, point.y));
    if (!index.isValid())
        return -1;
    return index.row();
}

QRect CQVXEffectListCtrl::ItemBounds(int item) const
{
    QTreeWidgetItem* row = topLevelItem(item);
    if (!row)
        return {};
    const QRect cell = visualItemRect(row);
    // Starts at minus the scroll offset and spans all columns, so the rectangle moves with the
    // content when the list is scrolled sideways.
    return QRect(-header()->offset(), cell.top(), header()->length(), cell.height());
}

QRect CQVXEffectListCtrl::CellBounds(int item, int column) const
{
    const QRect bounds = ItemBounds(item);
    if (bounds.isEmpty())
        return {};
    return QRect(columnViewportPosition(column), bounds.top(), columnWidth(column), bounds.height());
}

void CQVXEffectListCtrl::DrawMark(QPainter& painter, const QRect& cell)
{
    if (m_hMarkIcon.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Places the 13 pixel mark near the middle: in a 40 pixel row it starts 20 - 7 = 13 below the
    // top, leaving 14 under it.
    painter.drawPixmap(QRect(cell.left(), cell.top() + (cell.height() / 2 - 7), 13, 13), m_hMarkIcon);
    painter.restore();
}

void CQVXEffectListCtrl::DrawItemFrame(QPainter& painter, int item)
{
    const QRect bounds = ItemBounds(item);
    painter.setPen(Qt::black);
    painter.drawLine(bounds.left(), bounds.top() + bounds.height() - 1, bounds.left() + bounds.width(),
                     bounds.top() + bounds.height() - 1);
    // The mark is a 4 pixel band across the item's top edge, 2 pixels above and 2 below. XOR with
    // a white pattern inverts the pixels it touches, so it shows on both selected and plain rows.
    if (m_bDragging && bounds.contains(QPoint(m_ptDrag.x, m_ptDrag.y))) {
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(bounds.left(), bounds.top() - 2, bounds.width(), 4),
                         QBrush(Qt::white, Qt::Dense4Pattern));
        painter.restore();
    }
}

void CQVXEffectListCtrl::DrawItem(QPainter& painter, int item)
{
    QTreeWidgetItem* row = topLevelItem(item);
    if (!row)
        return;
    const bool selected = row->isSelected();
    const QColor fill = selected ? palette().color(QPalette::Highlight) : QColor(0xF0, 0xF0, 0xF0);
    const QColor text = selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::WindowText);
    // Column 0 fills the whole row, so it must come first; the later cells then paint over their
    // own part. Its text is given the start of column 1 as its right limit.
    for (int column = 0; column < columnCount(); ++column) {
        const QRect cell = column == 0 ? ItemBounds(item) : CellBounds(item, column);
        painter.fillRect(cell, fill);
        painter.setPen(text);
        if (column == 0)
            DrawFittedCellText(painter, row->text(0), cell, cell.left() + 5, columnViewportPosition(1), true);
        else
            DrawMark(painter, cell);
    }
    DrawItemFrame(painter, item);
}

void CQVXEffectListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& /*option*/,
                                 const QModelIndex& index) const
{
    painter->save();
    painter->setFont(font());
    // The view calls drawRow as const, while DrawItem is a virtual that derived lists may override
    // without const.
    const_cast<CQVXEffectListCtrl*>(this)->DrawItem(*painter, index.row());
    painter->restore();
}

void CQVXEffectListCtrl::OnBeginDrag(POINT point)
{
    m_ptDrag = point;
    const int item = HitTestItem(point);
    if (item < 0)
        return;
    // With the mouse grabbed, moves and the release still arrive when the cursor leaves the
    // viewport.
    viewport()->grabMouse();
    m_nDragItem = item;
    m_nTargetItem = item;
    m_bDragging = true;
}

void CQVXEffectListCtrl::OnDragMouseMove(POINT point)
{
    if (!m_bDragging)
        return;
    m_ptDrag = point;
    // Becomes -1 when the cursor is over no item. The list is repainted only when the target
    // changes, not at each move.
    const int target = HitTestItem(point);
    if (target != m_nTargetItem) {
        m_nTargetItem = target;
        viewport()->repaint();
    }
}

void CQVXEffectListCtrl::OnDragButtonUp()
{
    if (!m_bDragging)
        return;
    viewport()->releaseMouse();
    // The numbers are posted before the state is reset below. Dropping on the same item or on none
    // is posted too, so the parent has to handle a target equal to the dragged item or -1.
    if (parentWidget())
        PostAppMessage(parentWidget(), WM_QVX_LISTITEMDROPPED, WPARAM(m_nDragItem), LPARAM(m_nTargetItem));
    m_bDragging = false;
    m_nTargetItem = 0;
    viewport()->update();
}

void CQVXEffectListCtrl::mousePressEvent(QMouseEvent* event)
{
    m_pressPoint = event->position().toPoint();
    m_nPressItem = HitTestItem(POINT{m_pressPoint.x(), m_pressPoint.y()});
    QTreeWidget::mousePressEvent(event);
}

void CQVXEffectListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The distance is the sum of both axes: a move of 6 across and 5 down counts as 11. A press
    // over no item never starts a drag.
    if (!m_bDragging && (event->buttons() & Qt::LeftButton) && m_nPressItem >= 0 &&
        (at - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())
        OnBeginDrag(POINT{m_pressPoint.x(), m_pressPoint.y()});
    if (m_bDragging) {
        OnDragMouseMove(POINT{at.x(), at.y()});
        // The base class does not see moves during a drag, so they cannot change the selection.
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CQVXEffectListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    m_nPressItem = -1;
    if (m_bDragging && event->button() == Qt::LeftButton) {
        OnDragButtonUp();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}
