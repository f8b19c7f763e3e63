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
#include <QFileSystemModel>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// The fallback counts only while QVX_EXPLORE_COUNT is unset. A variable that is set but empty, or
// holds no number, reads as 0 actions, because qEnvironmentVariableIntValue gives 0 for it.
int CountFromEnvironment(int fallback)
{
    return qEnvironmentVariableIsSet("QVX_EXPLORE_COUNT") ? qEnvironmentVariableIntValue("QVX_EXPLORE_COUNT") : fallback;
}

// Explores from `seed` in a child process; on a failure the actions are
// shrunk and printed as a test.
void ExploreSeed(quint32 seed, int count, int limitSeconds, int shrinkSeconds)
{
    // A fault in the program under test ends the child and comes back as data in the run, so this
    // process goes on to shrink and print it.
    const TExploreRun run = RunExploration(seed, count, limitSeconds);
    std::cout << "explore seed " << seed << ": " << run.actions.size() << " actions in " << run.seconds << " s"
              << (run.failed ? ", failed" : ", passed") << std::endl;
    // Known faults are printed for passed runs as well, which is why this stands before the early
    // return.
    for (const QString& known : run.known)
        std::cout << "seed " << seed << " met a known fault: " << known.toStdString() << std::endl;
    if (!run.failed)
        return;
    // Said at once: the shrinking takes a while.
    std::cout << "seed " << seed << " failed: " << run.signature.toStdString() << "\n"
              << run.report.toStdString() << "\nits actions:\n"
              << ReplayTestText(seed, run.actions, run.start).toStdString() << std::endl;
    // The shrinking replays the run many times and may use the whole of shrinkSeconds. It compares
    // signatures, so the list it gives back failed in the same way as the first run did, or is the
    // first run's own list when nothing could be left out.
    const QStringList shortest = ShrinkActions(run, shrinkSeconds);
    // ADD_FAILURE marks the test as failed without leaving it, so a caller that loops over seeds
    // goes on with the next one. The start number comes from the run, since the same actions from
    // another kind of start may not fail.
    ADD_FAILURE() << "seed " << seed << " failed: " << run.signature.toStdString()
                  << "\nthe shortest list that still fails (" << shortest.size() << " of " << run.actions.size()
                  << " actions):\n"
                  << ReplayTestText(seed, shortest, run.start).toStdString();
}

// Reads single seeds and ranges with both ends included, in the order written: "1-3,7" gives 1, 2,
// 3 and 7. An unset or empty variable gives an empty list, which the caller takes as a reason to
// skip.
QList<quint32> SeedsFromEnvironment()
{
    QList<quint32> seeds;
    for (const QString& part : qEnvironmentVariable("QVX_EXPLORE_SEEDS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (part.contains(QLatin1Char('-'))) {
            // The text before the first dash is the first seed and the text after it the last. A
            // range whose end is below its start, such as "5-3", adds nothing.
            for (quint32 seed = part.section(QLatin1Char('-'), 0, 0).toUInt(); seed <= part.section(QLatin1Char('-'), 1).toUInt(); ++seed)
                seeds << seed;
        } else {
            // A part that is no number adds the seed 0, as toUInt gives 0 for it.
            seeds << part.toUInt();
        }
    }
    return seeds;
}

