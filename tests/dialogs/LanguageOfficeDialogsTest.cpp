/*
 * Checks how a language and an office are chosen from XML definition files, in the first-run
 * dialog, on the options page and in the identity dialog that follows the first choice. Choosing a
 * language loads its charset, which turns references such as "#shop" into the office names listed
 * next. The first-run dialog writes the choice into the caller's setting and charset, while the
 * page hands out a result that the caller applies later. Definition files must be in the data
 * folder before a dialog or page loads them, and the fixture's fakes collect the messages shown on
 * the way.
 */
#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogOptionLanguage.h"
#include "dialogs/CDialogUserInfoA.h"
#include "dialogs/TQVXOptionResult.h"

#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/TQVXSystemSetting.h"
#include "foundation/AppFolders.h"

#include "support/DefinitionFixtures.h"
#include "support/DemoCatalogue.h"
#include "support/FakeDefinitionServices.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Only the English item names a pdfencoding. The Japanese one leaves it out on purpose: a test
// expects 932 for it all the same, so that value cannot come from the file.
const QByteArray kTwoLanguages = "<item id=\"EN\" charset=\"/charset_en.xml\" pdfencoding=\"1252\">English</item>\n"
                                 "<item id=\"JA\" charset=\"/charset_ja.xml\">Japanese</item>\n";
// T: first kind, prefix XY, connects; S: second kind; K: only in the English charset.
const QByteArray kThreeOffices =
    "<item id=\"T\" type=\"A\" userid-prefix=\"XY\" bookindex=\"/bookindex_t.xml\" unit=\"mm\""
    " connect-server=\"true\" selvaro=\"/selvaro/t.xml\">#office['T']</item>\n"
    "<item id=\"S\" type=\"B\" bookindex=\"/bookindex_s.xml\" unit=\"inch\">#shop</item>\n"
    "<item id=\"K\" type=\"A\" bookindex=\"/bookindex_s.xml\" unit=\"pixel\">Kiosk</item>\n";

// Holds the file writers, the list helpers and the two fakes. A test writes its own definitions
// before it creates a dialog, because the lists are read from disk.
class LanguageOfficeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The load-failure texts begin with their own number, so a test can tell from the finished
        // string which one was built. With a missing file, 5007 takes the path and then text
        // 42400, giving "5007 <path>: missing <path>". Numbers 5005, 5006 and 5011 need no text
        // because they are checked by number.
        const std::pair<int, const char*> messages[] = {
            {5004, "(choose)"},         {5007, "5007 %s: %s"},   {5008, "5008 %s: %s"},
            {5009, "5009 %s"},          {5010, "5010 %s"},       {42400, "missing %s"},
            {42401, "bad checksum"},    {27012, "locked note"},  {5000, "Language"},
        };
        for (const auto& [number, text] : messages)
            m_messages.m_messages.insert(number, QString::fromUtf8(text));
    }

    static QString Folder() { return GetAppFolderPath(APPFOLDER_DATA_ROOT); }

    // The items must be final when passed in, because the checksum is made over the finished text.
    // Changing a file's bytes afterwards is how the tests produce a checksum failure.
    static QString WriteDefinition(const QString& name, const QByteArray& root, const QByteArray& items)
    {
        return WriteFixtureFile(Folder(), name,
                                MakeChecksummedXml("<" + root + " id=\"" + root + "\" version=\"1\" checksum=\"\">\n" +
                                                   items + "</" + root + ">\n"));
    }

    // Both languages' charsets, both book indexes, and the lists given.
    static void WriteDefinitions(const QByteArray& languages = kTwoLanguages,
                                 const QByteArray& offices = kThreeOffices)
    {
        WriteDefinition("language.xml", "language", languages);
        WriteDefinition("office.xml", "office", offices);
        // Two forms of reference are served: "#office['T']" looks up key T in the list named
        // office, and "#shop" looks up a single item. "Kiosk" is plain text in the office file and
        // reads the same in both languages.
        WriteDefinition("charset_en.xml", "charset",
                        "<item-list id=\"office\"><item-value key=\"T\">Tokyo office</item-value></item-list>\n"
                        "<item id=\"shop\">Shop</item>\n");
        WriteDefinition("charset_ja.xml", "charset",
                        "<item-list id=\"office\"><item-value key=\"T\">" + QString::fromUtf16(u"東京").toUtf8() +
                            "</item-value></item-list>\n<item id=\"shop\">" + QString::fromUtf16(u"店").toUtf8() +
                            "</item>\n");
        // The book indexes just have to exist for an office to be usable, so no content is given.
        WriteTestFile(Folder() + "/bookindex_t.xml");
        WriteTestFile(Folder() + "/bookindex_s.xml");
    }

    // Returns the texts in list order, with the "(choose)" placeholder at index 0; real entries
    // therefore start at 1.
    static QStringList Entries(const QComboBox* list)
    {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        return entries;
    }

    // Moves the list's selection by keyboard, as the user does; the list may
    // move it elsewhere after the last step.
    static void Choose(QComboBox* list, int index)
    {
        // The number of steps is fixed before the first key, since a list that jumps back to the
        // placeholder would otherwise be chased without end. Going from 0 to 2 sends two Down keys
        // and selects entry 1 on the way, so the dialog reacts to that entry as well.
        const int steps = index - list->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }

    // The parsed form of item T in kThreeOffices: type "A" becomes 0, "mm" becomes 1 and
    // connect-server "true" becomes 1. The text stays an unresolved reference. Keep both in step,
    // or the stored-choice and field checks fail.
    static TQVXXmlOffeceContent StoredTokyo()
    {
        TQVXXmlOffeceContent office;
        office.id = "T";
        office.type = 0;
        office.userIdPrefix = "XY";
        office.bookIndex = "/bookindex_t.xml";
        office.text = "#office['T']";
        office.unit = 1;
        office.connectServer = 1;
        office.selvaroFile = "/selvaro/t.xml";
        return office;
    }

    // As fixture members the fakes outlive the dialogs local to a test body. They are also shared
    // by all loop passes of one test, so loops that count messages have to clear the lists
    // themselves.
    CFakeFoundationServices m_messages;
    CFakeUiServices m_ui;
};

