/*
 * Turns bursts of folder changes into queued messages to an owner object. StartWatch stores the
 * settings and StartThreads opens the notifications; ReportChanges then splits each burst on the
 * reader thread and posts one call per kind. Each watch has its own live flag, shared with its
 * queued calls, and StopWatch clears it so that waiting calls do nothing.
 */
#include "shared/CKD_DirectoryWatcher.h"

#include "platform/AppMessage.h"

#include <QMetaObject>
#include <QObject>

CKD_DirectoryWatcher::CKD_DirectoryWatcher() = default;

CKD_DirectoryWatcher::~CKD_DirectoryWatcher()
{
    // A subclass's StopWatch is gone by now; end the watch this class started.
    CKD_DirectoryWatcher::StopWatch();
}

void CKD_DirectoryWatcher::StartWatch(const QString& folder, bool watchSubtree, QObject* owner, UINT message)
{
    // The reader thread uses these settings, so the old watch must end before they change.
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
    // A new flag for each watch: setting the old one back to true would revive messages still
    // queued from the stopped watch.
    m_live = std::make_shared<std::atomic<bool>>(true);
    const bool opened = m_notifications.Open(m_folder, m_watchSubtree, [this](int kinds) {
        if (kinds > 0)
            ReportChanges(kinds);
    });
    m_watching = opened;
    return opened;
}

void CKD_DirectoryWatcher::StopWatch()
{
    if (!m_watching)
        return;
    // Returns when no report of this watch runs or follows.
    m_notifications.Close();
    m_live->store(false);
    m_watching = false;
}

void CKD_DirectoryWatcher::ReportChanges(int kinds)
{
    // Bit n stands for kind n, so kinds = 10 (bits 1 and 3) posts kinds 1 and 3.
    for (int kind = CDirWatch::KindSize; kind <= CDirWatch::KindFolderName; ++kind) {
        if (kinds & (1 << kind))
            PostChange(kind);
    }
}

void CKD_DirectoryWatcher::PostChange(int kind) const
{
    if (!m_owner)
        return;
    // Copied because the queued call may run after this watcher is gone.
    QObject* owner = m_owner;
    const UINT message = m_message;
    // Qt drops the call when the owner is destroyed before it runs.
    QMetaObject::invokeMethod(
        owner,
        [owner, message, kind, live = m_live] {
            if (live->load())
                SendAppMessage(owner, message, WPARAM(kind), 0);
        },
        Qt::QueuedConnection);
}

void CKD_DirectoryWatcher::PostChangeWithFolder(int kind) const
{
    if (!m_owner)
        return;
    QObject* owner = m_owner;
    const UINT message = m_message;
    QMetaObject::invokeMethod(
        owner,
        [owner, message, kind, live = m_live, folder = m_folder] {
            if (live->load())
                SendAppMessage(owner, message, WPARAM(kind), reinterpret_cast<LPARAM>(&folder));
        },
        Qt::QueuedConnection);
}
