/*
 * Opens the automatic-layout option dialog on a temporary registry file and a system file, edits
 * its fields and checks what it shows, stores and returns. A system file supplies the defaults,
 * the registry file receives the accepted values, and a second dialog on the same paths shows what
 * survives a closing. Warnings go to a fake UI service, so the tests compare their numbers and no
 * message box blocks them. The last tests leave the dialog out and check where the sample picture
 * places its caption.
 */
#include "autolayout/CQVXAutoOptionDlg.h"
#include "autolayout/CQVXAutoOptionSampleWnd.h"
#include "foundation/ProgramMessages.h"
#include "platform/Registry.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"
#include "ui/CQVXColorButton.h"
#include "ui/CQVXFontComboBoxEx.h"
#include "ui/CQVXIconButton.h"
#include "foundation/FoundationServices.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Accepted values are stored under this key, so a test can show that a refused or cancelled dialog
// stored nothing by finding the key absent.
const QString kAutoOptionDlgKey = QStringLiteral("UserSetting\\AutoLayout");

class AutoOptionDlgTest : public ::testing::Test {
protected:
    // Runs before each test in a fresh directory with no registry file, so a dialog's first
    // opening falls back on the system file.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_messages.m_messages = {{29138, QStringLiteral("Auto")}, {29139, QStringLiteral("None")},
                                 {29127, QStringLiteral("File name")}, {29126, QStringLiteral("No caption")},
                                 {29128, QStringLiteral("File name+ext")}, {29129, QStringLiteral("Number")}};
        // CAPTION_FONT_SIZE is a place in the size list, not a size: entry 0 is the automatic one,
        // 1 is 8 and 2 is 10. Colour parts left out here count as 0, which turns
        // KEY_LINE_COLOR_R=5 into RGB(5, 0, 0). The file closes when this function returns, so its
        // text is complete before a dialog reads it.
        QFile system(SystemPath());
        ASSERT_TRUE(system.open(QIODevice::WriteOnly));
        system.write("[AUTO_LAYOUT]\nCAPTION_TYPE=3\nCAPTION_SEQUENCE_START=1\nCAPTION_SEQUENCE_FORMAT=No.#\n"
                     "CAPTION_FONT_SIZE=2\nKEY_LINE_SIZE=1\nKEY_LINE_COLOR_R=5\nBACK_COLOR_G=7\n"
                     "[FONTSIZE]\nFONTSIZECNT=3\nFONTSIZE0=8\nFONTSIZE1=10\nFONTSIZE2=12\n");
    }
    QString RegistryPath() const { return m_dir.filePath(QStringLiteral("registry.ini")); }
    QString SystemPath() const { return m_dir.filePath(QStringLiteral("system.qvx")); }
    // The sources have to be set before InitDialog, which fills the fields from them. The
    // measuring callback answers 24 whatever it is asked, so the automatic size does not depend on
    // the fonts of the machine.
    void Open(CQVXAutoOptionDlg& dialog)
    {
        dialog.SetSources(RegistryPath(), SystemPath(), [](const QString&, const QString&, int) { return 24; });
        dialog.InitDialog();
    }

    // The directory and its files are removed with the fixture. Dialogs are locals of the test
    // bodies, so they are gone before the fakes they point to.
    QTemporaryDir m_dir;
    CFakeFoundationServices m_messages;
    CFakeUiServices m_ui;
};

