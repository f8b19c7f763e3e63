// The book file dialog: its entries and preselection, and what a confirmed
// name becomes.

#include "dialogs/CQVXFileDialog.h"
#include "dialogs/ProjectFileNameRules.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"
#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The order matters: SaveInput turns a position in this list into the filter index.
const QStringList kSaveEntries{"qv2", "qv2m", "qv2l", "qv2p"};

TQVXFileNameInput SaveInput(const QString& folder, const QString& name, const QString& extension, int style = 0)
{
    TQVXFileNameInput input;
    input.folder = folder;
    input.name = name;
    input.extensions = kSaveEntries;
    // Filter indexes count from 1, so "qv2" gives 1 and "qv2p" gives 4. An extension missing from
    // the list would give 0, because indexOf returns -1.
    input.filterIndex = int(kSaveEntries.indexOf(extension)) + 1;
    input.bookSaveStyle = style;
    return input;
}

} // namespace

TEST(ProjectFileDialog, TypedNamesBecomeBookNames)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    struct Case {
        QString name;
        QString extension;
        int refusal;
        QString path;
    };
    // A known book extension is replaced by the chosen one, but an unknown ending such as ".photo"
    // is kept as part of the name. Outer blanks are trimmed. Names with nothing usable left get
    // 21030, an empty name 21015, both with an empty path. The qv2m type puts the book inside a
    // folder of its own, named after it with ".mff".
    const Case cases[] = {
        {"Summer", "qv2p", 0, d + "/Summer.qv2p"},
        {"Summer.qv2", "qv2p", 0, d + "/Summer.qv2p"},
        {"Summer.photo", "qv2p", 0, d + "/Summer.photo.qv2p"},
        {"  Summer  ", "qv2p", 0, d + "/Summer.qv2p"},
        {"...", "qv2p", 21030, ""},
        {".qv2", "qv2p", 21030, ""},
        {"", "qv2p", 21015, ""},
        {"Summer", "qv2m", 0, d + "/Summer.mff/Summer.qv2m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + c.extension.toStdString());
        const TQVXFileNameResult r = CheckProjectFileName(SaveInput(d, c.name, c.extension));
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(r.path, c.path);
        // The temporary folder is empty and the style is 0, so an accepted name has nothing to ask
        // about.
        if (!c.refusal) {
            EXPECT_TRUE(r.questions.empty());
        }
    }
    EXPECT_EQ(CheckProjectFileName(SaveInput(QString(), "Summer", "qv2")).refusal, 21010);
    EXPECT_EQ(CheckProjectFileName(SaveInput(d, "Summer", "qv2m")).format, 4);
}

TEST(ProjectFileDialog, QuestionsBeforeSaving)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    // A folder bearing the book's base name is enough to raise a question, even though Summer.qv2p
    // itself does not exist.
    ASSERT_TRUE(QDir(d).mkdir("Summer"));
    TQVXFileNameResult r = CheckProjectFileName(SaveInput(d, "Summer", "qv2p"));
    ASSERT_EQ(r.questions.size(), 1u);
    EXPECT_EQ(r.questions[0].message, 21020);

    // Style 1 saved as the linked type asks 21024 and passes the target folder as its argument.
    // The reverse, style 3 saved as another type, asks 21014 below.
    r = CheckProjectFileName(SaveInput(d, "Winter", "qv2l", 1));
    ASSERT_EQ(r.questions.size(), 1u);
    EXPECT_EQ(r.questions[0].message, 21024);
    EXPECT_EQ(r.questions[0].argument, d);

    r = CheckProjectFileName(SaveInput(d, "Winter", "qv2p", 3));
    ASSERT_EQ(r.questions.size(), 1u);
    EXPECT_EQ(r.questions[0].message, 21014);

    ASSERT_TRUE(WriteTestFile(d + "/Autumn.qv2"));
    // Style stays 0, so the existing file is the sole cause of a question.
    r = CheckProjectFileName(SaveInput(d, "Autumn", "qv2"));
    ASSERT_EQ(r.questions.size(), 1u);
    EXPECT_EQ(r.questions[0].message, 30002);
}

