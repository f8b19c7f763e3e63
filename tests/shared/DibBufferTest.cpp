/*
 * Checks the bitmap record and the functions that work on it, mostly with small pictures whose
 * colours tell where each pixel came from. The tests build a record, put it through an operation
 * such as a copy, crop, turn, resize or threshold, and read the result back through GetDibPixel,
 * which counts rows from the top however they are stored. Where storage itself matters they look
 * at raw bytes, stride and the sign of the height. Reaching the bytes through a const record
 * counts as reading, through a mutable one as writing, and the stamp and sharing tests depend on
 * that difference.
 */
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"
#include "shared/DibOperations.h"

#include "platform/PaintModes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A picture whose every pixel tells its own position: red = x, green = y.
std::unique_ptr<CKD_DibBuffer> MakeGradient(int width, int height, int bitCount)
{
    // The fill colour 0 leaves blue at 0, and the alpha argument 0 sets the fourth byte of 32-bit
    // pixels to 255. Coordinates are stored in single bytes, so a side must not exceed 256 or
    // positions would repeat.
    auto dib = std::make_unique<CKD_DibBuffer>();
    EXPECT_TRUE(CreateDibBuffer(dib.get(), width, height, bitCount, 0, 0));
    for (int y = 0; y < height; ++y) {
        BYTE* row = GetDibRow(dib.get(), y);
        for (int x = 0; x < width; ++x) {
            // Pixels lie in memory as blue, green, red. At 24 bits pixel x = 3 starts at byte 9,
            // so its green is byte 10 and its red byte 11.
            row[x * (bitCount / 8) + 2] = BYTE(x);
            row[x * (bitCount / 8) + 1] = BYTE(y);
        }
    }
    return dib;
}

} // namespace

TEST(DibBuffer, CreateFillsBytesInMemoryOrder)
{
    struct Case {
        int bitCount;
        int alpha;
        std::vector<BYTE> pixel;
    };
    const COLORREF color = 0x00112233; // red 0x33, green 0x22, blue 0x11, top byte 0
    // With alpha 1 the top byte of the colour, here 0, becomes the fourth byte; with alpha 0 that
    // byte is 0xFF whatever the colour says. A 24-bit pixel has no fourth byte to fill.
    for (const Case& c : {Case{32, 1, {0x11, 0x22, 0x33, 0x00}}, Case{32, 0, {0x11, 0x22, 0x33, 0xFF}},
                          Case{24, 0, {0x11, 0x22, 0x33}}}) {
        CKD_DibBuffer dib;
        ASSERT_TRUE(CreateDibBuffer(&dib, 3, 2, c.bitCount, color, c.alpha));
        // DIB rows are padded to four bytes: three 24-bit pixels take 9 bytes of a 12-byte row.
        // Rows must therefore be stepped by the stride, not by width times pixel size.
        const int stride = GetDibStride(&dib);
        EXPECT_EQ(dib.byteSize, DWORD(stride * 2));
        EXPECT_EQ(dib.header->bmi.biSizeImage, dib.byteSize);
        EXPECT_EQ(dib.header->bmi.biHeight, 2);
        EXPECT_EQ(dib.header->masks[0], 0x00FF0000u);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(std::vector<BYTE>(dib.bits.get() + y * stride + x * (c.bitCount / 8),
                                            dib.bits.get() + y * stride + (x + 1) * (c.bitCount / 8)),
                          c.pixel)
                    << c.bitCount << " alpha " << c.alpha;
        // Starts at 0 so that the 255 expected for a 24-bit pixel can only have been written by
        // the call.
        BYTE alphaOut = 0;
        EXPECT_EQ(GetDibPixel(&dib, 2, 1, &alphaOut), 0x112233u);
        EXPECT_EQ(alphaOut, c.pixel.size() == 4 ? c.pixel[3] : 255);
    }
}

TEST(DibBuffer, CreateRefusesOtherBitCountsAndLeavesRecordEmpty)
{
    CKD_DibBuffer dib;
    // The record is filled first, so the refusal below has to empty a record that held a picture,
    // not just leave a new one alone.
    ASSERT_TRUE(CreateDibBuffer(&dib, 4, 4, 24, 0, 0));
    EXPECT_FALSE(CreateDibBuffer(&dib, 4, 4, 16, 0, 0));
    EXPECT_EQ(dib.bits, nullptr);
    EXPECT_EQ(dib.header, nullptr);
    EXPECT_EQ(GetDibWidth(&dib), 0);
}

