// The photo pool's pictures and folders: the loader that reads the previews
// on its thread, the refresh it posts, and the folder watch that re-reads
// changed photos and drops vanished ones.

#include "autolayout/CQVXAutoPhotoPool.h"

#include "autolayout/AutoPhotoPoolParts.h"
#include "autolayout/CQVXAutoDirectoryWatcher.h"
#include "autolayout/IAutoPoolHost.h"
#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "foundation/ImageFileChecks.h"
#include "shared/DibOperations.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

// The pool's previews fill the page cells and the page view of the window,
// not the screen: a pool of hundreds of photos holds one each.
constexpr int kPreviewSide = 480;

// Angles are doubles that may come out of sums, so zero is tested with a tolerance.
bool IsAlmostZeroAngle(double angle) { return std::fabs(angle) < 0.00001; }

// Takes the picture over and gives back either the turned one or, when no turn is needed or the
// turning fails, the same one. Null goes straight through, so a failed load can be passed in.
std::unique_ptr<CKD_DibBuffer> TurnPicture(std::unique_ptr<CKD_DibBuffer> picture, double angle)
{
    if (!picture || IsAlmostZeroAngle(angle))
        return picture;
    auto turned = RotateDibBuffer(int(angle), picture.get());
    return turned ? std::move(turned) : std::move(picture);
}

// The preview, made small as it is read: a JPEG at the smallest of its
// decoder's scales that still covers kPreviewSide pixels on the longer side,
// decoded straight at that scale; another file fitted to that side. The
// file's pixel size, read on the way, is handed back.
std::unique_ptr<CKD_DibBuffer> LoadPoolPreviewImage(const QString& path, int* pixelWidth, int* pixelHeight)
{
    int width = 0;
    int height = 0;
    GetImagePixelSize(path, &width, &height, true);
    *pixelWidth = width;
    *pixelHeight = height;
    // A smaller picture is not enlarged, and a size left at 0 skips the scaling as well.
    if (width > kPreviewSide || height > kPreviewSide) {
        // The longer side becomes 480 and the other follows: 6000 x 4000 gives 480 x 320. The
        // product is formed in 64 bits so that it cannot overflow, and the minimum of 1 keeps very
        // thin pictures: 10000 x 10 would otherwise get height 0.
        const int longer = std::max(width, height);
        if (width >= height) {
            height = std::max(1, int(qint64(height) * kPreviewSide / longer));
            width = kPreviewSide;
        } else {
            width = std::max(1, int(qint64(width) * kPreviewSide / longer));
            height = kPreviewSide;
        }
    }
    if (GetImageFileKind(path) == IMAGEKIND_JPEG)
        return LoadImageFileToDib(path, IMAGE_LOAD_FULL_COVERING, width, height);
    return LoadImageFileToDib(path, IMAGE_LOAD_FITTED, width, height);
}

// 0 unchanged, 1 changed, 2 vanished.
int FileChangeState(const CQVXAutoThumbnailData& item)
{
    // Tested first, so that a missing file counts as vanished and not as one whose time cannot be
    // read.
    if (!QFileInfo::exists(item.m_path))
        return 2;
    QDateTime now;
    if (!GetFileLastWriteTime(item.m_path, now))
        return 1;
    // Differences below kPoolHalfSecondMs, in either direction, count as the same time. If either
    // time is invalid the file is taken as changed.
    if (item.m_lastWriteTime.isValid() && now.isValid()
        && std::llabs(item.m_lastWriteTime.msecsTo(now)) < kPoolHalfSecondMs)
        return 0;
    return 1;
}

} // namespace

// One loader run. It holds its own shared pointers, so the thread can walk the list without the
// lock and a removed item stays alive until the run is released. While the thread runs, the owner
// writes nothing here but the atomic stop flag.
struct CQVXAutoPhotoPool::SLoadRun {
    std::vector<ItemPtr> items;
    std::atomic<bool> stop{false};
    std::uint64_t generation = 0;
};

