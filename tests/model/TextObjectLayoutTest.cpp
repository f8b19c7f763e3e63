// Layout rules of the page's text object, measured with the fake metrics: a
// character up to U+2E7F is half a cell wide, a wider one a whole cell, and the
// cell is the font height.

#include "model/CQVX_LayerObject_Text.h"
#include "model/CQVXLayerManager.h"
#include "model/LengthUnits.h"

#include "model/CPageWhiteBase.h"

#include "shared/NumericUtils.h"

#include "support/FakeTextMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Records the font height of every line measured.
class CRecordingMetrics : public CFakeTextMetrics {
public:
    SIZE GetTextExtent(const LOGFONTW& font, const QString& line, int extra) const override
    {
        heights.push_back(int(font.lfHeight));
        return CFakeTextMetrics::GetTextExtent(font, line, extra);
    }
    mutable std::vector<int> heights;
};

// Two layout units per page coordinate, so that nothing needs a page.
constexpr double kScale = 2.0;

// The em (layout units at 800 dpi) of the size a layout height stands for:
// height / 90 points. The fake's cell adds a quarter of it, and "AB" is two
// half cells wide.
int EmOf(int layoutHeight) { return std::max(1, RoundToInt(std::max(layoutHeight, 10) / 90.0 * 800.0 / 72.0)); }
int CellOf(int layoutHeight) { return EmOf(layoutHeight) + EmOf(layoutHeight) / 4; }
int WidthOfAB(int layoutHeight) { return 2 * (CellOf(layoutHeight) / 2); }

struct TextFixture {
    explicit TextFixture(const QString& content, CKD_RectW layoutFrame = CKD_RectW(0, 0, 100000, 100000))
    {
        text.SetTextMetrics(&metrics);
        text.SetTextScale(kScale);
        text.text = content;
        text.rect = CKD_RectW(layoutFrame.left / kScale, layoutFrame.top / kScale, layoutFrame.right / kScale,
                              layoutFrame.bottom / kScale);
    }
    CRecordingMetrics metrics;
    CQVX_LayerObject_Text text;
};

TEST(TextObjectLayout, DefaultsAndCopies)
{
    CQVX_LayerObject_Text text;
    EXPECT_EQ(text.typeCode, LAYEROBJ_TEXT);
    EXPECT_EQ(text.fontSize, -1.0);
    EXPECT_EQ(text.autoFit, 1);
    EXPECT_EQ(text.font.lfHeight, 20);
    EXPECT_EQ(text.smoothingMode, 4);
    EXPECT_EQ(text.interpolationMode, 7);
    EXPECT_TRUE(text.CanFitToFrame());

    text.text = QStringLiteral("A");
    text.fontSize = 12.5;
    text.kerningLength = 3.5;
    text.editing = 1;
    text.locked = 1;
    text.description = 1;
    text.autoLayout = 1;
    text.equalSpacing = 1;
    text.lineKernings = {4, -2};
    text.fontSubstituted = 1;
    text.sizeBelowMinimum = 1;
    const auto copy = text.Clone(1);
    const auto* clone = dynamic_cast<const CQVX_LayerObject_Text*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->text, QStringLiteral("A"));
    EXPECT_EQ(clone->fontSize, 12.5);
    EXPECT_EQ(clone->kerningLength, 3.5);
    EXPECT_EQ(clone->editing, 0) << "the editor's flag belongs to the object it edits";
    EXPECT_EQ(clone->locked + clone->description + clone->autoLayout + clone->equalSpacing, 4);
    EXPECT_EQ(clone->lineKernings, (std::vector<int>{4, -2}));
    EXPECT_EQ(clone->fontSubstituted + clone->sizeBelowMinimum, 2);

    text.Reset();
    EXPECT_EQ(text.fontSize, -1.0);
    EXPECT_EQ(text.equalSpacing, 0);
    EXPECT_EQ(text.interpolationMode, 7);
    EXPECT_EQ(text.lineKernings, (std::vector<int>{4, -2})) << "Reset leaves the per-line cache alone";
}

TEST(TextObjectLayout, FixedSizeLinesAndKerning)
{
    // Size 10: font height 90, layout height 900, an em of 10 points (111
    // layout units); kerning 100 adds RoundToInt(100 x 111 x 0.002) = 22 after
    // every character but the last.
    TextFixture f(QStringLiteral("AB"));
    f.text.autoFit = 0;
    f.text.font.lfHeight = 90;
    f.text.kerning = 100;
    int height = 0;
    CKD_RectW laidOut = f.text.LayoutText(&height, false);
    EXPECT_EQ(height, 900);
    EXPECT_EQ(EmOf(900), 111);
    EXPECT_EQ(laidOut, CKD_RectW(0, 0, 69 + 22 + 69, 138));
    EXPECT_EQ(f.metrics.heights.back(), -111) << "measured at the em of the size";

    struct Case {
        const char* text;
        CKD_RectW expected;
    };
    // Font height 130: an em of 160, a cell of 200, half-width characters 100.
    const Case cases[] = {
        {"A\r\nB\n", CKD_RectW(0, 0, 100, 600)}, // A, B and a final blank line
        {"\n\n", CKD_RectW(0, 0, 100, 600)},     // three blank lines
        {"AB\nABCD", CKD_RectW(0, 0, 400, 400)},
    };
    for (const Case& c : cases) {
        TextFixture g(QString::fromUtf8(c.text));
        g.text.autoFit = 0;
        g.text.font.lfHeight = 130;
        EXPECT_EQ(g.text.LayoutText(nullptr, false), c.expected) << c.text;
    }
}