TEST(DibBuffer, PixelRowOrderAndOutOfRange)
{
    auto dib = MakeGradient(4, 3, 24);
    // Row 0 from the top is the last stored row of a bottom-up buffer.
    const int stride = GetDibStride(dib.get());
    // Byte 1 of a row is the green of its first pixel, which is its y. With three rows, y = 0 is
    // found at offset 2 * stride and y = 2 at offset 0.
    EXPECT_EQ(dib->bits[2 * stride + 1], 0);
    EXPECT_EQ(dib->bits[0 * stride + 1], 2);
    EXPECT_EQ(GetDibPixel(dib.get(), 3, 1), RGB(3, 1, 0));

    BYTE alphaOut = 0;
    // One step outside each edge of the 4 x 3 picture. The answer 0xFFFFFFFF can't be taken for
    // white, because a pixel's colour comes back with top byte 0 and white is 0x00FFFFFF.
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}}) {
        alphaOut = 0;
        EXPECT_EQ(GetDibPixel(dib.get(), x, y, &alphaOut), 0xFFFFFFFFu) << x << "," << y;
        EXPECT_EQ(alphaOut, 255);
    }
    CKD_DibBuffer empty;
    alphaOut = 0;
    EXPECT_EQ(GetDibPixel(&empty, 0, 0, &alphaOut), 0xFFFFFFFFu);
    EXPECT_EQ(alphaOut, 255);
}

TEST(DibBuffer, CopiesAndWiden)
{
    // Cloning null gives an empty record, not a null pointer, so the result can be used without a
    // check.
    auto clone = CloneDibBuffer(nullptr);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->bits, nullptr);

    auto dib = MakeGradient(5, 2, 24);
    CKD_DibBuffer assigned;
    // The alpha flag is taken from the last argument, which is why it can be 1 here on 24-bit
    // pixels.
    AssignDibBuffer(&assigned, dib->header.get(), dib->bits.get(), dib->byteSize, 1);
    EXPECT_EQ(GetDibPixel(&assigned, 4, 1), RGB(4, 1, 0));
    EXPECT_EQ(assigned.header->masks[0], dib->header->masks[0]);
    EXPECT_EQ(assigned.header->masks[1], 0u);
    EXPECT_EQ(assigned.alpha, 1);
    // Copying from null leaves the destination's pixels where they are, unlike cloning null, which
    // yields an empty record.
    CopyDibBuffer(&assigned, nullptr);
    EXPECT_NE(assigned.bits, nullptr);

    clone = CloneDibBuffer(dib.get());
    EXPECT_NE(clone->bits.get(), dib->bits.get());
    // Compares whole rows, fill bytes included: five 24-bit pixels take 15 bytes of a 16-byte row.
    EXPECT_EQ(std::memcmp(clone->bits.get(), dib->bits.get(), dib->byteSize), 0);

    auto wide = WidenDibBuffer24To32(dib.get());
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(GetDibBitCount(wide.get()), 32);
    // Rows of 32-bit pixels need no fill bytes: 5 * 4 = 20 bytes a row, 40 for both.
    EXPECT_EQ(wide->byteSize, 5u * 2 * 4);
    BYTE alphaOut = 0;
    EXPECT_EQ(GetDibPixel(wide.get(), 4, 1, &alphaOut), RGB(4, 1, 0));
    EXPECT_EQ(alphaOut, 255);
    // A record that already has 32 bits is answered with null, not with a copy, so a caller has to
    // go on with the record it has.
    EXPECT_EQ(WidenDibBuffer24To32(wide.get()), nullptr);
}

