/*
 * Adds a one-entry context menu to the shared folder tree and makes the new folder it offers.
 * ShowContextMenu finds the item, OnNewShellFolder asks for a name, and CreateFolderFromInput
 * checks the name, makes the folder and selects it.
 */
#include "dialogs/CFolderTreeCtrl.h"

#include "dialogs/CDialogInput.h"
#include "dialogs/DialogSupport.h"

#include "foundation/ProgramMessages.h"
#include "ui/UiServices.h"

#include "shared/PathUtilities.h"

#include <QFileInfo>
#include <QMenu>

CFolderTreeCtrl::CFolderTreeCtrl(QWidget* parent) : CKD_FolderTreeCtrl(parent) {}

void CFolderTreeCtrl::ShowContextMenu(QWidget*, POINT point)
{
    QModelIndex item;
    QPoint at;
    // A point of (-1, -1) is the Windows sign for a menu opened by keyboard: the current item is
    // used and the menu opens just below its row. Other points are taken in viewport coordinates.
    if (point.x == -1 && point.y == -1) {
        item = currentIndex();
        const QRect r = visualRect(item);
        at = viewport()->mapToGlobal(QPoint(r.left(), r.bottom() + 2));
    } else {
        item = indexAt(QPoint(point.x, point.y));
        at = viewport()->mapToGlobal(QPoint(point.x, point.y));
    }
    if (!item.isValid() || GetItemPath(item).isEmpty())
        return;
    QMenu menu(this);
    QAction* newFolder = menu.addAction(GetDialogMessage(kMsgFileNewFolder));
    // The menu runs its own event loop, in which the tree may change. A persistent index follows
    // its item or becomes invalid, where a plain one could go stale.
    const QPersistentModelIndex kept(item);
    if (menu.exec(at) == newFolder && kept.isValid())
        OnNewShellFolder(kept);
}

void CFolderTreeCtrl::OnNewShellFolder(const QModelIndex& item)
{
    CDialogInput input(GetDialogMessage(kMsgFileNewFolder), QString(), nullptr, this);
    input.m_strOkText = GetDialogMessage(kMsgEffectInputOk);
    input.m_strCancelText = GetDialogMessage(kMsgEffectInputCancel);
    if (input.DoModal() != IDOK)
        return;
    CreateFolderFromInput(GetItemPath(item), input.m_strResult);
}

int CFolderTreeCtrl::CreateFolderFromInput(const QString& folder, const QString& entered)
{
    qsizetype start = 0;
    while (start < entered.size() && entered.at(start).isSpace())
        ++start;
    const QString name = entered.mid(start);
    // The first failing test decides, and the name is judged before the disk is touched. A name
    // such as ".." holds no forbidden character but is refused because it exists. The link test
    // catches a link with a missing target, for which exists() is false.
    int refusal = 0;
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    // For the root "/" no second separator is added: "Photos" gives "/Photos".
    const QString path = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    if (name.isEmpty())
        refusal = kMsgFileEnterFolderName;
    else if (std::any_of(name.begin(), name.end(), [](QChar c) { return kForbidden.contains(c); }))
        refusal = kMsgFileFolderNameCannotHold;
    else if (!IsFolderWritable(folder))
        refusal = kMsgFileFolderCannotWritten;
    else if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        refusal = kMsgFileFileOrFolderName;
    else if (!CreateFolderTree(path))
        refusal = kMsgFileFolderCannotMade;
    if (refusal) {
        ShowDialogMessageBox(refusal);
        return refusal;
    }
    Refresh();
    SelectPath(path, true);
    return 0;
}
