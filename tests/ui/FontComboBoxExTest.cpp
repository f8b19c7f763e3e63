/*
 * Fills the font box from a list of faces and checks which ones are kept and how a prefix search
 * walks them.
 */
#include "ui/CQVXFontComboBoxEx.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {

TEST(FontComboBoxExTest, VerticalFacesLeftOutAndFacesFoundByPrefix)
{
    CQVXFontComboBoxEx combo;
    combo.SetFaces({QStringLiteral("Sans"), QStringLiteral("@Mincho"), QStringLiteral("Serif"),
                    QStringLiteral("Sans Mono"), QString()});
    // The empty name is dropped too. Sans, Serif and Sans Mono stay at 0, 1 and 2, so a search for
    // Sans meets index 2 before 0.
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Serif"));
    EXPECT_EQ(combo.itemData(1, Qt::FontRole).value<QFont>().family(), QStringLiteral("Serif"));
    // The search starts after the first entry and wraps round to it.
    EXPECT_EQ(combo.FindFacePrefix(QStringLiteral("Sans")), 2);
    EXPECT_EQ(combo.FindFacePrefix(QStringLiteral("Sans ")), 2);
    EXPECT_EQ(combo.FindFacePrefix(QStringLiteral("Ser")), 1);
    EXPECT_EQ(combo.FindFacePrefix(QStringLiteral("Mincho")), -1);
    CQVXFontComboBoxEx empty;
    EXPECT_EQ(empty.FindFacePrefix(QStringLiteral("Sans")), -1);
}

}  // namespace