TEST(DibBuffer, PixelStampHoldsWhileReadAndChangesWithEveryWayToWrite)
{
    auto dib = MakeGradient(4, 3, 32);
    // A const view of the same record. Stamps are read through it so that looking at the pixels
    // isn't taken for a write.
    const CKD_DibBuffer& reader = *dib;
    const std::uint64_t first = reader.bits.Stamp();
    EXPECT_NE(first, 0u);
    // Reads through the const record.
    EXPECT_NE(GetDibRow(&reader, 1), nullptr);
    EXPECT_EQ(GetDibPixel(&reader, 3, 2), RGB(3, 2, 0));
    auto clone = CloneDibBuffer(&reader);
    EXPECT_EQ(reader.bits[0], clone->bits[0]);
    EXPECT_EQ(reader.bits.Stamp(), first);
    // A stamp stands for a block, not for its contents: the clone's bytes are equal and its stamp
    // still differs.
    EXPECT_NE(clone->bits.Stamp(), first) << "another block";

    struct Case {
        const char* what;
        std::function<void(CKD_DibBuffer&)> write;
    };
    // The cases run one after the other on the same record, so each starts from what the one
    // before left. The copy case shows that the stamp changes for a block that arrives with a
    // gradient just like the first one.
    const Case cases[] = {
        {"a row for writing", [](CKD_DibBuffer& d) { GetDibRow(&d, 2)[0] ^= 1; }},
        {"the bytes for writing", [](CKD_DibBuffer& d) { d.bits.get()[5] ^= 1; }},
        {"one byte for writing", [](CKD_DibBuffer& d) { d.bits[7] ^= 1; }},
        {"a new block", [](CKD_DibBuffer& d) { d.bits = std::make_unique<BYTE[]>(d.byteSize); }},
        {"a block reset", [](CKD_DibBuffer& d) { d.bits.reset(new BYTE[d.byteSize]()); }},
        {"a copy over it", [](CKD_DibBuffer& d) { CopyDibBuffer(&d, MakeGradient(4, 3, 32).get()); }},
        {"the bytes handed on and back", [](CKD_DibBuffer& d) { d.bits = d.bits.TakeBytes(); }},
    };
    // Collects each stamp met so far, the clone's too. A write must give a number not seen before;
    // going back to an older one would make changed pixels look like earlier ones.
    std::vector<std::uint64_t> seen{first, clone->bits.Stamp()};
    for (const Case& c : cases) {
        c.write(*dib);
        const std::uint64_t stamp = reader.bits.Stamp();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), stamp), 0) << c.what;
        EXPECT_EQ(reader.bits.Stamp(), stamp) << c.what << ": read again";
        seen.push_back(stamp);
    }

    // The stamp goes with the bytes when the record moves.
    const std::uint64_t last = reader.bits.Stamp();
    CKD_DibBuffer moved = std::move(*dib);
    // The moved record is mutable, so as_const is needed to ask for the stamp as a reader.
    EXPECT_EQ(std::as_const(moved).bits.Stamp(), last);
}

