/*
 * Runs the directory watcher on real temporary folders and checks which kinds of change reach the
 * owner, and that starting and stopping behave when repeated, left out, refused or met by a busy
 * owner. Notices arrive as application messages on the owner's thread, where a recorder gathers
 * their kinds in a set, so tests wait for a kind to appear rather than for an exact sequence. To
 * show that nothing was sent, they first let an independent probe see the same change.
 */
#include "shared/CKD_DirectoryWatcher.h"

#include "platform/AppMessage.h"

#include "support/FirstAppMessage.h"
#include "support/FolderChangeProbe.h"
#include "support/NamedThreads.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <sys/stat.h>

namespace {

constexpr UINT kDirectoryWatcherChangeMessage = 1525;

class CKindRecorder : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The kind travels in wParam. A notice with a nonzero lParam is not recorded, so a test
        // waiting for it would time out.
        if (message == kDirectoryWatcherChangeMessage && lParam == 0)
            m_kinds.insert(int(wParam));
        return 0;
    }
    std::set<int> m_kinds;
};

void WriteBytes(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
    ASSERT_TRUE(file.open(mode));
    file.write(bytes);
}

// Every watch of the process is read by one thread, which ends a little
// after the last watch does.
int ReaderThreadCount() { return NamedThreadCount("qvx-dirwatch"); }

// A hang would stop the whole program; this turns it into a failed check.
bool ReturnsWithinSeconds(const std::function<void()>& call, int seconds = 10)
{
    // The call runs on a thread of its own while the calling thread blocks here and handles no
    // events.
    auto done = std::async(std::launch::async, call);
    return done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready;
}

// setup may be null and runs before the watch starts, so that preparing files is not itself
// reported. expected is a minimum: further kinds do not fail the case.
struct TKindCase {
    const char* name;
    std::function<void(const QString&)> setup;
    std::function<void(const QString&)> change;
    std::set<int> expected;
};

} // namespace

TEST(DirectoryWatcher, PostsTheKindOfEachChangeToTheOwner)
{
    // The grow case appends 4096 bytes to a file of one byte and expects both 1 and 2 for it,
    // while creating a file must give 3.
    const TKindCase cases[] = {
        {"create", nullptr, [](const QString& r) { WriteBytes(r + "/a.jpg", "1"); }, {3}},
        {"grow", [](const QString& r) { WriteBytes(r + "/a.jpg", "1"); },
         [](const QString& r) { WriteBytes(r + "/a.jpg", QByteArray(4096, 'x'), QIODevice::Append); }, {1, 2}},
        {"attributes", [](const QString& r) { WriteBytes(r + "/a.jpg", "1"); },
         [](const QString& r) { ::chmod(QFile::encodeName(r + "/a.jpg").constData(), 0444); }, {4}},
        {"new sub-folder", nullptr, [](const QString& r) { QDir(r).mkdir("sub"); }, {5}},
    };
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        if (c.setup)
            c.setup(dir.path());
        CKindRecorder owner;
        CKD_DirectoryWatcher watcher;
        watcher.StartWatch(dir.path(), false, &owner, kDirectoryWatcherChangeMessage);
        c.change(dir.path());
        EXPECT_TRUE(WaitUntil([&] {
            // std::includes needs both ranges sorted, which std::set guarantees.
            return std::includes(owner.m_kinds.begin(), owner.m_kinds.end(), c.expected.begin(), c.expected.end());
        }));
        watcher.StopWatch();
    }
}

TEST(DirectoryWatcher, StopWithoutAStartReturnsAtOnce)
{
    CKD_DirectoryWatcher watcher;
    EXPECT_TRUE(ReturnsWithinSeconds([&] { watcher.StopWatch(); }, 1));
    EXPECT_FALSE(watcher.IsWatching());
}

