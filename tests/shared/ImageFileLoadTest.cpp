/*
 * Checks the picture loaders end to end: small JPEG, PNG, GIF and BMP pictures are made in memory,
 * written into a temporary directory, loaded back, and compared by size, depth and single pixels.
 * Most expected values follow from how the test picture was drawn, such as a red and a blue half,
 * so no sample files are needed. The part-decoding test instead compares two loads of one file,
 * the whole picture against a piece of it. Size and byte-count queries are asked about the same
 * files, because they must agree with what a load really yields.
 */
#include "support/TestImages.h"
#include "support/TiffFixture.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ExifData.h"
#include "shared/DibImage.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The buffer writes straight into `bytes`, so the encoded picture is there as soon as `save`
// returns. The quality of 95 keeps flat JPEG colours close enough for the loose colour limits used
// below.
QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// The default format has no alpha channel, so a translucent colour keeps its alpha only when the
// caller passes a format such as ARGB32.
QImage Solid(int w, int h, QColor color, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(color);
    return image;
}

// Left half red, right half blue.
QImage Halves(int w, int h)
{
    // Starts all blue and overwrites the columns below w / 2, so for a width of 40 the columns 0
    // to 19 are red and 20 to 39 blue.
    QImage image = Solid(w, h, Qt::blue);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}

