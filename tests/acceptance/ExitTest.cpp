// The user's ways out: File > Exit and Ctrl+Q, with no book, an unchanged
// book, a changed one given up or saved by name, and after two books and
// the floating bars docked and the pane layout reset, and from the organizer
// window's own menu and the automatic layout's; and the ends nobody answers:
// SIGTERM, and the main window destroyed from outside. Each ends as the
// editor's entry point ends it (the event loop runs until the main window
// closed, then the program finishes) in a process of its own: the scenario
// runs itself again as a child, and the child's exit status and sanitizer
// reports are what is checked. The child also finds what the exit stores.

#include "AcceptanceTest.h"
#include "AutoLayoutSteps.h"
#include "ui/ProgramCommands.h"
#include "ProductChoice.h"

#include "autolayout/CQVXAutoFrame.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "organizer/CQVXOrganizerFrame.h"
#include "organizer/OrgFrameRules.h"
#include "panes/CFolderPane.h"
#include "platform/Registry.h"
#include "project/CProject.h"

#include "support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QAbstractEventDispatcher>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace {

// Set in the child that plays the scenario.
constexpr char kChildVariable[] = "QVX_EXIT_SCENARIO_CHILD";
constexpr int kChildLimitMs = 280000;

enum class EBook {
    None,
    Unchanged,
    ChangedGivenUp,
    ChangedSavedByName,
    SavedThenChangedGivenUp,
    TwoBooksBarsDockedAndReset,
    OrganizerOnANewBook,
};

enum class EWay { Menu, Keys };

struct TExitCase {
    const char* name;
    EBook book;
    EWay way;
};

const TExitCase kCases[] = {
    {"NoBookByTheMenu", EBook::None, EWay::Menu},
    {"NoBookByTheKeys", EBook::None, EWay::Keys},
    {"AnUnchangedBookByTheMenu", EBook::Unchanged, EWay::Menu},
    {"AnUnchangedBookByTheKeys", EBook::Unchanged, EWay::Keys},
    {"AChangedBookGivenUpByTheKeys", EBook::ChangedGivenUp, EWay::Keys},
    {"AChangedBookSavedByNameByTheMenu", EBook::ChangedSavedByName, EWay::Menu},
    {"ASavedBookChangedAndGivenUpByTheMenu", EBook::SavedThenChangedGivenUp, EWay::Menu},
    {"TwoBooksWithTheBarsDockedAndTheLayoutResetByTheMenu", EBook::TwoBooksBarsDockedAndReset, EWay::Menu},
    {"TheOrganizerOnANewBookByItsMenu", EBook::OrganizerOnANewBook, EWay::Menu},
};

CQVXOrganizerFrame* OrganizerWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* organizer = dynamic_cast<CQVXOrganizerFrame*>(window); organizer && organizer->isVisible())
            return organizer;
    return nullptr;
}

// Lines by which the sanitizers report a fault.
bool HasSanitizerReport(const QByteArray& output)
{
    return output.contains("ERROR: AddressSanitizer") || output.contains("ERROR: LeakSanitizer")
        || output.contains("runtime error:");
}

// What every way out takes: the child process, a change, a save by name.
class CExitScenario : public CAcceptanceTest {
protected:
    static bool InChild() { return qEnvironmentVariableIsSet(kChildVariable); }

