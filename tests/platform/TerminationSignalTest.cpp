// SIGTERM reaches the watching thread's loop as a call, and nothing else: the
// process lives on, and the signal's earlier handling is back once the watch
// goes.

#include "platform/TerminationSignal.h"

#include "support/TestWait.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

namespace {

std::atomic<int> g_earlierHandlerCalls{0};

extern "C" void EarlierHandler(int)
{
    g_earlierHandlerCalls.fetch_add(1);
}

} // namespace

TEST(TerminationSignal, ASigtermBecomesACallFromTheLoopAndTheEarlierHandlingComesBack)
{
    struct sigaction earlier = {};
    earlier.sa_handler = EarlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction saved = {};
    ASSERT_EQ(::sigaction(SIGTERM, &earlier, &saved), 0);

    {
        int calls = 0;
        CTerminationSignal watch([&calls] { ++calls; });
        ASSERT_TRUE(watch.IsWatching());
        // One watch at a time.
        CTerminationSignal second([] { ADD_FAILURE() << "the second watch was called"; });
        EXPECT_FALSE(second.IsWatching());

        ASSERT_EQ(::raise(SIGTERM), 0);
        // Only from the loop, not inside the handler.
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(WaitUntil([&calls] { return calls == 1; }));
        // Two arrivals before the loop looks are one request.
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(WaitUntil([&calls] { return calls >= 2; }));
        bool later = false;
        QTimer::singleShot(0, [&later] { later = true; });
        EXPECT_TRUE(WaitUntil([&later] { return later; }));
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(g_earlierHandlerCalls.load(), 0);
    }

    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_EQ(g_earlierHandlerCalls.load(), 1);
    // A new watch may be made once the first is gone.
    {
        int calls = 0;
        CTerminationSignal again([&calls] { ++calls; });
        EXPECT_TRUE(again.IsWatching());
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(WaitUntil([&calls] { return calls == 1; }));
    }
    ::sigaction(SIGTERM, &saved, nullptr);
}
