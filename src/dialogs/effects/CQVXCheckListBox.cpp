/*
 * Draws the rows of a check list and keeps a check state in each item's data under kCheckRole.
 * SetCheck writes the state, which makes Qt repaint the row; CCheckRowDelegate then reads it back
 * to draw the box, next to the label as BreakCheckListLabel splits it. A row index outside the
 * list reads as 0 and is ignored on writing.
 */
#include "dialogs/effects/CQVXCheckListBox.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace {

// A role of its own: Qt's click handling works on Qt::CheckStateRole and so does not touch this
// state.
constexpr int kCheckRole = Qt::UserRole + 1;
constexpr QRgb kBackground = 0xE0E0E0;

class CCheckRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), CQVXCheckListBox::ROW_HEIGHT);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const bool enabled = (option.state & QStyle::State_Enabled) != 0;
        const bool selected = enabled && (option.state & QStyle::State_Selected) != 0;
        const QRect row = option.rect;
        painter->fillRect(row, selected ? option.palette.highlight().color() : QColor(kBackground));

        QStyleOptionButton box;
        // The 13 pixel box takes x 2 to 14 of the row, inside CHECK_ZONE; in a row with y 0 to 39
        // the centre is 19, so the box runs from 13 to 25.
        box.rect = QRect(row.left() + 2, row.center().y() - 6, 13, 13);
        const int check = index.data(kCheckRole).toInt();
        box.state = (enabled ? QStyle::State_Enabled : QStyle::State_None)
                    | (check == 1 ? QStyle::State_On : check == 2 ? QStyle::State_NoChange : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);

        const QRect text = row.adjusted(CQVXCheckListBox::CHECK_ZONE + 2, 0, 0, 0);
        painter->setPen(!enabled ? QColor(0x808080)
                        : selected ? option.palette.highlightedText().color()
                                   : option.palette.text().color());
        const QString label = BreakCheckListLabel(index.data().toString(), option.fontMetrics, text.width());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, label);
        painter->restore();
    }
};

} // namespace

QString BreakCheckListLabel(const QString& label, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(label) <= width)
        return label;
    // The first prefix that is too wide ends the search. With 8 pixels a letter and a width of 50,
    // seven letters need 56, so the break comes after the sixth. A label whose first letter is
    // already too wide stays whole.
    for (int length = 1; length <= label.size(); ++length) {
        if (metrics.horizontalAdvance(label.left(length)) > width)
            return length > 1 ? label.left(length - 1) + u'\n' + label.mid(length - 1) : label;
    }
    return label;
}

CQVXCheckListBox::CQVXCheckListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new CCheckRowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(kBackground));
    setPalette(colours);
}

int CQVXCheckListBox::GetCheck(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(kCheckRole).toInt() : 0;
}

void CQVXCheckListBox::SetCheck(int row, int state)
{
    if (QListWidgetItem* entry = item(row)) {
        entry->setData(kCheckRole, state);
    }
}

int CQVXCheckListBox::AddRow(const QString& label)
{
    auto* entry = new QListWidgetItem(label);
    entry->setData(kCheckRole, 0);
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    addItem(entry);
    return count() - 1;
}
