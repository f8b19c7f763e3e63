/*
 * Works out a page cell's size from the strip's height: the height fixes the side of the photo
 * squares, the photo count fixes the columns, and the two together give the width.
 */
#include "autolayout/AutoPageCellSize.h"

#include <algorithm>

int PageCellColumns(int count)
{
    return std::max(4, (std::max(count, 0) + 1) / 2);
}

int PageCellPhotoSide(int height, SIZE spacing, POINT margin)
{
    const int side = (height - kPageCellCaptionHeight - 2 * margin.y - spacing.cy) / 2;
    return std::max(side, 0);
}

SIZE CalcPageCellSize(int height, int count, SIZE spacing, POINT margin, int clientWidth)
{
    const int above = height - kPageCellCaptionHeight;
    const int side = (above - 2 * margin.y - spacing.cy) / 2;
    if (above < 0 || side <= 0)
        return SIZE{clientWidth, kPageCellCaptionHeight};
    // Height 250, spacing 10, margins 5 and nine photos give side 100, five columns and a cell of
    // 550 by 250.
    const int columns = PageCellColumns(count);
    return SIZE{(side + spacing.cx) * columns + 2 * margin.x - spacing.cx,
                spacing.cy + 2 * margin.y + 2 * side + kPageCellCaptionHeight};
}
