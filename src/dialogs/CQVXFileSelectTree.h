#pragma once
// The tree column of the file-selection window: the folder tree, opened to
// the dialog's start folder. Choosing a folder makes it the dialog's folder,
// lists it and, by the dialog's settings, puts it into or clears the name
// field. Folders holding files of the dialog's patterns are shown bold, once
// the shared pool has looked into them.
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class CFolderTreeCtrl;
class IFileSelectHost;
class QModelIndex;

class CQVXFileSelectTree : public QWidget {
public:
    // host is not owned and outlives the view.
    CQVXFileSelectTree(IFileSelectHost* host, int mode, QWidget* parent = nullptr);

    void OnInitialUpdate();
    CFolderTreeCtrl* GetTree() const { return m_tree; }
    QString GetCurrentFolder() const { return m_currentFolder; }
    void OnSelectionChanged();
    // True when the folder holds a file matching the patterns.
    bool HoldsMatchingFile(const QString& folder) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void MarkChildren(const QModelIndex& parent);
    // holding: the rows under parent, with their folders, that hold a file
    // of the patterns.
    void ShowHoldingFolders(const QModelIndex& parent, const std::vector<std::pair<int, QString>>& holding);

    CFolderTreeCtrl* m_tree; // a child
    IFileSelectHost* m_host;
    QString m_currentFolder;
    QStringList m_patterns;
    QString m_startFolder;
    int m_mode = -1;
    int m_windowMode;
};
