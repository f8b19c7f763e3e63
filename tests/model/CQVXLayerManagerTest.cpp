/*
 * Drives CQVXLayerManager, a page of stacked layer objects, and checks the stack order, limits,
 * groups, copying, unit changes and scaling that result. Most tests build a page through AddObject
 * or InsertObject, give each object a number as its left edge, run one page operation and read the
 * numbers back from the bottom of the stack up. Texts are kept above other objects by AddObject
 * and by restacking, so an object's index can differ from the order in which it was added. Groups
 * hold plain pointers to objects of the page and may nest. The unit and resize tests share a
 * fixture that binds a page specification before choosing a unit.
 */
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/LengthUnits.h"
#include "model/CPageWhiteBase.h"
#include "shared/CKD_LayerObject_Pict.h"
#include "shared/CKD_LayerObject_Rectangle.h"
#include "shared/CKD_LayerObject_Text.h"

#include "support/FakeModelServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Objects are told apart by the left edge of their rectangle (their tag).
std::unique_ptr<CKD_LayerObjBase> Tagged(std::unique_ptr<CKD_LayerObjBase> object, double tag)
{
    // Only the left edge tells objects apart; the 10 by 10 size just keeps the rectangle from
    // being empty.
    object->rect = CKD_RectW(tag, 0, tag + 10, 10);
    return object;
}
std::unique_ptr<CKD_LayerObjBase> Rect(double tag) { return Tagged(std::make_unique<CKD_LayerObject_Rectangle>(), tag); }
std::unique_ptr<CKD_LayerObjBase> Text(double tag) { return Tagged(std::make_unique<CKD_LayerObject_Text>(), tag); }
std::unique_ptr<CKD_LayerObjBase> Picture(double tag) { return Tagged(std::make_unique<CKD_LayerObject_Pict>(), tag); }

// Reads the stack from index 0, the bottom, to the top. An empty slot becomes -1, so a lost object
// shows up as a failed comparison instead of a crash. Tags are cut to int and must therefore be
// whole numbers.
std::vector<int> Tags(const CQVXLayerManager& page)
{
    std::vector<int> tags;
    for (int i = 0; i < page.GetObjectCount(); ++i)
        tags.push_back(page.GetObjectAt(i) ? int(page.GetObjectAt(i)->rect.left) : -1);
    return tags;
}

// The same reading for a list of pointers, such as the one CollectMembers fills. The objects are
// dereferenced, so they must still be alive.
std::vector<int> Tags(const std::vector<CKD_LayerObjBase*>& objects)
{
    std::vector<int> tags;
    for (const CKD_LayerObjBase* object : objects)
        tags.push_back(object ? int(object->rect.left) : -1);
    return tags;
}

// The order of the indices does not matter: a selection is a set, so {3, 1} and {1, 3} compare
// equal.
CKD_LayerSelection Selection(std::initializer_list<int> indices)
{
    CKD_LayerSelection selection;
    for (int i : indices)
        selection.Set(i);
    return selection;
}

// A group of the page objects at the given indices, appended to the page.
CQVXGroupObject* Group(CQVXLayerManager& page, std::initializer_list<int> indices)
{
    auto group = std::make_unique<CQVXGroupObject>();
    // The indices are resolved to pointers at once, so later restacking does not change who is in
    // the group.
    for (int i : indices)
        group->members.push_back(page.GetObjectAt(i));
    // Taken before the move, which leaves the unique_ptr empty. The page owns the group from then
    // on, so the pointer is good only while the page keeps it.
    CQVXGroupObject* raw = group.get();
    page.AddGroup(std::move(group));
    return raw;
}

// The services are set up before a test body runs and outlive the pages that are local to it.
class LayerManagerTest : public ::testing::Test {
protected:
    CFakeModelServices services;
};

