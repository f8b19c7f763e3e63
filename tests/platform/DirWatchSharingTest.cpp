#include "platform/DirWatch.h"
#include "platform/InotifyReader.h"

#include "support/NamedThreads.h"
#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Notices travel through a thread of their own: on a loaded machine that
// can take long, and the waits end as soon as they arrive anyway.
constexpr int kLimitMs = 60000;

constexpr int B(CDirWatch::Kind k) { return CDirWatch::Bit(k); }

constexpr int kAllKinds = B(CDirWatch::KindSize) | B(CDirWatch::KindLastWrite) | B(CDirWatch::KindFileName)
                          | B(CDirWatch::KindAttributes) | B(CDirWatch::KindFolderName);

// A new empty file: one creation event and nothing else.
void CreateFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    ::close(fd);
}

QString MakeFolder(const QString& parent, const QString& name)
{
    QDir(parent).mkdir(name);
    return parent + QLatin1Char('/') + name;
}

int InotifyInstanceCount()
{
    int count = 0;
    const auto fds = QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& fd : fds) {
        char target[PATH_MAX] = {};
        const auto length = ::readlink(QFile::encodeName("/proc/self/fd/" + fd).constData(), target, sizeof target - 1);
        if (length > 0 && QByteArray(target, int(length)) == "anon_inode:inotify")
            ++count;
    }
    return count;
}

// The watches' reader threads running now.
int ReaderThreadCount() { return NamedThreadCount("qvx-dirwatch"); }

// What a watch opened with a notify function was told, from the reader thread.
class CNoticeLog {
public:
    CDirWatch::NotifyFunction Function()
    {
        return [this](int kinds) {
            std::lock_guard lock(m_lock);
            if (kinds < 0) {
                m_gone = true;
                return;
            }
            ++m_count;
            m_kinds |= kinds;
        };
    }
    int Count() const
    {
        std::lock_guard lock(m_lock);
        return m_count;
    }
    int Kinds() const
    {
        std::lock_guard lock(m_lock);
        return m_kinds;
    }

private:
    mutable std::mutex m_lock;
    int m_count = 0;
    int m_kinds = 0;
    bool m_gone = false;
};

// A notify function that holds the reader thread inside each call until the
// test lets that call end.
class CGate {
public:
    CDirWatch::NotifyFunction Function()
    {
        return [this](int) {
            std::unique_lock lock(m_lock);
            const int call = ++m_entered;
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_allowed >= call; });
        };
    }
    int Entered() const
    {
        std::lock_guard lock(m_lock);
        return m_entered;
    }
    void Allow(int calls)
    {
        std::lock_guard lock(m_lock);
        m_allowed = calls;
        m_changed.notify_all();
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    int m_entered = 0;
    int m_allowed = 0;
};

class CWatchLimit {
public:
    explicit CWatchLimit(int count) { CInotifyReader::LimitWatchesForTesting(count); }
    ~CWatchLimit() { CInotifyReader::LimitWatchesForTesting(-1); }
};

} // namespace

TEST(DirWatchSharing, TwoHundredWatchesShareOneInstanceAndEachHearsOnlyItsOwnFolder)
{
    constexpr int kWatches = 200;
    QTemporaryDir dir;
    const int instancesBefore = InotifyInstanceCount();
    std::vector<QString> folders;
    std::vector<std::unique_ptr<CNoticeLog>> logs;
    std::vector<std::unique_ptr<CDirWatch>> watches;
    for (int i = 0; i < kWatches; ++i) {
        folders.push_back(MakeFolder(dir.path(), QString("f%1").arg(i)));
        logs.push_back(std::make_unique<CNoticeLog>());
        watches.push_back(std::make_unique<CDirWatch>());
        ASSERT_TRUE(watches.back()->Open(folders.back(), false, logs.back()->Function())) << i;
    }
    EXPECT_EQ(InotifyInstanceCount(), instancesBefore + 1);
    EXPECT_TRUE(WaitUntil([] { return ReaderThreadCount() == 1; }, kLimitMs));

    for (const QString& folder : folders)
        CreateFile(folder + "/new.jpg");
    ASSERT_TRUE(WaitUntil([&] {
        for (const auto& log : logs) {
            if (log->Count() == 0)
                return false;
        }
        return true;
    }, kLimitMs));
    // Notices arrive in the order of the changes: once a later one is heard,
    // every wrongly routed notice would have arrived too.
    CreateFile(folders[0] + "/later.jpg");
    ASSERT_TRUE(WaitUntil([&] { return logs[0]->Count() == 2; }, kLimitMs));
    for (int i = 1; i < kWatches; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(logs[i]->Count(), 1);
        EXPECT_EQ(logs[i]->Kinds(), B(CDirWatch::KindFileName));
    }

    // The one reader thread ends with the last watch.
    watches.clear();
    EXPECT_EQ(InotifyInstanceCount(), instancesBefore);
    EXPECT_TRUE(WaitUntil([] { return ReaderThreadCount() == 0; }, kLimitMs));
}

