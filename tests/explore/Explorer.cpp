#include "Explorer.h"
#include "ExploreChecks.h"
#include "ExploreRun.h"
#include "ExploreSupport.h"

#include "acceptance/ProductChoice.h"

#include "dialogs/CDialogGuide.h"
#include "dialogs/CQVXGuideTextBtn.h"
#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogUserInfoA.h"
#include "dialogs/CQVXFileDialog.h"
#include "dialogs/project/CDialogProjectCreater.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CFrameFolderPanes.h"
#include "frame/CMainFrame.h"
#include "project/CProject.h"
#include "project/ProjectContainer.h"
#include "foundation/AppFolders.h"
#include "platform/Http.h"
#include "platform/Registry.h"
#include "support/HttpsTestServer.h"
#include "foundation/FoundationServices.h"
#include "panes/CDockablePaneWithThumb.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDateTime>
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
#include <QMimeDatabase>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>
#include <typeinfo>

#include <csignal>
#include <sys/prctl.h>

void CExplorer::SetUp()
{
    // A later start of a run goes on with the per-user root the earlier
    // starts left.
    if (qEnvironmentVariableIsSet("QVX_EXPLORE_ROOT")) {
        qputenv("QVX_USER_ROOT", qgetenv("QVX_EXPLORE_ROOT"));
        qputenv("XDG_DATA_HOME", qgetenv("QVX_EXPLORE_ROOT") + "-data");
        QDir().mkpath(qEnvironmentVariable("XDG_DATA_HOME"));
    }
    m_segment = qEnvironmentVariableIntValue("QVX_EXPLORE_SEGMENT");
    CAcceptanceTest::SetUp();
    m_root = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absolutePath();
    m_books = m_root + QStringLiteral("/Books");
    m_outputs = m_root + QStringLiteral("/Outputs");
    QDir().mkpath(m_books);
    QDir().mkpath(m_outputs);
    // Names and reopenings go on from the earlier starts'.
    m_fileCount = int(QDir(m_books).entryList(QDir::Files).size() + QDir(m_outputs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    m_reopenChecks = int(QDir(m_root + QStringLiteral("/Reopened")).entryList(QDir::Files).size());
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
    if (!CHttpsTestServer::TrustedCaFile().isEmpty()) {
        m_service = std::make_unique<CHttpsTestServer>();
        if (m_service->IsListening()) {
            SetHttpCaFile(CHttpsTestServer::TrustedCaFile());
            const QByteArray base = m_service->Base().toUtf8();
            const QByteArray tool = "/clienttool/s/qvx2if.cgi";
            m_service->SetBody(tool + "?CMD=SERVERINFO",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<server-info><check office=\"ALL\" language=\"ALL\">"
                               "<item target=\"signin\" url=\"" + base + "/signin?user={userid}&amp;pass={password}\"/>"
                               "<item target=\"upload\" url=\"" + base + "/order?session={session_id}&amp;key={access_key}\"/>"
                               "</check></server-info>");
            m_service->SetBody("/signin", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response value=\"0\">"
                                          "<session_id>S9</session_id><access_key>K9</access_key></response>");
            // No newer program: the check says so and offers nothing.
            m_service->SetBody(tool + "?CMD=PGUPD",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update><check office=\"ALL\" language=\"ALL\">"
                               "<file os=\"W\" version=\"1.0\"><dl url=\"" + base + "/setup.bin\" checksum=\""
                               + QByteArray(64, '0') + "\"/></file></check></update>");
            LocalServiceRuns() = true;
        }
    }
    m_watch = new QTimer;
    m_watch->setInterval(250);
    QObject::connect(m_watch, &QTimer::timeout, [this] { WatchModals(); });
    m_watch->start();
    // The program's end as the event loop sees it: the quit that its last
    // window's closing (or its own exit) asks for.
    m_quitWatch = std::make_unique<CQuitWatch>();
    QCoreApplication::instance()->installEventFilter(m_quitWatch.get());
    m_showWatch = std::make_unique<CShowWatch>();
    QCoreApplication::instance()->installEventFilter(m_showWatch.get());
}

void CExplorer::UseLocalService()
{
    if (!m_service || !m_service->IsListening())
        return;
    CRegistry(GetRegistryFilePath())
        .SetString(QStringLiteral("UserSetting\\Service"), QStringLiteral("ServiceBase"), m_service->Base());
}

void CExplorer::TearDown()
{
    delete m_watch;
    m_watch = nullptr;
    if (IsRunning())
        EndProgram();
    m_quitWatch.reset();
    m_showWatch.reset();
    m_desktop.reset();
    if (LocalServiceRuns())
        SetHttpCaFile(QString());
    LocalServiceRuns() = false;
    m_service.reset();
    CAcceptanceTest::TearDown();
    if (!m_failures.isEmpty())
        ADD_FAILURE() << "explorer: " << m_failures.join(QStringLiteral("\n")).toStdString() << "\nactions:\n"
                      << m_played.join(QStringLiteral("\n")).toStdString();
}

bool CQuitWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
        asked = true;
    return false;
}

namespace {

// Names a file's type and icon by its name alone. The file dialogs' own
// provider reads the head of every file they list to find its type, and the
// run (as root here) may come to a dialog in a folder of the kernel's, such
// as /proc, where the read of /proc/kmsg waits for the kernel's next message
// and the dialog's window thread with it.
class CNameOnlyIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        return info.isDir() ? QAbstractFileIconProvider::icon(Folder) : QAbstractFileIconProvider::icon(File);
    }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QStringLiteral("Folder")
                            : m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }

private:
    QMimeDatabase m_types;
};

} // namespace

bool CShowWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        m_shown[watched] = ++m_count;
        // Shown before its event loop takes the listing its model began.
        if (auto* files = qobject_cast<QFileDialog*>(watched)) {
            static CNameOnlyIcons icons;
            if (files->iconProvider() != &icons)
                files->setIconProvider(&icons);
        }
    }
    return false;
}

void CExplorer::SetLog(const QString& path)
{
    m_log.setFileName(path);
    // Each start of a run adds to the list its earlier starts wrote.
    m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

void CExplorer::Log(const QString& line)
{
    if (m_log.isOpen())
        m_log.write((line + QLatin1Char('\n')).toUtf8());
}

void CExplorer::Fail(const QString& what)
{
    if (m_failures.contains(what) || m_known.contains(what))
        return;
    if (const QString issue = KnownFault(what); !issue.isEmpty() && !qEnvironmentVariableIsSet("QVX_EXPLORE_NO_KNOWN")) {
        m_known << what;
        Log(QStringLiteral("known: issue ") + issue + QStringLiteral(": ")
            + QString(what).replace(QLatin1Char('\n'), QStringLiteral(" | ")));
        return;
    }
    m_failures << what;
    Log(QStringLiteral("fail: ") + QString(what).replace(QLatin1Char('\n'), QStringLiteral(" | ")));
}

QString CExplorer::KnownFault(const QString& what) const
{
    // Faults already filed and being mended on other branches: each with
    // what its failure says and, where it matters, the action that met it.
    // An entry goes once main has the mend.
    struct TKnown {
        const char* issue;
        const char* failure;
        const char* action;
        // A further text the failure names, where its first is not enough.
        const char* also = "";
    };
    // None at the moment: the faults the explorer met that were filed
    // elsewhere (issue 146: photo copies of a cancelled New book, board
    // names, the side windows' place, SIGTERM, the exit from the automatic
    // layout) have their mends on main.
    static const std::vector<TKnown> known;
    for (const TKnown& entry : known)
        if (what.contains(QString::fromUtf8(entry.failure)) && m_action.contains(QString::fromUtf8(entry.action))
            && what.contains(QString::fromUtf8(entry.also)))
            return QString::fromLatin1(entry.issue);
    return {};
}

bool CExplorer::StartPlaying(quint32 seed)
{
    // Each start of a run draws from a stream of its own, so that a run
    // played over several processes is the same run each time.
    m_rng.seed(m_segment == 0 ? seed : seed * 2654435761u + quint32(m_segment));
    m_answers.SetFallback([this](QWidget* window) { return Answer(window); });
    m_answerSeed = seed + quint32(m_segment);
    // Each start finds the service where this process serves it.
    UseLocalService();
    if (m_segment == 0) {
        StartFromTheRunsBeginning(seed);
    } else {
        // The next start on the same root; the start guide is answered as any window.
        Start();
        WaitUntil([] { return CModalAnswers::WaitingWindow() == nullptr; }, 600000);
    }
    return !HasFatalFailure();
}

void CExplorer::StartFromTheRunsBeginning(quint32 seed)
{
    // Where a run begins: a new book of one of the demo catalogue's
    // products, no book at all, a book an earlier build saved, or a book
    // this program saved and opens again. A replay is given the number its
    // run began from (the seed), so that it begins from the same product.
    const quint32 from = qEnvironmentVariableIsSet("QVX_EXPLORE_START")
                             ? quint32(qEnvironmentVariableIntValue("QVX_EXPLORE_START"))
                             : seed;
    const int kind = int(from % 5);
    Log(QStringLiteral("start: %1").arg(from));
    const auto product = [seed = from](QWidget* window) {
        auto* dialog = dynamic_cast<CDialogProjectCreaterTab*>(window);
        if (!dialog)
            return false;
        std::mt19937 rng(seed);
        CDialogProjectCreater* page = dialog->GetProductPage();
        for (int level = 0; level < 5; ++level) {
            QComboBox* list = page->GetList(level);
            if (!list || !list->isEnabled() || list->count() < 2)
                continue;
            // After the list's "choose" line.
            const int entry = level == 0 ? 1 + int(seed / 5) % (list->count() - 1) : 1 + Pick(rng, list->count() - 1);
            CModalAnswers::ChooseInList(list, entry);
        }
        page->GetOKButton()->click();
        return true;
    };
    const auto waitForBook = [this] {
        return WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr
                                         && CModalAnswers::WaitingWindow() == nullptr; },
                         600000);
    };
    const auto open = [this, &waitForBook](const QString& path) {
        m_answers.Expect(QStringLiteral("open the book"), NameBookFile(path));
        m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
        QAction* action = Frame().Action(ID_QVX_FILE_OPEN);
        WaitUntil([action] { return action->isEnabled(); }, 600000);
        QTimer::singleShot(0, action, [action] { action->trigger(); });
        if (!waitForBook())
            Fail(QStringLiteral("the run's book did not open: ") + path);
    };
    if (kind == 2) {
        ExpectFirstStart(CloseGuide);
        Start();
        WaitUntil([this] { return m_answers.AllAnswered() && CModalAnswers::WaitingWindow() == nullptr; }, 600000);
        return;
    }
    if (kind == 3) {
        // A copy of a book an earlier build saved.
        const QString copy = m_books + QStringLiteral("/summer-older-build.qv2");
        QFile::copy(QStringLiteral(QVX_SOURCE_DIR "/tests/explore/books/summer-older-build.qv2"), copy);
        QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ExpectFirstStart(CloseGuide);
        Start();
        WaitUntil([this] { return m_answers.AllAnswered() && CModalAnswers::WaitingWindow() == nullptr; }, 600000);
        open(copy);
        return;
    }
    ExpectFirstStart(ChooseNewBook);
    m_answers.Expect(QStringLiteral("new book"), product);
    Start();
    if (!waitForBook()) {
        Fail(QStringLiteral("no page window opened"));
        return;
    }
    if (kind != 4)
        return;
    // Saved, closed and opened again.
    const QString saved = m_books + QStringLiteral("/start.qv2");
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(saved));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    QAction* saveAs = Frame().Action(ID_QVX_FILE_SAVE_AS);
    WaitUntil([saveAs] { return saveAs->isEnabled(); }, 600000);
    QTimer::singleShot(0, saveAs, [saveAs] { saveAs->trigger(); });
    WaitUntil([&] { return m_answers.AllAnswered() && QFileInfo(saved).isFile() && !Frame().IsBookModified()
                           && CModalAnswers::WaitingWindow() == nullptr; },
              600000);
    QAction* close = Frame().Action(ID_QVX_FILE_CLOSE);
    WaitUntil([close] { return close->isEnabled(); }, 600000);
    close->trigger();
    WaitUntil([this] { return !Frame().GetProject() && CModalAnswers::WaitingWindow() == nullptr; }, 600000);
    open(saved);
}

