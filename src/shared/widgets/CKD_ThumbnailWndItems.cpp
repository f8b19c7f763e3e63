// Items, loading and folder tracking of the thumbnail window.

#include "shared/widgets/CKD_ThumbnailWnd.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"

#include "platform/Geometry.h"

#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace {

constexpr DWORD kAttributeReadOnly = 0x01;
constexpr DWORD kAttributeHidden = 0x02;
constexpr DWORD kAttributeArchive = 0x20;

// The archive bit is set for each file, the others are added to it: a plain writable file gives
// 0x20, a read-only file whose name starts with a dot gives 0x20 | 0x01 | 0x02 = 0x23.
DWORD FileAttributesOf(const QFileInfo& info)
{
    DWORD attributes = kAttributeArchive;
    if (!info.isWritable())
        attributes |= kAttributeReadOnly;
    if (info.fileName().startsWith(u'.'))
        attributes |= kAttributeHidden;
    return attributes;
}

// CreateItemForFile and SyncWithFolder both go by this test. If they differed, a file that one
// accepts and the other refuses would look added or gone at each sync.
bool IsListedImageKind(int kind)
{
    return kind == IMAGEKIND_JPEG || kind == IMAGEKIND_TIFF || kind == IMAGEKIND_BMP || kind == IMAGEKIND_X3F;
}

// The files of a folder, without its sub-folders.
QStringList ListFolderFiles(const QString& folder)
{
    QStringList files;
    ListFilesInFolder(folder, files, {QStringLiteral("*.*")}, true, false);
    return files;
}

} // namespace

// A second call keeps the manager and the items it holds.
void CKD_ThumbnailWnd::CreateDataManager()
{
    if (!m_dataManager)
        m_dataManager = std::make_unique<CKD_ThumbnailDataManager>(this);
}

void CKD_ThumbnailWnd::DeleteDataManager()
{
    // StartLoading passes the manager to the loader by reference, so the run ends before the
    // manager is destroyed.
    StopLoading();
    m_dataManager.reset();
}

// Takes no lock, because callers such as FindItemByPath already hold the data lock. The 0 without
// a manager also keeps their loops from touching a null pointer.
int CKD_ThumbnailWnd::GetItemCount() const
{
    return m_dataManager ? m_dataManager->GetCount() : 0;
}

// Calls do not nest: after two LockData calls a single UnlockData releases the mutex. The mutex is
// not recursive, so methods that lock it themselves, such as FindItem or GetItemText, must not be
// called on this thread in between.
void CKD_ThumbnailWnd::LockData()
{
    if (m_dataLocked)
        return;
    m_dataLock.lock();
    m_dataLocked = true;
}

void CKD_ThumbnailWnd::UnlockData()
{
    if (!m_dataLocked)
        return;
    // Cleared while the mutex is still held, as LockData sets it only after getting the mutex.
    m_dataLocked = false;
    m_dataLock.unlock();
}

bool CKD_ThumbnailWnd::IsDataLocked() const
{
    return m_dataLocked;
}

std::shared_ptr<CKD_ThumbnailData> CKD_ThumbnailWnd::CreateItemForFile(const QString& path)
{
    const QFileInfo info(path);
    const int kind = GetImageFileKind(path);
    if (!info.isFile() || !IsListedImageKind(kind))
        return nullptr;
    auto item = std::make_shared<CKD_ThumbnailData>();
    item->m_path = path;
    item->m_displayName = ExtractFileName(path);
    item->m_attributes = FileAttributesOf(info);
    item->m_fileKind = kind;
    return item;
}

// CreateItemForFile is virtual, so a derived window decides which files get an item. Refused files
// come back null and AddItems skips them: two JPEG files and a text file give 2 here.
int CKD_ThumbnailWnd::AddFiles(const QStringList& files, bool sort)
{
    if (!m_dataManager)
        return -1;
    std::vector<std::shared_ptr<CKD_ThumbnailData>> items;
    items.reserve(size_t(files.size()));
    for (const QString& path : files)
        items.push_back(CreateItemForFile(path));
    return AddItems(std::move(items), sort);
}

int CKD_ThumbnailWnd::AddItems(std::vector<std::shared_ptr<CKD_ThumbnailData>> items, bool sort)
{
    if (!m_dataManager)
        return -1;
    int added = 0;
    for (auto& item : items) {
        if (item) {
            // The loader walks its own copy of the list, so appending is safe.
            m_dataManager->Add(std::move(item));
            ++added;
        }
    }
    // When nothing was added there is no sorting, new layout, notice or loader start.
    if (added == 0)
        return 0;
    // A valid focus index stays as it is. It names a position, not an item, and the sort below may
    // bring another item there; SyncWithFolder therefore finds its focused item again by path.
    if (m_focusIndex < 0 || m_focusIndex >= GetItemCount())
        m_focusIndex = 0;
    // Sorts the whole list, old items included, by the key and direction last given to SortItems.
    if (sort)
        m_dataManager->Sort(m_sortKey, m_ascending, m_compareFunction, 0);
    RecalcLayout();
    NotifyParent(THUMBN_ITEMSADDED, true);
    // A loader that runs takes the new items when it ends.
    StartLoading();
    return added;
}