// One broken file is tried against three users of it: the modal dialog, the check of a stored
// choice, and the options page.
TEST_F(LanguageOfficeTest, UnloadableFilesEndTheDialogAndLockThePage)
{
    struct Case {
        const char* name;
        bool languageFile; // the broken one
        int kind;          // 0 missing, 1 bad checksum, 2 not well formed, 3 no item
        const char* expected;
    };
    // Here %1 stands for the path. The 5008 texts stop after the colon because the parser's own
    // reason follows, which is why the comparison below looks at the start of the message only.
    const Case cases[] = {
        {"language missing", true, 0, "5007 %1: missing %1"}, {"language checksum", true, 1, "5007 %1: bad checksum"},
        {"language not XML", true, 2, "5008 %1: "},            {"language empty", true, 3, "5009 %1"},
        {"office missing", false, 0, "5007 %1: missing %1"},   {"office checksum", false, 1, "5007 %1: bad checksum"},
        {"office not XML", false, 2, "5008 %1: "},             {"office empty", false, 3, "5010 %1"},
    };
    for (const Case& c : cases) {
        // Rewrites the whole set, which also repairs the file broken by the previous case.
        WriteDefinitions();
        const QString name = c.languageFile ? "language.xml" : "office.xml";
        const QByteArray root = c.languageFile ? "language" : "office";
        const QString path = Folder() + "/" + name;
        if (c.kind == 0) {
            QFile::remove(path);
        } else if (c.kind == 1) {
            QByteArray bytes = ReadTestFile(path);
            // A second space keeps the XML well formed and its meaning unchanged, so the checksum
            // is the one thing that can fail.
            bytes.replace("item id=", "item  id=");
            WriteTestFile(path, bytes);
        } else if (c.kind == 2) {
            // The item and the root are never closed, yet the text still gets its checksum, so the
            // failure is reported as a parse error (5008) and not as a checksum error (5007).
            WriteFixtureFile(Folder(), name,
                             MakeChecksummedXml("<" + root + " id=\"x\" checksum=\"\">\n<item id=\"A\"\n"));
        } else {
            WriteDefinition(name, root, "");
        }
        // arg() replaces both occurrences of %1, so the "missing" cases get the path twice from a
        // single argument.
        const QString expected = QString::fromUtf8(c.expected).arg(path);

        m_ui.m_texts.clear();
        TQVXSystemSetting setting;
        setting.userId = "kept";
        CQVXXmlCharaSet charset;
        CDialogLanguage dialog(&setting, &charset, "EN", "T");
        // Nothing answers this dialog, so DoModal has to return by itself; if it opened and
        // waited, the test would hang here.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.name;
        EXPECT_FALSE(dialog.isVisible()) << c.name;
        ASSERT_EQ(m_ui.m_texts.size(), 1) << c.name;
        EXPECT_TRUE(m_ui.m_texts[0].startsWith(expected)) << c.name << ": " << m_ui.m_texts[0].toStdString();
        // The ids "EN" and "T" were passed in as the stored choice, but a failed load must not
        // copy them into the setting or disturb its other fields.
        EXPECT_TRUE(setting.language.id.isEmpty() && setting.office.id.isEmpty()) << c.name;
        EXPECT_EQ(setting.userId, "kept");

        CDialogLanguage unseen(&setting, &charset, "", "");
        TQVXXmlLanguageContent language;
        language.id = "EN";
        // Starting at -1 proves that the call writes the flag. 1 means that a list file could not
        // be loaded; a stored choice that merely does not match gives 0.
        int loadFailed = -1;
        EXPECT_FALSE(unseen.CheckStoredSelection(&language, StoredTokyo(), &loadFailed)) << c.name;
        EXPECT_EQ(loadFailed, 1) << c.name;

        TQVXSystemSetting stored;
        stored.language.id = "EN";
        stored.office = StoredTokyo();
        // The page reports the failure through OnInitDialog and IsLoadFailed but stays usable as
        // an object: both lists hold just the placeholder, are disabled, and yield no selection.
        CDialogOptionLanguage page(stored, false);
        EXPECT_FALSE(page.OnInitDialog()) << c.name;
        EXPECT_TRUE(page.IsLoadFailed());
        for (const QComboBox* list : {page.m_cmbLanguage, page.m_cmbOffice}) {
            EXPECT_EQ(Entries(list), QStringList{"(choose)"}) << c.name;
            EXPECT_FALSE(list->isEnabled()) << c.name;
        }
        TQVXOptionResult result;
        EXPECT_FALSE(page.CheckSelection(&result));
    }
}

