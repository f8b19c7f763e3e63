// The main frame with a book: page windows in the MDI area opened, limited
// and closed through the page-window message, the command states that
// follow the book, the frame's close and destroy, and the folder panes'
// filter by the book's use of their files.

#include "frame/CFrameProjectCommands.h"
#include "platform/CWorkCopyWriter.h"
#include "ui/ProgramCommands.h"
#include "frame/CFramePalettes.h"
#include "frame/CFrameFolderPanes.h"
#include "frame/CFramePageNotices.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CFramePaneServices.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXDocStatusBar.h"
#include "editor/CQVXImageWnd.h"
#include "editor/IQVXViewFrame.h"
#include "editor/PhotoPlacing.h"
#include "foundation/AppFolders.h"
#include "frame/CPageWindowSet.h"
#include "frame/PageWindowPlacement.h"
#include "frame/CProjectSession.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/TQVXSelChangeInfo.h"
#include "panes/CFolderPane.h"
#include "platform/AppMessageNumbers.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "ui/CQVXThumbnailWnd.h"

#include "support/FrameOverFakes.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives a real main frame over fakes and checks what it does once it holds a book. A typical test
// builds a book with CreateBook, releases it from the fixture, attaches it to the frame and opens
// page windows by sending WM_QVX_PAGEWINDOWS. It then reads the outcome from the page window set,
// the actions, the fakes or the page files on disk. Work copies go through a shared writer, so a
// test calls Finish on it before it reads or removes such a file. Action states are read after a
// menu has been opened, and answers to questions are set before the step that asks them.
class MainFrameBookTest : public ::testing::Test, public CProjectFixture, public CFrameOverFakes {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests use m_frame without
        // checking again that it was created.
        ASSERT_TRUE(CreateFrame());
    }

    // Pages are given as zero-based indexes. The message carries the address of this by-value
    // parameter, which ends with the call, so the frame has to read the list before SendAppMessage
    // returns and must not keep the pointer.
    void SendPageWindows(WPARAM kind, std::vector<DWORD> pages)
    {
        SendAppMessage(&m_frame, WM_QVX_PAGEWINDOWS, kind, LPARAM(&pages));
    }

    // The menus refresh the command states as they open.
    void UpdateCommands()
    {
        // The signal of one menu is enough for the states read here, so the loop stops at the
        // first top-level action that has a menu. Emitting it avoids a real popup.
        for (QAction* top : m_frame.menuBar()->actions())
            if (QMenu* menu = top->menu()) {
                emit menu->aboutToShow();
                break;
            }
    }

    // A command that has no action reads as disabled.
    bool Enabled(int command) const { return m_frame.Action(command) && m_frame.Action(command)->isEnabled(); }

};

