// The frame's window procedure with live windows: the presses around a page
// view's running text editor, the tab groups held while a pane's list is busy,
// the minimize command, and what the panes' lists learn of the frame's book,
// options and folder panes.

#include "frame/CFrameProjectCommands.h"
#include "ui/ProgramCommands.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CFrameFolderPanes.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CFramePaneServices.h"

#include "dialogs/CDialogEditText.h"
#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXToolInput.h"
#include "editor/CQVXShapeDrawing.h"
#include "editor/PhotoPlacing.h"
#include "frame/CPageWindowSet.h"
#include "frame/IFrameWebLinkSettings.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "panes/CFolderPane.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXThumbnailWnd.h"

#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptionSettings.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/FakeFrameUpdate.h"
#include "support/ProjectFixture.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sends a press and its release straight to the target's handlers through sendEvent, which returns
// after each one has run, so the caller can check the result at once. The target is given rather
// than looked up at the point, so a widget can receive a press that lies outside its own
// rectangle.
void SendPress(QWidget* target, const QPoint& global, Qt::MouseButton button)
{
    const QPointF local = target->mapFromGlobal(QPointF(global));
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(global), button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Each test builds its own frame with MakeFrame, because the tab mode has to be in the options
// before the frame is constructed. OpenBook then needs that frame, and View needs the book from
// OpenBook.
class MainFrameWindowProcTest : public ::testing::Test, public CProjectFixture {
protected:
    // A failed assertion in here or in OpenBook leaves the helper alone; the test that called it
    // goes on.
    void MakeFrame(bool tabView)
    {
        m_options.m_tabView = tabView;
        m_frame = std::make_unique<CMainFrame>(m_options, m_folders);
        ASSERT_TRUE(m_frame->Create());
        m_frame->Groups().SetProjectRoles(m_app, m_questions, m_dialogs, m_save);
        m_frame->setGeometry(0, 0, 1200, 900);
        m_frame->show();
    }

    // A book with page windows open on its first pages.
    void OpenBook(std::vector<DWORD> pages)
    {
        ASSERT_TRUE(CreateBook());
        // The fixture gives up the book here. From now on m_book is a plain pointer that owns
        // nothing.
        m_book = project.release();
        m_frame->AttachProject(m_book);
        // The message carries the address of this function's own copy of the list, so it has to be
        // handled before OpenBook returns.
        SendAppMessage(m_frame.get(), WM_QVX_PAGEWINDOWS, CPageWindowSet::kOpenPages, LPARAM(&pages));
    }

    // Goes from page index to page name to window, since the frame finds its page windows by name.
    // Gives null for a page without a window.
    CQVXImageWnd* View(int page) const
    {
        CDocumentWnd* window = m_frame->ProjectCommands().FindDocumentWnd(m_book->bookSpec.GetPageName(page));
        return window ? window->GetView() : nullptr;
    }

    // Takes the first pane, in the frame's order, that has a list; which pane that is does not
    // matter to the caller.
    CQVXThumbnailWnd* AnyPaneList() const
    {
        for (CDockablePaneWithThumb* pane : m_frame->Panes())
            if (CQVXThumbnailWnd* list = pane->GetThumbnailWnd())
                return list;
        return nullptr;
    }

    // A tab group of panes docked around the page windows.
    QTabBar* PaneTabBar() const
    {
        // The search stops at the frame's direct children, where a QMainWindow keeps the tab bars
        // of its docked panes. The page windows' tab bar sits deeper, inside the MDI area, and
        // must not be found here. Two tabs are the minimum for PressNextTab to have somewhere to
        // go.
        for (QTabBar* bar : m_frame->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
            if (bar->count() >= 2 && bar->isVisible())
                return bar;
        return nullptr;
    }

    // Presses the tab after the current one; true when the group switched.
    static bool PressNextTab(QTabBar* bar)
    {
        const int before = bar->currentIndex();
        // Wraps round at the end: with two tabs and the second one current, (1 + 1) % 2 presses
        // the first. On a bar with a single tab this is the current tab again, and the result
        // could not be true.
        const int next = (before + 1) % bar->count();
        SendPress(bar, bar->mapToGlobal(bar->tabRect(next).center()), Qt::LeftButton);
        return bar->currentIndex() != before;
    }

    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameAppServices m_app;
    CFakeFrameQuestions m_questions;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
    // Declared after the fakes it was given by reference, so that it is destroyed before them.
    std::unique_ptr<CMainFrame> m_frame;
    CProject* m_book = nullptr; // the frame's
};

// EditText returns when the editor has ended, so the presses cannot follow it in the code. They
// are queued on a zero timer first and run from the event loop while the editor is open.
TEST_F(MainFrameWindowProcTest, PressesAroundTheRunningTextEditor)
{
    MakeFrame(true);
    OpenBook({0});
    CQVXImageWnd* view = View(0);
    ASSERT_NE(view, nullptr);
    const int before = view->GetWorkingPage()->GetObjectCount();

    // All three start as false, so a lambda left early by one of its assertions still fails the
    // checks at the end.
    bool stayedForInside = false;
    bool stayedForRightOutside = false;
    bool menuOpened = false;
    QTimer::singleShot(0, m_frame.get(), [&] {
        CDialogEditText* editor = m_frame->TextEditor().GetTextEditor();
        ASSERT_NE(editor, nullptr);
        // The timer may fire before the editor is on the screen, and the geometry read below has
        // to be that of the shown window.
        ASSERT_TRUE(WaitUntil([&] { return editor->isVisible(); }));
        editor->m_edit->setPlainText(QStringLiteral("typed"));
        const QRect area = editor->frameGeometry();
        QWidget* edit = editor->m_edit->viewport();

        // Left inside: the caret moves, the editor stays.
        SendPress(edit, edit->mapToGlobal(edit->rect().center()), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Visible and still the same object: an editor closed and opened anew would not count as
        // having stayed.
        stayedForInside = editor->isVisible() && m_frame->TextEditor().GetTextEditor() == editor;

        // Right inside: the edit's menu opens (and is closed here).
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menuOpened = true;
                menu->close();
            }
        });
        // Has to tick before the press is sent. If the menu runs its own loop, SendPress does not
        // return until this timer has closed the menu.
        closer.start(5);
        SendPress(edit, edit->mapToGlobal(edit->rect().center()), Qt::RightButton);
        // Covers a menu that opens after SendPress has returned.
        WaitUntil([&] { return menuOpened; });
        closer.stop();

        // Right beside it: nothing.
        const QPoint beside(area.right() + 40, area.bottom() + 40);
        // Sent to the editor with a point 40 beyond its lower right corner, so the local position
        // falls outside the editor's rectangle.
        SendPress(editor, beside, Qt::RightButton);
        QCoreApplication::processEvents();
        stayedForRightOutside = editor->isVisible() && m_frame->TextEditor().GetTextEditor() == editor;

        // Left beside it: the text is committed and the editor ends.
        SendPress(editor, beside, Qt::LeftButton);
    });
    // The lambda runs inside this call, and its last press is what lets the call return.
    view->Tools().Drags().shapes->EditText(POINT{40, 40}, true, -1);

    EXPECT_TRUE(stayedForInside);
    EXPECT_TRUE(menuOpened);
    EXPECT_TRUE(stayedForRightOutside);
    EXPECT_EQ(m_frame->TextEditor().GetTextEditor(), nullptr);
    const CQVXLayerManager* working = view->GetWorkingPage();
    // Must hold before the next line: the new object is expected at the old count, so with 2
    // objects before, it is number 2 of 3.
    ASSERT_EQ(working->GetObjectCount(), before + 1);
    const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(working->GetObjectAt(before));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, QStringLiteral("typed"));
}

