// The frame's edit commands on a page window of a real book, whose page view
// scripts the operations that the view does not build itself.

#include "frame/CMainFrame.h"

#include "editor/CDocumentWnd.h"
#include "editor/CMenuExtention.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/TQVXGuideLineSet.h"
#include "platform/AppMessageNumbers.h"

#include "support/FakeEditView.h"
#include "support/FakeFrameEditSettings.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"

#include <QAction>
#include <QApplication>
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
        auto view = std::make_unique<CFakeEditView>(*frame, *frame);
        CFakeEditView* raw = view.get();
        auto* doc = new CDocumentWnd(*frame, std::move(view));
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
        view->CommitChange(true);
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

TEST_F(EditCommandsTest, PastesStepASixthFurtherAndRestartAfterACopy)
{
    CFakeEditView* view = OpenPage(1);
    AddObjects(view, [](CQVXLayerManager& page) { page.AddObject(Rect(60000, 60000, 120000, 120000)); });
    view->SelectLayerObject(0, false);
    ASSERT_TRUE(frame->RunCommand(ID_QVX_EDIT_COPY));
    ASSERT_EQ(project->clipboardObjects.size(), 1u);

    for (int n = 1; n <= 3; ++n) {
        const int states = StateCount(1);
        frame->RunCommand(ID_QVX_EDIT_PASTE);
        CQVXLayerManager* page = view->GetWorkingPage();
        ASSERT_EQ(page->GetObjectCount(), 1 + n);
        const CKD_LayerObjBase* pasted = page->GetObjectAt(view->GetCurrentObjectIndex());
        ASSERT_NE(pasted, nullptr);
        EXPECT_NEAR(pasted->rect.left, 60000 + 10000.0 * n, 1.0) << n;
        EXPECT_NEAR(pasted->rect.top, 60000 + 10000.0 * n, 1.0) << n;
        EXPECT_EQ(StateCount(1), states + 1) << "one undo step per paste";
    }
    view->SelectLayerObject(0, false);
    frame->RunCommand(ID_QVX_EDIT_COPY);
    frame->RunCommand(ID_QVX_EDIT_PASTE);
    const CKD_LayerObjBase* again = view->GetWorkingPage()->GetObjectAt(view->GetCurrentObjectIndex());
    EXPECT_NEAR(again->rect.left, 70000, 1.0);
}
