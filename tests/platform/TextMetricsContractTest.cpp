// Text metrics as the layout code relies on them, answered by the fontless
// fake of tests/support and by the real metrics over installed faces. The
// same cases run on both; the fake's round numbers are its own, the rules
// they follow are the ones checked here.

#include "platform/CTextMetrics.h"
#include "platform/TextMetrics.h"

#include "support/FakeTextMetrics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

LOGFONTW Font(LONG height)
{
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    SetFaceName(font, QStringLiteral("Arial"));
    return font;
}

// The bounds of what differs from white, and whether all of it leans to red.
struct Ink {
    QRect bounds;
    bool onlyRed = true;
};

Ink InkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == qRgb(255, 255, 255))
                continue;
            ink.bounds |= QRect(x, y, 1, 1);
            if (qRed(pixel) != 255 || qGreen(pixel) != qBlue(pixel))
                ink.onlyRed = false;
        }
    return ink;
}

template <class TMetrics>
class TextMetricsContract : public ::testing::Test {
protected:
    SIZE Extent(LONG height, const QString& line, int extra = 0) const
    {
        return metrics.GetTextExtent(Font(height), line, extra);
    }

    Ink Drawn(LONG height, const QString& line, int extra) const
    {
        QImage image(300, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            metrics.DrawTextLine(painter, Font(height), 20, 30, line, extra, Qt::red);
        }
        return InkOf(image);
    }

    QRectF Outline(double emSize, QPointF origin, const QString& text) const
    {
        return metrics.GetTextPath(Font(20), emSize, origin, text).boundingRect();
    }

    TMetrics metrics;
};

using Metrics = ::testing::Types<CFakeTextMetrics, CTextMetrics>;
TYPED_TEST_SUITE(TextMetricsContract, Metrics);

TYPED_TEST(TextMetricsContract, PositiveHeightIsTheCellAndNegativeTheCharacter)
{
    for (LONG height : {12, 20, 41}) {
        const SIZE cell = this->Extent(height, QStringLiteral("Ag"));
        EXPECT_EQ(cell.cy, height) << height;
        EXPECT_EQ(this->Extent(height, QString()).cy, height) << height;
        EXPECT_EQ(this->Extent(height, QString()).cx, 0) << height;
        // The em is the character height; the cell adds the room above and below it.
        const SIZE character = this->Extent(-height, QStringLiteral("Ag"));
        EXPECT_GT(character.cy, height) << height;
        EXPECT_GT(character.cx, cell.cx) << height;
    }
    // No height asks for the default em of 12 pixels.
    EXPECT_EQ(this->Extent(0, QStringLiteral("Ag")).cy, this->Extent(-12, QStringLiteral("Ag")).cy);
    EXPECT_EQ(this->Extent(0, QStringLiteral("Ag")).cx, this->Extent(-12, QStringLiteral("Ag")).cx);
}

