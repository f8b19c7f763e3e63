/*
 * Opens the colour picker dialog without a user and checks what it shows, what it reports to its
 * owner and what it writes to disk. A pick starts in the swatch bar or on the free-colour page,
 * updates the edits and the swatch, and reaches the owner as an app message carrying the colour
 * and an apply flag. Saved colours live in two places that must agree, a file in the colour folder
 * and a name in the host's list 5. Prompts are answered by a fake UI service, so a test queues its
 * answers before the call that asks. The last test needs no dialog and covers how a project's
 * colour space becomes the profiles for the swatches.
 */
#include "dialogs/effects/CDialogSafeColorTab.h"
#include "dialogs/effects/CDialogSelectColor.h"

#include "support/FakeEffectPanelHost.h"
#include "support/FakeUiServices.h"
#include "support/FullDisk.h"
#include "support/IccProfileFixture.h"
#include "support/TestWait.h"

#include "dialogs/CDialogFullColorTab.h"
#include "dialogs/CQVXHueSaturationField.h"
#include "foundation/AppFolders.h"
#include "model/EffectPresetFile.h"
#include "project/CProject.h"
#include "platform/AppMessageNumbers.h"
#include "platform/ProfileFile.h"
#include "shared/IccColorTransforms.h"
#include "ui/CQVXColorBar.h"
#include "ui/CQVXColorListCtrl.h"
#include "ui/CQVXEdit.h"
#include "ui/CStaticEx.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The picker's owner: keeps the colours reported to it.
class COwner : public QWidget, public CAppMessageHandler {
public:
    // The colour travels in wParam and the apply flag in lParam. Other messages are swallowed with
    // the same result 0, so a test sees them neither here nor as a failure.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_QVX_COLORPICKED)
            picked.emplace_back(COLORREF(wParam), int(lParam));
        return 0;
    }
    std::vector<std::pair<COLORREF, int>> picked;

protected:
    // The message handler gets each event first, and QWidget sees only those the handler leaves.
    bool event(QEvent* event) override { return HandleAppMessageEvent(event, this) || QWidget::event(event); }
};

