// The writer's companions: MD5, zlib compression, the JPEG header reader and
// the clean-up of work files.

#include "project/pdf/Md5Context.h"
#include "project/pdf/PdfWorkFiles.h"
#include "project/pdf/TPdfImageInfo.h"

#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <zlib.h>

#include <gtest/gtest.h>

namespace {

// Checks MD5 digests, deflated mask files, the deletion of work files and the reading of JPEG
// headers, on inputs built in memory or in temporary folders. All but the last JPEG test assemble
// their bytes from small builders: Segment frames a marker and its body, Jfif, Frame and IccChunk
// fill such segments, and Jpeg puts the start and end markers round them. Read passes the result
// through a QBuffer to a fresh TPdfImageInfo, whose fields are compared. Md5Hex feeds its input in
// pieces of a chosen size, so one message can be hashed under different splits.
QString Md5Hex(const QByteArray& bytes, int piece)
{
    Md5Context md5;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        md5.Update(bytes.constData() + at, size_t(std::min<qsizetype>(piece, bytes.size() - at)));
    const auto digest = md5.Final();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest.data()), 16).toHex());
}

// High byte first, the order JPEG uses: 600 is 0x0258 and becomes 02 58.
QByteArray Be16(int value) { return QByteArray(1, char(value >> 8)) + char(value & 0xFF); }
QByteArray Be32(quint32 v)
{
    return QByteArray(1, char(v >> 24)) + char((v >> 16) & 0xFF) + char((v >> 8) & 0xFF) + char(v & 0xFF);
}

QByteArray Segment(int marker, const QByteArray& body)
{
    // The length counts its own two bytes but not the marker: a frame of three components has 6 +
    // 9 = 15 body bytes and states 17.
    return QByteArray(1, char(0xFF)) + char(marker) + Be16(int(body.size()) + 2) + body;
}

QByteArray Jfif(int unit, int x, int y)
{
    // The explicit length 7 keeps the NUL after JFIF and the two version bytes; without it the
    // array would end at the NUL. The two closing zeros say that there is no thumbnail.
    return Segment(224, QByteArray("JFIF\0\x01\x02", 7) + char(unit) + Be16(x) + Be16(y) + QByteArray(2, '\0'));
}

QByteArray Frame(int width, int height, int components)
{
    // A frame header stores the height before the width, the reverse of the parameters here. Three
    // filler bytes follow for each component.
    return Segment(192, QByteArray(1, 8) + Be16(height) + Be16(width) + char(components) +
                            QByteArray(components * 3, '\x11'));
}

QByteArray IccChunk(int sequence, int count, const QByteArray& data)
{
    // The sequence number counts from 1, and each chunk repeats the total.
    return Segment(226, QByteArray("ICC_PROFILE\0", 12) + char(sequence) + char(count) + data);
}

// A 200-byte RGB profile header with a 'desc' tag "Test".
QByteArray SmallProfile()
{
    QByteArray profile(200, '\0');
    profile.replace(0, 4, Be32(200));
    profile.replace(16, 4, "RGB ");
    profile.replace(36, 4, "acsp");
    profile.replace(128, 4, Be32(1));
    // The single tag's data starts at 128 + 4 + 12 = 144, after the header, the tag count and this
    // entry, and its 40 bytes end at 184, inside the profile.
    profile.replace(132, 12, "desc" + Be32(144) + Be32(40));
    // The count 5 includes the NUL after Test. 4 + 4 + 4 + 5 gives exactly the 17 bytes replaced,
    // so the profile stays 200 bytes long.
    profile.replace(144, 17, "desc" + QByteArray(4, '\0') + Be32(5) + QByteArray("Test\0", 5));
    return profile;
}

QByteArray Jpeg(const QByteArray& segments, int prefix = 0)
{
    return QByteArray(prefix, 'x') + QByteArray("\xFF\xD8", 2) + segments + QByteArray("\xFF\xD9", 2);
}

TPdfImageInfo Read(const QByteArray& bytes, int dpi = 300)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TPdfImageInfo info;
    info.ReadJpegFrom(buffer, dpi);
    return info;
}

} // namespace

