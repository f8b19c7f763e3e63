/*
 * Checks that reading a file piece by piece gives the same base64 texts as encoding it in one go
 * with EncodeFileToBase64Lines. The helpers write a repeatable byte pattern to a temporary file
 * and collect what the sink receives, so both results can be compared as string lists. The
 * remaining cases cover a file that is missing, shrinks after opening, reports no size or cannot
 * be read, and a sink that refuses data.
 */
#include "foundation/CBase64FileChunks.h"

#include "foundation/Base64AndDigests.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The pattern depends on the index alone, so a size gives the same bytes in each run. For i =
    // 1 the product 0x9E3779B1 shifted right by 13 is 0x4F1BB, and the cast keeps 0xBB.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 2654435761u) >> 13);
    return bytes;
}

QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

// Every piece as one text, from the blocks the sink was handed.
QStringList StreamedPieces(CBase64FileChunks& pieces)
{
    QStringList out;
    for (int i = 0; i < pieces.GetCount(); ++i) {
        QByteArray text;
        // The sink may get one piece in several blocks, so it appends. Its return value matters:
        // true lets the piece go on, false makes WriteNextPiece fail.
        EXPECT_TRUE(pieces.WriteNextPiece([&text](const char* data, qsizetype size) {
            text.append(data, size);
            return true;
        }));
        out << QString::fromLatin1(text);
    }
    return out;
}

} // namespace

// The streamed pieces are the very texts of the whole-file encoding, also
// where pieces and read blocks end in the middle of a group.
TEST(Base64FilePieces, StreamsTheWholeFileEncodingPieceByPiece)
{
    // A multiple of 3, so this many bytes encode to exactly 1024 * 1024 characters without fill.
    // The sizes of kBlock + 1 and 3 * kBlock + 2 leave an incomplete group at the end.
    constexpr qsizetype kBlock = 3 * 256 * 1024;
    struct Case {
        qsizetype size;
        UINT pieceLength;
    } const cases[] = {
        {0, 8},          {1, 8},          {2, 8},     {3, 8},      {5, 4},     {6, 8},
        {7, 8},          {13, 9},         {1000, 1},  {kBlock, 10 * 1024 * 1024},
        {kBlock + 1, 10 * 1024 * 1024},   {3 * kBlock + 2, 10 * 1024 * 1024},
        {3 * kBlock + 2, 1024 * 1024 + 1},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = WriteFile(dir, Bytes(c.size));
        QStringList whole;
        ASSERT_TRUE(EncodeFileToBase64Lines(path, whole, c.pieceLength));
        CBase64FileChunks pieces(path, c.pieceLength);
        ASSERT_TRUE(pieces.IsOpen());
        EXPECT_EQ(pieces.GetCount(), whole.size()) << c.size << " / " << c.pieceLength;
        EXPECT_EQ(StreamedPieces(pieces), whole) << c.size << " / " << c.pieceLength;
        // StreamedPieces has used up the pieces, and one more call must fail instead of delivering
        // an empty piece.
        EXPECT_FALSE(pieces.WriteNextPiece([](const char*, qsizetype) { return true; }));
    }
}

TEST(Base64FilePieces, FailsForAMissingFileAShortenedFileAndARefusingSink)
{
    QTemporaryDir dir;
    EXPECT_FALSE(CBase64FileChunks(dir.filePath(QStringLiteral("missing.jpg")), 8).IsOpen());

    const QString path = WriteFile(dir, Bytes(100));
    CBase64FileChunks shortened(path, 1024);
    ASSERT_EQ(shortened.GetCount(), 1);
    // The count was fixed at opening, when the file had 100 bytes; with 50 left the piece cannot
    // be completed.
    ASSERT_TRUE(QFile::resize(path, 50));
    EXPECT_FALSE(shortened.WriteNextPiece([](const char*, qsizetype) { return true; }));

    // Rewrites the same path at full length, so the sink's refusal is the one cause of failure.
    WriteFile(dir, Bytes(100));
    CBase64FileChunks refused(path, 1024);
    EXPECT_FALSE(refused.WriteNextPiece([](const char*, qsizetype) { return false; }));
}

// A file that gives no size is read whole, as the whole-file encoding reads it;
// one that cannot be read does not open.
TEST(Base64FilePieces, ReadsAFileWithoutASizeWhole)
{
    // procfs reports size 0 for this file although reading it yields text. That text can differ
    // between two reads, so the pieces are not compared with the whole encoding.
    const QString path = QStringLiteral("/proc/self/status");
    QStringList whole;
    ASSERT_TRUE(EncodeFileToBase64Lines(path, whole, 1 << 20));
    CBase64FileChunks pieces(path, 1 << 20);
    ASSERT_TRUE(pieces.IsOpen());
    ASSERT_EQ(pieces.GetCount(), 1);
    EXPECT_FALSE(StreamedPieces(pieces).first().isEmpty());

    QStringList unreadable;
    if (!EncodeFileToBase64Lines(QStringLiteral("/proc/self/mem"), unreadable, 8)) {
        EXPECT_FALSE(CBase64FileChunks(QStringLiteral("/proc/self/mem"), 8).IsOpen());
    }
}
