#include "service/CWZTLayerObject_Text.h"

#include "shared/TextLayout.h"

#include "support/FakeTextMetrics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A text object on the fake metrics: a size of s tenths is a cell of
// s x 96 / 720 pixels, a Latin character half a cell wide.
struct SObject {
    CFakeTextMetrics metrics;
    CWZTLayerObject_Text text;

    SObject(const QString& content, double width, double height, double left = 0.0, double top = 0.0)
    {
        text.SetTextMetrics(&metrics);
        text.Reset();
        text.rect = CKD_RectW(left, top, left + width, top + height);
        text.text = content;
    }
};

QImage ServiceTextLayoutMonoPage(int w, int h)
{
    QImage page(w, h, QImage::Format_Mono);
    page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    page.fill(0);
    return page;
}

} // namespace

TEST(ServiceTextLayout, FitsTheSizeIntoTheBox)
{
    struct Case {
        const char* what;
        QString text;
        double width, height;
        int equal, vertical;
        int tenths;
        double blockWidth, blockHeight;
    };
    const Case cases[] = {
        // 720: a 96-pixel cell, "AB" 96 wide.
        {"exact at 720", "AB", 96, 96, 0, 0, 720, 96, 96},
        // Too large at 720, too large still at 520: the floor takes 520.
        {"stepping down to the floor", "AB", 60, 60, 0, 0, 520, 68, 69},
        // Up by 200 while it fits, back to the last fit + 10, then by 10
        // until a side is reached: at 1500 "AB" is as wide as the box, 1490 stays.
        {"coarse then fine", "AB", 200, 210, 0, 0, 1490, 198, 199},
        {"exact on the way up", "AB", 200, 200, 0, 0, 1500, 200, 200},
        // Too large at 720, fits at 520: from there in steps of 10 (530
        // raised to the 540 floor) until 680 reaches the side.
        {"first try too large, then fine", "AB", 90, 90, 0, 0, 670, 88, 89},
        {"capped at 36000", "A", 100000, 100000, 0, 0, 36000, 2400, 4800},
        // Equal spacing looks at the height only and takes the box's width.
        {"equal spacing, horizontal", "ABCDEFGH", 100, 200, 1, 0, 1490, 100, 199},
        {"equal spacing, vertical", "AB", 200, 100, 1, 1, 2500, 199, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SObject o(c.text, c.width, c.height);
        o.text.equalSpacing = c.equal;
        o.text.vertical = c.vertical;
        int tenths = 0;
        const CKD_RectW block = o.text.CalcTextLayout(&tenths);
        EXPECT_EQ(tenths, c.tenths);
        EXPECT_EQ(block.Width(), c.blockWidth);
        EXPECT_EQ(block.Height(), c.blockHeight);
        EXPECT_EQ(o.text.fittedSize, c.tenths / 10);
    }
}

TEST(ServiceTextLayout, TheSizeIsFilledInOnceAndTheLayoutKept)
{
    SObject o(QStringLiteral("AB"), 200, 210);
    int tenths = 0;
    o.text.GetTextLayoutRect(&tenths);
    EXPECT_EQ(tenths, 1490);
    EXPECT_EQ(o.text.font.lfHeight, 149);
    EXPECT_DOUBLE_EQ(o.text.size, 1490 * 0.01 * 1.1111111111111112);
    EXPECT_FALSE(o.text.IsLayoutStale());
    int again = 0;
    o.text.GetTextLayoutRect(&again);
    EXPECT_EQ(again, 1490);
}

TEST(ServiceTextLayout, LinesAndColumnsAreMeasuredByTheirRules)
{
    SObject o(QStringLiteral("A\r\nB\n"), 300, 100);
    QStringList lines;
    EXPECT_EQ(o.text.SplitLines(o.text.text, lines, o.text.font), 3);
    EXPECT_EQ(lines.last(), QStringLiteral(" "));

    LOGFONTW font{};
    font.lfHeight = 20;
    struct Case {
        QString column;
        int italic;
        LONG width, height;
    };
    const Case cases[] = {
        {"A", 0, 12, 20},           // 10 + 2
        {"A", 1, 14, 20},           // 10 + 4
        {"(", 0, 24, 20},           // turned: measured by its height
        {"(", 1, 28, 20},
        {".", 0, 24, 20},           // raised
        {QString(QChar(0x3001)), 0, 24, 20},
        {"A(B", 0, 24, 60 + 2 * 3}, // the extra between characters only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        font.lfItalic = BYTE(c.italic);
        UINT cell = 0;
        const SIZE size = o.text.MeasureTextLine(font, c.column, c.column.size() > 1 ? 3 : 0, &cell);
        EXPECT_EQ(size.cx, c.width);
        EXPECT_EQ(size.cy, c.height);
        EXPECT_EQ(cell, 20u);
    }
}

TEST(ServiceTextLayout, LineSpacingFitsEachLineToTheBlock)
{
    // The block is 200 wide at a 99-pixel cell: "AB" (98) is spread up to it,
    // "ABCDEF" (294) is pulled in down to the -30 floor, "A" keeps 0.
    SObject o(QStringLiteral("AB\nABCDEF\nA"), 200, 300);
    o.text.equalSpacing = 1;
    int margins[4] = {};
    ASSERT_TRUE(o.text.FitLineSpacing(1.0, margins));
    int tenths = 0;
    const CKD_RectW block = o.text.GetTextLayoutRect(&tenths);
    const LONG cell = CWZTLayerObject_Text::PointSizeToPixels(tenths);
    EXPECT_EQ(margins[2], 200);
    EXPECT_EQ(margins[0], 40);
    EXPECT_EQ(margins[3], int(block.Height()));
    ASSERT_EQ(o.text.lineSpacings.size(), 3u);
    const int up = o.text.lineSpacings[0];
    EXPECT_GT(up, 0);
    EXPECT_EQ(2 * (cell / 2) + GetKerningExtra(up, cell), 200);
    EXPECT_EQ(o.text.lineSpacings[1], -30);
    EXPECT_EQ(o.text.lineSpacings[2], 0);
    EXPECT_EQ(o.text.kerning, 0);
}

TEST(ServiceTextLayout, BlockOriginFollowsTheAlignment)
{
    // 300 x 100 box: horizontal "AB" fits at 740, a 98 x 99 block.
    struct Case {
        int vertical, alignment;
        double left, top;
    };
    const Case cases[] = {
        {0, 0, 100, 50}, {0, 1, 201, 50}, {0, 2, 302, 50},
        // Vertical: two 69-pixel cells are too high even at the floor (520).
        {1, 0, 400 - 41, 50}, {1, 1, 400 - 41, 50}, {1, 2, 400 - 41, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertical << "/" << c.alignment);
        SObject o(QStringLiteral("AB"), 300, 100, 100, 50);
        o.text.vertical = c.vertical;
        o.text.alignment = c.alignment;
        QImage page = ServiceTextLayoutMonoPage(600, 300);
        QPainter painter(&page);
        double bounds[4] = {};
        ASSERT_TRUE(o.text.RenderTextToGraphics(painter, 1.0, 0, 0, bounds, 1.0));
        const CKD_RectW block = o.text.GetTextLayoutRect(nullptr);
        const double w = block.Width(), h = block.Height();
        double top = c.top;
        if (c.vertical && c.alignment == 1)
            top = 50 + (100 - h) / 2;
        else if (c.vertical && c.alignment == 2)
            top = 150 - h;
        EXPECT_DOUBLE_EQ(bounds[0], c.left - 0.2 * w);
        EXPECT_DOUBLE_EQ(bounds[1], top - 0.25 * h);
        EXPECT_DOUBLE_EQ(bounds[2], c.left + w + 0.2 * w);
        EXPECT_DOUBLE_EQ(bounds[3], top + h + 0.25 * h);
    }
}

TEST(ServiceTextLayout, DrawsInkInsideTheBoundsAndTurnedBoundsCoverTheTurn)
{
    SObject o(QStringLiteral("AB"), 200, 100);
    QImage page = ServiceTextLayoutMonoPage(400, 300);
    double bounds[4] = {};
    {
        QPainter painter(&page);
        painter.translate(100, 100);
        ASSERT_TRUE(o.text.RenderTextToGraphics(painter, 1.0, 0, 0, bounds, 1.0));
    }
    int ink = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            ink += page.pixelIndex(x, y);
    // Two glyph boxes of the fake, 49 x 99 each.
    EXPECT_EQ(ink, 2 * 49 * 99);

    o.text.angle = 90.0;
    double turned[4] = {};
    QImage second = ServiceTextLayoutMonoPage(400, 300);
    QPainter painter(&second);
    ASSERT_TRUE(o.text.RenderTextToGraphics(painter, 1.0, 0, 0, turned, 1.0));
    // The 98 x 99 block at the top left, a quarter turn about (100, 50).
    EXPECT_NEAR(turned[0], 51 - 0.2 * 99, 1e-6);
    EXPECT_NEAR(turned[2], 150 + 0.2 * 99, 1e-6);
    EXPECT_NEAR(turned[1], -50 - 0.25 * 98, 1e-6);
    EXPECT_NEAR(turned[3], 48 + 0.25 * 98, 1e-6);
}

TEST(ServiceTextLayout, LongLinesComeInStripsAndBands)
{
    SObject o(QString(1000, QLatin1Char('A')), 100000, 100);
    SLineStrips strips;
    SIZE size{};
    RECT ink{};
    int background = -1;
    ASSERT_TRUE(o.text.RenderTextStrips(o.text.text, 1.0, &strips, &size, true, &background, 1.0, &ink,
                                        CWZTLayerObject_Text::LINE_FIRST | CWZTLayerObject_Text::LINE_LAST));
    // 1000 characters of 49 pixels with 20 % on either side.
    EXPECT_EQ(size.cx, 49000 + 2 * 9800);
    EXPECT_EQ(background, 1);
    EXPECT_EQ(ink.left, 9800);
    ASSERT_EQ(strips.strips.size(), 3u);
    EXPECT_EQ(strips.strips[0].width(), 32000);
    EXPECT_EQ(strips.strips[1].width(), 32000);
    EXPECT_EQ(strips.strips[2].width(), size.cx - 64000);
    // Normalised: the margin is background (0), the glyphs ink (1).
    EXPECT_EQ(strips.strips[0].pixelIndex(0, 0), 0);
    EXPECT_EQ(strips.strips[0].pixelIndex(9800, ink.top + 1), 1);

    QImage tall(33000, 4000, QImage::Format_Mono);
    tall.fill(0);
    const SLineStrips cut = CutLineStrips(tall);
    EXPECT_EQ(cut.stripsPerBand, 2);
    EXPECT_EQ(cut.bandHeights, (std::vector<int>{2000, 2000}));
    EXPECT_EQ(cut.strips.size(), 4u);
    EXPECT_EQ(cut.strips[3].width(), 1000);

    EXPECT_FALSE(o.text.RenderTextStrips(QString(), 1.0, &strips, &size, true, &background, 1.0, &ink, 3));
}

TEST(ServiceTextLayout, EveryLineLiesInsideTheBoundsWhenTheBlockIsSmallerThanTheBox)
{
    struct Case {
        const char* what;
        int vertical;
        double width, height;
    };
    // Wide columns in a wide box and wide lines in a tall box: the block
    // takes a part of the box only.
    const Case cases[] = {
        {"vertical", 1, 500, 150},
        {"horizontal", 0, 100, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SObject o(QStringLiteral("AB\nCD\nEF"), c.width, c.height, 200, 200);
        o.text.vertical = c.vertical;
        QImage page = ServiceTextLayoutMonoPage(1000, 1000);
        double bounds[4] = {};
        {
            QPainter painter(&page);
            ASSERT_TRUE(o.text.RenderTextToGraphics(painter, 1.0, 0, 0, bounds, 1.0));
        }
        const CKD_RectW block = o.text.GetTextLayoutRect(nullptr);
        ASSERT_LT(c.vertical ? block.Width() : block.Height(), (c.vertical ? c.width : c.height) / 2);
        int inside = 0, total = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (page.pixelIndex(x, y) == 0)
                    continue;
                ++total;
                inside += x >= bounds[0] && x < bounds[2] && y >= bounds[1] && y < bounds[3];
            }
        }
        EXPECT_GT(total, 0);
        EXPECT_EQ(inside, total);
    }
}

