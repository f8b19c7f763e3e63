#pragma once
// Change notifications for one folder, and optionally the folders below it, on
// inotify. A wait reports which kinds of change happened since the last wait:
//   1 a file's size, 2 a last-write time, 3 a file name (created, deleted,
//   renamed), 4 attributes, 5 a folder name (created, deleted, renamed).
// In-place rewrites of a file are reported (as 2, and 1 when the size moved),
// which is why this does not sit on a path-polling watcher.
//
// Open, Wait and Close belong to one thread (the watching one). Wake may be
// called from any thread at any time, also before Open or between two waits:
// it makes the current or the next Wait return 0 at once, so a stopper never
// has to wait for the watched folder to change.

#include <QHash>
#include <QString>

#include <cstdint>
#include <sys/types.h>

class CDirWatch {
public:
    enum Kind : int {
        KindSize = 1,
        KindLastWrite = 2,
        KindFileName = 3,
        KindAttributes = 4,
        KindFolderName = 5,
    };
    static constexpr int Bit(Kind kind) { return 1 << kind; }

    CDirWatch();
    ~CDirWatch();
    CDirWatch(const CDirWatch&) = delete;
    CDirWatch& operator=(const CDirWatch&) = delete;

    // False when the folder cannot be watched (missing, not a folder, no access).
    bool Open(const QString& folder, bool watchSubtree);
    void Close();
    bool IsOpen() const { return m_inotify >= 0; }

    // Blocks until changes arrive, Wake is called or timeoutMs passes (-1: no
    // limit). Returns the kinds seen as Bit(kind) flags, 0 after a wake or a
    // timeout, -1 when the folder is gone or was never opened.
    int Wait(int timeoutMs = -1);

    void Wake();

private:
    struct TEntryState {
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::uint32_t mode = 0;
        std::uint32_t owner = 0;
        std::uint32_t group = 0;
    };

    bool AddWatch(const QString& folder, bool recurse);
    void RemoveWatchesBelow(const QString& folder);
    void Remember(const QString& path);
    int ReadEvents();
    int KindsForEntryChange(const QString& path, std::uint32_t mask);

    int m_inotify = -1;
    int m_wake = -1;
    int m_rootWatch = -1;
    bool m_subtree = false;
    bool m_gone = false;
    QHash<int, QString> m_folders;        // watch descriptor -> folder path
    QHash<QString, TEntryState> m_states; // entry path -> last seen state
};
