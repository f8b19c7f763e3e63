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
//  - Stop never waits: it marks the run stopped and returns at once. A
//    stopped run changes no item after Stop returns (it checks the mark under
//    the data lock before every write, and drops the picture it was loading),
//    takes no further item and ends by itself after the picture in hand; its
//    thread is released by a later Start, Stop or message, or by the
//    destructor, which is the only call that waits (for the pictures in hand,
//    never for the window's thread). So the data lock and the load and
//    source functions' captures must outlive the loader object, not only the
//    Stop; the target need outlive only the Stop, after which a stopped run
//    posts nothing.
//  - The loader takes the data lock only for short reads and writes of item
//    fields, never while it loads a picture or posts. The load function must
//    not wait on the window's thread.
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
#include <vector>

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
    // Both take effect at the next Start.
    void SetSourceFunction(SourceFunction source) { m_source = std::move(source); }

    // Starts a loader over the items when none runs; false when one runs or
    // no load function is set.
    bool Start(const CKD_ThumbnailDataManager& items);
    // Stops the running loader without waiting for it (see above); at once
    // when none runs.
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
    // One start's state, shared by its thread; outlives the stop until the
    // thread is released.
    struct TRun {
        CKD_ThumbnailDataManager items;
        std::uint32_t generation = 0;
        LoadFunction load;
        SourceFunction source;
        QObject* target = nullptr; // not owned
        UINT message = 0;
        std::mutex stateLock;
        std::condition_variable stateChanged;
        int state = LOADER_RUN;
        std::atomic<bool> stopped{false};
        std::atomic<bool> finished{false};
        std::thread thread;
    };
    using RunPtr = std::shared_ptr<TRun>;

    void Run(TRun& run);
    // The item of this pass: a priority path's item, or null.
    CKD_ThumbnailDataManager::ItemPtr TakePriorityItem(TRun& run);
    void LoadItem(TRun& run, const CKD_ThumbnailDataManager::ItemPtr& item);
    // False when the run is to stop.
    static bool WaitWhilePaused(TRun& run);
    static void Post(TRun& run, ThumbnailItemId id);
    // Joins the threads of the stopped runs that have ended (at once).
    void ReleaseEndedRuns();

    std::mutex& m_dataLock;
    QObject* m_target = nullptr; // not owned
    UINT m_message = 0;
    LoadFunction m_load;
    SourceFunction m_source;

    RunPtr m_run; // the current run, also when it has ended and not been released
    std::vector<RunPtr> m_stoppedRuns;
    std::uint32_t m_generation = 0;

    // Also guards the stopped mark against a stopped run taking a path of
    // the next one.
    std::mutex m_priorityLock;
    QStringList m_priority;
};