void CExplorer::PlayTheActions(const std::function<void()>& actions)
{
    actions();
    const auto ending = [this] { return m_quitWatch->asked || !IsRunning(); };
    if (!ending() && m_failures.isEmpty() && !ShownWindow())
        return EndAfterTheMainWindow();
    if (!ending() && m_failures.isEmpty() && !m_moreStarts) {
        // The end of a run is a user's exit: every book question answered,
        // a few times over where an answer (Cancel, No to the organizer)
        // kept the program; a side window in the main window's place is
        // closed first.
        m_answerSeed = 1;
        for (int attempt = 0; attempt < 6 && !ending() && ShownWindow(); ++attempt) {
            if (Frame().isVisible()) {
                Frame().close();
            } else {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (qobject_cast<QMainWindow*>(window) && window != &Frame() && window->isVisible())
                        window->close();
            }
            Settle();
        }
        if (!ending() && !ShownWindow())
            return EndAfterTheMainWindow();
    }
    if (!ending()) {
        // A failed run, or a program that stays: ended here.
        m_leftRunning = true;
        QCoreApplication::exit(-1);
    }
    if (m_quitWatch->asked && IsRunning())
        WatchTheEnd();
}

void CExplorer::WatchTheEnd()
{
    // The loop ends as soon as it is back unless a window refused the end
    // the program asked for; this watch only runs while the loop goes on.
    auto* watch = new QTimer(QCoreApplication::instance());
    auto clock = std::make_shared<CSpareClock>();
    clock->start();
    QObject::connect(watch, &QTimer::timeout, watch, [this, watch, clock] {
        if (clock->elapsed() < 60000)
            return;
        watch->stop();
        QStringList left;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowHandle())
                left << WindowName(window) + (window->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        left.sort();
        Fail(QStringLiteral("the program did not end when it asked to: ") + left.join(QStringLiteral(", ")));
        m_leftRunning = true;
        QCoreApplication::exit(-1);
    });
    watch->start(500);
}

