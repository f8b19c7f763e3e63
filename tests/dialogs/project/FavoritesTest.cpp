/*
 * Checks the favourites from their INI file up to the two dialogs that manage them: reading and
 * writing the file, the table with its limit and its moves, and the editor that turns list
 * selections into a favourite. The tests prepare the file that the table loads in OnInitDialog,
 * then compare the table's entries, the messages shown or the bytes on disk. Messages add up
 * within a test unless cleared, so some expectations list the earlier ones as well.
 */
#include "ProductFixture.h"

#include "dialogs/project/CDialogProjectFavoriteCreater.h"
#include "dialogs/project/CDialogProjectFavoriteTable.h"
#include "dialogs/project/CQVXProductCascade.h"
#include "dialogs/project/FavoriteBookFile.h"
#include "foundation/ProgramMessages.h"

#include "platform/ProfileFile.h"
#include "ui/CQVXFavoriteListCtrl.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

using FavoritesL = CQVXProductCascade;

class FavoritesTest : public CProductTest {
protected:
    QString FilePath() const { return GetFavoriteBookFilePath(); }

    // The fixed name has to be the one GetFavoriteBookFilePath() ends in, or the code under test
    // would read a different file.
    void WriteFile(const QString& text) { WriteFixtureFile(QFileInfo(FilePath()).absolutePath(), "FavoriteBook.ini", text.toUtf8()); }

    // Builds a file with consecutive entries. Number is always count, even if from skips the first
    // sections.
    static QString Favorites(int count, int from = 0)
    {
        QString text = QStringLiteral("[SectionInfo]\r\nNumber=%1\r\n").arg(count);
        // The mark %1 occurs twice and arg() fills both, so entry 7 becomes section FavoriteBook7
        // with the name "Book 7".
        for (int i = from; i < count; ++i)
            text += QStringLiteral("[FavoriteBook%1]\r\nName=Book %1\r\nBookType=PHOTO\r\nDispBookType=Photo\r\n").arg(i);
        return text;
    }

