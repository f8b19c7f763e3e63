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

// How many print-sized pages an output whose helpers share each page's work
// (RunPagePartsAhead) holds begun at once: as many as the output's memory
// budget keeps, whatever the number of helpers, at most `threads`.
int GetOutputPagesInBudget(int threads);

// Draws pages 0..count-1 with draw(page) on up to `threads` helper threads,
// taking pages in order while drawing() answers true, and hands each drawn
// page to take(page) on the calling thread in page order. A false from take
// ends the run: no further page is started or taken. True when every page was
// taken. Returns once every started drawing has ended.
bool RunPagesAhead(int count, int threads, const std::function<bool()>& drawing,
                   const std::function<void(int page)>& draw, const std::function<bool(int page)>& take);

// RunPagesAhead with each page's drawing in parts the helpers share, so the
// cores stay busy while the last pages are drawn: begin(page) starts a page
// and answers how many parts it has, part(page, k) draws one of them on any
// helper (a page's parts side by side), and end(page) finishes the page on
// the helper that ended its last part (at once after begin for a page of no
// parts). The parts of pages begun are taken, earlier pages' first, before a
// next page is begun. After a stop no part or page is started; a page whose
// parts did not all run is not ended, nor taken. At most `pagesAtOnce` pages
// are begun and not yet ended at any time (at least one); while fewer pages
// than helpers are drawn at once, a page's own pixel work may spread over the
// shared thread pool.
bool RunPagePartsAhead(int count, int threads, int pagesAtOnce, const std::function<bool()>& drawing,
                       const std::function<int(int page)>& begin, const std::function<void(int page, int part)>& part,
                       const std::function<void(int page)>& end, const std::function<bool(int page)>& take);
