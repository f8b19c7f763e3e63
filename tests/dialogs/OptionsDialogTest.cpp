/*
 * Exercises the options dialog and its pages against fake services, a fake frame and definition
 * files written to the data folder. A test fills a record of stored values, builds the whole
 * dialog or a single page from it, drives the controls, and then reads back the result record, the
 * shown messages or the two direct settings. Pages built alone need OnInitDialog called before
 * their controls hold values, and ReadResult or OnRestoreDefaults only after that. Message texts
 * and definition files must be in place before a dialog is built, because the tab captions and the
 * office and language lists come from them.
 */
#include "dialogs/CDialogOptionBase.h"
#include "dialogs/CDialogOptionLanguage.h"
#include "dialogs/CDialogOptionOperation.h"
#include "dialogs/CDialogOptionRuler.h"
#include "dialogs/CDialogOptionShow.h"
#include "dialogs/CDialogOptionUserInfoA.h"
#include "dialogs/CDialogOptionUserInfoB.h"
#include "dialogs/IOptionDirectSettings.h"
#include "dialogs/effects/CQVXEffectColorButton.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"

#include "foundation/AppFolders.h"
#include "foundation/CFontTextWidthMeasurer.h"
#include "platform/Registry.h"
#include "project/CProject.h"
#include "ui/CQVXEdit.h"
#include "ui/CQVXIconTextBtn.h"
#include "ui/UiServices.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeProofBookFrame.h"
#include "support/FakeUiServices.h"
#include "support/IccProfileFixture.h"
#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// T: first kind, prefix XY, connects; S: second kind; K: first kind, no
// connection; C: second kind, connects.
const QByteArray kOffices =
    "<item id=\"T\" type=\"A\" userid-prefix=\"XY\" bookindex=\"/bookindex.xml\" unit=\"mm\""
    " connect-server=\"true\">Tokyo</item>\n"
    "<item id=\"S\" type=\"B\" bookindex=\"/bookindex.xml\" unit=\"inch\">Shop</item>\n"
    "<item id=\"K\" type=\"A\" bookindex=\"/bookindex.xml\" unit=\"pixel\">Kiosk</item>\n"
    "<item id=\"C\" type=\"B\" bookindex=\"/bookindex.xml\" unit=\"percent\" connect-server=\"true\">Club</item>\n";

// The office list's entries: the placeholder, then the file's order.
enum EOfficeEntry { OFFICE_NONE = 0, OFFICE_T, OFFICE_S, OFFICE_K, OFFICE_C };

// Records the two settings the dialog hands over directly instead of through its result record.
// Each field stays empty until its setter runs, so a test can tell "never written" from "written
// as 0".
class CFakeDirectSettings : public IOptionDirectSettings {
public:
    void SetDefaultSaveStyle(int style) override { saveStyle = style; }
    void SetReferenceFolderFlag(int flag) override { referenceFolder = flag; }
    std::optional<int> saveStyle;
    std::optional<int> referenceFolder;
};

// GoogleTest builds a fresh object of this fixture for each test, so messages, fakes and recorded
// settings start clean every time. A change a test makes, such as removing office.xml or setting
// an active project, has to come before the dialog or page that should notice it is built.
class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Short texts keep the tabs at their least width, and the number inside a format text lets
        // a test recognise the message. With "6010 %s" and the prefix XY the shown text is exactly
        // "6010 XY".
        const std::pair<int, const char*> messages[] = {
            {5004, "(choose)"}, {5007, "5007 %s: %s"}, {6010, "6010 %s"}, {27002, "Lang"},
            {27003, "User"},    {27004, "Ruler"},      {27005, "Work"},     {27006, "Show"},
        };
        for (const auto& [number, text] : messages)
            m_messages.m_messages.insert(number, QString::fromUtf8(text));
        // The single language gives the list two entries, the placeholder at index 0 and English
        // at index 1, which is why the tests select language 1.
        WriteDefinition("language.xml", "language",
                        "<item id=\"EN\" charset=\"/charset_en.xml\" pdfencoding=\"1252\">English</item>\n");
        WriteDefinition("office.xml", "office", kOffices);
        WriteDefinition("charset_en.xml", "charset", "<item id=\"x\">x</item>\n");
        // The four offices all name /bookindex.xml, so a file of that name is placed under the
        // definition folder as well.
        WriteTestFile(DefinitionFolder() + "/bookindex.xml");
    }

    static QString DefinitionFolder() { return GetAppFolderPath(APPFOLDER_DATA_ROOT); }

    // Wraps the items in a root element whose id equals its tag name, with the checksum attribute
    // left empty in the text given to MakeChecksummedXml, and writes what comes back. For the root
    // "office" the text begins with an office element of id "office" and version 1.
    static void WriteDefinition(const QString& name, const QByteArray& root, const QByteArray& items)
    {
        WriteFixtureFile(DefinitionFolder(), name,
                         MakeChecksummedXml("<" + root + " id=\"" + root + "\" version=\"1\" checksum=\"\">\n" +
                                            items + "</" + root + ">\n"));
    }

    // The stored choice: English, office T, an identity that passes its checks.
    static TQVXOptionDialogValues Values()
    {
        TQVXOptionDialogValues values;
        values.system.language.id = "EN";
        values.system.language.charset = "/charset_en.xml";
        values.system.language.text = "English";
        values.system.language.pdfEncoding = 1252;
        // These office fields repeat what the file says about T: type 0 stands for the first kind,
        // unit 1 for mm. When the office file cannot be read, this copy is what OK hands back. A
        // test that changes only the id gets the unit of the new id from the file, not the 1
        // stored here.
        values.system.office.id = "T";
        values.system.office.type = 0;
        values.system.office.userIdPrefix = "XY";
        values.system.office.bookIndex = "/bookindex.xml";
        values.system.office.text = "Tokyo";
        values.system.office.unit = 1;
        values.system.office.connectServer = 1;
        values.system.userId = "XY1";
        values.system.userName = "Ann";
        values.system.phoneNumber = "012";
        // Page B has its own id. It must pass that page's check as it stands, because the case
        // with office S accepts OK without typing anything there.
        values.system.userIdSecondKind = "B-7";
        return values;
    }

    // Returns the path to put into systemFilePath. Each call uses the same file name, so a page
    // has to run its restore before a test writes the next content.
    static QString WriteSystemFile(const QByteArray& text)
    {
        return WriteFixtureFile("QVXSystem_EN.qvx", text);
    }

    // Shows the dialog without a modal loop, so the test body goes on and can click and read
    // controls. The caller owns the dialog and destroys it before the fixture's members go, since
    // those outlive the test body.
    std::unique_ptr<CDialogOptionBase> Shown(int mode, const TQVXOptionDialogValues& values)
    {
        auto dialog = std::make_unique<CDialogOptionBase>(mode, values, m_frame, m_direct);
        dialog->show();
        return dialog;
    }

    // Clicks the box itself: a check box takes clicks only on its mark and text.
    static void Click(QAbstractButton* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }

    // Clears the edit first, so the typed keys replace the stored text instead of joining it. An
    // empty text simply leaves the edit empty.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // The dialogs are locals of the test bodies, so these fakes are still alive while a dialog is
    // being destroyed.
    CFakeFoundationServices m_messages;
    CFakeUiServices m_ui;
    CFakeProofBookFrame m_frame;
    CFakeDirectSettings m_direct;
};

