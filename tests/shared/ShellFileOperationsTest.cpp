/*
 * Checks the operations on sets of files and the folder tree functions against real files in a
 * temporary folder. Each test builds its own files, acts on them and looks at the results
 * afterwards, often by reading contents back, because a file's text shows which source it came
 * from. The tests share no state. They count on WriteTestFile to make missing parent folders, as
 * paths like sub/deeper/x.jpg are written with no mkdir before them.
 */
#include "shared/ShellFileOperations.h"

#include "shared/FileTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Cuts the base folder and the one slash after it off each path: with base "/t/x",
// "/t/x/sub/a.jpg" becomes "sub/a.jpg". Nothing checks the prefix, so base must come without a
// trailing slash.
QStringList Relative(const QString& base, const QStringList& paths)
{
    QStringList out;
    for (const QString& path : paths)
        out.append(path.mid(base.size() + 1));
    return out;
}

} // namespace

TEST(ShellFileOperations, ListingFollowsThePatternRules)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    // The name IMG*.txt holds a real star, so that a pattern ending in a star can be seen to match
    // it as a plain character.
    for (const char* name : {"IMG_1.jpg", "img_2.JPG", "IMG_3.png", "other.jpg", "IMG*.txt", "sub/IMG_4.jpg",
                             "sub/deeper/x.jpg"})
        ASSERT_TRUE(WriteTestFile(base + u'/' + QString::fromUtf8(name)));
    // This link leads back to the top folder. A recursive listing that followed it would meet the
    // same files again below sub/loop; the expected list has neither the link nor anything behind
    // it.
    ASSERT_TRUE(QFile::link(base, base + QStringLiteral("/sub/loop")));

    // Patterns ignore case: "img" finds the names with those letters, "*.JPG" goes by the ending,
    // and "IMG*" finds just the name with a real star. Both "*.*" and "*" take everything.
    struct Case {
        QStringList patterns;
        // With true one matching pattern is enough; with false all must match, so "IMG" together
        // with "*.jpg" drops IMG_3.png and other.jpg. The empty pattern list follows the same
        // logic: false lists everything, true lists nothing.
        bool matchAny;
        // The flat list names the folder "sub" itself; the recursive list leaves the folder out
        // and has the files below it instead.
        bool recurse;
        QStringList expected;
    } const cases[] = {
        {{"*.*"}, true, false, {"IMG*.txt", "IMG_1.jpg", "img_2.JPG", "IMG_3.png", "other.jpg", "sub"}},
        {{"*.*"}, true, true,
         {"IMG*.txt", "IMG_1.jpg", "img_2.JPG", "IMG_3.png", "other.jpg", "sub/IMG_4.jpg", "sub/deeper/x.jpg"}},
        {{"img"}, true, false, {"IMG*.txt", "IMG_1.jpg", "img_2.JPG", "IMG_3.png"}},
        {{"IMG*"}, true, false, {"IMG*.txt"}},
        {{"*.JPG"}, true, false, {"IMG_1.jpg", "img_2.JPG", "other.jpg"}},
        {{"IMG", "*.jpg"}, false, false, {"IMG_1.jpg", "img_2.JPG"}},
        {{"*"}, true, false, {"IMG*.txt", "IMG_1.jpg", "img_2.JPG", "IMG_3.png", "other.jpg", "sub"}},
        {{}, false, false, {"IMG*.txt", "IMG_1.jpg", "img_2.JPG", "IMG_3.png", "other.jpg", "sub"}},
        {{}, true, false, {}},
    };
    for (const Case& c : cases) {
        // The listing adds to what the list already holds, so each case needs a new one.
        QStringList out;
        EXPECT_TRUE(ListFilesInFolder(base, out, c.patterns, c.matchAny, c.recurse));
        EXPECT_EQ(Relative(base, out), c.expected) << c.patterns.join(u',').toStdString() << " any " << c.matchAny
                                                   << " recurse " << c.recurse;
    }

    QStringList out;
    // A missing folder is a failure, while an empty path counts as a success that adds nothing.
    EXPECT_FALSE(ListFilesInFolder(base + QStringLiteral("/missing"), out, {QStringLiteral("*.*")}, true, false));
    EXPECT_TRUE(ListFilesInFolder(QString(), out, {QStringLiteral("*.*")}, true, false));
    EXPECT_TRUE(out.isEmpty());
}

