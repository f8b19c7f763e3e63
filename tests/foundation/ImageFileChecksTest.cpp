/*
 * Exercises the checks and loaders that decide which picture files can be used, and the facts and
 * photo records read from them. The tests generate small pictures in memory, write them as files
 * below the user data root and run the functions on those paths, so kind, pixel format, name and
 * damage can be varied one at a time. Several functions take the path by reference and replace a
 * link with its target, which is why tests keep separate copies of a path. The last test holds the
 * fast JPEG reader against the slower functions that open the file themselves.
 */
#include "foundation/ImageFileChecks.h"

#include "foundation/CIslInterface.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/CQVXSelvaroThumbData.h"

#include "platform/UserRoot.h"
#include "shared/CKD_ExifData.h"
#include "shared/ImageFileLoad.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TiffFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>


namespace {

// A failed save is reported together with the format name but does not stop the test; the caller
// then gets whatever bytes were written.
QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// The colours repeat every 256 steps: at x = 40 red is 280 % 256 = 24. qRgb gives full alpha, so
// an ARGB32 result is opaque until a test changes a pixel.
QImage Gradient(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    // Drawn in ARGB32 and converted at the end, because setPixel on an indexed image expects a
    // palette index and not a colour.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, 128));
    return image.convertToFormat(format);
}

// A BMP of 2 x 2 pixels with the given bit count in its header.
QByteArray Bmp(int bitCount)
{
    // BMP rows are padded to a multiple of four bytes. Two pixels of 24 bits take 6 bytes, and (6
    // + 3) & ~3 gives 8; with 16 bits the 4 bytes stay 4.
    const int rowBytes = ((2 * bitCount / 8) + 3) & ~3;
    // The pixels start after 14 bytes of file header and 40 bytes of info header, 54 in total.
    // Header fields that are not set below stay zero.
    QByteArray bmp(54 + rowBytes * 2, '\0');
    // BMP numbers are little-endian, so the low byte goes first; put32 builds on this by storing
    // the low half before the high half.
    auto put16 = [&bmp](int at, int v) { bmp[at] = char(v); bmp[at + 1] = char(v >> 8); };
    auto put32 = [&](int at, int v) { put16(at, v & 0xFFFF); put16(at + 2, (v >> 16) & 0xFFFF); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, int(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    put16(26, 1);
    put16(28, bitCount);
    put32(34, rowBytes * 2);
    for (int i = 54; i < bmp.size(); ++i)
        bmp[i] = char(0x5A);
    return bmp;
}

QString Folder(const QString& name) { return QDir(GetUserDataRoot()).filePath(name); }

} // namespace

TEST(ImageFileChecks, SupportedImageKinds)
{
    // Converting to an indexed format gives the picture a palette, one of the kinds the check
    // refuses.
    QImage paletted = Gradient(8, 8, QImage::Format_Indexed8);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool supported;
    };
    // The JPEG cases show how far the check looks. A file that loses its last 20 bytes still
    // passes, as its headers are whole, while one cut after 100 bytes or holding nothing but a
    // start marker and a frame header is refused. The PDF case passes with no more than its
    // signature as content.
    const std::vector<Case> cases{
        {"photo.jpg", Encode(Gradient(8, 8), "JPEG"), true},
        {"cmyk.jpg", CmykJpegBytes(8, 8), false},
        {"grey.jpg", Encode(Gradient(8, 8, QImage::Format_Grayscale8), "JPEG"), true},
        {"grey.png", Encode(Gradient(8, 8, QImage::Format_Grayscale16), "PNG"), true},
        {"grey.tif", Encode(Gradient(8, 8, QImage::Format_Grayscale8), "TIFF"), true},
        {"rgb.png", Encode(Gradient(8, 8), "PNG"), true},
        {"alpha.png", Encode(Gradient(8, 8, QImage::Format_ARGB32), "PNG"), true},
        {"paletted.png", Encode(paletted, "PNG"), false},
        {"deep.tif", Encode(Gradient(8, 8, QImage::Format_RGBX64), "TIFF"), true},
        {"rgb.tif", Encode(Gradient(8, 8), "TIFF"), true},
        {"mono.tif", Encode(Gradient(8, 8, QImage::Format_Mono), "TIFF"), false},
        {"true.bmp", Bmp(24), true},
        {"alpha.bmp", Bmp(32), true},
        {"high.bmp", Bmp(16), false},
        {"broken.jpg", QByteArray("not a picture"), false},
        {"cut-in-header.jpg", Encode(Gradient(8, 8), "JPEG").left(100), false},
        {"bare-frame-header.jpg", QByteArray::fromHex("ffd8ffc00011080008000803012200021101031101"), false},
        {"cut-in-data.jpg", Encode(Gradient(8, 8), "JPEG").chopped(20), true},
        {"notes.txt", QByteArray("text"), false},
        {"book.pdf", QByteArray("%PDF-1.4"), true},
    };
    const QString folder = Folder(QStringLiteral("kinds"));
    for (const Case& c : cases) {
        const QString path = WriteFixtureFile(folder, QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(IsSupportedImageFile(path), c.supported) << c.name;
    }
    // The 48-bit TIFF really is one.
    EXPECT_EQ(QImageReader(QDir(folder).filePath(QStringLiteral("deep.tif"))).imageFormat(), QImage::Format_RGBX64);
    // A path without a file is refused too, although its extension is a supported one.
    EXPECT_FALSE(IsSupportedImageFile(QDir(folder).filePath(QStringLiteral("missing.jpg"))));
}

TEST(ImageFileChecks, DotUnderscoreFilesAndLinks)
{
    const QByteArray jpeg = Encode(Gradient(12, 8), "JPEG");
    const QString folder = Folder(QStringLiteral("names"));
    // Both files hold the same JPEG bytes, so the name alone decides. The second has "._" in the
    // middle, which does not count.
    const QString side = WriteFixtureFile(folder, QStringLiteral("._IMG_0001.JPG"), jpeg);
    const QString inner = WriteFixtureFile(folder, QStringLiteral("IMG._0001.JPG"), jpeg);
    EXPECT_FALSE(IsNotDotUnderscoreFile(side));
    EXPECT_TRUE(IsNotDotUnderscoreFile(inner));
    EXPECT_EQ(LoadImageFileToDib(side, IMAGE_LOAD_FULL, 0, 0), nullptr);
    EXPECT_NE(LoadImageFileToDib(inner, IMAGE_LOAD_FULL, 0, 0), nullptr);
    // ReadImageFileFacts may rewrite the path it is given, so it gets a copy and the constant
    // stays usable.
    QString sidePath = side;
    EXPECT_EQ(ReadImageFileFacts(sidePath, IMAGEFACTS_PLAIN), nullptr);

    // A link stands for its target; a target of no known kind is refused.
    const QString link = QDir(folder).filePath(QStringLiteral("link"));
    // The link has no extension, so the kind has to come from the target's name.
    ASSERT_TRUE(QFile::link(inner, link));
    const QString odd = WriteFixtureFile(folder, QStringLiteral("picture.xyz"), jpeg);
    // The reverse case: the link looks like a JPEG and its target even holds JPEG data, but the
    // target's extension is unknown and that is what counts.
    const QString oddLink = QDir(folder).filePath(QStringLiteral("odd.jpg"));
    ASSERT_TRUE(QFile::link(odd, oddLink));
    EXPECT_TRUE(IsSupportedImageFile(link));
    EXPECT_FALSE(IsSupportedImageFile(oddLink));
    const auto dib = LoadImageFileToDib(link, IMAGE_LOAD_FULL, 0, 0);
    ASSERT_NE(dib, nullptr);
    // The width of 12 shows that the target's pixels were decoded.
    EXPECT_EQ(GetDibWidth(dib.get()), 12);
    EXPECT_EQ(LoadImageFileToDib(oddLink, IMAGE_LOAD_FULL, 0, 0), nullptr);

    // Following the link changes the variable to the target's path. The facts then mix both: the
    // name is that of the link, the path that of the target.
    QString followed = link;
    const auto facts = ReadImageFileFacts(followed, IMAGEFACTS_FOLLOW_LINK);
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(followed, inner);
    EXPECT_EQ(facts->name, QStringLiteral("link"));
    EXPECT_EQ(facts->path, inner);
}

TEST(ImageFileChecks, LoadingRefusesUnsupportedOutsideQuickMode)
{
    const QString folder = Folder(QStringLiteral("load"));
    // A CMYK JPEG is a readable picture of an unsupported kind. The full load turns it down, the
    // quick load skips that test, and a missing file fails even in quick mode.
    const QString cmyk = WriteFixtureFile(folder, QStringLiteral("cmyk.jpg"), CmykJpegBytes(20, 10));
    EXPECT_EQ(LoadImageFileToDib(cmyk, IMAGE_LOAD_FULL, 0, 0), nullptr);
    EXPECT_NE(LoadImageFileToDib(cmyk, IMAGE_LOAD_QUICK, 0, 0), nullptr);
    EXPECT_EQ(LoadImageFileToDib(QDir(folder).filePath(QStringLiteral("gone.jpg")), IMAGE_LOAD_QUICK, 0, 0),
              nullptr);

    // One fully transparent pixel marks the picture; opaque colour does not.
    QImage holed = Gradient(6, 6, QImage::Format_ARGB32);
    // One pixel out of 36 gets alpha 0 and the others stay opaque, so a check that samples a few
    // pixels or averages the alpha would miss it.
    holed.setPixel(3, 2, qRgba(10, 20, 30, 0));
    const auto transparent =
        LoadImageFileToDib(WriteFixtureFile(folder, QStringLiteral("holed.png"), Encode(holed, "PNG")),
                           IMAGE_LOAD_FULL, 0, 0);
    ASSERT_NE(transparent, nullptr);
    EXPECT_NE(transparent->alpha, 0);
    const auto opaque = LoadImageFileToDib(
        WriteFixtureFile(folder, QStringLiteral("opaque.png"), Encode(Gradient(6, 6), "PNG")), IMAGE_LOAD_FULL, 0, 0);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->alpha, 0);
}

TEST(ImageFileChecks, ListsUsableImagesOfAFolder)
{
    const QString folder = Folder(QStringLiteral("list"));
    const QByteArray jpeg = Encode(Gradient(4, 4), "JPEG");
    // Of the files directly in the folder this is the one to be listed. The others fail for
    // different reasons: the name prefix, the extension and the 16-bit pixel format.
    const QString a = WriteFixtureFile(folder, QStringLiteral("a.jpg"), jpeg);
    WriteFixtureFile(folder, QStringLiteral("._a.jpg"), jpeg);
    WriteFixtureFile(folder, QStringLiteral("b.txt"), "text");
    WriteFixtureFile(folder, QStringLiteral("c.bmp"), Bmp(16));
    const QString d = WriteFixtureFile(folder, QStringLiteral("sub/d.png"), Encode(Gradient(4, 4), "PNG"));
    // A second way into the sub folder. If the recursive listing went through folder links, the
    // picture in it would be found twice.
    ASSERT_TRUE(QFile::link(Folder(QStringLiteral("list/sub")), QDir(folder).filePath(QStringLiteral("loop"))));

    // Results are appended to what the list holds, which is also why it is cleared before the
    // second call.
    QStringList found{QStringLiteral("kept")};
    ASSERT_TRUE(ListImageFiles(folder, &found, false));
    EXPECT_EQ(found, (QStringList{QStringLiteral("kept"), a}));
    found.clear();
    ASSERT_TRUE(ListImageFiles(folder, &found, true));
    EXPECT_EQ(found, (QStringList{a, d}));

    // An empty folder name, a null list and a missing folder are reported as failures, unlike a
    // folder that merely has no pictures to add.
    EXPECT_FALSE(ListImageFiles(QString(), &found, false));
    EXPECT_FALSE(ListImageFiles(folder, nullptr, false));
    EXPECT_FALSE(ListImageFiles(Folder(QStringLiteral("missing")), &found, false));
}

TEST(ImageFileChecks, FactsOfATurnedPhoto)
{
    // Exif tag 274 with value 6 says that the picture must be turned by a quarter for display, and
    // tag 36867 holds the time of the shot.
    const QByteArray exif = BuildTiffFixture(false, {TiffShort(274, {6})}, {TiffAscii(36867, "2022:03:04 05:06:07")});
    QString path = WriteFixtureFile(Folder(QStringLiteral("facts")), QStringLiteral("turned.jpg"),
                                    InsertExifIntoJpeg(Encode(Gradient(40, 30), "JPEG"), exif));
    const QString given = path;
    const auto facts = ReadImageFileFacts(path, IMAGEFACTS_FOLLOW_LINK | IMAGEFACTS_KEYWORDS);
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(path, given);
    EXPECT_EQ(facts->name, QStringLiteral("turned.jpg"));
    EXPECT_EQ(facts->folder, Folder(QStringLiteral("facts")));
    EXPECT_EQ(facts->imageKind, 0);
    EXPECT_EQ(facts->fileSize, QFileInfo(given).size());
    // The stored picture is 40 x 30; the orientation swaps the sides, so the facts give the size
    // as displayed, 30 x 40.
    EXPECT_EQ(facts->width, 30);
    EXPECT_EQ(facts->height, 40);
    EXPECT_TRUE(facts->shootingDateValid);
    EXPECT_EQ(facts->shootingDate, QDateTime(QDate(2022, 3, 4), QTime(5, 6, 7)));
    EXPECT_TRUE(facts->lastWriteTime.isValid());
    // Keywords were asked for but the file has no IPTC record. That leaves the list empty and does
    // not make the whole read fail.
    EXPECT_TRUE(facts->keywords.isEmpty());

    // Without a usable Exif date the file time stands in.
    QString plain = WriteFixtureFile(Folder(QStringLiteral("facts")), QStringLiteral("plain.png"),
                                     Encode(Gradient(5, 7), "PNG"));
    const auto plainFacts = ReadImageFileFacts(plain, IMAGEFACTS_PLAIN);
    ASSERT_NE(plainFacts, nullptr);
    EXPECT_EQ(plainFacts->width, 5);
    EXPECT_EQ(plainFacts->shootingDate, plainFacts->lastWriteTime);
}

TEST(ImageFileChecks, PhotoRecordsFromFiles)
{
    const QString folder = Folder(QStringLiteral("records"));
    const QString photo = WriteFixtureFile(folder, QStringLiteral("photo.jpg"), Encode(Gradient(12, 8), "JPEG"));
    // The keywords go in before any facts are read, because rewriting the file changes its size
    // and write time, and both are compared below.
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(photo, {QStringLiteral("sea"), QStringLiteral("summer")}));
    const QString link = QDir(folder).filePath(QStringLiteral("shortcut.jpg"));
    ASSERT_TRUE(QFile::link(photo, link));