TEST_F(AutoOptionDlgTest, OpensOnTheDefaultsWithoutStoredValuesAndStoresThemOnOk)
{
    CQVXAutoOptionDlg dialog(&m_ui);
    Open(dialog);
    EXPECT_EQ(dialog.CaptionTypeList()->currentIndex(), 3);
    EXPECT_EQ(dialog.SequenceFormatEdit()->text(), QStringLiteral("No.#"));
    EXPECT_EQ(dialog.CaptionSizeCombo()->currentText(), QStringLiteral("10"));
    EXPECT_EQ(dialog.KeyLineSizeCombo()->currentText(), QStringLiteral("6"));
    // The # of the format gives way to the start number, so No.# with 1 becomes No.1.
    EXPECT_EQ(dialog.SampleCaption(), QStringLiteral("No.1"));
    EXPECT_TRUE(dialog.SequenceStartEdit()->isEnabled());
    // The hint beside the format shows its icon and explains the format.
    ASSERT_NE(dialog.FormatHint(), nullptr);
    EXPECT_FALSE(dialog.FormatHint()->m_hIconNormal.isNull());
    // Equal cache keys mean both states share one picture, not two that look alike.
    EXPECT_EQ(dialog.FormatHint()->m_hIconHover.cacheKey(), dialog.FormatHint()->m_hIconNormal.cacheKey());
    EXPECT_EQ(dialog.FormatHint()->toolTip(), GetFoundationMessageText(kMsgAutoLayoutCaptionTip));

    // The start number may be typed in hexadecimal: 0x10 is returned as 16, while the registry
    // keeps the text as typed and the next dialog shows it again.
    dialog.SequenceStartEdit()->setText(QStringLiteral("0x10"));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.captionOption.sequenceStart, 16);
    EXPECT_EQ(dialog.captionOption.size, 10);
    EXPECT_TRUE(dialog.keyLineOn);
    EXPECT_EQ(dialog.keyLine.width, 6);
    EXPECT_EQ(dialog.keyLine.colour, RGB(5, 0, 0));
    EXPECT_EQ(dialog.backgroundColour, RGB(0, 7, 0));

    const CRegistry registry(RegistryPath());
    EXPECT_EQ(registry.GetString(kAutoOptionDlgKey, QStringLiteral("SeqStartNo"), QString()), QStringLiteral("0x10"));
    EXPECT_EQ(registry.GetString(kAutoOptionDlgKey, QStringLiteral("KeyLineSize"), QString()), QStringLiteral("6"));

    // The next opening starts from what was stored.
    CQVXAutoOptionDlg again(&m_ui);
    Open(again);
    EXPECT_EQ(again.SequenceStartEdit()->text(), QStringLiteral("0x10"));
}

TEST_F(AutoOptionDlgTest, RefusedFieldsGetTheirLastTextBackAndKeepTheDialogOpen)
{
    CQVXAutoOptionDlg dialog(&m_ui);
    Open(dialog);
    // Zero, negative numbers and plain words are all refused, and each time the field returns to
    // 1, the text it opened with.
    for (const char* text : {"0", "-1", "-5", "abc"}) {
        SCOPED_TRACE(text);
        dialog.SequenceStartEdit()->setText(QString::fromLatin1(text));
        EXPECT_FALSE(dialog.CheckSequenceStartField());
        EXPECT_EQ(dialog.SequenceStartEdit()->text(), QStringLiteral("1"));
    }
    dialog.SequenceFormatEdit()->setText(QStringLiteral("Page"));
    // The dialog must be visible first, or the check that OnOK leaves it open would fail for the
    // wrong reason.
    dialog.show();
    dialog.OnOK();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.SequenceFormatEdit()->text(), QStringLiteral("No.#"));
    // The start field was put back to 1 each time, so OnOK passes it and stops at the format,
    // which has no # for the number. That gives four warnings for the start and one for the
    // format.
    EXPECT_EQ(m_ui.ShownNumbers(), (std::vector<int>{29142, 29142, 29142, 29142, 29143}));
    // Each refusal belongs to the dialog, not to the window behind it.
    EXPECT_EQ(m_ui.askers, std::vector<QWidget*>(5, &dialog));
    EXPECT_FALSE(CRegistry(RegistryPath()).KeyExists(kAutoOptionDlgKey));
}

