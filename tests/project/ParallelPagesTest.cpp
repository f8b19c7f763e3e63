// Pages of one output drawn side by side ahead of the run and taken in page
// order: each page drawn once and taken once, in order; none started or
// taken after the run was stopped; each drawing's pixel work on its own thread.

#include "project/ParallelPages.h"

#include "platform/ParallelBands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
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

TEST(ParallelPagesTest, APageInPartsIsEndedOnceAfterAllItsPartsAndTakenInOrder)
{
    // Pages of no parts, one part and several, on more helpers than pages and fewer.
    for (const int threads : {1, 3, 8}) {
        constexpr int kCount = 12;
        const auto partsOf = [](int page) { return page % 3 == 0 ? 0 : page % 3 == 1 ? 1 : 5; };
        std::vector<std::vector<std::atomic<int>>> partRuns(kCount);
        for (int page = 0; page < kCount; ++page)
            partRuns[size_t(page)] = std::vector<std::atomic<int>>(size_t(partsOf(page)));
        std::vector<std::atomic<int>> begins(kCount);
        std::vector<std::atomic<int>> ends(kCount);
        std::atomic<bool> misordered{false};
        std::vector<int> taken;
        const bool all = RunPagePartsAhead(
            kCount, threads, threads, 0, [] { return true; },
            [&](int page) {
                ++begins[size_t(page)];
                return TPageParts{partsOf(page), 0};
            },
            [&](int page, int part) {
                misordered = misordered || begins[size_t(page)].load() != 1 || ends[size_t(page)].load() != 0;
                ++partRuns[size_t(page)][size_t(part)];
            },
            [&](int page, const TGiveBackBytes&) {
                for (const std::atomic<int>& runs : partRuns[size_t(page)])
                    misordered = misordered || runs.load() != 1;
                ++ends[size_t(page)];
            },
            [&](int page) {
                misordered = misordered || ends[size_t(page)].load() != 1;
                taken.push_back(page);
                return true;
            });
        EXPECT_TRUE(all);
        EXPECT_FALSE(misordered) << threads;
        std::vector<int> order(kCount);
        for (int page = 0; page < kCount; ++page) {
            order[size_t(page)] = page;
            EXPECT_EQ(begins[size_t(page)].load(), 1);
            EXPECT_EQ(ends[size_t(page)].load(), 1);
            for (const std::atomic<int>& runs : partRuns[size_t(page)])
                EXPECT_EQ(runs.load(), 1) << page << " on " << threads;
        }
        EXPECT_EQ(taken, order) << threads;
    }
}

TEST(ParallelPagesTest, ACancelDuringAPagesPartsLeavesThatPageUnendedAndUntaken)
{
    // The drawing is cancelled in page 2's parts: pages 0 and 1 may be taken,
    // page 2 is neither ended nor taken, and no page after it is begun.
    std::atomic<bool> going{true};
    std::atomic<int> lastBegun{-1};
    std::atomic<bool> pageTwoEnded{false};
    std::vector<int> taken;
    EXPECT_FALSE(RunPagePartsAhead(
        10, 1, 1, 0, [&] { return going.load(); },
        [&](int page) {
            lastBegun = page;
            return TPageParts{4, 0};
        },
        [&](int page, int part) {
            if (page == 2 && part == 1)
                going = false;
        },
        [&](int page, const TGiveBackBytes&) { pageTwoEnded = pageTwoEnded || page == 2; },
        [&](int page) {
            taken.push_back(page);
            return true;
        }));
    EXPECT_FALSE(pageTwoEnded);
    EXPECT_EQ(lastBegun.load(), 2);
    EXPECT_LE(taken.size(), 2u);
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(taken[i], int(i));
}

TEST(ParallelPagesTest, NoMorePagesAreBegunAndNotEndedThanTheBudgetHoldsWhateverTheHelpers)
{
    // Eight helpers, two pages at a time: the helpers share those pages' parts,
    // every page is still drawn whole and taken in order.
    for (const int atOnce : {1, 2}) {
        constexpr int kCount = 10;
        std::mutex lock;
        int underway = 0;
        int most = 0;
        std::atomic<int> parts{0};
        std::vector<int> taken;
        const bool all = RunPagePartsAhead(
            kCount, 8, atOnce, 0, [] { return true; },
            [&](int) {
                std::lock_guard guard(lock);
                most = std::max(most, ++underway);
                return TPageParts{3, 0};
            },
            [&](int, int) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++parts;
            },
            [&](int, const TGiveBackBytes&) {
                std::lock_guard guard(lock);
                --underway;
            },
            [&](int page) {
                taken.push_back(page);
                return true;
            });
        EXPECT_TRUE(all);
        EXPECT_EQ(most, atOnce);
        EXPECT_EQ(parts.load(), 3 * kCount);
        std::vector<int> order(kCount);
        for (int page = 0; page < kCount; ++page)
            order[size_t(page)] = page;
        EXPECT_EQ(taken, order) << atOnce;
    }
}

TEST(ParallelPagesTest, ThePagesDrawnAtOnceHoldNoMoreBytesThanTheBudgetUnlessAPageIsAlone)
{
    // Eight helpers and as many pages at once, a budget of 100: pages of 60
    // and 30 share it, a page of 150 is drawn alone, a page of no parts holds
    // its bytes while it is ended, and what a page hands back as it ends
    // makes room at once. Every page is still drawn and taken in order.
    constexpr int kCount = 13;
    constexpr long long kBudget = 100;
    const auto bytesOf = [](int page) { return page == 7 ? 150LL : page % 3 == 0 ? 60LL : 30LL; };
    const auto partsOf = [](int page) { return page % 4 == 2 ? 0 : 3; };
    std::mutex lock;
    std::vector<int> partsLeft(kCount);
    long long held = 0;
    long long most = 0;
    bool overBudget = false;
    const auto hold = [&](int page) {
        held += bytesOf(page);
        most = std::max(most, held);
        overBudget = overBudget || (held > kBudget && held != bytesOf(page));
    };
    std::vector<int> taken;
    const bool all = RunPagePartsAhead(
        kCount, 8, 8, kBudget, [] { return true; },
        [&](int page) {
            std::lock_guard guard(lock);
            partsLeft[size_t(page)] = partsOf(page);
            return TPageParts{partsOf(page), bytesOf(page)};
        },
        [&](int page, int) {
            {
                std::lock_guard guard(lock);
                if (partsLeft[size_t(page)]-- == partsOf(page))
                    hold(page);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        },
        [&](int page, const TGiveBackBytes& giveBack) {
            // Half the page is handed back while it is ended, the rest at its end.
            const long long half = bytesOf(page) / 2;
            {
                std::lock_guard guard(lock);
                if (partsOf(page) == 0)
                    hold(page);
                held -= half;
            }
            giveBack(half);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::lock_guard guard(lock);
            held -= bytesOf(page) - half;
        },
        [&](int page) {
            taken.push_back(page);
            return true;
        });
    EXPECT_TRUE(all);
    EXPECT_FALSE(overBudget) << most;
    EXPECT_EQ(held, 0);
    std::vector<int> order(kCount);
    for (int page = 0; page < kCount; ++page)
        order[size_t(page)] = page;
    EXPECT_EQ(taken, order);
}
