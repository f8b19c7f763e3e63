/*
 * Plays one-line user actions against the running program and gathers what goes wrong. Explore
 * chooses its actions as it goes and Replay takes them from a list; both begin with StartPlaying,
 * then perform, settle and check action by action until m_failures has an entry. Settle starts the
 * program again when an action made the main window go away, and CheckInvariants hands newly saved
 * books to a limited number of reopening checks. Failures reach the test framework only in
 * TearDown, together with the actions played.
 */
#include "Explorer.h"
#include "ExploreChecks.h"
#include "ExploreSupport.h"
#include "ExploreChecks.h"

#include "acceptance/ProductChoice.h"

#include "dialogs/CDialogGuide.h"
#include "dialogs/CQVXGuideTextBtn.h"
#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogUserInfoA.h"
#include "dialogs/CQVXFileDialog.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "project/CProject.h"
#include "panes/CDockablePaneWithThumb.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWheelEvent>

#include <typeinfo>

#include <csignal>
#include <sys/prctl.h>

void CExplorer::SetUp()
{
    CAcceptanceTest::SetUp();
    m_root = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absolutePath();
    m_books = m_root + QStringLiteral("/Books");
    m_outputs = m_root + QStringLiteral("/Outputs");
    QDir().mkpath(m_books);
    QDir().mkpath(m_outputs);
    m_clock.start();
    if (qEnvironmentVariableIsSet("QVX_EXPLORE_LOG")) {
        SetLog(qEnvironmentVariable("QVX_EXPLORE_LOG"));
        // A run started by the explorer's runner ends with it (a runner
        // stopped by its time limit leaves no exploration going on).
        prctl(PR_SET_PDEATHSIG, SIGKILL);
    }
    Log(QStringLiteral("root: ") + m_root);
    // The desktop's openers (browser, file manager) stay outside the run.
    m_desktop = std::make_unique<CDesktopOpenSink>();
    // The timer also fires inside the nested event loop of a modal window, so WatchModals gets its
    // turn while that window keeps Perform from returning.
    m_watch = new QTimer;
    m_watch->setInterval(250);
    QObject::connect(m_watch, &QTimer::timeout, [this] { WatchModals(); });
    m_watch->start();
}

void CExplorer::TearDown()
{
    // The watch has no parent and its callback uses this fixture, so it goes first, before the
    // things it looks at.
    delete m_watch;
    m_watch = nullptr;
    // The end of a run is a user's exit: every book question answered, a
    // few times over where an answer (Cancel, No to the organizer) kept the
    // program.
    m_answerSeed = 1;
    // Settle(false) keeps the closed window from being taken for an exit that needs a restart.
    // Four attempts bound the loop when the answers go on keeping the program open.
    for (int attempt = 0; attempt < 4 && IsRunning() && Frame().isVisible(); ++attempt) {
        Frame().close();
        Settle(false);
    }
    if (IsRunning())
        EndProgram();
    m_desktop.reset();
    CAcceptanceTest::TearDown();
    // Reported last, because closing and ending the program above can still add failures.
    if (!m_failures.isEmpty())
        ADD_FAILURE() << "explorer: " << m_failures.join(QStringLiteral("\n")).toStdString() << "\nactions:\n"
                      << m_played.join(QStringLiteral("\n")).toStdString();
}

