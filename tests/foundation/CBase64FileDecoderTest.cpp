/*
 * Checks the streaming base64 decoder against a plain reference that cuts the same text into
 * blocks and appends each with DecodeBase64ToFile. Each text runs through several block sizes and
 * several piece sizes, since the way the input is cut into pieces must not change the output.
 * Besides the bytes, the tests compare whether a block was decoded and whether the text was clean
 * as a whole.
 */
#include "foundation/CBase64FileDecoder.h"

#include "foundation/Base64AndDigests.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// What appending each block with DecodeBase64ToFile up to the first that is
// not clean gives, as bytes.
QByteArray BlockByBlock(const QByteArray& text, qsizetype blockChars, const QString& path)
{
    // DecodeBase64ToFile appends, so a file left by the previous combination would add its bytes
    // to this result.
    QFile::remove(path);
    for (qsizetype at = 0; at < text.size(); at += blockChars) {
        const QString block = QString::fromLatin1(text.mid(at, blockChars));
        if (!DecodeBase64ToFile(block, path))
            break;
    }
    QFile file(path);
    // No file exists when the text is empty, and that counts as no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct SDecoded {
    QByteArray bytes;
    bool whole = false;
    bool anyBlock = false;
};

SDecoded CBase64FileDecoderDecode(const QByteArray& text, qsizetype blockChars, qsizetype pieceSize)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBase64FileDecoder decoder(buffer, blockChars);
    for (qsizetype at = 0; at < text.size(); at += pieceSize)
        decoder.Add(QByteArrayView(text).sliced(at, std::min(pieceSize, text.size() - at)));
    // Must come before the results are read: the text may end inside a block, and no later Add
    // would complete it. For an empty text this is the sole call.
    decoder.Finish();
    return {buffer.data(), decoder.DecodedWholeText(), decoder.HasDecodedBlock()};
}

} // namespace

// Whatever the pieces the text comes in, the bytes are those of the blocks
// decoded one by one; only a text clean as one counts as decoded whole.
TEST(Base64FileDecoder, DecodesBlockByBlockUpToTheFirstBlockThatIsNotClean)
{
    const QByteArray clean = QByteArray("some bytes of a picture, 31 of").toBase64(); // ends in "="
    struct Case {
        const char* name;
        QByteArray text;
        bool whole;
    } const cases[] = {
        {"clean", clean, true},
        {"empty", QByteArray(), true},
        {"a foreign character in the third block", clean.left(17) + "!" + clean.mid(18), false},
        {"an unfinished group at the end", clean + "QQ", false},
        {"a fill at a block's end inside", "QUI=" + clean, false},
        {"a non-ASCII byte", clean.left(5) + "\xC3\xA9" + clean.mid(5), false},
    };
    // The process id keeps test processes that run at the same time from sharing the file.
    const QString path = QDir::temp().filePath(QStringLiteral("base64-file-decoder-%1.bin").arg(QCoreApplication::applicationPid()));
    for (const Case& c : cases) {
        // The block sizes are multiples of 4, so a cut never splits a base64 group. The last one
        // exceeds each text here, which makes the whole text a single block.
        for (const qsizetype blockChars : {4, 8, 12, 1 << 20}) {
            for (const qsizetype pieceSize : {1, 3, 8, 1000}) {
                SCOPED_TRACE(testing::Message() << c.name << ", block " << blockChars << ", piece " << pieceSize);
                const SDecoded decoded = CBase64FileDecoderDecode(c.text, blockChars, pieceSize);
                // With blocks of 8, the foreign character at index 17 lies in the third block, so
                // the loop stops there after two blocks, 16 characters or 12 bytes, were appended.
                const QByteArray expected = BlockByBlock(c.text, blockChars, path);
                EXPECT_EQ(decoded.bytes, expected);
                // Needs the file BlockByBlock has just left at this path: its existence tells
                // whether the reference decoded a block.
                EXPECT_EQ(decoded.anyBlock, QFile::exists(path));
                if (c.whole) {
                    EXPECT_TRUE(decoded.whole);
                } else if (blockChars == 4 || blockChars == (1 << 20)) {
                    EXPECT_FALSE(decoded.whole);
                }
            }
        }
    }
    QFile::remove(path);
    EXPECT_EQ(CBase64FileDecoderDecode(clean, 8, 3).bytes, QByteArray("some bytes of a picture, 31 of"));
}