    // The organizer follows the link, takes the target's facts and keywords,
    // and names the record after what the caller passed.
    QString given = link;
    const auto org = CreateOrgThumbnailData(given);
    ASSERT_NE(org, nullptr);
    EXPECT_EQ(given, photo);
    EXPECT_EQ(org->m_path, photo);
    EXPECT_EQ(org->m_displayName, QStringLiteral("shortcut.jpg"));
    EXPECT_EQ(org->m_folder, folder);
    EXPECT_EQ(org->m_keywords, (QStringList{QStringLiteral("sea"), QStringLiteral("summer")}));
    EXPECT_EQ(org->m_fileKind, 0);
    EXPECT_EQ(org->m_fileSize, QFileInfo(photo).size());
    EXPECT_EQ(org->GetPixelWidth(), 12);
    EXPECT_EQ(org->GetPixelHeight(), 8);
    // The photo has no Exif date, so the write time of the link's target is used for the shooting
    // date.
    EXPECT_EQ(org->m_shootingDate, org->m_lastWriteTime);
    EXPECT_EQ(org->m_rotation, 0.0);

    // The Selvaro record keeps the link as its path and its own defaults.
    const auto selvaro = CreateSelvaroThumbData(link);
    ASSERT_NE(selvaro, nullptr);
    EXPECT_EQ(selvaro->m_path, link);
    EXPECT_EQ(selvaro->GetPixelWidth(), 12);
    EXPECT_TRUE(selvaro->m_folder.isEmpty());
    EXPECT_EQ(selvaro->m_label, 5);

