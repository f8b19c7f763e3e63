/*
 * Checks the Exif data that the program attaches to saved images, first as a block in memory and
 * then inside written JPEG and TIFF files. The block is built from a bitmap header and an optional
 * colour profile, whose presence adds an item and changes the colour space value. The written
 * files are read back in three ways: by the exiv2 command line tool, by CKD_ExifData and by
 * QImage. The exiv2 tool has to be installed, or the value comparisons fail.
 */
#include "foundation/ExifSaving.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ExifData.h"
#include "shared/PropertyBlock.h"

#include <QFile>
#include <QColorSpace>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <vector>

namespace {

// The content is a byte pattern, not a valid profile. That is enough for the block test, which
// looks at the item count and sizes without interpreting the profile.
QString WriteProfile(const QTemporaryDir& dir, int size)
{
    const QString path = dir.filePath("profile.icc");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7);
    file.write(bytes);
    return path;
}

// A real profile, so that outside readers accept the file.
QString WriteSrgbProfile(const QTemporaryDir& dir, QByteArray* bytes)
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    // The first call has no buffer and just reports the size; the second fills the buffer once it
    // has that size.
    cmsSaveProfileToMem(profile, nullptr, &size);
    bytes->resize(qsizetype(size));
    cmsSaveProfileToMem(profile, bytes->data(), &size);
    cmsCloseProfile(profile);
    const QString path = dir.filePath("srgb.icc");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(*bytes);
    return path;
}

