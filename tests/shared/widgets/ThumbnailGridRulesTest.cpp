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
