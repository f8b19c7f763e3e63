// Drawing of the page's text object: the text image, its placement, vertical
// columns (real installed fonts) and the equal-spacing kerning (fake metrics).

#include "model/CQVX_LayerObject_Text.h"
#include "model/CQVXLayerManager.h"

#include "shared/NumericUtils.h"

#include "support/FakeTextMetrics.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Half a layout unit per page coordinate: at zoom 0.25 the lines are drawn at
// their rendered size on editor pages.
constexpr double kTextObjectRenderingScale = 0.5;
constexpr double kTextObjectRenderingZoom = 0.25;

// The face at a size in points.
void UseFont(CQVX_LayerObject_Text& text, const char* face, int points)
{
    text.font = GetDefaultGuiFont();
    SetFaceName(text.font, QString::fromLatin1(face));
    text.font.lfHeight = points * 9;
    text.autoFit = 0;
    text.SetTextScale(kTextObjectRenderingScale);
}

// The bounds of the pixels whose alpha passes the threshold; empty when none.
QRect InkBounds(const QImage& image, int threshold = 128, const QRect& within = QRect())
{
    const QRect area = within.isNull() ? image.rect() : within;
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) >= threshold) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Ink on an opaque white canvas.
QRect DarkBounds(const QImage& image)
{
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage DrawOnWhite(CQVX_LayerObject_Text& text, int width, int height, bool* result = nullptr)
{
    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const bool drawn = text.Draw(painter, kTextObjectRenderingZoom, CKD_PointW(0, 0), CKD_RectW());
    if (result)
        *result = drawn;
    return canvas;
}

TEST(TextObjectRendering, TextImageHasMarginsAndItsAlphaIsTheCoverage)
{
    CQVX_LayerObject_Text text;
    UseFont(text, "DejaVu Sans", 30);
    text.text = QStringLiteral("Hg");
    const CKD_RectW laidOut = text.GetTextLayoutRect(nullptr);
    const int wd = RoundToInt(laidOut.Width() / kTextObjectRenderingScale * kTextObjectRenderingZoom), hd = RoundToInt(laidOut.Height() / kTextObjectRenderingScale * kTextObjectRenderingZoom);
    ASSERT_GT(wd, 20);

    int margins[4] = {};
    const COLORREF colour = RGB(0x12, 0x34, 0x56);
    const QImage image = text.RenderTextImage(kTextObjectRenderingZoom, nullptr, colour, margins);
    const int mx = RoundToInt(wd * 0.2), my = RoundToInt(hd * 0.25);
    EXPECT_EQ(margins[0], mx);
    EXPECT_EQ(margins[1], my);
    EXPECT_EQ(margins[2], wd);
    EXPECT_EQ(margins[3], hd);
    ASSERT_EQ(image.size(), QSize(wd + 2 * mx, hd + 2 * my));

    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_EQ(pixel & 0x00FFFFFFu, 0x123456u) << "every pixel takes the text colour";
            opaque += qAlpha(pixel) == 255;
        }
    EXPECT_GT(opaque, 20);
    const QRect ink = InkBounds(image, 1);
    EXPECT_GE(ink.left(), mx - 1) << "the side margins stay clear";
    EXPECT_LE(ink.right(), mx + wd);
    EXPECT_GE(ink.top(), my - 1);
}

TEST(TextObjectRendering, NothingIsDrawnWhileEditingOrForAnEmptyText)
{
    CQVX_LayerObject_Text text;
    UseFont(text, "DejaVu Sans", 9);
    text.rect = CKD_RectW(0, 0, 400, 200);
    bool drawn = true;
    EXPECT_TRUE(DarkBounds(DrawOnWhite(text, 120, 80, &drawn)).isNull());
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(text.RenderTextImage(kTextObjectRenderingZoom, nullptr, 0, nullptr).isNull());

    text.text = QStringLiteral("Hg");
    text.editing = 1;
    EXPECT_TRUE(DarkBounds(DrawOnWhite(text, 120, 80, &drawn)).isNull());
    EXPECT_TRUE(drawn);
    text.editing = 0;
    EXPECT_FALSE(DarkBounds(DrawOnWhite(text, 120, 80, &drawn)).isNull());
    EXPECT_TRUE(drawn);
}

