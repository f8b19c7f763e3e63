/*
 * Checks reading and writing of IPTC keywords in JPEG and TIFF photos, down to the single byte.
 * Helpers build records, segments and whole TIFF files by hand; the tests let the keyword
 * functions rewrite them and then look at the result through the program's own readers, through Qt
 * and through the exiv2 command, which must be installed. The common rule is that a rewrite
 * changes the keywords and what must follow from their new length, while other datasets, metadata
 * and pixels stay as they were. The second half deals with TIFF, where a record that changes size
 * moves the data behind it and stored offsets have to follow.
 */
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
#include <map>
#include <set>
#include <sys/resource.h>

namespace {

// One entry of an IPTC record. Keywords are entries with record 2 and number 25, one entry for
// each keyword.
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
        // Each dataset has a header of five bytes: the tag byte 0x1C, the record, the number and a
        // big-endian length of two bytes. The keyword "one" thus takes 5 + 3 = 8 bytes.
        out.append(char(0x1C)).append(char(d.record)).append(char(d.number));
        out.append(char(d.data.size() >> 8)).append(char(d.data.size() & 0xFF));
        out.append(d.data);
    }
    return out;
}

QByteArray BigEndian32(quint32 v)
{
    // The first operand has to be a QByteArray; adding plain chars would sum them as integers
    // instead of joining them.
    return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
}

// An APP13 segment: the Photoshop signature, a resolution resource that must
// survive rewrites, then the IPTC resource.
QByteArray App13(const QByteArray& iim)
{
    // The explicit length keeps the zero byte that ends the signature, which a plain C string
    // would lose.
    QByteArray payload("Photoshop 3.0\0", 14);
    // A resource consists of "8BIM", a two-byte id, an empty name of two zero bytes, a four-byte
    // size and the data. The id 0x0404 in the next line is the IPTC record.
    payload += QByteArray("8BIM\x03\xED\0\0", 8) + BigEndian32(4) + QByteArray("\x01\x02\x03\x04", 4);
    payload += QByteArray("8BIM\x04\x04\0\0", 8) + BigEndian32(quint32(iim.size())) + iim;
    // Resource data is padded to an even length, but the size field written above keeps the
    // unpadded length.
    if (iim.size() & 1)
        payload.append('\0');
    QByteArray segment("\xFF\xED", 2);
    // The segment length counts its own two bytes but not the marker, hence the payload size plus
    // 2.
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    return segment + payload;
}

QByteArray QtImageBytes(const char* format)
{
    // The factors keep each channel below 256: 23 * 10 = 230 and 15 * 15 = 225.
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
    // Expects the APP0 segment directly behind the two-byte start marker, so its length is in
    // bytes 4 and 5. With the usual length of 16 the rest starts at 4 + 16 = 20.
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
    // Starts behind the start marker and goes from segment to segment, each two marker bytes plus
    // its stated length. The scan marker is listed too, but the walk ends there because compressed
    // data without segment lengths follows.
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
    // Reads the record through the program's own reader, with the file kind chosen by the
    // extension. A file without a record is reported as a test failure, so use this where a record
    // must exist.
    QByteArray bytes = ReadTestFile(path);
    CKitIptcRecord record;
    const UINT kind = path.endsWith(u".tif") ? 0x2 : 0x1;
    EXPECT_EQ(CIslInterface::ReadIptcRecord(bytes, kind, &record), 1);
    std::vector<Dataset> out;
    for (const SKitIptcDataset& d : record.Datasets())
        out.push_back({d.record, d.dataset, d.data});
    return out;
}

// Lets whole lists of datasets be compared in one expectation; gtest needs an equality for the
// elements.
bool operator==(const Dataset& a, const Dataset& b)
{
    return a.record == b.record && a.number == b.number && a.data == b.data;
}

