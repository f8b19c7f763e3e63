/*
 * Feeds the Photoshop reader documents made by PsdFixture and checks pixels, error codes, colour
 * profile and previews. Most tests stay in memory; the last one writes a file and goes through the
 * general image loader. Sample gives the small valid document that most cases start from, and each
 * test uses its own reader for every document.
 */
#include "PsdFixture.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/ImageFileLoad.h"
#include "shared/PsdReader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const BYTE* PsdReaderBytes(const QByteArray& b)
{
    return reinterpret_cast<const BYTE*>(b.constData());
}

// 2 × 2: red, green / blue, half-transparent red matted against white.
PsdFixture Sample(int channels, int compression)
{
    PsdFixture f;
    f.channels = channels;
    f.compression = compression;
    // One string per channel, pixels in reading order. The last pixel is pure red at alpha 0x80
    // laid over white: green and blue are 0 * 128/255 + 255 * 127/255 = 127, or 0x7F.
    f.planes = {QByteArray("\xFF\x00\x00\xFF", 4), QByteArray("\x00\xFF\x00\x7F", 4),
                QByteArray("\x00\x00\xFF\x7F", 4)};
    if (channels >= 4)
        f.planes.push_back(QByteArray("\xFF\xFF\xFF\x80", 4));
    // Channels after the fourth hold arbitrary bytes that must not show in the decoded pixels.
    for (int c = 4; c < channels; ++c)
        f.planes.push_back(QByteArray("\x11\x22\x33\x44", 4));
    return f;
}

} // namespace

TEST(PsdReader, DecodesRawAndPackBitsWithThreeAndFourChannels)
{
    for (int compression : {0, 1}) {
        for (int channels : {3, 4, 5}) {
            SCOPED_TRACE(testing::Message() << "compression " << compression << ", channels " << channels);
            const QByteArray file = Sample(channels, compression).Build();
            PsdReader reader;
            BITMAPINFOHEADER header;
            std::unique_ptr<BYTE[]> pixels;
            ASSERT_EQ(reader.DecodeMemory(PsdReaderBytes(file), std::size_t(file.size()), &header, &pixels), PSD_OK);
            ASSERT_TRUE(pixels);
            // Three channels give 24 bits; four or five give 32, as the fifth is dropped.
            const int bpp = channels == 3 ? 3 : 4;
            EXPECT_EQ(header.biBitCount, bpp * 8);
            EXPECT_EQ(header.biWidth, 2);
            EXPECT_EQ(header.biHeight, 2);
            EXPECT_EQ(header.biSizeImage, DWORD(2 * 2 * bpp));
            // Bottom-up rows of blue, green, red[, alpha] without fill bytes.
            const BYTE* top = pixels.get() + 2 * bpp;
            const BYTE* bottom = pixels.get();
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(top), 3), QByteArray("\x00\x00\xFF", 3));
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(top + bpp), 3), QByteArray("\x00\xFF\x00", 3));
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bottom), 3), QByteArray("\xFF\x00\x00", 3));
            const BYTE* last = bottom + bpp;
            if (bpp == 4) {
                // Un-matted: the half-transparent pixel comes back pure red.
                EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(last), 4), QByteArray("\x00\x00\xFF\x80", 4));
                EXPECT_EQ(top[3], 0xFF);
            } else {
                // Without an alpha channel there is nothing to undo, so the mixed 0x7F values
                // stay.
                EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(last), 3), QByteArray("\x7F\x7F\xFF", 3));
            }
        }
    }
}