// Two separate limits apply: 100 pictures and 255 objects in total. A refused object is reported
// as index -1 and leaves the count alone.
TEST_F(LayerManagerTest, RefusesObjectsBeyondTheLimitsButTakesATextAtTheirPictureLimit)
{
    CQVXLayerManager page;
    for (int i = 0; i < 100; ++i)
        ASSERT_GE(page.AddObject(Picture(i)), 0);
    EXPECT_EQ(page.AddObject(Picture(100)), -1);
    EXPECT_EQ(page.GetPictureCountEx(true), 100);
    // A text does not count as a picture, so it still goes in, on top of pictures 0 to 99 at index
    // 100.
    EXPECT_EQ(page.AddObject(Text(100)), 100);
    // The assertion also ends the loop: if an add were refused, the count would stop growing and
    // the loop would never finish.
    while (page.GetObjectCount() < 255)
        ASSERT_GE(page.AddObject(Rect(0)), 0);
    // At 255 objects the kind no longer matters, and inserting at a given index is refused just as
    // appending is.
    EXPECT_EQ(page.AddObject(Text(1)), -1);
    EXPECT_EQ(page.InsertObject(0, Rect(1)), -1);
    EXPECT_EQ(page.AddObject(nullptr), -1);
    EXPECT_EQ(page.GetObjectCount(), 255);
}

// AddObject returns the index where the object landed, which need not be the top of the stack.
TEST_F(LayerManagerTest, TextsStayAboveAndOtherObjectsGoJustAboveTheTopmostNonText)
{
    CQVXLayerManager page;
    EXPECT_EQ(page.AddObject(Picture(0)), 0);
    EXPECT_EQ(page.AddObject(Text(1)), 1);
    // Rectangle 2 goes directly above picture 0, the topmost object that is not a text. It takes
    // index 1 and pushes text 1 up to index 2.
    EXPECT_EQ(page.AddObject(Rect(2)), 1);
    EXPECT_EQ(page.AddObject(Text(3)), 3);
    EXPECT_EQ(Tags(page), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(page.GetObjectAt(1)->owner, &page);

    CQVXLayerManager texts;
    texts.AddObject(Text(0));
    texts.AddObject(Text(1));
    // With nothing but texts on the page there is no object to go above, so the rectangle goes to
    // the very bottom.
    EXPECT_EQ(texts.AddObject(Rect(2)), 0);
    CQVXLayerManager empty;
    EXPECT_EQ(empty.AddObject(Rect(0)), 0);
}

TEST_F(LayerManagerTest, SelectedObjectsAreListedAndTakenOutInIndexOrder)
{
    CQVXLayerManager page;
    for (int i = 0; i < 4; ++i)
        page.AddObject(Rect(i));
    std::vector<TQVXLayerObjWithIndex> list;
    // The page has indices 0 to 3, so 200 matches nothing. The returned selection holds just the
    // indices that were found, and the list is in ascending order although 3 was set first.
    const CKD_LayerSelection found = page.GetSelectedObjects(Selection({3, 1, 200}), list);
    EXPECT_EQ(found, Selection({1, 3}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].index, 1);
    EXPECT_EQ(list[1].object, page.GetObjectAt(3));

    std::vector<CQVXLayerManager::TQVXRemovedObject> removed;
    page.RemoveSelectedObjects(Selection({0, 2}), removed);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].index, 0);
    // The index recorded is the one from before the call. Once object 0 is out, object 2 sits at
    // index 1, yet it is reported as 2, which is what putting it back needs.
    EXPECT_EQ(removed[1].index, 2);
    EXPECT_EQ(int(removed[1].object->rect.left), 2);
    EXPECT_EQ(Tags(page), (std::vector<int>{1, 3}));
}

// One row of the table below. The selected list only refers to its numbers and does not own them,
// so rows have to be written in place as they are there. Its first entry also serves as the
// current object, so it must not be empty.
struct ZOrderCase {
    const char* name;
    std::initializer_list<int> selected;
    int kind;
    std::vector<int> stack;
    CKD_LayerSelection selectionAfter;
};

