// The save workers: what a saved book file holds, the progress they report,
// cancelling, a full disk, missing pictures, the Selvaro question, page-set
// books and the project folder beside the file.

#include "SaveWorkerSupport.h"

#include "definitions/XmlChecksum.h"
#include "foundation/ExifSaving.h"
#include "model/CQVXThumbPictInfo.h"
#include "platform/FileReplacing.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "support/ContainerFixture.h"
#include "support/FullDisk.h"

#include <QDirIterator>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Most tests save the fixture's book into a scratch folder through Save, which runs the worker to
// its end, then read the target back as bytes. ReadFront parses the front of those bytes,
// LocateContainerSections turns the lengths in it into offsets, and the tests cut out sections by
// offset and length to compare them. Pictures, page thumbnails and service answers have to be set
// before Save is called. The SSaveRun it returns gives the results, error code and progress, while
// Entries shows what was left in the folder.
std::uint64_t SaveWorkerLittleEndianAt(const QByteArray& bytes, int offset, int size)
{
    std::uint64_t value = 0;
    // Starts at the highest byte, so the bytes 02 01 give 0x01 first and then 0x0102, which is
    // 258. The cast matters where char is signed: without it a byte of 0xFF would widen to all
    // ones and overwrite the higher bits.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

} // namespace

TEST_F(SaveWorkerTest, ABookFileHoldsHeaderFoldersPagesAndSectionsInOrder)
{
    // This path is expected back as the only entry of front.referenceFolders.
    services.folderTabPaths = {QStringLiteral("/photos/trip")};
    AddPicture(0, photo);
    RenderPagePictures();
    const QString target = folder + QStringLiteral("/Trip.qv2");
    const SSaveRun run = Save(target, 1, 1);
    // Comparing the whole list also proves that the run reported exactly one result.
    ASSERT_EQ(run.results, std::vector<int>{int(kProjectProgressDone)});
    EXPECT_EQ(run.returned, 0);
    // The position never goes back. Three stretches have four equal steps, one for each of the
    // book's four pages: 200 to 300 by 25, 300 to 600 by 75 and 700 to 800 by 25. The end of a
    // stretch may be reported twice, as 300, 600 and 800 are.
    const std::vector<int> progress = {100, 200, 225, 250, 275, 300, 300, 375, 450, 525, 600,
                                       600, 700, 725, 750, 775, 800, 800, 900, 1000};
    EXPECT_EQ(run.positions, progress);
    ASSERT_TRUE(VerifyContainerFile(target));

    const QByteArray bytes = ReadTestFile(target);
    struct Field {
        int offset;
        int size;
        std::uint64_t value;
    };
    // Each row is an offset from the start of the file, a width in bytes and the little-endian
    // value expected there. Byte 15 is 0 although Save is given a former style of 1; the template
    // test below expects the former style in that byte.
    const Field fields[] = {
        {0, 1, 28}, {7, 1, 4}, {8, 1, 2}, {9, 1, 30}, {12, 1, 1}, {13, 1, 1}, {15, 1, 0},
        {464, 4, 0xFFFFFFFFu}, {468, 1, 1}, {469, 1, 1}, {544, 8, 0}, {552, 8, 0},
    };
    for (const Field& f : fields)
        EXPECT_EQ(SaveWorkerLittleEndianAt(bytes, f.offset, f.size), f.value) << "offset " << f.offset;
    const TQVXContainerFront front = ReadFront(bytes);
    EXPECT_EQ(front.header.ids[1], project->bookType.value);
    EXPECT_EQ(front.header.ids[3], project->pageCount.value);
    EXPECT_EQ(front.referenceFolders, QStringList{QStringLiteral("/photos/trip")});
    // A book without masks still has its (empty) mask set.
    EXPECT_GT(front.header.maskSetLength, 0u);
    EXPECT_GT(front.header.sloppyBorderSetLength, 0u);
    // The sum is 2928: the last term gives 80 bytes to each of the four pages, and the first
    // section must start right after them.
    const qint64 sections = 560 + 2048 + 4 * 80;
    EXPECT_EQ(front.sectionsOffset, sections);
    EXPECT_TRUE(bytes.mid(sections, 5) == "<?xml");
    // The page XML follows the thumbnails directly (no organizer or Selvaro data).
    TQVXContainerSections layout;
    // The offsets are worked out from the lengths in the front and the size of the file. A failure
    // has to end the test here, since the lines below index the offset lists.
    ASSERT_TRUE(LocateContainerSections(front, bytes.size(), &layout));
    EXPECT_EQ(layout.thumbnailOffsets[0], qint64(sections + front.header.maskSetLength
                                                  + front.header.sloppyBorderSetLength));
    // The page is cut out by its recorded length, so the checksum is checked over exactly the
    // bytes the front assigns to page 0.
    const QByteArray page = bytes.mid(layout.pageXmlOffsets[0], qsizetype(front.pages[0].xmlLength));
    EXPECT_TRUE(VerifyXmlChecksum(page));
    EXPECT_TRUE(page.contains("format-type=\"base64\""));
    // FF D8 is the marker every JPEG file starts with.
    EXPECT_EQ(bytes.mid(layout.thumbnailOffsets[1], 2), QByteArray("\xFF\xD8"));

    // A finished save makes the target the project's own path. The cancelled save and the template
    // further down leave the path alone.
    EXPECT_EQ(project->projectFilePath, target);
    EXPECT_EQ(Entries(folder), QStringList{"Trip.qv2"});
}

