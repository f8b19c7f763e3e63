/*
 * Keeps one thumbnail grid filled with copies of the master list's photos and relays between that
 * grid and the windows above it. A refill reads the selection, builds new records, swaps them in
 * under the grid's lock, then sorts and lays out. Notices come back through event() into
 * OnAppMessage(), which asks the photo area or the window base to act. The grid exists only after
 * InitDialog(), so the methods that use it check for null first. Derived views change the grid's
 * class, the refill and the grouping through virtual methods.
 */
#include "organizer/CQVXOrgThumbBaseDlg.h"

#include "organizer/CQVXOrgClassifyThumbnail.h"
#include "organizer/CQVXOrgSubfolderCheckDlg.h"
#include "organizer/IOrgPhotoPool.h"
#include "organizer/IOrgPhotoViews.h"
#include "organizer/OrgThumbnailSorting.h"
#include "organizer/OrgViewRefill.h"
#include "organizer/OrganizerServices.h"

#include "ui/CQVXThumbnailWnd.h"
#include "ui/CScrollBarBase.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_DibBuffer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QUrl>

CQVXOrgThumbBaseDlg::CQVXOrgThumbBaseDlg(IOrgServices* services, QWidget* parent)
    : CQVXDialog(parent, Qt::Widget), m_services(services)
{
    // A view of the organizer's window, not a window of its own (a dialog is a window unless told).
    setWindowFlags(Qt::Widget);
    setAcceptDrops(true);
    // The listing calls this for a sub-folder and waits in exec() for the answer. "all" may be
    // null; otherwise it is written on Cancel too, as false, so skipping one sub-folder never
    // extends to the rest.
    m_listing.ask = [this](const QString& path, bool* all) {
        CQVXOrgSubfolderCheckDlg dialog(path, this);
        const bool ok = dialog.exec() == QDialog::Accepted;
        if (all)
            *all = ok && dialog.IsAllSubfolders();
        return ok;
    };
}

CQVXOrgThumbBaseDlg::~CQVXOrgThumbBaseDlg()
{
    // Deleted here and not left to QWidget, whose destructor removes children only after this
    // class's members are gone.
    DestroyGrid();
}

void CQVXOrgThumbBaseDlg::InitDialog()
{
    // Runs outside the constructor because CreateGrid() and NewGrid() are virtual: during
    // construction the derived view's versions would not be reached.
    CQVXOrgThumbnailBase* grid = CreateGrid();
    grid->m_scrollDirection = CKD_ThumbnailWnd::SCROLL_VERTICAL;
    grid->setGeometry(rect());
    grid->show();
    grid->Initialize(0);
    grid->m_renameAllowed = false;
    grid->m_multipleSelectionAllowed = true;
    grid->m_rubberBandAllowed = true;
    grid->m_dragAllowed = true;
}

CQVXOrgThumbnailBase* CQVXOrgThumbBaseDlg::NewGrid()
{
    return new CQVXOrgThumbnailBase(m_services, this);
}

CQVXOrgThumbnailBase* CQVXOrgThumbBaseDlg::CreateGrid()
{
    // The old grid goes together with its items and selection, and nothing is carried over.
    // Pointers taken from GetGrid() before this call are dangling afterwards, and the new grid
    // needs a refill.
    DestroyGrid();
    m_grid = NewGrid();
    return m_grid;
}

void CQVXOrgThumbBaseDlg::DestroyGrid()
{
    // The null keeps the later checks of m_grid honest; deleting a null pointer is harmless, so
    // repeated calls are fine.
    delete m_grid;
    m_grid = nullptr;
}

// Copies the shared pointers, not the records; despite the name the grid keeps its items. The
// vector keeps the records alive after the unlock, but they are still the grid's own, so callers
// that read or change their fields take the lock again. They call this before locking, as it locks
// for itself.
std::vector<std::shared_ptr<CKD_ThumbnailData>> CQVXOrgThumbBaseDlg::TakeItems() const
{
    std::vector<std::shared_ptr<CKD_ThumbnailData>> items;
    if (!m_grid || !m_grid->GetDataManager())
        return items;
    m_grid->LockData();
    const CKD_ThumbnailDataManager* manager = m_grid->GetDataManager();
    for (int i = 0; i < manager->GetCount(); ++i)
        items.push_back(manager->GetShared(i));
    m_grid->UnlockData();
    return items;
}

