/*
 * Checks that a file is replaced as a whole or left as it was, with real files in a temporary
 * folder for each test. A replacement takes pieces through Write() and patches through WriteAt(),
 * and the target changes when Commit() succeeds; destroying the object earlier, or a failed step,
 * has to leave the old contents. Tests therefore compare both the target's bytes and the folder's
 * listing, since a forgotten temporary file shows up just in the latter. The pipelined writer is
 * held to the plain one by running the same sequence of calls through both.
 */
#include "platform/FileReplacing.h"

#include "support/FullDisk.h"
#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Hidden names have to be listed because leftovers begin with a dot. Folders are left out, so a
// test that makes one must look for it separately.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(FileReplacement, PiecesReplaceTheFileOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString path = WriteFixtureFile(dir.path(), "book.qv2", "old contents");
    // Group may read and others may not, a mix that the check after the commit can recognise: the
    // new file has to take over the old one's permissions.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    {
        CFileReplacement file(path);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Write("....", 4));
        EXPECT_TRUE(file.Write(" and the rest", 13));
        EXPECT_TRUE(file.WriteAt(0, "HEAD"));
        // 4 + 13 bytes: the patch at offset 0 overwrites the four dots and adds no length.
        EXPECT_EQ(file.Size(), 17);
        EXPECT_FALSE(file.TemporaryPath().isEmpty());
        EXPECT_EQ(ReadTestFile(path), QByteArray("old contents")); // nothing shows before the commit
        ASSERT_TRUE(file.Commit());
        EXPECT_TRUE(file.TemporaryPath().isEmpty());
    }
    EXPECT_EQ(ReadTestFile(path), QByteArray("HEAD and the rest"));
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::ReadGroup);
    EXPECT_EQ(Entries(dir.path()), QStringList{"book.qv2"});
}

TEST(FileReplacement, ALargeOldVersionGoesAfterTheCommitLeavingNothingBehind)
{
    // Large enough to be removed apart from the rename.
    QTemporaryDir dir;
    const QString path = dir.filePath("book.qv2");
    const QByteArray old(16 * 1024 * 1024, 'o');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    // Opened before the replacement, so this handle stays on the old version's data even after the
    // name leads to the new file.
    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    {
        CFileReplacement file(path);
        ASSERT_TRUE(file.Write("new", 3));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadTestFile(path), QByteArray("new"));
    // What was open goes on reading the old version.
    EXPECT_EQ(reader.read(4), QByteArray("oooo"));
    // The old version may still be going away when Commit() returns, so the listing is awaited
    // instead of checked once.
    EXPECT_TRUE(WaitUntil([&] { return Entries(dir.path()) == QStringList{"book.qv2"}; }))
        << Entries(dir.path()).join(u' ').toStdString();
}

TEST(FileReplacement, AbandonedOrFailedWritesLeaveTheOldFileAndNoLeftover)
{
    QTemporaryDir dir;
    const QString path = WriteFixtureFile(dir.path(), "book.qv2", "old contents");
    {
        CFileReplacement file(path);
        ASSERT_TRUE(file.Write("new", 3));
        // Destroyed without a commit.
    }
    {
        CFileReplacement file(path);
        ASSERT_TRUE(file.Write("new", 3));
        // Three bytes are written so far; a patch of 12 bytes at offset 2 would end at 14, and a
        // patch may not lengthen the file.
        EXPECT_FALSE(file.WriteAt(2, "past the end"));
        EXPECT_TRUE(file.Failed());
        EXPECT_FALSE(file.FailedForSpace());
        EXPECT_FALSE(file.Write("more", 4)); // a failure sticks
        EXPECT_FALSE(file.Commit());
    }
    {
        CFileReplacement file(path);
        const QByteArray block(4096, 'x');
        {
            // The inner scope ends the full disk before Commit() is called, so the refusal there
            // has to come from the remembered failure and not from a new one.
            CFullDisk full;
            EXPECT_FALSE(file.Write(block.constData(), block.size()));
        }
        EXPECT_TRUE(file.FailedForSpace());
        EXPECT_FALSE(file.Commit());
    }
    // One check serves all three blocks above, as each worked on the same path and a slip in one
    // would still be visible here.
    EXPECT_EQ(ReadTestFile(path), QByteArray("old contents"));
    EXPECT_EQ(Entries(dir.path()), QStringList{"book.qv2"});

    // A folder in the file's place, and a folder that does not exist.
    QDir(dir.path()).mkdir("folder");
    EXPECT_FALSE(CFileReplacement(dir.filePath("folder")).IsOpen());
    CFileReplacement missing(dir.filePath("absent/book.qv2"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Commit());
}

TEST(FileReplacement, ANewFileIsCreatedWhereNoneWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.qv2");
    CFileReplacement file(path);
    ASSERT_TRUE(file.Write("abc", 3));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadTestFile(path), QByteArray("abc"));
}

