#include "foundation/CIslInterface.h"

#include "foundation/imagekit/KitIptcRecord.h"
#include "platform/CodePage.h"
#include "shared/CKD_ExifData.h"
#include "platform/UserRoot.h"
#include "shared/TiffDirectory.h"
#include "support/TestFiles.h"
#include "support/TiffFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace {

struct Dataset {
    int record;
    int number;
    QByteArray data;
};

// An IIM stream written by hand (standard lengths only).
QByteArray Iim(const std::vector<Dataset>& datasets)
{
    QByteArray out;
    for (const Dataset& d : datasets) {
        out.append(char(0x1C)).append(char(d.record)).append(char(d.number));
        out.append(char(d.data.size() >> 8)).append(char(d.data.size() & 0xFF));
        out.append(d.data);
    }
    return out;
}

QByteArray BigEndian32(quint32 v)
{
    return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
}

// An APP13 segment: the Photoshop signature, a resolution resource that must
// survive rewrites, then the IPTC resource.
QByteArray App13(const QByteArray& iim)
{
    QByteArray payload("Photoshop 3.0\0", 14);
    payload += QByteArray("8BIM\x03\xED\0\0", 8) + BigEndian32(4) + QByteArray("\x01\x02\x03\x04", 4);
    payload += QByteArray("8BIM\x04\x04\0\0", 8) + BigEndian32(quint32(iim.size())) + iim;
    if (iim.size() & 1)
        payload.append('\0');
    QByteArray segment("\xFF\xED", 2);
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    return segment + payload;
}