TEST_F(OptionsDialogTest, OkChecksLanguageOfficeAndTheChosenKindsUserPage)
{
    // One press of OK and what must follow. A null id leaves the stored one in place, while an
    // empty string is a real entry that clears the edit.
    struct Case {
        const char* name;
        int languageIndex;
        int officeIndex;
        const char* userIdA; // typed into page A when set
        const char* userIdB; // typed into page B when set
        std::vector<int> numbers;
        const char* text; // a formatted message shown, when one is expected
        bool accepted;
    };
    // OK stops at the first failure: with both placeholders chosen only 5005 appears, not 5006
    // too. The pairs for each kind put a bad id first into the page that counts and then into the
    // other one. "Q1" lacks the prefix XY, so it is refused for office T, yet does no harm for S,
    // whose kind uses page B.
    const Case cases[] = {
        {"both placeholders", 0, OFFICE_NONE, nullptr, nullptr, {5005}, nullptr, false},
        {"office placeholder", 1, OFFICE_NONE, nullptr, nullptr, {5006}, nullptr, false},
        {"kind 0 checks page A's prefix", 1, OFFICE_T, "Q1", nullptr, {}, "6010 XY", false},
        {"kind 0 leaves page B", 1, OFFICE_T, nullptr, "", {}, nullptr, true},
        {"kind 1 checks page B", 1, OFFICE_S, nullptr, "", {6007}, nullptr, false},
        {"kind 1 leaves page A", 1, OFFICE_S, "Q1", nullptr, {}, nullptr, true},
        {"stored choice", 1, OFFICE_T, nullptr, nullptr, {}, nullptr, true},
    };
    for (const Case& c : cases) {
        // The fakes live as long as the whole test, so messages and settings of the previous case
        // must be dropped here. Otherwise an accepted case would leave its values behind and a
        // later refused one would seem to have written them.
        m_ui.m_shown.clear();
        m_ui.m_texts.clear();
        m_direct = CFakeDirectSettings();
        auto dialog = Shown(0, Values());
        dialog->m_pageLanguage->m_cmbLanguage->setCurrentIndex(c.languageIndex);
        // The office is set after the language and before OK, because its kind decides which user
        // page OK checks.
        dialog->m_pageLanguage->m_cmbOffice->setCurrentIndex(c.officeIndex);
        if (c.userIdA)
            Type(dialog->m_pageUserInfoA->m_editUserId, c.userIdA);
        if (c.userIdB)
            Type(dialog->m_pageUserInfoB->m_editUserId, c.userIdB);
        QTest::mouseClick(dialog->m_btnOk, Qt::LeftButton);

        EXPECT_EQ(m_ui.ShownNumbers(), c.numbers) << c.name;
        EXPECT_EQ(m_ui.m_texts, c.text ? QStringList{c.text} : QStringList{}) << c.name;
        // A refused OK must leave the dialog open for correction, so visibility and result code
        // are checked together. Rejected is also the result of a dialog that has not finished, and
        // alone it would not show that the dialog stayed open.
        EXPECT_EQ(dialog->isVisible(), !c.accepted) << c.name;
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted) << c.name;
        // The two direct settings follow only a passed OK.
        EXPECT_EQ(m_direct.saveStyle.has_value(), c.accepted) << c.name;
        EXPECT_EQ(m_direct.referenceFolder.has_value(), c.accepted) << c.name;
        if (c.accepted) {
            const TQVXOptionResult& result = dialog->GetResult();
            EXPECT_EQ(result.language.id, "EN") << c.name;
            EXPECT_EQ(result.office.id, c.officeIndex == OFFICE_T ? "T" : "S") << c.name;
            EXPECT_TRUE(result.charset) << c.name;
        }
    }
}

TEST_F(OptionsDialogTest, UnloadableListsLetOkTakeTheStoredChoice)
{
    // The file is removed after SetUp wrote it and before the dialog is built, so the language
    // list still has its definition and only the offices fail.
    QFile::remove(DefinitionFolder() + "/office.xml");
    TQVXOptionDialogValues values = Values();
    // Stored unit 3 selects index 2 in the unit list. The later choice of index 3 therefore
    // differs from both the stored entry and an empty selection, and the final 3 can only come
    // from the control.
    values.display.rulerUnit = 3;
    auto dialog = Shown(0, values);
    ASSERT_TRUE(dialog->m_pageLanguage->IsLoadFailed());
    // The language page and the ruler page each tell of the missing file.
    ASSERT_EQ(m_ui.m_texts.size(), 2);
    EXPECT_TRUE(m_ui.m_texts[1].startsWith("5007 " + DefinitionFolder() + "/office.xml"));
    // -1 stands for no default unit. It follows from the office file being unreadable, even though
    // the stored office record carries a unit.
    EXPECT_EQ(dialog->m_pageRuler->GetDefaultUnit(), -1);
    // Without the office's unit, restore defaults leaves the unit list alone.
    dialog->m_pageRuler->m_cmbUnit->setCurrentIndex(3);
    dialog->m_pageRuler->OnRestoreDefaults();
    EXPECT_EQ(dialog->m_pageRuler->m_cmbUnit->currentIndex(), 3);

    m_ui.m_texts.clear();
    // The texts shown while the pages loaded were cleared just above, so anything recorded now
    // would come from OK itself. With failed lists OK does not ask for a choice, although none can
    // be made.
    QTest::mouseClick(dialog->m_btnOk, Qt::LeftButton);
    EXPECT_TRUE(m_ui.m_shown.isEmpty() && m_ui.m_texts.isEmpty());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const TQVXOptionResult& result = dialog->GetResult();
    EXPECT_EQ(result.language.id, "EN");
    EXPECT_EQ(result.language.charset, "/charset_en.xml");
    EXPECT_EQ(result.office.id, "T");
    EXPECT_EQ(result.office.userIdPrefix, "XY");
    EXPECT_EQ(result.userId, "XY1");
    // The stored record holds only the path of the character set, so with failed lists the result
    // carries that path but no loaded set.
    EXPECT_FALSE(result.charset);
    EXPECT_EQ(result.rulerUnitIndex, 3);
}

