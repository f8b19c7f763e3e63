/*
 * Turns paths into tree items and actions on items into work on disk. The constructor routes the
 * drop target's callbacks to virtual methods and fills the tree, but files are accepted only once
 * RegisterDropTarget has run. While a drag hovers, OnDragOverFiles keeps the row under it as the
 * drop highlight, and OnDropExFiles takes its destination from there, not from the drop point. A
 * rename passes from edit through commitData to RenameFolderItem, with m_editedIndex carrying the
 * item along. Searches list folders through the model as they descend and undo those listings on
 * failure.
 */
#include "shared/widgets/CKD_FolderTreeCtrl.h"

#include "shared/widgets/CKD_FolderTreeModel.h"

#include "shared/FileTree.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"

#include "platform/Geometry.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// The separator is added before comparing so that /home/ann2 does not count as inside /home/ann.
// For the root that would give a double slash, which no clean path starts with, hence the separate
// test.
bool IsSameOrInsideFolder(const QString& path, const QString& folder)
{
    return CompareFolderPaths(path, folder) == 0 || path.startsWith(QDir(folder).path() + kPathSeparator)
           || (folder == QStringLiteral("/") && path.startsWith(kPathSeparator));
}

// The file system an entry lives on; -1 when it cannot be read.
qint64 DeviceOf(const QString& path)
{
    struct stat info {};
    // stat follows symbolic links, so a linked folder counts as living where its target lives.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return qint64(info.st_dev);
}

} // namespace

