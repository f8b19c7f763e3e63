/*
 * Fills the folder tree, hands each newly chosen folder to the host and marks folders that hold
 * matching files in bold. Expanding a node collects its children's paths in the window's thread, a
 * pool job lists those folders, and the hits come back as pairs of row and path. The pairs are
 * compared with the tree again before a font is set, because the tree may have changed in the
 * meantime. The patterns come from the host in OnInitialUpdate, and each job works on its own copy
 * of them.
 */
#include "dialogs/CQVXFileSelectTree.h"

#include "dialogs/CFolderTreeCtrl.h"
#include "dialogs/IFileSelectHost.h"

#include "shared/ShellFileOperations.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QThreadPool>

#include <utility>
#include <vector>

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
    // The settings are read before SelectPath, because selecting fires the signals connected in
    // the constructor, and MarkChildren hands m_patterns to its job.
    if (m_host) {
        const TQVXFileSelectSettings settings = m_host->GetFileSelectSettings();
        m_patterns = settings.patterns;
        m_startFolder = settings.startFolder;
    }
    if (!m_startFolder.isEmpty())
        m_tree->SelectPath(m_startFolder, true);
    // The invisible root sends no expanded signal, so the top-level folders are marked by this
    // direct call.
    MarkChildren(QModelIndex());
    m_tree->horizontalScrollBar()->setValue(0);
}

namespace {

bool FolderHoldsMatchingFile(const QString& folder, const QStringList& patterns)
{
    if (folder.isEmpty())
        return false;
    QStringList files;
    // A listing that fails counts as no match, just like an empty one.
    return ListFilesInFolder(folder, files, patterns, true, false) && !files.isEmpty();
}

} // namespace

bool CQVXFileSelectTree::HoldsMatchingFile(const QString& folder) const
{
    return FolderHoldsMatchingFile(folder, m_patterns);
}

void CQVXFileSelectTree::MarkChildren(const QModelIndex& parent)
{
    QAbstractItemModel* model = m_tree->model();
    QStringList folders;
    for (int row = 0; row < model->rowCount(parent); ++row)
        folders.append(m_tree->GetItemPath(model->index(row, 0, parent)));
    if (folders.isEmpty())
        return;
    // Looking into every folder shown (a folder of thousands of folders)
    // is the disk's work, not the window's: the shared pool does it, and the
    // folders found turn bold when its answer comes, if they are still shown
    // where they were.
    const QPointer<CQVXFileSelectTree> self(this);
    // The persistent index follows its row when the model changes and turns invalid when that row
    // is removed. The root's index is invalid from the start, so top is kept apart to tell the
    // root from a removed parent.
    const QPersistentModelIndex under(parent);
    const bool top = !parent.isValid();
    QThreadPool::globalInstance()->start([self, under, top, folders, patterns = m_patterns] {
        std::vector<std::pair<int, QString>> holding;
        for (int row = 0; row < folders.size(); ++row)
            if (FolderHoldsMatchingFile(folders[row], patterns))
                holding.emplace_back(row, folders[row]);
        // Widgets may only be touched in the GUI thread, so the answer is queued to qApp, and self
        // is tested there, after any earlier deletion of the view.
        QMetaObject::invokeMethod(
            qApp,
            [self, under, top, holding] {
                if (self && (top || under.isValid()))
                    self->ShowHoldingFolders(under, holding);
            },
            Qt::QueuedConnection);
    });
}

void CQVXFileSelectTree::ShowHoldingFolders(const QModelIndex& parent,
                                            const std::vector<std::pair<int, QString>>& holding)
{
    QAbstractItemModel* model = m_tree->model();
    QFont bold = m_tree->font();
    bold.setBold(true);
    for (const auto& [row, folder] : holding) {
        const QModelIndex child = model->index(row, 0, parent);
        // The row number alone is not enough: if a folder was inserted above row 3 while the job
        // ran, row 3 now shows another path and stays plain.
        if (child.isValid() && m_tree->GetItemPath(child) == folder)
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
    // folderPick wins when both flags are set; with neither, the name field keeps its text.
    if (settings.folderPick)
        m_host->SetNameText(m_currentFolder);
    else if (settings.clear)
        m_host->SetNameText(QString());
}

void CQVXFileSelectTree::resizeEvent(QResizeEvent*)
{
    m_tree->setGeometry(rect());
}