TEST_F(LanguageOfficeTest, OneLanguageAndOneOfficeConfirmThemselves)
{
    // With a single entry in both files there is nothing to ask, so DoModal returns IDOK with no
    // input and no message.
    WriteDefinitions("<item id=\"JA\" charset=\"/charset_ja.xml\">Japanese</item>\n",
                     "<item id=\"T\" type=\"A\" userid-prefix=\"XY\" bookindex=\"/bookindex_t.xml\" unit=\"mm\""
                     " connect-server=\"true\" selvaro=\"/selvaro/t.xml\">#office['T']</item>\n");
    TQVXSystemSetting setting;
    CQVXXmlCharaSet charset;
    CDialogLanguage dialog(&setting, &charset, "", "");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(m_ui.m_shown.isEmpty() && m_ui.m_texts.isEmpty());
    EXPECT_EQ(setting.language.id, "JA");
    EXPECT_EQ(setting.language.charset, "/charset_ja.xml");
    EXPECT_EQ(setting.language.text, "Japanese");
    EXPECT_EQ(setting.language.pdfEncoding, 932);
    // Compared field by field against the parsed item. The text must be the file's reference
    // "#office['T']", not the resolved name.
    const TQVXXmlOffeceContent expected = StoredTokyo();
    EXPECT_EQ(setting.office.id, expected.id);
    EXPECT_EQ(setting.office.type, expected.type);
    EXPECT_EQ(setting.office.userIdPrefix, expected.userIdPrefix);
    EXPECT_EQ(setting.office.bookIndex, expected.bookIndex);
    EXPECT_EQ(setting.office.text, expected.text);
    EXPECT_EQ(setting.office.unit, expected.unit);
    EXPECT_EQ(setting.office.connectServer, expected.connectServer);
    EXPECT_EQ(setting.office.selvaroFile, expected.selvaroFile);
    // The program's table now holds the language's entries.
    QString text;
    EXPECT_TRUE(charset.ResolveReference("#shop", &text));

    for (bool bookOpen : {false, true}) {
        // The stored setting is empty, yet the single entries are selected. Both lists are locked
        // whether or not a book is open; the note alone follows bookOpen.
        CDialogOptionLanguage page(TQVXSystemSetting{}, bookOpen);
        ASSERT_TRUE(page.OnInitDialog());
        page.show();
        EXPECT_EQ(page.m_cmbLanguage->currentText(), "Japanese");
        EXPECT_EQ(page.m_cmbOffice->currentText(), QString::fromUtf16(u"東京"));
        EXPECT_FALSE(page.m_cmbLanguage->isEnabled());
        EXPECT_FALSE(page.m_cmbOffice->isEnabled());
        EXPECT_EQ(page.m_wndLocked->isVisible(), bookOpen);
    }
}

