#pragma once
// The two ciphers the program keeps secrets with: SHA-1 digests and AES-128
// in CBC mode with PKCS #5 padding, both from OpenSSL. The key derivation
// here is the one that derives an AES-128 key from a SHA-1 hash value in the
// system cryptography interface the stored passwords were first written with,
// so that passwords stored by earlier runs are read again.
//
// Every function is free of shared state: any thread may call them.

#include <QByteArray>

inline constexpr int kSha1DigestSize = 20;
inline constexpr int kAes128KeySize = 16;
inline constexpr int kAesBlockSize = 16;

// The 20-byte digest; empty when the digest cannot be computed.
QByteArray Sha1Digest(const QByteArray& data);

// The 16-byte AES-128 key for a 20-byte SHA-1 hash value: the hash placed in
// a 64-byte block of 0x36 bytes (XORed into its first 20) and hashed again;
// the first 16 bytes of that digest. Empty for a hash of another length.
QByteArray DeriveAes128KeyFromSha1(const QByteArray& hash);

// AES-128-CBC with PKCS #5 padding: a 16-byte key and a 16-byte
// initialisation vector. Encrypting always adds padding (1 to 16 bytes).
// Decrypting fails for a cipher text that is empty, not a multiple of 16
// bytes, or whose padding does not check. False, and `out` emptied, on any
// failure.
bool Aes128CbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain, QByteArray& out);
bool Aes128CbcDecrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher, QByteArray& out);
