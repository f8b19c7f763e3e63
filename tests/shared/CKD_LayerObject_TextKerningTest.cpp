/*
 * Checks how a text object splits its text into lines, finds a font size for its rectangle,
 * remembers that layout and paints it. Tests of exact numbers use a fake measurer, in which a
 * character is half as wide as the font is high, so that expected sizes can be worked out by hand.
 * Tests of painting with Arial look at the bounds of the ink in an image instead and allow a few
 * pixels of tolerance. Layout is computed on request and cached in the object, and several tests
 * depend on a first GetTextLayoutRect call having filled that cache.
 */
#include "shared/CKD_LayerObject_TextKerning.h"

#include "support/FakeTextMetrics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The ink's bounds in an image painted on white (or on transparent).
QRect InkBounds(const QImage& image)
{
    // Starts as a null rectangle, which Qt's union ignores, so an image without ink gives back
    // QRect().
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A fully transparent pixel also has a red value of 0, so the alpha test is needed to
            // keep an empty transparent image from counting as ink.
            if (qAlpha(p) > 128 && qRed(p) < 128)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// A text laid out by the fake measurer at a tenth of a layout pixel per page
// unit, so that a size value of 400 is a font 40 pixels high.
struct FakeText {
    // Declared before the text that is given its address, so it is destroyed after the text.
    CFakeTextMetrics metrics;
    CKD_LayerObject_TextKerning text;

    FakeText()
    {
        text.SetTextMetrics(&metrics);
        text.SetTextScale(0.1);
        text.font.lfHeight = 40;
    }
};

LOGFONTW RealFont(const QString& face, LONG height)
{
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    SetFaceName(font, face);
    return font;
}

} // namespace

TEST(TextKerning, EmptyTextLaysOutAndDrawsNothing)
{
    FakeText t;
    t.text.rect = CKD_RectW(0, 0, 100, 100);
    int size = -1;
    // The object has a box of 100 x 100, but without text the layout is the empty rectangle, not
    // the box.
    EXPECT_EQ(t.text.CalcTextLayout(&size), CKD_RectW());
    EXPECT_EQ(t.text.cacheRect, CKD_RectW());
    QImage image = WhiteImage(20, 20);
    QPainter painter(&image);
    EXPECT_FALSE(t.text.Draw(painter, 1, CKD_PointW(), CKD_RectW()));
    EXPECT_FALSE(t.text.DrawTextToDC(painter, 1, CKD_PointW(), CKD_RectW()));
    EXPECT_FALSE(t.text.DrawContent(painter, 1, CKD_PointW(), CKD_RectW(), false));
    EXPECT_TRUE(t.text.RenderTextToBitmap(1, nullptr, 0).isNull());
}

TEST(TextKerning, SplitLinesKeepsEmptyLinesAndReplacesMissingGlyphs)
{
    FakeText t;
    t.metrics.missing = U"\u2603";
    struct Case {
        QString text;
        QStringList lines;
    };
    // An empty line becomes a single space, so that it still has an extent, and a final line break
    // opens one more line. "\r\n" counts as one break, and a character the font lacks is replaced
    // by U+000C.
    const Case cases[] = {
        {"A\n\nB", {"A", " ", "B"}},
        {"A\r\n", {"A", " "}},
        {QString::fromUtf16(u"x\u2603\r\ny"), {QString::fromUtf16(u"x\u000C"), "y"}},
    };
    for (const Case& c : cases) {
        QStringList lines;
        EXPECT_EQ(t.text.SplitLines(c.text, lines, t.text.font), c.lines.size());
        EXPECT_EQ(lines, c.lines) << c.text.toStdString();
    }
}