TEST(PsdReader, RefusesDocumentsItCannotReadWithTheirCodes)
{
    // Builds a valid document with a single change, so that the code returned can only stem from
    // that change.
    auto with = [](auto change) {
        PsdFixture f = Sample(3, 0);
        change(f);
        return f.Build();
    };
    QByteArray badSignature = Sample(3, 0).Build();
    badSignature[0] = 'X';
    // The thumbnail resource of 27 bytes is one short of the 28-byte header that precedes the JPEG
    // data.
    const struct {
        const char* name;
        QByteArray file;
        int code;
    } cases[] = {
        {"16-bit", with([](PsdFixture& f) { f.depth = 16; }), PSD_ERR_HEADER},
        {"CMYK", with([](PsdFixture& f) { f.colorMode = 4; }), PSD_ERR_HEADER},
        {"version 2", with([](PsdFixture& f) { f.version = 2; }), PSD_ERR_HEADER},
        {"one channel", with([](PsdFixture& f) { f.channels = 1; }), PSD_ERR_HEADER},
        {"signature", badSignature, PSD_ERR_HEADER},
        {"short thumbnail", with([](PsdFixture& f) { f.resources.push_back({1036, QByteArray(27, 'x')}); }),
         PSD_ERR_RESOURCES},
        {"ZIP", with([](PsdFixture& f) { f.compression = 2; }), PSD_ERR_ZIP},
        {"ZIP with prediction", with([](PsdFixture& f) { f.compression = 3; }), PSD_ERR_ZIP_PREDICTION},
        {"unknown compression", with([](PsdFixture& f) { f.compression = 9; }), PSD_ERR_COMPRESSION},
    };
    for (const auto& c : cases) {
        PsdReader reader;
        std::unique_ptr<BYTE[]> pixels;
        // The header pointer may be null. On failure the pixel pointer has to stay empty as well.
        EXPECT_EQ(reader.DecodeMemory(PsdReaderBytes(c.file), std::size_t(c.file.size()), nullptr, &pixels), c.code)
            << c.name;
        EXPECT_FALSE(pixels) << c.name;
    }
    PsdReader reader;
    EXPECT_EQ(reader.DecodeFile(QStringLiteral("/nonexistent/x.psd"), nullptr, nullptr), PSD_ERR_OPEN);
}

TEST(PsdReader, HandsOutTheExactIccProfileBytes)
{
    PsdFixture f = Sample(3, 1);
    // The explicit length keeps the embedded zero byte, at which a plain C string would end. The
    // 21 bytes are odd on purpose: the file adds a padding byte, which must not be handed out.
    const QByteArray profile("odd-length profile\x00\xFF\x01", 21);
    // Resources on both sides make the reader skip one to reach the profile and stop at its end.
    f.resources = {{1005, QByteArray(16, '\0')}, {1039, profile}, {1037, QByteArray("\0\0\0\x1E", 4)}};
    const QByteArray file = f.Build();
    PsdReader reader;
    ASSERT_EQ(reader.ParseInfoMemory(PsdReaderBytes(file), std::size_t(file.size()), nullptr), PSD_OK);
    std::unique_ptr<BYTE[]> bytes;
    UINT size = 0;
    ASSERT_TRUE(reader.GetIccProfile(&bytes, &size));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.get()), qsizetype(size)), profile);

    const QByteArray plain = Sample(3, 1).Build();
    PsdReader other;
    ASSERT_EQ(other.ParseInfoMemory(PsdReaderBytes(plain), std::size_t(plain.size()), nullptr), PSD_OK);
    // A document without a profile must also reset size, which still holds 21 from the first
    // reader.
    EXPECT_FALSE(other.GetIccProfile(&bytes, &size));
    EXPECT_EQ(size, 0u);
}

TEST(PsdReader, TruncatedFilesNeverReadPastTheirEnd)
{
    for (int compression : {0, 1}) {
        PsdFixture f = Sample(4, compression);
        f.resources = {{1039, QByteArray("profile")}};
        const QByteArray full = f.Build();
        for (qsizetype cut = 0; cut < full.size(); ++cut) {
            // The prefix is copied into a buffer of exactly its length, so that a read past the
            // end leaves the allocation and a memory checker can catch it. Cutting at every length
            // reaches each section's border, and cut 0 gives an empty buffer.
            std::vector<BYTE> prefix(full.begin(), full.begin() + cut);
            PsdReader reader;
            BITMAPINFOHEADER header;
            std::unique_ptr<BYTE[]> pixels;
            const int result = reader.DecodeMemory(prefix.data(), prefix.size(), &header, &pixels);
            EXPECT_LE(result, 0) << cut;
        }
    }
}

