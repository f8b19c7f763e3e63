/*
 * Builds the tree one folder level at a time, keeping each folder's path and listing state in item
 * roles. The view asks hasChildren whether to draw an arrow and canFetchMore whether to call
 * fetchMore, which lists the level through ListChildren. ForgetChildren puts an item back into the
 * unlisted state, so the same path reads the disk afresh later.
 */
#include "shared/widgets/CKD_FolderTreeModel.h"

#include "shared/FileTree.h"

#include "platform/LogicalCompare.h"

#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr QDir::Filters kFolderFilter = QDir::Dirs | QDir::NoDotAndDotDot;

bool HasSubfolders(const QString& path)
{
    // Stops at the first match, so a folder with thousands of sub-folders costs no more than one
    // with a single sub-folder.
    return QDirIterator(path, kFolderFilter).hasNext();
}

QString DisplayNameOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // The root has no file name, so its label is the path itself.
    return name.isEmpty() ? path : name;
}

} // namespace

CKD_FolderTreeModel::CKD_FolderTreeModel(QObject* parent)
    : QStandardItemModel(parent)
{
}

QStandardItem* CKD_FolderTreeModel::NewFolderItem(const QString& path, const QString& name) const
{
    // Looked up once, for the first item made, and shared by the later ones.
    static const QIcon folderIcon = QFileIconProvider().icon(QFileIconProvider::Folder);
    auto* item = new QStandardItem(folderIcon, name);
    item->setData(path, PathRole);
    item->setData(false, ListedRole);
    item->setData(HasSubfolders(path), HasSubfoldersRole);
    return item;
}

void CKD_FolderTreeModel::SetTopFolders(const QStringList& folders)
{
    clear();
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir())
            continue;
        QStandardItem* item = NewFolderItem(folder, DisplayNameOf(folder));
        // The starting points are not folders of any folder shown here.
        item->setEditable(false);
        appendRow(item);
    }
}

QString CKD_FolderTreeModel::PathOf(const QStandardItem* item)
{
    return item ? item->data(PathRole).toString() : QString();
}

bool CKD_FolderTreeModel::IsListed(const QStandardItem* item)
{
    return item && item->data(ListedRole).toBool();
}

void CKD_FolderTreeModel::ListChildren(QStandardItem* item)
{
    if (!item || IsListed(item))
        return;
    // Set before the rows are added: the view may query the item during appendRow and must not
    // start a second listing. A folder that cannot be read also counts as listed, with no rows.
    item->setData(true, ListedRole);
    const QString path = PathOf(item);
    QStringList names;
    for (const QString& name : QDir(path).entryList(kFolderFilter))
        names.append(name);
    // Compares digits as numbers, so img2 comes before img10.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return StrCmpLogicalW(a, b) < 0; });
    QList<QStandardItem*> rows;
    for (const QString& name : names)
        rows.append(NewFolderItem(JoinEntryName(path, name), name));
    for (QStandardItem* row : rows)
        item->appendRow(row);
}

void CKD_FolderTreeModel::ForgetChildren(QStandardItem* item)
{
    if (!item)
        return;
    // This deletes the child items, so pointers to anything below this item are invalid
    // afterwards.
    if (item->rowCount() > 0)
        item->removeRows(0, item->rowCount());
    item->setData(false, ListedRole);
    // While the item is unlisted hasChildren answers from this role, so it is read from the disk
    // again.
    item->setData(HasSubfolders(PathOf(item)), HasSubfoldersRole);
}

bool CKD_FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    const QStandardItem* item = itemFromIndex(parent);
    // An invalid index stands for the top level, which has no item; the base class counts its
    // rows.
    if (!item || IsListed(item))
        return QStandardItemModel::hasChildren(parent);
    return item->data(HasSubfoldersRole).toBool();
}

bool CKD_FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const QStandardItem* item = itemFromIndex(parent);
    return item && !IsListed(item);
}

void CKD_FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    ListChildren(itemFromIndex(parent));
}
