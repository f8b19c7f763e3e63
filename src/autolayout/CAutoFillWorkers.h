#pragma once
// CAutoFillWorkers: the helper threads every fill pass of one automatic
// layout shares. They are started at the first pass that wants them and
// wait between passes, so a pass starts no thread. A pass runs its jobs on
// the calling thread; only a pass that has worked on it for a while (by the
// thread's own processor time, not the clock, which also counts the time a
// busy machine gave to others) wakes the helpers to take jobs beside it (a
// pass of a few hundred pages takes less than waking a thread costs on a
// busy machine). A pass its caller expects to end sooner than that runs on
// the calling thread without reading a clock at all. It ends once the jobs have
// run out and every helper that took one is through, never waiting for a
// helper that has not woken yet: more workers never make a pass slower than
// the calling thread alone, but for the last job a helper took.
//
// Ownership: owns its threads, stopped and joined when it goes. Run is
// called from one thread at a time.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CAutoFillWorkers {
public:
    // Starts a thread running the body; false when it cannot.
    using Starter = std::function<bool(std::function<void()> body, std::thread& thread)>;

    // How long a pass works on the calling thread alone before the helpers
    // are woken: several times what waking them costs on a quiet machine.
    static constexpr std::chrono::microseconds kHelpAfter{2000};

    // Up to `helpers` threads beside the calling one, made by `starter`,
    // woken once a pass has run for `helpAfter`.
    CAutoFillWorkers(int helpers, Starter starter, std::chrono::microseconds helpAfter = kHelpAfter);
    ~CAutoFillWorkers();
    CAutoFillWorkers(const CAutoFillWorkers&) = delete;
    CAutoFillWorkers& operator=(const CAutoFillWorkers&) = delete;

    // Runs the pass's jobs: `next` runs the next job and answers true, or
    // answers false once none is left. Called on the calling thread and, in
    // a pass that lasts, on the helpers; returns once every job has ended.
    // A pass whose `expected` processor time is below the time the helpers
    // wait for runs on the calling thread alone.
    void Run(const std::function<bool()>& next,
             std::chrono::nanoseconds expected = std::chrono::nanoseconds::max());
    // The helpers started so far.
    int GetHelperCount() const { return int(m_threads.size()); }

private:
    void Help();

    int m_helpers = 0;
    Starter m_starter;
    std::chrono::microseconds m_helpAfter;
    bool m_started = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<bool()>* m_next = nullptr; // the open pass's jobs
    std::uint64_t m_pass = 0;
    int m_active = 0; // helpers running the open pass's work
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
