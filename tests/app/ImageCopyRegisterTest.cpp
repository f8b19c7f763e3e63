/*
 * Checks the register that copies pictures into the CopyImage folder below the cache and remembers
 * which file each copy came from. A request goes from the source path through a comparison of size
 * and modification time to a copy path, either one handed out before or a new numbered one, and
 * GetOriginalImagePath leads back from copy to source. Photos and cache folder both lie below the
 * fixture root, so the tests can compare returned paths with the files really present. The last
 * test puts the backward question to the application object, with and without an attached frame.
 */
#include "app/CQVXImageCopyRegister.h"
#include "app/CQuentarisZuzav2App.h"

#include "foundation/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/FakeAppFrameHooks.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

QString CopyFolder() { return GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/CopyImage"); }

// Hidden files are listed too, so a stray file left beside the copies would fail the comparisons.
// A folder that does not exist gives an empty list.
QStringList Copies() { return QDir(CopyFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

void SetModified(const QString& path, const QDateTime& time)
{
    // The time can only be set through an open file. ReadWrite keeps the contents, where WriteOnly
    // alone would truncate the file and so change the size that the register compares.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// The 250 ms keep the steps below off whole seconds: 400 ms later is 9.650 s, still in the same
// second, and 1000 ms later is 10.250 s.
const QDateTime kSaved(QDate(2026, 5, 6), QTime(7, 8, 9, 250));

// Names from a fixed tick count, so they can be foreseen.
class ImageCopyRegisterTest : public ::testing::Test {
protected:
    // The clock stands still, so a number goes up only because the one before is taken: successive
    // copies in one test are 1000, 1001 and 1002.
    CQVXImageCopyRegister m_register{[] { return quint64(1000); }};
};

TEST_F(ImageCopyRegisterTest, AnUnchangedFileKeepsItsCopyAndAChangedOneGetsANewOne)
{
    const QString photo = WriteFixtureFile(QStringLiteral("photos/a.jpg"), "first");
    SetModified(photo, kSaved);
    const QString copy = m_register.CopyImageToWorkFolder(photo);
    EXPECT_EQ(copy, CopyFolder() + QStringLiteral("/1000.jpg"));
    EXPECT_EQ(ReadTestFile(copy), QByteArray("first"));
    EXPECT_EQ(m_register.CopyImageToWorkFolder(photo), copy);
    EXPECT_EQ(Copies(), QStringList({"1000.jpg"}));

    // Saved again within half a second: the same picture.
    SetModified(photo, kSaved.addMSecs(400));
    EXPECT_EQ(m_register.CopyImageToWorkFolder(photo), copy);
    // Later: a new copy.
    SetModified(photo, kSaved.addMSecs(1000));
    EXPECT_EQ(m_register.CopyImageToWorkFolder(photo), CopyFolder() + QStringLiteral("/1001.jpg"));
    // Another size at the same time: a new copy.
    WriteTestFile(photo, "second, longer");
    // Writing the file has moved its time, so it is set back to that of copy 1001. Only the size,
    // 14 bytes instead of 5, now tells the two apart.
    SetModified(photo, kSaved.addMSecs(1000));
    EXPECT_EQ(m_register.CopyImageToWorkFolder(photo), CopyFolder() + QStringLiteral("/1002.jpg"));
    EXPECT_EQ(ReadTestFile(CopyFolder() + QStringLiteral("/1002.jpg")), QByteArray("second, longer"));

    // The copy deleted behind the program's back comes back under its name.
    ASSERT_TRUE(QFile::remove(CopyFolder() + QStringLiteral("/1002.jpg")));
    EXPECT_EQ(m_register.CopyImageToWorkFolder(photo), CopyFolder() + QStringLiteral("/1002.jpg"));
    EXPECT_EQ(ReadTestFile(CopyFolder() + QStringLiteral("/1002.jpg")), QByteArray("second, longer"));
}

TEST_F(ImageCopyRegisterTest, EdgeCasesOfTheRequestedPath)
{
    const QString inWorkFolder = WriteFixtureFile(QStringLiteral("Cache/Image/page.jpg"), "page");
    const QString plain = WriteFixtureFile(QStringLiteral("photos/README"), "no extension");
    const QString empty = WriteFixtureFile(QStringLiteral("photos/empty.jpg"), QByteArray());

    // A file already below the cache folder is its own copy. It uses up no number, as the next
    // request still gets 1000.
    EXPECT_EQ(m_register.CopyImageToWorkFolder(inWorkFolder), inWorkFolder);
    // The dot stays even without an extension.
    EXPECT_EQ(m_register.CopyImageToWorkFolder(plain), CopyFolder() + QStringLiteral("/1000."));
    // An empty file, a missing one, a folder and an empty path all give an empty result and, as
    // the folder listing below shows, leave no file behind.
    EXPECT_EQ(m_register.CopyImageToWorkFolder(empty), QString());
    EXPECT_EQ(m_register.CopyImageToWorkFolder(FixturePath(QStringLiteral("photos/missing.jpg"))), QString());
    EXPECT_EQ(m_register.CopyImageToWorkFolder(FixturePath(QStringLiteral("photos"))), QString());
    EXPECT_EQ(m_register.CopyImageToWorkFolder(QString()), QString());
    EXPECT_EQ(Copies(), QStringList({"1000."}));

    // Three answers: a registered copy gives its source, an unknown name in the copy folder gives
    // an empty path, and a path outside the folder is its own original.
    EXPECT_EQ(m_register.GetOriginalImagePath(CopyFolder() + QStringLiteral("/1000.")), plain);
    EXPECT_EQ(m_register.GetOriginalImagePath(CopyFolder() + QStringLiteral("/999.jpg")), QString());
    EXPECT_EQ(m_register.GetOriginalImagePath(plain), plain);
}

TEST_F(ImageCopyRegisterTest, AFileLeftUnderTheNextNameIsNeverTakenForACopy)
{
    // Two leftovers in a row, so that skipping a single number is not enough to pass.
    WriteFixtureFile(QStringLiteral("Cache/CopyImage/1000.jpg"), "left by a crashed run");
    WriteFixtureFile(QStringLiteral("Cache/CopyImage/1001.jpg"), "left by a crashed run");
    const QString photo = WriteFixtureFile(QStringLiteral("photos/a.jpg"), "mine");
    const QString copy = m_register.CopyImageToWorkFolder(photo);
    EXPECT_EQ(copy, CopyFolder() + QStringLiteral("/1002.jpg"));
    EXPECT_EQ(ReadTestFile(copy), QByteArray("mine"));
    EXPECT_EQ(ReadTestFile(CopyFolder() + QStringLiteral("/1001.jpg")), QByteArray("left by a crashed run"));
}

TEST_F(ImageCopyRegisterTest, AFailedCopyRegistersNothing)
{
    const QString photo = WriteFixtureFile(QStringLiteral("photos/a.jpg"), "mine");
    // A plain file under the folder's name keeps the folder from being created, so the copy must
    // fail.
    WriteFixtureFile(QStringLiteral("Cache/CopyImage"), "a file where the folder belongs");
    EXPECT_EQ(m_register.CopyImageToWorkFolder(photo), QString());
    ASSERT_TRUE(QFile::remove(CopyFolder()));
    // Had the failed attempt left an entry, this call could return the path of a copy that was
    // never written.
    const QString copy = m_register.CopyImageToWorkFolder(photo);
    EXPECT_FALSE(copy.isEmpty());
    EXPECT_EQ(ReadTestFile(copy), QByteArray("mine"));
}

TEST_F(ImageCopyRegisterTest, ClearingDeletesEveryCopy)
{
    const QString a = m_register.CopyImageToWorkFolder(WriteFixtureFile(QStringLiteral("photos/a.jpg"), "a"));
    const QString b = m_register.CopyImageToWorkFolder(WriteFixtureFile(QStringLiteral("photos/b.png"), "b"));
    ASSERT_EQ(Copies().size(), 2);
    // A copy that is already missing must not keep the others from being deleted or forgotten.
    ASSERT_TRUE(QFile::remove(b)); // one already gone
    m_register.ClearCopiedImages();
    EXPECT_TRUE(Copies().isEmpty());
    EXPECT_EQ(m_register.GetOriginalImagePath(a), QString());
}

TEST_F(ImageCopyRegisterTest, ImportedPagesFindTheirCopyAgain)
{
    const QString photo = WriteFixtureFile(QStringLiteral("photos/a.jpg"), "picture");
    SetModified(photo, kSaved);
    const QString copy = m_register.CopyImageToWorkFolder(photo);
    // The page data brings its own file with the same size and time.
    const QString brought = WriteFixtureFile(QStringLiteral("import/a.jpg"), "picture");
    SetModified(brought, kSaved);

    // The entry is found by the original path, while size and time are taken from the file that
    // was brought along.
    EXPECT_EQ(m_register.RestoreImageCopy(photo, brought), copy);
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_EQ(m_register.RestoreImageCopy(photo, brought), copy);
    EXPECT_EQ(ReadTestFile(copy), QByteArray("picture"));

    EXPECT_EQ(m_register.RestoreImageCopy(FixturePath(QStringLiteral("photos/other.jpg")), brought), QString());
    // Five seconds apart is another picture. No copy is made for it, so the folder still holds one
    // file.
    SetModified(brought, kSaved.addSecs(5));
    EXPECT_EQ(m_register.RestoreImageCopy(photo, brought), QString());
    EXPECT_EQ(Copies().size(), 1);
}

TEST(ImageCopyRegister, ThreadsAskingForOneFileGetOneCopy)
{
    CQVXImageCopyRegister copies;
    const QString photo = WriteFixtureFile(QStringLiteral("photos/a.jpg"), QByteArray(200000, 'p'));
    // Sized before the threads start and never resized, so each thread can write its own element
    // without a lock. The elements are read only after the joins.
    std::vector<QString> results(8);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&, i] {
            // The threads spin here until all have been created, so that their requests overlap
            // instead of running one after another.
            while (!go)
                std::this_thread::yield();
            results[i] = copies.CopyImageToWorkFolder(photo);
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(results[0].isEmpty());
    for (const QString& result : results)
        EXPECT_EQ(result, results[0]);
    EXPECT_EQ(Copies().size(), 1);
    EXPECT_EQ(ReadTestFile(results[0]).size(), 200000);
}

TEST(ImageCopyRegister, TheOrganizerAnswersForWorkFolderPathsWhileTheMainWindowExists)
{
    CQuentarisZuzav2App app;
    const QString copy = CopyFolder() + QStringLiteral("/77.jpg");
    const QString outside = FixturePath(QStringLiteral("photos/a.jpg"));
    // Without a frame nobody can name the source of a copy, so the answer is empty, while an
    // outside path is still returned as it is.
    EXPECT_EQ(app.GetOrganizerOriginalPath(copy), QString());
    EXPECT_EQ(app.GetOrganizerOriginalPath(outside), outside);

    CFakeAppFrameHooks frame;
    frame.m_organizerOriginals.insert(copy, outside);
    app.AttachFrame(&frame);
    EXPECT_EQ(app.GetOrganizerOriginalPath(copy), outside);
    EXPECT_EQ(app.GetOrganizerOriginalPath(CopyFolder() + QStringLiteral("/78.jpg")), QString());
    // The frame is declared after the application and destroyed before it, so it is detached while
    // it still exists.
    app.AttachFrame(nullptr);
}

} // namespace
