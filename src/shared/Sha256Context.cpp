#include "shared/Sha256Context.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint32_t kInitialState[8] = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

constexpr std::uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// One compression step. The caller rotates the roles of the eight working
// variables instead of moving their values, so only d and h change here.
inline void Step(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t& d,
                 std::uint32_t e, std::uint32_t f, std::uint32_t g, std::uint32_t& h,
                 std::uint32_t constantPlusWord)
{
    const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g))
                             + constantPlusWord;
    const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    d += t1;
    h = t1 + t2;
}

} // namespace

Sha256Context::Sha256Context()
    : m_schedule{}
    , m_blockCount(0)
    , m_bitLength(0)
{
    std::copy(std::begin(kInitialState), std::end(kInitialState), m_state);
}

void Sha256Context::PlaceByte(BYTE value)
{
    m_schedule[m_blockCount >> 2] |= std::uint32_t(value) << (24 - 8 * (m_blockCount & 3));
    ++m_blockCount;
}

void Sha256Context::Update(const void* data, int len)
{
    if (data == nullptr || len <= 0)
        return;
    const BYTE* input = static_cast<const BYTE*>(data);
    std::uint32_t remaining = std::uint32_t(len);
    while (remaining > 0) {
        std::uint32_t taken = 0;
        while ((m_blockCount & 3) != 0 && taken < remaining)
            PlaceByte(input[taken++]);
        while (remaining - taken >= 4 && m_blockCount < 64) {
            m_schedule[m_blockCount >> 2] = ReadBE<std::uint32_t>(input + taken);
            m_blockCount += 4;
            taken += 4;
        }
        while (taken < remaining && m_blockCount < 64)
            PlaceByte(input[taken++]);
        m_bitLength += 8ull * taken;
        input += taken;
        remaining -= taken;
        if (m_blockCount == 64)
            CompressBlock();
    }
}

void Sha256Context::Final(BYTE out[32])
{
    PlaceByte(0x80);
    m_blockCount = (m_blockCount + 3) & ~3u;
    if (m_blockCount > 56)
        CompressBlock();
    std::fill(m_schedule + m_blockCount / 4, m_schedule + 14, 0u);
    m_schedule[14] = std::uint32_t(m_bitLength >> 32);
    m_schedule[15] = std::uint32_t(m_bitLength);
    Transform();
    for (int i = 0; i < 8; ++i)
        WriteBE<std::uint32_t>(out + 4 * i, m_state[i]);
}

void Sha256Context::CompressBlock()
{
    Transform();
    std::fill(std::begin(m_schedule), std::end(m_schedule), 0u);
    m_blockCount = 0;
}

void Sha256Context::Transform()
{
    std::uint32_t* w = m_schedule;
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }

    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    std::uint32_t e = m_state[4], f = m_state[5], g = m_state[6], h = m_state[7];
    for (int i = 0; i < 64; i += 8) {
        Step(a, b, c, d, e, f, g, h, kRoundConstants[i + 0] + w[i + 0]);
        Step(h, a, b, c, d, e, f, g, kRoundConstants[i + 1] + w[i + 1]);
        Step(g, h, a, b, c, d, e, f, kRoundConstants[i + 2] + w[i + 2]);
        Step(f, g, h, a, b, c, d, e, kRoundConstants[i + 3] + w[i + 3]);
        Step(e, f, g, h, a, b, c, d, kRoundConstants[i + 4] + w[i + 4]);
        Step(d, e, f, g, h, a, b, c, kRoundConstants[i + 5] + w[i + 5]);
        Step(c, d, e, f, g, h, a, b, kRoundConstants[i + 6] + w[i + 6]);
        Step(b, c, d, e, f, g, h, a, kRoundConstants[i + 7] + w[i + 7]);
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
    m_state[5] += f;
    m_state[6] += g;
    m_state[7] += h;
}
