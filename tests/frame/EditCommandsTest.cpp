// The frame's edit commands on a page window of a real book, whose page view
// scripts the operations that the view does not build itself.

#include "frame/CMainFrame.h"
#include "frame/CFrameFolderPanes.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CFramePaneServices.h"

#include "editor/CDocumentWnd.h"
#include "editor/CMenuExtention.h"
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

#include "support/FakeEditView.h"
#include "support/FakeFrameEditSettings.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

class EditCommandsTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        for (int n : {1973, 1974, 1975})
            options.m_messages[n] = n == 1973 ? "%.3f" : n == 1974 ? "%.2f" : "%.0f";
        messages.m_messages[1973] = "%.3f";
        messages.m_messages[1974] = "%.2f";
        messages.m_messages[1975] = "%.0f";
        messages.m_messages[1976] = "%.1f%%";
        messages.m_messages[1978] = "%.1f";
        options.m_messages[2018] = "mm";
        options.m_messages[2020] = "%";
        edit.m_book = project.get();
        frame = std::make_unique<CMainFrame>(options, folders);
        ASSERT_TRUE(frame->Create());
        frame->SetEditSettings(&edit);
        frame->resize(1000, 800);
        frame->show();
    }

    void TearDown() override
    {
        // Page windows go while the frame they report to still exists.
        if (frame)
            for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
                delete sub;
        frame.reset();
    }

    // Opens the book's page in a page window of the frame and activates it.
    CFakeEditView* OpenPage(int page)
    {
        auto view = std::make_unique<CFakeEditView>(frame->PageViewServices(), frame->PageViewServices());
        CFakeEditView* raw = view.get();
        auto* doc = new CDocumentWnd(frame->PageWindowServices(), std::move(view));
        QMdiSubWindow* sub = frame->MdiArea()->addSubWindow(doc);
        doc->AttachToSubWindow(sub);
        doc->AttachPage(project->GetPageHistory(page), &guides, page, QStringLiteral("P%1").arg(page), QString(),
                        false);
        sub->show();
        frame->MdiArea()->setActiveSubWindow(sub);
        EXPECT_EQ(frame->GetActiveEditView(), raw);
        return raw;
    }

    // Adds objects to the page's working copy and commits them as one state.
    template <class Build>
    void AddObjects(CFakeEditView* view, Build build)
    {
        build(*view->GetWorkingPage());
        view->Session().CommitChange(true);
    }

    static std::unique_ptr<CQVX_LayerObject_Rectangle> Rect(double l, double t, double r, double b)
    {
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        shape->rect = CKD_RectW(l, t, r, b);
        return shape;
    }

    CMenuExtention& Bar() { return *static_cast<CMenuExtention*>(frame->PropertyToolBar()); }
    int StateCount(int page) { return project->GetPageHistory(page)->GetStateCount(); }

    CFakeFrameOptions options;
    CFakeFrameFolders folders;
    CFakeFrameEditSettings edit;
    CFakeUiServices ui;
    TQVXGuideLineSet guides;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(EditCommandsTest, ACommandTheViewTakesNeverReachesTheFrame)
{
    CFakeEditView* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) { page.AddObject(Rect(10000, 10000, 20000, 20000)); });
    view->Session().SelectLayerObject(0, false);
    view->claimedCommand = ID_QVX_EDIT_COPY;
    EXPECT_TRUE(frame->RunCommand(ID_QVX_EDIT_COPY));
    EXPECT_EQ(view->Count("OnCmdMsg"), 1);
    EXPECT_TRUE(project->clipboardObjects.empty());
}

TEST_F(EditCommandsTest, SelectToolTakesTheSelectionsModeAndACommitReturnsToIt)
{
    CFakeEditView* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) {
        page.AddObject(Rect(10000, 10000, 20000, 20000));
        auto ellipse = std::make_unique<CQVX_LayerObject_Ellipse>();
        ellipse->rect = CKD_RectW(30000, 10000, 40000, 20000);
        page.AddObject(std::move(ellipse));
    });
    CKD_LayerSelection both;
    both.Set(0);
    both.Set(1);
    view->Session().SetSelectionSet(both);
    frame->RunCommand(ID_QVX_TOOL_SELECT);
    EXPECT_EQ(Bar().GetMode(), 3);
    frame->RunCommand(ID_QVX_TOOL_TEXT);
    EXPECT_EQ(frame->GetCurrentTool(), QVXTOOL_TEXT);
    EXPECT_EQ(Bar().GetMode(), 2);
    frame->OnViewChanged(2, nullptr);
    EXPECT_EQ(frame->GetCurrentTool(), QVXTOOL_SELECT);
}

