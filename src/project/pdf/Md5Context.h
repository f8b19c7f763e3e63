#pragma once
// The MD5 message digest (RFC 1321) that stamps the order PDF. Our own, so the
// checksum does not depend on what a crypto library allows in its current mode.

#include <array>
#include <cstddef>
#include <cstdint>

class Md5Context {
public:
    Md5Context();
    void Update(const void* data, std::size_t size);
    // The digest of everything passed to Update; the context is spent after it.
    std::array<std::uint8_t, 16> Final();

private:
    void Transform(const std::uint8_t block[64]);

    std::uint32_t m_state[4];
    std::uint64_t m_bitCount = 0;
    std::uint8_t m_buffer[64];
};
