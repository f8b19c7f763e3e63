#include "shared/widgets/CKD_FolderTreeModel.h"

#include "shared/FileTree.h"

#include "platform/LogicalCompare.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

constexpr QDir::Filters kFolderFilter = QDir::Dirs | QDir::NoDotAndDotDot;

bool HasSubfolders(const QString& path)
{
    // Stops at the first match, so a folder with thousands of sub-folders costs no more than one
    // with a single sub-folder.
    return QDirIterator(path, kFolderFilter).hasNext();
}

// Filesystems whose folders count a link for each folder inside them (two
// for an empty one, one more for each folder in it).
bool CountsSubfolderLinks(const QString& folder, dev_t* device)
{
    struct stat info{};
    struct statfs system{};
    const QByteArray name = QFile::encodeName(folder);
    if (::stat(name.constData(), &info) != 0 || ::statfs(name.constData(), &system) != 0)
        return false;
    *device = info.st_dev;
    constexpr long kExt = 0xEF53;
    constexpr long kTmpfs = 0x01021994;
    constexpr long kXfs = 0x58465342;
    return system.f_type == kExt || system.f_type == kTmpfs || system.f_type == kXfs;
}

// A folder in a folder whose filesystem counts links (`device` set): a
// count of two says in one status read that it holds no folder at all, the
// common case, without opening it. Others are listed, since the folders they
// hold may all be hidden ones, which the tree does not show.
bool HasSubfoldersInside(const QString& path, const std::optional<dev_t>& device)
{
    struct stat info{};
    if (device && ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_dev == *device && info.st_nlink == 2)
        return false;
    return HasSubfolders(path);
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
    return NewFolderItem(path, name, HasSubfolders(path));
}

QStandardItem* CKD_FolderTreeModel::NewFolderItem(const QString& path, const QString& name, bool subfolders) const
{
    static const QIcon folderIcon = QFileIconProvider().icon(QFileIconProvider::Folder);
    auto* item = new QStandardItem(folderIcon, name);
    item->setData(path, PathRole);
    item->setData(false, ListedRole);
    item->setData(subfolders, HasSubfoldersRole);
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
    item->setData(true, ListedRole);
    const QString path = PathOf(item);
    QStringList names;
    for (const QString& name : QDir(path).entryList(kFolderFilter))
        names.append(name);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return StrCmpLogicalW(a, b) < 0; });
    dev_t counted = 0;
    const std::optional<dev_t> device =
        CountsSubfolderLinks(path, &counted) ? std::optional<dev_t>(counted) : std::nullopt;
    QList<QStandardItem*> rows;
    for (const QString& name : names) {
        const QString child = JoinEntryName(path, name);
        rows.append(NewFolderItem(child, name, HasSubfoldersInside(child, device)));
    }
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
