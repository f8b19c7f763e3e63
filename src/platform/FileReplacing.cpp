#include "platform/FileReplacing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime g_processStart = QDateTime::currentDateTimeUtc();

constexpr int kRandomLetters = 8;

bool IsRandomLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Tries random sibling names of the target's (hidden, the target's name and
// a dot before the random letters) until `make` makes one; `make` answers
// false with errno EEXIST for a name taken. Empty when none could be made.
template <typename Make>
QByteArray MakeSiblingName(const QString& target, Make make)
{
    const QFileInfo info(target);
    const QByteArray stem = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) + '.';
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = stem;
        for (int i = 0; i < kRandomLetters; ++i)
            candidate.append(kLetters[QRandomGenerator::system()->bounded(int(sizeof(kLetters) - 1))]);
        if (make(candidate))
            return candidate;
        if (errno != EEXIST)
            return QByteArray();
    }
    return QByteArray();
}

// A new file beside the target with a random name, created exclusively (the
// way mkstemp does, but with the usual creation mode so the umask applies,
// unless the caller asks for less).
int CreateSiblingFile(const QString& target, QByteArray* name, mode_t mode = 0666)
{
    int fd = -1;
    *name = MakeSiblingName(target, [&](const QByteArray& candidate) {
        fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        return fd >= 0;
    });
    return fd;
}

// A random sibling name of the target's for an old version: the name a new
// file gets, so that one left behind by a crash goes the way of a left-behind
// new file (RemoveStaleReplacements).
QByteArray LinkSiblingName(const QByteArray& target)
{
    return MakeSiblingName(QFile::decodeName(target), [&](const QByteArray& candidate) {
        return ::link(target.constData(), candidate.constData()) == 0;
    });
}

// The file system frees a large file's blocks when its last name goes, which
// for a book of 600 MB takes a third of a second: a rename over it would wait
// for that. Its old version gets a second name first, so that the rename only
// takes a name away, and that name is removed on a thread of its own (one at
// a time; the exit waits for the last).
constexpr off_t kLargeOldVersion = 16 * 1024 * 1024;

class COldVersionRemover {
public:
    ~COldVersionRemover()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    void Remove(QByteArray path)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_thread.joinable())
            m_thread.join();
        try {
            m_thread = std::thread([path] { ::unlink(path.constData()); });
        } catch (const std::system_error&) {
            ::unlink(path.constData());
        }
    }

private:
    std::mutex m_lock;
    std::thread m_thread;
};

COldVersionRemover& OldVersionRemover()
{
    static COldVersionRemover remover;
    return remover;
}

// Renames `from` over `to`, a large old version of `to` removed afterwards
// on the remover's thread.
bool RenameOver(const QByteArray& from, const QByteArray& to)
{
    struct stat status = {};
    QByteArray oldVersion;
    if (::lstat(to.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1
        && status.st_size >= kLargeOldVersion)
        oldVersion = LinkSiblingName(to);
    if (::rename(from.constData(), to.constData()) != 0) {
        const int error = errno;
        if (!oldVersion.isEmpty())
            ::unlink(oldVersion.constData());
        errno = error;
        return false;
    }
    if (!oldVersion.isEmpty())
        OldVersionRemover().Remove(oldVersion);
    return true;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

void SyncFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes everything at the offset, or appends with -1; false on a short write
// (errno then tells why; a write that took nothing sets ENOSPC).
bool WriteAllAt(int fd, const char* p, qint64 left, qint64 offset)
{
    while (left > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, p, std::size_t(left)) : ::pwrite(fd, p, std::size_t(left), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
        if (offset >= 0)
            offset += n;
    }
    return true;
}

// The path a replacement writes: a link's target, never a folder.
QString ReplacedTarget(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    return QFileInfo(target).isDir() ? QString() : target;
}

// Gives the new file the old file's mode (and owner where the system lets us).
bool TakeOldMode(int fd, const QString& target)
{
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) != 0)
        return true;
    // An ordinary user cannot hand the file to someone else; the owner is
    // kept where the system lets us, the mode always.
    [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes what `produce` hands over, then flushes and renames; errno of the
// failed step into `systemError`.
template <class Produce>
bool ReplaceWith(const QString& path, Produce produce, int* systemError)
{
    const auto fail = [systemError](int code) {
        if (systemError)
            *systemError = code;
        return false;
    };
    if (systemError)
        *systemError = 0;
    if (path.isEmpty())
        return fail(ENOENT);
    const QFileInfo info(path);
    // A link keeps pointing at the file it names; that file is replaced.
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    if (QFileInfo(target).isDir())
        return fail(EISDIR);
    QByteArray temporary;
    const int fd = CreateSiblingFile(target, &temporary);
    if (fd < 0)
        return fail(errno);
    // Every step is checked: a short write (a full disk, a size limit) must
    // never reach the rename.
    bool ok = true;
    int code = 0;
    const auto step = [&code](bool done) {
        if (!done && code == 0)
            code = errno != 0 ? errno : EIO;
        return done;
    };
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) {
        // An ordinary user cannot hand the file to someone else; the owner is
        // kept where the system lets us, the mode always.
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        ok = step(::fchmod(fd, old.st_mode & 07777) == 0);
    }
    errno = 0;
    ok = ok && step(produce(fd)) && step(::fsync(fd) == 0);
    ok = step(::close(fd) == 0) && ok;
    ok = ok && step(::rename(temporary.constData(), QFile::encodeName(target).constData()) == 0);
    if (!ok) {
        ::unlink(temporary.constData());
        return fail(code);
    }
    SyncFolder(target);
    return true;
}

} // namespace

