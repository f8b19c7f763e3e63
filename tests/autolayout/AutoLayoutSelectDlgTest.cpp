#include "AutoLayoutEngineFixture.h"

#include "autolayout/CQVXAutoLayoutSelectDlg.h"
#include "foundation/AppFolders.h"
#include "support/FakeUiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace {

// The name goes into the XML as it is, without escaping, so callers must pass names free of markup
// characters.
QByteArray SetFile(const char* name)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout-set booktype=\"PHOTO\" size=\"AL\">\n"
                      "    <name>")
           + name + "</name>\n</layout-set>\n";
}

class AutoLayoutSelectDlgTest : public AutoLayoutEngineTest {
protected:
    void SetUp() override
    {
        AutoLayoutEngineTest::SetUp();
        WriteFixtureFile(StandardFolder(), QStringLiteral("standard.xml"), SetFile("Standard"));
        WriteFixtureFile(UserFolder(), QStringLiteral("trip.xml"), SetFile("trip"));
        WriteFixtureFile(UserFolder(), QStringLiteral("beach.xml"), SetFile("beach"));
        // The files have to be on disk before these calls. The flag picks the list: false fills
        // the standard sets and true the user sets, as the two sizes asserted below show.
        engine.LoadLayoutSets(false);
        engine.LoadLayoutSets(true);
        ASSERT_EQ(engine.GetStandardSets().size(), 1u);
        ASSERT_EQ(engine.GetUserSets().size(), 2u);
    }
    static QString UserFolder() { return GetAppFolderPath(APPFOLDER_USER_LAYOUTSET) + u'/'; }
    static QString StandardFolder() { return GetAppFolderPath(APPFOLDER_LAYOUTSET) + u'/'; }
    int RowOf(const CQVXAutoLayoutSelectDlg& dialog, const QString& name) const
    {
        for (int row = 0; row < dialog.RowCount(); ++row)
            if (dialog.RowName(row) == name)
                return row;
        return -1;
    }
    // Asks the engine instead of the dialog, so a test can tell a change of the record from a
    // change of the row's text.
    bool UserSetNamed(const QString& name)
    {
        for (const CQVXLayoutset& set : engine.GetUserSets())
            if (set.name == name)
                return true;
        return false;
    }
};