TEST_F(OptionsDialogTest, UserTabFollowsTheOfficeChosenInTheLanguagePage)
{
    // Mode 1 opens on the user tab as soon as the dialog runs.
    auto dialog = Shown(1, Values());
    // The start page is awaited, not checked at once, because the switch to it may happen only
    // when events are processed after show().
    ASSERT_TRUE(WaitUntil([&] { return dialog->m_pageUserInfoA->isVisible(); }));
    EXPECT_FALSE(dialog->m_pageLanguage->isVisible());
    // The pressed mark has to move together with the page: exactly one of these two tabs may carry
    // it.
    EXPECT_EQ(dialog->m_tabs[1]->m_nPressed, 1);
    EXPECT_EQ(dialog->m_tabs[0]->m_nPressed, 0);

    // What the user tab must show for an office: the page follows from its kind, the password edit
    // from whether it connects. The four offices cover each pairing of the two.
    struct Case {
        int office;
        bool pageA;
        bool pageB;
        bool password;
    };
    const Case cases[] = {
        {OFFICE_T, true, false, true},
        {OFFICE_K, true, false, false},
        {OFFICE_S, false, true, false},
        {OFFICE_C, false, true, true},
    };
    for (const Case& c : cases) {
        // The office is changed with the language page in front, and the user page is chosen on
        // the way back to tab 1. Running through all offices in one dialog shows that the page of
        // the previous office is hidden again, for example A when going from K to S.
        QTest::mouseClick(dialog->m_tabs[0], Qt::LeftButton);
        EXPECT_TRUE(dialog->m_pageLanguage->isVisible());
        dialog->m_pageLanguage->m_cmbOffice->setCurrentIndex(c.office);
        QTest::mouseClick(dialog->m_tabs[1], Qt::LeftButton);
        EXPECT_FALSE(dialog->m_pageLanguage->isVisible()) << c.office;
        EXPECT_EQ(dialog->m_pageUserInfoA->isVisible(), c.pageA) << c.office;
        EXPECT_EQ(dialog->m_pageUserInfoB->isVisible(), c.pageB) << c.office;
        // The password edit is taken from the page expected to be visible, since an edit in a
        // hidden page is never visible and would make the check say nothing.
        QLineEdit* password =
            c.pageA ? dialog->m_pageUserInfoA->m_editPassword : dialog->m_pageUserInfoB->m_editPassword;
        EXPECT_EQ(password->isVisible(), c.password) << c.office;
        EXPECT_EQ(dialog->m_tabs[1]->m_nPressed, 1);
    }
    // Any other tab hides both user pages.
    QTest::mouseClick(dialog->m_tabs[3], Qt::LeftButton);
    EXPECT_TRUE(dialog->m_pageOperation->isVisible());
    EXPECT_FALSE(dialog->m_pageUserInfoB->isVisible());

    // A stored office of another kind, not in the list: an empty area.
    TQVXOptionDialogValues values = Values();
    // The id matches no entry, so the list falls back to the placeholder at index 0 and the kind
    // stays -1. Neither user page fits that kind, and the tab shows no page at all instead of
    // guessing one.
    values.system.office.id = "gone";
    values.system.office.type = -1;
    auto other = Shown(0, values);
    ASSERT_EQ(other->m_pageLanguage->m_cmbOffice->currentIndex(), 0);
    QTest::mouseClick(other->m_tabs[1], Qt::LeftButton);
    for (QWidget* page : std::initializer_list<QWidget*>{other->m_pageLanguage, other->m_pageUserInfoA,
                                                          other->m_pageUserInfoB, other->m_pageOperation,
                                                          other->m_pageRuler, other->m_pageShow})
        EXPECT_FALSE(page->isVisible());
}

TEST_F(OptionsDialogTest, TabsShareAFifthOrTakeTheWidestTextAtLeastFiftyPixels)
{
    // A fifth of 435 is 87, which caps the widest text: 200 and 88 both give 87. Below the cap the
    // text's own width counts, so 60 stays 60, and anything under 50, even 0, is raised to 50.
    const struct {
        int widest;
        int client;
        int width;
    } table[] = {{200, 435, 87}, {88, 435, 87}, {87, 435, 87}, {60, 435, 60}, {30, 435, 50}, {0, 435, 50}};
    for (const auto& row : table)
        EXPECT_EQ(CDialogOptionBase::TabWidth(row.widest, row.client), row.width) << row.widest;

    // Short texts: 50 pixels each, side by side, under a white band.
    auto dialog = Shown(0, Values());
    for (size_t i = 0; i < dialog->m_tabs.size(); ++i) {
        EXPECT_EQ(dialog->m_tabs[i]->geometry(), QRect(int(i) * 50, 0, 50, CDialogOptionBase::kTabHeight)) << i;
        EXPECT_FALSE(dialog->m_tabs[i]->m_hIconNormal.isNull()) << i;
    }
    EXPECT_EQ(dialog->m_tabs[0]->m_strCaption, "Lang");
    EXPECT_EQ(dialog->m_tabs[2]->m_strCaption, "Ruler");
    EXPECT_EQ(dialog->m_pageShow->geometry(),
              QRect(0, CDialogOptionBase::kPageTop, dialog->width(), CDialogOptionBase::kPageHeight));
    // In a QDialog a push button is an auto-default button unless told otherwise, and Enter would
    // then press it. Both flags have to be off for Enter in a page to do nothing.
    EXPECT_FALSE(dialog->m_btnOk->isDefault() || dialog->m_btnOk->autoDefault());
    EXPECT_FALSE(dialog->m_btnCancel->isDefault() || dialog->m_btnCancel->autoDefault());

    // A text wider than a fifth of the client: a fifth each.
    m_messages.m_messages.insert(kMsgOptionsGuides, QString(60, QLatin1Char('W')));
    auto wide = Shown(0, Values());
    // Integer division drops the remainder, so up to four pixels at the right edge belong to no
    // tab. Positions are multiples of this rounded width, which keeps the tabs touching one
    // another.
    const int fifth = wide->width() / 5;
    for (size_t i = 0; i < wide->m_tabs.size(); ++i)
        EXPECT_EQ(wide->m_tabs[i]->geometry(), QRect(int(i) * fifth, 0, fifth, CDialogOptionBase::kTabHeight)) << i;
}