// The steps build on each other: two windows at the limit, a third that pushes the first out, one
// closed by the user, and the last one taken by the closing book. Moving a step changes the counts
// expected after it.
TEST_F(MainFrameBookTest, PageWindowsOpenUpToTheLimitAndCloseThroughTheirOwnHandler)
{
    ASSERT_TRUE(CreateBook());
    // The fixture gives up its ownership before the frame gets the book. The raw pointer is for
    // reading while the frame holds the book and must not be used after the close further down.
    CProject* book = project.release();
    // Indexes 0, 1 and 2 are opened below, so the book needs at least three pages.
    ASSERT_GE(book->GetPageCount(), 3);
    m_frame.AttachProject(book);
    ASSERT_EQ(m_frame.GetProject(), book);
    // Windows are looked up by page name, so the names are taken now and also serve to show that a
    // closed window is gone.
    const QString first = book->bookSpec.GetPageName(0);
    const QString second = book->bookSpec.GetPageName(1);
    const QString third = book->bookSpec.GetPageName(2);

    // Two pages under a limit of two reach the limit without passing it, so both windows have to
    // stay open.
    m_app.m_limit = 2;
    SendPageWindows(CPageWindowSet::kOpenPages, {0, 1});
    ASSERT_NE(m_frame.ProjectCommands().FindDocumentWnd(first), nullptr);
    ASSERT_NE(m_frame.ProjectCommands().FindDocumentWnd(second), nullptr);
    EXPECT_EQ(m_frame.ProjectCommands().FindDocumentWnd(first)->GetPageIndex(), 0);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 2);

    // The third page closes the window that waited longest; that window
    // writes its page's work copy as it closes.
    const QString workCopy = GetAppFolderPath(APPFOLDER_PAGEDATA) + QStringLiteral("/000.tmp");
    // A write still waiting could create the file again after it is removed, and the check below
    // would then pass without the closing window having written anything.
    ASSERT_TRUE(WorkCopyWriter().Finish());
    QFile::remove(workCopy);
    // Open are pages 0 and 1 with a limit of 2; adding page 2 takes page 0 out and leaves pages 1
    // and 2.
    SendPageWindows(CPageWindowSet::kOpenPages, {2});
    EXPECT_EQ(m_frame.ProjectCommands().FindDocumentWnd(first), nullptr);
    EXPECT_NE(m_frame.ProjectCommands().FindDocumentWnd(third), nullptr);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 2);
    // The closing window hands its page to the writer, so the file is certain to be there only
    // after the writer has finished.
    ASSERT_TRUE(WorkCopyWriter().Finish());
    EXPECT_TRUE(QFileInfo::exists(workCopy));

    // The user closes a window with its close box.
    CDocumentWnd* window = m_frame.ProjectCommands().FindDocumentWnd(second);
    ASSERT_NE(window, nullptr);
    // The document window sits inside a QMdiSubWindow, and the close box belongs to that outer
    // window. Closing it must also take the page out of the window set, from 2 windows to 1.
    qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
    EXPECT_EQ(m_frame.ProjectCommands().FindDocumentWnd(second), nullptr);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 1);

    // Closing the book takes the remaining window; the commands that need
    // a book are disabled afterwards.
    UpdateCommands();
    // With an unchanged book Close and Save As are available and Save is not; Save follows the
    // modified mark set next.
    EXPECT_TRUE(Enabled(ID_QVX_FILE_CLOSE));
    EXPECT_TRUE(Enabled(ID_QVX_FILE_SAVE_AS));
    EXPECT_FALSE(Enabled(ID_QVX_FILE_SAVE));
    m_frame.PageViewServices().SetBookModified();
    UpdateCommands();
    EXPECT_TRUE(Enabled(ID_QVX_FILE_SAVE));
    // The answer has to be in place before the trigger, because the question is asked while the
    // command runs. No lets the close go on, and the list of asked questions shows that it came up
    // just once.
    m_questions.m_answers = {IDNO};
    m_frame.Action(ID_QVX_FILE_CLOSE)->trigger();
    EXPECT_EQ(m_questions.m_asked, QList<int>{30000});
    EXPECT_EQ(m_frame.GetProject(), nullptr);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 0);
    // The picture copies go once, with the book.
    EXPECT_EQ(m_app.m_copiesCleared, 1);
    UpdateCommands();
    for (int command : {ID_QVX_FILE_SAVE, ID_QVX_FILE_CLOSE, ID_QVX_OUTPUT_PDF, ID_QVX_FILE_PROPERTIES})
        EXPECT_FALSE(Enabled(command)) << command;
}

// Without a book the close has nothing to ask. The test fills each thing the close stores or
// clears with a value it can recognise, closes the frame once and reads everything back.
TEST_F(MainFrameBookTest, ClosingWithoutABookStoresThePathsAndTheLayoutAndGivesTheSizesBack)
{
    m_frame.ProjectCommands().GetProjectSession()->lastProjectFolder = QStringLiteral("/books");
    m_frame.ProjectCommands().GetProjectSession()->lastOrgAutoPath = QStringLiteral("/organizer");
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    // The folder is made first so that its absence after the close proves a removal.
    ASSERT_TRUE(QDir().mkpath(cache));
    // The folder windows are switched off and pane 0 is hidden below, yet the saved layout must
    // hold the folder tab as visible. Otherwise it would be lost from the layout for the next
    // start.
    m_app.m_folderPaneShown = false;
    m_options.m_locked = true;
    m_frame.Palettes().LockPalettePositions(true);
    m_frame.Palettes().ShowFirstFolderTab();
    m_frame.GetFolderPaneAt(0)->hide();
    // The sizes run from 20 to 29, one value for each pane, so two panes that swapped their slots
    // would be noticed.
    for (int i = 0; i < 10; ++i)
        m_frame.FolderPanes().SetStoredThumbSize(i, 20 + i);

    EXPECT_TRUE(m_frame.close());
    EXPECT_TRUE(m_questions.m_asked.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(cache));
    EXPECT_EQ(m_app.m_lastPaths.value(0), QStringLiteral("/books"));
    // Only the paths for entries 0 and 2 were set. A path left empty must not be stored at all, so
    // the check is for a missing key, not an empty value.
    EXPECT_FALSE(m_app.m_lastPaths.contains(1));
    EXPECT_EQ(m_app.m_lastPaths.value(2), QStringLiteral("/organizer"));
    // The hidden folder tab is in the saved layout; the lock stays on.
    CRegistry& registry = m_app.GetRegistry();
    // The default of -1 tells a value that was never written from a stored 0.
    EXPECT_EQ(registry.GetInt(QStringLiteral("Workspace\\BasePane-1610"), QStringLiteral("IsVisible"), -1), 1);
    EXPECT_EQ(registry.GetInt(QStringLiteral("Workspace\\BasePane-1611"), QStringLiteral("IsVisible"), -1), 0);
    EXPECT_TRUE(m_options.m_locked);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m_app.m_folderSizes[size_t(i)], 20 + i) << i;
    // The close takes the panes down while the frame object itself lives on as a member, so the
    // lookup has to give null and not a stale pointer.
    EXPECT_EQ(m_frame.GetFolderPaneAt(0), nullptr);
}

