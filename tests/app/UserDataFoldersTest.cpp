/*
 * Checks how the user's data folders are filled from the installed ones at a start, renamed after
 * an upgrade and refreshed when the user agrees. Each test writes a small installation and, where
 * needed, some user files below the fixture folder, runs one or more starts and compares the
 * resulting files. Folders are copied first; names that are references, such as "%tpl", are
 * resolved in a separate step afterwards. The last two tests go through the application object,
 * which decides by the stored version and the user's answer whether the work is done at all.
 */
#include "app/CQVXUserDataFolders.h"
#include "app/CQuentarisZuzav2App.h"

#include "foundation/AppFolders.h"
#include "platform/UserRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocalServer>

#include <sys/stat.h>

#include "support/FakeAppPrompts.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Every folder the first start makes.
constexpr int kFolderRows[] = {
    APPFOLDER_DATA,      APPFOLDER_MASK,       APPFOLDER_BOARD,     APPFOLDER_SLOPPYBORDERS,
    APPFOLDER_TEMPLATE,  APPFOLDER_ILLUST,     APPFOLDER_GUIDELINE, APPFOLDER_PAGETPL,
    APPFOLDER_TEMPLATEAL, APPFOLDER_LAYOUTSET, APPFOLDER_DATA_ROOT, APPFOLDER_ISLCACHE,
    APPFOLDER_PREVIEW,   APPFOLDER_LAYOUTSETCACHE, APPFOLDER_USERDATA, APPFOLDER_PRODUCTIMAGE,
};

// The user's root is the fixture folder itself and the installation is its subfolder "install", so
// the same relative path names a file and its installed source.
QString User(const QString& relative) { return FixturePath(relative); }
QString Install(const QString& relative) { return FixturePath(QStringLiteral("install/") + relative); }
bool Exists(const QString& path) { return QFileInfo::exists(path); }

// A small installation: one entry in each installed folder, names that are
// references among them.
void WriteInstallTree()
{
    // Each file holds "installed " and its own path, so a later read tells whether the content
    // came from the installation or from the user.
    for (const char* file : {"Data/Mask/#m1/a.png", "Data/Board/board.png", "Data/SloppyBorders/Rough/s.png",
                             "Data/Template/%tpl/t.xml", "Data/Template/Basic/b.xml", "Data/Illust/i.png",
                             "Data/GuideLine/Thirds/g.xml", "Data/PageTpl/%page/p.xml", "Data/TemplateAL/al.xml",
                             "Data/LayoutSet/ls.xml", "Data/root/book.xml", "Data/ProductImage/p1.jpg",
                             "UserData/DropShadow/%shadow.qvxdata", "UserData/Effect/Plain.qvxdata"})
        WriteFixtureFile(QStringLiteral("install/") + QLatin1String(file), QByteArray("installed ") + file);
}

// Stands in for the character set. The last four names resolve to texts that must not be used as
// file names: one with a separator, the parent folder, an empty text and one that still starts
// with "%".
QString Resolve(const QString& name)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("#m1"), QStringLiteral("Mask One")},
        {QStringLiteral("%tpl"), QStringLiteral("Travel")},
        {QStringLiteral("%tpl_OLD"), QStringLiteral("Travel (old)")},
        {QStringLiteral("%page"), QStringLiteral("Spread")},
        {QStringLiteral("%shadow"), QStringLiteral("Soft Shadow")},
        {QStringLiteral("%slash"), QStringLiteral("a/b")},
        {QStringLiteral("%dots"), QStringLiteral("..")},
        {QStringLiteral("%empty"), QString()},
        {QStringLiteral("%case"), QStringLiteral("%CASE")},
    };
    // A name without an entry comes back unchanged, which is how "Basic" and "#m2"-like unknown
    // names keep their names.
    return names.value(name, name);
}

// Each call gives a new object and so stands for another start of the program; what IsFilled
// reports belongs to one object's run.
CQVXUserDataFolders UserFolders()
{
    CQVXUserDataFolders folders;
    folders.SetInstalledFolder(FixturePath(QStringLiteral("install")));
    return folders;
}