class ImageFileLoadTest : public ::testing::Test {
protected:
    // Returns the full path for the loaders to open. The file is closed when `file` leaves scope,
    // so its bytes are flushed before any loader reads them. Writing a name again replaces the
    // earlier content, which the loops over bad and cut files rely on. The open check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Each test gets a fixture of its own and so a fresh directory, which is removed with its
    // files when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// The picture is stored as it is given and only the Exif orientation tag (274) says how to turn
// it, so the loader has to do the turning. With the default empty thumbnail none is supplied to
// the fixture.
QByteArray OrientedPhoto(int orientation, const QImage& image, const QByteArray& thumbnail = {})
{
    const QByteArray tiff = BuildTiffFixture(false, {TiffShort(274, {std::uint32_t(orientation)})},
                                             {TiffUndefined(0x9000, "0230")}, thumbnail);
    return InsertExifIntoJpeg(Encode(image, "JPG"), tiff);
}

// Limits rather than equality, because JPEG coding shifts the channels by a few steps.
bool IsReddish(COLORREF c)
{
    return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
}

bool IsBluish(COLORREF c)
{
    return GetBValue(c) > 200 && GetRValue(c) < 60 && GetGValue(c) < 60;
}

// Orientation 6 on a stored 40 x 20 picture must give 20 x 40 in all that is reported: the bitmap,
// the size array and the Exif data.
TEST_F(ImageFileLoadTest, OrientationSixTurnsAQuarterAndSwapsTheSize)
{
    const QString path = Write("turned.jpg", OrientedPhoto(6, Halves(40, 20)));
    // Both full modes have to treat the orientation alike.
    for (int mode : {IMAGE_LOAD_FULL, IMAGE_LOAD_FULL_ALT}) {
        CKD_ExifData exif;
        int size[2] = {};
        auto dib = LoadDibBufferFromFile(path, mode, &exif, size, 0, 0, true, RGB(255, 255, 255));
        ASSERT_TRUE(dib);
        EXPECT_EQ(GetDibWidth(dib.get()), 20);
        EXPECT_EQ(GetDibHeight(dib.get()), 40);
        EXPECT_EQ(GetDibBitCount(dib.get()), 32);
        EXPECT_EQ(size[0], 20);
        EXPECT_EQ(size[1], 40);
        EXPECT_EQ(exif.GetWidth(), 20);
        EXPECT_EQ(exif.GetHeight(), 40);
        EXPECT_NE(exif.FindItem(274), nullptr);
        // A quarter turn clockwise: the left (red) half comes to the top.
        EXPECT_TRUE(IsReddish(GetDibPixel(dib.get(), 10, 5)));
        // In a clockwise quarter turn the stored column becomes the row: row 35 comes from column
        // 35, in the blue right half, as row 5 came from column 5 in the red one.
        EXPECT_TRUE(IsBluish(GetDibPixel(dib.get(), 10, 35)));
    }
    // The same file with turning switched off keeps its stored 40 pixels of width. Null is passed
    // for the Exif and size results, which are optional.
    auto unturned = LoadDibBufferFromFile(path, IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0, false, 0xFFFFFF);
    ASSERT_TRUE(unturned);
    EXPECT_EQ(GetDibWidth(unturned.get()), 40);
    int w = 0;
    int h = 0;
    // The size query takes the same choice of turning and must give the size that a load with that
    // choice would have.
    ASSERT_TRUE(GetImagePixelSize(path, &w, &h, true));
    EXPECT_EQ(QSize(w, h), QSize(20, 40));
    ASSERT_TRUE(GetImagePixelSize(path, &w, &h, false));
    EXPECT_EQ(QSize(w, h), QSize(40, 20));
}

TEST_F(ImageFileLoadTest, QuickModeUsesTheEmbeddedThumbnailOrDecodesSmall)
{
    // The thumbnail is green and the pictures are red, so the colour of the result tells which of
    // the two was used.
    const QByteArray thumbnail = Encode(Solid(16, 12, Qt::green), "JPG");
    const QString withThumb = Write("thumb.jpg", OrientedPhoto(1, Solid(400, 300, Qt::red), thumbnail));
    const QString turnedThumb = Write("thumb6.jpg", OrientedPhoto(6, Solid(400, 300, Qt::red), thumbnail));
    const QString without = Write("plain.jpg", Encode(Solid(400, 300, Qt::red), "JPG"));
    const QString small = Write("small.jpg", Encode(Solid(80, 50, Qt::red), "JPG"));
    // Without a thumbnail quick mode brings the longer side to 160: 400 x 300 becomes 160 x 120,
    // and 80 x 50 is enlarged to 160 x 100. Fitted mode gives exactly the 100 x 50 asked for,
    // without keeping the proportions. A thumbnail is turned like its picture, so 16 x 12 becomes
    // 12 x 16.
    const struct {
        QString path;
        int mode;
        QSize size;
        bool green;
    } cases[] = {
        {withThumb, IMAGE_LOAD_QUICK, {16, 12}, true},
        {withThumb, IMAGE_LOAD_QUICK_PSD_FULL, {16, 12}, true},
        {turnedThumb, IMAGE_LOAD_QUICK, {12, 16}, true},
        {without, IMAGE_LOAD_QUICK, {160, 120}, false},
        {small, IMAGE_LOAD_QUICK, {160, 100}, false},
        {without, IMAGE_LOAD_FITTED, {100, 50}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " mode " + std::to_string(c.mode));
        int size[2] = {};
        // All cases ask for 100 x 50, which shows that the quick modes do not go by the requested
        // size.
        auto dib = LoadDibBufferFromFile(c.path, c.mode, nullptr, size, 100, 50, true, 0xFFFFFF);
        ASSERT_TRUE(dib);
        EXPECT_EQ(QSize(GetDibWidth(dib.get()), GetDibHeight(dib.get())), c.size);
        const COLORREF centre = GetDibPixel(dib.get(), c.size.width() / 2, c.size.height() / 2);
        EXPECT_EQ(GetGValue(centre) > 200, c.green);
        // The reported width is that of the full picture, 300 when it is turned, and not the 16 or
        // 160 of the small bitmap that came back.
        EXPECT_EQ(size[0] == 300 || size[0] == 400 || size[0] == 80, true);
    }
}

TEST_F(ImageFileLoadTest, PngAlphaIsKeptAndGifTransparencyIsFlattened)
{
    // ARGB32 is needed here: in RGB32 the alpha of 128 would be lost before the PNG is written.
    QImage translucent = Solid(4, 4, QColor(255, 0, 0, 128), QImage::Format_ARGB32);
    const QString png = Write("alpha.png", Encode(translucent, "PNG"));
    // The fitted request is the picture's own 4 x 4, so both modes are held to the same pixel
    // values.
    for (int mode : {IMAGE_LOAD_FULL, IMAGE_LOAD_FITTED}) {
        int alpha = 0;
        BITMAPINFOHEADER header;
        auto bits = ReadImageFileBits(png, &header, mode, nullptr, nullptr, 4, 4, &alpha, true, RGB(0, 255, 0));
        ASSERT_TRUE(bits);
        EXPECT_EQ(alpha, 1);
        EXPECT_EQ(header.biBitCount, 32);
        // Pixels lie as blue, green, red, alpha, so byte 3 is the first pixel's alpha and byte 2
        // its red. Blending half-transparent red with the green background would have brought the
        // red down to about 128.
        EXPECT_NEAR(bits[3], 128, 2);
        EXPECT_GT(bits[2], 250);  // red stays red: not blended with the background
    }

    // GIF 89a, 2 × 1: a red pixel and a pixel of the transparent index 1.
    const QByteArray gif("GIF89a\x02\x00\x01\x00\x80\x00\x00"
                         "\xFF\x00\x00\x00\x00\x00"
                         "\x21\xF9\x04\x01\x00\x00\x01\x00"
                         "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00"
                         "\x02\x02\x44\x0A\x00\x3B",
                         43);
    const QString gifPath = Write("clear.gif", gif);
    // Starts at 1 so that the check for 0 proves the loader wrote it.
    int alpha = 1;
    BITMAPINFOHEADER header;
    auto bits = ReadImageFileBits(gifPath, &header, IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0, &alpha, true,
                                  RGB(0, 255, 0));
    ASSERT_TRUE(bits);
    EXPECT_EQ(alpha, 0);
    // Fatal on purpose, since the lines below read the bytes of two pixels.
    ASSERT_EQ(header.biWidth, 2);
    // Bottom-up, one row: blue, green, red, alpha.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bits.get()), 3), QByteArray("\x00\x00\xFF", 3));
    // The transparent pixel has taken the green background given in the call, which is why no
    // alpha is reported any more.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bits.get() + 4), 3), QByteArray("\x00\xFF\x00", 3));
}

// An 8-bit BMP with the given info-header size, a 3-entry palette and width 5.
QByteArray Bmp8(int headerSize, int bitCount = 8)
{
    // Rows in a BMP are padded to a multiple of 4 bytes, so 5 one-byte pixels take 8.
    const int width = 5;
    const int height = 2;
    const int stride = 8;
    const int palette = 3 * 4;
    // The pixels follow the 14-byte file header, the info header and the palette. With a 40-byte
    // header that is 14 + 40 + 12 = 66, and with the 16 pixel bytes the file has 82.
    const int offset = 14 + headerSize + palette;
    QByteArray b(offset + stride * height, '\0');
    auto* p = reinterpret_cast<BYTE*>(b.data());
    p[0] = 'B';
    p[1] = 'M';
    WriteLE<DWORD>(p + 2, DWORD(b.size()));
    WriteLE<DWORD>(p + 10, DWORD(offset));
    WriteLE<DWORD>(p + 14, DWORD(headerSize));
    WriteLE<LONG>(p + 18, width);
    // A positive height means that the rows are stored from the bottom up.
    WriteLE<LONG>(p + 22, height);
    WriteLE<WORD>(p + 26, 1);
    // Only this field follows `bitCount`; the palette and pixels stay as for 8 bits, so another
    // depth gives a file that contradicts itself.
    WriteLE<WORD>(p + 28, WORD(bitCount));
    WriteLE<DWORD>(p + 46, 3);  // colours used
    const BYTE colours[12] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};  // red, green, blue (B, G, R, 0)
    std::memcpy(p + 14 + headerSize, colours, sizeof colours);
    // Five palette indices and then three bytes of padding in each row. Index 7 is deliberately
    // beyond the three palette entries.
    const BYTE rows[2][8] = {{0, 1, 2, 0, 7, 9, 9, 9}, {2, 2, 2, 2, 2, 9, 9, 9}};  // bottom row first
    std::memcpy(p + offset, rows, sizeof rows);
    return b;
}