// A replacement killed midway leaves its new file; the next save or open of
// the same file removes such leftovers, and only those.
TEST(FileReplacement, StaleNewFilesOfTheSamePathAreRemoved)
{
    QTemporaryDir dir;
    const QString path = WriteFixtureFile(dir.path(), "book.qv2", "contents");
    const QDateTime start = QDateTime::currentDateTimeUtc();
    // Dates a file one hour before the start, so that its name alone decides whether it is
    // removed.
    const auto makeOld = [&](const QString& name) {
        const QString file = WriteFixtureFile(dir.path(), name, "partial");
        QFile handle(file);
        EXPECT_TRUE(handle.open(QIODevice::ReadWrite));
        EXPECT_TRUE(handle.setFileTime(start.addSecs(-3600), QFileDevice::FileModificationTime));
    };
    makeOld(".book.qv2.Ab3dE6g8");                    // a leftover: removed
    makeOld(".book.qv2.short");                       // not the pattern
    makeOld(".book.qv2.Ab3dE6g8x");                   // not the pattern
    makeOld(".book.qv2.Ab3d-6g8");                    // not the pattern
    makeOld(".other.qv2.Ab3dE6g8");                   // another file's
    // The eight characters at the end fit the pattern, so it is the modification time that spares
    // this one.
    WriteFixtureFile(dir.path(), ".book.qv2.NewerOne", "under way"); // after the start: kept
    // The folder and the link below also have fitting names; neither may be counted or removed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(".book.qv2.Folder12"));
    ASSERT_TRUE(QFile::link(dir.filePath("book.qv2"), dir.filePath(".book.qv2.LinkLink")));

    EXPECT_EQ(RemoveStaleReplacements(path, start), 1);
    EXPECT_EQ(Entries(dir.path()), (QStringList{".book.qv2.Ab3d-6g8", ".book.qv2.Ab3dE6g8x", ".book.qv2.LinkLink",
                                                ".book.qv2.NewerOne", ".book.qv2.short", ".other.qv2.Ab3dE6g8",
                                                "book.qv2"}));
    EXPECT_TRUE(QDir(dir.filePath(".book.qv2.Folder12")).exists());
    EXPECT_EQ(ReadTestFile(path), QByteArray("contents"));
}