TEST_F(SaveWorkerTest, OnlyTheFrontIsCoveredByTheChecksumAndEachThumbnailByItsDigest)
{
    RenderPagePictures();
    const QString target = folder + QStringLiteral("/Trip.qv2");
    ASSERT_EQ(Save(target, 1, 1).Result(), int(kProjectProgressDone));
    const QByteArray bytes = ReadTestFile(target);
    const TQVXContainerFront front = ReadFront(bytes);
    ASSERT_TRUE(front.ChecksumMatches());
    TQVXContainerSections layout;
    ASSERT_TRUE(LocateContainerSections(front, bytes.size(), &layout));

    // Works on a copy, so each call damages one place only. XOR with 0x04 flips a single bit,
    // which changes the byte whatever its value was and keeps the file's length.
    const auto flipped = [&](qint64 offset) {
        QByteArray copy = bytes;
        copy[offset] = char(copy[offset] ^ 0x04);
        return copy;
    };
    // All four offsets lie before the first section, the last one directly before it. ReadFront
    // also expects the damaged front to parse, so the damage must be noticed by the checksum and
    // not by a failed read.
    for (const qint64 offset : {qint64(3), qint64(300), qint64(560 + 40), qint64(front.sectionsOffset - 1)})
        EXPECT_FALSE(ReadFront(flipped(offset)).ChecksumMatches()) << offset;
    EXPECT_TRUE(ReadFront(flipped(front.sectionsOffset + 50)).ChecksumMatches());

    // A thumbnail byte changes that page's digest only.
    const qint64 inThumbnail = layout.thumbnailOffsets[2] + 30;
    // The flip moves nothing, so the offsets and lengths taken from the undamaged file still fit.
    const QByteArray damaged = flipped(inThumbnail);
    for (int i = 0; i < 4; ++i) {
        const QByteArray thumbnail = damaged.mid(layout.thumbnailOffsets[std::size_t(i)],
                                                 qsizetype(front.pages[std::size_t(i)].thumbnailLength));
        // The comparison must be false for page 2 and true for pages 0, 1 and 3; one expectation
        // covers both cases.
        EXPECT_EQ(FixtureDigestHex(thumbnail) == front.pages[std::size_t(i)].thumbnailDigest, i != 2) << i;
    }
}

