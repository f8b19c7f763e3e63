// The selection a page session keeps, without a widget: the stored writes
// (what the view's own selection calls do), what the canvas is shown after
// each, the group-aware selecting on top of them, the click rule and the hit
// tests it uses. Where the view's trackers take part, PageViewSelectionTest.

#include "PageSessionFixture.h"

#include <functional>
#include <optional>

namespace {

using Shown = EQVXSelectionShown;

// Builds a selection from indices. Order and repeats don't matter, as each index just sets a bit:
// Of({3, 1}) equals Of({1, 3}).
CKD_LayerSelection Of(std::initializer_list<int> indices)
{
    CKD_LayerSelection selection;
    for (int i : indices)
        selection.Set(i);
    return selection;
}

// 0 to 3: rectangles, none grouped.
class PageSessionSelection : public PageSessionTest {
protected:
    // Each rectangle is 50 pixels wide and starts 60 after the one before: 0 spans 10 to 60, 3
    // spans 190 to 240.
    void SetUp() override
    {
        auto page = NewPage();
        for (int i = 0; i < 4; ++i)
            page->AddObject(Shape(Px(10 + 60 * i, 10, 60 + 60 * i, 60)));
        Open(*page);
    }
};

TEST_F(PageSessionSelection, StoredWritesFollowTheSelectionRulesAndShowOnTheCanvas)
{
    // The selection and its current object are given separately, since several rules change one
    // and keep the other.
    struct Case {
        const char* name;
        CKD_LayerSelection before;
        int beforeCurrent;
        std::function<void(CQVXPageSession&)> write;
        CKD_LayerSelection after;
        int afterCurrent;
        std::optional<Shown> shown;  // none: the canvas was not told
    };
    // Selecting without adding replaces the selection unless the object is already in it; then the
    // current object stays as well, so selecting 1 in {0, 1} leaves 0 current. A new set makes its
    // lowest index current, but an equal set returns early: {1, 3} keeps 3 rather than moving to
    // 1. Deselecting 2, the current one of {0, 2, 3}, hands over to 0. WriteSelectionState applies
    // no such rule and takes 3 as current as given.
    const Case cases[] = {
        {"an object alone", Of({0, 1}), 0, [](CQVXPageSession& s) { s.WriteSelect(2, false); }, Of({2}), 2,
         Shown::Retracked},
        {"an object already selected keeps the selection", Of({0, 1}), 0,
         [](CQVXPageSession& s) { s.WriteSelect(1, false); }, Of({0, 1}), 0, Shown::Retracked},
        {"an object added", Of({0}), 0, [](CQVXPageSession& s) { s.WriteSelect(2, true); }, Of({0, 2}), 2,
         Shown::Retracked},
        {"-1 empties it", Of({0, 1}), 1, [](CQVXPageSession& s) { s.WriteSelect(-1, false); }, Of({}), -1,
         Shown::Retracked},
        {"a set: its lowest is current", Of({0}), 0, [](CQVXPageSession& s) { s.WriteSelectionSet(Of({3, 1})); },
         Of({1, 3}), 1, Shown::Retracked},
        {"an equal set changes nothing", Of({1, 3}), 3, [](CQVXPageSession& s) { s.WriteSelectionSet(Of({1, 3})); },
         Of({1, 3}), 3, std::nullopt},
        {"deselecting the current object moves it to the lowest left", Of({0, 2, 3}), 2,
         [](CQVXPageSession& s) { s.WriteDeselect(2); }, Of({0, 3}), 0, Shown::Redrawn},
        {"deselecting another keeps the current object", Of({0, 2}), 2,
         [](CQVXPageSession& s) { s.WriteDeselect(0); }, Of({2}), 2, Shown::Redrawn},
        {"deselecting -1 empties it", Of({0, 2}), 2, [](CQVXPageSession& s) { s.WriteDeselect(-1); }, Of({}), -1,
         Shown::Redrawn},
        {"a state as given", Of({0}), 0, [](CQVXPageSession& s) { s.WriteSelectionState(3, Of({1, 3})); },
         Of({1, 3}), 3, Shown::Placed},
        {"the current object alone", Of({1, 3}), 1, [](CQVXPageSession& s) { s.WriteCurrentObject(3); }, Of({1, 3}),
         3, Shown::Quiet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->WriteSelectionState(c.beforeCurrent, c.before);
        // Setting the starting state tells the canvas too, so that entry has to go before the
        // write under test is counted.
        canvas.log.clear();

        c.write(*session);

        EXPECT_TRUE(session->GetSelection() == c.after);
        EXPECT_EQ(session->GetCurrentObjectIndex(), c.afterCurrent);
        // The count is needed beside lastShown: the starting write already left a value there, so
        // lastShown alone can't tell whether the write under test reached the canvas.
        EXPECT_EQ(canvas.Count(CFakeSessionCanvas::Call::Selection), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(canvas.lastShown, *c.shown);
            EXPECT_TRUE(canvas.shownSelection == c.after);
            EXPECT_EQ(canvas.shownCurrent, c.afterCurrent);
        }
    }
    // None of them is a notice to the frame.
    EXPECT_TRUE(frame.log.empty());
}

TEST_F(PageSessionSelection, WithoutAPageSelectingWritesNothingAndDeselectingRedrawsNothing)
{
    // The session opened in SetUp stays bound. This second one has no page but reports to the same
    // canvas and frame.
    CQVXPageSession unbound(TQVXPageSessionRoles{frame, settings, canvas, canvas, canvas});
    canvas.log.clear();
    unbound.WriteSelect(1, false);
    unbound.SelectLayerObject(1, false);
    EXPECT_FALSE(unbound.GetSelection().Any());
    EXPECT_TRUE(canvas.log.empty());

    // Unlike WriteSelect, setting a whole set and deselecting do work without a page. {1, 2} makes
    // 1 current; taking 1 out leaves {2} with 2 current, and the canvas gets Quiet where a bound
    // session gives Redrawn.
    unbound.WriteSelectionSet(Of({1, 2}));
    unbound.WriteDeselect(1);
    EXPECT_TRUE(unbound.GetSelection() == Of({2}));
    EXPECT_EQ(unbound.GetCurrentObjectIndex(), 2);
    EXPECT_EQ(canvas.lastShown, Shown::Quiet);
    EXPECT_TRUE(frame.log.empty());
}

TEST_F(PageSessionSelection, SelectingNotifiesTheFrameAndAReloadKeepsTheSelection)
{
    session->SelectLayerObject(1, false);
    session->SelectLayerObject(3, true);
    EXPECT_TRUE(session->GetSelection() == Of({1, 3}));
    // One notice for each of the two calls, the later one listing both selected objects.
    ASSERT_EQ(frame.Count(CFakeViewFrame::Call::Send, QVXVIEWCHANGE_SELECTION), 2);
    EXPECT_EQ(frame.log.back().info->objects.size(), 2u);

    session->Commit();
    EXPECT_TRUE(session->GetSelection() == Of({1, 3}));
    // The current object survives as 3. Had the reload written the selection back as a plain set,
    // the lowest index, 1, would be current.
    EXPECT_EQ(session->GetCurrentObjectIndex(), 3);
    EXPECT_TRUE(canvas.shownSelection == Of({1, 3}));
    EXPECT_EQ(canvas.shownPage, Working());
}

// On the click rules' page (PageFixture::ClickRulePage).
class PageSessionClickSelection : public PageSessionTest {
protected:
    void SetUp() override
    {
        auto page = ClickRulePage();
        Open(*page);
    }
};

TEST_F(PageSessionClickSelection, ClickRuleWithGroupsCtrlAndTheRightButton)
{
    struct Case {
        const char* name;
        std::vector<int> before;  // selected first, in this order, each added
        POINT where;
        bool ctrl;
        bool right;
        std::vector<int> after;
        int notices;              // selection notices the click sent
    };
    // In fitted-page pixels: A covers 10 to 60 both ways, C covers 160 to 210 across, and (300,
    // 250) lies outside all four rectangles. At adds the page's offset of 3.
    const POINT insideA = At(35, 35);
    const POINT insideC = At(185, 35);
    const POINT empty = At(300, 250);
    // Notices don't follow changes: clicking the object that is already selected sends one
    // although the set stays {0}, while Ctrl with the right button sends none. Clicking C with A
    // and D selected gives {2}; its group partner B is not brought in.
    const Case cases[] = {
        {"click selects the object alone", {3}, insideA, false, false, {0}, 1},
        {"clicking the selected object again notifies once more", {0}, insideA, false, false, {0}, 1},
        {"Ctrl with the right button on a selected object changes nothing", {0, 3}, insideA, true, true, {0, 3}, 0},
        {"Ctrl adds an ungrouped object", {3}, insideA, true, false, {0, 3}, 1},
        {"empty area empties the selection", {0, 3}, empty, false, false, {}, 1},
        {"empty area with Ctrl empties it too", {0, 3}, empty, true, false, {}, 1},
        {"a member together with outside objects: the member alone", {0, 3}, insideC, false, false, {2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The session is shared by all rows, and the calls below add to the selection, so the
        // previous row's result has to be emptied first.
        session->SelectLayerObject(-1, false);
        for (int index : c.before)
            session->SelectLayerObject(index, true);
        frame.log.clear();

        session->ClickSelect(c.where, c.ctrl, c.right, false, false);

        EXPECT_EQ(Indices(session->GetSelection()), c.after);
        EXPECT_EQ(frame.Count(CFakeViewFrame::Call::Send, QVXVIEWCHANGE_SELECTION), c.notices);
        // The row that changes nothing leaves the log empty, and back() on an empty log is
        // undefined.
        if (!frame.log.empty()) {
            // The last notice lists the selection as it is now.
            const auto& info = *frame.log.back().info;
            EXPECT_EQ(info.pageIndex, kPageIndex);
            std::vector<int> listed;
            for (const TQVXLayerObjWithIndex& entry : info.objects) {
                listed.push_back(entry.index);
                // The pointers must belong to the present working copy and agree with their
                // indices.
                EXPECT_EQ(entry.object, Working()->GetObjectAt(entry.index));
            }
            // Also fixes the order: Indices gives the lowest first, so the notice has to list its
            // objects that way.
            EXPECT_EQ(listed, c.after);
        }
    }
}

TEST_F(PageSessionClickSelection, AddingAnUngroupedObjectKeepsEachGroupsLowestSelectedMember)
{
    // Asked with one member, C, it answers with the indices of the whole group, B included.
    EXPECT_EQ(Indices(session->GetGroupMemberSet(Working()->GetObjectAt(2))), std::vector<int>({1, 2}));
    session->SelectLayerObject(2, false);
    session->SelectLayerObject(1, true);
    EXPECT_EQ(Indices(session->GetSelection()), std::vector<int>({1, 2}));

    // A is outside the group, so adding it cuts the group's part of the selection from {1, 2} down
    // to its lowest, 1. C at 2 drops out although it was selected first.
    session->SelectLayerObject(0, true);
    EXPECT_EQ(Indices(session->GetSelection()), std::vector<int>({0, 1}));
    // The group's own record has to agree with the selection. It holds B's index on the page, 1,
    // not its place among the members, 0.
    EXPECT_EQ(Working()->GetGroupAt(0)->pickedMembers, std::vector<DWORD>({1}));
}

TEST_F(PageSessionClickSelection, UnlockedSelectionCountsMissingEntriesAsUnlocked)
{
    auto* locked = dynamic_cast<CQVX_LayerObject_Rectangle*>(Working()->GetObjectAt(3));
    locked->locked = 1;
    // Nothing is selected yet, and an empty selection counts as having nothing unlocked.
    EXPECT_FALSE(session->HasUnlockedSelection());
    session->SelectLayerObject(3, false);
    EXPECT_FALSE(session->HasUnlockedSelection());
    session->SelectLayerObject(0, true);
    EXPECT_TRUE(session->HasUnlockedSelection());
    // The page has four objects, so 40 names none, and it alone turns the answer to true beside
    // the locked 3. A true result therefore doesn't promise that an unlocked object exists.
    session->SetSelectionSet(Of({3, 40}));
    EXPECT_TRUE(session->HasUnlockedSelection());
}

TEST_F(PageSessionTest, HitTestsFollowLocksDescriptionsIllustrationsAndShapes)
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
    // Line takes page units, not pixels, hence the factor 250: it runs from x 50 to 250 at y 200
    // in pixels.
    page->AddObject(Line(50 * 250, 200 * 250, 250 * 250, 200 * 250));  // 3
    // Centred on (150, 120), reaching 50 pixels along its length and 20 across before it is
    // turned.
    auto turned = Shape(Px(100, 100, 200, 140));
    turned->angle = 45;
    page->AddObject(std::move(turned));                       // 4
    page->AddObject(Box(Px(300, 10, 350, 60)));               // 5
    Open(*page);

    // The lock stops HitTestObject even with its last argument true, while HitTestObjectOrGroup
    // still finds the box.
    EXPECT_FALSE(session->HitTestObject(0, At(35, 35), true));
    EXPECT_TRUE(session->HitTestObjectOrGroup(0, At(35, 35)));

    EXPECT_FALSE(session->HitTestObject(1, At(95, 35), true));
    // A description box can be hit only while templates are edited. The switch is shared by the
    // whole test, so it is turned off again before the other checks.
    services.templateEditing = true;
    EXPECT_TRUE(session->HitTestObject(1, At(95, 35), true));
    services.templateEditing = false;

    // With false as the last argument, an illustration box and a shape are missed even at their
    // centres, while the plain box 5 is hit.
    EXPECT_FALSE(session->HitTestObject(2, At(155, 35), false));
    EXPECT_TRUE(session->HitTestObject(2, At(155, 35), true));
    EXPECT_TRUE(session->HitTestObject(5, At(325, 35), false));
    EXPECT_FALSE(session->HitTestObject(4, At(150, 120), false));

    // Two pixels above a horizontal line, and well away from it.
    EXPECT_TRUE(session->HitTestObjectOrGroup(3, At(150, 198)));
    EXPECT_FALSE(session->HitTestObjectOrGroup(3, At(150, 190)));

    // The turned outline, not the unturned rectangle.
    EXPECT_TRUE(session->HitTestObject(4, At(181, 151), true));
    EXPECT_TRUE(session->HitTestObjectOrGroup(4, At(181, 151)));
    EXPECT_FALSE(session->HitTestObject(4, At(190, 102), true));
    EXPECT_FALSE(session->HitTestObjectOrGroup(4, At(190, 102)));

    EXPECT_EQ(session->GetObjectAtPoint(At(325, 35)), Working()->GetObjectAt(5));
    // Still on the page, which is 400 by 320 pixels, but over no object.
    EXPECT_EQ(session->GetObjectAtPoint(At(380, 300)), nullptr);
}

}  // namespace