void CExplorer::PlayInTheEventLoop(const std::function<void()>& actions)
{
    // The program runs as its entry point runs it: the actions are played
    // from inside its event loop, which goes on until the program ends it;
    // then it finishes, and its result is the process's.
    // The actions begin once the program idles in its own loop: the start's
    // windows (the start guide, a restore question, the new book) are shown
    // from that loop, and a step played inside one of theirs would hold it.
    std::function<void()> play;
    std::function<void()> begin = [&play, &begin] {
        if (QThread::currentThread()->loopLevel() > 1 || CModalAnswers::WaitingWindow()) {
            QTimer::singleShot(20, QCoreApplication::instance(), begin);
            return;
        }
        play();
    };
    const int result = RunUntilExit(
        [this, &begin, &play, &actions] {
            play = [this, &actions] { PlayTheActions(actions); };
            begin();
        },
        std::numeric_limits<int>::max());
    Log(QStringLiteral("exit %1").arg(result));
    if (m_leftRunning)
        return;
    if (result != 0)
        Fail(QStringLiteral("the program ended with status %1").arg(result));
    if (!WaitUntil([this] { return ServiceProcesses(m_root).isEmpty(); }, 30000))
        Fail(QStringLiteral("the text-render service outlived its editor"));
}

bool CExplorer::MainWindowClosed() const
{
    // Its closing takes the folder panes with it; hidden in the automatic
    // layout's place, it keeps them.
    const TFolderPaneStates states = Frame().FolderPanes().States();
    return std::none_of(std::begin(states.exists), std::end(states.exists), [](bool exists) { return exists; });
}

