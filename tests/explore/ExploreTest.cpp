// The explorer's runs: a few fixed seeds with a bounded number of actions
// for every test run, longer runs on demand (scripts/explore), and the entry
// points the runs start in a process of their own.
//
// QVX_EXPLORE_SEEDS ("1-20" or "3,7,9") with QVX_EXPLORE_COUNT actions each
// runs CExploreLong.FromTheEnvironment, a failure shrunk for at most
// QVX_EXPLORE_SHRINK_SECONDS; QVX_EXPLORE_REPLAY names a file of
// actions, one a line, that CExplorer.Play replays (from QVX_EXPLORE_START,
// the seed its run began from).

#include "Explorer.h"
#include "ExploreChecks.h"
#include "ExploreRun.h"
#include "acceptance/BookPages.h"

#include "frame/CMainFrame.h"
#include "project/CProject.h"
#include "dialogs/CQVXFileDialog.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <iostream>

namespace {

int CountFromEnvironment(int fallback)
{
    return qEnvironmentVariableIsSet("QVX_EXPLORE_COUNT") ? qEnvironmentVariableIntValue("QVX_EXPLORE_COUNT") : fallback;
}

// Explores from `seed` in a child process; on a failure the actions are
// shrunk and printed as a test.
void ExploreSeed(quint32 seed, int count, int limitSeconds, int shrinkSeconds)
{
    const TExploreRun run = RunExploration(seed, count, limitSeconds);
    std::cout << "explore seed " << seed << ": " << run.actions.size() << " actions in " << run.seconds << " s"
              << (run.failed ? ", failed" : ", passed") << std::endl;
    for (const QString& known : run.known)
        std::cout << "seed " << seed << " met a known fault: " << known.toStdString() << std::endl;
    if (!run.failed)
        return;
    // Said at once: the shrinking takes a while.
    std::cout << "seed " << seed << " failed: " << run.signature.toStdString() << "\n"
              << run.report.toStdString() << "\nits actions:\n"
              << ReplayTestText(seed, run.actions, run.start).toStdString() << std::endl;
    const QStringList shortest = ShrinkActions(run, shrinkSeconds);
    ADD_FAILURE() << "seed " << seed << " failed: " << run.signature.toStdString()
                  << "\nthe shortest list that still fails (" << shortest.size() << " of " << run.actions.size()
                  << " actions):\n"
                  << ReplayTestText(seed, shortest, run.start).toStdString();
}

QList<quint32> SeedsFromEnvironment()
{
    QList<quint32> seeds;
    for (const QString& part : qEnvironmentVariable("QVX_EXPLORE_SEEDS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (part.contains(QLatin1Char('-'))) {
            for (quint32 seed = part.section(QLatin1Char('-'), 0, 0).toUInt(); seed <= part.section(QLatin1Char('-'), 1).toUInt(); ++seed)
                seeds << seed;
        } else {
            seeds << part.toUInt();
        }
    }
    return seeds;
}

// Where the pages saved again differ from the saved ones: the first page
// and line that differ, for the reader; empty when they are the same.
QString PageDifference(const std::vector<QByteArray>& saved, const std::vector<QByteArray>& again)
{
    if (saved.size() != again.size())
        return QStringLiteral("%1 pages saved, %2 saved again").arg(saved.size()).arg(again.size());
    for (size_t page = 0; page < saved.size(); ++page) {
        if (saved[page] == again[page])
            continue;
        const QByteArray& a = saved[page];
        const QByteArray& b = again[page];
        qsizetype at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        const qsizetype from = std::max<qsizetype>(0, at - 120);
        return QStringLiteral("page %1 differs at byte %2:\n  saved: %3\n  again: %4")
            .arg(page)
            .arg(at)
            .arg(QString::fromUtf8(a.mid(from, 360)), QString::fromUtf8(b.mid(from, 360)));
    }
    return {};
}

} // namespace

