#pragma once
// The channel mixer of an image box's colour tone. Each row gives one output
// channel from the red, green and blue inputs as percentages -200..200, stored
// as value + 200 in signed 16-bit lanes (red first) with a fourth lane of 0.
// A row travels as one 64-bit value: lane 0 in the low 16 bits, lane 1 in the
// next, and so on (the presets and page data store it that way).

#include "platform/WinTypes.h"

#include <cstdint>

struct TQVXChannelMixRow {
    std::int16_t lanes[4] = {200, 200, 200, 0};

    static constexpr TQVXChannelMixRow FromPercentages(int red, int green, int blue)
    {
        return TQVXChannelMixRow{{std::int16_t(red + 200), std::int16_t(green + 200), std::int16_t(blue + 200), 0}};
    }
    constexpr int Red() const { return lanes[0] - 200; }
    constexpr int Green() const { return lanes[1] - 200; }
    constexpr int Blue() const { return lanes[2] - 200; }

    constexpr std::uint64_t Pack() const
    {
        std::uint64_t packed = 0;
        for (int i = 0; i < 4; ++i)
            packed |= std::uint64_t(std::uint16_t(lanes[i])) << (16 * i);
        return packed;
    }
    static constexpr TQVXChannelMixRow Unpack(std::uint64_t packed)
    {
        TQVXChannelMixRow row;
        for (int i = 0; i < 4; ++i)
            row.lanes[i] = std::int16_t(std::uint16_t(packed >> (16 * i)));
        return row;
    }

    friend constexpr bool operator==(const TQVXChannelMixRow&, const TQVXChannelMixRow&) = default;
};

// One weight of a packed row, for writers that store the three weights apart.
// Each reads only its own lane, so the bits of the other lanes (and the unused
// top lane) never change the result.
constexpr int UnpackChannelMixR(std::uint64_t packed) { return std::int16_t(std::uint16_t(packed)) - 200; }
constexpr int UnpackChannelMixG(std::uint64_t packed) { return std::int16_t(std::uint16_t(packed >> 16)) - 200; }
constexpr int UnpackChannelMixB(std::uint64_t packed) { return std::int16_t(std::uint16_t(packed >> 32)) - 200; }

struct TQVXChannelMix {
    TQVXChannelMixRow red = TQVXChannelMixRow::FromPercentages(100, 0, 0);
    TQVXChannelMixRow green = TQVXChannelMixRow::FromPercentages(0, 100, 0);
    TQVXChannelMixRow blue = TQVXChannelMixRow::FromPercentages(0, 0, 100);
    // The grey output of monochrome mode.
    TQVXChannelMixRow gray = TQVXChannelMixRow::FromPercentages(33, 33, 33);
    // All three outputs are made from the gray row.
    BOOL monochrome = 0;

    friend constexpr bool operator==(const TQVXChannelMix&, const TQVXChannelMix&) = default;
};

static_assert(TQVXChannelMix{}.red.Pack() == 859006566700ull && TQVXChannelMix{}.green.Pack() == 859013120200ull
              && TQVXChannelMix{}.blue.Pack() == 1288503296200ull && TQVXChannelMix{}.gray.Pack() == 1000742650089ull);
