/*
 * Checks SHA-1, an AES-128 key derived from a digest, and AES-128-CBC against fixed results, round
 * trips and bad input. The AES tests share one key and one vector, and what the encrypt call
 * produces is fed to the decrypt call. A refusal must show twice: in the false result and in an
 * emptied output array.
 */
#include "platform/Crypto.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

const QByteArray kNistKey = Hex("2b7e151628aed2a6abf7158809cf4f3c");
const QByteArray kNistVector = Hex("000102030405060708090a0b0c0d0e0f");

} // namespace

TEST(Crypto, Sha1MatchesThePublishedDigests)
{
    EXPECT_EQ(Sha1Digest("abc").toHex(), QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(Sha1Digest(QByteArray()).toHex(), QByteArray("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
}

TEST(Crypto, KeyDerivationFromAHashGivesTheStoredPasswordKey)
{
    // The first 11 bytes of "tulipHarbor" as UTF-16LE: five characters and
    // the low byte of the sixth.
    const QByteArray phrase("t\0u\0l\0i\0p\0H", 11);
    // The explicit length of 11 keeps the zero bytes; without it the array would end after the
    // first letter.
    EXPECT_EQ(DeriveAes128KeyFromSha1(Sha1Digest(phrase)).toHex(), QByteArray("ee3af151db77cf90fd41944f1eea0f14"));
    // One byte short of a 20-byte digest gives an empty key, not a key made from what is there.
    EXPECT_TRUE(DeriveAes128KeyFromSha1(QByteArray(19, 'a')).isEmpty());
    EXPECT_TRUE(DeriveAes128KeyFromSha1(QByteArray()).isEmpty());
}

TEST(Crypto, AesCbcMatchesThePublishedVectorAndPads)
{
    // NIST SP 800-38A, F.2.1: two blocks of CBC-AES128.
    const QByteArray plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    QByteArray cipher;
    ASSERT_TRUE(Aes128CbcEncrypt(kNistKey, kNistVector, plain, cipher));
    ASSERT_EQ(cipher.size(), 48); // a whole block of padding after whole blocks
    // The published result ends at 32 bytes; the last 16 are the encrypted padding, which the
    // decryption below checks.
    EXPECT_EQ(cipher.left(32).toHex(),
              QByteArray("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"));
    QByteArray back;
    ASSERT_TRUE(Aes128CbcDecrypt(kNistKey, kNistVector, cipher, back));
    EXPECT_EQ(back, plain);

    // Sizes around the block edge: 15 bytes still fit one block (15 / 16 + 1 = 1), while 16 need a
    // second one and give 32 bytes.
    for (int size : {0, 1, 15, 16, 17}) {
        const QByteArray data(size, 'q');
        ASSERT_TRUE(Aes128CbcEncrypt(kNistKey, kNistVector, data, cipher)) << size;
        EXPECT_EQ(cipher.size(), (size / 16 + 1) * 16) << size;
        ASSERT_TRUE(Aes128CbcDecrypt(kNistKey, kNistVector, cipher, back)) << size;
        EXPECT_EQ(back, data) << size;
    }
}

TEST(Crypto, BrokenInputIsRefusedAndLeavesNoOutput)
{
    QByteArray good;
    ASSERT_TRUE(Aes128CbcEncrypt(kNistKey, kNistVector, "password", good));
    QByteArray badPadding = good;
    // Decrypted under another vector the last byte becomes 0x08 ^ 0x77 = 0x7F:
    // no padding.
    QByteArray otherVector = kNistVector;
    // This works because the message is a single block: the vector is XORed into the first block
    // only, so the padding of a longer message would survive.
    otherVector[15] = char(otherVector[15] ^ 0x77);

    struct SCase {
        const char* what;
        QByteArray key;
        QByteArray vector;
        QByteArray cipher;
    };
    const SCase cases[] = {
        {"empty", kNistKey, kNistVector, QByteArray()},
        {"15 bytes", kNistKey, kNistVector, good.left(15)},
        {"17 bytes", kNistKey, kNistVector, good + 'x'},
        {"padding does not check", kNistKey, otherVector, good},
        {"short key", kNistKey.left(15), kNistVector, good},
        {"short vector", kNistKey, kNistVector.left(8), good},
    };
    for (const SCase& c : cases) {
        // Filled beforehand, so that a refusal which leaves the output untouched fails the check.
        QByteArray out("left over");
        EXPECT_FALSE(Aes128CbcDecrypt(c.key, c.vector, c.cipher, out)) << c.what;
        EXPECT_TRUE(out.isEmpty()) << c.what;
    }
    QByteArray out("left over");
    EXPECT_FALSE(Aes128CbcEncrypt(kNistKey.left(8), kNistVector, "x", out));
    EXPECT_TRUE(out.isEmpty());
}