QWidget* CExplorer::ShownWindow() const
{
    // The main window or a side window in its place (the automatic layout
    // hides it); floating panes and bars go with the main window.
    if (Frame().isVisible())
        return &Frame();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    return nullptr;
}

void CExplorer::EndAfterTheMainWindow()
{
    // The main window closed, no window of the program is left, and the
    // program should be ending.
    if (WaitUntil([this] { return m_quitWatch->asked; }, 30000))
        return;
    QStringList open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            open << WindowName(window);
    Fail(QStringLiteral("the program goes on with no window to use: ") + open.join(QStringLiteral(", ")));
    // Known or not, the run ends the program as the user then would.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
    if (!m_quitWatch->asked)
        QCoreApplication::exit(0);
}

void CExplorer::Explore(quint32 seed, int count)
{
    if (!StartPlaying(seed))
        return;
    // The actions the earlier starts of the run played count.
    const int played = qEnvironmentVariableIntValue("QVX_EXPLORE_PLAYED");
    m_moreStarts = true;
    PlayInTheEventLoop([this, count, played] {
        for (int i = played; i < count && m_failures.isEmpty(); ++i) {
            const QString action = ChooseAction();
            if (action.isEmpty())
                continue;
            if (!PlayAction(action, false))
                return;
        }
        m_moreStarts = false;
    });
}

void CExplorer::Replay(const QStringList& actions, int start)
{
    if (!qEnvironmentVariableIsSet("QVX_EXPLORE_LOG")) {
        // A replay in a test plays as a run does, each start a process.
        const TExploreRun run = RunReplay(actions, 3600, start);
        if (run.failed)
            ADD_FAILURE() << "replay failed: " << run.signature.toStdString() << "\n" << run.report.toStdString()
                          << "\nactions played:\n" << run.actions.join(QStringLiteral("\n")).toStdString();
        return;
    }
    if (!StartPlaying(1))
        return;
    const int from = qEnvironmentVariableIntValue("QVX_EXPLORE_PLAYED");
    m_moreStarts = true;
    PlayInTheEventLoop([this, &actions, from] {
        for (qsizetype i = from; i < actions.size() && m_failures.isEmpty(); ++i) {
            // The program is asked what it offers before each action, as an
            // exploration asks it (menus open and fill, bars update), so
            // that a fault those questions lead to shows in the replay too.
            const std::mt19937 kept = m_rng;
            ChooseAction();
            m_rng = kept;
            if (!PlayAction(actions[i], true))
                return;
        }
        // And once after the last, as before the next action of a run.
        if (m_failures.isEmpty() && IsRunning()) {
            const std::mt19937 kept = m_rng;
            ChooseAction();
            m_rng = kept;
        }
        m_moreStarts = false;
    });
}

bool CExplorer::PlayAction(const QString& action, bool recorded)
{
    m_played << action;
    Log(QStringLiteral("action: ") + action);
    m_action = action;
    m_questions.clear();
    // File times may be rounded to the second.
    m_actionBegan = QDateTime::currentDateTime().addSecs(-1);
    NoteEnabledWindows();
    // An action the run tried and could not finish ("tried ...": a drag
    // that no drop ended) may still have changed things; its replay tries
    // it too and does not count it.
    const bool tried = action.startsWith(QStringLiteral("tried "));
    if (!Perform(tried ? action.mid(6) : action) && !tried) {
        if (recorded) {
            // A replay checks what was played: an action it can no longer
            // play fails it.
            Fail(QStringLiteral("a recorded action can no longer be performed: ") + action);
        } else {
            m_played.last() = QStringLiteral("tried ") + action;
            Log(QStringLiteral("skipped: ") + action);
        }
    }
    Settle();
    CheckInvariants();
    if (IsRunning() && !m_quitWatch->asked && !Frame().isVisible() && MainWindowClosed()) {
        // The main window closed as the program ends (its folder panes
        // went with it): a side window left open keeps a program without
        // its main window.
        QStringList open;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(window) && window != &Frame() && window->isVisible())
                open << WindowName(window);
        if (!open.isEmpty()) {
            Fail(QStringLiteral("the exit left a side window open: ") + open.join(QStringLiteral(", ")));
            // The user closes what is left.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (qobject_cast<QMainWindow*>(window) && window != &Frame() && window->isVisible())
                    window->close();
            Settle();
            if (!m_quitWatch->asked && m_failures.isEmpty()) {
                // Known: the program is ended as a user would have to, and
                // the run goes on in the next start.
                m_leftRunning = true;
                Log(QStringLiteral("ended"));
                QCoreApplication::exit(0);
                return false;
            }
        }
    }
    // The program ended: the run goes on in a start of its own.
    if (m_quitWatch->asked || (IsRunning() && !ShownWindow())) {
        Log(QStringLiteral("ended"));
        if (!m_quitWatch->asked)
            EndAfterTheMainWindow();
        return false;
    }
    return true;
}

