/*
 * Tests the binary container's front (a 560-byte header, 2048-byte folder records, 80-byte page
 * records) and the sections behind it. BookHeader and PageRecord supply input for
 * BuildContainerFront, whose output is compared with fixture bytes, probed at literal offsets or
 * read back through ReadContainerFront. A front read this way then goes with the file size to
 * LocateContainerSections, which turns stored lengths into offsets. VerifyContainerFile runs over
 * whole files on disk, one intact and the others damaged in one place. BookHeader has to describe
 * the same book as the fixture's defaults, or the byte-for-byte comparison fails.
 */
#include "project/ProjectContainer.h"

#include "definitions/XmlChecksum.h"
#include "foundation/SaveStyle.h"

#include "support/ContainerFixture.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Starts at the last byte, the most significant one, and shifts the value up eight bits before
// adding each earlier byte. The bytes 0B 00 read with size 2 give 0 and then 0x0B, so 11.
std::uint64_t LittleEndianAt(const QByteArray& bytes, int offset, int size)
{
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        // Where char is signed, a byte from 0x80 up would be sign-extended without the cast and
        // set all higher bits; the four FF bytes of queue id -1 would then not read as 0xFFFFFFFF.
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// Length and digest come from the thumbnail's real bytes, while the XML length is taken as given,
// since a page record holds two 8-byte lengths and one 64-character digest and so nothing else
// about the XML.
TQVXContainerPageRecord PageRecord(const QByteArray& thumbnail, std::uint64_t xmlLength)
{
    TQVXContainerPageRecord record;
    record.thumbnailLength = std::uint64_t(thumbnail.size());
    record.xmlLength = xmlLength;
    record.thumbnailDigest = FixtureDigestHex(thumbnail);
    return record;
}

// The other tests start from this header and change only the fields they are about, so a new value
// here also has to suit the fixture that the first test compares with.
TQVXContainerHeader BookHeader()
{
    TQVXContainerHeader header;
    header.formatVersion = kContainerCurrentVersion;
    header.programVersion[0] = 2;
    header.containerFlag = 1;
    header.saveStyle = QVXSAVESTYLE_INSIDE;
    const QString ids[6] = {QStringLiteral("file-id"), QStringLiteral("type"), QStringLiteral("size"),
                            QStringLiteral("pages"), QStringLiteral("finish"), QStringLiteral("colour")};
    std::copy(std::begin(ids), std::end(ids), std::begin(header.ids));
    header.bookQueueId = -1;
    // The front is built from these numbers without the sections themselves, so they must equal
    // the byte counts of the fixture's two material sets.
    header.maskSetLength = 10;         // "<maskset/>"
    header.sloppyBorderSetLength = 12; // "<sloppyset/>"
    return header;
}

// A checksummed XML section as the writers make them.
QByteArray XmlSection(const char* root)
{
    // The marker stands in the root tag before stamping because the checksum can only be put in
    // once the whole text exists.
    QByteArray bytes = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + root
                       + " version=\"1.0\" checksum=\"" + kChecksumMarker + "\">\n</" + root + ">\n";
    // A failed ASSERT returns without a value, which does not compile in a function that returns a
    // QByteArray, so EXPECT is used.
    EXPECT_TRUE(StampXmlChecksum(bytes));
    return bytes;
}

} // namespace

TEST(ContainerWrite, FrontMatchesAnIndependentWriterByteForByte)
{
    TContainerFixture fixture;
    fixture.referenceFolders = {QStringLiteral("/photos/one"), QStringLiteral("/photos/zwei-\u00fc")};
    fixture.thumbnails = {QByteArray("thumb one"), QByteArray("thumb two")};
    fixture.pageXml = {QByteArray("<page1/>"), QByteArray("<page2 />")};
    const QByteArray expected = BuildContainerBytes(fixture);

    QByteArray front;
    // 8 and 9 are the byte counts of the two page XML strings above; only the lengths reach the
    // front.
    ASSERT_TRUE(BuildContainerFront(BookHeader(), fixture.referenceFolders,
                                    {PageRecord("thumb one", 8), PageRecord("thumb two", 9)}, &front));
    // 560 + 4096 + 160 = 4816 bytes. The size is asserted first because the next line cuts the
    // expected bytes to the front's own length, which would let a front that ends too early pass.
    ASSERT_EQ(front.size(), 560 + 2 * 2048 + 2 * 80);
    EXPECT_EQ(front, expected.left(front.size()));
}

