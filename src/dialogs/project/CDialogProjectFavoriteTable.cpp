/*
 * Keeps the favourite books in memory and mirrors them row for row in a two-column list, so a
 * row's index is also the index of its favourite. Loading replaces the whole set; SetFavorite,
 * deleting and moving change the set first and then let RefreshRows rewrite the rows. Those
 * changes reach the file only through SaveFavorites, which uses the path LoadFavorites stored, so
 * a load has to come first. Register, change and select are only checked here and then passed to
 * the callbacks.
 */
#include "dialogs/project/CDialogProjectFavoriteTable.h"

#include "dialogs/DialogSupport.h"

#include "definitions/DefinitionServices.h"
#include "foundation/ProgramMessages.h"
#include "ui/CQVXFavoriteListCtrl.h"
#include "ui/UiServices.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

CDialogProjectFavoriteTable::CDialogProjectFavoriteTable(QWidget* parent) : QWidget(parent)
{
    resize(667, 438);
    const auto makeButton = [this](int text, auto handler) {
        auto* button = new QPushButton(GetDialogMessage(text), this);
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        return button;
    };
    m_register = makeButton(kMsgNewBookAdd, &CDialogProjectFavoriteTable::OnRegister);
    m_change = makeButton(kMsgNewBookChange, &CDialogProjectFavoriteTable::OnChange);
    m_delete = makeButton(kMsgNewBookDelete, &CDialogProjectFavoriteTable::OnDelete);
    m_up = makeButton(kMsgNewBookMoveUp, &CDialogProjectFavoriteTable::OnMoveUp);
    m_down = makeButton(kMsgNewBookMoveDown, &CDialogProjectFavoriteTable::OnMoveDown);
    m_select = makeButton(kMsgNewBookSelect, &CDialogProjectFavoriteTable::OnSelect);
    auto* nameTitle = new QLabel(GetDialogMessage(kMsgNewBookName), this);
    auto* productTitle = new QLabel(GetDialogMessage(kMsgNewBookProduct), this);
    m_list = new CQVXFavoriteListCtrl(this);
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    nameTitle->setGeometry(20, 20, 230, 13);
    productTitle->setGeometry(250, 20, 300, 13);
    m_list->setGeometry(20, 38, 627, 300);
    const int scrollWidth = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_list->setColumnWidth(0, 230);
    // The second column gets what the first column and one scroll bar leave of the viewport: 600
    // wide with a bar of 16 gives 354. The clamp keeps a narrow viewport from producing a negative
    // width.
    m_list->setColumnWidth(1, std::max(0, m_list->viewport()->width() - 230 - scrollWidth));
    QPushButton* buttons[6] = {m_register, m_change, m_delete, m_up, m_down, m_select};
    for (int i = 0; i < 6; ++i)
        buttons[i]->setGeometry(20 + 105 * i, 356, 100, 26);
    ApplyDialogFont(this, GetDialogFont());
}

void CDialogProjectFavoriteTable::OnInitDialog() { LoadFavorites(); }

void CDialogProjectFavoriteTable::LoadFavorites()
{
    m_filePath = GetFavoriteBookFilePath();
    m_favorites = ReadFavoriteBookFile(m_filePath);
    // Dropping the rows also drops the selection, which would otherwise stay on whichever
    // favourite now has that index.
    m_list->clear();
    RefreshRows();
}

bool CDialogProjectFavoriteTable::SaveFavorites()
{
    if (WriteFavoriteBookFile(m_filePath, m_favorites))
        return true;
    ShowDialogMessageBox(kMsgWriteFailed, {m_filePath});
    return false;
}

QString CDialogProjectFavoriteTable::ProductText(const _tagFavorite& favorite)
{
    // Size, page count and finish may be empty, meaning any, and then show a text saying so. The
    // book type has no such replacement.
    const auto part = [](const QString& text, int missing) {
        return text.isEmpty() ? GetDialogMessage(missing) : ResolveDefinitionText(text);
    };
    const QString gap = QStringLiteral("  ");
    return ResolveDefinitionText(favorite.DispBookType) + gap + part(favorite.DispPageSize, kMsgNewBookAnySize) + gap +
           part(favorite.DispPageNum, kMsgNewBookAnyPageCount) + gap + part(favorite.DispFinish, kMsgNewBookAnyFinish);
}