TEST(DibBuffer, ASharedRecordReadsTheSourceInPlaceAndCopiesAtItsFirstWrite)
{
    // Neither a null source nor an empty one gives a null pointer; both results are dereferenced
    // at once and hold no bytes.
    EXPECT_EQ(ShareDibBuffer(nullptr)->bits, nullptr);
    EXPECT_EQ(ShareDibBuffer(std::make_shared<CKD_DibBuffer>())->bits, nullptr);

    struct Case {
        const char* what;
        std::function<void(CKD_DibBuffer&)> write;
    };
    // The writes touch only the first pixel of row 0 or of row 2. Offset 0 of the bottom-up block
    // is the start of row 2, so the pixel at (3, 1) checked after the write keeps its colour in
    // each case.
    const Case cases[] = {
        {"a row for writing", [](CKD_DibBuffer& d) { GetDibRow(&d, 2)[0] ^= 1; }},
        {"the bytes for writing", [](CKD_DibBuffer& d) { d.bits.get()[0] ^= 1; }},
        {"one byte for writing", [](CKD_DibBuffer& d) { d.bits[0] ^= 1; }},
        {"the bytes handed on and back", [](CKD_DibBuffer& d) { d.bits = d.bits.TakeBytes(); }},
        {"a filter in place", [](CKD_DibBuffer& d) { GetDibRow(&d, 0)[2] = 200; }},
    };
    for (const Case& c : cases) {
        std::shared_ptr<const CKD_DibBuffer> source = MakeGradient(4, 3, 32);
        // The source is const, so taking its address here is a read and can't itself set off a
        // copy.
        const BYTE* sourceBytes = source->bits.get();
        const std::uint64_t sourceStamp = source->bits.Stamp();
        std::unique_ptr<CKD_DibBuffer> shared = ShareDibBuffer(source);
        const CKD_DibBuffer& reader = *shared;
        EXPECT_EQ(reader.bits.get(), sourceBytes) << c.what << ": read in place";
        EXPECT_NE(reader.header.get(), source->header.get()) << c.what << ": a header of its own";
        EXPECT_EQ(reader.byteSize, source->byteSize);
        EXPECT_EQ(GetDibPixel(&reader, 3, 2), RGB(3, 2, 0));
        // The shared record has a stamp of its own from the start, although it reads the very
        // bytes of the source.
        EXPECT_NE(reader.bits.Stamp(), sourceStamp) << c.what;
        const std::uint64_t before = reader.bits.Stamp();

        // The record outlives the caller's hold on the source.
        const std::weak_ptr<const CKD_DibBuffer> watch = source;
        source.reset();
        ASSERT_FALSE(watch.expired()) << c.what;
        // Holds the source through the write so that its bytes can still be compared afterwards.
        // While the block lives its address can't be used for another one, so a different address
        // does prove that the record has a new block.
        const std::shared_ptr<const CKD_DibBuffer> kept = watch.lock();
        const std::vector<BYTE> original(kept->bits.get(), kept->bits.get() + kept->byteSize);

        c.write(*shared);
        EXPECT_NE(reader.bits.get(), sourceBytes) << c.what << ": a block of its own";
        EXPECT_TRUE(std::equal(original.begin(), original.end(), kept->bits.get())) << c.what << ": source unchanged";
        EXPECT_NE(reader.bits.Stamp(), before) << c.what;
        EXPECT_EQ(GetDibPixel(&reader, 3, 1), RGB(3, 1, 0)) << c.what << ": the copy holds the pixels";
    }

    // Moved and replaced records let go of the source.
    std::shared_ptr<const CKD_DibBuffer> source = MakeGradient(2, 2, 24);
    const std::weak_ptr<const CKD_DibBuffer> watch = source;
    // The caller's pointer is moved in, which leaves the record as the only holder. The temporary
    // record is gone at the end of this statement, so the hold must have travelled with the move.
    CKD_DibBuffer moved = std::move(*ShareDibBuffer(std::move(source)));
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(GetDibPixel(&moved, 1, 1), RGB(1, 1, 0));
    // Replacing the bytes drops the last hold, and the source is freed at that point, not when the
    // record itself goes.
    moved.bits = std::make_unique<BYTE[]>(moved.byteSize);
    EXPECT_TRUE(watch.expired());
}

TEST(DibBuffer, ThreadsTakingOneSharedRecordForWritingAtOnceAllGetOneCopy)
{
    // Bands of one page drawn in parallel may all reach for a box's bytes at
    // once; each must end up with the same block, and readers beside them
    // with either the source's bytes or that block.
    for (int round = 0; round < 50; ++round) {
        std::shared_ptr<const CKD_DibBuffer> source = MakeGradient(64, 64, 32);
        const BYTE* sourceBytes = source->bits.get();
        std::unique_ptr<CKD_DibBuffer> shared = ShareDibBuffer(source);
        constexpr int kThreads = 4;
        // One slot per thread: no two threads write the same element, so the vectors need no lock,
        // and the joins make the values visible to the checks.
        std::vector<const BYTE*> taken(kThreads, nullptr), read(kThreads, nullptr);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                ++ready;
                // Spins until all four threads are running, so that they reach for the bytes as
                // close together as possible.
                while (ready.load() < kThreads) {
                }
                // The read comes before this thread's own write access. It finds the source's
                // bytes if no thread has made the copy yet, and the new block if another one has.
                read[t] = std::as_const(*shared).bits.get();
                taken[t] = GetDibRow(shared.get(), 0);
            });
        for (std::thread& thread : threads)
            thread.join();
        const BYTE* own = std::as_const(*shared).bits.get();
        ASSERT_NE(own, sourceBytes);
        // Row 0 of a bottom-up record isn't the start of its block: here it lies 63 rows of 256
        // bytes, 16128 bytes, further on. The addresses the threads took are compared with this
        // one for that reason. The cast selects reading.
        const BYTE* ownRow = GetDibRow(static_cast<const CKD_DibBuffer*>(shared.get()), 0);
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_EQ(taken[t], ownRow) << "round " << round;
            EXPECT_TRUE(read[t] == sourceBytes || read[t] == own) << "round " << round;
        }
        EXPECT_EQ(GetDibPixel(shared.get(), 63, 63), RGB(63, 63, 0));
    }
}