// Reads the system files from the source tree instead of the fixture's, so a change to their
// number format is caught here.
TEST_F(AutoOptionDlgTest, TheInstalledNumberFormatIsOneTheDialogTakes)
{
    for (const char* file : {"QVXSystem_EN.qvx", "QVXSystem_JA.qvx"}) {
        SCOPED_TRACE(file);
        CQVXAutoOptionDlg dialog(&m_ui);
        dialog.SetSources(RegistryPath(), QStringLiteral(QVX_SOURCE_DIR "/data/") + QLatin1String(file),
                          [](const QString&, const QString&, int) { return 24; });
        dialog.InitDialog();
        // Selects the numbered caption type explicitly, so the checks do not depend on the type
        // the file names.
        dialog.CaptionTypeList()->setCurrentIndex(3);
        EXPECT_TRUE(dialog.CheckSequenceStartField());
        EXPECT_TRUE(dialog.CheckSequenceFormatField()) << dialog.SequenceFormatEdit()->text().toStdString();
        // The sample equals the bare start number, so the installed format adds no text around it.
        EXPECT_EQ(dialog.SampleCaption(), dialog.SequenceStartEdit()->text());
    }
    EXPECT_TRUE(m_ui.ShownNumbers().empty());
}

TEST_F(AutoOptionDlgTest, SizesTypedAndConfirmedWithEnterAreClamped)
{
    CQVXAutoOptionDlg dialog(&m_ui);
    Open(dialog);
    // Text set this way picks no list entry, so OnOK itself has to read and limit it: 500 becomes
    // 400 and 150 becomes 100, in the registry as well as in the results.
    dialog.CaptionSizeCombo()->setEditText(QStringLiteral("500"));
    dialog.KeyLineSizeCombo()->setEditText(QStringLiteral("150"));
    dialog.OnOK();
    const CRegistry registry(RegistryPath());
    EXPECT_EQ(registry.GetString(kAutoOptionDlgKey, QStringLiteral("CaptionSize"), QString()), QStringLiteral("400"));
    EXPECT_EQ(registry.GetString(kAutoOptionDlgKey, QStringLiteral("KeyLineSize"), QString()), QStringLiteral("100"));
    EXPECT_EQ(dialog.captionOption.size, 400);
    EXPECT_EQ(dialog.keyLine.width, 100);

    // This dialog opens with the stored 400, and a typed 0 leaves that size in place.
    CQVXAutoOptionDlg zero(&m_ui);
    Open(zero);
    zero.CaptionSizeCombo()->setEditText(QStringLiteral("0"));
    zero.CheckCaptionSizeField();
    EXPECT_EQ(zero.CaptionSizeCombo()->currentText(), QStringLiteral("400"));
}

TEST_F(AutoOptionDlgTest, AutomaticSizeStoredWithItsValueCountsAsAutomatic)
{
    CQVXAutoOptionDlg dialog(&m_ui);
    Open(dialog);
    // Entry 0 is the automatic size. Its text gains the measured value, and OnOK returns that
    // value, 24, as the size.
    dialog.CaptionSizeCombo()->setCurrentIndex(0);
    dialog.ShowAutoCaptionSize();
    EXPECT_EQ(dialog.CaptionSizeCombo()->currentText(), QStringLiteral("Auto (24)"));
    // Entry 0 of this list means no key line, so it switches the line off instead of giving it a
    // width.
    dialog.KeyLineSizeCombo()->setCurrentIndex(0);
    dialog.OnOK();
    EXPECT_EQ(dialog.captionOption.size, 24);
    EXPECT_FALSE(dialog.keyLineOn);

    // The second dialog starts from the stored automatic entry and must arrive at 24 again,
    // without the entry being chosen anew.
    CQVXAutoOptionDlg again(&m_ui);
    Open(again);
    again.CollectCaptionOption();
    EXPECT_EQ(again.captionOption.size, 24);
}

