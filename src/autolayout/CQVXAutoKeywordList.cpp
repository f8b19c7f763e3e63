/*
 * Shows keywords as rows of a text column and a delete-icon column, with its own scroll bar beside
 * the list. The delegate paints both columns from the mouse state that the event handlers keep:
 * cursor, button, hot row and pressed row. Finished edits and left-button releases go out through
 * onEdited and onClicked, and the owner answers with SetKeyword or RemoveKeyword. Each change in
 * the number of rows passes through UpdateListBar, which narrows or widens the list as the bar
 * comes and goes.
 */
#include "autolayout/CQVXAutoKeywordList.h"

#include "autolayout/AutoInfoResources.h"
#include "ui/CScrollBarBase.h"
#include "ui/UiResources.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr int kDeleteIcon = 696;
constexpr int kDeleteHoverIcon = 698;
constexpr int kDeletePressedIcon = 699;
constexpr int kIconSize = 17;

} // namespace

// Paints the rows as the list shows them and keeps edits off the icon column;
// an edit's end goes to the list's owner instead of into the row.
class CQVXKeywordDelegate : public QStyledItemDelegate {
public:
    explicit CQVXKeywordDelegate(CQVXAutoKeywordList* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect cell = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(cell, selected ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white));
        if (index.column() == 0) {
            const int left = cell.left() + 5;
            // The text starts 5 pixels in and ends 13 before the viewport's width: a width of 200
            // gives 5 to 187. Below 18 pixels the difference is negative, so it is held at 0.
            const int right = cell.left() + m_list->viewport()->width() - 13;
            const QRect text(left, cell.top(), std::max(0, right - left), cell.height());
            const QFontMetrics metrics(m_list->font());
            painter->setFont(m_list->font());
            painter->setPen(QColor(0x33, 0x33, 0x33));
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              metrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
            return;
        }
        const QRect icon(cell.left(), cell.top() + 1, kIconSize, kIconSize);
        // Both m_cursor and the cell are in viewport coordinates, so the hover test needs no
        // mapping.
        const int id = m_list->ChooseDeleteIcon(index.row(), icon.contains(m_list->m_cursor), m_list->m_buttonDown);
        const QPixmap& pixmap = id == kDeleteHoverIcon     ? m_list->m_deleteHoverIcon
                                : id == kDeletePressedIcon ? m_list->m_deletePressedIcon
                                                           : m_list->m_deleteIcon;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(icon, pixmap);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // UpdateListBar multiplies the row count by kRowHeight, so the rows must really have that
        // height.
        size.setHeight(CQVXAutoKeywordList::kRowHeight);
        return size;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != 0)
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // The model is deliberately not written. The row keeps its old text until the owner calls
        // SetKeyword, so a refused edit needs no undo.
        const auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit && m_list->onEdited)
            m_list->onEdited(index.row(), edit->text());
    }

private:
    CQVXAutoKeywordList* m_list; // the parent
};

CQVXAutoKeywordList::CQVXAutoKeywordList(QWidget* parent) : QTreeWidget(parent)
{
    RegisterAutoInfoResources();
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The built-in bars stay hidden, but the vertical one still holds the scroll position, and its
    // valueChanged signal moves the thumb of m_bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves arrive only while a button is held and the hover icon would not
    // appear.
    setMouseTracking(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->resizeSection(0, 200);
    header()->resizeSection(1, kIconColumnWidth);
    setItemDelegate(new CQVXKeywordDelegate(this));

    m_deleteIcon = LoadUiIcon(kDeleteIcon, kIconSize, kIconSize);
    m_deletePressedIcon = LoadUiIcon(kDeletePressedIcon, kIconSize, kIconSize);
    m_deleteHoverIcon = LoadUiIcon(kDeleteHoverIcon, kIconSize, kIconSize);

    m_bar = new CScrollBarBase();
    m_bar->m_nKind = CScrollBarBase::KIND_VERTICAL;
    m_bar->m_pBound = this;
    // Given a parent, the bar becomes the list's sibling, so it can stand outside the list's own
    // area.
    m_bar->Create(parent ? parent : this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_bar, [this] {
        if (m_bar)
            m_bar->UpdateThumb();
    });
}

CQVXAutoKeywordList::~CQVXAutoKeywordList()
{
    // A bar that is the list's child is destroyed with it; a sibling belongs to the parent and
    // would outlive the list.
    if (m_bar && m_bar->parentWidget() != this)
        delete m_bar;
}

void CQVXAutoKeywordList::SetKeywords(const QStringList& keywords)
{
    clear();
    // Both indexes refer to the old rows and would mark unrelated new ones.
    m_hotRow = -1;
    m_pressedRow = -1;
    for (const QString& keyword : keywords) {
        auto* item = new QTreeWidgetItem(this, QStringList{keyword});
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    }
    UpdateListBar();
    FitTextColumn();
}

QStringList CQVXAutoKeywordList::GetKeywords() const
{
    QStringList keywords;
    for (int i = 0; i < topLevelItemCount(); ++i)
        keywords.append(topLevelItem(i)->text(0));
    return keywords;
}

void CQVXAutoKeywordList::AppendKeyword(const QString& keyword)
{
    auto* item = new QTreeWidgetItem(this, QStringList{keyword});
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    UpdateListBar();
}

void CQVXAutoKeywordList::SetKeyword(int row, const QString& keyword)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(0, keyword);
}

void CQVXAutoKeywordList::RemoveKeyword(int row)
{
    // Taking the item hands over its ownership, hence the delete; a row out of range yields null,
    // which delete ignores.
    delete takeTopLevelItem(row);
    m_hotRow = -1;
    m_pressedRow = -1;
    UpdateListBar();
}

int CQVXAutoKeywordList::GetSelectedRow() const
{
    const QList<QTreeWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : indexOfTopLevelItem(chosen.first());
}