// The result counts the items made, not the files given, and is -1 without a data manager.
int CKD_ThumbnailWnd::SetFileList(const QStringList& files)
{
    StopLoading();
    if (m_dataManager)
        m_dataManager->RemoveAll();
    return AddFiles(files, true);
}

void CKD_ThumbnailWnd::RemoveItemAt(int index)
{
    if (!m_initialized || !m_dataManager)
        return;
    // A running loader keeps the item in its copy and is not held up.
    m_dataManager->RemoveAt(index);
    RecalcLayout();
}

void CKD_ThumbnailWnd::RemoveFiles(const QStringList& files)
{
    if (!m_initialized || !m_dataManager)
        return;
    for (const QString& path : files) {
        // Looked up afresh for each path, since every removal shifts the items behind it. FindItem
        // takes the data lock, so the loop must not hold it.
        const int index = FindItem(path);
        if (index >= 0)
            m_dataManager->RemoveAt(index);
    }
    RecalcLayout();
}

void CKD_ThumbnailWnd::RemoveAllItems()
{
    StopLoading();
    if (m_dataManager)
        m_dataManager->RemoveAll();
}

int CKD_ThumbnailWnd::FindItem(const QString& path) const
{
    return FindItemByPath(path, Qt::CaseSensitive);
}

int CKD_ThumbnailWnd::FindItemByPath(const QString& path, Qt::CaseSensitivity sensitivity) const
{
    std::lock_guard lock(m_dataLock);
    for (int i = 0; i < GetItemCount(); ++i) {
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        if (item && item->m_path.compare(path, sensitivity) == 0)
            return i;
    }
    return -1;
}

// The name is returned by value, copied under the lock, so the caller needs no lock to use it.
QString CKD_ThumbnailWnd::GetItemText(int index) const
{
    std::lock_guard lock(m_dataLock);
    const CKD_ThumbnailData* item = m_dataManager ? m_dataManager->GetAt(index) : nullptr;
    return item ? item->m_displayName : QString();
}

// Appends in list order and does not clear what the caller's list already holds.
void CKD_ThumbnailWnd::GetSelectedFiles(QStringList& files) const
{
    std::lock_guard lock(m_dataLock);
    for (int i = 0; i < GetItemCount(); ++i) {
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        if (item && item->m_selected)
            files.append(item->m_path);
    }
}

int CKD_ThumbnailWnd::GetSelectedCount() const
{
    std::lock_guard lock(m_dataLock);
    int count = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        count += item && item->m_selected ? 1 : 0;
    }
    return count;
}

void CKD_ThumbnailWnd::CopyItemsTo(CKD_ThumbnailDataManager* other) const
{
    std::lock_guard lock(m_dataLock);
    // With no items here the other manager is not touched and keeps its content.
    if (other && GetItemCount() > 0)
        other->CopyFrom(m_dataManager.get());
}

void CKD_ThumbnailWnd::CopySelectedItemsTo(CKD_ThumbnailDataManager* other) const
{
    if (!other)
        return;
    std::lock_guard lock(m_dataLock);
    for (int i = 0; i < GetItemCount(); ++i) {
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        // Clones are added behind what the other manager already holds, so the two lists share no
        // item. Only this window's lock is held meanwhile.
        if (item && item->m_selected)
            other->Add(item->Clone());
    }
}

void CKD_ThumbnailWnd::SortItems(int key, bool ascending)
{
    // The loader walks its own copy of the list and would go on in the old order; stopping it here
    // and starting it again below lets it take the new one.
    StopLoading();
    m_sortKey = key;
    m_ascending = ascending;
    if (m_dataManager)
        m_dataManager->Sort(key, ascending, m_compareFunction, 0);
    if (GetItemCount() > 0)
        StartLoading();
    viewport()->update();
}

QStringList CKD_ThumbnailWnd::GetItemPaths() const
{
    QStringList paths;
    std::lock_guard lock(m_dataLock);
    for (int i = 0; i < GetItemCount(); ++i) {
        if (const CKD_ThumbnailData* item = m_dataManager->GetAt(i))
            paths.append(item->m_path);
    }
    return paths;
}

void CKD_ThumbnailWnd::SetLoaderFunction(CKD_ThumbnailLoader::LoadFunction load)
{
    // The load function is used by the loader's thread, so that thread is stopped before the
    // function is replaced. Loading is not resumed here; the caller starts it again.
    StopLoading();
    if (!load) {
        load = [](const QString& path, CKD_ThumbnailData*) {
            return LoadDibBufferFromFile(path, IMAGE_LOAD_QUICK, nullptr, nullptr, 0, 0, true, RGB(255, 255, 255));
        };
    }
    m_loader.SetLoadFunction(std::move(load));
}