void CQVXOrgThumbBaseDlg::ReplaceItems(std::vector<std::shared_ptr<CKD_ThumbnailData>> items)
{
    if (!m_grid || !m_grid->GetDataManager())
        return;
    // Removal and filling share one lock, so another holder of the lock never meets a half-filled
    // list. Sorting, layout and repaint are left to the caller.
    m_grid->LockData();
    CKD_ThumbnailDataManager* manager = m_grid->GetDataManager();
    manager->RemoveAll();
    for (auto& item : items)
        manager->Add(std::move(item));
    m_grid->UnlockData();
}

int CQVXOrgThumbBaseDlg::GetSortKey() const
{
    const IOrgPhotoList* list = FindOrgWindow<IOrgPhotoList>(this);
    return list ? list->GetSortKey() : ORGSORT_NAME;
}

bool CQVXOrgThumbBaseDlg::IsSortAscending() const
{
    const IOrgPhotoList* list = FindOrgWindow<IOrgPhotoList>(this);
    return list ? list->IsSortAscending() : true;
}

int CQVXOrgThumbBaseDlg::SetItems(const TOrgPhotoList& master)
{
    if (!m_grid)
        return 0;
    // The selection has to be read before ReplaceItems() removes the records that carry it; the
    // new copies get it back by path.
    QStringList selected;
    m_grid->GetSelectedFiles(selected);
    ReplaceItems(MakeOrgListCopies(master, selected));
    m_grid->SortItemsBy(GetSortKey(), IsSortAscending());
    m_grid->viewport()->update();
    m_grid->RecalcLayout();
    m_grid->viewport()->update();
    return 0;
}

QString CQVXOrgThumbBaseDlg::GroupOf(const CQVXOrgThumbnailData& record) const
{
    return GetOrgCopyGroup(record, false, IsOrgSelvaroMode(m_services));
}

void CQVXOrgThumbBaseDlg::SortWithinGroups(int key, bool ascending)
{
    // A classified grid keeps the groups for its tags and sorts itself.
    if (auto* classified = dynamic_cast<CQVXOrgClassifyThumbnail*>(m_grid)) {
        classified->SetGroupKeys(m_groupKeys);
        classified->SortWithinGroups(key, ascending);
        return;
    }
    // A plain grid is sorted outside its lock, in a local vector of pointers. These point to the
    // grid's own records, so state such as m_selected and m_marked travels with them when the
    // vector is put back.
    auto items = TakeItems();
    SortOrgItemsWithinGroups(
        items, m_groupKeys, [this](const CQVXOrgThumbnailData& r) { return GroupOf(r); }, key, ascending);
    ReplaceItems(std::move(items));
    if (m_grid)
        m_grid->viewport()->update();
}

// Expects the new items in the grid and m_groupKeys filled for them: the folder names are gathered
// from those items, and the sort follows those keys. The layout comes last because it has to see
// the final order.
void CQVXOrgThumbBaseDlg::FinishGroupedRefill()
{
    if (!m_grid)
        return;
    QStringList names;
    GetFolderNames(names);
    m_grid->m_folderNames = names;
    SortWithinGroups(GetSortKey(), IsSortAscending());
    m_grid->RecalcLayout();
    m_grid->viewport()->update();
}

void CQVXOrgThumbBaseDlg::SetGridSize(int size)
{
    if (!m_grid)
        return;
    m_grid->ApplyThumbnailSize(size);
    // repaint() draws before returning, while the update() used after a refill only queues a
    // paint.
    m_grid->viewport()->repaint();
}

int CQVXOrgThumbBaseDlg::GetGridSize() const
{
    return m_grid ? m_grid->GetThumbnailScale() : 0;
}

int CQVXOrgThumbBaseDlg::GetItemCount() const
{
    return m_grid ? m_grid->GetItemCount() : 0;
}

void CQVXOrgThumbBaseDlg::SetShowCaptions(bool show)
{
    if (m_grid)
        m_grid->m_showCaptions = show;
}

// Compares the path exactly, upper and lower case included, and passes over items of another
// record type. The record stays in the grid, so it is copied under the lock, and the caller owns
// the copy. The loop needs no check of m_grid, because TakeItems() is empty without one.
std::unique_ptr<CQVXOrgThumbnailData> CQVXOrgThumbBaseDlg::FindItemCopy(const QString& path) const
{
    for (const auto& item : TakeItems()) {
        const auto* record = dynamic_cast<const CQVXOrgThumbnailData*>(item.get());
        if (record && record->m_path == path) {
            auto copy = std::make_unique<CQVXOrgThumbnailData>();
            m_grid->LockData();
            copy->CopyFrom(record);
            m_grid->UnlockData();
            return copy;
        }
    }
    return nullptr;
}