// Where the pages saved again differ from the saved ones: the first page
// and line that differ, for the reader; empty when they are the same.
QString PageDifference(const std::vector<QByteArray>& saved, const std::vector<QByteArray>& again)
{
    // The counts are compared first, so the loop below can use one index for both lists.
    if (saved.size() != again.size())
        return QStringLiteral("%1 pages saved, %2 saved again").arg(saved.size()).arg(again.size());
    for (size_t page = 0; page < saved.size(); ++page) {
        if (saved[page] == again[page])
            continue;
        const QByteArray& a = saved[page];
        const QByteArray& b = again[page];
        // Ends at the first byte that differs. When one page is the beginning of the other, it
        // ends at the shorter one's size, and the report shows where the longer one goes on.
        qsizetype at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        // Up to 120 bytes before the difference are shown for context, out of 360 in all: a
        // difference at byte 500 shows bytes 380 to 739, one at byte 50 shows the page from its
        // beginning.
        const qsizetype from = std::max<qsizetype>(0, at - 120);
        // Pages are counted from 0 here. The two texts go in last and in one call of arg, which
        // fills both places at once, so a percent sign with a digit inside a page is not taken for
        // a place to fill.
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
    // A replay goes before a seed: with both variables set, the seed is not looked at. RunReplay
    // and RunExploration each set just one of them, together with the log and the root that
    // RunChild adds.
    if (qEnvironmentVariableIsSet("QVX_EXPLORE_REPLAY")) {
        QFile file(qEnvironmentVariable("QVX_EXPLORE_REPLAY"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QStringList actions;
        // Blank lines are dropped, among them the one after the line break RunReplay writes at the
        // end. The blanks around an action go too; those inside a typed text are percent-encoded
        // and stay.
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                actions << QString::fromUtf8(line.trimmed());
        // QVX_EXPLORE_START: the number the run began from (its seed).
        Replay(actions, qEnvironmentVariableIsSet("QVX_EXPLORE_START") ? qEnvironmentVariableIntValue("QVX_EXPLORE_START") : 1);
        return;
    }
    // An ordinary run of the whole suite sets neither variable and skips this test. RunStart names
    // it in the child's test filter, so a change of its name has to be made there as well.
    if (!qEnvironmentVariableIsSet("QVX_EXPLORE_SEED"))
        GTEST_SKIP() << "started by the explorer's runs";
    // The count is for the whole run, not for one process: when the program ended on the way,
    // RunChild starts this entry again with the same seed and count, and tells it the segment and
    // the number of actions already played.
    Explore(qEnvironmentVariable("QVX_EXPLORE_SEED").toUInt(), qEnvironmentVariableIntValue("QVX_EXPLORE_ACTIONS"));
}

// The entry of the reopening check: the book opens in this fresh program
// without a question and saves the same pages.
TEST_F(CExplorer, Reopen)
{
    // The path of the saved book comes in through the environment, because this test runs in a
    // program started just for it. Without a path there is nothing to check and the test is
    // skipped.
    const QString book = qEnvironmentVariable("QVX_EXPLORE_REOPEN");
    if (book.isEmpty())
        GTEST_SKIP() << "started by the explorer after a save";
    // A notice with only OK (the lay-flat book's gutter) is no question; any
    // other window on the way (a conversion) fails the check.
    m_answers.SetFallback([](QWidget* window) {
        // Set before the program starts, so that it also covers windows that come up during the
        // start. Giving back false declines the window, so a box with two or more buttons is not
        // answered here.
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || box->buttons().size() != 1)
            return false;
        box->buttons().front()->click();
        return true;
    });
    // The answers set up above have to be in place before this call; the expected dialogs are
    // added later, just before the command that opens them.
    StartFirstTime();
    // Makes an answer that puts a path into the program's file dialog and accepts it. The same
    // maker serves the open dialog and the save dialog. The path is captured by value, since the
    // answer is called long after this call has returned.
    const auto name = [](const QString& path) {
        return [path](QWidget* window) {
            // Another kind of window is declined, so the answer waits for the file dialog and does
            // not use itself up on something else.
            auto* dialog = dynamic_cast<CQVXFileDialog*>(window);
            if (!dialog)
                return false;
            // The folder is set in the dialog and just the bare name goes into the field: for
            // /a/b/trip the folder is /a/b and the field gets trip.
            dialog->setDirectory(QFileInfo(path).absolutePath());
            // The field is found by its object name. If the dialog has no such field, the window
            // is declined, and the wait for the book then runs out and fails the test.
            QLineEdit* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit)
                return false;
            edit->setText(QFileInfo(path).fileName());
            // Accepted from the event loop, after this answer has returned, so that the dialog
            // does not close while it is still being answered. With the dialog as the timer's
            // context, nothing is called when it is gone by then.
            QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
            return true;
        };
    };
    // Expected before the command is triggered, as the dialog comes up during the command and has
    // to find its answer ready.
    m_answers.Expect(QStringLiteral("open the book"), name(book));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    // The frame enables its commands as it idles.
    QAction* open = Frame().Action(ID_QVX_FILE_OPEN);
    // The wait is needed because triggering a disabled action does nothing: the test would then
    // stand in the long wait below and fail with a misleading message.
    ASSERT_TRUE(WaitUntil([open] { return open->isEnabled(); })) << "File > Open stays disabled";
    // Triggered from the event loop, not called here: a command that shows a modal window does not
    // return until that window is closed. This way the test is already in the wait below while the
    // dialog is open and answered.
    QTimer::singleShot(0, open, [open] { open->trigger(); });
    // The book counts as open when the dialog was answered, a page is shown and the project names
    // the wanted file. The project is tested for null before its path is read. The paths are
    // compared as QFileInfo, so two spellings of the same file are equal.
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && ActivePageView() && Frame().GetProject()
                                       && QFileInfo(Frame().GetProject()->projectFilePath) == QFileInfo(book); },
                          120000))
        << "the book did not open";
    // Checked before the save, so that a question asked on opening is reported as such and not
    // mixed with windows of the saving. ASSERT ends the test here, as a book changed by a
    // conversion would make the comparison of pages meaningless.
    ASSERT_TRUE(m_answers.Unexpected().isEmpty())
        << "asked on opening:\n" << m_answers.Unexpected().join(QStringLiteral("\n----\n")).toStdString();
    // Saved under a new name in this program's own root, so the first book stays as it was and
    // both can be compared: trip becomes again-trip. The prefix also keeps the two apart when both
    // lie in the same folder.
    const QString again = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("again-") + QFileInfo(book).fileName());
    m_answers.Expect(QStringLiteral("save the book as"), name(again));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    QAction* saveAs = Frame().Action(ID_QVX_FILE_SAVE_AS);
    // Save as is enabled on its own, later than the page may appear, so it gets a wait of its own
    // before the trigger.
    ASSERT_TRUE(WaitUntil([saveAs] { return saveAs->isEnabled(); })) << "File > Save as stays disabled";
    QTimer::singleShot(0, saveAs, [saveAs] { saveAs->trigger(); });
    // The file's existence alone would not do, since a file can exist while it is still being
    // written. The wait therefore also asks that the dialog was answered and that the book no
    // longer counts as modified.
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && QFileInfo(again).isFile() && !Frame().IsBookModified(); }, 120000))
        << "the reopened book was not saved";
    // Both books are read back from their files, so the comparison is of what was stored and not
    // of what the editor holds in memory.
    const QString difference = PageDifference(BookPageDocuments(book), BookPageDocuments(again));
    // EXPECT and not ASSERT: after a difference the test still has to go on and set the answers
    // for the program's end below.
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
    // The program's end is no part of the check: the organizer that a book
    // of the organizer opens with asks before it closes, and is let go.
    m_answers.SetFallback([](QWidget* window) {
        // Replaces the answer set at the beginning. Message boxes with a Yes are now agreed to,
        // which would have hidden a question during the opening; other windows are still declined.
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box)
            return false;
        // A box with a single button gets that button, whatever its role. With more buttons the
        // one in the Yes role is clicked, and a box that has none is declined.
        for (QAbstractButton* button : box->buttons())
            if (box->buttons().size() == 1 || box->buttonRole(button) == QMessageBox::YesRole) {
                // The function returns right after the click, since the click may close the box
                // and its list of buttons must not be walked further.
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
    // The order carries the test: the reset has to come before Ctrl+Q, as the exit stores the
    // layout that is in force at that moment. No start number is given, which is the form
    // ReplayTestText writes for a run that began from 1.
    Replay({QStringLiteral("command ID_QVX_PALETTE_RESET"), QStringLiteral("key Ctrl+Q")});
}

// Found by seed 3: a page template's fixed box, which a book leaves out,
// kept its number in the saved page, and the saved book seemed not to
// reopen as itself when the next save numbered the illustration 0.
TEST_F(CExplorer, ABookWithATemplatesFixedBoxReopensAsItself)
{
    // The page template is saved in the middle of the list and the book at its end, so the last
    // step writes a page on which the template's objects have already left their mark. The panes
    // that are floated and docked in between belong to the list as it was found. Taking a step out
    // can make the test pass without showing anything.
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
    // The steps build on each other: the text tool is switched on, Z791bZ7 goes into field 0 while
    // no text is being edited, the click places a new text, and the save writes it to a book. With
    // the click before the field, the name would not be one waiting for the next text.
    Replay({QStringLiteral("command ID_QVX_TOOL_TEXT #11"), QStringLiteral("field 0 Z791bZ7 #15"),
            QStringLiteral("click 400 400 #12"), QStringLiteral("command ID_QVX_FILE_SAVE_AS #79030")});
}

// Found by seed 14: a page of one photo whose box is given a shadow and made
// far larger than the page in the property bar's fields in inches, exported
// as a JPEG, asked for a shadow bitmap of gigabytes.
TEST_F(CExplorer, AShadowedBoxFarLargerThanItsPageIsExportedAsAJpeg)
{
    // The inch ruler has to be set before the two fields, because 253 and 12 are read in the unit
    // in force; in a smaller unit the box would not outgrow its page like this. The double-click
    // comes before the fields, and the export follows last, when the size has been applied.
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
    // An action that begins with "tried" is one the explorer gave up: RunChild renames it so when
    // the log says it was skipped. It is kept here because the mere attempt is what left the timer
    // behind. The second action opens the window that the timer then broke, so both are needed, in
    // this order.
    Replay({
        QStringLiteral("tried pane-drag BasePane-335 1 page 133 347 #69155"),
        QStringLiteral("bar-button BasePane-1500 ID_QVX_PANE_MENU 9 #74314"),
    });
}

// Found by seed 18: the JPEG folder chosen in /proc, the next JPEG's file
// dialog began there, and as root the dialog's listing read /proc/kmsg,
// which waits for the kernel's next message (the explorer's own fault). The
// run's file dialogs name their files' types by name alone.
TEST(CExplorerFileDialogs, ADialogInAKernelFolderListsItWithoutReadingItsFiles)
{
    // For other users the file cannot be read, so a look into it would fail at once instead of
    // waiting, and the test would pass without having tested anything.
    if (!QFileInfo(QStringLiteral("/proc/kmsg")).isReadable())
        GTEST_SKIP() << "only root reads /proc/kmsg";
    CShowWatch watch;
    // An event filter on the application sees the events of all widgets of this thread, so it has
    // to be installed before the dialog is made. The dialog needs no preparation of its own and is
    // treated like one the program opens.
    QCoreApplication::instance()->installEventFilter(&watch);
    QFileDialog dialog(nullptr, QStringLiteral("Open"), QStringLiteral("/proc"));
    // The test looks into the dialog's own list of files. The platform's native dialog would have
    // no QFileSystemModel to find, and the assertion below would fail.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    // Set by the slot below and checked after the dialog has closed. It tells a real listing from
    // a dialog that was merely closed by the time limit.
    bool listed = false;
    // The model reads a folder in the background and reports it with this signal, which arrives
    // while exec runs the event loop. The dialog is the context, so the connection ends with it.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&](const QString& path) {
        // The signal comes for each folder the model has loaded, and the checks are meant for
        // /proc alone.
        if (path != QStringLiteral("/proc"))
            return;
        listed = true;
        // The listed names' types are asked for as the view shows them.
        const QModelIndex folder = model->index(path);
        // Asking for the type is the step that matters: a type found by a file's content would
        // open the file, and for /proc/kmsg that read waits. All rows are asked, as the view
        // itself would ask just for those it shows.
        for (int row = 0; row < model->rowCount(folder); ++row)
            model->type(model->index(row, 0, folder));
        // Closed from the event loop, once the model's signal has been handled, and not from
        // inside the slot.
        QTimer::singleShot(0, &dialog, &QDialog::reject);
    });
    // When the listing does not arrive within 60 seconds, the dialog is closed all the same. exec
    // then returns, and the check at the end fails instead of the test standing still.
    QTimer::singleShot(60000, &dialog, &QDialog::reject);
    dialog.exec();
    // The filter acts on the whole application, so it is taken off before the following tests open
    // windows of their own.
    QCoreApplication::instance()->removeEventFilter(&watch);
    EXPECT_TRUE(listed);
}