    // This test again, alone, in a child process; its output and status.
    static void RunInChild(QByteArray* output, int* status, bool* ended)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                                       QString::fromUtf8(test->name()))});
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start();
        *ended = child.waitForStarted()
              && WaitUntil([&child] { return child.state() == QProcess::NotRunning; }, kChildLimitMs);
        if (!*ended) {
            child.kill();
            child.waitForFinished();
        }
        *output = child.readAll();
        *status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    }

    // A photo placed on the page of the active page window.
    void ChangeThePage()
    {
        CQVXImageWnd* view = ActivePageView();
        ASSERT_NE(view, nullptr);
        CFolderPane& pane = ShowFolder(PhotoFolder());
        const int objects = view->GetWorkingPage()->GetObjectCount();
        DoubleClickPhoto(pane, PhotoFolder() + QStringLiteral("/land-1.jpg"));
        ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
    }

    QString BookPath() const
    {
        return QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("summer.qv2"));
    }

    void SaveByName()
    {
        m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(BookPath()));
        m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
        ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
        ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && QFileInfo(BookPath()).isFile(); }, 60000));
    }

    // The two floating bars docked, as a double-click on their titles docks them.
    void DockTheFloatingBars()
    {
        int docked = 0;
        for (QDockWidget* dock : Frame().findChildren<QDockWidget*>())
            if (dock->isFloating() && dock->objectName().startsWith(QStringLiteral("ToolBarDock"))) {
                dock->setFloating(false);
                ++docked;
            }
        EXPECT_EQ(docked, 2);
        WaitUntil([] { return true; });
    }

    // The book and the answers the exit asks for.
    void Prepare(EBook book)
    {
        switch (book) {
        case EBook::None:
            StartFirstTime();
            break;
        case EBook::Unchanged:
            StartWithNewBook();
            break;
        case EBook::ChangedGivenUp:
            StartWithNewBook();
            ChangeThePage();
            m_answers.ExpectMessage(QStringLiteral("No"));
            break;
        case EBook::ChangedSavedByName:
            StartWithNewBook();
            ChangeThePage();
            m_answers.ExpectMessage(QStringLiteral("Yes"));
            m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(BookPath()));
            m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
            break;
        case EBook::SavedThenChangedGivenUp:
            StartWithNewBook();
            ChangeThePage();
            SaveByName();
            ChangeThePage();
            m_answers.ExpectMessage(QStringLiteral("No"));
            break;
        case EBook::TwoBooksBarsDockedAndReset:
            StartWithNewBook();
            m_answers.Expect(QStringLiteral("second new book"), CreateBook(2));
            ChooseMenuItem({QStringLiteral("File"), QStringLiteral("New book...")});
            ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000));
            DockTheFloatingBars();
            ChooseMenuItem({QStringLiteral("Window"), QStringLiteral("Reset the pane layout")});
            WaitUntil([] { return true; });
            break;
        case EBook::OrganizerOnANewBook:
            StartFirstTime();
            m_answers.Expect(QStringLiteral("new book for the organizer"), CreateBook(1));
            ChooseMenuItem({QStringLiteral("File"), QStringLiteral("New book for the organizer...")});
            ASSERT_TRUE(WaitUntil([] { return OrganizerWindow() != nullptr; }, 60000)) << "the organizer did not open";
            // The organizer closes with the book, and asks first.
            m_answers.ExpectMessage(QStringLiteral("Yes"));
            break;
        }
    }

    void Leave(EWay way)
    {
        if (CQVXOrganizerFrame* organizer = OrganizerWindow()) {
            QAction* exit = organizer->FindAction(ID_QVX_APP_EXIT);
            ASSERT_NE(exit, nullptr);
            exit->trigger();
            return;
        }
        if (way == EWay::Menu) {
            ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Exit")});
            return;
        }
        // The key reaches the window a user types into: the active one.
        Frame().activateWindow();
        EXPECT_TRUE(WaitUntil([this] { return QApplication::activeWindow() == &Frame(); }))
            << "the main window did not become active";
        QTest::keyClick(&Frame(), Qt::Key_Q, Qt::ControlModifier);
    }
};

class CExitTest : public CExitScenario, public ::testing::WithParamInterface<TExitCase> {};

