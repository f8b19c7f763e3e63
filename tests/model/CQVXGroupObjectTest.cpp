/*
 * Checks groups that hold page objects and further groups: collecting members, bounds, copying,
 * moving, resizing, turning, unit conversion and deletion. Member lists are raw pointers with two
 * kinds of ownership. On a page the leaf objects belong to the layer manager while a nested group
 * belongs to its parent; in a clipboard group the leaf copies belong to the group as well. Which
 * delete call is right follows from that, so the tests cover both.
 */
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "shared/CKD_LayerObject_Rectangle.h"
#include "shared/CKD_RectTrackerBase.h"

#include "support/FakeModelServices.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CKD_LayerObjBase> Shape(const CKD_RectW& rect)
{
    auto shape = std::make_unique<CKD_LayerObject_Rectangle>();
    shape->rect = rect;
    return shape;
}

std::unique_ptr<CQVX_LayerObject_Box> Box(const CKD_RectW& rect, int lockValue = 0, int description = 0)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = rect;
    box->lockValue = lockValue;
    box->description = description;
    return box;
}

// A group owning a nested group; the leaf objects live in `page`.
class GroupTest : public ::testing::Test {
protected:
    // The page becomes the owner, so the returned pointer stays good for as long as the page keeps
    // the object, and member lists may hold it.
    CKD_LayerObjBase* Add(std::unique_ptr<CKD_LayerObjBase> object)
    {
        CKD_LayerObjBase* raw = object.get();
        page.AddObject(std::move(object));
        return raw;
    }

    // The member list holds raw pointers, so release() hands the nested group over to its parent;
    // the returned pointer is for access and must not be deleted.
    CQVXGroupObject* Nest(CQVXGroupObject& parent)
    {
        auto nested = std::make_unique<CQVXGroupObject>();
        CQVXGroupObject* raw = nested.get();
        parent.members.push_back(nested.release());
        return raw;
    }

    // Destruction runs in reverse order: the group goes first, while its leaf objects still exist
    // in the page, and the services outlive both.
    CFakeModelServices services;
    CQVXLayerManager page;
    CQVXGroupObject group;
};

TEST_F(GroupTest, CollectsNestedMembersWhereTheNestedGroupStood)
{
    CKD_LayerObjBase* a = Add(Shape({0, 0, 1, 1}));
    group.members.push_back(a);
    CQVXGroupObject* nested = Nest(group);
    group.members.push_back(nullptr);
    CKD_LayerObjBase* b = Add(Shape({1, 0, 2, 1}));
    group.members.push_back(b);
    CKD_LayerObjBase* inner[3];
    // The nested group is filled after b joined the outer list, yet its three objects come out
    // between a and b. The null entry is skipped, giving 1 + 3 + 1 = 5.
    for (int i = 0; i < 3; ++i) {
        inner[i] = Add(Shape({2.0 + i, 0, 3.0 + i, 1}));
        nested->members.push_back(inner[i]);
    }

    std::vector<CKD_LayerObjBase*> out;
    EXPECT_EQ(group.CollectMembers(out), 5);
    EXPECT_EQ(out, (std::vector<CKD_LayerObjBase*>{a, inner[0], inner[1], inner[2], b}));
}

TEST_F(GroupTest, BoundsLeaveLockedMembersOut)
{
    // Lock values 1 and 2 and the description flag each take a box out, also inside a nested
    // group. With nothing left the bounds are a default rectangle.
    group.members.push_back(Add(Box({0, 0, 10, 10}, 1)));
    group.members.push_back(Add(Box({50, 50, 60, 60}, 0, 1)));
    CQVXGroupObject* nested = Nest(group);
    nested->members.push_back(Add(Box({-5, -5, 0, 0}, 2)));
    EXPECT_EQ(group.GetUnlockedBounds(), CKD_RectW());

    // Template editing unlocks description objects.
    services.templateEditing = true;
    EXPECT_EQ(group.GetUnlockedBounds(), CKD_RectW(50, 50, 60, 60));

    nested->members.push_back(Add(Shape({20, 70, 30, 80})));
    // Left 20 and bottom 80 come from the nested shape, top 50 and right 60 from the unlocked box.
    EXPECT_EQ(group.GetUnlockedBounds(), CKD_RectW(20, 50, 60, 80));
}