// Hidden entries are included, so a temporary copy under a dotted name would show up in the
// comparisons. The sort is case-sensitive, which puts "root" after the capitalised names.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(UserDataFolders, AnEmptyRootFillsEveryRowAndResolvesTheCopiedNames)
{
    WriteInstallTree();
    CQVXUserDataFolders folders = UserFolders();
    folders.CreateUserDataFolders();
    for (int id : kFolderRows)
        EXPECT_TRUE(QFileInfo(GetAppFolderPath(id)).isDir()) << id;
    EXPECT_TRUE(folders.IsFilled());
    EXPECT_EQ(ReadTestFile(User("Data/root/book.xml")), QByteArray("installed Data/root/book.xml"));
    EXPECT_TRUE(Exists(User("Data/LayoutSet/ls.xml")));
    EXPECT_TRUE(Exists(User("UserData/Effect/Plain.qvxdata")));
    // No half-made copy is left beside the folders.
    EXPECT_EQ(Entries(User("Data")), QStringList({"Board", "GuideLine", "Illust", "LayoutSet", "Mask", "PageTpl",
                                                  "ProductImage", "SloppyBorders", "Template", "TemplateAL",
                                                  "root"}));

    // Before this call the copies still carry the installed names. Folders are renamed with their
    // content, and for files the part before the suffix is looked up: "%shadow.qvxdata" becomes
    // "Soft Shadow.qvxdata". "Basic" has no entry and stays.
    folders.ResolveCopiedDataNames(Resolve);
    EXPECT_EQ(Entries(User("Data/Template")), QStringList({"Basic", "Travel"}));
    EXPECT_EQ(Entries(User("Data/Mask")), QStringList({"Mask One"}));
    EXPECT_EQ(Entries(User("Data/PageTpl")), QStringList({"Spread"}));
    EXPECT_EQ(Entries(User("UserData/DropShadow")), QStringList({"Soft Shadow.qvxdata"}));
    EXPECT_TRUE(Exists(User("Data/Template/Travel/t.xml")));
}

// A folder that exists is left as the user has it, and one that is missing is copied again as a
// whole. Product images are the exception: a changed picture is restored and a new one added
// although the folder exists.
TEST(UserDataFolders, OnlyMissingFoldersAreFilledAgainAndProductImagesFollowEveryStart)
{
    WriteInstallTree();
    UserFolders().CreateUserDataFolders();
    ASSERT_TRUE(QDir(User("Data/TemplateAL")).removeRecursively());
    WriteFixtureFile(QStringLiteral("Data/Mask/mine.png"), "mine");
    WriteFixtureFile(QStringLiteral("Data/ProductImage/p1.jpg"), "changed by the user");
    WriteFixtureFile(QStringLiteral("install/Data/ProductImage/p2.jpg"), "new product");

    CQVXUserDataFolders next = UserFolders();
    next.CreateUserDataFolders();
    // Refilling TemplateAL alone does not count as filled, whereas refilling Mask does, as
    // AFailedCopyLeavesTheFolderMissingForTheNextStart shows.
    EXPECT_FALSE(next.IsFilled());
    EXPECT_TRUE(Exists(User("Data/TemplateAL/al.xml")));
    EXPECT_TRUE(Exists(User("Data/Mask/mine.png")));
    EXPECT_EQ(ReadTestFile(User("Data/ProductImage/p1.jpg")), QByteArray("installed Data/ProductImage/p1.jpg"));
    EXPECT_TRUE(Exists(User("Data/ProductImage/p2.jpg")));
}