TEST_F(OptionsDialogTest, CaptionsThatFitATabAreNeverBroken)
{
    // The English captions: the widest sets the tabs' width and must not be
    // broken by the caption's own margins.
    const std::pair<int, const char*> captions[] = {
        {27002, "Language"}, {27003, "User"}, {27004, "Guides"}, {27005, "Operation"}, {27006, "Display"}};
    for (const auto& [number, text] : captions)
        m_messages.m_messages.insert(number, QString::fromLatin1(text));
    auto dialog = Shown(0, Values());
    // Measures with the tab's own caption font, since another font could give widths that break or
    // fit differently. FitCaption returning the caption unchanged means that no line break was put
    // in.
    const CFontTextWidthMeasurer measurer(dialog->m_tabs[0]->CaptionFont());
    for (CQVXIconTextBtn* tab : dialog->m_tabs)
        EXPECT_EQ(tab->FitCaption(measurer), tab->m_strCaption);
}

TEST_F(OptionsDialogTest, EnterInAPageDoesNothingAndEscapeCancels)
{
    CRegistry registry(GetRegistryFilePath());
    registry.SetInt("UserSetting\\FileSaveStyle", "StyleNum", 3);
    // The bytes are taken after the style has been written, so a later comparison finds any change
    // to the registry file, not just one to this value.
    const QByteArray stored = ReadTestFile(GetRegistryFilePath());
    TQVXOptionDialogValues values = Values();
    values.systemFilePath = WriteSystemFile("[SHOW]\r\nEXTENSION=0\r\n");
    // The stored flag is 1 and the system file says 0, so the box shows whether restore defaults
    // ran: still checked after Enter, unchecked after the click further down.
    values.options.showExtension = 1;

    auto dialog = Shown(0, values);
    dialog->activateWindow();
    QTest::mouseClick(dialog->m_tabs[4], Qt::LeftButton);
    CDialogOptionShow* show = dialog->m_pageShow;
    // The targets are a button, a check box and an edit on two different pages, since each kind of
    // control treats Enter in its own way. The restore button is the most telling one, because an
    // Enter that reached it as a click would uncheck the extension box.
    QWidget* const targets[] = {show->m_btnDefault, show->m_chkExtension, dialog->m_pageOperation->m_editCount,
                                dialog->m_pageUserInfoA->m_editUserId};
    for (QWidget* target : targets) {
        // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so
        // both have to be swallowed.
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
    }
    // Neither restore defaults nor OK was pressed.
    EXPECT_TRUE(show->m_chkExtension->isChecked());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(show->isVisible());

    // Restore defaults, then Escape in a page: cancelled, nothing written.
    QTest::mouseClick(show->m_btnDefault, Qt::LeftButton);
    EXPECT_FALSE(show->m_chkExtension->isChecked());
    QTest::keyClick(show->m_chkExtension, Qt::Key_Escape);
    // The closing is awaited because it need not be finished when the key event returns.
    ASSERT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(m_direct.saveStyle || m_direct.referenceFolder);
    EXPECT_EQ(ReadTestFile(GetRegistryFilePath()), stored);

    // Cancel likewise.
    auto again = Shown(0, values);
    QTest::mouseClick(again->m_btnCancel, Qt::LeftButton);
    EXPECT_EQ(again->result(), QDialog::Rejected);
    EXPECT_FALSE(m_direct.saveStyle || m_direct.referenceFolder);
}

TEST_F(OptionsDialogTest, ResultRecordComesFromTheControlsAsTheyStandAtOk)
{
    TQVXOptionDialogValues values = Values();
    values.referenceFolder = 0;
    values.options.fileSaveStyle = QVXSAVESTYLE_INSIDE;
    auto dialog = Shown(0, values);
    CDialogOptionRuler* ruler = dialog->m_pageRuler;
    CDialogOptionOperation* operation = dialog->m_pageOperation;
    CDialogOptionShow* show = dialog->m_pageShow;
    QTest::mouseClick(dialog->m_tabs[3], Qt::LeftButton);

    // Every flag set one way on the ruler and display pages, the other on the operation page.
    for (QCheckBox* box : {ruler->m_chkShowRuler, ruler->m_chkShowGuideLine, ruler->m_chkAbsorbGuide,
                           ruler->m_chkInversion, ruler->m_chkShowSmartGuide, ruler->m_chkShowPointer,
                           show->m_chkExtension, show->m_chkTrimArea, show->m_chkGiantWarning})
        box->setChecked(true);
    for (QCheckBox* box : {operation->m_chkResize, operation->m_chkAutoRelocation, operation->m_chkAddMovable})
        box->setChecked(false);
    // This switch is clicked, not set, because setChecked does not emit clicked(), and enabling
    // the sub-options belongs to the user's click. The sub-options are set only afterwards, since
    // a change of the switch may clear them.
    Click(operation->m_chkBoxSelectType);
    ASSERT_TRUE(operation->m_chkBoxSelectType->isChecked());
    operation->m_chkOrgLinkage->setChecked(true);
    operation->m_chkIncludeSquare->setChecked(true);
    ruler->m_cmbUnit->setCurrentIndex(2);
    // The edit never loses focus explicitly here, so 42 has to be read from its text when OK is
    // pressed.
    operation->m_editCount->setText("42");
    operation->m_cmbSaveStyle->setCurrentIndex(2);
    operation->m_chkReferenceFolder->setChecked(true);

    QTest::mouseClick(dialog->m_tabs[2], Qt::LeftButton);
    // The fake picker answers with whatever is set at the moment of the click. The choice is
    // therefore changed between the two buttons, and two different colours would reveal a mix-up
    // of guide and smart guide.
    m_ui.pickerConfirms = true;
    m_ui.pickerChoice = 0x123456;
    QTest::mouseClick(ruler->m_btnGuideColor, Qt::LeftButton);
    m_ui.pickerChoice = 0x654321;
    QTest::mouseClick(ruler->m_btnSmartColor, Qt::LeftButton);

    QTest::mouseClick(dialog->m_btnOk, Qt::LeftButton);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const TQVXOptionResult& r = dialog->GetResult();
    // The fields have different integer types, and widening them to long long lets one table
    // compare flags, counts and colours. The name tells which row failed.
    const struct {
        const char* name;
        long long actual;
        long long expected;
    } fields[] = {
        {"show ruler", r.showRuler, 1},         {"show guide lines", r.showGuideLine, 1},
        {"snap", r.absorbGuide, 1},              {"invert", r.guidelineInversion, 1},
        {"smart guides", r.showSmartGuide, 1},   {"pointer marks", r.showPointer, 1},
        {"resize", r.resize, 0},                 {"re-placement", r.autoRelocation, 0},
        {"box fixing", r.addMovable, 0},         {"narrowing", r.boxSelectType, 1},
        {"image count", r.orgLinkage, 1},        {"aspect ratio", r.aspectRatio, 0},
        {"squares", r.includeSquare, 1},         {"extensions", r.showExtension, 1},
        {"trim area", r.showTrimArea, 1},        {"giant warning", r.showGiantImageWarning, 1},
        {"ruler index", r.rulerUnitIndex, 2},    {"windows", r.limitNum, 42},
        {"guide colour", r.guidelineColor, 0x123456}, {"smart colour", r.smartGuideColor, 0x654321},
    };
    for (const auto& field : fields)
        EXPECT_EQ(field.actual, field.expected) << field.name;
    // Index 2 of the save style list stands for style 3, so a result of 2 would mean the list
    // index was passed on without being mapped.
    EXPECT_EQ(m_direct.saveStyle, 3);
    EXPECT_EQ(m_direct.referenceFolder, 1);
}

