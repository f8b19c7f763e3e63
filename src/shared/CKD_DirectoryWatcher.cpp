#include "shared/CKD_DirectoryWatcher.h"

#include "platform/AppMessage.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The watcher only forwards notifications; it should never take time from the
// threads that draw and load.
void LowerThisThreadsPriority()
{
    ::setpriority(PRIO_PROCESS, ::gettid(), 19);
}

} // namespace

CKD_DirectoryWatcher::CKD_DirectoryWatcher() = default;

CKD_DirectoryWatcher::~CKD_DirectoryWatcher()
{
    // A subclass's StopWatch is gone by now; stop the thread this class started.
    CKD_DirectoryWatcher::StopWatch();
}

void CKD_DirectoryWatcher::StartWatch(const QString& folder, bool watchSubtree, QObject* owner, UINT message)
{
    StopWatch();
    m_folder = folder;
    m_watchSubtree = watchSubtree;
    m_owner = owner;
    m_message = message;
    StartThreads();
}

bool CKD_DirectoryWatcher::StartThreads()
{
    StopWatch();
    // Opened here rather than on the new thread, so that every change after
    // the start is seen, also one made before the thread first runs.
    if (!m_notifications.Open(m_folder, m_watchSubtree))
        return false;
    m_thread = std::thread([this] {
        LowerThisThreadsPriority();
        WatchThread();
    });
    return true;
}

void CKD_DirectoryWatcher::StopWatch()
{
    if (!m_thread.joinable())
        return;
    m_stop = true;
    m_notifications.Wake();
    // A stop from inside the watch cannot wait for itself: the loop sees the
    // flag and ends, and the next start or stop joins it.
    if (m_thread.get_id() == std::this_thread::get_id())
        return;
    m_thread.join();
    m_stop = false;
}

void CKD_DirectoryWatcher::WatchThread()
{
    while (!IsStopRequested()) {
        const int kinds = m_notifications.Wait();
        if (kinds < 0)
            break;
        for (int kind = CDirWatch::KindSize; kind <= CDirWatch::KindFolderName; ++kind) {
            if (kinds & (1 << kind))
                PostChange(kind);
        }
    }
    m_notifications.Close();
}

void CKD_DirectoryWatcher::PostChange(int kind) const
{
    if (m_owner)
        PostAppMessage(m_owner, m_message, WPARAM(kind), 0);
}
