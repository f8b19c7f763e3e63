#include "shared/ThumbDropIndex.h"

#include <gtest/gtest.h>

namespace {

// Two rows of three 10 × 10 cells with 10-pixel gaps; the second row holds two.
std::vector<RECT> Grid()
{
    std::vector<RECT> rects;
    for (int i = 0; i < 5; ++i) {
        const int col = i % 3, row = i / 3;
        rects.push_back(RECT{col * 20, row * 20, col * 20 + 10, row * 20 + 10});
    }
    return rects;
}

TEST(ThumbDropIndexTest, NearestCentreOrAfterTheLastItem)
{
    struct Case { POINT point; int expected; } cases[] = {
        {{5, 5}, 0},    // on the first item
        {{-30, -30}, 0},// above and left of everything
        {{14, 5}, 0},   // between items 0 and 1, nearer 0
        {{16, 5}, 1},   // nearer 1
        {{15, 5}, 0},   // equally near: the earlier item
        {{55, 5}, 2},   // right of the first row's end
        {{25, 25}, 4},  // on the last item
        {{29, 25}, 4},  // inside the last item, right of its centre
        {{30, 25}, 5},  // right of the last item in its row
        {{0, 30}, 5},   // below the last row
        {{45, 15}, 2},  // in the gap under the row's end, above the last item
    };
    const auto grid = Grid();
    for (const Case& c : cases)
        EXPECT_EQ(FindDropIndex(grid, c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST(ThumbDropIndexTest, NoItemsInsertAtTheStart)
{
    EXPECT_EQ(FindDropIndex({}, POINT{100, 100}), 0);
}

} // namespace
