// The scaled grids' shared decisions that the grids' own tests do not reach:
// the arrow moves of the one-row flow and the keyword list's order.

#include "shared/widgets/ThumbnailGridRules.h"

#include <Qt>

#include <gtest/gtest.h>

TEST(ThumbArrows, VerticalByColumnsOneRowFlowByRows)
{
    // 10 items; the grid shows 4 columns, the one-row flow 3 items across
    // with 2 rows each.
    struct {
        int key, focus;
        bool vertical;
        int target;
    } cases[] = {
        {Qt::Key_Down, 2, true, 6},   {Qt::Key_Up, 2, true, -1},    {Qt::Key_Right, 9, true, -1},
        {Qt::Key_Right, 3, false, 5}, {Qt::Key_Left, 1, false, -1}, {Qt::Key_Down, 3, false, 4},
        {Qt::Key_Up, 0, false, -1},   {Qt::Key_Left, 5, false, 3},  {Qt::Key_End, 5, false, -1},
        {Qt::Key_Down, -1, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " from " << c.focus);
        EXPECT_EQ(ThumbArrowTarget(c.key, c.focus, 4, 2, 10, c.vertical), c.target);
    }
}

TEST(ThumbKeywords, NewOnesInNaturalOrderWithoutCaseDuplicates)
{
    QStringList list{QStringLiteral("a2"), QStringLiteral("b")};
    AddThumbKeywords(list, {QStringLiteral("A2"), QStringLiteral("a10"), QStringLiteral("a1"), QStringLiteral("c")});
    EXPECT_EQ(list, (QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a10"), QStringLiteral("b"),
                                 QStringLiteral("c")}));
}

TEST(ThumbBandScroll, OneStepTowardsTheCursorWithinTheItems)
{
    // A 400 x 300 window. The grid: 4 columns, 2 rows shown, 10 items (3
    // rows, so the last page starts at item 4). The one-row flow of a page
    // cell: 3 items shown, 7 items (the last page starts at item 4).
    struct {
        POINT cursor;
        int firstVisible;
        bool vertical;
        int count;
        int target;
    } cases[] = {
        {{100, 100}, 0, true, 10, -1},  // inside: no scroll
        {{100, 320}, 0, true, 10, 4},   // below: one row down
        {{100, 320}, 4, true, 10, -1},  // the last page shows already
        {{100, -5}, 4, true, 10, 0},    // above: one row up
        {{100, -5}, 0, true, 10, -1},   // at the top already
        {{100, 320}, 0, true, 6, -1},   // everything fits
        {{420, 100}, 0, false, 7, 1},   // right of a cell: one photo on
        {{420, 100}, 4, false, 7, -1},  // the last photo shows at the right
        {{-5, 100}, 2, false, 7, 1},    // left: one photo back
        {{420, 100}, 6, false, 7, 4},   // scrolled too far before: back to the last page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cursor.x << "," << c.cursor.y << " from " << c.firstVisible);
        const int columns = c.vertical ? 4 : 3;
        const int rows = c.vertical ? 2 : 1;
        EXPECT_EQ(ThumbBandScrollTarget(c.cursor, 400, 300, c.firstVisible, columns, rows, c.count, c.vertical),
                  c.target);
    }
}
