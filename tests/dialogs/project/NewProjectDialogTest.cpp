/*
 * Drives the new-project dialog as a user would and compares what its widgets show and what it
 * hands over. Favourites, services and messages are put in place before a dialog is built, because
 * the starting tab and the caption are compared straight after construction. From there control
 * runs through the favourites table, its editor and the product page, and ends in a closed dialog
 * whose project is taken out. One test skips the tabs and runs the product page alone against the
 * demo catalogue.
 */
#include "ProductFixture.h"

#include "dialogs/project/CDialogProjectCreater.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "dialogs/project/CDialogProjectFavoriteCreater.h"
#include "dialogs/project/CDialogProjectFavoriteTable.h"
#include "dialogs/project/CQVXProductCascade.h"
#include "dialogs/project/FavoriteBookFile.h"
#include "foundation/ProgramMessages.h"

#include "definitions/TQVXSelvaroProduct.h"
#include "ui/CQVXFavoriteListCtrl.h"

#include "support/DemoCatalogue.h"
#include "support/TestWait.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <set>

namespace {

using NewProjectDialogL = CQVXProductCascade;

class NewProjectDialogTest : public CProductTest {
protected:
    // The assertion leaves just this helper when the write fails; the failure is recorded, but the
    // calling test runs on.
    void WriteFavorites(const FavoriteList& favorites)
    {
        ASSERT_TRUE(WriteFavoriteBookFile(GetFavoriteBookFilePath(), favorites));
    }

    // Row order matters to the tests: row 0 matches the catalogue and can be selected in full,
    // while row 1 names a book type the catalogue lacks. The entries are held by unique_ptr, so
    // they are pushed one by one instead of being copied from an initializer list.
    static FavoriteList Two()
    {
        FavoriteList favorites;
        favorites.push_back(std::make_unique<_tagFavorite>(
            _tagFavorite{"Square", "PHOTO", "SQ", "24", "gloss", "#booktype['PHOTO']", "Square", "24 pages", "Gloss"}));
        favorites.push_back(std::make_unique<_tagFavorite>(_tagFavorite{"Gone", "OLD", "", "", "", "Old book"}));
        return favorites;
    }

    static void SelectRow(CQVXFavoriteListCtrl* list, int row)
    {
        list->setCurrentItem(list->topLevelItem(row));
    }

