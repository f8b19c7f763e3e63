/*
 * Runs a combo box of output folders with a button to create one and a button to delete one. Item
 * 0 is the root, item 1 the Favorite folder, and the subfolders follow from item 2; the deletion
 * rules rest on this order. Fill loads the list, and the two buttons change the disk first and the
 * list only after that succeeded.
 */
#include "dialogs/project/CQVXOutputCategoryList.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/project/OutputCategoryRules.h"
#include "foundation/FolderOperations.h"
#include "foundation/ProgramMessages.h"
#include "shared/PathUtilities.h"
#include "ui/ControlIds.h"
#include "ui/CQVXIconButton.h"
#include "ui/UiResources.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QFileInfo>

#include <utility>

// Outside any namespace: the resource initialiser is declared where the
// macro stands.
static void InitOutputResources()
{
    // The static local makes this run once, however many lists are created. Q_INIT_RESOURCE is
    // needed for resources in a static library, which the linker may otherwise leave out.
    static const bool done = [] {
        Q_INIT_RESOURCE(DialogsOutputResources);
        return true;
    }();
    (void)done;
}

namespace {

constexpr int kIconSize = 18;

void SetIcons(CQVXIconButton* button, UINT normal, UINT pressed, UINT disabled, UINT hover)
{
    button->m_nIconWidth = kIconSize;
    button->m_nIconHeight = kIconSize;
    button->m_hIconNormal = LoadUiIcon(normal, kIconSize, kIconSize);
    button->m_hIconPressed = LoadUiIcon(pressed, kIconSize, kIconSize);
    button->m_hIconDisabled = LoadUiIcon(disabled, kIconSize, kIconSize);
    button->m_hIconHover = LoadUiIcon(hover, kIconSize, kIconSize);
    button->m_crBackground = 0xF0F0F0;
    button->setFixedSize(kIconSize, kIconSize);
}

int AskYesNo(const QString& text)
{
    IUiServices* services = GetUiServices();
    // Without UI services the answer is no, so nothing is deleted unasked.
    return services ? services->ShowMessageText(text, MB_YESNO) : IDNO;
}

} // namespace

CQVXOutputCategoryList::CQVXOutputCategoryList(QWidget* owner, const TOutputCategoryTexts& texts, QString root,
                                               AskText askText)
    : QObject(owner), m_owner(owner), m_texts(texts), m_root(std::move(root)), m_askText(std::move(askText)),
      m_combo(new QComboBox(owner)), m_new(new CQVXIconButton(owner)), m_delete(new CQVXIconButton(owner))
{
    InitOutputResources();
    SetDlgCtrlID(m_combo, 1037);
    SetDlgCtrlID(m_new, 1038);
    SetDlgCtrlID(m_delete, 1036);
    SetIcons(m_new, 828, 831, 829, 830);
    SetIcons(m_delete, 824, 827, 825, 826);
    // The activated signal comes only from the user's choice, not from setCurrentIndex; code that
    // moves the selection must call OnCategoryChanged itself.
    connect(m_combo, &QComboBox::activated, this, [this] { OnCategoryChanged(); });
    connect(m_new, &QAbstractButton::clicked, this, [this] { OnNewFolder(); });
    connect(m_delete, &QAbstractButton::clicked, this, [this] { OnDeleteFolder(); });
}

QString CQVXOutputCategoryList::Text(int number) const
{
    return GetDialogMessage(number);
}

void CQVXOutputCategoryList::Fill(const QString& startFolder)
{
    m_combo->clear();
    QStringList items{Text(m_texts.rootItem), Text(m_texts.favoriteItem)};
    items += CategorySubfolders(m_root);
    m_combo->addItems(items);
    m_combo->setCurrentIndex(StartCategoryItem(m_root, startFolder, items));
    // The rule holds from the start: the root and the Favorite folder are
    // never offered for deletion.
    OnCategoryChanged();
}

void CQVXOutputCategoryList::PlaceButtons()
{
    const QRect list = m_combo->geometry();
    // The icons are 18 pixels wide, so offsets 15 and 43 leave 10 pixels between the buttons (43 -
    // 15 - 18). Call this again whenever the combo box has moved or been resized.
    m_new->move(list.x() + list.width() + 15, list.y());
    m_delete->move(list.x() + list.width() + 43, list.y());
}

int CQVXOutputCategoryList::CurrentItem() const
{
    return m_combo->currentIndex();
}

QString CQVXOutputCategoryList::CurrentText() const
{
    return m_combo->currentText();
}

QString CQVXOutputCategoryList::CurrentFolder() const
{
    // An empty combo box has index -1 and gives an empty path.
    return CurrentItem() < 0 ? QString() : CategoryFolder(m_root, CurrentItem(), CurrentText());
}

void CQVXOutputCategoryList::OnCategoryChanged()
{
    m_delete->setEnabled(CurrentItem() >= 2
                         && IsDeletableCategory(CurrentText(), Text(m_texts.rootItem), Text(m_texts.favoriteItem)));
}

void CQVXOutputCategoryList::OnNewFolder()
{
    QString name;
    if (!m_askText || !m_askText(m_texts.newCaption, m_texts.okText, m_texts.cancelText, &name))
        return;
    // A refused name and a path that cannot be joined both end as an empty path and share one
    // message.
    const QString path = IsValidCategoryName(name) ? JoinUnderRoot(m_root, name) : QString();
    if (path.isEmpty()) {
        ShowDialogMessageBox(kMsgNameRefused);
        return;
    }
    // Also true for a plain file of that name, which would stand in the folder's way.
    if (QFileInfo::exists(path)) {
        ShowDialogMessageBox(m_texts.exists, {name});
        return;
    }
    if (!CreateFolderTree(path)) {
        ShowDialogMessageBox(m_texts.createFailed, {name});
        return;
    }
    // Added at the end and selected there, so the existing item positions do not shift.
    m_combo->addItem(name);
    m_combo->setCurrentIndex(m_combo->count() - 1);
    m_foldersChanged = true;
    OnCategoryChanged();
}

void CQVXOutputCategoryList::OnDeleteFolder()
{
    // Name and position are read once, before the question, so the folder asked about is the one
    // deleted and removed from the list. The button's rule is checked again here, so it does not
    // depend on the button's state alone.
    const QString name = CurrentText();
    const int item = CurrentItem();
    if (name.isEmpty() || item < 2
        || !IsDeletableCategory(name, Text(m_texts.rootItem), Text(m_texts.favoriteItem)))
        return;
    const QString path = CategoryFolder(m_root, item, name);
    // Compares paths as well as names, ignoring case, so an entry that leads to the Favorite
    // folder in other letter case is not deleted.
    if (path.isEmpty()
        || path.compare(CategoryFolder(m_root, 1, QString()), Qt::CaseInsensitive) == 0)
        return;
    if (AskYesNo(FormatText(Text(m_texts.deleteQuestion), {name})) != IDYES)
        return;
    if (!DeleteFolderRecursive(path)) {
        ShowDialogMessageBox(m_texts.deleteFailed, {name});
        return;
    }
    m_combo->removeItem(item);
    // Back to the root, for which OnCategoryChanged then disables the delete button.
    m_combo->setCurrentIndex(0);
    OnCategoryChanged();
    // Told last, when the folder is gone from both disk and list; the path is only a name by then.
    if (onFolderDeleted)
        onFolderDeleted(path);
}
