// Groups, quarter turns, mirrors and flips of a page session without a widget: each command
// commits once, and only when the page changed.

#include "PageSessionFixture.h"
#include "ui/ProgramCommands.h"

#include "model/CQVXBox.h"

namespace {

// The tests count history states around a command to tell a commit from a refusal. A commit
// replaces the working copy, so objects and groups are fetched from Working() again after each
// one.
class PageSessionGroupsTest : public PageSessionTest {
protected:
    int States() const { return history.GetStateCount(); }
    void SelectAll(std::initializer_list<int> indices, int current)
    {
        CKD_LayerSelection selection;
        for (int i : indices)
            selection.Set(i);
        session->RestoreSelectionState(current, selection);
    }
};

TEST_F(PageSessionGroupsTest, TwoBoxesBecomeAGroupOfTheirUnionWithOnlyTheCurrentOneSelected)
{
    auto page = NewPage();
    page->AddObject(Box(Px(10, 10, 50, 50)));
    page->AddObject(Box(Px(100, 20, 150, 80)));
    Open(*page);
    SelectAll({0, 1}, 1);
    TQVXCommandUpdate update;
    // The return value says that the command was handled; whether it is available is in
    // update.enabled.
    ASSERT_TRUE(session->ObjectCommands().OnUpdateCommand(ID_QVX_GROUP, &update));
    EXPECT_TRUE(update.enabled);
    const int states = States();
    EXPECT_TRUE(session->ObjectCommands().OnCmdMsg(ID_QVX_GROUP));

    EXPECT_EQ(States(), states + 1);
    ASSERT_EQ(Working()->GetGroupCount(), 1);
    const CQVXGroupObject* group = Working()->GetGroupAt(0);
    EXPECT_EQ(group->rect.left, Px(10, 10, 50, 50).left);
    // Each side comes from a different box: the left, 2500, from the first and the bottom, 80 *
    // 250 = 20000, from the second.
    EXPECT_EQ(group->rect.bottom, Px(100, 20, 150, 80).bottom);
    EXPECT_EQ(group->members.size(), 2u);
    EXPECT_FALSE(session->GetSelection().IsSet(0));
    // Object 1 was passed as the current one, so it stays selected though it is not the first of
    // the group.
    EXPECT_TRUE(session->GetSelection().IsSet(1));
}

TEST_F(PageSessionGroupsTest, AnObjectAndAGroupMemberNestTheGroupAndUngroupingRestoresIt)
{
    auto page = NewPage();
    page->AddObject(Box(Px(10, 10, 50, 50)));
    page->AddObject(Shape(Px(100, 20, 150, 80)));
    page->AddObject(Shape(Px(200, 20, 250, 80)));
    Group(*page, {1, 2});
    Open(*page);
    // Only one member of the group is selected, yet the group goes into the new one whole, with
    // object 2.
    SelectAll({0, 1}, 0);
    session->Groups().OnGroup();
    // Still one, because the inner group is now a member of the outer one and no longer counts at
    // the top.
    ASSERT_EQ(Working()->GetGroupCount(), 1);
    const CQVXGroupObject* outer = Working()->GetGroupAt(0);
    ASSERT_EQ(outer->members.size(), 2u);
    EXPECT_EQ(outer->members[0], Working()->GetObjectAt(0));
    EXPECT_NE(dynamic_cast<const CQVXGroupObject*>(outer->members[1]), nullptr);

    // Selecting the loose object alone is enough to name the outer group for ungrouping.
    session->SelectLayerObject(0, false);
    const int states = States();
    session->Groups().OnUngroup();
    EXPECT_EQ(States(), states + 1);
    ASSERT_EQ(Working()->GetGroupCount(), 1);
    EXPECT_EQ(Working()->FindGroupOfObject(Working()->GetObjectAt(0)), -1);
    // Ungrouping takes off one level: object 0 is in no group, given as -1, and the inner group is
    // back at the top as group 0.
    EXPECT_EQ(Working()->FindGroupOfObject(Working()->GetObjectAt(2)), 0);
    EXPECT_FALSE(session->GetSelection().Any());
}

TEST_F(PageSessionGroupsTest, GroupingFreesFixedBoxesFirstAndRefusesTooFewMembers)
{
    auto page = NewPage();
    auto fixed = Box(Px(10, 10, 50, 50));
    fixed->templateBox = std::make_unique<CQVXBox>();
    // The template box makes this box fixed; grouping has to set the flag to 1 before it can take
    // the box in.
    fixed->templateBox->movable = 0;
    page->AddObject(std::move(fixed));
    page->AddObject(Box(Px(100, 20, 150, 80)));
    page->AddObject(Shape(Px(200, 20, 250, 80)));
    page->AddObject(Shape(Px(260, 20, 300, 80)));
    Group(*page, {2, 3});
    Open(*page);

    // A group counts as one member however many of its objects are selected, so {2, 3} is as short
    // of the needed two as a single object is.
    const struct {
        const char* name;
        std::initializer_list<int> selected;
    } refused[] = {{"one object", {1}}, {"all in one group", {2, 3}}, {"one object of a group", {3}}};
    for (const auto& c : refused) {
        SelectAll(c.selected, *c.selected.begin());
        const int states = States();
        session->Groups().OnGroup();
        EXPECT_EQ(States(), states) << c.name;
        EXPECT_EQ(Working()->GetGroupCount(), 1) << c.name;
    }

    SelectAll({0, 1}, 0);
    const int states = States();
    session->Groups().OnGroup();
    // Two states: one for freeing the fixed box and one for the group.
    EXPECT_EQ(States(), states + 2);
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(0));
    EXPECT_EQ(box->templateBox->movable, 1);
    // The group of objects 2 and 3 from the set-up and the new one.
    EXPECT_EQ(Working()->GetGroupCount(), 2);
}

