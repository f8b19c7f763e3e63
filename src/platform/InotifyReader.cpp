#include "platform/InotifyReader.h"

#include "platform/DirWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kEntryMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB
                                     | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

constexpr int kAllKinds = CDirWatch::Bit(CDirWatch::KindSize) | CDirWatch::Bit(CDirWatch::KindLastWrite)
                          | CDirWatch::Bit(CDirWatch::KindFileName) | CDirWatch::Bit(CDirWatch::KindAttributes)
                          | CDirWatch::Bit(CDirWatch::KindFolderName);

struct TEntryState {
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint32_t mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
};

// One inotify instance and the wake-up handle of the thread that reads it. The
// thread owns it with the reader, so a thread that ends after a newer instance
// was opened still closes its own.
struct TRun {
    int inotify = -1;
    int wake = -1;
    bool stop = false; // under the reader's lock
    ~TRun()
    {
        if (inotify >= 0)
            ::close(inotify);
        if (wake >= 0)
            ::close(wake);
    }
    void Wake() const
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
    }
};

struct TWatch {
    CInotifyReader::ISink* sink = nullptr; // not owned
    QString root;
    bool subtree = false;
    bool gone = false;
    int rootDescriptor = -1;
    QHash<int, QString> folders;          // descriptor -> folder path as this watch knows it
    QHash<QString, TEntryState> states;   // entry path -> last seen state
};

// What one pass of the reader has for one watch.
struct TNotice {
    std::uint64_t id = 0;
    int kinds = 0;
    bool gone = false;
};

thread_local bool t_onReaderThread = false;

// The watches only forward notices; they should never take time from the
// threads that draw and load.
void LowerThisThreadsPriority()
{
    ::setpriority(PRIO_PROCESS, ::gettid(), 19);
}

bool StatEntry(const QString& path, struct stat& out)
{
    return ::lstat(QFile::encodeName(path).constData(), &out) == 0;
}