TEST(TextKerning, FixedSizeLayoutCountsTheSpacingBetweenCharacters)
{
    FakeText t;
    t.text.autoFit = 0;
    t.text.kerning = 100;
    t.text.text = "ab\r\n";
    t.text.rect = CKD_RectW(0, 0, 1000, 1000);
    int size = 0;
    // 40 pixels high: 20 wide characters, 8 extra after each but the last.
    EXPECT_EQ(t.text.CalcTextLayout(&size), CKD_RectW(0, 0, 48, 80));
    // The size is given back in page units: 40 pixels divided by the scale of 0.1 is 400.
    EXPECT_EQ(size, 400);
}

TEST(TextKerning, FittingSteps)
{
    // "ab" at a font h pixels high is h wide and h high; the box is the
    // rectangle at a tenth.
    struct Case {
        double width;
        double height;
        int fittedSize;
        int size;
        CKD_RectW layout;
    };
    // The chosen sizes are even. At 255 x 400 the box is 25.5 x 40, so 24 fits and 26 would be too
    // wide. At 400 x 200 the box is 40 x 20; size 20 would touch the bottom with width to spare,
    // and 18 is taken. When nothing fits, fittedSize is 0 and the text is laid out one pixel high,
    // which is 10 page units.
    const Case cases[] = {
        {200, 200, 20, 200, CKD_RectW(0, 0, 20, 20)}, // exact fit
        {400, 200, 18, 180, CKD_RectW(0, 0, 18, 18)}, // the height is reached
        {255, 400, 24, 240, CKD_RectW(0, 0, 24, 24)}, // the width is passed
        {10, 10, 0, 10, CKD_RectW(0, 0, 1, 1)},       // nothing fits
    };
    for (const Case& c : cases) {
        FakeText t;
        t.text.text = "ab";
        // The rectangle is placed away from the origin to show that the layout is relative: each
        // expected layout starts at (0, 0), not at (50, 50).
        t.text.rect = CKD_RectW(50, 50, 50 + c.width, 50 + c.height);
        int size = 0;
        EXPECT_EQ(t.text.CalcTextLayout(&size), c.layout) << c.width << "x" << c.height;
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(t.text.fittedSize, c.fittedSize);
        EXPECT_EQ(t.text.layoutRect, c.layout);
    }
}

TEST(TextKerning, LayoutGoesStaleOnlyWithSizeTextOrFont)
{
    struct Case {
        const char* change;
        std::function<void(CKD_LayerObject_TextKerning&)> apply;
        bool stale;
    };
    // The moved rectangle is still 400 x 200, so its position alone changes. Widening it by a
    // single unit is enough to make the layout stale, and so is a new font height, even though the
    // size is fitted to the box.
    const Case cases[] = {
        {"move", [](auto& o) { o.rect = CKD_RectW(500, 700, 900, 900); }, false},
        {"spacing", [](auto& o) { o.kerning = 50; }, false},
        {"alignment", [](auto& o) { o.alignment = 2; }, false},
        {"resize", [](auto& o) { o.rect.right += 1; }, true},
        {"text", [](auto& o) { o.text = "ac"; }, true},
        {"face", [](auto& o) { SetFaceName(o.font, "Other"); }, true},
        {"height", [](auto& o) { o.font.lfHeight = 41; }, true},
        {"italic", [](auto& o) { o.font.lfItalic = 1; }, true},
    };
    for (const Case& c : cases) {
        FakeText t;
        t.text.text = "ab";
        t.text.rect = CKD_RectW(0, 0, 400, 200);
        // An object that was never laid out counts as stale; the GetTextLayoutRect call that
        // follows stores the layout and clears that.
        EXPECT_TRUE(t.text.IsLayoutStale());
        const CKD_RectW first = t.text.GetTextLayoutRect(nullptr);
        EXPECT_FALSE(t.text.IsLayoutStale());
        c.apply(t.text);
        EXPECT_EQ(t.text.IsLayoutStale(), c.stale) << c.change;
        if (!c.stale) {
            EXPECT_EQ(t.text.GetTextLayoutRect(nullptr), first) << c.change;
        }
    }
    FakeText t;
    t.text.text = "ab";
    t.text.rect = CKD_RectW(0, 0, 400, 200);
    t.text.GetTextLayoutRect(nullptr);
    // Nothing about the object has changed here, so the explicit call is what makes the layout
    // stale.
    t.text.InvalidateLayout();
    EXPECT_TRUE(t.text.IsLayoutStale());
}