TEST(TextObjectRendering, DescriptionMarkSitsInTheFramesCorner)
{
    CQVX_LayerObject_Text text;
    text.rect = CKD_RectW(40, 40, 400, 200);
    QImage canvas(120, 80, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        text.DrawTemplateFixedMark(painter, kTextObjectRenderingZoom, CKD_PointW(0, 0));
    }
    QRect mark;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != qRgb(255, 255, 255))
                mark |= QRect(x, y, 1, 1);
    ASSERT_FALSE(mark.isNull());
    EXPECT_GE(mark.left(), 10 + 6 - 1);
    EXPECT_GE(mark.top(), 10 + 6 - 1);
    EXPECT_LE(mark.right(), 10 + 6 + 18);
    EXPECT_LE(mark.bottom(), 10 + 6 + 18);
}

TEST(TextObjectRendering, AlignmentAndMirrorDecideTheEdgeTheTextTouches)
{
    // A frame of 200 x 40 device pixels at (20, 10), wider than the text.
    struct Case {
        int alignment;
        int mirror;
        bool touchesLeft;
    };
    const Case cases[] = {{0, 0, true}, {2, 0, false}, {0, 1, false}, {2, 1, true}};
    for (const Case& c : cases) {
        CQVX_LayerObject_Text text;
        UseFont(text, "DejaVu Sans", 5);
        text.text = QStringLiteral("HH");
        text.rect = CKD_RectW(80, 40, 880, 200);
        text.alignment = c.alignment;
        text.mirror = c.mirror;
        const QRect ink = DarkBounds(DrawOnWhite(text, 240, 70));
        ASSERT_FALSE(ink.isNull());
        if (c.touchesLeft) {
            EXPECT_LE(std::abs(ink.left() - 20), 3) << c.alignment << "/" << c.mirror << " " << ink.left();
        } else {
            EXPECT_LE(std::abs(ink.right() + 1 - 220), 3) << c.alignment << "/" << c.mirror << " " << ink.right();
        }
    }
}

TEST(TextObjectRendering, FirstVerticalLineIsTheRightmostColumn)
{
    CQVX_LayerObject_Text text;
    UseFont(text, "Noto Sans CJK JP", 12);
    text.vertical = 1;
    text.text = QString::fromUtf16(u"\u3042\n\u3042\u3042\u3042");
    const QImage image = text.RenderTextImage(kTextObjectRenderingZoom, nullptr, 0, nullptr);
    ASSERT_FALSE(image.isNull());
    const int middle = image.width() / 2;
    const QRect right = InkBounds(image, 128, QRect(middle, 0, image.width() - middle, image.height()));
    const QRect left = InkBounds(image, 128, QRect(0, 0, middle, image.height()));
    ASSERT_FALSE(right.isNull());
    ASSERT_FALSE(left.isNull());
    EXPECT_LT(right.height() * 2, left.height()) << "one character on the right, three on the left";
    EXPECT_LE(std::abs(right.top() - left.top()), 3) << "both columns start at the top";
}

TEST(TextObjectRendering, VerticalMarksAreTurnedOrMoved)
{
    const auto inkOf = [](const char16_t* content, int vertical) {
        CQVX_LayerObject_Text text;
        UseFont(text, "Noto Sans CJK JP", 18);
        text.vertical = vertical;
        text.text = QString::fromUtf16(content);
        return InkBounds(text.RenderTextImage(kTextObjectRenderingZoom, nullptr, 0, nullptr));
    };
    // The long-vowel mark is a bar along the line: across a column it stands upright.
    const QRect lying = inkOf(u"\u30FC", 0);
    const QRect standing = inkOf(u"\u30FC", 1);
    EXPECT_GT(lying.width(), 2 * lying.height());
    EXPECT_GT(standing.height(), 2 * standing.width());

    // The ideographic full stop sits low at the left of a horizontal cell; in a
    // column it is moved half a cell up and half a column to the right.
    CQVX_LayerObject_Text probe;
    UseFont(probe, "Noto Sans CJK JP", 18);
    probe.vertical = 1;
    probe.text = QString::fromUtf16(u"\u3042\u3002");
    int margins[4] = {};
    const QImage image = probe.RenderTextImage(kTextObjectRenderingZoom, nullptr, 0, margins);
    const int cellHeight = margins[3] / 2;
    const QRect stop = InkBounds(image, 128, QRect(0, margins[1] + cellHeight, image.width(), cellHeight / 2));
    ASSERT_FALSE(stop.isNull()) << "the stop shows in the upper half of its cell";
    EXPECT_GT(stop.center().x(), margins[0] + margins[2] / 2) << "and right of the column's middle";
}

