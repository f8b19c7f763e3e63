/*
 * Computes the MD5 digest of data handed over in pieces of any size. Update passes complete
 * 64-byte blocks to Transform, which mixes them into the four words of m_state, and keeps the
 * remainder in m_buffer. m_bitCount holds the message length and also tells how full the buffer
 * is. Final sends the padding and the length through Update as well, then reads the digest out of
 * m_state, so a context serves one message and is used up afterwards.
 */
#include "project/pdf/Md5Context.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n has to lie between 1 and 31, as a shift by 32 is undefined; the rounds use 4 to 23.
std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Built byte by byte, so the result depends neither on the machine's byte order nor on the
// alignment of p.
std::uint32_t LoadLittleEndian(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// The four rounds, each step written out: the order PDF's whole file is
// hashed on the output's one thread after its pages, so the digest is on
// the path the user waits along.
template <class Mix>
void Step(Mix mix, std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t word,
          std::uint32_t sine, int shift)
{
    a = b + RotateLeft(a + mix(b, c, d) + word + sine, shift);
}

// Picks c where a bit of b is set and d where it is clear, without needing a complement.
constexpr auto kF = [](std::uint32_t b, std::uint32_t c, std::uint32_t d) { return d ^ (b & (c ^ d)); };
// The same choice steered by d: b where its bit is set, otherwise c.
constexpr auto kG = [](std::uint32_t b, std::uint32_t c, std::uint32_t d) { return c ^ (d & (b ^ c)); };
constexpr auto kH = [](std::uint32_t b, std::uint32_t c, std::uint32_t d) { return b ^ c ^ d; };
constexpr auto kI = [](std::uint32_t b, std::uint32_t c, std::uint32_t d) { return c ^ (b | ~d); };

} // namespace

Md5Context::Md5Context() : m_state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, m_buffer{} {}

void Md5Context::Transform(const std::uint8_t block[64])
{
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = LoadLittleEndian(block + i * 4);
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    // Four steps at a time, the words a, b, c, d turning one place each step.
    for (int i = 0; i < 16; i += 4) {
        // Each step changes only its first word, and the next step reads that new value, so the
        // order of the steps is fixed.
        Step(kF, a, b, c, d, m[i], kSine[i], 7);
        Step(kF, d, a, b, c, m[i + 1], kSine[i + 1], 12);
        Step(kF, c, d, a, b, m[i + 2], kSine[i + 2], 17);
        Step(kF, b, c, d, a, m[i + 3], kSine[i + 3], 22);
    }
    for (int i = 16; i < 32; i += 4) {
        // The word index grows by 5 with each step, modulo 16. For i = 16 the four steps take
        // words 1, 6, 11 and 0.
        Step(kG, a, b, c, d, m[(5 * i + 1) % 16], kSine[i], 5);
        Step(kG, d, a, b, c, m[(5 * i + 6) % 16], kSine[i + 1], 9);
        Step(kG, c, d, a, b, m[(5 * i + 11) % 16], kSine[i + 2], 14);
        Step(kG, b, c, d, a, m[(5 * i + 16) % 16], kSine[i + 3], 20);
    }
    for (int i = 32; i < 48; i += 4) {
        // Here the index grows by 3: words 5, 8, 11 and 14 for i = 32.
        Step(kH, a, b, c, d, m[(3 * i + 5) % 16], kSine[i], 4);
        Step(kH, d, a, b, c, m[(3 * i + 8) % 16], kSine[i + 1], 11);
        Step(kH, c, d, a, b, m[(3 * i + 11) % 16], kSine[i + 2], 16);
        Step(kH, b, c, d, a, m[(3 * i + 14) % 16], kSine[i + 3], 23);
    }
    for (int i = 48; i < 64; i += 4) {
        // Here it grows by 7: words 0, 7, 14 and 5 for i = 48.
        Step(kI, a, b, c, d, m[(7 * i) % 16], kSine[i], 6);
        Step(kI, d, a, b, c, m[(7 * i + 7) % 16], kSine[i + 1], 10);
        Step(kI, c, d, a, b, m[(7 * i + 14) % 16], kSine[i + 2], 15);
        Step(kI, b, c, d, a, m[(7 * i + 21) % 16], kSine[i + 3], 21);
    }
    // Adding to the old state instead of replacing it chains this block to the ones before.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void Md5Context::Update(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Taken before the count grows: after 70 bytes, 6 are waiting in the buffer.
    std::size_t used = std::size_t((m_bitCount / 8) % 64);
    m_bitCount += std::uint64_t(size) * 8;
    if (used > 0) {
        const std::size_t take = std::min<std::size_t>(64 - used, size);
        std::memcpy(m_buffer + used, bytes, take);
        used += take;
        bytes += take;
        size -= take;
        if (used < 64)
            return;
        // The buffered block is older than the rest of the input, so it has to be mixed in first.
        Transform(m_buffer);
    }
    // Whole blocks straight from the caller's bytes.
    for (; size >= 64; bytes += 64, size -= 64)
        Transform(bytes);
    // Fewer than 64 bytes remain and the buffer is empty at this point, so they go to its start.
    std::memcpy(m_buffer, bytes, size);
}

std::array<std::uint8_t, 16> Md5Context::Final()
{
    // Saved first, because the Update calls below add the padding to m_bitCount, while the stored
    // length has to be the message's own.
    const std::uint64_t bits = m_bitCount;
    std::uint8_t pad[72] = {0x80};
    const std::size_t used = std::size_t((bits / 8) % 64);
    // Fills up to byte 56 of a block, leaving 8 for the length. With 10 bytes used it is 46; with
    // 60 used the length no longer fits, so 60 bytes run on into the next block. It is at least 1,
    // so the 0x80 mark always goes in.
    const std::size_t padLength = used < 56 ? 56 - used : 120 - used;
    Update(pad, padLength);
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = std::uint8_t(bits >> (8 * i));
    // These 8 bytes complete the block, so Update transforms it and m_state is final.
    Update(length, 8);
    std::array<std::uint8_t, 16> digest{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[i * 4 + j] = std::uint8_t(m_state[i] >> (8 * j));
    return digest;
}