TEST_F(ImageFileLoadTest, APhotoDecodedFromAJpegIsKnownOpaqueUntilItsBytesAreWritten)
{
    const QString path = Write("photo.jpg", Encode(Halves(64, 48), "JPG"));
    // The covering mode decodes at a reduced scale for the 16 x 12 request, while the full mode
    // keeps 64 x 48; both must know their result to be opaque.
    for (const int mode : {IMAGE_LOAD_FULL, IMAGE_LOAD_FULL_COVERING}) {
        SCOPED_TRACE(mode);
        auto dib = LoadDibBufferFromFile(path, mode, nullptr, nullptr, 16, 12, true, 0xFFFFFF);
        ASSERT_TRUE(dib);
        // The reads go through this const pointer, because access through the non-const `dib`
        // counts as a possible write and would end the known opacity.
        const CKD_DibBuffer* read = dib.get();
        ASSERT_EQ(GetDibBitCount(read), 32);
        for (int y = 0; y < GetDibHeight(read); ++y)
            for (int x = 0; x < GetDibWidth(read); ++x)
                ASSERT_EQ(GetDibRow(read, y)[x * 4 + 3], 255) << x << "," << y;
        // Known opaque (reads keep it): the rows are drawn where they are.
        EXPECT_TRUE(IsDibKnownOpaque(read));
        // Equal addresses prove that the image wraps the buffer's own memory without a copy.
        EXPECT_EQ(WrapDibRows(read).constBits(), read->bits.get());
        EXPECT_FALSE(HasZeroFourthByte(read));

        // A write drops what was known: the passes read the bytes again.
        dib->bits.get()[3] = 0;
        // The knowledge is dropped even though the loader had established it, so the zero fourth
        // byte just written is found by looking at the pixels.
        EXPECT_FALSE(IsDibKnownOpaque(dib.get()));
        EXPECT_TRUE(HasZeroFourthByte(dib.get()));
        const QImage rows = WrapDibRows(dib.get());
        // The rows can no longer be used in place: the image has pixels of its own, with the alpha
        // made opaque, and the buffer keeps the zero.
        EXPECT_NE(rows.constBits(), read->bits.get());
        EXPECT_EQ(qAlpha(rows.pixel(0, 0)), 255);
    }
}