TEST_F(GroupTest, BoundsTakeLinesByTheirEndPointsAndHonourEveryLockFlag)
{
    auto line = std::make_unique<CQVX_LayerObject_Line>();
    // The line runs from y 50 to y 20, so the bounds have to put the end points in order.
    line->beginX = 10;
    line->beginY = 50;
    line->endX = 30;
    line->endY = 20;
    CQVX_LayerObject_Line* drawn = line.get();
    group.members.push_back(Add(std::move(line)));
    EXPECT_EQ(group.GetUnlockedBounds(), CKD_RectW(10, 20, 30, 50));

    // Each of the next three objects would widen the bounds to (0, 0, 100, 100) if it counted.
    auto text = std::make_unique<CQVX_LayerObject_Text>();
    text->rect = {0, 0, 100, 100};
    text->locked = 1;
    group.members.push_back(Add(std::move(text)));
    auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
    rectangle->rect = {0, 0, 100, 100};
    rectangle->locked = 1;
    group.members.push_back(Add(std::move(rectangle)));
    auto explanation = std::make_unique<CQVX_LayerObject_Text>();
    explanation->rect = {0, 0, 100, 100};
    explanation->description = 1;
    group.members.push_back(Add(std::move(explanation)));
    EXPECT_EQ(group.GetUnlockedBounds(), CKD_RectW(10, 20, 30, 50));

    drawn->locked = 1;
    EXPECT_EQ(group.GetUnlockedBounds(), CKD_RectW());
}

TEST_F(GroupTest, CloneCopiesFrameAndAngleButNoMembers)
{
    group.rect = {1, 2, 3, 4};
    group.angle = 30;
    group.members.push_back(Add(Shape({0, 0, 1, 1})));
    group.pickedMembers = {0};
    // The members are raw pointers to objects of the page, so the copy starts with empty lists
    // instead of sharing them.
    auto clone = group.Clone(1);
    auto* copy = dynamic_cast<CQVXGroupObject*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->typeCode, LAYEROBJ_GROUP);
    EXPECT_EQ(copy->rect, group.rect);
    EXPECT_EQ(copy->angle, 30);
    EXPECT_TRUE(copy->members.empty());
    EXPECT_TRUE(copy->pickedMembers.empty());
    EXPECT_FALSE(copy->IsPicture());
}

TEST_F(GroupTest, OffsetMovesTheFramesButNotTheMembers)
{
    CKD_LayerObjBase* member = Add(Shape({0, 0, 10, 10}));
    group.rect = {0, 0, 10, 10};
    CQVXGroupObject* nested = Nest(group);
    nested->rect = {1, 1, 2, 2};
    nested->members.push_back(member);
    // The leaf object is not moved along, so a caller that shifts a group has to shift its leaf
    // objects separately.
    group.Offset({5, -5});
    EXPECT_EQ(group.rect, CKD_RectW(5, -5, 15, 5));
    EXPECT_EQ(nested->rect, CKD_RectW(6, -4, 7, -3));
    EXPECT_EQ(member->rect, CKD_RectW(0, 0, 10, 10));
}

