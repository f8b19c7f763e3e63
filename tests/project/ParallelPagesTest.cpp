// Pages of one output drawn side by side ahead of the run and taken in page
// order: each page drawn once and taken once, in order; none started or
// taken after the run was stopped; each drawing's pixel work on its own thread.

#include "project/ParallelPages.h"

#include "platform/ParallelBands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

TEST(ParallelPagesTest, EveryPageIsDrawnOnceAndTakenInOrderAfterItsDrawing)
{
    for (const int count : {0, 1, 2, 7, 40}) {
        for (const int threads : {1, 3, 8}) {
            std::vector<std::atomic<int>> draws(static_cast<size_t>(count));
            std::atomic<bool> parallelPixels{false};
            std::vector<int> taken;
            bool takenBeforeDrawn = false;
            const bool all = RunPagesAhead(
                count, threads, [] { return true; },
                [&](int page) {
                    ++draws[size_t(page)];
                    if (!IsPixelWorkSerial())
                        parallelPixels = true;
                },
                [&](int page) {
                    takenBeforeDrawn = takenBeforeDrawn || draws[size_t(page)].load() != 1;
                    taken.push_back(page);
                    return true;
                });
            EXPECT_TRUE(all);
            std::vector<int> order(static_cast<size_t>(count));
            for (int page = 0; page < count; ++page) {
                order[size_t(page)] = page;
                EXPECT_EQ(draws[size_t(page)].load(), 1) << page << " of " << count << " on " << threads;
            }
            EXPECT_EQ(taken, order) << count << " on " << threads;
            EXPECT_FALSE(takenBeforeDrawn);
            EXPECT_FALSE(parallelPixels);
        }
    }
    EXPECT_FALSE(IsPixelWorkSerial());
}

TEST(ParallelPagesTest, AStopEndsTheRunWhetherTheTakerOrTheDrawingSaysSo)
{
    // The taker refuses page 4: pages 0 to 3 are taken, nothing after.
    std::vector<int> taken;
    EXPECT_FALSE(RunPagesAhead(
        20, 4, [] { return true; }, [](int) {},
        [&](int page) {
            if (page == 4)
                return false;
            taken.push_back(page);
            return true;
        }));
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3}));

    // The drawing is cancelled after five pages were started: no page after
    // the first passed over is taken, and no page starts after the cancel.
    std::mutex lock;
    std::vector<int> started;
    std::atomic<bool> going{true};
    taken.clear();
    EXPECT_FALSE(RunPagesAhead(
        20, 4, [&] { return going.load(); },
        [&](int page) {
            std::lock_guard guard(lock);
            started.push_back(page);
            if (started.size() == 5)
                going = false;
        },
        [&](int page) {
            taken.push_back(page);
            return true;
        }));
    EXPECT_GE(started.size(), 5u);
    EXPECT_LE(started.size(), 8u);
    EXPECT_LE(taken.size(), started.size());
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(taken[i], int(i));
}
