// The page view's side of the commit and reload cycle: binding pages anew,
// the mouse-wheel commit timer and a commit during a drag. The cycle itself
// runs on a bare session (PageSessionCommitTest.cpp).

#include "PageViewFixture.h"

#include "editor/CQVXToolInput.h"
#include "model/LengthUnits.h"

#include <functional>

namespace {

using Call = CFakeViewFrame::Call;

}  // namespace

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
    // Opening and selecting have already sent notices; clearing them lets the test demand exactly
    // one from attaching.
    frame.log.clear();
    ASSERT_TRUE(view->Session().AttachPage(&other, &otherGuides, 5, true));

    EXPECT_NE(Working(), first);
    EXPECT_EQ(Working()->GetObjectCount(), 2);
    EXPECT_NE(view->GetWorkingGuideLines(), firstGuides);
    // The guides are compared by value, while the history below must be the very list that was
    // passed in.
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
    // The session still points at the local list, which is destroyed when the test returns, before
    // the fixture's view would be. The view therefore has to go first.
    view.reset();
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
    // The handler is called directly instead of waiting for the timer. Three restarts leave one
    // pending commit, so one state is added and one notice of kind 3 is posted.
    view->OnWheelTimer();
    EXPECT_FALSE(view->IsWheelTimerActive());
    EXPECT_EQ(history.GetStateCount(), states + 1);
    EXPECT_EQ(frame.Count(Call::Post, 3), 1);

    view->RestartWheelTimer();
    // The timer is pending again here; closing must drop it without a commit, so the state count
    // stays at the one from the first round.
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

    // The timer goes off while the band is still being dragged. The commit reloads the page, so
    // the drag has to be over before that.
    view->RestartWheelTimer();
    view->OnWheelTimer();

    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
    // Moving on draws nothing of the ended band.
    const QImage before = view->GrabView();
    view->DrawDragFeedback(At(150, 150));
    EXPECT_EQ(view->GrabView(), before);
}
