/*
 * Exercises the folder and file helpers on a real file system: copying and deleting trees, listing
 * and searching, temporary names, and writing with error codes. Each test builds its own tree in a
 * temporary folder. Failures are provoked with Linux means, such as /dev/full for a full disk and
 * /proc for a folder that refuses new files, so the tests depend on that platform.
 */
#include "foundation/FolderOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(FolderOperations, DeleteAndCopyFolders)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("tree"));
    ASSERT_TRUE(WriteTestFile(tree + QStringLiteral("/locked.jpg")));
    // A read-only file must neither stop the copy nor the later deletion of the tree.
    QFile::setPermissions(tree + QStringLiteral("/locked.jpg"), QFileDevice::ReadOwner);
    ASSERT_TRUE(WriteTestFile(tree + QStringLiteral("/sub/a.jpg"), "new"));

    const QString target = dir.filePath(QStringLiteral("target"));
    ASSERT_TRUE(WriteTestFile(target + QStringLiteral("/sub/a.jpg"), "old"));
    ASSERT_TRUE(WriteTestFile(target + QStringLiteral("/sub/other.jpg"), "other"));
    // Copying merges into the target: a file of the same name is overwritten and other files stay.
    // The target has to exist already, as the refused copy to a missing folder shows.
    EXPECT_TRUE(CopyFolderRecursive(tree, target));
    EXPECT_EQ(ReadTestFile(target + QStringLiteral("/sub/a.jpg")), "new");
    EXPECT_EQ(ReadTestFile(target + QStringLiteral("/sub/other.jpg")), "other");
    EXPECT_FALSE(CopyFolderRecursive(tree, dir.filePath(QStringLiteral("missing"))));

    EXPECT_TRUE(DeleteFolderRecursive(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));

    QString failed;
    // The tree is already gone, so deleting it again fails and names the path that could not be
    // deleted. An empty path and the root folder are refused outright.
    EXPECT_FALSE(DeleteFolderRecursive(tree, &failed));
    EXPECT_EQ(failed, tree);
    EXPECT_FALSE(DeleteFolderRecursive(QString()));
    EXPECT_FALSE(DeleteFolderRecursive(QStringLiteral("/")));
}

TEST(FolderOperations, Listings)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    for (const char* name : {"a.b.jpg", "B.JPG", "c.png", "sub1/x.Jpg", "sub1/deep/y.jpeg", "sub2/z.txt"})
        ASSERT_TRUE(WriteTestFile(base + u'/' + QString::fromUtf8(name)));

    // The earlier entry shows that results are appended. With false the text after the last dot is
    // cut, so a.b.jpg becomes a.b.
    QStringList out{QStringLiteral("kept")};
    EXPECT_TRUE(ListFileNames(base, out, false));
    EXPECT_EQ(out, (QStringList{"kept", "a.b", "B", "c"}));
    out.clear();
    EXPECT_TRUE(ListFileNames(base, out, true));
    EXPECT_EQ(out, (QStringList{"a.b.jpg", "B.JPG", "c.png"}));
    out.clear();
    EXPECT_TRUE(ListSubfolders(base, out, false));
    EXPECT_EQ(out, (QStringList{"sub1", "sub2"}));
    out.clear();
    // The flag has another meaning than in ListFileNames: here true gives full paths instead of
    // bare names.
    EXPECT_TRUE(ListSubfolders(base, out, true));
    EXPECT_EQ(out, (QStringList{base + "/sub1", base + "/sub2"}));

    // A list that is already this long gets no more entries, and the calls still report success.
    QStringList full(30001, QStringLiteral("x"));
    EXPECT_TRUE(ListFileNames(base, full, true));
    EXPECT_TRUE(ListSubfolders(base, full, true));
    EXPECT_EQ(full.size(), 30001);
    EXPECT_TRUE(ListFileNames(QString(), out, true));
    EXPECT_FALSE(ListFileNames(base + QStringLiteral("/missing"), out, true));

    int count = -1;
    // Counting respects case and stays in the folder itself, so just a.b.jpg matches. An empty
    // text matches all three files, and an empty folder path succeeds without touching the count.
    EXPECT_TRUE(CountFilesContaining(base, QStringLiteral("jpg"), &count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(CountFilesContaining(base, QString(), &count));
    EXPECT_EQ(count, 3);
    count = -1;
    EXPECT_TRUE(CountFilesContaining(QString(), QStringLiteral("jpg"), &count));
    EXPECT_EQ(count, -1);

    out.clear();
    // Unlike counting, finding ignores case and descends into subfolders, which adds B.JPG and
    // sub1/x.Jpg. y.jpeg does not contain jpg. An empty search text is an error here.
    EXPECT_TRUE(FindFilesContaining(base, out, QStringLiteral("jpg")));
    EXPECT_EQ(out, (QStringList{base + "/a.b.jpg", base + "/B.JPG", base + "/sub1/x.Jpg"}));
    EXPECT_FALSE(FindFilesContaining(base, out, QString()));
}

TEST(FolderOperations, TemporaryNamesAndWriteTimes)
{
    QTemporaryDir dir;
    QString path;
    // Creates the missing folders on the way and the file itself, not just a name. A prefix that
    // would lead out of the folder is refused.
    ASSERT_TRUE(CreateTempFileName(dir.filePath(QStringLiteral("new/folder")), QStringLiteral("qvx"), path));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("qvx")));
    EXPECT_FALSE(CreateTempFileName(dir.path(), QStringLiteral("../escape"), path));

    QDateTime time;
    EXPECT_TRUE(GetFileLastWriteTime(path, time));
    EXPECT_TRUE(time.isValid());
    EXPECT_FALSE(GetFileLastWriteTime(dir.filePath(QStringLiteral("missing")), time));
    EXPECT_TRUE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(QString()));
}