    // A file that cannot be opened gives the same empty array as an empty file.
    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(FavoritesTest, FileReadsWhatIsPresentAndWritesItWhole)
{
    // Section 1 is left out although Number is 3: its place is kept by an empty favourite, so the
    // third entry stays at index 2. The 600-character size is cut to 511.
    WriteFile("[SectionInfo]\r\nNumber=3\r\n[FavoriteBook0]\r\nName=First\r\n[FavoriteBook2]\r\nName=Third\r\n"
              "PageSize=" + QString(600, u'x') + "\r\n");
    FavoriteList favorites = ReadFavoriteBookFile(FilePath());
    ASSERT_EQ(favorites.size(), 3u);
    EXPECT_EQ(favorites[0]->Name, "First");
    EXPECT_EQ(*favorites[1], _tagFavorite{});
    EXPECT_EQ(favorites[2]->PageSize.size(), 511);

    // section() skips the first two lines of the generated text, its own header and count. The
    // huge Number must not create entries beyond the last section present, so three remain.
    WriteFile("[SectionInfo]\r\nNumber=2000000000\r\n" + Favorites(3).section("\r\n", 2));
    EXPECT_EQ(ReadFavoriteBookFile(FilePath()).size(), 3u);

    // Stale sections go; a name outside the ANSI code page round-trips.
    WriteFile(Favorites(5));
    favorites = ReadFavoriteBookFile(FilePath());
    // Drops three of five entries. Sections 2 to 4 must then vanish from the file rather than
    // linger behind a smaller Number.
    favorites.resize(2);
    favorites[1]->Name = QStringLiteral("Été 2024");
    ASSERT_TRUE(WriteFavoriteBookFile(FilePath(), favorites));
    CProfileFile written;
    ASSERT_TRUE(written.Load(FilePath()));
    EXPECT_EQ(written.SectionNames(), (QStringList{"SectionInfo", "FavoriteBook0", "FavoriteBook1"}));
    // The nine keys are written in this order even when a value is empty; the file read above had
    // no PageSize, for instance.
    EXPECT_EQ(written.KeyNames(u"FavoriteBook1"),
              (QStringList{"Name", "BookType", "PageSize", "PageNum", "Finish", "DispBookType", "DispPageSize",
                           "DispPageNum", "DispFinish"}));
    EXPECT_EQ(ReadFavoriteBookFile(FilePath())[1]->Name, QStringLiteral("Été 2024"));

    ASSERT_TRUE(WriteFavoriteBookFile(FilePath(), FavoriteList{}));
    EXPECT_EQ(ReadBytes(FilePath()), QByteArray("[SectionInfo]\r\nNumber=0\r\n"));
}

TEST_F(FavoritesTest, FailedWriteKeepsTheOldFileAndReportsOnce)
{
    WriteFile(Favorites(2));
    const QByteArray old = ReadBytes(FilePath());
    CDialogProjectFavoriteTable table;
    table.OnInitDialog();
    // Makes the table differ from the file, so a save that got through would be visible in the
    // bytes.
    table.SetFavorite(std::make_unique<_tagFavorite>(_tagFavorite{"new"}), -1);
    const QString folder = QFileInfo(FilePath()).absolutePath();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Removing the write permission does not stop a privileged user, so a trial file shows whether
    // it took effect. If it did not, the first half of the test is skipped.
    const bool writable = QFile(QDir(folder).filePath("probe")).open(QIODevice::WriteOnly);
    if (!writable) {
        EXPECT_FALSE(table.SaveFavorites());
        EXPECT_EQ(ReadBytes(FilePath()), old);
        EXPECT_EQ(Shown(), std::vector<int>{40008});
    }
    // The permission has to come back before the trial file can be removed and the second half can
    // change the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::remove(QDir(folder).filePath("probe"));
    ui.m_texts.clear();
    // Whatever the rights: a folder in the file's place refuses the write.
    QFile::remove(FilePath());
    ASSERT_TRUE(QDir().mkpath(FilePath()));
    EXPECT_FALSE(table.SaveFavorites());
    EXPECT_EQ(Shown(), std::vector<int>{40008});
}

// The limit of a hundred applies to registering, not to loading: 120 entries are read and kept,
// but a new one is refused until 21 deletions bring the count to 99.
TEST_F(FavoritesTest, TableKeepsAtMostAHundredAndMovesWithinBounds)
{
    WriteFile(Favorites(120));
    CDialogProjectFavoriteTable table;
    int registers = 0;
    table.onRegister = [&] { ++registers; };
    table.OnInitDialog();
    ASSERT_EQ(table.GetFavorites().size(), 120u);
    table.OnRegister();
    EXPECT_EQ(Shown(), std::vector<int>{30053});
    EXPECT_EQ(registers, 0);
    // One answer for each deletion, as each asks for confirmation.
    ui.m_answers = QList<int>(21, IDYES);
    table.GetList()->setCurrentItem(table.GetList()->topLevelItem(0));
    // The selection is set once before the loop. Each deletion leaves the next entry selected, so
    // books 0 to 20 go and Book 21 becomes the first.
    for (int i = 0; i < 21; ++i)
        table.OnDelete();
    EXPECT_EQ(table.GetFavorites().size(), 99u);
    EXPECT_EQ(table.GetFavorites()[0]->Name, "Book 21");
    table.OnRegister();
    EXPECT_EQ(registers, 1);

    _tagFavorite selected;
    table.GetList()->setCurrentItem(table.GetList()->topLevelItem(0));
    table.OnMoveUp();
    EXPECT_EQ(table.GetSelectedFavorite(&selected), 0);
    EXPECT_EQ(table.GetFavorites()[0]->Name, "Book 21");
    // Index 98 is the last of the 99 entries, so moving down must change neither the order nor the
    // selection.
    table.GetList()->setCurrentItem(table.GetList()->topLevelItem(98));
    table.OnMoveDown();
    EXPECT_EQ(table.GetSelectedFavorite(&selected), 98);
    EXPECT_EQ(table.GetFavorites()[98]->Name, "Book 119");
    table.OnMoveUp();
    EXPECT_EQ(table.GetFavorites()[97]->Name, "Book 119");
    // The visible row has to move together with the stored entry.
    EXPECT_EQ(table.GetList()->topLevelItem(97)->text(0), "Book 119");
}

// An empty size, page count or finish is replaced by its "any" text, and a type key is resolved to
// its name. The favourite's own name is not part of the text, and the parts are joined by two
// blanks.
TEST_F(FavoritesTest, ProductTextFillsMissingLevels)
{
    book.messages.m_messages.insert(kMsgNewBookAnySize, "any size");
    book.messages.m_messages.insert(kMsgNewBookAnyPageCount, "any pages");
    book.messages.m_messages.insert(kMsgNewBookAnyFinish, "any finish");
    EXPECT_EQ(CDialogProjectFavoriteTable::ProductText({"n", "PHOTO", "", "", "", "#booktype['PHOTO']"}),
              "Photo book  any size  any pages  any finish");
    EXPECT_EQ(CDialogProjectFavoriteTable::ProductText(
                  {"n", "PHOTO", "SQ", "24", "gloss", "Photo", "Square", "24 pages", "Gloss"}),
              "Photo  Square  24 pages  Gloss");
}

// A name and a book type are required, in that order of checking; the deeper levels may stay open
// and are then stored as empty strings. Each level is stored twice, as value and as shown text.
TEST_F(FavoritesTest, EditorStoresTheVisibleEntriesValues)
{
    CDialogProjectFavoriteCreater editor(dataRoot, "bookindex.xml");
    int accepted = 0;
    editor.onOK = [&] { ++accepted; };
    ASSERT_TRUE(editor.OnInitDialog());
    editor.OnClickedOK();
    EXPECT_EQ(Shown(), std::vector<int>{8033});
    editor.GetNameEdit()->setText("Mine");
    editor.OnClickedOK();
    EXPECT_EQ(Shown(), (std::vector<int>{8033, 8011}));
    Choose(editor.GetList(FavoritesL::BookType), 1);
    editor.OnClickedOK();
    EXPECT_EQ(editor.GetResultFavorite(), (_tagFavorite{"Mine", "PHOTO", "", "", "", "#booktype['PHOTO']"}));
    Choose(editor.GetList(FavoritesL::Size), 2);
    Choose(editor.GetList(FavoritesL::Page), 3);
    // The finishes depend on the page count: 24 pages offers Gloss alone, while going back to 32
    // pages offers both again.
    EXPECT_EQ(Entries(editor.GetList(FavoritesL::Finish)), QStringList{"Gloss"});
    Choose(editor.GetList(FavoritesL::Page), 1);
    EXPECT_EQ(Entries(editor.GetList(FavoritesL::Finish)), (QStringList{"Matte", "Gloss"}));
    Choose(editor.GetList(FavoritesL::Finish), 2);
    editor.OnClickedOK();
    // The two refused attempts at the start did not call onOK, so only the two complete ones
    // count.
    EXPECT_EQ(accepted, 2);
    EXPECT_EQ(editor.GetResultFavorite(), (_tagFavorite{"Mine", "PHOTO", "SQ", "32", "gloss", "#booktype['PHOTO']",
                                                        "Square", "32 pages", "Gloss"}));

    // The type OLD is not among those offered, so the editor reports 8035 and returns to the
    // prompt with the default picture. The name is kept, and OK is refused until a type is chosen.
    editor.LoadFavorite({"Old one", "OLD", "B5", "", "", "Old book", "B5"});
    EXPECT_EQ(Shown().back(), 8035);
    EXPECT_EQ(editor.GetNameEdit()->text(), "Old one");
    EXPECT_EQ(editor.GetList(FavoritesL::BookType)->currentIndex(), 0);
    EXPECT_FALSE(editor.GetList(FavoritesL::Size)->isEnabled());
    EXPECT_EQ(editor.GetPicture().GetProductCode(), "default");
    editor.OnClickedOK();
    EXPECT_EQ(Shown().back(), 8011);
}

} // namespace
