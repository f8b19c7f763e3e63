// The frame's edit, tool and notice command groups on a real page window of
// a real book, built without a frame: the page window answers to fakes of
// the frame's roles. One routing case keeps the frame.

#include "foundation/ProgramMessages.h"
#include "frame/CFrameActivePage.h"
#include "frame/CFrameEditCommands.h"
#include "frame/CFramePageNotices.h"
#include "frame/CFrameStyleCommands.h"
#include "frame/CFrameToolCommands.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/TFrameEditState.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXGuideCommands.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CMenuExtention.h"
#include "foundation/SystemSettingsFile.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/TQVXGuideLineSet.h"
#include "model/ObjectLock.h"
#include "platform/AppMessageNumbers.h"

#include "support/FakeDocumentFrame.h"
#include "support/FakeFrameEditSettings.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakePageViewSettings.h"
#include "support/FakeUiServices.h"
#include "support/FakeViewFrame.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// The groups as the frame builds them, over the active page window.
class EditCommandsTest : public ::testing::Test, public CProjectFixture {
protected:
    // The book comes first because the settings fake is handed a bare pointer to it; a failed
    // assertion here skips the test body. The bar is created and shown last, since the focus case
    // needs a visible window.
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        messages.m_messages[kMsgFormatInch] = "%.3f";
        messages.m_messages[kMsgFormatMillimeter] = "%.2f";
        messages.m_messages[kMsgFormatPixel] = "%.0f";
        messages.m_messages[kMsgFormatPercent] = "%.1f%%";
        messages.m_messages[kMsgFormatAngle] = "%.1f";
        edit.m_book = project.get();
        tools.Register(table);
        editCommands.Register(table);
        ASSERT_EQ(bar.OnCreate(), 0);
        bar.resize(1000, 40);
        bar.show();
    }

    // Opens the book's page in a page window of its own and makes it the active one.
    CQVXImageWnd* OpenPage(int page)
    {
        // Replaces a window left from an earlier call. The active-page source and the notices read
        // the member when they are asked, so they follow the new window at once and see null
        // before the first call.
        window = std::make_unique<CDocumentWnd>(documentFrame, viewFrame, viewSettings);
        window->resize(640, 480);
        window->show();
        // The window works on the history the book holds, not on one of its own. The guide lines
        // go in by address, which lets a test read from the fixture what undo and redo did to
        // them.
        window->AttachPage(project->GetPageHistory(page), &guides, page, QStringLiteral("P%1").arg(page), QString(),
                           false);
        return window->GetView();
    }

    // Adds objects to the page's working copy and commits them as one state.
    template <class Build>
    void AddObjects(CQVXImageWnd* view, Build build)
    {
        // However many objects the callback adds, the single commit after it makes one step, so
        // one undo takes them all away together.
        build(*view->GetWorkingPage());
        view->Session().CommitChange(true);
    }

    static std::unique_ptr<CQVX_LayerObject_Rectangle> Rect(double l, double t, double r, double b)
    {
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        shape->rect = CKD_RectW(l, t, r, b);
        return shape;
    }

    // Declaration order is part of the set-up. Members are built from top to bottom and destroyed
    // in reverse, so the fakes and the guide lines outlive the window that uses them, and the book
    // in the fixture base outlives them all.
    CFakeFrameEditSettings edit;
    CFakeUiServices ui;
    CFakeDocumentFrame documentFrame;
    CFakeViewFrame viewFrame;
    CFakePageViewSettings viewSettings;
    TQVXGuideLineSet guides;
    std::unique_ptr<CDocumentWnd> window;
    CFrameActivePage page{[this] { return window.get(); }};
    CFakeFrameOptions options;
    QWidget frameWindow;
    // The property bar as the frame makes it, from the system settings file.
    CMenuExtention bar{GetSystemFilePath(options.GetLanguageId())};
    TFrameEditState state{&edit, &ui};
    CFrameToolCommands tools{page, state, [](int) { return nullptr; }, [this] { return &bar; },
                             [] { return nullptr; }, nullptr};
    CFrameEditCommands editCommands{page, state, [this] { return &bar; }};
    CFrameStyleCommands style{page, state, tools, [this] { return &bar; }, viewFrame,
                              [](int) -> std::unique_ptr<IFrameActivePage> { return nullptr; }, nullptr};
    // The window list has one entry or none, depending on whether a page is open. The last
    // callback just counts its calls, which is how a test sees a redraw of the use marks.
    CFramePageNotices notices{CFramePageNotices::TRoles{
        frameWindow, state, page, tools, style, [this] { return &bar; }, [] {},
        [this] { return window ? QList<CDocumentWnd*>{window.get()} : QList<CDocumentWnd*>{}; }, [] {},
        [this] { ++useMarkRedraws; }}};
    int useMarkRedraws = 0;
    CFrameCommandTable table;
};