TEST(DirWatchSharing, WatchesOfOneFolderAllHearItAndOneStoppingLeavesTheOthers)
{
    QTemporaryDir dir;
    const QString shown = MakeFolder(dir.path(), "shown");
    CDirWatch waiting;
    ASSERT_TRUE(waiting.Open(shown, false));
    CNoticeLog sameLog;
    CDirWatch same;
    ASSERT_TRUE(same.Open(shown, false, sameLog.Function()));
    CNoticeLog treeLog;
    CDirWatch tree; // holds the folder's descriptor as a sub-folder
    ASSERT_TRUE(tree.Open(dir.path(), true, treeLog.Function()));

    CreateFile(shown + "/a.jpg");
    EXPECT_EQ(waiting.Wait(kLimitMs), B(CDirWatch::KindFileName));
    EXPECT_TRUE(WaitUntil([&] { return sameLog.Count() == 1 && treeLog.Count() == 1; }, kLimitMs));

    same.Close();
    CreateFile(shown + "/b.jpg");
    EXPECT_EQ(waiting.Wait(kLimitMs), B(CDirWatch::KindFileName));
    EXPECT_TRUE(WaitUntil([&] { return treeLog.Count() == 2; }, kLimitMs));

    tree.Close();
    CreateFile(shown + "/c.jpg");
    EXPECT_EQ(waiting.Wait(kLimitMs), B(CDirWatch::KindFileName));
    EXPECT_EQ(sameLog.Count(), 1);
    EXPECT_EQ(treeLog.Count(), 2);
}

TEST(DirWatchSharing, AWatchStoppedWithNoticesOnTheirWayHearsNoneOfThem)
{
    QTemporaryDir dir;
    const QString held = MakeFolder(dir.path(), "held");
    const QString read = MakeFolder(dir.path(), "read");
    const QString queued = MakeFolder(dir.path(), "queued");
    CGate gate;
    CDirWatch holder;
    ASSERT_TRUE(holder.Open(held, false, gate.Function()));
    CNoticeLog readLog;
    CDirWatch readWatch;
    ASSERT_TRUE(readWatch.Open(read, false, readLog.Function()));
    CNoticeLog queuedLog;
    CDirWatch queuedWatch;
    ASSERT_TRUE(queuedWatch.Open(queued, false, queuedLog.Function()));

    // The reader is held in its first notice; the next pass reads the holder's
    // change and then the read watch's, and is held again in the holder's
    // notice, with the read watch's notice still to come.
    CreateFile(held + "/1.jpg");
    ASSERT_TRUE(WaitUntil([&] { return gate.Entered() == 1; }, kLimitMs));
    CreateFile(held + "/2.jpg");
    CreateFile(read + "/1.jpg");
    gate.Allow(1);
    ASSERT_TRUE(WaitUntil([&] { return gate.Entered() == 2; }, kLimitMs));
    // Not read yet at all.
    CreateFile(queued + "/1.jpg");

    // Each stop waits for the notice being delivered, so they run beside.
    std::thread stopRead([&] { readWatch.Close(); });
    std::thread stopQueued([&] { queuedWatch.Close(); });
    ASSERT_TRUE(WaitUntil([] { return CInotifyReader::WatchCountForTesting() == 1; }, kLimitMs));
    gate.Allow(INT_MAX);
    stopRead.join();
    stopQueued.join();

    CreateFile(held + "/3.jpg");
    ASSERT_TRUE(WaitUntil([&] { return gate.Entered() == 3; }, kLimitMs));
    EXPECT_EQ(readLog.Count(), 0);
    EXPECT_EQ(queuedLog.Count(), 0);
}