TEST_F(AutoOptionDlgTest, CancelClosesWithoutAQuestionAndTypeNoneKeepsTheOtherFields)
{
    CQVXAutoOptionDlg dialog(&m_ui);
    Open(dialog);
    // A copy, because choosing a type changes captionOption at once, before OK is pressed.
    const TQVXCaptionOption before = dialog.captionOption;
    dialog.CaptionTypeList()->setCurrentIndex(0);
    EXPECT_EQ(dialog.captionOption.captionType, 0);
    EXPECT_EQ(dialog.captionOption.sequenceFormat, before.sequenceFormat);
    EXPECT_EQ(dialog.captionOption.size, before.size);
    EXPECT_FALSE(dialog.PositionList()->isEnabled());
    EXPECT_FALSE(dialog.SequenceStartEdit()->isEnabled());

    dialog.show();
    dialog.OnCancel();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(m_ui.ShownNumbers().empty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(CRegistry(RegistryPath()).KeyExists(kAutoOptionDlgKey));
}

}  // namespace

namespace {

TEST(AutoOptionSampleTest, CaptionPlacesInsideAndOutsideThePhoto)
{
    const QRectF photo(40, 30, 120, 90);
    const QSizeF caption(30, 10);
    struct Case {
        int relative;
        int position;
        int keyLine;
        QRectF expected;
    };
    // The photo spans 40 to 160 across and 30 to 120 down. Positions 0 to 2 run left, centre,
    // right along the top and 3 to 5 along the bottom; the centre is 40 + (120 - 30) / 2 = 85.
    // Outside, the key line pushes the caption away: with 4, the top left one moves to 36, 30 - 4
    // - 10 = 16. With 25 the top would be -5 and is held at 0. Position 9 is unknown and falls
    // back to 0, 0.
    const Case cases[] = {
        {0, 0, 0, {40, 30, 30, 10}},   {0, 1, 0, {85, 30, 30, 10}},   {0, 2, 0, {130, 30, 30, 10}},
        {0, 3, 0, {40, 110, 30, 10}},  {0, 4, 0, {85, 110, 30, 10}},  {0, 5, 0, {130, 110, 30, 10}},
        {0, 0, 4, {40, 30, 30, 10}},   // on the photo the key line does not count
        {1, 0, 0, {40, 20, 30, 10}},   {1, 1, 0, {85, 20, 30, 10}},   {1, 2, 0, {130, 20, 30, 10}},
        {1, 3, 0, {40, 120, 30, 10}},  {1, 4, 0, {85, 120, 30, 10}},  {1, 5, 0, {130, 120, 30, 10}},
        {1, 0, 4, {36, 16, 30, 10}},   {1, 5, 4, {134, 124, 30, 10}}, {1, 2, 25, {155, 0, 30, 10}},
        {1, 9, 0, {0, 0, 30, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.relative << "/" << c.position << "/" << c.keyLine);
        EXPECT_EQ(SampleCaptionRect(photo, c.keyLine, c.relative, c.position, caption, 150.0), c.expected);
    }
    // A bottom caption outside a photo touching the bottom ends on the bottom edge.
    EXPECT_EQ(SampleCaptionRect(QRectF(40, 60, 120, 90), 0, 1, 4, caption, 150.0), QRectF(85, 140, 30, 10));
}

TEST(AutoOptionSampleTest, EmptyFaceOrHiddenCaptionDrawsNone)
{
    CQVXAutoOptionSampleImageWnd sample;
    sample.resize(240, 160);
    sample.SetPosition(0, 0);
    // An empty face leaves no caption rectangle even though there is text and the caption is
    // switched on.
    sample.SetCaption(QStringLiteral("No.1"), QString(), 0);
    sample.SetCaptionShown(true);
    EXPECT_TRUE(sample.CaptionRect().isEmpty());
    // The widget's own family is used, so the test needs no particular font. Place 0, 0 is on the
    // photo at its top left, hence the equal corners.
    sample.SetCaption(QStringLiteral("No.1"), sample.font().family(), 0);
    EXPECT_FALSE(sample.CaptionRect().isEmpty());
    EXPECT_EQ(sample.CaptionRect().topLeft(), sample.PhotoRect().topLeft());
    sample.SetCaptionShown(false);
    EXPECT_TRUE(sample.CaptionRect().isEmpty());
}

}  // namespace
