// The new-book command over the installed demo catalogue, on a fake of the
// frame's book and window: the work folder set aside and given back, the
// preset pages of the chosen product, the first page window asked for and
// the organizer request; the start requests (the start guide, the restore of
// the work folder, handed-over files) on the same fake with a fake of the
// frame's Selvaro panes; on a real frame the page window that opens, its
// product name, and the routing of the start requests.

#include "foundation/SaveStyle.h"
#include "frame/CFrameOpenCommands.h"
#include "ui/ProgramCommands.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CFrameCommandTable.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFrameBookState.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXDocStatusBar.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "frame/CPageWindowSet.h"
#include "frame/CProjectSession.h"
#include "frame/FramePanes.h"
#include "frame/NewBookRules.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "project/TQVXBookSpecData.h"

#include "support/AppMessageRecorder.h"
#include "support/DemoCatalogue.h"
#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameBookDialogs.h"
#include "support/FakeFrameBookWindow.h"
#include "support/FakeFrameBookHistory.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/FrameStartRequestsOnFakes.h"
#include "support/ProjectFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

void WriteMarker(const QString& folder)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile marker(folder + QStringLiteral("/marker.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("marker");
}

bool HasMarker(const QString& folder) { return QFileInfo(folder + QStringLiteral("/marker.txt")).isFile(); }

int FixedTexts(const CProject& book, int page)
{
    const CQVXLayerManager* state = book.GetCurrentState(page);
    int count = 0;
    for (int i = 0; state && i < state->GetObjectCount(); ++i) {
        const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(state->GetObjectAt(i));
        count += text && text->description != 0 && !text->text.isEmpty() ? 1 : 0;
    }
    return count;
}

// The new-book commands on a fake of the frame's book and window, whose
// window records the messages sent and posted to it; the book session's
// questions are the commands' questions, as on the frame.
class FrameNewBookTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InstallDemoCatalogue());
        services.bookIndexPath = DemoBookIndexPath();
        model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
        DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_CACHE));
        DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_OLDCACHE));
        m_commands.SetBookRoles(m_bookDialogs, m_history, m_questions);
        m_commands.Register(m_table);
        m_window.m_window.installEventFilter(&m_posted);
    }

    int PostedCount(UINT message) const { return m_posted.Count(message); }

    CFrameBookState m_state;
    CFakeFrameBookWindow m_window{m_state};
    CFakeFrameQuestions& m_questions = m_window.m_questions;
    CFakeFrameBookDialogs m_bookDialogs;
    CFakeFrameBookHistory m_history;
    CFrameOpenCommands m_commands{m_window, m_window, m_window, m_state};
    CFrameCommandTable m_table;
    CAppMessageRecorder m_posted;
};

// The same commands on a real frame, whose messages are recorded too.
class MainFrameNewBookTest : public FrameNewBookTest {
protected:
    void SetUp() override
    {
        FrameNewBookTest::SetUp();
        ASSERT_TRUE(m_frame.Create());
        m_frame.Groups().SetProjectRoles(m_app, m_questions, m_dialogs, m_save);
        m_frame.Groups().SetBookDialogs(m_bookDialogs, m_history, m_questions);
        m_frame.installEventFilter(&m_posted);
    }

    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameAppServices m_app;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
    CMainFrame m_frame{m_options, m_folders};
};

// The start requests on the same fakes, with the frame's Selvaro panes and
// active view faked too.
class FrameStartRequestsTest : public FrameNewBookTest {
protected:
    // The pane requests the group posted to the window, handed back to it as
    // the frame does.
    void HandBackPaneRequests()
    {
        QCoreApplication::sendPostedEvents(&m_window.m_window);
        const std::vector<CAppMessageRecorder::SPosted> posted = m_posted.m_posted;
        for (const auto& p : posted)
            if (p.message == WM_QVX_SHOWSELVAROPANE)
                m_requests.OnStartRequest(p.message, p.wParam, p.lParam);
    }

