// The page view's commit and reload cycle: states pushed, the working copy
// replaced, the notices to the frame in order, binding pages and the
// mouse-wheel commit timer.

#include "PageViewFixture.h"

#include "editor/CQVXToolInput.h"
#include "model/LengthUnits.h"

#include <functional>

namespace {

using Call = CFakeViewFrame::Call;

struct Notice {
    Call call;
    int kind;
};

struct CommitCase {
    const char* name;
    std::function<void(CQVXImageWnd&)> run;
    int statesAdded;
    std::vector<Notice> notices;
};

}  // namespace

TEST_F(PageViewTest, CommitPathsPushStatesReplaceTheCopyAndNotifyInOrder)
{
    const std::vector<CommitCase> cases = {
        {"new objects", [](CQVXImageWnd& v) { v.Session().CommitNewObjects(false, true); }, 1,
         {{Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"new objects with commit, no notice", [](CQVXImageWnd& v) { v.Session().CommitNewObjects(true, false); }, 2,
         {{Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"content change", [](CQVXImageWnd& v) { v.Session().CommitContentChange(); }, 1,
         {{Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}, {Call::Post, 2}}},
        {"change", [](CQVXImageWnd& v) { v.Session().CommitChange(false); }, 1,
         {{Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}, {Call::Post, 3}}},
        {"change, reload sent", [](CQVXImageWnd& v) { v.Session().CommitChange(true); }, 1,
         {{Call::Send, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}, {Call::Post, 3}}},
        {"reload and notify", [](CQVXImageWnd& v) { v.Session().ReloadAndNotify(); }, 0,
         {{Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}, {Call::Post, 3}}},
        {"commit", [](CQVXImageWnd& v) { v.Session().Commit(); }, 1,
         {{Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"quiet commit", [](CQVXImageWnd& v) { v.Session().CommitQuietly(); }, 1, {}},
        {"undo reload", [](CQVXImageWnd& v) { v.Session().Reload(); }, 0,
         {{Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"reload sent, page windows told", [](CQVXImageWnd& v) { v.Session().SendReload(true); }, 0,
         {{Call::Send, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"reload sent", [](CQVXImageWnd& v) { v.Session().SendReload(false); }, 0, {{Call::Send, 4}}},
        {"quiet reload", [](CQVXImageWnd& v) { v.Session().ReloadQuietly(); }, 0, {}},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.name);
        history.RemoveAll();
        auto page = NewPage();
        page->AddObject(Shape(Px(10, 10, 50, 50)));
        Open(*page);
        // An edit of the working copy: a new object, selected.
        const int added = Working()->AddObject(Shape(Px(100, 100, 150, 150)));
        view->Session().SelectLayerObject(added, false);
        frame.log.clear();
        const CQVXLayerManager* before = Working();
        const int states = history.GetStateCount();

        c.run(*view);

        EXPECT_EQ(history.GetStateCount(), states + c.statesAdded);
        EXPECT_NE(Working(), before);
        ASSERT_EQ(frame.log.size(), c.notices.size());
        for (std::size_t i = 0; i < c.notices.size(); ++i) {
            EXPECT_EQ(frame.log[i].call, c.notices[i].call) << i;
            EXPECT_EQ(frame.log[i].kind, c.notices[i].kind) << i;
            if (frame.log[i].info) {
                // Records after a reload name the page alone.
                EXPECT_EQ(frame.log[i].info->pageIndex, kPageIndex);
                EXPECT_TRUE(frame.log[i].info->objects.empty());
            }
        }
        // Every committed path leaves the edit in the history.
        if (c.statesAdded > 0)
            EXPECT_EQ(history.GetCurrent(false)->GetObjectCount(), 2);
        view.reset();
    }
}

TEST_F(PageViewTest, HeldReloadsComeToOneThatDoesWhatEitherDoes)
{
    // Quiet only if both are; everything else if either does it.
    const std::vector<CommitCase> cases = {
        {"two quiet reloads", [](CQVXImageWnd& v) { v.Session().ReloadQuietly(); v.Session().ReloadQuietly(); }, 0,
         {}},
        {"quiet commit, then a reload", [](CQVXImageWnd& v) { v.Session().CommitQuietly(); v.Session().Reload(); },
         1, {{Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
        {"sent reload, then a quiet commit",
         [](CQVXImageWnd& v) { v.Session().SendReload(false); v.Session().CommitQuietly(); }, 1, {{Call::Send, 4}}},
        {"quiet reload, then a posted one", [](CQVXImageWnd& v) { v.Session().ReloadQuietly(); v.Session().Reload(); },
         0, {{Call::Post, 4}, {Call::ImageCounts, -1}, {Call::PageReloaded, -1}}},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.name);
        history.RemoveAll();
        auto page = NewPage();
        page->AddObject(Shape(Px(10, 10, 50, 50)));
        Open(*page);
        Working()->AddObject(Shape(Px(100, 100, 150, 150)));
        const CQVXLayerManager* before = Working();
        const int states = history.GetStateCount();

        view->Session().HoldReloads(true);
        c.run(*view);
        EXPECT_EQ(Working(), before);
        EXPECT_EQ(history.GetStateCount(), states);
        view->Session().HoldReloads(false);
        view->Session().RunDeferredReload();
        view->Session().RunDeferredReload();

        EXPECT_NE(Working(), before);
        EXPECT_EQ(history.GetStateCount(), states + c.statesAdded);
        ASSERT_EQ(frame.log.size(), c.notices.size());
        for (std::size_t i = 0; i < c.notices.size(); ++i) {
            EXPECT_EQ(frame.log[i].call, c.notices[i].call) << i;
            EXPECT_EQ(frame.log[i].kind, c.notices[i].kind) << i;
        }
        view.reset();
    }
}

TEST_F(PageViewTest, NewObjectsCommitDropsSelectionBitsWithoutObjects)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 50, 50)));
    Open(*page);
    CKD_LayerSelection selection;
    selection.Set(0);
    selection.Set(7);
    view->Session().SetSelectionSet(selection);

    view->Session().CommitNewObjects(false, false);

    EXPECT_TRUE(view->IsObjectSelected(0));
    EXPECT_FALSE(view->IsObjectSelected(7));
    // The selected object was added again as a copy on top.
    EXPECT_EQ(Working()->GetObjectCount(), 2);
}

TEST_F(PageViewTest, ReloadBringsAStateInPixelsBackToTheInternalUnit)
{
    auto page = NewPage();
    auto line = Line(1000, 1000, 20000, 1000);
    line->widthLength = 300;
    page->AddObject(std::move(line));
    page->SetUnit(QVXUNIT_PIXEL, -1);
    ASSERT_EQ(page->GetUnit(), QVXUNIT_PIXEL);
    auto* stored = dynamic_cast<CQVX_LayerObject_Line*>(page->GetObjectAt(0));
    ASSERT_NE(stored->width, 300);

    Open(*page);

    // Binding and every reload give the internal unit.
    EXPECT_EQ(Working()->GetUnit(), QVXUNIT_INTERNAL);
    Working()->SetUnit(QVXUNIT_PIXEL, -1);
    view->Session().Commit();
    CQVXLayerManager* copy = Working();
    EXPECT_EQ(copy->GetUnit(), QVXUNIT_INTERNAL);
    EXPECT_DOUBLE_EQ(copy->GetPageWidth(), base.pageWidth);
    EXPECT_EQ(dynamic_cast<CQVX_LayerObject_Line*>(copy->GetObjectAt(0))->width, 300);
}

TEST_F(PageViewTest, AttachingTwiceReplacesCopyAndGuidesAndEmptiesTheSelection)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 50, 50)));
    guides.lines = {{0, 1000}};
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    const CQVXLayerManager* first = Working();
    const TQVXGuideLineSet* firstGuides = view->GetWorkingGuideLines();

    CQVXLayerManagerList other;
    auto second = NewPage();
    second->AddObject(Shape(Px(1, 1, 5, 5)));
    second->AddObject(Shape(Px(6, 6, 9, 9)));
    other.Push(*second);
    TQVXGuideLineSet otherGuides;
    otherGuides.lines = {{1, 500}, {0, 700}};
    frame.log.clear();
    ASSERT_TRUE(view->Session().AttachPage(&other, &otherGuides, 5, true));

    EXPECT_NE(Working(), first);
    EXPECT_EQ(Working()->GetObjectCount(), 2);
    EXPECT_NE(view->GetWorkingGuideLines(), firstGuides);
    EXPECT_EQ(*view->GetWorkingGuideLines(), otherGuides);
    EXPECT_EQ(view->Session().GetHistory(), &other);
    EXPECT_FALSE(view->GetSelection().Any());
    ASSERT_EQ(frame.log.size(), 1u);
    EXPECT_EQ(frame.log[0].call, Call::Send);
    EXPECT_EQ(frame.log[0].kind, 0);
    EXPECT_EQ(frame.log[0].info->pageIndex, 5);
    // One tracker per object of the new copy.
    EXPECT_NE(view->GetTracker(1), nullptr);
    EXPECT_EQ(view->GetTracker(2), nullptr);
    view.reset();
}

TEST_F(PageViewTest, EmptyOrMissingHistoryIsRefusedAndAnEmptyHistoryKeepsTheCopy)
{
    CQVXImageWnd unbound(frame, settings);
    CQVXLayerManagerList empty;
    EXPECT_FALSE(unbound.Session().AttachPage(nullptr, &guides, 1, true));
    EXPECT_FALSE(unbound.Session().AttachPage(&empty, &guides, 1, true));
    EXPECT_EQ(unbound.GetWorkingPage(), nullptr);
    EXPECT_EQ(unbound.Session().GetPageIndex(), -1);
    // Unbound: commits and selection do nothing and tell nobody.
    unbound.Session().CommitChange(false);
    unbound.Session().SelectLayerObject(0, false);
    EXPECT_TRUE(frame.log.empty());

    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 50, 50)));
    Open(*page);
    const CQVXLayerManager* copy = Working();
    history.RemoveAll();
    view->Session().Reload();
    EXPECT_EQ(Working(), copy);
    EXPECT_TRUE(frame.log.empty());
}