TEST(TextObjectLayout, FitSearchBoundsAndResult)
{
    // "AB" at layout height h is WidthOfAB(h) wide and CellOf(h) high.
    struct Case {
        const char* text;
        double frameWidth, frameHeight;
        bool noMinimum;
        int layoutHeight; // reported
        int fitted;       // cached font height
    };
    const Case cases[] = {
        {"AB", 1e7, 1e7, false, 36000, 3600},                          // far larger than the text: size 400
        {"AB", 50, 50, false, 540, 54},                                // too small: stays at size 6
        {"AB", 1, 1, true, 10, 0},                                     // no minimum: ends at 0, font at 10
        {"AB", double(WidthOfAB(1010)), double(CellOf(1010)), false, 1010, 101}, // exactly the frame's size
        {"AB", double(WidthOfAB(1350) + 1), 1e7, false, 1350, 135},    // the last height that fitted
        {" ", 1e7, 1e7, true, 36000, 3600},                            // a blank text ends like any other
        {"\n", 1e7, 1, true, 10, 0},                                   // so do blank lines in no room at all
    };
    for (const Case& c : cases) {
        TextFixture f(QString::fromUtf8(c.text), CKD_RectW(0, 0, c.frameWidth, c.frameHeight));
        int height = 0;
        f.text.LayoutText(&height, c.noMinimum);
        EXPECT_EQ(height, c.layoutHeight) << c.text << " " << c.frameWidth;
        EXPECT_EQ(f.text.fittedSize, c.fitted) << c.text << " " << c.frameWidth;
        for (int measured : f.metrics.heights)
            EXPECT_LE(measured, -EmOf(10)) << "no font below layout height 10";
    }
}

TEST(TextObjectLayout, FitSearchStepsBy200ThenBy10)
{
    TextFixture f(QStringLiteral("AB"), CKD_RectW(0, 0, WidthOfAB(1350) + 1, 1e7));
    f.text.LayoutText(nullptr, false);
    std::vector<int> expected;
    for (int h : {540, 740, 940, 1140, 1340, 1540, 1350, 1360})
        expected.push_back(-EmOf(h));
    EXPECT_EQ(f.metrics.heights, expected);
}

TEST(TextObjectLayout, FittedSizeIsWrittenBackOnce)
{
    TextFixture f(QStringLiteral("AB"), CKD_RectW(0, 0, WidthOfAB(1350) + 1, 1e7));
    int height = 0;
    const CKD_RectW laidOut = f.text.GetTextLayoutRect(&height);
    EXPECT_EQ(height, 1350);
    EXPECT_EQ(laidOut, CKD_RectW(0, 0, WidthOfAB(1350), CellOf(1350)));
    EXPECT_NEAR(f.text.fontSize, 15.0, 1e-9);
    EXPECT_EQ(RoundToInt(f.text.fontSize), 15);
    EXPECT_EQ(f.text.font.lfHeight, 135);

    // A size that is known stays, whatever the next layout finds.
    f.text.rect.right /= 2;
    f.text.GetTextLayoutRect(&height);
    EXPECT_LT(height, 1350);
    EXPECT_NEAR(f.text.fontSize, 15.0, 1e-9);
}

TEST(TextObjectLayout, FixedSizeTextKeepsItsHeightWhenTheSizeIsWrittenBack)
{
    TextFixture f(QStringLiteral("AB"));
    f.text.autoFit = 0;
    f.text.font.lfHeight = 90;
    int height = 0;
    f.text.GetTextLayoutRect(&height);
    EXPECT_EQ(height, 900);
    EXPECT_EQ(f.text.font.lfHeight, 90);
    EXPECT_NEAR(f.text.fontSize, 10.0, 1e-9);
    // The cached answer is the same as the fresh one.
    f.text.GetTextLayoutRect(&height);
    EXPECT_EQ(height, 900);
}

TEST(TextObjectLayout, EmptyTextHasNoLayout)
{
    TextFixture f{QString()};
    int height = -7;
    EXPECT_EQ(f.text.LayoutText(&height, false), CKD_RectW());
    EXPECT_EQ(height, -7);
    f.text.GetTextLayoutRect(nullptr);
    EXPECT_EQ(f.text.fontSize, -1.0) << "no size to write back";
    const CKD_RectW frame = f.text.rect;
    f.text.FitFrameToText();
    EXPECT_EQ(f.text.rect, frame);
}