// Takes the two conditions apart: a busy list alone, then a book alone, leave the tabs free; both
// together hold them, and the release frees them again.
TEST_F(MainFrameWindowProcTest, TabsHoldOnlyWithABookAndABusyList)
{
    MakeFrame(true);
    QTabBar* panes = PaneTabBar();
    ASSERT_NE(panes, nullptr);
    CQVXThumbnailWnd* list = AnyPaneList();
    ASSERT_NE(list, nullptr);
    QWidget* listArea = list->viewport();
    const QPoint inList = listArea->mapToGlobal(QPoint(5, 5));
    // A press without its release keeps the list busy across the tab presses that follow, until
    // busy(false) sends the release. The assertion makes sure that the frame itself sees the
    // change.
    const auto busy = [&](bool on) {
        const QPointF local(5, 5);
        QMouseEvent event(on ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, QPointF(inList),
                          Qt::LeftButton, on ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(listArea, &event);
        ASSERT_EQ(m_frame->IsAnyPaneBusy(), on);
    };

    // No book: a busy list holds nothing.
    busy(true);
    EXPECT_TRUE(PressNextTab(panes));
    busy(false);

    OpenBook({0, 1});
    // Found because MakeFrame(true) put the MDI area into its tabbed view.
    QTabBar* pages = m_frame->MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_TRUE(PressNextTab(panes));
    EXPECT_TRUE(PressNextTab(pages));

    // A book and a busy list: neither the panes nor the pages switch.
    busy(true);
    // Compared as well as the tab index, so that a page window activated behind an unchanged tab
    // bar is noticed too.
    QMdiSubWindow* active = m_frame->MdiArea()->activeSubWindow();
    EXPECT_FALSE(PressNextTab(panes));
    EXPECT_FALSE(PressNextTab(pages));
    EXPECT_EQ(m_frame->MdiArea()->activeSubWindow(), active);
    busy(false);
    EXPECT_TRUE(PressNextTab(pages));
}

TEST_F(MainFrameWindowProcTest, MinimizeOnlyOutsideTabs)
{
    for (bool tabs : {true, false}) {
        MakeFrame(tabs);
        OpenBook({0});
        QMdiSubWindow* sub = m_frame->MdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        SendAppMessage(m_frame.get(), WM_COMMAND, ID_QVX_WINDOW_MINIMIZE);
        QCoreApplication::processEvents();
        // In the tabbed round the command must leave the window as it is; in the other round it
        // must minimize it.
        EXPECT_EQ(sub->isMinimized(), !tabs) << tabs;
        m_frame.reset();
    }
}

TEST_F(MainFrameWindowProcTest, ListsLearnTheFramesBookItsExtensionOptionAndItsFolderPanesSlider)
{
    MakeFrame(true);
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("used.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 60, 40));
    EXPECT_EQ(m_frame->PaneServices().CountImageUses(photo), 0);
    EXPECT_TRUE(m_frame->PaneServices().GetPageNamesUsingImage(photo).isEmpty());

    OpenBook({0});
    CQVXImageWnd* view = View(0);
    ASSERT_NE(view, nullptr);
    const RECT page = view->GetPageRect();
    // The middle of the page, so both photos land on it: edges 100 and 500 give 300.
    POINT at{(page.left + page.right) / 2, (page.top + page.bottom) / 2};
    view->Operations().placing->AddImageFiles({photo}, &at, QVXPLACE_HANDOVER);
    // The same file again on the same page: two uses are counted below, while the page's name is
    // listed once.
    view->Operations().placing->AddImageFiles({photo}, &at, QVXPLACE_HANDOVER);
    EXPECT_EQ(m_frame->PaneServices().CountImageUses(photo), 2);
    EXPECT_EQ(m_frame->PaneServices().GetPageNamesUsingImage(photo), QStringList{m_book->bookSpec.GetPageName(0)});

    // The extension option is the application's, once the frame has it.
    EXPECT_FALSE(m_frame->PaneServices().GetShowExtension());
    CFakeFrameOptionSettings settings{m_options};
    CFakeFrameOptionsDialog dialog;
    CFakeFrameUpdateHost update;
    class CNoLinks : public IFrameWebLinkSettings {
    public:
        TWebLinkValues GetWebLinkValues() const override { return {}; }
    } links;
    settings.m_optionSetting.showExtension = 1;
    m_frame->SetCommandRoles(settings, dialog, update, links);
    EXPECT_TRUE(m_frame->PaneServices().GetShowExtension());
    // Changed without another SetCommandRoles, so the answer has to follow the setting itself and
    // not a value taken when the roles were set.
    settings.m_optionSetting.showExtension = 0;
    EXPECT_FALSE(m_frame->PaneServices().GetShowExtension());

    // The size slider of the frame's folder pane opens over that pane.
    CFolderPane* pane = m_frame->GetFolderPaneAt(0);
    ASSERT_NE(pane, nullptr);
    QWidget* slider = m_frame->FolderPanes().OpenSizeSlider(pane, 70, QRect(100, 100, 20, 20));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->parentWidget(), pane);
    // Deleting a child takes it off its parent's list, so the pane will not delete it a second
    // time.
    delete slider;
}

} // namespace
