#pragma once
// One page background (board) of the open book: an image file placed behind a
// page, at the page's size in whole pixels, with its cached display picture.
// The book's mount table owns the records; identity is the path (exact) with
// the width and height.

#include <QString>

#include <memory>

struct CKD_DibBuffer;

struct CQVMount {
    QString path;
    int width = 0; // pixels at the page's dpi
    int height = 0;
    // The image file that is loaded.
    QString file;
    // The cached display picture, or null.
    std::shared_ptr<CKD_DibBuffer> picture;
    int used = 0;
};