TEST(TextKerning, SpaceLinesGetNoDecorationBars)
{
    FakeText t;
    LOGFONTW font = t.text.font;
    font.lfUnderline = 1;
    font.lfStrikeOut = 1;
    QImage image = WhiteImage(100, 80);
    {
        QPainter painter(&image);
        t.text.DrawHorizontalLines(painter, 1, RECT{0, 0, 100, 80}, font, 0x000000, "ab\n");
    }
    // The first line's bars reach past its glyphs' boxes only where the glyphs
    // are; the space line (40..80) stays white, though it has an extent.
    EXPECT_EQ(InkBounds(image.copy(0, 40, 100, 40)), QRect());
    EXPECT_FALSE(InkBounds(image.copy(0, 0, 100, 40)).isEmpty());
    // The space line does reach the measurer as a drawn line, so its white half is not the result
    // of the line being skipped.
    ASSERT_EQ(t.metrics.drawn.size(), 2u);
    EXPECT_EQ(t.metrics.drawn[1].line, " ");
}

TEST(TextKerning, VerticalLinesStartInTheRightmostColumn)
{
    CKD_LayerObject_TextKerning text;
    const LOGFONTW font = RealFont("Arial", 20);
    struct Case {
        QString text;
        int columnLeft;
    };
    // Three lines share 90 pixels, 30 for each column, and run from right to left: the first line
    // covers 60 to 89, the second 30 to 59, the third 0 to 29. Empty lines keep their column,
    // which is why the "I" moves.
    const Case cases[] = {{"I\n\n", 60}, {"\nI\n", 30}, {"\n\nI", 0}};
    for (const Case& c : cases) {
        QImage image = WhiteImage(90, 60);
        {
            QPainter painter(&image);
            text.DrawVerticalLines(painter, 1, RECT{0, 0, 90, 60}, font, 0x000000, c.text);
        }
        const QRect ink = InkBounds(image);
        ASSERT_FALSE(ink.isEmpty()) << c.columnLeft;
        EXPECT_GE(ink.left(), c.columnLeft);
        // QRect::right() is the last column inside the rectangle, so the comparison has to be
        // strict.
        EXPECT_LT(ink.right(), c.columnLeft + 30);
    }
}

TEST(TextKerning, DrawsWithARealFontInsideItsRectangle)
{
    CKD_LayerObject_TextKerning text;
    text.text = "Hello";
    SetFaceName(text.font, "Arial");
    text.rect = CKD_RectW(20, 10, 220, 70);
    struct Case {
        int mirror;
        int alignment;
    };
    QRect plain;
    // The plain case must stay first, because the later ones compare their ink width with the one
    // it stores.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 2}}) {
        text.mirror = c.mirror;
        text.alignment = c.alignment;
        QImage image = WhiteImage(240, 80);
        {
            QPainter painter(&image);
            EXPECT_TRUE(text.Draw(painter, 1, CKD_PointW(), CKD_RectW()));
        }
        const QRect ink = InkBounds(image);
        ASSERT_FALSE(ink.isEmpty());
        // The limits are the rectangle's edges, 20, 10, 220 and 70, with one pixel of slack on
        // each side.
        EXPECT_GE(ink.left(), 19);
        EXPECT_GE(ink.top(), 9);
        EXPECT_LE(ink.right(), 221);
        EXPECT_LE(ink.bottom(), 71);
        if (c.mirror == 0 && c.alignment == 0) {
            plain = ink;
            EXPECT_LT(ink.left(), 30);
            EXPECT_GT(ink.width(), 60);
        } else {
            // Mirrored at the left, or aligned right: the text ends at the right edge.
            EXPECT_GT(ink.right(), 205);
            EXPECT_NEAR(ink.width(), plain.width(), 3);
        }
    }
}