TEST(ShellFileOperations, ListingStopsGrowingPastTheCap)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("a.jpg"))));
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("b.jpg"))));
    const QStringList all{QStringLiteral("*.*")};

    // A list already past the cap gets nothing more, yet the call still returns true, so a caller
    // can't tell from the result that files were left out.
    QStringList full(kMaxListedFiles + 1, QStringLiteral("x"));
    EXPECT_TRUE(ListFilesInFolder(dir.path(), full, all, true, false));
    EXPECT_EQ(full.size(), kMaxListedFiles + 1);

    // A list exactly at the cap still takes one entry: the limit bites once the size is above
    // kMaxListedFiles, so kMaxListedFiles + 1 is where growth ends. Of the two files a.jpg gets
    // the place, being first in order.
    QStringList nearlyFull(kMaxListedFiles, QStringLiteral("x"));
    EXPECT_TRUE(ListFilesInFolder(dir.path(), nearlyFull, all, true, false));
    EXPECT_EQ(nearlyFull.size(), kMaxListedFiles + 1);
    EXPECT_EQ(nearlyFull.back(), dir.filePath(QStringLiteral("a.jpg")));
}

TEST(ShellFileOperations, RenameSetRollsBackWhenOneFails)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.jpg"));
    const QString b = dir.filePath(QStringLiteral("b.jpg"));
    const QString taken = dir.filePath(QStringLiteral("taken.jpg"));
    ASSERT_TRUE(WriteTestFile(a, "A"));
    ASSERT_TRUE(WriteTestFile(b, "B"));
    ASSERT_TRUE(WriteTestFile(taken, "T"));

    // New names come first and old names second, paired by position. The second pair fails because
    // taken.jpg exists, so the whole set must fail: a.jpg is back under its own name, a2.jpg is
    // gone and taken.jpg keeps its contents.
    EXPECT_FALSE(RenameFilesShell({dir.filePath(QStringLiteral("a2.jpg")), taken}, {a, b}));
    EXPECT_EQ(ReadTestFile(a), "A");
    EXPECT_EQ(ReadTestFile(b), "B");
    EXPECT_EQ(ReadTestFile(taken), "T");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a2.jpg"))));

    // The same two sources are used again, which works only if the failed call left both in place.
    EXPECT_TRUE(RenameFilesShell({dir.filePath(QStringLiteral("a2.jpg")), dir.filePath(QStringLiteral("b2.jpg"))},
                                 {a, b}));
    EXPECT_EQ(ReadTestFile(dir.filePath(QStringLiteral("b2.jpg"))), "B");
}

TEST(ShellFileOperations, DroppedFilesBlockBytes)
{
    // The header is 20 bytes (0x14, the offset of the names), and its last field is 1 for wide
    // characters. The names follow in UTF-16 with a NUL each, 6 and 8 bytes, then 4 zero bytes: 20
    // + 6 + 8 + 4 = 38. The length must be given, as a QByteArray built from the literal alone
    // would end at the first zero byte.
    const QByteArray block = CreateHDropFromFiles({QStringLiteral("/a"), QStringLiteral("/bc")});
    const QByteArray expected("\x14\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\x01\0\0\0"
                              "/\0a\0\0\0" "/\0b\0c\0\0\0" "\0\0\0\0",
                              38);
    EXPECT_EQ(block, expected);
    // No files give no block at all, not a header with an empty list.
    EXPECT_TRUE(CreateHDropFromFiles({}).isEmpty());
}