TEST_F(EditCommandsTest, UndoKeepsTheSelectionOnlyWhenTheCountStays)
{
    CFakeEditView* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) {
        page.AddObject(Rect(10000, 10000, 20000, 20000));
        page.AddObject(Rect(30000, 10000, 40000, 20000));
    });
    view->GetWorkingPage()->GetObjectAt(0)->rect.Offset(1000, 0);
    view->Session().CommitChange(true);
    CKD_LayerSelection both;
    both.Set(0);
    both.Set(1);
    view->Session().SetSelectionSet(both);
    frame->RunCommand(ID_QVX_EDIT_UNDO);
    EXPECT_EQ(view->GetSelection(), both);
    EXPECT_DOUBLE_EQ(view->GetWorkingPage()->GetObjectAt(0)->rect.left, 10000);

    frame->RunCommand(ID_QVX_EDIT_REDO);
    view->GetWorkingPage()->AddObject(Rect(50000, 10000, 60000, 20000));
    view->Session().CommitChange(true);
    view->Session().SelectLayerObject(2, false);
    frame->RunCommand(ID_QVX_EDIT_UNDO);
    EXPECT_FALSE(view->GetSelection().Any());
    EXPECT_EQ(view->GetWorkingPage()->GetObjectCount(), 2);
}

TEST_F(EditCommandsTest, UndoToAStateWithoutGuideLinesShowsTheViewsOwn)
{
    const std::vector<TQVXGuideLine> own{TQVXGuideLine{0, 1000}};
    guides.lines = own;
    CFakeEditView* view = OpenPage(1);
    ASSERT_EQ(view->GetWorkingPage()->GetGuideLines(), nullptr) << "the book's states carry no lines";
    view->GetWorkingPage()->AddObject(Rect(10000, 10000, 20000, 20000));
    TQVXGuideLineSet stored;
    stored.lines = {TQVXGuideLine{1, 5000}};
    view->GetWorkingPage()->SetGuideLines(&stored);
    view->Session().CommitChange(true);
    frame->RunCommand(ID_QVX_EDIT_UNDO);
    EXPECT_EQ(guides.lines, own);
    frame->RunCommand(ID_QVX_EDIT_REDO);
    EXPECT_EQ(guides.lines, stored.lines);
    frame->RunCommand(ID_QVX_EDIT_UNDO);
    EXPECT_EQ(guides.lines, own);
}

TEST_F(EditCommandsTest, TypedPositionsAreReadRelativeAndRestoredWhenRefused)
{
    CFakeEditView* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) { page.AddObject(Rect(10000, 20000, 110000, 120000)); });
    view->Session().SelectLayerObject(0, false);
    ASSERT_EQ(Bar().GetShownText(IDC_PROP_X), QStringLiteral("10.00"));

    struct Case {
        const char* typed;
        double left;
    } cases[] = {{"=5", 15000}, {"=+5", 15000}, {"=-2.5", 7500}, {"+5", 5000}};
    for (const Case& c : cases) {
        Bar().SetFieldText(IDC_PROP_X, QString::fromLatin1(c.typed), false);
        frame->RunCommand(IDC_PROP_X);
        EXPECT_EQ(view->lastCode, 0) << c.typed;
        EXPECT_NEAR(view->lastRect.left, c.left, 1e-6) << c.typed;
    }
    // The view changed nothing: the field shows its last text again.
    view->answerChanged = 0;
    Bar().SetFieldText(IDC_PROP_X, QStringLiteral("30"), false);
    frame->RunCommand(IDC_PROP_X);
    EXPECT_EQ(Bar().GetFieldText(IDC_PROP_X), QStringLiteral("10.00"));

    // A negative width is refused without reaching the view; 0 passes.
    view->answerChanged = 1;
    const int calls = view->Count("ApplyGeometryField");
    Bar().SetFieldText(IDC_PROP_WIDTH, QStringLiteral("-3"), false);
    frame->RunCommand(IDC_PROP_WIDTH);
    EXPECT_EQ(view->Count("ApplyGeometryField"), calls);
    EXPECT_EQ(Bar().GetFieldText(IDC_PROP_WIDTH), QStringLiteral("100.00"));
    Bar().SetFieldText(IDC_PROP_WIDTH, QStringLiteral("0"), false);
    frame->RunCommand(IDC_PROP_WIDTH);
    EXPECT_EQ(view->Count("ApplyGeometryField"), calls + 1);
    EXPECT_EQ(view->lastCode, 2);
}