TEST(DibBuffer, CropClipsWidensAndTurnsTopDown)
{
    auto dib = MakeGradient(10, 4, 24);
    struct Case {
        RECT rect;
        int width;
        int height;
        int firstX;
        int firstY;
    };
    // A 5-pixel crop from x = 0 grows to 8, a width whose 24-bit rows need no fill bytes. From x =
    // 4 it would have to reach 12 in a picture 10 wide, so it stays 5. The last rectangle is
    // clipped to x 0 to 10 and y 1 to 4, giving 10 x 3.
    for (const Case& c : {Case{{0, 0, 5, 3}, 8, -3, 0, 0}, Case{{4, 0, 9, 3}, 5, -3, 4, 0},
                          Case{{-2, 1, 20, 9}, 10, -3, 0, 1}}) {
        auto crop = CropDibBuffer(dib.get(), c.rect);
        ASSERT_NE(crop, nullptr);
        EXPECT_EQ(crop->header->bmi.biWidth, c.width);
        EXPECT_EQ(crop->header->bmi.biHeight, c.height);
        // The height is negative for a top-down record, so it is negated wherever a size or a last
        // row is meant: -3 gives three rows, the last being row 2.
        EXPECT_EQ(crop->byteSize, DWORD(GetDibStride(crop.get()) * -c.height));
        EXPECT_EQ(GetDibPixel(crop.get(), 0, 0), RGB(c.firstX, c.firstY, 0));
        EXPECT_EQ(GetDibPixel(crop.get(), c.width - 1, -c.height - 1),
                  RGB(c.firstX + c.width - 1, c.firstY - c.height - 1, 0));
    }
    // Starts at x = 12, right of a picture 10 wide, so nothing is left after clipping and the
    // result is null.
    EXPECT_EQ(CropDibBuffer(dib.get(), RECT{12, 0, 20, 3}), nullptr);
    EXPECT_EQ(CropDibBuffer(nullptr, RECT{0, 0, 1, 1}), nullptr);
}