    CFrameStartRequestsOnFakes m_start{m_window, m_commands, m_history, m_state};
    CFrameStartRequests& m_requests = m_start.requests;
    CFakeFrameStartHost& m_startHost = m_start.start;
};

TEST_F(FrameNewBookTest, CancelGivesTheWorkFolderBackAndClearsTheRequests)
{
    const QString work = GetAppFolderPath(APPFOLDER_CACHE);
    const QString old = GetAppFolderPath(APPFOLDER_OLDCACHE);
    WriteMarker(work);
    m_state.Raise(EFrameBookFlow::OrganizerAfterNewBook);
    m_state.Raise(EFrameBookFlow::AutoLayoutAsked);

    ASSERT_TRUE(m_table.Run(ID_QVX_FILE_NEW));

    ASSERT_EQ(m_bookDialogs.m_newProjectRoots.size(), 1);
    EXPECT_EQ(QDir::cleanPath(m_bookDialogs.m_newProjectRoots.front()),
              QDir::cleanPath(GetAppFolderPath(APPFOLDER_DATA_ROOT)));
    EXPECT_TRUE(HasMarker(work));
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_FALSE(m_state.IsUp(EFrameBookFlow::OrganizerAfterNewBook));
    EXPECT_FALSE(m_state.IsUp(EFrameBookFlow::AutoLayoutAsked));
    EXPECT_EQ(m_window.GetProject(), nullptr);

    // A later new book no longer opens the organizer.
    m_bookDialogs.m_makeBook = &MakeDemoBook;
    m_posted.m_posted.clear();
    m_commands.OnNewProject();
    QCoreApplication::sendPostedEvents(&m_window.m_window);
    EXPECT_NE(m_window.GetProject(), nullptr);
    EXPECT_EQ(PostedCount(WM_QVX_OPENORGANIZER), 0);
}

TEST_F(FrameNewBookTest, ADemoProductOpensWithItsPresetPagesAndItsFirstPage)
{
    const QString work = GetAppFolderPath(APPFOLDER_CACHE);
    WriteMarker(work);
    m_bookDialogs.m_makeBook = &MakeDemoBook;

    // The organizer command goes through the new-book command.
    ASSERT_TRUE(m_table.Run(ID_QVX_FILE_NEW_FOR_ORGANIZER));
    EXPECT_TRUE(m_state.IsUp(EFrameBookFlow::OrganizerAfterNewBook));
    QCoreApplication::sendPostedEvents(&m_window.m_window);
    ASSERT_EQ(PostedCount(WM_COMMAND), 1);
    EXPECT_EQ(m_posted.m_posted.front().wParam, WPARAM(ID_QVX_FILE_NEW));
    m_posted.m_posted.clear();
    ASSERT_TRUE(m_table.Run(ID_QVX_FILE_NEW));
    QCoreApplication::sendPostedEvents(&m_window.m_window);

    CProject* book = m_window.GetProject();
    ASSERT_NE(book, nullptr);
    ASSERT_GT(book->GetPageCount(), 1);
    // The cover preset brings its title; inner pages start empty. Each page
    // keeps one undo state and its working copy.
    EXPECT_EQ(FixedTexts(*book, 0), 1);
    for (int page = 0; page < book->GetPageCount(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(book->GetPageHistory(page)->GetStateCount(), 1);
        if (page > 0) {
            EXPECT_EQ(book->GetCurrentState(page)->GetObjectCount(), 0);
        }
    }
    // The old work folder went with the attach; the new one holds the book.
    EXPECT_FALSE(QFileInfo::exists(GetAppFolderPath(APPFOLDER_OLDCACHE)));
    EXPECT_FALSE(HasMarker(work));
    EXPECT_TRUE(QFileInfo(GetAppFolderPath(APPFOLDER_PAGEDATA)).isDir());

    // The first page's window is asked for, the organizer requested.
    EXPECT_EQ(m_window.m_pageWindowRequests, (std::vector<std::vector<DWORD>>{{0}}));
    EXPECT_EQ(PostedCount(WM_QVX_OPENORGANIZER), 1);
    for (const auto& posted : m_posted.m_posted)
        if (posted.message == WM_QVX_OPENORGANIZER) {
            EXPECT_EQ(posted.wParam, WPARAM(1));
            EXPECT_EQ(posted.lParam, LPARAM(0));
        }
    EXPECT_FALSE(m_state.IsUp(EFrameBookFlow::OrganizerAfterNewBook));
    EXPECT_GE(PostedCount(WM_QVX_PAGEVIEWRELOADED), 1);
    EXPECT_GE(m_window.m_titleRefreshes, 1);
    EXPECT_FALSE(m_state.IsChanged());
}

TEST_F(MainFrameNewBookTest, TheOrganizerCommandOpensTheNewBooksFirstPageWindowAndTheOrganizer)
{
    m_bookDialogs.m_makeBook = &MakeDemoBook;

    ASSERT_TRUE(m_frame.RunCommand(ID_QVX_FILE_NEW_FOR_ORGANIZER));
    QCoreApplication::sendPostedEvents(&m_frame);
    QCoreApplication::sendPostedEvents(&m_frame);

    CProject* book = m_frame.GetProject();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 1);
    EXPECT_NE(m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(0)), nullptr);
    EXPECT_EQ(PostedCount(WM_QVX_OPENORGANIZER), 1);
    EXPECT_FALSE(m_frame.BookState().IsUp(EFrameBookFlow::OrganizerAfterNewBook));
    EXPECT_FALSE(m_frame.IsBookModified());
}

