/*
 * Draws small known pictures through the DIB and painter functions and reads single pixels back.
 * MakeBands supplies a buffer whose colours show both where a pixel came from and which way up it
 * landed, and Canvas supplies a white target on which untouched pixels stand out. Each painter
 * lives in an inner block, so painting has ended before the image is read.
 */
#include "shared/DrawingFunctions.h"

#include "platform/Geometry.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// 200 x 100: the top half in three bands (red x < 50, green, blue x >= 150),
// the bottom half black.
std::unique_ptr<CKD_DibBuffer> MakeBands()
{
    auto dib = std::make_unique<CKD_DibBuffer>();
    // The black half is never written: it relies on the new buffer holding zeros.
    EXPECT_TRUE(CreateDibBuffer(dib.get(), 200, 100, 24, 0, 0));
    for (int y = 0; y < 50; ++y) {
        BYTE* row = GetDibRow(dib.get(), y);
        // Pixels are stored blue, green, red, so offset 2 is the red byte.
        for (int x = 0; x < 200; ++x)
            row[x * 3 + (x < 50 ? 2 : x < 150 ? 1 : 0)] = 255;
    }
    return dib;
}

QImage Canvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    return canvas;
}

} // namespace

TEST(DrawingFunctions, RenderToDibBufferKeepsTheTopRowOnTop)
{
    // Static, because the lambda has no captures and can still reach it; the colour travels
    // through the user pointer instead.
    static RECT seen;
    const RECT area{10, 20, 14, 23};
    QColor red(Qt::red);
    auto dib = RenderToDibBuffer(nullptr, &area, [](QPainter* painter, RECT* a, void* user) {
        seen = *a;
        // The callback receives the area in the caller's coordinates but paints from 0,0: this
        // fills the top row of the 4 x 3 buffer, not a row at y = 20.
        painter->fillRect(QRect(0, 0, 4, 1), *static_cast<QColor*>(user));
    }, &red);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(seen, area);
    EXPECT_EQ(dib->header->bmi.biHeight, 3);
    EXPECT_EQ(dib->alpha, 0);
    EXPECT_EQ(GetDibPixel(dib.get(), 3, 0), RGB(255, 0, 0));
    // The top row is the last stored one; pixels not drawn stay zero.
    EXPECT_EQ(dib->bits[2 * 16 + 2], 255);
    BYTE alpha = 0;
    EXPECT_EQ(GetDibPixel(dib.get(), 0, 1, &alpha), 0u);
    EXPECT_EQ(alpha, 0);
    // Width 5 - 5 = 0 although the height is 4; one empty side is enough for a null result.
    const RECT empty{5, 5, 5, 9};
    EXPECT_EQ(RenderToDibBuffer(nullptr, &empty, nullptr, nullptr), nullptr);
}

TEST(DrawingFunctions, DrawDibInRectFitsOrFills)
{
    auto bands = MakeBands();
    const RECT target{0, 0, 100, 100};
    struct Probe {
        int x, y;
        QRgb colour;
    };
    struct Case {
        bool keepAspect;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // 100 x 50, centred: bands in rows 25..49, black in 50..74, white outside.
        {true, {{10, 35, qRgb(255, 0, 0)}, {50, 35, qRgb(0, 255, 0)}, {90, 35, qRgb(0, 0, 255)},
                {50, 65, qRgb(0, 0, 0)}, {50, 10, qRgb(255, 255, 255)}, {50, 90, qRgb(255, 255, 255)}}},
        // The middle 100 x 100 of the picture over the whole target: green on black.
        {false, {{3, 20, qRgb(0, 255, 0)}, {96, 20, qRgb(0, 255, 0)}, {50, 80, qRgb(0, 0, 0)}}},
    };
    for (const Case& c : cases) {
        QImage canvas = Canvas(100, 100);
        {
            QPainter painter(&canvas);
            DrawDibInRect(&painter, bands.get(), &target, c.keepAspect);
        }
        for (const Probe& p : c.probes)
            EXPECT_EQ(canvas.pixel(p.x, p.y), p.colour) << c.keepAspect << " at " << p.x << "," << p.y;
    }
}

TEST(DrawingFunctions, DrawBitmapToDCBlendsAtConstantStrength)
{
    QImage white(4, 4, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QImage canvas(4, 4, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        DrawBitmapToDC(&painter, white, POINT{1, 1}, SIZE{2, 2}, true);
    }
    // White over black gives 255 times the strength, so 100 means about 0.39. The flag switches
    // this on; without it the copy below is fully opaque.
    EXPECT_NEAR(qRed(canvas.pixel(1, 1)), 100, 1);
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(0, 0, 0));
    {
        QPainter painter(&canvas);
        DrawBitmapToDC(&painter, white, POINT{0, 0}, SIZE{1, 1}, false);
    }
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(DrawingFunctions, BackBufferDrawsInTargetCoordinates)
{
    QImage canvas = Canvas(20, 20);
    QImage background(12, 12, QImage::Format_ARGB32);
    background.fill(Qt::blue);
    const RECT rect{5, 5, 15, 15};
    {
        QPainter painter(&canvas);
        DrawWithBackBuffer(&painter, &rect, [](QPainter* p, RECT* work, QWidget*, void*) {
            // The work rectangle is the target grown by one pixel on each side, 12 x 12, which is
            // the size of the background image.
            EXPECT_EQ(*work, (RECT{4, 4, 16, 16}));
            p->fillRect(QRect(7, 8, 1, 1), Qt::red);
        }, nullptr, nullptr, &background);
    }
    EXPECT_EQ(canvas.pixel(7, 8), qRgb(255, 0, 0));
    // This pixel lies outside rect but inside the grown work area, so the background reaches it;
    // 3,3 is outside both.
    EXPECT_EQ(canvas.pixel(4, 4), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(255, 255, 255));
}

TEST(DrawingFunctions, BitmapFromHeaderAndBits)
{
    auto bands = MakeBands();
    const QImage image = CreateGdipBitmapFromDib(&bands->header->bmi, bands->bits.get(), bands->byteSize, false);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 90), qRgb(0, 0, 0));
    // 200 x 3 bytes make a row of 600, so the picture needs 60000 bytes; a size of 100 is refused.
    EXPECT_TRUE(CreateGdipBitmapFromDib(&bands->header->bmi, bands->bits.get(), 100, false).isNull());
}
