/*
 * Checks that stopping a watch also discards notices already queued for its owner, and that a
 * refused watch reports its reason and can be started again. The first test needs a change to be
 * noticed while its own thread handles no messages, so a second watcher of the same folder reports
 * to another thread and signals through a future.
 */
#include "shared/CKD_DirectoryWatcher.h"

#include "platform/AppMessage.h"
#include "platform/InotifyReader.h"

#include "support/FirstAppMessage.h"
#include "support/TestWait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>

namespace {

constexpr UINT kChangeMessage = 1525;
constexpr UINT kMarkerMessage = WM_APP + 1;

class CRecorder : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == kChangeMessage)
            m_kinds.insert(int(wParam));
        if (message == kMarkerMessage)
            m_marked = true;
        return 0;
    }
    std::set<int> m_kinds;
    bool m_marked = false;
};

} // namespace

TEST(DirectoryWatcherSharing, AStopDropsTheNoticesStillWaitingForTheOwner)
{
    QTemporaryDir dir;
    CRecorder here; // handles nothing until this test waits
    CKD_DirectoryWatcher watcher;
    watcher.StartWatch(dir.path(), false, &here, kChangeMessage);
    // A later watch of the same folder is told of a change after the first
    // one, and reports to a thread of its own.
    QThread probeThread;
    CFirstAppMessage probeOwner(kChangeMessage);
    std::future<void> seen = probeOwner.m_seen.get_future();
    probeOwner.moveToThread(&probeThread);
    probeThread.start();
    CKD_DirectoryWatcher probe;
    probe.StartWatch(dir.path(), false, &probeOwner, kChangeMessage);

    QFile file(dir.path() + "/a.jpg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(seen.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    watcher.StopWatch();

    // Handled after everything posted before it.
    PostAppMessage(&here, kMarkerMessage);
    // The owner's messages are handled during this wait. The marker was posted last, so a notice
    // that outlived StopWatch would be in m_kinds by the time m_marked is set.
    ASSERT_TRUE(WaitUntil([&] { return here.m_marked; }));
    EXPECT_TRUE(here.m_kinds.empty());

    probe.StopWatch();
    // The thread must have ended before probeOwner and probeThread are destroyed at the end of the
    // scope; destroying a running QThread aborts the program.
    probeThread.quit();
    probeThread.wait();
}

TEST(DirectoryWatcherSharing, AWatchTheKernelRefusesFailsTheStartAndSaysWhy)
{
    QTemporaryDir dir;
    CRecorder owner;
    CKD_DirectoryWatcher watcher;
    CInotifyReader::LimitWatchesForTesting(0);
    watcher.StartWatch(dir.path(), false, &owner, kChangeMessage);
    CInotifyReader::LimitWatchesForTesting(-1);
    EXPECT_FALSE(watcher.IsWatching());
    EXPECT_EQ(watcher.StartResult(), EWatchResult::WatchLimitReached);

    // The refused watcher is started again without a StopWatch in between; with the limit lifted
    // by -1 it succeeds.
    watcher.StartWatch(dir.path(), false, &owner, kChangeMessage);
    EXPECT_TRUE(watcher.IsWatching());
    EXPECT_EQ(watcher.StartResult(), EWatchResult::Watching);
    watcher.StopWatch();
}