QDateTime GetProcessStartTime() { return g_processStart; }

int RemoveStaleReplacements(const QString& path, const QDateTime& olderThan)
{
    const QFileInfo target(path);
    const QString prefix = QLatin1Char('.') + target.fileName() + QLatin1Char('.');
    if (target.fileName().isEmpty())
        return 0;
    const QDir folder = target.absoluteDir();
    int removed = 0;
    // No name filter: the file's own name may hold wildcard characters.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.size() != prefix.size() + kRandomLetters || !name.startsWith(prefix))
            continue;
        bool random = true;
        for (qsizetype i = prefix.size(); i < name.size(); ++i)
            random = random && IsRandomLetter(name.at(i));
        if (!random)
            continue;
        const QByteArray file = QFile::encodeName(folder.filePath(name));
        struct stat status = {};
        if (::lstat(file.constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec).addMSecs(status.st_mtim.tv_nsec / 1000000) >= olderThan)
            continue;
        if (::unlink(file.constData()) == 0)
            ++removed;
    }
    return removed;
}

bool WriteFileReplacing(const QString& path, const QByteArray& bytes)
{
    return ReplaceWith(path, [&bytes](int fd) { return WriteAll(fd, bytes); }, nullptr);
}

bool WriteFilesReplacing(const std::vector<SReplacedFile>& files)
{
    struct SPending {
        QByteArray temporary;
        QByteArray target;
        int fd = -1;
    };
    std::vector<SPending> pending;
    pending.reserve(files.size());
    bool all = true;
    for (const SReplacedFile& file : files) {
        const QString target = ReplacedTarget(file.path);
        SPending entry;
        entry.fd = target.isEmpty() ? -1 : CreateSiblingFile(target, &entry.temporary);
        if (entry.fd < 0) {
            all = false;
            continue;
        }
        entry.target = QFile::encodeName(target);
        if (!TakeOldMode(entry.fd, target) || !WriteAll(entry.fd, file.bytes)) {
            ::close(entry.fd);
            ::unlink(entry.temporary.constData());
            all = false;
            continue;
        }
        pending.push_back(std::move(entry));
    }
    // Every file's data is written before the first flush, so the flushes
    // find little left to wait for; and they are made from several threads
    // at once, so that the file system commits them together instead of one
    // journal commit after the other.
    std::vector<char> replaced(pending.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto flushAndRename = [&] {
        for (std::size_t i = next.fetch_add(1); i < pending.size(); i = next.fetch_add(1)) {
            SPending& entry = pending[i];
            bool ok = ::fdatasync(entry.fd) == 0;
            ok = ::close(entry.fd) == 0 && ok;
            ok = ok && ::rename(entry.temporary.constData(), entry.target.constData()) == 0;
            if (!ok)
                ::unlink(entry.temporary.constData());
            replaced[i] = ok ? 1 : 0;
        }
    };
    constexpr std::size_t kFlushThreads = 8;
    std::vector<std::thread> flushers;
    for (std::size_t t = 1; t < std::min(kFlushThreads, pending.size()); ++t)
        flushers.emplace_back(flushAndRename);
    flushAndRename();
    for (std::thread& flusher : flushers)
        flusher.join();
    QStringList synced;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!replaced[i]) {
            all = false;
            continue;
        }
        const QString folder = QFileInfo(QFile::decodeName(pending[i].target)).absolutePath();
        if (!synced.contains(folder))
            synced.append(folder);
    }
    for (const QString& folder : synced)
        SyncFolder(folder + QStringLiteral("/."));
    return all;
}

