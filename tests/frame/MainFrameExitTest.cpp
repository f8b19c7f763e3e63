// The main frame's end with page windows open, one of them active and its
// view in the middle of mouse input: every window goes while the frame is
// still whole, and nothing calls the frame afterwards; a refresh posted to a
// pane before the close finds no book rather than the freed one (run under
// ASan).

#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CFrameFolderPanes.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CFramePaneServices.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "foundation/AppFolders.h"
#include "frame/CFrameTemplatePanes.h"
#include "frame/CPageWindowSet.h"
#include "panes/CBoxPane.h"
#include "panes/CQVXBoxThumbnailWnd.h"
#include "platform/AppMessageNumbers.h"

#include "support/FakeBoxLibrary.h"
#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainFrameExitTest : public ::testing::Test, public CProjectFixture {
protected:
    // The frame with the fixture's book and the window of `page` active.
    std::unique_ptr<CMainFrame> FrameWithPageWindow(CProject** book, int page)
    {
        auto frame = std::make_unique<CMainFrame>(m_options, m_folders);
        if (!frame->Create() || !CreateBook())
            return nullptr;
        frame->Groups().SetProjectRoles(m_app, m_questions, m_dialogs, m_save);
        *book = project.release();
        frame->AttachProject(*book);
        frame->resize(1200, 800);
        frame->show();
        std::vector<DWORD> pages{DWORD(page)};
        SendAppMessage(frame.get(), WM_QVX_PAGEWINDOWS, CPageWindowSet::kOpenPages, LPARAM(&pages));
        CDocumentWnd* window = frame->ProjectCommands().FindDocumentWnd((*book)->bookSpec.GetPageName(page));
        CMainFrame* shown = frame.get();
        if (!window || !WaitUntil([shown, window] {
                return shown->PageWindowServices().GetActivePageView() == window->GetView();
            }))
            return nullptr;
        return frame;
    }

    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameAppServices m_app;
    CFakeFrameQuestions m_questions;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
};

TEST_F(MainFrameExitTest, AFrameWithActivePageWindowsAndMouseInputEndsCleanly)
{
    auto frame = std::make_unique<CMainFrame>(m_options, m_folders);
    ASSERT_TRUE(frame->Create());
    frame->Groups().SetProjectRoles(m_app, m_questions, m_dialogs, m_save);
    ASSERT_TRUE(CreateBook());
    CProject* book = project.release();
    frame->AttachProject(book);
    frame->resize(1200, 800);
    frame->show();
    std::vector<DWORD> pages{0, 1};
    SendAppMessage(frame.get(), WM_QVX_PAGEWINDOWS, CPageWindowSet::kOpenPages, LPARAM(&pages));
    CDocumentWnd* window = frame->ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(1));
    ASSERT_NE(window, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->mdiArea()->setActiveSubWindow(sub);
    ASSERT_TRUE(WaitUntil([&] { return frame->PageWindowServices().GetActivePageView() == window->GetView(); }));

    // A press and a move with no release: the view is mid-gesture.
    CQVXImageWnd* view = window->GetView();
    const QPoint middle = view->rect().center();
    QTest::mouseMove(view, middle);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseMove(view, middle + QPoint(20, 10));

    QPointer<CDocumentWnd> watched(window);
    frame.reset();
    EXPECT_TRUE(watched.isNull());
    // Whatever the windows posted on their way out finds nobody.
    EXPECT_TRUE(WaitUntil([] { return true; }));
}

TEST_F(MainFrameExitTest, ABoxPaneRefreshPostedBeforeTheCloseFindsNoBook)
{
    // A layout in the library, so that the refresh asks the page shape of
    // the page whether it allows it.
    CFakeBoxLibrary library;
    CQVXLayoutBox layout;
    layout.name = QStringLiteral("single");
    layout.folder = GetAppFolderPath(APPFOLDER_TEMPLATE);
    layout.path = layout.folder + QStringLiteral("/single.txt");
    layout.boxId = QStringLiteral("single");
    library.layouts = {layout};
    CProject* book = nullptr;
    std::unique_ptr<CMainFrame> frame = FrameWithPageWindow(&book, 0);
    ASSERT_NE(frame, nullptr);
    CBoxPane* pane = CFrameTemplatePanes::BoxPaneOf(*frame);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->ReloadCategories());
    ASSERT_NE(pane->GetBoxList()->GetWhiteBase(), nullptr);

    // The page notices post the refresh; the close deletes the book before
    // the event loop runs again.
    PostAppMessage(pane, WM_QVX_BOXPANEREFRESH);
    PostAppMessage(pane, WM_QVX_BOXPANERELOAD);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(frame->GetProject(), nullptr);
    EXPECT_EQ(pane->GetBoxList()->GetWhiteBase(), nullptr);
    QCoreApplication::sendPostedEvents(pane);
    EXPECT_EQ(pane->GetBoxList()->GetWhiteBase(), nullptr);
    frame.reset();
}

} // namespace
