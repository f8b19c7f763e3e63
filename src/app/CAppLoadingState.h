#pragma once
// What is being read while a book or page data loads: the open command sets
// the book-loading flag, the project's readers the file's format version,
// template kind and save style. The page model's loading role answers from
// it on the workers that build pages, hence atomics.

#include <atomic>

struct TAppLoadingState {
    std::atomic<int> bookLoading{0};
    std::atomic<int> formatVersion{0};
    std::atomic<bool> asTemplate{false};
    std::atomic<int> saveStyle{1};
};
