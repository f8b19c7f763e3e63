// The photo area's master list: adding, removing, turning and re-reading
// photos, the picture loader and the folder watch.

#include "organizer/CQVXOrganizerWnd.h"

#include "organizer/CQVXOrgThumbBaseDlg.h"
#include "organizer/CQVXOrgImageWnd.h"
#include "organizer/CQVXOrgThumbLargeDlg.h"
#include "organizer/CQVXOrgWindowBase.h"

#include "definitions/TQVXSelvaroPhotoList.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_DirectoryWatcher.h"
#include "shared/DibOperations.h"

#include <QFileInfo>
#include <QPointer>

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

// Shared by all the files of one batch, not granted per file: at 10 ms each, the retries add about
// 30 ms of waiting to the whole call.
constexpr int kMaxRetries = 3;

// std::fmod keeps the sign of its argument, so a negative remainder is lifted by one full turn:
// -90 becomes 270, while 450 becomes 90.
double NormalizeAngle(double angle)
{
    double reduced = std::fmod(angle, 360.0);
    if (reduced < 0.0)
        reduced += 360.0;
    return reduced;
}

bool SamePath(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// 0 unchanged, 1 changed, 2 vanished. A file whose date cannot be read, or
// that differs from the recorded one by half a second or more, has changed.
int FileChangeState(const CQVXOrgThumbnailData& item)
{
    if (!QFileInfo::exists(item.m_path))
        return 2;
    QDateTime now;
    if (!GetFileLastWriteTime(item.m_path, now))
        return 1;
    // The distance is taken without its sign, so a file replaced by an older copy counts as
    // changed too. A gap of 499 ms is still unchanged, 500 ms is not; an invalid date on either
    // side falls through to changed.
    if (item.m_lastWriteTime.isValid() && now.isValid() && std::llabs(item.m_lastWriteTime.msecsTo(now)) < 500)
        return 0;
    return 1;
}

} // namespace

// What one loader thread works on, held jointly by the window and the thread. The items are shared
// with the list, so a photo removed or replaced during the run stays alive until the run lets go
// of it.
struct CQVXOrganizerWnd::TLoadRun {
    std::uint64_t generation = 0;
    std::atomic<bool> stop{false};
    std::vector<std::shared_ptr<CQVXOrgThumbnailData>> items;
    std::recursive_mutex* lock = nullptr;
    TLoadFunction load;
    bool turn = false; // by the item's angle (Selvaro list in use)
    QPointer<QObject> target;
};

