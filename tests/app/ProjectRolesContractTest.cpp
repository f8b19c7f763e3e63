// The book project's roles towards the main window (where its folder
// watchers report, the folder tabs a save records, the reload of a page
// window, the Selvaro pane) as the fakes of tests/support answer them and as
// the application's adapter answers them over a main frame with a book of
// the demo catalogue. The same cases run on both.

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "panes/CFolderPane.h"
#include "project/IProjectFrame.h"
#include "project/IProjectOpenFrame.h"
#include "project/IProjectSaveFrame.h"
#include "project/ProjectServices.h"

#include "support/FakeProjectServices.h"
#include "support/TestWait.h"

#include "RealBookWorld.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The application's adapter over the frame of a real world.
class CRealProjectRoles {
public:
    IProjectServices& Roles() { return world.app->ProjectServices(); }
    QObject* MainWindow() { return &world.frame; }
    void ShowFolderTab(int pane, const QString& folder) { world.frame.GetFolderPaneAt(pane)->SetFolder(folder); }
    // A book open with a window on its first page.
    CProject* OpenBookWithFirstPage()
    {
        CProject* book = world.Open(world.NewBook());
        world.OpenPageWindows({0});
        return book;
    }
    int ShownObjectCount(int page) const
    {
        const CDocumentWnd* window = world.frame.FindDocumentWnd(page);
        const CQVXImageWnd* view = window ? window->GetView() : nullptr;
        return view && view->GetWorkingPage() ? view->GetWorkingPage()->GetObjectCount() : -1;
    }

    CRealBookWorld world;
};

// The fakes, set up as the main window would answer.
class CFakeProjectRoles {
public:
    CFakeProjectRoles() { m_fake.folderMessageTarget = &m_mainWindow; }
    IProjectServices& Roles() { return m_fake; }
    QObject* MainWindow() { return &m_mainWindow; }
    void ShowFolderTab(int, const QString& folder) { m_fake.folderTabPaths << folder; }
    CProject* OpenBookWithFirstPage()
    {
        m_book = m_world.NewBook();
        m_shownAtOpen = m_book->GetCurrentState(0)->GetObjectCount();
        m_fake.openPageWindows << m_book->bookSpec.GetPageName(0);
        return m_book.get();
    }
    // A window shows the state it was opened on until it is asked to reload.
    int ShownObjectCount(int page) const
    {
        for (const auto& reload : m_fake.reloads)
            if (reload.first == m_book->bookSpec.GetPageName(page))
                return m_book->GetCurrentState(page)->GetObjectCount();
        return m_shownAtOpen;
    }

private:
    CRealBookWorld m_world; // the catalogue and services the book is made with
    CFakeProjectServices m_fake;
    QObject m_mainWindow;
    std::unique_ptr<CProject> m_book;
    int m_shownAtOpen = -1;
};

template <class TSubject>
class ProjectRolesContract : public ::testing::Test {
protected:
    TSubject subject;
};

using Subjects = ::testing::Types<CFakeProjectRoles, CRealProjectRoles>;
TYPED_TEST_SUITE(ProjectRolesContract, Subjects);

TYPED_TEST(ProjectRolesContract, FolderChangesOfTheBookGoToTheMainWindow)
{
    EXPECT_EQ(this->subject.Roles().GetFrame().GetFolderMessageTarget(), this->subject.MainWindow());
}

TYPED_TEST(ProjectRolesContract, TheSaveWorkerReadsTheOpenFolderTabs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    this->subject.ShowFolderTab(0, folder.path());
    IProjectSaveFrame& save = this->subject.Roles().GetSaveFrame();
    QStringList paths;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        paths = save.GetFolderTabPaths();
        done = true;
    });
    const bool answered = WaitUntil([&] { return done.load(); });
    worker.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(paths, QStringList{folder.path()});
}

TYPED_TEST(ProjectRolesContract, AReloadedPageWindowShowsThePagesCurrentState)
{
    CProject* book = this->subject.OpenBookWithFirstPage();
    ASSERT_NE(book, nullptr);
    const int before = this->subject.ShownObjectCount(0);
    ASSERT_GE(before, 0);

    CQVXLayerManagerList* history = book->GetPageHistory(0);
    ASSERT_NE(history, nullptr);
    std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    ASSERT_NE(state, nullptr);
    auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
    shape->rect = CKD_RectW(1000, 1000, 20000, 20000);
    ASSERT_GE(state->AddObject(std::move(shape)), 0);
    history->Push(*state);
    EXPECT_EQ(this->subject.ShownObjectCount(0), before);

    this->subject.Roles().GetSaveFrame().ReloadPageView(book->bookSpec.GetPageName(0), false);
    EXPECT_EQ(this->subject.ShownObjectCount(0), before + 1);
}

TYPED_TEST(ProjectRolesContract, TheSelvaroPaneFollowsTheOpenedBook)
{
    IProjectOpenFrame& open = this->subject.Roles().GetOpenFrame();
    open.ShowSelvaroPane(true);
    EXPECT_TRUE(open.IsSelvaroPaneShown());
    open.ShowSelvaroPane(false);
    EXPECT_FALSE(open.IsSelvaroPaneShown());
}

} // namespace
