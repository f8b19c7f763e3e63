/*
 * Paints a list of fixed-height rows by hand and shows the start of a row's first column as its
 * tooltip. It takes its report style from the setup shared with the effect list. The view's
 * drawRow hands each row to DrawItem by its top-level number, and tooltip events are caught at the
 * viewport before the base class sees them.
 */
#include "ui/CQVXFavoriteListCtrl.h"

#include "ui/CQVXEffectListCtrl.h"
#include "ui/ListDrawing.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
const QColor kLineColor(0x96, 0x96, 0x96);
} // namespace

CQVXFavoriteListCtrl::CQVXFavoriteListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    SetUpReportList(this, ROW_HEIGHT);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

std::optional<QString> CQVXFavoriteListCtrl::ToolTipText(const QPoint& point) const
{
    // The point is in viewport coordinates. No row gives no value, which differs from a row whose
    // text is empty.
    QTreeWidgetItem* row = itemAt(point);
    if (!row)
        return std::nullopt;
    return row->text(0).left(TOOLTIP_LENGTH);
}

void CQVXFavoriteListCtrl::DrawItem(QPainter& painter, int item)
{
    QTreeWidgetItem* row = topLevelItem(item);
    if (!row)
        return;
    const QRect bounds = visualItemRect(row);
    // The label starts at the viewport's left edge even when scrolled: with column 0 120 wide and
    // scrolled by 30, it covers x 0 to 89.
    const QRect label(0, bounds.top(), columnViewportPosition(0) + columnWidth(0), bounds.height());
    for (int column = 0; column < columnCount(); ++column) {
        const QRect cell =
            column == 0 ? label : QRect(columnViewportPosition(column), bounds.top(), columnWidth(column), bounds.height());
        painter.fillRect(cell, QColor(0xE6, 0xE6, 0xE6));
        if (row->isSelected())
            painter.fillRect(cell, QColor(0xC8, 0xC8, 0xC8));
        painter.setPen(palette().color(QPalette::WindowText));
        DrawFittedCellText(painter, row->text(column), cell, cell.left() + 5, cell.left() + cell.width() - 5, false);
    }
    // The lines follow the cell fills because the vertical one lies on the first pixel column
    // after the label, which the fill of column 1 would cover.
    painter.setPen(kLineColor);
    const int right = header()->length() - header()->offset();
    painter.drawLine(0, bounds.top() + bounds.height() - 1, right, bounds.top() + bounds.height() - 1);
    painter.drawLine(label.left() + label.width(), label.top(), label.left() + label.width(),
                     label.top() + label.height());
}

void CQVXFavoriteListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& /*option*/,
                                   const QModelIndex& index) const
{
    painter->save();
    painter->setFont(font());
    const_cast<CQVXFavoriteListCtrl*>(this)->DrawItem(*painter, index.row());
    painter->restore();
}

bool CQVXFavoriteListCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<QString> text = ToolTipText(help->pos())) {
            QToolTip::showText(help->globalPos(), *text, viewport());
            return true;
        }
        // Takes down a tip left from another row when the cursor rests on empty space. Returning
        // true keeps the base class from handling the event as well.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}
