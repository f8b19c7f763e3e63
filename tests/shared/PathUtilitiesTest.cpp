/*
 * Checks helpers that split, build and compare paths, sort images by extension, convert text and
 * work on files and folders. The string tests run on literals alone. The file tests build what
 * they need in a temporary directory of their own, which goes away with the test, so they depend
 * neither on each other nor on order.
 */
#include "shared/PathUtilities.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/TestFiles.h"

#include <gtest/gtest.h>

TEST(PathUtilities, SplitsPathsIntoParts)
{
    // Only a dot in the last component, with something after it, starts an extension: "photo."
    // keeps its dot in the title, and the dot in "/my.folder/file" is ignored. The last dot
    // counts, so "archive.tar.qv2" splits into "archive.tar" and "qv2". A folder loses its
    // trailing slash unless it is the root, and "/" alone is its own name.
    struct Case {
        const char* path;
        const char* name;
        const char* title;
        const char* extension;
        const char* folder;
    } const cases[] = {
        {"/photos/a.b/IMG_1.JpG", "IMG_1.JpG", "IMG_1", "JpG", "/photos/a.b"},
        {"/a.jpg", "a.jpg", "a", "jpg", "/"},
        {"/", "/", "/", "", ""},
        {"/photos/", "", "", "", "/photos"},
        {"name", "name", "name", "", ""},
        {"/my.folder/file", "file", "file", "", "/my.folder"},
        {"/x/photo.", "photo.", "photo.", "", "/x"},
        {"/x/archive.tar.qv2", "archive.tar.qv2", "archive.tar", "qv2", "/x"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(ExtractFileName(path), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(ExtractFileTitle(path), QString::fromUtf8(c.title)) << c.path;
        EXPECT_EQ(GetFileExtension(path), QString::fromUtf8(c.extension)) << c.path;
        EXPECT_EQ(GetFolderFromPath(path), QString::fromUtf8(c.folder)) << c.path;
    }
}

TEST(PathUtilities, BuildsAndComparesPaths)
{
    // One trailing slash makes no difference to the comparison.
    EXPECT_EQ(CompareFolderPaths(QStringLiteral("/a/b"), QStringLiteral("/a/b/")), 0);
    EXPECT_NE(CompareFolderPaths(QStringLiteral("/a/B"), QStringLiteral("/a/b")), 0); // exact identity
    EXPECT_FALSE(HasTrailingBackslash(QString()));

    EXPECT_EQ(ChangeFileExtension(QStringLiteral("/a/b.jpg"), QStringLiteral("png")), QStringLiteral("/a/b.png"));
    // The dot belongs to the folder, so the new extension is appended instead of replacing "d/b".
    EXPECT_EQ(ChangeFileExtension(QStringLiteral("/a.d/b"), QStringLiteral("png")), QStringLiteral("/a.d/b.png"));
    EXPECT_EQ(ChangeFileExtension(QStringLiteral("/a/b."), QStringLiteral("png")), QStringLiteral("/a/b.png"));

    // With false the new name takes over the old file's extension, so "c" becomes "c.jpg"; with
    // true it is used as it stands.
    EXPECT_EQ(BuildPathInSameFolder(QStringLiteral("/a/b.jpg"), QStringLiteral("c"), false), QStringLiteral("/a/c.jpg"));
    EXPECT_EQ(BuildPathInSameFolder(QStringLiteral("/b.jpg"), QStringLiteral("c"), true), QStringLiteral("/c"));
    EXPECT_EQ(BuildPathInSameFolder(QStringLiteral("b.jpg"), QStringLiteral("c"), false), QStringLiteral("c.jpg"));

    EXPECT_TRUE(EndsWithNewline(QStringLiteral("a\r\n")));
    // A lone carriage return does not count as a line end.
    EXPECT_FALSE(EndsWithNewline(QStringLiteral("a\r")));
}

TEST(PathUtilities, ImageKindsByExtension)
{
    // The case of letters is ignored and several extensions share a kind, such as jpg, jfif and
    // jpeg. 255 stands for no match, including a bare final dot and a dot that is only in a
    // folder's name.
    struct Case {
        const char* path;
        int kind;
    } const cases[] = {
        {"/x/a.JPG", 0}, {"a.jfif", 0}, {"a.jpeg", 0}, {"a.Tif", 1},    {"a.png", 3},   {"a.bmp", 4},
        {"a.gif", 5},    {"a.psd", 6},  {"a.x3f", 7},  {"a.avi", 8},    {"b.mpeg", 9},  {"b.MPG", 9},
        {"a.wmv", 10},   {"a.mp4", 11}, {"x.", 255},   {"noext", 255},  {"/my.jpg/file", 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetImageFileKind(QString::fromUtf8(c.path)), c.kind) << c.path;
}

TEST(PathUtilities, ConvertsMultibyteText)
{
    // Two characters outside ASCII, which take two bytes each in Shift JIS and three each in
    // UTF-8, so decoding with the wrong code page cannot return the same text.
    const QString photo = QString::fromUtf8("\u5199\u771F");
    EXPECT_EQ(MultiByteToNewWideString(StringToCp932(photo).constData(), CP_SHIFT_JIS), photo);
    EXPECT_EQ(MultiByteToNewWideString(StringToUtf8(photo).constData(), CP_UTF8), photo);
    EXPECT_EQ(MultiByteToNewWideString("", CP_UTF8), QString());
    // QString() compares equal to an empty string, so the line above cannot tell the two apart.
    // Empty input must give an empty but non-null string; null is kept for null input and for a
    // code page that is not handled, as below.
    EXPECT_FALSE(MultiByteToNewWideString("", CP_UTF8).isNull());
    EXPECT_TRUE(MultiByteToNewWideString(nullptr, CP_UTF8).isNull());
    EXPECT_TRUE(MultiByteToNewWideString("abc", 1252).isNull());
}

TEST(PathUtilities, CreatesFolderTreesOnlyUnderFolders)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    ASSERT_TRUE(WriteTestFile(base + QStringLiteral("/file"), "x"));

    EXPECT_TRUE(CreateFolderTree(base + QStringLiteral("/a/b/c")));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/a/b/c")).isDir());
    EXPECT_TRUE(CreateFolderTree(base + QStringLiteral("/a/b/c/"))); // exists already

    EXPECT_FALSE(CreateFolderTree(base + QStringLiteral("/file")));
    // A file in the middle of the path blocks the whole tree, and nothing may be left behind.
    EXPECT_FALSE(CreateFolderTree(base + QStringLiteral("/file/sub/deeper")));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/file/sub")));
    // A relative path whose first folder is missing is refused; creating it would litter the
    // working directory.
    EXPECT_FALSE(CreateFolderTree(QStringLiteral("qvx-missing-relative-top/sub")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("qvx-missing-relative-top")));
    EXPECT_FALSE(CreateFolderTree(QString()));
}

TEST(PathUtilities, FileSizeTimeAndShortcuts)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.jpg"));
    const QString five = dir.filePath(QStringLiteral("five.jpg"));
    const QString lnk = dir.filePath(QStringLiteral("old.lnk"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(WriteTestFile(empty, ""));
    ASSERT_TRUE(WriteTestFile(five, "12345"));
    ASSERT_TRUE(WriteTestFile(lnk, "not a shortcut"));
    ASSERT_TRUE(QFile::link(five, link));

    // Starts at a value no case expects, so the 0 below must have been written by the call.
    DWORD size = 99;
    // An empty file reports failure although its size is set to 0, so false does not mean that the
    // file is missing.
    EXPECT_FALSE(GetFileSizeOfPath(empty, &size));
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(GetFileSizeOfPath(five, &size));
    EXPECT_EQ(size, 5u);
    EXPECT_FALSE(GetFileSizeOfPath(dir.path(), &size));
    EXPECT_FALSE(GetFileSizeOfPath(dir.filePath(QStringLiteral("missing")), &size));

    QDateTime time;
    EXPECT_TRUE(GetFileModifiedTime(five, &time));
    EXPECT_TRUE(time.isValid());
    EXPECT_FALSE(GetFileModifiedTime(dir.filePath(QStringLiteral("missing")), &time));

    // Only the real link resolves. A .lnk file without shortcut content and an ordinary file both
    // give an empty string.
    EXPECT_EQ(ResolveShortcutPath(link), five);
    EXPECT_EQ(ResolveShortcutPath(lnk), QString());
    EXPECT_EQ(ResolveShortcutPath(five), QString());
}

TEST(PathUtilities, WritableFolderAndOpenRetry)
{
    QTemporaryDir dir;
    EXPECT_TRUE(IsFolderWritable(dir.path()));
    EXPECT_TRUE(QDir(dir.path()).isEmpty()); // the probe file is gone
    EXPECT_FALSE(IsFolderWritable(dir.filePath(QStringLiteral("missing"))));

    const QString file = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(WriteTestFile(file, "abc"));
    QFile opened;
    EXPECT_TRUE(OpenFileWithRetry(&opened, file, QIODevice::ReadOnly, 0));
    EXPECT_TRUE(opened.isOpen());
    // The same QFile is passed again while it is still open on the first file; the call must come
    // back with false for a missing one.
    EXPECT_FALSE(OpenFileWithRetry(&opened, dir.filePath(QStringLiteral("missing")), QIODevice::ReadOnly, -1));
    EXPECT_TRUE(WaitUntilFileOpenable(file, QIODevice::ReadOnly, 0));
    // A folder never opens for writing: the retries end at the limit.
    EXPECT_FALSE(WaitUntilFileOpenable(dir.path(), QIODevice::WriteOnly, 150));
}
