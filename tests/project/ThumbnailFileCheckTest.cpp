/*
 * Builds container and page files in memory, damages them in chosen places and checks how the
 * readers respond. The container tests read the front from a buffer, where reading and checksum
 * matching are separate steps: a damaged front may still read well and only then fail the match.
 * The file check tests write the bytes to a temporary folder, because the file name takes part in
 * the decision, and run both the list filter and the preview reader on them. Nearly all cases
 * start from one valid book, whose section sizes the offsets in the tests rely on.
 */
#include "project/ProjectContainer.h"
#include "project/ThumbnailFileCheck.h"

#include "support/ContainerFixture.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kPreview = QByteArray("\xFF\xD8 preview bytes of the first page \xFF\xD9", 38);

// The text lengths are part of the test data: 9 bytes for the organizer set and 12 for the line
// after it are added up by hand in the table below. Changing either string moves the preview and
// breaks those offsets.
TContainerFixture ValidBook()
{
    TContainerFixture f;
    f.referenceFolders = {QStringLiteral("/photos/one"), QStringLiteral("/photos/zwei-\u00fc")};
    f.organizerThumbSet = "<orgset/>";
    f.selvaroData = "selvaro line";
    f.thumbnails = {kPreview, QByteArray("second")};
    f.pageXml = {QByteArray("<page1/>"), QByteArray("<page2/>")};
    return f;
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    return WriteFixtureFile(dir.path(), name, bytes);
}

} // namespace