TEST_F(OptionsDialogTest, DisplayPageChecksOnlyExactlyOneAndRestoresFromTheSystemFile)
{
    // 2 stands for any value that is neither 0 nor 1. It must show as unchecked and come back as
    // 0, so a stored 2 is not carried through the page.
    const int flags[] = {0, 1, 2};
    for (int flag : flags) {
        TQVXOptionDialogValues values = Values();
        values.options.showExtension = flag;
        values.display.showTrimArea = flag;
        values.options.giantImageWarning = flag;
        CDialogOptionShow page(values);
        page.OnInitDialog();
        for (const QCheckBox* box : {page.m_chkExtension, page.m_chkTrimArea, page.m_chkGiantWarning})
            EXPECT_EQ(box->isChecked(), flag == 1) << flag;
        TQVXOptionResult result;
        page.ReadResult(&result);
        EXPECT_EQ(result.showExtension, flag == 1 ? 1 : 0);
        EXPECT_EQ(result.showTrimArea, flag == 1 ? 1 : 0);
        EXPECT_EQ(result.showGiantImageWarning, flag == 1 ? 1 : 0);
    }

    TQVXOptionDialogValues values = Values();
    values.options.showExtension = 0;
    values.display.showTrimArea = 0;
    values.options.giantImageWarning = 0;
    // The file exists but has no SHOW section. All three boxes start unchecked, so finding them
    // checked proves that an absent key counts as on.
    values.systemFilePath = WriteSystemFile("[BOX]\r\nMOVABLE=1\r\n");
    CDialogOptionShow page(values);
    page.OnInitDialog();
    page.OnRestoreDefaults();
    for (const QCheckBox* box : {page.m_chkExtension, page.m_chkTrimArea, page.m_chkGiantWarning})
        EXPECT_TRUE(box->isChecked());

    // Once a key is present its value decides by the same rule as a stored flag: only 1 checks the
    // box, while 2 and 0 both uncheck it.
    values.systemFilePath = WriteSystemFile("[SHOW]\r\nEXTENSION=1\r\nTRIM_AREA=2\r\nGIANT_IMAGE_WARNING=0\r\n");
    CDialogOptionShow stored(values);
    stored.OnInitDialog();
    stored.OnRestoreDefaults();
    EXPECT_TRUE(stored.m_chkExtension->isChecked());
    EXPECT_FALSE(stored.m_chkTrimArea->isChecked());
    EXPECT_FALSE(stored.m_chkGiantWarning->isChecked());
}

TEST_F(OptionsDialogTest, OperationWindowCountIsClampedWhereverItIsRead)
{
    CDialogOptionOperation page(Values(), m_frame);
    ASSERT_TRUE(page.OnInitDialog());
    EXPECT_EQ(page.m_editCount->text(), "6");
    // The text is read as a leading number and held to the range 1 to 99: "12x" gives 12, " 7"
    // gives 7 and "150" gives 99. Text without a number counts as the lowest value, so "abc" gives
    // 1, just as "0" and "-3" do.
    const struct {
        const char* typed;
        const char* shown;
    } table[] = {{"150", "99"}, {"0", "1"}, {"abc", "1"}, {"12x", "12"}, {" 7", "7"}, {"-3", "1"}};
    for (const auto& row : table) {
        page.m_editCount->setText(row.typed);
        // Leaving the edit is what rewrites its text. The event is sent directly, so the check
        // does not depend on the window really having the keyboard focus.
        QFocusEvent leave(QEvent::FocusOut);
        QCoreApplication::sendEvent(page.m_editCount, &leave);
        EXPECT_EQ(page.m_editCount->text(), row.shown) << row.typed;
        EXPECT_EQ(page.GetWindowCount(), page.m_editCount->text().toInt()) << row.typed;
    }
    // The arrows stop at the range's ends.
    page.m_editCount->setText("99");
    // The focus event lets the page take over the 99 before the arrows are used. A step up from
    // there changes nothing and a step down gives 98.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(page.m_editCount, &leave);
    page.OnDeltaPos(1);
    EXPECT_EQ(page.m_editCount->text(), "99");
    page.OnDeltaPos(-1);
    EXPECT_EQ(page.m_editCount->text(), "98");

    // OK while the edit still holds a number above the range.
    page.m_editCount->setText("150");
    // No focus event comes before this read, so ReadResult has to apply the range itself: 150 in
    // the edit becomes 99 in the result.
    TQVXOptionResult result;
    page.ReadResult(&result);
    EXPECT_EQ(result.limitNum, 99);
}