// A page file can carry any spacing: the layout saturates instead of
// wrapping, and no line bitmap beyond the service's bound is made.
TEST(ServiceTextLayout, HugeSpacingsNeitherWrapNorAllocate)
{
    for (int vertical : {0, 1}) {
        for (int kerning : {1 << 30, -(1 << 30), kMaxTextSpacing}) {
            SCOPED_TRACE(testing::Message() << "vertical " << vertical << ", kerning " << kerning);
            SObject o(QStringLiteral("ABC\nD"), 200, 80);
            o.text.vertical = vertical;
            o.text.kerning = kerning;
            o.text.equalSpacing = 1;
            QImage page = ServiceTextLayoutMonoPage(200, 80);
            double bounds[4] = {};
            QPainter painter(&page);
            EXPECT_TRUE(o.text.RenderTextToGraphics(painter, 1.0, 0, 0, bounds, 1.0));
            for (int spacing : o.text.lineSpacings)
                EXPECT_LE(spacing, kMaxTextSpacing);
        }
    }

    SObject o(QString(10000, QLatin1Char('A')), 30000, 30000);
    o.text.vertical = 1;
    o.text.kerning = kMaxTextSpacing;
    SLineStrips strips;
    SIZE size{};
    EXPECT_FALSE(o.text.RenderTextStrips(o.text.text, 1.0, &strips, &size, true, nullptr, 2.0, nullptr,
                                         CWZTLayerObject_Text::LINE_FIRST | CWZTLayerObject_Text::LINE_LAST));
    EXPECT_TRUE(strips.strips.empty());
}