// Holds everything a picker points to, so a picker opened inside a test body is destroyed before
// the host and owner it uses. The temporary directory is declared first and thus removed last.
class ColourPicker : public ::testing::Test {
protected:
    // The checks here are EXPECT because ASSERT returns from the function, which a constructor
    // does not allow.
    ColourPicker()
    {
        srgb = profiles.filePath("srgb.icc");
        wide = profiles.filePath("wide.icc");
        EXPECT_TRUE(WriteSrgbProfile(srgb));
        EXPECT_TRUE(WriteWideRgbProfile(wide));
        host.profiles.srgbProfile = srgb;
        // The monitor shares the sRGB file, so any difference in a swatch must come from the
        // book's profile.
        host.profiles.monitorProfile = srgb;
        folder = GetAppFolderPath(APPFOLDER_COLOR) + "/";
        // This is the application's own folder and not a temporary one, so files left by an
        // earlier test would still be there. It is emptied and made again for each test.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }

    // Sets the apply flag before OnInitDialog, as a caller of the dialog would, and returns the
    // picker without showing it. Tests that need real cell positions must resize and show it
    // themselves.
    std::unique_ptr<CDialogSelectColor> Open(COLORREF initial, int applyFlag = 1)
    {
        auto picker = std::make_unique<CDialogSelectColor>(initial, &owner, &host);
        picker->m_nApplyFlag = applyFlag;
        EXPECT_TRUE(picker->OnInitDialog());
        return picker;
    }

    // Writes the preset file and then names it in the host's list. Call it before Open when the
    // picker is to load the colour. A failed ASSERT leaves only this helper, with the list
    // untouched, and the calling test goes on.
    void Save(const QString& name, COLORREF colour)
    {
        ColorPresetData values;
        values.colour = colour;
        ASSERT_TRUE(WriteColorPreset(folder + name + ".qvxdata", values));
        host.lists[5].append(name + ".qvxdata");
    }

    QTemporaryDir profiles;
    QString srgb;
    QString wide;
    QString folder;
    CFakeUiServices ui;
    CFakeEffectPanelHost host;
    COwner owner;
};

TEST_F(ColourPicker, TheTabsArePagesOfThePickerNotWindowsOfTheirOwn)
{
    auto picker = Open(0x123456);
    // A widget is a window when it has no parent or carries a window flag, so false here means the
    // tab is embedded in the picker.
    EXPECT_FALSE(picker->m_safeTab->isWindow());
    EXPECT_FALSE(picker->m_fullTab->isWindow());
}

TEST_F(ColourPicker, SafeTableIsConvertedIntoABookSpaceThatIsNotSrgb)
{
    struct Case {
        const char* what;
        QString book;
        bool srgbBook;
        bool converted;
    };
    // The second row pairs the wide profile with the sRGB flag on purpose: if the code looked at
    // the file, the table would be converted and the row would fail.
    const Case cases[] = {
        {"no book", QString(), true, false},
        {"sRGB book", wide, true, false}, // the name decides, not the file
        {"wide book", wide, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.profiles.bookProfile = c.book;
        host.profiles.srgbBook = c.srgbBook;
        auto picker = Open(0x123456);
        CQVXColorBar* bar = picker->m_safeTab->m_wndBar;
        ASSERT_EQ(bar->GetSwatchCount(), 160);
        // Default profiles name no book, which gives the unconverted table. It holds 20 groups of
        // 8 shades, so group g (from 0) starts at index 8 * g: 152 is the first shade of the last
        // group and 159 its last.
        const std::vector<COLORREF> srgbTable = SafeColourTable(TQVXSwatchProfiles{});
        EXPECT_EQ(srgbTable[0], 0xFEF4DDu);
        EXPECT_EQ(srgbTable[8], 0xF8E9DBu); // group 2 starts the second column
        EXPECT_EQ(srgbTable[152], 0xFFFFFFu);
        EXPECT_EQ(srgbTable[159], 0x000000u);
        int changed = 0;
        for (int i = 0; i < 160; ++i) {
            // The expected value goes through the same transform from sRGB to the wide profile,
            // cut to the 24 colour bits so that a high byte in the int cannot spoil the
            // comparison.
            const COLORREF expected =
                c.converted ? COLORREF(TransformColorByProfiles(int(srgbTable[size_t(i)]), srgb, wide)) & 0xFFFFFFu
                            : srgbTable[size_t(i)];
            EXPECT_EQ(bar->GetSwatch(i)->m_crColor, expected) << i;
            changed += bar->GetSwatch(i)->m_crColor != srgbTable[size_t(i)];
        }
        // Needed beside the loop: a transform that changed nothing would satisfy every comparison
        // above. A converted table must differ in at least one swatch, the others in none.
        EXPECT_EQ(changed > 0, c.converted);
        // Filled column by column in squares of 18 pixels.
        EXPECT_EQ(bar->GetSwatch(9)->geometry(), QRect(18, 18, 18, 18));
        // Index 159 is column 159 / 8 = 19 and row 159 % 8 = 7, the bottom right corner. Index 9
        // above is column 1, row 1.
        EXPECT_EQ(bar->GetSwatch(159)->geometry(), QRect(19 * 18, 7 * 18, 18, 18));
    }
}

TEST_F(ColourPicker, TheInitialColourMarksItsSwatchAndNothingIsReportedAtOpening)
{
    // A COLORREF keeps red in its lowest byte, so 0xE4B100 is red 0x00 = 0, green 0xB1 = 177 and
    // blue 0xE4 = 228, the order of the three edits.
    auto inTable = Open(0xE4B100);
    EXPECT_EQ(inTable->m_safeTab->m_wndBar->m_nSelected, 3);
    EXPECT_EQ(inTable->m_edits[0]->text(), "0");
    EXPECT_EQ(inTable->m_edits[1]->text(), "177");
    EXPECT_EQ(inTable->m_edits[2]->text(), "228");
    auto other = Open(0x123456);
    // A colour missing from the table leaves the selection at index 0, yet the swatch and the
    // result keep the colour passed in. Index 0 therefore does not prove that the first swatch was
    // chosen.
    EXPECT_EQ(other->m_safeTab->m_wndBar->m_nSelected, 0);
    EXPECT_EQ(other->m_swatch->m_crColor, 0x123456u);
    EXPECT_EQ(other->m_crResult, 0x123456u);
    EXPECT_TRUE(owner.picked.empty());
    // The edits follow the tab: read-only beside the fixed table, writable on the free-colour
    // page.
    EXPECT_TRUE(other->m_edits[0]->isReadOnly());
    other->m_tab->setCurrentIndex(1);
    EXPECT_FALSE(other->m_edits[0]->isReadOnly());
    // The picker is not shown, so isVisible would be false for both pages. isVisibleTo asks
    // whether the page would appear once the picker does.
    EXPECT_TRUE(other->m_fullTab->isVisibleTo(other.get()));
    EXPECT_FALSE(other->m_safeTab->isVisibleTo(other.get()));
}

// Zero is the delicate value, since a failed number conversion also tends to give 0. "000" must
// count as a real 0 while "abc" and the empty text must be refused. Digits at the start are
// enough, so "7x" is 7, but a leading space is not accepted.
TEST_F(ColourPicker, ComponentsAreZeroOnlyWhenWrittenSoAndInvalidTypingIsUndone)
{
    const struct {
        const char* text;
        bool valid;
        int value;
    } cases[] = {{"0", true, 0},    {"00", true, 0},   {"000", true, 0},  {"255", true, 255}, {"7x", true, 7},
                 {"", false, 0},    {"-1", false, 0},  {"256", false, 0}, {"abc", false, 0},  {" 0", false, 0}};
    for (const auto& c : cases) {
        // No valid component is negative, so a parser that reports success without storing a value
        // is caught. After a refusal the value is not checked.
        int value = -5;
        EXPECT_EQ(ParseColorComponent(QString::fromLatin1(c.text), &value), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }

    auto picker = Open(RGB(12, 34, 56));
    picker->m_tab->setCurrentIndex(1);
    CQVXEdit* red = picker->m_edits[0];
    for (const char* typed : {"", "-1", "256", "abc"}) {
        // Selecting all and inserting replaces the text as typing does. The refused text is rolled
        // back to "12" at once, so each round starts from the same state.
        red->selectAll();
        red->insert(QString::fromLatin1(typed));
        EXPECT_EQ(red->text(), "12") << typed;
    }
    red->selectAll();
    red->insert("000");
    // The accepted text stays as typed and is not shortened to "0", although the swatch already
    // shows red 0.
    EXPECT_EQ(red->text(), "000");
    EXPECT_EQ(picker->m_swatch->m_crColor, RGB(0, 34, 56));
    picker->m_edits[1]->setText("200");
    picker->m_edits[2]->setText("7");
    picker->OnOK();
    // OK builds the result from the three edits: 0, 200 << 8 and 7 << 16 give 0x07C800. The owner
    // hears nothing of it by message; the caller reads m_crResult.
    EXPECT_EQ(picker->m_crResult, COLORREF(0 | 200 << 8 | 7 << 16));
    EXPECT_TRUE(owner.picked.empty());
}

TEST_F(ColourPicker, PicksReachTheOwnerWithTheApplyFlag)
{
    // Both flag values are run because the flag is only passed through: the report must carry
    // whatever the picker was given.
    for (int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        owner.picked.clear();
        auto picker = Open(0x123456, flag);
        CQVXColorBar* bar = picker->m_safeTab->m_wndBar;
        bar->SelectColor(5);
        ASSERT_EQ(owner.picked.size(), 1u);
        EXPECT_EQ(owner.picked[0], std::make_pair(bar->GetSwatch(5)->m_crColor, flag));
        EXPECT_EQ(picker->m_edits[0]->text(), QString::number(GetRValue(bar->GetSwatch(5)->m_crColor)));

        // A change on the free-colour page only shows; the release reports it.
        picker->m_tab->setCurrentIndex(1);
        // Emptied after the tab change, so that what is counted below comes from the colour change
        // and the release alone.
        owner.picked.clear();
        picker->m_fullTab->SetColor(RGB(200, 10, 10));
        // Sends by hand the notice that makes the picker read the tab's colour. The edits must
        // follow while the owner stays uninformed, as during a drag.
        SendAppMessage(picker->m_fullTab, WM_COMMAND, MakeCommandWParam(1035, 0), 0);
        EXPECT_TRUE(owner.picked.empty());
        // Read back from the tab, so the test does not insist that the page keeps RGB(200, 10, 10)
        // to the last digit.
        const COLORREF shown = picker->m_fullTab->GetColor();
        EXPECT_EQ(picker->m_edits[0]->text(), QString::number(GetRValue(shown)));
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picker->m_fullTab->m_wndField, &release);
        ASSERT_EQ(owner.picked.size(), 1u);
        EXPECT_EQ(owner.picked[0], std::make_pair(shown, flag));
    }
}

// Choosing a saved colour shows it in any case, but the owner is told only when the colour is in
// the safe table.
TEST_F(ColourPicker, ASavedColourIsReportedOnlyWhenItIsASafeColour)
{
    Save("leaf", 0x489400);  // group 10, fourth shade
    Save("own", 0x010203);
    QFile::remove(folder + "gone.qvxdata");
    host.lists[5].append("gone.qvxdata"); // listed without a file: left out, kept in the list
    auto picker = Open(0x000000);
    // Three names are listed and two files exist, so two rows appear. Row numbers therefore need
    // not equal positions in the host's list.
    ASSERT_EQ(picker->SavedColors().RowCount(), 2);
    ASSERT_EQ(picker->m_list->topLevelItemCount(), 2);
    EXPECT_EQ(picker->m_list->topLevelItem(0)->text(1), "leaf");
    EXPECT_EQ(picker->m_list->m_arrColorData[1].color, 0x010203u);

    owner.picked.clear();
    picker->OnSavedColorSelected(1);
    EXPECT_TRUE(owner.picked.empty());
    // 0x010203 has blue 0x01 in its high byte, so the third edit reads "1": the colour is shown
    // although it was not reported.
    EXPECT_EQ(picker->m_edits[2]->text(), "1");
    picker->OnSavedColorSelected(0);
    ASSERT_EQ(owner.picked.size(), 1u);
    EXPECT_EQ(owner.picked[0].first, 0x489400u);
    // Group 10 is index 9 from zero, and its fourth shade is 3, which gives swatch 9 * 8 + 3 = 75.
    EXPECT_EQ(picker->m_safeTab->m_wndBar->m_nSelected, 9 * 8 + 3);
    EXPECT_EQ(host.lists[5].size(), 3);
}

TEST_F(ColourPicker, SavedColoursAreFilesInTheColourFolder)
{
    auto picker = Open(0x000000);
    CQVXEffectPresets<ColorPresetData>& saved = picker->SavedColors();
    ColorPresetData blue;
    blue.colour = 0xFF0000;
    ASSERT_TRUE(saved.SavePreset("sea", blue));
    CProfileFile file;
    ASSERT_TRUE(file.Load(folder + "sea.qvxdata"));
    // The colour is stored as a decimal COLORREF: 0xFF0000, pure blue, is 255 * 65536 = 16711680.
    EXPECT_EQ(file.GetString(u"COLOR", u"COLOR", QString(), 100), "16711680");
    EXPECT_EQ(host.lists[5], QStringList({"sea.qvxdata"}));

    // An existing name asks 13011; Yes updates the row in place.
    ui.m_answers = {IDYES};
    blue.colour = 0x00FF00;
    ASSERT_TRUE(saved.SavePreset("sea", blue));
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>({13011}));
    ASSERT_EQ(saved.RowCount(), 1);
    EXPECT_EQ(saved.Row(0).colour, 0x00FF00u);

    // A failed write adds nothing.
    ui.m_shown.clear();
    {
        // The disk counts as full while this object lives. The inner block ends it before the 199
        // saves below, which must succeed.
        CFullDisk full;
        EXPECT_FALSE(saved.SavePreset("lost", blue));
    }
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>({40008}));
    EXPECT_EQ(saved.RowCount(), 1);
    EXPECT_EQ(host.lists[5].size(), 1);

