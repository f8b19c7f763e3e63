#include "platform/FileReplacing.h"

#include "support/FullDisk.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(FileReplacement, PiecesReplaceTheFileOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString path = WriteFixtureFile(dir.path(), "book.qv2", "old contents");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    {
        CFileReplacement file(path);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Write("....", 4));
        EXPECT_TRUE(file.Write(" and the rest", 13));
        EXPECT_TRUE(file.WriteAt(0, "HEAD"));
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
            CFullDisk full;
            EXPECT_FALSE(file.Write(block.constData(), block.size()));
        }
        EXPECT_TRUE(file.FailedForSpace());
        EXPECT_FALSE(file.Commit());
    }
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
