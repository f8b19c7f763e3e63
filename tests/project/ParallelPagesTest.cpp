// Pages of one output drawn side by side: each page once, none started after
// the run was stopped, each drawing's pixel work on its own thread.

#include "project/ParallelPages.h"

#include "platform/ParallelBands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

TEST(ParallelPagesTest, EveryPageRunsOnceOnThreadsThatKeepPixelWorkToThemselves)
{
    for (const int count : {0, 1, 2, 7, 40}) {
        for (const int threads : {1, 3, 8}) {
            std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
            std::atomic<bool> parallelPixels{false};
            RunPagesInParallel(count, threads, [] { return true; }, [&](int page) {
                ++runs[size_t(page)];
                if (!IsPixelWorkSerial())
                    parallelPixels = true;
            });
            for (int page = 0; page < count; ++page)
                EXPECT_EQ(runs[size_t(page)].load(), 1) << page << " of " << count << " on " << threads;
            EXPECT_FALSE(parallelPixels);
        }
    }
    EXPECT_FALSE(IsPixelWorkSerial());
}

TEST(ParallelPagesTest, NoPageStartsOnceTheRunIsStopped)
{
    std::mutex lock;
    std::vector<int> started;
    std::atomic<bool> going{true};
    RunPagesInParallel(20, 4, [&] { return going.load(); }, [&](int page) {
        std::lock_guard guard(lock);
        started.push_back(page);
        if (started.size() == 5)
            going = false;
    });
    // At most the pages already taken by the other threads end after the stop.
    EXPECT_GE(started.size(), 5u);
    EXPECT_LE(started.size(), 8u);
}