TYPED_TEST(TextMetricsContract, ExtentsAddUpCharacterByCharacter)
{
    // No kerning: a line is as wide as its pieces, and the extra follows every
    // character, one outside the basic plane counted once.
    const QString line = QString::fromUtf16(u"Wa\U0001D400v.");
    const LONG whole = this->Extent(30, line).cx;
    EXPECT_GT(whole, 0);
    EXPECT_EQ(whole, this->Extent(30, line.left(2)).cx + this->Extent(30, line.mid(2)).cx);
    struct Case {
        int extra;
        LONG width;
    } const cases[] = {
        {5, whole + 5 * 5},
        {-3, whole - 5 * 3},
        {INT_MAX, LONG(INT_MAX)},
        {INT_MIN, LONG(INT_MIN)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(this->Extent(30, line, c.extra).cx, c.width) << c.extra;
}

TYPED_TEST(TextMetricsContract, LettersHaveGlyphsAndUnassignedCodePointsNone)
{
    for (char32_t letter : {U'A', U'g', U'0'})
        EXPECT_TRUE(this->metrics.HasGlyph(Font(20), letter)) << int(letter);
    for (char32_t unassigned : {U'\u0378', U'\uFFFF', U'\U0010FFFE'})
        EXPECT_FALSE(this->metrics.HasGlyph(Font(20), unassigned)) << int(unassigned);
}

TYPED_TEST(TextMetricsContract, ALineIsAnsweredAsItsCharactersAreOneByOne)
{
    // Letters, Japanese and an emoji the face lacks, unassigned code points,
    // a form feed, a lone surrogate.
    const QList<uint> line = QString::fromUtf16(u"Ag\u590F\u3044\u0378A\U0001F600\u000C\uFFFF\xD800g").toUcs4();
    std::vector<bool> oneByOne;
    for (uint character : line)
        oneByOne.push_back(this->metrics.HasGlyph(Font(20), char32_t(character)));
    EXPECT_EQ(this->metrics.HasGlyphs(Font(20), line), oneByOne);
    EXPECT_TRUE(this->metrics.HasGlyphs(Font(20), {}).empty());
}

TYPED_TEST(TextMetricsContract, ALongLineDrawnInBandsInksAsDrawnWhole)
{
    // Bands of a line far longer than each, the painter moved along it as
    // the text object's tiles move it, italic so that glyphs lean over
    // their neighbours' cells.
    LOGFONTW font = Font(40);
    font.lfItalic = 1;
    const QString line = QStringLiteral("Wg fj ").repeated(60);
    const int width = this->metrics.GetTextExtent(font, line, 3).cx + 40;
    QImage whole(width, 80, QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        this->metrics.DrawTextLine(painter, font, 20, 10, line, 3, Qt::black);
    }
    for (int left = 0, band = 97; left < width; left += band) {
        band = std::min(band, width - left);
        QImage piece(band, 80, QImage::Format_RGB32);
        piece.fill(Qt::white);
        {
            QPainter painter(&piece);
            painter.translate(-left, 0);
            this->metrics.DrawTextLine(painter, font, 20, 10, line, 3, Qt::black);
        }
        ASSERT_EQ(piece, whole.copy(left, 0, band, 80)) << left;
    }
}

TYPED_TEST(TextMetricsContract, JapaneseInALatinFaceIsMeasuredAndWrittenAsTyped)
{
    // The face has none of these characters; they are drawn all the same,
    // each as wide as an ideograph, inside the line's extent.
    const QString line = QString::fromUtf16(u"\u590F\u306E\u601D\u3044\u51FA");
    for (char32_t character : line.toUcs4())
        EXPECT_TRUE(this->metrics.HasGlyph(Font(20), character)) << int(character);
    const SIZE extent = this->Extent(40, line);
    EXPECT_GE(extent.cx, 5 * this->Extent(40, QStringLiteral("n")).cx);
    const Ink ink = this->Drawn(40, line, 0);
    ASSERT_FALSE(ink.bounds.isEmpty());
    EXPECT_TRUE(ink.onlyRed);
    EXPECT_LE(ink.bounds.right(), 20 + extent.cx);
    EXPECT_GE(ink.bounds.width(), extent.cx * 3 / 4);
}

TYPED_TEST(TextMetricsContract, AWrittenLineInksInsideItsExtentInTheGivenColour)
{
    const QString line = QStringLiteral("HxH");
    const SIZE extent = this->Extent(40, line, 6);
    const Ink ink = this->Drawn(40, line, 6);
    ASSERT_FALSE(ink.bounds.isEmpty());
    EXPECT_TRUE(ink.onlyRed);
    EXPECT_GE(ink.bounds.left(), 20);
    EXPECT_GE(ink.bounds.top(), 30);
    EXPECT_LE(ink.bounds.right(), 20 + extent.cx);
    EXPECT_LE(ink.bounds.bottom(), 30 + extent.cy);
    for (const QString& nothing : {QString(), QStringLiteral("   ")})
        EXPECT_TRUE(this->Drawn(40, nothing, 6).bounds.isEmpty()) << nothing.size();
}

TYPED_TEST(TextMetricsContract, OutlinesBreakAtLineFeedsAndLeaveBlanksOut)
{
    const QPointF origin(5, 7);
    const QRectF one = this->Outline(30, origin, QStringLiteral("HH"));
    ASSERT_FALSE(one.isEmpty());
    EXPECT_GE(one.left(), origin.x());
    EXPECT_GE(one.top(), origin.y());
    EXPECT_LE(one.right(), origin.x() + this->Extent(-30, QStringLiteral("HH")).cx);
    const QRectF two = this->Outline(30, origin, QStringLiteral("HH\nHH"));
    EXPECT_DOUBLE_EQ(two.width(), one.width());
    EXPECT_GE(two.height(), 2 * one.height());
    EXPECT_EQ(this->Outline(30, origin, QStringLiteral("HH\r\nHH")), two);
    for (const QString& blanks : {QString(), QStringLiteral("  \r\n ")})
        EXPECT_TRUE(this->metrics.GetTextPath(Font(20), 30, origin, blanks).isEmpty()) << blanks.size();
    for (double emSize : {0.0, -30.0})
        EXPECT_TRUE(this->metrics.GetTextPath(Font(20), emSize, origin, QStringLiteral("HH")).isEmpty()) << emSize;
}

} // namespace
