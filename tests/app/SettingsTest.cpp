/*
 * Checks how the application object reads its settings from the registry store, corrects them and
 * writes them back. Values go in through a registry object or through SaveSettings, and come out
 * through the application's accessors or straight from the store. An application built without a
 * path uses the store file that GetRegistryFilePath names, so two of them in one test share data
 * through that file. What a test stores must be there before LoadSettings, and a changed setting
 * reaches the file at SaveSettings.
 */
#include "app/CQuentarisZuzav2App.h"

#include "app/StoredPassword.h"
#include "platform/Registry.h"

#include <QFile>

#include <functional>

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

const QString kDisplay = QStringLiteral("UserSetting\\DocumentWnd");
const QString kOffice = QStringLiteral("UserSetting\\System\\Office");

struct SSettingsStored {
    const char16_t* key;
    const char16_t* name;
    int value;
};

// With an empty stored list the load must give the defaults. The field function widens its result
// to long long, so that signed settings such as -1 and unsigned colours such as 0xFF0000 compare
// in one type.
struct SLoadCase {
    const char* what;
    std::vector<SSettingsStored> stored;
    std::function<long long(CQuentarisZuzav2App&)> field;
    long long expected;
};

long long RulerUnit(CQuentarisZuzav2App& app) { return app.PageDisplay().rulerUnit; }
long long ShowRuler(CQuentarisZuzav2App& app) { return app.PageDisplay().showRuler; }
long long GuideColor(CQuentarisZuzav2App& app) { return app.PageDisplay().guidelineColor; }
long long SmartColor(CQuentarisZuzav2App& app) { return app.PageDisplay().smartGuideColor; }
long long TrimArea(CQuentarisZuzav2App& app) { return app.PageDisplay().showTrimArea; }
long long OfficeType(CQuentarisZuzav2App& app) { return app.GetSystemSetting().office.type; }
long long ConnectServer(CQuentarisZuzav2App& app) { return app.GetSystemSetting().office.connectServer; }

} // namespace

TEST(Settings, LoadTakesDefaultsAndRangesAsOneTable)
{
    // A value outside its range gives the default and not the nearest limit: ruler 6 becomes 1,
    // and colour 0x1000000, one above white, becomes 0xFF0000. The row for ruler 3 writes key and
    // name in another letter case, so it passes only if the lookup ignores case.
    const SLoadCase cases[] = {
        {"empty store: office type", {}, OfficeType, -1},
        {"empty store: ruler", {}, RulerUnit, 1},
        {"empty store: guide colour", {}, GuideColor, 0xFF0000},
        {"empty store: smart-guide colour", {}, SmartColor, 0x8C00EC},
        {"empty store: connect server", {}, ConnectServer, 0},
        {"ruler 0", {{u"UserSetting\\DocumentWnd", u"RulerUnion", 0}}, RulerUnit, 1},
        {"ruler 6", {{u"UserSetting\\DocumentWnd", u"RulerUnion", 6}}, RulerUnit, 1},
        {"ruler -1", {{u"UserSetting\\DocumentWnd", u"RulerUnion", -1}}, RulerUnit, 1},
        {"ruler 4 kept", {{u"UserSetting\\DocumentWnd", u"RulerUnion", 4}}, RulerUnit, 4},
        {"ruler 3 kept", {{u"userSETTING\\documentwnd", u"rulerunion", 3}}, RulerUnit, 3},
        {"show ruler 2", {{u"UserSetting\\DocumentWnd", u"ShowRuler", 2}}, ShowRuler, 1},
        {"show ruler -1", {{u"UserSetting\\DocumentWnd", u"ShowRuler", -1}}, ShowRuler, 1},
        {"show ruler 0 kept", {{u"UserSetting\\DocumentWnd", u"ShowRuler", 0}}, ShowRuler, 0},
        {"trim area 0 kept", {{u"UserSetting\\DocumentWnd", u"ShowTrimArea", 0}}, TrimArea, 0},
        {"guide colour too large", {{u"UserSetting\\DocumentWnd", u"GuidelineColor", 0x1000000}}, GuideColor, 0xFF0000},
        {"guide colour white kept", {{u"UserSetting\\DocumentWnd", u"GuidelineColor", 0xFFFFFF}}, GuideColor, 0xFFFFFF},
        {"smart colour negative", {{u"UserSetting\\DocumentWnd", u"SmartGuideColor", -1}}, SmartColor, 0x8C00EC},
        {"office type 1", {{u"UserSetting\\System\\Office", u"Type", 1}}, OfficeType, 1},
        {"connect server", {{u"UserSetting\\System\\Office", u"ConnectServer", 1}}, ConnectServer, 1},
    };
    int row = 0;
    for (const SLoadCase& c : cases) {
        // Each row has its own folder, load0, load1 and so on, so a value stored for one row
        // cannot reach the next.
        const QString file = FixturePath(QStringLiteral("load%1/registry.ini").arg(row++));
        CRegistry registry(file);
        for (const SSettingsStored& stored : c.stored)
            ASSERT_TRUE(registry.SetInt(QString::fromUtf16(stored.key), QString::fromUtf16(stored.name), stored.value));
        CQuentarisZuzav2App app(file);
        app.LoadSettings();
        EXPECT_EQ(c.field(app), c.expected) << c.what;
    }
}

