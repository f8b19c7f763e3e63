/*
 * Checks how SelectComboItemByText picks an entry by its whole text, ignoring case, and what stays
 * selected when it finds none.
 */
#include "foundation/widgets/ComboBoxFunctions.h"

#include <QComboBox>

#include <gtest/gtest.h>

TEST(ComboBoxFunctions, SelectComboItemByText)
{
    QComboBox box;
    box.addItems({QStringLiteral("Meiryo"), QStringLiteral("MS Gothic"), QStringLiteral("ms gothic")});
    box.setCurrentIndex(2);

    // The search starts at the top, so index 1 wins although entry 2 matches too and was selected.
    EXPECT_TRUE(SelectComboItemByText(&box, QStringLiteral("MS GOTHIC")));
    EXPECT_EQ(box.currentIndex(), 1);

    box.setCurrentIndex(2);
    EXPECT_FALSE(SelectComboItemByText(&box, QStringLiteral("MS Goth")));
    // An unknown text selects the first entry, while an empty text below leaves the selection
    // alone.
    EXPECT_EQ(box.currentIndex(), 0);

    box.setCurrentIndex(2);
    EXPECT_FALSE(SelectComboItemByText(&box, QString()));
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_FALSE(SelectComboItemByText(nullptr, QStringLiteral("Meiryo")));

    QComboBox empty;
    EXPECT_FALSE(SelectComboItemByText(&empty, QStringLiteral("Meiryo")));
    EXPECT_EQ(empty.currentIndex(), -1);
}