// ---- After the action ------------------------------------------------------

void CExplorer::Settle()
{
    // A list or a menu the action opened and left (a combo box's list, a
    // completer) goes as a user's Escape sends it.
    for (int attempt = 0; attempt < 5 && QApplication::activePopupWidget() && !CModalAnswers::WaitingWindow(); ++attempt) {
        QPointer<QWidget> popup(QApplication::activePopupWidget());
        QTest::keyClick(popup, Qt::Key_Escape);
        if (popup && popup->isVisible())
            popup->close();
    }
    // The action's windows answered and closed, its posted work delivered.
    if (!WaitUntil([] { return CModalAnswers::WaitingWindow() == nullptr && QApplication::activePopupWidget() == nullptr; },
                   int(kProgressLimitMs) + 10000)) {
        if (QWidget* window = CModalAnswers::WaitingWindow())
            Fail(QStringLiteral("a modal window stays: ") + CModalAnswers::WindowText(window));
    }
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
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
    if (!WaitUntil([this] { return ServiceProcesses(m_root).isEmpty(); }, 30000))
        Fail(QStringLiteral("the text-render service outlived its editor"));
}

bool CExplorer::CheckInvariants()
{
    if (HasFatalFailure()) {
        Fail(QStringLiteral("the scenario failed (see above)"));
        return false;
    }
    if (!IsRunning() || m_quitWatch->asked || !ShownWindow())
        return m_failures.isEmpty();
    if (const QString unpainted = UnpaintedWindow(); !unpainted.isEmpty())
        Fail(QStringLiteral("not painted: ") + unpainted);
    // One service for the per-user root: a second would be a start that
    // did not find the running one. A service that ended is started again
    // by the editor as it is needed.
    if (QList<qint64> services = ServiceProcesses(m_root); services.size() != 1
        && !WaitUntil([this] { return ServiceProcesses(m_root).size() == 1; }, 10000))
        Fail(QStringLiteral("not exactly one text-render service beside the editor: %1 run")
                 .arg(ServiceProcesses(m_root).size()));
    CheckAnswers();
    CheckPictures();
    CheckWindowManager();
    NoteSave();
    if (!m_answers.Unexpected().isEmpty()) {
        Fail(QStringLiteral("windows nobody answered: ") + m_answers.Unexpected().join(QStringLiteral(" / ")));
        m_answers.ClearUnexpected();
    }
    return m_failures.isEmpty();
}

void CExplorer::NoteSave()
{
    CProject* book = Frame().GetProject();
    if (!book || Frame().IsBookModified() || book->projectFilePath.isEmpty())
        return;
    const QFileInfo file(book->projectFilePath);
    if (!file.isFile())
        return;
    const qint64 stamp = file.lastModified().toMSecsSinceEpoch() ^ file.size();
    if (file.absoluteFilePath() == m_savedPath && stamp == m_savedStamp)
        return;
    m_savedPath = file.absoluteFilePath();
    m_savedStamp = stamp;
    // A book opened as it was (an earlier build's, one saved before this
    // start) is no save of this action.
    if (file.lastModified() < m_actionBegan)
        return;
    CompareSaveWithEditor(m_savedPath);
    // Each reopening starts a program of its own: a few per run.
    const int limit = qEnvironmentVariableIsSet("QVX_EXPLORE_REOPENS") ? qEnvironmentVariableIntValue("QVX_EXPLORE_REOPENS") : 3;
    if (m_reopenChecks >= limit)
        return;
    ++m_reopenChecks;
    // A copy, so that the run goes on changing its own file.
    const QString copy = m_root + QStringLiteral("/Reopened/") + file.fileName();
    QDir().mkpath(QFileInfo(copy).absolutePath());
    QFile::remove(copy);
    if (!QFile::copy(m_savedPath, copy))
        return;
    Log(QStringLiteral("reopen: ") + m_savedPath);
    if (const QString faults = ReopenFaults(copy); !faults.isEmpty())
        Fail(QStringLiteral("the saved book does not reopen as saved: ") + faults);
}


