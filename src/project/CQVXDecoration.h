#pragma once
// One frame material of the open book: the picture of a sloppy border (a
// frame image tinted over the border base) or of a mask, shared by every
// image box that shows that frame in that colour. The book's material lists
// own the records; pictures are shared, so a drawing keeps its picture while
// the record is re-tinted.

#include "platform/WinTypes.h"

#include <QString>

#include <memory>

struct CKD_DibBuffer;

constexpr int DECORATION_SLOPPYBORDER = 1;
constexpr int DECORATION_MASK = 2;

struct CQVXDecoration {
    // Null until made.
    std::shared_ptr<CKD_DibBuffer> picture;
    // 1 sloppy border, 2 mask; -1 when new.
    int kind = -1;
    // The frame's original path as the page data names it.
    QString name;
    // The frame image file; with kind and colour the record's key.
    QString filePath;
    // The border's tint, 0 for masks.
    COLORREF colour = 0;
    double factor1 = 1.15;
    double factor2 = 1.2;
    // 1 when the material came with a page template.
    int templateFlag = 0;
    // 0 while the picture is of an older colour that may be re-tinted.
    int current = 1;
};