// The same frame is closed twice: Cancel must leave it fully usable, and the second close then has
// to go through from that state.
TEST_F(MainFrameBookTest, ACancelledQuestionRefusesTheClose)
{
    ASSERT_TRUE(CreateBook());
    CProject* book = project.release();
    m_frame.AttachProject(book);
    SendPageWindows(CPageWindowSet::kOpenPages, {0});
    m_frame.PageViewServices().SetBookModified();
    m_questions.m_answers = {IDCANCEL};
    EXPECT_FALSE(m_frame.close());
    EXPECT_EQ(m_frame.GetProject(), book);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 1);
    // The closing-all state must be off again after a refusal, since the windows stay open and are
    // used further.
    EXPECT_FALSE(m_frame.ProjectCommands().GetPageWindows()->IsClosingAll());
    EXPECT_NE(m_frame.GetFolderPaneAt(0), nullptr);

    // No: the page windows go before the book, without writing work copies.
    m_questions.m_answers = {IDNO};
    EXPECT_TRUE(m_frame.close());
    EXPECT_EQ(m_frame.GetProject(), nullptr);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 0);
    // The frame's own close leaves this count at 0, while File > Close in the first test brings it
    // to 1.
    EXPECT_EQ(m_app.m_copiesCleared, 0);
}

TEST_F(MainFrameBookTest, SwitchingTabsOffGivesTheStatusBarsTheirGripAndKeepsTheSetting)
{
    ASSERT_TRUE(CreateBook());
    m_frame.AttachProject(project.release());
    SendPageWindows(CPageWindowSet::kOpenPages, {0, 1});
    ASSERT_TRUE(m_frame.PageWindowServices().IsTabView());
    // Each call switches to the other view, so the second call below returns to tabs. The stored
    // setting must follow both ways, and the size grip is there only while the windows are free.
    m_frame.OnWindowTabs();
    EXPECT_FALSE(m_frame.PageWindowServices().IsTabView());
    EXPECT_FALSE(m_app.m_tabView);
    const QString name = m_frame.GetProject()->bookSpec.GetPageName(0);
    EXPECT_TRUE(m_frame.ProjectCommands().FindDocumentWnd(name)->GetStatusBar()->isSizeGripEnabled());
    m_frame.OnWindowTabs();
    EXPECT_TRUE(m_frame.PageWindowServices().IsTabView());
    EXPECT_TRUE(m_app.m_tabView);
    EXPECT_FALSE(m_frame.ProjectCommands().FindDocumentWnd(name)->GetStatusBar()->isSizeGripEnabled());
}

TEST_F(MainFrameBookTest, FreePageWindowsOpenWholeInViewInTheCascadeOfTheOnesBefore)
{
    ASSERT_TRUE(CreateBook());
    m_frame.AttachProject(project.release());
    m_frame.resize(1200, 900);
    // The frame is sized and shown first so that the MDI area has a real viewport to place windows
    // in and to measure against.
    m_frame.show();
    SendPageWindows(CPageWindowSet::kOpenPages, {0});
    // Page 0 opens as a tab and the view is switched afterwards, so the windows for pages 1 to 3
    // are the ones that open as free windows.
    m_frame.OnWindowTabs();
    ASSERT_FALSE(m_frame.PageWindowServices().IsTabView());
    QMdiArea* area = m_frame.MdiArea();
    std::vector<QPoint> places;
    for (const DWORD page : {1, 2, 3}) {
        SendPageWindows(CPageWindowSet::kOpenPages, {page});
        QMdiSubWindow* opened = area->activeSubWindow();
        ASSERT_NE(opened, nullptr) << page;
        const QRect shown = area->viewport()->rect();
        EXPECT_TRUE(shown.contains(opened->geometry()))
            << page << ": " << opened->geometry().x() << ", " << opened->geometry().y() << " "
            << opened->width() << " x " << opened->height() << " in " << shown.width() << " x " << shown.height();
        places.push_back(opened->pos());
    }
    // Only neighbours are compared: the cascade may start again at the corner, so a later window
    // can share a place with an earlier one that is not directly before it.
    EXPECT_NE(places[0], places[1]);
    EXPECT_NE(places[1], places[2]);
}

