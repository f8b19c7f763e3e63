// The output workers' pause channel: a worker held at the check after the
// ones it was let pass, and on its way again once released.

#include "project/COutputPause.h"

#include "support/TestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(OutputPause, HoldsAtTheCheckAfterTheOnesLetPassUntilReleased)
{
    for (const int passes : {0, 2}) {
        SCOPED_TRACE(passes);
        COutputPause pause;
        pause.HoldAfter(passes);
        std::atomic<int> passed{0};
        std::thread worker([&] {
            for (int i = 0; i < 5; ++i) {
                pause.AtCheck();
                ++passed;
            }
        });
        ASSERT_TRUE(WaitUntil([&] { return pause.IsHolding(); }));
        EXPECT_EQ(passed.load(), passes);
        pause.Release();
        worker.join();
        EXPECT_EQ(passed.load(), 5);
        EXPECT_FALSE(pause.IsHolding());
    }
}

TEST(OutputPause, ChecksPassWhenNothingIsHeld)
{
    COutputPause pause;
    pause.AtCheck();
    pause.HoldAfter(1);
    pause.Release();
    pause.AtCheck();
    pause.AtCheck();
    EXPECT_FALSE(pause.IsHolding());
}
