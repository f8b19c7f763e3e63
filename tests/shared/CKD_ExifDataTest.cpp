/*
 * Feeds built TIFF and JPEG blocks to the Exif parser and checks the property items it yields:
 * values come out little-endian whatever the byte order of the source, and a damaged or incomplete
 * block is refused. A shared sample photo, built in either byte order and with an exchangeable
 * maker note, serves several of the tests. The last test takes the other way in, handing over a
 * ready property block whose items point into its own memory.
 */
#include "support/TiffFixture.h"

#include "shared/CKD_ExifData.h"
#include "shared/PropertyBlock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Points into the array without copying, so the array must outlive the result.
const BYTE* Bytes(const QByteArray& b)
{
    return reinterpret_cast<const BYTE*>(b.constData());
}

QByteArray Value(const PropertyItem* item)
{
    // A missing item gives a readable marker instead of a null access, so a comparison fails with
    // a clear message.
    return item ? QByteArray(static_cast<const char*>(item->value), qsizetype(item->length)) : QByteArray("<none>");
}

// The first list is the main directory, the second the Exif directory. The default note's length
// of 12 is given because its 5 letters are followed by 7 zeros, and a plain string would end at
// the first of them.
QByteArray SamplePhoto(bool bigEndian, const QByteArray& makerNote = QByteArray("Nikon\0\0\0\0\0\0\0", 12))
{
    return BuildTiffFixture(bigEndian,
                            {TiffAscii(271, "Cam"), TiffAscii(272, "Model-X"), TiffShort(274, {6}),
                             TiffRational(282, 300, 1), TiffLong(256, {4000})},
                            {TiffUndefined(0x9000, "0230"), TiffAscii(36867, "2024:05:06 07:08:09"),
                             TiffShort(34855, {100, 200}), TiffUndefined(37500, makerNote)});
}

} // namespace

TEST(ExifData, LittleAndBigEndianGiveTheSameLittleEndianValues)
{
    CKD_ExifData le;
    CKD_ExifData be;
    // One block is wrapped in a JPEG segment, the other is bare TIFF, so both containers are
    // covered as well as both byte orders.
    const QByteArray leBytes = WrapInJpegApp1(SamplePhoto(false));
    const QByteArray beBytes = SamplePhoto(true);
    ASSERT_TRUE(le.ParseExifBlock(Bytes(leBytes), std::size_t(leBytes.size())));
    ASSERT_TRUE(be.ParseExifBlock(Bytes(beBytes), std::size_t(beBytes.size())));
    // Five main entries, four Exif entries and the entry that points to the Exif directory.
    ASSERT_EQ(le.GetCount(), 10u);
    ASSERT_EQ(be.GetCount(), le.GetCount());
    for (UINT i = 0; i < le.GetCount(); ++i) {
        const PropertyItem& a = le.GetItems()[i];
        const PropertyItem& b = be.GetItems()[i];
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(Value(&a), Value(&b)) << "tag " << a.id;
    }
    // Inline values (4 bytes or less) and values at an offset alike.
    const QByteArray rational = Value(be.FindItem(282));
    ASSERT_EQ(rational.size(), 8);
    EXPECT_EQ(ReadLE<DWORD>(rational.constData()), 300u);
    EXPECT_EQ(ReadLE<DWORD>(rational.constData() + 4), 1u);
    EXPECT_EQ(Value(be.FindItem(271)), QByteArray("Cam\0", 4));
    EXPECT_EQ(Value(be.FindItem(272)), QByteArray("Model-X\0", 8));
    EXPECT_EQ(ReadLE<DWORD>(Value(be.FindItem(256)).constData()), 4000u);
    // Two SHORTs must be swapped one by one. Big-endian they are 00 64 00 C8; reversed as a single
    // 4-byte number they would read back as 200, 100.
    const QByteArray iso = Value(be.FindItem(34855));
    ASSERT_EQ(iso.size(), 4);
    EXPECT_EQ(ReadLE<WORD>(iso.constData()), 100);
    EXPECT_EQ(ReadLE<WORD>(iso.constData() + 2), 200);
    DWORD orientation = 0;
    EXPECT_TRUE(ReadPropertyNumber(be.FindItem(274), &orientation));
    EXPECT_EQ(orientation, 6u);
    // The maker note stays as an item; it is not a SIGMA note, so it gives no items of its own.
    EXPECT_NE(be.FindItem(37500), nullptr);
    EXPECT_TRUE(be.GetMakerNoteItems().empty());
}

