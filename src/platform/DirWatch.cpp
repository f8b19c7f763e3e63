/*
 * Joins a folder watch on the shared inotify reader to its user, either by gathering change bits
 * until a wait takes them or by passing them to a callback. The reader thread enters through
 * Changed and Gone, the user through Open, Wait, Wake and Close; one mutex guards what they share.
 */
#include "platform/DirWatch.h"

#include <chrono>
#include <utility>

CDirWatch::CDirWatch() = default;

CDirWatch::~CDirWatch()
{
    Close();
}

bool CDirWatch::Open(const QString& folder, bool watchSubtree)
{
    return Open(folder, watchSubtree, nullptr);
}

bool CDirWatch::Open(const QString& folder, bool watchSubtree, NotifyFunction notify)
{
    Close();
    if (folder.isEmpty()) {
        m_openResult = EWatchResult::FolderRefused;
        return false;
    }
    {
        // Set before the watch is added, because the reader thread may report a change before Add
        // has returned.
        std::lock_guard lock(m_lock);
        m_notify = std::move(notify);
    }
    m_id = CInotifyReader::Add(folder, watchSubtree, this, m_openResult);
    if (m_id == 0) {
        std::lock_guard lock(m_lock);
        m_notify = nullptr;
    }
    return m_id != 0;
}

void CDirWatch::Close()
{
    if (m_id != 0)
        CInotifyReader::Remove(m_id);
    // State is reset after the removal, so that nothing reported earlier leaks into the next Open.
    // A pending wake is left alone: Open calls this too, and a Wake made before it must still
    // count.
    m_id = 0;
    std::lock_guard lock(m_lock);
    m_notify = nullptr;
    m_kinds = 0;
    m_gone = false;
}

int CDirWatch::Wait(int timeoutMs)
{
    if (m_id == 0)
        return -1;
    std::unique_lock lock(m_lock);
    const auto arrived = [this] { return m_woken || m_kinds != 0 || m_gone; };
    if (timeoutMs < 0)
        m_arrived.wait(lock, arrived);
    else
        m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), arrived);
    // Changes gathered before the folder went are delivered first; with them taken, the next call
    // returns -1.
    if (m_gone && m_kinds == 0)
        return -1;
    // A wake wins over gathered kinds, which stay for the following wait.
    if (m_woken) {
        m_woken = false;
        return 0;
    }
    return std::exchange(m_kinds, 0);
}

void CDirWatch::Wake()
{
    std::lock_guard lock(m_lock);
    m_woken = true;
    m_arrived.notify_all();
}

// Runs on the reader thread. The notify function is called on a copy and
// without the lock: it may close this watch, and with it the function.
void CDirWatch::Changed(int kinds)
{
    NotifyFunction notify;
    {
        std::lock_guard lock(m_lock);
        if (m_notify)
            notify = m_notify;
        else
            m_kinds |= kinds;
        m_arrived.notify_all();
    }
    if (notify)
        notify(kinds);
}

void CDirWatch::Gone()
{
    NotifyFunction notify;
    {
        std::lock_guard lock(m_lock);
        m_gone = true;
        notify = m_notify;
        m_arrived.notify_all();
    }
    if (notify)
        notify(-1);
}