TEST_F(LanguageOfficeTest, BookOpenLocksBothListsOfThePage)
{
    WriteDefinitions();
    TQVXSystemSetting stored;
    stored.language.id = "EN";
    stored.office = StoredTokyo();
    for (bool bookOpen : {false, true}) {
        CDialogOptionLanguage page(stored, bookOpen);
        ASSERT_TRUE(page.OnInitDialog());
        // A child widget counts as visible only while its window is shown, so without show() the
        // note would look hidden even with a book open.
        page.show();
        EXPECT_EQ(page.m_cmbLanguage->currentText(), "English");
        EXPECT_EQ(page.m_cmbOffice->currentText(), "Tokyo office");
        EXPECT_EQ(page.m_cmbLanguage->isEnabled(), !bookOpen);
        EXPECT_EQ(page.m_cmbOffice->isEnabled(), !bookOpen);
        EXPECT_EQ(page.m_wndLocked->isVisible(), bookOpen);
        // The note has its text in both passes; an open book changes its visibility, not its
        // content.
        EXPECT_EQ(page.m_wndLocked->text(), "locked note");
    }
}

TEST_F(LanguageOfficeTest, DialogNamesOfficesThroughEachLanguageAndKeepsTheChosenOffice)
{
    WriteDefinitions();
    TQVXSystemSetting setting;
    CQVXXmlCharaSet charset;
    CDialogLanguage dialog(&setting, &charset, "", "");
    // show() is used instead of DoModal so that the test can act between steps and look at the
    // lists after each one.
    dialog.show();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Language");
    EXPECT_EQ(Entries(dialog.m_cmbLanguage), (QStringList{"(choose)", "English", "Japanese"}));
    // Office names need a charset, so before a language is chosen the office list holds the
    // placeholder and is disabled.
    EXPECT_EQ(Entries(dialog.m_cmbOffice), QStringList{"(choose)"});
    EXPECT_FALSE(dialog.m_cmbOffice->isEnabled());

    // OK on both placeholders asks for the language first, then the office.
    QTest::mouseClick(dialog.m_btnOk, Qt::LeftButton);
    Choose(dialog.m_cmbLanguage, 2);
    EXPECT_EQ(Entries(dialog.m_cmbOffice),
              (QStringList{"(choose)", QString::fromUtf16(u"東京"), QString::fromUtf16(u"店"), "Kiosk"}));
    EXPECT_TRUE(dialog.m_cmbOffice->isEnabled());
    QTest::mouseClick(dialog.m_btnOk, Qt::LeftButton);
    // The first click, with no language, gave 5005; the second, with Japanese chosen but no
    // office, gave 5006. Neither closed the dialog.
    EXPECT_EQ(m_ui.ShownNumbers(), (std::vector<int>{5005, 5006}));
    EXPECT_TRUE(dialog.isVisible());

    // The office chosen stays chosen across a language change.
    Choose(dialog.m_cmbOffice, 2);
    // The choice is remembered by id rather than by list position or name, which lets it survive
    // the refill of the list in another language.
    EXPECT_EQ(dialog.m_strOfficeId, "S");
    Choose(dialog.m_cmbLanguage, 1);
    EXPECT_EQ(Entries(dialog.m_cmbOffice), (QStringList{"(choose)", "Tokyo office", "Shop", "Kiosk"}));
    EXPECT_EQ(dialog.m_cmbOffice->currentText(), "Shop");
    QTest::mouseClick(dialog.m_btnOk, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setting.language.id, "EN");
    EXPECT_EQ(setting.language.pdfEncoding, 1252);
    EXPECT_EQ(setting.office.id, "S");
    // Item S maps type "B" to 1 and unit "inch" to 2, the counterparts of 0 and 1 for Tokyo.
    EXPECT_EQ(setting.office.type, 1);
    EXPECT_EQ(setting.office.unit, 2);

    // Without this the list would still hold 5005 and 5006 from the refused clicks.
    m_ui.m_shown.clear();
    SendAppMessage(&dialog, WM_QVX_EDITLOCKNOTICE);
    EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{5011});
    // isHidden() is used because the dialog is already closed: isVisible() would be false for the
    // note in either case and prove nothing.
    EXPECT_TRUE(dialog.m_wndNote->isHidden());
}