void CDialogProjectFavoriteTable::UpdateButtons()
{
    // Only the number of favourites counts here, not the selection, so the handlers test the
    // selected row themselves. Register stays enabled at the limit so that OnRegister can explain
    // the refusal.
    const size_t count = m_favorites.size();
    m_up->setEnabled(count >= 2);
    m_down->setEnabled(count >= 2);
    m_change->setEnabled(count >= 1);
    m_delete->setEnabled(count >= 1);
    m_select->setEnabled(count >= 1);
    m_register->setEnabled(true);
}

// Rows before `from` must already be right. Deleting row 1 of 4 removes the last row and rewrites
// rows 1 and 2; items are reused, so the selection stays with the position and not with the
// favourite.
void CDialogProjectFavoriteTable::RefreshRows(int from)
{
    UpdateButtons();
    // A taken item belongs to the caller, hence the delete.
    while (m_list->topLevelItemCount() > int(m_favorites.size()))
        delete m_list->takeTopLevelItem(m_list->topLevelItemCount() - 1);
    for (int i = std::max(0, from); i < int(m_favorites.size()); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (!item) {
            item = new QTreeWidgetItem;
            m_list->addTopLevelItem(item);
        }
        item->setText(0, m_favorites[size_t(i)]->Name);
        item->setText(1, ProductText(*m_favorites[size_t(i)]));
    }
}

int CDialogProjectFavoriteTable::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

void CDialogProjectFavoriteTable::SelectRow(int row)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    m_list->setCurrentItem(item);
    item->setSelected(true);
    m_list->scrollToItem(item);
}

// With 3 favourites, index 1 replaces the second, while index 3 or -1 appends a fourth. The row
// concerned ends up selected; null changes nothing.
void CDialogProjectFavoriteTable::SetFavorite(std::unique_ptr<_tagFavorite> favorite, int index)
{
    if (!favorite)
        return;
    int row = index;
    if (index >= 0 && index < int(m_favorites.size())) {
        m_favorites[size_t(index)] = std::move(favorite);
    } else {
        m_favorites.push_back(std::move(favorite));
        row = int(m_favorites.size()) - 1;
    }
    RefreshRows();
    SelectRow(row);
}

int CDialogProjectFavoriteTable::GetSelectedFavorite(_tagFavorite* favorite) const
{
    const int row = SelectedRow();
    if (row < 0 || row >= int(m_favorites.size()))
        return -1;
    if (favorite)
        *favorite = *m_favorites[size_t(row)];
    return row;
}

void CDialogProjectFavoriteTable::OnRegister()
{
    // The hundredth favourite can still be registered, the next one is refused.
    if (m_favorites.size() < size_t(kMaxFavorites)) {
        if (onRegister)
            onRegister();
    } else if (IUiServices* services = GetUiServices()) {
        services->ShowMessage(kMsgNoMoreFavoritesCan, MB_OK);
    }
}

void CDialogProjectFavoriteTable::OnChange()
{
    if (SelectedRow() >= 0 && onChange)
        onChange();
}

void CDialogProjectFavoriteTable::OnSelect()
{
    if (SelectedRow() >= 0 && onSelect)
        onSelect();
}

void CDialogProjectFavoriteTable::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    IUiServices* services = GetUiServices();
    // Without services nobody can confirm, so nothing is deleted.
    if (!services || services->ShowMessage(kMsgNewBookDeleteFavorite, MB_YESNO) != IDYES)
        return;
    m_favorites.erase(m_favorites.begin() + row);
    RefreshRows(row);
    // The selection stays at the same index, or moves to the new last row: deleting row 2 of rows
    // 0 to 2 selects row 1.
    if (!m_favorites.empty())
        SelectRow(std::min(row, int(m_favorites.size()) - 1));
}

void CDialogProjectFavoriteTable::OnMoveUp()
{
    const int row = SelectedRow();
    // Covers both no selection (-1) and the top row, which has nothing above it.
    if (row <= 0)
        return;
    std::swap(m_favorites[size_t(row)], m_favorites[size_t(row - 1)]);
    RefreshRows(row - 1);
    SelectRow(row - 1);
}

void CDialogProjectFavoriteTable::OnMoveDown()
{
    const int row = SelectedRow();
    if (row < 0 || row + 1 >= int(m_favorites.size()))
        return;
    std::swap(m_favorites[size_t(row)], m_favorites[size_t(row + 1)]);
    // Only two rows differ after the swap; the rows above them are left alone.
    RefreshRows(row);
    SelectRow(row + 1);
}
