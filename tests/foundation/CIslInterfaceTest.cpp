/*
 * Covers the image adjustment path from a filter record to changed pixels. One group of tests
 * inspects the list of stages that BuildAdjustmentChain and BuildToningChain derive from a record,
 * without touching an image. The other sends small 32-bit images through the channel mixer, the
 * colour adjustment, the conversion to and from the kit image, and the loader, then reads single
 * pixels back. Pixels are in blue, green, red, alpha order throughout, so index 2 is red and index
 * 3 is alpha.
 */
#include "foundation/CIslInterface.h"

#include "foundation/imagekit/KitColorChain.h"
#include "shared/CQVXFilterData.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Stages = std::vector<EKitStage>;

// A 32-bit image whose pixels are given top-left first as (B, G, R, A).
std::unique_ptr<CKD_DibBuffer> MakeDib(int width, int height, const std::vector<std::array<BYTE, 4>>& pixels)
{
    auto dib = std::make_unique<CKD_DibBuffer>();
    EXPECT_TRUE(CreateDibBuffer(dib.get(), width, height, 32, 0, 1));
    // The pixel list is repeated by the modulo, so one entry fills the image and a list as long as
    // a row makes all rows equal. The list must not be empty, or the modulo divides by zero.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(GetDibRow(dib.get(), y) + x * 4, pixels[std::size_t(y * width + x) % pixels.size()].data(), 4);
    dib->alpha = 1;
    return dib;
}

std::array<BYTE, 4> Pixel(const CKD_DibBuffer* dib, int x, int y)
{
    std::array<BYTE, 4> p{};
    std::memcpy(p.data(), GetDibRow(dib, y) + x * 4, 4);
    return p;
}

Stages Kinds(const std::vector<SKitStage>& chain)
{
    Stages kinds;
    for (const SKitStage& stage : chain)
        kinds.push_back(stage.kind);
    return kinds;
}

} // namespace

// Each row gives one output channel as percentages of red, green and blue, in that order. Swapping
// sets the red row to 0, 0, 100, which takes the blue 30, and the blue row to 100, 0, 0, which
// takes the red 90. A red row of -100 gives -90, which clamps to 0. Alpha 17 passes through in
// each case.
TEST(CIslInterface, ChannelMixerRows)
{
    const std::array<BYTE, 4> input{30, 60, 90, 17}; // blue, green, red, alpha
    struct Case {
        const char* name;
        TQVXChannelMix mix;
        std::array<BYTE, 4> expected;
    };
    TQVXChannelMix neutral;
    TQVXChannelMix mono;
    mono.monochrome = 1;
    TQVXChannelMix zeroRed;
    zeroRed.red = TQVXChannelMixRow::FromPercentages(-100, 0, 0);
    TQVXChannelMix swap;
    swap.red = TQVXChannelMixRow::FromPercentages(0, 0, 100);
    swap.blue = TQVXChannelMixRow::FromPercentages(100, 0, 0);
    const Case cases[] = {
        {"neutral rows leave pixels alone", neutral, input},
        {"default grey row", mono, {59, 59, 59, 17}}, // (90 + 60 + 30) x 33 / 100
        {"negative result clamps to 0", zeroRed, {30, 60, 0, 17}},
        {"red and blue swapped", swap, {90, 60, 30, 17}},
    };
    auto source = MakeDib(2, 2, {input});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Names are compared as pointers, which works because c refers to the array itself; just
        // the first, neutral case must report an inactive mixer.
        EXPECT_EQ(CIslInterface::IsChannelMixerActive(c.mix), c.name != cases[0].name);
        auto mixed = CIslInterface::ApplyChannelMixer(source.get(), c.mix);
        ASSERT_TRUE(mixed);
        EXPECT_EQ(Pixel(mixed.get(), 1, 1), c.expected);
    }
    // The mixer returns a new image and must leave its source as it was, since all cases share one
    // source.
    EXPECT_EQ(Pixel(source.get(), 0, 0), input);
}