TEST(Md5, MatchesTheReferenceSuiteAndOpenSsl)
{
    const std::vector<std::pair<QByteArray, const char*>> suite = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite) {
        EXPECT_EQ(Md5Hex(text, 1000), QString::fromLatin1(digest)) << text.constData();
        // Pieces of 7 do not divide the 64-byte block: in the 80-digit message the tenth piece
        // covers bytes 63 to 69 and crosses the boundary. The empty message never reaches Update,
        // so Final alone must give its digest.
        EXPECT_EQ(Md5Hex(text, 7), QString::fromLatin1(digest)) << text.constData();
    }

    QByteArray data(300000, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(37);
    for (char& c : data)
        c = char(random.bounded(256));
    unsigned char expected[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    ASSERT_EQ(EVP_Digest(data.constData(), size_t(data.size()), expected, &length, EVP_md5(), nullptr), 1);
    const QString openSsl = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(expected), 16).toHex());
    // One byte less than a block, a whole block and one byte more; 1024 is sixteen blocks at once.
    for (const int piece : {1024, 63, 64, 65})
        EXPECT_EQ(Md5Hex(data, piece), openSsl) << piece;
}

TEST(PdfWorkFiles, DeflateRoundTripsThroughZlib)
{
    QTemporaryDir dir;
    for (const int size : {0, 10, 4096, 20000}) {
        QByteArray data(size, '\0');
        for (int i = 0; i < size; ++i)
            data[i] = char((i * 7) % 13 + (i / 100));
        const QString source = dir.filePath(QStringLiteral("PDF_mask.textdata"));
        ASSERT_TRUE(WriteTestFile(source, data));
        // Each round uses the same two names, so the target must be replaced completely and not
        // appended to.
        const QString target = CompressMaskFile(source);
        EXPECT_EQ(target, dir.filePath(QStringLiteral("PDF_mask.gz")));
        const QByteArray packed = ReadTestFile(target);
        // With 16 spare bytes, output slightly longer than the source shows as a difference below
        // instead of a full buffer, and size 0 still has room to write to.
        QByteArray unpacked(size + 16, '\0');
        uLongf unpackedSize = uLongf(unpacked.size());
        // The call takes a zlib stream, not a gzip one, whatever the target's suffix suggests. The
        // size goes in as the capacity and comes back as the length written.
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &unpackedSize,
                             reinterpret_cast<const Bytef*>(packed.constData()), uLong(packed.size())),
                  Z_OK)
            << size;
        EXPECT_EQ(unpacked.left(qsizetype(unpackedSize)), data) << size;
    }
    EXPECT_FALSE(DeflateFile(dir.filePath(QStringLiteral("none")), dir.filePath(QStringLiteral("none.gz"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.gz"))));
}

TEST(PdfWorkFiles, DeleteTakesOnlyFilesNamedPdfInTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("PDF_a.jpg"))));
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("xPDFy.gz"))));
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("photo.jpg"))));
    // Here the capitals are only in the suffix, which does not count as a match, unlike the middle
    // of xPDFy above.
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("page.PDF"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PDF_folder")));
    EXPECT_TRUE(DeletePdfWorkFiles(dir.path()));
    // The expected order relies on a case-sensitive sort: P comes before p.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("PDF_folder"), QStringLiteral("page.PDF"), QStringLiteral("photo.jpg")}));
    EXPECT_FALSE(DeletePdfWorkFiles(dir.filePath(QStringLiteral("missing"))));
}

TEST(JpegHeader, StartOfImageWithinTheFirst144Bytes)
{
    const QByteArray segments = Frame(64, 32, 3);
    // After 142 bytes the marker takes offsets 142 and 143, the last two of the 144; one byte more
    // pushes its second half out.
    EXPECT_TRUE(Read(Jpeg(segments, 142)).ok);
    EXPECT_FALSE(Read(Jpeg(segments, 143)).ok);
    EXPECT_FALSE(Read(Jpeg(QByteArray())).ok);
}