    // A full list refuses before asking for a name.
    ui.m_shown.clear();
    // With "sea" already there, 199 more fill the list to its limit of 200. The single message
    // 11060 shows that no other prompt came with the refusal.
    for (int i = 0; i < 199; ++i)
        ASSERT_TRUE(saved.SavePreset(QString("c%1").arg(i), blue));
    picker->OnSaveColor(0x123456);
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>({11060}));
    EXPECT_EQ(saved.RowCount(), 200);
}

TEST_F(ColourPicker, SavedColoursAreDeletedRenamedAndReordered)
{
    Save("a", 1);
    Save("b", 2);
    Save("c", 3);
    auto picker = Open(0x000000);
    // The list needs a size and a layout before CellBounds gives a usable rectangle for the click
    // at the end.
    picker->resize(760, 326);
    picker->show();
    CQVXColorListCtrl* list = picker->m_list;

    // Rename through the list's notice.
    const QString name = "renamed";
    // Passes the row in wParam and a pointer to the UTF-16 name in lParam. The string is a named
    // variable so that the pointer stays valid during the call.
    SendAppMessage(picker.get(), WM_QVX_COLORNAMECHANGED, 1, reinterpret_cast<LPARAM>(name.utf16()));
    EXPECT_TRUE(QFile::exists(folder + "renamed.qvxdata"));
    EXPECT_FALSE(QFile::exists(folder + "b.qvxdata"));
    EXPECT_EQ(host.lists[5], QStringList({"a.qvxdata", "renamed.qvxdata", "c.qvxdata"}));
    EXPECT_EQ(list->m_arrColorData[1].name, "renamed");

    // A rename that fails on the disk shows 40008 and the row its old name.
    QFile::remove(folder + "c.qvxdata"); // gone behind the list's back
    const QString other = "other";
    // Puts the new label in the row first, as an edit in the list would, so that the return to "c"
    // below can be seen.
    list->topLevelItem(2)->setText(1, other);
    SendAppMessage(picker.get(), WM_QVX_COLORNAMECHANGED, 2, reinterpret_cast<LPARAM>(other.utf16()));
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>({40008}));
    // Polled, because the old name need not be back by the time the message call returns.
    EXPECT_TRUE(WaitUntil([&] { return list->topLevelItem(2)->text(1) == "c"; }));
    EXPECT_EQ(host.lists[5].last(), "c.qvxdata");
    ui.m_shown.clear();

    // Reorder: the first dropped on the third goes before it.
    picker->OnSavedColorMoved(0, 2);
    EXPECT_EQ(host.lists[5], QStringList({"renamed.qvxdata", "a.qvxdata", "c.qvxdata"}));
    EXPECT_EQ(list->topLevelItem(1)->text(1), "a");
    // The colour data must move along with the label: row 1 now holds "a", which was saved with
    // colour 1.
    EXPECT_EQ(list->m_arrColorData[1].color, 1u);

    // A click in the delete box asks 13012 and, on Yes, deletes without choosing the colour.
    owner.picked.clear();
    const QRect cell = list->CellBounds(2, 2);
    ui.m_answers = {IDYES};
    // Three pixels inside the left edge at half height lies in the delete box. The file of "c" was
    // removed earlier, so the row and its list entry go even though there is no file to delete.
    picker->OnSavedColorClick(QPoint(cell.left() + 3, cell.top() + cell.height() / 2));
    EXPECT_EQ(ui.m_texts.size(), 1);
    EXPECT_FALSE(QFile::exists(folder + "c.qvxdata"));
    EXPECT_EQ(host.lists[5], QStringList({"renamed.qvxdata", "a.qvxdata"}));
    EXPECT_EQ(list->topLevelItemCount(), 2);
    // The colour of "c" is 3, which would put "3" in the red edit had the click also chosen the
    // row.
    EXPECT_EQ(picker->m_edits[0]->text(), "0") << "nothing chosen";
}