TEST(TextObjectRendering, RenderRectFollowsAlignmentMirrorAndAngle)
{
    // The laid-out size (200 x 200 with the fake metrics: a font height of
    // 130 is an em of 160 layout units) counts as page coordinates, in a
    // frame of 1000 x 500.
    CFakeTextMetrics metrics;
    const auto renderRect = [&](int alignment, int mirror, double angle) {
        CQVX_LayerObject_Text text;
        text.SetTextMetrics(&metrics);
        text.SetTextScale(2.0);
        text.autoFit = 0;
        text.font.lfHeight = 130;
        text.text = QStringLiteral("AB");
        text.rect = CKD_RectW(0, 0, 1000, 500);
        text.alignment = alignment;
        text.mirror = mirror;
        text.angle = angle;
        return text.GetRenderRect();
    };
    EXPECT_EQ(renderRect(0, 0, 0.0), CKD_RectW(-40, -50, 240, 250));
    EXPECT_EQ(renderRect(2, 0, 0.0), CKD_RectW(760, -50, 1040, 250));
    // A mirrored, left-aligned text touches the right edge.
    EXPECT_EQ(renderRect(0, 1, 0.0), CKD_RectW(760, -50, 1040, 250));
    // Both mirrors: a half turn, not a flip.
    const CKD_RectW halfTurn = renderRect(0, 17, 0.0);
    EXPECT_NEAR(halfTurn.left, 760, 1e-6);
    EXPECT_NEAR(halfTurn.top, 250, 1e-6);
    // Mirror 1 at 30 degrees is a vertical flip turned by 150, which mirror 16 at 210 is too.
    const CKD_RectW a = renderRect(0, 1, 30.0), b = renderRect(0, 16, 210.0);
    EXPECT_NEAR(a.left, b.left, 1e-6);
    EXPECT_NEAR(a.top, b.top, 1e-6);
    EXPECT_NEAR(a.right, b.right, 1e-6);
    EXPECT_NEAR(a.bottom, b.bottom, 1e-6);
}

struct EqualSpacingFixture {
    EqualSpacingFixture(const QString& content, double frameWidth)
    {
        text.SetTextMetrics(&metrics);
        text.SetTextScale(1.5);
        text.text = content;
        text.equalSpacing = 1;
        text.rect = CKD_RectW(0, 0, frameWidth / 1.5, 300 / 1.5);
    }
    CFakeTextMetrics metrics;
    CQVX_LayerObject_Text text;
};

TEST(TextObjectRendering, EqualSpacingSearchesAKerningPerLine)
{
    // Fitted to a height of 300 for two lines; the text is as wide as the frame.
    EqualSpacingFixture f(QStringLiteral("ABCDEFGH\nAB\nC"), 2000);
    ASSERT_FALSE(f.text.RenderTextImage(1.0, nullptr, 0, nullptr).isNull());
    ASSERT_EQ(f.text.lineKernings.size(), 3u);
    EXPECT_GT(f.text.lineKernings[0], 0);
    EXPECT_GT(f.text.lineKernings[1], f.text.lineKernings[0]) << "the shorter line is spread further";
    EXPECT_EQ(f.text.lineKernings[2], 0) << "a single character is left alone";

    // Kept while the lines stay as many.
    f.text.lineKernings = {7, 8, 9};
    f.text.RenderTextImage(1.0, nullptr, 0, nullptr);
    EXPECT_EQ(f.text.lineKernings, (std::vector<int>{7, 8, 9}));
    f.text.lineKernings = {7};
    f.text.RenderTextImage(1.0, nullptr, 0, nullptr);
    EXPECT_EQ(f.text.lineKernings.size(), 3u);
}

TEST(TextObjectRendering, EqualSpacingEndsOnBlankLines)
{
    EqualSpacingFixture f(QStringLiteral("  \n"), 2000);
    ASSERT_FALSE(f.text.RenderTextImage(1.0, nullptr, 0, nullptr).isNull());
    ASSERT_EQ(f.text.lineKernings.size(), 2u);
    EXPECT_GT(f.text.lineKernings[0], 0) << "two blanks are spread like any two characters";
    EXPECT_EQ(f.text.lineKernings[1], 0);
}

TEST(TextObjectRendering, EqualSpacingNeverSqueezesBelowMinus30)
{
    EqualSpacingFixture f(QStringLiteral("ABCDEFGHIJKL"), 30);
    ASSERT_FALSE(f.text.RenderTextImage(1.0, nullptr, 0, nullptr).isNull());
    ASSERT_EQ(f.text.lineKernings.size(), 1u);
    EXPECT_EQ(f.text.lineKernings[0], -30);
}