QByteArray QtImageBytes(const char* format)
{
    QImage image(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 15, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// Qt's JPEG: SOI, JFIF APP0, tables, scan.
QByteArray PlainJpeg() { return QtImageBytes("JPEG"); }

QByteArray WithoutApp0(const QByteArray& jpeg)
{
    const int length = (BYTE(jpeg[4]) << 8) | BYTE(jpeg[5]);
    return jpeg.left(2) + jpeg.mid(4 + length);
}

QByteArray ExifBlock()
{
    return BuildTiffFixture(false, {TiffShort(274, {1})}, {TiffAscii(36867, "2021:05:06 07:08:09")});
}

// The markers in front of the first scan, in order.
std::vector<int> Markers(const QByteArray& jpeg)
{
    std::vector<int> markers;
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size() && BYTE(jpeg[pos]) == 0xFF) {
        const int marker = BYTE(jpeg[pos + 1]);
        markers.push_back(marker);
        if (marker == 0xDA)
            break;
        pos += 2 + ((BYTE(jpeg[pos + 2]) << 8) | BYTE(jpeg[pos + 3]));
    }
    return markers;
}

std::vector<Dataset> StoredDatasets(const QString& path)
{
    QByteArray bytes = ReadTestFile(path);
    CKitIptcRecord record;
    const UINT kind = path.endsWith(u".tif") ? 0x2 : 0x1;
    EXPECT_EQ(CIslInterface::ReadIptcRecord(bytes, kind, &record), 1);
    std::vector<Dataset> out;
    for (const SKitIptcDataset& d : record.Datasets())
        out.push_back({d.record, d.dataset, d.data});
    return out;
}

bool operator==(const Dataset& a, const Dataset& b)
{
    return a.record == b.record && a.number == b.number && a.data == b.data;
}

// The values exiv2 prints for the keys, key by key.
QStringList Exiv2Values(const QString& path, const QStringList& keys)
{
    QStringList values;
    for (const QString& key : keys) {
        QProcess exiv2;
        exiv2.start(QStringLiteral("exiv2"), {QStringLiteral("-q"), QStringLiteral("-K"), key, QStringLiteral("-Pv"), path});
        EXPECT_TRUE(exiv2.waitForFinished(30000));
        values += QString::fromUtf8(exiv2.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    return values;
}

const QByteArray kUtf8Marker("\x1B\x25\x47", 3);

} // namespace

TEST(IptcRecord, ParsesAndRebuildsStreams)
{
    const QByteArray big(40000, 'k');
    CKitIptcRecord record;
    ASSERT_TRUE(record.Parse(Iim({{1, 90, kUtf8Marker}, {2, 25, "one"}}) + QByteArray(3, '\0')));
    ASSERT_EQ(record.GetCount(), 2);
    EXPECT_EQ(record.GetAt(1).data, QByteArray("one"));

    record.InsertAt(2, SKitIptcDataset{2, 120, big});
    CKitIptcRecord again;
    ASSERT_TRUE(again.Parse(record.Serialize()));
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_EQ(again.GetAt(2).data, big);

    const QByteArray stream = Iim({{2, 25, "abcdef"}});
    EXPECT_FALSE(record.Parse(stream.left(stream.size() - 1)));
    EXPECT_FALSE(record.Parse(QByteArray("\x1C\x02\x19\x80\x05\x00", 6)));
}

TEST(IptcKeywords, ReadsUtf8AndAnsiTexts)
{
    const QString japanese = QStringLiteral("桜の花");
    const QString accented = QStringLiteral("Café");
    const QByteArray jpeg = PlainJpeg();
    const QString utf8 = WriteFixtureFile(QStringLiteral("utf8.jpg"),
        jpeg.left(2) + App13(Iim({{1, 90, kUtf8Marker}, {2, 25, StringToUtf8(accented)}, {2, 25, ""},
                                 {2, 25, StringToUtf8(japanese)}})) + jpeg.mid(2));
    const QString ansi = WriteFixtureFile(QStringLiteral("ansi.jpg"),
        jpeg.left(2) + App13(Iim({{2, 5, "title"}, {2, 25, StringToCp932(japanese)}, {2, 25, "sea"}}))
            + jpeg.mid(2));

    QStringList keywords{QStringLiteral("kept")};
    ASSERT_TRUE(CIslInterface::ReadIptcKeywords(utf8, keywords));
    EXPECT_EQ(keywords, (QStringList{QStringLiteral("kept"), accented, japanese}));

    keywords.clear();
    ASSERT_TRUE(CIslInterface::ReadIptcKeywords(ansi, keywords));
    EXPECT_EQ(keywords, (QStringList{japanese, QStringLiteral("sea")}));

    // No IPTC record, or a kind that carries none here.
    const QString plain = WriteFixtureFile(QStringLiteral("plain.jpg"), jpeg);
    const QString jpe = WriteFixtureFile(QStringLiteral("photo.jpe"), ReadTestFile(utf8));
    keywords.clear();
    EXPECT_FALSE(CIslInterface::ReadIptcKeywords(plain, keywords));
    EXPECT_FALSE(CIslInterface::ReadIptcKeywords(jpe, keywords));
    EXPECT_FALSE(CIslInterface::WriteIptcKeywords(jpe, {QStringLiteral("x")}));
    EXPECT_FALSE(CIslInterface::ReadIptcKeywords(FixturePath(QStringLiteral("missing.jpg")), keywords));
    EXPECT_TRUE(keywords.isEmpty());
}

TEST(IptcKeywords, WritingReplacesOnlyKeywords)
{
    const QByteArray jpeg = PlainJpeg();
    const QByteArray version("\x00\x04", 2);
    const QString path = WriteFixtureFile(QStringLiteral("keep.jpg"),
        jpeg.left(2) + App13(Iim({{1, 90, kUtf8Marker}, {2, 0, version}, {2, 25, "old"}, {2, 5, "title"},
                                 {2, 25, "older"}, {2, 120, "caption"}})) + jpeg.mid(2));

    const QString tree = QStringLiteral("Baum ä");
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, {QStringLiteral("new"), tree}));
    const std::vector<Dataset> expected{{1, 90, kUtf8Marker}, {2, 0, version},      {2, 5, "title"},
                                        {2, 120, "caption"},  {2, 25, "new"},       {2, 25, StringToUtf8(tree)}};
    EXPECT_EQ(StoredDatasets(path), expected);

    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, {}));
    const std::vector<Dataset> withoutKeywords(expected.begin(), expected.begin() + 4);
    EXPECT_EQ(StoredDatasets(path), withoutKeywords);
    // The other Photoshop resource stays beside the record.
    EXPECT_TRUE(ReadTestFile(path).contains(QByteArray("8BIM\x03\xED\0\0\0\0\0\x04\x01\x02\x03\x04", 16)));
}