int CQVXOrgThumbBaseDlg::GetSelectedFiles(QStringList& paths) const
{
    if (m_grid)
        m_grid->GetSelectedFiles(paths);
    // This is the length of the list after the call, so pass an empty list when the number of
    // selected files is wanted.
    return int(paths.size());
}

int CQVXOrgThumbBaseDlg::GetUseCount(const QString& path) const
{
    const IOrgWindowBase* base = FindOrgWindow<IOrgWindowBase>(this);
    return base ? base->CountImageUses(path) : 0;
}

// Changes the flags only; the caller asks for the repaint.
void CQVXOrgThumbBaseDlg::ClearMarks()
{
    if (!m_grid)
        return;
    const auto items = TakeItems();
    m_grid->LockData();
    for (const auto& item : items) {
        if (auto* record = dynamic_cast<CQVXOrgThumbnailData*>(item.get()))
            record->m_marked = 0;
    }
    m_grid->UnlockData();
}

// One path can stand in a grouped view several times. For a photo with three keywords the keyword
// view holds three copies: with "all" set the three are marked, without it just the first in grid
// order. Marks set earlier stay.
void CQVXOrgThumbBaseDlg::MarkPath(const QString& path, bool all)
{
    if (!m_grid)
        return;
    const auto items = TakeItems();
    m_grid->LockData();
    for (const auto& item : items) {
        auto* record = dynamic_cast<CQVXOrgThumbnailData*>(item.get());
        if (record && record->m_path == path) {
            record->m_marked = 1;
            if (!all)
                break;
        }
    }
    m_grid->UnlockData();
}

void CQVXOrgThumbBaseDlg::SortItems(int key, bool ascending)
{
    if (m_grid)
        m_grid->SortItemsBy(key, ascending);
}

int CQVXOrgThumbBaseDlg::GetFolderNames(QStringList& out) const
{
    const QStringList names = GetOrgFolderNames(TakeItems(), IsOrgSelvaroMode(m_services));
    // Appends to the caller's list but returns only the number found here: with two names already
    // in "out" and three found, "out" holds five and the result is 3.
    out.append(names);
    return int(names.size());
}

void CQVXOrgThumbBaseDlg::CollectKeywords(QStringList& keywords) const
{
    if (m_grid)
        m_grid->CollectKeywords(keywords);
}

void CQVXOrgThumbBaseDlg::ClearSelection()
{
    if (m_grid)
        m_grid->ClearSelection();
}

void CQVXOrgThumbBaseDlg::SelectAll()
{
    if (m_grid)
        m_grid->SelectAll(true);
}

void CQVXOrgThumbBaseDlg::SelectPath(const QString& path)
{
    if (m_grid)
        m_grid->SelectItemByPath(path, true, true);
}

// The picture belongs to the master record, not to the caller, so the pointer is good only as long
// as that record keeps it. Null means no photo list, no such path or a record without a picture.
const CKD_DibBuffer* CQVXOrgThumbBaseDlg::GetPictureForPath(const QString& path) const
{
    const IOrgPhotoList* list = FindOrgWindow<IOrgPhotoList>(this);
    if (!list)
        return nullptr;
    for (const auto& record : list->GetMasterList()) {
        if (record && record->m_path == path)
            return record->m_picture.get();
    }
    return nullptr;
}

bool CQVXOrgThumbBaseDlg::RedrawGrid()
{
    if (m_grid) {
        m_grid->viewport()->repaint();
        if (CScrollBarBase* bar = m_grid->GetOwnScrollBar())
            bar->repaint();
    }
    return true;
}

// Only answers whether the grid holds the path; nothing is reloaded or repainted here.
bool CQVXOrgThumbBaseDlg::RefreshPath(const QString& path)
{
    return m_grid && m_grid->ContainsPath(path);
}

bool CQVXOrgThumbBaseDlg::ListFolderImages(const QString& folder, QStringList* out, bool subfolders)
{
    // The photo area judges the files as it takes them in, beside the GUI.
    return ListOrgFolderImages(folder, out, subfolders, m_listing, true);
}

QString CQVXOrgThumbBaseDlg::GetLastSelectedFile() const
{
    QStringList paths;
    GetSelectedFiles(paths);
    return paths.isEmpty() ? QString() : paths.last();
}

void CQVXOrgThumbBaseDlg::SetSubfolderQuestion(FOrgSubfolderQuestion ask)
{
    m_listing.ask = std::move(ask);
}

void CQVXOrgThumbBaseDlg::OnDropFiles(const QStringList& paths)
{
    // In Selvaro mode a drop is ignored before the files are looked at, so no sub-folder question
    // appears. Otherwise the images go to the photo area, not straight into the grid.
    if (IsOrgSelvaroMode(m_services))
        return;
    const QStringList images = CollectOrgDroppedImages(paths, m_listing);
    if (images.isEmpty())
        return;
    if (IOrgPhotoPool* pool = FindOrgWindow<IOrgPhotoPool>(this))
        pool->AddImageFiles(images);
}