TEST(TextObjectLayout, VerticalColumnsCountTurnedMarksByTheirHeight)
{
    LOGFONTW font = GetDefaultGuiFont();
    font.lfHeight = 100;
    CFakeTextMetrics metrics;
    CQVX_LayerObject_Text text;
    text.SetTextMetrics(&metrics);
    struct Case {
        const char16_t* column;
        LONG width;
    };
    const Case cases[] = {
        {u"aa", 60},            // 50 + 20 %
        {u"(a", 120},           // the turned bracket counts its height, 100
        {u"\u3002a", 120},      // so does the moved full stop
        {u"\u30FC\u3042", 120}, // long-vowel mark and a full-width character
    };
    for (const Case& c : cases) {
        UINT last = 0;
        const SIZE column = text.MeasureTextLine(font, QString::fromUtf16(c.column), 8, &last);
        EXPECT_EQ(column.cx, c.width) << QString::fromUtf16(c.column).toStdString();
        EXPECT_EQ(column.cy, 208);
        EXPECT_EQ(last, 100u);
    }
}

TEST(TextObjectLayout, FitFrameToTextKeepsTheAnchor)
{
    // "AB" at font height 21 (an em of 26, a cell of 32) lays out 32 x 32, a
    // frame of 16 x 16.
    struct Case {
        int alignment;
        double angle;
        CKD_RectW expected;
    };
    const Case cases[] = {
        {0, 0.0, {0, 0, 16, 16}},
        {1, 0.0, {142, 92, 158, 108}},
        {2, 0.0, {284, 184, 300, 200}},
        // Turned a quarter: the top-left corner as seen on the page stays at (250, -50).
        {0, 90.0, {234, -50, 250, -34}},
        {1, 90.0, {142, 92, 158, 108}},
    };
    for (const Case& c : cases) {
        TextFixture f(QStringLiteral("AB"));
        f.text.rect = CKD_RectW(0, 0, 300, 200);
        f.text.font.lfHeight = 21;
        f.text.alignment = c.alignment;
        f.text.angle = c.angle;
        f.text.FitFrameToText();
        EXPECT_NEAR(f.text.rect.left, c.expected.left, 1e-6) << c.alignment << " " << c.angle;
        EXPECT_NEAR(f.text.rect.top, c.expected.top, 1e-6) << c.alignment << " " << c.angle;
        EXPECT_NEAR(f.text.rect.right, c.expected.right, 1e-6) << c.alignment << " " << c.angle;
        EXPECT_NEAR(f.text.rect.bottom, c.expected.bottom, 1e-6) << c.alignment << " " << c.angle;
        EXPECT_EQ(f.text.font.lfHeight, 21);
        EXPECT_EQ(f.text.autoFit, 1) << "the text is fitted to its new frame again";
    }
}

TEST(TextObjectLayout, EqualSpacingFitsByTheOtherDirectionOnly)
{
    // A frame far too narrow for the text: with equal spacing only the height
    // decides the size, and the layout takes the frame's width.
    TextFixture f(QStringLiteral("ABCDEFGH"), CKD_RectW(0, 0, 300, CellOf(1000) + 1));
    f.text.equalSpacing = 1;
    int height = 0;
    const CKD_RectW laidOut = f.text.LayoutText(&height, false);
    EXPECT_EQ(height, 1000);
    EXPECT_EQ(laidOut, CKD_RectW(0, 0, 300, CellOf(1000)));
}

TEST(TextObjectLayout, TextScaleComesFromThePage)
{
    // Layout units are pixels at 800 dpi; pages that are not render copies
    // hold thousandths of their unit.
    struct Case {
        int unit;
        int renderCopy;
        double scale;
    };
    const Case cases[] = {
        {QVXUNIT_PIXEL, 1, 1.0},
        {QVXUNIT_PIXEL, 0, 0.001},
        {QVXUNIT_MILLIMETER, 0, 800 / 25.4 * 0.001},
        {QVXUNIT_INCH, 1, 800.0},
    };
    for (const Case& c : cases) {
        CPageWhiteBase base;
        base.dpi = 300;
        CQVXLayerManager page;
        page.SetPageSpec(&base);
        page.SetUnit(c.unit, 800);
        page.rendering.isCopy = c.renderCopy;
        auto owned = std::make_unique<CQVX_LayerObject_Text>();
        CQVX_LayerObject_Text* text = owned.get();
        ASSERT_GE(page.AddObject(std::move(owned)), 0);
        EXPECT_NEAR(text->GetTextScale(), c.scale, c.scale * 1e-9) << c.unit << "/" << c.renderCopy;
        text->SetTextScale(3.0);
        EXPECT_EQ(text->GetTextScale(), 3.0) << "a scale of its own wins";
    }
}

} // namespace