std::int64_t ModifiedNs(const struct stat& st)
{
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

QFileInfoList EntriesOf(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class CReader {
public:
    std::uint64_t Add(const QString& folder, bool subtree, CInotifyReader::ISink* sink, EWatchResult& result);
    void Remove(std::uint64_t id);
    void SimulateOverflow();
    void LimitWatches(int count);
    int WatchCount();

private:
    void ReadLoop(const std::shared_ptr<TRun>& run);
    void ReadEvents(const TRun& run, std::vector<TNotice>& notices);
    void Deliver(const std::vector<TNotice>& notices);
    CInotifyReader::ISink* SinkOf(std::uint64_t id);

    int AddDescriptor(const QString& folder);
    bool AddWatch(TWatch& watch, std::uint64_t id, const QString& folder, bool recurse, bool& limitReached);
    void Release(int descriptor, std::uint64_t id);
    void ReleaseAll(TWatch& watch, std::uint64_t id);
    void RemoveWatchesBelow(TWatch& watch, std::uint64_t id, const QString& folder);
    void Remember(TWatch& watch, const QString& path);
    void Rescan(TWatch& watch, std::uint64_t id);
    void RescanFolder(TWatch& watch, std::uint64_t id, const QString& folder, const QSet<QString>& watched);
    int KindsForEntryChange(TWatch& watch, std::uint64_t id, const QString& path, std::uint32_t mask);
    void SetGone(TWatch& watch, std::uint64_t id, std::vector<TNotice>& notices);
    void Note(std::vector<TNotice>& notices, std::uint64_t id, int kinds, bool gone = false);

    std::mutex m_lock; // guards everything below but m_delivery
    std::shared_ptr<TRun> m_run;
    std::thread m_thread;
    std::unordered_map<std::uint64_t, TWatch> m_watches;
    QHash<int, std::vector<std::uint64_t>> m_users; // descriptor -> watches using it, in the order they came
    std::uint64_t m_nextId = 1;
    bool m_overflowSimulated = false;
    int m_watchLimit = -1;

    std::mutex m_delivery; // held while sinks are called
};

CReader& Reader()
{
    // Never destroyed: a watch still open at exit must not meet a reader that
    // is gone.
    static auto* reader = new CReader;
    return *reader;
}

std::uint64_t CReader::Add(const QString& folder, bool subtree, CInotifyReader::ISink* sink, EWatchResult& result)
{
    std::lock_guard lock(m_lock);
    if (!m_run) {
        auto run = std::make_shared<TRun>();
        run->inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        run->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (run->inotify < 0 || run->wake < 0) {
            result = EWatchResult::NoNotifications;
            return 0;
        }
        m_run = std::move(run);
    }
    const std::uint64_t id = m_nextId++;
    TWatch& watch = m_watches[id];
    watch.sink = sink;
    watch.root = QDir::cleanPath(folder);
    watch.subtree = subtree;
    bool limitReached = false;
    const bool added = AddWatch(watch, id, watch.root, subtree, limitReached);
    result = limitReached ? EWatchResult::WatchLimitReached : EWatchResult::FolderRefused;
    if (added && !limitReached && !m_thread.joinable()) {
        try {
            m_thread = std::thread([this, run = m_run] { ReadLoop(run); });
        } catch (const std::system_error&) {
            result = EWatchResult::NoNotifications;
            limitReached = true;
        }
    }
    if (!added || limitReached) {
        ReleaseAll(watch, id);
        m_watches.erase(id);
        if (m_watches.empty() && !m_thread.joinable())
            m_run.reset();
        return 0;
    }
    watch.rootDescriptor = watch.folders.key(watch.root, -1);
    result = EWatchResult::Watching;
    return id;
}

void CReader::Remove(std::uint64_t id)
{
    std::thread ended;
    {
        std::lock_guard lock(m_lock);
        const auto it = m_watches.find(id);
        if (it == m_watches.end())
            return;
        ReleaseAll(it->second, id);
        m_watches.erase(it);
        if (m_watches.empty() && m_run) {
            m_run->stop = true;
            m_run->Wake();
            m_run.reset();
            ended = std::move(m_thread);
        }
    }
    if (t_onReaderThread) {
        // From inside a sink: the reader may be this thread, or it waits for
        // this thread's delivery to end.
        if (ended.joinable())
            ended.detach();
        return;
    }
    if (ended.joinable())
        ended.join();
    // A delivery running now may still be calling this watch's sink.
    std::lock_guard barrier(m_delivery);
}

void CReader::SimulateOverflow()
{
    std::lock_guard lock(m_lock);
    if (!m_run)
        return;
    m_overflowSimulated = true;
    m_run->Wake();
}

void CReader::LimitWatches(int count)
{
    std::lock_guard lock(m_lock);
    m_watchLimit = count;
}

int CReader::WatchCount()
{
    std::lock_guard lock(m_lock);
    return int(m_watches.size());
}

void CReader::ReadLoop(const std::shared_ptr<TRun>& run)
{
    t_onReaderThread = true;
    // Named, so that tools (and tests) can tell it among the process's threads.
    ::pthread_setname_np(::pthread_self(), "qvx-dirwatch");
    LowerThisThreadsPriority();
    pollfd fds[2] = {{run->wake, POLLIN, 0}, {run->inotify, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return;
        }
        if (fds[0].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const auto read = ::read(run->wake, &count, sizeof count);
        }
        std::vector<TNotice> notices;
        {
            std::lock_guard lock(m_lock);
            // A newer instance may number its descriptors as this one did; a
            // stopped reader must not read its events as theirs.
            if (run->stop)
                return;
            ReadEvents(*run, notices);
        }
        Deliver(notices);
    }
}

void CReader::ReadEvents(const TRun& run, std::vector<TNotice>& notices)
{
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    bool overflow = std::exchange(m_overflowSimulated, false);
    for (;;) {
        const ssize_t length = ::read(run.inotify, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset + ssize_t(sizeof(inotify_event)) <= length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                overflow = true;
                continue;
            }
            const auto users = m_users.constFind(event->wd);
            if (users == m_users.cend())
                continue;
            // Handling an event may add or release descriptors.
            const std::vector<std::uint64_t> ids = *users;
            if (event->mask & IN_IGNORED)
                m_users.remove(event->wd);
            for (const std::uint64_t id : ids) {
                const auto it = m_watches.find(id);
                if (it == m_watches.end() || it->second.gone)
                    continue;
                TWatch& watch = it->second;
                if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                    if (event->mask & IN_IGNORED)
                        watch.folders.remove(event->wd);
                    if (event->wd == watch.rootDescriptor)
                        SetGone(watch, id, notices);
                    continue;
                }
                const auto folder = watch.folders.constFind(event->wd);
                if (folder == watch.folders.cend() || event->len == 0)
                    continue;
                const QString path = *folder + QLatin1Char('/') + QFile::decodeName(event->name);
                Note(notices, id, KindsForEntryChange(watch, id, path, event->mask));
            }
        }
    }
    if (!overflow)
        return;
    // Events were lost: every watch re-lists, and so does the reader, for the
    // folders made or moved in the gap.
    for (auto& [id, watch] : m_watches) {
        if (watch.gone)
            continue;
        if (!QFileInfo(watch.root).isDir()) {
            SetGone(watch, id, notices);
            continue;
        }
        Rescan(watch, id);
        Note(notices, id, kAllKinds);
    }
}

