/*
 * Drives AskUserSettings, which settles the language, the office and the user's identity, against
 * fake prompts that record each step they are asked for. A case stores settings or leaves them
 * out, sets the fake's answers, makes the call and compares the recorded steps with the expected
 * order of check, language and identity. Other cases look at what the answers leave behind: the
 * ruler unit, the registry as a second application object reads it, and the message table. The
 * prompts have to be set on the application before the call.
 */
#include "app/CQuentarisZuzav2App.h"

#include "definitions/TextReference.h"
#include "foundation/ProgramMessages.h"

#include "support/DefinitionFixtures.h"
#include "support/DemoCatalogue.h"
#include "support/TestFiles.h"
#include "support/FakeAppPrompts.h"

#include <gtest/gtest.h>

namespace {

// The type decides how the start goes on after the language dialog: with 0 the identity is asked
// for, with 1 the start succeeds without it, and 2 makes it fail. The unit becomes the ruler unit
// on a first run.
TQVXXmlOffeceContent Office(const char* id, int type, int unit)
{
    TQVXXmlOffeceContent office;
    office.id = QString::fromLatin1(id);
    office.type = type;
    office.userIdPrefix = QStringLiteral("DA");
    office.bookIndex = QStringLiteral("bookindex.xml");
    office.unit = unit;
    return office;
}

// The user's choice in the language dialog.
std::function<void(TQVXSystemSetting&)> Choose(const char* language, TQVXXmlOffeceContent office)
{
    // The office is captured by value, but the language only as a pointer, so the text passed in
    // must outlive the returned function. The cases pass string literals, which do.
    return [language, office](TQVXSystemSetting& setting) {
        setting.language.id = QString::fromLatin1(language);
        setting.office = office;
    };
}

class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.SetPrompts(&m_prompts);
        m_prompts.m_identity.userId = QStringLiteral("DA1");
        m_prompts.m_identity.userName = QStringLiteral("Ann");
        m_prompts.m_identity.phoneNumber = QStringLiteral("123");
    }

    // Without the identity the three user fields stay empty, as after a start that got no further
    // than the language.
    void Store(const char* language, const TQVXXmlOffeceContent& office, bool identity)
    {
        TQVXSystemSetting setting;
        setting.language.id = QString::fromLatin1(language);
        setting.office = office;
        if (identity) {
            setting.userId = QStringLiteral("DA9");
            setting.userName = QStringLiteral("Bo");
            setting.phoneNumber = QStringLiteral("9");
        }
        m_app.SetSystemSetting(setting);
    }

    CQuentarisZuzav2App m_app;
    CFakeAppPrompts m_prompts;
};

using Steps = std::vector<std::string>;

// Copies the recorded C strings into std::string, so that comparing two lists compares the texts
// and not the pointers.
Steps StepsOf(const CFakeAppPrompts& prompts)
{
    Steps steps;
    for (const char* step : prompts.m_steps)
        steps.emplace_back(step);
    return steps;
}

TEST_F(FirstRunTest, StoredAndValidAsksNothing)
{
    Store("EN", Office("T1", 0, 2), true);
    // Differs from the office's unit 2, so a 3 afterwards shows that the stored office did not
    // touch the ruler unit.
    m_app.PageDisplay().rulerUnit = 3;
    EXPECT_TRUE(m_app.AskUserSettings(0));
    EXPECT_EQ(StepsOf(m_prompts), (Steps{"check"}));
    EXPECT_FALSE(m_app.OptionInputs().firstRun);
    EXPECT_EQ(m_app.PageDisplay().rulerUnit, 3);
}

TEST_F(FirstRunTest, UnreadableListsEndTheStart)
{
    // The settings are complete, which leaves the failed load as the only reason for the refusal.
    Store("EN", Office("T1", 0, 2), true);
    m_prompts.m_loadFailed = true;
    EXPECT_FALSE(m_app.AskUserSettings(0));
    EXPECT_EQ(StepsOf(m_prompts), (Steps{"check"}));
}

