/*
 * Checks the Windows-style records, colours and rectangles by their exact layout: where each field
 * lands in the file bytes, how a colour is packed, and which edges a rectangle includes.
 */
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

#include <gtest/gtest.h>

#include <array>

TEST(WinTypes, RecordsRoundTripThroughTheirFileBytes)
{
    LOGFONTW font;
    font.lfHeight = -24;
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
    font.lfPitchAndFamily = 0x31;
    font.lfFaceName[0] = u'A';
    font.lfFaceName[31] = u'\x3042';
    std::array<unsigned char, sizeof(LOGFONTW)> bytes{};
    WriteRecordLE(bytes.data(), font);
    EXPECT_EQ(bytes[0], 0xE8);  // -24, little-endian
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(bytes[16], 0xBC); // 700 = 0x2BC
    EXPECT_EQ(bytes[17], 0x02);
    EXPECT_EQ(bytes[27], 0x31);
    EXPECT_EQ(bytes[28], 'A');
    // The name starts at byte 28 with two bytes a character, so its last place, 31, is at 28 + 62
    // = 90, low byte first.
    EXPECT_EQ(bytes[90], 0x42);
    EXPECT_EQ(bytes[91], 0x30);
    const LOGFONTW back = ReadLogFontLE(bytes.data());
    EXPECT_EQ(back.lfHeight, -24);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_EQ(back.lfFaceName[31], u'\x3042');

    DROPFILES drop;
    drop.fWide = 1;
    std::array<unsigned char, sizeof(DROPFILES)> dropBytes{};
    WriteRecordLE(dropBytes.data(), drop);
    // The leading 20 is the record's own size, there without being set above; fWide follows at
    // byte 16.
    const std::array<unsigned char, 20> expected{20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(dropBytes, expected);
}

TEST(WinTypes, ColorrefKeepsRedInTheLowByte)
{
    const COLORREF c = RGB(0x12, 0x34, 0x56) | 0x80000000u;
    // From the top byte down: alpha 0x80, blue 0x56, green 0x34, red 0x12.
    EXPECT_EQ(c, 0x80563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetBValue(c), 0x56);
    EXPECT_EQ(GetAValue(c), 0x80);
}

TEST(Geometry, RectanglesExcludeRightAndBottom)
{
    const RECT r{10, 20, 30, 60};
    const QRect q = ToQRect(r);
    EXPECT_EQ(q.width(), 20);
    EXPECT_EQ(q.height(), 40);
    EXPECT_EQ(ToRECT(q), r);
    EXPECT_TRUE(PtInRect(r, POINT{10, 20}));
    // x = 30 is the right edge and so outside, although y = 59 is still inside.
    EXPECT_FALSE(PtInRect(r, POINT{30, 59}));
    RECT overlap;
    // The two rectangles only touch at x = 30, which belongs to the second alone.
    EXPECT_FALSE(IntersectRect(overlap, r, RECT{30, 20, 40, 60}));
    EXPECT_TRUE(IsRectEmpty(overlap));
    RECT both;
    EXPECT_TRUE(UnionRect(both, r, RECT{}));
    EXPECT_EQ(both, r);
}
