/*
 * Checks a file name comparison that ignores case and takes runs of digits as numbers, first on
 * chosen pairs and then by sorting random names with it.
 */
#include "platform/LogicalCompare.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

TEST(LogicalCompare, OrdersNamesAsFileListsShowThem)
{
    // In "img7b" and "img07a" the numbers are equal, so the letters behind them decide. The long
    // digit runs exceed 64 bits and must still compare by value.
    struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"IMG9.jpg", "IMG10.jpg", -1},
        {"a.JPG", "A.jpg", 0},
        {"img007.jpg", "img7.jpg", 0},
        {"img7b.jpg", "img07a.jpg", 1},
        {"x99999999999999999999999.jpg", "x100000000000000000000000.jpg", -1},
        {"photo.jpg", "photo 2.jpg", 1},
        {"2.jpg", "a.jpg", -1},
        {"abc", "abcd", -1},
        {"", "a", -1},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int r = StrCmpLogicalW(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Only the sign counts, so the result is reduced to -1, 0 or 1; swapping the names must
        // flip it.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        const int back = StrCmpLogicalW(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

TEST(LogicalCompare, IsAStrictWeakOrderOnMixedNames)
{
    // A fixed seed gives the same names on every run.
    std::mt19937 random(7);
    const char* pieces[] = {"a", "A", "b", "0", "00", "1", "9", "10", "_", " ", "Z"};
    QStringList names;
    for (int i = 0; i < 300; ++i) {
        QString name;
        // Counts down to 0 inclusive, so a name has one to five pieces.
        for (int j = int(random() % 5); j >= 0; --j)
            name += QString::fromLatin1(pieces[random() % std::size(pieces)]);
        names.append(name);
    }
    const auto less = [](const QString& a, const QString& b) { return StrCmpLogicalW(a, b) < 0; };
    std::sort(names.begin(), names.end(), less);
    for (qsizetype i = 1; i < names.size(); ++i)
        EXPECT_FALSE(less(names[i], names[i - 1])) << names[i - 1].toStdString() << " / " << names[i].toStdString();
}