// Covers the four moves and an unknown one. Selecting one member of a group moves and then selects
// the whole group, and texts and other objects are stacked separately.
TEST_F(LayerManagerTest, ZOrderMovesGroupsWholeKeepsTextsAboveAndKeepsRelativeOrder)
{
    // Rectangles 0, 1, 2, 5, 6 under texts 3 and 4 (indices 5 and 6);
    // rectangles 5 and 6 (indices 3 and 4) are grouped.
    const ZOrderCase cases[] = {
        {"forward", {1}, QVXZORDER_FORWARD, {0, 2, 1, 5, 6, 3, 4}, Selection({2})},
        {"forward stops below the texts", {4}, QVXZORDER_FORWARD, {0, 1, 2, 5, 6, 3, 4}, Selection({3, 4})},
        {"backward at the bottom", {0}, QVXZORDER_BACKWARD, {0, 1, 2, 5, 6, 3, 4}, Selection({0})},
        {"backward", {2}, QVXZORDER_BACKWARD, {0, 2, 1, 5, 6, 3, 4}, Selection({1})},
        {"front keeps order", {0, 1}, QVXZORDER_FRONT, {2, 5, 6, 0, 1, 3, 4}, Selection({3, 4})},
        {"front with a text", {0, 5}, QVXZORDER_FRONT, {1, 2, 5, 6, 0, 4, 3}, Selection({4, 6})},
        {"text to back", {6}, QVXZORDER_BACK, {0, 1, 2, 5, 6, 4, 3}, Selection({5})},
        {"group member to front", {3}, QVXZORDER_FRONT, {0, 1, 2, 5, 6, 3, 4}, Selection({3, 4})},
        {"group member to back", {4}, QVXZORDER_BACK, {5, 6, 0, 1, 2, 3, 4}, Selection({0, 1})},
        {"unknown kind", {1}, 9, {0, 1, 2, 5, 6, 3, 4}, Selection({1})},
    };
    // Each case starts from a new page, because ChangeZOrder changes both the stack and the
    // selection passed to it.
    for (const auto& c : cases) {
        CQVXLayerManager page;
        for (int tag : {0, 1, 2, 5, 6})
            page.AddObject(Rect(tag));
        page.AddObject(Text(3));
        page.AddObject(Text(4));
        Group(page, {3, 4});
        CKD_LayerSelection selection = Selection(c.selected);
        int current = *c.selected.begin();
        // Example, front with a text: indices 0 and 5 are rectangle 0 and text 3. The rectangle
        // rises to index 4, the highest place below the texts, and the text rises to index 6, so
        // the selection becomes {4, 6}.
        page.ChangeZOrder(&current, &selection, c.kind);
        EXPECT_EQ(Tags(page), c.stack) << c.name;
        EXPECT_EQ(selection, c.selectionAfter) << c.name;
        // The current index has to follow its object; if it kept its old value it could point at
        // an object that is no longer selected.
        EXPECT_TRUE(selection.IsSet(current)) << c.name;
    }
}

// Group 0 has a single member, while group 1 has one direct member and one inside a nested group,
// which makes two when flattened.
TEST_F(LayerManagerTest, GroupLookupNeedsTwoFlattenedMembers)
{
    CQVXLayerManager page;
    for (int i = 0; i < 3; ++i)
        page.AddObject(Rect(i));
    Group(page, {0});
    CQVXGroupObject* outer = Group(page, {1});
    auto nested = std::make_unique<CQVXGroupObject>();
    nested->members.push_back(page.GetObjectAt(2));
    // The member list holds plain pointers, so release is needed; otherwise the unique_ptr would
    // delete the nested group while the outer one still points to it.
    outer->members.push_back(nested.release());

    // Object 0 is in a group, but a group of one does not count, so the answer is the same as for
    // an ungrouped object.
    EXPECT_EQ(page.FindGroupOfObject(page.GetObjectAt(0)), -1);
    EXPECT_EQ(page.FindGroupOfObject(page.GetObjectAt(1)), 1);
    // An object inside the nested group is reported under the index of the outer group, the one
    // the page lists.
    EXPECT_EQ(page.FindGroupOfObject(page.GetObjectAt(2)), 1);
    EXPECT_EQ(page.FindGroupOfObject(nullptr), -1);

    // The group is handed to the caller and the remaining one is still on the page. An index past
    // the end gives an empty pointer.
    std::unique_ptr<CQVXGroupObject> taken = page.RemoveGroupAt(0);
    ASSERT_TRUE(taken);
    EXPECT_EQ(page.GetGroupCount(), 1);
    EXPECT_FALSE(page.RemoveGroupAt(5));
}

