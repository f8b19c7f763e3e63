#pragma once
// Tells an owner object that something changed in a folder: a file's size
// (kind 1), a last-write time (2), a file name (3), attributes (4) or a
// sub-folder's name (5). The owner receives its message number with the kind as
// wParam and 0 as lParam, posted to its thread: the watcher never blocks on the
// owner, so stopping it from the owner's thread (or while the owner is busy)
// cannot deadlock.
//
// A watch has no thread of its own: the changes come from the program's one
// folder-watch reader thread (CInotifyReader), which runs at the lowest
// priority. A stop takes effect at once: after StopWatch returns, no message of
// the stopped watch reaches the owner, also none that was posted before and is
// still waiting in the owner's queue. Subclasses that report differently
// replace ReportChanges, and stop the watch in their own destructor.
//
// The owner is not owned; it must outlive the watch (stop it before the owner
// goes). Start, stop and destruction belong to one thread.

#include "platform/DirWatch.h"
#include "platform/WinTypes.h"

#include <QString>

#include <atomic>
#include <memory>

class QObject;

class CKD_DirectoryWatcher {
public:
    CKD_DirectoryWatcher();
    virtual ~CKD_DirectoryWatcher();
    CKD_DirectoryWatcher(const CKD_DirectoryWatcher&) = delete;
    CKD_DirectoryWatcher& operator=(const CKD_DirectoryWatcher&) = delete;

    // Stops a running watch, stores the settings and starts watching.
    void StartWatch(const QString& folder, bool watchSubtree, QObject* owner, UINT message);

    // Stops a running watch first and starts watching the stored folder; false
    // (and no watch) when it cannot be watched, StartResult says why.
    virtual bool StartThreads();

    // Ends the watch; returns at once when none runs.
    virtual void StopWatch();

    bool IsWatching() const { return m_watching; }
    QString GetFolder() const { return m_folder; }
    EWatchResult StartResult() const { return m_notifications.OpenResult(); }

protected:
    // Called on the reader thread with the kinds of one burst of changes (Bit
    // flags); posts one message per kind.
    virtual void ReportChanges(int kinds);

    // Posts the kind to the owner, to be dropped if the watch stops first.
    void PostChange(int kind) const;
    // The same, with lParam pointing to a copy of the watched folder's path
    // that the message owns; valid while the owner handles it.
    void PostChangeWithFolder(int kind) const;

private:
    QString m_folder;
    bool m_watchSubtree = false;
    QObject* m_owner = nullptr; // not owned
    UINT m_message = 0;
    bool m_watching = false;
    // Cleared by the stop; shared with the messages on their way.
    std::shared_ptr<std::atomic<bool>> m_live;
    CDirWatch m_notifications;
};
