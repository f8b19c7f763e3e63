// The text object draws its last text image again while nothing it was made
// from changed (a copy, which has no image of its own, draws the same), and its line images are the exact threshold of the drawn
// lines (real installed fonts).

#include "model/CQVX_LayerObject_Text.h"

#include "support/FakeTextMetrics.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Draws a two-line text, changes one thing the image depends on, and checks that drawing it again
// gives what a copy without an image gives. The second test paints a line straight onto a white
// canvas through the text object's own line writers and compares it, pixel by pixel, with the
// rendered tiles. Both tests start from Configure, which replaces the font and the content, so
// variations are set after it. Each case builds a new text object, so no drawn image carries over
// to the next.
constexpr double kZoom = 0.25;
constexpr COLORREF kColour = 0x00204080;

void Configure(CQVX_LayerObject_Text& text)
{
    text.font = GetDefaultGuiFont();
    SetFaceName(text.font, QStringLiteral("DejaVu Sans"));
    text.font.lfHeight = 99; // size 11
    text.autoFit = 0;
    // A scale of its own spares the text a page to take one from. At 0.5 the 1600 x 600 frame is
    // 800 x 300 layout units.
    text.SetTextScale(0.5);
    text.rect = CKD_RectW(0, 0, 1600, 600);
    text.text = QStringLiteral("Lake at dusk\nTwo lines");
}

// One difference between the first and second drawing. Zoom and colour are arguments of the
// drawing, not state of the object, so they are held beside the function and default to the first
// drawing's values.
struct Change {
    const char* name;
    std::function<void(CQVX_LayerObject_Text&)> apply;
    double zoom = kZoom;
    COLORREF colour = kColour;
};

TEST(TextImageReuse, AChangedTextDrawsAsItsCopyWould)
{
    // Static, so that a lambda without captures can name it and it outlives the text that points
    // to it.
    static const CFakeTextMetrics fakeMetrics;
    const Change changes[] = {
        {"nothing", [](CQVX_LayerObject_Text&) {}},
        {"text", [](CQVX_LayerObject_Text& t) { t.text = QStringLiteral("Lake at dawn\nTwo lines"); }},
        {"font height", [](CQVX_LayerObject_Text& t) { t.font.lfHeight = 126; }},
        {"face", [](CQVX_LayerObject_Text& t) { SetFaceName(t.font, QStringLiteral("DejaVu Serif")); }},
        {"weight", [](CQVX_LayerObject_Text& t) { t.font.lfWeight = FW_BOLD; }},
        {"italic", [](CQVX_LayerObject_Text& t) { t.font.lfItalic = 1; }},
        {"underline", [](CQVX_LayerObject_Text& t) { t.font.lfUnderline = 1; }},
        {"strike-out", [](CQVX_LayerObject_Text& t) { t.font.lfStrikeOut = 1; }},
        {"kerning", [](CQVX_LayerObject_Text& t) { t.kerning = 40; }},
        {"alignment", [](CQVX_LayerObject_Text& t) { t.alignment = 2; }},
        {"direction", [](CQVX_LayerObject_Text& t) { t.vertical = 1; }},
        {"equal spacing", [](CQVX_LayerObject_Text& t) { t.equalSpacing = 1; }},
        {"line kernings",
         [](CQVX_LayerObject_Text& t) {
             // Two values for two lines: a list matching the number of lines is kept, while
             // another length would be searched anew.
             t.equalSpacing = 1;
             t.lineKernings = {12, -4};
         }},
        {"frame of a fitted text",
         [](CQVX_LayerObject_Text& t) {
             // The frame decides the font size only when fitting is on. At scale 0.5 this one is
             // 600 x 250 layout units.
             t.autoFit = 1;
             t.rect = CKD_RectW(0, 0, 1200, 500);
         }},
        {"text scale", [](CQVX_LayerObject_Text& t) { t.SetTextScale(0.4); }},
        {"metrics", [](CQVX_LayerObject_Text& t) { t.SetTextMetrics(&fakeMetrics); }},
        {"zoom", [](CQVX_LayerObject_Text&) {}, 0.3},
        {"colour", [](CQVX_LayerObject_Text&) {}, kZoom, 0x000000FF},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        CQVX_LayerObject_Text drawn;
        Configure(drawn);
        int firstMargins[4] = {};
        // Gives the object an image to hold on to; without it the second drawing could not show a
        // stale one.
        const QImage first = drawn.RenderTextImage(kZoom, nullptr, kColour, firstMargins);
        ASSERT_FALSE(first.isNull());
        // Applied before the copy is made, so that both texts carry the change.
        change.apply(drawn);
        // A copy has all the drawn text's state, its layout included, but no
        // image of its own yet.
        const std::unique_ptr<CKD_LayerObjBase> copy = drawn.CreateNew();
        auto& fresh = static_cast<CQVX_LayerObject_Text&>(*copy);
        fresh.CopyFrom(&drawn, 0);
        fresh.SetTextScale(drawn.GetTextScale());
        // Starts at zero, so a reused image returned without its margins would differ from the
        // copy's.
        int margins[4] = {};
        const QImage again = drawn.RenderTextImage(change.zoom, nullptr, change.colour, margins);
        int freshMargins[4] = {};
        const QImage expected = fresh.RenderTextImage(change.zoom, nullptr, change.colour, freshMargins);
        ASSERT_FALSE(expected.isNull());
        EXPECT_TRUE(again == expected);
        EXPECT_TRUE(std::equal(margins, margins + 4, freshMargins));
        // A change without visible effect would pass the comparison above even with a stale image,
        // so the result must also differ from the first. The wrapper compares characters, not
        // pointers.
        if (QLatin1String(change.name) != QLatin1String("nothing")) {
            EXPECT_FALSE(again == first) << "the change shows";
        }
    }
}