TEST(ColourSwatches, TheBookGivesItsProfileAndWhetherItWorksInSrgb)
{
    // Without a project the book counts as sRGB and has no profile, so the swatch table stays as
    // it is. The other two paths are passed through, whether or not such files exist.
    const TQVXSwatchProfiles none = SwatchProfilesOf(nullptr, "s.icc", "m.icc");
    EXPECT_TRUE(none.bookProfile.isEmpty());
    EXPECT_TRUE(none.srgbBook);
    EXPECT_EQ(none.srgbProfile, "s.icc");
    EXPECT_EQ(none.monitorProfile, "m.icc");

    CProject book;
    book.colorSpace = TQVXColorSpace{"AdobeRGB", "Profile/wide.icc", "Adobe RGB"};
    TQVXSwatchProfiles profiles = SwatchProfilesOf(&book, "s.icc", "m.icc");
    EXPECT_FALSE(profiles.srgbBook);
    EXPECT_EQ(profiles.bookProfile, book.GetColorSpaceProfilePath(QString()));
    EXPECT_TRUE(profiles.bookProfile.endsWith("Profile/wide.icc"));
    // Only the name changes here and the profile path still ends in wide.icc, yet the book now
    // counts as sRGB.
    book.colorSpace.value = "srgb"; // the name decides, without case
    EXPECT_TRUE(SwatchProfilesOf(&book, "s.icc", "m.icc").srgbBook);

    // Missing profile files fall back to sRGB on their side.
    profiles.srgbProfile = "/no/such/srgb.icc";
    // With sRGB standing in on both sides the conversion changes nothing, and the high byte 0xFF
    // is dropped from the result.
    EXPECT_EQ(DisplayColourOf(0xFF123456, profiles), 0x123456u);
}

} // namespace