TEST_F(SaveWorkerTest, ACancelAtAnyCheckLeavesTheOldFileAndNoTemporaryFile)
{
    RenderPagePictures();
    AddPicture(1, photo);
    const QString target = folder + QStringLiteral("/Trip.qv2");
    ASSERT_EQ(Save(target, 1, 1).Result(), int(kProjectProgressDone));
    const QByteArray old = ReadTestFile(target);
    // The save's working folder in the cache, which must be gone after every cancelled run.
    const QString staging = GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/SaveProject");

    int checks = 0;
    // This run is not cancelled. It only counts how often the worker checks for a cancel, so that
    // the loop below can cancel at each of those checks in turn.
    ASSERT_EQ(Save(target, 2, 1, kProjectModeSave, [&] { ++checks; }).Result(), int(kProjectProgressDone));
    ASSERT_GT(checks, 10);
    // A style-2 save over a book file: the project folder is not there yet.
    const QByteArray saved = ReadTestFile(target);
    // The counting save replaced the file and made the Trip folder. Both are undone so that each
    // cancelled run starts from the old book, and so that the comparisons with the old bytes and
    // the folder's single entry hold.
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(QDir(folder + QStringLiteral("/Trip")).removeRecursively());
    ASSERT_TRUE(WriteTestFile(target, old));

    // Every check but the last one, which comes after the new file took the
    // old one's place.
    for (int cancelAt = 1; cancelAt < checks; ++cancelAt) {
        int seen = 0;
        const SSaveRun run = Save(target, 2, 1, kProjectModeSave, [&] {
            // Clearing projectWorkerRunning is the request to cancel. With cancelAt at 3, the
            // first two checks pass and the flag is cleared during the third.
            if (++seen == cancelAt)
                project->projectWorkerRunning = 0;
        });
        EXPECT_EQ(run.results, std::vector<int>{int(kProjectProgressCancelled)}) << cancelAt;
        EXPECT_EQ(ReadTestFile(target), old) << cancelAt;
        EXPECT_EQ(Entries(folder), QStringList{"Trip.qv2"}) << cancelAt;
        EXPECT_FALSE(QFileInfo::exists(staging)) << cancelAt;
    }
    // The last one keeps the new file but leaves the book as it was.
    project->projectFilePath = QStringLiteral("/before");
    int seen = 0;
    const SSaveRun run = Save(target, 2, 1, kProjectModeSave, [&] {
        if (++seen == checks)
            project->projectWorkerRunning = 0;
    });
    EXPECT_EQ(run.Result(), int(kProjectProgressCancelled));
    EXPECT_TRUE(VerifyContainerFile(target));
    // The file has the length of the one the uncancelled save wrote, so the late cancel did not
    // cut it short.
    EXPECT_EQ(ReadTestFile(target).size(), saved.size());
    EXPECT_EQ(project->projectFilePath, QStringLiteral("/before"));
}

TEST_F(SaveWorkerTest, AFullDiskGivesThirteenAndKeepsTheOldFile)
{
    RenderPagePictures();
    const QString target = folder + QStringLiteral("/Trip.qv2");
    // Plain text is enough as the old file, because it only has to come through the failed save
    // unchanged.
    ASSERT_TRUE(WriteTestFile(target, "the last good book"));
    SSaveRun run;
    {
        // The inner scope ends the full disk before the checks below read the folder, which is why
        // run is declared outside it.
        CFullDisk full;
        run = Save(target, 1, 1);
    }
    EXPECT_EQ(run.results, std::vector<int>{int(kProjectProgressFailed)});
    // The code 13 sets a full disk apart from the missing picture and the oversized book, which
    // both report -1.
    EXPECT_EQ(run.errorCode, 13);
    EXPECT_EQ(run.returned, -1);
    EXPECT_EQ(ReadTestFile(target), QByteArray("the last good book"));
    EXPECT_EQ(Entries(folder), QStringList{"Trip.qv2"});
}

