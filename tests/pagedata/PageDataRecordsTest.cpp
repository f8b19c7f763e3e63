// The page-data records: their defaults, the channel-mixer packing, the
// colour rule and the independence of copies.

#include "pagedata/PageDataValues.h"
#include "pagedata/TQVXObjectData.h"
#include "pagedata/TQVXOrgData.h"
#include "pagedata/TQVXPageContent.h"

#include <gtest/gtest.h>

#include <vector>

// The effect values come from the object record, not from the nested types: a lone DropShadowData
// has size 0, while the shadow inside a new TQVXObjectData starts at 100. Moving a default into
// the nested type would break the second half of this test.
TEST(PageDataRecords, ObjectRecordStartsWithTheEffectDefaults)
{
    const TQVXObjectData record;
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(record.frameKind, -1);
    EXPECT_EQ(record.pictureStorage, 1);
    EXPECT_EQ(record.keyLine.width, 6);
    EXPECT_EQ(record.colourTone.gamma, 1.0);
    EXPECT_EQ(record.dropShadow.size, 100);
    EXPECT_EQ(record.dropShadow.distance, 10);
    EXPECT_EQ(record.dropShadow.transparency, 50);
    EXPECT_EQ(record.dropShadow.diffusion, 5);
    EXPECT_EQ(record.dropShadow.angle, -45);
    EXPECT_EQ(record.overlay.opacity, 50);
    EXPECT_EQ(record.overlay.angle, -45);
    EXPECT_EQ(record.overlay.gradationPosition, 100);
    EXPECT_EQ(record.transparency.opacity, 50);
    EXPECT_EQ(record.transparency.angle, -45);
    EXPECT_EQ(record.transparency.gradationPosition, 100);
    // The two fade-in defaults differ.
    EXPECT_EQ(record.overlay.startOpacity, 0);
    EXPECT_EQ(record.transparency.startOpacity, 100);
    // Each percentage is stored as value plus 200 in a 16-bit lane, the first one lowest. Red is
    // 100, 0, 0, so the lanes from the top are 0x00C8, 0x00C8 and 0x012C, which are 200, 200 and
    // 300.
    EXPECT_EQ(record.colourTone.channelMix.red.Pack(), 0xC800C8012Cull);
    EXPECT_EQ(record.colourTone.channelMix.green.Pack(), 0xC8012C00C8ull);
    EXPECT_EQ(record.colourTone.channelMix.blue.Pack(), 0x12C00C800C8ull);
    EXPECT_EQ(record.colourTone.channelMix.gray.Pack(), 0xE900E900E9ull);
    EXPECT_TRUE(record.linkedFileTime.isNull());

    // The preset records themselves start empty.
    EXPECT_EQ(DropShadowData().size, 0);
    EXPECT_EQ(EffectData().gamma, 0.0);
    // A packed value of 0 stands for -200 in each lane, not for 0 percent, which would pack as
    // 0xC800C800C8.
    EXPECT_EQ(EffectData().channelMix.red.Pack(), 0u);
    EXPECT_EQ(KeyLineData().width, 0);

    const TQVXPageContent content;
    EXPECT_TRUE(content.board.pictureFile.isEmpty());
    EXPECT_EQ(content.proof.proofNumber, 0);
    EXPECT_EQ(content.guideOriginX, 0);
}

TEST(PageDataRecords, ChannelMixRowsPackIntoLanes)
{
    // The outer rows are the limits of the mixer: -200 becomes 0 and 200 becomes 400 (0x190), so
    // no lane goes negative or spills into its neighbour.
    const struct {
        int a, b, c;
        std::uint64_t packed;
    } cases[] = {
        {100, 0, 0, 0xC800C8012Cull},
        {33, 33, 33, 0xE900E900E9ull},
        {-200, -200, -200, 0},
        {200, 200, 200, 0x19001900190ull},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackChannelMixValues(c.a, c.b, c.c), c.packed) << c.a << "," << c.b << "," << c.c;
        EXPECT_EQ(PackChannelMixValues(c.a, c.b, c.c), TQVXChannelMixRow::FromPercentages(c.a, c.b, c.c).Pack());
    }
}

TEST(PageDataRecords, HexColoursReadPairByPair)
{
    // The first pair is red and lands in the lowest byte of the COLORREF, so FF8000 reads as
    // 0x0080FF. Missing pairs count as 0, which is why a lone AB gives a pure red value.
    const struct {
        const char16_t* text;
        COLORREF colour;
    } cases[] = {
        {u"FF8000", 0x0080FF},
        {u"AB", 0x0000AB},
        {u"", 0},
        {u"-1FFFF", 0},       // a negative pair refuses the colour
        {u" F0000", 0x00000F}, // a leading blank is allowed in a pair
        {u"0000FF", 0xFF0000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHexColor(QStringView(c.text)), c.colour) << QString::fromUtf16(c.text).toStdString();
}

TEST(PageDataRecords, CopiesAreIndependent)
{
    TQVXObjectData source;
    source.picturePath = QStringLiteral("/cache/a.jpg");
    source.dropShadow.name = QStringLiteral("soft");
    TQVXObjectData copy = source;
    copy.picturePath = QStringLiteral("/cache/b.jpg");
    copy.dropShadow.name = QStringLiteral("hard");
    copy.colourTone.channelMix.red = TQVXChannelMixRow::FromPercentages(1, 2, 3);
    EXPECT_EQ(source.picturePath, QStringLiteral("/cache/a.jpg"));
    EXPECT_EQ(source.dropShadow.name, QStringLiteral("soft"));
    // The row still equals the default 100, 0, 0, so changing the copy's mixer did not reach the
    // source.
    EXPECT_EQ(source.colourTone.channelMix.red, TQVXChannelMixRow::FromPercentages(100, 0, 0));

    TQVXPageContent content;
    content.objects.push_back(source);
    TQVXPageContent contentCopy = content;
    contentCopy.objects[0].text = QStringLiteral("changed");
    EXPECT_TRUE(content.objects[0].text.isEmpty());
}

TEST(PageDataRecords, OrganizerRecordsHandTheirPictureOn)
{
    std::vector<TQVXOrgData> records(1);
    records[0].picture = std::make_unique<CKD_DibBuffer>();
    CKD_DibBuffer* picture = records[0].picture.get();
    // Moving the pointer out leaves null in the record, so clearing the list destroys a record
    // that no longer owns the buffer. The raw pointer taken before the move serves for comparing
    // addresses.
    std::unique_ptr<CKD_DibBuffer> taken = std::move(records[0].picture);
    records.clear();
    EXPECT_EQ(taken.get(), picture); // the taker owns it; the emptied list freed nothing
}