void CKD_ThumbnailWnd::StartLoading()
{
    if (m_dataManager)
        m_loader.Start(*m_dataManager);
}

void CKD_ThumbnailWnd::StopLoading()
{
    // Asked before Stop, which ends the run and with it the answer.
    const bool running = m_loader.IsRunning();
    m_loader.Stop();
    // The stopped loader's last messages are refused; show what it finished.
    if (running)
        viewport()->update();
}

void CKD_ThumbnailWnd::PauseLoading()
{
    m_loader.Pause();
}

void CKD_ThumbnailWnd::ResumeLoading()
{
    m_loader.Resume();
}

void CKD_ThumbnailWnd::RefreshThumbnails(const QStringList* paths)
{
    if (!m_dataManager)
        return;
    // Stopped before the states are reset, so that no load still under way marks an item as done
    // after it was set to pending.
    StopLoading();
    {
        std::lock_guard lock(m_dataLock);
        const int count = m_dataManager->GetCount();
        // A null list means every item, an empty one means none. For each path only the first item
        // that has it is reset.
        if (paths) {
            for (const QString& path : *paths) {
                for (int i = 0; i < count; ++i) {
                    CKD_ThumbnailData* item = m_dataManager->GetAt(i);
                    if (item && item->m_path == path) {
                        item->m_loadState = THUMBLOAD_PENDING;
                        break;
                    }
                }
            }
        } else {
            for (int i = 0; i < count; ++i) {
                if (CKD_ThumbnailData* item = m_dataManager->GetAt(i))
                    item->m_loadState = THUMBLOAD_PENDING;
            }
        }
    }
    if (GetItemCount() > 0) {
        StartLoading();
        viewport()->update();
    }
}

void CKD_ThumbnailWnd::SetLoadPriority(const QStringList& paths, bool replace)
{
    m_loader.SetPriority(paths, replace);
}

void CKD_ThumbnailWnd::ClearLoadPriority()
{
    m_loader.ClearPriority();
}

void CKD_ThumbnailWnd::QueueVisibleItems()
{
    QStringList paths;
    {
        std::lock_guard lock(m_dataLock);
        // Before the first layout rows and columns are -1, and the lower limit of 1 keeps the
        // range at one cell at least. With first visible 12, 3 rows and 4 columns the end is 12 +
        // 3 * 4 = 24, or 20 if there are just 20 items.
        const int end = std::min(GetItemCount(), m_firstVisible + std::max(1, m_rows) * std::max(1, m_columns));
        for (int i = std::max(0, m_firstVisible); i < end; ++i) {
            if (const CKD_ThumbnailData* item = m_dataManager->GetAt(i))
                paths.append(item->m_path);
        }
    }
    SetLoadPriority(paths, true);
}

// Searches by id because items may have been added, removed or sorted since the loader posted its
// message. The range is one row longer than in QueueVisibleItems, to catch cells partly in view:
// first visible 12, 3 rows and 4 columns give 12 + 4 * (3 + 1) = 28.
int CKD_ThumbnailWnd::FindVisibleItemById(ThumbnailItemId id) const
{
    std::lock_guard lock(m_dataLock);
    const int columns = std::max(1, m_columns);
    const int end = std::min(GetItemCount(), m_firstVisible + columns * (std::max(1, m_rows) + 1));
    for (int i = std::max(0, m_firstVisible); i < end; ++i) {
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        if (item && item->GetId() == id)
            return i;
    }
    return -1;
}

void CKD_ThumbnailWnd::OnThumbnailLoaded(WPARAM itemId, LPARAM generation)
{
    if (!m_loader.AcceptMessage(itemId, generation))
        return; // from a loader that was stopped since
    // Id 0 is the loader's notice that its run has ended; other values name an item whose picture
    // is ready.
    if (itemId == 0) {
        // Items added while that loader walked its copy of the list are still
        // waiting for their pictures.
        bool pending = false;
        {
            std::lock_guard lock(m_dataLock);
            for (int i = 0; i < GetItemCount() && !pending; ++i) {
                const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
                pending = item && item->m_loadState == THUMBLOAD_PENDING;
            }
        }
        // Outside the block above, so the data lock is free again when the loader starts.
        if (pending)
            StartLoading();
        return;
    }
    const int index = FindVisibleItemById(ThumbnailItemId(itemId));
    // An item out of view needs no repaint; its cell is drawn when it is scrolled into view.
    if (index < 0)
        return;
    RECT cell;
    GetItemRect(&cell, index);
    viewport()->update(ToQRect(cell));
}