TEST(IptcKeywords, RecordWithoutCharacterSetStaysAnsi)
{
    const QByteArray jpeg = PlainJpeg();
    const QString path = WriteFixtureFile(QStringLiteral("ansi.jpg"),
        jpeg.left(2) + App13(Iim({{2, 25, "old"}})) + jpeg.mid(2));
    const QString japanese = QStringLiteral("富士山");
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, {japanese}));
    EXPECT_EQ(StoredDatasets(path), (std::vector<Dataset>{{2, 25, StringToCp932(japanese)}}));

    // A text the ANSI code page cannot hold declares the record UTF-8 rather
    // than losing characters.
    const QString accented = QStringLiteral("Café");
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, {accented, japanese}));
    EXPECT_EQ(StoredDatasets(path),
              (std::vector<Dataset>{{1, 90, kUtf8Marker}, {2, 25, StringToUtf8(accented)},
                                    {2, 25, StringToUtf8(japanese)}}));
    QStringList keywords;
    ASSERT_TRUE(CIslInterface::ReadIptcKeywords(path, keywords));
    EXPECT_EQ(keywords, (QStringList{accented, japanese}));
}

TEST(IptcKeywords, NewSegmentPlacement)
{
    const QByteArray jpeg = PlainJpeg();
    struct Case {
        const char* name;
        QByteArray file;
        std::vector<int> markers; // up to the APP13
    };
    const std::vector<Case> cases{
        {"exif", InsertExifIntoJpeg(jpeg, ExifBlock()), {0xE1, 0xED}},
        {"jfif", jpeg, {0xE0, 0xED}},
        {"bare", WithoutApp0(jpeg), {0xED}},
    };
    for (const Case& c : cases) {
        const QString path = WriteFixtureFile(QString::fromLatin1(c.name) + QStringLiteral(".jpg"), c.file);
        ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, {QStringLiteral("alpha"), QStringLiteral("beta")}))
            << c.name;
        const QByteArray written = ReadTestFile(path);
        const std::vector<int> markers = Markers(written);
        ASSERT_GE(markers.size(), c.markers.size()) << c.name;
        EXPECT_EQ(std::vector<int>(markers.begin(), markers.begin() + qsizetype(c.markers.size())), c.markers)
            << c.name;
        // Everything else is the old file, the Exif block included.
        const qsizetype inserted = written.size() - c.file.size();
        const qsizetype at = written.indexOf("\xFF\xED");
        EXPECT_EQ(written.left(at) + written.mid(at + inserted), c.file) << c.name;
        EXPECT_EQ(Exiv2Values(path, {QStringLiteral("Iptc.Application2.Keywords")}),
                  (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}))
            << c.name;
        EXPECT_FALSE(QImage(path).isNull()) << c.name;
    }
}

TEST(IptcKeywords, SameLengthPayloadIsWrittenInPlace)
{
    const QByteArray jpeg = InsertExifIntoJpeg(PlainJpeg(), ExifBlock());
    const QByteArray original = jpeg.left(2) + App13(Iim({{2, 25, "cat"}, {2, 25, "dog"}})) + jpeg.mid(2);
    const QString path = WriteFixtureFile(QStringLiteral("same.jpg"), original);
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, {QStringLiteral("owl"), QStringLiteral("bat")}));
    const QByteArray written = ReadTestFile(path);
    ASSERT_EQ(written.size(), original.size());
    QByteArray expected = original;
    expected.replace("cat", 3, "owl", 3);
    expected.replace("dog", 3, "bat", 3);
    EXPECT_EQ(written, expected);
}

TEST(IptcKeywords, Exiv2ReadsUtf8Keywords)
{
    const QString path = WriteFixtureFile(QStringLiteral("exiv2.jpg"), InsertExifIntoJpeg(PlainJpeg(), ExifBlock()));
    const QStringList keywords{QStringLiteral("Café"), QStringLiteral("桜")};
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, keywords));
    EXPECT_EQ(Exiv2Values(path, {QStringLiteral("Iptc.Application2.Keywords")}), keywords);
    EXPECT_EQ(Exiv2Values(path, {QStringLiteral("Exif.Photo.DateTimeOriginal")}),
              QStringList{QStringLiteral("2021:05:06 07:08:09")});
}

