// The organizer's options dialog over a temporary registry and system
// settings file: what it opens on, what OK stores, its field checks with the
// start number read as a decimal, the automatic size and the samples.

#include "organizer/CQVXOrgOptionDlg.h"

#include "autolayout/AutoLayoutOptionStore.h"
#include "autolayout/CQVXAutoOptionSampleWnd.h"
#include "platform/Registry.h"
#include "ui/CQVXColorButton.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// SaveAutoLayoutUserOptions and the dialog work under this same key, so the tests can delete or
// empty single values here before opening and read back what OK stored.
const QString kKey = QStringLiteral("UserSetting\\AutoLayout");

// A new temporary folder per test holds both files, so nothing stored by one test reaches another.
// Dialogs opened within one test do share the registry file.
class OrgOptionDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no dialog opens on a
        // missing folder.
        ASSERT_TRUE(m_dir.isValid());
        m_messages.m_messages = {{29126, QStringLiteral("No caption")}, {29127, QStringLiteral("File name")},
                                 {29128, QStringLiteral("File name+ext")}, {29129, QStringLiteral("Number")},
                                 {29138, QStringLiteral("Auto")},       {29139, QStringLiteral("None")},
                                 {29130, QStringLiteral("On")},         {29131, QStringLiteral("Outside")},
                                 {29132, QStringLiteral("Top right")},  {29133, QStringLiteral("Top centre")},
                                 {29134, QStringLiteral("Top left")},   {29135, QStringLiteral("Bottom left")},
                                 {29136, QStringLiteral("Bottom centre")}, {29137, QStringLiteral("Bottom right")}};
        // The file is closed, and so flushed, when this local goes out of scope at the end of
        // SetUp, before a dialog reads it.
        QFile system(SystemPath());
        ASSERT_TRUE(system.open(QIODevice::WriteOnly));
        // The sizes here are choices, not point sizes. CAPTION_FONT_SIZE=2 comes out as 10, which
        // is both FONTSIZE2 and entry 2 of the list Auto, 8, 10, 12; KEY_LINE_SIZE=1 comes out as
        // 6. FONTSIZECNT=4 counts the empty FONTSIZE1 too. FONT_SIZE_H=5 is what the size callback
        // receives and what OK stores as FontHeightSize.
        system.write("[AUTO_LAYOUT]\nCAPTION_TYPE=3\nCAPTION_SEQUENCE_START=1\nCAPTION_SEQUENCE_FORMAT=No.#\n"
                     "CAPTION_FONT_SIZE=2\nKEY_LINE_SIZE=1\nFONT_SIZE_H=5\n"
                     "[FONTSIZE]\nFONTSIZECNT=4\nFONTSIZE0=8\nFONTSIZE1=\nFONTSIZE2=10\nFONTSIZE3=12\n");
    }
    QString RegistryPath() const { return m_dir.filePath(QStringLiteral("registry.ini")); }
    QString SystemPath() const { return m_dir.filePath(QStringLiteral("system.qvx")); }
    void Open(CQVXOrgOptionDlg& dialog, const QString& systemPath)
    {
        // The callback replaces the measuring of a font: whatever it is asked, the answer is 24,
        // so the automatic size does not depend on installed fonts. It captures the fixture, which
        // therefore has to outlive the dialog; the dialogs are locals of the test bodies.
        dialog.SetSources(RegistryPath(), systemPath, [this](const QString&, const QString&, int height) {
            m_autoHeights.push_back(height);
            return 24;
        });
        dialog.InitDialog();
    }
    void Open(CQVXOrgOptionDlg& dialog) { Open(dialog, SystemPath()); }

    static TAutoLayoutOptionValues Stored()
    {
        TAutoLayoutOptionValues v;
        v.captionType = 2;
        v.sequenceStart = QStringLiteral("5");
        v.sequenceFormat = QStringLiteral("P#");
        v.positionPhoto = 1;
        v.position = 4;
        v.fontFace = QStringLiteral("Some Face");
        v.fontHeightSize = 7;
        v.captionColor = RGB(1, 2, 3);
        v.captionSizeText = QStringLiteral("12");
        v.keyLineSizeText = QStringLiteral("18");
        v.keyLineColor = RGB(40, 50, 60);
        v.backgroundColor = RGB(70, 80, 90);
        return v;
    }

    QTemporaryDir m_dir;
    CFakeFoundationServices m_messages;
    CFakeUiServices m_ui;
    std::vector<int> m_autoHeights;
};