TEST(Settings, EmptyStoreAsksForLanguageAndOffice)
{
    // Needs a store file that does not exist yet, as the last check expects the load not to create
    // one.
    CQuentarisZuzav2App app;
    app.LoadSettings();
    const TQVXSystemSetting setting = app.GetSystemSetting();
    EXPECT_TRUE(setting.language.id.isEmpty());
    EXPECT_TRUE(setting.office.id.isEmpty());
    // Type 0 can be stored as a real choice, as the next test does, so the absent value has to be
    // -1.
    EXPECT_EQ(setting.office.type, -1);
    EXPECT_TRUE(setting.userId.isEmpty());
    EXPECT_TRUE(setting.password.isEmpty());
    EXPECT_EQ(setting.language.pdfEncoding, 932);
    EXPECT_TRUE(app.Histories().FolderHistory().isEmpty());
    EXPECT_TRUE(app.OpenWithList().Programs().isEmpty());
    // Loading writes nothing.
    EXPECT_FALSE(QFile::exists(app.Registry().FilePath()));
}

TEST(Settings, SavedSettingsLoadBackAndThePasswordIsNeverStoredInTheClear)
{
    TQVXSystemSetting setting;
    // The texts hold characters that a text store could damage: quotes, brackets, a semicolon, a
    // percent sign, an equals sign, a backslash, outer spaces and Japanese. Type 0 and
    // connectServer 1 differ from the defaults -1 and 0, so a lost value shows.
    setting.language = {QStringLiteral("JA"), QStringLiteral("charset/ja.xml"), QString::fromUtf8("日本語"), 932};
    setting.office.id = QStringLiteral("#office['A']");
    setting.office.type = 0;
    setting.office.userIdPrefix = QStringLiteral("QV-");
    setting.office.bookIndex = QStringLiteral("bookindex_a.xml");
    setting.office.text = QStringLiteral("Office \"A\"; 100%");
    setting.office.connectServer = 1;
    setting.userId = QStringLiteral("QV-0042");
    setting.userName = QStringLiteral("  Rin = Tanaka  ");
    setting.phoneNumber = QStringLiteral("03-1234\\5678");
    setting.password = QStringLiteral("tulip-Secret-77");
    {
        // The inner scope destroys the saving object first, so the second one can get its values
        // from the store alone.
        CQuentarisZuzav2App app;
        app.SetSystemSetting(setting);
        app.PageDisplay().rulerUnit = 3;
        app.PageDisplay().guidelineColor = 0x00FF00;
        app.PageDisplay().showSmartGuide = 0;
        app.Options().limitNum = 12;
        app.SaveSettings();
    }
    CQuentarisZuzav2App app;
    app.LoadSettings();
    const TQVXSystemSetting loaded = app.GetSystemSetting();
    EXPECT_EQ(loaded.language.id, setting.language.id);
    EXPECT_EQ(loaded.language.charset, setting.language.charset);
    EXPECT_EQ(loaded.language.text, setting.language.text);
    EXPECT_EQ(loaded.office.id, setting.office.id);
    EXPECT_EQ(loaded.office.type, 0);
    EXPECT_EQ(loaded.office.userIdPrefix, setting.office.userIdPrefix);
    EXPECT_EQ(loaded.office.bookIndex, setting.office.bookIndex);
    EXPECT_EQ(loaded.office.text, setting.office.text);
    EXPECT_EQ(loaded.office.connectServer, 1);
    EXPECT_EQ(loaded.userId, setting.userId);
    EXPECT_EQ(loaded.userName, setting.userName);
    EXPECT_EQ(loaded.phoneNumber, setting.phoneNumber);
    EXPECT_EQ(loaded.password, setting.password);
    EXPECT_EQ(app.PageDisplay().rulerUnit, 3);
    EXPECT_EQ(app.PageDisplay().guidelineColor, 0x00FF00u);
    EXPECT_EQ(app.PageDisplay().showSmartGuide, 0);
    EXPECT_EQ(app.Registry().GetInt(kDisplay, QStringLiteral("LimitNum"), 0), 12);

    // Searches the raw bytes of the file, so the plain password would be found whatever key it
    // stood under.
    const QByteArray file = ReadTestFile(app.Registry().FilePath());
    EXPECT_FALSE(file.contains("tulip-Secret-77"));
    EXPECT_TRUE(app.Registry().HasValue(QStringLiteral("UserSetting\\System\\User"), QStringLiteral("Password")));
    // The test sets no pass phrase, so the default applies. Comparing with a fresh encryption
    // works because equal text and phrase give equal stored text.
    EXPECT_EQ(app.Registry().GetString(QStringLiteral("UserSetting\\System\\User"), QStringLiteral("Password"),
                                       QStringLiteral("absent")),
              EncryptStoredString(setting.password, QStringLiteral("tulipHarbor")));
}

