/*
 * Runs one background thread that walks a shared copy of the item list and posts a message for
 * each item it changes. Start builds the job and the thread; Run then takes a priority item or the
 * next list item on each pass and hands it to LoadItem. Three locks divide the shared data: one
 * for the run state, one for the priority list and the caller's one for item fields. The
 * generation number ties each posted message to the run that sent it.
 */
#include "shared/CKD_ThumbnailLoader.h"

#include "platform/AppMessage.h"
#include "shared/CKD_DibBuffer.h"

#include <QFileInfo>

CKD_ThumbnailLoader::CKD_ThumbnailLoader(std::mutex& dataLock)
    : m_dataLock(dataLock)
{
}

CKD_ThumbnailLoader::~CKD_ThumbnailLoader()
{
    // The thread uses this object, so it must have ended before the members go.
    Stop();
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
    // A thread that has finished its walk stays joinable until it is joined, so m_finished has to
    // be tested as well.
    return m_thread.joinable() && !m_finished.load();
}

bool CKD_ThumbnailLoader::Start(const CKD_ThumbnailDataManager& items)
{
    if (IsRunning() || !m_load)
        return false;
    // Assigning to a std::thread that is still joinable would end the program.
    JoinThread(); // a loader that walked all its items and has not been released yet
    {
        std::lock_guard lock(m_stateLock);
        // An earlier Stop leaves LOADER_STOP behind, which would end the new run on its first
        // pass.
        m_state = LOADER_RUN;
    }
    auto job = std::make_shared<TJob>();
    job->items.ShareFrom(&items);
    job->generation = ++m_generation;
    // Set before the thread exists, so a very short run cannot have its own true overwritten. The
    // lambda holds the job, which keeps the list alive for the whole run.
    m_finished = false;
    m_thread = std::thread([this, job] { Run(*job); });
    return true;
}

void CKD_ThumbnailLoader::Stop()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_stateLock);
        m_state = LOADER_STOP;
    }
    // Wakes a paused loader, which then sees the stop state and ends; without this the join could
    // wait forever.
    m_stateChanged.notify_all();
    JoinThread();
    // Whatever the stopped loader posted is stale now, its end included.
    ++m_generation;
}

void CKD_ThumbnailLoader::Pause()
{
    if (!IsRunning())
        return;
    std::lock_guard lock(m_stateLock);
    // Takes effect before the next item; a picture already being loaded is finished and posted.
    m_state = LOADER_PAUSE;
}

void CKD_ThumbnailLoader::Resume()
{
    if (!IsRunning())
        return;
    {
        std::lock_guard lock(m_stateLock);
        m_state = LOADER_RUN;
    }
    m_stateChanged.notify_all();
}

bool CKD_ThumbnailLoader::AcceptMessage(WPARAM wParam, LPARAM lParam)
{
    if (std::uint32_t(lParam) != m_generation)
        return false;
    if (wParam == 0)
        JoinThread(); // its last act was this message: the join returns at once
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

void CKD_ThumbnailLoader::JoinThread()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool CKD_ThumbnailLoader::WaitWhilePaused()
{
    std::unique_lock lock(m_stateLock);
    m_stateChanged.wait(lock, [this] { return m_state != LOADER_PAUSE; });
    return m_state != LOADER_STOP;
}

void CKD_ThumbnailLoader::Run(const TJob& job)
{
    const int count = job.items.GetCount();
    int position = 0;
    // A priority item does not advance the position, so three items and one matching priority path
    // take four passes. The loop ends with the last list item, even if priority paths remain.
    while (position < count && WaitWhilePaused()) {
        CKD_ThumbnailDataManager::ItemPtr item = TakePriorityItem(job);
        const bool priority = item != nullptr;
        if (!priority)
            item = job.items.GetShared(position);
        if (item)
            LoadItem(item, job.generation);
        if (!priority)
            ++position;
    }
    // Set before the end message is posted, so its handler already finds IsRunning false and can
    // call Start.
    m_finished = true;
    Post(0, job.generation);
}

CKD_ThumbnailDataManager::ItemPtr CKD_ThumbnailLoader::TakePriorityItem(const TJob& job)
{
    QString path;
    {
        std::lock_guard lock(m_priorityLock);
        if (m_priority.isEmpty())
            return nullptr;
        path = m_priority.takeFirst();
    }
    // The priority lock is released by now, so the two locks are never held together here. If
    // several items have the path, the first one is taken.
    std::lock_guard lock(m_dataLock);
    for (int i = 0; i < job.items.GetCount(); ++i) {
        const CKD_ThumbnailData* item = job.items.GetAt(i);
        if (item && item->m_path == path)
            return job.items.GetShared(i);
    }
    return nullptr; // a path no item has is dropped
}

void CKD_ThumbnailLoader::LoadItem(const CKD_ThumbnailDataManager::ItemPtr& item, std::uint32_t generation)
{
    QString path;
    int state = 0;
    {
        std::lock_guard lock(m_dataLock);
        path = m_source ? m_source(item.get()) : item->m_path;
        state = item->m_loadState;
    }
    // Checked before the load state, so an item that was already loaded also loses its picture
    // when its file is gone. One already marked failed and without a picture posts nothing.
    if (!QFileInfo::exists(path)) {
        bool changed = false;
        {
            std::lock_guard lock(m_dataLock);
            changed = item->m_picture || item->m_loadState != THUMBLOAD_FAILED;
            item->m_picture.reset();
            item->m_loadState = THUMBLOAD_FAILED;
        }
        if (changed)
            Post(item->GetId(), generation);
        return;
    }
    // Finished and failed items are passed over, which also keeps an item served by priority from
    // being loaded again when the walk reaches it.
    if (state != THUMBLOAD_PENDING)
        return;
    // The old picture stays on show until the new one is there.
    std::unique_ptr<CKD_DibBuffer> picture = m_load(path, item.get());
    const bool loaded = picture && picture->bits;
    {
        std::lock_guard lock(m_dataLock);
        // A failed load, including a picture without bits, drops the old picture too.
        item->m_picture = loaded ? std::move(picture) : nullptr;
        item->m_loadState = loaded ? THUMBLOAD_DONE : THUMBLOAD_FAILED;
    }
    Post(item->GetId(), generation);
}

void CKD_ThumbnailLoader::Post(ThumbnailItemId id, std::uint32_t generation) const
{
    if (m_target)
        PostAppMessage(m_target, m_message, WPARAM(id), LPARAM(generation));
}