TEST_F(AutoLayoutSelectDlgTest, ProgramSetsComeFirstAndRefuseEdits)
{
    CQVXAutoLayoutSelectDlg dialog(QStringLiteral("Standard"), engine);
    ASSERT_EQ(dialog.RowCount(), 3);
    EXPECT_EQ(dialog.RowName(0), QStringLiteral("Standard"));
    EXPECT_FALSE(dialog.IsUserRow(0));
    EXPECT_TRUE(dialog.IsUserRow(1));
    EXPECT_FALSE(dialog.RenameRow(0, QStringLiteral("x")));
    EXPECT_FALSE(dialog.DeleteRow(0));
    // Edits of a program set are refused silently: neither a message number nor a question may
    // have been recorded.
    EXPECT_TRUE(ui.ShownNumbers().empty());
    EXPECT_TRUE(ui.m_texts.isEmpty());

    dialog.SelectRow(RowOf(dialog, QStringLiteral("beach")));
    dialog.OnSelect();
    EXPECT_EQ(dialog.chosenName, QStringLiteral("beach"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(AutoLayoutSelectDlgTest, RenamesFollowTheFileNameRules)
{
    CQVXAutoLayoutSelectDlg dialog(QStringLiteral("Standard"), engine);
    const int trip = RowOf(dialog, QStringLiteral("trip"));
    ASSERT_GE(trip, 1);
    // Refused are the empty name, another set's name with or without its extension, a character
    // file names may not hold, a leading dot and the set's own present name. Each refusal leaves
    // row and file alone, so the loop can go on using the same row.
    for (const char* refused : {"", "beach", "beach.xml", "a|b", ".hidden", "trip"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(dialog.RenameRow(trip, QString::fromLatin1(refused)));
        EXPECT_EQ(dialog.RowName(trip), QStringLiteral("trip"));
        EXPECT_TRUE(QFileInfo::exists(UserFolder() + QStringLiteral("trip.xml")));
    }

    // A typed extension is not doubled: the set is named "holiday" and its file is holiday.xml.
    // The row keeps its index, so trip stays valid for the next rename.
    EXPECT_TRUE(dialog.RenameRow(trip, QStringLiteral("holiday.xml")));
    EXPECT_EQ(dialog.RowName(trip), QStringLiteral("holiday"));
    EXPECT_TRUE(UserSetNamed(QStringLiteral("holiday")));
    EXPECT_TRUE(QFileInfo::exists(UserFolder() + QStringLiteral("holiday.xml")));
    EXPECT_FALSE(QFileInfo::exists(UserFolder() + QStringLiteral("trip.xml")));

    // Letter case alone is a new name.
    EXPECT_TRUE(dialog.RenameRow(trip, QStringLiteral("Holiday")));
    EXPECT_EQ(dialog.RowName(trip), QStringLiteral("Holiday"));
    EXPECT_TRUE(QFileInfo::exists(UserFolder() + QStringLiteral("Holiday.xml")));
    EXPECT_FALSE(QFileInfo::exists(UserFolder() + QStringLiteral("holiday.xml")));
}

TEST_F(AutoLayoutSelectDlgTest, DeletionAsksAndSurvivesCancel)
{
    // Opening the dialog on "trip" makes that set the one in use, so its deletion is refused
    // before any question is put.
    CQVXAutoLayoutSelectDlg dialog(QStringLiteral("trip"), engine);
    const int trip = RowOf(dialog, QStringLiteral("trip"));
    EXPECT_FALSE(dialog.DeleteRow(trip));
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{29113});  // the set in use cannot go
    EXPECT_TRUE(ui.m_texts.isEmpty());
    EXPECT_TRUE(UserSetNamed(QStringLiteral("trip")));

    const int beach = RowOf(dialog, QStringLiteral("beach"));
    // The two answers serve the two deletions in order: IDNO leaves the set alone, IDYES removes
    // record, file and row, taking the count from 3 to 2.
    ui.m_answers = {IDNO, IDYES};
    EXPECT_FALSE(dialog.DeleteRow(beach));
    EXPECT_TRUE(UserSetNamed(QStringLiteral("beach")));
    EXPECT_TRUE(dialog.DeleteRow(beach));
    EXPECT_FALSE(UserSetNamed(QStringLiteral("beach")));
    EXPECT_FALSE(QFileInfo::exists(UserFolder() + QStringLiteral("beach.xml")));
    EXPECT_EQ(dialog.RowCount(), 2);
    EXPECT_EQ(RowOf(dialog, QStringLiteral("beach")), -1);

    // A deletion takes effect at once, so leaving the dialog by cancel does not bring the set
    // back.
    dialog.reject();
    EXPECT_FALSE(UserSetNamed(QStringLiteral("beach")));
}

TEST_F(AutoLayoutSelectDlgTest, AFailedDeletionKeepsRecordAndRow)
{
    CQVXAutoLayoutSelectDlg dialog(QString(), engine);
    const int beach = RowOf(dialog, QStringLiteral("beach"));
    // A folder in the file's place cannot be removed as a file.
    const QString blocked = UserFolder() + QStringLiteral("blocked.xml");
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inner")));
    // The path is swapped after the dialog was built, while beach.xml still exists. The removal
    // can fail only if DeleteRow takes the path from the engine's record at that moment.
    for (CQVXLayoutset& set : engine.GetUserSets())
        if (set.name == QStringLiteral("beach"))
            set.filePath = blocked;
    ui.m_answers = {IDYES};
    EXPECT_FALSE(dialog.DeleteRow(beach));
    EXPECT_TRUE(UserSetNamed(QStringLiteral("beach")));
    EXPECT_EQ(RowOf(dialog, QStringLiteral("beach")), beach);
    EXPECT_EQ(ui.m_texts.size(), 1);  // the question
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{40008});
}

}  // namespace