TEST_F(LayerManagerTest, ReplacingAnObjectReplacesItInNestedGroupsToo)
{
    CQVXLayerManager page;
    page.AddObject(Rect(0));
    page.AddObject(Rect(1));
    CQVXGroupObject* outer = Group(page, {0});
    auto nested = std::make_unique<CQVXGroupObject>();
    nested->members.push_back(page.GetObjectAt(1));
    CQVXGroupObject* inner = nested.get();
    outer->members.push_back(nested.release());

    page.ReplaceObjectAt(1, Rect(7));
    EXPECT_EQ(Tags(page), (std::vector<int>{0, 7}));
    // The group must now point to the new object; the old pointer would name an object that is no
    // longer on the page.
    EXPECT_EQ(inner->members[0], page.GetObjectAt(1));
    EXPECT_EQ(page.GetObjectAt(1)->owner, &page);
}

TEST_F(LayerManagerTest, CopyIsIndependentAndKeepsGroupsOnTheSameObjectsAfterRestacking)
{
    CPageWhiteBase base;
    base.dpi = 300;
    CQVXLayerManager source;
    source.SetPageSpec(&base);
    // Stored pages may hold a text below other objects; the copy re-stacks it.
    source.InsertObject(0, Text(0));
    // InsertObject keeps the index it is given, unlike AddObject, so text 0 really stays at the
    // bottom of the source.
    source.InsertObject(1, Rect(1));
    source.InsertObject(2, Rect(2));
    CQVXGroupObject* group = Group(source, {0, 2});
    group->rect = CKD_RectW(1, 2, 3, 4);
    group->pickedMembers = {2};
    auto nested = std::make_unique<CQVXGroupObject>();
    nested->members.push_back(source.GetObjectAt(1));
    // The group now holds text 0 and rectangle 2 directly and rectangle 1 through the nested
    // group, which flattens to 0, 2, 1.
    group->members.push_back(nested.release());
    TQVXGuideLineSet guides;
    guides.lines.push_back({1, 500});
    source.SetGuideLines(&guides);
    source.layout.pageText = "page";
    source.board.path = "board.jpg";
    source.status.modified = 1;
    source.rendering.isCopy = 1;

    CQVXLayerManager copy;
    copy.CopyFrom(source, 1);
    EXPECT_EQ(Tags(copy), (std::vector<int>{1, 2, 0}));
    ASSERT_EQ(copy.GetGroupCount(), 1);
    const CQVXGroupObject* copied = copy.GetGroupAt(0);
    std::vector<CKD_LayerObjBase*> members;
    copied->CollectMembers(members);
    // The copy's stack is 1, 2, 0, but the group keeps its own member order. Had members been
    // carried over by index, they would now name the wrong objects.
    EXPECT_EQ(Tags(members), (std::vector<int>{0, 2, 1}));
    for (CKD_LayerObjBase* member : members)
        EXPECT_EQ(member->owner, &copy);
    EXPECT_EQ(copied->rect, CKD_RectW(1, 2, 3, 4));
    EXPECT_EQ(copied->pickedMembers, std::vector<DWORD>{2});
    // Member 2 is the nested group, which must be duplicated too, or both pages would share it.
    EXPECT_NE(copied->members[2], group->members[2]);

    ASSERT_TRUE(copy.GetGuideLines());
    EXPECT_NE(copy.GetGuideLines(), source.GetGuideLines());
    EXPECT_EQ(*copy.GetGuideLines(), guides);
    // The specification is shared by address, not duplicated, so it must outlive both pages. The
    // guide lines above are a separate object with equal content.
    EXPECT_EQ(copy.GetPageSpec(), &base);
    EXPECT_EQ(copy.GetUnit(), QVXUNIT_INTERNAL);
    EXPECT_EQ(copy.layout.pageText, "page");
    EXPECT_EQ(copy.board.path, "board.jpg");
    EXPECT_EQ(copy.status.modified, 1);
    // The copy flag is set on the source to show that it is not carried over, unlike the modified
    // status.
    EXPECT_EQ(copy.rendering.isCopy, 0);

    // Changing or emptying the source leaves the copy as it was.
    source.GetObjectAt(0)->rect.left = 99;
    source.RemoveAll();
    EXPECT_EQ(Tags(copy), (std::vector<int>{1, 2, 0}));
    members.clear();
    copy.GetGroupAt(0)->CollectMembers(members);
    EXPECT_EQ(members.size(), 3u);
}