QString Exiv2Value(const QString& path, const char* key)
{
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"), {QStringLiteral("-q"), QStringLiteral("-Pv"), QStringLiteral("-K"),
                                          QString::fromLatin1(key), path});
    // Also false when the tool cannot be started. The returned text then matches no expected
    // value, so the comparison fails with a readable reason.
    if (!exiv2.waitForFinished(10000))
        return QStringLiteral("<exiv2 did not finish>");
    return QString::fromUtf8(exiv2.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(ExifSaving, ProgramBlockHoldsNineOrTenItemsInOneAllocation)
{
    QTemporaryDir dir;
    BITMAPINFOHEADER header;
    InitDibHeader(&header, 640, 480, 24, 0);
    header.biXPelsPerMeter = 350;
    header.biYPelsPerMeter = 300;
    // A negative height marks a top-down bitmap. The block must still state 480, which both height
    // items are checked for.
    BITMAPINFOHEADER topDown = header;
    topDown.biHeight = -480;

    // A path to a file that does not exist counts like no path: nine items and 268 bytes. A
    // profile adds 24 bytes and its own length, 292 + 3144 = 3436 in all, and changes the colour
    // space from 1, sRGB, to 0xFFFF, uncalibrated.
    const struct {
        QString profile;
        UINT count;
        UINT size;
        DWORD colorSpace;
    } cases[] = {
        {QString(), 9, 268, 1},
        {dir.filePath("none.icc"), 9, 268, 1},
        {WriteProfile(dir, 3144), 10, 292 + 3144, 0xFFFF},
    };
    for (const auto& c : cases) {
        for (const BITMAPINFOHEADER* h : {&header, &topDown}) {
            const std::unique_ptr<CKD_ExifData> block = BuildProgramExifBlock(*h, c.profile);
            ASSERT_EQ(block->GetCount(), c.count);
            EXPECT_EQ(block->GetBlockSize(), c.size);
            // The order is part of the expectation and is not sorted by id: the profile item 34675
            // comes last, so the nine items without it are the same leading part of the list.
            const std::vector<DWORD> order = {256, 257, 282, 283, 296, 305, 40961, 40962, 40963, 34675};
            for (UINT i = 0; i < c.count; ++i)
                EXPECT_EQ(block->GetItems()[i].id, order[i]);
            DWORD value = 0;
            ASSERT_TRUE(ReadPropertyNumber(block->FindItem(257), &value));
            EXPECT_EQ(value, 480u);
            ASSERT_TRUE(ReadPropertyNumber(block->FindItem(40963), &value));
            EXPECT_EQ(value, 480u);
            ASSERT_TRUE(ReadPropertyNumber(block->FindItem(40961), &value));
            EXPECT_EQ(value, c.colorSpace);
            const PropertyItem* software = block->FindItem(305);
            ASSERT_NE(software, nullptr);
            EXPECT_EQ(software->length, 16u);
            // The text has 15 characters and the terminating zero counts as the 16th. The explicit
            // length keeps that zero in the comparison.
            EXPECT_EQ(QByteArray(static_cast<const char*>(software->value), 16), QByteArray("QUENTARIS REZAV\0", 16));
            const PropertyItem* y = block->FindItem(283);
            // A resolution is a fraction of two 32-bit numbers, here 300 / 1. The header has 350
            // across and 300 down, so mixed-up axes would show.
            EXPECT_EQ(ReadLE<DWORD>(y->value), 300u);
            EXPECT_EQ(ReadLE<DWORD>(static_cast<const BYTE*>(y->value) + 4), 1u);
        }
    }
}

TEST(ExifSaving, WrittenJpegCarriesTheBlockForOutsideReaders)
{
    QTemporaryDir dir;
    CKD_DibBuffer dib;
    ASSERT_TRUE(CreateDibBuffer(&dib, 64, 48, 24, RGB(200, 100, 50), 0));
    dib.header->bmi.biXPelsPerMeter = 350;
    dib.header->bmi.biYPelsPerMeter = 350;
    const QString plain = dir.filePath("plain.jpg");
    const QString missing = dir.filePath("missing.jpg");
    const QString profiled = dir.filePath("profiled.jpg");
    ASSERT_TRUE(SaveImageWithExif(plain, &dib.header->bmi, dib.bits.get(), 0, QString()));
    ASSERT_TRUE(SaveImageWithExif(missing, &dib.header->bmi, dib.bits.get(), 0, dir.filePath("no.icc")));
    QByteArray profile;
    ASSERT_TRUE(SaveImageWithExif(profiled, &dib.header->bmi, dib.bits.get(), 0, WriteSrgbProfile(dir, &profile)));

    EXPECT_EQ(Exiv2Value(plain, "Exif.Image.Software"), QStringLiteral("QUENTARIS REZAV"));
    EXPECT_EQ(Exiv2Value(plain, "Exif.Image.XResolution"), QStringLiteral("350/1"));
    EXPECT_EQ(Exiv2Value(plain, "Exif.Photo.PixelYDimension"), QStringLiteral("48"));
    EXPECT_EQ(Exiv2Value(plain, "Exif.Photo.ColorSpace"), QStringLiteral("1"));
    EXPECT_EQ(Exiv2Value(profiled, "Exif.Photo.ColorSpace"), QStringLiteral("65535"));

    QFile a(plain);
    QFile b(missing);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Byte for byte equality shows that a missing profile file leaves no trace in the output
    // compared with an empty path.
    EXPECT_EQ(a.readAll(), b.readAll());

    CKD_ExifData exif;
    ASSERT_TRUE(exif.ReadFromFileGdiplus(profiled));
    const PropertyItem* icc = exif.FindItem(34675);
    ASSERT_NE(icc, nullptr);
    // The profile must come back unchanged, with the length and bytes that WriteSrgbProfile stored
    // in the variable.
    EXPECT_EQ(QByteArray(static_cast<const char*>(icc->value), qsizetype(icc->length)), profile);
    EXPECT_EQ(exif.GetWidth(), 64);
    const QImage back(profiled);
    EXPECT_EQ(back.size(), QSize(64, 48));
    // JPEG compression is lossy, so a small deviation from the fill colour is allowed.
    EXPECT_NEAR(qRed(back.pixel(10, 10)), 200, 3);
}

TEST(ExifSaving, WrittenTiffCarriesTheBlockInItsDirectories)
{
    QTemporaryDir dir;
    CKD_DibBuffer dib;
    ASSERT_TRUE(CreateDibBuffer(&dib, 40, 30, 32, RGB(10, 200, 30), 0));
    dib.header->bmi.biXPelsPerMeter = 300;
    dib.header->bmi.biYPelsPerMeter = 300;
    QByteArray profile;
    const QString path = dir.filePath("page.tif");
    // The fourth argument is 1 for this TIFF, while the JPEG files above were written with 0.
    ASSERT_TRUE(SaveImageWithExif(path, &dib.header->bmi, dib.bits.get(), 1, WriteSrgbProfile(dir, &profile)));

    EXPECT_EQ(Exiv2Value(path, "Exif.Image.Software"), QStringLiteral("QUENTARIS REZAV"));
    EXPECT_EQ(Exiv2Value(path, "Exif.Photo.ColorSpace"), QStringLiteral("65535"));
    CKD_ExifData exif;
    ASSERT_TRUE(exif.ReadFromFile(path));
    const PropertyItem* icc = exif.FindItem(34675);
    ASSERT_NE(icc, nullptr);
    EXPECT_EQ(QByteArray(static_cast<const char*>(icc->value), qsizetype(icc->length)), profile);
    const QImage back(path);
    ASSERT_EQ(back.size(), QSize(40, 30));
    EXPECT_TRUE(back.colorSpace().isValid());
    // The header value 300 is taken as dots per inch despite the field's name: 300 / 0.0254 is
    // 11811 dots per metre.
    EXPECT_EQ(back.dotsPerMeterX(), 11811);
    EXPECT_EQ(qGreen(back.pixel(5, 5)), 200);
}