TEST(ProjectFileDialog, DefaultEntryFollowsTheSaveStyle)
{
    struct Case {
        int mode;
        int style;
        bool organizer;
        QStringList extensions;
        QString preselected;
    };
    // In mode 0 the linked entry is offered for styles 0 and 3 but not for 1, 2 or 4, and the
    // organizer flag removes qv2m. Style 4 therefore preselects qv2m normally, but falls back to
    // qv2 with the organizer. Mode 4 lists all the entries plus qv2template, whatever the flag.
    const Case cases[] = {
        {0, 1, false, {"qv2", "qv2m", "qv2p"}, "qv2"},
        {0, 2, false, {"qv2", "qv2m", "qv2p"}, "qv2p"},
        {0, 2, true, {"qv2", "qv2p"}, "qv2p"},
        {0, 4, false, {"qv2", "qv2m", "qv2p"}, "qv2m"},
        {0, 4, true, {"qv2", "qv2p"}, "qv2"},
        {0, 3, false, {"qv2", "qv2m", "qv2l", "qv2p"}, "qv2l"},
        {0, 0, true, {"qv2", "qv2l", "qv2p"}, "qv2"},
        {4, 5, true, {"qv2", "qv2m", "qv2l", "qv2p", "qv2template"}, "qv2template"},
        {4, 2, false, {"qv2", "qv2m", "qv2l", "qv2p", "qv2template"}, "qv2p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.style << " " << c.organizer);
        const TQVXFileDialogEntries e = BuildFileDialogEntries(c.mode, c.style, c.organizer);
        EXPECT_EQ(e.extensions, c.extensions);
        // value() returns an empty string for an index out of range, so a wrong index fails the
        // comparison instead of stopping the run.
        EXPECT_EQ(e.extensions.value(e.defaultIndex), c.preselected);
    }
}

TEST(ProjectFileDialog, DialogTakesTheEntryFormatAndRefusesWithAnEmptyPath)
{
    CFakeFoundationServices messages;
    CFakeUiServices ui;
    const TBookFileDialogFor book{2, false};
    QTemporaryDir dir;
    CQVXFileDialog dialog(false, 1, "qv2", QString(), 0, "A|*.qv2|M|*.qv2m|P|*.qv2p||", "Save", dir.path(),
                          FILEDIALOG_SAVE_BOOK, &book, &ui);
    // The book's style 2 wins over the "qv2" passed to the constructor.
    EXPECT_EQ(dialog.m_defaultExtension, QStringLiteral("qv2p"));
    // The last argument is the filter index counted from 1: 3 selects the P entry and so qv2p, and
    // 1 below selects qv2.
    EXPECT_TRUE(dialog.OnFileNameOK(dir.path(), "Summer", 3));
    EXPECT_EQ(dialog.m_resultPath, dir.path() + "/Summer.qv2p");
    EXPECT_EQ(dialog.m_saveStyle, 2);

    ASSERT_TRUE(WriteTestFile(dir.path() + "/Summer.qv2"));
    ui.m_answers = {IDNO};
    EXPECT_FALSE(dialog.OnFileNameOK(dir.path(), "Summer", 1));
    // Answering No clears the path left by the accepted call above, while the save style keeps its
    // value of 2.
    EXPECT_TRUE(dialog.m_resultPath.isEmpty());
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{30002});
    EXPECT_EQ(dialog.m_saveStyle, 2);
}

