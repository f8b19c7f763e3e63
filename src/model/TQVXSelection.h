#pragma once
// A selection of page objects: one bit per object index (bit i = object i),
// kept as four 64-bit words, lowest first. Pages hold at most 255 objects, so
// 256 bits cover every index; indices outside are ignored.

#include <bit>
#include <cstdint>

struct TQVXSelection {
    static constexpr int kBits = 256;

    uint64_t words[4] = {0, 0, 0, 0};

    bool Test(int index) const
    {
        return index >= 0 && index < kBits && (words[index >> 6] >> (index & 63) & 1u) != 0;
    }
    void Set(int index, bool on = true)
    {
        if (index < 0 || index >= kBits)
            return;
        const uint64_t bit = uint64_t(1) << (index & 63);
        words[index >> 6] = on ? (words[index >> 6] | bit) : (words[index >> 6] & ~bit);
    }
    void Clear() { words[0] = words[1] = words[2] = words[3] = 0; }
    bool IsEmpty() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }
    int Count() const
    {
        return std::popcount(words[0]) + std::popcount(words[1]) + std::popcount(words[2]) + std::popcount(words[3]);
    }

    friend bool operator==(const TQVXSelection&, const TQVXSelection&) = default;
};
