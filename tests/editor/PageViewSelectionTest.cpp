// Selection and hit testing of the page view: the click rule with groups,
// Ctrl and the right button, the notices, the effective selection, the lock
// rule in the hit tests, lines and turned outlines.

#include "PageViewFixture.h"

#include "editor/CQVXRectTracker.h"

namespace {

using PageViewSelectionCall = CFakeViewFrame::Call;

std::vector<int> Indices(const CKD_LayerSelection& selection)
{
    std::vector<int> out;
    for (int i = 0; i < CKD_LayerSelection::kBits; ++i) {
        if (selection.IsSet(i))
            out.push_back(i);
    }
    return out;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

// 0: A, 1 and 2: B and C of group 0, 3: D; all rectangles.
class PageViewSelection : public PageViewTest {
protected:
    void SetUp() override
    {
        auto page = NewPage();
        page->AddObject(Shape(Px(10, 10, 60, 60)));
        page->AddObject(Shape(Px(100, 10, 150, 60)));
        page->AddObject(Shape(Px(160, 10, 210, 60)));
        page->AddObject(Shape(Px(10, 100, 60, 150)));
        Group(*page, {1, 2});
        Open(*page);
    }

    void Click(POINT pt, bool ctrl = false, bool right = false) { view->Session().ClickSelect(pt, ctrl, right, false, false); }
    std::vector<DWORD>& Picked() { return Working()->GetGroupAt(0)->pickedMembers; }
};

TEST_F(PageViewSelection, ClickRuleWithGroupsCtrlAndTheRightButton)
{
    struct Case {
        const char* name;
        std::vector<int> before;  // selected first, in this order, each added
        POINT (*where)(const PageViewSelection&);
        bool ctrl;
        bool right;
        std::vector<int> after;
        int notices;              // selection notices the click sent
    };
    auto insideA = [](const PageViewSelection& t) { return t.At(35, 35); };
    auto insideC = [](const PageViewSelection& t) { return t.At(185, 35); };
    auto empty = [](const PageViewSelection& t) { return t.At(300, 250); };
    auto handleA = [](const PageViewSelection& t) {
        RECT h;
        t.view->GetTracker(0)->GetHandleRect(CKD_RectTrackerBase::hitTopLeft, &h);
        return Centre(h);
    };
    const Case cases[] = {
        {"click selects the object alone", {3}, insideA, false, false, {0}, 1},
        {"clicking the selected object again notifies once more", {0}, insideA, false, false, {0}, 1},
        {"Ctrl inside a selected object takes it out", {0, 3}, insideA, true, false, {3}, 1},
        {"Ctrl on a selected object's handle keeps it", {0, 3}, handleA, true, false, {0, 3}, 0},
        {"Ctrl with the right button on a selected object changes nothing", {0, 3}, insideA, true, true, {0, 3}, 0},
        {"Ctrl adds an ungrouped object", {3}, insideA, true, false, {0, 3}, 1},
        {"empty area empties the selection", {0, 3}, empty, false, false, {}, 1},
        {"empty area with Ctrl empties it too", {0, 3}, empty, true, false, {}, 1},
        {"a member together with outside objects: the member alone", {0, 3}, insideC, false, false, {2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->Session().SelectLayerObject(-1, false);
        for (int index : c.before)
            view->Session().SelectLayerObject(index, true);
        view->PrepareSelectionTrackers();
        frame.log.clear();

        Click(c.where(*this), c.ctrl, c.right);

        EXPECT_EQ(Indices(view->GetSelection()), c.after);
        EXPECT_EQ(frame.Count(PageViewSelectionCall::Send, 0), c.notices);
        if (!frame.log.empty()) {
            // The last notice lists the selection as it is now.
            const auto& info = *frame.log.back().info;
            EXPECT_EQ(info.pageIndex, kPageIndex);
            std::vector<int> listed;
            for (const TQVXLayerObjWithIndex& entry : info.objects) {
                listed.push_back(entry.index);
                EXPECT_EQ(entry.object, Working()->GetObjectAt(entry.index));
            }
            EXPECT_EQ(listed, c.after);
        }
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
    EXPECT_EQ(Indices(view->Session().GetGroupMemberSet(Working()->GetObjectAt(2))), std::vector<int>({1, 2}));

    // Ctrl on another member while the group's tracker is solid enters it.
    Click(At(185, 35), true);
    EXPECT_EQ(Indices(view->GetSelection()), std::vector<int>({2}));
    EXPECT_EQ(Picked(), std::vector<DWORD>({2, 2}));
    view->PrepareSelectionTrackers();
    EXPECT_FALSE(view->Session().IsGroupTrackedAsWhole(Working()->GetObjectAt(2)));
    EXPECT_EQ(Indices(view->Session().GetEffectiveSelection()), std::vector<int>({2}));

    // Selecting with an ungrouped object keeps the group's lowest member.
    view->Session().SelectLayerObject(1, true);
    view->Session().SelectLayerObject(0, true);
    EXPECT_EQ(Indices(view->GetSelection()), std::vector<int>({0, 1}));
    EXPECT_EQ(Picked(), std::vector<DWORD>({1}));
}

TEST_F(PageViewSelection, UnlockedSelectionCountsMissingEntriesAsUnlocked)
{
    auto* locked = dynamic_cast<CQVX_LayerObject_Rectangle*>(Working()->GetObjectAt(3));
    locked->locked = 1;
    EXPECT_FALSE(view->Session().HasUnlockedSelection());
    view->Session().SelectLayerObject(3, false);
    EXPECT_FALSE(view->Session().HasUnlockedSelection());
    view->Session().SelectLayerObject(0, true);
    EXPECT_TRUE(view->Session().HasUnlockedSelection());
    CKD_LayerSelection onlyMissing;
    onlyMissing.Set(3);
    onlyMissing.Set(40);
    view->Session().SetSelectionSet(onlyMissing);
    EXPECT_TRUE(view->Session().HasUnlockedSelection());
}

TEST_F(PageViewTest, HitTestsFollowLocksDescriptionsIllustrationsAndShapes)
{
    auto page = NewPage();
    auto lockedBox = Box(Px(10, 10, 60, 60));
    lockedBox->lockValue = 1;
    page->AddObject(std::move(lockedBox));                    // 0
    auto description = Box(Px(70, 10, 120, 60));
    description->description = 1;
    page->AddObject(std::move(description));                  // 1
    auto illustration = Box(Px(130, 10, 180, 60));
    illustration->illustration = 1;
    page->AddObject(std::move(illustration));                 // 2
    page->AddObject(Line(50 * 250, 200 * 250, 250 * 250, 200 * 250));  // 3
    auto turned = Shape(Px(100, 100, 200, 140));
    turned->angle = 45;
    page->AddObject(std::move(turned));                       // 4
    page->AddObject(Box(Px(300, 10, 350, 60)));               // 5
    Open(*page);

    EXPECT_FALSE(view->Session().HitTestObject(0, At(35, 35), true));
    EXPECT_TRUE(view->Session().HitTestObjectOrGroup(0, At(35, 35)));

    EXPECT_FALSE(view->Session().HitTestObject(1, At(95, 35), true));
    services.templateEditing = true;
    EXPECT_TRUE(view->Session().HitTestObject(1, At(95, 35), true));
    services.templateEditing = false;

    EXPECT_FALSE(view->Session().HitTestObject(2, At(155, 35), false));
    EXPECT_TRUE(view->Session().HitTestObject(2, At(155, 35), true));
    EXPECT_TRUE(view->Session().HitTestObject(5, At(325, 35), false));
    EXPECT_FALSE(view->Session().HitTestObject(4, At(150, 120), false));

    // Two pixels above a horizontal line, and well away from it.
    EXPECT_TRUE(view->Session().HitTestObjectOrGroup(3, At(150, 198)));
    EXPECT_FALSE(view->Session().HitTestObjectOrGroup(3, At(150, 190)));

    // The turned outline, not the unturned rectangle.
    EXPECT_TRUE(view->Session().HitTestObject(4, At(181, 151), true));
    EXPECT_TRUE(view->Session().HitTestObjectOrGroup(4, At(181, 151)));
    EXPECT_FALSE(view->Session().HitTestObject(4, At(190, 102), true));
    EXPECT_FALSE(view->Session().HitTestObjectOrGroup(4, At(190, 102)));

    // Tooltips find a line closer than 5 pixels, with no lock test.
    EXPECT_EQ(view->FindObjectIndexAtPoint(At(150, 204)), 3);
    EXPECT_EQ(view->FindObjectIndexAtPoint(At(150, 205)), -1);
    EXPECT_EQ(view->FindObjectIndexAtPoint(At(35, 35)), 0);
    EXPECT_EQ(view->Session().GetObjectAtPoint(At(325, 35)), Working()->GetObjectAt(5));
    EXPECT_EQ(view->Session().GetObjectAtPoint(At(380, 300)), nullptr);
}