TEST(DirectoryWatcher, StartingTwiceLeavesOneWatchOnTheSecondFolder)
{
    QTemporaryDir first;
    QTemporaryDir second;
    CKindRecorder owner;
    CKD_DirectoryWatcher watcher;
    watcher.StartWatch(first.path(), false, &owner, kDirectoryWatcherChangeMessage);
    watcher.StartWatch(second.path(), false, &owner, kDirectoryWatcherChangeMessage);
    // One thread reads every watch, so this count alone does not show that the first watch is
    // gone; the silence after the write to the first folder does.
    EXPECT_TRUE(WaitUntil([] { return ReaderThreadCount() == 1; }));
    EXPECT_EQ(watcher.GetFolder(), second.path());

    {
        CFolderChangeProbe probe(first.path());
        WriteBytes(first.path() + "/a.jpg", "1");
        ASSERT_TRUE(probe.WaitForChange());
    }
    EXPECT_TRUE(owner.m_kinds.empty());
    WriteBytes(second.path() + "/a.jpg", "1");
    EXPECT_TRUE(WaitUntil([&] { return owner.m_kinds.count(3) == 1; }));

    watcher.StopWatch();
    EXPECT_TRUE(WaitUntil([] { return ReaderThreadCount() == 0; }));
}

TEST(DirectoryWatcher, StopsWhileTheOwnerIsBusy)
{
    QTemporaryDir dir;
    // An owner on a thread that is stuck in a long job and handles no events.
    QThread ownerThread;
    CKindRecorder owner;
    owner.moveToThread(&ownerThread);
    ownerThread.start();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Queued to the owner's thread because the owner lives there; it blocks that thread until
    // release is set, so the notices below cannot be handled meanwhile.
    QMetaObject::invokeMethod(&owner, [released] { released.wait(); });

    CKD_DirectoryWatcher watcher;
    watcher.StartWatch(dir.path(), false, &owner, kDirectoryWatcherChangeMessage);
    for (int i = 0; i < 20; ++i)
        WriteBytes(dir.path() + QString("/f%1.jpg").arg(i), "1");
    EXPECT_TRUE(ReturnsWithinSeconds([&] { watcher.StopWatch(); }));

    // The same with the stopping thread as the busy owner: it is not handling
    // events while it stops.
    CKindRecorder here;
    watcher.StartWatch(dir.path(), false, &here, kDirectoryWatcherChangeMessage);
    {
        // This thread waits, without handling its events, until a watch of the
        // same folder that reports to another thread has seen the change.
        QThread probeThread;
        CFirstAppMessage probeOwner(kDirectoryWatcherChangeMessage);
        std::future<void> seen = probeOwner.m_seen.get_future();
        probeOwner.moveToThread(&probeThread);
        probeThread.start();
        CKD_DirectoryWatcher probe;
        probe.StartWatch(dir.path(), false, &probeOwner, kDirectoryWatcherChangeMessage);
        WriteBytes(dir.path() + "/more.jpg", "1");
        EXPECT_EQ(seen.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        probe.StopWatch();
        probeThread.quit();
        probeThread.wait();
    }
    EXPECT_TRUE(ReturnsWithinSeconds([&] { watcher.StopWatch(); }));

    // Must come before quit and wait: the owner's thread is stuck in released.wait() and could not
    // return to its event loop, so ownerThread.wait() would never end.
    release.set_value();
    ownerThread.quit();
    ownerThread.wait();
}

TEST(DirectoryWatcher, AFolderThatCannotBeWatchedSendsNothing)
{
    QTemporaryDir dir;
    CKindRecorder owner;
    CKD_DirectoryWatcher watcher;
    watcher.StartWatch(dir.path() + "/missing", false, &owner, kDirectoryWatcherChangeMessage);
    EXPECT_FALSE(watcher.IsWatching());
    // Creating the folder afterwards must not revive the failed watch, although the probe shows
    // that changes in it can now be seen.
    QDir(dir.path()).mkdir("missing");
    CFolderChangeProbe probe(dir.path() + "/missing");
    WriteBytes(dir.path() + "/missing/a.jpg", "1");
    ASSERT_TRUE(probe.WaitForChange());
    EXPECT_TRUE(owner.m_kinds.empty());
    EXPECT_TRUE(ReturnsWithinSeconds([&] { watcher.StopWatch(); }));
}