TEST(PageWindowPlacement, EachWindowOneStepOnFromTheOneBeforeAndBackAtTheCornerBeforeLeavingTheArea)
{
    // The field open counts the windows already there, so 0 stands for the first window.
    struct Case {
        QSize area, window;
        int open;
        QPoint place;
    } const cases[] = {
        {{800, 600}, {600, 450}, 0, {0, 0}},
        {{800, 600}, {600, 450}, 1, {24, 24}},
        {{800, 600}, {600, 450}, 6, {144, 144}},
        // 150 pixels of room below: six steps fit, the seventh window starts again.
        {{800, 600}, {600, 450}, 7, {0, 0}},
        {{800, 600}, {600, 450}, 8, {24, 24}},
        // No room at all: every window at the corner.
        {{800, 600}, {800, 600}, 3, {0, 0}},
        {{800, 600}, {900, 700}, 2, {0, 0}},
    };
    // For 800 x 600 and 600 x 450 the height decides: 6 x 24 = 144 fits into 150, while 7 x 24 =
    // 168 does not. That gives seven places, so with 8 windows open the next is one step in, at
    // 24, 24.
    for (const Case& c : cases)
        EXPECT_EQ(CascadedWindowPlace(c.area, c.window, c.open, 24), c.place) << c.open;
}

TEST_F(MainFrameBookTest, PageWindowTabsAreSlantedMovableAndCloseOnlyTheActivePage)
{
    ASSERT_TRUE(CreateBook());
    m_frame.AttachProject(project.release());
    SendPageWindows(CPageWindowSet::kOpenPages, {0, 1, 2});
    // Off and on again, as the Window menu switches them.
    m_frame.OnWindowTabs();
    m_frame.OnWindowTabs();
    ASSERT_TRUE(m_frame.PageWindowServices().IsTabView());
    QMdiArea* area = m_frame.MdiArea();
    EXPECT_EQ(area->tabShape(), QTabWidget::Triangular);
    EXPECT_TRUE(area->tabsMovable());
    // QMdiArea has a tab bar only in its tabbed view and makes a new one on each switch to it, so
    // the bar is looked up after the last switch.
    QTabBar* tabs = area->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->iconSize(), QSize(0, 0));
    // The active page goes from the last tab to the first, so the close button has to leave one
    // tab and appear on another.
    for (const int active : {2, 0}) {
        area->setActiveSubWindow(area->subWindowList().at(active));
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* close = tabs->tabButton(i, QTabBar::RightSide);
            ASSERT_NE(close, nullptr);
            // The frame is not shown in this test, so isVisible would be false for each button.
            // isVisibleTo asks whether the button would show together with its tab bar.
            EXPECT_EQ(close->isVisibleTo(tabs), i == tabs->currentIndex()) << "tab " << i;
        }
    }
}

TEST_F(MainFrameBookTest, APageWindowOfTheFramePlacesAPhotoOnItsPage)
{
    ASSERT_TRUE(CreateBook());
    CProject* book = project.release();
    m_frame.AttachProject(book);
    SendPageWindows(CPageWindowSet::kOpenPages, {0});
    CDocumentWnd* window = m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(0));
    ASSERT_NE(window, nullptr);
    CQVXImageWnd* view = window->GetView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetWorkingPage(), nullptr);

    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("placed.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 200, 100));
    const int before = view->GetWorkingPage()->GetObjectCount();
    const RECT page = view->GetPageRect();
    // The point is the centre of the page rectangle, which is surely on the page.
    POINT at{(page.left + page.right) / 2, (page.top + page.bottom) / 2};
    view->Operations().placing->AddImageFiles({photo}, &at, QVXPLACE_HANDOVER);

    const CQVXLayerManager* working = view->GetWorkingPage();
    ASSERT_EQ(working->GetObjectCount(), before + 1);
    // A new object goes to the end of the page, so the count from before the placing is its index.
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(working->GetObjectAt(before));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->path, photo);
}

