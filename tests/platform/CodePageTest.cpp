/*
 * Checks the conversions between QString and bytes in CP932, UTF-8 and numbered code pages. Text
 * that a page can hold must survive the round trip, and input that cannot be converted must leave
 * a visible replacement.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, Cp932RoundTripOfJapaneseText)
{
    const QString text = QStringLiteral(u"フォトブック 写真集 ～ ①");
    const QByteArray bytes = StringToCp932(text);
    // "フ" is 0x83 0x74 in Windows-31J.
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x83);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x74);
    EXPECT_EQ(Cp932ToString(bytes), text);
}

TEST(CodePage, InvalidBytesAreReplacedNotDropped)
{
    // 0xA0 is not a character in CP932; 0x81 at the end is a cut-short lead byte.
    const QByteArray bytes("A\xA0" "B\x81", 4);
    // The literal above is split because B would otherwise be read as another hex digit of \xA0.
    EXPECT_EQ(Cp932ToString(bytes), QStringLiteral(u"A\uFFFDB\uFFFD"));
    // The emoji takes two UTF-16 units, hence two question marks.
    EXPECT_EQ(StringToCp932(QStringLiteral(u"a\U0001F600b")), QByteArray("a??b"));
    EXPECT_EQ(Utf8ToString(QByteArray("x\xFFy")), QStringLiteral(u"x\uFFFDy"));
    EXPECT_EQ(StringToUtf8(QStringLiteral(u"é")), QByteArray("\xC3\xA9"));
}

TEST(CodePage, NumberedCodePagesReadBackWhatTheyWrote)
{
    struct Case {
        unsigned codePage;
        QString text;
    };
    for (const Case& c : {Case{932, QStringLiteral(u"注文書 A4")}, Case{1252, QStringLiteral(u"Café €")},
                          Case{65001, QStringLiteral(u"写真 ✓")}}) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(CodePageToString(StringToCodePage(c.text, c.codePage), c.codePage), c.text);
    }
    EXPECT_EQ(CodePageToString(QByteArray("\x81", 1), 932), QStringLiteral(u"\uFFFD"));
    // An unknown code page gives an empty string.
    EXPECT_EQ(CodePageToString(QByteArray("abc"), 99999), QString());
}