// The frame itself, with a page window of its own.
class EditCommandRoutingTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        for (int n : {1973, 1974, 1975})
            options.m_messages[n] = n == 1973 ? "%.3f" : n == 1974 ? "%.2f" : "%.0f";
        options.m_messages[kMsgUnitMillimeter] = "mm";
        options.m_messages[kMsgUnitPercent] = "%";
        edit.m_book = project.get();
        frame = std::make_unique<CMainFrame>(options, folders);
        ASSERT_TRUE(frame->Create());
        frame->SetEditSettings(&edit, &ui);
        frame->resize(1000, 800);
        frame->show();
    }

    // Runs even when SetUp failed, so the frame may be null. The sub-window list is a copy, which
    // keeps the loop valid while each deletion removes its window from the area.
    void TearDown() override
    {
        // Page windows go while the frame they report to still exists.
        if (frame)
            for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
                delete sub;
        frame.reset();
    }

    // Opens the book's page in a page window of the frame and activates it.
    CQVXImageWnd* OpenPage(int page)
    {
        auto view = std::make_unique<CQVXImageWnd>(frame->PageViewServices(), frame->PageViewServices());
        CQVXImageWnd* raw = view.get();
        auto* doc = new CDocumentWnd(frame->PageWindowServices(), std::move(view));
        // The area wraps the document window in a sub-window that owns it, so TearDown needs to
        // delete the sub-windows and nothing else.
        QMdiSubWindow* sub = frame->MdiArea()->addSubWindow(doc);
        doc->AttachToSubWindow(sub);
        doc->AttachPage(project->GetPageHistory(page), &guides, page, QStringLiteral("P%1").arg(page), QString(),
                        false);
        sub->show();
        frame->MdiArea()->setActiveSubWindow(sub);
        EXPECT_EQ(frame->GetActiveEditView(), raw);
        return raw;
    }

    CFakeFrameOptions options;
    CFakeFrameFolders folders;
    CFakeFrameEditSettings edit;
    CFakeUiServices ui;
    TQVXGuideLineSet guides;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(EditCommandRoutingTest, ACommandTheViewTakesNeverReachesTheFrame)
{
    CQVXImageWnd* view = OpenPage(1);
    int frameRuns = 0;
    // Gives the frame a handler for the same number, so a command passed on by mistake would show
    // in the count.
    frame->SetCommandHandler(ID_QVX_SHOW_GUIDELINES, [&frameRuns] { ++frameRuns; });
    const bool shown = view->Display().showGuideLines;
    EXPECT_TRUE(frame->RunCommand(ID_QVX_SHOW_GUIDELINES));
    EXPECT_NE(view->Display().showGuideLines, shown) << "the view's own guide-line command ran";
    EXPECT_EQ(frameRuns, 0);
}

TEST_F(EditCommandsTest, SelectToolTakesTheSelectionsModeAndACommitReturnsToIt)
{
    CQVXImageWnd* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) {
        page.AddObject(Rect(10000, 10000, 20000, 20000));
        auto ellipse = std::make_unique<CQVX_LayerObject_Ellipse>();
        ellipse->rect = CKD_RectW(30000, 10000, 40000, 20000);
        page.AddObject(std::move(ellipse));
    });
    CKD_LayerSelection both;
    both.Set(0);
    both.Set(1);
    // A rectangle and an ellipse selected together give the bar mode 3. The text tool then moves
    // it to mode 2, so the return to the select tool in the last step is a real change.
    view->Session().SetSelectionSet(both);
    table.Run(ID_QVX_TOOL_SELECT);
    EXPECT_EQ(bar.GetMode(), 3);
    table.Run(ID_QVX_TOOL_TEXT);
    EXPECT_EQ(state.tool, QVXTOOL_TEXT);
    EXPECT_EQ(bar.GetMode(), 2);
    // Sent by hand, since the window reports to a fake view frame that knows nothing of these
    // notices.
    notices.OnViewChanged(2, nullptr);
    EXPECT_EQ(state.tool, QVXTOOL_SELECT);
}

// The folder, organizer and Selvaro lists read the book's uses as they paint.
TEST_F(EditCommandsTest, TheListsThatMarkUsedPhotosPaintAgainAfterACommitAndAReload)
{
    const struct {
        int kind;
        bool redrawn;
    } cases[] = {
        {QVXVIEWCHANGE_SELECTION, false}, {QVXVIEWCHANGE_CONTENT, false},          {QVXVIEWCHANGE_COMMITTED, true},
        {QVXVIEWCHANGE_RELOADED, true},   {CFramePageNotices::kPageLoaded, true},
    };
    // No page is opened here, so the notices also have to cope with a null window and an empty
    // window list. The counter restarts for each case and is compared with zero, so several
    // redraws for one notice pass too.
    for (const auto& c : cases) {
        useMarkRedraws = 0;
        notices.OnViewChanged(c.kind, nullptr);
        EXPECT_EQ(useMarkRedraws > 0, c.redrawn) << c.kind;
    }
}