    std::unique_ptr<CDialogProjectCreaterTab> MakeDialog(int mode = 0)
    {
        return std::make_unique<CDialogProjectCreaterTab>(dataRoot, "bookindex.xml", mode);
    }
};

// Three starting states in rising priority: no favourites file opens tab 0, a filled one opens tab
// 1, and a product supplied by the page services brings tab 0 back although the favourites still
// exist. The inner blocks destroy each dialog before the next state is set up.
TEST_F(NewProjectDialogTest, FirstTabFollowsFavouritesAndThePhotoList)
{
    {
        auto dialog = MakeDialog();
        EXPECT_EQ(dialog->GetTabBar()->currentIndex(), 0);
        EXPECT_EQ(dialog->GetShownPage(), dialog->GetProductPage());
    }
    WriteFavorites(Two());
    {
        auto dialog = MakeDialog();
        EXPECT_EQ(dialog->GetTabBar()->currentIndex(), 1);
        EXPECT_EQ(dialog->GetShownPage(), dialog->GetTable());
    }
    // The codes must come back as list texts: "48" selects "48 pages" and "matte" selects "Matte".
    pageServices.selvaro = TQVXSelvaroProduct{1, "PHOTO", "SQ", "48", "matte"};
    auto dialog = MakeDialog();
    EXPECT_EQ(dialog->GetTabBar()->currentIndex(), 0);
    EXPECT_EQ(dialog->GetProductPage()->GetList(NewProjectDialogL::Page)->currentText(), "48 pages");
    EXPECT_EQ(dialog->GetProductPage()->GetList(NewProjectDialogL::Finish)->currentText(), "Matte");
}

// Tab 1 holds either the table or the editor. The steps share one dialog, so each builds on the
// page and the favourites the previous one left.
TEST_F(NewProjectDialogTest, EditorHoldsTabOneAndSelectingMovesToTabZero)
{
    WriteFavorites(Two());
    auto dialog = MakeDialog();
    SelectRow(dialog->GetTable()->GetList(), 0);
    dialog->GetTable()->OnChange();
    EXPECT_EQ(dialog->GetShownPage(), dialog->GetEditor());
    EXPECT_EQ(dialog->GetEditor()->GetNameEdit()->text(), "Square");
    dialog->GetTabBar()->setCurrentIndex(0); // refused while editing
    EXPECT_EQ(dialog->GetTabBar()->currentIndex(), 1);
    EXPECT_EQ(dialog->GetShownPage(), dialog->GetEditor());
    dialog->GetEditor()->GetNameEdit()->setText("Renamed");
    dialog->GetEditor()->OnClickedOK();
    EXPECT_EQ(dialog->GetShownPage(), dialog->GetTable());
    EXPECT_EQ(dialog->GetTable()->GetFavorites()[0]->Name, "Renamed");
    // Renaming must leave the other fields of the entry as they were, here the page count "24".
    EXPECT_EQ(dialog->GetTable()->GetFavorites()[0]->PageNum, "24");

    // Registering reuses the editor that has just held "Square", so its name must be blank and its
    // book type back at entry 0.
    dialog->GetTable()->OnRegister();
    EXPECT_EQ(dialog->GetEditor()->GetNameEdit()->text(), "");
    EXPECT_EQ(dialog->GetEditor()->GetList(NewProjectDialogL::BookType)->currentIndex(), 0);
    dialog->GetEditor()->OnClickedCancel();
    // A cancelled registration adds no entry: still the two that were written to the file.
    EXPECT_EQ(dialog->GetTable()->GetFavorites().size(), 2u);

    SelectRow(dialog->GetTable()->GetList(), 0);
    dialog->GetTable()->OnSelect();
    EXPECT_EQ(dialog->GetTabBar()->currentIndex(), 0);
    EXPECT_EQ(dialog->GetShownPage(), dialog->GetProductPage());
    EXPECT_EQ(dialog->GetProductPage()->GetList(NewProjectDialogL::Page)->currentText(), "24 pages");
    dialog->GetTabBar()->setCurrentIndex(1); // the table, not the editor
    EXPECT_EQ(dialog->GetShownPage(), dialog->GetTable());

    // Row 1 holds the unknown type "OLD". Selecting it still moves to tab 0, but message 8035
    // appears and the book type list stays at entry 0.
    SelectRow(dialog->GetTable()->GetList(), 1);
    dialog->GetTable()->OnSelect();
    EXPECT_EQ(dialog->GetTabBar()->currentIndex(), 0);
    EXPECT_EQ(Shown(), std::vector<int>{8035});
    EXPECT_EQ(dialog->GetProductPage()->GetList(NewProjectDialogL::BookType)->currentIndex(), 0);
}

TEST_F(NewProjectDialogTest, EveryWayOutWritesTheFileAndOnlyOKHandsOverABook)
{
    enum EWay { OK, Cancel, Escape, CloseBox };
    for (EWay way : {OK, Cancel, Escape, CloseBox}) {
        SCOPED_TRACE(int(way));
        // Each round starts without the file, so finding it later proves that this round's way out
        // wrote it.
        QFile::remove(GetFavoriteBookFilePath());
        auto dialog = MakeDialog();
        dialog->show();
        // Enter on the tab strip sends no book: the dialog stays open.
        dialog->GetTabBar()->setFocus();
        QTest::keyClick(dialog->GetTabBar(), Qt::Key_Return);
        // Accepting directly, without the page's OK, must be refused as well: no book has been
        // made yet, and nothing may be written while the dialog stays open.
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(QFile::exists(GetFavoriteBookFilePath()));
        CDialogProjectCreater* page = dialog->GetProductPage();
        switch (way) {
        case OK:
            // Entry 0 stands for no choice, so entry 1 is the first real one in each of the five
            // lists.
            for (int level = 0; level < 5; ++level)
                Choose(page->GetList(level), 1);
            page->OnClickedOK();
            break;
        case Cancel:
            page->OnClickedCancel();
            break;
        case Escape:
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            break;
        case CloseBox:
            dialog->close();
            break;
        }
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(QFile::exists(GetFavoriteBookFilePath()));
        EXPECT_EQ(dialog->result(), way == OK ? QDialog::Accepted : QDialog::Rejected);
        // Taken after the dialog has closed: the project outlives the closing, and the three
        // rejecting ways yield null.
        std::unique_ptr<CProject> project = dialog->TakeProject();
        EXPECT_EQ(project != nullptr, way == OK);
    }
}

TEST_F(NewProjectDialogTest, AutomaticLayoutModeShowsItsOwnPage)
{
    auto dialog = MakeDialog(1);
    EXPECT_EQ(dialog->GetProductPage()->GetList(NewProjectDialogL::Page), nullptr);
}

// The installed demo catalogue fills the lists and makes a book.
TEST_F(NewProjectDialogTest, DemoCatalogueMakesABook)
{
    const QString demoRoot = QStringLiteral(QVX_SOURCE_DIR "/data/Data/root");
    ASSERT_TRUE(QFile::exists(demoRoot + "/bookindex.xml"));
    // Built without the tab dialog around it, so the test has to call OnInitDialog itself before
    // the lists can be used.
    CDialogProjectCreater page(demoRoot, "bookindex.xml");
    ASSERT_TRUE(page.OnInitDialog()) << Shown().size();
    EXPECT_EQ(page.GetList(NewProjectDialogL::BookType)->count(), 4);
    for (int level = 0; level < 5; ++level)
        Choose(page.GetList(level), 1);
    page.OnClickedOK();
    // A message box here means the book was not made cleanly; its first text is printed to show
    // why.
    EXPECT_TRUE(Shown().empty()) << (ui.m_texts.isEmpty() ? QString() : ui.m_texts.first()).toStdString();
    std::unique_ptr<CProject> project = page.TakeProject();
    ASSERT_TRUE(project);
    EXPECT_GT(project->GetPageCount(), 0);
}

// An English session with the installed demo catalogue, offline: the caption
// and every list read in English, and each book type shows its own picture.
TEST_F(NewProjectDialogTest, DemoCatalogueReadsInTheSessionLanguageAndPicturesEveryBookType)
{
    ASSERT_TRUE(InstallDemoCatalogue());
    ASSERT_EQ(book.definitions.m_charset.Load(dataRoot + "/charset_EN.xml"), 0u);
    book.messages.m_messages.insert(kMsgNewBookTitle, "New book");
    pageServices.server.reset();
    auto dialog = MakeDialog();
    EXPECT_EQ(dialog->windowTitle(), "New book");
    CDialogProjectCreater* page = dialog->GetProductPage();

    // Waits for the picture to finish loading, then copies its bytes, so the result stays valid
    // when the next choice replaces the image. An image without bits gives an empty array.
    const auto shownPicture = [page] {
        EXPECT_TRUE(WaitUntil([page] { return !page->GetPicture().IsRunning(); }));
        const CKD_DibBuffer& image = page->GetPictureWindow()->GetImage();
        return image.bits ? QByteArray(reinterpret_cast<const char*>(image.bits.get()), int(image.byteSize))
                          : QByteArray();
    };
    std::set<QByteArray> pictures{shownPicture()};
    EXPECT_FALSE(pictures.begin()->isEmpty()); // nothing chosen: the default picture

    QComboBox* types = page->GetList(NewProjectDialogL::BookType);
    EXPECT_EQ(Entries(types), (QStringList{"Softcover", "Hardcover", "Lay-flat book"}));
    // Starts at 1 to pass over the entry for no choice. The lists below are chosen in level order,
    // and each is read after its own choice.
    for (int type = 1; type < types->count(); ++type) {
        SCOPED_TRACE(types->itemText(type).toStdString());
        Choose(types, type);
        pictures.insert(shownPicture());
        for (int level = NewProjectDialogL::Size; level <= NewProjectDialogL::ColorSpace; ++level) {
            Choose(page->GetList(level), 1);
            // A '#' or '%' left in an entry betrays a text key that was not resolved, such as
            // #booktype['PHOTO'].
            for (const QString& entry : Entries(page->GetList(level)))
                EXPECT_FALSE(entry.isEmpty() || entry.contains(u'#') || entry.contains(u'%')) << entry.toStdString();
        }
    }
    // One default picture plus three book types. The set drops equal images, so 4 also proves that
    // no two are alike.
    EXPECT_EQ(pictures.size(), 4u);
    EXPECT_TRUE(Shown().empty());
}

} // namespace
