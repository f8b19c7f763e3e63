/*
 * Keeps each row as a tree item that holds the name, with a combo box set as its widget that holds
 * the options and the value. Reading and selecting go through Combo, which turns a row index into
 * that box or null, so a row out of range reads as empty and changes nothing. A pick travels from
 * the box's activated signal to a message posted to the parent.
 */
#include "dialogs/project/CQVXPropertyGridCtrl.h"

#include "platform/AppMessage.h"

#include <QComboBox>
#include <QHeaderView>

CQVXPropertyGridCtrl::CQVXPropertyGridCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
}

int CQVXPropertyGridCtrl::AddProperty(const QString& name, const QStringList& options, int current)
{
    auto* item = new QTreeWidgetItem(this, QStringList{name});
    auto* combo = new QComboBox(this);
    combo->setEditable(false);
    combo->addItems(options);
    // With two options a current of 5 selects option 0; without options the index is -1 and the
    // value reads as empty.
    combo->setCurrentIndex(current >= 0 && current < options.size() ? current : (options.isEmpty() ? -1 : 0));
    setItemWidget(item, 1, combo);
    const int row = indexOfTopLevelItem(item);
    // Only what the user picks is a change; filling the row is not.
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo] {
        // The row is looked up by its box when the signal fires, so the index posted is the row's
        // position at that moment.
        for (int i = 0; i < topLevelItemCount(); ++i) {
            if (Combo(i) == combo && parent())
                PostAppMessage(parent(), WM_QVX_PROOFAREACHANGED, WPARAM(i), 0);
        }
    });
    return row;
}

QComboBox* CQVXPropertyGridCtrl::Combo(int row) const
{
    QTreeWidgetItem* item = topLevelItem(row);
    return item ? qobject_cast<QComboBox*>(itemWidget(item, 1)) : nullptr;
}

void CQVXPropertyGridCtrl::ShowProperty(int row, bool show)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setHidden(!show);
}

bool CQVXPropertyGridCtrl::IsPropertyShown(int row) const
{
    QTreeWidgetItem* item = topLevelItem(row);
    return item && !item->isHidden();
}

QString CQVXPropertyGridCtrl::GetPropertyName(int row) const
{
    QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(0) : QString();
}

QStringList CQVXPropertyGridCtrl::GetOptions(int row) const
{
    QStringList options;
    if (QComboBox* combo = Combo(row)) {
        for (int i = 0; i < combo->count(); ++i)
            options << combo->itemText(i);
    }
    return options;
}

QString CQVXPropertyGridCtrl::GetValue(int row) const
{
    QComboBox* combo = Combo(row);
    return combo ? combo->currentText() : QString();
}

void CQVXPropertyGridCtrl::SelectOption(int row, int option)
{
    QComboBox* combo = Combo(row);
    if (!combo || option < 0 || option >= combo->count())
        return;
    // setCurrentIndex does not raise activated, so the signal is emitted by hand; it goes out even
    // when the option was already current.
    combo->setCurrentIndex(option);
    emit combo->activated(option);
}

void CQVXPropertyGridCtrl::SetColumnTitles(const QString& left, const QString& right)
{
    setHeaderLabels({left, right});
    setHeaderHidden(false);
}

// The column titles stay, since clear() removes the items but not the header.
void CQVXPropertyGridCtrl::RemoveAll() { clear(); }
