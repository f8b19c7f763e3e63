#pragma once
// The background board of a page.

#include <QString>

struct TQVXPageBoardState {
    // The board's original path and the file in use (non-empty: the page has
    // a board).
    QString originalPath;
    QString path;
    // 1 when the board comes from a page template.
    int fromTemplate = 0;
};