TEST(DibBuffer, RotateQuarterAndHalfTurns)
{
    // 3 x 2 picture; where its top-left and top-right pixels end up after the turn.
    struct Case {
        int angle;
        int width;
        int height;
        POINT topLeftTo;
        POINT topRightTo;
    };
    for (int bitCount : {24, 32}) {
        auto dib = MakeGradient(3, 2, bitCount);
        // Angles count clockwise. At 90 the top row becomes the right column: (0, 0) goes to (1,
        // 0) and (2, 0) to (1, 2). An angle of -90 must give the same as 270.
        for (const Case& c : {Case{90, 2, 3, {1, 0}, {1, 2}}, Case{180, 3, 2, {2, 1}, {0, 1}},
                              Case{270, 2, 3, {0, 2}, {0, 0}}, Case{-90, 2, 3, {0, 2}, {0, 0}}}) {
            auto turned = RotateDibBuffer(c.angle, dib.get());
            ASSERT_NE(turned, nullptr);
            EXPECT_EQ(GetDibWidth(turned.get()), c.width);
            EXPECT_EQ(GetDibHeight(turned.get()), c.height);
            EXPECT_EQ(turned->byteSize, DWORD(GetDibStride(turned.get()) * c.height));
            EXPECT_EQ(GetDibPixel(turned.get(), c.topLeftTo.x, c.topLeftTo.y), RGB(0, 0, 0)) << c.angle;
            EXPECT_EQ(GetDibPixel(turned.get(), c.topRightTo.x, c.topRightTo.y), RGB(2, 0, 0)) << c.angle;
        }
        EXPECT_EQ(RotateDibBuffer(45, dib.get()), nullptr);

        // A top-down source (a crop) turns the same way and comes back bottom-up.
        auto crop = CropDibBuffer(dib.get(), RECT{0, 0, 3, 2});
        // The crop keeps its width of 3 because the picture has no further columns to widen into.
        ASSERT_EQ(crop->header->bmi.biHeight, -2);
        auto turned = RotateDibBuffer(90, crop.get());
        ASSERT_NE(turned, nullptr);
        EXPECT_GT(turned->header->bmi.biHeight, 0);
        EXPECT_EQ(GetDibPixel(turned.get(), 1, 2), RGB(2, 0, 0));

        // Larger than the squares the turn copies at a time: four quarter
        // turns give the picture back, and a quarter after a half turn is the
        // turn the other way.
        auto large = MakeGradient(150, 70, bitCount);
        auto four = RotateDibBuffer(90, large.get());
        for (int i = 0; i < 3; ++i)
            four = RotateDibBuffer(90, four.get());
        // 180 and then 90 clockwise make 270, so this must equal the direct turn below pixel by
        // pixel.
        auto other = RotateDibBuffer(90, RotateDibBuffer(180, large.get()).get());
        auto back = RotateDibBuffer(270, large.get());
        ASSERT_TRUE(four && other && back);
        // Mismatches are counted and checked once, so a broken turn gives one failure instead of
        // thousands.
        int wrong = 0;
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 150; ++x)
                wrong += GetDibPixel(four.get(), x, y) != GetDibPixel(large.get(), x, y);
        // The turned pictures are 70 wide and 150 high. Comparing with the source as well keeps
        // two equally wrong turns from passing: (0, 0) after a turn of 270 must be the source's
        // top-right pixel, (149, 0).
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 70; ++x)
                wrong += GetDibPixel(other.get(), x, y) != GetDibPixel(back.get(), x, y)
                         || GetDibPixel(back.get(), x, y) != GetDibPixel(large.get(), 149 - y, x);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(DibBuffer, ScaleRoundsSizesAndKeepsFormat)
{
    auto dib = MakeGradient(10, 6, 32);
    dib->alpha = 1;
    struct Case {
        double factor;
        int width;
        int height;
    };
    // The fraction of a scaled side is dropped: 10 * 0.25 = 2.5 gives 2, 6 * 0.25 = 1.5 gives 1,
    // and 10 * 1.25 = 12.5 gives 12.
    for (const Case& c : {Case{0.25, 2, 1}, Case{0.35, 3, 2}, Case{1.25, 12, 7}}) {
        auto scaled = ScaleDibBuffer(dib.get(), c.factor, InterpolationModeHighQualityBicubic);
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(GetDibWidth(scaled.get()), c.width) << c.factor;
        EXPECT_EQ(GetDibHeight(scaled.get()), c.height) << c.factor;
        EXPECT_EQ(scaled->alpha, 1);
        EXPECT_EQ(GetDibBitCount(scaled.get()), 32);
    }
    // A 24-bit result is cut to a width without fill bytes; nearest neighbour keeps pixels.
    auto narrow = ResizeDibBuffer(MakeGradient(10, 6, 24).get(), 10, 6, InterpolationModeNearestNeighbor);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(GetDibWidth(narrow.get()), 8);
    // Columns are cut off at the right, not squeezed: at width 10 turned into 8, pixel 7 still
    // shows source column 7.
    EXPECT_EQ(GetDibPixel(narrow.get(), 7, 5), RGB(7, 5, 0));
    EXPECT_EQ(ScaleDibBuffer(nullptr, 2.0, 0), nullptr);
}

