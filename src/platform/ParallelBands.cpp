#include "platform/ParallelBands.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

thread_local bool serialPixelWork = false;

// Shared by the caller and the pool's helpers; a helper that starts after the
// caller has returned finds no band left and only drops its reference.
struct SBandJob {
    std::function<void(int, int)> work;
    int count = 0;
    int bands = 0;
    std::atomic<int> next{0};
    std::mutex lock;
    std::condition_variable finished;
    int done = 0;

    void RunBands()
    {
        for (;;) {
            const int band = next.fetch_add(1);
            if (band >= bands)
                return;
            const long long begin = (long long)count * band / bands;
            const long long end = (long long)count * (band + 1) / bands;
            work(int(begin), int(end));
            std::lock_guard<std::mutex> guard(lock);
            if (++done == bands)
                finished.notify_all();
        }
    }
};

} // namespace

CSerialPixelWorkScope::CSerialPixelWorkScope() : previous(serialPixelWork) { serialPixelWork = true; }

CSerialPixelWorkScope::~CSerialPixelWorkScope() { serialPixelWork = previous; }

bool IsPixelWorkSerial() { return serialPixelWork; }

int SharedPoolPriority()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread() ? 1 : -1;
}

void RunInBands(int count, int minimumBand, const std::function<void(int begin, int end)>& work)
{
    if (count <= 0)
        return;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = serialPixelWork || !pool ? 1 : std::max(1, pool->maxThreadCount());
    const int bands = std::clamp(count / std::max(1, minimumBand), 1, threads * 2);
    if (bands == 1) {
        work(0, count);
        return;
    }
    auto job = std::make_shared<SBandJob>();
    job->work = work;
    job->count = count;
    job->bands = bands;
    const int priority = SharedPoolPriority();
    for (int i = 0; i < std::min(bands, threads) - 1; ++i)
        pool->start(
            [job] {
                // Bands of a drawing never start further drawings in parallel.
                CSerialPixelWorkScope serial;
                job->RunBands();
            },
            priority);
    {
        CSerialPixelWorkScope serial;
        job->RunBands();
    }
    std::unique_lock<std::mutex> guard(job->lock);
    job->finished.wait(guard, [&] { return job->done == job->bands; });
}

struct CPixelWorkAhead::SState {
    enum EStatus : int { kWaiting, kRunning, kDone };

    std::function<void(int)> work;
    std::vector<std::atomic<int>> status;
    // The next item a helper looks at; the taking thread may have run it.
    std::atomic<int> next{0};
    // Helpers asked for so far, at most maxHelpers, at the queue priority of
    // the thread that began the work.
    std::atomic<int> helpers{0};
    int maxHelpers = 0;
    int priority = 0;
    std::mutex lock;
    std::condition_variable finished;

    explicit SState(int count) : status(std::size_t(std::max(0, count))) {}

    bool Claim(int item)
    {
        int waiting = kWaiting;
        return status[std::size_t(item)].compare_exchange_strong(waiting, kRunning);
    }

    void Run(int item)
    {
        work(item);
        {
            std::lock_guard<std::mutex> guard(lock);
            status[std::size_t(item)].store(kDone);
        }
        finished.notify_all();
    }

    // Puts a helper on the shared pool while an item is left and a helper
    // place is free. Each helper, once it runs, asks for two more the same
    // way: waking a sleeping thread can cost the waker its processor on a busy
    // machine, so the thread that begins the work wakes only the first.
    static void StartHelper(const std::shared_ptr<SState>& state)
    {
        if (state->next.load() >= int(state->status.size()))
            return;
        int helpers = state->helpers.load();
        do {
            if (helpers >= state->maxHelpers)
                return;
        } while (!state->helpers.compare_exchange_weak(helpers, helpers + 1));
        QThreadPool::globalInstance()->start(
            [state] {
                // Work begun ahead never starts further work in parallel.
                CSerialPixelWorkScope serial;
                StartHelper(state);
                StartHelper(state);
                state->Help();
            },
            state->priority);
    }

    void Help()
    {
        const int count = int(status.size());
        for (int item = next.fetch_add(1); item < count; item = next.fetch_add(1)) {
            if (Claim(item))
                Run(item);
        }
    }
};

CPixelWorkAhead::CPixelWorkAhead(int count, std::function<void(int item)> work)
    : state(std::make_shared<SState>(count))
{
    state->work = std::move(work);
    QThreadPool* pool = QThreadPool::globalInstance();
    if (count <= 0 || serialPixelWork || !pool)
        return;
    // The calling thread goes on with its own work meanwhile: every item may
    // have a helper of its own.
    state->maxHelpers = std::min(count, std::max(1, pool->maxThreadCount()));
    state->priority = SharedPoolPriority();
    SState::StartHelper(state);
}

CPixelWorkAhead::~CPixelWorkAhead()
{
    for (int item = 0, count = int(state->status.size()); item < count; ++item)
        Take(item);
    // Helpers that begin later find every item claimed and only let go of
    // the state; the work, which may refer to the caller's objects, is
    // dropped now.
    std::lock_guard<std::mutex> guard(state->lock);
    state->work = nullptr;
}

void CPixelWorkAhead::Take(int item)
{
    if (item < 0 || item >= int(state->status.size()))
        return;
    if (state->Claim(item)) {
        CSerialPixelWorkScope serial;
        state->Run(item);
        return;
    }
    std::unique_lock<std::mutex> guard(state->lock);
    state->finished.wait(guard, [&] { return state->status[std::size_t(item)].load() == SState::kDone; });
}