TEST_P(CExitTest, TheProcessEndsWithStatusZeroAndKeepsWhatTheExitStores)
{
    if (!InChild()) {
        QByteArray output;
        int status = -1;
        bool ended = false;
        RunInChild(&output, &status, &ended);
        EXPECT_TRUE(ended) << "the exit did not end within the limit\n" << output.toStdString();
        EXPECT_EQ(status, 0) << output.toStdString();
        EXPECT_FALSE(HasSanitizerReport(output)) << output.toStdString();
        return;
    }

    const TExitCase& c = GetParam();
    Prepare(c.book);
    ASSERT_FALSE(HasFailure());
    const bool hadBook = Frame().GetProject() != nullptr;
    ASSERT_EQ(hadBook, c.book != EBook::None);

    const int result = RunUntilExit([this, c] { Leave(c.way); });
    EXPECT_EQ(result, 0) << "the exit did not end the program";
    EXPECT_TRUE(m_answers.AllAnswered()) << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();

    // What the exit stores: the window's place and its panes, and the book
    // the user asked to save.
    CRegistry registry(GetRegistryFilePath());
    QByteArray state;
    EXPECT_TRUE(registry.GetBinary(QStringLiteral("Workspace"), QStringLiteral("DockingState"), state) && !state.isEmpty())
        << "the exit kept no docking state";
    if (c.book == EBook::ChangedSavedByName || c.book == EBook::SavedThenChangedGivenUp) {
        EXPECT_TRUE(QFileInfo(BookPath()).isFile());
    }
}

INSTANTIATE_TEST_SUITE_P(Exits, CExitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TExitCase>& info) { return std::string(info.param.name); });

