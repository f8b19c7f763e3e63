#pragma once
// Where a page state stands in the book's life.

struct TQVXPageStatus {
    // 1 on a committed state or one that received added objects.
    int modified = 0;
    // Read and cleared by the main frame once every page of an M-format book
    // opened.
    int pageLoad = 1;
};