TEST(ShellFileOperations, CopyMoveAndDeleteSets)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("src"));
    const QString target = dir.filePath(QStringLiteral("dst"));
    ASSERT_TRUE(WriteTestFile(source + QStringLiteral("/a.jpg"), "new"));
    ASSERT_TRUE(WriteTestFile(source + QStringLiteral("/folder/inner.jpg"), "inner"));
    // The target already has an a.jpg with other contents, so both calls below meet a name that is
    // taken.
    ASSERT_TRUE(WriteTestFile(target + QStringLiteral("/a.jpg"), "old"));

    const QStringList items{source + QStringLiteral("/a.jpg"), source + QStringLiteral("/folder")};
    // Copies (first flag) and keeps both files on a clash (second flag). The old a.jpg stays, and
    // the new one gets a number before its extension, starting at 2. The folder has no rival yet
    // and keeps its name.
    EXPECT_TRUE(CopyFilesIntoFolder(items, target, true, true, false));
    EXPECT_EQ(ReadTestFile(target + QStringLiteral("/a.jpg")), "old");
    EXPECT_EQ(ReadTestFile(target + QStringLiteral("/a (2).jpg")), "new");
    EXPECT_EQ(ReadTestFile(target + QStringLiteral("/folder/inner.jpg")), "inner");

    // This call needs the sources, so it also shows that the copy above left them alone. Now a.jpg
    // and folder both exist in the target.
    EXPECT_TRUE(CopyFilesIntoFolder(items, target, false, false, false)); // move, replacing
    EXPECT_EQ(ReadTestFile(target + QStringLiteral("/a.jpg")), "new");
    EXPECT_FALSE(QFile::exists(source + QStringLiteral("/a.jpg")));
    EXPECT_FALSE(QFile::exists(source + QStringLiteral("/folder")));

    // An empty set is refused, and so is one whose sources and targets differ in number, since
    // they are paired one to one.
    EXPECT_FALSE(ShellCopyFiles({}, {}, true, false, false));
    EXPECT_FALSE(ShellCopyFiles({target + QStringLiteral("/a.jpg")}, {}, true, false, false));
    // The last part of this path is "..", which joined to the target would mean the target's
    // parent folder, so it can't serve as a name there.
    EXPECT_FALSE(CopyFilesIntoFolder({source + QStringLiteral("/..")}, target, true, false, false));

    EXPECT_FALSE(ShellDeleteFiles({}, false, false));
    // One set may mix files and folders; a folder goes together with its contents.
    EXPECT_TRUE(ShellDeleteFiles({target + QStringLiteral("/a.jpg"), target + QStringLiteral("/folder")}, false, false));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/folder")));
    EXPECT_FALSE(ShellDeleteFiles({target + QStringLiteral("/a.jpg")}, false, false)); // already gone
}

// Plain ASCII names take a quicker comparison than the rest; the order is
// the same one: letters without case first, then exact case.
TEST(FileTree, EntriesComeInOneOrderWithTheirTypes)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    // A.jpg and a.jpg must be two files here, so the temporary folder needs a file system that
    // tells case apart. Names with [ and _ matter because these characters lie between Z and a in
    // ASCII: with letters folded to lower case, "_x" comes before "Z", while folding to upper case
    // would put it after.
    const QStringList files = {"b.jpg", "A.jpg", "a.jpg", "_x", "Z", "[1]", "a1", "a10", "A2", "ab", "aB",
                               QString::fromUtf8("\xC3\xA9.jpg"), QString::fromUtf8("\xC3\x89.jpg"),
                               QString::fromUtf8("a\xC3\xA9"), "a~", "a{",
                               // Long names that differ past their first letters, or only in case.
                               "photo_summer_2020_b.jpg", "Photo_Summer_2020_a.jpg", "photo_summer_2020_A.jpg",
                               "photo_summer_20.jpg", "photo_summer_2020", "photo_sum", "photo_summEr_2019"};
    for (const QString& name : files)
        ASSERT_TRUE(WriteTestFile(base + u'/' + name));
    ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("folder")));
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/b.jpg"), base + QStringLiteral("/link")));

    QStringList expected = files;
    expected << QStringLiteral("folder") << QStringLiteral("link");
    // The reference order. "ab" and "aB" are equal without case, so exact case decides and "aB"
    // comes first. Two different names never tie, so the sorted result is unique. Digits are
    // compared one by one: "a10" comes before "A2".
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.compare(b, Qt::CaseSensitive) < 0;
    });
    QStringList names;
    ASSERT_TRUE(ListFolderEntryNames(base, names));
    EXPECT_EQ(names, expected);

    std::vector<SFolderEntry> entries;
    ASSERT_TRUE(ListFolderEntries(base, entries));
    // Must stop the test on a mismatch, because the loop uses the same index on both lists.
    ASSERT_EQ(entries.size(), size_t(expected.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[qsizetype(i)]);
        // The type from the listing must agree with a separate look at the path, also for the
        // folder and the link.
        EXPECT_EQ(entries[i].type, GetEntryType(base + u'/' + entries[i].name)) << entries[i].name.toStdString();
    }
    EXPECT_FALSE(ListFolderEntries(base + QStringLiteral("/missing"), entries));
}

