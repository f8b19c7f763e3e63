#pragma once
// The boxes of one layout made ready for drawing: a rectangle that spans the
// layout's page areas and one CQVXBox per placed location, each relative to
// the rectangle's top-left corner and in the rectangle's unit. The number is
// stored into every box added (as its first flag). Owns its boxes.

#include "model/CQVXBox.h"
#include "platform/WinTypes.h"
#include "shared/CKD_RectW.h"

#include <vector>

class QPainter;

class CQVXBoxArray {
public:
    CQVXBoxArray() = default;
    CQVXBoxArray(const CKD_RectW& rect, int number) : rect(rect), number(number) {}

    // Appends a box with the rectangle and angle, the array's number as its
    // first flag and `fit` as its fit flag.
    void AddBox(const CKD_RectW& boxRect, double angle, int fit);

    // Draws the boxes as placeholders, scaled from the array rectangle to the
    // target, on white, into the target rectangle (device pixels). flipH 1
    // mirrors the picture left-right, flipV 1 top-bottom; any other value than
    // 0 or 1 in either draws nothing. An array rectangle without width or
    // height draws only the white target. Always true.
    bool DrawPreview(QPainter& painter, const RECT& target, int flipH, int flipV) const;

    CKD_RectW rect;
    std::vector<CQVXBox> boxes;
    int number = 0;
};
