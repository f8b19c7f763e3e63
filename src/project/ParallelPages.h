#pragma once
// The pages of one output drawn side by side: each page is independent work
// (its own render copy, its own files), so the output uses the cores for whole
// pages and every page keeps its pixel work to its own thread. The pages are
// then taken up one after another, in page order, on the calling thread, so
// the run's checks, messages and files follow the pages as one by one.

#include <functional>

// How many pages an output draws at once: one a core, bounded by the
// machine's memory so a book of large pages does not hold more full-size
// pictures at once than it can keep.
int GetOutputPageThreads();

// What the pages of an output whose helpers share each page's work
// (RunPagePartsAhead) hold at once from their first part to their end, in
// bytes (their page-sized blocks and pictures), whatever the number of
// helpers.
long long GetOutputPageBudgetBytes();

// Draws pages 0..count-1 with draw(page) on up to `threads` helper threads,
// taking pages in order while drawing() answers true, and hands each drawn
// page to take(page) on the calling thread in page order. A false from take
// ends the run: no further page is started or taken. True when every page was
// taken. Returns once every started drawing has ended.
bool RunPagesAhead(int count, int threads, const std::function<bool()>& drawing,
                   const std::function<void(int page)>& draw, const std::function<bool(int page)>& take);

// What begin answers of a page: its parts, and the bytes it holds from its
// first part to its end.
struct TPageParts {
    int parts = 0;
    long long bytes = 0;
};

// Gives back bytes a page holds before its end returns (its pictures, once
// drawn), at most those begin answered.
using TGiveBackBytes = std::function<void(long long bytes)>;

// RunPagesAhead with each page's drawing in parts the helpers share, so the
// cores stay busy while the last pages are drawn: begin(page) starts a page
// and answers how many parts it has and what it holds while drawn, part(page,
// k) draws one of them on any helper (a page's parts side by side), and
// end(page, giveBack) finishes the page on the helper that ended its last part
// (at once after begin for a page of no parts), handing back what it no
// longer holds as it goes. The parts of pages begun are taken,
// earlier pages' first, before a next page is begun. After a stop no part or
// page is started; a page whose parts did not all run is not ended, nor taken.
// At most `pagesAtOnce` pages are begun and not yet ended at any time (at
// least one), and a begun page's parts start only once its bytes fit in
// `budgetBytes` beside those of the pages whose parts started and that have
// not ended (a page alone always fits); no further page is begun while one
// waits for room. While fewer pages than helpers may be drawn at once (fewer
// pages at once, or a budget of bytes), a page's own pixel work may spread
// over the shared thread pool.
bool RunPagePartsAhead(int count, int threads, int pagesAtOnce, long long budgetBytes,
                       const std::function<bool()>& drawing, const std::function<TPageParts(int page)>& begin,
                       const std::function<void(int page, int part)>& part,
                       const std::function<void(int page, const TGiveBackBytes& giveBack)>& end,
                       const std::function<bool(int page)>& take);
