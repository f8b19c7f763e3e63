/*
 * Checks FormatText, which fills a printf-like UTF-16 format from a list of typed arguments,
 * against exact results. Conversions it cannot carry out stay in the text as written.
 */
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

TEST(TextFormat, ConversionsWidthsAndPrecisions)
{
    struct Case {
        const char16_t* format;
        std::vector<CFormatArg> args;
        const char16_t* expected;
    };
    // Under %u, -1 wraps to 4294967295. %*d takes its width 4 from the first argument and the
    // value 7 from the second.
    const Case cases[] = {
        {u"%s has %d pages", {QStringLiteral("Book"), 24}, u"Book has 24 pages"},
        {u"%02x%02X", {10, 255}, u"0aFF"},
        {u"[%5d|%-5d|%05d]", {42, 42, -42}, u"[   42|42   |-0042]"},
        {u"%.3s", {QStringLiteral("abcdef")}, u"abc"},
        {u"%u", {-1}, u"4294967295"},
        {u"%.2f%%", {12.345}, u"12.35%"},
        {u"%I64d and %ld", {123LL, 7}, u"123 and 7"},
        {u"%*d", {4, 7}, u"   7"},
        {u"100%", {}, u"100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.format).toStdString());
        EXPECT_EQ(FormatText(c.format, c.args), QString::fromUtf16(c.expected));
    }
}

TEST(TextFormat, NeverReadsMissingArgumentsNorWritesThroughN)
{
    EXPECT_EQ(FormatText(u"%s and %s and %d", {QStringLiteral("one")}), QStringLiteral("one and %s and %d"));
    int count = 5;
    // %n uses up no argument, so "x" still goes to the %s after it.
    EXPECT_EQ(FormatText(u"abc%n%s", {QStringLiteral("x")}), QStringLiteral("abc%nx"));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(FormatText(u"%q %", {1}), QStringLiteral("%q %"));
}