TEST_F(LayerManagerTest, RemoveAllReturnsThePageToUnbound)
{
    CPageWhiteBase base;
    base.fillAreas.push_back(CKD_RectW(0, 0, 10, 10));
    CQVXLayerManager page;
    page.SetPageSpec(&base);
    page.AddObject(Rect(0));
    page.AddObject(Rect(1));
    CQVXGroupObject* group = Group(page, {0, 1});
    // An empty nested group makes RemoveAll deal with a group that has no objects of its own.
    group->members.push_back(new CQVXGroupObject());
    TQVXGuideLineSet guides;
    page.SetGuideLines(&guides);
    page.internalSize.width = 5;

    page.RemoveAll();
    EXPECT_EQ(page.GetObjectCount(), 0);
    EXPECT_EQ(page.GetGroupCount(), 0);
    EXPECT_EQ(page.GetGuideLines(), nullptr);
    EXPECT_EQ(page.GetPageSpec(), nullptr);
    // Without a specification the page has no unit, the same state as a page that was just
    // constructed.
    EXPECT_EQ(page.GetUnit(), QVXUNIT_NONE);
    EXPECT_EQ(page.internalSize.width, 0);
}

TEST_F(LayerManagerTest, BindingBuildsWhiteFillAreas)
{
    CPageWhiteBase base;
    base.fillAreas = {CKD_RectW(0, 0, 100, 50), CKD_RectW(0, 50, 100, 100)};
    CQVXLayerManager page;
    EXPECT_EQ(page.GetUnit(), QVXUNIT_NONE);
    page.SetPageSpec(&base);
    EXPECT_EQ(page.GetUnit(), QVXUNIT_INTERNAL);
    // Binding gives one white entry for each of the two fill areas of the specification.
    EXPECT_EQ(page.fillAreas.colors, (std::vector<COLORREF>{0xFFFFFF, 0xFFFFFF}));
    EXPECT_EQ(page.fillAreas.rects, base.fillAreas);
    EXPECT_TRUE(page.SetAllFillAreaColors(0x123456));
    EXPECT_EQ(page.fillAreas.colors, (std::vector<COLORREF>{0x123456, 0x123456}));
    // Emptying the list first shows that the reset takes the number of colors from the fill areas,
    // not from the old color list.
    page.fillAreas.colors.clear();
    page.ResetFillAreaColors();
    EXPECT_EQ(page.fillAreas.colors, (std::vector<COLORREF>{0xFFFFFF, 0xFFFFFF}));

    CPageWhiteBase bare;
    CQVXLayerManager plain;
    plain.SetPageSpec(&bare);
    // A page without fill areas has nothing to color, and that still counts as success.
    EXPECT_TRUE(plain.SetAllFillAreaColors(0));
}

// An A4 page at 300 dpi with one fill area, bound and switched to millimetres.
class PageUnitTest : public LayerManagerTest {
protected:
    // The order matters: a page has no unit until it is bound, so the specification comes before
    // SetUnit. Sizes are in thousandths of a millimetre, so 210000 is 210 mm.
    PageUnitTest()
    {
        base.dpi = 300;
        base.pageWidth = 210000;
        base.pageHeight = 297000;
        base.fillAreas.push_back(CKD_RectW(0, 0, 105000, 297000));
        page.SetPageSpec(&base);
        page.internalSize.width = base.pageWidth;
        page.internalSize.height = base.pageHeight;
        page.SetUnit(QVXUNIT_MILLIMETER, -1);
        auto shape = std::make_unique<CKD_LayerObject_Rectangle>();
        // Added after the switch to millimetres, so these numbers are already in that unit. The
        // left edge at 25400 is 25.4 mm, one inch, which makes the expected pixel values round.
        shape->rect = CKD_RectW(25400, 0, 50800, 12700);
        page.AddObject(std::move(shape));
    }

    // Declared before the page, which keeps a pointer to it, so that it is destroyed after the
    // page.
    CPageWhiteBase base;
    CQVXLayerManager page;
};