// What a page window commits reaches the book's working copy while the
// window stays open, so that a restore after a crash finds it; an undo too.
// The history keeps the pictures the window shows. A history that is not
// the book's page writes nothing.
TEST_F(MainFrameBookTest, APageWindowsCommitsReachTheWorkingCopyWhileItIsOpen)
{
    ASSERT_TRUE(CreateBook());
    CProject* book = project.release();
    m_frame.AttachProject(book);
    SendPageWindows(CPageWindowSet::kOpenPages, {0});
    CDocumentWnd* window = m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(0));
    ASSERT_NE(window, nullptr);
    CQVXImageWnd* view = window->GetView();
    const QString pageFile = GetAppFolderPath(APPFOLDER_PAGEDATA) + QStringLiteral("/000.tmp");
    // Opening the page may still have a write waiting; finishing it makes the first reading a
    // settled one.
    ASSERT_TRUE(WorkCopyWriter().Finish());
    const QByteArray before = ReadTestFile(pageFile);
    ASSERT_FALSE(before.isEmpty());

    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("placed.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 200, 100));
    const RECT page = view->GetPageRect();
    POINT at{(page.left + page.right) / 2, (page.top + page.bottom) / 2};
    view->Operations().placing->AddImageFiles({photo}, &at, QVXPLACE_HANDOVER);
    // A closing window writes its page too. The window must still be open here, or the check would
    // not show that the commit itself reached the file.
    ASSERT_NE(m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(0)), nullptr);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    EXPECT_TRUE(ReadTestFile(pageFile).contains(photo.toUtf8())) << "the placed photo is not in the working copy";
    EXPECT_NE(book->GetPageHistory(0)->FindCachedPicture(photo), nullptr);

    // As Edit > Undo steps the active page's history.
    book->GetPageHistory(0)->Undo();
    // The undo steps the history directly, so the view has to be told to read the page's state
    // again.
    view->Session().Reload();
    ASSERT_TRUE(WorkCopyWriter().Finish());
    EXPECT_FALSE(ReadTestFile(pageFile).contains(photo.toUtf8())) << "the undo did not reach the working copy";

    const QString secondFile = GetAppFolderPath(APPFOLDER_PAGEDATA) + QStringLiteral("/001.tmp");
    const QByteArray second = ReadTestFile(secondFile);
    // This list holds the state of page 0 but is handed in for page 1. It is not the book's own
    // history of that page, so 001.tmp must stay the same byte for byte.
    CQVXLayerManagerList other;
    other.Push(*book->GetCurrentState(0));
    m_frame.PageViewServices().StorePageWorkCopy(1, other);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    EXPECT_EQ(ReadTestFile(secondFile), second);
}

TEST_F(MainFrameBookTest, AMaskFromItsPaneCutsTheSelectedPhotoOfTheActivePage)
{
    ASSERT_TRUE(CreateBook());
    CProject* book = project.release();
    m_frame.AttachProject(book);
    m_frame.show();
    SendPageWindows(CPageWindowSet::kOpenPages, {0});
    // The mask goes to the active page, so its window is made the active one before the view is
    // asked for.
    m_frame.MdiArea()->setActiveSubWindow(m_frame.MdiArea()->subWindowList().first());
    CQVXImageWnd* view = m_frame.GetActiveEditView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetWorkingPage(), nullptr);

    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("placed.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 200, 100));
    const QString mask = dir.filePath(QStringLiteral("oval.png"));
    QImage oval(60, 60, QImage::Format_ARGB32);
    oval.fill(Qt::black);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&oval);
        painter.setBrush(Qt::white);
        painter.drawEllipse(oval.rect());
    }
    ASSERT_TRUE(oval.save(mask));
    // A photo placed off the page's centre, so only a hit of the right point
    // finds its box.
    const RECT page = view->GetPageRect();
    POINT at{page.left + (page.right - page.left) / 4, page.top + (page.bottom - page.top) / 4};
    view->Operations().placing->AddImageFiles({photo}, &at, QVXPLACE_HANDOVER);
    // The index is kept instead of a pointer to the box, and the box is fetched again once the
    // mask has been applied.
    const int index = view->GetWorkingPage()->GetObjectCount() - 1;

    // Double click in the masks pane: the frame applies the first path.
    const QStringList paths{mask};
    // The message carries only the mask paths. Which photo is cut follows from the active page and
    // its selection, here the photo just placed.
    SendAppMessage(&m_frame, WM_QVX_APPLYSTENCIL, 1, LPARAM(&paths));
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(view->GetWorkingPage()->GetObjectAt(index));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frameKind, FRAMEKIND_MASK);
    EXPECT_EQ(box->framePath, mask);
}

