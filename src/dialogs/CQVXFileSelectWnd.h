#pragma once
// The window the program's own file and folder choice dialogs embed: the
// folder tree on the left and the chosen folder's files as thumbnails on the
// right, in a splitter. The tree column starts at a third of the width;
// widening the window widens only the thumbnails. The mode tells the views
// which dialog they serve: 0 the file choice with thumbnails, 2 the
// organizer's pick (CQVXOrgAutoWnd), 3 the relink pick (CQVXRetryLinkWnd).
// The dialog is reached through IFileSelectHost.
#include <QRect>
#include <QWidget>

class CQVXFileSelectThumb;
class CQVXFileSelectTree;
class CQVXFileSplitterWnd;
class IFileSelectHost;

class CQVXFileSelectWnd : public QWidget {
public:
    // host is not owned and outlives the window.
    explicit CQVXFileSelectWnd(IFileSelectHost* host, QWidget* parent = nullptr);

    int GetMode() const { return m_mode; }
    void ShowFolder(const QString& folder);
    void SelectFolderInTree(const QString& folder);

    CQVXFileSplitterWnd* GetSplitter() const { return m_splitter; }
    CQVXFileSelectTree* GetTreeView() const { return m_treeView; }
    CQVXFileSelectThumb* GetThumbnailView() const { return m_thumbnailView; }

protected:
    CQVXFileSelectWnd(IFileSelectHost* host, int mode, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;

private:
    CQVXFileSplitterWnd* m_splitter;        // a child
    CQVXFileSelectTree* m_treeView;         // the splitter's child
    CQVXFileSelectThumb* m_thumbnailView;   // the splitter's child
    int m_mode = 0;
    QRect m_lastClient;
};