TEST_F(PageViewTest, WheelTimerCommitsOnceAfterRestartsAndNeverAfterClose)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 50, 50)));
    Open(*page);
    const int states = history.GetStateCount();
    for (int step = 0; step < 3; ++step)
        view->RestartWheelTimer();
    EXPECT_TRUE(view->IsWheelTimerActive());
    view->OnWheelTimer();
    EXPECT_FALSE(view->IsWheelTimerActive());
    EXPECT_EQ(history.GetStateCount(), states + 1);
    EXPECT_EQ(frame.Count(Call::Post, 3), 1);

    view->RestartWheelTimer();
    view->OnDestroy();
    EXPECT_FALSE(view->IsWheelTimerActive());
    EXPECT_EQ(Working()->GetObjectCount(), 0);
    EXPECT_EQ(history.GetStateCount(), states + 1);
}

TEST_F(PageViewTest, CommitDuringABandEndsTheBandFirst)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 50, 50)));
    Open(*page);
    view->GrabView();
    view->Tools().BeginBand(QVXDRAG_BAND, CKD_PointW(1000, 1000));
    view->DrawDragFeedback(At(120, 120));
    ASSERT_EQ(view->GetDragState(), QVXDRAG_BAND);

    view->RestartWheelTimer();
    view->OnWheelTimer();

    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
    // Moving on draws nothing of the ended band.
    const QImage before = view->GrabView();
    view->DrawDragFeedback(At(150, 150));
    EXPECT_EQ(view->GrabView(), before);
}