TEST_F(EditCommandsTest, KeepAspectScalesTheOtherSideInTheSameStep)
{
    CFakeEditView* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) { page.AddObject(Rect(10000, 20000, 110000, 120000)); });
    view->Session().SelectLayerObject(0, false);
    Bar().m_nKeepAspect = 1;
    Bar().SetFieldText(IDC_PROP_HEIGHT, QStringLiteral("150"), false);
    frame->RunCommand(IDC_PROP_HEIGHT);
    ASSERT_EQ(view->Count("ApplyGeometryField"), 1);
    EXPECT_EQ(view->lastCode, 3);
    EXPECT_NEAR(view->lastRect.right - view->lastRect.left, 150000, 1e-6);
    EXPECT_NEAR(view->lastRect.bottom - view->lastRect.top, 150000, 1e-6);
}

TEST_F(EditCommandsTest, MagnificationRefusesZeroNegativeTooLargeAndTheShownValue)
{
    CFakeEditView* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) { page.AddObject(Rect(10000, 20000, 110000, 120000)); });
    view->Session().SelectLayerObject(0, false);
    for (const char* typed : {"0", "-5", "10001", "100"}) {
        Bar().SetFieldText(IDC_PROP_MAGNIFY, QStringLiteral("100.0%"), true);
        Bar().SetFieldText(IDC_PROP_MAGNIFY, QString::fromLatin1(typed), false);
        frame->RunCommand(IDC_PROP_MAGNIFY);
        EXPECT_EQ(Bar().GetFieldText(IDC_PROP_MAGNIFY), QStringLiteral("100.0%")) << typed;
    }
    EXPECT_EQ(view->Count("ApplyScaleRatio"), 0);
    Bar().SetFieldText(IDC_PROP_MAGNIFY, QStringLiteral("10000"), false);
    frame->RunCommand(IDC_PROP_MAGNIFY);
    EXPECT_EQ(view->Count("ApplyScaleRatio"), 1);
    EXPECT_DOUBLE_EQ(view->lastValue, 10000);
}

TEST_F(EditCommandsTest, ColourChangesOnlyUnlockedObjectsInOneStep)
{
    CFakeEditView* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) {
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->rect = CKD_RectW(10000, 10000, 50000, 20000);
        text->text = QStringLiteral("Ab");
        text->locked = 1;
        text->textColor = 0xFF101010;
        page.AddObject(std::move(text));
        auto rect = Rect(60000, 10000, 80000, 20000);
        rect->fillColor = 0xFF202020;
        page.AddObject(std::move(rect));
    });
    CKD_LayerSelection both;
    both.Set(0);
    both.Set(1);
    view->Session().SetSelectionSet(both);
    auto colours = [&] {
        std::pair<COLORREF, COLORREF> c{0, 0};
        for (int i = 0; i < 2; ++i) {
            CKD_LayerObjBase* o = view->GetWorkingPage()->GetObjectAt(i);
            if (auto* t = dynamic_cast<CQVX_LayerObject_Text*>(o))
                c.first = t->textColor;
            else if (auto* r = dynamic_cast<CQVX_LayerObject_Rectangle*>(o))
                c.second = r->fillColor;
        }
        return c;
    };

    // Cancelled after a preview: the old colours, no undo step.
    const int states = StateCount(1);
    ui.whilePicking = [&] { SendAppMessage(frame.get(), WM_QVX_COLORPICKED, 0x00FF00, 1); };
    ui.pickerConfirms = false;
    frame->RunCommand(IDC_PROP_COLOR);
    EXPECT_EQ(colours(), std::make_pair(COLORREF(0xFF101010), COLORREF(0xFF202020)));
    EXPECT_EQ(StateCount(1), states);

    ui.whilePicking = nullptr;
    ui.pickerConfirms = true;
    ui.pickerChoice = 0x0000FF;
    frame->RunCommand(IDC_PROP_COLOR);
    EXPECT_EQ(colours(), std::make_pair(COLORREF(0xFF101010), COLORREF(0xFF0000FF)));
    EXPECT_EQ(StateCount(1), states + 1);
}

TEST_F(EditCommandsTest, LineWidthAndFontSizeAreClamped)
{
    CFakeEditView* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) {
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->rect = CKD_RectW(10000, 10000, 50000, 20000);
        text->text = QStringLiteral("Ab");
        text->fontSize = 12;
        text->font.lfHeight = 108;
        page.AddObject(std::move(text));
    });
    view->Session().SelectLayerObject(0, false);
    Bar().SetFieldText(IDC_PROP_FONTSIZE, QStringLiteral("3"), false);
    frame->RunCommand(IDC_PROP_FONTSIZE);
    EXPECT_EQ(Bar().GetFieldText(IDC_PROP_FONTSIZE), QStringLiteral("6"));
    const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(view->GetWorkingPage()->GetObjectAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->fontSize, 6);
    EXPECT_EQ(text->font.lfHeight, 54);

    for (const auto& [typed, shown] : {std::pair{"0", "1"}, std::pair{"150", "100"}}) {
        Bar().SetFieldText(IDC_PROP_LINEWIDTH, QString::fromLatin1(typed), false);
        frame->RunCommand(IDC_PROP_LINEWIDTH);
        EXPECT_EQ(Bar().GetFieldText(IDC_PROP_LINEWIDTH), QString::fromLatin1(shown));
    }
}