void CQVXOrgThumbBaseDlg::OnThumbActivate(WPARAM kind, LPARAM index)
{
    if (kind != THUMBACTIVATE_PRESS && kind != THUMBACTIVATE_DOUBLECLICK && kind != THUMBACTIVATE_PREVIEW &&
        kind != CQVXOrgThumbnailBase::kActivateArrow)
        return;
    QString path;
    // An index of -1 stands for no particular item, and the last selected file is used instead.
    if (index == -1 || !m_grid) {
        path = GetLastSelectedFile();
    } else {
        // The item may be used only under the lock; its path is copied out, so the calls below run
        // with the grid unlocked.
        m_grid->LockData();
        if (const CKD_ThumbnailData* item = m_grid->GetDataManager()->GetAt(int(index)))
            path = item->m_path;
        m_grid->UnlockData();
    }
    QWidget* baseWindow = nullptr;
    if (IOrgWindowBase* base = FindOrgWindow<IOrgWindowBase>(this, &baseWindow); base && !path.isEmpty())
        base->ShowPreviewForFile(path);
    // The preview was updated first, so the large view opens on the clicked photo. A double click
    // on item 4, for example, reads that item's path, shows its preview, switches the view and
    // ends here.
    if (kind == THUMBACTIVATE_DOUBLECLICK) {
        if (IOrgPhotoViews* views = FindOrgWindow<IOrgPhotoViews>(this))
            views->SwitchView(ORGVIEW_LARGE);
        return;
    }
    if (kind == THUMBACTIVATE_PREVIEW) {
        if (m_services)
            m_services->ShowImagePreview(m_grid, 1);
    }
}

LRESULT CQVXOrgThumbBaseDlg::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    QWidget* areaWindow = nullptr;
    // One search gives both the interface for direct calls and the widget that messages are posted
    // to; both stay null without a photo area.
    IOrgPhotoPool* pool = FindOrgWindow<IOrgPhotoPool>(this, &areaWindow);
    switch (message) {
    case WM_QVX_THUMBACTIVATE:
        OnThumbActivate(wParam, lParam);
        return 0;
    case WM_QVX_ORGBLANKDBLCLK:
        // A double click on the blank area browses for a folder only while nothing is selected.
        if (pool && (!m_grid || m_grid->GetSelectedCount() == 0))
            pool->BrowseFolder();
        return 0;
    case WM_QVX_ORGREMOVEIMAGES:
        if (areaWindow) {
            // The paths are collected now and travel with the message, so the photo area does not
            // depend on what is selected when it handles it.
            QStringList paths;
            GetSelectedFiles(paths);
            PostAppMessageRecord(areaWindow, WM_QVX_REMOVEPOOLIMAGES, 0, paths);
        }
        return 0;
    case WM_QVX_ORGSELCHANGED:
        if (areaWindow)
            PostAppMessage(areaWindow, WM_QVX_ORGSELECTIONCHANGED);
        return 0;
    default:
        return 0;
    }
}

bool CQVXOrgThumbBaseDlg::event(QEvent* event)
{
    // Events that are not application messages must reach the base class, which dispatches
    // resizing, keys and drops to the handlers below.
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

void CQVXOrgThumbBaseDlg::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    if (m_grid) {
        // The grid's own scroll bar stands beside it, so its thickness is taken off the width
        // while it is shown. The lower limit of 0 covers a dialog narrower than the bar.
        const int bar = m_grid->IsOwnScrollBarShown() ? CScrollBarBase::THICKNESS : 0;
        m_grid->setGeometry(0, 0, std::max(0, width() - bar), height());
    }
}

void CQVXOrgThumbBaseDlg::keyPressEvent(QKeyEvent* event)
{
    // A view is no dialog to close or accept.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QDialog would hide the view on Escape. Accepting the event also stops it from going on
        // to the parent window.
        event->accept();
        return;
    }
    CQVXDialog::keyPressEvent(event);
}

void CQVXOrgThumbBaseDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers the moves and the drop only after the enter event was accepted. Any URL passes
    // here; dropEvent() sorts out those that are not local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CQVXOrgThumbBaseDlg::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CQVXOrgThumbBaseDlg::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    // Accepted before the files are handled, because OnDropFiles() can wait in the sub-folder
    // question for as long as the user takes.
    event->acceptProposedAction();
    OnDropFiles(paths);
}