CKD_FolderTreeCtrl::CKD_FolderTreeCtrl(QWidget* parent)
    : QTreeView(parent)
    , m_model(new CKD_FolderTreeModel(this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // These lambdas call virtual methods when the event comes, so overrides of a derived tree are
    // reached even though the base constructor installs the callbacks.
    m_dropTarget.m_onDragEnter = [this](QWidget* w, QStringList* f, DWORD k, POINT p) {
        return w ? OnDragEnterFiles(w, f, k, p) : DROPEFFECT_NONE;
    };
    m_dropTarget.m_onDragLeave = [this](QWidget* w) {
        if (w)
            OnDragLeaveFiles(w);
    };
    m_dropTarget.m_onDragOver = [this](QWidget* w, QStringList* f, DWORD k, POINT p) {
        return w ? OnDragOverFiles(w, f, k, p) : DROPEFFECT_NONE;
    };
    m_dropTarget.m_onDrop = [this](QWidget* w, QStringList* f, DROPEFFECT e, POINT p) {
        return w ? OnDropFiles(w, f, e, p) : false;
    };
    m_dropTarget.m_onDropEx = [this](QWidget* w, QStringList* f, DROPEFFECT e, DROPEFFECT a, POINT p) {
        return w ? OnDropExFiles(w, f, e, a, p) : DROPEFFECT_NONE;
    };
    Refresh();
}

CKD_FolderTreeCtrl::~CKD_FolderTreeCtrl()
{
    // The viewport still exists here: QTreeView, which owns it, is destroyed after this body and
    // the members.
    m_dropTarget.Revoke();
}

QStringList CKD_FolderTreeCtrl::GetSpecialFolders()
{
    QStringList folders;
    // The order matters twice: SelectPath takes the first folder that holds a path, and Refresh
    // expects home at the end.
    for (const auto location : {QStandardPaths::PicturesLocation, QStandardPaths::MusicLocation,
                                QStandardPaths::MoviesLocation, QStandardPaths::DocumentsLocation,
                                QStandardPaths::DesktopLocation, QStandardPaths::HomeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // Unset folders fall back to the home folder; it has a place of its own.
        if (!folder.isEmpty() && (location == QStandardPaths::HomeLocation || folder != QDir::homePath())
            && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

void CKD_FolderTreeCtrl::Refresh()
{
    // Home first, as file managers show it, then the others and the root.
    QStringList top = GetSpecialFolders();
    // Pictures, Documents, home becomes home, Pictures, Documents; the root is then added behind
    // them.
    if (!top.isEmpty() && top.back() == QDir::homePath())
        top.move(top.size() - 1, 0);
    top.append(QStringLiteral("/"));
    m_model->SetTopFolders(top);
    // Assigned directly, not through SetDropHighlight: the highlighted item went with the old
    // contents, so there are no colours to take back.
    m_dropHighlight = QPersistentModelIndex();
}

bool CKD_FolderTreeCtrl::RegisterDropTarget()
{
    return m_dropTarget.Register(viewport());
}

QString CKD_FolderTreeCtrl::GetItemPath(const QModelIndex& index) const
{
    // An invalid index has no item, and PathOf answers an empty path for that; callers test for
    // the empty path instead of the index.
    return CKD_FolderTreeModel::PathOf(m_model->itemFromIndex(index));
}

QString CKD_FolderTreeCtrl::GetSelectedPath() const
{
    return GetItemPath(currentIndex());
}

void CKD_FolderTreeCtrl::SelectItem(QStandardItem* item)
{
    const QModelIndex index = item->index();
    setCurrentIndex(index);
    // Only a folder opened for the first time is expanded; one that was listed before stays open
    // or closed as the user left it.
    if (!CKD_FolderTreeModel::IsListed(item)) {
        m_model->ListChildren(item);
        expand(index);
    }
    scrollTo(index);
}

// Searches depth first, following only the child whose path leads to the wanted one, so the cost
// is one listing per level.
QStandardItem* CKD_FolderTreeCtrl::FindChildItemByPath(QStandardItem* parent, const QString& path, bool foldersOnly)
{
    if (!parent)
        return nullptr;
    // Noted before listing, so that a failed search undoes only what this call listed. Folders the
    // user had opened keep their rows.
    const bool listedHere = !CKD_FolderTreeModel::IsListed(parent);
    m_model->ListChildren(parent);
    QStandardItem* found = nullptr;
    for (int row = 0; row < parent->rowCount() && !found; ++row) {
        QStandardItem* child = parent->child(row);
        const QString childPath = CKD_FolderTreeModel::PathOf(child);
        if (foldersOnly && !QFileInfo(childPath).isDir())
            continue;
        if (CompareFolderPaths(childPath, path) == 0)
            found = child;
        // Paths below a child start with its path, so only the child that
        // holds the path can lead to it; the others are not listed for nothing.
        else if (IsSameOrInsideFolder(path, childPath))
            found = FindChildItemByPath(child, path, foldersOnly);
    }
    if (!found && listedHere) {
        // Collapsed before the rows go, so that the item is not left open over an empty list. In a
        // failed search the deepest level is forgotten first, then each level above it.
        collapse(parent->index());
        m_model->ForgetChildren(parent);
    }
    return found;
}

QStandardItem* CKD_FolderTreeCtrl::ItemForPathBelow(QStandardItem* top, const QString& path)
{
    if (!top)
        return nullptr;
    // The search below looks at children only, so the top item itself has to be compared here.
    if (CompareFolderPaths(CKD_FolderTreeModel::PathOf(top), path) == 0)
        return top;
    QStandardItem* found = FindChildItemByPath(top, path, false);
    if (found) {
        // Open the way down so the selection shows.
        for (QStandardItem* up = found->parent(); up; up = up->parent())
            expand(up->index());
    }
    return found;
}

bool CKD_FolderTreeCtrl::SelectPath(const QString& path, bool useSpecialFolders)
{
    if (path.isEmpty())
        return false;
    QStandardItem* root = nullptr;
    QList<QStandardItem*> specialItems;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* top = m_model->item(row);
        if (CKD_FolderTreeModel::PathOf(top) == QStringLiteral("/"))
            root = top;
        else
            specialItems.append(top);
    }
    if (useSpecialFolders) {
        // The special folder itself, then the first special folder that holds
        // the path, in the order of GetSpecialFolders.
        for (const QString& folder : GetSpecialFolders()) {
            // This exact pass comes first because special folders can be nested. With Documents at
            // /home/ann/Documents and Desktop at /home/ann/Documents/Desktop, the holder search
            // alone would find the desktop below Documents instead of at its own top item.
            for (QStandardItem* top : specialItems) {
                if (CompareFolderPaths(CKD_FolderTreeModel::PathOf(top), folder) == 0
                    && CompareFolderPaths(folder, path) == 0) {
                    SelectItem(top);
                    return true;
                }
            }
        }
        for (const QString& folder : GetSpecialFolders()) {
            if (!IsSameOrInsideFolder(path, folder))
                continue;
            for (QStandardItem* top : specialItems) {
                if (CompareFolderPaths(CKD_FolderTreeModel::PathOf(top), folder) != 0)
                    continue;
                // A miss does not end the search: the next special folder that holds the path is
                // tried, and finally the root.
                if (QStandardItem* found = ItemForPathBelow(top, path)) {
                    SelectItem(found);
                    return true;
                }
            }
        }
    }
    // Cleaning turns /usr/../etc/ into /etc, a form that can be matched against the child paths
    // level by level.
    if (QStandardItem* found = ItemForPathBelow(root, QDir::cleanPath(path))) {
        SelectItem(found);
        return true;
    }
    return false;
}

void CKD_FolderTreeCtrl::SetDropHighlight(const QModelIndex& index)
{
    // A drag reports the same row again and again; returning early avoids rewriting its colours
    // each time.
    if (m_dropHighlight == index)
        return;
    if (QStandardItem* old = m_model->itemFromIndex(m_dropHighlight)) {
        // An empty value gives the item back to the view's default colours. If the old row was
        // removed meanwhile, the persistent index is invalid and this is skipped.
        old->setData(QVariant(), Qt::BackgroundRole);
        old->setData(QVariant(), Qt::ForegroundRole);
    }
    m_dropHighlight = index;
    if (QStandardItem* item = m_model->itemFromIndex(index)) {
        item->setData(palette().brush(QPalette::Highlight), Qt::BackgroundRole);
        item->setData(palette().brush(QPalette::HighlightedText), Qt::ForegroundRole);
    }
}

DROPEFFECT CKD_FolderTreeCtrl::OnDragEnterFiles(QWidget*, QStringList* files, DWORD, POINT)
{
    // A provisional answer, given before any folder is known; OnDragOverFiles decides between
    // moving and copying.
    return files && !files->isEmpty() ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

void CKD_FolderTreeCtrl::OnDragLeaveFiles(QWidget*)
{
    SetDropHighlight(QModelIndex());
}

DROPEFFECT CKD_FolderTreeCtrl::OnDragOverFiles(QWidget*, QStringList* files, DWORD keyState, POINT point)
{
    if (!files || files->isEmpty())
        return DROPEFFECT_NONE;
    const QModelIndex index = indexAt(ToQPoint(point));
    if (!index.isValid()) {
        // Clearing the highlight also clears the destination, so a drop beside the rows copies
        // nothing.
        SetDropHighlight(QModelIndex());
        return DROPEFFECT_NONE;
    }
    SetDropHighlight(index);
    const QString folder = GetItemPath(index);
    if (folder.isEmpty())
        return DROPEFFECT_NONE;
    // The first file decides for the whole list. An unreadable folder yields -1 and is treated
    // like another file system, where copying is the default.
    const qint64 device = DeviceOf(folder);
    // On the same file system only Ctrl matters, across file systems only Shift. With both held,
    // the first case copies and the second moves.
    if (device >= 0 && device == DeviceOf(files->front()))
        return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return (keyState & MK_SHIFT) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

bool CKD_FolderTreeCtrl::OnDropFiles(QWidget*, QStringList*, DROPEFFECT, POINT)
{
    // Declines the drop; the transfer is done in OnDropExFiles.
    return false;
}

DROPEFFECT CKD_FolderTreeCtrl::OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                                             DROPEFFECT, POINT)
{
    // Has to be read before OnDragLeaveFiles clears the highlight at the end.
    const QString folder = GetItemPath(m_dropHighlight);
    if (files && !folder.isEmpty() && (defaultEffect == DROPEFFECT_COPY || defaultEffect == DROPEFFECT_MOVE)) {
        // A file dropped on its own folder stays where it is; a name that is
        // taken gets a free one, since no one is there to ask about replacing.
        QStringList sources;
        for (const QString& file : *files) {
            if (CompareFolderPaths(GetFolderFromPath(file), folder) != 0)
                sources.append(file);
        }
        // Moves take this way too, with the third argument false. If every file already lies in
        // the folder, nothing is called.
        if (!sources.isEmpty())
            CopyFilesIntoFolder(sources, folder, defaultEffect == DROPEFFECT_COPY, true, true);
    }
    // Qt sends no leave event after a drop, so the highlight is taken back here.
    OnDragLeaveFiles(window);
    return defaultEffect;
}

// An override finds its folder through GetDropHighlightItem. The highlight is removed as soon as
// this returns, so a menu that needs it must block until it closes.
void CKD_FolderTreeCtrl::ShowContextMenu(QWidget*, POINT)
{
}

void CKD_FolderTreeCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    SetDropHighlight(index);
    ShowContextMenu(this, ToPOINT(event->pos()));
    SetDropHighlight(QModelIndex());
}

void CKD_FolderTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    // The right button leaves the selection alone; the menu follows.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

bool CKD_FolderTreeCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool editing = QTreeView::edit(index, trigger, event);
    // commitData receives just the editor widget, so the item is remembered here. The persistent
    // index follows the row if others are inserted or removed while the user types.
    if (editing)
        m_editedIndex = index;
    return editing;
}

// The view never takes the typed text itself: the label changes only when the
// folder on disk did.
void CKD_FolderTreeCtrl::commitData(QWidget* editor)
{
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && m_editedIndex.isValid())
        RenameFolderItem(m_editedIndex, line->text());
    // One edit allows one rename: another commit without a new edit finds an invalid index and
    // does nothing.
    m_editedIndex = QPersistentModelIndex();
}

bool CKD_FolderTreeCtrl::RenameFolderItem(const QModelIndex& index, const QString& newName)
{
    QStandardItem* item = m_model->itemFromIndex(index);
    // The top folders are not editable and are refused here, even when the call does not come from
    // the editor.
    if (!item || !item->isEditable() || newName.isEmpty())
        return false;
    const QString current = CKD_FolderTreeModel::PathOf(item);
    const QString newPath = JoinEntryName(GetFolderFromPath(current), newName);
    // The rename on disk stands last in the chain, so it runs only after the cheaper checks have
    // passed. An unchanged name ends here as well, because its path already exists.
    if (newPath.isEmpty() || newName.contains(QChar(0)) || QFileInfo::exists(newPath)
        || !RenameFilesShell({newPath}, {current}))
        return false;
    item->setText(newName);
    // Must be set before ForgetChildren, which checks the disk for sub-folders under the path
    // stored here.
    item->setData(newPath, CKD_FolderTreeModel::PathRole);
    // The sub-folders' paths changed with it.
    collapse(index);
    m_model->ForgetChildren(item);
    return true;
}