// Compares with literal offsets before reading back, so that a writer and a reader sharing the
// same wrong layout would still fail.
TEST(ContainerWrite, FieldsLieAtTheirOffsets)
{
    TQVXContainerHeader header = BookHeader();
    header.saveStyle = QVXSAVESTYLE_LINKED;
    header.templateMark = 0;
    header.savedFromOrganizer = 1;
    header.organizerOpen = 1;
    // The id fields are 64 bytes apart, this one at 144 and the next at 208, and the last of the
    // six ends at 464 where the queue id begins.
    header.ids[1] = QString(64, QLatin1Char('t')); // exactly fills its field
    // Five characters but seven bytes in UTF-8, so a length counted in characters would differ
    // from the stored one.
    header.ids[2] = QStringLiteral("gr\u00f6\u00dfe");
    header.organizerThumbSetLength = 0;
    header.selvaroDataLength = 0;
    header.templateCheck = 1; // a book keeps the template's fields zero
    header.templateTitle = QStringLiteral("not a template");
    const QString folder = QStringLiteral("/home/u/Fotos \u65e5\u672c");
    QByteArray front;
    ASSERT_TRUE(BuildContainerFront(header, {folder},
                                    {PageRecord("a", 11), PageRecord("bb", 22), PageRecord("ccc", 33)}, &front));

    struct Field {
        int offset;
        int size;
        std::uint64_t value;
    };
    // With one folder the page table starts at 560 + 2048 = 2608. Records are 80 bytes apart,
    // which puts the third at 2768 with its XML length eight bytes further on.
    const Field fields[] = {
        {0, 1, 28},                        // format version
        {1, 1, 7},                         // file-id length
        {2, 1, 64},                        // book-type id length
        {7, 1, 3},                         // page count
        {8, 1, 2},                         // program version major
        {12, 1, 1},                        // container flag
        {13, 1, 3},                        // save style
        {14, 1, 1},                        // saved from the organizer
        {15, 1, 0},                        // template mark
        {464, 4, 0xFFFFFFFFu},             // book-queue id -1
        {468, 1, 1},                       //
        {469, 1, 1},                       // reference folders
        {470, 5, 0},                       //
        {475, 1, 1},                       // organizer open
        {476, 8, 0},                       // zero...
        {520, 8, 0},                       // ...up to the lengths
        {528, 8, 10},                      // mask set
        {536, 8, 12},                      // sloppy-border set
        {544, 8, 0},                       // no organizer thumbnails
        {552, 8, 0},                       // no Selvaro data
        {560 + 2048 + 0, 8, 1},            // first page: thumbnail length
        {560 + 2048 + 8, 8, 11},           //             XML length
        {560 + 2048 + 2 * 80 + 0, 8, 3},   // third page
        {560 + 2048 + 2 * 80 + 8, 8, 33},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(LittleEndianAt(front, f.offset, f.size), f.value) << "offset " << f.offset;
    }
    // The 64-byte value runs into the next field without a zero byte.
    EXPECT_EQ(front.mid(144, 64), QByteArray(64, 't'));
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // letter e would become part of \x9f.
    EXPECT_EQ(front.mid(208, 8), QByteArray("gr\xc3\xb6\xc3\x9f" "e\0", 8));
    // UTF-16LE folder, zero-terminated and padded.
    const QByteArray folderRecord = front.mid(560, 2048);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(folderRecord.constData()), folder.size()), folder);
    // The path has 16 UTF-16 units, so 32 bytes are text and the other 2016 must be zero.
    EXPECT_EQ(folderRecord.mid(2 * folder.size()), QByteArray(2048 - 2 * folder.size(), '\0'));
    // The digest follows the record's two 8-byte lengths, hence the 16; the 80 selects the second
    // page.
    EXPECT_EQ(front.mid(560 + 2048 + 80 + 16, 64), FixtureDigestHex("bb"));
    EXPECT_EQ(front.size(), 560 + 2048 + 3 * 80);

    // Read back: the fields and a matching checksum.
    QBuffer buffer(&front);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TQVXContainerFront read;
    ASSERT_TRUE(ReadContainerFront(buffer, &read));
    EXPECT_TRUE(read.ChecksumMatches());
    // No zero byte ends this value, so a reader that only looked for a terminator would run on
    // into the next id.
    EXPECT_EQ(read.header.ids[1], header.ids[1]);
    EXPECT_EQ(read.header.ids[2], header.ids[2]);
    EXPECT_EQ(read.referenceFolders, QStringList{folder});
    EXPECT_EQ(read.header.saveStyle, 3);
    EXPECT_EQ(read.header.organizerOpen, 1);
}

