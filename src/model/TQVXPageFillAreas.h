#pragma once
// The fill areas of a page: one colour per fill area of the white base
// (white after binding), and the fill-area rectangles in the page's unit.

#include "shared/CKD_RectW.h"

#include "platform/WinTypes.h"

#include <vector>

struct TQVXPageFillAreas {
    std::vector<COLORREF> colors;
    std::vector<CKD_RectW> rects;
};