TEST_F(MainFrameNewBookTest, ThePageWindowNamesTheProductInTheSessionLanguage)
{
    ASSERT_EQ(definitions.m_charset.Load(GetAppFolderPath(APPFOLDER_DATA_ROOT) + QStringLiteral("/charset_EN.xml")),
              0u);
    m_bookDialogs.m_makeBook = &MakeDemoBook;
    m_frame.OpenCommands().OnNewProject();
    QCoreApplication::sendPostedEvents(&m_frame);
    CProject* book = m_frame.GetProject();
    ASSERT_NE(book, nullptr);
    CDocumentWnd* window = m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(0));
    ASSERT_NE(window, nullptr);
    // The first product of the demo catalogue.
    EXPECT_EQ(window->GetStatusBar()->GetPaneText(CQVXDocStatusBar::PANE_PRODUCT),
              "Softcover A4 portrait (210 x 297 mm) 24 pages Matte sRGB");
}

TEST_F(FrameNewBookTest, StopAtTheSaveQuestionKeepsTheOpenBook)
{
    m_bookDialogs.m_makeBook = &MakeDemoBook;
    m_commands.OnNewProject();
    CProject* first = m_window.GetProject();
    ASSERT_NE(first, nullptr);
    m_state.MarkChanged();
    m_questions.m_answers.push_back(IDCANCEL);

    m_commands.OnNewProject();

    EXPECT_EQ(m_window.GetProject(), first);
    EXPECT_TRUE(m_state.IsChanged());
    EXPECT_EQ(m_bookDialogs.m_newProjectRoots.size(), 1);
}

TEST_F(FrameNewBookTest, TheSideWindowsAreSettledAroundTheDialog)
{
    m_bookDialogs.m_makeBook = &MakeDemoBook;
    m_commands.OnNewProject();
    CProject* first = m_window.GetProject();
    ASSERT_NE(first, nullptr);

    // The automatic layout open, the main window changed, the organizer
    // open and its pane watching two folders; the dialog is cancelled.
    m_state.MarkChanged();
    m_window.m_autoLayoutOpen = true;
    m_window.SetOrganizerModified(0);
    const QStringList folders{QStringLiteral("/photos/a"), QStringLiteral("/photos/b")};
    m_window.m_organizerWatches = folders;
    QStringList watchedDuringDialog{QStringLiteral("not asked")};
    m_bookDialogs.m_makeBook = [&](const QString&) {
        watchedDuringDialog = m_window.m_organizerWatches;
        return std::unique_ptr<CProject>();
    };
    m_window.m_window.setEnabled(true);

    m_commands.OnNewProject();

    EXPECT_TRUE(m_questions.m_asked.isEmpty()) << "the main window asks no save question";
    EXPECT_TRUE(watchedDuringDialog.isEmpty()) << "the pane watches nothing while the dialog is open";
    EXPECT_EQ(m_window.m_organizerWatches, folders);
    EXPECT_FALSE(m_window.m_window.isEnabled()) << "the organizer keeps the main window disabled";
    EXPECT_EQ(m_window.GetProject(), first);

    // Without the automatic layout the change is asked about; with the
    // organizer closed the main window stays enabled after a cancel.
    m_window.m_autoLayoutOpen = false;
    m_window.SetOrganizerModified(-1);
    m_window.m_window.setEnabled(true);
    m_state.MarkChanged();
    m_questions.m_answers = {IDNO};
    m_commands.OnNewProject();
    EXPECT_EQ(m_questions.m_asked.size(), 1);
    EXPECT_TRUE(m_window.m_window.isEnabled());
    EXPECT_EQ(m_window.m_organizerWatches, folders);
}