TEST(TextKerning, CopyKeepsTheLayoutCacheButNotTheScale)
{
    FakeText t;
    t.text.text = "ab";
    t.text.kerning = 30;
    t.text.auxValue = 7;
    t.text.rect = CKD_RectW(0, 0, 400, 200);
    t.text.GetTextLayoutRect(nullptr);
    const std::unique_ptr<CKD_LayerObjBase> clone = t.text.Clone(1);
    const auto* copy = dynamic_cast<const CKD_LayerObject_TextKerning*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->typeCode, LAYEROBJ_TEXT);
    EXPECT_EQ(copy->kerning, 30);
    EXPECT_EQ(copy->auxValue, 7);
    EXPECT_EQ(copy->layoutRect, t.text.layoutRect);
    EXPECT_EQ(copy->fittedSize, t.text.fittedSize);
    // The scale of 0.1 stays behind and the clone reports 1.0. The cached layout still counts as
    // current, since staleness looks at box size, text and font, not at the scale.
    EXPECT_EQ(copy->GetTextScale(), 1.0);
    EXPECT_FALSE(copy->IsLayoutStale());
}

TEST(TextKerning, FilledAndTurnedTextGoesThroughTheColouredImage)
{
    CKD_LayerObject_TextKerning text;
    text.text = "Hello";
    SetFaceName(text.font, "Arial");
    text.rect = CKD_RectW(60, 60, 180, 100);
    text.alignment = 1;
    text.textFill.enable = 1;
    text.textFill.kind = CKD_GradientFill::Solid;
    // The low byte is the red part here, as the check for a red value above 200 confirms.
    text.textFill.startColor = 0xFF0000FF;
    text.textFill.endColor = 0xFF0000FF;

    QImage image = WhiteImage(240, 160);
    {
        QPainter painter(&image);
        EXPECT_TRUE(text.Draw(painter, 1, CKD_PointW(), CKD_RectW()));
    }
    // Glyph pixels lose their green; the filled ones keep their red.
    QRect ink;
    // InkBounds would miss these glyphs, because it looks for little red and they are filled with
    // red. Green separates them from the white ground instead.
    int reddest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGreen(image.pixel(x, y)) < 128) {
                ink |= QRect(x, y, 1, 1);
                reddest = std::max(reddest, qRed(image.pixel(x, y)));
            }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(reddest, 200);
    EXPECT_GT(ink.width(), ink.height());

    // A quarter turn clockwise stands the line up about the rectangle's centre (120, 80).
    const QPointF offset = QRectF(ink).center() - QPointF(120, 80);
    // Turned about (120, 80), the 120 units of width reach from y = 20 to y = 140, which the image
    // height of 160 can hold.
    text.angle = 90;
    QImage turned = WhiteImage(240, 160);
    {
        QPainter painter(&turned);
        EXPECT_TRUE(text.Draw(painter, 1, CKD_PointW(), CKD_RectW()));
    }
    QRect upright;
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x)
            if (qGreen(turned.pixel(x, y)) < 128)
                upright |= QRect(x, y, 1, 1);
    ASSERT_FALSE(upright.isEmpty());
    EXPECT_GT(upright.height(), upright.width());
    // With y pointing down, a clockwise quarter turn takes an offset (dx, dy) to (-dy, dx). Ink
    // centred 4 right of and 2 below the centre, at (124, 82), would move to (118, 84).
    EXPECT_NEAR(QRectF(upright).center().x(), 120 - offset.y(), 3);
    EXPECT_NEAR(QRectF(upright).center().y(), 80 + offset.x(), 3);
}