TEST(IptcKeywords, TiffGetsSortedEntryAndKeepsItsDirectories)
{
    // A real TIFF with pixel strips, given Exif and GPS directories by exiv2.
    const QString path = WriteFixtureFile(QStringLiteral("photo.tif"), QtImageBytes("TIFF"));
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"),
                {QStringLiteral("-q"), QStringLiteral("-M"), QStringLiteral("set Exif.Photo.DateTimeOriginal 2020:01:02 03:04:05"),
                 QStringLiteral("-M"), QStringLiteral("set Exif.GPSInfo.GPSLatitudeRef N"),
                 QStringLiteral("-M"), QStringLiteral("set Exif.Image.Artist Someone Who Writes A Long Name"), path});
    ASSERT_TRUE(exiv2.waitForFinished(30000));
    const QImage pixels = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(pixels.isNull());
    const QStringList dates{QStringLiteral("2020:01:02 03:04:05"), QStringLiteral("N"),
                            QStringLiteral("Someone Who Writes A Long Name")};
    const QStringList dateKeys{QStringLiteral("Exif.Photo.DateTimeOriginal"), QStringLiteral("Exif.GPSInfo.GPSLatitudeRef"),
                               QStringLiteral("Exif.Image.Artist")};
    ASSERT_EQ(Exiv2Values(path, dateKeys), dates);

    // Added, grown and shrunk: every offset behind the value must follow.
    const std::vector<QStringList> rounds{
        {QStringLiteral("one"), QStringLiteral("two")},
        {QStringLiteral("a much longer keyword"), QStringLiteral("another keyword"), QStringLiteral("third")},
        {QStringLiteral("x")},
    };
    for (const QStringList& keywords : rounds) {
        ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, keywords));
        QStringList read;
        ASSERT_TRUE(CIslInterface::ReadIptcKeywords(path, read));
        EXPECT_EQ(read, keywords);
        EXPECT_EQ(Exiv2Values(path, {QStringLiteral("Iptc.Application2.Keywords")}), keywords);
        EXPECT_EQ(Exiv2Values(path, dateKeys), dates);
        EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), pixels);

        const QByteArray bytes = ReadTestFile(path);
        TiffBytes tiff;
        DWORD first = 0;
        std::vector<TiffEntry> entries;
        ASSERT_TRUE(ReadTiffHeader(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()), &tiff,
                                   &first));
        ASSERT_TRUE(ReadTiffDirectory(tiff, first, &entries));
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                                   [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; }));
        for (WORD link : {WORD(34665), WORD(34853)}) {
            const TiffEntry* entry = FindTiffEntry(entries, link);
            ASSERT_NE(entry, nullptr);
            std::vector<TiffEntry> sub;
            EXPECT_TRUE(ReadTiffDirectory(tiff, entry->valueField, &sub));
            EXPECT_FALSE(sub.empty());
        }
    }
}

TEST(IptcKeywords, BigEndianTiffKeepsItsExifDirectory)
{
    const QByteArray block = BuildTiffFixture(true, {TiffShort(256, {4}), TiffAscii(270, "a description text"),
                                                     TiffAscii(50000, "after the record")},
                                              {TiffAscii(36867, "2019:09:09 09:09:09")}, QByteArray("THUMBNAIL"));
    const QString path = WriteFixtureFile(QStringLiteral("motorola.tif"), block);
    for (const QStringList& keywords : {QStringList{QStringLiteral("first")}, QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}}) {
        ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, keywords));
        QStringList read;
        ASSERT_TRUE(CIslInterface::ReadIptcKeywords(path, read));
        EXPECT_EQ(read, keywords);
        CKD_ExifData exif;
        ASSERT_TRUE(exif.ParseExifBlock(reinterpret_cast<const BYTE*>(ReadTestFile(path).constData()),
                                        std::size_t(ReadTestFile(path).size())));
        for (int tag : {270, 36867, 50000})
            EXPECT_NE(exif.FindItem(tag), nullptr) << tag;
        EXPECT_EQ(QByteArray(static_cast<const char*>(exif.FindItem(50000)->value)), QByteArray("after the record"));

        const QByteArray bytes = ReadTestFile(path);
        TiffBytes tiff;
        DWORD first = 0;
        DWORD next = 0;
        std::vector<TiffEntry> entries;
        ASSERT_TRUE(ReadTiffHeader(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()), &tiff,
                                   &first));
        ASSERT_TRUE(ReadTiffDirectory(tiff, first, &entries, &next));
        ASSERT_TRUE(ReadTiffDirectory(tiff, next, &entries));
        ASSERT_NE(FindTiffEntry(entries, 513), nullptr);
        EXPECT_EQ(bytes.mid(FindTiffEntry(entries, 513)->valueField, 9), QByteArray("THUMBNAIL"));
    }
}