TEST(NewBookRules, PresetTextsStayInTheDefinitionFolder)
{
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {"", ""},
        {"Preset/sc_cover.xml", "/data/root/Preset/sc_cover.xml"},
        {"Preset/../Preset/sc_page.xml", "/data/root/Preset/sc_page.xml"},
        {"../secret.xml", ""},
        {"Preset/../../root2/x.xml", ""},
        {"..", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewBookRules::PresetPagePath(QStringLiteral("/data/root"), QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.path))
            << c.text;
}

TEST_F(FrameStartRequestsTest, TheStartGuideAndSelvaroChoicesPostTheirCommands)
{
    const struct {
        bool selvaro;
        int choice;
        UINT posted; // 0: nothing
        WPARAM wParam;
        int organizerAfterNew;
        int autoLayoutAfter;
    } cases[] = {
        {false, -1, 0, 0, 0, 0},
        {false, 0, WM_COMMAND, ID_QVX_FILE_NEW, 0, 0},
        {false, 1, WM_COMMAND, ID_QVX_FILE_OPEN, 0, 0},
        {false, 2, WM_COMMAND, ID_QVX_FILE_NEW, 1, 0},
        {false, 3, WM_QVX_OPENAUTOLAYOUT, 1, 0, 1},
        {false, 4, 0, 0, 0, 0},
        {true, -1, 0, 0, 0, 0},
        {true, 0, WM_COMMAND, ID_QVX_FILE_NEW, 0, 0},
        {true, 1, 0, 0, 0, 0},
        {true, 2, WM_COMMAND, ID_QVX_FILE_NEW, 1, 0},
        {true, 3, WM_QVX_OPENAUTOLAYOUT, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.selvaro ? "selvaro " : "guide ") << c.choice);
        m_state.Lower(EFrameBookFlow::OrganizerAfterNewBook);
        m_state.Lower(EFrameBookFlow::AutoLayoutAsked);
        m_state.SetStartGuideChoice(-1);
        m_bookDialogs.m_guideChoice = c.selvaro ? -1 : c.choice;
        m_bookDialogs.m_selvaroChoice = c.selvaro ? c.choice : -1;
        m_posted.Clear();

        EXPECT_TRUE(m_requests.OnStartRequest(c.selvaro ? WM_QVX_SHOWSELVARODIALOG : WM_QVX_SHOWSTARTGUIDE));

        // The commands are left to the frame: nothing ran here.
        EXPECT_EQ(m_bookDialogs.m_newProjectRoots.size(), 0);
        EXPECT_EQ(m_state.GetStartGuideChoice(), c.choice);
        EXPECT_EQ(int(m_state.IsUp(EFrameBookFlow::OrganizerAfterNewBook)), c.organizerAfterNew);
        EXPECT_EQ(int(m_state.IsUp(EFrameBookFlow::AutoLayoutAsked)), c.autoLayoutAfter);
        // Posted, not sent: nothing arrived before the events are taken.
        EXPECT_TRUE(m_posted.m_posted.empty());
        QCoreApplication::sendPostedEvents(&m_window.m_window);
        if (c.posted == 0) {
            EXPECT_TRUE(m_posted.m_posted.empty());
        } else {
            ASSERT_EQ(m_posted.m_posted.size(), 1u);
            EXPECT_EQ(m_posted.m_posted.front().message, c.posted);
            EXPECT_EQ(m_posted.m_posted.front().wParam, c.wParam);
        }
    }
}