TEST(FolderOperations, WriteFailuresGiveNonZeroCodes)
{
    QTemporaryDir dir;
    const QByteArray data(70000, 'q');

    QFile good(dir.filePath(QStringLiteral("good.bin")));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    // Starts at a value that is not success, so the check proves the call sets the code when it
    // succeeds.
    int error = 99;
    EXPECT_TRUE(WriteFileData(&good, data.constData(), data.size(), &error));
    EXPECT_EQ(error, FILEERROR_NONE);
    // The result counts UTF-8 bytes, not characters: U+5199 takes three, which makes the file
    // 70000 + 3 bytes long.
    EXPECT_EQ(WriteUtf8Text(QString::fromUtf8("\u5199"), &good, &error), 3);
    EXPECT_EQ(error, FILEERROR_NONE);
    good.close();
    EXPECT_EQ(QFileInfo(good.fileName()).size(), 70003);

    // This device opens normally, but writing to it fails as on a full disk.
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    error = 0;
    EXPECT_FALSE(WriteFileData(&full, data.constData(), data.size(), &error));
    EXPECT_EQ(error, FILEERROR_DISK_FULL);
    error = 0;
    // The byte count is returned even though the write failed, so callers must look at the error
    // code. Three bytes would fit into QFile's buffer, so the data has to be flushed for the error
    // to show within the call.
    EXPECT_EQ(WriteUtf8Text(QStringLiteral("abc"), &full, &error), 3);
    EXPECT_EQ(error, FILEERROR_DISK_FULL);

    // A file open for reading only refuses writes even to root.
    QFile readOnly(good.fileName());
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    error = 0;
    EXPECT_FALSE(WriteFileData(&readOnly, data.constData(), 10, &error));
    EXPECT_NE(error, FILEERROR_NONE);
    error = 0;
    EXPECT_FALSE(WriteFileData(nullptr, data.constData(), 10, &error));
    EXPECT_NE(error, FILEERROR_NONE);

    // A folder nobody may create files in: the file never opens, and the write
    // says so. Root may write into a folder without write permission, so the
    // permission case runs for ordinary users only; /proc refuses root too.
    QString lockedFolder = QStringLiteral("/proc");
    if (::geteuid() != 0) {
        lockedFolder = dir.filePath(QStringLiteral("locked"));
        QDir().mkpath(lockedFolder);
        QFile::setPermissions(lockedFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    QFile blocked(lockedFolder + QStringLiteral("/qvx-write-test.bin"));
    EXPECT_FALSE(blocked.open(QIODevice::WriteOnly));
    error = 0;
    // The file was never opened, and the write must report that with a code other than none.
    EXPECT_FALSE(WriteFileData(&blocked, data.constData(), 10, &error));
    EXPECT_NE(error, FILEERROR_NONE);
    if (lockedFolder != QStringLiteral("/proc"))
        QFile::setPermissions(lockedFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FolderOperations, WriteUtf8TextFileWritesCrLfLinesWithoutMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    // The old content is longer than the new one, so leftovers would show if the file were not
    // truncated.
    ASSERT_TRUE(WriteTestFile(path, "an older and longer content"));

    // Each line feed becomes a carriage return and line feed, an empty line included, and no byte
    // order mark precedes the text.
    EXPECT_TRUE(WriteUtf8TextFile(path, QString::fromUtf8("[information]\nboxid=\u5199\n\nend")));
    EXPECT_EQ(ReadTestFile(path), QByteArray("[information]\r\nboxid=\xE5\x86\x99\r\n\r\nend"));
    EXPECT_TRUE(WriteUtf8TextFile(path, QString()));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(ReadTestFile(path), QByteArray());

    // Every failure is reported: no path, a missing folder, a full disk.
    EXPECT_FALSE(WriteUtf8TextFile(QString(), QStringLiteral("x")));
    EXPECT_FALSE(WriteUtf8TextFile(dir.filePath(QStringLiteral("missing/text.txt")), QStringLiteral("x")));
    // Such a short text may reach the device no earlier than the flush, so an error at that point
    // has to count as well.
    EXPECT_FALSE(WriteUtf8TextFile(QStringLiteral("/dev/full"), QStringLiteral("abc\n")));
}