TEST(CIslInterface, ChainStagesFollowTheRecord)
{
    // The expected chains all begin with these three stages and end with BackEnd. The first
    // optional stage therefore sits at index 3, which StageParameters relies on.
    const Stages head{EKitStage::Source, EKitStage::FrontEnd, EKitStage::ColorProfile};
    auto with = [&](Stages tail) {
        Stages all = head;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers; each one
        // changes a fresh default record.
        void (*set)(CQVXFilterData&);
        Stages expected;
    };
    const Case cases[] = {
        {"neutral, gamma 0", [](CQVXFilterData& f) { f.gamma = 0.0; }, with({EKitStage::BackEnd})},
        {"exposure", [](CQVXFilterData& f) { f.exposure = 20; }, with({EKitStage::ColorBalance, EKitStage::BackEnd})},
        {"level raising", [](CQVXFilterData& f) { f.channelOffsets[1] = 5; },
         with({EKitStage::ColorBalance, EKitStage::BackEnd})},
        {"hue", [](CQVXFilterData& f) { f.hue = 40; }, with({EKitStage::Hsv, EKitStage::BackEnd})},
        {"hue under toning", [](CQVXFilterData& f) { f.hue = 40; f.toning = 1; }, with({EKitStage::BackEnd})},
        {"everything", [](CQVXFilterData& f) { f.exposure = 1; f.luminance = 3; f.sharpness = -2; },
         with({EKitStage::ColorBalance, EKitStage::Hsv, EKitStage::Sharpen, EKitStage::BackEnd})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQVXFilterData filter;
        c.set(filter);
        const auto chain = BuildAdjustmentChain(filter);
        EXPECT_EQ(Kinds(chain), c.expected);
        // None of these records sets contrast or a usable gamma, so the last stage has no curve. A
        // gamma of 0 counts as no gamma here.
        EXPECT_FALSE(chain.back().hasCurve);
    }
}

TEST(CIslInterface, StageParameters)
{
    CQVXFilterData filter;
    filter.channelOffsets = {1, 0, 0};
    // A balance value is a percentage added to a gain of 1: 50 gives 1.5, 0 gives 1.0 and -50
    // gives 0.5. Exposure works alike, so 20 gives 1.2.
    filter.channelBalance = {50, 0, -50};
    filter.exposure = 20;
    filter.contrast = 30;
    filter.gamma = 1.8;
    auto chain = BuildAdjustmentChain(filter);
    ASSERT_EQ(chain[3].kind, EKitStage::ColorBalance);
    EXPECT_EQ(chain[3].channelGains, (std::array<double, 3>{1.5, 1.0, 0.5}));
    EXPECT_DOUBLE_EQ(chain[3].exposureGain, 1.2);
    EXPECT_TRUE(chain[3].exposureOn);
    EXPECT_TRUE(chain.back().hasCurve);
    EXPECT_DOUBLE_EQ(chain.back().gamma, 1.8);

    // The sign picks sharpening or softening and the strength keeps the magnitude, so both runs
    // expect 30.
    for (int sharpness : {30, -30}) {
        filter = CQVXFilterData();
        filter.sharpness = sharpness;
        chain = BuildAdjustmentChain(filter);
        ASSERT_EQ(chain[3].kind, EKitStage::Sharpen);
        EXPECT_EQ(chain[3].strength, 30);
        EXPECT_EQ(chain[3].sharpen, sharpness > 0);
    }

    // Starts from a new record, otherwise the sharpness of the last loop run would still be set.
    filter = CQVXFilterData();
    filter.toning = 1;
    chain = BuildToningChain(filter);
    ASSERT_EQ(chain[3].kind, EKitStage::Toning);
    // With just toning switched on, the default tone is middle grey, half of 255 in each channel.
    EXPECT_EQ(chain[3].toneColor, (std::array<double, 3>{127.5, 127.5, 127.5}));
}

TEST(CIslInterface, SharpenAndSoftenMoveAnEdgeOppositeWays)
{
    // A dark column beside a bright one: sharpening darkens the dark side,
    // softening brightens it.
    auto source = MakeDib(4, 3, {{50, 50, 50, 255}, {50, 50, 50, 255}, {200, 200, 200, 255}, {200, 200, 200, 255}});
    CQVXFilterData filter;
    filter.sharpness = 30;
    auto sharp = CIslInterface::ApplyColorAdjustment(source.get(), &filter);
    filter.sharpness = -30;
    auto soft = CIslInterface::ApplyColorAdjustment(source.get(), &filter);
    ASSERT_TRUE(sharp && soft);
    // Column 1 is the dark pixel next to the bright column 2, and row 1 has a row above and below
    // it. Column 0 has no bright pixel beside it, so sharpening must leave it at 50.
    EXPECT_LT(Pixel(sharp.get(), 1, 1)[0], 50);
    EXPECT_GT(Pixel(soft.get(), 1, 1)[0], 50);
    EXPECT_EQ(Pixel(sharp.get(), 0, 1)[0], 50);
}

TEST(CIslInterface, AdjustmentKeepsAlphaAndNeutralRecordKeepsPixels)
{
    auto source = MakeDib(3, 2, {{10, 20, 30, 0}, {40, 50, 60, 128}, {70, 80, 90, 255}});
    CQVXFilterData filter;
    auto same = CIslInterface::ApplyColorAdjustment(source.get(), &filter);
    ASSERT_TRUE(same);
    // Compares the whole buffer, alpha included: a default record still yields an image, but an
    // identical one.
    EXPECT_EQ(std::memcmp(same->bits.get(), source->bits.get(), source->byteSize), 0);

    // Exposure, toning, grey mixing and contrast are switched on together, so alpha has to survive
    // all of them, whether 0, 128 or 255.
    filter.exposure = 50;
    filter.toning = 1;
    filter.channelMix.monochrome = 1;
    filter.contrast = 40;
    auto changed = CIslInterface::ApplyColorAdjustment(source.get(), &filter);
    ASSERT_TRUE(changed);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(Pixel(changed.get(), x, 0)[3], Pixel(source.get(), x, 0)[3]);
    EXPECT_NE(Pixel(changed.get(), 2, 0), Pixel(source.get(), 2, 0));
}

TEST(CIslInterface, KitImageToDibRefusesAnotherSize)
{
    auto dib = MakeDib(2, 2, {{1, 2, 3, 4}});
    CKitImage image(3, 2);
    EXPECT_FALSE(CIslInterface::KitImageToDib(dib.get(), &image));
    // A refused copy must not have written part of the image into the buffer.
    EXPECT_EQ(Pixel(dib.get(), 0, 0), (std::array<BYTE, 4>{1, 2, 3, 4}));

    // Round trip keeps the top row on top.
    auto tall = MakeDib(1, 2, {{9, 9, 9, 9}, {1, 1, 1, 1}});
    auto kit = CIslInterface::DibToKitImage(tall.get());
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->Row(0)[0], 9);
    // The size check concerns buffers that already hold an image. An empty one is accepted and
    // receives the size of the kit image.
    CKD_DibBuffer empty;
    ASSERT_TRUE(CIslInterface::KitImageToDib(&empty, kit.get()));
    EXPECT_EQ(Pixel(&empty, 0, 1)[0], 1);
}

