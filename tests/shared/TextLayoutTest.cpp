/*
 * Checks how text is split into lines, measured, fitted into a box and turned. Most measuring goes
 * through CFakeTextMetrics, where the Latin letters used here are half as wide as the font height,
 * so the expected numbers can be worked out by hand. The last test runs the same calls on the real
 * fonts too, because the limits on extents must hold for both.
 */
#include "shared/TextLayout.h"

#include "support/FakeTextMetrics.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

LOGFONTW FontOfHeight(LONG height, bool italic = false)
{
    LOGFONTW font;
    font.lfHeight = height;
    font.lfItalic = italic ? 1 : 0;
    return font;
}

} // namespace

TEST(TextLayout, SplitsAtLineFeedsAndKeepsEmptyLines)
{
    // A carriage return is dropped only right before a line feed; alone it stays in its line. Text
    // after the last line feed counts as a line even when empty, so "A\r\n" gives two. An empty
    // line comes back as one space, not as an empty string.
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {"A\n\nB", {"A", " ", "B"}},
        {"A\r\n", {"A", " "}},
        {"A\r\nB\nC", {"A", "B", "C"}},
        {"A\rB", {"A\rB"}},
        {"", {" "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextLayout, MissingGlyphsBecomeFormFeeds)
{
    CFakeTextMetrics metrics;
    // The second character lies outside the 16-bit range and takes two UTF-16 units. The pair
    // becomes a single form feed, so five units of input give four of output.
    metrics.missing = U"\u2603\U0001F600";
    EXPECT_EQ(ReplaceMissingGlyphs(QString::fromUtf16(u"a\u2603b\U0001F600"), metrics, FontOfHeight(10)),
              QString::fromUtf16(u"a\u000Cb\u000C"));
    EXPECT_EQ(ReplaceMissingGlyphs("abc", metrics, FontOfHeight(10)), "abc");
}

TEST(TextLayout, KerningExtraIsAShareOfTheFontHeight)
{
    struct Case {
        int kerning;
        int height;
        int extra;
    };
    // The cases fit kerning × height / 500 with halves rounded away from zero: 100 × 40 / 500 = 8,
    // 3 × 250 / 500 = 1.5 gives 2, and -0.5 gives -1.
    const Case cases[] = {{100, 40, 8}, {-100, 40, -8}, {0, 40, 0}, {1, 250, 1}, {3, 250, 2}, {-1, 250, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetKerningExtra(c.kerning, c.height), c.extra) << c.kerning << " " << c.height;
}

TEST(TextLayout, HorizontalBlockLeavesOutTheLastExtra)
{
    CFakeTextMetrics metrics;
    // Cells of 40, characters 20 wide, 8 extra after each.
    const SIZE block = MeasureTextBlock(metrics, FontOfHeight(40), {"ab", "abc"}, 8, false, false);
    // The longer line decides: three characters of 20 + 8 make 84, less the 8 after the last one,
    // 76. The height is two lines of 40.
    EXPECT_EQ(block.cx, 3 * 28 - 8);
    EXPECT_EQ(block.cy, 80);
}

TEST(TextLayout, VerticalColumns)
{
    CFakeTextMetrics metrics;
    UINT charHeight = 0;
    // Three characters of 20 with 4 between them; 10 wide widened by a fifth.
    SIZE column = MeasureTextColumn(metrics, FontOfHeight(20), "abc", 4, &charHeight);
    EXPECT_EQ(column.cy, 68);
    EXPECT_EQ(column.cx, 12);
    EXPECT_EQ(charHeight, 20u);
    // The same text in italics comes out 14 wide instead of 12. The character height is optional,
    // so null may be passed for it.
    column = MeasureTextColumn(metrics, FontOfHeight(20, true), "abc", 4, nullptr);
    EXPECT_EQ(column.cx, 14);

    // Columns 12 and 24 wide: summed, or twice the widest while fitting.
    const QStringList lines{"ab", QString::fromUtf16(u"\u3042")};
    // Here "ab" makes the 12 wide column and the full-width character the 24 wide one. Summed they
    // give 36; with the last flag it is 2 × 24 = 48. The height is that of the longest column, 20
    // + 4 + 20 = 44.
    EXPECT_EQ(MeasureTextBlock(metrics, FontOfHeight(20), lines, 4, true, false).cx, 36);
    EXPECT_EQ(MeasureTextBlock(metrics, FontOfHeight(20), lines, 4, true, true).cx, 48);
    EXPECT_EQ(MeasureTextBlock(metrics, FontOfHeight(20), lines, 4, true, false).cy, 44);
}

TEST(TextLayout, FittingTakesTheLargestSizeInsideTheBox)
{
    // A block as wide as the size and half as high.
    const auto measure = [](int s) { return SIZE{s, s / 2}; };
    // Touching one side is not enough: size 100 gives a 100 by 50 block, which is chosen for a box
    // of just that size, but in a 100 by 100 box the answer drops to 80. When nothing fits, chosen
    // is 0 while size and extent are still filled in.
    struct Case {
        int width;
        int height;
        int chosen;
        int size;
        SIZE extent;
    };
    const Case cases[] = {
        {100, 50, 100, 100, {100, 50}}, // exact fit
        {100, 100, 80, 80, {80, 40}},   // the width is reached first
        {110, 30, 40, 40, {40, 20}},    // the height is passed first
        {10, 10, 0, 10, {1, 1}},        // nothing fits
    };
    for (const Case& c : cases) {
        const STextFit fit = FitTextSize(c.width, c.height, measure);
        EXPECT_EQ(fit.chosen, c.chosen) << c.width << "x" << c.height;
        EXPECT_EQ(fit.size, c.size);
        EXPECT_EQ(fit.extent.cx, c.extent.cx);
        EXPECT_EQ(fit.extent.cy, c.extent.cy);
    }
    // A measurer that never grows does not keep the search going.
    EXPECT_GT(FitTextSize(100, 100, [](int) { return SIZE{0, 0}; }).chosen, 0);
}

TEST(TextLayout, MirrorAndAngleMapping)
{
    struct Case {
        int mirror;
        double angle;
        double turn;
        bool flipH;
        bool flipV;
    };
    // Mirror 1 flips left to right, 16 top to bottom, and 17 does both, which equals a half turn:
    // 10 becomes 190 and 270 becomes 450 - 360 = 90. Mirror 1 on turned text becomes a vertical
    // flip at 180 - angle, brought into the range from 0: for 200 that is -20, so 340.
    const Case cases[] = {
        {0, 30, 30, false, false},   {1, 0, 0, true, false},     {16, 0, 0, false, true},
        {17, 0, 180, false, false},  {1, 30, 150, false, true},  {1, 200, 340, false, true},
        {1, -30, 210, false, true},  {1, 90, 90, false, true},   {16, 30, 330, false, true},
        {16, 90, 90, false, true},   {17, 10, 190, false, false}, {17, 270, 90, false, false},
    };
    for (const Case& c : cases) {
        const STextTurn turn = MapMirrorAndAngle(c.mirror, c.angle);
        EXPECT_NEAR(turn.angle, c.turn, 1e-9) << c.mirror << " " << c.angle;
        EXPECT_EQ(turn.flipHorizontal, c.flipH) << c.mirror << " " << c.angle;
        EXPECT_EQ(turn.flipVertical, c.flipV) << c.mirror << " " << c.angle;
    }
}

// Spacings from a page file can be anything: extents stop at the ends of the
// range on the fake and on the real fonts alike.
TEST(TextLayout, ExtentsSaturateInsteadOfWrapping)
{
    CFakeTextMetrics fake;
    const ITextMetrics* measurers[] = {&fake, &DefaultTextMetrics()};
    LOGFONTW font = FontOfHeight(20);
    SetFaceName(font, QStringLiteral("DejaVu Sans"));
    for (const ITextMetrics* metrics : measurers) {
        for (int extra : {INT_MAX, INT_MIN}) {
            SCOPED_TRACE(testing::Message() << (metrics == &fake ? "fake" : "real") << ", extra " << extra);
            const LONG end = extra > 0 ? INT_MAX : INT_MIN;
            EXPECT_EQ(metrics->GetTextExtent(font, "abc", extra).cx, end);
            // Three characters have two gaps, and two gaps of INT_MAX no longer fit into an int,
            // so a plain sum would wrap to the wrong sign.
            EXPECT_EQ(MeasureTextColumn(*metrics, font, "abc", extra, nullptr).cy, end);
            // A block is never less than empty.
            const LONG blockEnd = extra > 0 ? INT_MAX : 0;
            EXPECT_EQ(MeasureTextBlock(*metrics, font, {"abc", "abc"}, extra, true, false).cy, blockEnd);
            // A horizontal block leaves out the last extra. Taking INT_MAX off a width already cut
            // to INT_MAX would give about 0, so the cut has to come after the subtraction.
            EXPECT_EQ(MeasureTextBlock(*metrics, font, {"abc"}, extra, false, false).cx, blockEnd);
        }
    }
}