TEST(ProjectContainer, FrontOfAValidBookReadsFoldersPagesAndChecksum)
{
    const QByteArray bytes = BuildContainerBytes(ValidBook());
    QBuffer buffer;
    buffer.setData(bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TQVXContainerFront front;
    ASSERT_TRUE(ReadContainerFront(buffer, &front));
    EXPECT_TRUE(front.ChecksumMatches());
    EXPECT_EQ(front.header.formatVersion, 28);
    EXPECT_EQ(front.header.ids[0], QStringLiteral("file-id"));
    EXPECT_EQ(front.header.bookQueueId, -1);
    EXPECT_EQ(front.referenceFolders,
              QStringList({QStringLiteral("/photos/one"), QStringLiteral("/photos/zwei-\u00fc")}));
    ASSERT_EQ(front.pages.size(), 2u);
    EXPECT_EQ(front.pages[0].thumbnailLength, std::uint64_t(kPreview.size()));
    EXPECT_EQ(front.pages[1].xmlLength, 8u);
    // Two folders and two pages give 560 + 4096 + 160 = 4816.
    EXPECT_EQ(front.sectionsOffset, 560 + 2 * 2048 + 2 * 80);
}

TEST(ProjectContainer, ChangingAnyCoveredByteBreaksTheChecksum)
{
    const QByteArray bytes = BuildContainerBytes(ValidBook());
    // The offsets fall in the header (8, 100 and 475), in the first folder block (600) and in the
    // first page record (4676). None of them is a count byte, at 7 or 469, so the front still
    // reads and only the checksum can reveal the change.
    for (const int offset : {0 + 7 + 1, 100, 470 + 5, 600, 560 + 2 * 2048 + 20}) {
        QByteArray damaged = bytes;
        damaged[offset] = char(damaged[offset] ^ 0x01);
        QBuffer buffer;
        buffer.setData(damaged);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        TQVXContainerFront front;
        ASSERT_TRUE(ReadContainerFront(buffer, &front)) << offset;
        EXPECT_FALSE(front.ChecksumMatches()) << offset;
    }
}

TEST(ProjectContainer, CountsBeyondTheFileAreRefusedBeforeReading)
{
    // The whole book is about 5000 bytes long. 255 folders would need 522240 bytes and 255 page
    // records 20400, so either count must be refused against the file size.
    QByteArray bytes = BuildContainerBytes(ValidBook());
    struct Case {
        int offset;
        char value;
    };
    // 255 reference folders, 255 pages, and a header cut short.
    for (const Case c : {Case{469, char(255)}, Case{7, char(255)}}) {
        QByteArray damaged = bytes;
        damaged[c.offset] = c.value;
        QBuffer buffer;
        buffer.setData(damaged);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        TQVXContainerFront front;
        EXPECT_FALSE(ReadContainerFront(buffer, &front)) << c.offset;
    }
    QBuffer shortBuffer;
    // One byte less than the 560-byte header.
    shortBuffer.setData(bytes.left(559));
    ASSERT_TRUE(shortBuffer.open(QIODevice::ReadOnly));
    TQVXContainerFront front;
    EXPECT_FALSE(ReadContainerFront(shortBuffer, &front));
}

// The integrity check over files of each case: whether a filtered listing
// keeps the file, and whether the check hands back the preview.
TEST(ThumbnailFileCheck, IntegrityTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    struct Case {
        const char* name;
        const char* fileName;
        std::function<QByteArray()> bytes;
        bool listed;
        bool previewRead;
    };
    // The two expectations are separate because a file can stay in the list without having a
    // preview, such as an ordinary JPEG, a file of an unknown kind or one too short for its first
    // 16 bytes.
    const std::vector<Case> cases = {
        {"valid V5 book with reference folders", "book.qv2", [] { return BuildContainerBytes(ValidBook()); }, true,
         true},
        {"valid V5 linked book", "linked.qv2l", [] { return BuildContainerBytes(ValidBook()); }, true, true},
        {"valid V4 book", "old.qv2",
         [] {
             auto f = ValidBook();
             f.formatVersion = 4;
             f.referenceFolders.clear();
             return BuildContainerBytes(f);
         },
         true, true},
        {"V4 of a kind other than QV2", "old.qv2p",
         [] {
             // The same bytes as in the case before, under another extension. Format 4 is accepted
             // for .qv2 only, so the file name alone turns the result around.
             auto f = ValidBook();
             f.formatVersion = 4;
             f.referenceFolders.clear();
             return BuildContainerBytes(f);
         },
         false, false},
        {"upper-case digest", "upper.qv2",
         [] {
             // The digest has the right value but capital letters, so the comparison has to be
             // case-sensitive.
             auto f = ValidBook();
             f.upperCaseChecksum = true;
             return BuildContainerBytes(f);
         },
         false, false},
        {"page count 0 hashes one record", "zero.qv2",
         [] {
             auto f = ValidBook();
             // A count of 0 is treated as one record, so the single thumbnail written here is
             // still found and checked.
             f.pageCountByte = 0;
             f.thumbnails = {kPreview};
             f.pageXml.clear();
             return BuildContainerBytes(f);
         },
         true, true},
        {"page count 0 without any record", "norecord.qv2",
         [] {
             // With every section cleared the file ends right after the folder blocks, at 4656
             // bytes, and the one record that a count of 0 stands for is not there.
             auto f = ValidBook();
             f.thumbnails.clear();
             f.pageXml.clear();
             f.maskSet.clear();
             f.sloppyBorderSet.clear();
             f.organizerThumbSet.clear();
             f.selvaroData.clear();
             return BuildContainerBytes(f);
         },
         false, false},
        {"unreadable first 16 bytes", "short.qv2", [] { return QByteArray("\x1c\x01\x02", 3); }, true, false},
        {"changed preview byte", "changed.qv2",
         [] {
             QByteArray b = BuildContainerBytes(ValidBook());
             // Adds up everything before the first thumbnail: the front of 4816 bytes, then
             // sections of 10, 12, 9 and 12 bytes, which gives 4859.
             const int previewAt = 560 + 2 * 2048 + 2 * 80 + 10 + 12 + 9 + 12;
             b[previewAt + 3] = char(b[previewAt + 3] ^ 0x20);
             return b;
         },
         false, false},
        {"preview length beyond the file", "cut.qv2",
         [] {
             auto f = ValidBook();
             f.thumbnails = {QByteArray(4000, 'p')};
             f.pageXml.clear();
             // One page makes the front 4736 bytes long. The cut keeps that and the 43 bytes of
             // sections, but only 100 of the 4000 preview bytes the record promises.
             return BuildContainerBytes(f).left(560 + 2 * 2048 + 80 + 10 + 12 + 9 + 12 + 100);
         },
         false, false},
        {"section lengths beyond the file", "sections.qv2",
         [] {
             auto f = ValidBook();
             f.selvaroData = QByteArray(5000, 's');
             // The front of 4816 bytes stays whole and 200 bytes follow it, so the cut falls
             // inside the 5000-byte section and the thumbnails lie past the end of the file.
             return BuildContainerBytes(f).left(560 + 2 * 2048 + 160 + 200);
         },
         false, false},
        {"valid page file", "page.qvpage", [] { return BuildPageFileBytes(kPreview); }, true, true},
        {"page file with changed preview", "pagebad.qvpagel",
         [] {
             QByteArray b = BuildPageFileBytes(kPreview);
             // The preview of a page file starts at offset 224, so this replaces its second byte.
             b[224 + 1] = 'x';
             return b;
         },
         false, false},
        {"V4 page of a kind other than QVPAGE", "old.qvpagel", [] { return BuildPageFileBytes(kPreview, 4); }, false,
         false},
        {"JPEG side file", "._photo.jpg", [] { return QByteArray("x"); }, false, false},
        {"ordinary JPEG", "photo.jpg", [] { return QByteArray("x"); }, true, false},
        {"unknown kind", "._notes.txt", [] { return QByteArray("x"); }, true, false},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(dir, QString::fromLatin1(c.fileName), c.bytes());
        // The filter works on a list in place, so a list of one path ends with size 1 when the
        // file is kept and 0 when it is dropped.
        QStringList paths = {path};
        FilterThumbnailFileList(paths);
        EXPECT_EQ(paths.size() == 1, c.listed);
        QByteArray preview;
        EXPECT_EQ(ReadEmbeddedPreview(path, &preview) == PREVIEW_OK, c.previewRead);
        if (c.previewRead) {
            EXPECT_EQ(preview, kPreview);
        }
    }
}

TEST(ThumbnailFileCheck, FilterKeepsOrderAndDropsOnlyFailures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto bad = ValidBook();
    bad.upperCaseChecksum = true;
    QStringList paths = {Write(dir, QStringLiteral("a.jpg"), "x"),
                         Write(dir, QStringLiteral("b.qv2"), BuildContainerBytes(bad)),
                         Write(dir, QStringLiteral("c.qv2"), BuildContainerBytes(ValidBook())),
                         Write(dir, QStringLiteral("._d.png"), "x"), Write(dir, QStringLiteral("e.png"), "x")};
    // Taken before the call, because the filter changes paths itself and the indexes would no
    // longer match. The dropped ones are the book with the capital-letter digest and the ._ side
    // file.
    const QStringList expected = {paths[0], paths[2], paths[4]};
    FilterThumbnailFileList(paths);
    EXPECT_EQ(paths, expected);
}

TEST(ThumbnailFileCheck, OnlyLinksNamedAsShortcutsAreLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = Write(dir, QStringLiteral("photo.jpg"), "x");
    const QString plain = Write(dir, QStringLiteral("plain.lnk"), "x");
    const QString link = dir.filePath(QStringLiteral("photo.jpg.lnk"));
    ASSERT_TRUE(QFile::link(target, link));
    // A real link with the .lnk ending gets the link kind instead of the JPEG kind 0x1 of its
    // target. The ordinary file with the same ending gets 0, so the name alone is not enough.
    EXPECT_EQ(GetListedFileKind(link), 0x100u);
    EXPECT_EQ(GetListedFileKind(plain), 0u);
    EXPECT_EQ(GetListedFileKind(target), 0x1u);
}
