#pragma once
// Replacing a file whole, so that a reader never meets a half-written file and
// a failed write never costs the old contents.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QDateTime;
class QIODevice;

// Writes the bytes to a new, randomly named hidden file beside the path
// (created exclusively, given the old file's mode and owner), flushes it to
// disk and renames it over the path; a link's target is the file replaced. On
// any failure, a short write included, the new file is removed, the old file
// stays byte for byte as it was, and the result is false.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes);

// The same for several files at once, each replaced whole or not at all as
// above; the flushes are gathered (every new file is written before the
// first is flushed, and each folder is flushed once after the renames), so
// a hundred small files cost little more than one. True when every file
// was replaced.
struct SReplacedFile {
    QString path;
    QByteArray bytes;
};
bool WriteFilesReplacing(const std::vector<SReplacedFile>& files);

// Removes the new files that replacements of `path` left behind when the
// process writing them was killed: regular files beside the path named as
// these functions name them, last changed before `olderThan` (pass the
// process's start, so that a replacement under way is never touched). Links
// and every other name are left alone. The number removed.
int RemoveStaleReplacements(const QString& path, const QDateTime& olderThan);

// When this process started (taken as the program's code was loaded).
QDateTime GetProcessStartTime();

// The mode a new file gets from the user's file-creation mask (0666 less the
// umask), read without changing the mask, so other threads are not affected.
unsigned GetNewFileMode();

// The same with the bytes the device yields from its current position to its
// end, copied in blocks, so that a large file is never held in memory whole.
// `systemError` (may be null) receives the system's error code of the step
// that failed (errno), 0 on success.
bool WriteFileReplacingFrom(const QString& path, QIODevice& source, int* systemError);

// Who may read a replacing file: as the old file allowed (the user's
// file-creation mask for a new one), or its owner alone from the moment it
// is made, for a file that holds a secret.
enum class EFileAccess { AsBefore, OwnerOnly };

// The same contract for a file written in pieces: the bytes go to a new,
// randomly named hidden file beside the path, which replaces the path only
// when Commit succeeds (flushed to disk first; the disk is set writing each
// stretch already written as the file grows, so that the one flush at the
// end has little left to wait for). Abandon, a failed Commit or
// the destructor without a Commit remove the new file and leave the old one
// byte for byte. Not for sharing between threads.
class CFileReplacement {
public:
    explicit CFileReplacement(const QString& path, EFileAccess access = EFileAccess::AsBefore);
    ~CFileReplacement();
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    // False when the new file could not be made (Failed() tells the same).
    bool IsOpen() const { return m_fd >= 0; }
    // Appends; false after any failure, this one or an earlier one.
    bool Write(const char* data, qint64 size);
    // Overwrites bytes already written (from offset 0 on); the end stays.
    bool WriteAt(qint64 offset, const QByteArray& bytes);
    qint64 Size() const { return m_size; }
    bool Commit();
    void Abandon();

    bool Failed() const { return m_failed; }
    // Whether the failure was for want of room: the disk or the quota full,
    // or the file-size limit reached.
    bool FailedForSpace() const { return m_failedForSpace; }
    // The system's error code (errno) of the first step that failed; 0 while none did.
    int FailureCode() const { return m_failureCode; }
    // The new file's path while it exists (tests look for leftovers).
    QString TemporaryPath() const;

private:
    bool Fail(int error);

    QString m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    qint64 m_size = 0;
    qint64 m_writingFrom = 0; // where the stretch not yet set writing begins
    bool m_failed = false;
    bool m_failedForSpace = false;
    int m_failureCode = 0;
};

// A CFileReplacement whose writes happen on a thread of its own, so that the
// one writing goes on making the next bytes while the last ones are copied
// to the system: the writes are gathered into blocks and handed to that
// thread in order, at most a few blocks waiting. The file comes out byte for
// byte as the same calls give with CFileReplacement. A write that fails on
// that thread shows as a failure of a later call (Failed, FailedForSpace,
// Write, WriteAt), at the latest of Commit. Its calls are made from one
// thread at a time.
class CPipelinedFileReplacement {
public:
    explicit CPipelinedFileReplacement(const QString& path);
    ~CPipelinedFileReplacement();
    CPipelinedFileReplacement(const CPipelinedFileReplacement&) = delete;
    CPipelinedFileReplacement& operator=(const CPipelinedFileReplacement&) = delete;

    bool IsOpen() const { return m_file.IsOpen(); }
    bool Write(const char* data, qint64 size);
    // The same; a block of some size goes to the thread as it is, uncopied.
    bool Write(QByteArray bytes);
    bool WriteAt(qint64 offset, const QByteArray& bytes);
    qint64 Size() const { return m_size; }
    bool Commit();
    void Abandon();

    bool Failed() const;
    bool FailedForSpace() const;
    QString TemporaryPath() const { return m_file.TemporaryPath(); }

private:
    struct SBlock {
        qint64 at = -1; // -1: appended
        QByteArray bytes;
    };

    void HandOver(SBlock block);
    void HandOverPending();
    // Waits until every block handed over is written and the thread ended.
    void Finish();
    void Run();

    CFileReplacement m_file;
    qint64 m_size = 0;
    bool m_failed = false;
    QByteArray m_pending;
    qint64 m_pendingStart = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SBlock> m_queue;
    bool m_stop = false;
    std::atomic<bool> m_writeFailed{false};
    std::atomic<bool> m_writeFailedForSpace{false};
    std::thread m_thread;
};