void CReader::Deliver(const std::vector<TNotice>& notices)
{
    if (notices.empty())
        return;
    std::lock_guard delivery(m_delivery);
    for (const TNotice& notice : notices) {
        // A watch removed since the events were read hears nothing more.
        if (notice.kinds != 0) {
            if (auto* sink = SinkOf(notice.id))
                sink->Changed(notice.kinds);
        }
        if (notice.gone) {
            if (auto* sink = SinkOf(notice.id))
                sink->Gone();
        }
    }
}

CInotifyReader::ISink* CReader::SinkOf(std::uint64_t id)
{
    std::lock_guard lock(m_lock);
    const auto it = m_watches.find(id);
    return it == m_watches.end() ? nullptr : it->second.sink;
}

int CReader::AddDescriptor(const QString& folder)
{
    if (m_watchLimit >= 0 && m_users.size() >= m_watchLimit) {
        errno = ENOSPC;
        return -1;
    }
    return ::inotify_add_watch(m_run->inotify, QFile::encodeName(folder).constData(), kEntryMask);
}

// Adds a watch on the folder (and, when asked, on every folder below it, not
// following symbolic links) and remembers the state of the entries it holds,
// so that later events can tell a size change from a mere rewrite. A folder
// below that cannot be watched is left out, unless the kernel refused for its
// watch limit: then the whole watch fails, not a part of it silently.
bool CReader::AddWatch(TWatch& watch, std::uint64_t id, const QString& folder, bool recurse, bool& limitReached)
{
    const int descriptor = AddDescriptor(folder);
    if (descriptor < 0) {
        if (errno == ENOSPC)
            limitReached = true;
        return false;
    }
    auto& users = m_users[descriptor];
    if (std::find(users.begin(), users.end(), id) == users.end())
        users.push_back(id);
    watch.folders.insert(descriptor, folder);
    for (const QFileInfo& entry : EntriesOf(folder)) {
        Remember(watch, entry.filePath());
        if (recurse && entry.isDir() && !entry.isSymLink()) {
            AddWatch(watch, id, entry.filePath(), true, limitReached);
            if (limitReached)
                return false;
        }
    }
    return true;
}

void CReader::Release(int descriptor, std::uint64_t id)
{
    const auto users = m_users.find(descriptor);
    if (users == m_users.end())
        return;
    users->erase(std::remove(users->begin(), users->end(), id), users->end());
    if (!users->empty())
        return;
    m_users.erase(users);
    ::inotify_rm_watch(m_run->inotify, descriptor);
}

void CReader::ReleaseAll(TWatch& watch, std::uint64_t id)
{
    for (auto it = watch.folders.cbegin(); it != watch.folders.cend(); ++it)
        Release(it.key(), id);
    watch.folders.clear();
}

// A folder moved elsewhere keeps its watches; they would report changes under
// a path that no longer exists.
void CReader::RemoveWatchesBelow(TWatch& watch, std::uint64_t id, const QString& folder)
{
    const QString prefix = folder + QLatin1Char('/');
    for (auto it = watch.folders.begin(); it != watch.folders.end();) {
        if (it.value() == folder || it.value().startsWith(prefix)) {
            Release(it.key(), id);
            it = watch.folders.erase(it);
        } else {
            ++it;
        }
    }
}

void CReader::Remember(TWatch& watch, const QString& path)
{
    struct stat st {};
    if (!StatEntry(path, st)) {
        watch.states.remove(path);
        return;
    }
    watch.states.insert(path, TEntryState{std::int64_t(st.st_size), ModifiedNs(st), std::uint32_t(st.st_mode),
                                          std::uint32_t(st.st_uid), std::uint32_t(st.st_gid)});
}

