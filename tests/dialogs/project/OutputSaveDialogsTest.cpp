// The box, guide-line and page-template save dialogs: category folders,
// file names, overwriting, failed writes, the box library and the keys.

#include "dialogs/project/CDialogOutputBox.h"
#include "dialogs/project/CDialogOutputGuideLine.h"
#include "dialogs/project/CDialogOutputPageTemplate.h"
#include "dialogs/project/CQVXOutputCategoryList.h"
#include "model/CQVXLayoutGuideLine.h"
#include "model/LengthUnits.h"
#include "model/TQVXGuideLineSet.h"
#include "platform/ProfileFile.h"
#include "ui/CQVXGuideLinePreviewWnd.h"
#include "ui/CQVXIconButton.h"
#include "ui/UiServices.h"

#include "support/FakeBoxOutputLibrary.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/FakeUiServices.h"
#include "support/FullDisk.h"

#include "OutputSaveFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TBoxDialog = TScriptedSave<CDialogOutputBox>;
using TGuideDialog = TScriptedSave<CDialogOutputGuideLine>;
using TTemplateDialog = TScriptedSave<CDialogOutputPageTemplate>;

// Opening for write truncates an existing file. The result is true only if the open succeeded and
// the write took the full byte count. The parent folder must exist already, because nothing is
// created here but the file.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The marker text keeps a file that cannot be opened apart from one that is merely empty, so a
// comparison with saved bytes catches a lost file.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Looks for the number anywhere in the record, whatever its position or count. The record grows
// over a test, so a test that shows the same message twice has to clear ui.m_shown in between.
bool Shown(const CFakeUiServices& ui, int number)
{
    const std::vector<int> shown = ui.ShownNumbers();
    return std::find(shown.begin(), shown.end(), number) != shown.end();
}

// Keeps the row order, so a comparison with an expected list checks the sorting as well as the
// content.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// Gives each test its own temporary root folder, message table, empty library and one-box page, so
// no test sees another's files.
class OutputSaveDialogsTest : public ::testing::Test {
protected:
    // The messages come in groups: 18006 and 403 name the two fixed rows for boxes, 31006 and 453
    // for guide lines, 32005 and 952 for templates. The page's single box spans 150 to 350 both
    // ways, which lies inside inner area "a" of SetA (100 to 400) and inside the one area of SetB.
    OutputSaveDialogsTest()
    {
        messages.m_messages = {{18006, QStringLiteral("All boxes")},      {403, QStringLiteral("Favorites")},
                               {31006, QStringLiteral("All mounts")},     {453, QStringLiteral("Favorites")},
                               {32005, QStringLiteral("All templates")}, {952, QStringLiteral("Favorites")},
                               {18013, QStringLiteral("%s exists")},      {18014, QStringLiteral("Delete %s?")},
                               {32020, QStringLiteral("New template")}};
        FillFixtureSpec(spec);
        FillFixturePage(page, spec, {{{150, 150, 350, 350}}});
    }

    // Without an argument this is the bare root path. Otherwise the name is only joined to it;
    // nothing is checked or created on disk.
    QString Root(const QString& relative = QString()) const
    {
        return relative.isEmpty() ? root.path() : root.filePath(relative);
    }
    // mkpath also makes the levels between, so "Travel/Sea" gives both folders, and it accepts a
    // folder that exists. A failed ASSERT leaves only this helper; the calling test is marked
    // failed but runs on.
    void MakeFolders(const QStringList& names)
    {
        for (const QString& name : names)
            ASSERT_TRUE(QDir(root.path()).mkpath(name));
    }

    CFakeModelServices model;
    CFakeFoundationServices messages;
    // The dialogs are not given this object as an argument, but the messages they show are read
    // back from it and the answers to their questions are set on it.
    CFakeUiServices ui;
    CFakeBoxOutputLibrary library;
    QTemporaryDir root;
    // The page is handed the address of this definition, so it stays declared before the page and
    // is destroyed after it.
    CPageWhiteBase spec;
    CQVXLayerManager page;
};

