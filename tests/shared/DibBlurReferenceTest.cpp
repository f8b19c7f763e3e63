// The running-sum blurs against the tap-by-tap sums they replace, kept here as
// the reference: random pictures of many widths and heights, 24 and 32 bits,
// radii 1 to 64, in one piece and spread over threads, with and without
// progress reports.

#include "shared/DibBlur.h"
#include "shared/DibImage.h"
#include "shared/FilterProgress.h"
#include "shared/LayerPixelEffects.h"

#include "platform/ParallelBands.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Taps {
    int first;
    int last;
};
// The window has radius + 1 places, both ends included. Radius 2 gives -1..1 and radius 64 gives
// -32..32, but an odd radius leans towards the lower index: radius 1 gives -1..0 and radius 3
// gives -2..1. Both reference blurs skip the centre, so with radius 1 the only tap left is the one
// before.
Taps TapsOf(int radius)
{
    const int n = radius + 1;
    return {-(n / 2), n - 1 - n / 2};
}

// Every tap of every pixel added one by one.
std::unique_ptr<CKD_DibBuffer> ReferenceBlurColor(const CKD_DibBuffer* source, int radius)
{
    // Starting from a clone keeps what the loops never write: fill bytes at the row ends and the
    // fourth byte of 32-bit pixels.
    auto result = CloneDibBuffer(source);
    const int bpp = GetDibBitCount(source) / 8;
    const Taps taps = TapsOf(radius);
    const int width = GetDibWidth(source);
    const int height = GetDibHeight(source);
    const std::size_t stride = std::size_t(GetDibStride(source));
    // The sideways pass writes into a copy of the source, so a pixel for which no tap counts keeps
    // its own colour.
    std::vector<BYTE> scratch(source->bits.get(), source->bits.get() + source->byteSize);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = source->bits.get() + y * stride;
        BYTE* target = scratch.data() + y * stride;
        for (int x = 0; x < width; ++x) {
            int sum[3] = {};
            int count = 0;
            for (int o = taps.first; o <= taps.last; ++o) {
                const int tx = x + o;
                // Taps outside the row are left out of the count as well as the sum, so colours at
                // an edge are averaged over fewer pixels. With radius 2 and x = 0 only the right
                // neighbour counts.
                if (o == 0 || tx < 0 || tx >= width)
                    continue;
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] += row[std::size_t(tx) * bpp + ch];
                ++count;
            }
            // No tap counts in a picture one pixel wide, or in column 0 at radius 1; the check
            // also prevents a division by zero.
            if (count > 0)
                for (int ch = 0; ch < 3; ++ch)
                    target[std::size_t(x) * bpp + ch] = BYTE(sum[ch] / count);
        }
    }
    // The second pass reads the averages of the first from scratch and writes elsewhere, so a
    // finished row never feeds a later one. The first pass has already cut its averages to whole
    // bytes, and a blur compared with this one has to cut at the same point: 5 / 2 is carried on
    // as 2.
    for (int y = 0; y < height; ++y) {
        BYTE* target = result->bits.get() + y * stride;
        for (int x = 0; x < width; ++x) {
            int sum[3] = {};
            int count = 0;
            for (int o = taps.first; o <= taps.last; ++o) {
                const int ty = y + o;
                if (o == 0 || ty < 0 || ty >= height)
                    continue;
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] += scratch[ty * stride + std::size_t(x) * bpp + ch];
                ++count;
            }
            for (int ch = 0; ch < 3; ++ch)
                target[std::size_t(x) * bpp + ch] =
                    count > 0 ? BYTE(sum[ch] / count) : scratch[y * stride + std::size_t(x) * bpp + ch];
        }
    }
    return result;
}

