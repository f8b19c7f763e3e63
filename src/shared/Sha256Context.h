#pragma once
// SHA-256 of FIPS 180-4, the one hash the program uses for data integrity:
// file checksums, download checks and the hashed sign-in password.
//
// A context is a plain value of fixed size with no heap memory and no locks, so
// any thread may own one on its stack. Feed the message with Update in pieces of
// any size, then Final writes the 32-byte digest. Final does not restart the
// context: assign a fresh one (`context = Sha256Context();`) before hashing
// another message.

#include "platform/WinTypes.h"

#include <cstdint>

class Sha256Context {
public:
    Sha256Context();

    // Appends len bytes of the message; len <= 0 does nothing.
    void Update(const void* data, int len);

    // Pads the message and writes the digest, H0 first, each word big-endian.
    void Final(BYTE out[32]);

private:
    // Compresses the full block held in m_schedule[0..15] into m_state.
    void Transform();
    void CompressBlock();
    void PlaceByte(BYTE value);

    std::uint32_t m_state[8];
    // Words 0-15 buffer the current block big-endian; 16-63 are filled when
    // the block is compressed. Words at and after the block count are zero
    // except for the bytes already placed.
    std::uint32_t m_schedule[64];
    // Bytes (0-63 between calls) held in the block buffer.
    std::uint32_t m_blockCount;
    // Message bits fed so far.
    std::uint64_t m_bitLength;
};