// Falling back is all or nothing for the caption type and the font: without either, even the sizes
// that are still stored are ignored. A missing colour channel is milder and just reads as 0.
TEST_F(OrgOptionDlgTest, OpensOnTheStoredValuesOrFallsBackToTheDefaults)
{
    struct Case {
        const char* name;
        const char* removed;  // value deleted after storing; "" none
        const char* emptied;  // value stored empty; "" none
        bool noKey;
        bool stored;          // the stored values are shown
        // Compared only when stored is true, so the fallback cases leave it 0.
        COLORREF keyLine;
    };
    const Case cases[] = {
        {"all stored", "", "", false, true, RGB(40, 50, 60)},
        {"key-line green and blue missing", "KeyLineColorG", "", false, true, RGB(40, 0, 0)},
        {"caption type missing", "CaptionType", "", false, false, 0},
        {"font empty", "", "Font", false, false, 0},
        {"no key", "", "", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRegistry registry(RegistryPath());
        // This has to succeed in the first round as well, when nothing has been stored yet:
        // deleting an absent key counts as success.
        ASSERT_TRUE(registry.DeleteKey(kKey));
        if (!c.noKey) {
            ASSERT_TRUE(SaveAutoLayoutUserOptions(registry, Stored()));
            if (*c.removed) {
                ASSERT_TRUE(registry.DeleteValue(kKey, QString::fromLatin1(c.removed)));
                // A case can name one value only, so green takes blue with it; of RGB(40, 50, 60)
                // just the red 40 remains.
                if (QString::fromLatin1(c.removed) == QStringLiteral("KeyLineColorG")) {
                    ASSERT_TRUE(registry.DeleteValue(kKey, QStringLiteral("KeyLineColorB")));
                }
            }
            // Unlike a removed value, this one still exists, but with no text in it.
            if (*c.emptied) {
                ASSERT_TRUE(registry.SetString(kKey, QString::fromLatin1(c.emptied), QString()));
            }
        }
        CQVXOrgOptionDlg dialog(&m_ui);
        Open(dialog);
        if (c.stored) {
            EXPECT_EQ(dialog.CaptionTypeList()->currentIndex(), 2);
            EXPECT_EQ(dialog.CaptionSizeCombo()->currentText(), QStringLiteral("12"));
            EXPECT_EQ(dialog.KeyLineSizeCombo()->currentText(), QStringLiteral("18"));
            EXPECT_EQ(dialog.PositionList()->currentIndex(), 4);
            EXPECT_EQ(dialog.KeyLineColourButton()->GetColor(), c.keyLine);
            EXPECT_EQ(dialog.BackgroundColourButton()->GetColor(), RGB(70, 80, 90));
        } else {
            EXPECT_EQ(dialog.CaptionTypeList()->currentIndex(), 3);
            EXPECT_EQ(dialog.SequenceFormatEdit()->text(), QStringLiteral("No.#"));
            // In the cases that lose only the caption type or the font, the registry still holds
            // 12 and 18 here. Seeing 10 and 6 proves that the whole stored set was dropped.
            EXPECT_EQ(dialog.CaptionSizeCombo()->currentText(), QStringLiteral("10"));
            EXPECT_EQ(dialog.KeyLineSizeCombo()->currentText(), QStringLiteral("6"));
        }
    }

    // The size list skips the empty entry; without a system settings file
    // every default is empty or zero.
    CQVXOrgOptionDlg listed(&m_ui);
    Open(listed);
    QStringList sizes;
    for (int i = 0; i < listed.CaptionSizeCombo()->count(); ++i)
        sizes.append(listed.CaptionSizeCombo()->itemText(i));
    EXPECT_EQ(sizes, QStringList({QStringLiteral("Auto"), QStringLiteral("8"), QStringLiteral("10"),
                                  QStringLiteral("12")}));
    // Stored values would take precedence over the missing settings file, so the key must be gone
    // whatever the cases above left behind.
    ASSERT_TRUE(CRegistry(RegistryPath()).DeleteKey(kKey));
    CQVXOrgOptionDlg bare(&m_ui);
    Open(bare, QString());
    EXPECT_EQ(bare.CaptionTypeList()->currentIndex(), 0);
    EXPECT_EQ(bare.CaptionSizeCombo()->count(), 1);
    EXPECT_EQ(bare.CaptionColourButton()->GetColor(), 0u);
    EXPECT_TRUE(bare.SequenceStartEdit()->text().isEmpty());
}

TEST_F(OrgOptionDlgTest, OkStoresItsOwnValuesAndLeavesTheWindowValues)
{
    CRegistry registry(RegistryPath());
    // The window's own values share the key with the options. OK must therefore write value by
    // value; replacing the whole key would lose these two.
    ASSERT_TRUE(registry.SetInt(kKey, QStringLiteral("AutoLayout_pos_left"), 123));
    ASSERT_TRUE(registry.SetInt(kKey, QStringLiteral("Separator_Row"), 45));
    CQVXOrgOptionDlg dialog(&m_ui);
    Open(dialog);
    // Read with its base taken from the prefix, "010" would be octal and give 8. The number is
    // parsed as 10, while the registry keeps the text as typed.
    dialog.SequenceStartEdit()->setText(QStringLiteral("010"));
    dialog.OnOK();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Decimal here: "010" is ten.
    EXPECT_EQ(dialog.captionOption.sequenceStart, 10);
    EXPECT_EQ(dialog.captionOption.captionType, 3);
    EXPECT_EQ(dialog.captionOption.size, 10);
    EXPECT_TRUE(dialog.keyLineOn);
    EXPECT_EQ(dialog.keyLineSize, 6);

    // A name missing here matters at the next opening, since some absent values discard the whole
    // stored set.
    for (const char* name : {"CaptionType", "SeqStartNo", "SeqFormat", "PositionPhoto", "Position", "Font",
                             "CaptionColorR", "CaptionColorG", "CaptionColorB", "CaptionSize", "KeyLineSize",
                             "KeyLineColorR", "KeyLineColorG", "KeyLineColorB", "BackColorR", "BackColorG",
                             "BackColorB", "FontHeightSize"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(registry.HasValue(kKey, QString::fromLatin1(name)));
    }
    EXPECT_EQ(registry.GetString(kKey, QStringLiteral("SeqStartNo"), QString()), QStringLiteral("010"));
    EXPECT_EQ(registry.GetString(kKey, QStringLiteral("CaptionSize"), QString()), QStringLiteral("10"));
    // The fallback of -1 matches none of the expected numbers, so an absent value fails the check.
    EXPECT_EQ(registry.GetInt(kKey, QStringLiteral("FontHeightSize"), -1), 5);
    EXPECT_EQ(registry.GetInt(kKey, QStringLiteral("AutoLayout_pos_left"), -1), 123);
    EXPECT_EQ(registry.GetInt(kKey, QStringLiteral("Separator_Row"), -1), 45);
}

TEST_F(OrgOptionDlgTest, FieldChecksPutBackTheLastAcceptedText)
{
    CQVXOrgOptionDlg dialog(&m_ui);
    Open(dialog);
    // "0x10" would be 16 if prefixes were honoured; as a decimal it is no number. The text put
    // back is the start number 1 from the system settings.
    for (const char* text : {"0", "-1", "-5", "abc", "0x10"}) {
        SCOPED_TRACE(text);
        dialog.SequenceStartEdit()->setText(QString::fromLatin1(text));
        EXPECT_FALSE(dialog.CheckSequenceStartField());
        EXPECT_EQ(dialog.SequenceStartEdit()->text(), QStringLiteral("1"));
    }
    // An accepted text raises no message and becomes the one that later refusals would restore.
    dialog.SequenceStartEdit()->setText(QStringLiteral("3"));
    EXPECT_TRUE(dialog.CheckSequenceStartField());
    EXPECT_EQ(dialog.SequenceStartEdit()->text(), QStringLiteral("3"));
    dialog.SequenceFormatEdit()->setText(QStringLiteral("No."));
    EXPECT_FALSE(dialog.CheckSequenceFormatField());
    EXPECT_EQ(dialog.SequenceFormatEdit()->text(), QStringLiteral("No.#"));
    // Five refused start numbers and one format without its # give six messages; the accepted "3"
    // adds none.
    EXPECT_EQ(m_ui.ShownNumbers(), (std::vector<int>{29142, 29142, 29142, 29142, 29142, 29143}));

    struct SizeCase {
        QComboBox* combo;
        const char* typed;
        const char* kept;
    };
    // The order of the rows matters. 500 is cut to 400, which then counts as accepted, so the 0 in
    // the next row brings back 400 and not the default 10.
    const SizeCase sizes[] = {
        {dialog.CaptionSizeCombo(), "500", "400"},
        {dialog.CaptionSizeCombo(), "0", "400"},  // the last accepted size
        {dialog.KeyLineSizeCombo(), "150", "100"},
        {dialog.KeyLineSizeCombo(), "None", "None"},  // the first entry is left alone
    };
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(c.typed);
        c.combo->setEditText(QString::fromLatin1(c.typed));
        if (c.combo == dialog.CaptionSizeCombo())
            dialog.CheckCaptionSizeField();
        else
            dialog.CheckKeyLineSizeField();
        EXPECT_EQ(c.combo->currentText(), QString::fromLatin1(c.kept));
    }
}

TEST_F(OrgOptionDlgTest, AutomaticSizeSamplesAndCancel)
{
    CQVXOrgOptionDlg dialog(&m_ui);
    Open(dialog);
    dialog.CaptionSizeCombo()->setCurrentIndex(0);
    dialog.ShowAutoCaptionSize();
    EXPECT_EQ(dialog.CaptionSizeCombo()->currentText(), QStringLiteral("Auto (24)"));
    EXPECT_EQ(m_autoHeights.back(), 5);  // the font height setting
    // The entry reads "Auto (24)", yet the collected option holds the plain number 24.
    dialog.CollectCaptionOption();
    EXPECT_EQ(dialog.captionOption.size, 24);

    dialog.CaptionTypeList()->setCurrentIndex(2);
    EXPECT_EQ(dialog.SampleCaption(), QStringLiteral("File name.jpg"));
    dialog.CaptionTypeList()->setCurrentIndex(3);
    dialog.SequenceStartEdit()->setText(QStringLiteral("7"));
    // Besides accepting the 7, the check brings the text sample up to date: the # of "No.#"
    // becomes 7 there without a further call.
    dialog.CheckSequenceStartField();
    EXPECT_EQ(dialog.SampleCaption(), QStringLiteral("No.7"));
    EXPECT_EQ(dialog.TextSample()->CaptionText(), QStringLiteral("No.7"));

    // Cancel closes the options as they were, asking nothing.
    dialog.show();
    // The dialog was shown first because one that was never visible would pass the next check
    // whatever OnCancel did.
    dialog.OnCancel();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(m_ui.ShownNumbers().empty());

    // OK stores the automatic entry as shown and it stays automatic.
    CQVXOrgOptionDlg again(&m_ui);
    Open(again);
    again.CaptionSizeCombo()->setCurrentIndex(0);
    again.ShowAutoCaptionSize();
    again.OnOK();
    EXPECT_EQ(CRegistry(RegistryPath()).GetString(kKey, QStringLiteral("CaptionSize"), QString()),
              QStringLiteral("Auto (24)"));
    EXPECT_EQ(again.captionOption.size, 24);
}

}  // namespace