// Works on 32-bit pictures only, as it steps by 4 bytes per pixel without a stride and takes byte
// 3 as alpha. Unlike the colour blur it counts places outside the picture as transparent ones, so
// ink fades towards the edges. Colour bytes come from the clone unchanged.
std::unique_ptr<CKD_DibBuffer> ReferenceBlurAlpha(const CKD_DibBuffer* source, int radius)
{
    auto result = CloneDibBuffer(source);
    const Taps taps = TapsOf(radius);
    const int width = GetDibWidth(source);
    const int height = GetDibHeight(source);
    const BYTE* in = source->bits.get();
    // Sums and counts stay undivided between the passes, so the quotient is cut down only once, at
    // the end.
    std::vector<int> sums(std::size_t(width) * height);
    std::vector<int> counts(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            int count = 0;
            for (int o = taps.first; o <= taps.last; ++o) {
                const int tx = x + o;
                // A tap left of the row counts as transparent. One right of the row does so only
                // in the last stored row and is dropped in the others. With width 4, radius 2 and
                // x = 3, the tap at 4 makes the count 2 in the last row; elsewhere the count is 1.
                if (tx < 0 || (tx >= width && y == height - 1)) {
                    ++count;
                } else if (o != 0 && tx < width) {
                    sum += in[(std::size_t(y) * width + tx) * 4 + 3];
                    ++count;
                }
            }
            sums[std::size_t(y) * width + x] = sum;
            counts[std::size_t(y) * width + x] = count;
        }
    }
    BYTE* out = result->bits.get();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            int count = 0;
            for (int o = taps.first; o <= taps.last; ++o) {
                const int ty = y + o;
                // A row outside the picture adds one place, whatever the number of sideways taps,
                // whereas a row inside brings its whole count. With radius 2 an inner pixel
                // divides by 2 + 2 = 4, and one in the same column of stored row 0 by 1 + 2 = 3.
                if (ty < 0 || ty >= height) {
                    ++count;
                } else if (o != 0) {
                    sum += sums[std::size_t(ty) * width + x];
                    count += counts[std::size_t(ty) * width + x];
                }
            }
            // Radius 0 leaves only the skipped centre; the count is then 0 and the cloned alpha
            // stands.
            if (count != 0)
                out[(std::size_t(y) * width + x) * 4 + 3] = BYTE(sum / count);
        }
    }
    return result;
}

// Random bytes everywhere, fill bytes at the ends of rows included.
std::unique_ptr<CKD_DibBuffer> RandomDib(int width, int height, int bitCount, std::mt19937& random)
{
    auto dib = std::make_unique<CKD_DibBuffer>();
    EXPECT_TRUE(CreateDibBuffer(dib.get(), width, height, bitCount, 0, bitCount == 32 ? 1 : 0));
    std::uniform_int_distribution<int> byte(0, 255);
    // Runs of equal alpha and transparency, as in a rendered shape.
    for (DWORD i = 0; i < dib->byteSize; ++i)
        dib->bits[i] = BYTE(byte(random) < 64 ? 0 : byte(random));
    return dib;
}

// A null on either side counts as a difference, so a blur that returned nothing fails the test.
// The whole block is compared, fill bytes included.
bool SameBytes(const CKD_DibBuffer* a, const CKD_DibBuffer* b)
{
    return a && b && a->byteSize == b->byteSize && std::memcmp(a->bits.get(), b->bits.get(), a->byteSize) == 0;
}

struct DibBlurReferenceProgressLog {
    std::vector<unsigned> counts;
};

// Returning true at each report keeps the blur from being cancelled, so the log holds the full
// series.
bool DibBlurReferenceRecord(unsigned count, void* user)
{
    static_cast<DibBlurReferenceProgressLog*>(user)->counts.push_back(count);
    return true;
}

} // namespace

TEST(DibBlurReference, SmallPicturesOfEveryWidthAndRadius)
{
    std::mt19937 random(66);
    for (int bitCount : {24, 32})
        for (int width = 1; width <= 9; ++width)
            for (int height : {1, 2, 3, 7}) {
                // One picture serves all 64 radii. With at most 9 pixels a side, the larger
                // windows reach past both edges at once, and 24-bit widths such as 1 or 5 leave
                // fill bytes in the rows.
                const auto source = RandomDib(width, height, bitCount, random);
                for (int radius = 1; radius <= 64; ++radius) {
                    SCOPED_TRACE(testing::Message() << bitCount << " bits " << width << "x" << height << " radius "
                                                    << radius << " stride " << GetDibStride(source.get()));
                    EXPECT_TRUE(SameBytes(BoxBlurDibColor(source.get(), radius, nullptr, nullptr, false).get(),
                                          ReferenceBlurColor(source.get(), radius).get()));
                    if (bitCount == 32) {
                        EXPECT_TRUE(SameBytes(BoxBlurDib(source.get(), radius, nullptr, nullptr, false).get(),
                                              ReferenceBlurAlpha(source.get(), radius).get()));
                    }
                }
            }
}