TEST_F(SaveWorkerTest, AMissingPictureFailsEveryStyleButTheLinkedOne)
{
    // No file is ever made at this path, so the box on page 0 refers to a picture that cannot be
    // read.
    AddPicture(0, FixturePath(QStringLiteral("photos/gone.jpg")));
    struct Case {
        int style;
        const char* file;
        int result;
    };
    // Each style gets its own file name, so a file left by one case cannot be mistaken for the
    // result of another.
    const Case cases[] = {
        {1, "a.qv2", kProjectProgressFailed},  {2, "b.qv2p", kProjectProgressFailed},
        {3, "c.qv2l", kProjectProgressDone},   {4, "d.qv2m", kProjectProgressFailed},
        {5, "e.qv2template", kProjectProgressFailed},
    };
    for (const Case& c : cases) {
        const QString target = folder + u'/' + QString::fromLatin1(c.file);
        // A template is saved from a book of another style, so style 5 gets 1 as its former style.
        // The other cases pass their own style for both.
        const SSaveRun run = Save(target, c.style, c.style == 5 ? 1 : c.style);
        EXPECT_EQ(run.Result(), c.result) << c.style;
        if (c.result == kProjectProgressFailed) {
            EXPECT_EQ(run.errorCode, -1) << c.style;
            EXPECT_FALSE(QFileInfo::exists(target)) << c.style;
        } else {
            EXPECT_TRUE(VerifyContainerFile(target));
        }
    }
}

TEST_F(SaveWorkerTest, AnUnrenderedPagePictureIsCopiedByteForByte)
{
    // All pages are rendered first; pages 1 and 3 stay that way, while 0 and 2 are changed below.
    RenderPagePictures();
    const QString own = FixturePath(QStringLiteral("photos/page0.jpg"));
    ASSERT_TRUE(WriteTestJpeg(own, 30, 20, Qt::green));
    const QByteArray ownBytes = ReadTestFile(own);
    const QString kept = FixturePath(QStringLiteral("photos/page2.jpg"));
    ASSERT_TRUE(WriteTestJpeg(kept, 16, 16, Qt::blue));
    const QByteArray keptBytes = ReadTestFile(kept);
    // With the file gone, the bytes expected for page 2 can only come from those kept in memory.
    ASSERT_TRUE(QFile::remove(kept));
    {
        // The page pictures are changed under their mutex, and the scope releases it before Save
        // starts the worker.
        std::lock_guard lock(project->PagePictureMutex());
        // One loaded from its own file and not rendered since.
        project->pagePictures[0]->rendered = 0;
        // With no compressed bytes left, the file at path is the source for page 0.
        project->pagePictures[0]->compressed.clear();
        project->pagePictures[0]->path = own;
        // One read from a book keeps the bytes the book carried.
        project->pagePictures[2]->rendered = 0;
        project->pagePictures[2]->KeepCompressed(keptBytes, 16, 16);
    }
    const QString target = folder + QStringLiteral("/Trip.qv2");
    ASSERT_EQ(Save(target, 1, 1).Result(), int(kProjectProgressDone));
    const QByteArray bytes = ReadTestFile(target);
    const TQVXContainerFront front = ReadFront(bytes);
    TQVXContainerSections layout;
    ASSERT_TRUE(LocateContainerSections(front, bytes.size(), &layout));
    EXPECT_EQ(bytes.mid(layout.thumbnailOffsets[0], qsizetype(front.pages[0].thumbnailLength)), ownBytes);
    EXPECT_EQ(front.pages[0].thumbnailDigest, FixtureDigestHex(ownBytes));
    EXPECT_EQ(bytes.mid(layout.thumbnailOffsets[2], qsizetype(front.pages[2].thumbnailLength)), keptBytes);
    EXPECT_EQ(front.pages[2].thumbnailDigest, FixtureDigestHex(keptBytes));
    // The rendered ones are fresh JPEGs; the user's file stays.
    EXPECT_EQ(bytes.mid(layout.thumbnailOffsets[1], 2), QByteArray("\xFF\xD8"));
    // The save reads the user's picture file and must not rewrite it.
    EXPECT_EQ(ReadTestFile(own), ownBytes);
}