// Refuses the root, the home folder and its parent in several spellings, as well as empty and
// relative paths. Folders below home are accepted.
TEST(FileTree, RefusesUnsafeFolders)
{
    QTemporaryDir dir;
    // With a slash after it, this link stands for the root itself, so checking the spelling of a
    // path is not enough.
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), dir.filePath(QStringLiteral("toRoot"))));
    const QString home = QDir::homePath();
    struct Case {
        QString path;
        bool safe;
    } const cases[] = {
        {QString(), false},
        {QStringLiteral("/"), false},
        {QStringLiteral("//"), false},
        {QStringLiteral("/tmp/.."), false},
        {home, false},
        {home + QStringLiteral("/"), false},
        {QFileInfo(home).absolutePath(), false}, // holds the home folder
        {QStringLiteral("relative/folder"), false},
        {dir.filePath(QStringLiteral("toRoot")) + QStringLiteral("/"), false},
        {dir.path(), true},
        {home + QStringLiteral("/.cache/x"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSafeTreeRoot(c.path), c.safe) << c.path.toStdString();
}

TEST(FileTree, DeleteAndCopyNeverFollowLinks)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside"));
    const QString tree = dir.filePath(QStringLiteral("tree"));
    ASSERT_TRUE(WriteTestFile(outside + QStringLiteral("/keep.jpg"), "keep"));
    ASSERT_TRUE(WriteTestFile(tree + QStringLiteral("/a.jpg"), "a"));
    // Following this link while deleting tree would take keep.jpg with it; keep.jpg is read again
    // at the end to show that it didn't.
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/linked")));
    ASSERT_TRUE(QFile::link(tree, dir.filePath(QStringLiteral("treeLink"))));

    // The copy holds the link itself, not the files behind it.
    const QString copy = dir.filePath(QStringLiteral("copy"));
    EXPECT_TRUE(CopyTree(tree, copy));
    EXPECT_EQ(GetEntryType(copy + QStringLiteral("/linked")), EEntryType::Link);
    EXPECT_EQ(ReadTestFile(copy + QStringLiteral("/a.jpg")), "a");
    // A link at the target is replaced, not written through.
    const QString secondCopy = dir.filePath(QStringLiteral("second"));
    ASSERT_TRUE(QDir().mkpath(secondCopy));
    // Writing through this link would put "a" into outside/keep.jpg. After the copy the name must
    // be a plain file and keep.jpg unchanged.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.jpg"), secondCopy + QStringLiteral("/a.jpg")));
    EXPECT_TRUE(CopyTree(tree, secondCopy));
    EXPECT_EQ(GetEntryType(secondCopy + QStringLiteral("/a.jpg")), EEntryType::File);
    EXPECT_EQ(ReadTestFile(secondCopy + QStringLiteral("/a.jpg")), "a");
    EXPECT_EQ(ReadTestFile(outside + QStringLiteral("/keep.jpg")), "keep");

    // A copy into its own source would keep meeting the files it has just made. The refusal has to
    // come before any folder is created, hence the check that inside does not exist.
    EXPECT_FALSE(CopyTree(tree, tree + QStringLiteral("/inside/deeper")));
    EXPECT_FALSE(QFile::exists(tree + QStringLiteral("/inside")));
    EXPECT_FALSE(CopyTree(tree, tree));

    QString failed;
    // The root of a deletion may not be a link, even one to a folder that could be deleted
    // directly. The files behind it stay.
    EXPECT_FALSE(DeleteTree(dir.filePath(QStringLiteral("treeLink")), &failed));
    EXPECT_TRUE(QFile::exists(tree + QStringLiteral("/a.jpg")));
    EXPECT_FALSE(DeleteTree(QString(), &failed));

    EXPECT_TRUE(DeleteTree(tree, &failed));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(ReadTestFile(outside + QStringLiteral("/keep.jpg")), "keep");
}