TEST_F(OptionsDialogTest, OperationSaveStyleMapsBothWaysAndLocksWithABook)
{
    // The list order differs from the stored numbers: style 4 is at index 1 and style 2 at index
    // 3. Unknown numbers such as 7 and 0 fall back to the first entry, so the list is never
    // without a selection.
    const struct {
        int stored;
        int index;
    } shown[] = {{1, 0}, {4, 1}, {3, 2}, {2, 3}, {7, 0}, {0, 0}};
    for (const auto& row : shown) {
        TQVXOptionDialogValues values = Values();
        values.options.fileSaveStyle = row.stored;
        CDialogOptionOperation page(values, m_frame);
        ASSERT_TRUE(page.OnInitDialog());
        EXPECT_EQ(page.m_cmbSaveStyle->currentIndex(), row.index) << row.stored;
        EXPECT_TRUE(page.m_cmbSaveStyle->isEnabled());
    }
    // The reverse of the table above, indexed by list position. Both must change together, or a
    // style would turn into another one merely by opening the dialog and pressing OK.
    const int storedBack[] = {1, 4, 3, 2};
    for (int index = 0; index < 4; ++index) {
        CDialogOptionOperation page(Values(), m_frame);
        page.OnInitDialog();
        page.m_cmbSaveStyle->setCurrentIndex(index);
        CFakeDirectSettings direct;
        page.WriteDirectSettings(direct);
        EXPECT_EQ(direct.saveStyle, storedBack[index]) << index;
    }
    // -1 is the index of a combo box without a selection. It maps to 0, which is none of the four
    // styles in the list.
    EXPECT_EQ(CDialogOptionOperation::SaveStyleOfIndex(-1), 0);

    CProject book;
    // The frame only holds a pointer to this local book, so it is set back to null further down,
    // before the book goes out of scope.
    m_frame.activeProject = &book;
    CDialogOptionOperation locked(Values(), m_frame);
    locked.OnInitDialog();
    EXPECT_FALSE(locked.m_cmbSaveStyle->isEnabled());
    // The language page locks its lists too.
    auto dialog = Shown(0, Values());
    EXPECT_FALSE(dialog->m_pageLanguage->m_cmbOffice->isEnabled());
    EXPECT_FALSE(dialog->m_pageOperation->m_cmbSaveStyle->isEnabled());

    // Without a main window the page shows no values.
    m_frame.activeProject = nullptr;
    m_frame.mainWindow = false;
    TQVXOptionDialogValues values = Values();
    // Both values would check a box if they were shown, so unchecked boxes prove that the page
    // stopped before filling its controls. The empty save style list shows the same.
    values.options.imageResizing = true;
    values.referenceFolder = 1;
    CDialogOptionOperation empty(values, m_frame);
    EXPECT_FALSE(empty.OnInitDialog());
    EXPECT_FALSE(empty.m_chkResize->isChecked());
    EXPECT_FALSE(empty.m_chkReferenceFolder->isChecked());
    EXPECT_EQ(empty.m_cmbSaveStyle->count(), 0);
}

TEST_F(OptionsDialogTest, OperationBoxOptionsFollowTheirSwitchesAndRestore)
{
    TQVXOptionDialogValues values = Values();
    values.options.boxMovable = true;
    // Narrowing off: the sub-options cleared and disabled; box fixing still shown.
    m_frame.boxOptions = {1, 0, 1, 1, 1};
    CDialogOptionOperation off(values, m_frame);
    off.OnInitDialog();
    EXPECT_TRUE(off.m_chkAddMovable->isChecked());
    for (const QCheckBox* box : {off.m_chkOrgLinkage, off.m_chkAspectRatio, off.m_chkIncludeSquare}) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->isEnabled());
    }

    m_frame.boxOptions = {1, 1, 1, 0, 1};
    CDialogOptionOperation page(values, m_frame);
    page.OnInitDialog();
    page.show();
    EXPECT_TRUE(page.m_chkOrgLinkage->isChecked() && page.m_chkIncludeSquare->isChecked());
    // 1278 on: 1279 cleared and disabled; off again: enabled, still clear.
    Click(page.m_chkAspectRatio);
    EXPECT_FALSE(page.m_chkIncludeSquare->isChecked());
    EXPECT_FALSE(page.m_chkIncludeSquare->isEnabled());
    Click(page.m_chkAspectRatio);
    EXPECT_TRUE(page.m_chkIncludeSquare->isEnabled());
    EXPECT_FALSE(page.m_chkIncludeSquare->isChecked());
    // 1252 off clears and disables its three; on again enables them.
    page.m_chkIncludeSquare->setChecked(true);
    Click(page.m_chkBoxSelectType);
    for (const QCheckBox* box : {page.m_chkOrgLinkage, page.m_chkAspectRatio, page.m_chkIncludeSquare}) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->isEnabled());
    }
    Click(page.m_chkBoxSelectType);
    for (const QCheckBox* box : {page.m_chkOrgLinkage, page.m_chkAspectRatio, page.m_chkIncludeSquare})
        EXPECT_TRUE(box->isEnabled());

    // Restore with BOXSELECTTYPE 0 unchecks 1252 and leaves its sub-options;
    // without LIMIT_NUM the count is 6.
    TQVXOptionDialogValues restoreValues = values;
    restoreValues.systemFilePath = WriteSystemFile("[BOX]\r\nBOXSELECTTYPE=0\r\nMOVABLE=1\r\nAUTORELOCATION=0\r\n");
    CDialogOptionOperation restored(restoreValues, m_frame);
    restored.OnInitDialog();
    // These controls are moved away from what restore should produce, so each check below shows a
    // real change. The linkage and squares boxes are the exception: they must survive, because a
    // BOXSELECTTYPE of 0 leaves them alone.
    restored.m_chkOrgLinkage->setChecked(true);
    restored.m_chkIncludeSquare->setChecked(true);
    restored.m_chkResize->setChecked(false);
    restored.m_editCount->setText("30");
    restored.m_chkReferenceFolder->setChecked(true);
    restored.m_cmbSaveStyle->setCurrentIndex(3);
    restored.OnRestoreDefaults();
    EXPECT_FALSE(restored.m_chkBoxSelectType->isChecked());
    EXPECT_TRUE(restored.m_chkOrgLinkage->isChecked());
    EXPECT_FALSE(restored.m_chkAspectRatio->isChecked());
    EXPECT_TRUE(restored.m_chkIncludeSquare->isChecked());
    EXPECT_TRUE(restored.m_chkAddMovable->isChecked());
    EXPECT_FALSE(restored.m_chkAutoRelocation->isChecked());
    // RESIZE has no key in this file, and the box still ends up checked, so an absent key means on
    // here. The absent window count likewise gives 6, not the 30 typed before.
    EXPECT_TRUE(restored.m_chkResize->isChecked());
    EXPECT_EQ(restored.m_editCount->text(), "6");
    EXPECT_EQ(restored.m_cmbSaveStyle->currentIndex(), 0);
    EXPECT_FALSE(restored.m_chkReferenceFolder->isChecked());

    // The four narrowing keys are read from BOX; aspect ratio wins over squares.
    const struct {
        const char* keys;
        bool linkage, aspect, squares, squaresEnabled;
    } table[] = {
        {"ORGLINKAGE=1\r\nINCLUDESQUARE=1\r\n", true, false, true, true},
        {"ASPECTRATIO=1\r\nINCLUDESQUARE=1\r\n", false, true, false, false},
        {"", false, false, false, true},
    };
    for (const auto& row : table) {
        restoreValues.systemFilePath = WriteSystemFile(QByteArray("[BOX]\r\nBOXSELECTTYPE=1\r\n") + row.keys +
                                                       "[DOC_WND_LIMIT]\r\nLIMIT_NUM=150\r\n");
        // The frame's own values are emptied, so every checked box below must come from the file.
        // LIMIT_NUM is 150 in each row and shows that the range also applies to restored counts,
        // giving 99.
        m_frame.boxOptions = {};
        CDialogOptionOperation narrowed(restoreValues, m_frame);
        narrowed.OnInitDialog();
        narrowed.OnRestoreDefaults();
        EXPECT_TRUE(narrowed.m_chkBoxSelectType->isChecked()) << row.keys;
        EXPECT_EQ(narrowed.m_chkOrgLinkage->isChecked(), row.linkage) << row.keys;
        EXPECT_EQ(narrowed.m_chkAspectRatio->isChecked(), row.aspect) << row.keys;
        EXPECT_EQ(narrowed.m_chkIncludeSquare->isChecked(), row.squares) << row.keys;
        EXPECT_EQ(narrowed.m_chkIncludeSquare->isEnabled(), row.squaresEnabled) << row.keys;
        EXPECT_TRUE(narrowed.m_chkOrgLinkage->isEnabled() && narrowed.m_chkAspectRatio->isEnabled()) << row.keys;
        EXPECT_EQ(narrowed.m_editCount->text(), "99") << row.keys;
    }
}