// The values exiv2 prints for the keys, key by key.
QStringList Exiv2Values(const QString& path, const QStringList& keys)
{
    // Runs exiv2 once for each key, so the values come back in the order of the keys and not in
    // that of the file. A key that occurs several times, such as the keywords, gives one line for
    // each value.
    QStringList values;
    for (const QString& key : keys) {
        QProcess exiv2;
        exiv2.start(QStringLiteral("exiv2"), {QStringLiteral("-q"), QStringLiteral("-K"), key, QStringLiteral("-Pv"), path});
        EXPECT_TRUE(exiv2.waitForFinished(30000));
        values += QString::fromUtf8(exiv2.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    return values;
}

// The value of dataset 1:90 that declares the texts of a record to be UTF-8. Without this dataset
// the texts are taken as CP932.
const QByteArray kUtf8Marker("\x1B\x25\x47", 3);

} // namespace

TEST(IptcRecord, ParsesAndRebuildsStreams)
{
    // Larger than 32767 bytes, the most a standard dataset length can state, so writing and
    // reading it needs the extended length form.
    const QByteArray big(40000, 'k');
    CKitIptcRecord record;
    // Zero bytes behind the last dataset are accepted as padding and do not become a dataset.
    ASSERT_TRUE(record.Parse(Iim({{1, 90, kUtf8Marker}, {2, 25, "one"}}) + QByteArray(3, '\0')));
    ASSERT_EQ(record.GetCount(), 2);
    EXPECT_EQ(record.GetAt(1).data, QByteArray("one"));

    record.InsertAt(2, SKitIptcDataset{2, 120, big});
    CKitIptcRecord again;
    ASSERT_TRUE(again.Parse(record.Serialize()));
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_EQ(again.GetAt(2).data, big);

    const QByteArray stream = Iim({{2, 25, "abcdef"}});
    // One byte short: the length promises six bytes of data and five are there. A truncated stream
    // is refused as a whole.
    EXPECT_FALSE(record.Parse(stream.left(stream.size() - 1)));
    // The high bit in 0x80 0x05 marks an extended length whose size takes five bytes, but a single
    // byte follows.
    EXPECT_FALSE(record.Parse(QByteArray("\x1C\x02\x19\x80\x05\x00", 6)));
}

TEST(IptcKeywords, ReadsUtf8AndAnsiTexts)
{
    const QString japanese = QStringLiteral("桜の花");
    const QString accented = QStringLiteral("Café");
    const QByteArray jpeg = PlainJpeg();
    // The record sits directly behind the start marker, in front of JFIF. Its empty keyword
    // dataset must not turn up in the list that is read.
    const QString utf8 = WriteFixtureFile(QStringLiteral("utf8.jpg"),
        jpeg.left(2) + App13(Iim({{1, 90, kUtf8Marker}, {2, 25, StringToUtf8(accented)}, {2, 25, ""},
                                 {2, 25, StringToUtf8(japanese)}})) + jpeg.mid(2));
    // Has no 1:90 dataset, so the keyword bytes are CP932. The title in dataset 2:5 must not be
    // mistaken for a keyword.
    const QString ansi = WriteFixtureFile(QStringLiteral("ansi.jpg"),
        jpeg.left(2) + App13(Iim({{2, 5, "title"}, {2, 25, StringToCp932(japanese)}, {2, 25, "sea"}}))
            + jpeg.mid(2));

    // The entry already there must survive, as keywords are appended.
    QStringList keywords{QStringLiteral("kept")};
    ASSERT_TRUE(CIslInterface::ReadIptcKeywords(utf8, keywords));
    EXPECT_EQ(keywords, (QStringList{QStringLiteral("kept"), accented, japanese}));

    keywords.clear();
    ASSERT_TRUE(CIslInterface::ReadIptcKeywords(ansi, keywords));
    EXPECT_EQ(keywords, (QStringList{japanese, QStringLiteral("sea")}));

    // No IPTC record, or a kind that carries none here.
    const QString plain = WriteFixtureFile(QStringLiteral("plain.jpg"), jpeg);
    // Holds the same bytes as the readable UTF-8 file. The .jpe extension alone makes both reading
    // and writing refuse it.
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
    // The remaining datasets keep their order and the new keywords are put behind them, not where
    // the old ones stood. Because of the marker they are stored as UTF-8.
    const std::vector<Dataset> expected{{1, 90, kUtf8Marker}, {2, 0, version},      {2, 5, "title"},
                                        {2, 120, "caption"},  {2, 25, "new"},       {2, 25, StringToUtf8(tree)}};
    EXPECT_EQ(StoredDatasets(path), expected);

    // An empty list removes the keywords but not the record, which leaves the first four datasets
    // of the expected list.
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
    // The text fits into CP932, so the record keeps its encoding and gets no marker.
    EXPECT_EQ(StoredDatasets(path), (std::vector<Dataset>{{2, 25, StringToCp932(japanese)}}));

    // A text the ANSI code page cannot hold declares the record UTF-8 rather
    // than losing characters.
    const QString accented = QStringLiteral("Café");
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, {accented, japanese}));
    // The marker applies to the whole record. The Japanese keyword, which CP932 could hold,
    // therefore has to be stored as UTF-8 as well.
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
    // A new segment goes behind a leading Exif or JFIF segment, and directly behind the start
    // marker when there is neither.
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
        // The first APP13 marker is the start of the new segment. Cutting out as many bytes as the
        // file has grown by must give back the old file.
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
    // Two keywords of three bytes each are replaced by two others of three bytes, so no length
    // field in the record, the resource or the segment changes.
    const QByteArray original = jpeg.left(2) + App13(Iim({{2, 25, "cat"}, {2, 25, "dog"}})) + jpeg.mid(2);
    const QString path = WriteFixtureFile(QStringLiteral("same.jpg"), original);
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, {QStringLiteral("owl"), QStringLiteral("bat")}));
    const QByteArray written = ReadTestFile(path);
    ASSERT_EQ(written.size(), original.size());
    QByteArray expected = original;
    // QByteArray::replace changes every occurrence, so the expected bytes are right as long as the
    // old words appear nowhere else in the file.
    expected.replace("cat", 3, "owl", 3);
    expected.replace("dog", 3, "bat", 3);
    EXPECT_EQ(written, expected);
}

