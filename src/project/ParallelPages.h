#pragma once
// The pages of one output drawn side by side: each page is independent work
// (its own render copy, its own files), so the output uses the cores for whole
// pages and every page keeps its pixel work to its own thread.

#include <functional>

// How many pages an output draws at once: the machine's cores, bounded so a
// book of large pages does not hold too many full-size pictures at once.
int GetOutputPageThreads();

// Calls work(page) for pages 0..count-1, each page once, on up to `threads`
// threads (the caller's among them), taking pages in order. A page is started
// only while keepGoing() answers true; returns when every started page has
// ended.
void RunPagesInParallel(int count, int threads, const std::function<bool()>& keepGoing,
                        const std::function<void(int page)>& work);
