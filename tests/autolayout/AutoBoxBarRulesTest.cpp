/*
 * Checks rules that need no window: how subfolder names become a category list, how a count
 * becomes a list of entries and how three toggles switch one another on and off. The expected
 * values are written out in full, so a change of order or label shows up as a mismatch.
 */
#include "autolayout/AutoBoxBarRules.h"

#include <gtest/gtest.h>

namespace {

// The texts label, in this order, the template root, the favourites folder and the automatic
// layout folder.
const TBoxCategoryTexts kTexts{QStringLiteral("Templates"), QStringLiteral("Favourites"), QStringLiteral("Auto")};

TEST(AutoBoxBarRulesTest, CategoriesWithAFavoriteSubfolder)
{
    const auto categories = BuildBoxCategories(
        {QStringLiteral("A&B"), QStringLiteral("Favorite"), QStringLiteral("favorite"), QStringLiteral("Trips")},
        QStringLiteral("/t"), QStringLiteral("/al"), kTexts);
    // The exact name Favorite moves up to second place and takes its label from kTexts, while
    // favorite in lower case stays an ordinary subfolder. Root and automatic folder enclose the
    // rest, which puts Trips at index 4 and /al at 5.
    const std::vector<TBoxCategory> expected = {
        {QStringLiteral("Templates"), BOXCATEGORY_TEMPLATE, QStringLiteral("/t")},
        {QStringLiteral("Favourites"), BOXCATEGORY_FAVORITE, QStringLiteral("/t/Favorite")},
        {QStringLiteral("A&B"), BOXCATEGORY_SUBFOLDER, QStringLiteral("/t/A&B")},
        {QStringLiteral("favorite"), BOXCATEGORY_SUBFOLDER, QStringLiteral("/t/favorite")},
        {QStringLiteral("Trips"), BOXCATEGORY_SUBFOLDER, QStringLiteral("/t/Trips")},
        {QStringLiteral("Auto"), BOXCATEGORY_TEMPLATE, QStringLiteral("/al")},
    };
    EXPECT_EQ(categories, expected);
    EXPECT_EQ(FindBoxCategory(categories, QStringLiteral("/t/Trips")), 4);
    EXPECT_EQ(FindBoxCategory(categories, QStringLiteral("/t/trips")), -1);  // folders compare exactly
    EXPECT_EQ(FindBoxCategory(categories, QStringLiteral("/al")), 5);
}

TEST(AutoBoxBarRulesTest, CountEntries)
{
    // A count of zero leaves the leading text alone; 3 adds the numbers 1 to 3 after it.
    EXPECT_EQ(BoxCountEntries(QStringLiteral("All"), 0), QStringList{QStringLiteral("All")});
    EXPECT_EQ(BoxCountEntries(QStringLiteral("All"), 3),
              (QStringList{QStringLiteral("All"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST(AutoBoxBarRulesTest, TogglesEnableEachOther)
{
    TBoxToggles t;
    t.ToggleA();
    EXPECT_TRUE(t.a);
    EXPECT_TRUE(t.bEnabled);
    EXPECT_TRUE(t.cEnabled);
    t.ToggleC();
    EXPECT_TRUE(t.c);
    t.ToggleB();  // B on switches C off and disables it
    EXPECT_TRUE(t.b);
    EXPECT_FALSE(t.c);
    EXPECT_FALSE(t.cEnabled);
    t.ToggleA();  // A off disables both, keeping their states
    EXPECT_FALSE(t.bEnabled);
    EXPECT_FALSE(t.cEnabled);
    EXPECT_TRUE(t.b);
    t.ToggleA();  // back on: C stays disabled while B is on
    EXPECT_TRUE(t.bEnabled);
    EXPECT_FALSE(t.cEnabled);
    t.ToggleB();
    EXPECT_TRUE(t.cEnabled);
}

}  // namespace