// Drives the list control alone, without a save dialog, to fix the rules for its rows, the first
// selection and the delete button.
TEST_F(OutputSaveDialogsTest, CategoryListStartsAtTheStartFolder)
{
    struct Case {
        const char* what;
        QStringList folders;
        const char* start; // under the root; "" the root itself
        QStringList items;
        // A combo row: 0 is the root, 1 the favorites, and sub-folders follow from 2 in name
        // order. In the second case row 2 is "Birthday", since with an empty start the first
        // sub-folder wins over the root row.
        int selected;
        bool deletable;
    };
    // The favorites folder is matched in any case, both to hide it from the sub-folders and to
    // select row 1. Other names must match exactly, so "travel" finds no "Travel" and falls back
    // to row 0.
    const Case cases[] = {
        {"the root without sub-folders", {}, "", {"All boxes", "Favorites"}, 0, false},
        {"the root with sub-folders; favorite not listed", {"Travel", "favorite", "Birthday"}, "",
         {"All boxes", "Favorites", "Birthday", "Travel"}, 2, true},
        {"a start folder named FAVORITE", {"Travel"}, "FAVORITE", {"All boxes", "Favorites", "Travel"}, 1, false},
        {"a sub-folder by its exact name", {"Birthday", "Travel"}, "Travel",
         {"All boxes", "Favorites", "Birthday", "Travel"}, 3, true},
        {"another case is another folder", {"Travel"}, "travel", {"All boxes", "Favorites", "Travel"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh root for each case; in the shared one the folders of earlier cases would add
        // rows.
        QTemporaryDir caseRoot;
        for (const QString& name : c.folders)
            ASSERT_TRUE(QDir(caseRoot.path()).mkpath(name));
        QWidget owner;
        TOutputCategoryTexts texts;
        texts.rootItem = 18006;
        texts.favoriteItem = 403;
        CQVXOutputCategoryList list(&owner, texts, caseRoot.path(), nullptr);
        // The root case passes a null string rather than the root's own path.
        const QString start = *c.start ? caseRoot.filePath(QString::fromUtf8(c.start)) : QString();
        list.Fill(start);
        EXPECT_EQ(Items(list.Combo()), c.items);
        EXPECT_EQ(list.CurrentItem(), c.selected);
        EXPECT_EQ(list.DeleteButton()->isEnabled(), c.deletable);
    }
}

// Three names go through one open dialog: one that is not allowed, one that is taken and one that
// is free. Only the last may touch the disk or set the changed flag.
TEST_F(OutputSaveDialogsTest, NewCategoryFolderIsCheckedAndMade)
{
    MakeFolders({QStringLiteral("Travel")});
    TBoxDialog dialog(&spec, &page, Root(), &library);
    dialog.show();
    CQVXOutputCategoryList* list = dialog.Categories();

    dialog.answers = {QStringLiteral("..")};
    // The list asks for the name through the dialog's AskText, which is why the scripted answer
    // reaches it and caption 18001 is recorded there.
    list->OnNewFolder();
    EXPECT_TRUE(Shown(ui, 40004));
    EXPECT_EQ(dialog.captions.back(), 18001);

    dialog.answers = {QStringLiteral("Travel")};
    list->OnNewFolder();
    EXPECT_EQ(ui.m_texts.value(0), QStringLiteral("Travel exists"));
    // Two refused names have gone by at this point, and neither may count as a change.
    EXPECT_FALSE(dialog.FoldersChanged());

    dialog.answers = {QStringLiteral("Kids")};
    list->OnNewFolder();
    EXPECT_TRUE(QFileInfo(Root(QStringLiteral("Kids"))).isDir());
    EXPECT_EQ(list->CurrentText(), QStringLiteral("Kids"));
    EXPECT_TRUE(list->DeleteButton()->isEnabled());
    EXPECT_TRUE(dialog.FoldersChanged());
    // The full listing also shows that the refused ".." left no folder behind.
    EXPECT_EQ(QDir(Root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Kids", "Travel"}));
}

// Deleting a category has to remove the folder with all it holds and drop the library paths below
// it, after the user has agreed.
TEST_F(OutputSaveDialogsTest, DeletedCategoryLeavesTheDiskAndTheLibrary)
{
    MakeFolders({QStringLiteral("Travel/Sea")});
    ASSERT_TRUE(WriteFile(Root(QStringLiteral("Travel/x.txt")), "[information]\r\nboxid=SetA\r\n"));
    // Travel/Sea/y.txt is never written to disk. Its path must still leave the library, so entries
    // have to go by their place under the folder and not by the files found there. Other.txt lies
    // beside the folder and stays.
    library.paths = {Root(QStringLiteral("Travel/x.txt")), Root(QStringLiteral("Travel/Sea/y.txt")),
                     Root(QStringLiteral("Other.txt"))};
    TBoxDialog dialog(&spec, &page, Root(), &library);
    // The start folder is set before show, and the list then opens on that category; the ASSERT
    // below guards this, as the deletion acts on the selected row.
    dialog.SetStartFolder(Root(QStringLiteral("Travel")));
    dialog.show();
    CQVXOutputCategoryList* list = dialog.Categories();
    ASSERT_EQ(list->CurrentText(), QStringLiteral("Travel"));

    ui.m_answers = {IDNO};
    list->OnDeleteFolder();
    EXPECT_TRUE(QFileInfo::exists(Root(QStringLiteral("Travel/x.txt"))));
    EXPECT_EQ(ui.m_texts.value(0), QStringLiteral("Delete Travel?"));

    ui.m_answers = {IDYES};
    list->OnDeleteFolder();
    EXPECT_FALSE(QFileInfo::exists(Root(QStringLiteral("Travel"))));
    EXPECT_EQ(library.paths, QStringList{Root(QStringLiteral("Other.txt"))});
    // With its only sub-folder gone the list is back to the two fixed rows and selects the root,
    // which cannot be deleted.
    EXPECT_EQ(Items(list->Combo()), QStringList({"All boxes", "Favorites"}));
    EXPECT_EQ(list->CurrentItem(), 0);
    EXPECT_FALSE(list->DeleteButton()->isEnabled());
    // The root and the Favorite folder are never deleted.
    MakeFolders({QStringLiteral("Favorite")});
    // Row 0 is still selected here, so this call aims at the root; the next one aims at row 1, the
    // favorites, whose folder was made just above. Both are called directly, past the disabled
    // button.
    list->OnDeleteFolder();
    list->Combo()->setCurrentIndex(1);
    list->OnDeleteFolder();
    EXPECT_TRUE(QFileInfo(Root(QStringLiteral("Favorite"))).isDir());
    EXPECT_TRUE(QFileInfo(Root()).isDir());
}

// Saves under several typed names, each in a new dialog, then meets one of the resulting files
// again to check the overwrite question.
TEST_F(OutputSaveDialogsTest, BoxFileNamesAndTheOverwriteQuestion)
{
    struct Case {
        const char* typed;
        const char* file; // under the root; null: refused
    };
    // An extension typed in another case is replaced, so "Frame.TXT" gives "Frame.txt". In "a.b"
    // the ending is not the extension and ".txt" is added. A slash is refused, and so is ".txt",
    // which has no name before the extension.
    const Case cases[] = {{"Frame.TXT", "Frame.txt"}, {"a.b", "a.b.txt"}, {"a/b", nullptr}, {".txt", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Without this, message 40004 from the "a/b" case would satisfy the check in the ".txt"
        // case.
        ui.m_shown.clear();
        TBoxDialog dialog(&spec, &page, Root(), &library);
        dialog.show();
        dialog.answers = {QString::fromUtf8(c.typed)};
        dialog.OkButton()->click();
        // Exactly one prompt: a refused name returns to the open dialog and does not ask again by
        // itself.
        EXPECT_EQ(dialog.captions, std::vector<int>{18008});
        if (c.file) {
            EXPECT_EQ(dialog.result(), IDOK);
            EXPECT_EQ(dialog.SavedPath(), Root(QString::fromUtf8(c.file)));
            EXPECT_TRUE(QFileInfo::exists(dialog.SavedPath()));
            EXPECT_TRUE(library.paths.contains(dialog.SavedPath()));
        } else {
            EXPECT_TRUE(Shown(ui, 40004));
            EXPECT_TRUE(dialog.isVisible());
        }
    }
    QStringList files = QDir(Root()).entryList(QDir::Files);
    // Sorted by character code, capitals come first, so "Frame.txt" precedes "a.b.txt" whatever
    // order the folder listing used.
    files.sort();
    EXPECT_EQ(files, QStringList({"Frame.txt", "a.b.txt"}));

    // An existing file: No keeps the dialog and the file.
    TBoxDialog again(&spec, &page, Root(), &library);
    again.show();
    const QByteArray before = ReadFile(Root(QStringLiteral("Frame.txt")));
    // The typed name has no extension; it meets the file of the first case only after ".txt" is
    // added, so the question must concern the completed name.
    again.answers = {QStringLiteral("Frame")};
    ui.m_answers = {IDNO};
    again.OkButton()->click();
    EXPECT_TRUE(Shown(ui, 30003));
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(ReadFile(Root(QStringLiteral("Frame.txt"))), before);
}

// Two failing saves come first and must leave the file and the library as they were; the last save
// then replaces the same file completely.
TEST_F(OutputSaveDialogsTest, OverwriteIsWholeAndAFailedWriteChangesNothing)
{
    const QString path = Root(QStringLiteral("Frame.txt"));
    CProfileFile longer;
    longer.SetString(u"information", u"boxid", QStringLiteral("SetA"));
    // The old file gets three numbered sections while the page has one box. If new values were
    // merged into it, num2 and num3 would survive the save.
    for (const char* section : {"num1", "num2", "num3"})
        longer.SetString(QString::fromUtf8(section), u"offset", QStringLiteral("a"));
    ASSERT_TRUE(longer.Save(path));

    // A write that fails: the old file stays, 40008, the library untouched.
    {
        TBoxDialog dialog(&spec, &page, Root(), &library);
        dialog.show();
        dialog.answers = {QStringLiteral("Frame")};
        ui.m_answers = {IDYES};
        const QByteArray before = ReadFile(path);
        {
            // The disk counts as full only while this object lives. The inner block ends it before
            // the file is read back and before later saves.
            CFullDisk full;
            dialog.OkButton()->click();
        }
        EXPECT_TRUE(Shown(ui, 40008));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ReadFile(path), before);
        // The path may enter the library only after the write has succeeded.
        EXPECT_TRUE(library.paths.isEmpty());
    }

    // A category folder that cannot be made (a file holds its name) likewise.
    {
        // A plain file now holds the folder's name, so the folder cannot be made. It stays for the
        // rest of the test, which does no harm since the last dialog saves in the root.
        ASSERT_TRUE(WriteFile(Root(QStringLiteral("Favorite")), "not a folder"));
        TBoxDialog dialog(&spec, &page, Root(), &library);
        dialog.SetStartFolder(Root(QStringLiteral("Favorite")));
        dialog.show();
        // 40008 is already on record from the full disk, and the check below compares the whole
        // list, so the record has to start empty.
        ui.m_shown.clear();
        dialog.answers = {QStringLiteral("Frame")};
        dialog.OkButton()->click();
        EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{40008});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(library.paths.isEmpty());
    }

    TBoxDialog dialog(&spec, &page, Root(), &library);
    dialog.show();
    dialog.answers = {QStringLiteral("Frame")};
    ui.m_answers = {IDYES};
    dialog.OkButton()->click();
    ASSERT_EQ(dialog.result(), IDOK);
    CProfileFile written;
    ASSERT_TRUE(written.Load(path));
    // Only num1 is left for the page's single box, which shows that nothing of the longer file
    // remained.
    EXPECT_EQ(written.SectionNames(), QStringList({"information", "num1"}));
    EXPECT_EQ(library.paths, QStringList{path});
}

// The favorites row can be chosen before its folder exists; the box dialog makes the folder when
// it saves.
TEST_F(OutputSaveDialogsTest, FavoriteBoxFolderIsMadeOnSave)
{
    TBoxDialog dialog(&spec, &page, Root(), &library);
    dialog.SetStartFolder(Root(QStringLiteral("Favorite")));
    dialog.show();
    ASSERT_EQ(dialog.Categories()->CurrentItem(), 1);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.answers = {QStringLiteral("Mine")};
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_TRUE(QFileInfo::exists(Root(QStringLiteral("Favorite/Mine.txt"))));

    // A box kind in whose areas no box lies disables OK.
    CQVXLayerManager outside;
    // The box runs from 950 to 1050, past the right edge at 1000 where area "b" and SetB's area
    // end, and area "a" ends at 500. No area holds it whole.
    FillFixturePage(outside, spec, {{{950, 100, 1050, 200}}});
    TBoxDialog none(&spec, &outside, Root(), &library);
    none.show();
    // Both box kinds are still listed; only the OK button reflects that nothing could be saved.
    EXPECT_EQ(Items(none.BoxKinds()).size(), 2);
    EXPECT_FALSE(none.OkButton()->isEnabled());
}

// The page's unit chooses the row, and the chosen row decides the unit written to the file, not
// the unit of the guide-line set passed in.
TEST_F(OutputSaveDialogsTest, GuideLineUnitIsTheSelectedRow)
{
    TQVXGuideLineSet guides;
    guides.unit = QVXUNIT_INTERNAL;
    guides.lines = {{0, 25400}};
    // Without a message table the four unit texts are equal: the row decides.
    struct Case {
        int pageUnit;
        int row;
    };
    // Inch, millimeter, pixel and percent take rows 0 to 3. The screen unit has no row, so nothing
    // is selected and the index is -1.
    for (const Case c : {Case{QVXUNIT_INCH, 0}, Case{QVXUNIT_MILLIMETER, 1}, Case{QVXUNIT_PIXEL, 2},
                         Case{QVXUNIT_PERCENT, 3}, Case{QVXUNIT_SCREEN, -1}}) {
        SCOPED_TRACE(c.pageUnit);
        TGuideDialog dialog(&spec, &page, &guides, Root());
        dialog.SetPageUnit(c.pageUnit);
        dialog.show();
        EXPECT_EQ(dialog.Units()->currentIndex(), c.row);
    }
    TGuideDialog dialog(&spec, &page, &guides, Root());
    dialog.SetPageUnit(QVXUNIT_PIXEL);
    dialog.show();
    dialog.answers = {QStringLiteral("Grid.txt")};
    dialog.OkButton()->click();
    ASSERT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.captions, std::vector<int>{31008});
    CQVXLayoutGuideLine read;
    ASSERT_TRUE(read.ReadFile(Root(QStringLiteral("Grid.txt"))));
    // The set came in with the internal unit; reading back pixels proves that the selected row
    // went into the file.
    EXPECT_EQ(read.set.unit, QVXUNIT_PIXEL);

    // Without a box definition: no preview page and OK disabled.
    CPageWhiteBase bare;
    // This definition has no box areas, unlike the shared one, while page and guides are the same,
    // so the disabled OK comes from the definition alone.
    TGuideDialog without(&bare, &page, &guides, Root());
    without.show();
    EXPECT_FALSE(without.OkButton()->isEnabled());
    EXPECT_EQ(without.Preview()->GetLayerManager(), nullptr);
}

// The template's name and its file name are separate inputs: the first comes from the edit field,
// the second from the prompt that OK opens.
TEST_F(OutputSaveDialogsTest, PageTemplateNameAndPath)
{
    MakeFolders({QStringLiteral("Covers")});
    TTemplateDialog dialog(&spec, &page, Root());
    dialog.SetStartFolder(Root(QStringLiteral("Covers")));
    dialog.show();
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("New template"));

    // An empty name is refused before any file name is asked.
    dialog.NameEdit()->clear();
    dialog.OkButton()->click();
    EXPECT_TRUE(Shown(ui, 32019));
    EXPECT_TRUE(dialog.captions.empty());
    EXPECT_TRUE(dialog.isVisible());

    dialog.NameEdit()->setText(QStringLiteral("Front"));
    dialog.OptionCheck()->setChecked(true);
    dialog.answers = {QStringLiteral("Cover.QVPAGETPL")};
    dialog.OkButton()->click();
    ASSERT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.captions, std::vector<int>{32006});
    // The typed extension is brought to lower case and the selected category folder is put before
    // the name.
    EXPECT_EQ(dialog.m_strFilePath, Root(QStringLiteral("Covers/Cover.qvpagetpl")));
    EXPECT_EQ(dialog.m_strTemplateName, QStringLiteral("Front"));
    EXPECT_EQ(dialog.m_nTemplateOption, 1);
    // The dialog only hands back the path, name and option. Writing the template is left to the
    // caller, so no file may exist yet.
    EXPECT_FALSE(QFileInfo::exists(dialog.m_strFilePath));

    // The Favorite item gives its path without making the folder.
    TTemplateDialog favorite(&spec, &page, Root());
    favorite.SetStartFolder(Root(QStringLiteral("Favorite")));
    favorite.show();
    favorite.answers = {QStringLiteral("Back")};
    favorite.OkButton()->click();
    ASSERT_EQ(favorite.result(), IDOK);
    EXPECT_EQ(favorite.m_strFilePath, Root(QStringLiteral("Favorite/Back.qvpagetpl")));
    // This differs from the box dialog, which makes the favorites folder on saving.
    EXPECT_FALSE(QFileInfo::exists(Root(QStringLiteral("Favorite"))));
}

