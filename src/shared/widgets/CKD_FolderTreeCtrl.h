#pragma once
// The folder tree of the folder pane: the user's special folders (home,
// Pictures, Music, Videos, Documents, Desktop) and the file-system root at the
// top, each opening into its sub-folders. On top of browsing it selects a
// folder by path (below the special folder that holds it, when asked to),
// takes files dropped on a folder (moved or copied there), and renames a
// folder on disk when its label is edited. Derived trees replace the drop
// callbacks and ShowContextMenu.
//
// All of it runs on the window's thread. The tree owns its model and its drop
// target.

#include "shared/widgets/CKD_DropTarget.h"

#include "platform/DragDrop.h"
#include "platform/WinTypes.h"

#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QTreeView>

class CKD_FolderTreeModel;
class QStandardItem;

class CKD_FolderTreeCtrl : public QTreeView {
public:
    explicit CKD_FolderTreeCtrl(QWidget* parent = nullptr);
    ~CKD_FolderTreeCtrl() override;

    // Fills the tree with its starting points; the special folders that do
    // not exist are left out.
    void Refresh();
    // The special folders in the order SelectPath tries them; the home folder
    // comes last, since it holds most of the others.
    static QStringList GetSpecialFolders();

    // Makes the tree accept files dragged onto its folders.
    bool RegisterDropTarget();

    // Selects the folder's item, opening the tree down to it. With
    // useSpecialFolders a folder inside a special folder is found below that
    // folder's item; otherwise (and when that fails) below the root. False when
    // the folder is not in the tree.
    bool SelectPath(const QString& path, bool useSpecialFolders);
    // The item of the folder below parent, listing folders on the way; null
    // when none. Folders listed only for the search are forgotten again when
    // it fails. With foldersOnly, children that are no existing folders are
    // passed over.
    QStandardItem* FindChildItemByPath(QStandardItem* parent, const QString& path, bool foldersOnly);

    QString GetItemPath(const QModelIndex& index) const;
    QString GetSelectedPath() const;
    // The item under a drag or a context menu; invalid when none.
    QModelIndex GetDropHighlightItem() const { return m_dropHighlight; }

    // Drop callbacks: window is the window the drag is over.
    virtual DROPEFFECT OnDragEnterFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point);
    virtual void OnDragLeaveFiles(QWidget* window);
    // Move within one file system and copy across file systems, unless Ctrl
    // (copy) or Shift (move) says otherwise; nothing away from a folder.
    virtual DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point);
    virtual bool OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point);
    virtual DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                                     DROPEFFECT allowedEffects, POINT point);
    // point in client coordinates; the base tree has no menu of its own.
    virtual void ShowContextMenu(QWidget* window, POINT point);

    // Renames the item's folder to the name in the same parent folder. An
    // empty name, one that is not a plain name or one that exists already
    // changes nothing; so does a rename that fails.
    bool RenameFolderItem(const QModelIndex& index, const QString& newName);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;

private:
    void SetDropHighlight(const QModelIndex& index);
    void SelectItem(QStandardItem* item);
    QStandardItem* ItemForPathBelow(QStandardItem* top, const QString& path);

    CKD_FolderTreeModel* m_model; // owned through the Qt parent
    CKD_DropTarget m_dropTarget;
    QPersistentModelIndex m_dropHighlight;
    QPersistentModelIndex m_editedIndex;
};