TEST_F(LanguageOfficeTest, TheDemoCatalogueShowsEveryNameResolvedInTheSessionLanguage)
{
    ASSERT_TRUE(InstallDemoCatalogue());
    // A '#' left in an entry means an unresolved reference, and a '%' an unfilled placeholder; no
    // proper name in this catalogue contains either.
    const auto noReference = [](const QStringList& entries) {
        return std::none_of(entries.begin(), entries.end(), [](const QString& entry) {
            return entry.contains(u'#') || entry.contains(u'%');
        });
    };
    // Language names are resolved through the session's table, here English, so the same list is
    // expected in the dialog and on the page, and it must not change when another language is
    // picked.
    const QStringList languages{"(choose)", "English", QString::fromUtf16(u"Japanese (日本語)")};

    // First run in an English session: the application has loaded the English
    // table before it asks, and nothing is chosen yet.
    CQVXXmlCharaSet charset;
    // Load returns 0 on success. The table has to be filled before the dialog is created, as the
    // language names are resolved from it.
    ASSERT_EQ(charset.Load(Folder() + "/charset_EN.xml"), 0u);
    TQVXSystemSetting setting;
    CDialogLanguage dialog(&setting, &charset, "", "");
    dialog.show();
    EXPECT_EQ(Entries(dialog.m_cmbLanguage), languages);
    Choose(dialog.m_cmbLanguage, 1);
    EXPECT_EQ(Entries(dialog.m_cmbOffice),
              (QStringList{"(choose)", "Demo print service (mm)", "Demo print service (inch)",
                           "Demo print service (online order)"}));
    // Offices follow the language being chosen; the languages keep the session's names.
    Choose(dialog.m_cmbLanguage, 2);
    EXPECT_TRUE(noReference(Entries(dialog.m_cmbOffice))) << Entries(dialog.m_cmbOffice).join(u'|').toStdString();
    EXPECT_EQ(Entries(dialog.m_cmbLanguage), languages);
    Choose(dialog.m_cmbOffice, 1);
    QTest::mouseClick(dialog.m_btnOk, Qt::LeftButton);
    // What is stored is the file's own text, which the stored-choice check compares.
    EXPECT_EQ(setting.language.text, "#language['JA']");
    EXPECT_EQ(setting.office.text, "#office['T1']");

    // The options page of a session in English.
    CFakeDefinitionServices definitions;
    // The page takes no charset argument; the session's table reaches it through the definition
    // services, so it is loaded before the page is built.
    ASSERT_EQ(definitions.m_charset.Load(Folder() + "/charset_EN.xml"), 0u);
    TQVXSystemSetting stored;
    // Just the ids are stored here, which is enough to find the entries again: T2 selects "Demo
    // print service (inch)".
    stored.language.id = "EN";
    stored.office.id = "T2";
    CDialogOptionLanguage page(stored, false);
    ASSERT_TRUE(page.OnInitDialog());
    EXPECT_EQ(Entries(page.m_cmbLanguage), languages);
    EXPECT_EQ(page.m_cmbOffice->currentText(), "Demo print service (inch)");
    EXPECT_TRUE(noReference(Entries(page.m_cmbOffice)));
    EXPECT_TRUE(m_ui.m_shown.isEmpty() && m_ui.m_texts.isEmpty());
}

