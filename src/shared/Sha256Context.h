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

class Sha256Context {
public:
    Sha256Context();

    // Appends len bytes of the message; len <= 0 does nothing.
    void Update(const void* data, int len);

    // Pads the message and writes the digest, H0 first, each word big-endian.
    void Final(BYTE out[32]);

private:
    // The running state of the system's SHA-256 (libcrypto's own context,
    // which uses the processor's hash instructions where there are any).
    alignas(8) unsigned char m_context[112];
};
