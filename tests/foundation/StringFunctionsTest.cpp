/*
 * Checks the text helpers for paths, file names, numbers, lists, dates, line ends and code pages,
 * mostly with tables of inputs and expected results. Output arguments often start with a stale
 * value, so a test shows whether a function replaces or extends what it was given. Path shortening
 * takes its widths from a measurer passed in, while the rate and label texts are looked up in a
 * message table that the fake services supply.
 */
#include "foundation/StringFunctions.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeTextWidthMeasurer.h"

#include "foundation/CFontTextWidthMeasurer.h"

#include <QFont>

#include <gtest/gtest.h>

TEST(StringFunctions, PathParts)
{
    // Only the forward slash separates folders, so a backslash stays part of the name. The
    // extension starts at the last dot of the name, not at a dot in a folder: "a.b/c" has none,
    // and ".hidden" has an empty title. A path without a slash comes back whole as its own folder
    // part.
    const struct {
        const char* path;
        const char* title;
        const char* withoutExtension;
        const char* name;
        const char* folder;
    } cases[] = {
        {"/home/u/photo.final.jpg", "photo.final", "/home/u/photo.final", "photo.final.jpg", "/home/u"},
        {"a.b/c", "c", "a.b/c", "c", "a.b"},
        {"folder/", "", "folder/", "", "folder"},
        {"name", "name", "name", "name", "name"},
        {"/photo.jpg", "photo", "/photo", "photo.jpg", ""},
        {"dir/.hidden", "", "dir/", ".hidden", "dir"},
        {"a\\b.jpg", "a\\b", "a\\b", "a\\b.jpg", "a\\b.jpg"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(GetFileTitleFromPath(path), QString::fromUtf8(c.title));
        EXPECT_EQ(RemoveFileExtension(path), QString::fromUtf8(c.withoutExtension));
        EXPECT_EQ(GetFileNameFromPath(path), QString::fromUtf8(c.name));
        EXPECT_EQ(GetPathFolderPart(path), QString::fromUtf8(c.folder));
    }
}

TEST(StringFunctions, IsValidFileNameModes)
{
    // Mode 2 takes a bare name and refuses separators and reserved characters. Mode 0 accepts a
    // path and judges the part after the last slash, so "x:y/a.b" passes while "dir/" and "dir/.b"
    // fail. Mode 1 refuses folders as well, and also two dots in a row. Mode 7 still accepts a
    // plain name.
    const struct {
        const char* text;
        int mode;
        bool valid;
    } cases[] = {
        {".name", 2, false},      {"name.", 2, false},    {"...", 2, false},       {"a:b", 2, false},
        {"a|b", 2, false},        {"a.b", 2, true},       {"", 2, false},          {"a*b", 2, false},
        {"a\"b", 2, false},       {"a<b>", 2, false},     {"a?b", 2, false},       {"a\\b", 2, false},
        {"dir/a.b", 2, false},    {"dir/a.b", 0, true},   {"dir/.b", 0, false},    {"dir/", 0, false},
        {"x:y/a.b", 0, true},     {"a.b.", 0, false},     {"photo.jpg", 1, true},  {"photo..jpg", 1, false},
        {".jpg", 1, false},       {"dir/photo.jpg", 1, false}, {"写真.jpg", 0, true}, {"a.b", 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(IsValidFileName(QString::fromUtf8(c.text), c.mode), c.valid);
    }
}

TEST(StringFunctions, UnsignedDecimalTextValidator)
{
    for (const char* good : {"0", "10", "7", "1234567890"})
        EXPECT_TRUE(IsUnsignedDecimalText(QString::fromUtf8(good))) << good;
    // Signs, blanks and leading zeros are refused, though "0" alone is good. The last entry is one
    // non-ASCII character written as UTF-8 bytes.
    for (const char* bad : {"", "01", "+1", " 1", "1.5", "1 ", "-0", "\xef\xbc\x91"})
        EXPECT_FALSE(IsUnsignedDecimalText(QString::fromUtf8(bad))) << bad;
}

TEST(StringFunctions, DecimalNumberTextAndNumberWithUnit)
{
    for (const char* good : {"0", "105", "9"})
        EXPECT_TRUE(IsDecimalNumberText(QString::fromUtf8(good))) << good;
    for (const char* bad : {"05", "-5", "1.5", "", "00", "12a", " 1"})
        EXPECT_FALSE(IsDecimalNumberText(QString::fromUtf8(bad))) << bad;

    // Leading blanks are skipped, but a minus must touch its digits and a digit must come before
    // the dot. The unit is what follows the number, without the blank between them. A second dot
    // ends the number, so "1.2.3" reads as 1.2 with the unit ".3".
    const struct {
        const char* text;
        bool ok;
        double value;
        const char* unit;
    } cases[] = {
        {" -3.25cm", true, -3.25, "cm"}, {"12.5 mm", true, 12.5, "mm"}, {"xyz", false, 0, ""},
        {"7.", true, 7, ""},             {"0", true, 0, ""},            {"7.mm", true, 7, "mm"},
        {"1.2.3", true, 1.2, ".3"},      {"- 3", false, 0, ""},         {"", false, 0, ""},
        {"\t40 %", true, 40, "%"},       {"-", false, 0, ""},           {".5in", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Neither start value may survive: a failed parse sets the number to 0 and empties the
        // unit.
        double value = -99;
        QString unit = QStringLiteral("stale");
        EXPECT_EQ(ParseNumberAndUnit(QString::fromUtf8(c.text), &value, unit), c.ok);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(unit, QString::fromUtf8(c.unit));
    }
}

TEST(StringFunctions, SplittingAndTokens)
{
    QStringList out = {QStringLiteral("stale")};
    // The list is replaced, so "stale" goes away. The last argument decides whether empty parts
    // between separators are kept.
    EXPECT_EQ(SplitStringBySeparator(QStringLiteral("a,,b"), QStringLiteral(","), out, false), 2);
    EXPECT_EQ(out, QStringList({"a", "b"}));
    EXPECT_EQ(SplitStringBySeparator(QStringLiteral("a,,b"), QStringLiteral(","), out, true), 3);
    EXPECT_EQ(out, QStringList({"a", "", "b"}));
    // Even when empty parts are kept, nothing is added for the end after a final separator.
    EXPECT_EQ(SplitStringBySeparator(QStringLiteral("a,"), QStringLiteral(","), out, true), 1);
    EXPECT_EQ(out, QStringList({"a"}));
    EXPECT_EQ(SplitStringBySeparator(QStringLiteral("x::y::"), QStringLiteral("::"), out, false), 2);
    EXPECT_EQ(out, QStringList({"x", "y"}));
    // An empty separator cannot split, so the whole text comes back as one part, while an empty
    // text gives none.
    EXPECT_EQ(SplitStringBySeparator(QStringLiteral("a,b"), QString(), out, false), 1);
    EXPECT_EQ(out, QStringList({"a,b"}));
    EXPECT_EQ(SplitStringBySeparator(QString(), QStringLiteral(","), out, true), 0);

    QStringList tokens = {QStringLiteral("kept")};
    // The first argument is a set of separating characters, not one string. Runs of them count as
    // one gap, and the tokens are added behind what the list already holds.
    TokenizeString(QStringLiteral(" ,"), QStringLiteral(" a, b,,c  "), tokens);
    EXPECT_EQ(tokens, QStringList({"kept", "a", "b", "c"}));

    std::vector<UINT> numbers = {9};
    // Numbers are appended after the 9. The empty part between two dots is skipped, and "3b"
    // counts as 3 because reading stops at the letter.
    SplitVersionNumbers(QStringLiteral("2..10.0.3b"), numbers);
    EXPECT_EQ(numbers, (std::vector<UINT>{9, 2, 10, 0, 3}));

    const QStringList list = {QString(), QStringLiteral("Photo"), QStringLiteral("JPG")};
    EXPECT_TRUE(StringArrayContainsNoCase(list, QStringLiteral("jpg")));
    EXPECT_TRUE(StringArrayContainsNoCase(list, QStringLiteral("PHOTO")));
    // An empty text is not found although the list holds an empty entry. Entries must match as a
    // whole, so "jp" does not find "JPG".
    EXPECT_FALSE(StringArrayContainsNoCase(list, QString()));
    EXPECT_FALSE(StringArrayContainsNoCase(list, QStringLiteral("jp")));
}

TEST(StringFunctions, SortStringArrayPutsLettersBeforeDigitsAndPrefixesFirst)
{
    // Digits are compared one by one and not as numbers, so "b10" comes before "b2". A letter goes
    // before a digit in the same place, which puts "bA" ahead of both. Other characters keep their
    // code order: "!" before "B", "B" before "a", and "~" last.
    const struct {
        QStringList input;
        QStringList sorted;
    } cases[] = {
        {{"b10", "b2", "bA", "b"}, {"b", "bA", "b10", "b2"}},
        {{"img_2", "img_10", "img_a", "img_"}, {"img_", "img_a", "img_10", "img_2"}},
        {{"c", "a", "b", "a"}, {"a", "a", "b", "c"}},
        {{"B", "a", "~", "!"}, {"!", "B", "a", "~"}},
        {{}, {}},
    };
    // Taken by value, since the sort works in place and the table is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.input.join(u' ').toStdString());
        SortStringArray(c.input);
        EXPECT_EQ(c.input, c.sorted);
    }
}

TEST(StringFunctions, ReorderIndexList)
{
    // The target reads as a position among the items that stay. With 1 and 3 moved to 2, the items
    // 0 and 2 come first, then the block 1, 3, then 4.
    const struct {
        std::vector<UINT> moved;
        int target;
        int count;
        std::vector<UINT> order;
    } cases[] = {
        {{0}, 3, 5, {1, 2, 3, 0, 4}},
        {{4}, 1, 5, {0, 4, 1, 2, 3}},
        {{0, 1}, 4, 5, {2, 3, 4, 0, 1}},
        {{3, 4}, 0, 5, {3, 4, 0, 1, 2}},
        {{1, 3}, 2, 5, {0, 2, 1, 3, 4}},
        {{}, 2, 3, {0, 1, 2}},
        {{7}, 1, 3, {0, 1, 2}},  // an index beyond the list is ignored
        {{2}, 9, 3, {0, 1, 2}},  // a target beyond the end puts the block last
    };
    for (const auto& c : cases) {
        // The old content must be replaced, not extended.
        std::vector<UINT> order = {42};
        ReorderIndexList(c.moved, c.target, c.count, order);
        EXPECT_EQ(order, c.order) << "target " << c.target;
    }
}

TEST(StringFunctions, AbbreviatePathText)
{
    // At this width the 300 pixels kept at each end are exactly 30 characters.
    const CFakeTextWidthMeasurer measurer(10); // 10 pixels per character
    // 600 pixels are just what both ends may take together, so nothing is cut.
    QString shortText(60, u'a');
    AbbreviatePathText(shortText, &measurer);
    EXPECT_EQ(shortText, QString(60, u'a'));

    // A short file name: the longest end of 300 pixels follows the "...".
    const QString folders = QStringLiteral("/home/user/") + QString(60, u'f') + u'/';
    QString path = folders + QStringLiteral("photo.jpg");
    AbbreviatePathText(path, &measurer);
    const QString original = folders + QStringLiteral("photo.jpg");
    EXPECT_EQ(path, original.left(30) + QStringLiteral("...") + original.right(30));

    // A long file name is kept whole, with its separator.
    const QString longName = QString(40, u'n') + QStringLiteral(".jpg");
    QString longPath = folders + longName;
    AbbreviatePathText(longPath, &measurer);
    // The name has 44 characters, 440 pixels, and is still not cut. The separator is put back
    // after the dots because the start is taken from the folders alone.
    EXPECT_EQ(longPath, folders.left(30) + QStringLiteral("...") + u'/' + longName);

    // Without any folder the end is still cut to fit.
    QString bare(100, u'x');
    AbbreviatePathText(bare, &measurer);
    EXPECT_EQ(bare, QString(30, u'x') + QStringLiteral("...") + QString(30, u'x'));

    // A cut never splits a surrogate pair.
    QString emoji = QString(29, u'a');
    // Each of these characters takes two UTF-16 units. After 29 letters, the 30th unit would be
    // the first half of a pair, so the start stops at 29.
    for (int i = 0; i < 40; ++i)
        emoji += QString::fromUtf8("\xF0\x9F\x93\xB7");
    AbbreviatePathText(emoji, &measurer);
    EXPECT_EQ(emoji.left(32), QString(29, u'a') + QStringLiteral("..."));
    EXPECT_FALSE(emoji.right(30).front().isLowSurrogate());

    QString untouched = original;
    // Without a measurer the text stays as it is.
    AbbreviatePathText(untouched, nullptr);
    EXPECT_EQ(untouched, original);
}

TEST(StringFunctions, FontMeasurerGrowsWithTheText)
{
    const CFontTextWidthMeasurer measurer(QFont(QStringLiteral("DejaVu Sans"), 10));
    EXPECT_EQ(measurer.MeasureTextWidth(QString()), 0);
    EXPECT_GT(measurer.MeasureTextWidth(QStringLiteral("/a/much/longer/path")), measurer.MeasureTextWidth("/a"));
}

TEST(StringFunctions, ParseIsoDateTime)
{
    const QDateTime parsed = ParseIsoDateTime(QStringLiteral("2021-03-04T05:06:07"));
    ASSERT_TRUE(parsed.isValid());
    EXPECT_EQ(parsed.date(), QDate(2021, 3, 4));
    EXPECT_EQ(parsed.time(), QTime(5, 6, 7));
    // Seconds may be left out and then count as 0.
    EXPECT_EQ(ParseIsoDateTime(QStringLiteral("2024-02-29T23:59")).time(), QTime(23, 59, 0));
    // Impossible dates and times, incomplete dates, a date without a time and the year 99 all give
    // an invalid result, not a corrected one.
    for (const char* bad : {"2021-02-30T10:00:00", "2021-03-04", "2021-03T10:00:00", "2021-03-04T25:00:00",
                            "2021-03-04T10:61:00", "garbage", "0099-01-01T00:00:00", ""}) {
        EXPECT_FALSE(ParseIsoDateTime(QString::fromUtf8(bad)).isValid()) << bad;
    }
}

TEST(StringFunctions, LineEndsAndCodePages)
{
    // CR LF is one line end, but LF CR is two, because only that one order forms a pair.
    EXPECT_EQ(NormalizeToCrLf(QStringLiteral("a\nb\rc\r\nd\n\re")), QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne"));
    EXPECT_EQ(NormalizeToCrLf(QStringLiteral("\r\r\n")), QStringLiteral("\r\n\r\n"));

    EXPECT_EQ(Utf8ToCString("写真 \xE2\x82\xAC"), QStringLiteral("写真 €"));
    // A byte that is not valid UTF-8 becomes the replacement character, and the text goes on after
    // it. The literal is split so that "b" is not read as another hex digit.
    EXPECT_EQ(Utf8ToCString(std::string("a\xFF" "b")), QStringLiteral("a\uFFFDb"));

    const QString text = QStringLiteral("写真a");
    // The size includes the closing zero: two characters of 3 bytes, one of 1 byte and the zero
    // make 8. With 2 bytes for each of the first two, the next call gives 6.
    EXPECT_EQ(ConvertToMultiByte(CP_UTF8, text, nullptr, 0), 8);
    EXPECT_EQ(ConvertToMultiByte(CP_ACP, text, nullptr, 0), 6);
    char buffer[8];
    // Filled with a marker so that a write into a buffer that is too small would show.
    std::memset(buffer, '#', sizeof buffer);
    // One byte short of the 6 needed: the needed size is still returned.
    EXPECT_EQ(ConvertToMultiByte(CP_SHIFT_JIS, text, buffer, 5), 6);
    EXPECT_EQ(buffer[0], '#'); // too small: nothing written
    EXPECT_EQ(ConvertToMultiByte(CP_SHIFT_JIS, text, buffer, 6), 6);
    EXPECT_EQ(QByteArray(buffer, 6), QByteArray("\x8E\xCA\x90\x5E" "a\0", 6));
    EXPECT_EQ(ConvertToMultiByte(CP_UTF8, QString(), buffer, 8), 1);
    EXPECT_EQ(buffer[0], '\0');
    // The text ends at the embedded zero, so "ab" and its closing zero make 3 and "c" is dropped.
    EXPECT_EQ(ConvertToMultiByte(CP_UTF8, QString(QStringLiteral("ab")) + QChar(0) + u'c', nullptr, 0), 3);
    EXPECT_EQ(ConvertToMultiByte(1252, text, buffer, 8), 0);
}

TEST(StringFunctions, RateAndLabelTextsComeFromTheMessageTable)
{
    EXPECT_EQ(GetRateText(5), QString()); // no table installed
    CFakeFoundationServices services;
    // Each message holds its own number, so the text returned shows which message was asked for.
    for (int number = 34006; number <= 34015; ++number)
        services.m_messages.insert(number, QString::number(number));
    // Rates count down from 34011 (1 gives 34010, 5 gives 34006) and labels count up from it (1
    // gives 34012, 4 gives 34015). A 5 is a rate but no label, and values out of range give an
    // empty text.
    const struct {
        int value;
        const char* rate;
        const char* label;
    } cases[] = {
        {0, "", ""},           {1, "34010", "34012"}, {2, "34009", "34013"}, {3, "34008", "34014"},
        {4, "34007", "34015"}, {5, "34006", ""},      {6, "", ""},           {-1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GetRateText(c.value), QString::fromUtf8(c.rate));
        EXPECT_EQ(GetLabelText(c.value), QString::fromUtf8(c.label));
    }
}
