/*
 * Checks the helpers that tile a picture, turn its rows over, load a PNG resource and draw
 * outlined text. The expected pixels are computed from simple rules, so a misplaced row or column
 * shows up as a wrong colour. Bad input has to give a null or false result.
 */
#include "foundation/ImageResources.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A 3 × 2 source whose pixel (x, y from the top) has red = x and green = y.
CKD_DibBuffer Source()
{
    // Pixels are stored as blue, green, red and a fourth byte, so red is at offset 2 and green at
    // offset 1. The other two bytes keep the zeros from the buffer's creation.
    CKD_DibBuffer dib;
    CreateDibBuffer(&dib, 3, 2, 32, 0, 0);
    for (int y = 0; y < 2; ++y) {
        BYTE* row = GetDibRow(&dib, y);
        for (int x = 0; x < 3; ++x) {
            row[4 * x + 2] = BYTE(x);
            row[4 * x + 1] = BYTE(y);
        }
    }
    return dib;
}

int CountPixels(const QImage& image, QRgb colour)
{
    // Counts exact matches without regard to alpha. Edge pixels blended by smoothing match neither
    // colour, so callers compare with a modest threshold.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

TEST(ImageResources, TilingRepeatsTheSourceFromTheTopLeft)
{
    const CKD_DibBuffer source = Source();
    // The first size wraps in both directions, the second is smaller than the source and just
    // crops it. In the first, pixel (5, 3) must have red 5 % 3 = 2 and green 3 % 2 = 1.
    const struct {
        UINT width;
        UINT height;
    } sizes[] = {{7, 5}, {2, 1}};
    for (const auto& s : sizes) {
        auto tiled = CreateTiledImage(&source, s.width, s.height);
        ASSERT_TRUE(tiled);
        EXPECT_EQ(GetDibWidth(tiled.get()), int(s.width));
        EXPECT_EQ(GetDibHeight(tiled.get()), int(s.height));
        EXPECT_EQ(tiled->header->bmi.biSizeImage, s.width * s.height * 4);
        for (UINT y = 0; y < s.height; ++y) {
            for (UINT x = 0; x < s.width; ++x) {
                const COLORREF c = GetDibPixel(tiled.get(), int(x), int(y));
                EXPECT_EQ(GetRValue(c), x % 3) << x << "," << y;
                EXPECT_EQ(GetGValue(c), y % 2) << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(CreateTiledImage(nullptr, 4, 4));
    EXPECT_FALSE(CreateTiledImage(&source, 0, 4));
    CKD_DibBuffer rgb;
    // A 24-bit source is refused; tiling needs 32 bits per pixel.
    CreateDibBuffer(&rgb, 3, 2, 24, 0, 0);
    EXPECT_FALSE(CreateTiledImage(&rgb, 4, 4));
}

TEST(ImageResources, FlipRows32ReversesTheRows)
{
    // Two rows of two pixels, 8 bytes each. After the flip byte 0 comes from the old second row
    // (3) and byte 8 from the old first row (1).
    const BYTE bits[16] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
    auto flipped = FlipRows32(bits, 2, 2);
    ASSERT_TRUE(flipped);
    EXPECT_EQ(flipped[0], 3);
    EXPECT_EQ(flipped[8], 1);
    EXPECT_FALSE(FlipRows32(nullptr, 2, 2));
}

TEST(ImageResources, MissingPngResourceGivesNull)
{
    EXPECT_EQ(LoadPngResource(99999), nullptr);
}

TEST(ImageResources, OutlinedTextFillsOverItsOutline)
{
    // A pen of width 0 leaves the fill without an outline, and an unknown font family draws
    // nothing and returns false.
    const struct {
        const char* family;
        float pen;
        bool drawn;
        bool outline;
    } cases[] = {{"DejaVu Sans", 4.0f, true, true}, {"DejaVu Sans", 0.0f, true, false}, {"No Such Family 42", 4.0f, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        QImage image(200, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        EXPECT_EQ(DrawOutlinedTextPath(&painter, QStringLiteral("HH"), QString::fromLatin1(c.family), 48.0f,
                                       QRectF(0, 10, 200, 0), RGB(255, 0, 0), RGB(0, 0, 255), c.pen),
                  c.drawn);
        // Ends the painting before the pixels are read.
        painter.end();
        EXPECT_EQ(CountPixels(image, qRgb(255, 0, 0)) > 50, c.drawn);
        EXPECT_EQ(CountPixels(image, qRgb(0, 0, 255)) > 20, c.outline);
        // Centred on x = 100 with the top at y = 10.
        if (c.drawn) {
            // The bounds start at the opposite edges so that the first drawn pixel replaces them.
            int left = 200;
            int right = 0;
            int top = 80;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 200; ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                    }
            EXPECT_NEAR((left + right) / 2.0, 100, 4);
            EXPECT_GE(top, 10);
            EXPECT_LT(top, 30);
        }
    }
}