namespace {

// Wraps the image as a thumbnail resource: a 28-byte big-endian header followed by JPEG data.
// Header fields not set here stay zero.
QByteArray ThumbnailResource(const QImage& image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    QByteArray res(28, '\0');
    auto* p = reinterpret_cast<BYTE*>(res.data());
    WriteBE<DWORD>(p, 1);  // JFIF
    WriteBE<DWORD>(p + 4, DWORD(image.width()));
    WriteBE<DWORD>(p + 8, DWORD(image.height()));
    WriteBE<WORD>(p + 24, 24);
    WriteBE<WORD>(p + 26, 1);
    return res + jpeg;
}

} // namespace

TEST(PsdReader, PreviewIsTheThumbnailOrTheMergedImageScaledTo160Wide)
{
    PsdFixture f;
    f.width = 320;
    f.height = 80;
    f.channels = 4;
    f.compression = 1;
    // A uniform, half-transparent red. The alpha of 0x80 matters because the preview is expected
    // to come out opaque all the same.
    f.planes = {QByteArray(320 * 80, '\xFF'), QByteArray(320 * 80, '\0'), QByteArray(320 * 80, '\0'),
                QByteArray(320 * 80, '\x80')};
    const QByteArray plain = f.Build();
    QImage small(24, 18, QImage::Format_RGB32);
    small.fill(Qt::green);
    f.resources = {{1036, ThumbnailResource(small)}};
    const QByteArray withThumbnail = f.Build();

    const struct {
        const QByteArray* file;
        // Without a thumbnail, 320 x 80 is halved to 160 x 40. An embedded thumbnail keeps its own
        // 24 x 18 and is not scaled.
        QSize size;
    } cases[] = {{&plain, {160, 40}}, {&withThumbnail, {24, 18}}};
    for (const auto& c : cases) {
        PsdReader reader;
        BITMAPINFOHEADER header;
        std::unique_ptr<BYTE[]> pixels;
        ASSERT_EQ(reader.DecodeThumbnailMemory(PsdReaderBytes(*c.file), std::size_t(c.file->size()), &header, &pixels),
                  PSD_OK);
        ASSERT_TRUE(pixels);
        // A negative height marks top-down rows in a bitmap header; either row order is accepted
        // here.
        EXPECT_EQ(QSize(header.biWidth, std::abs(header.biHeight)), c.size);
        EXPECT_EQ(header.biBitCount, 32);
        EXPECT_EQ(pixels[3], 0xFF);  // previews are opaque
    }
}

TEST(PsdReader, LoaderWidensFitsAndPreviewsDocuments)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.psd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Sample(3, 1).Build());
    // Closing flushes the data, so the loader finds the complete document when it opens the path.
    file.close();
    // The fitted size is exactly the 8 x 4 passed below, although the document is square. The
    // quick mode enlarges as well: 2 x 2 becomes 160 x 160.
    const struct {
        int mode;
        QSize size;
    } cases[] = {{IMAGE_LOAD_FULL, {2, 2}}, {IMAGE_LOAD_QUICK_PSD_FULL, {2, 2}}, {IMAGE_LOAD_FITTED, {8, 4}},
                 {IMAGE_LOAD_QUICK, {160, 160}}};
    for (const auto& c : cases) {
        int size[2] = {-1, -1};
        auto dib = LoadDibBufferFromFile(path, c.mode, nullptr, size, 8, 4, true, 0xFFFFFF);
        ASSERT_TRUE(dib) << c.mode;
        EXPECT_EQ(QSize(GetDibWidth(dib.get()), GetDibHeight(dib.get())), c.size) << c.mode;
        // The document has three channels, so its 24-bit pixels must have been widened.
        EXPECT_EQ(GetDibBitCount(dib.get()), 32);
        EXPECT_EQ(size[0], -1);  // Photoshop files leave the size out alone
    }
    int w = 0;
    int h = 0;
    EXPECT_TRUE(GetImagePixelSize(path, &w, &h, true));
    EXPECT_EQ(w, 2);
}
