#pragma once
// The loader thread of a thumbnail window: walks the window's items in list
// order, serves a priority list of paths first, loads each missing picture and
// tells the window about every finished item.
//
// Thread protocol (every thumbnail window, pane, organizer and automatic
// layout view follows it):
//  - The loader never makes a blocking call into the window's thread. It posts
//    (message, wParam = item id, lParam = generation) for each item whose
//    picture or load state it changed, and (message, 0, generation) as its last
//    act. Each Start begins a new generation; the window drops messages of an
//    older one (AcceptMessage), so a message that arrives after a stop, a sort
//    or a new folder never reaches the wrong item.
//  - Stop sets the stop state and joins. The loader takes the data lock only
//    for short reads and writes of item fields, never while it loads a picture
//    or posts, so a stop waits at most for the picture being loaded and never
//    for the window's thread. The load function must not wait on that thread
//    either.
//  - The job shares the items (shared ownership), so the window may extend,
//    reorder or empty its own list while the loader walks its copy.
//
// Start, Stop, Pause, Resume and AcceptMessage belong to the window's thread;
// the priority list may be set from any thread.

#include "shared/CKD_ThumbnailData.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

class CKD_ThumbnailLoader {
public:
    enum ELoaderState { LOADER_RUN = 0, LOADER_STOP = 1, LOADER_PAUSE = 3 };

    // A new picture for the item's file, or null when it cannot be loaded.
    // Runs on the loader thread; it may read the item only under the data lock.
    using LoadFunction = std::function<std::unique_ptr<CKD_DibBuffer>(const QString& path, CKD_ThumbnailData* item)>;
    // The file that stands for the item (called on the loader thread under the
    // data lock); without one, the item's path.
    using SourceFunction = std::function<QString(const CKD_ThumbnailData* item)>;

    // dataLock guards the fields of the items; it belongs to the window.
    explicit CKD_ThumbnailLoader(std::mutex& dataLock);
    ~CKD_ThumbnailLoader();
    CKD_ThumbnailLoader(const CKD_ThumbnailLoader&) = delete;
    CKD_ThumbnailLoader& operator=(const CKD_ThumbnailLoader&) = delete;

    // The object that receives the loader's messages (not owned; it must
    // outlive any run) and their number. Set while no loader runs.
    void SetTarget(QObject* target, UINT message);
    void SetLoadFunction(LoadFunction load);
    // Set while no loader runs.
    void SetSourceFunction(SourceFunction source) { m_source = std::move(source); }

    // Starts a loader over the items when none runs; false when one runs or
    // no load function is set.
    bool Start(const CKD_ThumbnailDataManager& items);
    // Returns when the loader has ended; at once when none runs.
    void Stop();
    void Pause();
    void Resume();
    bool IsRunning() const;
    std::uint32_t GetGeneration() const { return m_generation; }

    // For the target's handler: true when the message comes from the current
    // generation. The loader's last message also releases its finished thread.
    bool AcceptMessage(WPARAM wParam, LPARAM lParam);

    void SetPriority(const QStringList& paths, bool replace);
    void ClearPriority();

private:
    struct TJob {
        CKD_ThumbnailDataManager items;
        std::uint32_t generation = 0;
    };

    void Run(const TJob& job);
    // The item of this pass: a priority path's item, or null.
    CKD_ThumbnailDataManager::ItemPtr TakePriorityItem(const TJob& job);
    void LoadItem(const CKD_ThumbnailDataManager::ItemPtr& item, std::uint32_t generation);
    // False when the loader is to stop.
    bool WaitWhilePaused();
    void Post(ThumbnailItemId id, std::uint32_t generation) const;
    void JoinThread();

    std::mutex& m_dataLock;
    QObject* m_target = nullptr; // not owned
    UINT m_message = 0;
    LoadFunction m_load;
    SourceFunction m_source;

    std::thread m_thread;
    std::atomic<bool> m_finished{true};
    std::uint32_t m_generation = 0;

    std::mutex m_stateLock;
    std::condition_variable m_stateChanged;
    int m_state = LOADER_PAUSE;

    std::mutex m_priorityLock;
    QStringList m_priority;
};