TEST_F(OptionsDialogTest, RulerUnitListShowsTheStoredUnitAndHandsOnItsIndex)
{
    // Maps stored units to list positions, for example unit 2 to the first entry and unit 5 to the
    // last. Units 4 and 0 have no entry: the list then has no selection, and the result carries -1
    // instead of some other unit's index.
    const struct {
        int unit;
        int index;
    } table[] = {{2, 0}, {1, 1}, {3, 2}, {5, 3}, {4, -1}, {0, -1}};
    for (const auto& row : table) {
        TQVXOptionDialogValues values = Values();
        values.display.rulerUnit = row.unit;
        CDialogOptionRuler page(values, m_frame);
        page.OnInitDialog();
        EXPECT_EQ(page.m_cmbUnit->currentIndex(), row.index) << row.unit;
        TQVXOptionResult result;
        page.ReadResult(&result);
        EXPECT_EQ(result.rulerUnitIndex, row.index) << row.unit;
    }
}

TEST_F(OptionsDialogTest, RulerSwitchesEnableTheirControls)
{
    TQVXOptionDialogValues values = Values();
    values.display.showRuler = 0;
    values.display.showGuideLine = 0;
    values.display.showSmartGuide = 0;
    CDialogOptionRuler page(values, m_frame);
    page.OnInitDialog();
    page.show();
    // A switch and the controls that can be used only while it is on.
    struct Rule {
        QCheckBox* sw;
        std::vector<QWidget*> controls;
    };
    const Rule rules[] = {
        {page.m_chkShowRuler, {page.m_wndUnitLabel, page.m_cmbUnit}},
        {page.m_chkShowGuideLine,
         {page.m_chkAbsorbGuide, page.m_wndGuideColorLabel, page.m_btnGuideColor, page.m_chkInversion}},
        {page.m_chkShowSmartGuide, {page.m_btnSmartColor, page.m_chkShowPointer}},
    };
    for (const Rule& rule : rules) {
        // All three switches are stored as off, so the controls must be disabled straight after
        // OnInitDialog, before any click. The two clicks that follow then check both directions.
        for (QWidget* control : rule.controls)
            EXPECT_FALSE(control->isEnabled()) << rule.sw->objectName().toStdString();
        Click(rule.sw);
        for (QWidget* control : rule.controls)
            EXPECT_TRUE(control->isEnabled());
        Click(rule.sw);
        for (QWidget* control : rule.controls)
            EXPECT_FALSE(control->isEnabled());
    }
}