namespace {

// The calls a book's save makes: pieces of every size around the blocks the
// pipelined writer hands over, heads filled in afterwards (in bytes still
// waiting and in bytes long handed over), the front at the very end.
template <class TFile>
QByteArray WriteReplacementLikeASave(const QString& path)
{
    TFile file(path);
    EXPECT_TRUE(file.IsOpen());
    QByteArray expected;
    // With whole set, the QByteArray goes in as an object where the writer has such an overload;
    // otherwise pointer and length are passed. Both ways must give the same bytes.
    const auto write = [&](const QByteArray& bytes, bool whole) {
        expected.append(bytes);
        if constexpr (requires { file.Write(QByteArray()); })
            return whole ? file.Write(bytes) : file.Write(bytes.constData(), bytes.size());
        else
            return file.Write(bytes.constData(), bytes.size());
    };
    // Repeats the patch on the expected bytes; equal lengths keep both sizes in step.
    const auto patch = [&](qint64 offset, const QByteArray& bytes) {
        expected.replace(offset, bytes.size(), bytes);
        return file.WriteAt(offset, bytes);
    };
    EXPECT_TRUE(write(QByteArray(64, 'F'), false));
    for (int page = 0; page < 6; ++page) {
        // Taken before the head is written, so it is the head's own offset: 64 for the first page,
        // 64 + 40 + 4718602 = 4718706 for the second.
        const qint64 head = file.Size();
        EXPECT_TRUE(write(QByteArray(40, 'h'), false));
        // The 7 and the extra 3 bytes shift what follows off round offsets, so pieces straddle
        // block borders. Odd pages use the whole form.
        for (const qsizetype size : {qsizetype(7), qsizetype(1) << 20, (qsizetype(1) << 19) + 3, qsizetype(3) << 20})
            EXPECT_TRUE(write(QByteArray(size, char('a' + page)), page % 2 == 1));
        EXPECT_TRUE(patch(head, QByteArray(40, char('0' + page))));
    }
    EXPECT_TRUE(write(QByteArray(100, 'e'), false));
    // Covers bytes 50 to 69 of the 100 just written.
    EXPECT_TRUE(patch(file.Size() - 50, QByteArray(20, 'w'))) << "bytes still waiting";
    EXPECT_TRUE(patch(0, QByteArray(64, 'R')));
    EXPECT_EQ(file.Size(), expected.size());
    EXPECT_TRUE(file.Commit());
    return expected;
}

} // namespace

TEST(FileReplacement, ThePipelinedWriterWritesTheSameBytes)
{
    QTemporaryDir dir;
    const QString plain = WriteFixtureFile(dir.path(), "plain.qv2", "old");
    const QString pipelined = WriteFixtureFile(dir.path(), "pipelined.qv2", "old");
    const QByteArray expected = WriteReplacementLikeASave<CFileReplacement>(plain);
    EXPECT_EQ(WriteReplacementLikeASave<CPipelinedFileReplacement>(pipelined), expected);
    EXPECT_EQ(ReadTestFile(plain), expected);
    EXPECT_EQ(ReadTestFile(pipelined), expected);
    EXPECT_EQ(Entries(dir.path()), (QStringList{"pipelined.qv2", "plain.qv2"}));
}

TEST(FileReplacement, ThePipelinedWriterFailsAsThePlainOneAtTheLatestOnCommit)
{
    QTemporaryDir dir;
    const QString path = WriteFixtureFile(dir.path(), "book.qv2", "old contents");
    {
        CPipelinedFileReplacement file(path);
        ASSERT_TRUE(file.Write("new", 3));
        EXPECT_FALSE(file.WriteAt(2, "past the end"));
        EXPECT_TRUE(file.Failed());
        EXPECT_FALSE(file.FailedForSpace());
        EXPECT_FALSE(file.Write("more", 4));
        EXPECT_FALSE(file.Commit());
    }
    {
        CPipelinedFileReplacement file(path);
        const QByteArray block(3 << 20, 'x');
        CFullDisk full;
        // The results are ignored on purpose: the pipelined writer may accept bytes before the
        // disk has refused them. The full disk lasts through Commit(), which must report the
        // failure at the latest.
        file.Write(block.constData(), block.size());
        file.Write(block);
        EXPECT_FALSE(file.Commit());
        EXPECT_TRUE(file.Failed());
        EXPECT_TRUE(file.FailedForSpace());
    }
    {
        CPipelinedFileReplacement file(path);
        // 3 MiB may still be on their way when the object is destroyed; the old file must survive
        // that too, with no leftover.
        ASSERT_TRUE(file.Write(QByteArray(3 << 20, 'y')));
        // Destroyed without a commit.
    }
    EXPECT_EQ(ReadTestFile(path), QByteArray("old contents"));
    EXPECT_EQ(Entries(dir.path()), QStringList{"book.qv2"});
    CPipelinedFileReplacement missing(dir.filePath("absent/book.qv2"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Write("a", 1));
    EXPECT_FALSE(missing.Commit());
}
