// Work begun ahead on the shared pool and taken in turn by the thread that
// needs it: each item runs exactly once, is finished when taken, and what is
// never taken has run when the work is dropped. Work begun from the window
// thread is served before Qt's painting bands on the same pool, a worker's
// behind them.

#include "platform/ParallelBands.h"

#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int kItems = 64;

struct SItems {
    std::array<std::atomic<int>, kItems> runs{};
    std::array<long long, kItems> results{};
    std::array<std::thread::id, kItems> threads{};

    void Run(int item)
    {
        runs[std::size_t(item)].fetch_add(1);
        // Uneven items, so that helpers and the taker overtake each other.
        long long sum = 0;
        for (int i = 0; i < (item % 7) * 20000; ++i)
            sum += i % 3;
        results[std::size_t(item)] = sum + item;
        threads[std::size_t(item)] = std::this_thread::get_id();
    }

    long long Expected(int item) const
    {
        long long sum = 0;
        for (int i = 0; i < (item % 7) * 20000; ++i)
            sum += i % 3;
        return sum + item;
    }
};

TEST(PixelWorkAhead, EachItemRunsOnceAndIsFinishedWhenTaken)
{
    for (const bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "serial pixel work" : "on the pool");
        SItems items;
        {
            std::optional<CSerialPixelWorkScope> scope;
            if (serial)
                scope.emplace();
            CPixelWorkAhead ahead(kItems, [&](int item) { items.Run(item); });
            if (serial) {
                // Nothing is begun ahead: an item runs when taken, here.
                for (const auto& runs : items.runs)
                    EXPECT_EQ(runs.load(), 0);
            }
            // Every other item taken, in turn; out-of-range items are nothing.
            ahead.Take(-1);
            ahead.Take(kItems);
            for (int item = 0; item < kItems; item += 2) {
                ahead.Take(item);
                EXPECT_EQ(items.runs[std::size_t(item)].load(), 1) << item;
                EXPECT_EQ(items.results[std::size_t(item)], items.Expected(item)) << item;
                if (serial)
                    EXPECT_EQ(items.threads[std::size_t(item)], std::this_thread::get_id()) << item;
                ahead.Take(item);
                EXPECT_EQ(items.runs[std::size_t(item)].load(), 1) << item << " taken twice";
            }
        }
        // The items never taken ran before the work was dropped.
        for (int item = 0; item < kItems; ++item) {
            EXPECT_EQ(items.runs[std::size_t(item)].load(), 1) << item;
            EXPECT_EQ(items.results[std::size_t(item)], items.Expected(item)) << item;
        }
    }
}

// With every thread of the pool held, work is begun ahead (from this thread
// or a worker) and a task of Qt's priority is queued after it; one thread let
// go then serves the queue in its order.
TEST(PixelWorkAhead, WindowThreadWorkQueuesBeforePaintingBandsAndWorkersAfter)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    for (const bool fromWorker : {false, true}) {
        SCOPED_TRACE(fromWorker ? "begun on a worker" : "begun on the window thread");
        const int threads = pool->maxThreadCount();
        QSemaphore held, release;
        for (int i = 0; i < threads; ++i)
            pool->start([&] {
                held.release();
                release.acquire();
            });
        held.acquire(threads);
        std::mutex lock;
        std::vector<char> order; // 'i' an item of the work, 'q' Qt's task
        const auto note = [&](char what) {
            std::lock_guard<std::mutex> guard(lock);
            order.push_back(what);
        };
        std::optional<CPixelWorkAhead> ahead;
        const auto begin = [&] { ahead.emplace(2, [&](int) { note('i'); }); };
        if (fromWorker)
            std::thread(begin).join();
        else
            begin();
        QSemaphore taskRan;
        pool->start(
            [&] {
                note('q');
                taskRan.release();
            },
            0);
        release.release(1);
        taskRan.acquire();
        release.release(threads - 1);
        ahead.reset();
        pool->waitForDone();
        ASSERT_EQ(order.size(), 3u);
        if (fromWorker)
            EXPECT_EQ(order.front(), 'q');
        else
            EXPECT_EQ(order.back(), 'q');
    }
}

} // namespace
