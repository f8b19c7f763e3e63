#pragma once
// A set of layer-object indices: bit i stands for the object at index i of a
// page (0 is the bottom object). A page holds at most 255 objects, so 256 bits
// cover every index; they are kept as four 64-bit words, lowest indices first,
// the layout in which selections are handed around as plain values.

#include <bit>
#include <cstdint>

struct CKD_LayerSelection {
    static constexpr int kBits = 256;

    uint64_t words[4] = {0, 0, 0, 0};

    // Indices outside 0..255 are never set.
    bool IsSet(int index) const
    {
        return index >= 0 && index < kBits && (words[index >> 6] >> (index & 63)) & 1u;
    }
    void Set(int index)
    {
        if (index >= 0 && index < kBits)
            words[index >> 6] |= uint64_t(1) << (index & 63);
    }
    void Reset(int index)
    {
        if (index >= 0 && index < kBits)
            words[index >> 6] &= ~(uint64_t(1) << (index & 63));
    }
    void Clear() { words[0] = words[1] = words[2] = words[3] = 0; }
    bool Any() const { return (words[0] | words[1] | words[2] | words[3]) != 0; }
    int Count() const
    {
        return std::popcount(words[0]) + std::popcount(words[1]) + std::popcount(words[2]) + std::popcount(words[3]);
    }
    // The lowest set index below `limit`, or -1.
    int Lowest(int limit = kBits) const
    {
        for (int w = 0; w < 4; ++w) {
            if (words[w]) {
                const int index = w * 64 + std::countr_zero(words[w]);
                return index < limit ? index : -1;
            }
        }
        return -1;
    }

    CKD_LayerSelection& operator|=(const CKD_LayerSelection& other)
    {
        for (int w = 0; w < 4; ++w)
            words[w] |= other.words[w];
        return *this;
    }
    friend bool operator==(const CKD_LayerSelection&, const CKD_LayerSelection&) = default;
};

static_assert(sizeof(CKD_LayerSelection) == 32);