bool WriteFileReplacingFrom(const QString& path, QIODevice& source, int* systemError)
{
    return ReplaceWith(
        path,
        [&source](int fd) {
            QByteArray block;
            for (;;) {
                block = source.read(65535);
                if (block.isEmpty())
                    return source.atEnd();
                if (!WriteAll(fd, block))
                    return false;
            }
        },
        systemError);
}

CFileReplacement::CFileReplacement(const QString& path, EFileAccess access) : m_target(ReplacedTarget(path))
{
    if (m_target.isEmpty()) {
        Fail(EINVAL);
        return;
    }
    const bool ownerOnly = access == EFileAccess::OwnerOnly;
    m_fd = CreateSiblingFile(m_target, &m_temporary, ownerOnly ? 0600 : 0666);
    if (m_fd < 0) {
        Fail(errno);
        return;
    }
    // Never another's for a moment: made owner-only, and kept so whatever the
    // old file allowed.
    if (ownerOnly ? ::fchmod(m_fd, 0600) != 0 : !TakeOldMode(m_fd, m_target))
        Fail(errno);
}

CFileReplacement::~CFileReplacement()
{
    Abandon();
}

bool CFileReplacement::Fail(int error)
{
    if (!m_failed)
        m_failureCode = error;
    m_failed = true;
    m_failedForSpace = m_failedForSpace || error == ENOSPC || error == EDQUOT || error == EFBIG;
    return false;
}

bool CFileReplacement::Write(const char* data, qint64 size)
{
    if (m_failed || m_fd < 0 || size < 0)
        return Fail(EINVAL);
    if (!WriteAllAt(m_fd, data, size, -1))
        return Fail(errno);
    m_size += size;
#ifdef __linux__
    // Only starts the writing: the flush that makes the file safe is still
    // the one in Commit.
    constexpr qint64 kStretch = qint64(8) << 20;
    if (m_size - m_writingFrom >= kStretch) {
        ::sync_file_range(m_fd, m_writingFrom, m_size - m_writingFrom, SYNC_FILE_RANGE_WRITE);
        m_writingFrom = m_size;
    }
#endif
    return true;
}

bool CFileReplacement::WriteAt(qint64 offset, const QByteArray& bytes)
{
    if (m_failed || m_fd < 0 || offset < 0 || offset + bytes.size() > m_size)
        return Fail(EINVAL);
    if (!WriteAllAt(m_fd, bytes.constData(), bytes.size(), offset))
        return Fail(errno);
    return true;
}

bool CFileReplacement::Commit()
{
    if (m_failed || m_fd < 0) {
        Abandon();
        return false;
    }
    bool ok = ::fsync(m_fd) == 0 || Fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    ok = (::close(fd) == 0 || Fail(errno)) && ok;
    ok = ok && (RenameOver(m_temporary, QFile::encodeName(m_target)) || Fail(errno));
    if (!ok) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
        return false;
    }
    m_temporary.clear();
    SyncFolder(m_target);
    return true;
}

void CFileReplacement::Abandon()
{
    if (m_fd < 0 && m_temporary.isEmpty())
        return;
    m_failed = true;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}

QString CFileReplacement::TemporaryPath() const
{
    return m_temporary.isEmpty() ? QString() : QFile::decodeName(m_temporary);
}

unsigned GetNewFileMode()
{
    // umask() can only be read by setting it, which would race with every
    // thread creating files; the kernel reports it in the status file.
    unsigned mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (;;) {
            const QByteArray line = status.readLine();
            if (line.isEmpty())
                break;
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = value & 0777;
                break;
            }
        }
    }
    return 0666 & ~mask;
}

