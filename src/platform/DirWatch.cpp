#include "platform/DirWatch.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kEntryMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB
                                     | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

constexpr int kAllKinds = CDirWatch::Bit(CDirWatch::KindSize) | CDirWatch::Bit(CDirWatch::KindLastWrite)
                          | CDirWatch::Bit(CDirWatch::KindFileName) | CDirWatch::Bit(CDirWatch::KindAttributes)
                          | CDirWatch::Bit(CDirWatch::KindFolderName);

bool StatEntry(const QString& path, struct stat& out)
{
    return ::lstat(QFile::encodeName(path).constData(), &out) == 0;
}

std::int64_t ModifiedNs(const struct stat& st)
{
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

} // namespace

CDirWatch::CDirWatch()
{
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

CDirWatch::~CDirWatch()
{
    Close();
    if (m_wake >= 0)
        ::close(m_wake);
}

bool CDirWatch::Open(const QString& folder, bool watchSubtree)
{
    Close();
    if (folder.isEmpty())
        return false;
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0)
        return false;
    m_subtree = watchSubtree;
    const QString root = QDir::cleanPath(folder);
    if (!AddWatch(root, watchSubtree)) {
        Close();
        return false;
    }
    m_rootWatch = m_folders.key(root, -1);
    return true;
}

void CDirWatch::Close()
{
    if (m_inotify >= 0)
        ::close(m_inotify);
    m_inotify = -1;
    m_rootWatch = -1;
    m_gone = false;
    m_folders.clear();
    m_states.clear();
}

void CDirWatch::Wake()
{
    if (m_wake >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
    }
}

// Adds a watch on the folder (and, when asked, on every folder below it, not
// following symbolic links) and remembers the state of the entries it holds,
// so that later events can tell a size change from a mere rewrite.
bool CDirWatch::AddWatch(const QString& folder, bool recurse)
{
    const int wd = ::inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(), kEntryMask);
    if (wd < 0)
        return false;
    m_folders.insert(wd, folder);
    const QDir dir(folder);
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        Remember(entry.filePath());
        if (recurse && entry.isDir() && !entry.isSymLink())
            AddWatch(entry.filePath(), true);
    }
    return true;
}

void CDirWatch::Remember(const QString& path)
{
    struct stat st {};
    if (!StatEntry(path, st)) {
        m_states.remove(path);
        return;
    }
    m_states.insert(path, TEntryState{std::int64_t(st.st_size), ModifiedNs(st), std::uint32_t(st.st_mode),
                                      std::uint32_t(st.st_uid), std::uint32_t(st.st_gid)});
}

// A folder moved elsewhere keeps its watches; they would report changes under
// a path that no longer exists.
void CDirWatch::RemoveWatchesBelow(const QString& folder)
{
    const QString prefix = folder + QLatin1Char('/');
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (it.value() == folder || it.value().startsWith(prefix)) {
            ::inotify_rm_watch(m_inotify, it.key());
            it = m_folders.erase(it);
        } else {
            ++it;
        }
    }
}

int CDirWatch::Wait(int timeoutMs)
{
    if (m_inotify < 0 || m_gone)
        return -1;
    pollfd fds[2] = {{m_wake, POLLIN, 0}, {m_inotify, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return 0;
        break;
    }
    if (fds[0].revents & POLLIN) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(m_wake, &count, sizeof count);
        return 0;
    }
    const int kinds = ReadEvents();
    if (kinds == 0 && m_gone)
        return -1;
    return kinds;
}

int CDirWatch::ReadEvents()
{
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    int kinds = 0;
    for (;;) {
        const ssize_t length = ::read(m_inotify, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset + ssize_t(sizeof(inotify_event)) <= length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                kinds |= kAllKinds;
                continue;
            }
            if (event->mask & IN_IGNORED) {
                m_folders.remove(event->wd);
                if (event->wd == m_rootWatch)
                    m_gone = true;
                continue;
            }
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
                if (event->wd == m_rootWatch)
                    m_gone = true;
                continue;
            }
            const auto folder = m_folders.constFind(event->wd);
            if (folder == m_folders.cend() || event->len == 0)
                continue;
            const QString path = *folder + QLatin1Char('/') + QFile::decodeName(event->name);
            kinds |= KindsForEntryChange(path, event->mask);
        }
    }
    return kinds;
}

int CDirWatch::KindsForEntryChange(const QString& path, std::uint32_t mask)
{
    const bool isFolder = mask & IN_ISDIR;
    const int nameKind = Bit(isFolder ? KindFolderName : KindFileName);
    if (mask & (IN_DELETE | IN_MOVED_FROM)) {
        m_states.remove(path);
        if (isFolder && m_subtree)
            RemoveWatchesBelow(path);
        return nameKind;
    }
    if (mask & (IN_CREATE | IN_MOVED_TO)) {
        Remember(path);
        if (isFolder && m_subtree)
            AddWatch(path, true);
        return nameKind;
    }
    const auto known = m_states.constFind(path);
    const bool wasKnown = known != m_states.cend();
    const TEntryState before = wasKnown ? *known : TEntryState{};
    Remember(path);
    const auto now = m_states.constFind(path);
    if (now == m_states.cend())
        return 0; // gone already; its deletion event follows
    int kinds = 0;
    if (mask & IN_MODIFY) {
        kinds |= Bit(KindLastWrite);
        if (!wasKnown || before.size != now->size)
            kinds |= Bit(KindSize);
    }
    if (mask & IN_ATTRIB) {
        const bool timeMoved = wasKnown && before.modifiedNs != now->modifiedNs;
        const bool sizeMoved = wasKnown && before.size != now->size;
        const bool attributesMoved = !wasKnown || before.mode != now->mode || before.owner != now->owner
                                     || before.group != now->group;
        if (timeMoved)
            kinds |= Bit(KindLastWrite);
        if (sizeMoved)
            kinds |= Bit(KindSize);
        // Extended attributes and link counts leave no trace in the state kept
        // here; they are attribute changes too.
        if (attributesMoved || (!timeMoved && !sizeMoved))
            kinds |= Bit(KindAttributes);
    }
    return kinds;
}
