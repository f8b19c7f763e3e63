/*
 * Checks how a language id leads to a settings file in the program folder and what the shipped
 * files contain. GetSystemFilePath yields a path for a known id, which CProfileFile then loads.
 * For an unknown id the path is empty, and the profile readers fall back on the default they are
 * given.
 */
#include "foundation/SystemSettingsFile.h"

#include "platform/ProfileFile.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(SystemSettingsFile, NamedByTheUpperCasedLanguageInTheProgramFolder)
{
    const QString program = QDir::cleanPath(QStringLiteral(QVX_BIN_DIR));
    EXPECT_EQ(GetSystemFilePath(QStringLiteral("ja")), program + QStringLiteral("/QVXSystem_JA.qvx"));
    EXPECT_EQ(GetSystemFilePath(QStringLiteral("En")), program + QStringLiteral("/QVXSystem_EN.qvx"));
    // The id becomes part of a file name, so path pieces, blanks and extensions are refused
    // instead of being trimmed or followed.
    for (const char* id : {"xx", "", "../JA", "J/A", "JA ", "JA.qvx"})
        EXPECT_EQ(GetSystemFilePath(QString::fromUtf8(id)), QString()) << id;
}

TEST(SystemSettingsFile, ShippedFilesHoldEverySection)
{
    for (const char* id : {"EN", "JA"}) {
        CProfileFile file;
        ASSERT_TRUE(file.Load(GetSystemFilePath(QString::fromUtf8(id)))) << id;
        // Both languages must hold the same number of sections.
        EXPECT_EQ(file.SectionNames().size(), 27) << id;
        EXPECT_EQ(file.GetInt(u"UNDO", u"UPPERLIMIT", 0), 100);
        EXPECT_EQ(file.GetInt(u"DOC_WND_LIMIT", u"LIMIT_NUM", 0), 6);
        EXPECT_EQ(file.GetInt(u"IMAGE_SEPARATE_LIMIT", u"LIMIT_NUM", 0), 10240);
        // Folders on the left, the page strip below the page, materials above it.
        EXPECT_EQ(file.GetInt(u"POSITION", u"FOLDER", 0), 2);
        EXPECT_EQ(file.GetInt(u"POSITION", u"SELVARO_FOLDER", 0), 2);
        EXPECT_EQ(file.GetInt(u"POSITION", u"PAGE", 0), 4);
        EXPECT_EQ(file.GetInt(u"POSITION", u"BOX", 0), 1);
        // LEVELCNT says how many LEVEL keys follow, numbered from 0, and each of them must hold
        // text.
        const int zoomLevels = file.GetInt(u"ZOOMLEVEL", u"LEVELCNT", 0);
        for (int i = 0; i < zoomLevels; ++i)
            EXPECT_FALSE(file.GetString(u"ZOOMLEVEL", QStringLiteral("LEVEL%1").arg(i), QString(), 1024).isEmpty());
    }
}

TEST(SystemSettingsFile, MissingFileGivesTheReadersDefaults)
{
    const QString path = GetSystemFilePath(QStringLiteral("zz"));
    EXPECT_EQ(GetPrivateProfileInt(u"DOC_WND_LIMIT", u"LIMIT_NUM", 6, path), 6);
    EXPECT_EQ(GetPrivateProfileString(u"SHOW", u"MENU_DESCRIPTION", QStringLiteral("0"), 256, path),
              QStringLiteral("0"));
}