TEST(ProjectFileDialog, TheNameShownForATypeIsTheNameWritten)
{
    // A rename is reported just when one book extension gives way to a different one. A change of
    // case alone, QV2L to qv2l, or an extension added to a bare name does not count. An unknown
    // ending, an empty name and a name that is nothing but an extension are shown unchanged.
    const struct {
        const char* name;
        const char* extension;
        const char* shown;
        bool renames;
    } cases[] = {
        {"linked.qv2", "qv2l", "linked.qv2l", true},
        {"linked.QV2L", "qv2l", "linked.qv2l", false},
        {"linked", "qv2l", "linked.qv2l", false},
        {"trip.qvpage", "qv2", "trip.qv2", true},
        {"summer.photo", "qv2p", "summer.photo", false},
        {"", "qv2p", "", false},
        {".qv2", "qv2p", ".qv2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameForEntry(c.name, c.extension), QString::fromLatin1(c.shown));
        EXPECT_EQ(RenamesTypedExtension(c.name, c.extension), c.renames);
    }
}

// A book of the linked style, typed as a plain book: the window shows the
// linked name and stays open until that name is confirmed; a change of type
// changes the name shown.
TEST(ProjectFileDialog, TheWindowShowsTheNameOfTheTypeBeforeWriting)
{
    CFakeFoundationServices messages;
    CFakeUiServices ui;
    const TBookFileDialogFor book{3, false};
    QTemporaryDir dir;
    CQVXFileDialog dialog(false, 1, "qv2l", "Trip", 0, "A|*.qv2|M|*.qv2m|L|*.qv2l|P|*.qv2p||", "Save", dir.path(),
                          FILEDIALOG_SAVE_BOOK, &book, &ui);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    // The suggested name already carries the extension of the preselected entry.
    EXPECT_EQ(field->text(), QStringLiteral("Trip.qv2l"));

    // Confirmed with Enter in the name field, as a user types it.
    dialog.show();
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, QStringLiteral("linked.qv2"));
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    // A result of 0 equals QDialog::Rejected too, so the visibility check that follows is needed
    // to tell an open window from a cancelled one.
    EXPECT_EQ(dialog.result(), 0) << "closed before the name was shown";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("linked.qv2l"));
    EXPECT_TRUE(dialog.m_resultPath.isEmpty());

    // Selecting a filter from code does not emit filterSelected, so the test emits it as a user's
    // pick would. The list position counts from 0 here: at(3) is the P entry.
    dialog.selectNameFilter(dialog.nameFilters().at(3));
    emit dialog.filterSelected(dialog.nameFilters().at(3));
    EXPECT_EQ(field->text(), QStringLiteral("linked.qv2p"));
    dialog.selectNameFilter(dialog.nameFilters().at(2));
    emit dialog.filterSelected(dialog.nameFilters().at(2));
    EXPECT_EQ(field->text(), QStringLiteral("linked.qv2l"));

    // The field already shows the linked name for the linked type, so this confirmation closes the
    // window at once.
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.m_resultPath, dir.path() + QStringLiteral("/linked.qv2l"));
    EXPECT_EQ(dialog.m_saveStyle, 3);
}

// A name the program refuses, said why, or a question answered No: the
// window stays open with the name typed, and a name it takes closes it.
TEST(ProjectFileDialog, ARefusedNameKeepsTheWindowOpenWithTheName)
{
    CFakeFoundationServices messages;
    CFakeUiServices ui;
    const TBookFileDialogFor book{1, false};
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestFile(dir.path() + "/Taken.qv2"));
    const struct {
        const char* typed;
        QList<int> answers;
        std::vector<int> shown;
    } refusals[] = {
        {".qv2", {}, {21030}},
        {"...", {}, {21030}},
        {"Taken.qv2", {IDNO}, {30002}},
    };
    for (const auto& refused : refusals) {
        SCOPED_TRACE(refused.typed);
        // The fake is shared by all rows, so the numbers shown in the previous row must be cleared
        // before this one is compared.
        ui.m_shown.clear();
        ui.m_answers = refused.answers;
        CQVXFileDialog dialog(false, 1, "qv2", QString(), 0, "A|*.qv2|M|*.qv2m|P|*.qv2p||", "Save", dir.path(),
                              FILEDIALOG_SAVE_BOOK, &book, &ui);
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        dialog.show();
        dialog.activateWindow();
        field->setFocus();
        // Window activation arrives asynchronously; typing starts only once the field really has
        // the focus.
        ASSERT_TRUE(WaitUntil([field] { return field->hasFocus(); }));
        QTest::keyClicks(field, QString::fromLatin1(refused.typed));
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(ui.ShownNumbers(), refused.shown);
        EXPECT_TRUE(dialog.isVisible()) << "the window closed with the refused name";
        EXPECT_EQ(dialog.result(), 0);
        // The refused text stays exactly as typed, ready to be corrected.
        EXPECT_EQ(field->text(), QString::fromLatin1(refused.typed));
        EXPECT_TRUE(dialog.m_resultPath.isEmpty());

        // Mended in the field, as a user does once the message is gone.
        field->setFocus();
        // Selecting everything makes the first key replace the refused name; otherwise the new
        // letters would be inserted into it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Summer"));
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        // The typed name has no extension, so the qv2 type supplies it. No such file exists yet,
        // so no question holds the window open.
        EXPECT_EQ(dialog.m_resultPath, dir.path() + QStringLiteral("/Summer.qv2"));
    }
}