TEST(IptcKeywords, FailureLeavesThePhotoUnchanged)
{
    const QByteArray jpeg = PlainJpeg();
    const QString folder = QDir(GetUserDataRoot()).filePath(QStringLiteral("photos"));
    const QByteArray original = jpeg.left(2) + App13(Iim({{2, 25, "old"}})) + jpeg.mid(2);
    const QString path = WriteFixtureFile(folder, QStringLiteral("photo.jpg"), original);
    QByteArray broken = original;
    broken[5] = char(0x7F); // the APP13 length runs far past the file
    const QString brokenPath = WriteFixtureFile(folder, QStringLiteral("broken.jpg"), broken);
    const QString brokenTiff = WriteFixtureFile(folder, QStringLiteral("broken.tif"), QByteArray("II*\0\x40\0\0\0", 8));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    EXPECT_FALSE(CIslInterface::WriteIptcKeywords(brokenPath, {QStringLiteral("new")}));
    EXPECT_FALSE(CIslInterface::WriteIptcKeywords(brokenTiff, {QStringLiteral("new")}));
    EXPECT_EQ(ReadTestFile(brokenPath), broken);

    // The disk refuses the new file part way through.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = rlim_t(original.size() / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = CIslInterface::WriteIptcKeywords(path, {QStringLiteral("a longer new keyword")});
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadTestFile(path).size(), original.size());
    EXPECT_EQ(ReadTestFile(path), original);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // A rewrite that succeeds keeps the file's permissions.
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, {QStringLiteral("a longer new keyword")}));
    EXPECT_EQ(QFile::permissions(path) & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST(IptcKeywords, TiffRecordStoredInFrontOfItsDirectory)
{
    // Header, the record, then IFD0 and its values: the directories move
    // whenever the record changes length.
    const QByteArray iim = Iim({{2, 25, "before"}});
    QByteArray file("II*\0", 4);
    auto put16 = [&file](int v) { file.append(char(v)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(int(v & 0xFFFF)); put16(int(v >> 16)); };
    const QByteArray description("a description text", 19);
    const QByteArray date("2018:08:08 08:08:08", 20);
    const quint32 ifd0 = 8 + quint32(iim.size() + 1);
    const quint32 values = ifd0 + 2 + 3 * 12 + 4;
    const quint32 exifIfd = values + 20;
    put32(ifd0);
    file += iim + '\0';
    put16(3);
    put16(270), put16(2), put32(quint32(description.size())), put32(values);
    put16(33723), put16(7), put32(quint32(iim.size())), put32(8);
    put16(34665), put16(4), put32(1), put32(exifIfd);
    put32(0);
    file += description + '\0';
    put16(1);
    put16(36867), put16(2), put32(quint32(date.size())), put32(exifIfd + 2 + 12 + 4);
    put32(0);
    file += date;
    const QString path = WriteFixtureFile(QStringLiteral("front.tif"), file);

    for (const QStringList& keywords : {QStringList{QStringLiteral("a keyword much longer than before")},
                                        QStringList{QStringLiteral("x")}}) {
        ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, keywords));
        QStringList read;
        ASSERT_TRUE(CIslInterface::ReadIptcKeywords(path, read));
        EXPECT_EQ(read, keywords);
        const QByteArray bytes = ReadTestFile(path);
        CKD_ExifData exif;
        ASSERT_TRUE(exif.ParseExifBlock(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size())));
        ASSERT_NE(exif.FindItem(270), nullptr);
        EXPECT_EQ(QByteArray(static_cast<const char*>(exif.FindItem(270)->value)), QByteArray("a description text"));
        ASSERT_NE(exif.FindItem(36867), nullptr);
        EXPECT_EQ(QByteArray(static_cast<const char*>(exif.FindItem(36867)->value)), date.left(19));
    }
}
