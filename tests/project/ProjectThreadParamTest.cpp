/*
 * Exercises the object that a worker thread and a progress receiver share: the worker posts
 * reports and waits on it while paused, and the other side attaches, detaches and pauses. Post
 * returns whether a report was accepted, which needs either a live receiver or a hold set
 * beforehand. Shared ownership keeps the object alive for whichever side finishes last.
 */
#include "project/TQVXProjectThreadParam.h"

#include "support/FakeProjectProgress.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

TEST(ProjectThreadParam, PostsReachTheReceiverUntilItDetaches)
{
    auto param = std::make_shared<TQVXProjectThreadParam>();
    EXPECT_FALSE(param->Post(kProjectProgressPosition, 5)); // no receiver yet
    CFakeProjectProgress dialog;
    param->SetReceiver(&dialog);
    std::thread worker([param] {
        param->Post(kProjectProgressPosition, 100);
        param->Post(kProjectProgressDone, 0);
    });
    worker.join();
    // Joining the worker only ends the posting, so delivery is waited for separately. Done was
    // posted last, so the position has arrived by then too.
    ASSERT_TRUE(WaitUntil([&] { return dialog.HasResult(); }));
    EXPECT_EQ(dialog.positions, std::vector<int>{100});
    EXPECT_EQ(dialog.results, std::vector<int>{int(kProjectProgressDone)});

    param->DetachReceiver();
    EXPECT_FALSE(param->Post(kProjectProgressFailed, 0));
    {
        auto gone = std::make_unique<CFakeProjectProgress>();
        param->SetReceiver(gone.get());
    }
    EXPECT_FALSE(param->Post(kProjectProgressFailed, 0)); // the receiver was destroyed
}

TEST(ProjectThreadParam, ReportsHeldBeforeTheReceiverReachItInOrderWithTheLastPositionOnly)
{
    auto param = std::make_shared<TQVXProjectThreadParam>();
    param->HoldReports();
    std::thread worker([param] {
        for (int position : {50, 150, 250})
            EXPECT_TRUE(param->Post(kProjectProgressPosition, position));
        param->Post(kProjectProgressImportResult, 3);
        param->Post(kProjectProgressPosition, 900);
    });
    worker.join();
    CFakeProjectProgress dialog;
    param->SetReceiver(&dialog);
    param->Post(kProjectProgressDone, 0); // after the held ones
    ASSERT_TRUE(WaitUntil([&] { return dialog.results.size() == 2; }));
    // Positions collapse only while they follow one another: 50, 150 and 250 leave 250, but 900
    // comes after the import result and is kept as well.
    EXPECT_EQ(dialog.positions, (std::vector<int>{250, 900}));
    EXPECT_EQ(dialog.results, (std::vector<int>{int(kProjectProgressImportResult), int(kProjectProgressDone)}));
    EXPECT_EQ(dialog.resultValues.front(), 3);

    // A job detached before any receiver keeps nothing.
    auto dropped = std::make_shared<TQVXProjectThreadParam>();
    dropped->HoldReports();
    dropped->DetachReceiver();
    // Detaching also ends the hold; otherwise this report would be accepted, as the held ones
    // above were.
    EXPECT_FALSE(dropped->Post(kProjectProgressDone, 0));
}

TEST(ProjectThreadParam, AWorkerWaitsWhilePausedAndGoesOnWhenCleared)
{
    auto param = std::make_shared<TQVXProjectThreadParam>();
    param->WaitWhilePaused(); // not paused: returns at once
    // Set before the worker starts, so it cannot get past the wait early.
    param->SetPaused(true);
    std::atomic<int> stage{0};
    std::thread worker([param, &stage] {
        stage = 1;
        param->WaitWhilePaused();
        stage = 2;
    });
    ASSERT_TRUE(WaitUntil([&] { return stage.load() == 1; }));
    EXPECT_TRUE(param->IsPaused());
    EXPECT_EQ(stage.load(), 1);
    // This has to wake the waiting worker, or the join below would never return.
    param->SetPaused(false);
    worker.join();
    EXPECT_EQ(stage.load(), 2);
}
