#pragma once
// Where a drop among thumbnails laid out in reading order inserts: before the
// item whose centre is nearest to the point, or after the last item when the
// point lies beyond it (below its row, or in its row right of its right edge).
// The pool grid of the automatic layout and the organizer's page cells share
// this rule, so a photo lands in the same place whichever list it is dropped on.

#include "platform/WinTypes.h"

#include <vector>

// itemRects are the items' rectangles in one coordinate space with the point,
// in item order. Returns 0 for no items, the item count after the last one.
int FindDropIndex(const std::vector<RECT>& itemRects, POINT point);