    // Both record types refuse unusable files by returning null: here a name with the "._" prefix,
    // then a missing file.
    QString side = WriteFixtureFile(folder, QStringLiteral("._photo.jpg"), Encode(Gradient(4, 4), "JPEG"));
    EXPECT_EQ(CreateOrgThumbnailData(side), nullptr);
    EXPECT_EQ(CreateSelvaroThumbData(QDir(folder).filePath(QStringLiteral("gone.jpg"))), nullptr);
}

TEST(ImageFileChecks, PhotoRecordCopies)
{
    CQVXOrgThumbnailData org;
    org.m_path = QStringLiteral("/photos/a.jpg");
    org.m_picture = std::make_unique<CKD_DibBuffer>();
    ASSERT_TRUE(CreateDibBuffer(org.m_picture.get(), 4, 3, 32, RGB(1, 2, 3), 0));
    org.m_fileSize = 1234;
    org.m_rotation = 90.0;
    org.m_keywords = {QStringLiteral("k")};
    org.m_selvaroFolders = {QStringLiteral("f")};
    // Both marks are set away from the values expected later, so the copy shows which one is
    // carried over and which one is reset.
    org.m_shown = 0;
    org.m_notPlaced = 1;
    org.m_rate = 4;
    org.SetPixelSize(40, 30);

    const auto copy = org.Clone();
    // Clone returns a pointer to a base type. The cast proves that the copy has the full derived
    // type, and it borrows from the owning pointer, which must stay alive.
    const auto* orgCopy = dynamic_cast<const CQVXOrgThumbnailData*>(copy.get());
    ASSERT_NE(orgCopy, nullptr);
    ASSERT_NE(orgCopy->m_picture, nullptr);
    // The copy needs a picture buffer of its own, since each record owns and frees its buffer.
    EXPECT_NE(orgCopy->m_picture.get(), org.m_picture.get());
    EXPECT_EQ(orgCopy->m_fileSize, 1234);
    EXPECT_EQ(orgCopy->m_rotation, 90.0);
    EXPECT_EQ(orgCopy->m_keywords, org.m_keywords);
    EXPECT_EQ(orgCopy->m_selvaroFolders, org.m_selvaroFolders);
    EXPECT_EQ(orgCopy->m_rate, 4);
    EXPECT_EQ(orgCopy->GetPixelWidth(), 40);
    EXPECT_EQ(orgCopy->m_shown, 0);     // the organizer's search hides copies too
    EXPECT_EQ(orgCopy->m_notPlaced, 0); // a placement mark belongs to one page cell

    CQVXSelvaroThumbData selvaro;
    // Hidden on purpose: this type's copy comes back shown, whereas the organizer's copy stays
    // hidden.
    selvaro.m_shown = 0;
    selvaro.m_angle = 180.0;
    selvaro.m_label = 2;
    const auto selvaroCopy = selvaro.Clone();
    const auto* typed = dynamic_cast<const CQVXSelvaroThumbData*>(selvaroCopy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->m_angle, 180.0);
    EXPECT_EQ(typed->m_label, 2);
    EXPECT_EQ(typed->m_shown, 1); // a plain list's copy is shown
}