TEST_F(ImageFileLoadTest, BmpFilesAreReadWithTheirPaletteAndRowStride)
{
    // The palette starts right after the info header, so a reader that assumed 40 bytes would take
    // colours from the wrong place in the 124-byte form.
    for (int headerSize : {40, 124}) {
        SCOPED_TRACE(headerSize);
        auto dib = LoadDibBufferFromFile(Write("p.bmp", Bmp8(headerSize)), IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0,
                                         true, 0xFFFFFF);
        ASSERT_TRUE(dib);
        EXPECT_EQ(GetDibWidth(dib.get()), 5);
        EXPECT_EQ(GetDibBitCount(dib.get()), 32);
        // Row 1 from the top is the file's first (bottom) row.
        EXPECT_EQ(GetDibPixel(dib.get(), 0, 1), RGB(255, 0, 0));
        EXPECT_EQ(GetDibPixel(dib.get(), 1, 1), RGB(0, 255, 0));
        EXPECT_EQ(GetDibPixel(dib.get(), 2, 1), RGB(0, 0, 255));
        EXPECT_EQ(GetDibPixel(dib.get(), 4, 1), RGB(255, 255, 255));  // index 7 is outside the palette
        EXPECT_EQ(GetDibPixel(dib.get(), 4, 0), RGB(0, 0, 255));       // no shearing across rows
    }
    // Each bad file breaks one thing: the signature, the bit depth or the length.
    QByteArray notBm = Bmp8(40);
    notBm[0] = 'X';
    QByteArray truncated = Bmp8(40);
    // The three bytes cut off are just the padding of the last row, yet a file of 79 bytes instead
    // of 82 must still be refused.
    truncated.chop(3);
    for (const QByteArray& bad : {notBm, Bmp8(40, 16), truncated}) {
        EXPECT_FALSE(LoadDibBufferFromFile(Write("bad.bmp", bad), IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0, true,
                                           0xFFFFFF));
    }
    const QByteArray good = Bmp8(40);
    // The same bytes also decode from memory, where the caller names the kind of picture instead
    // of a file name giving it.
    EXPECT_TRUE(DecodeImageBuffer(reinterpret_cast<const BYTE*>(good.constData()), std::size_t(good.size()),
                                  IMAGEKIND_BMP, IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0, true, 0xFFFFFF));
}

