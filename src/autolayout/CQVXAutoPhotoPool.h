#pragma once
// The automatic layout's photo pool: the ordered list of photos that fill the
// pages (position 0 first), with everything that changes it (adding, removal,
// turns, moves, search, sort), the background loading of its preview pictures
// and the watching of the photos' folders. It has no widgets; the pool view
// owns it and shows it.
//
// Everything runs on the owning thread except the loader, which shares the
// items (so a removal frees nothing it holds) and writes only an item's
// picture, load state and read pixel size, under the pool lock. The loader
// and the folder watchers only post to the owning thread; a stopped loader
// run's reports are dropped. Paths compare exactly; names and keywords are
// searched without case.
//
// Items (CQVXAutoPhotoPool.cpp): adding, removal, look-ups, hand-over.
// Order (CQVXAutoPhotoPool_Order.cpp): moves, turns, search and sort.
// Loading (CQVXAutoPhotoPool_Loading.cpp): the picture loader and the folder watch.

#include "autolayout/AutoPoolPhotoSnapshot.h"
#include "autolayout/CQVXAutoThumbnailData.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class IAutoPoolHost;
class CQVXAutoDirectoryWatcher;
class QObject;
class CQVXOrgThumbnailData;
class CKD_DibBuffer;

class CQVXAutoPhotoPool {
public:
    using ItemPtr = std::shared_ptr<CQVXAutoThumbnailData>;

    explicit CQVXAutoPhotoPool(IAutoPoolHost* host);
    virtual ~CQVXAutoPhotoPool();
    CQVXAutoPhotoPool(const CQVXAutoPhotoPool&) = delete;
    CQVXAutoPhotoPool& operator=(const CQVXAutoPhotoPool&) = delete;

    // Whether a path may be offered to the pool: a usable image (or a link to
    // one), no "._" file, no book, page, PDF, template or unknown kind.
    static bool IsAcceptedPoolFile(const QString& path);
    // A new pool item for the file, or null. A link keeps its own name, folder
    // and source path; the image path and the facts are the target's.
    static ItemPtr CreateAutoThumbnailData(const QString& path);

    // Each returns true when photos were appended (a loader run starts).
    bool AddImageFiles(const QStringList& paths);
    bool AddFolder(const QString& folder, bool withSubfolders);
    // Parallel lists; every accepted path is taken, also one already present.
    bool AddImageFilesWithSources(const QStringList& paths, const QStringList& sourcePaths,
                                  const std::vector<unsigned>& angles);

    // Entry j: a path and its position among the shown (search-matching) items.
    void RemoveFromPool(const QStringList& paths, const std::vector<int>& positions);
    // For each path the first item not given for an earlier path.
    std::vector<ItemPtr> FindPoolItems(const QStringList& paths) const;
    // The same items, copied under the pool lock (picture included).
    std::vector<SAutoPoolPhoto> SnapshotPoolPhotos(const QStringList& paths) const;
    // Every item so copied, in pool order.
    std::vector<SAutoPoolPhoto> SnapshotAllPoolPhotos() const;
    // Pool indices in ascending order, moved as one block before insertAt of
    // the shortened pool.
    void MovePoolItems(int insertAt, const std::vector<int>& indices);
    // Both return whether anything moved.
    bool MovePoolFiles(const QString& targetPath, const QStringList& paths, bool after);
    bool ReorderPoolSources(int start, const QString& firstSource, const QStringList& sources);
    // Turns the photos at the shown positions by -90 or 90; a photo without a
    // picture keeps its angle.
    void RotateShownItems(const std::vector<int>& shownPositions, double angle);

    // Search target: 0 file name, 1 keywords, 2 both.
    void SetSearchTarget(int target) { m_searchTarget = target; }
    int GetSearchTarget() const { return m_searchTarget; }
    void ApplySearch(const QString& text);
    // Choice as in the sort combo: 0 none, 1 name, 2 size, 3 shot date, 4 keywords.
    void SortPool(int sortChoice, bool ascending);
    int GetSortKey() const { return m_sortKey; }
    // The pool's order is the user's own (128: no sort).
    void ClearSortKey() { m_sortKey = 128; }
    bool IsSortAscending() const { return m_sortAscending; }

    virtual void StartImageLoader();
    void StopImageLoader();
    bool IsLoaderRunning() const { return m_loaderRunning; }

    void WatchFolders(const QStringList& folders);
    QStringList GetWatchedFolders() const;
    void SyncFolder(const QString& folder);
    // Re-reads the photos with these image paths (the refresh command).
    void RefreshPaths(const QStringList& paths);
    // The follow-up of loading and re-reading: progress and layout steps.
    void OnAutoLayoutRefresh();

    // At close: stops the loader and drops the photos whose file is gone;
    // returns the items to store, each image path once at its first place.
    std::vector<ItemPtr> PrepareClose();
    // At start: takes the items over, drops those whose file is gone, watches
    // their folders and loads the photos that have no picture.
    void TakeOver(std::vector<ItemPtr> items);

    // The project's organizer photo list holds organizer records: the source
    // path is the record's path, a different image path its working copy.
    static std::unique_ptr<CQVXOrgThumbnailData> ToOrganizerRecord(const CQVXAutoThumbnailData& item);
    static ItemPtr FromOrganizerRecord(const CQVXOrgThumbnailData& record);

    int GetCount() const;
    ItemPtr GetAt(int index) const;
    std::vector<ItemPtr> GetShownItems() const;

    // The lock of the list and the items' pictures, for views that read
    // pictures while the loader runs.
    std::mutex& GetPoolLock() const { return m_lock; }
    // The picture of the photo shown at the position when its image path is
    // the path, else null (also while not loaded). The caller holds the lock.
    const CKD_DibBuffer* PeekShownPicture(int position, const QString& path) const;
    // The pool index of each shown photo, in order. The caller holds the lock.
    std::vector<int> PeekShownIndexes() const;

protected:
    // Makes one item; a seam for the retry rules.
    virtual ItemPtr MakePoolItem(const QString& path);

private:
    struct SLoadRun;
    bool AddFilesToPool(const QStringList& paths);
    bool AddFilesToPoolWithSources(const QStringList& paths, const QStringList& sourcePaths,
                                   const std::vector<unsigned>& angles);
    void AfterAdding(int appended, const QStringList& folders);
    void AfterAddEntry(bool added);
    int PoolIndexOfShown(int position) const;
    void OnImageLoaded(std::uint64_t generation, ThumbnailItemId id, int index);
    void OnLoaderEnded(std::uint64_t generation);
    void OnFolderChanged(int kind, const QString& folder);
    void PostRefresh();
    void ReRead(const std::vector<int>& indices, bool keepNames, int retries, QStringList& changed,
                QStringList& removed);
    static void LoaderProc(CQVXAutoPhotoPool* pool, std::shared_ptr<SLoadRun> run);

    IAutoPoolHost* m_host; // not owned
    std::vector<ItemPtr> m_items;
    mutable std::mutex m_lock; // the list and the items' pictures and load states
    int m_searchTarget = 1;
    int m_sortKey = 0;
    bool m_sortAscending = true;
    bool m_replanAfterLoading = false;
    int m_progressStep = 0;
    int m_progressPosition = 0;

    std::thread m_loader;
    std::shared_ptr<SLoadRun> m_run;
    std::uint64_t m_generation = 0;
    bool m_loaderRunning = false;

    std::vector<std::unique_ptr<CQVXAutoDirectoryWatcher>> m_watchers;
    std::unique_ptr<QObject> m_receiver; // takes the posted reports
};