void CQVXAutoPhotoPool::StartImageLoader()
{
    // One loader runs at a time; assigning to a std::thread that is still joinable would end the
    // program.
    StopImageLoader();
    auto run = std::make_shared<SLoadRun>();
    {
        std::lock_guard lock(m_lock);
        run->items = m_items;
    }
    // A new number makes reports of earlier runs stale. Stopping run 4 while it runs raises the
    // counter to 5 and the new run gets 6, so a queued report marked 4 is dropped.
    run->generation = ++m_generation;
    m_run = run;
    m_loaderRunning = true;
    m_loader = std::thread(&CQVXAutoPhotoPool::LoaderProc, this, run);
}

// Waits for the thread, which looks at the flag between photos, so a picture being read is
// finished first. Must not be called with the pool lock held, as the loader may be waiting for it.
// Without a run it has no effect.
void CQVXAutoPhotoPool::StopImageLoader()
{
    if (m_run)
        m_run->stop = true;
    if (m_loader.joinable())
        m_loader.join();
    if (m_loaderRunning)
        ++m_generation; // the stopped run's reports still queued are dropped
    m_run.reset();
    m_loaderRunning = false;
}

// Runs on the loader thread. Each photo takes the lock twice, to check it and to store the result;
// the slow decoding between them runs without the lock so that the owning thread is not held up.
void CQVXAutoPhotoPool::LoaderProc(CQVXAutoPhotoPool* pool, std::shared_ptr<SLoadRun> run)
{
    QObject* receiver = pool->m_receiver.get();
    const std::uint64_t generation = run->generation;
    for (int c = 0; c < int(run->items.size()); ++c) {
        if (run->stop)
            break;
        const ItemPtr& item = run->items[size_t(c)];
        QString path;
        double angle = 0.0;
        {
            std::lock_guard lock(pool->m_lock);
            // The run works on a copy of the list, so an item may have left the pool since the
            // start.
            if (std::find(pool->m_items.begin(), pool->m_items.end(), item) == pool->m_items.end())
                continue;
            // Comes before the state test, so a photo already loaded also loses its picture when
            // its file is gone.
            if (!QFileInfo(item->m_path).isFile()) {
                item->ReplacePicture(nullptr);
                item->m_readPixelWidth = item->m_readPixelHeight = 0;
                item->m_loadState = THUMBLOAD_FAILED;
                continue;
            }
            // This lets a new run walk the whole pool cheaply: photos already loaded or failed are
            // passed over.
            if (item->m_loadState != THUMBLOAD_PENDING)
                continue;
            item->ReplacePicture(nullptr);
            path = item->m_path;
            angle = item->m_angle;
        }
        int width = 0;
        int height = 0;
        auto picture = TurnPicture(LoadPoolPreviewImage(path, &width, &height), angle);
        std::lock_guard lock(pool->m_lock);
        // The latest read stands, also for a photo whose picture failed.
        item->m_readPixelWidth = width;
        item->m_readPixelHeight = height;
        // A failed photo sends no report, so the progress does not step for it.
        if (!picture) {
            item->m_loadState = THUMBLOAD_FAILED;
            continue;
        }
        // A picture for an item that left the pool meanwhile is discarded.
        if (std::find(pool->m_items.begin(), pool->m_items.end(), item) == pool->m_items.end())
            continue;
        item->ReplacePicture(std::move(picture));
        item->m_loadState = THUMBLOAD_DONE;
        // The id is sent because moves and removals can change the item's index before the report
        // is handled.
        const ThumbnailItemId id = item->GetId();
        // Queued, so it runs later on the receiver's thread; posting does not wait and may be done
        // under the lock.
        QMetaObject::invokeMethod(
            receiver, [pool, generation, id, c] { pool->OnImageLoaded(generation, id, c); }, Qt::QueuedConnection);
    }
    // Also posted after a stop; the generation test then discards it.
    QMetaObject::invokeMethod(
        receiver, [pool, generation] { pool->OnLoaderEnded(generation); }, Qt::QueuedConnection);
}