TEST_F(PageSessionGroupsTest, TurnsAndMirrorsCommitOnlyAChange)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 50, 50)));
    page->AddObject(Shape(Px(100, 10, 150, 50)));
    page->AddObject(Text(Px(200, 10, 250, 50)));
    auto locked = Shape(Px(300, 10, 350, 50));
    locked->locked = 1;
    page->AddObject(std::move(locked));
    for (int i = 0; i < 4; ++i)
        page->GetObjectAt(i)->angle = 30.0;
    // An unturned shape, whose angle of 0 a mirror leaves as it is.
    page->GetObjectAt(1)->angle = 0.0;
    Open(*page);

    int states = States();
    session->Edits().RotateSelection(90);
    // Nothing has been selected yet, so the turn has no target and commits nothing.
    EXPECT_EQ(States(), states);

    SelectAll({0, 1, 2, 3}, 0);
    session->ObjectCommands().OnCmdMsg(ID_QVX_MIRROR_HORIZONTAL);
    EXPECT_EQ(States(), states + 1);
    // A horizontal mirror takes the angle from 360: 30 becomes 330.
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(0)->angle, 330.0);
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(1)->angle, 0.0);
    // The locked shape (below the text, which stays on top) mirrors with the
    // rest; the text keeps its turn.
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(2)->angle, 330.0);
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(3)->angle, 30.0);
    session->ObjectCommands().OnCmdMsg(ID_QVX_MIRROR_VERTICAL);
    // A vertical mirror takes it from 180: 180 - 330 = -150, brought into the circle as 210.
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(0)->angle, 210.0);
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(2)->angle, 210.0);

    // Only the text and an unturned shape: nothing to mirror, no state.
    SelectAll({1, 3}, 3);
    // Read again, since the mirrors above have added to the history.
    states = States();
    session->ObjectCommands().OnCmdMsg(ID_QVX_MIRROR_HORIZONTAL);
    EXPECT_EQ(States(), states);
}

TEST_F(PageSessionGroupsTest, PageFlipMovesObjectsAcrossTheCentreInOneState)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 50, 50)));
    Open(*page);
    TQVXCommandUpdate update;
    ASSERT_TRUE(session->ObjectCommands().OnUpdateCommand(ID_QVX_FLIP_PAGE_HORIZONTAL, &update));
    EXPECT_TRUE(update.enabled);
    // The same update still holds true from the query before, so the false below shows that this
    // query wrote its own answer: the page has no area to flip.
    ASSERT_TRUE(session->ObjectCommands().OnUpdateCommand(ID_QVX_FLIP_AREA_HORIZONTAL, &update));
    EXPECT_FALSE(update.enabled);
    const int states = States();
    session->ObjectCommands().OnCmdMsg(ID_QVX_FLIP_PAGE_HORIZONTAL);
    EXPECT_EQ(States(), states + 1);
    // The page is 400 pixels wide, so the right edge at 50 becomes the left edge at 400 - 50 =
    // 350, or 87500 units. Only the left of this rectangle is used.
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(0)->rect.left, Px(350, 0, 0, 0).left);
    // An area the page does not have changes nothing.
    session->ObjectCommands().OnCmdMsg(40401);
    EXPECT_EQ(States(), states + 1);
}

} // namespace