TEST_F(EditCommandsTest, UndoKeepsTheSelectionOnlyWhenTheCountStays)
{
    CQVXImageWnd* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) {
        page.AddObject(Rect(10000, 10000, 20000, 20000));
        page.AddObject(Rect(30000, 10000, 40000, 20000));
    });
    // Moves the first rectangle's left edge from 10000 to 11000 as a second step. Undo brings it
    // back to 10000 while the count stays 2, so indices 0 and 1 still name the same objects and
    // the selection survives.
    view->GetWorkingPage()->GetObjectAt(0)->rect.Offset(1000, 0);
    view->Session().CommitChange(true);
    CKD_LayerSelection both;
    both.Set(0);
    both.Set(1);
    view->Session().SetSelectionSet(both);
    table.Run(ID_QVX_EDIT_UNDO);
    EXPECT_EQ(view->GetSelection(), both);
    EXPECT_DOUBLE_EQ(view->GetWorkingPage()->GetObjectAt(0)->rect.left, 10000);

    // Redo puts the move back, so the third rectangle is committed on top of it. Index 2 exists in
    // that new state alone; after undoing to two objects it would point past the end, hence the
    // empty selection.
    table.Run(ID_QVX_EDIT_REDO);
    view->GetWorkingPage()->AddObject(Rect(50000, 10000, 60000, 20000));
    view->Session().CommitChange(true);
    view->Session().SelectLayerObject(2, false);
    table.Run(ID_QVX_EDIT_UNDO);
    EXPECT_FALSE(view->GetSelection().Any());
    EXPECT_EQ(view->GetWorkingPage()->GetObjectCount(), 2);
}

TEST_F(EditCommandsTest, UndoToAStateWithoutGuideLinesShowsTheViewsOwn)
{
    const std::vector<TQVXGuideLine> own{TQVXGuideLine{0, 1000}};
    // Filled before the page opens, so these are the lines the window starts with. The separate
    // copy stays for comparison, because undo and redo overwrite the shared set.
    guides.lines = own;
    CQVXImageWnd* view = OpenPage(1);
    ASSERT_EQ(view->GetWorkingPage()->GetGuideLines(), nullptr) << "the book's states carry no lines";
    view->GetWorkingPage()->AddObject(Rect(10000, 10000, 20000, 20000));
    TQVXGuideLineSet stored;
    stored.lines = {TQVXGuideLine{1, 5000}};
    view->GetWorkingPage()->SetGuideLines(&stored);
    view->Session().CommitChange(true);
    // The older state has no lines, so the view's own {0, 1000} come back; redo shows the stored
    // {1, 5000}. The second undo proves that showing stored lines did not replace the view's own.
    table.Run(ID_QVX_EDIT_UNDO);
    EXPECT_EQ(guides.lines, own);
    table.Run(ID_QVX_EDIT_REDO);
    EXPECT_EQ(guides.lines, stored.lines);
    table.Run(ID_QVX_EDIT_UNDO);
    EXPECT_EQ(guides.lines, own);
}

TEST_F(EditCommandsTest, DeleteInTheFontSizeComboEditsItsText)
{
    CQVXImageWnd* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) { page.AddObject(Rect(10000, 10000, 20000, 20000)); });
    view->Session().SelectLayerObject(0, false);
    // Set by hand because the selected object is a rectangle, while mode 2 is the one the text
    // tool uses.
    bar.SetMode(2);
    QWidget* combo = bar.GetButton(PropertyPositionOf(IDC_PROP_FONTSIZE))->GetHwnd();
    ASSERT_NE(combo, nullptr);
    auto* line = combo->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    bar.activateWindow();
    // Window activation and keyboard focus arrive through the event loop, so each is waited for
    // before the next step relies on it.
    ASSERT_TRUE(WaitUntil([&] { return bar.isActiveWindow(); }));
    line->setText(QStringLiteral("12"));
    line->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return line->hasFocus(); }));
    // Delete removes the character after the cursor, so from position 0 the text 12 becomes 2. At
    // the end of the text it would remove nothing.
    line->setCursorPosition(0);
    ASSERT_TRUE(bar.IsComboFocused());
    table.Run(ID_QVX_EDIT_DELETE);
    EXPECT_EQ(line->text(), QStringLiteral("2"));
    EXPECT_EQ(view->GetWorkingPage()->GetObjectCount(), 1) << "the selected object stays";
}

} // namespace