void CQVXAutoPhotoPool::OnImageLoaded(std::uint64_t generation, ThumbnailItemId id, int index)
{
    if (generation != m_generation)
        return;
    QString path;
    int poolIndex = -1;
    {
        // The lock covers the search alone. The host is called after its release, so it can use
        // pool methods that take the lock.
        std::lock_guard lock(m_lock);
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i]->GetId() == id) {
                path = m_items[i]->m_path;
                poolIndex = int(i);
                break;
            }
        }
    }
    // The photo was removed before its report arrived: neither picture nor progress is reported.
    if (poolIndex < 0)
        return;
    Q_UNUSED(index);
    if (m_host) {
        m_host->PoolItemLoaded(poolIndex, path);
        if (m_host->IsAddProgressOpen()) {
            m_progressPosition += m_progressStep;
            m_host->SetAddProgress(m_progressPosition);
        }
    }
}

void CQVXAutoPhotoPool::OnLoaderEnded(std::uint64_t generation)
{
    if (generation != m_generation)
        return;
    // The report is the last thing the thread posts, so this wait is short. Joining here leaves
    // m_loader ready for the next run.
    if (m_loader.joinable())
        m_loader.join();
    m_run.reset();
    // Cleared before the refresh is posted, so folder changes are acted on again from here.
    m_loaderRunning = false;
    PostRefresh();
    if (m_host && m_host->IsAddProgressOpen())
        m_host->SetAddProgress(m_progressPosition);
}

// Queued, so the layout work starts after the current handler has returned.
void CQVXAutoPhotoPool::PostRefresh()
{
    QMetaObject::invokeMethod(m_receiver.get(), [this] { OnAutoLayoutRefresh(); }, Qt::QueuedConnection);
}

void CQVXAutoPhotoPool::OnAutoLayoutRefresh()
{
    if (!m_host)
        return;
    // Photos added with sources take the single replan step; otherwise plan, cells and fill run in
    // this order, with the progress moving on from 850 after loading's share of 800.
    if (m_replanAfterLoading) {
        m_host->RunLayoutStep(AUTOPOOLSTEP_REPLAN);
    } else {
        auto progress = [this](int position) {
            if (m_host->IsAddProgressOpen()) {
                m_progressPosition = position;
                m_host->SetAddProgress(position);
            }
        };
        progress(850);
        m_host->RunLayoutStep(AUTOPOOLSTEP_PLAN);
        progress(900);
        m_host->RunLayoutStep(AUTOPOOLSTEP_CELLS);
        progress(950);
        m_host->RunLayoutStep(AUTOPOOLSTEP_FILL);
    }
    // The flag holds for one refresh; later ones take the ordinary steps again.
    m_replanAfterLoading = false;
}

// Keeps one watcher for each folder, compared exactly, and skips empty names. Giving a watched
// folder again does no harm, so callers need not check.
void CQVXAutoPhotoPool::WatchFolders(const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const bool watched = std::any_of(m_watchers.begin(), m_watchers.end(),
                                         [&](const auto& watcher) { return watcher->GetFolder() == folder; });
        if (watched)
            continue;
        auto watcher = std::make_unique<CQVXAutoDirectoryWatcher>();
        watcher->StartWatch(folder, false, m_receiver.get(), WM_QVX_POOLFOLDERCHANGED);
        m_watchers.push_back(std::move(watcher));
    }
}

QStringList CQVXAutoPhotoPool::GetWatchedFolders() const
{
    QStringList out;
    for (const auto& watcher : m_watchers)
        out.append(watcher->GetFolder());
    return out;
}

// The kind just decides whether to act; SyncFolder finds out from the files themselves what has
// changed.
void CQVXAutoPhotoPool::OnFolderChanged(int kind, const QString& folder)
{
    // Changes while a loader runs are not acted on, so a re-read never overlaps a run.
    if (kind >= 1 && kind <= 4 && !m_loaderRunning)
        SyncFolder(folder);
}