TEST_F(EditCommandsTest, FillAllPagesIsOneStepOnTheOpenPageAndOneStateElsewhere)
{
    CFakeEditView* view = OpenPage(1);
    for (int page : {0, 2})
        ChangePage(page, [](CQVXLayerManager& state) { state.AddObject(Rect(0, 0, 100, 100)); });
    const int open = StateCount(1);
    ASSERT_GT(StateCount(0), 1);
    ui.m_answers = {IDYES};
    frame->RunCommand(ID_QVX_FILL_ALL_PAGES);
    EXPECT_EQ(StateCount(1), open + 1);
    for (int page : {0, 2, 3})
        EXPECT_EQ(StateCount(page), 1) << page;
    EXPECT_EQ(project->GetCurrentState(0)->GetObjectCount(), 1) << "the content stays";
    EXPECT_EQ(frame->GetCurrentTool(), QVXTOOL_SELECT);
    (void)view;
}

TEST_F(EditCommandsTest, DeleteInTheFontSizeComboEditsItsText)
{
    CFakeEditView* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) { page.AddObject(Rect(10000, 10000, 20000, 20000)); });
    view->Session().SelectLayerObject(0, false);
    Bar().SetMode(2);
    QWidget* combo = Bar().GetButton(PropertyPositionOf(IDC_PROP_FONTSIZE))->GetHwnd();
    ASSERT_NE(combo, nullptr);
    auto* line = combo->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    frame->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return frame->isActiveWindow(); }));
    line->setText(QStringLiteral("12"));
    line->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return line->hasFocus(); }));
    line->setCursorPosition(0);
    ASSERT_TRUE(frame->IsPropertyComboFocused());
    frame->RunCommand(ID_QVX_EDIT_DELETE);
    EXPECT_EQ(line->text(), QStringLiteral("2"));
    EXPECT_EQ(view->Count("DeleteSelectedObjects"), 0);
}

TEST_F(EditCommandsTest, OneTextTakesTheWholeStyleSeveralOnlyTheCommand)
{
    CFakeEditView* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) {
        for (double top : {10000.0, 40000.0}) {
            auto text = std::make_unique<CQVX_LayerObject_Text>();
            text->rect = CKD_RectW(20000, top, 60000, top + 10000);
            text->text = QStringLiteral("Ab");
            text->fontSize = 12;
            text->font.lfHeight = 108;
            page.AddObject(std::move(text));
        }
    });
    auto textAt = [&](int i) {
        return dynamic_cast<const CQVX_LayerObject_Text*>(view->GetWorkingPage()->GetObjectAt(i));
    };
    CKD_LayerSelection both;
    both.Set(0);
    both.Set(1);
    view->Session().SetSelectionSet(both);
    Bar().SetMode(2);
    Bar().SetChecked(IDC_PROP_BOLD, true);
    Bar().SetChecked(IDC_PROP_ALIGN_LEFT, false);
    Bar().SetChecked(IDC_PROP_ALIGN_CENTER, true);
    const int states = StateCount(1);
    frame->RunCommand(IDC_PROP_ALIGN_CENTER);
    EXPECT_EQ(StateCount(1), states + 1) << "one step for both";
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(textAt(i), nullptr);
        EXPECT_EQ(textAt(i)->alignment, 1) << i;
        EXPECT_EQ(textAt(i)->font.lfWeight, 400) << "only the command's change";
        // The old left edge is the centre now.
        EXPECT_NEAR(textAt(i)->rect.CenterPoint().x, 20000, 1.0) << i;
    }

    CKD_LayerSelection first;
    first.Set(0);
    view->Session().SetSelectionSet(first);
    Bar().SetMode(2);
    Bar().SetChecked(IDC_PROP_BOLD, true);
    ASSERT_EQ(view->GetSelection().Count(), 1);
    ASSERT_TRUE(Bar().IsChecked(IDC_PROP_BOLD));
    frame->RunCommand(IDC_PROP_ALIGN_CENTER);
    EXPECT_EQ(textAt(0)->font.lfWeight, 700) << "one text takes the whole style";
    EXPECT_EQ(textAt(1)->font.lfWeight, 400);
}