// The entry of a child process: one exploration or one replay.
TEST_F(CExplorer, Play)
{
    if (qEnvironmentVariableIsSet("QVX_EXPLORE_REPLAY")) {
        QFile file(qEnvironmentVariable("QVX_EXPLORE_REPLAY"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QStringList actions;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                actions << QString::fromUtf8(line.trimmed());
        // QVX_EXPLORE_START: the number the run began from (its seed).
        Replay(actions, qEnvironmentVariableIsSet("QVX_EXPLORE_START") ? qEnvironmentVariableIntValue("QVX_EXPLORE_START") : 1);
        return;
    }
    if (!qEnvironmentVariableIsSet("QVX_EXPLORE_SEED"))
        GTEST_SKIP() << "started by the explorer's runs";
    Explore(qEnvironmentVariable("QVX_EXPLORE_SEED").toUInt(), qEnvironmentVariableIntValue("QVX_EXPLORE_ACTIONS"));
}

// The entry of the reopening check: the book opens in this fresh program
// without a question and saves the same pages.
TEST_F(CExplorer, Reopen)
{
    const QString book = qEnvironmentVariable("QVX_EXPLORE_REOPEN");
    if (book.isEmpty())
        GTEST_SKIP() << "started by the explorer after a save";
    // A notice with only OK (the lay-flat book's gutter) is no question; any
    // other window on the way (a conversion) fails the check.
    m_answers.SetFallback([](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || box->buttons().size() != 1)
            return false;
        box->buttons().front()->click();
        return true;
    });
    StartFirstTime();
    const auto name = [](const QString& path) {
        return [path](QWidget* window) {
            auto* dialog = dynamic_cast<CQVXFileDialog*>(window);
            if (!dialog)
                return false;
            dialog->setDirectory(QFileInfo(path).absolutePath());
            QLineEdit* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit)
                return false;
            edit->setText(QFileInfo(path).fileName());
            QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
            return true;
        };
    };
    m_answers.Expect(QStringLiteral("open the book"), name(book));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    // The frame enables its commands as it idles.
    QAction* open = Frame().Action(ID_QVX_FILE_OPEN);
    ASSERT_TRUE(WaitUntil([open] { return open->isEnabled(); })) << "File > Open stays disabled";
    QTimer::singleShot(0, open, [open] { open->trigger(); });
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && ActivePageView() && Frame().GetProject()
                                       && QFileInfo(Frame().GetProject()->projectFilePath) == QFileInfo(book); },
                          120000))
        << "the book did not open";
    ASSERT_TRUE(m_answers.Unexpected().isEmpty())
        << "asked on opening:\n" << m_answers.Unexpected().join(QStringLiteral("\n----\n")).toStdString();
    const QString again = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("again-") + QFileInfo(book).fileName());
    m_answers.Expect(QStringLiteral("save the book as"), name(again));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    QAction* saveAs = Frame().Action(ID_QVX_FILE_SAVE_AS);
    ASSERT_TRUE(WaitUntil([saveAs] { return saveAs->isEnabled(); })) << "File > Save as stays disabled";
    QTimer::singleShot(0, saveAs, [saveAs] { saveAs->trigger(); });
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && QFileInfo(again).isFile() && !Frame().IsBookModified(); }, 120000))
        << "the reopened book was not saved";
    const QString difference = PageDifference(BookPageDocuments(book), BookPageDocuments(again));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
    // The program's end is no part of the check: the organizer that a book
    // of the organizer opens with asks before it closes, and is let go.
    m_answers.SetFallback([](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box)
            return false;
        for (QAbstractButton* button : box->buttons())
            if (box->buttons().size() == 1 || box->buttonRole(button) == QMessageBox::YesRole) {
                button->click();
                return true;
            }
        return false;
    });
}

// Found by seeds 1, 3, 7, 13, 14, 17, 18 and 19: the layout the reset left,
// stored at the exit, crashed the next start as it was restored.
TEST_F(CExplorer, AStartAfterTheLayoutWasResetComesUp)
{
    Replay({QStringLiteral("command ID_QVX_PALETTE_RESET"), QStringLiteral("key Ctrl+Q")});
}

