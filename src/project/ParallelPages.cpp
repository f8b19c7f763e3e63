#include "project/ParallelPages.h"

#include "model/OutputPageBlock.h"
#include "platform/ParallelBands.h"

#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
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

long long GetOutputPageBudgetBytes()
{
    // The pages drawn at once and their pictures stay within this much,
    // beside what the book itself holds (about 50 MB with a book open), so
    // that an order stays within 400 MB: four print-sized pages at 300 dpi
    // loading and drawing a 12-megapixel photo each, or more of them once
    // drawn and encoding their blocks alone.
    return 340LL << 20;
}

bool RunPagesAhead(int count, int threads, const std::function<bool()>& drawing,
                   const std::function<void(int page)>& draw, const std::function<bool(int page)>& take)
{
    return RunPagePartsAhead(
        count, threads, threads, 0, drawing, [](int) { return TPageParts{}; }, [](int, int) {},
        [&](int page, const TGiveBackBytes&) { draw(page); }, take);
}

bool RunPagePartsAhead(int count, int threads, int pagesAtOnce, long long budgetBytes,
                       const std::function<bool()>& drawing, const std::function<TPageParts(int page)>& begin,
                       const std::function<void(int page, int part)>& part,
                       const std::function<void(int page, const TGiveBackBytes& giveBack)>& end,
                       const std::function<bool(int page)>& take)
{
    if (count <= 0)
        return true;
    std::mutex lock;
    std::condition_variable ended;
    enum : char { kPending, kDrawn, kPassedOver };
    std::vector<char> state(size_t(count), kPending);
    struct SParts {
        int count = 0;
        int started = 0;
        int left = 0;
        long long bytes = 0;
    };
    std::vector<SParts> parts(static_cast<size_t>(count));
    std::set<int> open; // begun pages with parts not yet started
    int nextPage = 0;
    int beginning = 0; // pages being begun, whose parts may still come
    int underway = 0;  // pages begun and not yet ended
    long long held = 0; // the bytes of the pages whose parts started, not yet ended
    int waiting = 0;    // pages begun that wait for room in the budget
    bool stopped = false;
    int helpersLeft = std::clamp(threads, 1, count);
    const int atOnce = std::clamp(pagesAtOnce, 1, helpersLeft);

    const auto drawPages = [&] {
        // A helper a page keeps each page's pixel work to its own thread;
        // under a budget of bytes fewer pages may be drawn than helpers.
        std::optional<CSerialPixelWorkScope> serial;
        if (atOnce >= helpersLeft && budgetBytes <= 0)
            serial.emplace();
        CReusedPageBlockScope pageBlock;
        std::unique_lock guard(lock);
        const auto ending = [&](int page) {
            guard.unlock();
            end(page, [&](long long bytes) {
                {
                    std::lock_guard given(lock);
                    long long& pageBytes = parts[size_t(page)].bytes;
                    bytes = std::clamp(bytes, 0LL, pageBytes);
                    pageBytes -= bytes;
                    held -= bytes;
                }
                ended.notify_all();
            });
            guard.lock();
            state[size_t(page)] = kDrawn;
            --underway;
            held -= parts[size_t(page)].bytes;
            ended.notify_all();
        };
        for (;;) {
            if (!stopped && !open.empty()) {
                const int page = *open.begin();
                SParts& pageParts = parts[size_t(page)];
                const int k = pageParts.started++;
                if (pageParts.started == pageParts.count)
                    open.erase(open.begin());
                guard.unlock();
                const bool go = drawing();
                if (go)
                    part(page, k);
                guard.lock();
                if (!go) {
                    // A part passed over ends the run as a page passed over does.
                    stopped = true;
                    ended.notify_all();
                } else if (--pageParts.left == 0) {
                    ending(page);
                }
                continue;
            }
            if (!stopped && waiting == 0 && nextPage < count && underway < atOnce) {
                const int page = nextPage++;
                ++beginning;
                ++underway;
                guard.unlock();
                const bool go = drawing();
                const TPageParts begun = go ? begin(page) : TPageParts{};
                guard.lock();
                --beginning;
                const long long bytes = std::max(0LL, begun.bytes);
                if (go && budgetBytes > 0) {
                    // Its pixels wait for room: the pages drawn end and give theirs back.
                    ++waiting;
                    ended.wait(guard, [&] { return stopped || held == 0 || held + bytes <= budgetBytes; });
                    --waiting;
                }
                if (!go || stopped) {
                    // A page passed over ends the run: the pages after it are not drawn either.
                    --underway;
                    state[size_t(page)] = kPassedOver;
                    stopped = true;
                    ended.notify_all();
                    continue;
                }
                const int partCount = std::max(0, begun.parts);
                parts[size_t(page)] = {partCount, 0, partCount, bytes};
                held += bytes;
                if (partCount == 0)
                    ending(page);
                else
                    open.insert(page);
                ended.notify_all();
                continue;
            }
            // Nothing to start: a page being begun or waiting for room may
            // still bring parts, and a page ending leaves room for the next.
            if (!stopped && (beginning > 0 || waiting > 0 || (nextPage < count && underway >= atOnce))) {
                ended.wait(guard);
                continue;
            }
            break;
        }
        --helpersLeft;
        ended.notify_all();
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
    {
        std::lock_guard guard(lock);
        stopped = true;
    }
    ended.notify_all();
    for (std::thread& helper : helpers)
        helper.join();
    return all;
}