TEST(UserDataFolders, ProductImagesInPlaceAreNotWrittenAgain)
{
    WriteInstallTree();
    UserFolders().CreateUserDataFolders();
    const QString picture = User("Data/ProductImage/p1.jpg");
    // A copy that replaces the file gives it another inode even when the bytes are equal, which a
    // comparison of contents could not show. 0 stands for a failed stat and is ruled out below.
    const auto inode = [](const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t first = inode(picture);
    ASSERT_NE(first, ino_t(0));

    UserFolders().CreateUserDataFolders();
    EXPECT_EQ(inode(picture), first) << "an unchanged picture was copied again";

    // A new installation's picture of the same length differs in its bytes alone.
    QByteArray changed = ReadTestFile(Install("Data/ProductImage/p1.jpg"));
    // Changes one byte to a value it surely did not have: the leading 'i' of "installed" becomes
    // 'x'. The length stays the same, so a comparison of sizes alone would miss the new picture.
    changed[0] = changed[0] == 'x' ? 'y' : 'x';
    WriteFixtureFile(QStringLiteral("install/Data/ProductImage/p1.jpg"), changed);
    UserFolders().CreateUserDataFolders();
    EXPECT_EQ(ReadTestFile(picture), changed);
}

// A folder is copied completely or not at all. A half-filled Mask folder would count as present at
// the next start and stay incomplete, since existing folders are not filled again. The failure
// does not stop the other folders, such as Board.
TEST(UserDataFolders, AFailedCopyLeavesTheFolderMissingForTheNextStart)
{
    WriteInstallTree();
    // A socket cannot be copied as a file.
    QLocalServer socket;
    socket.setSocketOptions(QLocalServer::UserAccessOption);
    // Listening on a full path creates the socket's file there, inside the installed Mask folder.
    ASSERT_TRUE(socket.listen(Install("Data/Mask/s")));

    CQVXUserDataFolders folders = UserFolders();
    folders.CreateUserDataFolders();
    EXPECT_FALSE(Exists(User("Data/Mask")));
    EXPECT_TRUE(Exists(User("Data/Board/board.png")));
    // Looks for any entry with "Mask" in its name, so a temporary copy left behind would fail the
    // test too.
    EXPECT_FALSE(Entries(User("Data")).join(u' ').contains(u"Mask"));

    // Closing the server removes the socket's file, so the next start can copy the folder.
    socket.close();
    CQVXUserDataFolders next = UserFolders();
    next.CreateUserDataFolders();
    EXPECT_TRUE(Exists(User("Data/Mask/#m1/a.png")));
    EXPECT_TRUE(next.IsFilled());

    // An installation without the folder gives an empty one.
    ASSERT_TRUE(QDir(Install("Data/Illust")).removeRecursively());
    ASSERT_TRUE(QDir(User("Data/Illust")).removeRecursively());
    UserFolders().CreateUserDataFolders();
    EXPECT_TRUE(QFileInfo(User("Data/Illust")).isDir());
}

// "%tpl" would become "Travel", which is taken by a folder, and "%page" would become "Spread",
// which is taken by a file; neither replaces what is there. The other four resolve to texts that
// are no usable names. All eight entries must remain.
TEST(UserDataFolders, NamesThatAreNoPlainNamesOrTakenStay)
{
    const QString folder = User("Data/Template");
    for (const char* name : {"%tpl", "Travel", "%slash", "%dots", "%empty", "%case", "%page"})
        ASSERT_TRUE(QDir().mkpath(folder + u'/' + QLatin1String(name)));
    WriteFixtureFile(QStringLiteral("Data/Template/Spread"), "a file of the resolved name");

    CQVXUserDataFolders::ResolveNames(folder, false, Resolve);
    EXPECT_EQ(Entries(folder),
              QStringList({"%case", "%dots", "%empty", "%page", "%slash", "%tpl", "Spread", "Travel"}));
    EXPECT_FALSE(Exists(User("Data/a")));
}

// The old name is that of an installed template with "_OLD" added, then resolved. "%tpl" gives
// "%tpl_OLD", which is "Travel (old)", and moves to "Travel"; "Basic_OLD" has no entry and moves
// to "Basic". The installed tree must therefore exist although nothing is copied from it.
TEST(UserDataFolders, OldTemplateFoldersMoveToTheirCurrentNames)
{
    WriteInstallTree();
    WriteFixtureFile(QStringLiteral("Data/Template/Travel (old)/mine.xml"), "mine");
    WriteFixtureFile(QStringLiteral("Data/Template/Basic_OLD/mine.xml"), "mine");
    UserFolders().RenameOldTemplateFolders(Resolve);
    EXPECT_EQ(Entries(User("Data/Template")), QStringList({"Basic", "Travel"}));
    EXPECT_TRUE(Exists(User("Data/Template/Travel/mine.xml")));
}

TEST(UserDataFolders, TheUpgradeStepRunsOnlyAfterVersionsBefore215)
{
    WriteInstallTree();
    // The version that moves nothing comes first. The other one leaves a "Basic" folder behind,
    // which would fail the first check of a later round.
    for (const char* previous : {"2.15", "2.14.3.0"}) {
        WriteFixtureFile(QStringLiteral("Data/Template/Basic_OLD/mine.xml"), "mine");
        CQuentarisZuzav2App app;
        app.UserDataFolders().SetInstalledFolder(FixturePath(QStringLiteral("install")));
        app.VersionState().previousVersion = QString::fromLatin1(previous);
        app.RunUpgradeSteps();
        const bool moved = QString::fromLatin1(previous) == u"2.14.3.0";
        EXPECT_EQ(Exists(User("Data/Template/Basic/mine.xml")), moved) << previous;
        EXPECT_EQ(Exists(User("Data/Template/Basic_OLD")), !moved) << previous;
    }
}

// Agreeing adds the installed files to the user's without overwriting: "mine.png" and the old
// "t.xml" stay, and missing templates are added. Declining leaves the folders as they are.
TEST(UserDataFolders, TheRefreshMergesTheInstallationOnlyWhenTheUserAgrees)
{
    WriteInstallTree();
    WriteFixtureFile(QStringLiteral("Data/Mask/mine.png"), "mine");
    WriteFixtureFile(QStringLiteral("Data/Template/Travel/t.xml"), "old template");
    WriteFixtureFile(QStringLiteral("Data/boxData.xml"), "<boxes/>");
    CFakeAppPrompts prompts;
    CQuentarisZuzav2App app;
    app.SetPrompts(&prompts);
    app.UserDataFolders().SetInstalledFolder(FixturePath(QStringLiteral("install")));

    app.RefreshUserData(); // the version did not change: no question
    EXPECT_TRUE(prompts.m_questions.empty());

    // The changed version is what leads to the question. It stays set, so the later calls on the
    // same object go through the question again.
    app.VersionState().versionChanged = 1;
    prompts.m_answerYes = false;
    app.RefreshUserData();
    EXPECT_EQ(prompts.m_questions, std::vector<int>({30013}));
    EXPECT_FALSE(Exists(User("Data/Board")));
    EXPECT_TRUE(Exists(User("Data/boxData.xml")));

    prompts.m_answerYes = true;
    app.RefreshUserData();
    EXPECT_TRUE(Exists(User("Data/Mask/mine.png")));
    EXPECT_TRUE(Exists(User("Data/Mask/#m1/a.png"))); // "#m1" names no character-set entry here
    EXPECT_EQ(ReadTestFile(User("Data/Template/Travel/t.xml")), QByteArray("old template"));
    EXPECT_TRUE(Exists(User("Data/Template/Basic/b.xml")));
    for (const char* folder : {"Board/board.png", "Illust/i.png", "LayoutSet/ls.xml", "TemplateAL/al.xml",
                               "SloppyBorders/Rough/s.png"})
        EXPECT_TRUE(Exists(User("Data/") + QLatin1String(folder))) << folder;
    // GuideLine is not among the folders that the refresh merges, although the installation has
    // it. boxData.xml is removed, but not before the user agrees.
    EXPECT_FALSE(Exists(User("Data/GuideLine")));
    EXPECT_FALSE(Exists(User("Data/boxData.xml")));
    EXPECT_FALSE(Exists(GetAppFolderPath(APPFOLDER_CACHE))); // left empty, so deleted

    // A work folder that holds anything else stays.
    WriteFixtureFile(QStringLiteral("Cache/Image/page.jpg"), "page");
    app.RefreshUserData();
    EXPECT_TRUE(Exists(User("Cache/Image/page.jpg")));
    EXPECT_FALSE(Exists(User("Cache/_Data")));
}
