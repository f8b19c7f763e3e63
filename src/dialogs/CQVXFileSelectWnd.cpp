/*
 * Builds the two columns in a splitter and keeps their widths as the window changes size. Requests
 * for a folder go straight to the views: ShowFolder to the thumbnails, SelectFolderInTree to the
 * tree. resizeEvent divides the width itself, with the help of the size kept from the previous
 * resize.
 */
#include "dialogs/CQVXFileSelectWnd.h"

#include "dialogs/CFolderTreeCtrl.h"
#include "dialogs/CQVXFileSelectThumb.h"
#include "dialogs/CQVXFileSelectTree.h"
#include "dialogs/CQVXFileSplitterWnd.h"

#include <QResizeEvent>

CQVXFileSelectWnd::CQVXFileSelectWnd(IFileSelectHost* host, QWidget* parent) : CQVXFileSelectWnd(host, 0, parent) {}

CQVXFileSelectWnd::CQVXFileSelectWnd(IFileSelectHost* host, int mode, QWidget* parent)
    : QWidget(parent), m_splitter(new CQVXFileSplitterWnd(this)), m_mode(mode)
{
    m_treeView = new CQVXFileSelectTree(host, mode, m_splitter);
    m_thumbnailView = new CQVXFileSelectThumb(host, mode, m_splitter);
    m_splitter->addWidget(m_treeView);
    m_splitter->addWidget(m_thumbnailView);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // Both views exist before either is initialised, since selecting the start folder in the tree
    // can already make the host ask for thumbnails.
    m_treeView->OnInitialUpdate();
    m_thumbnailView->OnInitialUpdate();
}

void CQVXFileSelectWnd::ShowFolder(const QString& folder)
{
    m_thumbnailView->ShowFolder(folder);
}

void CQVXFileSelectWnd::SelectFolderInTree(const QString& folder)
{
    m_treeView->GetTree()->SelectPath(folder, true);
}

void CQVXFileSelectWnd::resizeEvent(QResizeEvent*)
{
    const QRect client = rect();
    if (client.width() == 0 && client.height() == 0)
        return;
    // The bar lies just left of the client, so the two columns share the
    // whole width.
    // Read before the splitter spreads the change over both columns itself.
    QList<int> sizes = m_splitter->sizes();
    const int bar = m_splitter->handleWidth();
    m_splitter->setGeometry(-bar, 0, client.width() + bar, client.height());
    // Without an earlier width the tree gets a third: 900 gives 300 and 600. Widening to 1000 then
    // gives the thumbnails 600 + 1000 - 900 = 700 and leaves the tree at 300.
    if (m_lastClient.isNull() || m_lastClient.width() == 0) {
        const int tree = client.width() / 3;
        m_splitter->setSizes({tree, client.width() - tree});
    } else {
        const int grown = sizes.value(1) + client.width() - m_lastClient.width();
        // When nothing would remain for the thumbnails, the splitter's own division stands.
        if (sizes.size() == 2 && grown > 0) {
            sizes[1] = grown;
            m_splitter->setSizes(sizes);
        }
    }
    m_lastClient = client;
}