TEST_F(FirstRunTest, FirstStartAsksAllAndTakesTheOfficeUnit)
{
    m_prompts.m_chooseLanguage = Choose("EN", Office("T1", 0, 2));
    ASSERT_TRUE(m_app.AskUserSettings(0));
    // Nothing stored: no check, the language dialog, then the identity.
    EXPECT_EQ(StepsOf(m_prompts), (Steps{"language", "identity"}));
    ASSERT_EQ(m_prompts.m_identityPrefixes.size(), 1u);
    EXPECT_EQ(m_prompts.m_identityPrefixes[0], QStringLiteral("DA"));
    EXPECT_TRUE(m_app.OptionInputs().firstRun);
    EXPECT_EQ(m_app.PageDisplay().rulerUnit, 2);
    const TQVXSystemSetting setting = m_app.GetSystemSetting();
    EXPECT_EQ(setting.office.id, QStringLiteral("T1"));
    EXPECT_EQ(setting.userName, QStringLiteral("Ann"));
}

// The answers are written as they are given: a run that ends before its
// exit (or a start whose identity window was cancelled) does not ask them
// again.
TEST_F(FirstRunTest, AnswersAreKeptInTheRegistryAsTheyAreGiven)
{
    m_prompts.m_chooseLanguage = Choose("EN", Office("T1", 0, 2));
    // The language dialog is answered and the identity window is not, so the call fails after the
    // first half of the answers has been given.
    m_prompts.m_identityOk = false;
    EXPECT_FALSE(m_app.AskUserSettings(0));
    {
        // A new application object knows only what LoadSettings finds in the registry.
        // SaveSettings is not called on m_app, so whatever is found here was written while the
        // questions were being answered.
        CQuentarisZuzav2App next;
        next.LoadSettings();
        EXPECT_EQ(next.GetSystemSetting().language.id, QStringLiteral("EN"));
        EXPECT_EQ(next.GetSystemSetting().office.id, QStringLiteral("T1"));
        EXPECT_TRUE(next.GetSystemSetting().userName.isEmpty());
    }
    m_prompts.m_identityOk = true;
    m_prompts.m_steps.clear();
    ASSERT_TRUE(m_app.AskUserSettings(0));
    CQuentarisZuzav2App next;
    next.LoadSettings();
    EXPECT_EQ(next.GetSystemSetting().userName, QStringLiteral("Ann"));
    EXPECT_EQ(next.GetSystemSetting().userId, QStringLiteral("DA1"));
    EXPECT_EQ(next.GetSystemSetting().phoneNumber, QStringLiteral("123"));
}

TEST_F(FirstRunTest, AStoredOfficeThatNoLongerMatchesIsNoFirstRun)
{
    // Type 1 with no identity stored: the steps end with the language dialog, so the missing user
    // name does not bring up the identity window for this type.
    Store("EN", Office("T1", 1, 1), false);
    m_prompts.m_storedValid = false;
    m_prompts.m_chooseLanguage = Choose("EN", Office("T2", 1, 2));
    // The newly chosen office has unit 2. The 3 must survive, because the unit is taken over on a
    // first run only.
    m_app.PageDisplay().rulerUnit = 3;
    ASSERT_TRUE(m_app.AskUserSettings(0));
    EXPECT_EQ(StepsOf(m_prompts), (Steps{"check", "language"}));
    EXPECT_FALSE(m_app.OptionInputs().firstRun);
    EXPECT_EQ(m_app.PageDisplay().rulerUnit, 3);
}

TEST_F(FirstRunTest, CancelledDialogsAndUnknownTypesFail)
{
    // Each case fails at a different point. The steps show how far the start came: an office of
    // type 2 is turned down before the identity is asked for.
    struct SCase {
        const char* what;
        TQVXXmlOffeceContent office;
        bool chooses;
        bool identityOk;
        Steps expected;
    } cases[] = {
        {"language cancelled", Office("T1", 0, 1), false, true, {"language"}},
        {"identity cancelled", Office("T1", 0, 1), true, false, {"language", "identity"}},
        {"office of another type", Office("T3", 2, 1), true, true, {"language"}},
    };
    for (const SCase& c : cases) {
        // Each case gets a new application that has not called LoadSettings. An earlier case's
        // answers therefore do not count as stored, and no "check" step comes first.
        CQuentarisZuzav2App app;
        CFakeAppPrompts prompts;
        app.SetPrompts(&prompts);
        // With no choice set the fake's language dialog counts as cancelled.
        if (c.chooses)
            prompts.m_chooseLanguage = Choose("EN", c.office);
        prompts.m_identityOk = c.identityOk;
        EXPECT_FALSE(app.AskUserSettings(0)) << c.what;
        EXPECT_EQ(StepsOf(prompts), c.expected) << c.what;
    }
}

