// Replacing a file whole from a stream: the new bytes arrive complete or the
// old file stays as it was, with the system's error code.

#include "platform/FileReplacing.h"

#include "support/FullDisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FileReplacingTest, StreamedReplaceIsWholeOrNothing)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("page.bin"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
    }
    QByteArray bytes(200000, 'n');
    bytes[150000] = 'm';
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    int code = -1;
    ASSERT_TRUE(WriteFileReplacingFrom(target, source, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadAll(target), bytes);

    source.seek(0);
    bool replaced = true;
    {
        CFullDisk full;
        replaced = WriteFileReplacingFrom(target, source, &code);
    }
    EXPECT_FALSE(replaced);
    EXPECT_EQ(code, EFBIG);
    EXPECT_EQ(ReadAll(target), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no sibling left";
}

} // namespace

TEST(FileReplacingTest, SeveralFilesAreReplacedTogether)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("001.tmp"));
    const QString second = dir.filePath(QStringLiteral("002.tmp"));
    {
        QFile old(first);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QString unwritable = dir.filePath(QStringLiteral("missing/003.tmp"));
    EXPECT_FALSE(WriteFilesReplacing({{first, "new first"}, {unwritable, "lost"}, {second, "new second"}}));
    // The file that could not be made leaves the others replaced, and no
    // temporary behind.
    EXPECT_EQ(ReadAll(first), "new first");
    EXPECT_EQ(ReadAll(second), "new second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(WriteFilesReplacing({{first, "again"}}));
    EXPECT_EQ(ReadAll(first), "again");
}
