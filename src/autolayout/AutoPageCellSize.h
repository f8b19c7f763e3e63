#pragma once
// The size of a page cell of the page strips: the page's photos in two rows
// of squares above a 30-pixel caption, at least four columns wide. The
// automatic layout's page cells and the organizer's page cells share it, so
// their strips line up cell by cell. Pixels.

#include "platform/WinTypes.h"

// Height of the caption band under the photos.
constexpr int kPageCellCaptionHeight = 30;

// max(4, (count + 1) / 2).
int PageCellColumns(int count);

// The side of one photo square for a cell of the given height; 0 when the
// height leaves no room (or is negative).
int PageCellPhotoSide(int height, SIZE spacing, POINT margin);

// The size a cell of `count` photos wants in a strip of the given client
// height: with a = height - 30 and t = (a - 2 margin.y - spacing.y) / 2, when
// a >= 0 and t > 0 the columns of squares of side t over two rows and the
// caption; otherwise (clientWidth, 30).
SIZE CalcPageCellSize(int height, int count, SIZE spacing, POINT margin, int clientWidth);