TEST_F(OptionsDialogTest, RulerRestoreTakesTheFileTheOfficeUnitAndTheDefaults)
{
    TQVXOptionDialogValues values = Values();
    // Only the id changes, and the record's own unit stays 1. The default unit 2 below therefore
    // has to be looked up in the office file under S, and restoring selects index 0, the entry for
    // unit 2.
    values.system.office.id = "S"; // inch in the office file
    values.display.showRuler = 0;
    values.display.showGuideLine = 0;
    values.display.absorbGuide = 0;
    values.display.guidelineInversion = 0;
    values.display.showSmartGuide = 0;
    values.display.showPointer = 0;
    values.display.guidelineColor = 0x111111;
    values.display.smartGuideColor = 0x222222;
    values.display.rulerUnit = 3;
    // This file has a SHOW key, but in a section the page does not read. Everything then falls
    // back to the defaults, and the values above are all set to differ from them.
    values.systemFilePath = WriteSystemFile("[OTHER]\r\nSHOW=0\r\n");
    CDialogOptionRuler page(values, m_frame);
    page.OnInitDialog();
    EXPECT_EQ(page.GetDefaultUnit(), 2);
    page.OnRestoreDefaults();
    for (const QCheckBox* box : {page.m_chkShowRuler, page.m_chkShowGuideLine, page.m_chkAbsorbGuide,
                                 page.m_chkInversion, page.m_chkShowSmartGuide, page.m_chkShowPointer})
        EXPECT_TRUE(box->isChecked());
    // Restoring has to update the enabled state along with the check marks, since the switches
    // were off and had disabled these controls.
    EXPECT_TRUE(page.m_cmbUnit->isEnabled() && page.m_btnGuideColor->isEnabled() && page.m_btnSmartColor->isEnabled());
    EXPECT_EQ(page.m_cmbUnit->currentIndex(), 0);
    TQVXOptionResult result;
    page.ReadResult(&result);
    EXPECT_EQ(result.guidelineColor, 0xFF0000u);
    EXPECT_EQ(result.smartGuideColor, 0x8C00ECu);

    // Values from the file: colours from the low bytes, flags only at exactly 1.
    values.systemFilePath = WriteSystemFile("[RULER_OPTION]\r\nSHOW=2\r\n"
                                            "[GUIDE_LINE_OPTION]\r\nSHOW=1\r\nABSORB=0\r\nCOLOR_R=257\r\n"
                                            "COLOR_G=2\r\nCOLOR_B=3\r\nTURN_OVER=0\r\n"
                                            "[SMART_GUIDE]\r\nSHOW=0\r\nSHOW_POINTER=1\r\nCOLOR_R=16\r\n");
    CDialogOptionRuler filed(values, m_frame);
    filed.OnInitDialog();
    filed.OnRestoreDefaults();
    EXPECT_FALSE(filed.m_chkShowRuler->isChecked());
    EXPECT_FALSE(filed.m_cmbUnit->isEnabled());
    EXPECT_TRUE(filed.m_chkShowGuideLine->isChecked());
    EXPECT_FALSE(filed.m_chkAbsorbGuide->isChecked());
    EXPECT_FALSE(filed.m_chkInversion->isChecked());
    EXPECT_FALSE(filed.m_chkShowSmartGuide->isChecked());
    EXPECT_FALSE(filed.m_btnSmartColor->isEnabled());
    // The pointer box takes its value from the file although its switch is restored to off. Being
    // disabled does not clear it, unlike the sub-options on the operation page.
    EXPECT_TRUE(filed.m_chkShowPointer->isChecked());
    // Red is the lowest byte and blue the highest. COLOR_R of 257 keeps only its low byte, 1, so
    // with green 2 and blue 3 the colour is 0x030201.
    EXPECT_EQ(filed.GetGuideLineColor(), 0x030201u);
    // Only red is given for the smart guide, and the other parts come from the default 0x8C00EC.
    // Replacing its lowest byte with 16, or 0x10, gives 0x8C0010.
    EXPECT_EQ(filed.GetSmartGuideColor(), 0x8C0010u);
}

TEST_F(OptionsDialogTest, ColourButtonsShowTheBookColourForTheDisplayAndKeepThePickedOne)
{
    const QString srgb = FixturePath("srgb.icc");
    const QString wide = FixturePath("wide.icc");
    ASSERT_TRUE(WriteSrgbProfile(srgb));
    ASSERT_TRUE(WriteWideRgbProfile(wide));
    TQVXOptionDialogValues values = Values();
    values.srgbProfile = srgb;
    // No file is written under this name, so the display side has no profile of its own and sRGB
    // is used for it.
    values.monitorProfile = FixturePath("missing-monitor.icc");
    values.display.guidelineColor = 0x204080;
    values.display.smartGuideColor = 0x80C040;

    // Without a book both sides are sRGB: the colour as it is.
    CDialogOptionRuler plain(values, m_frame);
    plain.OnInitDialog();
    // The mask keeps the three colour bytes, so whatever the button holds in the top byte does not
    // matter for the comparison.
    EXPECT_EQ(plain.m_btnGuideColor->GetColor() & 0xFFFFFFu, 0x204080u);

    // Now the book's colours are in the wide profile while the display side remains sRGB, so a
    // shown colour must differ from the stored one. The page is built after this line, because it
    // reads the profile from the frame.
    m_frame.colorSpaceProfile = wide;
    CDialogOptionRuler page(values, m_frame);
    page.OnInitDialog();
    page.show();
    EXPECT_NE(page.m_btnGuideColor->GetColor() & 0xFFFFFFu, 0x204080u);
    EXPECT_NE(page.m_btnSmartColor->GetColor() & 0xFFFFFFu, 0x80C040u);
    // A button holds two colours: the one it paints, converted for the display, and the book
    // colour for the picker and the result. Mixing them up would convert the colour again each
    // time the dialog is used.
    EXPECT_EQ(page.m_btnGuideColor->GetPickerColor(), 0x204080u);

    m_ui.pickerConfirms = true;
    // The choice equals the stored smart guide colour. After the pick both buttons hold the same
    // book colour, so their converted colours must be equal too, which shows that a picked colour
    // is converted just like a stored one.
    m_ui.pickerChoice = 0x80C040;
    QTest::mouseClick(page.m_btnGuideColor, Qt::LeftButton);
    // This must stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(m_ui.pickerInitial.size(), 1u);
    EXPECT_EQ(m_ui.pickerInitial[0], 0x204080u);
    EXPECT_EQ(page.m_btnGuideColor->GetColor(), page.m_btnSmartColor->GetColor());
    EXPECT_NE(page.m_btnGuideColor->GetColor() & 0xFFFFFFu, 0x80C040u);
    TQVXOptionResult result;
    page.ReadResult(&result);
    EXPECT_EQ(result.guidelineColor, 0x80C040u);
    EXPECT_EQ(result.smartGuideColor, 0x80C040u);

    // A cancelled picker keeps the colour.
    m_ui.pickerConfirms = false;
    QTest::mouseClick(page.m_btnSmartColor, Qt::LeftButton);
    // The picker did open, and it started from the book colour, not from the converted one on the
    // button. That tells a cancelled pick apart from a click that had no effect.
    EXPECT_EQ(m_ui.pickerInitial.back(), 0x80C040u);
    page.ReadResult(&result);
    EXPECT_EQ(result.smartGuideColor, 0x80C040u);
}

} // namespace