TEST(JpegHeader, SizesByUnit)
{
    struct Case {
        int unit, x, y;
        double width, height;
        int resolution;
    };
    // Unit 1 expects 600 * 72 / 300 = 144 points. Unit 2 is dots per centimetre: 118 * 2.54 =
    // 299.72 per inch gives about 144.13, and the halved y density gives the same height from half
    // the pixels. Unit 0 makes one pixel one point.
    const std::vector<Case> cases = {
        {1, 96, 96, 144.0, 72.0, 300},                         // page resolution, not the file's
        {2, 118, 59, 600 * 72 / (118 * 2.54), 300 * 72 / (59 * 2.54), 300},
        {0, 1, 1, 600.0, 300.0, 72},
    };
    for (const Case& c : cases) {
        const TPdfImageInfo info = Read(Jpeg(Jfif(c.unit, c.x, c.y) + Frame(600, 300, 3)), 300);
        ASSERT_TRUE(info.ok) << c.unit;
        EXPECT_EQ(info.pixelWidth, 600);
        EXPECT_EQ(info.pixelHeight, 300);
        EXPECT_EQ(info.components, 3);
        EXPECT_NEAR(info.width, c.width, 1e-9) << c.unit;
        EXPECT_NEAR(info.height, c.height, 1e-9) << c.unit;
        EXPECT_EQ(info.resolution, c.resolution) << c.unit;
    }
}

TEST(JpegHeader, ProfilesInChunks)
{
    const QByteArray profile = SmallProfile();
    const QByteArray first = IccChunk(1, 2, profile.left(120));
    const QByteArray second = IccChunk(2, 2, profile.mid(120));

    TPdfImageInfo whole = Read(Jpeg(first + second + Frame(8, 8, 3)));
    ASSERT_TRUE(whole.ok);
    EXPECT_EQ(whole.iccProfile, profile);
    EXPECT_EQ(whole.iccDescription, QStringLiteral("Test"));

    // A profile of the wrong colour space for the frame is discarded.
    EXPECT_TRUE(Read(Jpeg(first + second + Frame(8, 8, 1))).iccProfile.isEmpty());

    // Out of sequence: the walk ends; a frame before it still counts.
    const TPdfImageInfo outOfSequence = Read(Jpeg(Frame(8, 8, 3) + second + first));
    EXPECT_TRUE(outOfSequence.ok);
    EXPECT_TRUE(outOfSequence.iccProfile.isEmpty());
    // With the frame behind the misplaced chunk the walk ends before any size is known, so the
    // whole read fails.
    EXPECT_FALSE(Read(Jpeg(second + first + Frame(8, 8, 3))).ok);

    // A size beyond 255 chunks, and a chunk that overruns the stated size.
    QByteArray oversized = profile;
    // 255 chunks of 120 bytes hold 30600 bytes; the profile claims 30601.
    oversized.replace(0, 4, Be32(255 * 120 + 1));
    EXPECT_TRUE(Read(Jpeg(IccChunk(1, 2, oversized.left(120)) + second + Frame(8, 8, 3))).iccProfile.isEmpty());
    // 120 + 90 bytes come to 210 where the profile states 200. Only the profile is lost; the frame
    // after it is still read.
    const QByteArray overrun = IccChunk(2, 2, profile.mid(120) + QByteArray(10, 'x'));
    const TPdfImageInfo overrunInfo = Read(Jpeg(first + overrun + Frame(8, 8, 3)));
    EXPECT_TRUE(overrunInfo.ok);
    EXPECT_TRUE(overrunInfo.iccProfile.isEmpty());
}

TEST(JpegHeader, LengthsBeyondTheFileEndTheWalk)
{
    QByteArray truncated = Jpeg(Frame(8, 8, 3));
    truncated.chop(2);
    truncated += QByteArray("\xFF\xE1\x40\x00", 4); // an APP1 that claims 16 KiB
    const TPdfImageInfo info = Read(truncated);
    EXPECT_TRUE(info.ok);
    // The frame claims 64 bytes but the data ends with its length field, so no size can be read.
    EXPECT_FALSE(Read(QByteArray("\xFF\xD8\xFF\xC0\x00\x40", 6)).ok);
}

TEST(JpegHeader, ReadsARealJpegFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.jpg"));
    ASSERT_TRUE(WriteTestJpeg(path, 120, 80));
    TPdfImageInfo info;
    ASSERT_TRUE(info.ReadJpeg(path, 300));
    EXPECT_EQ(info.pixelWidth, 120);
    EXPECT_EQ(info.pixelHeight, 80);
    EXPECT_EQ(info.components, 3);
    EXPECT_EQ(info.path, path);
    EXPECT_FALSE(info.ReadJpeg(dir.filePath(QStringLiteral("none.jpg")), 300));
}