TEST_F(MainFrameBookTest, TheUnusedFilterOfAFolderPaneReturnsWhenItsListIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        names << QStringLiteral("p%1.jpg").arg(i);
        ASSERT_TRUE(WriteTestJpeg(dir.filePath(names.last()), 8, 6));
    }
    ASSERT_TRUE(CreateBook());
    // The book gets one box showing p3.jpg before it is attached, so exactly one of the six files
    // counts as used.
    ChangePage(0, [&](CQVXLayerManager& state) {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(1000, 1000, 20000, 20000);
        box->hasImage = 1;
        box->path = box->originalPath = dir.filePath(QStringLiteral("p3.jpg"));
        state.AddObject(std::move(box));
    });
    m_frame.AttachProject(project.release());

    CFolderPane* pane = m_frame.GetFolderPaneAt(0);
    ASSERT_NE(pane, nullptr);
    // Gives the names in the list as it stands now; a pane that has no data manager yet gives an
    // empty list.
    auto shown = [pane] {
        QStringList shownNames;
        const CKD_ThumbnailDataManager* items = pane->GetThumbnailWnd()->GetDataManager();
        for (int i = 0; items && i < items->GetCount(); ++i)
            shownNames << items->GetAt(i)->m_displayName;
        return shownNames;
    };
    pane->SetFolder(dir.path());
    // The loader fills the list while events run, so the test waits for both its end and all six
    // names before it sets the filter.
    ASSERT_TRUE(WaitUntil([&] { return !pane->GetThumbnailWnd()->IsLoaderRunning() && shown().size() == 6; }));
    // Kind 3 leaves out the files the book uses: six files less p3.jpg make five.
    pane->OnSortKindSelected(3);
    ASSERT_EQ(shown().size(), 5);

    // Read again, the list first shows every file; the frame has the filter
    // applied once the loader ends.
    pane->OnRefresh();
    EXPECT_TRUE(WaitUntil([&] { return !pane->GetThumbnailWnd()->IsLoaderRunning() && shown().size() == 5; }));
    EXPECT_FALSE(shown().contains(QStringLiteral("p3.jpg")));
}

TEST_F(MainFrameBookTest, TheActivePageNameIsTheCurrentPageWindowsPage)
{
    // Without a book there is no page window, and the name is empty.
    EXPECT_TRUE(m_frame.GetActivePageName().isEmpty());
    ASSERT_TRUE(CreateBook());
    CProject* book = project.release();
    m_frame.AttachProject(book);
    m_app.m_limit = 4;
    m_frame.show();
    SendPageWindows(CPageWindowSet::kOpenPages, {0});
    ASSERT_FALSE(m_frame.MdiArea()->subWindowList().isEmpty());
    m_frame.MdiArea()->setActiveSubWindow(m_frame.MdiArea()->subWindowList().first());
    EXPECT_EQ(m_frame.GetActivePageName(), book->bookSpec.GetPageName(0));
}

TEST_F(MainFrameBookTest, EditNoticesMarkTheBookChangedAndAPageLoadDoesNot)
{
    ASSERT_TRUE(CreateBook());
    m_frame.AttachProject(project.release());
    ASSERT_FALSE(m_frame.IsBookModified());
    const struct {
        int kind;
        bool changed;
    } cases[] = {
        {QVXVIEWCHANGE_SELECTION, false}, {CFramePageNotices::kPageLoaded, false}, {QVXVIEWCHANGE_CONTENT, true},
        {QVXVIEWCHANGE_COMMITTED, true},  {QVXVIEWCHANGE_RELOADED, true},
    };
    for (const auto& c : cases) {
        // The mark is cleared before each case. Otherwise the first notice that sets it would keep
        // it set for the cases that follow.
        m_frame.BookState().MarkSaved();
        // The call takes the info over, so each case needs one of its own.
        auto info = std::make_unique<TQVXSelChangeInfo>();
        info->pageIndex = 0;
        m_frame.PageViewServices().SendViewChanged(c.kind, std::move(info));
        EXPECT_EQ(m_frame.IsBookModified(), c.changed) << c.kind;
    }
}

} // namespace