TEST(ContainerWrite, TemplateAndPageSetVariants)
{
    // A template: no folders, style byte 1, the former style in byte 15.
    TQVXContainerHeader templ = BookHeader();
    templ.saveStyle = QVXSAVESTYLE_INSIDE;
    // A nonzero mark makes this header a template, and the check value and title set below are
    // stored only because of it; with mark 0 the previous test finds those bytes zero.
    templ.templateMark = 3;
    QByteArray front;
    ASSERT_TRUE(BuildContainerFront(templ, {}, {PageRecord("x", 1)}, &front));
    EXPECT_EQ(front[13], 1);
    EXPECT_EQ(front[15], 3);
    EXPECT_EQ(front[469], 0);
    EXPECT_EQ(front.size(), 560 + 80);

    // Its check value and title, the title cut before a character that
    // would not fit in its 51 bytes.
    const struct {
        QString title;
        QByteArray stored;
    } titles[] = {{QStringLiteral("Summer \u590f"), QByteArray("Summer \xe5\xa4\x8f")},
                  {QString(50, u'a') + QStringLiteral("\u00e9"), QByteArray(50, 'a')},
                  {QString(51, u'b'), QByteArray(51, 'b')}};
    // The first title takes 7 + 3 = 10 bytes. The second would need 50 + 2 = 52, so the accented
    // letter is dropped whole and 50 bytes remain. The third fills all 51 and leaves no room for a
    // terminator.
    for (const auto& t : titles) {
        SCOPED_TRACE(t.title.toStdString());
        templ.templateCheck = 1;
        templ.templateTitle = t.title;
        ASSERT_TRUE(BuildContainerFront(templ, {}, {PageRecord("x", 1)}, &front));
        EXPECT_EQ(front[476], 1);
        // The title occupies bytes 477 to 527, directly before the mask set's length at 528, so
        // one byte too many would damage that length.
        EXPECT_EQ(front.mid(477, 51), t.stored + QByteArray(51 - t.stored.size(), '\0'));
        EXPECT_EQ(LittleEndianAt(front, 528, 8), 10u) << "the lengths follow untouched";
        QBuffer buffer(&front);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        TQVXContainerFront read;
        ASSERT_TRUE(ReadContainerFront(buffer, &read));
        EXPECT_TRUE(read.ChecksumMatches());
        EXPECT_EQ(read.header.templateCheck, 1);
        EXPECT_EQ(read.header.templateTitle, QString::fromUtf8(t.stored));
    }

    // A page-set book: no material sets, byte 15 and 475 zero.
    TQVXContainerHeader pageSet = BookHeader();
    pageSet.saveStyle = QVXSAVESTYLE_PAGE_SET;
    pageSet.maskSetLength = 0;
    pageSet.sloppyBorderSetLength = 0;
    ASSERT_TRUE(BuildContainerFront(pageSet, {QStringLiteral("/f")}, {PageRecord("x", 1)}, &front));
    EXPECT_EQ(front[13], 4);
    EXPECT_EQ(front[15], 0);
    EXPECT_EQ(front[475], 0);
    EXPECT_EQ(LittleEndianAt(front, 528, 16), 0u);
}

