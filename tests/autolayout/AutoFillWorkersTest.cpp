// The fill's helper threads: a short pass stays on the calling thread (also
// one made long only by the time it spent off the processor), a pass
// that lasts is shared with helpers started once for all passes, and a
// helper that could not start leaves its jobs to the others.

#include "autolayout/CAutoFillWorkers.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct SStarts {
    int calls = 0;
    std::set<int> refused;

    CAutoFillWorkers::Starter Starter()
    {
        return [this](std::function<void()> body, std::thread& thread) {
            if (refused.count(calls++))
                return false;
            thread = std::thread(std::move(body));
            return true;
        };
    }
};

// `count` jobs, each noting the thread that ran it; from the second job on a
// job waits (with a generous bound) until some other thread has run one too,
// so that a pass with helpers shows them at work.
struct SJobs {
    explicit SJobs(int count, bool waitForHelper) : ranOn(size_t(count)), m_waitForHelper(waitForHelper) {}

    std::function<bool()> Next()
    {
        return [this] {
            const size_t job = m_taken.fetch_add(1);
            if (job >= ranOn.size())
                return false;
            std::unique_lock lock(m_mutex);
            ranOn[job] = std::this_thread::get_id();
            m_threads.insert(ranOn[job]);
            m_changed.notify_all();
            if (m_waitForHelper && job > 0)
                m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_threads.size() > 1; });
            return true;
        };
    }
    std::set<std::thread::id> Threads()
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

    std::vector<std::thread::id> ranOn;

private:
    bool m_waitForHelper;
    std::atomic<size_t> m_taken{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<std::thread::id> m_threads;
};

TEST(AutoFillWorkers, AShortPassRunsOnTheCallingThreadAloneAndStartsNoThread)
{
    SStarts starts;
    CAutoFillWorkers workers(3, starts.Starter(), std::chrono::hours(1));
    SJobs jobs(50, false);
    workers.Run(jobs.Next());
    EXPECT_EQ(jobs.Threads(), (std::set<std::thread::id>{std::this_thread::get_id()}));
    EXPECT_EQ(starts.calls, 0);
    EXPECT_EQ(workers.GetHelperCount(), 0);
}

TEST(AutoFillWorkers, APassLongOnlyByTheClockStaysOnTheCallingThread)
{
    // Jobs off the processor (as on a busy machine that runs others) last
    // far longer by the clock than the pass's bound, but do no work.
    SStarts starts;
    CAutoFillWorkers workers(3, starts.Starter(), std::chrono::milliseconds(20));
    std::atomic<int> left{20};
    workers.Run([&left] {
        if (left.fetch_sub(1) <= 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return true;
    });
    EXPECT_EQ(starts.calls, 0);
    EXPECT_EQ(workers.GetHelperCount(), 0);
}

TEST(AutoFillWorkers, APassExpectedToEndBeforeTheHelpersWouldWakeNeverWakesThem)
{
    // Jobs that keep the processor busy well past the bound: only a pass
    // expected to last that long looks at its time and wakes the helpers.
    const auto busyJobs = [](std::atomic<int>& left) {
        return [&left] {
            if (left.fetch_sub(1) <= 0)
                return false;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            while (std::chrono::steady_clock::now() < until) {
            }
            return true;
        };
    };
    struct Case {
        std::chrono::nanoseconds expected;
        bool helped;
    };
    for (const Case c : {Case{std::chrono::microseconds(999), false}, Case{std::chrono::milliseconds(1), true}}) {
        SCOPED_TRACE(c.expected.count());
        SStarts starts;
        CAutoFillWorkers workers(2, starts.Starter(), std::chrono::milliseconds(1));
        std::atomic<int> left{6};
        workers.Run(busyJobs(left), c.expected);
        EXPECT_LE(left.load(), 0) << "a job was left out";
        EXPECT_EQ(starts.calls, c.helped ? 2 : 0);
    }
}

TEST(AutoFillWorkers, APassThatLastsIsSharedWithHelpersStartedOnceForAllPasses)
{
    SStarts starts;
    CAutoFillWorkers workers(3, starts.Starter(), std::chrono::microseconds(0));
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        SJobs jobs(40, true);
        workers.Run(jobs.Next());
        for (const std::thread::id& thread : jobs.ranOn)
            EXPECT_NE(thread, std::thread::id()) << "a job was left out";
        EXPECT_GT(jobs.Threads().size(), 1u) << "no helper took a job";
        EXPECT_EQ(starts.calls, 3);
        EXPECT_EQ(workers.GetHelperCount(), 3);
    }
}

TEST(AutoFillWorkers, HelpersThatCannotStartLeaveTheirJobsToTheOthers)
{
    SStarts starts;
    starts.refused = {0, 1, 2};
    CAutoFillWorkers workers(3, starts.Starter(), std::chrono::microseconds(0));
    SJobs jobs(20, false);
    workers.Run(jobs.Next());
    EXPECT_EQ(jobs.Threads(), (std::set<std::thread::id>{std::this_thread::get_id()}));
    EXPECT_EQ(workers.GetHelperCount(), 0);
    for (const std::thread::id& thread : jobs.ranOn)
        EXPECT_EQ(thread, std::this_thread::get_id());
}

} // namespace
