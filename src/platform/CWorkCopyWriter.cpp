/*
 * Writes files on a background thread and leaves out those whose bytes the disk already holds.
 * Write hashes what it is given and queues what changed; Run takes the whole queue as one batch,
 * writes it without holding the lock, then notes each file's inode, size and modification time.
 * Those notes let a later Write recognise unchanged files. One mutex guards the queue, the notes
 * and the flags, and Finish waits on it until nothing is queued or being written.
 */
#include "platform/CWorkCopyWriter.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <sys/stat.h>

namespace {

// Anything but a regular file counts as a failure, as a missing file does.
bool StatFile(const QString& path, struct stat& status)
{
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

qint64 ChangedNs(const struct stat& status)
{
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

} // namespace

// A file deleted, replaced or changed on disk since it was noted fails this test, so it is written
// again even if its digest matches.
bool CWorkCopyWriter::StillHolds(const QString& path, const SHeld& held)
{
    struct stat status {};
    return StatFile(path, status) && quint64(status.st_ino) == held.inode && qint64(status.st_size) == held.size
           && ChangedNs(status) == held.changedNs;
}

void CWorkCopyWriter::RecordFile(const QString& path, SHeld& held)
{
    struct stat status {};
    if (!StatFile(path, status)) {
        // Marks that there was nothing to note; Run then drops the entry.
        held.size = -1;
        return;
    }
    held.inode = quint64(status.st_ino);
    held.size = qint64(status.st_size);
    held.changedNs = ChangedNs(status);
}

// Run starts as soon as m_thread is initialised, so the members it uses have to be initialised
// before it.
CWorkCopyWriter::CWorkCopyWriter(WriteFiles write) : m_write(std::move(write)), m_thread([this] { Run(); }) {}

// What is still queued gets written first, because Run returns only on an empty queue.
CWorkCopyWriter::~CWorkCopyWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

// The result tells of batches already written, not of these files, which are still waiting.
bool CWorkCopyWriter::Write(std::vector<SReplacedFile> files)
{
    const Clock::time_point now = Clock::now();
    std::vector<SQueued> handed;
    handed.reserve(files.size());
    for (SReplacedFile& file : files) {
        // Hashing is done before the lock is taken, so large files don't hold up the writer
        // thread.
        QByteArray digest = QCryptographicHash::hash(file.bytes, QCryptographicHash::Sha256);
        handed.push_back({std::move(file), std::move(digest), now});
    }
    std::lock_guard lock(m_mutex);
    bool queued = false;
    for (SQueued& item : handed) {
        const auto held = m_held.constFind(item.file.path);
        // The same bytes are skipped while they wait or are being written, or if the file on disk
        // is still the one noted.
        if (held != m_held.cend() && held->digest == item.digest
            && (held->queued || StillHolds(item.file.path, *held)))
            continue;
        // Only the newest version of a path waits; an older one not yet taken by Run is never
        // written.
        m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                                     [&item](const SQueued& waiting) { return waiting.file.path == item.file.path; }),
                      m_queue.end());
        // Has to come before the push_back, which moves the path and digest out of item.
        m_held.insert(item.file.path, SHeld{item.digest});
        m_queue.push_back(std::move(item));
        queued = true;
    }
    if (queued)
        m_wake.notify_one();
    return !m_failed;
}

// Clears the failure it reports, so the next call tells only of later batches.
bool CWorkCopyWriter::Finish()
{
    std::unique_lock lock(m_mutex);
    m_written.wait(lock, [this] { return m_queue.empty() && !m_writing; });
    const bool ok = !m_failed;
    m_failed = false;
    return ok;
}

bool CWorkCopyWriter::IsWriting() const
{
    std::lock_guard lock(m_mutex);
    return m_writing || !m_queue.empty();
}

double CWorkCopyWriter::LongestLagMs() const
{
    std::lock_guard lock(m_mutex);
    return m_longestLagMs;
}

void CWorkCopyWriter::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty())
            return; // stopped with nothing left
        std::vector<SQueued> batch(std::make_move_iterator(m_queue.begin()), std::make_move_iterator(m_queue.end()));
        m_queue.clear();
        // Set before unlocking: the queue is already empty, and Finish would otherwise return
        // during the write.
        m_writing = true;
        lock.unlock();

        std::vector<SReplacedFile> files;
        files.reserve(batch.size());
        for (SQueued& item : batch)
            files.push_back(std::move(item.file));
        const bool written = m_write(files);
        const double lagMs =
            std::chrono::duration<double, std::milli>(Clock::now() - batch.front().handedOver).count();
        std::vector<SHeld> left(batch.size());
        for (size_t i = 0; i < batch.size() && written; ++i)
            RecordFile(files[i].path, left[i]);

        lock.lock();
        m_writing = false;
        m_longestLagMs = std::max(m_longestLagMs, lagMs);
        m_failed = m_failed || !written;
        // A version handed over meanwhile has its own digest and stays; a
        // failed write is taken for nothing, so the same bytes handed over
        // again are written again.
        for (size_t i = 0; i < batch.size(); ++i) {
            // The paths come from files, since batch gave its file records away; the digests are
            // still in batch.
            const auto held = m_held.find(files[i].path);
            if (held == m_held.end() || held->digest != batch[i].digest || !held->queued)
                continue;
            if (!written || left[i].size < 0) {
                m_held.erase(held);
                continue;
            }
            left[i].digest = held->digest;
            left[i].queued = false;
            *held = left[i];
        }
        m_written.notify_all();
    }
}

// Made on first use; at normal program exit its destructor writes what is queued.
CWorkCopyWriter& WorkCopyWriter()
{
    static CWorkCopyWriter writer;
    return writer;
}