// ---- What was kept ----------------------------------------------------------

void CExplorer::CompareSaveWithEditor(const QString& path)
{
    CProject* book = Frame().GetProject();
    QFile file(path);
    TQVXContainerFront front;
    if (!book || !file.open(QIODevice::ReadOnly) || !ReadContainerFront(file, &front))
        return;
    const TQVXContainerHeader& header = front.header;
    // A template keeps the book's style in its mark.
    if (header.templateMark != 0)
        return;
    QStringList differences;
    const auto compare = [&differences](const char* what, const QString& saved, const QString& held) {
        if (saved != held)
            differences << QStringLiteral("%1: saved %2, held %3").arg(QString::fromLatin1(what), saved, held);
    };
    compare("book type", header.ids[1], book->bookType.value);
    compare("size", header.ids[2], book->size.value);
    compare("page count id", header.ids[3], book->pageCount.value);
    compare("finish", header.ids[4], book->finish.value);
    compare("pages", QString::number(header.pageCount), QString::number(book->GetPageCount()));
    compare("save style", QString::number(header.saveStyle), QString::number(book->saveStyle));
    const QString queue = book->GetBookQueueId();
    compare("order queue", QString::number(header.bookQueueId), queue.isEmpty() ? QStringLiteral("-1") : queue);
    // Every page's objects, in the order written, as the editor holds them
    // and as the file stores them; a page the open could not read goes back
    // as it was and is not the editor's.
    const std::vector<QStringList> saved = SavedPageObjects(path);
    if (int(saved.size()) == book->GetPageCount()) {
        for (int page = 0; page < book->GetPageCount(); ++page) {
            const QStringList held = HeldPageObjects(book->GetCurrentState(page));
            if (held.isEmpty() && size_t(page) < book->keptPages.size() && !book->keptPages[size_t(page)].xml.isEmpty())
                continue;
            if (held != saved[size_t(page)]) {
                differences << QStringLiteral("page %1's objects: saved %2, held %3")
                                   .arg(page)
                                   .arg(saved[size_t(page)].join(QStringLiteral(", ")), held.join(QStringLiteral(", ")));
                break;
            }
        }
    }
    Log(QStringLiteral("saved: ") + path);
    if (!differences.isEmpty())
        Fail(QStringLiteral("the saved book is not what the editor held: ") + differences.join(QStringLiteral("; ")));
}

void CExplorer::NoteAnswer(QWidget* box, int role, int button)
{
    Q_UNUSED(button);
    CProject* book = IsRunning() ? Frame().GetProject() : nullptr;
    auto* message = qobject_cast<QMessageBox*>(box);
    if (!book || !message)
        return;
    // The questions whether to save the book's changes.
    bool asked = false;
    for (const int number : {30000, 30001, 30024})
        asked = asked || (message->text() == GetFoundationMessageText(number) && !message->text().isEmpty());
    if (!asked)
        return;
    TSaveQuestion question;
    question.answer = role == QMessageBox::YesRole   ? TSaveQuestion::Yes
                      : role == QMessageBox::NoRole ? TSaveQuestion::No
                                                     : TSaveQuestion::Cancel;
    question.path = book->projectFilePath;
    question.book = book;
    QFile file(question.path);
    question.existed = !question.path.isEmpty() && file.open(QIODevice::ReadOnly);
    if (question.existed)
        question.bytes = file.readAll();
    Log(QStringLiteral("question: save the book? %1").arg(question.answer == TSaveQuestion::Yes  ? QStringLiteral("Yes")
                                                          : question.answer == TSaveQuestion::No ? QStringLiteral("No")
                                                                                                  : QStringLiteral("Cancel")));
    m_questions << question;
}

