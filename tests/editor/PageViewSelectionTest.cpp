// The selection rules where the page view's trackers take part: Ctrl on a
// selected object asks its tracker whether the click is inside or on a handle,
// a group is entered and a delete takes what its trackers show as painted, and
// tooltips find objects by their outlines. The rules themselves run on a bare session
// (PageSessionSelectionTest).

#include "PageViewFixture.h"

#include "editor/CQVXRectTracker.h"
#include "ui/ProgramCommands.h"

namespace {

using PageViewSelectionCall = CFakeViewFrame::Call;

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

// On the click rules' page (PageFixture::ClickRulePage).
class PageViewSelection : public PageViewTest {
protected:
    void SetUp() override
    {
        auto page = ClickRulePage();
        Open(*page);
    }

    void Click(POINT pt, bool ctrl = false, bool right = false) { view->Session().ClickSelect(pt, ctrl, right, false, false); }
    std::vector<DWORD>& Picked() { return Working()->GetGroupAt(0)->pickedMembers; }
};

TEST_F(PageViewSelection, CtrlOnASelectedObjectAsksItsTrackerWhereTheClickLanded)
{
    struct Case {
        const char* name;
        POINT (*where)(const PageViewSelection&);
        std::vector<int> after;
        int notices;              // selection notices the click sent
    };
    auto insideA = [](const PageViewSelection& t) { return t.At(35, 35); };
    auto handleA = [](const PageViewSelection& t) {
        RECT h;
        t.view->GetTracker(0)->GetHandleRect(CKD_RectTrackerBase::hitTopLeft, &h);
        return Centre(h);
    };
    const Case cases[] = {
        {"inside the object takes it out", insideA, {3}, 1},
        {"on its handle it stays", handleA, {0, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->Session().SelectLayerObject(-1, false);
        view->Session().SelectLayerObject(0, true);
        view->Session().SelectLayerObject(3, true);
        view->PrepareSelectionTrackers();
        frame.log.clear();

        Click(c.where(*this), true);

        EXPECT_EQ(Indices(view->GetSelection()), c.after);
        EXPECT_EQ(frame.Count(PageViewSelectionCall::Send, 0), c.notices);
    }
}

TEST_F(PageViewSelection, GroupIsEnteredThroughItsClickedMemberList)
{
    // A click on a member takes the group as a whole.
    Click(At(125, 35));
    view->PrepareSelectionTrackers();
    EXPECT_EQ(Indices(view->GetSelection()), std::vector<int>({1}));
    EXPECT_TRUE(view->Session().IsGroupTrackedAsWhole(Working()->GetObjectAt(1)));
    EXPECT_EQ(Indices(view->Session().GetEffectiveSelection()), std::vector<int>({1, 2}));

    // Ctrl on another member while the group's tracker is solid enters it.
    Click(At(185, 35), true);
    EXPECT_EQ(Indices(view->GetSelection()), std::vector<int>({2}));
    EXPECT_EQ(Picked(), std::vector<DWORD>({2, 2}));
    view->PrepareSelectionTrackers();
    EXPECT_FALSE(view->Session().IsGroupTrackedAsWhole(Working()->GetObjectAt(2)));
    EXPECT_EQ(Indices(view->Session().GetEffectiveSelection()), std::vector<int>({2}));
}

TEST_F(PageViewTest, DeletingTakesWhatTheTrackersShowAndClearingCommitOnlyWhatChanged)
{
    auto page = NewPage();
    auto locked = Shape(Px(10, 10, 50, 50));
    locked->locked = 1;
    page->AddObject(std::move(locked));
    page->AddObject(Shape(Px(60, 10, 100, 50)));
    auto explanation = Box(Px(110, 10, 150, 50));
    explanation->description = 1;
    page->AddObject(std::move(explanation));
    page->AddObject(Shape(Px(160, 10, 200, 50)));
    auto lockedMember = Shape(Px(210, 10, 250, 50));
    lockedMember->locked = 1;
    page->AddObject(std::move(lockedMember));
    Group(*page, {1, 4});
    Group(*page, {2, 3});
    page->board.path = QStringLiteral("/boards/b.jpg");
    page->fillAreas.colors = {0x123456};
    Open(*page);

    CKD_LayerSelection selection;
    selection.Set(0);
    view->Session().RestoreSelectionState(0, selection);
    const int states = history.GetStateCount();
    view->Menu().OnCmdMsg(ID_QVX_DELETE_OBJECTS);
    EXPECT_EQ(history.GetStateCount(), states);
    EXPECT_FALSE(view->GetSelection().Any());

    // A member takes its group, less the locked member: the group's tracker
    // shows it whole.
    selection = CKD_LayerSelection();
    selection.Set(1);
    view->Session().RestoreSelectionState(1, selection);
    view->Session().Edits().DeleteSelectedObjects();
    EXPECT_EQ(history.GetStateCount(), states + 1);
    ASSERT_EQ(Working()->GetObjectCount(), 4);
    EXPECT_EQ(Working()->GetObjectAt(3)->rect.left, Px(210, 10, 250, 50).left);
    EXPECT_EQ(Working()->FindGroupOfObject(Working()->GetObjectAt(3)), -1);
    EXPECT_EQ(Working()->GetGroupCount(), 1);

    view->Session().Edits().ClearPageObjects();
    EXPECT_EQ(history.GetStateCount(), states + 2);
    ASSERT_EQ(Working()->GetObjectCount(), 1);
    EXPECT_NE(dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(0)), nullptr);
    EXPECT_EQ(Working()->GetGroupCount(), 0);
    EXPECT_TRUE(Working()->board.path.isEmpty());
    for (COLORREF colour : Working()->fillAreas.colors)
        EXPECT_EQ(colour, 0xFFFFFFu);
}

TEST_F(PageViewTest, TooltipsFindALineCloserThanFivePixelsAndLockedObjects)
{
    auto page = NewPage();
    auto lockedBox = Box(Px(10, 10, 60, 60));
    lockedBox->lockValue = 1;
    page->AddObject(std::move(lockedBox));
    page->AddObject(Line(50 * 250, 200 * 250, 250 * 250, 200 * 250));
    Open(*page);

    EXPECT_EQ(view->FindObjectIndexAtPoint(At(150, 204)), 1);
    EXPECT_EQ(view->FindObjectIndexAtPoint(At(150, 205)), -1);
    EXPECT_EQ(view->FindObjectIndexAtPoint(At(35, 35)), 0);
}