TEST_F(PageUnitTest, SwitchingUnitsScalesThePageAndItsObjectsAndComesBack)
{
    EXPECT_DOUBLE_EQ(page.GetPageWidth(), 210000);
    page.SetUnit(QVXUNIT_PIXEL, -1);
    EXPECT_EQ(page.GetUnit(), QVXUNIT_PIXEL);
    // 210 mm / 25.4 x 300 is about 2480.3 pixels, stored in thousandths as about 2480315. The
    // shape's left edge, one inch, becomes 300 pixels or 300000.
    EXPECT_NEAR(page.GetPageWidth(), 210000 * 0.001 / 25.4 * 300 / 0.001, 1e-6);
    EXPECT_NEAR(page.GetObjectAt(0)->rect.left, 300000, 1e-6);
    EXPECT_NEAR(page.fillAreas.rects[0].right, 105000 * 0.001 / 25.4 * 300 / 0.001, 1e-6);

    // The same unit again changes nothing without a dpi, and follows a new one.
    page.SetUnit(QVXUNIT_PIXEL, -1);
    EXPECT_NEAR(page.GetObjectAt(0)->rect.left, 300000, 1e-6);
    page.SetUnit(QVXUNIT_PIXEL, 600);
    EXPECT_NEAR(page.GetObjectAt(0)->rect.left, 600000, 1e-6);
    EXPECT_NEAR(page.fillAreas.rects[0].right, 105000 * 0.001 / 25.4 * 600 / 0.001, 1e-6);

    // The way back has to use the 600 dpi set last: 600 pixels at 600 dpi are one inch, 25400.
    // Using 300 dpi would give 50800.
    page.SetUnit(QVXUNIT_MILLIMETER, -1);
    EXPECT_NEAR(page.GetPageWidth(), 210000, 1e-6);
    EXPECT_NEAR(page.GetPageHeight(), 297000, 1e-6);
    EXPECT_NEAR(page.GetObjectAt(0)->rect.left, 25400, 1e-6);
    EXPECT_NEAR(page.fillAreas.rects[0].right, 105000, 1e-6);

    page.SetUnit(QVXUNIT_PERCENT, -1);
    // In this unit the width is divided by 25.4, which gives about 8267.7.
    EXPECT_NEAR(page.GetPageWidth(), 210000 / 25.4, 1e-6);
}

TEST_F(PageUnitTest, ResizingDependsOnTheWidthOnly)
{
    // The width is unchanged, so the differing height of 1000 is ignored and nothing is scaled.
    page.ResizePage(210000, 1000, true, -1);
    EXPECT_DOUBLE_EQ(page.GetPageHeight(), 297000);
    EXPECT_EQ(page.GetObjectAt(0)->rect, CKD_RectW(25400, 0, 50800, 12700));

    // 420000 / 210000 gives a factor of 2, applied to objects and fill areas in both directions.
    page.ResizePage(420000, 594000, true, -1);
    EXPECT_DOUBLE_EQ(page.GetPageHeight(), 594000);
    EXPECT_EQ(page.GetObjectAt(0)->rect, CKD_RectW(50800, 0, 101600, 25400));
    EXPECT_NEAR(page.fillAreas.rects[0].right, 210000, 1e-6);
}

TEST_F(PageUnitTest, FittingCentresTheContentInTheDirectionWithRoom)
{
    page.GetObjectAt(0)->rect = CKD_RectW(0, 0, 100, 100);
    // The content fits at scale 1 because the height allows no more. That leaves 100 of width,
    // half of which goes on the left: 0 becomes 50.
    page.FitObjectsToRect(CKD_RectW(0, 0, 100, 100), CKD_RectW(0, 0, 200, 100), 300);
    EXPECT_EQ(page.GetObjectAt(0)->rect, CKD_RectW(50, 0, 150, 100));

    page.GetObjectAt(0)->rect = CKD_RectW(10, 10, 20, 20);
    // The width allows 50 / 100 and the height 100 / 50, and the smaller factor wins. Positions
    // count from the corner of the first rectangle, so the object at (10, 10) starts at the left
    // edge of the target.
    page.FitObjectsToRect(CKD_RectW(10, 10, 110, 60), CKD_RectW(0, 0, 50, 100), 300);
    // Scale 0.5, moved down by 50 / 2 x (2 - 0.5).
    EXPECT_EQ(page.GetObjectAt(0)->rect, CKD_RectW(0, 37.5, 5, 42.5));
}

} // namespace