// The indices refer to the list as it is at the call, so the caller must not change it in between.
// Files are read without the lock. The retry budget is shared by all indices, and 0 means one
// attempt for each file.
void CQVXAutoPhotoPool::ReRead(const std::vector<int>& indices, bool keepNames, int retries, QStringList& changed,
                               QStringList& removed)
{
    std::vector<ItemPtr> snapshot;
    {
        std::lock_guard lock(m_lock);
        snapshot = m_items;
    }
    std::vector<ItemPtr> doomed;
    for (int index : indices) {
        const ItemPtr old = snapshot[size_t(index)];
        const int state = FileChangeState(*old);
        if (state == 0)
            continue;
        if (state == 2) {
            removed.append(old->m_path);
            doomed.push_back(old);
            continue;
        }
        // Reported as changed even if the re-reading then fails; in that case the old item stays
        // in the pool.
        changed.append(old->m_path);
        ItemPtr fresh = MakePoolItem(old->m_path);
        while (!fresh && retries > 0) {
            --retries;
            QThread::msleep(10);
            fresh = MakePoolItem(old->m_path);
        }
        if (!fresh)
            continue;
        fresh->m_angle = old->m_angle;
        // A new item is named after the image path. This restores the source path and its name,
        // which differ for a photo with a working copy.
        if (keepNames) {
            fresh->m_displayName = ExtractFileName(old->m_sourcePath);
            fresh->m_sourcePath = old->m_sourcePath;
        }
        // The picture is read here on the calling thread, not by the loader. No lock is needed
        // yet, as the new item is not in the pool.
        fresh->ReplacePicture(TurnPicture(LoadImageFileToDib(fresh->m_path, 1, 0, 0), fresh->m_angle));
        fresh->m_loadState = fresh->m_picture ? THUMBLOAD_DONE : THUMBLOAD_FAILED;
        std::lock_guard lock(m_lock);
        // Found by identity and replaced in place, so the photo keeps its position in the order,
        // and one no longer in the pool is not put back.
        auto it = std::find(m_items.begin(), m_items.end(), old);
        if (it != m_items.end())
            *it = fresh;
    }
    std::lock_guard lock(m_lock);
    // Vanished items go by pointer after the loop, so no index can be shifted by a removal.
    for (const ItemPtr& item : doomed)
        m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}

// Checks the pool's photos whose folder is exactly this one; other files in the folder are not
// added. Names are kept and failed reads retried, since a change message can arrive while a file
// is still being written.
void CQVXAutoPhotoPool::SyncFolder(const QString& folder)
{
    std::vector<int> indices;
    {
        std::lock_guard lock(m_lock);
        for (int i = 0; i < int(m_items.size()); ++i) {
            if (m_items[size_t(i)]->m_folder == folder)
                indices.push_back(i);
        }
    }
    QStringList changed;
    QStringList removed;
    ReRead(indices, true, kPoolMaxRetries, changed, removed);
    // A change that touched none of the pool's photos ends here, without a notice or a new layout.
    if (changed.isEmpty() && removed.isEmpty())
        return;
    if (m_host)
        m_host->PoolFilesChanged(changed, removed);
    PostRefresh();
}

void CQVXAutoPhotoPool::RefreshPaths(const QStringList& paths)
{
    std::vector<int> indices;
    {
        std::lock_guard lock(m_lock);
        for (int i = 0; i < int(m_items.size()); ++i) {
            if (paths.contains(m_items[size_t(i)]->m_path))
                indices.push_back(i);
        }
    }
    if (indices.empty())
        return;
    QStringList changed;
    QStringList removed;
    // Unlike SyncFolder this allows no retries and takes the names anew from the image path. A
    // file whose time is unchanged is left as it is here too.
    ReRead(indices, false, 0, changed, removed);
    if (changed.isEmpty() && removed.isEmpty())
        return;
    if (m_host)
        m_host->PoolFilesChanged(changed, removed);
    PostRefresh();
}