TEST_F(GroupTest, ResizeMapsNestedFramesIntoTheNewRectangle)
{
    CQVXGroupObject* nested = Nest(group);
    nested->rect = {10, 10, 30, 30};
    CQVXGroupObject* innermost = Nest(*nested);
    innermost->rect = {0, 0, 10, 10};

    // A factor not above 0 keeps the frames.
    group.Resize(0, 2, {0, 0, 100, 100}, {0, 0, 200, 100});
    EXPECT_EQ(nested->rect, CKD_RectW(10, 10, 30, 30));

    group.Resize(1, 2, {0, 0, 100, 100}, {0, 0, 200, 100});
    // The rectangles set the mapping: width 100 to 200 doubles x and an unchanged height keeps y,
    // although the factors passed are 1 and 2. The innermost frame is mapped from the same outer
    // rectangle, not relative to its parent.
    EXPECT_EQ(nested->rect, CKD_RectW(20, 10, 60, 30));
    EXPECT_EQ(innermost->rect, CKD_RectW(0, 0, 20, 10));

    // A frame without extent has nothing to map from.
    group.Resize(1, 1, {5, 5, 5, 5}, {0, 0, 10, 10});
    EXPECT_EQ(nested->rect, CKD_RectW(20, 10, 60, 30));
}

TEST_F(GroupTest, NestedFramesTurnAboutTheCentreOnlyWithATracker)
{
    CQVXGroupObject* nested = Nest(group);
    nested->rect = {0, 0, 10, 10};
    CKD_RectTrackerBase tracker;

    group.RotateSubgroups(90, {0, 0, 100, 100}, nullptr);
    EXPECT_EQ(nested->rect, CKD_RectW(0, 0, 10, 10));

    group.RotateSubgroups(90, {0, 0, 100, 100}, &tracker);
    // The frame's centre (5, 5) lies (-45, -45) from the centre (50, 50); a quarter turn makes
    // that (45, -45), so the new centre is (95, 5) and left is 90. The size stays.
    EXPECT_NEAR(nested->rect.left, 90, 1e-6);
    EXPECT_NEAR(nested->rect.top, 0, 1e-6);
    EXPECT_NEAR(nested->rect.Width(), 10, 1e-9);
    group.RotateSubgroups(300, {0, 0, 100, 100}, &tracker);
    // Angles add up without wrapping at 360: 90 + 300. The call without a tracker added nothing.
    EXPECT_DOUBLE_EQ(nested->angle, 390);
}

TEST_F(GroupTest, ReplaceMemberReachesEveryNestedOccurrence)
{
    CKD_LayerObjBase* old = Add(Shape({0, 0, 1, 1}));
    CKD_LayerObjBase* replacement = Add(Shape({1, 1, 2, 2}));
    group.members.push_back(old);
    CQVXGroupObject* nested = Nest(group);
    nested->members.push_back(Add(Shape({3, 3, 4, 4})));
    nested->members.push_back(old);
    group.ReplaceMember(old, replacement);
    EXPECT_EQ(group.members[0], replacement);
    EXPECT_EQ(nested->members[1], replacement);
}

TEST_F(GroupTest, ConvertsMembersAndFramesBetweenUnits)
{
    CKD_LayerObjBase* member = Add(Shape({0, 0, 25.4, 25.4}));
    group.rect = {0, 0, 25.4, 50.8};
    CQVXGroupObject* nested = Nest(group);
    nested->members.push_back(member);
    auto line = std::make_unique<CQVX_LayerObject_Line>();
    line->endX = 25.4;
    line->width = 25;
    CQVX_LayerObject_Line* drawn = line.get();
    group.members.push_back(Add(std::move(line)));
    // At 300 dpi 25.4 mm are 300 pixels. The call on the outer group also reaches the member of
    // the nested group.
    group.ConvertUnits(QVXUNIT_MILLIMETER, QVXUNIT_PIXEL, 300);
    EXPECT_DOUBLE_EQ(drawn->endX, 300);
    EXPECT_EQ(drawn->width, 295); // 295.27 truncated
    EXPECT_DOUBLE_EQ(member->rect.right, 300);
    EXPECT_DOUBLE_EQ(member->rect.bottom, 300);
    EXPECT_DOUBLE_EQ(group.rect.bottom, 600);
}

