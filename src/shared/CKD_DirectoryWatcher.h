#pragma once
// Tells an owner object that something changed in a folder: a file's size
// (kind 1), a last-write time (2), a file name (3), attributes (4) or a
// sub-folder's name (5). The owner receives its message number with the kind as
// wParam and 0 as lParam, posted to its thread: the watcher never blocks on the
// owner, so stopping it from the owner's thread (or while the owner is busy)
// cannot deadlock.
//
// One watcher thread runs per started watch, at the lowest priority. A stop
// wakes it at once through its notification handle; no second thread polls a
// stop flag. Subclasses with their own notifications replace WatchThread.
//
// The owner is not owned; it must outlive the watch (stop it before the owner
// goes). Start, stop and destruction belong to one thread.

#include "platform/DirWatch.h"
#include "platform/WinTypes.h"

#include <QString>

#include <atomic>
#include <thread>

class QObject;

class CKD_DirectoryWatcher {
public:
    CKD_DirectoryWatcher();
    virtual ~CKD_DirectoryWatcher();
    CKD_DirectoryWatcher(const CKD_DirectoryWatcher&) = delete;
    CKD_DirectoryWatcher& operator=(const CKD_DirectoryWatcher&) = delete;

    // Stops a running watch, stores the settings and starts watching.
    void StartWatch(const QString& folder, bool watchSubtree, QObject* owner, UINT message);

    // Stops a running watch first, opens the notifications and starts the
    // watcher thread; false (and no thread) when the folder cannot be watched.
    virtual bool StartThreads();

    // Returns when the watcher thread has ended; at once when none runs.
    virtual void StopWatch();

    bool IsWatching() const { return m_thread.joinable(); }
    QString GetFolder() const { return m_folder; }

protected:
    // Body of the watcher thread: posts one message per kind of change seen,
    // until a stop or until the folder cannot be watched any more; closes the
    // notifications when it ends.
    virtual void WatchThread();

    bool IsStopRequested() const { return m_stop.load(); }
    void PostChange(int kind) const;

    CDirWatch& Notifications() { return m_notifications; }
    bool WatchesSubtree() const { return m_watchSubtree; }

private:
    QString m_folder;
    bool m_watchSubtree = false;
    QObject* m_owner = nullptr; // not owned
    UINT m_message = 0;
    std::atomic<bool> m_stop{false};
    CDirWatch m_notifications;
    std::thread m_thread;
};
