/*
 * Runs the colour conversions and the monotone, tone, sharpen and blur filters over tiny pictures
 * whose results can be worked out by hand. Grey pictures come from MakeGreyRow and are read back
 * through Reds, so one number per pixel stands for the whole colour. Progress goes through Record
 * into a ProgressLog, whose answer tells the filter to go on or to stop; a stopped filter returns
 * null.
 */
#include "shared/ColorFilterTables.h"
#include "shared/ColorFilters.h"
#include "shared/CQVXFilterData.h"
#include "shared/DibBlur.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// One row of 32-bit pixels with the given grey levels and alpha 0x40.
std::unique_ptr<CKD_DibBuffer> MakeGreyRow(const std::vector<BYTE>& levels)
{
    auto dib = std::make_unique<CKD_DibBuffer>();
    EXPECT_TRUE(CreateDibBuffer(dib.get(), int(levels.size()), 1, 32, 0x40000000, 1));
    // Only the first three bytes of each 4-byte pixel are set, so the alpha of 0x40 stays and a
    // filter that touches it is noticed.
    for (std::size_t i = 0; i < levels.size(); ++i)
        std::memset(dib->bits.get() + i * 4, levels[i], 3);
    return dib;
}

std::vector<BYTE> Reds(const CKD_DibBuffer* dib)
{
    std::vector<BYTE> reds;
    for (int x = 0; x < GetDibWidth(dib); ++x)
        reds.push_back(GetRValue(GetDibPixel(dib, x, 0)));
    return reds;
}

struct ProgressLog {
    std::vector<unsigned> counts;
    bool answer = true;
};

bool Record(unsigned count, void* user)
{
    auto* log = static_cast<ProgressLog*>(user);
    log->counts.push_back(count);
    return log->answer;
}

} // namespace

TEST(ColorFilterTables, HsvOfPrimariesAndGrey)
{
    struct Case {
        BYTE r, g, b;
        int h, s, v;
    };
    // Hue runs in degrees (green 120, blue 240), saturation and value go up to 255. Grey has no
    // hue of its own and is expected to give 0.
    for (const Case& c : {Case{255, 0, 0, 0, 255, 255}, Case{0, 255, 0, 120, 255, 255}, Case{0, 0, 255, 240, 255, 255},
                          Case{90, 90, 90, 0, 0, 90}, Case{255, 255, 0, 60, 255, 255}}) {
        // -1 lies outside the results expected here, so a component left unwritten is caught.
        int h = -1, s = -1, v = -1;
        ConvertRgbToHsv(c.r, c.g, c.b, &h, &s, &v);
        EXPECT_EQ(h, c.h) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(v, c.v);
        BYTE r = 0, g = 0, b = 0;
        ConvertHsvToRgb(h, s, v, &r, &g, &b);
        EXPECT_EQ(RGB(r, g, b), RGB(c.r, c.g, c.b));
    }
}

TEST(ColorFilters, MonotoneOfWhite)
{
    for (int bitCount : {24, 32}) {
        CKD_DibBuffer white;
        // The top byte 0x7F is kept as alpha only at 32 bits; a 24-bit pixel has no room for it
        // and reads back as 255.
        ASSERT_TRUE(CreateDibBuffer(&white, 4, 2, bitCount, 0x7FFFFFFF, 1));
        auto grey = ApplyMonotoneToDibCopy(kMonotoneGrey, &white);
        BYTE alpha = 0;
        EXPECT_EQ(GetDibPixel(grey.get(), 3, 1, &alpha), RGB(255, 255, 255));
        EXPECT_EQ(alpha, bitCount == 32 ? 0x7F : 255);
        ApplyMonotoneToDib(kMonotoneSepia, &white);
        EXPECT_EQ(GetDibPixel(&white, 0, 0, &alpha), RGB(255, 252, 213));
        EXPECT_EQ(alpha, bitCount == 32 ? 0x7F : 255);
    }
}