TEST(Settings, APassPhraseSetByTheUserReplacesTheDefault)
{
    TQVXSystemSetting setting;
    setting.password = QStringLiteral("secret7");
    CQuentarisZuzav2App app;
    // The phrase must be in the store before SaveSettings encrypts the password with it.
    ASSERT_TRUE(app.Registry().SetString(QStringLiteral("UserSetting\\System"), QStringLiteral("PassPhrase"),
                                         QStringLiteral("another phrase")));
    app.SetSystemSetting(setting);
    app.SaveSettings();
    const QString stored = app.Registry().GetString(QStringLiteral("UserSetting\\System\\User"),
                                                    QStringLiteral("Password"), QString());
    // This is the form the same password takes under the default phrase, so a save that ignored
    // the user's phrase would match it.
    EXPECT_NE(stored, QStringLiteral("wPzO3meHT5gdZBVxsygqrg=="));
    EXPECT_EQ(DecryptStoredString(stored, QStringLiteral("another phrase")), QStringLiteral("secret7"));

    CQuentarisZuzav2App reader;
    reader.LoadSettings();
    EXPECT_EQ(reader.GetSystemSetting().password, QStringLiteral("secret7"));
}

TEST(Settings, DescriptionsOffAreNotShownAndLeaveTheStoredChoice)
{
    // This object and the application work on the same file, so it can read what SaveSettings
    // wrote.
    CRegistry registry(GetRegistryFilePath());
    ASSERT_TRUE(registry.SetInt(kDisplay, QStringLiteral("ShowDescription"), 1));

    CQuentarisZuzav2App app;
    app.LoadSettings();
    EXPECT_EQ(app.PageDisplay().showDescription, 1);
    // Switching descriptions off changes the shown value to 0 at once, yet the save that follows
    // must leave the stored 1.
    app.SetMenuDescriptionAvailable(false);
    EXPECT_EQ(app.PageDisplay().showDescription, 0);
    app.SaveSettings();
    // The fallback -7 is neither 0 nor 1, so a missing value fails the check.
    EXPECT_EQ(registry.GetInt(kDisplay, QStringLiteral("ShowDescription"), -7), 1);

    app.SetMenuDescriptionAvailable(true);
    app.PageDisplay().showDescription = 0;
    app.SaveSettings();
    EXPECT_EQ(registry.GetInt(kDisplay, QStringLiteral("ShowDescription"), -7), 0);
}

TEST(Settings, OnlyTheFirstFiveOpenWithProgramsLoadAndEmptyOnesAreSkipped)
{
    CRegistry registry(GetRegistryFilePath());
    // Seven entries with number 2 empty. The limit counts entries, not programs found: 0 to 4 are
    // read, 2 is skipped, and four programs remain; entry 5 does not fill the gap.
    for (int i = 0; i < 7; ++i) {
        const QString value = i == 2 ? QString() : QStringLiteral("/opt/app%1/bin/app").arg(i);
        ASSERT_TRUE(registry.SetString(QStringLiteral("OpenApplication"), QStringLiteral("AppData%1").arg(i), value));
    }
    CQuentarisZuzav2App app;
    app.LoadSettings();
    EXPECT_EQ(app.OpenWithList().Programs(),
              (QStringList{QStringLiteral("/opt/app0/bin/app"), QStringLiteral("/opt/app1/bin/app"),
                           QStringLiteral("/opt/app3/bin/app"), QStringLiteral("/opt/app4/bin/app")}));
}