TEST_F(GroupTest, PixelCopiesBelongToTheClipboardGroupAndLeaveTheSourceAlone)
{
    auto box = Box({0, 0, 25.4, 25.4});
    box->templateBox = std::make_unique<CQVXBox>();
    CKD_LayerObjBase* fixedBox = Add(std::move(box));
    group.members.push_back(fixedBox);
    CQVXGroupObject* nested = Nest(group);
    nested->rect = {0, 0, 2.54, 2.54};
    nested->members.push_back(Add(Shape({0, 0, 2.54, 2.54})));
    auto line = std::make_unique<CQVX_LayerObject_Line>();
    line->endX = 2.54;
    line->width = 25;
    CKD_LayerObjBase* drawn = Add(std::move(line));
    nested->members.push_back(drawn);

    // This group owns its leaf copies, unlike a group of the page, so it needs DeleteWithMembers
    // at the end; deleting the groups alone would leak them.
    auto clipboard = std::make_unique<CQVXGroupObject>();
    group.CopyMembersToPixelUnit(clipboard.get(), QVXUNIT_MILLIMETER, 300);
    ASSERT_EQ(clipboard->members.size(), 2u);
    auto* copiedBox = dynamic_cast<CQVX_LayerObject_Box*>(clipboard->members[0]);
    ASSERT_TRUE(copiedBox);
    EXPECT_NE(copiedBox, fixedBox);
    EXPECT_DOUBLE_EQ(copiedBox->rect.right, 300);
    EXPECT_EQ(copiedBox->templateBox->movable, 1);
    EXPECT_EQ(static_cast<CQVX_LayerObject_Box*>(fixedBox)->templateBox->movable, 0);
    EXPECT_DOUBLE_EQ(fixedBox->rect.right, 25.4);
    auto* copiedNested = dynamic_cast<CQVXGroupObject*>(clipboard->members[1]);
    // A nested group is copied as a group with its own frame, 2.54 mm giving 30 pixels, rather
    // than flattened into the outer list.
    ASSERT_TRUE(copiedNested);
    EXPECT_DOUBLE_EQ(copiedNested->rect.right, 30);
    ASSERT_EQ(copiedNested->members.size(), 2u);
    EXPECT_DOUBLE_EQ(copiedNested->members[0]->rect.right, 30);
    auto* copiedLine = dynamic_cast<CQVX_LayerObject_Line*>(copiedNested->members[1]);
    ASSERT_TRUE(copiedLine);
    EXPECT_NE(copiedLine, drawn);
    EXPECT_DOUBLE_EQ(copiedLine->endX, 30);
    EXPECT_EQ(copiedLine->width, 295);
    EXPECT_EQ(static_cast<CQVX_LayerObject_Line*>(drawn)->width, 25);

    // The copies go with the clipboard group; the sanitizer sees any leak.
    CQVXGroupObject::DeleteWithMembers(std::move(clipboard));
}

TEST_F(GroupTest, DeletingPageGroupsKeepsThePageObjects)
{
    page.AddObject(Shape({0, 0, 1, 1}));
    page.AddObject(Shape({1, 1, 2, 2}));
    auto pageGroup = std::make_unique<CQVXGroupObject>();
    pageGroup->members.push_back(page.GetObjectAt(0));
    auto nested = std::make_unique<CQVXGroupObject>();
    nested->members.push_back(page.GetObjectAt(1));
    pageGroup->members.push_back(nested.release());
    page.AddGroup(std::move(pageGroup));

    // RemoveGroupAt hands the group over and DeleteGroupsOnly frees it with its nested group. The
    // page still owns the leaf objects; freeing them here would leave dangling pointers in it.
    CQVXGroupObject::DeleteGroupsOnly(page.RemoveGroupAt(0));
    EXPECT_EQ(page.GetObjectCount(), 2);
    EXPECT_EQ(page.GetObjectAt(1)->rect, CKD_RectW(1, 1, 2, 2));
}

} // namespace