TEST(DibBlurReference, LargerPicturesInBandsAndWithProgress)
{
    struct Case {
        int width, height, bitCount, radius;
        bool serial;
    };
    // Large enough that rows and columns go to several threads; odd sizes
    // leave fill bytes in the 24-bit rows.
    const Case cases[] = {
        {37, 23, 24, 5, false},    {37, 23, 32, 64, false},  {301, 450, 24, 1, false}, {301, 450, 32, 8, false},
        {513, 257, 32, 33, false}, {513, 257, 24, 64, false}, {640, 480, 32, 2, true},  {1, 900, 32, 9, false},
        {900, 1, 24, 17, false},
    };
    std::mt19937 random(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bitCount << " bits " << c.width << "x" << c.height << " radius "
                                        << c.radius);
        const auto source = RandomDib(c.width, c.height, c.bitCount, random);
        // The reference results are worked out once, because the continued flag may change the
        // reports but not the picture.
        const auto colourExpected = ReferenceBlurColor(source.get(), c.radius);
        const auto alphaExpected = c.bitCount == 32 ? ReferenceBlurAlpha(source.get(), c.radius) : nullptr;
        for (bool continued : {false, true}) {
            // The reports of a pass that steps once per row of both passes.
            DibBlurReferenceProgressLog expected;
            // The sideways and the row-to-row pass together make 2 * height steps: 900 for height
            // 450, with 450 / 50 = 9 as the third argument. Heights under 50 pass 0 there.
            FilterProgress rows(DibBlurReferenceRecord, &expected, c.height / 50, continued);
            for (int step = 0; step < 2 * c.height; ++step)
                rows.Step();
            rows.Finish();

            DibBlurReferenceProgressLog colourLog, alphaLog;
            std::unique_ptr<CKD_DibBuffer> colour, alpha;
            {
                // The scope object is held until the block ends and so spans both blurs; where
                // serial is false the pointer stays empty and no scope is opened.
                std::unique_ptr<CSerialPixelWorkScope> serial;
                if (c.serial)
                    serial = std::make_unique<CSerialPixelWorkScope>();
                colour = BoxBlurDibColor(source.get(), c.radius, DibBlurReferenceRecord, &colourLog, continued);
                alpha = BoxBlurDib(source.get(), c.radius, DibBlurReferenceRecord, &alphaLog, continued);
            }
            EXPECT_TRUE(SameBytes(colour.get(), colourExpected.get()));
            EXPECT_EQ(colourLog.counts, expected.counts);
            if (c.bitCount == 32) {
                EXPECT_TRUE(SameBytes(alpha.get(), alphaExpected.get()));
                EXPECT_EQ(alphaLog.counts, expected.counts);
            }
        }
        EXPECT_TRUE(SameBytes(BoxBlurDibColor(source.get(), c.radius, nullptr, nullptr, false).get(),
                              colourExpected.get()));
    }
}

TEST(DibBlurReference, ShadowBitmapsBlurAsTheirBottomUpRecords)
{
    // The shadow pass used to blur a bottom-up copy of its bitmap and turn it
    // back; blurring in place must give the same picture.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> byte(0, 255);
    struct Case {
        int width, height, radius;
    };
    const Case cases[] = {{1, 1, 1}, {5, 3, 2}, {9, 9, 64}, {40, 17, 7}, {333, 251, 8}, {700, 400, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " radius " << c.radius);
        QImage bitmap(c.width, c.height, QImage::Format_ARGB32);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                bitmap.setPixel(x, y, qRgba(byte(random), byte(random), byte(random), byte(random) < 80 ? 0 : 255));
        // The record is stored bottom row first, so stored order runs up the picture. The last
        // stored row, where taps past the right end count, is therefore the bitmap's top row, and
        // the longer side of an odd radius's window points down the picture. Blurring the bitmap
        // in place has to follow both.
        const auto record = QImageToDibBuffer(bitmap, 32, 1);
        const auto blurred = ReferenceBlurAlpha(record.get(), c.radius);
        const QImage expected = DibToQImage(blurred.get()).convertToFormat(QImage::Format_ARGB32);
        BlurLayerAlpha(bitmap, c.radius);
        EXPECT_EQ(bitmap, expected);
    }
}

TEST(DibBlurReference, InkBetweenEmptyMargins)
{
    // Shadow images are mostly transparent margins around the object's ink.
    struct Case {
        int width, height, radius;
        QRect ink; // stored rows, empty for none
    };
    // The ink touches the first stored row, the last one and the last column in turn, where taps
    // fall outside on different sides; the single pixel under radius 64 has a window wider than
    // the picture.
    const Case cases[] = {
        {60, 40, 3, QRect(20, 10, 15, 12)}, {60, 40, 8, QRect(0, 0, 60, 1)},   {60, 40, 8, QRect(0, 39, 60, 1)},
        {60, 40, 9, QRect(59, 0, 1, 40)},   {60, 40, 64, QRect(30, 20, 1, 1)}, {60, 40, 5, QRect()},
        {9, 9, 2, QRect(4, 4, 1, 1)},       {300, 200, 8, QRect(50, 30, 200, 140)},
        {301, 7, 1, QRect(120, 3, 40, 2)},
    };
    std::mt19937 random(12);
    std::uniform_int_distribution<int> byte(1, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " radius " << c.radius);
        auto source = std::make_unique<CKD_DibBuffer>();
        // The top byte 0 makes the margins transparent while their colour is not black, so a blur
        // that disturbs colour is noticed.
        ASSERT_TRUE(CreateDibBuffer(source.get(), c.width, c.height, 32, 0x00405060, 1));
        // bottom() and right() of a QRect are the last row and column inside it, hence <=. An
        // empty QRect() has a bottom() of -1, so the loop does not run and the picture stays
        // wholly transparent.
        for (int y = c.ink.top(); y <= c.ink.bottom(); ++y)
            for (int x = c.ink.left(); x <= c.ink.right(); ++x)
                source->bits[(std::size_t(y) * c.width + x) * 4 + 3] = BYTE(byte(random));
        EXPECT_TRUE(SameBytes(BoxBlurDib(source.get(), c.radius, nullptr, nullptr, false).get(),
                              ReferenceBlurAlpha(source.get(), c.radius).get()));
        // The same picture as a shadow bitmap, top row first.
        QImage bitmap = DibToQImage(source.get()).convertToFormat(QImage::Format_ARGB32);
        const QImage expected =
            DibToQImage(ReferenceBlurAlpha(source.get(), c.radius).get()).convertToFormat(QImage::Format_ARGB32);
        BlurLayerAlpha(bitmap, c.radius);
        EXPECT_EQ(bitmap, expected);
    }
}