// Each limit is tried at the last value that fits and the first that does not. Page and folder
// counts have one byte each, hence 255, and an id field has 64 bytes.
TEST(ContainerWrite, BooksTheFormatCannotHoldAreRefused)
{
    const TQVXContainerPageRecord page = PageRecord("x", 1);
    struct Case {
        const char* what;
        int pages;
        int folders;
        QString id;
        int folderLength;
        bool badDigest;
        bool storable;
    };
    // The limit counts UTF-8 bytes, so 33 characters are already too long for a 64-byte field.
    const QString umlauts(33, QChar(0x00FC)); // 33 characters, 66 bytes
    // A folder record of 2048 bytes holds 1024 units, one of which is the terminator: 1023 units
    // fit exactly and 1024 do not.
    const Case cases[] = {
        {"255 pages", 255, 0, QString(), 1, false, true},
        {"256 pages", 256, 0, QString(), 1, false, false},
        {"id of 64 bytes", 1, 0, QString(64, QLatin1Char('a')), 1, false, true},
        {"id of 65 bytes", 1, 0, QString(65, QLatin1Char('a')), 1, false, false},
        {"short id of many bytes", 1, 0, umlauts, 1, false, false},
        {"255 folders", 1, 255, QString(), 1, false, true},
        {"256 folders", 1, 256, QString(), 1, false, false},
        {"folder of 1023 units", 1, 1, QString(), 1023, false, true},
        {"folder of 1024 units", 1, 1, QString(), 1024, false, false},
        {"digest too short", 1, 0, QString(), 1, true, false},
    };
    for (const Case& c : cases) {
        TQVXContainerHeader header = BookHeader();
        // An empty id in a row means that the ids of BookHeader stay as they are.
        if (!c.id.isEmpty()) {
            header.ids[4] = c.id;
        }
        std::vector<TQVXContainerPageRecord> pages(std::size_t(c.pages), page);
        if (c.badDigest) {
            pages[0].thumbnailDigest.chop(1);
        }
        const QStringList folders(c.folders, QString(c.folderLength, QLatin1Char('f')));
        // A refused book must leave the caller's buffer alone, so it starts with text that can be
        // recognised afterwards.
        QByteArray front = "untouched";
        EXPECT_EQ(BuildContainerFront(header, folders, pages, &front), c.storable) << c.what;
        if (!c.storable) {
            EXPECT_EQ(front, QByteArray("untouched")) << c.what;
        }
    }
    TQVXContainerHeader header = BookHeader();
    // This check needs only the header and a page count, and it has to give the same answer as the
    // builder for those limits.
    EXPECT_TRUE(CanStoreContainerBook(header, 255));
    EXPECT_FALSE(CanStoreContainerBook(header, 256));
    header.ids[0] = umlauts;
    EXPECT_FALSE(CanStoreContainerBook(header, 1));
}