TEST(IptcKeywords, Exiv2ReadsUtf8Keywords)
{
    const QString path = WriteFixtureFile(QStringLiteral("exiv2.jpg"), InsertExifIntoJpeg(PlainJpeg(), ExifBlock()));
    // The first keyword does not fit into CP932, so the new record has to declare UTF-8, and
    // another program must understand that declaration.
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
    // Taken after exiv2 has rewritten the file and before the first keyword is written, so later
    // differences come from the keyword code.
    const QImage pixels = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(pixels.isNull());
    const QStringList dates{QStringLiteral("2020:01:02 03:04:05"), QStringLiteral("N"),
                            QStringLiteral("Someone Who Writes A Long Name")};
    const QStringList dateKeys{QStringLiteral("Exif.Photo.DateTimeOriginal"), QStringLiteral("Exif.GPSInfo.GPSLatitudeRef"),
                               QStringLiteral("Exif.Image.Artist")};
    // Makes sure exiv2 stored the three values; otherwise the later checks would have nothing to
    // lose.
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
        // TIFF requires the entries of a directory in ascending order of their tags, so the IPTC
        // entry has to be inserted at its place and cannot simply be appended.
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                                   [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; }));
        // The entries for the Exif and GPS directories hold file offsets. If one were not adjusted
        // after a move, it would lead into other data and the directory would not read correctly.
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
    // Tag 50000 sorts behind the IPTC tag 33723, so its entry and its text are among the things
    // that an inserted record pushes back.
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
        // The thumbnail belongs to the second directory, which is reached through the link at the
        // end of the first. Tag 513 there holds the offset of the thumbnail bytes, so both the
        // link and that offset have to be right.
        ASSERT_TRUE(ReadTiffDirectory(tiff, next, &entries));
        ASSERT_NE(FindTiffEntry(entries, 513), nullptr);
        EXPECT_EQ(bytes.mid(FindTiffEntry(entries, 513)->valueField, 9), QByteArray("THUMBNAIL"));
    }
}