// The order output over and over (found by display seed 1): a guide whose
// "Write" opened the order form was answered again once the click was done,
// under the form that held the input, and its closing left the form
// transient for a window that was gone. On a display (CExploreOnDisplay) the
// window manager's view of the form is checked; each window is answered only
// while it waits.
TEST_F(CExplorer, AWindowIsAnsweredOnlyWhileItWaits)
{
    // The same command 21 times, in blocks of nine, nine and three, with a pane floated or docked
    // before each block, so that the guide and the order form come up over changing windows. The
    // repetition is part of the test: what was left behind by one order shows in a later one. The
    // orders need the run's local test service, since DeniedCommand leaves this command out
    // without it.
    Replay({
        QStringLiteral("pane BasePane-1200 float BasePane-402 #7000"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7007"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7020"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7033"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7046"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7059"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7072"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7085"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7098"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7111"),
        QStringLiteral("pane BasePane-1100 dock BasePane-402 #7124"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7131"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7144"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7157"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7170"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7183"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7196"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7209"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7222"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7235"),
        QStringLiteral("pane BasePane-335 float BasePane-402 #7248"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7255"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7268"),
        QStringLiteral("command ID_QVX_ORDER_PDF #7281"),
    });
}

// Found by seed 5: "Automatic layout..." again in the automatic layout,
// its "Discard the layout?" answered No, left the layout to open again at
// the next close; "New book..." then closed it, and the layout came up
// again while the new book's "Save it?" waited.
TEST_F(CExplorer, ALayoutRunAgainThatWasRefusedIsNotRunAtTheNextClose)
{
    // The 5 at the end is the seed the run began from; its remainder by five, 0, chooses the kind
    // of start. The name 13CQVXAutoFrame is what typeid gives for the window's class, the length
    // of the name followed by the name, so renaming the class means changing it here. The item's
    // text is percent-encoded: Automatic%20layout... stands for "Automatic layout...". The second
    // side-item is the close at which the refused layout came back.
    Replay({
        QStringLiteral("command ID_QVX_RASTERIZE_PAGE #28469"),
        QStringLiteral("command ID_QVX_AUTO_LAYOUT #48493"),
        QStringLiteral("side-item 13CQVXAutoFrame Automatic%20layout... #79614"),
        QStringLiteral("side-item 13CQVXAutoFrame New%20book... #35070"),
    }, 5);
}

// Found by seed 15: the book converted from the organizer, the organizer came
// up again while the notice that the book was converted still waited, and
// stood over it. The shortest list the shrinking reached in its time.
TEST_F(CExplorer, AConversionFromTheOrganizerNoticeIsAnsweredBeforeTheOrganizerReturns)
{
    // Found by its last steps, but the state they need is built up by the earlier ones, so the
    // list is kept whole, "tried" actions included. The 15 at the end gives the remainder 0, the
    // same kind of start as 5 does. Texts are percent-encoded into one word: ..%5C..%5Cx%2F..%2Fy
    // is one of HostileTexts, 200%25 is the item 200%, and a lone % is the empty text. The
    // organizer's items are encoded UTF-8 and have to match the menu's wording, so a change of
    // that wording breaks the replay.
    Replay({
        QStringLiteral("type ..%5C..%5Cx%2F..%2Fy #84881"),
        QStringLiteral("key Ctrl+Z #81861"),
        QStringLiteral("type %3C%2Fa%3E%3Cb%3E%26amp%3B%26%230%3B #30592"),
        QStringLiteral("pane BasePane-1612 left BasePane-1611 #87243"),
        QStringLiteral("pane BasePane-335 right BasePane-1300 #86571"),
        QStringLiteral("command ID_QVX_NEW_FOLDER_TAB #70591"),
        QStringLiteral("command ID_QVX_RULER_INCH #3943"),
        QStringLiteral("pane ToolBarDock-132 right BasePane-1300 #36367"),
        QStringLiteral("pane ToolBarDock-1700 dock BasePane-402 #47347"),
        QStringLiteral("drag 365 319 705 534 none left #47766"),
        QStringLiteral("tried pane-drag BasePane-925 2 page 628 579 #53774"),
        QStringLiteral("bar-button BasePane-1300 ID_QVX_BOXPANE_SQUARE_OFF 13 #41998"),
        QStringLiteral("command ID_QVX_REPLACE_ALL_JPEG #39042"),
        QStringLiteral("command ID_QVX_PANE_MOUNT #84366"),
        QStringLiteral("pane-context BasePane-1100 2 23 #5684"),
        QStringLiteral("command ID_QVX_PREVIEW #16400"),
        QStringLiteral("pane-context BasePane-1100 0 31 #49949"),
        QStringLiteral("command ID_QVX_AUTO_ADJUST #25772"),
        QStringLiteral("pane BasePane-1616 dock BasePane-335 #5230"),
        QStringLiteral("drag 449 144 762 354 ctrl middle #68404"),
        QStringLiteral("command ID_QVX_TOOL_ZOOM #86934"),
        QStringLiteral("command ID_QVX_REPLACE_PAGE_DATA #2391"),
        QStringLiteral("command ID_QVX_PANE_PAGE #30977"),
        QStringLiteral("key Shift+Left #72752"),
        QStringLiteral("key Right #91082"),
        QStringLiteral("tried pane-drag BasePane-1500 0 page 456 546 #68457"),
        QStringLiteral("key Tab #69363"),
        QStringLiteral("pane BasePane-335 left BasePane-1611 #81313"),
        QStringLiteral("drop-files BasePane-1300 179 265 337 #18912"),
        QStringLiteral("command ID_QVX_PANE_MOUNT #76974"),
        QStringLiteral("command ID_QVX_PANE_MOUNT #54428"),
        QStringLiteral("pane BasePane-1610 show BasePane-335 #14496"),
        QStringLiteral("command ID_QVX_PALETTE_LOCK #61340"),
        QStringLiteral("command ID_QVX_AUTO_LAYOUT #89574"),
        QStringLiteral("side-item 13CQVXAutoFrame Web%20site #76426"),
        QStringLiteral("side-mouse 13CQVXAutoFrame QAbstractButton-10 drag 447 590 QWidget-0 743 447 none #47379"),
        QStringLiteral("side-item 13CQVXAutoFrame List #10075"),
        QStringLiteral("side-item 13CQVXAutoFrame Online%20help #82554"),
        QStringLiteral("side-mouse 13CQVXAutoFrame QWidget-6 drag 378 431 QPushButton-0 183 589 none #85144"),
        QStringLiteral("side-item 13CQVXAutoFrame Web%20site #60503"),
        QStringLiteral("side-close 13CQVXAutoFrame #79537"),
        QStringLiteral("side-item 13CQVXAutoFrame Enlarged%20view #28649"),
        QStringLiteral("side-item 13CQVXAutoFrame Exit #1277"),
        QStringLiteral("close-box 13CQVXAutoFrame #37367"),
        QStringLiteral("tried pane BasePane-402 bottom BasePane-1620 #54498"),
        QStringLiteral("command ID_QVX_FILE_NEW #48927"),
        QStringLiteral("key Right #94596"),
        QStringLiteral("type %2047 #39615"),
        QStringLiteral("tried pane BasePane-1619 tab BasePane-1610 #70148"),
        QStringLiteral("command ID_QVX_VIEW_TOOLBAR #79692"),
        QStringLiteral("context 694 757 16 #23121"),
        QStringLiteral("command ID_QVX_FILE_CLOSE #33822"),
        QStringLiteral("key Ctrl+S #84675"),
        QStringLiteral("key Ctrl+A #73060"),
        QStringLiteral("pane BasePane-1616 show BasePane-1619 #56153"),
        QStringLiteral("bar-button BasePane-1100 ID_QVX_STENCILPANE_SLIDER_OPEN 3 #91945"),
        QStringLiteral("command ID_QVX_OPTIONS #72063"),
        QStringLiteral("bar-button BasePane-1610 ID_QVX_PANE_ASCENDING 22 #17241"),
        QStringLiteral("command ID_QVX_ZOOM_FIT_BAR #37714"),
        QStringLiteral("close-box main #27654"),
        QStringLiteral("tried pane BasePane-1620 bottom BasePane-1500 #4039"),
        QStringLiteral("key Ctrl+X #90749"),
        QStringLiteral("command ID_QVX_PANE_PAGE #27291"),
        QStringLiteral("command ID_QVX_PANE_PAGE_TEMPLATE #53255"),
        QStringLiteral("key Left #83983"),
        QStringLiteral("bar-button BasePane-1100 ID_QVX_STENCILPANE_SLIDER_OPEN 29 #71011"),
        QStringLiteral("command ID_QVX_ONLINE_HELP #78733"),
        QStringLiteral("command ID_QVX_VIEW_TOOLBAR #81260"),
        QStringLiteral("command ID_QVX_RULER_PIXEL #24644"),
        QStringLiteral("key Ctrl+A #16293"),
        QStringLiteral("key Ctrl+Y #70217"),
        QStringLiteral("key Shift+Left #14932"),
        QStringLiteral("command ID_QVX_ZOOM_OUT_BAR #72406"),
        QStringLiteral("menu-item 200%25 #56675"),
        QStringLiteral("key Down #78170"),
        QStringLiteral("tried pane BasePane-1300 bottom BasePane-1614 #70506"),
        QStringLiteral("command ID_QVX_RULER_PERCENT #22735"),
        QStringLiteral("tried pane BasePane-1300 left BasePane-1615 #40142"),
        QStringLiteral("menu-item 150%25 #33980"),
        QStringLiteral("bar-button BasePane-1300 ID_QVX_PANE_MENU 0 #23957"),
        QStringLiteral("tried pane ToolBarDock-132 tab BasePane-1300 #50244"),
        QStringLiteral("command ID_QVX_VIEW_ALIGN_TOOLBAR #42613"),
        QStringLiteral("key Up #7860"),
        QStringLiteral("tried pane BasePane-402 left BasePane-1620 #83819"),
        QStringLiteral("type % #65843"),
        QStringLiteral("command ID_QVX_PALETTE_RESET #85177"),
        QStringLiteral("key Ctrl+S #14326"),
        QStringLiteral("command ID_QVX_VIEW_TOOLBAR #91160"),
        QStringLiteral("bar-button BasePane-335 ID_QVX_MOUNTPANE_SLIDER_OPEN 8 #88769"),
        QStringLiteral("command ID_QVX_VIEW_SNAP_GUIDELINES #44188"),
        QStringLiteral("type 11c80 #63240"),
        QStringLiteral("command ID_QVX_PANE_PAGE_TEMPLATE #13443"),
        QStringLiteral("key Left #65782"),
        QStringLiteral("command ID_QVX_FILE_OPEN #38550"),
        QStringLiteral("key Up #4863"),
        QStringLiteral("key Ctrl+V #3396"),
        QStringLiteral("command ID_QVX_OPTIONS #31532"),
        QStringLiteral("type 3--Y6 #13626"),
        QStringLiteral("pane BasePane-1500 close BasePane-1200 #38728"),
        QStringLiteral("key Up #21291"),
        QStringLiteral("key Ctrl+X #91298"),
        QStringLiteral("bar-button BasePane-1364 ID_QVX_GUIDEPANE_SLIDER 34 #24725"),
        QStringLiteral("key Down #78943"),
        QStringLiteral("key Right #17794"),
        QStringLiteral("command ID_QVX_RULER_PERCENT #77094"),
        QStringLiteral("command ID_QVX_RULER_PIXEL #15443"),
        QStringLiteral("pane BasePane-1617 close BasePane-1364 #62630"),
        QStringLiteral("command ID_QVX_FILE_NEW #3234"),
        QStringLiteral("command ID_QVX_FILE_NEW_FOR_ORGANIZER #66663"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E3%82%AA%E3%83%B3%E3%83%A9%E3%82%A4%E3%83%B3%E3%83%98%E3%83%AB%E3%83%97%28H%29 #22233"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E3%82%AA%E3%83%B3%E3%83%A9%E3%82%A4%E3%83%B3%E3%83%98%E3%83%AB%E3%83%97%28H%29 #69327"),
        QStringLiteral("side-item 18CQVXOrganizerFrame Web%20%E3%82%B5%E3%82%A4%E3%83%88%28W%29 #8883"),
        QStringLiteral("close-box 18CQVXOrganizerFrame #20545"),
        QStringLiteral("pane BasePane-402 dock ToolBarDock-132 #45764"),
        QStringLiteral("command ID_QVX_RULER_PERCENT #49676"),
        QStringLiteral("drag 324 416 645 461 shift right #98857"),
        QStringLiteral("pane BasePane-1500 float BasePane-1200 #40347"),
        QStringLiteral("key Left #58070"),
        QStringLiteral("command ID_QVX_PALETTE_SAVE #56213"),
        QStringLiteral("page-drag 569 56 BasePane-1620 583 370 ctrl #82863"),
        QStringLiteral("command ID_QVX_OUTPUT_ALL_JPEG_HIGH #33938"),
        QStringLiteral("page-drag 384 753 BasePane-1300 670 629 shift #49707"),
        QStringLiteral("tried pane BasePane-1617 bottom BasePane-1612 #65893"),
        QStringLiteral("pane BasePane-1618 float BasePane-402 #87961"),
        QStringLiteral("drag 280 716 945 674 none left #35413"),
        QStringLiteral("command ID_QVX_RULER_INCH #62169"),
        QStringLiteral("tried pane-drag BasePane-925 0 page 313 882 #28248"),
        QStringLiteral("command ID_QVX_TOOL_SHAPE #83085"),
        QStringLiteral("command ID_QVX_FILE_SAVE_TEMPLATE #86015"),
        QStringLiteral("click 435 824 none #25457"),
        QStringLiteral("menu-item 300%25 #73868"),
        QStringLiteral("command ID_QVX_FILE_PROPERTIES #50047"),
        QStringLiteral("page-drag 938 667 BasePane-1300 872 400 none #62542"),
        QStringLiteral("tried pane ToolBarDock-1700 tab BasePane-1385 #24539"),
        QStringLiteral("pane BasePane-335 show BasePane-1500 #92583"),
        QStringLiteral("pane-context BasePane-925 2 36 #67749"),
        QStringLiteral("command ID_QVX_ORDER_PDF #47192"),
        QStringLiteral("command ID_QVX_SAVE_PAGE_TEMPLATE #51259"),
        QStringLiteral("key Shift+Left #8559"),
        QStringLiteral("command ID_QVX_WINDOW_TABS #56327"),
        QStringLiteral("pane-context BasePane-925 1 31 #77254"),
        QStringLiteral("tried pane BasePane-925 tab BasePane-1619 #45183"),
        QStringLiteral("command ID_QVX_VIEW_DESCRIPTION #70816"),
        QStringLiteral("command ID_QVX_VIEW_BLEED #7609"),
        QStringLiteral("tried pane BasePane-1611 bottom BasePane-1100 #12064"),
        QStringLiteral("command ID_QVX_OPTIONS #97331"),
        QStringLiteral("tried pane-drag BasePane-335 0 page 143 910 #17929"),
        QStringLiteral("bar-button BasePane-1300 ID_QVX_BOXPANE_SQUARE_OFF 12 #21973"),
        QStringLiteral("pane BasePane-925 float BasePane-1619 #55730"),
        QStringLiteral("field 4 241 #96702"),
        QStringLiteral("tried pane BasePane-1300 bottom BasePane-1200 #6816"),
        QStringLiteral("drag 171 599 468 451 shift+ctrl left #41058"),
        QStringLiteral("bar-button BasePane-335 ID_QVX_MOUNTPANE_REMOVE 16 #96068"),
        QStringLiteral("context 653 290 36 #58549"),
        QStringLiteral("context 570 73 25 #63089"),
        QStringLiteral("bar-button property IDC_PROP_ANGLE_LABEL 28 #93538"),
        QStringLiteral("command ID_QVX_EDIT_SELECT_ALL #5336"),
        QStringLiteral("tried pane BasePane-1385 left BasePane-335 #49223"),
        QStringLiteral("type aa0-4a%20 enter #70482"),
        QStringLiteral("key Right #306"),
        QStringLiteral("tried pane BasePane-1618 tab BasePane-1300 #7903"),
        QStringLiteral("bar-button BasePane-1364 ID_QVX_GUIDEPANE_SLIDER 10 #61691"),
        QStringLiteral("command ID_QVX_FILE_NEW_FOR_ORGANIZER #72657"),
        QStringLiteral("command ID_QVX_VIEW_ALIGN_TOOLBAR #8554"),
        QStringLiteral("tried pane BasePane-1618 bottom ToolBarDock-1700 #31302"),
        QStringLiteral("context 369 528 1 #22630"),
        QStringLiteral("click 805 756 shift+ctrl #37087"),
        QStringLiteral("command ID_QVX_FILE_SAVE #79179"),
        QStringLiteral("command ID_QVX_PALETTE_RESTORE #28365"),
        QStringLiteral("key Ctrl+C #85848"),
        QStringLiteral("key Ctrl+X #76783"),
        QStringLiteral("command ID_QVX_FILE_SAVE_AS #24235"),
        QStringLiteral("type 10c40ZcZ #99683"),
        QStringLiteral("double-click 646 682 none #25752"),
        QStringLiteral("command ID_QVX_RULER_MM #98637"),
        QStringLiteral("pane BasePane-1615 close BasePane-1500 #54652"),
        QStringLiteral("menu-item 200%25 #322"),
        QStringLiteral("command ID_QVX_PREVIEW #35801"),
        QStringLiteral("pane-context BasePane-335 2 13 #64716"),
        QStringLiteral("click 856 466 none #9436"),
        QStringLiteral("command ID_QVX_CHECK_UPDATE #34818"),
        QStringLiteral("tried pane-drag BasePane-335 1 page 619 756 #64158"),
        QStringLiteral("drag 410 824 893 251 shift+ctrl left #97114"),
        QStringLiteral("click 638 794 none #99883"),
        QStringLiteral("click 351 667 shift #14707"),
        QStringLiteral("double-click 492 614 none #40186"),
        QStringLiteral("click 235 605 none #99928"),
        QStringLiteral("drag 177 185 483 499 shift+ctrl left #46354"),
        QStringLiteral("pane BasePane-1611 bottom BasePane-1611 #45252"),
        QStringLiteral("command ID_QVX_ZOOM_IN_BAR #12240"),
        QStringLiteral("command ID_QVX_EDIT_UNDO #36905"),
        QStringLiteral("key Shift+Left #94189"),
        QStringLiteral("pane BasePane-1611 float BasePane-1385 #42753"),
        QStringLiteral("drag 675 197 388 486 ctrl left #70179"),
        QStringLiteral("drag 667 160 163 592 shift right #88632"),
        QStringLiteral("click 412 655 shift+ctrl #68131"),
        QStringLiteral("key Ctrl+Q #94667"),
        QStringLiteral("command ID_QVX_PALETTE_SAVE #35926"),
        QStringLiteral("command ID_QVX_RULER_MM #57628"),
        QStringLiteral("pane-context BasePane-335 0 30 #94720"),
        QStringLiteral("pane BasePane-335 float ToolBarDock-132 #26552"),
        QStringLiteral("pane BasePane-335 left ToolBarDock-1700 #40621"),
        QStringLiteral("pane BasePane-1613 show BasePane-1364 #86293"),
        QStringLiteral("command ID_QVX_PANE_STENCIL #11750"),
        QStringLiteral("drag 593 534 794 283 none left #93389"),
        QStringLiteral("command ID_QVX_PALETTE_LOCK #48136"),
        QStringLiteral("command ID_QVX_FILE_OPEN #92377"),
        QStringLiteral("key Shift+Left #88483"),
        QStringLiteral("field 3 8557Z-Z #47311"),
        QStringLiteral("command ID_QVX_OUTPUT_PAGE_DATA #4529"),
        QStringLiteral("bar-button property IDC_PROP_WIDTH_LABEL 21 #70124"),
        QStringLiteral("menu-item 66%25 #19043"),
        QStringLiteral("command ID_QVX_VIEW_SMARTGUIDE #8589"),
        QStringLiteral("command ID_QVX_ZOOM_OUT_BAR #98140"),
        QStringLiteral("bar-button BasePane-1620 ID_QVX_PANE_ASCENDING 19 #13365"),
        QStringLiteral("bar-button BasePane-1620 ID_QVX_ORGPANE_SLIDER 21 #12051"),
        QStringLiteral("command ID_QVX_PALETTE_RESET #22544"),
        QStringLiteral("click 435 319 shift+ctrl #13202"),
        QStringLiteral("command ID_QVX_OUTPUT_PDF #79861"),
        QStringLiteral("pane BasePane-1100 float BasePane-1300 #71793"),
        QStringLiteral("type b%20X #41416"),
        QStringLiteral("drag 429 472 664 194 none left #51608"),
        QStringLiteral("double-click 398 791 shift #28909"),
        QStringLiteral("click 577 534 shift #22505"),
        QStringLiteral("pane BasePane-925 dock BasePane-1619 #13239"),
        QStringLiteral("command ID_QVX_OUTPUT_ALL_JPEG_LOW #78834"),
        QStringLiteral("command ID_QVX_TOOL_TEXT #8733"),
        QStringLiteral("command ID_QVX_RULER_PIXEL #91371"),
        QStringLiteral("command ID_QVX_VIEW_SMARTGUIDE #38500"),
        QStringLiteral("pane-context BasePane-925 0 1 #85376"),
        QStringLiteral("type %3C%20%26%20%22%20%27%20%2F%20%5C #80223"),
        QStringLiteral("key Return #37747"),
        QStringLiteral("tried pane BasePane-1618 bottom BasePane-1500 #15756"),
        QStringLiteral("key Escape #30699"),
        QStringLiteral("field 1 315 #41461"),
        QStringLiteral("command ID_QVX_VIEW_BLEED #53939"),
        QStringLiteral("key Ctrl+S #79284"),
        QStringLiteral("field 1 111 #73229"),
        QStringLiteral("pane BasePane-1611 close BasePane-1612 #80388"),
        QStringLiteral("drag 892 868 614 831 none left #46741"),
        QStringLiteral("pane-context BasePane-1500 1 34 #22291"),
        QStringLiteral("click 523 395 none #75385"),
        QStringLiteral("command ID_QVX_TOOL_SHAPE #62775"),
        QStringLiteral("click 210 933 shift #18408"),
        QStringLiteral("pane BasePane-1300 float BasePane-1614 #81569"),
        QStringLiteral("drop-files BasePane-1300 203 506 905 #66335"),
        QStringLiteral("command ID_QVX_PALETTE_RESTORE #8536"),
        QStringLiteral("drag 629 150 934 924 shift left #17583"),
        QStringLiteral("page-drag 927 602 BasePane-1610 232 756 shift #77886"),
        QStringLiteral("command ID_QVX_PANE_SLOPY #86839"),
        QStringLiteral("command ID_QVX_VIEW_TOOLBAR #79145"),
        QStringLiteral("pane-context BasePane-335 0 9 #93647"),
        QStringLiteral("pane BasePane-1614 right BasePane-1612 #33856"),
        QStringLiteral("key Return #57701"),
        QStringLiteral("command ID_QVX_ONLINE_HELP #43185"),
        QStringLiteral("type %3C%20%26%20%22%20%27%20%2F%20%5C #28908"),
        QStringLiteral("pane-context BasePane-1500 1 21 #99755"),
        QStringLiteral("command ID_QVX_RULER_MM #47179"),
        QStringLiteral("pane-context BasePane-1200 4 0 #22289"),
        QStringLiteral("command ID_QVX_RASTERIZE_ALL_PAGES #34765"),
        QStringLiteral("pane BasePane-1200 show BasePane-1614 #11668"),
        QStringLiteral("command ID_QVX_VIEW_DESCRIPTION #44718"),
        QStringLiteral("tried pane-drag BasePane-1500 1 page 104 678 #58953"),
        QStringLiteral("command ID_QVX_SWITCH_TO_AUTO_LAYOUT #57617"),
        QStringLiteral("pane BasePane-1611 bottom BasePane-925 #6213"),
        QStringLiteral("click 634 291 shift #34853"),
        QStringLiteral("command ID_QVX_REPLACE_PAGE_DATA #23282"),
        QStringLiteral("command ID_QVX_PALETTE_RESET #38819"),
        QStringLiteral("key Down #7951"),
        QStringLiteral("bar-button property IDC_PROP_SPACER_SIZE 31 #34137"),
        QStringLiteral("click 217 687 none #14787"),
        QStringLiteral("command ID_QVX_SWITCH_TO_ORGANIZER #32045"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E4%B8%8A%E6%9B%B8%E3%81%8D%E4%BF%9D%E5%AD%98%28S%29 #75942"),
        QStringLiteral("side-mouse 18CQVXOrganizerFrame QAbstractButton-8 click 839 929 shift+ctrl #48184"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E3%82%AA%E3%83%BC%E3%82%AC%E3%83%8A%E3%82%A4%E3%82%B6%E3%83%BC%E7%94%A8%E3%81%AE%E6%96%B0%E3%81%97%E3%81%84%E3%83%96%E3%83%83%E3%82%AF%28O%29... #17694"),
        QStringLiteral("side-key 18CQVXOrganizerFrame Ctrl+Z #50994"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E6%8B%A1%E5%A4%A7%E8%A1%A8%E7%A4%BA%28E%29 #96971"),
        QStringLiteral("side-mouse 18CQVXOrganizerFrame QWidget-11 wheel 302 424 none #19367"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E5%B0%8F%E3%81%95%E3%81%84%E7%94%BB%E5%83%8F%28S%29 #17185"),
        QStringLiteral("side-mouse 18CQVXOrganizerFrame QWidget-28 click 241 777 none #16553"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E5%A4%A7%E3%81%8D%E3%81%84%E7%94%BB%E5%83%8F%28L%29 #28433"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E5%90%8D%E5%89%8D%E3%82%92%E4%BB%98%E3%81%91%E3%81%A6%E4%BF%9D%E5%AD%98%28A%29... #13764"),
        QStringLiteral("side-mouse 18CQVXOrganizerFrame QWidget-11 click 415 453 shift+ctrl #10695"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E3%83%96%E3%83%83%E3%82%AF%E3%82%92%E9%96%89%E3%81%98%E3%82%8B%28C%29 #33288"),
        QStringLiteral("side-key 18CQVXOrganizerFrame Shift+Left #54823"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E8%A8%AD%E5%AE%9A%28S%29... #41406"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E4%B8%80%E8%A6%A7%28L%29 #78478"),
        QStringLiteral("side-mouse 18CQVXOrganizerFrame QWidget-13 drag 949 831 QWidget-25 774 566 shift+ctrl #30445"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E3%83%86%E3%83%B3%E3%83%97%E3%83%AC%E3%83%BC%E3%83%88%E3%81%A8%E3%81%97%E3%81%A6%E4%BF%9D%E5%AD%98%28T%29... #9518"),
        QStringLiteral("side-mouse 18CQVXOrganizerFrame QWidget-1 drag 52 269 QWidget-26 237 588 shift+ctrl #32277"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E4%B8%80%E8%A6%A7%28L%29 #32638"),
        QStringLiteral("side-key 18CQVXOrganizerFrame Ctrl+V #80068"),
        QStringLiteral("side-key 18CQVXOrganizerFrame Ctrl+V #70329"),
        QStringLiteral("side-item 18CQVXOrganizerFrame QuentarisZuzav2%20%E3%81%AB%E3%81%A4%E3%81%84%E3%81%A6%28A%29... #71863"),
        QStringLiteral("side-mouse 18CQVXOrganizerFrame QAbstractButton-1 context 793 886 10 none #40154"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E3%83%96%E3%83%83%E3%82%AF%E3%81%AE%E7%A8%AE%E9%A1%9E%E3%82%92%E5%A4%89%E6%8F%9B%28C%29... #70691"),
        QStringLiteral("side-mouse 18CQVXOrganizerFrame QCheckBox-0 click 944 472 none #68774"),
        QStringLiteral("side-key 18CQVXOrganizerFrame Ctrl+X #69895"),
        QStringLiteral("side-item 18CQVXOrganizerFrame %E3%83%96%E3%83%83%E3%82%AF%E3%81%AE%E6%83%85%E5%A0%B1%28I%29... #5200"),
        QStringLiteral("side-mouse 18CQVXOrganizerFrame QAbstractButton-1 click 445 264 none #93779"),
    }, 15);
}

// Holds no state; the parameter is the seed, and a run's state lives in the child processes that
// ExploreSeed starts.
class CExploreSeeds : public ::testing::TestWithParam<quint32> {};

// Each seed a test of its own, with a bounded number of actions.
TEST_P(CExploreSeeds, PlaysWithoutAFault)
{
    // 40 actions unless QVX_EXPLORE_COUNT says otherwise, with 800 seconds for the run and, after
    // a failure, another 60 for the shrinking. As a replay is given at least 30 seconds, a failing
    // seed can take somewhat longer than the two together.
    ExploreSeed(GetParam(), CountFromEnvironment(40), 800, 60);
}

// The remainders by five are 1, 0 and 4, so these seeds begin from three different kinds of start.
// A seed put in their place should be chosen with its remainder in mind, or one kind of start is
// no longer played here.
INSTANTIATE_TEST_SUITE_P(Fixed, CExploreSeeds, ::testing::Values(1u, 5u, 9u));

// The runs scripts/explore asks for.
TEST(CExploreLong, FromTheEnvironment)
{
    const QList<quint32> seeds = SeedsFromEnvironment();
    // In an ordinary run of the suite the variable is unset, the list is empty and the long run is
    // skipped.
    if (seeds.isEmpty())
        GTEST_SKIP() << "QVX_EXPLORE_SEEDS names no seed";
    // The variable is tested for being set, and not for its value, so that 0 can be asked for:
    // ShrinkActions then returns at once and the failure is reported with its full list. Without
    // the variable a failure is shrunk for up to 1800 seconds.
    const int shrink = qEnvironmentVariableIsSet("QVX_EXPLORE_SHRINK_SECONDS")
                           ? qEnvironmentVariableIntValue("QVX_EXPLORE_SHRINK_SECONDS")
                           : 1800;
    // The seeds run one after another in this one test, each with up to 3600 seconds. A failed
    // seed is recorded and the loop goes on, so one call can report several faults.
    // QVX_EXPLORE_COUNT replaces the 500 here and the 40 of the fixed seeds alike.
    for (quint32 seed : seeds)
        ExploreSeed(seed, CountFromEnvironment(500), 3600, shrink);
}
