#pragma once
// One document laid into a page of the book preview, in the preview area
// whose id it names.

#include <QString>

struct TQVXPreviewDocument {
    QString file;
    int areaId = 0;
    QString text;
    QString extra; // not filled by the reader; the preview keeps its own data here

    friend bool operator==(const TQVXPreviewDocument&, const TQVXPreviewDocument&) = default;
};