TEST(IptcKeywords, FailureLeavesThePhotoUnchanged)
{
    const QByteArray jpeg = PlainJpeg();
    // A folder of its own, because the number of files in it is checked below.
    const QString folder = QDir(GetUserDataRoot()).filePath(QStringLiteral("photos"));
    const QByteArray original = jpeg.left(2) + App13(Iim({{2, 25, "old"}})) + jpeg.mid(2);
    const QString path = WriteFixtureFile(folder, QStringLiteral("photo.jpg"), original);
    QByteArray broken = original;
    broken[5] = char(0x7F); // the APP13 length runs far past the file
    const QString brokenPath = WriteFixtureFile(folder, QStringLiteral("broken.jpg"), broken);
    // A valid little-endian header whose first directory would be at offset 0x40 = 64, far behind
    // the end of this file of eight bytes.
    const QString brokenTiff = WriteFixtureFile(folder, QStringLiteral("broken.tif"), QByteArray("II*\0\x40\0\0\0", 8));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    EXPECT_FALSE(CIslInterface::WriteIptcKeywords(brokenPath, {QStringLiteral("new")}));
    EXPECT_FALSE(CIslInterface::WriteIptcKeywords(brokenTiff, {QStringLiteral("new")}));
    EXPECT_EQ(ReadTestFile(brokenPath), broken);

    // The disk refuses the new file part way through.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write call fails with an error instead, and that is the failure wanted here.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Half the old size, so the new file cannot be completed. Only the soft limit is lowered, as
    // an ordinary process could not raise the hard limit again.
    small.rlim_cur = rlim_t(original.size() / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = CIslInterface::WriteIptcKeywords(path, {QStringLiteral("a longer new keyword")});
    // Limit and handler are restored before the expectations run, because the limit covers every
    // file the process writes, including redirected test output.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadTestFile(path).size(), original.size());
    EXPECT_EQ(ReadTestFile(path), original);
    // Three photos and nothing else: the failed write must not leave a temporary file behind, not
    // even a hidden one.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // A rewrite that succeeds keeps the file's permissions.
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, {QStringLiteral("a longer new keyword")}));
    // The mask picks the owner, group and other bits and drops those Qt reports for the current
    // user, which repeat one of these sets.
    EXPECT_EQ(QFile::permissions(path) & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST(IptcKeywords, TiffRecordStoredInFrontOfItsDirectory)
{
    // Header, the record, then IFD0 and its values: the directories move
    // whenever the record changes length.
    const QByteArray iim = Iim({{2, 25, "before"}});
    QByteArray file("II*\0", 4);
    // Appends little-endian numbers to the file, so the order of the calls below is the file
    // layout and has to match the offsets computed beforehand.
    auto put16 = [&file](int v) { file.append(char(v)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(int(v & 0xFFFF)); put16(int(v >> 16)); };
    // The lengths 19 and, below, 20 include the zero byte that TIFF counts as part of a text.
    const QByteArray description("a description text", 19);
    const QByteArray date("2018:08:08 08:08:08", 20);
    // The record has 5 + 6 = 11 bytes and a pad byte, so the directory starts at 8 + 12 = 20. Its
    // count, three entries and link take 42 bytes, which puts the description at 62 and the Exif
    // directory at 82.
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

    // The first keyword gives a record of 38 bytes in place of the 12 stored before, the second
    // one of 6. The directory thus moves back and then forward again, and the offset in the file
    // header must follow.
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
        // The value is read up to its zero byte, so the expected date is compared without it.
        EXPECT_EQ(QByteArray(static_cast<const char*>(exif.FindItem(36867)->value)), date.left(19));
    }
}

namespace {

// None also leaves out the directory entry, so the first write has to add one. The other values
// start with a record that is resized.
enum class RecordPlace { None, BeforeValues, AfterValues, LastWithoutPad };

struct TiffWriter {
    bool bigEndian = false;

    // Gives the lowest bytes of v in the chosen byte order. Number(0x0102, 2) is 02 01 in
    // little-endian and 01 02 in big-endian order.
    QByteArray Number(quint32 v, int bytes) const
    {
        QByteArray out(bytes, '\0');
        // i counts from the least significant byte, which goes to the front in little-endian and
        // to the back in big-endian files.
        for (int i = 0; i < bytes; ++i)
            out[bigEndian ? bytes - 1 - i : i] = char(v >> (8 * i));
        return out;
    }
    QByteArray Shorts(std::initializer_list<quint32> values) const
    {
        QByteArray out;
        for (quint32 v : values)
            out += Number(v, 2);
        return out;
    }
    QByteArray Longs(std::initializer_list<quint32> values) const
    {
        QByteArray out;
        for (quint32 v : values)
            out += Number(v, 4);
        return out;
    }
};

constexpr int kStripWidth = 4;
constexpr int kStripHeight = 3;

// Gives each of the twelve pixels its own colour, so strips that are swapped or shifted change the
// picture. The values stay between 5 and 200.
QRgb StripPixel(int x, int y) { return qRgb(40 * x + 5, 70 * y + 11, 200 - 30 * x); }

// A 4×3 RGB photo in two strips, as an outside tool writes it: IFD0 with the
// values that do not fit their entries (bits per sample, description,
// resolutions, white point, chromaticities) behind it, the strips and an Exif
// directory; the IPTC record in front of those values, behind them (padded),
// or at the very end of the file without its pad byte.
QByteArray StripTiff(bool bigEndian, const QByteArray& iim, RecordPlace place)
{
    const TiffWriter w{bigEndian};
    QByteArray strips;
    for (int y = 0; y < kStripHeight; ++y)
        for (int x = 0; x < kStripWidth; ++x)
            strips += QByteArray(1, char(qRed(StripPixel(x, y)))) + char(qGreen(StripPixel(x, y)))
                + char(qBlue(StripPixel(x, y)));
    // Two rows of four pixels with three bytes each make 24 bytes; the last row leaves 12 for the
    // second strip.
    const QByteArray firstStrip = strips.left(2 * kStripWidth * 3);
    const QByteArray secondStrip = strips.mid(firstStrip.size());
    const QByteArray description("made by an outside tool", 24);  // odd text with its zero
    const QByteArray date("2022:03:04 05:06:07", 20);

    struct Entry {
        WORD tag;
        WORD type;
        quint32 count;
        QByteArray value;  // placed behind the directory when longer than 4 bytes
    };
    // Must stay sorted by tag. The record's tag lies between 319 and 34665, which is why it is
    // added next and the Exif entry last.
    std::vector<Entry> entries{
        {256, 3, 1, w.Shorts({kStripWidth})},
        {257, 3, 1, w.Shorts({kStripHeight})},
        {258, 3, 3, w.Shorts({8, 8, 8})},
        {259, 3, 1, w.Shorts({1})},
        {262, 3, 1, w.Shorts({2})},
        {270, 2, quint32(description.size()), description},
        {273, 4, 2, {}},  // strip offsets, filled in once placed
        {277, 3, 1, w.Shorts({3})},
        {278, 3, 1, w.Shorts({2})},
        {279, 4, 2, w.Longs({quint32(firstStrip.size()), quint32(secondStrip.size())})},
        {282, 5, 1, w.Longs({72, 1})},
        {283, 5, 1, w.Longs({72, 1})},
        {296, 3, 1, w.Shorts({2})},
        {318, 5, 2, w.Longs({3127, 10000, 3290, 10000})},
        {319, 5, 6, w.Longs({64, 100, 33, 100, 30, 100, 60, 100, 15, 100, 6, 100})},
    };
    if (place != RecordPlace::None)
        entries.push_back({kTiffTagIptc, 1, quint32(iim.size()), iim});
    entries.push_back({34665, 4, 1, {}});  // the Exif directory, filled in once placed
    // Reserves the final sizes for offsets that are not known yet: two strip offsets of four bytes
    // and one directory offset. Index 6 is the entry with tag 273 and changes if an entry is
    // inserted before it.
    entries[6].value = QByteArray(8, '\0');
    entries.back().value = QByteArray(4, '\0');

    // Where everything behind IFD0 goes, in file order.
    const quint32 ifd0 = 8;
    // The first free byte behind the directory: header 8, count 2, twelve for each entry and a
    // link of 4. With the 16 entries of a file without a record this is 206, with a record 218.
    quint32 at = ifd0 + 2 + 12 * quint32(entries.size()) + 4;
    std::map<WORD, quint32> valueAt;
    std::vector<std::pair<quint32, QByteArray>> blocks;
    // Reserves the next position for a block and returns it. The pad byte goes on a copy, so the
    // count in the entry still gives the true length while the next block starts at an even
    // offset.
    auto place_ = [&](QByteArray bytes, bool pad = true) {
        const quint32 where = at;
        if (pad && (bytes.size() & 1))
            bytes.append('\0');
        blocks.push_back({where, bytes});
        at += quint32(bytes.size());
        return where;
    };
    auto placeValue = [&](WORD tag, bool pad = true) {
        for (Entry& e : entries)
            if (e.tag == tag)
                valueAt[tag] = place_(e.value, pad);
    };
    if (place == RecordPlace::BeforeValues)
        placeValue(kTiffTagIptc);
    // These are the values longer than four bytes. The list has to match the size test used when
    // the entries are written, or an entry would point to offset 0.
    for (WORD tag : {258, 270, 273, 279, 282, 283, 318, 319})
        placeValue(WORD(tag));
    const quint32 firstStripAt = place_(firstStrip);
    const quint32 secondStripAt = place_(secondStrip);
    const quint32 exifAt = at;
    // The Exif directory has a count of 2 bytes, one entry of 12 and a link of 4, so its date
    // follows at exifAt + 18.
    place_(w.Shorts({1}) + w.Shorts({36867, 2}) + w.Longs({quint32(date.size()), exifAt + 18, 0}) + date);
    // Both places put the record at the end of the file; they differ in whether an odd record gets
    // its pad byte.
    if (place == RecordPlace::AfterValues || place == RecordPlace::LastWithoutPad)
        placeValue(kTiffTagIptc, place == RecordPlace::AfterValues);
    // The strips lie behind the array that points to them, so the zeros are replaced once both
    // positions are known. The length stays the same and no block moves.
    for (auto& [where, bytes] : blocks)
        if (where == valueAt[273])
            bytes = w.Longs({firstStripAt, secondStripAt});

    QByteArray file = QByteArray(bigEndian ? "MM" : "II") + w.Shorts({42}) + w.Longs({ifd0});
    file += w.Shorts({quint32(entries.size())});
    for (const Entry& e : entries) {
        file += w.Shorts({e.tag, e.type}) + w.Longs({e.count});
        // The Exif value is an offset although it fits into the entry. Other short values are
        // stored in the entry itself, starting at its first byte in both byte orders.
        if (e.tag == 34665)
            file += w.Longs({exifAt});
        else if (e.value.size() > 4)
            file += w.Longs({valueAt[e.tag]});
        else
            file += e.value.leftJustified(4, '\0');
    }
    file += w.Longs({0});
    for (const auto& [where, bytes] : blocks) {
        // Compares each planned offset with the position actually reached, so a mistake in the
        // fixture is not blamed on the code under test.
        EXPECT_EQ(quint32(file.size()), where);
        file += bytes;
    }
    return file;
}

// Every offset stored in a TIFF file (IFD links, value offsets, strip
// offsets) and where the IPTC record lies.
struct TiffOffsets {
    // A stored offset: at is the position where it is written, bytes its width and to the position
    // it points at.
    struct Field {
        qint64 at;
        int bytes;
        qint64 to;
    };
    std::vector<Field> fields;
    // Position of the directory entry of the record. It and recordAt stay -1 when the file has no
    // record.
    qint64 recordEntry = -1;
    qint64 recordAt = -1;
    qint64 recordLength = 0;
    std::vector<QByteArray> strips;
};

TiffOffsets ReadTiffOffsets(const QByteArray& bytes)
{
    TiffOffsets out;
    TiffBytes tiff;
    DWORD first = 0;
    if (!ReadTiffHeader(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()), &tiff, &first)) {
        ADD_FAILURE() << "no TIFF header";
        return out;
    }
    out.fields.push_back({4, 4, first});
    std::vector<DWORD> pending{first};
    std::set<DWORD> seen;
    while (!pending.empty()) {
        const DWORD ifd = pending.back();
        pending.pop_back();
        // Offset 0 ends a chain of directories, and the set of visited ones keeps a file with
        // circular links from looping forever.
        if (ifd == 0 || !seen.insert(ifd).second)
            continue;
        std::vector<TiffEntry> entries;
        DWORD next = 0;
        if (!ReadTiffDirectory(tiff, ifd, &entries, &next)) {
            ADD_FAILURE() << "unreadable directory at " << ifd;
            return out;
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const TiffEntry& e = entries[i];
            const qint64 entryAt = qint64(ifd) + 2 + qint64(i) * 12;
            // A value inside the entry has its position right there at entryAt + 8. Only when it
            // lies elsewhere do these four bytes hold an offset.
            if (e.valueOffset != entryAt + 8)
                out.fields.push_back({entryAt + 8, 4, e.valueOffset});
            if (e.tag == 34665 || e.tag == 34853) {
                out.fields.push_back({entryAt + 8, 4, e.valueField});
                pending.push_back(e.valueField);
            } else if (e.tag == 273) {
                // Strip offsets may be stored as 16-bit numbers (type 3) or as 32-bit ones, and
                // the distance between them follows from that.
                const int unit = e.type == 3 ? 2 : 4;
                const TiffEntry* counts = FindTiffEntry(entries, 279);
                for (DWORD k = 0; k < e.count; ++k) {
                    const qint64 fieldAt = qint64(e.valueOffset) + k * unit;
                    const qint64 to = unit == 2 ? tiff.Short(std::size_t(fieldAt)) : tiff.Long(std::size_t(fieldAt));
                    out.fields.push_back({fieldAt, unit, to});
                    // The strip bytes are fetched through the offsets, so comparing them before
                    // and after an edit shows whether the offsets still lead to the same data.
                    if (counts && k < counts->count && counts->type == 4)
                        out.strips.push_back(bytes.mid(to, tiff.Long(counts->valueOffset + 4 * k)));
                }
            } else if (e.tag == kTiffTagIptc) {
                out.recordEntry = entryAt;
                out.recordAt = e.valueOffset;
                out.recordLength = e.count;
            }
        }
        const qint64 nextAt = qint64(ifd) + 2 + qint64(entries.size()) * 12;
        // The link is recorded even when it is 0. That value is even and lies before any record,
        // so the later checks leave it alone.
        out.fields.push_back({nextAt, 4, next});
        pending.push_back(next);
    }
    return out;
}

// The file a resize of the record must give: the old record and its pad
// replaced by the new one and its pad, the entry's count set, every offset
// behind the old record moved by the (even) change, no other byte touched.
QByteArray ExpectedResize(const QByteArray& before, const TiffOffsets& was, const QByteArray& record, bool bigEndian)
{
    const TiffWriter w{bigEndian};
    // The old pad byte belongs to the stored length if the file has one. A record of 9 bytes
    // normally occupies 10, but at the end of an unpadded file just 9 are left and the minimum
    // gives 9.
    const qint64 oldStored = std::min(was.recordLength + (was.recordLength & 1), before.size() - was.recordAt);
    const QByteArray data = record + QByteArray(record.size() & 1, '\0');
    const qint64 behind = was.recordAt + oldStored;
    // For the unpadded record at the file's end the change can be odd, for example 20 - 9 = 11,
    // but there is no data behind it that could move.
    const qint64 change = data.size() - oldStored;
    QByteArray expected = before;
    // The offsets and the count are set first and the record last, because the positions come from
    // the old layout and replacing the record shifts everything behind it.
    for (const TiffOffsets::Field& f : was.fields)
        if (f.to >= behind)
            expected.replace(f.at, f.bytes, w.Number(quint32(f.to + change), f.bytes));
    // The count follows the two-byte tag and two-byte type of the entry and gives the length
    // without the pad byte.
    expected.replace(was.recordEntry + 4, 4, w.Number(quint32(record.size()), 4));
    expected.replace(was.recordAt, oldStored, data);
    return expected;
}

// exiv2's keywords of a file, with everything it says on stderr.
QStringList Exiv2Keywords(const QString& path, QString* complaints)
{
    QProcess exiv2;
    // Run without the quiet option, so that warnings about the file's structure reach the caller.
    exiv2.start(QStringLiteral("exiv2"), {QStringLiteral("-K"), QStringLiteral("Iptc.Application2.Keywords"),
                                          QStringLiteral("-Pv"), path});
    EXPECT_TRUE(exiv2.waitForFinished(30000));
    *complaints = QString::fromUtf8(exiv2.readAllStandardError());
    if (exiv2.exitCode() != 0)
        complaints->append(QStringLiteral(" (exit code %1)").arg(exiv2.exitCode()));
    // The edits below give records without a UTF-8 marker, so the printed bytes are CP932.
    return Cp932ToString(exiv2.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(IptcKeywords, TiffRecordResizesKeepValuesOnWordBoundaries)
{
    const QString travel = QStringLiteral("旅行");
    // Odd and even records growing and shrinking into each other, and one
    // growth that only fills the pad byte (keywords in the ANSI code page, 5
    // bytes of dataset header each).
    struct Edit {
        QStringList keywords;
        qint64 recordLength;
    };
    // In CP932 the first keyword has four bytes, so the first record takes (5 + 4) + (5 + 5) = 19.
    // The step from 7 to 8 bytes replaces the pad byte with data, which changes the count but not
    // the file size.
    const std::vector<Edit> edits{
        {{travel, QStringLiteral("beach")}, 19},
        {{travel, QStringLiteral("beach"), QStringLiteral("mountain lake"), QStringLiteral("sunset")}, 48},
        {{QStringLiteral("sea")}, 8},
        {{QStringLiteral("sea"), QStringLiteral("surf")}, 17},
        {{QStringLiteral("beach"), travel, QStringLiteral("sunsets")}, 31},
        {{QStringLiteral("旅")}, 7},
        {{QStringLiteral("abc")}, 8},
        {{travel, QStringLiteral("beach"), QStringLiteral("sunset")}, 30},
        {{travel}, 9},
        {{QStringLiteral("a")}, 6},
    };
    struct Case {
        const char* name;
        bool bigEndian;
        RecordPlace place;
        QByteArray record;
    };
    // The odd record has 5 + 4 = 9 bytes, the even one 5 + 3 = 8.
    const QByteArray oddRecord = Iim({{2, 25, "olds"}});
    const QByteArray evenRecord = Iim({{2, 25, "old"}});
    const std::vector<Case> cases{
        {"intel-odd-before", false, RecordPlace::BeforeValues, oddRecord},
        {"motorola-even-before", true, RecordPlace::BeforeValues, evenRecord},
        {"intel-even-after", false, RecordPlace::AfterValues, evenRecord},
        {"motorola-odd-after", true, RecordPlace::AfterValues, oddRecord},
        {"intel-odd-last-unpadded", false, RecordPlace::LastWithoutPad, oddRecord},
        {"motorola-none", true, RecordPlace::None, {}},
    };
    QImage pixels(kStripWidth, kStripHeight, QImage::Format_RGB32);
    for (int y = 0; y < kStripHeight; ++y)
        for (int x = 0; x < kStripWidth; ++x)
            pixels.setPixel(x, y, StripPixel(x, y));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            WriteFixtureFile(QString::fromLatin1(c.name) + QStringLiteral(".tif"), StripTiff(c.bigEndian, c.record, c.place));
        const QByteArray original = ReadTestFile(path);
        // Confirms that Qt can read the handmade file before any edit, so a later mismatch points
        // to the rewrite.
        ASSERT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), pixels);
        const std::vector<QByteArray> strips = ReadTiffOffsets(original).strips;
        ASSERT_EQ(strips.size(), 2u);

        // The edits are made one after another on the same file, so each starts from the layout
        // the previous one left.
        for (std::size_t i = 0; i < edits.size(); ++i) {
            SCOPED_TRACE(i);
            const QByteArray before = ReadTestFile(path);
            const TiffOffsets was = ReadTiffOffsets(before);
            const QStringList& keywords = edits[i].keywords;
            ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, keywords));
            const QByteArray after = ReadTestFile(path);
            const TiffOffsets now = ReadTiffOffsets(after);

            // TIFF wants values and directories at even offsets. One odd record stored without its
            // pad would make the offsets behind it odd.
            for (const TiffOffsets::Field& f : now.fields)
                EXPECT_EQ(f.to % 2, 0) << "odd offset " << f.to << " stored at " << f.at;
            EXPECT_EQ(now.strips, strips);
            EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), pixels);
            QStringList read;
            ASSERT_TRUE(CIslInterface::ReadIptcKeywords(path, read));
            EXPECT_EQ(read, keywords);
            QString complaints;
            EXPECT_EQ(Exiv2Keywords(path, &complaints), keywords);
            EXPECT_EQ(complaints, QString());

            // A record must exist after the first edit, also in the file that started without one.
            ASSERT_GE(now.recordAt, 0);
            EXPECT_EQ(now.recordLength, edits[i].recordLength);
            // With no earlier record there is no resize to predict. From the second edit on that
            // file is compared like the others, and the record must keep its position.
            if (was.recordAt >= 0) {
                EXPECT_EQ(now.recordAt, was.recordAt);
                // The record's own bytes are taken from the new file, so this proves everything
                // around them; their content is covered by the two keyword reads above.
                EXPECT_EQ(after, ExpectedResize(before, was, after.mid(now.recordAt, now.recordLength), c.bigEndian));
            }
        }
    }
}