TEST(ExifData, BlocksWithoutAReadableExifDirectoryAreRefused)
{
    std::vector<TiffFixtureEntry> many;
    for (int i = 0; i < 257; ++i)
        many.push_back(TiffShort(std::uint16_t(300 + i), {1}));
    // 255 entries here; the pointer to the Exif directory makes 256.
    std::vector<TiffFixtureEntry> most(many.begin(), many.begin() + 255);
    const std::vector<TiffFixtureEntry> exif = {TiffUndefined(0x9000, "0230")};
    const QByteArray jpegWithoutApp1("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xDA\x00\x02\xFF\xD9", 14);
    const struct {
        const char* name;
        QByteArray bytes;
        bool ok;
    } cases[] = {
        {"257 entries", BuildTiffFixture(false, many, exif), false},
        {"256 entries", BuildTiffFixture(false, most, exif), true},
        {"no Exif directory", BuildTiffFixture(true, {TiffShort(274, {1})}, {}), false},
        {"JPEG without APP1", jpegWithoutApp1, false},
        {"not TIFF", QByteArray("XX*\0\x08\0\0\0\0\0", 10), false},
        {"wrong magic", QByteArray("II+\0\x08\0\0\0\0\0", 10), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) {
        CKD_ExifData exifData;
        EXPECT_EQ(exifData.ParseExifBlock(Bytes(c.bytes), std::size_t(c.bytes.size())), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(exifData.GetCount(), 0u) << c.name;
        }
    }
}

TEST(ExifData, TruncatedBlocksAreRefusedWithoutReadingPastTheirEnd)
{
    for (bool bigEndian : {false, true}) {
        const QByteArray full = SamplePhoto(bigEndian);
        for (qsizetype cut = 0; cut < full.size(); ++cut) {
            // A copy of exactly the prefix, so that the sanitizer sees any read past it.
            std::vector<BYTE> prefix(full.begin(), full.begin() + cut);
            CKD_ExifData exif;
            // The last cut lacks a single byte, and even that must be refused.
            EXPECT_FALSE(exif.ParseExifBlock(prefix.data(), prefix.size())) << cut;
        }
    }
}

TEST(ExifData, SigmaMakerNoteGivesItemsInEitherByteOrder)
{
    // "SIGMA", three zeros, a version SHORT, the entry count, 12-byte entries;
    // offsets of long values count from the TIFF header.
    auto note = [](bool bigEndian, int count) {
        QByteArray n("SIGMA\0\0\0", 8);
        auto put16 = [&](std::uint32_t v) {
            n.append(char(bigEndian ? v >> 8 : v));
            n.append(char(bigEndian ? v : v >> 8));
        };
        // Read in the wrong byte order this 1 becomes 256, which is what gives the note's order
        // away.
        put16(1);
        put16(std::uint32_t(count));
        auto put32 = [&](std::uint32_t v) {
            put16(bigEndian ? v >> 16 : v & 0xFFFF);
            put16(bigEndian ? v & 0xFFFF : v >> 16);
        };
        put16(2);  // tag 2, SHORT, count 1, value 7 inline
        put16(3);
        put32(1);
        put16(7);
        // A SHORT sits at the start of the 4-byte value field, followed by padding; put32(7) would
        // place it in the second half when big-endian.
        put16(0);
        return n;
    };
    const QByteArray sigma = note(false, 1);
    CKD_ExifData exif;
    const QByteArray block = SamplePhoto(false, sigma);
    ASSERT_TRUE(exif.ParseExifBlock(Bytes(block), std::size_t(block.size())));
    ASSERT_EQ(exif.GetMakerNoteItems().size(), 1u);
    const PropertyItem& item = *exif.GetMakerNoteItems()[0];
    EXPECT_EQ(item.id, 2u);
    EXPECT_EQ(item.length, 2u);
    EXPECT_EQ(ReadLE<WORD>(item.value), 7);

    // A note written in the other byte order is recognised by its version SHORT;
    // a count larger than the note's entries stops at the note's end.
    CKD_ExifData swapped;
    // A big-endian note inside a little-endian photo. It claims 40 entries, 480 bytes, but holds
    // one of 12.
    const QByteArray other = SamplePhoto(false, note(true, 40));
    ASSERT_TRUE(swapped.ParseExifBlock(Bytes(other), std::size_t(other.size())));
    ASSERT_EQ(swapped.GetMakerNoteItems().size(), 1u);
    EXPECT_EQ(swapped.GetMakerNoteItems()[0]->id, 2u);
}

TEST(ExifData, SetPropertyItemsRelocatesAndRefusesPointersOutsideTheBlock)
{
    PropertyBlock block = BuildPropertyBlock({{274, PropertyTagTypeShort, PropertyShort(3)},
                                              {305, PropertyTagTypeASCII, QByteArray("abc", 4)}});
    CKD_ExifData exif;
    ASSERT_EQ(exif.SetPropertyItems(block.size, block.count, block.Items()), 2u);
    // The two item headers come first, then the values: 2 bytes of the SHORT and 4 of "abc" with
    // its zero, the 6 cleared here.
    std::memset(block.bytes.get() + 2 * sizeof(PropertyItem), 0, 6);  // the copy must not share it
    DWORD orientation = 0;
    ASSERT_TRUE(ReadPropertyNumber(exif.FindItem(274), &orientation));
    EXPECT_EQ(orientation, 3u);
    EXPECT_EQ(exif.FindItem(999), nullptr);

    // Only the second item now reaches past the block, yet the whole set is refused and the items
    // taken earlier are gone too.
    block.Items()[1].length = 100;
    EXPECT_EQ(exif.SetPropertyItems(block.size, block.count, block.Items()), 0u);
    EXPECT_EQ(exif.GetCount(), 0u);
}
