#pragma once
// What the automatic layout and the page's text leave on a page.

#include <QString>

struct TQVXPageLayoutMarks {
    // Set by the automatic layout with its layout text.
    int automatic = 1;
    QString text;
    // Copied with the page; the page itself never reads it.
    QString pageText;
};