TEST_F(LanguageOfficeTest, BrokenCharsetFallsBackToThePlaceholder)
{
    WriteDefinitions();
    // The Japanese charset goes missing while language.xml still lists it, so the lists load and
    // the failure appears when the language is chosen.
    QFile::remove(Folder() + "/charset_ja.xml");
    const QString missing = Folder() + "/charset_ja.xml";
    CQVXXmlCharaSet charset;
    charset.AddText("before", "kept");
    {
        TQVXSystemSetting setting;
        CDialogLanguage dialog(&setting, &charset, "EN", "T");
        dialog.show();
        EXPECT_EQ(dialog.m_cmbOffice->currentText(), "Tokyo office");
        // One step down from English at index 1. The failed load is reported once, and the
        // selection falls back to the placeholder, not to English.
        Choose(dialog.m_cmbLanguage, 2);
        ASSERT_EQ(m_ui.m_texts.size(), 1);
        EXPECT_EQ(m_ui.m_texts[0], QString("5007 %1: missing %1").arg(missing));
        EXPECT_EQ(dialog.m_cmbLanguage->currentIndex(), 0);
        EXPECT_EQ(Entries(dialog.m_cmbOffice), QStringList{"(choose)"});
        EXPECT_FALSE(dialog.m_cmbOffice->isEnabled());
        // The English table loaded before is still whole.
        QString text;
        // A failed load must not leave a half-replaced table behind: "#shop" still gives the
        // English "Shop".
        EXPECT_TRUE(charset.ResolveReference("#shop", &text));
        EXPECT_EQ(text, "Shop");
        // After the fallback no language counts as chosen, so OK is refused with 5005 even though
        // "EN" was preset at the start.
        QTest::mouseClick(dialog.m_btnOk, Qt::LeftButton);
        EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{5005});
    }
    m_ui.m_texts.clear();
    TQVXSystemSetting stored;
    stored.language.id = "EN";
    stored.office = StoredTokyo();
    CDialogOptionLanguage page(stored, false);
    // Initialising succeeds, because only the stored language's charset is needed at this point;
    // the missing one shows up at the choice below.
    ASSERT_TRUE(page.OnInitDialog());
    Choose(page.m_cmbLanguage, 2);
    ASSERT_EQ(m_ui.m_texts.size(), 1);
    EXPECT_TRUE(m_ui.m_texts[0].startsWith("5007"));
    EXPECT_EQ(page.m_cmbLanguage->currentIndex(), 0);
    EXPECT_EQ(Entries(page.m_cmbOffice), QStringList{"(choose)"});
    EXPECT_FALSE(page.m_cmbOffice->isEnabled());
}

