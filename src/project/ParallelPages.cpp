#include "project/ParallelPages.h"

#include "platform/ParallelBands.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// A 12-megapixel photo and a page at 300 dpi take about 100 MB while drawn.
constexpr int kMostPagesAtOnce = 8;

} // namespace

int GetOutputPageThreads() { return std::clamp(QThread::idealThreadCount(), 1, kMostPagesAtOnce); }

void RunPagesInParallel(int count, int threads, const std::function<bool()>& keepGoing,
                        const std::function<void(int page)>& work)
{
    std::atomic<int> next{0};
    const auto takePages = [&] {
        CSerialPixelWorkScope serial;
        for (;;) {
            if (!keepGoing())
                return;
            const int page = next.fetch_add(1);
            if (page >= count)
                return;
            work(page);
        }
    };
    std::vector<std::thread> helpers;
    const int helperCount = std::min(std::max(threads, 1), std::max(count, 1)) - 1;
    helpers.reserve(size_t(helperCount));
    for (int i = 0; i < helperCount; ++i)
        helpers.emplace_back(takePages);
    takePages();
    for (std::thread& helper : helpers)
        helper.join();
}
