#pragma once
// The folders of the folder tree: a few starting points at the top (the
// user's special folders and the file-system root), each listing its
// sub-folders the first time it is opened. Every item keeps the path of its
// folder; an item whose sub-folders have not been listed yet still shows that
// it can be opened when the folder has any.
//
// Hidden folders are left out. Listing is synchronous, on the thread of the
// view, and reads one folder at a time.

#include <QStandardItemModel>
#include <QString>

class CKD_FolderTreeModel : public QStandardItemModel {
public:
    static constexpr int PathRole = Qt::UserRole + 1;
    static constexpr int ListedRole = Qt::UserRole + 2;
    // Whether the folder had sub-folders when its item was made; painting
    // asks often, the disk is asked once.
    static constexpr int HasSubfoldersRole = Qt::UserRole + 3;

    explicit CKD_FolderTreeModel(QObject* parent = nullptr);

    // Empties the model and adds one top item per existing folder, in order.
    void SetTopFolders(const QStringList& folders);

    static QString PathOf(const QStandardItem* item);
    static bool IsListed(const QStandardItem* item);
    // Lists the item's sub-folders when that has not been done yet.
    void ListChildren(QStandardItem* item);
    // Forgets the listed sub-folders, to be listed again on the next opening.
    void ForgetChildren(QStandardItem* item);

    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QStandardItem* NewFolderItem(const QString& path, const QString& name) const;
    QStandardItem* NewFolderItem(const QString& path, const QString& name, bool subfolders) const;
};