TEST_F(LanguageOfficeTest, PageReselectsTheStoredOfficeAndHandsItsCharsetOver)
{
    // The Japanese office list lacks the kiosk.
    WriteDefinitions();
    // Plays the application's own table. Its distinct text for "shop" would reveal a page that
    // changed it before the result is applied.
    CQVXXmlCharaSet program;
    program.AddText("shop", "program's shop");
    TQVXSystemSetting stored;
    stored.language.id = "EN";
    stored.office = StoredTokyo();
    // Just the id is changed, so the other stored fields are still Tokyo's. The page must go by
    // the id and take the rest from the file, which the unit 3 ("pixel") in the result confirms
    // against the stored 1.
    stored.office.id = "K";

    CDialogOptionLanguage page(stored, false);
    ASSERT_TRUE(page.OnInitDialog());
    page.show();
    EXPECT_EQ(page.m_cmbOffice->currentText(), "Kiosk");
    // Picks Tokyo before the language change, so the next check can tell the stored office from
    // the latest choice. The first-run dialog behaves the other way and keeps the latest choice.
    Choose(page.m_cmbOffice, 1);
    Choose(page.m_cmbLanguage, 2);
    // Re-selected: the stored office, not the one chosen before the change.
    EXPECT_EQ(page.m_cmbOffice->currentText(), "Kiosk");
    EXPECT_EQ(page.GetSelectedOffice()->id, "K");
    QString text;
    ASSERT_TRUE(program.ResolveReference("#shop", &text));
    EXPECT_EQ(text, "program's shop");

    TQVXOptionResult result;
    ASSERT_TRUE(page.CheckSelection(&result));
    EXPECT_EQ(result.language.id, "JA");
    EXPECT_EQ(result.office.id, "K");
    EXPECT_EQ(result.office.unit, 3);
    ASSERT_TRUE(result.charset);
    // The program's table changes only when the result is applied.
    EXPECT_TRUE(program.ResolveReference("#shop", &text));
    EXPECT_EQ(text, "program's shop");
    // Applying the result is the caller's step: the new language's entries go into the program's
    // table here, and "#shop" changes from the program's text to the Japanese one.
    program.TakeEntries(*result.charset);
    ASSERT_TRUE(program.ResolveReference("#shop", &text));
    EXPECT_EQ(text, QString::fromUtf16(u"店"));

    // A stored office missing from the files leaves the placeholder: 5006.
    stored.office.id = "gone";
    CDialogOptionLanguage other(stored, false);
    ASSERT_TRUE(other.OnInitDialog());
    EXPECT_EQ(other.m_cmbLanguage->currentText(), "English");
    EXPECT_EQ(other.m_cmbOffice->currentIndex(), 0);
    // The language is found and selected but the office is not, so the check stops at the office
    // and 5006 is the sole number shown in the whole test.
    EXPECT_FALSE(other.CheckSelection(&result));
    EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{5006});
}

TEST_F(LanguageOfficeTest, CheckStoredSelectionTable)
{
    struct Case {
        const char* name;
        // Alters a stored choice that matches the files, so a case differs from a match in the
        // fields its function touches. The lambdas capture nothing, which lets them convert to
        // plain function pointers.
        void (*change)(TQVXXmlLanguageContent&, TQVXXmlOffeceContent&);
        bool removeBookIndex;
        bool breakCharset;
        bool expected;
    };
    // The table fixes how a stored choice is compared with the files. Ids and texts match without
    // regard to case and the unit may differ, while the user id prefix, type, server flag and
    // charset path must be equal, the path even in case. The book index must exist and the charset
    // must load.
    const Case cases[] = {
        {"exact", [](TQVXXmlLanguageContent&, TQVXXmlOffeceContent&) {}, false, false, true},
        {"unit", [](TQVXXmlLanguageContent&, TQVXXmlOffeceContent& o) { o.unit = 5; }, false, false, true},
        {"text case",
         [](TQVXXmlLanguageContent& l, TQVXXmlOffeceContent& o) {
             l.text = "ENGLISH";
             o.text = "#OFFICE['T']";
         },
         false, false, true},
        {"prefix", [](TQVXXmlLanguageContent&, TQVXXmlOffeceContent& o) { o.userIdPrefix = "XZ"; }, false, false,
         false},
        {"type", [](TQVXXmlLanguageContent&, TQVXXmlOffeceContent& o) { o.type = 1; }, false, false, false},
        {"connect", [](TQVXXmlLanguageContent&, TQVXXmlOffeceContent& o) { o.connectServer = 0; }, false, false,
         false},
        {"language id", [](TQVXXmlLanguageContent& l, TQVXXmlOffeceContent&) { l.id = "FR"; }, false, false, false},
        {"charset path case",
         [](TQVXXmlLanguageContent& l, TQVXXmlOffeceContent&) { l.charset = "/CHARSET_EN.xml"; }, false, false,
         false},
        {"book index missing", [](TQVXXmlLanguageContent&, TQVXXmlOffeceContent&) {}, true, false, false},
        {"charset broken", [](TQVXXmlLanguageContent&, TQVXXmlOffeceContent&) {}, false, true, false},
    };
    for (const Case& c : cases) {
        // Restores the files that the previous case removed or damaged.
        WriteDefinitions();
        if (c.removeBookIndex)
            QFile::remove(Folder() + "/bookindex_t.xml");
        // One trailing space leaves the XML well formed but no longer fits the checksum.
        if (c.breakCharset)
            WriteTestFile(Folder() + "/charset_en.xml", ReadTestFile(Folder() + "/charset_en.xml") + " ");
        TQVXXmlLanguageContent language;
        // The lower-case ids "en" and "t" are part of the baseline, so the "exact" case already
        // relies on ids being matched without regard to case.
        language.id = "en";
        language.charset = "/charset_en.xml";
        language.text = "English";
        TQVXXmlOffeceContent office = StoredTokyo();
        office.id = "t";
        c.change(language, office);

        CQVXXmlCharaSet charset;
        TQVXSystemSetting setting;
        CDialogLanguage dialog(&setting, &charset, language.id, office.id);
        int loadFailed = -1;
        EXPECT_EQ(dialog.CheckStoredSelection(&language, office, &loadFailed), c.expected) << c.name;
        // Both list files are intact in this test, so the flag is 0 even when the charset is
        // broken or the book index is missing; it concerns the lists alone.
        EXPECT_EQ(loadFailed, 0) << c.name;
        EXPECT_FALSE(dialog.isVisible());
        if (c.expected) {
            // The encoding was not set in the stored language. On a match the call fills it in
            // from the file through the pointer and loads the charset, so the caller can go on
            // without opening the dialog.
            EXPECT_EQ(language.pdfEncoding, 1252) << c.name;
            QString text;
            EXPECT_TRUE(charset.ResolveReference("#shop", &text)) << c.name;
        }
    }
}

