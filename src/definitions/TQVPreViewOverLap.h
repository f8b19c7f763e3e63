#pragma once
// A preview area of a white base: where the book preview lays the documents
// whose area id names it (pixels at the white base's dpi).

#include "shared/CKD_RectW.h"

struct TQVPreViewOverLap {
    int areaId = 0;
    CKD_RectW rect;
};
