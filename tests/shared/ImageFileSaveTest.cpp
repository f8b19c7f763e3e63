/*
 * Saves a small known picture in each supported format and reads the result back with Qt, with the
 * loader or as metadata items. The JPEG tests cover two sources of metadata: the items of another
 * photo, or, without one, the picture's own resolution and a colour space that depends on the
 * profile. The PNG test checks which chunks are left out. Each saving test works in a temporary
 * folder of its own.
 */
#include "support/TiffFixture.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ExifData.h"
#include "shared/CKD_GDIPlus.h"
#include "shared/ImageFileLoad.h"
#include "shared/ImageFileSave.h"
#include "shared/ImageProperties.h"
#include "shared/PngChunks.h"
#include "shared/PropertyBlock.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes, so the fault shows up in the caller's
    // checks.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 16 × 8 bottom-up picture: the top half red, the bottom half half-transparent blue.
struct Picture {
    BITMAPINFOHEADER header;
    std::vector<BYTE> bits;

    explicit Picture(int dpi = 0)
    {
        InitDibHeader(&header, 16, 8, 32, 0);
        // The saving code takes these header fields as dots per inch despite their names: 300 here
        // becomes 11811 dots per metre in a PNG, and 350 comes out as 350 per inch in a JPEG.
        header.biXPelsPerMeter = dpi;
        header.biYPelsPerMeter = dpi;
        bits.resize(16 * 8 * 4);
        for (int row = 0; row < 8; ++row) {
            for (int x = 0; x < 16; ++x) {
                BYTE* p = bits.data() + (row * 16 + x) * 4;
                // Rows are stored from the bottom up, so stored rows 4 to 7 are the top half.
                const bool top = row >= 4;
                p[0] = top ? 0 : 255;
                p[1] = 0;
                p[2] = top ? 255 : 0;
                p[3] = top ? 255 : 128;
            }
        }
    }
};

} // namespace

TEST(GDIPlus, FindsEncodersByExactDescription)
{
    const CKD_GDIPlus gdiplus;
    for (const char* name : {"JPEG", "PNG", "BMP", "GIF", "TIFF"})
        EXPECT_NE(gdiplus.FindEncoder(QString::fromLatin1(name)), nullptr) << name;
    // Neither another case nor a trailing space may match.
    EXPECT_EQ(gdiplus.FindEncoder(QStringLiteral("jpeg")), nullptr);
    EXPECT_EQ(gdiplus.FindEncoder(QStringLiteral("JPEG ")), nullptr);
}

TEST(ImageFileSave, EveryFormatReadsBack)
{
    QTemporaryDir dir;
    const Picture picture(300);
    const struct {
        int format;
        const char* name;
        bool alpha;
    } cases[] = {{IMAGE_SAVE_JPEG, "a.jpg", false}, {IMAGE_SAVE_TIFF, "a.tif", true}, {IMAGE_SAVE_TIFF2, "b.tif", true},
                 {IMAGE_SAVE_PNG, "a.png", true},   {IMAGE_SAVE_BMP, "a.bmp", false}, {IMAGE_SAVE_GIF, "a.gif", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(SaveDibToImageFile(path, &picture.header, picture.bits.data(), c.format, nullptr, 90, QString(),
                                       nullptr, QString()));
        const QImage back(path);
        ASSERT_EQ(back.size(), QSize(16, 8));
        EXPECT_GT(qRed(back.pixel(8, 1)), 200);  // the top stays on top
        // The lower half is blue at alpha 128. Red below 60 shows that formats without alpha do
        // not blend it with white, which would raise red to about 127.
        EXPECT_LT(qRed(back.pixel(8, 6)), 60);
        EXPECT_EQ(back.hasAlphaChannel(), c.alpha);
    }
    // Three refusals follow: a format number that is not supported, a picture of 16 bits per
    // pixel, and a target in a folder that does not exist.
    EXPECT_FALSE(SaveDibToImageFile(dir.filePath("x.jpg"), &picture.header, picture.bits.data(), 6, nullptr, 90,
                                    QString(), nullptr, QString()));
    BITMAPINFOHEADER sixteen = picture.header;
    sixteen.biBitCount = 16;
    EXPECT_FALSE(SaveDibToImageFile(dir.filePath("x.png"), &sixteen, picture.bits.data(), IMAGE_SAVE_PNG, nullptr,
                                    90, QString(), nullptr, QString()));
    EXPECT_FALSE(SaveDibToImageFile(dir.filePath("missing/x.png"), &picture.header, picture.bits.data(),
                                    IMAGE_SAVE_PNG, nullptr, 90, QString(), nullptr, QString()));
}

TEST(ImageFileSave, PngGetsNoResolutionOrProfileItems)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath("p.icc");
    QFile f(profile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(200, 'p'));
    // Closing flushes the bytes to disk, so that the save below finds a complete profile file.
    f.close();
    const QString path = dir.filePath("a.png");
    const Picture plain;
    ASSERT_TRUE(SaveDibToImageFile(path, &plain.header, plain.bits.data(), IMAGE_SAVE_PNG, nullptr, 0, profile,
                                   nullptr, QString()));
    const QByteArray png = ReadAll(path);
    // The picture has a resolution of 0, so no pHYs chunk is written. The profile file does exist,
    // but PNG output leaves it out all the same.
    EXPECT_FALSE(PngHasChunk(png, "pHYs"));
    EXPECT_FALSE(PngHasChunk(png, "iCCP"));
    auto dib = LoadDibBufferFromFile(path, IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0, true, 0xFFFFFF);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->alpha, 1);
    BYTE alpha = 0;
    // Row 7 is in the bottom half, where Picture sets alpha to 128.
    GetDibPixel(dib.get(), 0, 7, &alpha);
    EXPECT_EQ(alpha, 128);

    const Picture withDpi(300);
    ASSERT_TRUE(SaveDibToImageFile(path, &withDpi.header, withDpi.bits.data(), IMAGE_SAVE_PNG, nullptr, 0, profile,
                                   nullptr, QString()));
    EXPECT_TRUE(PngHasChunk(ReadAll(path), "pHYs"));
    // 300 dots per inch divided by 0.0254 metres per inch is 11811, rounded.
    EXPECT_EQ(QImage(path).dotsPerMeterX(), 11811);
}