TEST(ColorFilters, ActiveRecordWithNeutralValuesGivesAnExactCopy)
{
    CQVXFilterData filter;
    filter.enabled = 1;
    filter.toning = 1; // active, but nothing this filter reads
    auto source = MakeGreyRow({0, 77, 128, 255});
    ProgressLog log;
    auto result = ApplyFilterToDib(source.get(), &filter, Record, &log);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->byteSize, source->byteSize);
    EXPECT_EQ(std::memcmp(result->bits.get(), source->bits.get(), source->byteSize), 0);
    // A run with nothing to change still reports, once, with 100.
    EXPECT_EQ(log.counts, std::vector<unsigned>{100});
}

TEST(ColorFilters, ToneAdjustmentsByHand)
{
    struct Case {
        const char* what;
        void (*set)(CKD_FilterData&);
        std::vector<BYTE> in;
        std::vector<BYTE> out;
    };
    // Results are rounded and held to 0..255: exposure takes 240 to 300, stored as 255; contrast
    // takes 0 to -32, stored as 0; gamma takes 64 to 127.75, stored as 128.
    const Case cases[] = {
        // (0.5 * 100 + 200) / 200 = 1.25 times
        {"exposure", [](CKD_FilterData& f) { f.exposure = 100; }, {0, 100, 200, 240}, {0, 125, 250, 255}},
        // 1.25 * (t - 128) + 128
        {"contrast", [](CKD_FilterData& f) { f.contrast = 100; }, {0, 100, 128, 200}, {0, 93, 128, 218}},
        // 255 * (i / 255) ^ (1 / 2)
        {"gamma", [](CKD_FilterData& f) { f.gamma = 2.0; }, {0, 64, 100, 255}, {0, 128, 160, 255}},
        // levels lower every channel
        {"levels", [](CKD_FilterData& f) { f.channelLevels = {10, 10, 10}; }, {0, 5, 100, 255}, {0, 0, 90, 245}},
    };
    for (const Case& c : cases) {
        CKD_FilterData filter;
        c.set(filter);
        auto source = MakeGreyRow(c.in);
        auto result = ApplyFilterToDib(source.get(), &filter, nullptr, nullptr);
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_EQ(Reds(result.get()), c.out) << c.what;
        BYTE alpha = 0;
        GetDibPixel(result.get(), 1, 0, &alpha);
        EXPECT_EQ(alpha, 0x40) << c.what;
    }
}

TEST(ColorFilters, CancelAtTheFirstReportGivesNull)
{
    CKD_DibBuffer image;
    ASSERT_TRUE(CreateDibBuffer(&image, 8, 8, 32, 0x80808080, 1));
    CKD_FilterData exposure;
    exposure.exposure = 10;
    struct Run {
        const char* what;
        // One signature for all the filters, so the loop can drive them alike; the sharpen and
        // blur entries ignore the filter record.
        std::unique_ptr<CKD_DibBuffer> (*run)(const CKD_DibBuffer*, const CKD_FilterData*, ProgressLog*);
    };
    const Run runs[] = {
        {"filter", [](const CKD_DibBuffer* d, const CKD_FilterData* f, ProgressLog* l) {
             return ApplyFilterToDib(d, f, Record, l);
         }},
        {"sharpen", [](const CKD_DibBuffer* d, const CKD_FilterData*, ProgressLog* l) {
             return SharpenDib(d, 50, Record, l, false);
         }},
        {"colour blur", [](const CKD_DibBuffer* d, const CKD_FilterData*, ProgressLog* l) {
             return BoxBlurDibColor(d, 2, Record, l, false);
         }},
        {"alpha blur", [](const CKD_DibBuffer* d, const CKD_FilterData*, ProgressLog* l) {
             return BoxBlurDib(d, 2, Record, l, true);
         }},
    };
    for (const Run& r : runs) {
        ProgressLog log;
        // The first report is answered with false, so a second entry in the log would mean that
        // the filter went on regardless.
        log.answer = false;
        EXPECT_EQ(r.run(&image, &exposure, &log), nullptr) << r.what;
        EXPECT_EQ(log.counts.size(), 1u) << r.what;
        // A fresh log answers true again, so the same filter now runs to its end.
        log = ProgressLog();
        EXPECT_NE(r.run(&image, &exposure, &log), nullptr) << r.what;
        ASSERT_FALSE(log.counts.empty());
        EXPECT_EQ(log.counts.back(), 100u) << r.what;
    }
}

