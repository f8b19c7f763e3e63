#pragma once
// A thread that draws page after page at one size (an output's helper, one
// page at a time) keeps its page-sized block from one page to the next while
// it holds this scope: a new block of a print-sized page is handed out by the
// kernel a page of memory at a time, each zeroed, only to be painted white.
// The block is freed when the thread's last scope ends.

class CReusedPageBlockScope {
public:
    CReusedPageBlockScope();
    ~CReusedPageBlockScope();
    CReusedPageBlockScope(const CReusedPageBlockScope&) = delete;
    CReusedPageBlockScope& operator=(const CReusedPageBlockScope&) = delete;
};