TEST_F(FrameStartRequestsTest, RestoreRebuildsTheBookFromTheWorkFolderOrKeepsTheFolder)
{
    // A failed restore: nothing in the work folder to read.
    const QString work = GetAppFolderPath(APPFOLDER_CACHE);
    WriteMarker(work);
    EXPECT_TRUE(m_requests.OnStartRequest(WM_QVX_RESTOREWORKPROJECT));
    ASSERT_EQ(m_questions.m_shown.size(), 1);
    EXPECT_EQ(m_questions.m_shown.front().first, 40000);
    EXPECT_EQ(m_window.GetProject(), nullptr);
    EXPECT_TRUE(HasMarker(work));
    EXPECT_TRUE(m_window.m_pageWindowRequests.empty());

    // A new book leaves its working copy; the restore rebuilds it.
    m_bookDialogs.m_makeBook = &MakeDemoBook;
    m_commands.OnNewProject();
    QCoreApplication::sendPostedEvents(&m_window.m_window);
    CProject* first = m_window.GetProject();
    ASSERT_NE(first, nullptr);
    const int pages = first->GetPageCount();
    const int titles = m_window.m_titleRefreshes;
    m_questions.m_shown.clear();
    m_posted.Clear();
    m_window.m_pageWindowRequests.clear();

    m_requests.OnStartRequest(WM_QVX_RESTOREWORKPROJECT);

    EXPECT_TRUE(m_questions.m_shown.isEmpty());
    CProject* restored = m_window.GetProject();
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored, first);
    EXPECT_EQ(restored->GetPageCount(), pages);
    EXPECT_EQ(restored->restoredFromWorkFolder, 1);
    EXPECT_EQ(FixedTexts(*restored, 0), 1);
    // The first page's window is asked for, and the title shows the book.
    EXPECT_EQ(m_window.m_pageWindowRequests, (std::vector<std::vector<DWORD>>{{0}}));
    EXPECT_EQ(m_window.m_titleRefreshes, titles + 1);
    // The restored objects count as changes, as the restore reports.
    EXPECT_EQ(restored->restoredWithChanges, 1);
    EXPECT_TRUE(m_state.IsChanged());
}

TEST_F(FrameStartRequestsTest, APageDataFileHandedOverIsRefused)
{
    EXPECT_TRUE(m_requests.OnStartRequest(WM_QVX_PAGEDATAREFUSED));
    ASSERT_EQ(m_questions.m_shown.size(), 1);
    EXPECT_EQ(m_questions.m_shown.front().first, 30052);
    EXPECT_EQ(m_window.GetProject(), nullptr);
}