TEST(ColorFilters, SharpenMovesInnerPixelsAndKeepsTheBorder)
{
    CKD_DibBuffer image;
    ASSERT_TRUE(CreateDibBuffer(&image, 3, 3, 24, RGB(50, 50, 50), 0));
    // At three bytes per pixel, offset 3 is the centre pixel. Its neighbours average 50, giving
    // 100 + (100 - 50) = 150.
    std::memset(GetDibRow(&image, 1) + 3, 100, 3);
    // amount 100: k = 256, so the centre moves by its whole difference to the mean.
    auto sharp = SharpenDib(&image, 100, nullptr, nullptr, false);
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(GetDibPixel(sharp.get(), 1, 1), RGB(150, 150, 150));
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 1}, {1, 2}})
        EXPECT_EQ(GetDibPixel(sharp.get(), x, y), RGB(50, 50, 50));
}

TEST(ColorFilters, BlurOfRadiusOneTakesTheNeighbourBefore)
{
    // Colour: each pixel becomes its left neighbour, then the one a stored row
    // before; pixels without such a neighbour keep their value.
    CKD_DibBuffer image;
    ASSERT_TRUE(CreateDibBuffer(&image, 3, 3, 32, 0, 1));
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 3; ++x) {
            // Rows are 3 * 4 = 12 bytes. Red encodes the stored position as 10 * row + x, so a
            // result names the pixel it came from, and a single alpha of 200 sits at stored (0,
            // 0).
            BYTE* p = image.bits.get() + row * 12 + x * 4;
            p[2] = BYTE(10 * row + x);
            p[3] = (row == 0 && x == 0) ? 200 : 0;
        }
    auto blurred = BoxBlurDibColor(&image, 1, nullptr, nullptr, false);
    ASSERT_NE(blurred, nullptr);
    auto storedRed = [](const CKD_DibBuffer* d, int row, int x) { return int(d->bits[row * 12 + x * 4 + 2]); };
    // Stored pixel (2, 2) goes one column back and one row back, which leads to 10 * 1 + 1 = 11.
    // In row 0 only the sideways step happens, in column 0 only the step between rows.
    EXPECT_EQ(storedRed(blurred.get(), 2, 2), 11);
    EXPECT_EQ(storedRed(blurred.get(), 0, 2), 1);
    EXPECT_EQ(storedRed(blurred.get(), 2, 0), 10);
    EXPECT_EQ(storedRed(blurred.get(), 0, 0), 0);

    // Alpha: taps before the picture count as transparent.
    auto shadow = BoxBlurDib(&image, 1, nullptr, nullptr, false);
    ASSERT_NE(shadow, nullptr);
    auto storedAlpha = [](const CKD_DibBuffer* d, int row, int x) { return int(d->bits[row * 12 + x * 4 + 3]); };
    // The 200 at (0, 0) moves one column and one row on. Pixel (0, 0) itself receives only taps
    // from outside and drops to 0, and red keeps its 22 because this blur writes alpha alone.
    EXPECT_EQ(storedAlpha(shadow.get(), 1, 1), 200);
    EXPECT_EQ(storedAlpha(shadow.get(), 0, 0), 0);
    EXPECT_EQ(storedAlpha(shadow.get(), 2, 2), 0);
    EXPECT_EQ(storedRed(shadow.get(), 2, 2), 22);
}