// The first three names hold a complete JPEG and are refused for their extension alone;
// `broken.jpg` has an accepted name but just the first 20 bytes.
TEST_F(ImageFileLoadTest, FilesThatAreNotPicturesGiveNothing)
{
    const QByteArray jpeg = Encode(Solid(8, 8, Qt::red), "JPG");
    for (const char* name : {"a.x3f", "a.avi", "a.mp4", "broken.jpg"}) {
        const QString path = Write(name, QByteArray(name) == "broken.jpg" ? jpeg.left(20) : jpeg);
        EXPECT_FALSE(LoadDibBufferFromFile(path, IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0, true, 0xFFFFFF)) << name;
    }
    // A directory is a path that exists but has no picture to read.
    EXPECT_FALSE(LoadDibBufferFromFile(m_dir.path(), IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0, true, 0xFFFFFF));
    // Starting at 5 shows that a failed query sets both sizes to zero rather than leaving them
    // alone.
    int w = 5;
    int h = 5;
    EXPECT_FALSE(GetImagePixelSize(m_dir.filePath("missing.jpg"), &w, &h, true));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(ImageFileLoadTest, AJpegCutShortIsUnreadableInEveryMode)
{
    // Noise keeps the large file large: its tail lies beyond the Exif segment.
    QImage noise(700, 500, QImage::Format_RGB32);
    // A fixed seed and unsigned wrap-around give the same noise on each run, so the encoded size
    // does not vary between runs.
    quint32 seed = 7;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, seed >> 8);
        }
    const QByteArray large = Encode(noise, "JPG");
    // Guards the premise of the test: if the encoder made this file small, the case of a distant
    // tail would no longer be covered.
    ASSERT_GT(large.size(), 256 * 1024);
    // A small one whose Exif thumbnail carries markers of its own.
    const QByteArray small = OrientedPhoto(1, Halves(64, 48), Encode(Solid(16, 12, Qt::red), "JPG"));
    ASSERT_LT(small.size(), 64 * 1024);
    // The thumbnail is a JPEG inside the JPEG, with an end marker of its own that must not be
    // taken for the end of the outer picture.
    for (const auto& [what, whole] : {std::pair{"large", large}, std::pair{"small with thumbnail", small}}) {
        SCOPED_TRACE(what);
        const QString complete = Write(QStringLiteral("whole.jpg"), whole);
        const QString cut = Write(QStringLiteral("cut.jpg"), whole.left(whole.size() * 3 / 4));
        // The quick mode matters most here, since it could answer from an embedded thumbnail
        // without noticing that the main picture is cut.
        for (int mode : {IMAGE_LOAD_FULL, IMAGE_LOAD_QUICK, IMAGE_LOAD_FITTED}) {
            EXPECT_TRUE(LoadDibBufferFromFile(complete, mode, nullptr, nullptr, 32, 24, true, 0xFFFFFF)) << mode;
            EXPECT_FALSE(LoadDibBufferFromFile(cut, mode, nullptr, nullptr, 32, 24, true, 0xFFFFFF)) << mode;
        }
        int w = 0;
        int h = 0;
        EXPECT_TRUE(GetImagePixelSize(complete, &w, &h, true));
        // The dimensions stand near the start of a JPEG, but the query still refuses a file whose
        // picture could not be loaded.
        EXPECT_FALSE(GetImagePixelSize(cut, &w, &h, true));
        const QByteArray cutBytes = whole.left(whole.size() * 3 / 4);
        EXPECT_FALSE(DecodeImageBuffer(reinterpret_cast<const BYTE*>(cutBytes.constData()), std::size_t(cutBytes.size()),
                                       IMAGEKIND_JPEG, IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0, true, 0xFFFFFF));
        // Bytes after the end marker (some cameras add them) do not matter.
        const QString padded = Write(QStringLiteral("padded.jpg"), whole + QByteArray(100, '\0'));
        EXPECT_TRUE(LoadDibBufferFromFile(padded, IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0, true, 0xFFFFFF));
    }
}

} // namespace