TEST(ImageFileSave, JpegCopiesTheSourceItemsButNotTheMakerNote)
{
    QTemporaryDir dir;
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPG");
    // In Exif, 271 and 272 are maker and model, 36867 is the time the photo was taken and 37500 is
    // the maker note, the one that must not reach the copy.
    const QByteArray tiff = BuildTiffFixture(
        true, {TiffAscii(271, "Maker"), TiffAscii(272, "Model-Z"), TiffShort(274, {1})},
        {TiffUndefined(0x9000, "0230"), TiffAscii(36867, "2024:01:02 03:04:05"), TiffUndefined(37500, "NOTE-BYTES")});
    const QString source = dir.filePath("source.jpg");
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(InsertExifIntoJpeg(jpeg, tiff));
    f.close();

    const Picture picture(72);
    const QString path = dir.filePath("copy.jpg");
    // The profile path names no existing file. The save must still succeed, and the check for item
    // 34675 at the end shows that no profile was embedded.
    ASSERT_TRUE(SaveDibToImageFile(path, &picture.header, picture.bits.data(), IMAGE_SAVE_JPEG, nullptr, 90,
                                   dir.filePath("no-such.icc"), nullptr, source));
    CKD_ExifData written;
    ASSERT_TRUE(written.ReadFromFile(path));
    const PropertyItem* model = written.FindItem(272);
    ASSERT_NE(model, nullptr);
    // Exif text is stored with its closing zero, so the 7 letters make 8 bytes.
    EXPECT_EQ(QByteArray(static_cast<const char*>(model->value), qsizetype(model->length)), QByteArray("Model-Z\0", 8));
    EXPECT_NE(written.FindItem(36867), nullptr);
    EXPECT_EQ(written.FindItem(37500), nullptr);
    EXPECT_EQ(written.FindItem(40961), nullptr);  // the source's items replace the resolution and colour space
    CKD_ExifData decoded;
    const QByteArray bytes = ReadAll(path);
    ReadDecoderPropertyItems(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()), &decoded);
    EXPECT_EQ(decoded.FindItem(34675), nullptr);
}

TEST(ImageFileSave, JpegWithoutItemsGetsResolutionAndColourSpace)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath("p.icc");
    // A JPEG segment holds at most 65535 bytes, 16 of them taken by its length and the ICC
    // marking, which leaves 65519 for the profile. These 70003 bytes therefore need a second
    // segment, and the different ending shows if that one is lost or put first.
    const QByteArray profileBytes = QByteArray(70000, 'x') + QByteArray("end");  // spans two APP2 segments
    QFile f(profile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(profileBytes);
    f.close();
    const Picture picture(350);
    // An embedded profile goes with colour space 0xFFFF, uncalibrated in Exif, and a missing
    // profile file with 1, sRGB. Both cases write the same path, so the second also shows that
    // nothing of the first file remains.
    const struct {
        QString profile;
        DWORD colorSpace;
        bool embedded;
    } cases[] = {{profile, 0xFFFF, true}, {dir.filePath("missing.icc"), 1, false}};
    for (const auto& c : cases) {
        const QString path = dir.filePath("out.jpg");
        ASSERT_TRUE(SaveDibToImageFile(path, &picture.header, picture.bits.data(), IMAGE_SAVE_JPEG, nullptr, 90,
                                       c.profile, nullptr, QString()));
        const QByteArray bytes = ReadAll(path);
        CKD_ExifData items;
        ASSERT_TRUE(
            ReadDecoderPropertyItems(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()), &items));
        DWORD value = 0;
        ASSERT_TRUE(ReadPropertyNumber(items.FindItem(40961), &value));
        EXPECT_EQ(value, c.colorSpace);
        ASSERT_TRUE(ReadPropertyNumber(items.FindItem(296), &value));
        // Resolution unit 2 means inches, which gives the 350 below its meaning.
        EXPECT_EQ(value, 2u);
        const PropertyItem* x = items.FindItem(282);
        ASSERT_NE(x, nullptr);
        // A resolution is stored as a fraction of two 32-bit numbers; this reads the first, the
        // numerator.
        EXPECT_EQ(ReadLE<DWORD>(x->value), 350u);
        const PropertyItem* icc = items.FindItem(34675);
        ASSERT_EQ(icc != nullptr, c.embedded);
        if (icc) {
            // The item must hold the parts from both segments, joined in order and without their
            // headers.
            EXPECT_EQ(QByteArray(static_cast<const char*>(icc->value), qsizetype(icc->length)), profileBytes);
        }
        EXPECT_EQ(QImage(path).size(), QSize(16, 8));
    }
}