TEST(DibBlurReference, SolidShapesWithSoftEdges)
{
    // Rendered shapes: solid inside (opaque or of a shadow colour's alpha),
    // antialiased at the rim, some running off the bitmap's edges, holding
    // holes and gaps, or with a lower part of a neighbouring alpha.
    struct Case {
        int width, height, radius;
        QRectF shape;
        bool ellipse;
        QRectF hole; // painted transparent, empty for none
        int alpha = 255;
        int lowerAlpha = -1; // the alpha of the shape's lower half, -1 for the same
    };
    const Case cases[] = {
        {120, 90, 8, QRectF(10.5, 9.3, 100, 70), true, QRectF()},
        {120, 90, 1, QRectF(10.5, 9.3, 100, 70), true, QRectF()},
        {64, 48, 3, QRectF(0, 0, 64, 48), false, QRectF()},
        {64, 48, 5, QRectF(-4.2, 20, 80, 40), false, QRectF(20, 30, 9, 30)},
        {97, 61, 12, QRectF(3, 2.5, 80, 58.5), true, QRectF(30, 20, 18.5, 12)},
        {40, 300, 20, QRectF(2.2, 5, 36, 290), false, QRectF(2, 100, 36, 1.5)},
        {50, 50, 64, QRectF(1, 1, 48, 48), true, QRectF()},
        {120, 90, 8, QRectF(10.5, 9.3, 100, 70), true, QRectF(), 128},
        {64, 48, 5, QRectF(-4.2, 20, 80, 40), false, QRectF(20, 30, 9, 30), 1},
        {97, 61, 6, QRectF(3, 2.5, 80, 58.5), false, QRectF(), 100, 101},
        {80, 80, 9, QRectF(5.5, 5.5, 70, 70), true, QRectF(), 255, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " radius " << c.radius);
        QImage bitmap(c.width, c.height, QImage::Format_ARGB32);
        bitmap.fill(Qt::transparent);
        {
            // The painter has to be destroyed before the bitmap is read, hence the inner block.
            QPainter painter(&bitmap);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            if (c.ellipse)
                path.addEllipse(c.shape);
            else
                path.addRect(c.shape);
            // Source mode replaces pixels instead of blending, so the lower half painted below
            // ends up with lowerAlpha itself rather than a mix of both alphas.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillPath(path, QColor(20, 40, 60, c.alpha));
            if (c.lowerAlpha >= 0) {
                const QRectF lower = c.shape.adjusted(0, c.shape.height() / 2, 0, 0);
                // The clip's top is rounded down to a whole pixel, so the two alphas meet at a row
                // boundary: a shape from 2.5 with height 58.5 has its middle at 31.75 and is
                // clipped from 31. The added margins keep the shape's own soft rim inside the
                // clip.
                painter.setClipRect(QRectF(lower.left() - 1, std::floor(lower.top()), lower.width() + 2,
                                           lower.height() + 1));
                painter.fillPath(path, QColor(20, 40, 60, c.lowerAlpha));
                painter.setClipping(false);
            }
            if (!c.hole.isEmpty()) {
                painter.setCompositionMode(QPainter::CompositionMode_Clear);
                painter.fillRect(c.hole, Qt::transparent);
            }
        }
        const auto record = QImageToDibBuffer(bitmap, 32, 1);
        const auto blurred = ReferenceBlurAlpha(record.get(), c.radius);
        EXPECT_TRUE(SameBytes(BoxBlurDib(record.get(), c.radius, nullptr, nullptr, false).get(), blurred.get()));
        const QImage expected = DibToQImage(blurred.get()).convertToFormat(QImage::Format_ARGB32);
        BlurLayerAlpha(bitmap, c.radius);
        EXPECT_EQ(bitmap, expected);
    }
}