TEST(DirWatchSharing, LostEventsGiveEveryWatchAFullChange)
{
    QTemporaryDir dir;
    const QString first = MakeFolder(dir.path(), "first");
    const QString second = MakeFolder(dir.path(), "second");
    const QString stopped = MakeFolder(dir.path(), "stopped");
    CDirWatch waiting;
    ASSERT_TRUE(waiting.Open(first, false));
    CNoticeLog treeLog;
    CDirWatch tree;
    ASSERT_TRUE(tree.Open(second, true, treeLog.Function()));
    CNoticeLog stoppedLog;
    CDirWatch stoppedWatch;
    ASSERT_TRUE(stoppedWatch.Open(stopped, false, stoppedLog.Function()));
    stoppedWatch.Close();

    CInotifyReader::SimulateOverflowForTesting();
    EXPECT_EQ(waiting.Wait(kLimitMs), kAllKinds);
    EXPECT_TRUE(WaitUntil([&] { return treeLog.Kinds() == kAllKinds; }, kLimitMs));
    EXPECT_EQ(treeLog.Count(), 1);
    EXPECT_EQ(stoppedLog.Count(), 0);

    // The watches go on as before.
    CreateFile(second + "/after.jpg");
    EXPECT_TRUE(WaitUntil([&] { return treeLog.Count() == 2; }, kLimitMs));
}

TEST(DirWatchSharing, AWatchTheKernelRefusesFailsTheStartAndHoldsNothing)
{
    QTemporaryDir dir;
    for (const char* name : {"a", "b", "c"})
        MakeFolder(dir.path(), name);
    const int instancesBefore = InotifyInstanceCount();
    CDirWatch watch;
    {
        const CWatchLimit limit(2);
        EXPECT_FALSE(watch.Open(dir.path(), true));
        EXPECT_EQ(watch.OpenResult(), EWatchResult::WatchLimitReached);
        EXPECT_EQ(CInotifyReader::WatchCountForTesting(), 0);
        EXPECT_EQ(InotifyInstanceCount(), instancesBefore);
        // What fits in the limit still starts: the failed start gave back the
        // descriptors it had taken.
        EXPECT_TRUE(watch.Open(dir.path(), false));
        watch.Close();
    }
    EXPECT_TRUE(watch.Open(dir.path(), true));
    EXPECT_EQ(watch.OpenResult(), EWatchResult::Watching);

    CDirWatch missing;
    EXPECT_FALSE(missing.Open(dir.path() + "/missing", false));
    EXPECT_EQ(missing.OpenResult(), EWatchResult::FolderRefused);
}

TEST(DirWatchSharing, AfterARealOverflowFoldersMadeInTheGapAreWatched)
{
    QFile limitFile("/proc/sys/fs/inotify/max_queued_events");
    ASSERT_TRUE(limitFile.open(QIODevice::ReadOnly));
    const int queueLimit = limitFile.readAll().trimmed().toInt();
    if (queueLimit <= 0 || queueLimit > 100000)
        GTEST_SKIP() << "event queue of " << queueLimit;
    QTemporaryDir dir;
    const QString held = MakeFolder(dir.path(), "held");
    const QString shown = MakeFolder(dir.path(), "shown");
    CGate gate;
    CDirWatch holder;
    ASSERT_TRUE(holder.Open(held, false, gate.Function()));
    CNoticeLog treeLog;
    CDirWatch tree;
    ASSERT_TRUE(tree.Open(shown, true, treeLog.Function()));

    // While the reader is held, more changes than the kernel keeps; the new
    // folder's creation is among those lost.
    CreateFile(held + "/first.jpg");
    ASSERT_TRUE(WaitUntil([&] { return gate.Entered() == 1; }, kLimitMs));
    CreateFile(held + "/a.jpg");
    CreateFile(held + "/b.jpg");
    const QByteArray names[2] = {QFile::encodeName(held + "/a.jpg"), QFile::encodeName(held + "/b.jpg")};
    // Two files by turns: the kernel folds an event into the one before it
    // only when the two are alike.
    for (int i = 0; i <= queueLimit; ++i)
        ::chmod(names[i % 2].constData(), (i / 2) % 2 ? 0600 : 0644);
    MakeFolder(shown, "late");
    gate.Allow(INT_MAX);

    ASSERT_TRUE(WaitUntil([&] { return treeLog.Kinds() == kAllKinds; }, kLimitMs));
    const int before = treeLog.Count();
    CreateFile(shown + "/late/in.jpg");
    EXPECT_TRUE(WaitUntil([&] { return treeLog.Count() > before; }, kLimitMs));
}