namespace {

// Large enough that the system call costs nothing beside the copy, small
// enough that a few waiting blocks keep the memory low.
constexpr qsizetype kPipelineBlock = qsizetype(1) << 20;
constexpr std::size_t kPipelineWaiting = 4;

} // namespace

CPipelinedFileReplacement::CPipelinedFileReplacement(const QString& path) : m_file(path)
{
    m_failed = m_file.Failed();
    if (m_file.IsOpen() && !m_failed)
        m_thread = std::thread([this] { Run(); });
}

CPipelinedFileReplacement::~CPipelinedFileReplacement()
{
    Abandon();
}

// The file itself is asked only when its thread is not running.
bool CPipelinedFileReplacement::Failed() const
{
    return m_failed || m_writeFailed.load() || (!m_thread.joinable() && m_file.Failed());
}

bool CPipelinedFileReplacement::FailedForSpace() const
{
    return m_writeFailedForSpace.load() || (!m_thread.joinable() && m_file.FailedForSpace());
}

bool CPipelinedFileReplacement::Write(const char* data, qint64 size)
{
    if (Failed() || !m_thread.joinable() || size < 0) {
        m_failed = true;
        return false;
    }
    qint64 at = m_size;
    m_size += size;
    while (size > 0) {
        if (m_pending.isEmpty()) {
            m_pendingStart = at;
            m_pending.reserve(kPipelineBlock);
        }
        const qint64 piece = std::min<qint64>(size, kPipelineBlock - m_pending.size());
        m_pending.append(data, qsizetype(piece));
        data += piece;
        size -= piece;
        at += piece;
        if (m_pending.size() >= kPipelineBlock)
            HandOverPending();
    }
    return !Failed();
}

bool CPipelinedFileReplacement::Write(QByteArray bytes)
{
    if (!m_pending.isEmpty() || bytes.size() < kPipelineBlock / 2)
        return Write(bytes.constData(), bytes.size());
    if (Failed() || !m_thread.joinable()) {
        m_failed = true;
        return false;
    }
    m_size += bytes.size();
    HandOver(SBlock{-1, std::move(bytes)});
    return !Failed();
}

bool CPipelinedFileReplacement::WriteAt(qint64 offset, const QByteArray& bytes)
{
    if (Failed() || !m_thread.joinable() || offset < 0 || offset + bytes.size() > m_size) {
        m_failed = true;
        return false;
    }
    // Bytes not handed over yet are changed where they wait; any others are
    // overwritten in their turn, after the blocks before.
    if (!m_pending.isEmpty() && offset >= m_pendingStart) {
        std::memcpy(m_pending.data() + (offset - m_pendingStart), bytes.constData(), std::size_t(bytes.size()));
        return true;
    }
    HandOverPending();
    HandOver(SBlock{offset, bytes});
    return !Failed();
}

void CPipelinedFileReplacement::HandOverPending()
{
    if (m_pending.isEmpty())
        return;
    HandOver(SBlock{-1, std::move(m_pending)});
    m_pending = QByteArray();
}

void CPipelinedFileReplacement::HandOver(SBlock block)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_queue.size() < kPipelineWaiting || m_writeFailed.load(); });
    if (m_writeFailed.load())
        return;
    m_queue.push_back(std::move(block));
    m_changed.notify_all();
}

void CPipelinedFileReplacement::Run()
{
    for (;;) {
        SBlock block;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            block = std::move(m_queue.front());
            m_queue.pop_front();
            m_changed.notify_all();
        }
        const bool written = block.at < 0 ? m_file.Write(block.bytes.constData(), block.bytes.size())
                                          : m_file.WriteAt(block.at, block.bytes);
        if (written)
            continue;
        // What waits is dropped: the file is lost all the same.
        std::lock_guard lock(m_mutex);
        m_writeFailedForSpace.store(m_file.FailedForSpace());
        m_writeFailed.store(true);
        m_queue.clear();
        m_changed.notify_all();
    }
}

void CPipelinedFileReplacement::Finish()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_changed.notify_all();
    }
    m_thread.join();
}

bool CPipelinedFileReplacement::Commit()
{
    if (!Failed())
        HandOverPending();
    Finish();
    if (Failed()) {
        Abandon();
        return false;
    }
    return m_file.Commit();
}

void CPipelinedFileReplacement::Abandon()
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.clear();
    }
    Finish();
    m_pending.clear();
    m_file.Abandon();
}