TEST_F(FrameStartRequestsTest, AHandedOverSelvaroListIsImportedOnlyWhenItCanBe)
{
    const QString list = FixturePath(QStringLiteral("handed/photos.slx"));
    const QString other = FixturePath(QStringLiteral("handed/photos.txt"));
    for (const QString& path : {list, other}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("list");
    }

    const struct {
        const char* name;
        QString path;
        bool bookOpen;
        bool loads;       // the list is read
        bool readable;
        bool flagBefore;
        int message;      // 0: none besides 34022
        bool flagAfter;
        int dialogsPosted;
        bool paneShown;
    } cases[] = {
        {"gone", FixturePath(QStringLiteral("handed/gone.slx")), false, false, true, false, 0, false, 0, false},
        {"other kind", other, false, false, true, false, 0, false, 0, false},
        {"book open, No", list, true, false, true, false, 0, false, 0, false},
        {"read", list, false, true, true, false, 0, true, 1, true},
        {"unreadable", list, false, true, false, true, 34023, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A pane shown while a list was in use.
        m_startHost.m_selvaroPanesShown = c.flagBefore;
        m_startHost.m_selvaroReloads = 0;
        if (c.bookOpen)
            m_window.AttachProject(MakeDemoBook(GetAppFolderPath(APPFOLDER_DATA_ROOT)).release());
        m_history.m_selvaroPath = c.path;
        m_history.m_selvaroLoadResult = c.readable;
        m_history.m_selvaro = c.flagBefore;
        m_history.m_selvaroLoads.clear();
        m_questions.m_shown.clear();
        m_questions.m_messageAnswers = {IDNO};
        m_posted.Clear();

        EXPECT_TRUE(m_requests.OnStartRequest(WM_QVX_OPENSELVAROFILE));
        HandBackPaneRequests();

        EXPECT_EQ(m_history.m_selvaroLoads.size(), c.loads ? 1 : 0);
        EXPECT_EQ(m_history.m_selvaro, c.flagAfter);
        EXPECT_EQ(PostedCount(WM_QVX_SHOWSELVARODIALOG), c.dialogsPosted);
        EXPECT_EQ(m_startHost.m_selvaroPanesShown, c.paneShown);
        // The pane reads a list only when one was imported.
        EXPECT_EQ(m_startHost.m_selvaroReloads, c.flagAfter ? 1 : 0);
        QList<int> shown;
        for (const auto& message : m_questions.m_shown)
            shown.append(message.first);
        if (c.bookOpen) {
            EXPECT_EQ(shown, QList<int>{34022});
        } else if (c.message) {
            EXPECT_EQ(shown, QList<int>{c.message});
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
        // The pane is asked to hide once the list is gone.
        EXPECT_EQ(PostedCount(WM_QVX_SHOWSELVAROPANE), c.flagBefore && !c.flagAfter ? 1 : 0);
        // The open book stays in every case.
        EXPECT_EQ(m_window.GetProject() != nullptr, c.bookOpen);
        if (c.bookOpen)
            m_window.AttachProject(nullptr);
    }
}

TEST_F(MainFrameNewBookTest, TheFrameRoutesTheStartRequestsToTheGroup)
{
    // A handed-over page-data file is refused.
    SendAppMessage(&m_frame, WM_QVX_PAGEDATAREFUSED);
    ASSERT_EQ(m_questions.m_shown.size(), 1);
    EXPECT_EQ(m_questions.m_shown.front().first, 30052);

    // The start guide's choice runs as the frame's command once posted: the
    // new-book dialog, cancelled here, and the organizer request with it.
    m_bookDialogs.m_guideChoice = 2;
    SendAppMessage(&m_frame, WM_QVX_SHOWSTARTGUIDE);
    EXPECT_EQ(m_frame.BookState().GetStartGuideChoice(), 2);
    EXPECT_TRUE(m_frame.BookState().IsUp(EFrameBookFlow::OrganizerAfterNewBook));
    EXPECT_TRUE(m_bookDialogs.m_newProjectRoots.isEmpty());
    QCoreApplication::sendPostedEvents(&m_frame);
    EXPECT_EQ(m_bookDialogs.m_newProjectRoots.size(), 1);
    EXPECT_FALSE(m_frame.BookState().IsUp(EFrameBookFlow::OrganizerAfterNewBook));

    // The restore's book becomes the frame's, with its first page window.
    m_bookDialogs.m_makeBook = &MakeDemoBook;
    m_frame.OpenCommands().OnNewProject();
    CProject* first = m_frame.GetProject();
    ASSERT_NE(first, nullptr);
    SendAppMessage(&m_frame, WM_QVX_RESTOREWORKPROJECT);
    CProject* restored = m_frame.GetProject();
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored, first);
    EXPECT_EQ(restored->restoredFromWorkFolder, 1);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 1);
    EXPECT_NE(m_frame.ProjectCommands().FindDocumentWnd(restored->bookSpec.GetPageName(0)), nullptr);
    EXPECT_TRUE(m_frame.IsBookModified());
}

} // namespace