// The organizer asks before it closes; a user who answers No at File > Exit
// keeps the organizer, and with it the program and the book. Yes at a
// second exit then ends the program as any exit does.
TEST_F(CExitTest, NoToTheOrganizersQuestionStopsTheExitAndYesAtTheNextEndsIt)
{
    if (!InChild()) {
        QByteArray output;
        int status = -1;
        bool ended = false;
        RunInChild(&output, &status, &ended);
        EXPECT_TRUE(ended) << "the exit did not end within the limit\n" << output.toStdString();
        EXPECT_EQ(status, 0) << output.toStdString();
        EXPECT_FALSE(HasSanitizerReport(output)) << output.toStdString();
        return;
    }

    StartFirstTime();
    m_answers.Expect(QStringLiteral("new book for the organizer"), CreateBook(1));
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("New book for the organizer...")});
    ASSERT_TRUE(WaitUntil([] { return OrganizerWindow() != nullptr; }, 60000)) << "the organizer did not open";
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000));
    m_answers.ExpectMessage(QStringLiteral("No"));
    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Exit")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); })) << "the organizer asked nothing";
    WaitUntil([] { return true; });
    EXPECT_TRUE(Frame().isVisible()) << "the main window closed";
    EXPECT_EQ(Frame().GetProject(), book) << "the book was closed";
    ASSERT_NE(OrganizerWindow(), nullptr) << "the organizer closed";
    EXPECT_NE(ActivePageView(), nullptr) << "the page window closed";
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n")).toStdString();

    m_answers.ExpectMessage(QStringLiteral("Yes"));
    const int result = RunUntilExit([this] { ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Exit")}); });
    EXPECT_EQ(result, 0) << "the second exit did not end the program";
    EXPECT_TRUE(m_answers.AllAnswered()) << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
}

// An exit chosen inside the automatic layout's window (its File > Exit or
// Ctrl+Q, a changed book open): the question about the book comes first,
// then the layout's own, each in front of the layout's window; Cancel or
// No to either leaves everything as it was, the layout's window open and
// usable over the main window; answered through, the program ends.
TEST_F(CExitTest, AnExitFromTheAutomaticLayoutAsksInFrontThenEndsOrLeavesEverythingAsItWas)
{
    if (!InChild()) {
        QByteArray output;
        int status = -1;
        bool ended = false;
        RunInChild(&output, &status, &ended);
        EXPECT_TRUE(ended) << "the exit did not end within the limit\n" << output.toStdString();
        EXPECT_EQ(status, 0) << output.toStdString();
        EXPECT_FALSE(HasSanitizerReport(output)) << output.toStdString();
        return;
    }

    StartWithNewBook();
    ChangeThePage();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(WaitUntil([this] { return Frame().IsBookModified(); })) << "the photo placed left the book unchanged";
    CProject* book = Frame().GetProject();
    m_answers.ExpectMessage(QStringLiteral("Yes")); // go on to the layout with a changed book
    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Automatic layout...")});
    CQVXAutoFrame* layout = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (layout = FindAutoLayoutWindow()) && layout->Engine().GetProject(); }, 60000));
    ASSERT_TRUE(m_answers.AllAnswered());
    // The page's photo reached the pool: a pool still loading keeps the window.
    ASSERT_TRUE(WaitUntil([&] { return PoolSettled(*layout, 1); }, 60000)) << "the book's photo did not reach the pool";
    const QPointer<CQVXAutoFrame> guard(layout);

    // Each question stands over the layout's window, which the window system
    // then keeps it above.
    QStringList asked;
    const auto answer = [&](const QString& button) {
        m_answers.Expect(QStringLiteral("message box ") + button, [&, button](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !guard)
                return false;
            asked << box->text();
            EXPECT_EQ(box->windowHandle()->transientParent(), guard->windowHandle()) << box->text().toStdString();
            return CModalAnswers::PressButton(box, button);
        });
    };
    const auto exitByKeys = [&] {
        guard->activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == guard.data(); }))
            << "the layout's window did not become active";
        QTest::keyClick(guard.data(), Qt::Key_Q, Qt::ControlModifier);
    };
    const auto exitByMenu = [&] {
        QAction* exit = guard->FindAction(ID_QVX_APP_EXIT);
        ASSERT_NE(exit, nullptr);
        exit->trigger();
    };
    const QString saveIt = QStringLiteral("The book has changed. Save it?");
    const QString discard = QStringLiteral("Discard the layout?");
    struct SStay {
        const char* what;
        bool keys;
        QStringList buttons;
        QStringList asked;
    } stays[] = {
        {"Cancel to the book's question", true, {"Cancel"}, {saveIt}},
        {"No to the book's, No to the layout's", false, {"No", "No"}, {saveIt, discard}},
    };
    for (const SStay& c : stays) {
        asked.clear();
        for (const QString& button : c.buttons)
            answer(button);
        c.keys ? exitByKeys() : exitByMenu();
        ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !CModalAnswers::WaitingWindow(); }, 60000))
            << c.what << ": never asked: " << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
        WaitUntil([] { return true; });
        EXPECT_EQ(asked, c.asked) << c.what;
        ASSERT_FALSE(guard.isNull()) << c.what << ": the layout's window closed";
        EXPECT_TRUE(guard->isVisible() && guard->isEnabled()) << c.what;
        EXPECT_TRUE(Frame().isVisible()) << c.what << ": the main window closed";
        EXPECT_EQ(Frame().GetProject(), book) << c.what;
        EXPECT_TRUE(Frame().IsBookModified()) << c.what;
        EXPECT_EQ(guard->windowHandle()->transientParent(), Frame().windowHandle()) << c.what;
        EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n")).toStdString();
    }

    // Answered through: the program ends as any exit does.
    asked.clear();
    answer(QStringLiteral("No"));
    answer(QStringLiteral("Yes"));
    const int result = RunUntilExit(exitByMenu);
    EXPECT_EQ(result, 0) << "the exit did not end the program";
    EXPECT_TRUE(m_answers.AllAnswered()) << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(asked, (QStringList{saveIt, discard}));
}

enum class EEndRequest { SignalIdle, SignalOverADialog, WindowDestroyed };

struct TEndCase {
    const char* name;
    EEndRequest request;
};

const TEndCase kEndCases[] = {
    {"ASigterm", EEndRequest::SignalIdle},
    {"ASigtermWhileAFileWindowIsOpen", EEndRequest::SignalOverADialog},
    {"TheMainWindowDestroyedFromOutside", EEndRequest::WindowDestroyed},
};