TEST_F(FirstRunTest, LanguageOnlyStopsAfterTheLanguage)
{
    // An office of type 0 without an identity would normally lead on to the identity window, so
    // its absence from the steps is due to the argument 1.
    Store("EN", Office("T1", 0, 1), false);
    m_prompts.m_storedValid = false;
    m_prompts.m_chooseLanguage = Choose("EN", Office("T1", 0, 1));
    EXPECT_TRUE(m_app.AskUserSettings(1));
    EXPECT_EQ(StepsOf(m_prompts), (Steps{"check", "language"}));
}

TEST_F(FirstRunTest, TheTableIsReloadedInTheChosenLanguageWithoutEnglishStandIn)
{
    // The English text is loaded first, so that a table left in place or filled up from English
    // would show in the comparisons below.
    ASSERT_TRUE(m_app.LoadStringTable(QStringLiteral(QVX_BIN_DIR "/String_EN.txt")));
    QString english;
    ASSERT_TRUE(m_app.GetMessageText(kMsgAboutPhotoBookEditor, english));

    m_prompts.m_chooseLanguage = Choose("JA", Office("T2", 1, 1));
    ASSERT_TRUE(m_app.AskUserSettings(0));
    QString japanese;
    ASSERT_TRUE(m_app.GetMessageText(kMsgAboutPhotoBookEditor, japanese));
    EXPECT_NE(japanese, english);

    // A language without its file leaves every text empty.
    CQuentarisZuzav2App other;
    CFakeAppPrompts prompts;
    other.SetPrompts(&prompts);
    ASSERT_TRUE(other.LoadStringTable(QStringLiteral(QVX_BIN_DIR "/String_EN.txt")));
    prompts.m_chooseLanguage = Choose("XX", Office("T2", 1, 1));
    // The start itself succeeds although the language has no table; only the message lookup fails
    // afterwards.
    ASSERT_TRUE(other.AskUserSettings(0));
    QString text;
    EXPECT_FALSE(other.GetMessageText(kMsgAboutPhotoBookEditor, text));
}

TEST(StoredOffice, ItsSelvaroValueComesBackForTheNextCheck)
{
    TQVXSystemSetting setting;
    setting.language.id = QStringLiteral("EN");
    setting.office = Office("T1", 0, 1);
    setting.office.selvaroFile = QStringLiteral("/match.xml");
    {
        // The inner scope ends this application before the next one is made, so the value can
        // reach it only through what SaveSettings wrote.
        CQuentarisZuzav2App app;
        app.SetSystemSetting(setting);
        app.SaveSettings();
    }
    CQuentarisZuzav2App next;
    next.LoadSettings();
    EXPECT_EQ(next.GetSystemSetting().office.selvaroFile, QStringLiteral("/match.xml"));
}

TEST_F(FirstRunTest, TheDialogOpensWithTheSessionLanguagesCharacterSet)
{
    // Nothing stored yet: the session reads English, and so do the language
    // names the dialog shows before anything is chosen.
    ASSERT_TRUE(InstallDemoCatalogue());
    QStringList names;
    // The hook keeps a reference to names and appends to it at each dialog, so names has to live
    // through both calls below.
    m_prompts.m_seeCharaSet = [&names](const CQVXXmlCharaSet& charaSet) {
        for (const char* reference : {"#language['EN']", "#language['JA']", "#office['T1']"})
            names << ResolveTextReference(&charaSet, QString::fromUtf8(reference));
    };
    // No choice is set, so the call ends as cancelled. The hook has filled names by then, which is
    // all this case needs.
    EXPECT_FALSE(m_app.AskUserSettings(0));
    EXPECT_EQ(names, (QStringList{"English", QString::fromUtf16(u"Japanese (\u65E5\u672C\u8A9E)"),
                                  "Demo print service (mm)"}));

    // Files that know no English read in the first language they list.
    WriteFixtureFile(GetAppFolderPath(APPFOLDER_DATA_ROOT), QStringLiteral("language.xml"),
                     MakeChecksummedXml("<language id=\"language\" version=\"1\" checksum=\"\">\n"
                                        "<item id=\"JA\" charset=\"charset_JA.xml\">#language['JA']</item>\n"
                                        "</language>\n"));
    // The hook appends, so without this the size check would count the names of both dialogs, six
    // instead of three.
    names.clear();
    // The same application sees the rewritten language.xml, so the list of languages is read again
    // for each call and not kept from the first.
    EXPECT_FALSE(m_app.AskUserSettings(0));
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[1], QString::fromUtf16(u"\u65E5\u672C\u8A9E"));
}

} // namespace
