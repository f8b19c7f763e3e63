/*
 * Checks Sha256Context against known digests and against Qt's own SHA-256. Each message is fed
 * both in one call and cut into pieces, because the digest must not depend on how the bytes were
 * divided between Update calls. The helpers do the cutting and turn the 32 digest bytes into hex
 * for comparison.
 */
#include "shared/Sha256Context.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds the message in pieces of the given sizes (cycled), with an empty
// update between pieces, and returns the digest as lower-case hex.
std::string DigestInPieces(const QByteArray& message, const std::vector<int>& pieces)
{
    Sha256Context context;
    int offset = 0;
    // The sizes in pieces must be positive and the list not empty, or the loop would not advance
    // or would divide by zero. An empty message skips the loop, so Final then runs without any
    // Update.
    for (std::size_t i = 0; offset < message.size(); ++i) {
        const int size = std::min<int>(pieces[i % pieces.size()], int(message.size()) - offset);
        context.Update(message.constData() + offset, size);
        context.Update(message.constData(), 0);
        offset += size;
    }
    BYTE digest[32];
    context.Final(digest);
    // The length 32 is given explicitly because a digest may contain zero bytes, which would
    // otherwise end the string early.
    return QByteArray(reinterpret_cast<const char*>(digest), 32).toHex().toStdString();
}

std::string Digest(const QByteArray& message)
{
    // A piece longer than the message is cut down to its size, so the whole message goes in with
    // one call.
    return DigestInPieces(message, {int(message.size()) + 1});
}

} // namespace

TEST(Sha256Context, StandardTestMessages)
{
    struct Case {
        QByteArray message;
        std::string digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {QByteArray(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        // The label is cut to 20 characters so that a failure does not print the message of a
        // million letters.
        SCOPED_TRACE(c.message.left(20).toStdString());
        EXPECT_EQ(Digest(c.message), c.digest);
        EXPECT_EQ(DigestInPieces(c.message, {1}), c.digest);
        // The pieces 3 and 61 fill a 64-byte block exactly. Then 7 bytes wait in the buffer and
        // 130 more make 137, which is two blocks and 9 bytes left over.
        EXPECT_EQ(DigestInPieces(c.message, {3, 61, 7, 130}), c.digest);
    }
}

// Lengths around the padding boundaries (55 fits the length in the same block,
// 56 needs a second one, 64 fills a block in Update) fed in awkward pieces.
TEST(Sha256Context, SplitFeedingMatchesOneCallAtBlockBoundaries)
{
    const std::vector<std::vector<int>> splits = {{1}, {2}, {3}, {5, 11}, {63}, {64}, {65}, {4, 1, 128}};
    // Padding needs one marker byte and eight length bytes, so 55 + 9 = 64 just fits. The lengths
    // 119 and 120 repeat that boundary one block later.
    for (int length : {1, 3, 4, 55, 56, 57, 60, 63, 64, 65, 119, 120, 127, 128, 129, 1000}) {
        QByteArray message(length, '\0');
        // As 37 is odd, the bytes run through all 256 values before repeating, so neighbouring
        // blocks differ and a swapped or skipped block shows in the digest.
        for (int i = 0; i < length; ++i)
            message[i] = char((i * 37 + 11) & 0xFF);
        const std::string expected =
            QCryptographicHash::hash(message, QCryptographicHash::Sha256).toHex().toStdString();
        SCOPED_TRACE(length);
        EXPECT_EQ(Digest(message), expected);
        for (const auto& pieces : splits)
            EXPECT_EQ(DigestInPieces(message, pieces), expected);
    }
}

TEST(Sha256Context, FreshContextRestartsAfterFinal)
{
    Sha256Context context;
    context.Update("something else", 14);
    BYTE digest[32];
    context.Final(digest);
    // Assigning a new context discards everything left from the first message. The Update with
    // length -1 must add nothing, as the digest is still that of "abc".
    context = Sha256Context();
    context.Update("abc", 3);
    context.Update("ignored", -1);
    context.Final(digest);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(digest), 32).toHex().toStdString(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
