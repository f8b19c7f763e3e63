#pragma once
// A flip of a white base: a rectangle in pixels at the white base's dpi and
// the text the book spec file gives it.

#include "shared/CKD_RectW.h"

#include <QString>

struct TQVXFlip {
    CKD_RectW rect;
    QString text;
};