TEST_F(ImageFileLoadTest, TheCoveringLoadsBytesAreThoseOfThePictureItDecodes)
{
    // A JPEG of 400 x 300 at each decoder scale that covers the request
    // (sides rounded up), a PNG always whole, a picture turned by its
    // orientation against a turned request, a missing file nothing.
    const QString jpeg = Write("wide.jpg", Encode(Halves(400, 300), "JPG"));
    const QString png = Write("wide.png", Encode(Halves(400, 300), "PNG"));
    // Stored as 400 x 300 and shown as 300 x 400; the request is meant for the turned picture.
    const QString turned = Write("turned.jpg", OrientedPhoto(6, Halves(400, 300)));
    struct SCase {
        QString path;
        int width;
        int height;
        QSize decoded;
    };
    // The smallest scale with both sides large enough wins. For 101 x 75 a quarter is 100 wide,
    // one short, so the half of 200 x 150 is taken. An eighth of 300 is 37.5, rounded up to 38,
    // and so just covers 50 x 38. For 800 x 10 no scale covers the width and the full size is
    // used, as it is for 0 x 0.
    const SCase cases[] = {
        {jpeg, 400, 300, {400, 300}}, {jpeg, 200, 150, {200, 150}}, {jpeg, 101, 75, {200, 150}},
        {jpeg, 100, 76, {200, 150}},  {jpeg, 50, 38, {50, 38}},     {jpeg, 0, 0, {400, 300}},
        {jpeg, 800, 10, {400, 300}},  {png, 50, 38, {400, 300}},    {turned, 76, 100, {150, 200}}, {turned, 75, 100, {75, 100}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        auto dib = LoadDibBufferFromFile(c.path, IMAGE_LOAD_FULL_COVERING, nullptr, nullptr, c.width, c.height, true,
                                         0xFFFFFF);
        ASSERT_TRUE(dib);
        EXPECT_EQ(QSize(GetDibWidth(dib.get()), GetDibHeight(dib.get())), c.decoded);
        // Four bytes for each decoded pixel, so 200 x 150 gives 120000. The query must match the
        // load exactly, also where the request is far smaller than what is decoded.
        EXPECT_EQ(GetCoveringLoadBytes(c.path, c.width, c.height), 4LL * c.decoded.width() * c.decoded.height());
    }
    EXPECT_EQ(GetCoveringLoadBytes(Write("none.txt", "not a picture"), 10, 10), 0);
}

namespace {

// Every pixel differs from its neighbours, so a part placed a pixel off shows.
QImage Speckled(int w, int h)
{
    // Each channel mixes x and y by another formula, so that a shift in either direction changes
    // the colour.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * x + y * 53) % 256, ((x ^ y) * 29) % 256));
    return image;
}

// The first pixel of `part` (in the whole's pixels) where the two differ, or "".
std::string FirstDifference(const CKD_DibBuffer* whole, const CKD_DibBuffer* part, const QRect& at)
{
    // `at` says where the part lies: its pixel (x, y) is compared with (at.x + x, at.y + y) of the
    // whole. The top byte is masked off, so just the three colours count. An empty rectangle
    // compares nothing and gives "", so callers check the part's size first.
    for (int y = 0; y < at.height(); ++y)
        for (int x = 0; x < at.width(); ++x)
            if ((GetDibPixel(whole, at.x() + x, at.y() + y) & 0xFFFFFF) != (GetDibPixel(part, x, y) & 0xFFFFFF))
                return std::to_string(at.x() + x) + "," + std::to_string(at.y() + y);
    return {};
}

} // namespace

TEST_F(ImageFileLoadTest, APartDecodedAloneHoldsTheWholePicturesPixelsThere)
{
    // Odd sides; the chroma sampled in each of the ways cameras write it,
    // sequential and progressive; each at full size and at the decoder's
    // scales, parts at odd places, on the picture's edges and across it.
    const QImage photo = Speckled(397, 301);
    struct SForm {
        const char* name;
        TTestJpegForm form;
    };
    const SForm forms[] = {{"420", {2, 2, false, false}},
                           {"422", {2, 1, false, false}},
                           {"444", {1, 1, false, false}},
                           {"420 progressive", {2, 2, false, true}},
                           {"444 progressive", {1, 1, false, true}}};
    // With eighths the scale is the least eighth covering the request (3/8
    // here, where the halvings take 1/2), the whole decoded in one pass.
    struct SRequest {
        QSize size;
        bool eighths;
        QSize decoded;
    };
    // Sides are rounded up: half of 397 x 301 is 199 x 151 and a quarter 100 x 76. For 300 x 200
    // in eighths, 6/8 is 298 wide and too narrow, so 7/8 gives 348 x 264.
    const SRequest requests[] = {{{397, 301}, false, {397, 301}},
                                 {{199, 151}, false, {199, 151}},
                                 {{60, 40}, false, {100, 76}},
                                 {{149, 113}, false, {199, 151}},
                                 {{149, 113}, true, {149, 113}},
                                 {{60, 40}, true, {100, 76}},
                                 {{300, 200}, true, {348, 264}}};
    // The sizes of 999 and 9999 reach past the picture on purpose and are clipped to it below.
    // Each corner lies inside the smallest decoded size, 100 x 76, so no part becomes empty.
    const QRect parts[] = {{0, 0, 3, 2},  {13, 27, 57, 31}, {1, 0, 40, 37},    {17, 5, 9, 33},
                           {0, 9, 99, 1}, {5, 0, 23, 999},  {33, 11, 9999, 7}, {0, 0, 9999, 9999}};
    for (const SForm& form : forms) {
        const QString path = Write(QString::fromLatin1(form.name) + QStringLiteral(".jpg"), EncodeTestJpeg(photo, form.form));
        for (const SRequest& r : requests) {
            const QSize& request = r.size;
            const TCoveringLoad load = GetCoveringLoad(path, request.width(), request.height(), r.eighths);
            EXPECT_TRUE(load.decodesParts);
            // Fatal, because the rectangles below are built from this size.
            ASSERT_EQ(load.size, r.decoded);
            // With eighths the whole is loaded as one part that covers everything, as the ordinary
            // load is not given that choice.
            auto whole = r.eighths ? LoadDibPartFromFile(path, request.width(), request.height(),
                                                         QRect(QPoint(0, 0), load.size), true)
                                   : LoadDibBufferFromFile(path, IMAGE_LOAD_FULL_COVERING, nullptr, nullptr,
                                                           request.width(), request.height(), true, 0xFFFFFF);
            ASSERT_TRUE(whole);
            // A `wholeWidth` of zero marks a bitmap that is itself the whole picture, even when it
            // came from the part loader.
            EXPECT_EQ(whole->partOfWhole.wholeWidth, 0);
            ASSERT_EQ(QSize(GetDibWidth(whole.get()), GetDibHeight(whole.get())), load.size);
            for (const QRect& asked : parts) {
                // The part loader refuses a rectangle that leaves the picture, so the clipping has
                // to happen here, against the decoded and not the original size.
                const QRect part = asked.intersected(QRect(QPoint(0, 0), load.size));
                SCOPED_TRACE(std::string(form.name) + " at " + std::to_string(load.size.width()) + " part "
                             + std::to_string(part.x()) + "," + std::to_string(part.y()) + " "
                             + std::to_string(part.width()) + "x" + std::to_string(part.height()));
                auto decoded = LoadDibPartFromFile(path, request.width(), request.height(), part, r.eighths);
                ASSERT_TRUE(decoded);
                EXPECT_EQ(QSize(GetDibWidth(decoded.get()), GetDibHeight(decoded.get())), part.size());
                EXPECT_EQ(QPoint(decoded->partOfWhole.left, decoded->partOfWhole.top), part.topLeft());
                // These calls give the size of the whole picture for a real part and for one that
                // covers everything, so callers need not tell the two apart.
                EXPECT_EQ(QSize(GetDibWholeWidth(decoded.get()), GetDibWholeHeight(decoded.get())), load.size);
                EXPECT_TRUE(IsDibKnownOpaque(decoded.get()));
                EXPECT_EQ(FirstDifference(whole.get(), decoded.get(), part), "");
            }
        }
    }
}

TEST_F(ImageFileLoadTest, OnlyUprightColourJpegsAreDecodedInParts)
{
    // A turned photo, a grey one, a four-channel one, a PNG and a part
    // outside the picture are left to the whole picture's decode.
    const QImage photo = Speckled(120, 90);
    const QString colour = Write("colour.jpg", EncodeTestJpeg(photo, {}));
    const QString turned = Write("turned.jpg", OrientedPhoto(6, photo));
    TTestJpegForm grey;
    grey.grey = true;
    const QString greyPath = Write("grey.jpg", EncodeTestJpeg(photo, grey));
    const QString cmyk = Write("cmyk.jpg", CmykJpegBytes(120, 90));
    const QString png = Write("photo.png", Encode(photo, "PNG"));
    const struct {
        QString path;
        bool parts;
    } cases[] = {{colour, true}, {turned, false}, {greyPath, false}, {cmyk, false}, {png, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const TCoveringLoad load = GetCoveringLoad(c.path, 120, 90);
        // A picture that cannot be decoded in parts still reports its size; `decodesParts` alone
        // tells the caller to load it whole.
        EXPECT_FALSE(load.size.isEmpty());
        EXPECT_EQ(load.decodesParts, c.parts);
        // The part loader has to agree with that answer and give null where parts were ruled out,
        // even for a rectangle well inside the picture.
        EXPECT_EQ(LoadDibPartFromFile(c.path, 120, 90, QRect(10, 10, 20, 20)) != nullptr, c.parts);
    }
    // From column 100 a width of 21 ends at 121, one past the picture's 120, and the request is
    // refused rather than clipped.
    EXPECT_FALSE(LoadDibPartFromFile(colour, 120, 90, QRect(100, 10, 21, 20)));
    // An empty rectangle is refused as well, although the file itself can be decoded in parts.
    EXPECT_FALSE(LoadDibPartFromFile(colour, 120, 90, QRect()));
    EXPECT_FALSE(LoadDibPartFromFile(m_dir.filePath(QStringLiteral("missing.jpg")), 120, 90, QRect(0, 0, 5, 5)));
}
