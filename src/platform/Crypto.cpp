/*
 * Runs AES-128-CBC through OpenSSL's EVP calls, and builds SHA-1 digests and a key from them. Both
 * cipher entry points go to one worker that differs only in a direction flag; it checks sizes,
 * runs init, update and final in that order, and hands over its result only after the last step
 * has succeeded. Key derivation goes through the digest function and passes on its empty result as
 * failure.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace {

struct SCipherFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, SCipherFree>;

bool RunAes128Cbc(const QByteArray& key, const QByteArray& iv, const QByteArray& in, bool encrypt, QByteArray& out)
{
    out.clear();
    // OpenSSL takes lengths as int, so this limit keeps the later narrowing of the input size and
    // the sum with one extra block in range.
    if (key.size() != kAes128KeySize || iv.size() != kAesBlockSize || in.size() > INT_MAX - 2 * kAesBlockSize)
        return false;
    // Whole blocks only: a cipher text of 20 bytes fails here, since 20 % 16 leaves 4. An empty
    // plain text is allowed and encrypts to one block of padding.
    if (!encrypt && (in.isEmpty() || in.size() % kAesBlockSize != 0))
        return false;
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        return false;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.constData());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), 1) != 1)
        return false;
    // One block of room is enough for the padding: 20 plain bytes give 16 from the update and 16
    // from the final call, 32 in a buffer of 36; 16 plain bytes give 32 and fill the buffer
    // exactly.
    QByteArray result(in.size() + kAesBlockSize, Qt::Uninitialized);
    auto* target = reinterpret_cast<unsigned char*>(result.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), target, &written, reinterpret_cast<const unsigned char*>(in.constData()),
                         int(in.size()))
        != 1)
        return false;
    int last = 0;
    // When decrypting, this is the step that checks the padding, so bytes already written to the
    // local buffer must not reach the caller before it succeeds.
    if (EVP_CipherFinal_ex(context.get(), target + written, &last) != 1)
        return false;
    result.truncate(written + last);
    out = result;
    return true;
}

} // namespace

QByteArray Sha1Digest(const QByteArray& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), digest, &size, EVP_sha1(), nullptr) != 1
        || size != kSha1DigestSize)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(digest), int(size));
}

QByteArray DeriveAes128KeyFromSha1(const QByteArray& hash)
{
    if (hash.size() != kSha1DigestSize)
        return QByteArray();
    // The interface hashes a second block (0x5C) as well and joins the two
    // digests; a 16-byte key never reaches the second digest.
    QByteArray block(64, char(0x36));
    for (int i = 0; i < kSha1DigestSize; ++i)
        block[i] = char(block[i] ^ hash[i]);
    const QByteArray digest = Sha1Digest(block);
    return digest.isEmpty() ? QByteArray() : digest.left(kAes128KeySize);
}

bool Aes128CbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain, QByteArray& out)
{
    return RunAes128Cbc(key, iv, plain, true, out);
}

bool Aes128CbcDecrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher, QByteArray& out)
{
    return RunAes128Cbc(key, iv, cipher, false, out);
}