TEST(DibBuffer, SmoothResizeOf24BitsMatchesQtScalingOfThePicture)
{
    // Qt widens 24-bit pixels before it resamples them; the resize widens
    // them itself. A textured picture, so that every weight of the resample
    // shows, stored bottom-up and top-down.
    auto photo = MakeGradient(37, 23, 24);
    // Only blue is overwritten; red and green keep the gradient. The cast keeps the low eight
    // bits: at x = 1, y = 0, 7919 >> 3 is 989, stored as 221.
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            GetDibRow(photo.get(), y)[x * 3] = BYTE((x * 7919 + y * 104729) >> 3);
    auto topDown = CloneDibBuffer(photo.get());
    // Negating the height only changes how the rows are read, which would turn the picture over.
    // The loop below therefore writes the rows again from the top, so that both records show the
    // same picture.
    topDown->header->bmi.biHeight = -topDown->header->bmi.biHeight;
    const int stride = GetDibStride(photo.get());
    for (int y = 0; y < 23; ++y)
        std::copy_n(GetDibRow(photo.get(), y), stride, topDown->bits.get() + y * stride);
    ASSERT_EQ(GetDibPixel(topDown.get(), 5, 3), GetDibPixel(photo.get(), 5, 3));
    // The second width is cut to one without fill bytes.
    for (const CKD_DibBuffer* source : std::initializer_list<const CKD_DibBuffer*>{photo.get(), topDown.get()}) {
        // For 14 the expected picture is scaled to the full 14 columns and only its first 12 are
        // compared, because the cut comes after the scaling. Scaling straight to 12 would give
        // other pixels.
        for (const int width : {12, 14}) {
            auto resized = ResizeDibBuffer(source, width, 9, InterpolationModeHighQualityBicubic);
            ASSERT_NE(resized, nullptr);
            ASSERT_EQ(GetDibWidth(resized.get()), 12) << width;
            ASSERT_EQ(GetDibHeight(resized.get()), 9);
            // Qt's scaling of the rows as they are stored, turned upright.
            const QImage expected = WrapDibRows(source)
                                        .scaled(width, 9, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                        .mirrored(false, !IsDibTopDown(source));
            int wrong = 0;
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 12; ++x) {
                    const QRgb pixel = expected.pixel(x, y);
                    wrong += GetDibPixel(resized.get(), x, y) != RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
                }
            EXPECT_EQ(wrong, 0) << "top-down " << IsDibTopDown(source) << ", width " << width;
        }
    }
}

TEST(DibBuffer, ThresholdModes)
{
    // One pixel per row: (B, G, R) = the case's source pixel; low 100, high 50.
    const COLORREF one = RGB(1, 1, 1);
    const COLORREF two = RGB(2, 2, 2);
    const COLORREF kept = RGB(9, 9, 9);
    struct Case {
        int mode;
        BYTE b, g, r;
        COLORREF expected;
    };
    // Mode 0 needs all three channels past a limit, while in mode 1 one is enough. The upper limit
    // is tried first there: (10, 200, 10) has channels past both and gives the first colour. Modes
    // 2, 3 and 4 look at red, green and blue alone. Between the limits the base's pixel stays.
    const Case cases[] = {
        {0, 200, 200, 200, one}, {0, 200, 10, 200, kept}, {0, 10, 10, 10, two},   {0, 10, 10, 70, kept},
        {1, 10, 200, 10, one},   {1, 70, 70, 10, two},    {1, 70, 70, 70, kept},  {2, 10, 10, 200, one},
        {2, 200, 200, 10, two},  {2, 0, 0, 70, kept},     {3, 10, 200, 10, one},  {3, 0, 70, 0, kept},
        {4, 200, 10, 10, one},   {4, 10, 200, 200, two},  {4, 70, 0, 0, kept},
    };
    for (const Case& c : cases) {
        CKD_DibBuffer source;
        CKD_DibBuffer base;
        ASSERT_TRUE(CreateDibBuffer(&source, 1, 1, 32, RGB(c.r, c.g, c.b) | 0x7F000000, 1));
        ASSERT_TRUE(CreateDibBuffer(&base, 1, 1, 32, kept | 0x7F000000, 1));
        auto result = ThresholdDibColors(&source, &base, c.mode, 100, 50, one, two);
        ASSERT_NE(result, nullptr);
        BYTE alphaOut = 0;
        EXPECT_EQ(GetDibPixel(result.get(), 0, 0, &alphaOut), c.expected)
            << "mode " << c.mode << " bgr " << int(c.b) << "," << int(c.g) << "," << int(c.r);
        // The replacement colours have top byte 0, so 0x7F here shows that a replaced pixel
        // doesn't take its fourth byte from them.
        EXPECT_EQ(alphaOut, 0x7F);
    }
    CKD_DibBuffer source;
    CKD_DibBuffer other;
    ASSERT_TRUE(CreateDibBuffer(&source, 2, 1, 24, 0, 0));
    ASSERT_TRUE(CreateDibBuffer(&other, 1, 1, 24, 0, 0));
    // Source and base must have the same size; 2 x 1 against 1 x 1 gives null.
    EXPECT_EQ(ThresholdDibColors(&source, &other, 0, 0, 0, one, two), nullptr);
    // The base may be null. The source is black, so all its channels lie under 50 and the second
    // colour is expected.
    auto self = ThresholdDibColors(&source, nullptr, 0, 100, 50, one, two);
    EXPECT_EQ(GetDibPixel(self.get(), 1, 0), two);
}