TEST(ImageFileChecks, ExifDateTexts)
{
    struct Case {
        const char* text;
        QDateTime expected;
    };
    // The text must have both date and time and must name a real moment: 29 February passes for
    // 2020 but not for 2021, and midnight is 00:00:00, not 24:00:00. Everything else gives an
    // invalid date.
    const std::vector<Case> cases{
        {"2021:12:31 23:59:58", QDateTime(QDate(2021, 12, 31), QTime(23, 59, 58))},
        {"2020:02:29 00:00:00", QDateTime(QDate(2020, 2, 29), QTime(0, 0))},
        {"2021:02:29 00:00:00", QDateTime()},
        {"0000:00:00 00:00:00", QDateTime()},
        {"2021:01:01 24:00:00", QDateTime()},
        {"2021:01:01", QDateTime()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseExifDateTime(QByteArray(c.text)), c.expected) << c.text;
}

// The one-read facts of a JPEG file agree with the functions that open the
// file themselves, and files whose header lies beyond the first bytes are
// left to those functions.
TEST(ImageFileChecks, JpegListFactsAgreeWithTheFile)
{
    const QByteArray exif = BuildTiffFixture(false, {TiffShort(274, {6})}, {TiffAscii(36867, "2022:03:04 05:06:07")});
    const QByteArray turned = InsertExifIntoJpeg(Encode(Gradient(40, 30), "JPEG"), exif);
    const QByteArray plain = Encode(Gradient(12, 8), "JPEG");
    // An application segment of almost 64 KB before the frame header.
    QByteArray padded = plain.left(2) + QByteArray("\xFF\xE2\xFF\xFF", 4) + QByteArray(0xFFFF - 2, 'x') + plain.mid(2);
    // Start of the scan header. Two cases below are cut relative to it, one just before it and one
    // just behind it.
    const qsizetype scan = plain.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(scan, 0);
    // Frame headers the JPEG library refuses: no width, and 12-bit samples.
    const qsizetype frameAt = plain.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frameAt, 0);
    QByteArray empty = plain;
    // From its marker on, a frame header holds two marker bytes, two length bytes, the sample
    // depth at +4, the height at +5 and the width at +7. These two bytes are therefore the whole
    // width, and +4 below is the depth.
    empty[frameAt + 7] = 0;
    empty[frameAt + 8] = 0;
    QByteArray deep = plain;
    deep[frameAt + 4] = 12;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool quick;
    };
    // The last field says whether the fast reader gives an answer at all, not whether the picture
    // is usable. The scan header of a three-component JPEG takes 14 bytes with its marker, so the
    // file cut at scan + 14 is complete up to the pixel data and can be answered; the one cut at
    // scan cannot.
    const std::vector<Case> cases{
        {"empty.jpg", empty, true},
        {"deep.jpg", deep, true},
        {"photo.jpg", plain, true},
        {"turned.jpeg", turned, true},
        {"cmyk.jpg", CmykJpegBytes(8, 8), true},
        {"grey.jpg", Encode(Gradient(8, 8, QImage::Format_Grayscale8), "JPEG"), true},
        {"cut.jpg", plain.left(scan + 14), true},
        {"nosos.jpg", plain.left(scan), false},
        {"padded.jpg", padded, false},
        {"broken.jpg", QByteArray("not a picture"), false},
        {"cut-in-header.jpg", Encode(Gradient(8, 8), "JPEG").left(100), false},
        {"bare-frame-header.jpg", QByteArray::fromHex("ffd8ffc00011080008000803012200021101031101"), false},
        {"cut-in-data.jpg", Encode(Gradient(8, 8), "JPEG").chopped(20), true},
        {"photo.png", Encode(Gradient(8, 8), "PNG"), false},
    };
    const QString folder = Folder(QStringLiteral("listfacts"));
    for (const Case& c : cases) {
        const QString path = WriteFixtureFile(folder, QString::fromLatin1(c.name), c.bytes);
        CKD_ExifData quickExif;
        SJpegListFacts facts;
        ASSERT_EQ(ReadJpegListFacts(QFileInfo(path), &quickExif, &facts), c.quick) << c.name;
        // Without a fast answer there is nothing to compare, and callers have to use the functions
        // that open the file.
        if (!c.quick)
            continue;
        // Agreement is what matters here, so files that both sides refuse pass as well.
        EXPECT_EQ(facts.usable, IsSupportedImageFile(path)) << c.name;
        CKD_ExifData fileExif;
        EXPECT_EQ(facts.exifRead, fileExif.ReadFromFile(path)) << c.name;
        EXPECT_EQ(quickExif.GetCount(), fileExif.GetCount()) << c.name;
        int width = -1;
        int height = -1;
        GetImagePixelSize(path, &width, &height, true);
        EXPECT_EQ(facts.width, width) << c.name;
        EXPECT_EQ(facts.height, height) << c.name;
    }
    // The cases above cover both answers.
    CKD_ExifData turnedExif;
    SJpegListFacts turnedFacts;
    ASSERT_TRUE(ReadJpegListFacts(QFileInfo(QDir(folder).filePath(QStringLiteral("turned.jpeg"))), &turnedExif, &turnedFacts));
    EXPECT_TRUE(turnedFacts.usable);
    EXPECT_TRUE(turnedFacts.exifRead);
    EXPECT_NE(turnedExif.FindItem(36867), nullptr);
    EXPECT_EQ(turnedFacts.width, 30);
    EXPECT_EQ(turnedFacts.height, 40);
    SJpegListFacts cmykFacts;
    // The Exif object is used again because its earlier content has been checked by now.
    ASSERT_TRUE(ReadJpegListFacts(QFileInfo(QDir(folder).filePath(QStringLiteral("cmyk.jpg"))), &turnedExif, &cmykFacts));
    EXPECT_FALSE(cmykFacts.usable);
}