// The first-run step as the application runs it, each dialog modal and
// answered by keyboard and mouse once its loop runs.
TEST_F(LanguageOfficeTest, FirstRunChoosesLanguageOfficeAndIdentity)
{
    // The order matters: the language dialog fills the setting first, and the identity dialog then
    // needs the chosen office's prefix.
    WriteDefinitions();
    TQVXSystemSetting setting;
    CQVXXmlCharaSet charset;
    {
        CDialogLanguage dialog(&setting, &charset, setting.language.id, setting.office.id);
        // The zero timer is queued before DoModal and fires once the modal loop runs, so the
        // answers reach an open dialog. With the dialog as context, the call is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&dialog] {
            Choose(dialog.m_cmbLanguage, 2);
            Choose(dialog.m_cmbOffice, 1);
            QTest::mouseClick(dialog.m_btnOk, Qt::LeftButton);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(setting.language.id, "JA");
    EXPECT_EQ(setting.office.id, "T");
    EXPECT_EQ(setting.office.type, 0);
    EXPECT_EQ(setting.office.unit, 1);
    QString text;
    ASSERT_TRUE(charset.ResolveReference("#shop", &text));
    EXPECT_EQ(text, QString::fromUtf16(u"店"));
    {
        // Tokyo's prefix "XY" comes from the office just stored, and the user id typed below
        // starts with it.
        CDialogUserInfoA identity(&setting, setting.office.userIdPrefix);
        QTimer::singleShot(0, &identity, [&identity] {
            QTest::keyClicks(identity.m_editUserId, "XY12");
            QTest::keyClicks(identity.m_editName, "Ann");
            QTest::keyClicks(identity.m_editPhone, "012");
            QTest::mouseClick(identity.m_btnOk, Qt::LeftButton);
        });
        EXPECT_EQ(identity.DoModal(), IDOK);
    }
    EXPECT_EQ(setting.userId, "XY12");
    EXPECT_EQ(setting.userName, "Ann");
    EXPECT_EQ(setting.phoneNumber, "012");
    EXPECT_TRUE(m_ui.m_shown.isEmpty() && m_ui.m_texts.isEmpty());

    // Escape in the language dialog ends the step with nothing chosen.
    TQVXSystemSetting fresh;
    CDialogLanguage dialog(&fresh, &charset, "", "");
    QTimer::singleShot(0, &dialog, [&dialog] {
        // A choice made in the list stays inside the dialog until OK, so Escape afterwards must
        // leave both ids of the setting empty.
        Choose(dialog.m_cmbLanguage, 1);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(fresh.language.id.isEmpty() && fresh.office.id.isEmpty());
}

} // namespace
