// The size of a page cell of the page strips: four columns up to eight
// photos, one more per two photos after that; below a 47-pixel strip the
// cell is only its caption.

#include "autolayout/AutoPageCellSize.h"

#include <gtest/gtest.h>

namespace {

constexpr SIZE kSpacing{5, 5};
constexpr POINT kMargin{5, 5};

} // namespace

TEST(AutoPageCellSize, ColumnsGrowByOnePerTwoPhotosAfterEight)
{
    const struct {
        int count;
        int columns;
    } cases[] = {{0, 4}, {1, 4}, {7, 4}, {8, 4}, {9, 5}, {10, 5}, {11, 6}, {-1, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(PageCellColumns(c.count), c.columns) << c.count << " photos";
}

TEST(AutoPageCellSize, TwoRowsOfSquaresOverTheCaptionOrOnlyTheCaption)
{
    const struct {
        int height;
        int count;
        SIZE size;
    } cases[] = {
        {46, 0, {300, 30}},  // no room for a one-pixel square
        {47, 0, {29, 47}},   // squares of one pixel
        {47, 10, {35, 47}},  // five columns
        {-5, 3, {300, 30}},  // a strip not yet sized
        {145, 0, {225, 145}}, // the no-photo rule 4t + 25 by 2t + 45 with t = 50
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcPageCellSize(c.height, c.count, kSpacing, kMargin, 300), c.size)
            << "height " << c.height << ", " << c.count << " photos";
    }
    EXPECT_EQ(PageCellPhotoSide(145, kSpacing, kMargin), 50);
    EXPECT_EQ(PageCellPhotoSide(20, kSpacing, kMargin), 0);
}