// A rendered page picture is encoded once: saved again the book carries the
// same bytes, and a picture rendered since is encoded afresh.
TEST_F(SaveWorkerTest, ARenderedPagePictureIsEncodedAgainOnlyWhenItChanged)
{
    RenderPagePictures();
    // Returns the thumbnail bytes of a saved book, one entry per page in page order, so that two
    // books can be compared as lists.
    const auto thumbnails = [&](const QString& path) {
        const QByteArray bytes = ReadTestFile(path);
        const TQVXContainerFront front = ReadFront(bytes);
        TQVXContainerSections layout;
        EXPECT_TRUE(LocateContainerSections(front, bytes.size(), &layout));
        QList<QByteArray> out;
        for (size_t k = 0; k < layout.thumbnailOffsets.size(); ++k)
            out.append(bytes.mid(layout.thumbnailOffsets[k], qsizetype(front.pages[k].thumbnailLength)));
        return out;
    };
    const QString first = folder + QStringLiteral("/First.qv2");
    const QString second = folder + QStringLiteral("/Second.qv2");
    // Both saves come from the same project but go to different files, so the first book is still
    // there to compare with.
    ASSERT_EQ(Save(first, 1, 1, kProjectModeSaveAs).Result(), int(kProjectProgressDone));
    const QList<QByteArray> before = thumbnails(first);
    ASSERT_GE(before.size(), 3);
    QByteArray changed;
    {
        std::lock_guard lock(project->PagePictureMutex());
        QImage blue(48, 32, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        // Rendered anew and held decoded.
        CQVXThumbPictInfo& info = *project->pagePictures[1];
        // Drops the bytes kept from the earlier encoding. The new decoded picture is then the only
        // source for this page.
        info.compressed.clear();
        info.picture = QImageToDibBuffer(blue, 32, 0);
        // Encodes the same picture in the test to get the bytes the second book should hold for
        // page 1. This relies on the encoder giving equal output for equal input.
        ASSERT_TRUE(EncodeImageWithExif(&info.picture->header->bmi, info.picture->bits.get(), 0, QString(), &changed));
    }
    ASSERT_EQ(Save(second, 1, 1, kProjectModeSaveAs).Result(), int(kProjectProgressDone));
    QList<QByteArray> expected = before;
    expected[1] = changed;
    // If the new picture happened to encode to the old bytes, the last comparison could not show
    // that page 1 was encoded afresh.
    EXPECT_NE(before[1], changed);
    EXPECT_EQ(thumbnails(second), expected);
}

TEST_F(SaveWorkerTest, AMissingSelvaroFileAsksWhetherToGoOn)
{
    const QString target = folder + QStringLiteral("/Trip.qv2");
    services.selvaroHandOverPath = FixturePath(QStringLiteral("gone.slx"));
    services.answer = 7; // No
    SSaveRun run = Save(target, 1, 1);
    EXPECT_EQ(run.results, std::vector<int>{int(kProjectProgressCancelled)});
    // The question is shown once, and answering No ends the save as cancelled, not as failed.
    EXPECT_EQ(services.shownMessages, std::vector<int>{34021});
    EXPECT_TRUE(Entries(folder).isEmpty());

    services.answer = 6; // Yes: saved without Selvaro data
    ASSERT_EQ(Save(target, 1, 1).Result(), int(kProjectProgressDone));
    EXPECT_EQ(ReadFront(ReadTestFile(target)).header.selvaroDataLength, 0u);

    // A file that is there gives its first line.
    services.selvaroHandOverPath =
        WriteFixtureFile(QStringLiteral("hand.slx"), QByteArray("\xEF\xBB\xBF{\"photos\":[]}\r\nsecond line\n"));
    ASSERT_EQ(Save(target, 1, 1).Result(), int(kProjectProgressDone));
    const QByteArray bytes = ReadTestFile(target);
    const TQVXContainerFront front = ReadFront(bytes);
    TQVXContainerSections layout;
    ASSERT_TRUE(LocateContainerSections(front, bytes.size(), &layout));
    // The three-byte mark at the start, the line end and the second line are all dropped, which
    // leaves 13 bytes.
    EXPECT_EQ(bytes.mid(layout.selvaroDataOffset, qsizetype(front.header.selvaroDataLength)),
              QByteArray("{\"photos\":[]}"));
    // The No run and the Yes run asked once each. The third run found the file and asked nothing,
    // so the count stays at 2.
    EXPECT_EQ(services.shownMessages.size(), 2u);
}

TEST_F(SaveWorkerTest, AnOversizedBookIsRefusedBeforeAnythingIsWritten)
{
    const QString target = folder + QStringLiteral("/Trip.qv2");
    // A book type of 65 characters is too long to be saved.
    project->bookType.value = QString(65, u'x');
    const SSaveRun run = Save(target, 1, 1);
    EXPECT_EQ(run.Result(), int(kProjectProgressFailed));
    EXPECT_EQ(run.errorCode, -1);
    // An empty list shows that the refusal comes before the first progress report.
    EXPECT_TRUE(run.positions.empty());
    EXPECT_TRUE(Entries(folder).isEmpty());
}

TEST_F(SaveWorkerTest, ATemplateKeepsTheBooksPathAndCarriesItsFormerStyle)
{
    services.folderTabPaths = {QStringLiteral("/photos/trip")};
    project->projectFilePath = QStringLiteral("/books/Trip.qv2p");
    const QString target = folder + QStringLiteral("/Trip.qv2template");
    // The target style is 5 and the former style 2, which fits the .qv2p path set above.
    ASSERT_EQ(Save(target, 5, 2).Result(), int(kProjectProgressDone));
    const QByteArray bytes = ReadTestFile(target);
    EXPECT_EQ(bytes[13], 1);
    // The former style passed to Save. An ordinary book has 0 here, as the first test shows.
    EXPECT_EQ(bytes[15], 2);
    // The first test expects 1 at this offset with the same folderTabPaths, so the template
    // differs here although the setting is equal.
    EXPECT_EQ(bytes[469], 0);
    EXPECT_TRUE(VerifyContainerFile(target));
    EXPECT_EQ(project->projectFilePath, QStringLiteral("/books/Trip.qv2p"));
}

TEST_F(SaveWorkerTest, APageSetBookWritesPageDataFilesForChangedPagesOrAll)
{
    RenderPagePictures();
    // The slash cannot stand in a file name, so page 2 is expected as p_03.qvpage.
    project->bookSpec.ioFileNames[2] = QStringLiteral("p/03");
    const QString target = folder + QStringLiteral("/Trip.qv2m");
    ASSERT_EQ(Save(target, 4, 1).Result(), int(kProjectProgressDone)); // becomes a page-set book: all pages
    // Entries sorts by name with capitals first, which puts Pages and Trip before cover.
    const QStringList all = {"Pages 1-2.qvpage", "Trip.qv2m", "cover.qvpage", "p04.qvpage", "p_03.qvpage"};
    EXPECT_EQ(Entries(folder), all);
    const QByteArray bytes = ReadTestFile(target);
    EXPECT_TRUE(VerifyContainerFile(target));
    EXPECT_EQ(SaveWorkerLittleEndianAt(bytes, 528, 16), 0u); // no material sets
    EXPECT_EQ(bytes[15], 0);
    EXPECT_EQ(bytes[475], 0);

    // The page files are removed so that those found after the next save must have been written by
    // it.
    for (const QString& name : all)
        if (name.endsWith(QStringLiteral(".qvpage")))
            QFile::remove(folder + u'/' + name);
    ChangePage(3, [](CQVXLayerManager& state) { state.status.modified = 1; });
    // The style stays 4 and the mode is a plain save, so only page 3, marked as modified above,
    // gets its file p04.qvpage.
    ASSERT_EQ(Save(target, 4, 4, kProjectModeSave).Result(), int(kProjectProgressDone));
    EXPECT_EQ(Entries(folder), (QStringList{"Trip.qv2m", "p04.qvpage"}));
    // Save As writes all four page files again, even with the same target and style.
    ASSERT_EQ(Save(target, 4, 4, kProjectModeSaveAs).Result(), int(kProjectProgressDone));
    EXPECT_EQ(Entries(folder), all);
}

TEST_F(SaveWorkerTest, AProjectFolderKeepsAUsersFolderAndReplacesAnEarlierSavesPictures)
{
    AddPicture(0, photo);
    const QString target = folder + QStringLiteral("/Trip.qv2p");
    const QString projectFolder = folder + QStringLiteral("/Trip");
    // A folder of the user's that shares the name.
    WriteTestFile(projectFolder + QStringLiteral("/notes.txt"), "mine");
    WriteTestFile(projectFolder + QStringLiteral("/Picture/mine.jpg"), "mine too");
    // The former style is 1, so the existing Trip folder does not belong to this book. The save
    // adds its picture and leaves both of the user's files there.
    ASSERT_EQ(Save(target, 2, 1).Result(), int(kProjectProgressDone));
    EXPECT_EQ(Entries(projectFolder + QStringLiteral("/Picture")), (QStringList{"cover-1.jpg", "mine.jpg"}));
    EXPECT_EQ(ReadTestFile(projectFolder + QStringLiteral("/notes.txt")), QByteArray("mine"));
    EXPECT_EQ(ReadTestFile(projectFolder + QStringLiteral("/Picture/cover-1.jpg")), ReadTestFile(photo));

    // Saving over that book replaces its picture folders, nothing else.
    ChangePage(0, [](CQVXLayerManager& state) { state.RemoveAll(); });
    // The picture moves from the cover to page 1, so a picture left over from the first save would
    // show up as cover-1.jpg.
    AddPicture(1, photo);
    ASSERT_EQ(Save(target, 2, 2).Result(), int(kProjectProgressDone));
    // Now the former style is 2 and the Picture folder counts as the book's own, so mine.jpg goes
    // with the old picture. The new name is the page's name, Pages 1-2, followed by -1.
    EXPECT_EQ(Entries(projectFolder + QStringLiteral("/Picture")), QStringList{"Pages 1-2-1.jpg"});
    EXPECT_EQ(ReadTestFile(projectFolder + QStringLiteral("/notes.txt")), QByteArray("mine"));
    EXPECT_TRUE(VerifyContainerFile(target));
    EXPECT_FALSE(QFileInfo::exists(GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/SaveProject")));
}

// A save killed midway leaves its hidden new file beside the book; the next
// save removes it, but not a new file of a save that started after this
// program did.
TEST_F(SaveWorkerTest, ASaveRemovesWhatAKilledSaveLeftBesideTheBook)
{
    const QString target = folder + QStringLiteral("/Trip.qv2");
    const QString stale = WriteFixtureFile(folder, QStringLiteral(".Trip.qv2.Ab3dE6g8"), QByteArray("partial"));
    QFile aged(stale);
    ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
    // The file's time decides whether it is stale, so it is set to an hour before this process
    // started. Qt can set it only while the file is open.
    ASSERT_TRUE(aged.setFileTime(GetProcessStartTime().addSecs(-3600), QFileDevice::FileModificationTime));
    aged.close();
    // This file is written now, after the process started, so it counts as belonging to a save
    // still under way and must stay.
    const QString underWay = WriteFixtureFile(folder, QStringLiteral(".Trip.qv2.Zz9yX8w7"), QByteArray("partial"));

    ASSERT_EQ(Save(target, 1, 1).results, std::vector<int>{int(kProjectProgressDone)});
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(underWay));
    EXPECT_TRUE(VerifyContainerFile(target));
}
