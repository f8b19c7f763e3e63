/*
 * Classifies single characters of vertical text by linear search in two fixed tables that share no
 * entry; the height test is their union.
 */
#include "model/VerticalTextMarks.h"

#include <algorithm>
#include <array>

namespace {

// The size must match the list: a larger one would zero-fill the rest and make U+0000 a turned
// mark.
constexpr std::array<char32_t, 38> kTurnedMarks = {
    U'\u0022', U'\u0027', U'\u0028', U'\u0029', U'\u002D', U'\u002F', U'\u003C', U'\u003D', U'\u003E', U'\u005B',
    U'\u005C', U'\u005D', U'\u007B', U'\u007D', U'\u201D', U'\u2019', U'\uFF08', U'\uFF09', U'\uFF0D', U'\uFF0F',
    U'\uFF1C', U'\uFF1E', U'\uFF1D', U'\uFF3B', U'\uFF3D', U'\uFF5B', U'\uFF5D', U'\uFF5E', U'\u300C', U'\u300D',
    U'\uFFE5', U'\u30FC', U'\u226A', U'\u226B', U'\u300A', U'\u300B', U'\u005F', U'\u007E',
};

// Commas U+002C and U+FF0C are in neither table, so they get false throughout.
constexpr std::array<char32_t, 4> kShiftedMarks = {U'\u3001', U'\u3002', U'\u002E', U'\uFF0E'};

} // namespace

bool IsTurnedVerticalMark(char32_t character)
{
    return std::find(kTurnedMarks.begin(), kTurnedMarks.end(), character) != kTurnedMarks.end();
}

bool IsShiftedVerticalMark(char32_t character)
{
    return std::find(kShiftedMarks.begin(), kShiftedMarks.end(), character) != kShiftedMarks.end();
}

bool IsMeasuredByHeightInColumn(char32_t character)
{
    // U+002E misses the first table but is found in the second, giving true.
    return IsTurnedVerticalMark(character) || IsShiftedVerticalMark(character);
}