TEST(DibBuffer, QImageRoundTripKeepsOrientationAndAlpha)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // A single coloured pixel in the top-left corner, so that a picture turned over or mirrored on
    // the way would be noticed.
    image.setPixel(0, 0, qRgba(10, 20, 30, 40));
    auto dib = QImageToDibBuffer(image, 32, 1);
    ASSERT_NE(dib, nullptr);
    BYTE alphaOut = 0;
    EXPECT_EQ(GetDibPixel(dib.get(), 0, 0, &alphaOut), RGB(10, 20, 30));
    EXPECT_EQ(alphaOut, 40);
    EXPECT_EQ(DibToQImage(dib.get()).pixel(0, 0), qRgba(10, 20, 30, 40));

    // A top-down record is shared, not copied.
    auto crop = CropDibBuffer(dib.get(), RECT{0, 0, 3, 2});
    const QImage shared = DibToQImage(crop.get());
    // Equal addresses mean that the image uses the crop's own bytes, so the crop has to live as
    // long as the image does.
    EXPECT_EQ(shared.constBits(), crop->bits.get());
    EXPECT_EQ(shared.pixel(0, 0), qRgba(10, 20, 30, 40));

    // 32-bit pixels without the alpha flag read as opaque whatever their fourth byte.
    CKD_DibBuffer plain;
    // Created with alpha 1 to get a fourth byte of 0, then the flag is cleared. Taken as alpha,
    // that byte would make the pixel transparent.
    ASSERT_TRUE(CreateDibBuffer(&plain, 2, 2, 32, RGB(5, 6, 7), 1));
    plain.alpha = 0;
    EXPECT_EQ(DibToQImage(&plain).pixel(1, 1), qRgb(5, 6, 7));

    // Such pixels are drawn from the record's own rows only when every fourth
    // byte is 255; one other byte anywhere (either of a pair of pixels, the
    // odd last one) has them copied and made opaque. Only a 0 there is a
    // transparent pixel of a loaded picture.
    const struct {
        int width, x, y;
        BYTE fourth;
    } strays[] = {{6, 0, 0, 255}, {6, 0, 0, 0}, {6, 3, 1, 254}, {5, 4, 2, 0}, {5, 4, 0, 200}, {5, 1, 1, 1}};
    // The first entry writes 255 over 255 and so is the one case without a stray byte; the others
    // put one in either place of a pair or in the odd fifth pixel.
    for (const auto& stray : strays) {
        CKD_DibBuffer rows;
        ASSERT_TRUE(CreateDibBuffer(&rows, stray.width, 3, 32, RGB(5, 6, 7), 0));
        GetDibRow(&rows, stray.y)[stray.x * 4 + 3] = stray.fourth;
        const QImage wrapped = WrapDibRows(&rows);
        EXPECT_EQ(wrapped.constBits() == rows.bits.get(), stray.fourth == 255)
            << stray.width << " " << stray.x << "," << stray.y;
        EXPECT_EQ(HasZeroFourthByte(&rows), stray.fourth == 0) << stray.width << " " << stray.x << "," << stray.y;
        EXPECT_EQ(qAlpha(wrapped.pixel(stray.x, 2 - stray.y)), 255);
    }
}