// Finds the row whose icon is under the point, or -1. The icon is measured from the right edge of
// the two joined cells: a row 200 wide from x 0 has it at x 182 to 198, and at 1 to 17 below the
// row's top.
int CQVXAutoKeywordList::IconRowAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return -1;
    const QRect row = visualRect(model()->index(index.row(), 0)).united(visualRect(model()->index(index.row(), 1)));
    const int right = row.left() + row.width();
    const bool inside = point.x() >= right - 18 && point.x() < right - 1 && point.y() >= row.top() + 1
                        && point.y() < row.top() + 18;
    return inside ? index.row() : -1;
}

// Tests the 17-pixel square that the delegate paints, measured from the left of the icon cell. The
// row is written only on a hit, and a null pointer is allowed.
bool CQVXAutoKeywordList::IsOnDeleteIcon(const QPoint& point, int* row) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || index.column() != 1)
        return false;
    const QRect cell = visualRect(index);
    const bool inside = point.x() >= cell.left() && point.x() < cell.left() + kIconSize
                        && point.y() >= cell.top() + 1 && point.y() < cell.top() + 18;
    if (inside && row)
        *row = index.row();
    return inside;
}

// Hover needs the button up. With it down, only the row where the press began shows the pressed
// icon, so dragging onto another row's icon leaves that one normal.
int CQVXAutoKeywordList::ChooseDeleteIcon(int row, bool cursorOver, bool buttonDown) const
{
    if (cursorOver && !buttonDown)
        return kDeleteHoverIcon;
    if (cursorOver && row == m_pressedRow)
        return kDeletePressedIcon;
    return kDeleteIcon;
}

void CQVXAutoKeywordList::FitTextColumn()
{
    header()->resizeSection(0, std::max(0, viewport()->width() - kIconColumnWidth));
}

void CQVXAutoKeywordList::EditSelected()
{
    const int row = GetSelectedRow();
    if (row >= 0)
        editItem(topLevelItem(row), 0);
}

void CQVXAutoKeywordList::RedrawRow(int row)
{
    // Callers pass -1 for no row, which ends here.
    if (row < 0 || row >= topLevelItemCount())
        return;
    const QRect r = visualRect(model()->index(row, 0)).united(visualRect(model()->index(row, 1)));
    viewport()->update(r);
}

void CQVXAutoKeywordList::UpdateListBar()
{
    const bool show = topLevelItemCount() * kRowHeight > height();
    // The width changes only when the bar's state does; otherwise each added row would narrow the
    // list again.
    if (show == m_barShown)
        return;
    // Set before the resize, because resizeEvent calls PlaceListBar, which reads it.
    m_barShown = show;
    resize(width() + (show ? -CScrollBarBase::THICKNESS : CScrollBarBase::THICKNESS), height());
    if (m_bar)
        m_bar->setVisible(show);
    PlaceListBar();
}

void CQVXAutoKeywordList::PlaceListBar()
{
    if (!m_bar)
        return;
    // Only a sibling shares the list's coordinates. A list at x 10 and 180 wide puts the bar at x
    // 190.
    if (m_bar->parentWidget() == parentWidget())
        m_bar->setGeometry(x() + width(), y(), CScrollBarBase::THICKNESS, height());
    if (m_barShown)
        m_bar->UpdateThumb();
}

void CQVXAutoKeywordList::keyPressEvent(QKeyEvent* event)
{
    // Handled here so that the text column is edited even when the current cell is in the icon
    // column, which has no editor.
    if (event->key() == Qt::Key_F2) {
        EditSelected();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CQVXAutoKeywordList::mouseMoveEvent(QMouseEvent* event)
{
    m_tracking = true;
    m_cursor = event->position().toPoint();
    // Taken from the event rather than from earlier presses, so a release that did not reach the
    // list is corrected at the next move.
    m_buttonDown = event->buttons() & Qt::LeftButton;
    if (!m_buttonDown)
        m_pressedRow = -1;
    const int hot = IconRowAt(m_cursor);
    if (hot != m_hotRow) {
        // The row left behind is repainted to drop its hover icon, then the row now under the
        // cursor.
        RedrawRow(m_hotRow);
        m_hotRow = hot;
    }
    RedrawRow(hot);
    QTreeWidget::mouseMoveEvent(event);
}

void CQVXAutoKeywordList::mousePressEvent(QMouseEvent* event)
{
    // A press can come without a move before it, so the cursor is recorded here too.
    m_cursor = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_buttonDown = true;
        const int row = IconRowAt(m_cursor);
        if (row >= 0) {
            m_pressedRow = row;
            RedrawRow(row);
        }
    }
    QTreeWidget::mousePressEvent(event);
}

void CQVXAutoKeywordList::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_buttonDown = false;
    // The pressed row is redrawn and forgotten before the owner is told, since onClicked may
    // remove rows and shift the indexes.
    RedrawRow(m_pressedRow);
    m_pressedRow = -1;
    if (onClicked)
        onClicked(event->position().toPoint());
}

void CQVXAutoKeywordList::leaveEvent(QEvent* event)
{
    m_tracking = false;
    m_hotRow = -1;
    // This point lies outside each icon, so the full repaint shows them all in the normal state.
    m_cursor = QPoint(-1, -1);
    viewport()->update();
    QTreeWidget::leaveEvent(event);
}

void CQVXAutoKeywordList::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // The viewport's width has changed, so the text column takes up the difference and the icons
    // stay at the right.
    FitTextColumn();
    PlaceListBar();
}

void CQVXAutoKeywordList::moveEvent(QMoveEvent* event)
{
    QTreeWidget::moveEvent(event);
    // A sibling bar does not move with the list by itself.
    PlaceListBar();
}