// Returns null for a file that is missing or still fails once the retries are used up. The caller
// owns the counter: after three retries in a batch, a later file that fails gets no second
// attempt.
std::shared_ptr<CQVXOrgThumbnailData> CQVXOrganizerWnd::MakeItem(const QString& path, int* retries)
{
    for (;;) {
        QString target = path;
        if (std::unique_ptr<CQVXOrgThumbnailData> made = CreateOrgThumbnailData(target))
            return std::shared_ptr<CQVXOrgThumbnailData>(std::move(made));
        // A file still being written gets a short second chance, a few per call.
        if (!QFileInfo::exists(path) || *retries >= kMaxRetries)
            return nullptr;
        ++*retries;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// With a Selvaro list, the position in paths is also the index into that list, so both must be in
// the same order. A path already in the pool then gains a further folder instead of a second item;
// without the list, duplicates are not filtered here.
bool CQVXOrganizerWnd::AddFilesToPool(const QStringList& paths)
{
    int retries = 0;
    int appended = 0;
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        if (m_selvaro) {
            std::lock_guard lock(m_lock);
            auto same = std::find_if(m_pool.begin(), m_pool.end(),
                                     [&](const auto& item) { return SamePath(item->m_path, path); });
            if (same != m_pool.end()) {
                (*same)->m_selvaroFolders.append(m_selvaro->GetFolderOfImage(i));
                continue;
            }
        }
        // Made outside the lock, because reading the file and the retry pauses would otherwise
        // block the loader thread and whoever else needs the list.
        std::shared_ptr<CQVXOrgThumbnailData> item = MakeItem(path, &retries);
        if (!item)
            continue;
        if (m_selvaro) {
            item->m_selvaroFolders.append(m_selvaro->GetFolderOfImage(i));
            if (const CSelvaroImageFile* image = m_selvaro->GetImageAt(i)) {
                item->m_rate = image->rate;
                item->m_label = image->label;
                item->m_rotation = NormalizeAngle(image->angle);
            }
        }
        std::lock_guard lock(m_lock);
        m_pool.push_back(std::move(item));
        ++appended;
    }
    // Only new items count: a call that merely added folders to photos already present returns
    // false and leaves the views as they are.
    if (appended == 0)
        return false;
    ShowAppendedPhotos();
    return true;
}

// Common last step for AddFilesToPool and the take-in batches. The items must already be in
// m_pool, since both the watcher and the loader collect their work from it.
void CQVXOrganizerWnd::ShowAppendedPhotos()
{
    SetModified();
    WatchFolders();
    StartImageLoader();
    RefreshViews();
    // The first photos to arrive open the list view; a view that is already shown stays.
    if (m_currentView < 0)
        SwitchView(ORGVIEW_LIST);
    UpdateCountText();
}

// Takes out every item with one of these paths, ignoring case, and leaves refreshing the views to
// the caller. A picture being loaded for a removed item does no harm, as the loader's run holds
// its own reference.
void CQVXOrganizerWnd::RemoveFromPool(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    std::lock_guard lock(m_lock);
    std::erase_if(m_pool, [&](const auto& item) { return paths.contains(item->m_path, Qt::CaseInsensitive); });
}

void CQVXOrganizerWnd::OnRemovePoolImages(const QStringList& paths)
{
    if (m_currentView < 0 || m_pool.empty())
        return;
    RemoveFromPool(paths);
    RefreshViews();
    SetModified();
    // m_frame is an interface and need not be a widget; when the cast gives null, no message is
    // posted.
    QWidget* frameWindow = dynamic_cast<QWidget*>(m_frame);
    if (frameWindow)
        PostAppMessage(frameWindow, WM_QVX_REMOVEPOOLIMAGES, 0, 0);
    if (GetViewItemCount() == 0)
        SwitchView(-1);
    UpdateCountText();
}

// Turns the pixels and the recorded angle together under the lock, so that the two agree. Items
// whose picture has not been loaded are passed over.
void CQVXOrganizerWnd::RotateSelection(double degrees)
{
    const QStringList chosen = GetViewSelection();
    for (const QString& path : chosen) {
        {
            std::lock_guard lock(m_lock);
            for (const auto& item : m_pool) {
                if (!SamePath(item->m_path, path) || !item->m_picture)
                    continue;
                if (std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(int(degrees), item->m_picture.get())) {
                    item->m_picture = std::move(turned);
                    // Reached only when the turn succeeded; otherwise picture and angle both stay.
                    // A photo at 270 turned by 90 gives 360, which is stored as 0.
                    item->m_rotation = NormalizeAngle(item->m_rotation + degrees);
                }
                break;
            }
        }
        RefreshViews();
    }
    if (!chosen.isEmpty())
        SetModified();
}

void CQVXOrganizerWnd::RefreshSelection()
{
    // The chosen photos are read again where they stand, keeping the user's
    // turn; those whose files are gone leave the list.
    const QStringList chosen = GetViewSelection();
    if (chosen.isEmpty())
        return;
    QStringList changed;
    QStringList gone;
    {
        std::lock_guard lock(m_lock);
        // Taken by reference, so that assigning to item below replaces the photo in its own place
        // in the list.
        for (auto& item : m_pool) {
            if (!chosen.contains(item->m_path, Qt::CaseInsensitive))
                continue;
            QString path = item->m_path;
            if (!QFileInfo::exists(path)) {
                if (!gone.contains(path))
                    gone.append(path);
                // Vanished photos are only noted here; erasing them now would invalidate the
                // loop's iterators.
                continue;
            }
            std::unique_ptr<CQVXOrgThumbnailData> fresh = CreateOrgThumbnailData(path);
            // A file that exists but cannot be read keeps its old item.
            if (!fresh)
                continue;
            fresh->m_rotation = item->m_rotation;
            changed.append(item->m_path);
            item = std::shared_ptr<CQVXOrgThumbnailData>(std::move(fresh));
        }
    }
    if (changed.isEmpty() && gone.isEmpty())
        return;
    RemoveFromPool(gone);
    // Reading photos again does not by itself mark a change; losing some does.
    if (!gone.isEmpty())
        SetModified();
    RefreshViews();
    NotifyFilesChanged(changed, gone);
    if (!changed.isEmpty())
        StartImageLoader();
    if (m_pool.empty())
        SwitchView(-1);
    UpdateCountText();
}

// Returns true when at least one photo was made. A path that was not in the pool before is added
// as well.
bool CQVXOrganizerWnd::ReloadFiles(const QStringList& paths)
{
    if (paths.isEmpty() || m_pool.empty())
        return false;
    // The photos of the paths go, and come back, made anew, at the end of the
    // list with the Selvaro folders they were listed in.
    QStringList folders;
    bool removed = false;
    {
        std::lock_guard lock(m_lock);
        for (const auto& item : m_pool) {
            if (!paths.contains(item->m_path, Qt::CaseInsensitive))
                continue;
            for (const QString& folder : item->m_selvaroFolders)
                folders.append(folder);
        }
        removed = std::erase_if(m_pool, [&](const auto& item) { return paths.contains(item->m_path, Qt::CaseInsensitive); }) > 0;
    }
    int retries = 0;
    int made = 0;
    for (const QString& path : paths) {
        std::shared_ptr<CQVXOrgThumbnailData> item = MakeItem(path, &retries);
        if (!item)
            continue;
        item->m_selvaroFolders = folders;
        if (const CSelvaroImageFile* image = m_selvaro ? m_selvaro->FindImage(path) : nullptr) {
            item->m_rate = image->rate;
            item->m_label = image->label;
            item->m_rotation = NormalizeAngle(image->angle);
        }
        std::lock_guard lock(m_lock);
        m_pool.push_back(std::move(item));
        ++made;
    }
    if (made == 0) {
        // Photos were taken out and none came back, so the views still have to drop them although
        // the call reports false.
        if (removed) {
            RefreshViews();
            UpdateCountText();
        }
        return false;
    }
    SetModified();
    WatchFolders();
    StartImageLoader();
    RefreshViews();
    UpdateCountText();
    return true;
}

// Compares the photos of one folder with the disk, replacing changed ones and removing vanished
// ones.
void CQVXOrganizerWnd::SyncFolder(const QString& folder)
{
    QStringList changed;
    QStringList gone;
    {
        std::lock_guard lock(m_lock);
        for (auto& item : m_pool) {
            if (item->m_folder.compare(folder, Qt::CaseInsensitive) != 0)
                continue;
            const int state = FileChangeState(*item);
            if (state == 2) {
                gone.append(item->m_path);
            } else if (state == 1) {
                // The photo is read again where it stands; only the user's
                // turn survives.
                QString path = item->m_path;
                std::unique_ptr<CQVXOrgThumbnailData> fresh = CreateOrgThumbnailData(path);
                // The old item stays with its old recorded date, so a later call still finds the
                // file changed and tries again.
                if (!fresh)
                    continue;
                fresh->m_rotation = item->m_rotation;
                changed.append(item->m_path);
                item = std::shared_ptr<CQVXOrgThumbnailData>(std::move(fresh));
            }
        }
    }
    // Nothing in the list was affected, for instance when the folder's change concerned a file
    // that is not in the pool.
    if (changed.isEmpty() && gone.isEmpty())
        return;
    RemoveFromPool(gone);
    SetModified();
    RefreshViews();
    NotifyFilesChanged(changed, gone);
    if (!changed.isEmpty())
        StartImageLoader();
    if (m_pool.empty())
        SwitchView(-1);
}

// Brings the info pane and the large view into line after the list has changed: a changed photo is
// reloaded in the pane, a removed one is cleared from both.
void CQVXOrganizerWnd::NotifyFilesChanged(const QStringList& changed, const QStringList& removed)
{
    if (!m_frame)
        return;
    if (auto* base = FindOrgWindow<CQVXOrgWindowBase>(this)) {
        const QString shown = base->GetInfoPanePath();
        if (!shown.isEmpty() && changed.contains(shown, Qt::CaseInsensitive))
            base->ReloadPreviewIfShown(shown);
        if (!shown.isEmpty() && removed.contains(shown, Qt::CaseInsensitive))
            base->ClearInfoPane();
    }
    auto* large = static_cast<CQVXOrgThumbLargeDlg*>(m_views[ORGVIEW_LARGE]);
    const QString onScreen = large->GetImageWnd()->GetPath();
    if (m_currentView == ORGVIEW_LARGE && !onScreen.isEmpty() && removed.contains(onScreen, Qt::CaseInsensitive))
        large->ClearPhoto();
}

QStringList CQVXOrganizerWnd::GetWatchedFolders() const
{
    QStringList folders;
    for (const auto& watcher : m_watchers)
        folders.append(watcher->GetFolder());
    return folders;
}

// Only adds watchers: folders already watched are skipped, and a folder whose last photo has gone
// keeps its watcher.
void CQVXOrganizerWnd::WatchFolders()
{
    QStringList folders;
    {
        std::lock_guard lock(m_lock);
        for (const auto& item : m_pool) {
            const QString folder = item->m_folder.isEmpty() ? QFileInfo(item->m_path).path() : item->m_folder;
            if (!folders.contains(folder) && !IsInCacheFolder(folder))
                folders.append(folder);
        }
    }
    const QStringList watched = GetWatchedFolders();
    for (const QString& folder : folders) {
        if (watched.contains(folder))
            continue;
        auto watcher = std::make_unique<CKD_DirectoryWatcher>();
        watcher->StartWatch(folder, false, this, kFolderChangedMessage);
        m_watchers.push_back(std::move(watcher));
    }
}

// Must be called without m_lock held, because it first waits for the previous run to end. Photos
// that run did not reach are still pending and are collected again, together with the new ones.
void CQVXOrganizerWnd::StartImageLoader()
{
    StopImageLoader();
    if (!m_autoLoad)
        return;
    auto run = std::make_shared<TLoadRun>();
    // The new number makes OnImageLoaded drop notices of earlier runs that are still in the
    // message queue.
    run->generation = ++m_generation;
    run->lock = &m_lock;
    run->load = m_load ? m_load : [](const QString& path) { return LoadImageFileToDib(path, 1, 0, 0); };
    run->turn = m_selvaro != nullptr;
    run->target = this;
    {
        std::lock_guard lock(m_lock);
        for (const auto& item : m_pool)
            if (item->m_loadState == THUMBLOAD_PENDING)
                run->items.push_back(item);
    }
    if (run->items.empty())
        return;
    m_run = run;
    m_loader = std::thread(LoaderProc, run);
}

// The flag is looked at only between photos, so the join can last as long as the picture in hand.
// A caller holding m_lock would deadlock here, as the worker needs that lock to store its result.
void CQVXOrganizerWnd::StopImageLoader()
{
    if (m_run)
        m_run->stop = true;
    if (m_loader.joinable())
        m_loader.join();
    m_run.reset();
}

void CQVXOrganizerWnd::LoaderProc(std::shared_ptr<TLoadRun> run)
{
    for (const auto& item : run->items) {
        if (run->stop)
            return;
        QString path;
        double angle = 0.0;
        {
            // Held just long enough to copy the path and angle; the slow load below runs unlocked,
            // so the GUI can go on using the list.
            std::lock_guard lock(*run->lock);
            path = item->m_path;
            angle = item->m_rotation;
        }
        std::unique_ptr<CKD_DibBuffer> picture = run->load(path);
        if (picture && run->turn && angle != 0.0) {
            // If the turn fails, the picture is kept as it was loaded.
            if (std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(int(angle), picture.get()))
                picture = std::move(turned);
        }
        {
            std::lock_guard lock(*run->lock);
            // Set before the move below, which empties picture and would make every photo look
            // failed.
            item->m_loadState = picture ? THUMBLOAD_DONE : THUMBLOAD_FAILED;
            item->m_picture = std::move(picture);
        }
        PostAppMessage(run->target.data(), kImageLoadedMessage, WPARAM(run->generation), LPARAM(item->GetId()));
    }
    // An id of 0 marks the end of the run. A worker that leaves early at the stop check does not
    // send it; StopImageLoader joins and clears up instead.
    PostAppMessage(run->target.data(), kImageLoadedMessage, WPARAM(run->generation), 0);
}

void CQVXOrganizerWnd::OnImageLoaded(WPARAM run, LPARAM id)
{
    if (std::uint64_t(run) != m_generation)
        return;
    if (id == 0) {
        // The end notice is the last thing the worker does, so this join hardly waits. Dropping
        // the run also releases its references to the items.
        if (m_loader.joinable())
            m_loader.join();
        m_run.reset();
        return;
    }
    QString path;
    {
        std::lock_guard lock(m_lock);
        for (const auto& item : m_pool)
            if (item->GetId() == ThumbnailItemId(id))
                path = item->m_path;
    }
    // The photo may have left the list between the post and its arrival.
    if (path.isEmpty())
        return;
    // Hidden views paint their pictures when shown; a shown one repaints once
    // for however many pictures arrived meanwhile.
    for (CQVXOrgThumbBaseDlg* dialog : m_views)
        if (dialog && dialog->isVisible() && dialog->RefreshPath(path))
            dialog->GetGrid()->viewport()->update();
}