TEST(TextObjectRendering, LinesWiderThanATileKeepTheirRow)
{
    // On a render copy lines are rendered at twice the zoom: a line of 1000
    // half-cell characters of a 40-unit cell (an em of 32, layout height 260) gives a line image of 56000
    // pixels, two tiles side by side, and text in both.
    CQVXLayerManager page;
    page.rendering.isCopy = 1;
    CFakeTextMetrics metrics;
    auto owned = std::make_unique<CQVX_LayerObject_Text>();
    CQVX_LayerObject_Text& text = *owned;
    text.SetTextMetrics(&metrics);
    text.SetTextScale(kTextObjectRenderingScale);
    text.autoFit = 0;
    text.font.lfHeight = 26;
    text.text = QString(1000, QChar(u'A'));
    ASSERT_GE(page.AddObject(std::move(owned)), 0);

    std::vector<SLineTile> tiles;
    SIZE size{};
    RECT glyph{};
    ASSERT_EQ(text.RenderLineImages(text.text, &tiles, &size, 2.0, &glyph, 3, true), 1);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(size.cx, 56000);
    EXPECT_EQ(tiles[1].x, 32000);
    EXPECT_EQ(tiles[1].y, 0);

    const QImage image = text.RenderTextImage(0.5, nullptr, 0, nullptr);
    ASSERT_FALSE(image.isNull());
    const QRect head = InkBounds(image, 128, QRect(0, 0, 8000, image.height()));
    const QRect tail = InkBounds(image, 128, QRect(image.width() - 8000, 0, 8000, image.height()));
    ASSERT_FALSE(head.isNull());
    ASSERT_FALSE(tail.isNull());
    EXPECT_EQ(head.top(), tail.top());
    EXPECT_EQ(head.bottom(), tail.bottom());
}

} // namespace

namespace {

// Pixels of some ink, 8-connected, counted as separate pieces.
int InkPieces(const QImage& image)
{
    const int w = image.width(), h = image.height();
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    int pieces = 0;
    std::vector<QPoint> stack;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[size_t(y0) * w + x0] || qAlpha(image.pixel(x0, y0)) == 0)
                continue;
            ++pieces;
            stack.assign(1, QPoint(x0, y0));
            seen[size_t(y0) * w + x0] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        if (x < 0 || y < 0 || x >= w || y >= h || seen[size_t(y) * w + x] ||
                            qAlpha(image.pixel(x, y)) == 0)
                            continue;
                        seen[size_t(y) * w + x] = 1;
                        stack.emplace_back(x, y);
                    }
            }
        }
    return pieces;
}

double Coverage(const QImage& image)
{
    double sum = 0.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum;
}

} // namespace

TEST(TextObjectRendering, SmallTextKeepsItsStrokesWhenShrunk)
{
    // At kTextObjectRenderingZoom the line images are drawn at their rendered size: the reference.
    // Shrunk to a tenth up to under a half, every stroke still leaves ink (the
    // letters do not fall apart into pieces) and the ink's area shrinks with
    // the square of the zoom, on editor pages and render copies alike.
    CQVXLayerManager renderCopy;
    renderCopy.rendering.isCopy = 1;
    for (CQVXLayerManager* page : {static_cast<CQVXLayerManager*>(nullptr), &renderCopy}) {
        CQVX_LayerObject_Text text;
        UseFont(text, "DejaVu Sans", 11);
        text.text = QStringLiteral("Summer 2024");
        text.owner = page;
        const QImage reference = text.RenderTextImage(kTextObjectRenderingZoom, nullptr, 0, nullptr).copy();
        ASSERT_FALSE(reference.isNull());
        const int pieces = InkPieces(reference);
        ASSERT_GE(pieces, 9) << "one piece to a letter";
        const double area = Coverage(reference);
        for (const double factor : {0.1, 0.16, 0.25, 0.4}) {
            SCOPED_TRACE(testing::Message() << (page ? "render copy" : "editor") << ", shrunk to " << factor);
            const QImage small = text.RenderTextImage(kTextObjectRenderingZoom * factor, nullptr, 0, nullptr);
            ASSERT_FALSE(small.isNull());
            EXPECT_LE(InkPieces(small), pieces);
            EXPECT_NEAR(Coverage(small) / (area * factor * factor), 1.0, 0.1);
        }
    }
}