// The line image the tiles must hold: the line written black on white as the
// text object writes it, and every pixel darker than middle grey.
QImage ReferenceLine(CQVX_LayerObject_Text& text, const QString& line, double renderScale, QSize size,
                     const RECT& cell)
{
    // The layout comes first because it supplies the height the font is made from.
    int layoutHeight = 0;
    text.GetTextLayoutRect(&layoutHeight);
    LOGFONTW drawing = text.GetLayoutFont(layoutHeight);
    drawing.lfUnderline = text.font.lfUnderline;
    drawing.lfStrikeOut = text.font.lfStrikeOut;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // The font is sized in layout units; the painter's scale turns them into pixels of the line
    // image.
    painter.scale(renderScale, renderScale);
    if (text.vertical)
        text.DrawVerticalLines(painter, renderScale, cell, drawing, 0, line);
    else
        text.DrawHorizontalLines(painter, renderScale, cell, drawing, 0, line);
    return image;
}

// The reference never receives the flags, so the tiles must match it whichever flags a case
// passes.
TEST(TextImageReuse, LineTilesAreTheThresholdOfTheWrittenLine)
{
    struct Case {
        const char16_t* line;
        const char* face;
        int vertical;
        int italic;
        int underline;
        int strikeOut;
        double renderScale;
        int flags;
    };
    const Case cases[] = {
        {u"Hg", "DejaVu Sans", 0, 0, 0, 0, 0.5, 3},
        {u"Summer by the lake", "DejaVu Sans", 0, 0, 0, 0, 0.5, 1},
        {u"Summer by the lake", "DejaVu Serif", 0, 1, 1, 0, 0.75, 2},
        {u"W.i.d.e  gaps", "DejaVu Sans", 0, 0, 0, 1, 1.3, 0},
        {u"x", "DejaVu Sans Mono", 0, 0, 1, 1, 0.37, 3},
        {u"\u3042\u30FC\u3002", "Noto Sans CJK JP", 1, 0, 0, 0, 0.5, 3},
        {u"\u3042\u3044", "Noto Sans CJK JP", 1, 1, 1, 1, 0.9, 1},
    };
    int partialBytes = 0;
    for (const Case& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        SCOPED_TRACE(line.toStdString() + " at " + std::to_string(c.renderScale));
        CQVX_LayerObject_Text text;
        Configure(text);
        // Has to follow Configure, which would put its own face back.
        SetFaceName(text.font, QString::fromLatin1(c.face));
        text.vertical = c.vertical;
        text.font.lfItalic = BYTE(c.italic);
        text.font.lfUnderline = BYTE(c.underline);
        text.font.lfStrikeOut = BYTE(c.strikeOut);
        text.text = line;

        std::vector<SLineTile> tiles;
        SIZE size{};
        RECT cell{};
        ASSERT_EQ(text.RenderLineImages(line, &tiles, &size, c.renderScale, &cell, c.flags, true), 1);
        // Size and cell come from the call above, so both images share one coordinate system.
        const QImage reference = ReferenceLine(text, line, c.renderScale, QSize(size.cx, size.cy), cell);
        int ink = 0, mismatches = 0;
        for (const SLineTile& tile : tiles) {
            for (int y = 0; y < tile.image.height(); ++y)
                for (int x = 0; x < tile.image.width(); ++x) {
                    // A tile's position is its offset in the whole line image: column 5 of a tile
                    // at x 32000 is column 32005. Grey 127 counts as ink, 128 does not.
                    const bool expected = qGray(reference.pixel(tile.x + x, tile.y + y)) < 128;
                    ink += expected;
                    mismatches += expected != (tile.image.pixelIndex(x, y) == 1);
                }
        }
        // Without ink, blank tiles would match a blank reference.
        EXPECT_GT(ink, 0);
        EXPECT_EQ(mismatches, 0);
        // Eight pixels share a byte: a width of 1001 leaves one pixel in the last byte, 1000
        // leaves none.
        partialBytes += size.cx % 8 != 0;
    }
    EXPECT_GT(partialBytes, 0) << "a partial last byte of a row is covered too";
}

} // namespace