void CExplorer::CheckAnswers()
{
    const QList<TSaveQuestion> questions = m_questions;
    m_questions.clear();
    bool savedLater = false;
    for (qsizetype i = questions.size() - 1; i >= 0; --i) {
        const TSaveQuestion& question = questions[i];
        if (question.answer == TSaveQuestion::Yes) {
            savedLater = true;
            continue;
        }
        if (question.answer == TSaveQuestion::No && question.existed && !savedLater) {
            QFile file(question.path);
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != question.bytes)
                Fail(QStringLiteral("\"No\" to saving the changes changed the book's file"));
        }
        if (question.answer == TSaveQuestion::Cancel && i == questions.size() - 1) {
            // The book stays as it was, changes and all, and nothing is left
            // disabled.
            if (!Frame().GetProject() || Frame().GetProject() != question.book)
                Fail(QStringLiteral("\"Cancel\" to saving the changes let the book go"));
            else if (!Frame().IsBookModified())
                Fail(QStringLiteral("\"Cancel\" to saving the changes left the book unchanged"));
            // A window that the action's own work disables (the main window
            // beside the automatic layout) was disabled before it.
            for (const QPointer<QWidget>& window : m_enabledBefore)
                if (window && window->isVisible() && !window->isEnabled())
                    Fail(QStringLiteral("\"Cancel\" to saving the changes left a window disabled: ") + WindowName(window));
        }
    }
}

void CExplorer::CheckWindowManager()
{
    if (!OnWindowManagerDisplay())
        return;
    {
        // The side windows that took the main window's place (disabling it
        // or modal over it), each once as it is shown.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == &Frame() || !qobject_cast<QMainWindow*>(window) || !window->isVisible() || !window->isEnabled()
                || (Frame().isEnabled() && !window->isModal()) || m_managerChecked.contains(window->winId()))
                continue;
            QPointer<QWidget> guard(window);
            if (!WaitUntil([guard] { return !guard || ManagedByTheWindowManager(guard); }, 30000) || !guard)
                continue;
            m_managerChecked.insert(guard->winId());
            if (const QString fault = TransientFault(guard, &Frame()); !fault.isEmpty())
                Fail(fault);
        }
    }
    // Shown again, a window is checked again.
    m_managerChecked.removeIf([](WId id) {
        QWidget* window = QWidget::find(id);
        return !window || !window->isVisible();
    });
    // The window manager activates a window a moment after it changed; a
    // fault already written down is not waited out again.
    const QString active = ActiveWindowFault();
    if (active.isEmpty() || m_known.contains(active) || m_failures.contains(active))
        return;
    if (!WaitUntil([] { return ActiveWindowFault().isEmpty(); }, 15000))
        Fail(ActiveWindowFault());
}

void CExplorer::NoteEnabledWindows()
{
    m_enabledBefore.clear();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isEnabled() && !qobject_cast<QMenu*>(window))
            m_enabledBefore << window;
}

void CExplorer::CheckPictures()
{
    CProject* book = Frame().GetProject();
    if (!book) {
        m_pictures.clear();
        return;
    }
    QStringList paths;
    book->GetLinkedImagePaths(paths);
    QSet<QString> named;
    for (const QString& path : paths)
        if (!path.isEmpty())
            named.insert(path);
    // The user removes a picture from the disk only through the organizer's delete.
    const bool removed = m_action.contains(QStringLiteral("DELETE"));
    for (const QString& path : named)
        if (m_pictures.contains(path) && !QFileInfo::exists(path) && !removed)
            Fail(QStringLiteral("a picture the open book names is gone: ") + QString(path).replace(m_root, QStringLiteral("ROOT")));
    named.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
    m_pictures = named;
}
