/*
 * Shows the folder tree and passes a choice made in it on to the host. The constructor wires two
 * signals of the tree control: a change of the current item reaches OnSelectionChanged, and an
 * expansion reaches MarkChildren, which sets the fonts. OnInitialUpdate must follow, as it fetches
 * the patterns that the marking tests against.
 */
#include "dialogs/CQVXFileSelectTree.h"

#include "dialogs/CFolderTreeCtrl.h"
#include "dialogs/IFileSelectHost.h"

#include "shared/ShellFileOperations.h"

#include <QItemSelectionModel>
#include <QScrollBar>

CQVXFileSelectTree::CQVXFileSelectTree(IFileSelectHost* host, int mode, QWidget* parent)
    : QWidget(parent), m_tree(new CFolderTreeCtrl(this)), m_host(host), m_windowMode(mode)
{
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { OnSelectionChanged(); });
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex& index) { MarkChildren(index); });
}

void CQVXFileSelectTree::OnInitialUpdate()
{
    m_tree->RegisterDropTarget();
    m_mode = m_windowMode;
    if (m_host) {
        const TQVXFileSelectSettings settings = m_host->GetFileSelectSettings();
        m_patterns = settings.patterns;
        m_startFolder = settings.startFolder;
    }
    // The patterns are already stored here, because branches opened on the way to the start folder
    // are marked through the expanded signal.
    if (!m_startFolder.isEmpty())
        m_tree->SelectPath(m_startFolder, true);
    MarkChildren(QModelIndex());
    m_tree->horizontalScrollBar()->setValue(0);
}

bool CQVXFileSelectTree::HoldsMatchingFile(const QString& folder) const
{
    if (folder.isEmpty())
        return false;
    QStringList files;
    return ListFilesInFolder(folder, files, m_patterns, true, false) && !files.isEmpty();
}

// Each child with a path costs one folder listing, so deeper levels wait until they are expanded.
// An invalid parent stands for the top level. Bold is only set here, not taken away.
void CQVXFileSelectTree::MarkChildren(const QModelIndex& parent)
{
    QAbstractItemModel* model = m_tree->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex child = model->index(row, 0, parent);
        if (!HoldsMatchingFile(m_tree->GetItemPath(child)))
            continue;
        QFont bold = m_tree->font();
        bold.setBold(true);
        model->setData(child, bold, Qt::FontRole);
    }
}

void CQVXFileSelectTree::OnSelectionChanged()
{
    m_currentFolder = m_tree->GetItemPath(m_tree->currentIndex());
    if (!m_host)
        return;
    const TQVXFileSelectSettings settings = m_host->GetFileSelectSettings();
    m_host->SetCurrentFolder(m_currentFolder);
    m_host->ShowFolderThumbnails(m_currentFolder);
    // A folder choice wins over clearing; with neither set, the name stays as it is.
    if (settings.folderPick)
        m_host->SetNameText(m_currentFolder);
    else if (settings.clear)
        m_host->SetNameText(QString());
}

void CQVXFileSelectTree::resizeEvent(QResizeEvent*)
{
    m_tree->setGeometry(rect());
}
