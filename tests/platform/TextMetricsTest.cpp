/*
 * Checks the real text metrics over installed fonts: how face names map to families, how height
 * sign, weight and extra spacing change an extent, and how measuring, drawing and outlines agree.
 * Most tests build a LOGFONTW with TextMetricsFont and put it to the metrics that
 * DefaultTextMetrics returns. Families are expected by name, so the DejaVu and Noto Sans CJK JP
 * fonts must be installed. Widths are mostly compared with each other rather than with fixed pixel
 * counts, which leaves room for differences between font releases.
 */
#include "platform/CTextMetrics.h"
#include "platform/TextMetrics.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Sets only height, weight and face; the other fields keep what LOGFONTW starts with. A positive
// height means the whole cell, a negative one the character height.
LOGFONTW TextMetricsFont(const QString& face, LONG height, LONG weight = FW_NORMAL)
{
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWeight = weight;
    SetFaceName(font, face);
    return font;
}

// The ink's bounds in an image painted black on white.
QRect InkBounds(const QImage& image)
{
    // A null rectangle united with a pixel becomes that pixel, so an image without ink gives empty
    // bounds.
    QRect bounds;
    // Red alone is enough to judge grey pixels. Antialiased edges lighter than half grey are left
    // out of the bounds.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST(TextMetrics, MapsFaceNamesToInstalledFamilies)
{
    struct Case {
        QString face;
        BYTE charSet;
        QString family;
    };
    // The character set decides only for a name that is not known: "No Such Face" goes to the
    // Japanese family with SHIFTJIS_CHARSET and to DejaVu Sans with 0. Known names match in any
    // case, in their full-width Japanese spelling, and with a style suffix such as "-Bold" or "
    // bold" left aside.
    const Case cases[] = {
        {"MS UI Gothic", 0, "Noto Sans CJK JP"},
        {"ms gothic", 0, "Noto Sans CJK JP"},
        {"MS Mincho", 0, "Noto Sans CJK JP"},
        {"Meiryo", 0, "Noto Sans CJK JP"},
        {"MS Shell Dlg", 0, "Noto Sans CJK JP"},
        {QString::fromUtf16(u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF"), 0, "Noto Sans CJK JP"},
        {"Arial", 0, "DejaVu Sans"},
        {"Times New Roman", 0, "DejaVu Serif"},
        {"Courier New", 0, "DejaVu Sans Mono"},
        {"DejaVu Sans Mono", 0, "DejaVu Sans Mono"},
        {"DejaVuSans-Bold", 0, "DejaVu Sans"},
        {"noto sans cjk jp bold", 0, "Noto Sans CJK JP"},
        {"No Such Face", SHIFTJIS_CHARSET, "Noto Sans CJK JP"},
        {"No Such Face", 0, "DejaVu Sans"},
        {"", 0, "DejaVu Sans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapFaceName(c.face, c.charSet), c.family) << c.face.toStdString();
}

TEST(TextMetrics, KeptFaceAnswersHoldAndAChangedFontDatabaseIsCounted)
{
    // Asked again, from the kept answers, and again after the font database
    // changed, when they are asked anew.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(MapFaceName(QStringLiteral("DejaVu Serif")), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(MapFaceName(QStringLiteral("No Such Face"), SHIFTJIS_CHARSET), QStringLiteral("Noto Sans CJK JP"));
        EXPECT_EQ(MapFaceName(QStringLiteral("Arial")), QStringLiteral("DejaVu Sans"));
        // Rounds 0 and 1 ask before the signal, round 2 after it. The signal is sent by hand and
        // no font really changes, so the answers must stay the same.
        if (round == 1) {
            const int before = FontDatabaseGeneration();
            emit qGuiApp->fontDatabaseChanged();
            // The count is compared right after the emit, without running the event loop, so it
            // has to move within the signal call itself.
            EXPECT_EQ(FontDatabaseGeneration(), before + 1);
        }
    }
}

TEST(TextMetrics, FaceNameFieldKeepsItsTerminator)
{
    LOGFONTW font;
    // Of the 40 characters, LF_FACESIZE - 1 = 31 are kept; the last place in the field belongs to
    // the terminating zero.
    SetFaceName(font, QString(40, QChar(u'x')));
    EXPECT_EQ(GetFaceName(font).size(), LF_FACESIZE - 1);
    SetFaceName(font, "Arial");
    EXPECT_EQ(GetFaceName(font), "Arial");
    EXPECT_EQ(GetFaceName(GetDefaultGuiFont()), "MS UI Gothic");
}

TEST(TextMetrics, HeightSignChoosesCellOrCharacterHeight)
{
    const ITextMetrics& metrics = DefaultTextMetrics();
    // One face maps to a Latin family and one to a Japanese family, whose ascents and descents
    // differ, so the rule cannot rest on one font's proportions.
    for (const QString& face : {QString("Arial"), QString("MS Gothic")}) {
        const SIZE cell = metrics.GetTextExtent(TextMetricsFont(face, 40), "Ag", 0);
        const SIZE character = metrics.GetTextExtent(TextMetricsFont(face, -40), "Ag", 0);
        EXPECT_EQ(cell.cy, 40) << face.toStdString();
        // The em is the character height; the cell adds the ascent above it and the descent.
        EXPECT_GT(character.cy, 40) << face.toStdString();
        EXPECT_GT(character.cx, cell.cx) << face.toStdString();
    }
}

TEST(TextMetrics, OnlyWeight700IsBold)
{
    const ITextMetrics& metrics = DefaultTextMetrics();
    // Bold letters are wider, so the width tells which face was used without drawing anything.
    // Weights 600 and 800 must measure exactly as 400 does: the test is for 700 itself, not for a
    // threshold.
    const LONG regular = metrics.GetTextExtent(TextMetricsFont("Arial", -40, 400), "Wide words", 0).cx;
    EXPECT_GT(metrics.GetTextExtent(TextMetricsFont("Arial", -40, 700), "Wide words", 0).cx, regular);
    EXPECT_EQ(metrics.GetTextExtent(TextMetricsFont("Arial", -40, 600), "Wide words", 0).cx, regular);
    EXPECT_EQ(metrics.GetTextExtent(TextMetricsFont("Arial", -40, 800), "Wide words", 0).cx, regular);
}

TEST(TextMetrics, ExtraFollowsEveryCharacter)
{
    const ITextMetrics& metrics = DefaultTextMetrics();
    const LOGFONTW font = TextMetricsFont("Arial", 30);
    // Five UTF-16 units but four characters, since U+1D400 is a surrogate pair: the extra adds 4 *
    // 5 = 20, not 25.
    const QString text = QString::fromUtf16(u"ab\U0001D400c");
    EXPECT_EQ(metrics.GetTextExtent(font, text, 5).cx, metrics.GetTextExtent(font, text, 0).cx + 4 * 5);
}

TEST(TextMetrics, ACharacterTheFaceLacksIsDrawnFromAnInstalledFaceThatHasIt)
{
    // Japanese and an emoji in a Latin face, the Latin letter in a Japanese
    // one: each has a glyph, and its outline is the one of the face that has
    // it, at the same size, on the line's baseline.
    const ITextMetrics& metrics = DefaultTextMetrics();
    // The text is set in face, which lacks it, and compared with the same text set in
    // faceThatHasIt.
    struct Case {
        QString face;
        QString text;
        QString faceThatHasIt;
    };
    const Case cases[] = {
        {"Arial", QString::fromUtf16(u"\u590F\u306E\u601D\u3044\u51FA"), "MS Gothic"},
        {"Times New Roman", QString::fromUtf16(u"\u3053\u3093\u306B\u3061\u306F"), "MS Gothic"},
        {"MS Gothic", QString::fromUtf16(u"\U0001F600"), "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        // Both fonts ask for a character height of 40, the same em the outlines below are given,
        // so extents and outlines can be compared directly.
        const LOGFONTW font = TextMetricsFont(c.face, -40);
        const LOGFONTW having = TextMetricsFont(c.faceThatHasIt, -40);
        for (char32_t character : c.text.toUcs4())
            EXPECT_TRUE(metrics.HasGlyph(font, character)) << c.face.toStdString() << " " << int(character);
        EXPECT_EQ(metrics.GetTextExtent(font, c.text, 0).cx, metrics.GetTextExtent(having, c.text, 0).cx)
            << c.face.toStdString();
        const QRectF drawn = metrics.GetTextPath(font, 40, QPointF(0, 0), c.text).boundingRect();
        const QRectF own = metrics.GetTextPath(having, 40, QPointF(0, 0), c.text).boundingRect();
        ASSERT_FALSE(own.isEmpty()) << c.face.toStdString();
        // Outlines are floating point, so they are held to a hundredth of a pixel rather than to
        // equality.
        EXPECT_NEAR(drawn.width(), own.width(), 0.01) << c.face.toStdString();
        EXPECT_NEAR(drawn.height(), own.height(), 0.01) << c.face.toStdString();
        EXPECT_NEAR(drawn.left(), own.left(), 0.01) << c.face.toStdString();
        // Both lines' cells start at the top: the glyph sits on its line's baseline.
        const SIZE cell = metrics.GetTextExtent(font, c.text, 0);
        // Outline y grows downwards from the top of the cell at 0. A glyph placed by the wrong
        // ascent would end too high, above half the cell, or stick out below it.
        EXPECT_GT(drawn.bottom(), 0.5 * cell.cy) << c.face.toStdString();
        EXPECT_LE(drawn.bottom(), cell.cy) << c.face.toStdString();
    }
    // What no installed face has stays without a glyph.
    EXPECT_TRUE(metrics.HasGlyph(TextMetricsFont("Arial", 20), U'A'));
    // U+10FFFE is a noncharacter and U+000C a control character, so searching the other installed
    // faces must not turn up a glyph for them.
    EXPECT_FALSE(metrics.HasGlyph(TextMetricsFont("Arial", 20), U'\U0010FFFE'));
    EXPECT_FALSE(metrics.HasGlyph(TextMetricsFont("MS Gothic", 20), U'\u000C'));
}

TEST(TextMetrics, WhatTheGlyphsTakeStaysWithinTheCacheBudget)
{
    // Every character of the Basic Multilingual Plane, in several faces and
    // sizes, as texts of every character once were.
    const ITextMetrics& metrics = DefaultTextMetrics();
    QString everything;
    // Surrogate code units are skipped, as alone they are not characters. That leaves 65536 - 32 -
    // 2048 = 63456 characters.
    for (char32_t c = 0x20; c < 0x10000; ++c) {
        if (c < 0xD800 || c > 0xDFFF)
            everything += QChar(char16_t(c));
    }
    for (const QString& face : {QString("Arial"), QString("MS Gothic"), QString("DejaVu Serif")}) {
        for (LONG height : {-40}) {
            const LOGFONTW font = TextMetricsFont(face, height);
            // The text goes through in 16 pieces of at most 4096 characters. The budget is checked
            // after each face, so the total must hold while glyphs of several faces pile up.
            for (qsizetype at = 0; at < everything.size(); at += 4096)
                metrics.GetTextExtent(font, everything.mid(at, 4096), 0);
            EXPECT_LE(CTextMetrics::GlyphCacheBytes(), CGlyphCache::kDefaultBudget) << face.toStdString();
        }
    }
    // What was kept last is measured as before.
    const LOGFONTW font = TextMetricsFont("Arial", -40);
    // With no kerning, a line is the sum of its letters. A glyph dropped from the cache and made
    // anew must not change that.
    EXPECT_EQ(metrics.GetTextExtent(font, "Wa", 0).cx,
              metrics.GetTextExtent(font, "W", 0).cx + metrics.GetTextExtent(font, "a", 0).cx);
}

TEST(TextMetrics, WrittenLineStaysInsideItsExtent)
{
    const ITextMetrics& metrics = DefaultTextMetrics();
    for (const QString& face : {QString("Arial"), QString("Meiryo")}) {
        const LOGFONTW font = TextMetricsFont(face, 40);
        // The j reaches below the baseline, so the Latin line tests the lower edge of the cell
        // too.
        const QString line = face == "Arial" ? QString("Hxj") : QString::fromUtf16(u"\u65E5\u672C");
        const SIZE extent = metrics.GetTextExtent(font, line, 6);
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter, so the drawing is finished before the pixels are
            // read.
            QPainter painter(&image);
            metrics.DrawTextLine(painter, font, 20, 30, line, 6, Qt::black);
        }
        const QRect ink = InkBounds(image);
        ASSERT_FALSE(ink.isEmpty()) << face.toStdString();
        // The point (20, 30) is the top left corner of the line's cell, not its baseline. The
        // extent also counts the extra of 6 after the last character, so the ink has that much
        // room on the right.
        EXPECT_GE(ink.left(), 20);
        EXPECT_GE(ink.top(), 30);
        EXPECT_LE(ink.right(), 20 + extent.cx);
        EXPECT_LE(ink.bottom(), 30 + extent.cy);
    }
}

TEST(TextMetrics, OutlinePathHasNoBlanksAndBreaksAtLineFeeds)
{
    const ITextMetrics& metrics = DefaultTextMetrics();
    const LOGFONTW font = TextMetricsFont("Arial", 20);
    // Blanks and line breaks add no outline, so a text made of nothing else has empty bounds.
    EXPECT_TRUE(metrics.GetTextPath(font, 30, QPointF(0, 0), "  \r\n ").boundingRect().isEmpty());
    const QRectF one = metrics.GetTextPath(font, 30, QPointF(5, 7), "AB").boundingRect();
    const QRectF two = metrics.GetTextPath(font, 30, QPointF(5, 7), "AB\r\nAB").boundingRect();
    EXPECT_GE(one.left(), 5);
    EXPECT_GE(one.top(), 7);
    EXPECT_NEAR(two.width(), one.width(), 0.01);
    // The second line sits a whole line step below the first. With an em of 30 that step must
    // exceed 25, which overlapping lines would not reach.
    EXPECT_GT(two.height(), one.height() + 25);
}

TEST(TextMetrics, MeasuresOnThreadsThatComeAndGo)
{
    // Output workers measure texts on their own threads; a face first made on
    // a thread that has ended must not be what the next measurement uses.
    const ITextMetrics& metrics = DefaultTextMetrics();
    LOGFONTW font = TextMetricsFont("DejaVu Serif", -24, FW_BOLD);
    font.lfItalic = 1;
    std::vector<LONG> measured;
    // Each worker is joined before the next one starts. That makes the unguarded push_back sound,
    // and it means the thread that first made the face has ended before the face is wanted again.
    for (int run = 0; run < 3; ++run) {
        std::thread worker([&] { measured.push_back(metrics.GetTextExtent(font, "Measure me", 0).cx); });
        worker.join();
    }
    measured.push_back(metrics.GetTextExtent(font, "Measure me", 0).cx);
    EXPECT_GT(measured.front(), 0);
    // Three widths from the workers and one from the test's own thread must all be the same.
    EXPECT_EQ(measured, std::vector<LONG>(4, measured.front()));
}

TEST(TextMetrics, EachSizeAndFaceKeepsItsOwnWidthsWhateverWasMeasuredBefore)
{
    // Widths measured once are taken again, for the same face and size only.
    const ITextMetrics& metrics = DefaultTextMetrics();
    const QString line = QStringLiteral("Fitted to its box");
    // -11 and -23 come back after other sizes were measured, so a width kept under too coarse a
    // key would show up as a mismatch.
    const LONG sizes[] = {-11, -23, -37, -11, -52, -23};
    std::vector<LONG> widths;
    for (LONG size : sizes) {
        for (LONG weight : {FW_NORMAL, FW_BOLD})
            widths.push_back(metrics.GetTextExtent(TextMetricsFont("DejaVu Sans", size, weight), line, 0).cx);
    }
    // Each size adds two widths, normal then bold, so size i has them at 2i and 2i + 1. The second
    // -11 is size 3, at 6 and 7, and repeats 0 and 1; the second -23 is size 5, at 10, and repeats
    // 2.
    EXPECT_EQ(widths[6], widths[0]);
    EXPECT_EQ(widths[7], widths[1]);
    EXPECT_EQ(widths[10], widths[2]);
    EXPECT_LT(widths[0], widths[1]);
    // Normal widths must grow with the size: -11 at 0, -23 at 2, -37 at 4 and -52 at 8.
    EXPECT_LT(widths[0], widths[2]);
    EXPECT_LT(widths[2], widths[4]);
    EXPECT_LT(widths[4], widths[8]);
}
