// Work begun ahead on the shared pool and taken in turn by the thread that
// needs it: each item runs exactly once, is finished when taken, and what is
// never taken has run when the work is dropped.

#include "platform/ParallelBands.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <optional>
#include <thread>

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

} // namespace