void CKD_ThumbnailWnd::StartFolderWatch()
{
    // An empty folder name is no directory, so a window without a folder gets no watch.
    if (m_folderWatchEnabled && QFileInfo(m_folder).isDir())
        m_watcher.StartWatch(m_folder, false, this, WM_KD_FOLDERCHANGED);
}

void CKD_ThumbnailWnd::NoteFolderChange()
{
    if (!m_folderChangeTimer) {
        m_folderChangeTimer = new QTimer(this);
        m_folderChangeTimer->setSingleShot(true);
        connect(m_folderChangeTimer, &QTimer::timeout, this, [this] { HandleGatheredFolderChange(); });
    }
    // The age runs from the first notice of a burst, and its being valid is also the mark that a
    // change is pending.
    if (!m_folderChangeAge.isValid())
        m_folderChangeAge.start();
    // Each notice waits for quiet again, but a folder that never rests is
    // still listed now and then.
    const qint64 left = kFolderLongestWaitMs - m_folderChangeAge.elapsed();
    // Starting the timer again replaces the earlier wait. A notice 500 ms into a burst has 1500
    // left and waits the full 300; at 1850 ms it waits 150; past 2000 the wait is 0 and the timer
    // fires as soon as events are processed.
    m_folderChangeTimer->start(int(std::clamp<qint64>(left, 0, kFolderQuietMs)));
}

bool CKD_ThumbnailWnd::IsFolderChangePending() const
{
    return m_folderChangeAge.isValid();
}

void CKD_ThumbnailWnd::CancelFolderChange()
{
    if (m_folderChangeTimer)
        m_folderChangeTimer->stop();
    m_folderChangeAge.invalidate();
}

void CKD_ThumbnailWnd::HandleGatheredFolderChange()
{
    if (!IsFolderChangePending())
        return;
    // Cleared before the handling, so a notice that arrives during it begins a new burst and is
    // not wiped out afterwards.
    CancelFolderChange();
    OnFolderChangesGathered();
}

void CKD_ThumbnailWnd::OnFolderChangesGathered()
{
    SyncWithFolder();
}

int CKD_ThumbnailWnd::SetFolder(const QString& folder)
{
    // Notices of the former folder must not lead to a listing of the new one, so the watch and any
    // gathered change end before the folder is replaced.
    m_watcher.StopWatch();
    CancelFolderChange();
    m_folder = folder;
    // Watching starts before the listing, so nothing that changes in between
    // is missed.
    StartFolderWatch();
    return SetFileList(ListFolderFiles(folder));
}

void CKD_ThumbnailWnd::EnableFolderWatch(bool enable)
{
    m_folderWatchEnabled = enable;
    // Before Initialize only the wish is stored; SetFolder acts on it through StartFolderWatch.
    if (!m_initialized)
        return;
    m_watcher.StopWatch();
    StartFolderWatch();
}

void CKD_ThumbnailWnd::SyncWithFolder()
{
    if (!m_dataManager)
        return;
    QStringList images;
    for (const QString& path : ListFolderFiles(m_folder)) {
        if (QFileInfo(path).isFile() && IsListedImageKind(GetImageFileKind(path)))
            images.append(path);
    }
    const QStringList items = GetItemPaths();
    // Sets of paths, not counts: a file replaced by another of a new name
    // changes the list as much as one added or deleted.
    const QSet<QString> imageSet(images.cbegin(), images.cend());
    const QSet<QString> itemSet(items.cbegin(), items.cend());
    // If the folder held a.jpg and b.jpg and now holds a.jpg and c.jpg, b.jpg is gone and c.jpg is
    // added, although the count is still 2.
    QStringList gone;
    for (const QString& path : items) {
        if (!imageSet.contains(path))
            gone.append(path);
    }
    QStringList added;
    for (const QString& path : images) {
        if (!itemSet.contains(path))
            added.append(path);
    }
    // A file whose content changed under the same name does not count as a change here and keeps
    // its picture.
    if (gone.isEmpty() && added.isEmpty())
        return;

    // Remembered by path, because the removals and the sorting below move the indexes. The lock
    // ends with this block, as RemoveFiles takes it again through FindItem.
    QString focused;
    if (m_focusIndex >= 0) {
        std::lock_guard lock(m_dataLock);
        if (const CKD_ThumbnailData* item = m_dataManager->GetAt(m_focusIndex))
            focused = item->m_path;
    }
    if (!gone.isEmpty())
        RemoveFiles(gone);
    if (!added.isEmpty())
        AddFiles(added, true);
    // Also undoes the focus on item 0 that AddItems may have set: when the focused file is gone,
    // no item has the focus.
    m_focusIndex = -1;
    if (!focused.isEmpty() && QFileInfo::exists(focused))
        m_focusIndex = FindItem(focused);
    viewport()->update();
}
