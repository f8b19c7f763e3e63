/*
 * Tests the rules behind the PDF form without opening a window: the size of the form and its
 * scroll area, the next scroll position, the checks on a typed value, and the file name proposed
 * from a pattern. Each rule is a plain function whose result depends on its arguments, so the
 * cases are tables of inputs and expected results and need no fixture. The name builder also takes
 * a function that resolves its parameters, which the test replaces with a small lambda.
 */
#include "dialogs/project/OutputPdfFormRules.h"

#include "definitions/TQVXXmlFileStream.h"

#include <gtest/gtest.h>

namespace {

// Only a limit above 0 and below the full height of 575 turns scrolling on. The host then takes
// the limit as its height and keeps its width, while the page narrows from 420 to 407.
TEST(OutputPdfFormRulesTest, SizesLimitTheHeightOnlyBelowTheFullHeight)
{
    const struct {
        int limit;
        bool scroll;
        int hostHeight;
        int pageWidth;
    } cases[] = {
        {0, false, 575, 420}, {-5, false, 575, 420}, {575, false, 575, 420}, {900, false, 575, 420}, {300, true, 300, 407},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        const TPdfFormSizes sizes = ComputePdfFormSizes(400, 480, 20, c.limit);
        EXPECT_EQ(sizes.fullHeight, 575);
        EXPECT_EQ(sizes.hostWidth, 433);
        EXPECT_EQ(sizes.scroll, c.scroll);
        EXPECT_EQ(sizes.hostHeight, c.hostHeight);
        EXPECT_EQ(sizes.pageWidth, c.pageWidth);
    }
}

TEST(OutputPdfFormRulesTest, ScrollingStopsAtBothEnds)
{
    // Range 0..575 with a page of 300: the last position is 275.
    EXPECT_EQ(NextPdfFormScrollPosition(0, 10, 0, 280, 575, 300), 0);
    // This code moves by 20, so 10 becomes 30. From 270 the same step would reach 290 and is held
    // at 275, which is 575 - 300.
    EXPECT_EQ(NextPdfFormScrollPosition(1, 10, 0, 280, 575, 300), 30);
    EXPECT_EQ(NextPdfFormScrollPosition(1, 270, 0, 280, 575, 300), 275);
    EXPECT_EQ(NextPdfFormScrollPosition(2, 100, 0, 280, 575, 300), 0);
    EXPECT_EQ(NextPdfFormScrollPosition(3, 100, 0, 280, 575, 300), 275);
    EXPECT_EQ(NextPdfFormScrollPosition(5, 100, 140, 280, 575, 300), 140);
    EXPECT_EQ(NextPdfFormScrollPosition(4, 100, 900, 280, 575, 300), 275);
    // A code without a movement of its own leaves the position as it was.
    EXPECT_EQ(NextPdfFormScrollPosition(8, 100, 0, 280, 575, 300), 100);
}

// The longer of the two character lists decides, and a tie goes to the denied one: a2 against one
// allowed and one denied entry gives 15493, not 15492. The detail is the deciding list joined
// together, or the whole prefix text.
TEST(OutputPdfFormRulesTest, ValueChecksGiveTheFirstBrokenRule)
{
    const struct {
        const char* name;
        const char* value;
        int maxLength;
        QStringList allowed;
        QStringList denied;
        const char* prefixes;
        int message;
        const char* detail;
    } cases[] = {
        {"passes", "abc", 5, {}, {}, "", 0, ""},
        {"too long", "abcdef", 5, {}, {}, "", 15495, ""},
        {"no limit", "abcdef", 0, {}, {}, "", 0, ""},
        {"allowed", "a1", 0, {"a", "1"}, {}, "", 0, ""},
        {"not allowed", "a2", 0, {"a", "1"}, {}, "", 15492, "a1"},
        {"more allowed than denied", "a2", 0, {"a", "1"}, {"2"}, "", 15492, "a1"},
        {"equal lists use denied", "a2", 0, {"a"}, {"2"}, "", 15493, "2"},
        {"denied", "a-b", 0, {}, {"-", "/"}, "", 15493, "-/"},
        {"prefix ST of S,ST", "ST-1", 0, {}, {}, "S,ST", 0, ""},
        {"no prefix", "T-1", 0, {}, {}, "S,ST", 16012, "S,ST"},
        {"shorter than a token", "S", 0, {}, {}, "ST,X", 16012, "ST,X"},
        {"empty tokens dropped", "X1", 0, {}, {}, ",,X", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TFormValueCheck check =
            CheckFormValue(QString::fromLatin1(c.value), c.maxLength, c.allowed, c.denied, QString::fromLatin1(c.prefixes));
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.detail, QString::fromLatin1(c.detail));
        // A value that is too long has no detail text. The limit for its message travels in
        // maxLength instead.
        if (c.message == 15495) {
            EXPECT_EQ(check.maxLength, c.maxLength);
        }
    }
}

TEST(OutputPdfFormRulesTest, ProposedNamesFillThePattern)
{
    // Only %userid is replaced; other text passes through unchanged, including the %d that one
    // case inserts on purpose.
    const auto resolve = [](const QString& text) { return text == u"%userid" ? QStringLiteral("U123") : text; };
    // Parameters are applied one after another to the text built so far. With %s%s the first
    // inserts %d, and the second then fills that %d instead of the remaining %s, giving 7%s. A
    // leading percent sequence that cannot be filled stays, and the %s behind it is left unfilled
    // too.
    const struct {
        const char* name;
        const char* pattern;
        std::vector<TQVXXmlFileStream> parameters;
        const char* result;
    } cases[] = {
        {"text and number", "%s_%03d", {{"%userid", "STRING"}, {"24", "NUMERIC"}}, "U123_024"},
        {"not a number", "%s_%03d", {{"%userid", "STRING"}, {"many", "NUMERIC"}}, "U123_000"},
        {"not numeric type", "%03d", {{"24", "STRING"}}, "000"},
        {"surplus parameters", "%s", {{"%userid", "STRING"}, {"24", "NUMERIC"}}, "U123"},
        {"%n stays", "%n_%s", {{"%userid", "STRING"}}, "%n_%s"},
        {"wide number stays", "%5000d", {{"24", "NUMERIC"}}, "%5000d"},
        {"stray percent", "100% %s", {{"x", "STRING"}}, "100% %s"},
        {"slash", "%s", {{"a/b", "STRING"}}, "a_b"},
        {"inserted percent searched", "%s%s", {{"%d", "STRING"}, {"7", "NUMERIC"}}, "7%s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildDefaultPdfFileName(QString::fromLatin1(c.pattern), c.parameters, resolve),
                  QString::fromLatin1(c.result));
    }
}

} // namespace
