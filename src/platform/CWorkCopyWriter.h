#pragma once
// CWorkCopyWriter: writes the working copy's files on a thread of its own, so
// that the thread that changes a book (the window thread, mostly) only builds
// their bytes and never waits for the disk's flushes and renames.
//
// Order: the files are written in the order they were handed over, each
// replaced whole as WriteFilesReplacing does; a file handed over again while
// an earlier version still waits takes that one's place at the end of the
// queue (its bytes are the newest, and it comes after every file handed over
// before it). Bytes that equal what is queued for the file, or what the
// writer wrote there and the file still holds (the same file, size and time
// of change), are not written again.
//
// How late a file reaches the disk: the writer starts at once and takes what
// waits in one go, so a file handed over is on the disk once the files queued
// before it and its own are written. That is tens of milliseconds
// for a page or a layout's pages, and at worst the time of one whole working
// copy of a large book: up to about 3.5 s for a hundred pages on a disk shared
// with a heavily loaded machine, under 0.3 s on a moderately loaded one. A
// process killed within that time loses the files still queued and keeps the
// last whole version of each.
//
// Finish waits for everything handed over: whoever changes the folder itself
// (deletes it, moves it aside, reads a restore from it) or needs the files on
// the disk (a save, an exit) calls it first. A write that failed shows in the
// result of the next Write and of Finish; its file is written again by the
// next handover.
//
// Threads: Write, Finish and IsWriting from any thread; the writer's own
// thread touches only its queue (under the mutex) and the files.

#include "platform/FileReplacing.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CWorkCopyWriter {
public:
    // What writes a batch of files (on the writer's thread); true when every
    // file was replaced.
    using WriteFiles = std::function<bool(const std::vector<SReplacedFile>&)>;

    explicit CWorkCopyWriter(WriteFiles write = WriteFilesReplacing);
    // Writes what still waits, then ends the thread.
    ~CWorkCopyWriter();
    CWorkCopyWriter(const CWorkCopyWriter&) = delete;
    CWorkCopyWriter& operator=(const CWorkCopyWriter&) = delete;

    // Hands the files over (taken). False when a write handed over earlier
    // failed since the last Finish.
    bool Write(std::vector<SReplacedFile> files);
    // Blocks until every file handed over is written; false when a write
    // failed since the last Finish.
    bool Finish();
    // True while a file handed over is not on the disk yet.
    bool IsWriting() const;
    // The longest time a file waited from its handover until it was on the
    // disk, in milliseconds, since the writer was made.
    double LongestLagMs() const;

private:
    using Clock = std::chrono::steady_clock;
    // What a file holds, or will hold once its queued version is written.
    struct SHeld {
        QByteArray digest;
        bool queued = true;
        // The file as the writer left it.
        quint64 inode = 0;
        qint64 size = -1;
        qint64 changedNs = 0;
    };
    struct SQueued {
        SReplacedFile file;
        QByteArray digest;
        Clock::time_point handedOver;
    };

    void Run();
    // Whether the file still is what the writer left there.
    static bool StillHolds(const QString& path, const SHeld& held);
    static void RecordFile(const QString& path, SHeld& held);

    WriteFiles m_write;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::deque<SQueued> m_queue;
    QHash<QString, SHeld> m_held;
    bool m_writing = false;
    bool m_failed = false;
    bool m_stop = false;
    double m_longestLagMs = 0;
    std::thread m_thread;
};

// The writer of the working copy's folder: one for the process, as the
// folder is (the open book and the automatic layout's book both write there,
// and their files must land in the order they were made).
CWorkCopyWriter& WorkCopyWriter();