// Follows one dialog through a cancelled prompt, ignored keys and a save by keyboard, then checks
// both ways to cancel.
TEST_F(OutputSaveDialogsTest, PageTemplateKeysAndCancel)
{
    TTemplateDialog dialog(&spec, &page, Root());
    dialog.show();
    // A cancelled file name keeps the dialog open with the name taken.
    dialog.OkButton()->click();
    // The script was empty, so AskText returned false; the name had been stored before the prompt.
    EXPECT_EQ(dialog.m_strTemplateName, QStringLiteral("New template"));
    EXPECT_TRUE(dialog.isVisible());

    // Enter in the name field and Escape do nothing.
    dialog.NameEdit()->setFocus();
    QTest::keyClick(dialog.NameEdit(), Qt::Key_Return);
    QTest::keyClick(dialog.NameEdit(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // The one prompt on record is from the first click, so Enter in the field did not reach the OK
    // button.
    EXPECT_EQ(dialog.captions.size(), 1u);

    // Enter on the OK button saves.
    dialog.OkButton()->setFocus();
    dialog.answers = {QStringLiteral("Cover")};
    QTest::keyClick(dialog.OkButton(), Qt::Key_Return);
    EXPECT_EQ(dialog.captions.size(), 2u);
    EXPECT_EQ(dialog.result(), IDOK);

    // Cancel, by click or by Enter on it, empties the name.
    for (bool byKey : {false, true}) {
        TTemplateDialog other(&spec, &page, Root());
        other.show();
        // The prompt is cancelled here, but the name gets stored. Without this step the name would
        // be empty from the start and the check after Cancel would prove nothing.
        other.OkButton()->click();
        ASSERT_FALSE(other.m_strTemplateName.isEmpty());
        if (byKey) {
            other.CancelButton()->setFocus();
            // Key_Enter is the keypad key, while the steps above used Key_Return.
            QTest::keyClick(other.CancelButton(), Qt::Key_Enter);
        } else {
            other.CancelButton()->click();
        }
        EXPECT_EQ(other.result(), IDCANCEL);
        EXPECT_TRUE(other.m_strTemplateName.isEmpty());
        EXPECT_FALSE(other.isVisible());
    }
}

} // namespace
