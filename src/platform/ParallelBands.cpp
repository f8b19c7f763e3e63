#include "platform/ParallelBands.h"

#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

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
    for (int i = 0; i < std::min(bands, threads) - 1; ++i)
        pool->start([job] {
            // Bands of a drawing never start further drawings in parallel.
            CSerialPixelWorkScope serial;
            job->RunBands();
        });
    {
        CSerialPixelWorkScope serial;
        job->RunBands();
    }
    std::unique_lock<std::mutex> guard(job->lock);
    job->finished.wait(guard, [&] { return job->done == job->bands; });
}