class CEndRequestTest : public CExitScenario, public ::testing::WithParamInterface<TEndCase> {
protected:
    // What the display server reports when another client destroys the
    // main window (an X DestroyNotify), as Qt hands it to native filters.
    void DestroyMainWindowNatively()
    {
        std::array<unsigned char, 32> event{};
        event[0] = 17;
        const auto window = std::uint32_t(Frame().winId());
        std::memcpy(event.data() + 4, &window, 4);
        std::memcpy(event.data() + 8, &window, 4);
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", event.data(), &result);
    }
};

// A session's logout or a service manager ends the program with SIGTERM;
// a window manager gone wrong may destroy the main window without asking.
// Nobody is there to answer: the program asks nothing (a window open is
// left as by Cancel), stores what an exit stores, ends with status 0 and
// keeps the changed book for the next start, which offers it back.
TEST_P(CEndRequestTest, TheProgramEndsWithoutAQuestionAndTheNextStartOffersTheChangesBack)
{
    if (!InChild()) {
        QByteArray output;
        int status = -1;
        bool ended = false;
        RunInChild(&output, &status, &ended);
        EXPECT_TRUE(ended) << "the end did not come within the limit\n" << output.toStdString();
        EXPECT_EQ(status, 0) << output.toStdString();
        EXPECT_FALSE(HasSanitizerReport(output)) << output.toStdString();
        return;
    }

    const TEndCase& c = GetParam();
    StartWithNewBook();
    ChangeThePage();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(WaitUntil([this] { return Frame().IsBookModified(); }));
    const int objects = ActivePageView()->GetWorkingPage()->GetObjectCount();
    const qsizetype metBefore = m_answers.Texts().size();

    int result = -1;
    switch (c.request) {
    case EEndRequest::SignalIdle:
        result = RunUntilExit([] { ::raise(SIGTERM); });
        break;
    case EEndRequest::SignalOverADialog:
        // The user has a file window open when the signal comes.
        m_answers.Expect(QStringLiteral("save the book as, left open"), [](QWidget* window) {
            if (!qobject_cast<QFileDialog*>(window))
                return false;
            ::raise(SIGTERM);
            return true;
        });
        result = RunUntilExit([this] { ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")}); });
        break;
    case EEndRequest::WindowDestroyed:
        result = RunUntilExit([this] { DestroyMainWindowNatively(); });
        break;
    }
    EXPECT_EQ(result, 0) << "the program did not end";
    EXPECT_TRUE(m_answers.AllAnswered()) << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    const qsizetype expectedMet = metBefore + (c.request == EEndRequest::SignalOverADialog ? 1 : 0);
    EXPECT_EQ(m_answers.Texts().size(), expectedMet)
        << "asked: " << m_answers.Texts().mid(metBefore).join(QStringLiteral("\n----\n")).toStdString();

    // What an exit stores; the run ended cleanly.
    CRegistry registry(GetRegistryFilePath());
    QByteArray state;
    EXPECT_TRUE(registry.GetBinary(QStringLiteral("Workspace"), QStringLiteral("DockingState"), state) && !state.isEmpty())
        << "the end kept no docking state";
    EXPECT_FALSE(registry.HasValue(QStringLiteral("UserSetting\\System"), QStringLiteral("StartTime")));

    // The next start offers the book back, with the photo placed.
    m_answers.ExpectMessage(QStringLiteral("Yes"));
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000))
        << "never asked: " << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(m_answers.Texts().at(expectedMet).contains(QStringLiteral("Restore it?")))
        << m_answers.Texts().at(expectedMet).toStdString();
    EXPECT_EQ(ActivePageView()->GetWorkingPage()->GetObjectCount(), objects);
}

INSTANTIATE_TEST_SUITE_P(Ends, CEndRequestTest, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<TEndCase>& info) { return std::string(info.param.name); });

} // namespace