void CExplorer::SetLog(const QString& path)
{
    m_log.setFileName(path);
    m_log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

void CExplorer::Log(const QString& line)
{
    if (m_log.isOpen())
        m_log.write((line + QLatin1Char('\n')).toUtf8());
}

void CExplorer::Fail(const QString& what)
{
    // The same text is recorded once, however many checks meet it.
    if (m_failures.contains(what))
        return;
    m_failures << what;
    // Line breaks become " | " so that one failure stays one line of the log.
    Log(QStringLiteral("fail: ") + QString(what).replace(QLatin1Char('\n'), QStringLiteral(" | ")));
}

bool CExplorer::StartPlaying(quint32 seed)
{
    m_rng.seed(seed);
    // Set before the start, so that windows the start itself opens already find an answer.
    m_answers.SetFallback([this](QWidget* window) { return Answer(window); });
    m_answerSeed = seed;
    StartWithNewBook();
    // A fatal assertion leaves only the function it stands in, so the callers have to be told here
    // not to go on.
    return !HasFatalFailure();
}

void CExplorer::Explore(quint32 seed, int count)
{
    if (!StartPlaying(seed))
        return;
    // `count` bounds the turns, not the actions: a turn for which ChooseAction finds nothing is
    // used up and leaves no trace in the list.
    for (int i = 0; i < count && m_failures.isEmpty(); ++i) {
        const QString action = ChooseAction();
        if (action.isEmpty())
            continue;
        m_played << action;
        // Logged before it is performed, so that a crash inside Perform still leaves the guilty
        // action as the last one in the log.
        Log(QStringLiteral("action: ") + action);
        Perform(action);
        Settle();
        CheckInvariants();
    }
}

void CExplorer::Replay(const QStringList& actions)
{
    // The start uses seed 1 whichever seed the list was found with.
    if (!StartPlaying(1))
        return;
    for (const QString& action : actions) {
        if (!m_failures.isEmpty())
            break;
        // A skipped action stays in m_played too, and is settled and checked like the others.
        m_played << action;
        Log(QStringLiteral("action: ") + action);
        if (!Perform(action))
            Log(QStringLiteral("skipped: ") + action);
        Settle();
        CheckInvariants();
    }
}

// ---- After the action ------------------------------------------------------

void CExplorer::Settle(bool restart)
{
    // The action's windows answered and closed, its posted work delivered.
    if (!WaitUntil([] { return CModalAnswers::WaitingWindow() == nullptr && QApplication::activePopupWidget() == nullptr; },
                   int(kProgressLimitMs) + 10000)) {
        // The wait can also run out over an open popup; only a modal window is recorded as a
        // failure.
        if (QWidget* window = CModalAnswers::WaitingWindow())
            Fail(QStringLiteral("a modal window stays: ") + CModalAnswers::WindowText(window));
    }
    // Delivering one event can post the next, so a single pass could leave work behind for the
    // checks to stumble on.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // A program that still runs with its main window hidden has been left by the user's exit.
    if (restart && IsRunning() && !Frame().isVisible())
        RestartAfterExit();
}

void CExplorer::EndProgram()
{
    // The event loop ends once the main window closed; what was posted
    // before it ended is still delivered.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    Log(QStringLiteral("exit"));
    Finish();
    // The service ends in a process of its own, so it gets up to ten seconds before it counts as
    // left over.
    if (!WaitUntil([this] { return ServiceProcesses(m_root).isEmpty(); }, 10000))
        Fail(QStringLiteral("the text-render service outlived its editor"));
}

void CExplorer::RestartAfterExit()
{
    EndProgram();
    // After a failure the program stays ended; the loops stop on m_failures anyway.
    if (!m_failures.isEmpty() || HasFailure())
        return;
    m_exited = true;
    if (qEnvironmentVariableIsSet("QVX_EXPLORE_KEEP")) {
        // The root the next start finds, for a start of the real program on it.
        const QString keep = qEnvironmentVariable("QVX_EXPLORE_KEEP") + QStringLiteral("/root-at-restart");
        // cp -a would put the root inside an existing target instead of replacing it. So the old
        // copy is removed and only the parent folder is made, which also means that the last
        // restart's copy is the one kept.
        QDir(keep).removeRecursively();
        QDir().mkpath(qEnvironmentVariable("QVX_EXPLORE_KEEP"));
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), m_root, keep});
    }
    // The next start on the same root; the start guide is answered as any window.
    Start();
    // Settle has done its own waiting before it calls this, so the windows of the new start need a
    // wait here.
    WaitUntil([] { return CModalAnswers::WaitingWindow() == nullptr; }, 60000);
}

bool CExplorer::CheckInvariants()
{
    // An assertion in a helper does not stop the run by itself; recorded as a failure, it ends the
    // loops.
    if (HasFatalFailure()) {
        Fail(QStringLiteral("the scenario failed (see above)"));
        return false;
    }
    if (!IsRunning())
        return m_failures.isEmpty();
    if (const QString unpainted = UnpaintedWindow(); !unpainted.isEmpty())
        Fail(QStringLiteral("not painted: ") + unpainted);
    if (ServiceProcesses(m_root).isEmpty())
        Fail(QStringLiteral("no text-render service runs beside the editor"));
    NoteSave();
    if (!m_answers.Unexpected().isEmpty()) {
        Fail(QStringLiteral("windows nobody answered: ") + m_answers.Unexpected().join(QStringLiteral(" / ")));
        // Cleared once recorded, or the next check would report the same windows again.
        m_answers.ClearUnexpected();
    }
    return m_failures.isEmpty();
}

void CExplorer::NoteSave()
{
    CProject* book = Frame().GetProject();
    // Only an unmodified book with a file can be compared with that file. A book just opened meets
    // this too and is checked like a saved one.
    if (!book || Frame().IsBookModified() || book->projectFilePath.isEmpty())
        return;
    const QFileInfo file(book->projectFilePath);
    if (!file.isFile())
        return;
    // Time and size in one number: at time 1000 a size of 24 gives 1008 and a size of 16 gives
    // 1016, so a second save within the same millisecond shows if the length changed.
    const qint64 stamp = file.lastModified().toMSecsSinceEpoch() ^ file.size();
    if (file.absoluteFilePath() == m_savedPath && stamp == m_savedStamp)
        return;
    // Remembered before the limit is looked at, so one save is counted once, however many actions
    // follow it.
    m_savedPath = file.absoluteFilePath();
    m_savedStamp = stamp;
    // Each reopening starts a program of its own: a few per run.
    const int limit = qEnvironmentVariableIsSet("QVX_EXPLORE_REOPENS") ? qEnvironmentVariableIntValue("QVX_EXPLORE_REOPENS") : 3;
    if (m_reopenChecks >= limit)
        return;
    ++m_reopenChecks;
    // A copy, so that the run goes on changing its own file.
    const QString copy = m_root + QStringLiteral("/Reopened/") + file.fileName();
    QDir().mkpath(QFileInfo(copy).absolutePath());
    // QFile::copy does not overwrite, so the copy of an earlier save under the same name has to go
    // first.
    QFile::remove(copy);
    if (!QFile::copy(m_savedPath, copy))
        return;
    Log(QStringLiteral("reopen: ") + m_savedPath);
    if (const QString faults = ReopenFaults(copy); !faults.isEmpty())
        Fail(QStringLiteral("the saved book does not reopen as saved: ") + faults);
}

