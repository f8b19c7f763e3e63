#include "shared/CKD_ThumbnailLoader.h"

#include "platform/AppMessage.h"
#include "shared/CKD_DibBuffer.h"

#include <QFileInfo>

#include <algorithm>

CKD_ThumbnailLoader::CKD_ThumbnailLoader(std::mutex& dataLock)
    : m_dataLock(dataLock)
{
}

CKD_ThumbnailLoader::~CKD_ThumbnailLoader()
{
    Stop();
    // The stopped runs use the data lock and the functions' captures until
    // they end: the one wait of the loader.
    for (const RunPtr& run : m_stoppedRuns) {
        if (run->thread.joinable())
            run->thread.join();
    }
}

void CKD_ThumbnailLoader::SetTarget(QObject* target, UINT message)
{
    m_target = target;
    m_message = message;
}

void CKD_ThumbnailLoader::SetLoadFunction(LoadFunction load)
{
    m_load = std::move(load);
}

bool CKD_ThumbnailLoader::IsRunning() const
{
    return m_run && !m_run->finished.load();
}

bool CKD_ThumbnailLoader::Start(const CKD_ThumbnailDataManager& items)
{
    ReleaseEndedRuns();
    if (IsRunning() || !m_load)
        return false;
    if (m_run) {
        // It walked all its items and only its last message is left to post.
        m_run->thread.join();
        m_run.reset();
    }
    auto run = std::make_shared<TRun>();
    run->items.ShareFrom(&items);
    run->generation = ++m_generation;
    run->load = m_load;
    run->source = m_source;
    run->target = m_target;
    run->message = m_message;
    run->thread = std::thread([this, run] { Run(*run); });
    m_run = std::move(run);
    return true;
}

void CKD_ThumbnailLoader::Stop()
{
    ReleaseEndedRuns();
    if (!m_run)
        return;
    {
        std::lock_guard priorityLock(m_priorityLock);
        std::lock_guard lock(m_run->stateLock);
        m_run->stopped = true;
        m_run->state = LOADER_STOP;
    }
    m_run->stateChanged.notify_all();
    m_stoppedRuns.push_back(std::move(m_run));
    // Whatever the stopped loader posted or posts is stale, its end included.
    ++m_generation;
}

void CKD_ThumbnailLoader::Pause()
{
    if (!IsRunning())
        return;
    std::lock_guard lock(m_run->stateLock);
    m_run->state = LOADER_PAUSE;
}

void CKD_ThumbnailLoader::Resume()
{
    if (!IsRunning())
        return;
    {
        std::lock_guard lock(m_run->stateLock);
        m_run->state = LOADER_RUN;
    }
    m_run->stateChanged.notify_all();
}

bool CKD_ThumbnailLoader::AcceptMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0)
        ReleaseEndedRuns();
    if (std::uint32_t(lParam) != m_generation)
        return false;
    if (wParam == 0 && m_run) {
        // Its last act was this message: the join returns at once.
        m_run->thread.join();
        m_run.reset();
    }
    return true;
}

void CKD_ThumbnailLoader::SetPriority(const QStringList& paths, bool replace)
{
    std::lock_guard lock(m_priorityLock);
    if (replace)
        m_priority.clear();
    // Paths are served in the order they were added, and those left over when a run ends stay for
    // the next one.
    m_priority.append(paths);
}

void CKD_ThumbnailLoader::ClearPriority()
{
    std::lock_guard lock(m_priorityLock);
    m_priority.clear();
}

void CKD_ThumbnailLoader::ReleaseEndedRuns()
{
    const auto ended = std::partition(m_stoppedRuns.begin(), m_stoppedRuns.end(),
                                      [](const RunPtr& run) { return !run->finished.load(); });
    for (auto it = ended; it != m_stoppedRuns.end(); ++it)
        (*it)->thread.join();
    m_stoppedRuns.erase(ended, m_stoppedRuns.end());
}

bool CKD_ThumbnailLoader::WaitWhilePaused(TRun& run)
{
    std::unique_lock lock(run.stateLock);
    run.stateChanged.wait(lock, [&run] { return run.state != LOADER_PAUSE; });
    return run.state != LOADER_STOP;
}

void CKD_ThumbnailLoader::Run(TRun& run)
{
    const int count = run.items.GetCount();
    int position = 0;
    while (position < count && WaitWhilePaused(run)) {
        CKD_ThumbnailDataManager::ItemPtr item = TakePriorityItem(run);
        const bool priority = item != nullptr;
        if (!priority)
            item = run.items.GetShared(position);
        if (item)
            LoadItem(run, item);
        if (!priority)
            ++position;
    }
    // The last message follows the mark; a join after it waits for no more
    // than the post.
    run.finished = true;
    Post(run, 0);
}

CKD_ThumbnailDataManager::ItemPtr CKD_ThumbnailLoader::TakePriorityItem(TRun& run)
{
    QString path;
    {
        std::lock_guard lock(m_priorityLock);
        if (run.stopped || m_priority.isEmpty())
            return nullptr;
        path = m_priority.takeFirst();
    }
    std::lock_guard lock(m_dataLock);
    for (int i = 0; i < run.items.GetCount(); ++i) {
        const CKD_ThumbnailData* item = run.items.GetAt(i);
        if (item && item->m_path == path)
            return run.items.GetShared(i);
    }
    return nullptr; // a path no item has is dropped
}

void CKD_ThumbnailLoader::LoadItem(TRun& run, const CKD_ThumbnailDataManager::ItemPtr& item)
{
    QString path;
    int state = 0;
    {
        std::lock_guard lock(m_dataLock);
        if (run.stopped)
            return;
        path = run.source ? run.source(item.get()) : item->m_path;
        state = item->m_loadState;
    }
    if (!QFileInfo::exists(path)) {
        bool changed = false;
        {
            std::lock_guard lock(m_dataLock);
            if (run.stopped)
                return;
            changed = item->m_picture || item->m_loadState != THUMBLOAD_FAILED;
            item->m_picture.reset();
            item->m_loadState = THUMBLOAD_FAILED;
        }
        if (changed)
            Post(run, item->GetId());
        return;
    }
    if (state != THUMBLOAD_PENDING)
        return;
    // The old picture stays on show until the new one is there.
    std::unique_ptr<CKD_DibBuffer> picture = run.load(path, item.get());
    const bool loaded = picture && picture->bits;
    {
        std::lock_guard lock(m_dataLock);
        // After a stop the window may have asked for the item anew: a picture
        // of the stopped run must not stand for that.
        if (run.stopped)
            return;
        item->m_picture = loaded ? std::move(picture) : nullptr;
        item->m_loadState = loaded ? THUMBLOAD_DONE : THUMBLOAD_FAILED;
    }
    Post(run, item->GetId());
}

void CKD_ThumbnailLoader::Post(TRun& run, ThumbnailItemId id)
{
    // Once the stop has returned the run posts nothing: its target may go
    // right after the stop, while the run still finishes the picture in hand.
    std::lock_guard lock(run.stateLock);
    if (run.target && !run.stopped)
        PostAppMessage(run.target, run.message, WPARAM(id), LPARAM(run.generation));
}
