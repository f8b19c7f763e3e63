/*
 * Pins the paths made from folder ids, the thumbnail names, the test for lying inside the cache
 * folder and the search for the installed data. Expected paths are mostly built from the root or
 * folder the run really has, so the tests hold wherever it lies. One test changes the root
 * variable of the whole process and must put it back for the others.
 */
#include "foundation/AppFolders.h"

#include "platform/UserRoot.h"

#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(AppFolders, NamesEveryFolderId)
{
    const QString root = GetUserDataRoot();
    const QString program = QDir::cleanPath(QStringLiteral(QVX_BIN_DIR));
    // Indexed by folder id, so a new id needs its entry at its own place; an entry left out at the
    // end is a null pointer, which the loop below would read.
    const char* const relative[APPFOLDER_COUNT] = {
        "",                   "Data",                "UserData",           "Data/Mask",
        "Data/SloppyBorders", "Data/Template",       "Cache",              "Cache/Image",
        "Data/root",          "UserData/Color",      "UserData/DropShadow", "UserData/KeyLine",
        "UserData/Effect",    "UserData/Overlay",    "UserData/Transparent", "Data/root/Profile",
        "AppCache/Profile",   "ISLCache",            "OldCache",           "Cache/PageData",
        "AppCache/Preview",   "DLCache",             "Cache/UploadImage",  "LayoutSetCache",
        "Data/ProductImage",  "Data/LayoutSet",      "UserData/LayoutSet", "Data/TemplateAL",
        "Data/Board",         "AppCache/Board",      "AppCache/Board_Convert", "Data/Illust",
        "Data/GuideLine",     "Data/PageTpl",
    };
    for (int id = 0; id < APPFOLDER_COUNT; ++id) {
        const bool underProgram = id == APPFOLDER_PROGRAM || id == APPFOLDER_INSTALLED_PROFILE;
        QString expected = underProgram ? program : root;
        // An empty entry stands for the base folder itself, expected without a trailing slash.
        if (*relative[id] != '\0')
            expected += QLatin1Char('/') + QLatin1String(relative[id]);
        EXPECT_EQ(GetAppFolderPath(id), expected) << "id " << id;
    }
    // The table fills 0 to 33, so 34 is the first id past it; ids outside give an empty path, not
    // the root.
    for (int id : {-1, 34, 35, 1000, -1000})
        EXPECT_EQ(GetAppFolderPath(id), QString()) << "id " << id;
}

TEST(AppFolders, RootEndingInSeparatorIsNotDoubled)
{
    const QByteArray saved = qgetenv(kUserRootVariable);
    // Plain joining would give "//Data" here. The test counts on the variable being read anew at
    // the call.
    qputenv(kUserRootVariable, "/");
    EXPECT_EQ(GetAppFolderPath(APPFOLDER_DATA), QStringLiteral("/Data"));
    // EXPECT_EQ goes on after a mismatch, so this line still runs; an ASSERT above it would leave
    // "/" as the root for later tests.
    qputenv(kUserRootVariable, saved);
}

TEST(AppFolders, PageThumbnailNames)
{
    const QString images = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    // The number is padded to four digits but not cut to them: 3 becomes 0003, while 12345 keeps
    // all five.
    EXPECT_EQ(GetPageThumbnailPath(3), images + QStringLiteral("/PageThumbnail_0003.jpg"));
    EXPECT_EQ(GetPageThumbnailPath(12345), images + QStringLiteral("/PageThumbnail_12345.jpg"));
}

TEST(AppFolders, CacheMembershipByWholeComponents)
{
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    // A bare prefix comparison would accept the "2/a.jpg" case, a folder whose name merely begins
    // like the cache's. Upper case is another folder, and ".." is resolved before the comparison.
    struct Case {
        QString path;
        bool inside;
    } const cases[] = {
        {cache, true},
        {cache + QStringLiteral("/Image/a.jpg"), true},
        {cache + QStringLiteral("2/a.jpg"), false},
        {cache.toUpper() + QStringLiteral("/a.jpg"), false},
        {QStringLiteral("/elsewhere") + cache + QStringLiteral("/a.jpg"), false},
        {cache + QStringLiteral("/../a.jpg"), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInCacheFolder(c.path), c.inside) << c.path.toStdString();
}

TEST(AppFolders, InstalledDataBesideTheProgramsOrBelowThePrefix)
{
    // A build keeps the data beside its programs, an installed prefix below share/.
    const QString build = QDir::cleanPath(FixturePath(QStringLiteral("build/bin")));
    WriteFixtureFile(QStringLiteral("build/bin/QVXSystem_EN.qvx"), "x");
    const QString prefix = QDir::cleanPath(FixturePath(QStringLiteral("prefix")));
    WriteFixtureFile(QStringLiteral("prefix/share/quentariszuzav2/QVXSystem_EN.qvx"), "x");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    const QString bare = QDir::cleanPath(FixturePath(QStringLiteral("bare/bin")));
    ASSERT_TRUE(QDir().mkpath(bare));

    EXPECT_EQ(InstalledDataFolder(build), build);
    EXPECT_EQ(InstalledDataFolder(prefix + QStringLiteral("/bin")), prefix + QStringLiteral("/share/quentariszuzav2"));
    // With the file in neither place the program's own folder comes back.
    EXPECT_EQ(InstalledDataFolder(bare), bare);
    EXPECT_EQ(InstalledDataFolder(QString()), QString());
}
