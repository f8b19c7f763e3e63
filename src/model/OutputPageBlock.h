#pragma once
// Threads that draw page after page at one size (an output's helpers) keep
// the page-sized blocks they drew into from one page to the next while any of
// them holds this scope: a new block of a print-sized page is handed out by
// the kernel a page of memory at a time, each zeroed, only to be painted
// white. The kept blocks are shared: a thread drawing a page takes one no
// other page is drawn into, so they are as many as the pages drawn at once.
// They are freed when the last scope ends.

class CReusedPageBlockScope {
public:
    CReusedPageBlockScope();
    ~CReusedPageBlockScope();
    CReusedPageBlockScope(const CReusedPageBlockScope&) = delete;
    CReusedPageBlockScope& operator=(const CReusedPageBlockScope&) = delete;
};
