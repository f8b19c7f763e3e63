#pragma once
// Change notifications for one folder, and optionally the folders below it, on
// inotify. A wait reports which kinds of change happened since the last wait:
//   1 a file's size, 2 a last-write time, 3 a file name (created, deleted,
//   renamed), 4 attributes, 5 a folder name (created, deleted, renamed).
// In-place rewrites of a file are reported (as 2, and 1 when the size moved),
// which is why this does not sit on a path-polling watcher.
//
// Every watch of the program shares one inotify instance and one reader thread
// (CInotifyReader); a watch costs no thread and no instance of its own. When
// the kernel loses events, the watch reports every kind at once, so that its
// user lists the folder anew.
//
// A watch is used in one of two ways:
//  - Opened without a notify function, changes are gathered until a Wait takes
//    them. Open, Wait and Close belong to one thread (the watching one). Wake
//    may be called from any thread at any time, also before Open or between
//    two waits: it makes the current or the next Wait return 0 at once, so a
//    stopper never has to wait for the watched folder to change.
//  - Opened with a notify function, the reader thread calls it with the kinds
//    of each burst of changes (Bit flags, never 0), and once with -1 when the
//    folder is gone. After Close (or the destructor) returns, it is not called
//    any more. It may close or open watches, this one too, but must not wait
//    for a thread that does.

#include "platform/InotifyReader.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

class CDirWatch : private CInotifyReader::ISink {
public:
    enum Kind : int {
        KindSize = 1,
        KindLastWrite = 2,
        KindFileName = 3,
        KindAttributes = 4,
        KindFolderName = 5,
    };
    static constexpr int Bit(Kind kind) { return 1 << kind; }

    using NotifyFunction = std::function<void(int kinds)>;

    CDirWatch();
    ~CDirWatch() override;
    CDirWatch(const CDirWatch&) = delete;
    CDirWatch& operator=(const CDirWatch&) = delete;

    // False when the folder cannot be watched (missing, not a folder, no
    // access), when no notifications can be had, or when the kernel refused a
    // watch for its limit on watches; OpenResult tells which.
    bool Open(const QString& folder, bool watchSubtree);
    bool Open(const QString& folder, bool watchSubtree, NotifyFunction notify);
    void Close();
    bool IsOpen() const { return m_id != 0; }
    EWatchResult OpenResult() const { return m_openResult; }

    // Blocks until changes arrive, Wake is called or timeoutMs passes (-1: no
    // limit). Returns the kinds seen as Bit(kind) flags, 0 after a wake or a
    // timeout, -1 when the folder is gone or was never opened.
    int Wait(int timeoutMs = -1);

    void Wake();

private:
    void Changed(int kinds) override;
    void Gone() override;

    std::uint64_t m_id = 0;
    EWatchResult m_openResult = EWatchResult::FolderRefused;

    std::mutex m_lock; // guards the fields below; taken by the reader thread
    std::condition_variable m_arrived;
    NotifyFunction m_notify;
    int m_kinds = 0;
    bool m_woken = false;
    bool m_gone = false;
};