// Found by seed 3: a page template's fixed box, which a book leaves out,
// kept its number in the saved page, and the saved book seemed not to
// reopen as itself when the next save numbered the illustration 0.
TEST_F(CExplorer, ABookWithATemplatesFixedBoxReopensAsItself)
{
    Replay({
        QStringLiteral("command ID_QVX_VIEW_BLEED"),
        QStringLiteral("command ID_QVX_RASTERIZE_PAGE"),
        QStringLiteral("pane BasePane-1613 float BasePane-925"),
        QStringLiteral("drag 603 401 707 675"),
        QStringLiteral("command ID_QVX_SAVE_PAGE_TEMPLATE"),
        QStringLiteral("command ID_QVX_TOOL_SHAPE"),
        QStringLiteral("key Down"),
        QStringLiteral("pane BasePane-925 dock BasePane-1300"),
        QStringLiteral("click 271 140"),
        QStringLiteral("command ID_QVX_FILE_SAVE_AS"),
    });
}

// Found by seed 6: a face name typed into the font field with the text tool
// on went into the next new text, and the book saved with it opened again
// with the GUI font in its place and the text's frame refitted.
TEST_F(CExplorer, ANameThatIsNoInstalledFaceStaysOutOfTheNextText)
{
    Replay({QStringLiteral("command ID_QVX_TOOL_TEXT #11"), QStringLiteral("field 0 Z791bZ7 #15"),
            QStringLiteral("click 400 400 #12"), QStringLiteral("command ID_QVX_FILE_SAVE_AS #79030")});
}

// Found by seed 14: a page of one photo whose box is given a shadow and made
// far larger than the page in the property bar's fields in inches, exported
// as a JPEG, asked for a shadow bitmap of gigabytes.
TEST_F(CExplorer, AShadowedBoxFarLargerThanItsPageIsExportedAsAJpeg)
{
    Replay({
        QStringLiteral("command ID_QVX_REPLACE_JPEG #76522"),
        QStringLiteral("command ID_QVX_RULER_INCH #77921"),
        QStringLiteral("double-click 371 435 #76780"),
        QStringLiteral("field 3 253 #73732"),
        QStringLiteral("field 4 12 #32129"),
        QStringLiteral("command ID_QVX_OUTPUT_JPEG_LOW #91033"),
    });
}

// Found by seed 12: a drag out of a pane that began no drag left its timer
// behind, which wrote into the ended call's frame and broke a window of the
// next action (the explorer's own fault).
TEST_F(CExplorer, ADragThatNeverBeganLeavesNothingBehind)
{
    Replay({
        QStringLiteral("tried pane-drag BasePane-335 1 page 133 347 #69155"),
        QStringLiteral("bar-button BasePane-1500 ID_QVX_PANE_MENU 9 #74314"),
    });
}

// Found by seed 5: "Automatic layout..." again in the automatic layout,
// its "Discard the layout?" answered No, left the layout to open again at
// the next close; "New book..." then closed it, and the layout came up
// again while the new book's "Save it?" waited.
TEST_F(CExplorer, ALayoutRunAgainThatWasRefusedIsNotRunAtTheNextClose)
{
    Replay({
        QStringLiteral("command ID_QVX_RASTERIZE_PAGE #28469"),
        QStringLiteral("command ID_QVX_AUTO_LAYOUT #48493"),
        QStringLiteral("side-item 13CQVXAutoFrame Automatic%20layout... #79614"),
        QStringLiteral("side-item 13CQVXAutoFrame New%20book... #35070"),
    }, 5);
}

class CExploreSeeds : public ::testing::TestWithParam<quint32> {};

// Each seed a test of its own, with a bounded number of actions.
TEST_P(CExploreSeeds, PlaysWithoutAFault)
{
    ExploreSeed(GetParam(), CountFromEnvironment(40), 800, 60);
}

INSTANTIATE_TEST_SUITE_P(Fixed, CExploreSeeds, ::testing::Values(1u, 5u, 9u));

// The runs scripts/explore asks for.
TEST(CExploreLong, FromTheEnvironment)
{
    const QList<quint32> seeds = SeedsFromEnvironment();
    if (seeds.isEmpty())
        GTEST_SKIP() << "QVX_EXPLORE_SEEDS names no seed";
    const int shrink = qEnvironmentVariableIsSet("QVX_EXPLORE_SHRINK_SECONDS")
                           ? qEnvironmentVariableIntValue("QVX_EXPLORE_SHRINK_SECONDS")
                           : 1800;
    for (quint32 seed : seeds)
        ExploreSeed(seed, CountFromEnvironment(500), 3600, shrink);
}