// After lost events: forget the folders that are gone, watch those that came,
// and take every entry's state anew.
void CReader::Rescan(TWatch& watch, std::uint64_t id)
{
    for (auto it = watch.folders.begin(); it != watch.folders.end();) {
        const QFileInfo info(it.value());
        if (it.key() != watch.rootDescriptor && (!info.isDir() || info.isSymLink())) {
            Release(it.key(), id);
            it = watch.folders.erase(it);
        } else {
            ++it;
        }
    }
    watch.states.clear();
    const auto folders = watch.folders.values();
    RescanFolder(watch, id, watch.root, QSet<QString>(folders.cbegin(), folders.cend()));
}

void CReader::RescanFolder(TWatch& watch, std::uint64_t id, const QString& folder, const QSet<QString>& watched)
{
    for (const QFileInfo& entry : EntriesOf(folder)) {
        Remember(watch, entry.filePath());
        if (!watch.subtree || !entry.isDir() || entry.isSymLink())
            continue;
        if (watched.contains(entry.filePath())) {
            RescanFolder(watch, id, entry.filePath(), watched);
        } else {
            bool limitReached = false;
            AddWatch(watch, id, entry.filePath(), true, limitReached);
        }
    }
}

int CReader::KindsForEntryChange(TWatch& watch, std::uint64_t id, const QString& path, std::uint32_t mask)
{
    const bool isFolder = mask & IN_ISDIR;
    const int nameKind = CDirWatch::Bit(isFolder ? CDirWatch::KindFolderName : CDirWatch::KindFileName);
    if (mask & (IN_DELETE | IN_MOVED_FROM)) {
        watch.states.remove(path);
        if (isFolder && watch.subtree)
            RemoveWatchesBelow(watch, id, path);
        return nameKind;
    }
    if (mask & (IN_CREATE | IN_MOVED_TO)) {
        Remember(watch, path);
        if (isFolder && watch.subtree) {
            bool limitReached = false;
            AddWatch(watch, id, path, true, limitReached);
        }
        return nameKind;
    }
    const auto known = watch.states.constFind(path);
    const bool wasKnown = known != watch.states.cend();
    const TEntryState before = wasKnown ? *known : TEntryState{};
    Remember(watch, path);
    const auto now = watch.states.constFind(path);
    if (now == watch.states.cend())
        return 0; // gone already; its deletion event follows
    int kinds = 0;
    if (mask & IN_MODIFY) {
        kinds |= CDirWatch::Bit(CDirWatch::KindLastWrite);
        if (!wasKnown || before.size != now->size)
            kinds |= CDirWatch::Bit(CDirWatch::KindSize);
    }
    if (mask & IN_ATTRIB) {
        const bool timeMoved = wasKnown && before.modifiedNs != now->modifiedNs;
        const bool sizeMoved = wasKnown && before.size != now->size;
        const bool attributesMoved = !wasKnown || before.mode != now->mode || before.owner != now->owner
                                     || before.group != now->group;
        if (timeMoved)
            kinds |= CDirWatch::Bit(CDirWatch::KindLastWrite);
        if (sizeMoved)
            kinds |= CDirWatch::Bit(CDirWatch::KindSize);
        // Extended attributes and link counts leave no trace in the state kept
        // here; they are attribute changes too.
        if (attributesMoved || (!timeMoved && !sizeMoved))
            kinds |= CDirWatch::Bit(CDirWatch::KindAttributes);
    }
    return kinds;
}

// The watch hears nothing more; the watches below a moved folder would report
// under paths that are not there any more.
void CReader::SetGone(TWatch& watch, std::uint64_t id, std::vector<TNotice>& notices)
{
    watch.gone = true;
    ReleaseAll(watch, id);
    watch.states.clear();
    Note(notices, id, 0, true);
}

void CReader::Note(std::vector<TNotice>& notices, std::uint64_t id, int kinds, bool gone)
{
    if (kinds == 0 && !gone)
        return;
    for (TNotice& notice : notices) {
        if (notice.id == id) {
            notice.kinds |= kinds;
            notice.gone = notice.gone || gone;
            return;
        }
    }
    notices.push_back(TNotice{id, kinds, gone});
}

} // namespace

std::uint64_t CInotifyReader::Add(const QString& folder, bool subtree, ISink* sink, EWatchResult& result)
{
    return Reader().Add(folder, subtree, sink, result);
}

void CInotifyReader::Remove(std::uint64_t id)
{
    Reader().Remove(id);
}

void CInotifyReader::SimulateOverflowForTesting()
{
    Reader().SimulateOverflow();
}

void CInotifyReader::LimitWatchesForTesting(int count)
{
    Reader().LimitWatches(count);
}

int CInotifyReader::WatchCountForTesting()
{
    return Reader().WatchCount();
}