TEST(ContainerWrite, SectionsAreLocatedInOrderAndCheckedAgainstTheFileSize)
{
    TContainerFixture fixture;
    fixture.organizerThumbSet = "<org/>";
    fixture.selvaroData = "line";
    fixture.thumbnails = {QByteArray("t1"), QByteArray("t22")};
    fixture.pageXml = {QByteArray("<p1/>"), QByteArray("<p2 />")};
    const QByteArray bytes = BuildContainerBytes(fixture);
    QBuffer buffer;
    buffer.setData(bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TQVXContainerFront front;
    ASSERT_TRUE(ReadContainerFront(buffer, &front));
    TQVXContainerSections sections;
    ASSERT_TRUE(LocateContainerSections(front, bytes.size(), &sections));
    // The fixture names no folders, so the sections begin right after two page records, at 720.
    const qint64 start = 560 + 2 * 80;
    EXPECT_EQ(sections.maskSetOffset, start);
    EXPECT_EQ(bytes.mid(sections.sloppyBorderSetOffset, 12), QByteArray("<sloppyset/>"));
    EXPECT_EQ(bytes.mid(sections.organizerThumbSetOffset, 6), QByteArray("<org/>"));
    EXPECT_EQ(bytes.mid(sections.selvaroDataOffset, 4), QByteArray("line"));
    EXPECT_EQ(bytes.mid(sections.thumbnailOffsets[1], 3), QByteArray("t22"));
    EXPECT_EQ(bytes.mid(sections.pageXmlOffsets[0], 5), QByteArray("<p1/>"));
    EXPECT_EQ(sections.end, bytes.size());

    // One byte short, and lengths whose sum overflows.
    EXPECT_FALSE(LocateContainerSections(front, bytes.size() - 1, &sections));
    // In 64 bits 720 plus this length wraps round to 719, which would look like an offset inside
    // the file if sums were not checked for overflow.
    TQVXContainerFront huge = front;
    huge.header.maskSetLength = std::numeric_limits<std::uint64_t>::max();
    EXPECT_FALSE(LocateContainerSections(huge, bytes.size(), &sections));
    huge = front;
    // Two lengths of 2^63 add up to 2^64, which wraps to 0, so a plain sum would come out as if
    // both pages had no XML.
    huge.pages[0].xmlLength = std::uint64_t(1) << 63;
    huge.pages[1].xmlLength = std::uint64_t(1) << 63;
    EXPECT_FALSE(LocateContainerSections(huge, bytes.size(), &sections));
}

// The intact file has to pass first; otherwise the refusals below would prove nothing about the
// damage.
TEST(ContainerWrite, VerifyingAFileChecksFrontSectionsDigestsAndXml)
{
    QTemporaryDir dir;
    TContainerFixture fixture;
    fixture.maskSet = XmlSection("stencil-set");
    fixture.sloppyBorderSet = XmlSection("slopy-set");
    // The empty second thumbnail shows that a page without one still verifies.
    fixture.thumbnails = {QByteArray("thumb one"), QByteArray()};
    fixture.pageXml = {XmlSection("QuentarisZuzav"), XmlSection("QuentarisZuzav")};
    const QByteArray good = BuildContainerBytes(fixture);
    EXPECT_TRUE(VerifyContainerFile(WriteFixtureFile(dir.path(), "good.qv2", good)));

    const int sections = 560 + 2 * 80;
    struct Case {
        const char* what;
        int offset; // byte flipped; -1 cuts the last byte, -2 adds one
    };
    // Byte 643 belongs to the second page's thumbnail length. The thumbnail case leaves every
    // length intact and lies outside any XML, so the stored digest has to reveal it. The page XML
    // case turns the z in the last closing tag into Z.
    const Case cases[] = {
        {"header", 300},
        {"page table", 560 + 80 + 3},
        {"mask set", sections + 60},
        {"thumbnail", int(sections + fixture.maskSet.size() + fixture.sloppyBorderSet.size() + 2)},
        {"page XML", int(good.size() - 5)},
        {"cut short", -1},
        {"trailing byte", -2},
    };
    for (const Case& c : cases) {
        QByteArray bad = good;
        if (c.offset == -1) {
            bad.chop(1);
        } else if (c.offset == -2) {
            bad.append('x');
        } else {
            // Flipping a single bit always gives a different byte, whatever was there; the copy
            // made for each round keeps the good bytes unchanged.
            bad[c.offset] = char(bad[c.offset] ^ 0x20);
        }
        EXPECT_FALSE(VerifyContainerFile(WriteFixtureFile(dir.path(), "bad.qv2", bad))) << c.what;
    }
    EXPECT_FALSE(VerifyContainerFile(dir.filePath("absent.qv2")));
}
