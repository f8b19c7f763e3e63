#include "project/ParallelPages.h"

#include "model/OutputPageBlock.h"
#include "platform/ParallelBands.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A 12-megapixel photo and a page at 300 dpi take about 100 MB while drawn;
// the pages at once may hold up to a quarter of the machine's memory.
constexpr long long kBytesPerPageDrawn = 100LL << 20;

int PagesTheMemoryHolds()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 1;
    return int(std::clamp<long long>(static_cast<long long>(pages) * pageSize / 4 / kBytesPerPageDrawn, 1, 1024));
}

} // namespace

int GetOutputPageThreads() { return std::clamp(QThread::idealThreadCount(), 1, PagesTheMemoryHolds()); }

bool RunPagesAhead(int count, int threads, const std::function<bool()>& drawing,
                   const std::function<void(int page)>& draw, const std::function<bool(int page)>& take)
{
    if (count <= 0)
        return true;
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    std::mutex lock;
    std::condition_variable ended;
    enum : char { kPending, kDrawn, kPassedOver };
    std::vector<char> state(size_t(count), kPending);
    int helpersLeft = std::clamp(threads, 1, count);

    const auto drawPages = [&] {
        CSerialPixelWorkScope serial;
        CReusedPageBlockScope pageBlock;
        for (;;) {
            const int page = next.fetch_add(1);
            const bool go = page < count && !stopped.load() && drawing();
            if (go)
                draw(page);
            std::lock_guard guard(lock);
            if (page < count)
                state[size_t(page)] = go ? kDrawn : kPassedOver;
            if (!go) {
                // A page passed over ends the run: the pages after it are not drawn either.
                if (page < count)
                    stopped = true;
                --helpersLeft;
            }
            ended.notify_all();
            if (!go)
                return;
        }
    };
    std::vector<std::thread> helpers;
    for (int i = 0, n = helpersLeft; i < n; ++i)
        helpers.emplace_back(drawPages);

    bool all = true;
    for (int page = 0; page < count; ++page) {
        {
            std::unique_lock guard(lock);
            // Pages past a stop are never drawn: the run ends before them.
            ended.wait(guard, [&] { return state[size_t(page)] != kPending || (stopped && helpersLeft == 0); });
            if (state[size_t(page)] != kDrawn) {
                all = false;
                break;
            }
        }
        if (!take(page)) {
            all = false;
            break;
        }
    }
    stopped = true;
    for (std::thread& helper : helpers)
        helper.join();
    return all;
}
