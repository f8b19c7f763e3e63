/*
 * Checks that three signed percentages survive being packed as 16-bit lanes of one 64-bit word,
 * each stored with 200 added.
 */
#include "shared/TQVXChannelMix.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(ChannelMixUnpack, ReadsEachLaneAlone)
{
    struct Case {
        std::uint64_t packed;
        int r, g, b;
    };
    // The three values differ, so a function reading the wrong lane would fail.
    const std::uint64_t extremes = TQVXChannelMixRow::FromPercentages(-200, 0, 200).Pack();
    // A lane holding 0xC8, that is 200, reads as 0, and an empty lane reads as -200.
    const Case cases[] = {
        {extremes, -200, 0, 200},
        {0xC800C800C8ull, 0, 0, 0},
        {0, -200, -200, -200},
        // The unused top lane is ignored.
        {extremes | 0xFFFF000000000000ull, -200, 0, 200},
        {0x1234000000000000ull | 0xC800C800C8ull, 0, 0, 0},
        // Lanes are signed: 0xFFFF is -1.
        {0x0000FFFF0000FFFFull, -201, -200, -201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.packed);
        EXPECT_EQ(UnpackChannelMixR(c.packed), c.r);
        EXPECT_EQ(UnpackChannelMixG(c.packed), c.g);
        EXPECT_EQ(UnpackChannelMixB(c.packed), c.b);
    }
    const TQVXChannelMixRow row = TQVXChannelMixRow::Unpack(extremes);
    EXPECT_EQ(row.Red(), -200);
    EXPECT_EQ(row.Green(), 0);
    EXPECT_EQ(row.Blue(), 200);
}
