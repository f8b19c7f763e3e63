/*
 * Pins down how the number parsers read a leading number from text: blanks and a sign are
 * accepted, reading stops at the first character that does not fit, and out-of-range integers
 * clamp. The first test runs narrow and wide forms over one table under a comma locale; the others
 * check end positions, bases and 64-bit limits.
 */
#include "platform/Numbers.h"

#include <QString>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// Runs the body under a locale whose decimal point is a comma (scripts/setup-deps
// generates it); the parsers must not notice.
class CommaLocale {
public:
    CommaLocale()
    {
        const char* old = std::setlocale(LC_ALL, nullptr);
        // A later setlocale call may overwrite the string it returned, so the name is copied
        // before the switch.
        m_old = old ? old : "C";
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Being a destructor, this also restores the locale when a failed ASSERT leaves the test
    // early.
    ~CommaLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
    bool m_active = false;

private:
    std::string m_old;
};

} // namespace

TEST(Numbers, LeadingNumberRules)
{
    CommaLocale locale;
    ASSERT_TRUE(locale.m_active) << "de_DE.UTF-8 is missing: run scripts/setup-deps";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
    };
    // The integer forms know no fraction or exponent: "-3.5e2x" gives -3 there but -350 as a
    // double. In "2.5e" the exponent has no digits, so 2.5 stands.
    const Case cases[] = {
        {" 12abc", 12, 12.0},
        {"-3.5e2x", -3, -350.0},
        {"abc", 0, 0.0},
        {",5", 0, 0.0},
        {"1,5", 1, 1.0},
        {"\t+7", 7, 7.0},
        {"- 7", 0, 0.0},
        {"2.5e", 2, 2.5},
        {".5", 0, 0.5},
        {"", 0, 0.0},
        {"99999999999", std::numeric_limits<int>::max(), 99999999999.0},
        {"-99999999999", std::numeric_limits<int>::min(), -99999999999.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Atoi(c.text), c.asInt);
        EXPECT_EQ(Wtoi(QString::fromUtf8(c.text)), c.asInt);
        EXPECT_DOUBLE_EQ(Atof(c.text), c.asDouble);
        EXPECT_DOUBLE_EQ(Wtof(QString::fromUtf8(c.text)), c.asDouble);
    }
}

TEST(Numbers, EndPositionsAndBases)
{
    qsizetype end = -1;
    EXPECT_DOUBLE_EQ(Wcstod(u"  1.25mm", &end), 1.25);
    // The end counts from the start of the text, skipped blanks included: 2 blanks and 4
    // characters of "1.25" make 6.
    EXPECT_EQ(end, 6);
    EXPECT_DOUBLE_EQ(Wcstod(u"mm", &end), 0.0);
    EXPECT_EQ(end, 0);
    EXPECT_TRUE(std::isinf(Wcstod(u"1e999", &end)));
    EXPECT_EQ(Wcstod(u"1e-999", &end), 0.0);

    // Base 0 lets the prefix choose: 0x1F is 1*16+15 = 31, and 017 is octal, 1*8+7 = 15.
    EXPECT_EQ(Wcstol(u"0x1Fz", &end, 0), 31);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(Wcstol(u"017", &end, 0), 15);
    EXPECT_EQ(Wcstol(u"ff", &end, 16), 255);
    EXPECT_EQ(Wcstol(u"0x", &end, 16), 0);
    EXPECT_EQ(end, 1); // the "0" parses, the "x" does not
    EXPECT_EQ(Wcstol(u"\x0661\x0662", &end, 10), 0); // only ASCII digits count
    EXPECT_EQ(end, 0);
}

TEST(Numbers, SixtyFourBitIntegers)
{
    struct Case {
        const char16_t* text;
        long long value;
        qsizetype end;
    };
    // A clamped value still consumes its digits, so twenty nines end at 20.
    const Case cases[] = {
        {u"1288503296200", 1288503296200LL, 13},
        {u" -12abc", -12, 4},
        {u"abc", 0, 0},
        {u"9223372036854775807", 9223372036854775807LL, 19},
        {u"-9223372036854775808", std::numeric_limits<long long>::min(), 20},
        {u"99999999999999999999", std::numeric_limits<long long>::max(), 20},
        {u"-99999999999999999999", std::numeric_limits<long long>::min(), 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        qsizetype end = -1;
        EXPECT_EQ(Wcstoll(c.text, &end), c.value);
        EXPECT_EQ(end, c.end);
    }
    // The 32-bit form still stops at its own range.
    EXPECT_EQ(Wcstol(u"-2147483648"), std::numeric_limits<LONG>::min());
}