TEST(CIslInterface, LoadImageReducesDeepImagesAndFitsLimits)
{
    QTemporaryDir dir;
    QImage deep(30, 20, QImage::Format_RGBX64);
    deep.fill(QColor::fromRgba64(0xFFFF, 0x8000, 0x0000));
    const QString tiff = dir.filePath("deep.tif");
    ASSERT_TRUE(deep.save(tiff));

    int size[2] = {};
    // Limits of 0 mean no fitting, and the size array receives the 30 x 20 of the file. The 16-bit
    // channels are reduced to 8 bits: 0xFFFF becomes 255 and 0x8000 becomes 128.
    auto full = CIslInterface::LoadImage(tiff, 0, nullptr, size, 0, 0);
    ASSERT_TRUE(full);
    EXPECT_EQ(GetDibBitCount(full.get()), 32);
    EXPECT_EQ(size[0], 30);
    EXPECT_EQ(size[1], 20);
    EXPECT_EQ(Pixel(full.get(), 0, 0)[2], 255);
    EXPECT_EQ(Pixel(full.get(), 0, 0)[1], 128);

    struct Case {
        unsigned maxWidth, maxHeight;
        int width, height;
    };
    // Limits 10 and 1 give 10 x 6: the width sets the scale, 20 * 10 / 30 = 6.67 is cut to 6, and
    // the height may exceed its limit. Limits 5 and 100 leave 30 x 20 although the width is above
    // 5; here the height is within its limit.
    for (const Case& c : {Case{10, 1, 10, 6}, Case{5, 100, 30, 20}, Case{12, 12, 12, 8}}) {
        auto fitted = CIslInterface::LoadImage(tiff, 2, nullptr, nullptr, c.maxWidth, c.maxHeight);
        ASSERT_TRUE(fitted);
        EXPECT_EQ(GetDibWidth(fitted.get()), c.width);
        EXPECT_EQ(GetDibHeight(fitted.get()), c.height);
    }

    QImage square(40, 40, QImage::Format_RGB32);
    square.fill(Qt::gray);
    ASSERT_TRUE(square.save(dir.filePath("square.png")));
    // A square follows its width too: 40 x 40 becomes 8 x 8 despite the height limit of 4.
    auto fitted = CIslInterface::LoadImage(dir.filePath("square.png"), 0, nullptr, nullptr, 8, 4);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(GetDibWidth(fitted.get()), 8);
    EXPECT_EQ(GetDibHeight(fitted.get()), 8);

    EXPECT_FALSE(CIslInterface::LoadImage(dir.filePath("missing.png"), 1, nullptr, nullptr, 0, 0));
}
