/*
 * Checks the conversion of dialog units to pixels against worked rectangles, and that a template
 * font resolves to an installed family with usable base units.
 */
#include "ui/DialogUnits.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, RectanglesConvertByTheirEdges)
{
    struct Case {
        QRect units;
        QSize base;
        QRect pixels;
    };
    // Horizontal units are quarters of the base width, vertical ones eighths of its height. In the
    // last case the right edge is 3 * 6 / 4 = 4.5, rounded to 5, so the width is 5 - (-2) = 7.
    const Case cases[] = {
        {{0, 0, 202, 52}, {6, 13}, {0, 0, 303, 85}},   // 52 * 13 / 8 = 84.5 rounds up
        {{15, 11, 169, 8}, {6, 13}, {23, 18, 253, 13}}, // edges 22.5 -> 23 and 276 -> 276; 17.875 -> 18 and 31
        {{1, 1, 1, 1}, {7, 16}, {2, 2, 2, 2}},           // 1.75 -> 2, 3.5 -> 4
        {{-1, 0, 4, 0}, {6, 16}, {-2, 0, 7, 0}},         // -1.5 -> -2: halves round away from zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapDialogRect(c.units, c.base), c.pixels) << c.units.x() << "," << c.units.y();
}

TEST(DialogUnits, TemplateFacesResolveToInstalledFamilies)
{
    const QFont font = GetTemplateFont(8, "MS Shell Dlg");
    EXPECT_EQ(font.pointSize(), 8);
    EXPECT_EQ(QFontInfo(font).family(), "Noto Sans CJK JP");
    const QSize base = GetDialogBaseUnits(font);
    EXPECT_GT(base.width(), 0);
    EXPECT_GT(base.height(), base.width());
}

} // namespace
