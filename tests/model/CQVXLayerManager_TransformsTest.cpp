/*
 * Drives the selection transforms of a page (rotating, moving with a drop, and resizing) through a
 * layer manager held in a fixture, and checks the objects left on the page afterwards. A move does
 * more than shift frames: the drop point and the boxes' slots decide whether boxes merge, exchange
 * images, give up an image to a new box, or stay put. Most tests fill the page, keep raw pointers
 * to the objects they added, run one transform and then read rects, angles, paths and indices.
 * Indices can shift when boxes merge away or are inserted below texts, so the expected index after
 * a move may differ from the one that was selected. Table-driven tests mostly empty the page at
 * the start of each case, because the fixture is new per test and not per loop pass.
 */
#include "model/CQVXLayerManager.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/PhotoFollowingMove.h"
#include "shared/NumericUtils.h"

#include "foundation/PlaneGeometry.h"

#include "support/FakeModelServices.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace {

// Builds a selection from page indices, so the objects must be added first and in the order the
// indices assume.
CKD_LayerSelection Select(std::initializer_list<int> indices)
{
    CKD_LayerSelection selection;
    for (int index : indices)
        selection.Set(index);
    return selection;
}

// Makes a plain rectangle that is not yet on a page. The caller owns it until it is moved into
// AddObject, so flags such as locked are set before that.
std::unique_ptr<CQVX_LayerObject_Rectangle> LayerManagerTransformsShape(CKD_RectW rect)
{
    auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
    shape->rect = rect;
    return shape;
}

// Shared page, fake services and two photos of different shape, one 40 by 30 and one 30 by 40, so
// that a natural image rect reveals which photo a box holds.
class SelectionTransforms : public ::testing::Test {
protected:
    void SetUp() override
    {
        photo = FixturePath("photos/wide.jpg");
        other = FixturePath("photos/tall.jpg");
        // The ASSERT forms stop the setup when a photo cannot be written, and the test body is
        // then not run.
        ASSERT_TRUE(WriteTestJpeg(photo, 40, 30));
        ASSERT_TRUE(WriteTestJpeg(other, 30, 40));
    }

    // An image box of the page; `slot` 0 fixed, 1 free, 2 fixed autofit, 3 free
    // autofit, -1 none.
    CQVX_LayerObject_Box* AddBox(CKD_RectW rect, const QString& path, int slot)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = rect;
        // As the page-data readers make boxes: photos cover the frame.
        box->drawMode = DIBDRAW_FILL;
        // With an empty path the box keeps its default image state and acts as an empty frame.
        if (!path.isEmpty()) {
            box->path = path;
            box->originalPath = path;
            box->hasImage = 1;
            // Any path other than photo gets the 30 by 40 size, so a third picture would need its
            // own branch here.
            box->naturalImageRect = path == photo ? CKD_RectW(0, 0, 40, 30) : CKD_RectW(0, 0, 30, 40);
            // The frame, draw mode and natural size are all set before this call, which fits the
            // image to the frame.
            box->FillBoxWithImage();
        }
        // A slot of -1 leaves templateBox null. The tests that read templateBox use slots 0 and 1.
        if (slot >= 0) {
            box->templateBox = std::make_unique<CQVXBox>();
            // Slots 1 and 3 are movable, slots 2 and 3 are autofit, so slot 3 is both.
            box->templateBox->movable = slot == 1 || slot == 3;
            box->templateBox->autofit = slot == 2 || slot == 3;
        }
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards. The
        // page owns the box from then on.
        CQVX_LayerObject_Box* added = box.get();
        // A negative index means that the page did not add the box, and the caller then gets null.
        return page.AddObject(std::move(box)) >= 0 ? added : nullptr;
    }

    // Gives null when the object at the index is not a box.
    CQVX_LayerObject_Box* BoxAt(int index) { return dynamic_cast<CQVX_LayerObject_Box*>(page.GetObjectAt(index)); }

    // A drop at the point, with what the editor shows and holds there.
    TQVXSelectionDrop DropAt(CKD_PointW point) const { return {point, dropMarkShown, editorSelection}; }

    // Declared before page, so it is constructed first and destroyed last, and the fakes outlive
    // the page.
    CFakeModelServices services;
    // DropAt reads this member and editorSelection at the time of the call, so a test has to set
    // them before building the drop.
    bool dropMarkShown = false;
    CKD_LayerSelection editorSelection;
    CQVXLayerManager page;
    QString photo;
    QString other;
};

// A turn goes to the frame of a free box, but to the image inside a fixed one. An empty fixed
// frame, a line and a locked object take no turn at all.
TEST_F(SelectionTransforms, RotateTurnsFramesOrImages)
{
    CQVX_LayerObject_Box* free = AddBox(CKD_RectW(0, 0, 100, 100), photo, 1);
    CQVX_LayerObject_Box* fixed = AddBox(CKD_RectW(0, 0, 100, 100), photo, 0);
    CQVX_LayerObject_Box* empty = AddBox(CKD_RectW(0, 0, 100, 100), "", 0);
    auto line = std::make_unique<CQVX_LayerObject_Line>();
    line->endX = 50;
    CQVX_LayerObject_Line* lineObject = line.get();
    page.AddObject(std::move(line));
    auto locked = LayerManagerTransformsShape(CKD_RectW(0, 0, 10, 10));
    // This object lands at index 4, and the unlocked shape after it at index 5. The two differ
    // only in the lock, so the lock alone accounts for their different angles below.
    locked->locked = 1;
    page.AddObject(std::move(locked));
    page.AddObject(LayerManagerTransformsShape(CKD_RectW(0, 0, 10, 10)));
    const CKD_LayerSelection all = Select({0, 1, 2, 3, 4, 5});

    // The turns add up to 390 degrees, so the expected 30 shows that angles accumulate and wrap at
    // 360, for frames and for images inside frames alike.
    for (double degrees : {30.0, 30.0, 30.0, 300.0})
        page.RotateSelection(all, degrees);
    EXPECT_DOUBLE_EQ(free->angle, 30);
    EXPECT_DOUBLE_EQ(free->imageTopAngle, 0);
    EXPECT_DOUBLE_EQ(fixed->angle, 0);
    EXPECT_DOUBLE_EQ(fixed->imageTopAngle, 30);
    EXPECT_DOUBLE_EQ(empty->imageTopAngle, 0);
    EXPECT_DOUBLE_EQ(lineObject->angle, 0);
    EXPECT_DOUBLE_EQ(lineObject->endX, 50);
    EXPECT_DOUBLE_EQ(page.GetObjectAt(4)->angle, 0);
    EXPECT_DOUBLE_EQ(page.GetObjectAt(5)->angle, 30);

    // A negative turn wraps as well: 30 - 45 = -15, which is stored as 345.
    page.RotateSelection(Select({0}), -45);
    EXPECT_DOUBLE_EQ(free->angle, 345);
}

// With both members selected, the turn is handed to the callback a single time with the group's
// index, and is not applied to the members one by one.
TEST_F(SelectionTransforms, RotateTurnsAGroupOnceThroughTheEditor)
{
    page.AddObject(LayerManagerTransformsShape(CKD_RectW(0, 0, 10, 10)));
    page.AddObject(LayerManagerTransformsShape(CKD_RectW(20, 0, 30, 10)));
    auto group = std::make_unique<CQVXGroupObject>();
    group->members = {page.GetObjectAt(0), page.GetObjectAt(1)};
    page.AddGroup(std::move(group));

    std::vector<std::pair<int, double>> groupTurns;
    page.RotateSelection(Select({0, 1}), 45,
                         [&](int group, double degrees) { groupTurns.emplace_back(group, degrees); });
    // An ASSERT, because the next lines read element 0 and would run past the end of an empty
    // vector.
    ASSERT_EQ(groupTurns.size(), 1u);
    EXPECT_EQ(groupTurns[0].first, 0);
    EXPECT_DOUBLE_EQ(groupTurns[0].second, 45);
    // Without an editor a group is left as it is.
    page.RotateSelection(Select({0, 1}), 45);
    // The count is still 1 because the second call was given no callback, and the member's angle
    // stays 0.
    EXPECT_EQ(groupTurns.size(), 1u);
    EXPECT_DOUBLE_EQ(page.GetObjectAt(0)->angle, 0);
}

// Shows which kinds of object move with template editing off and on. The locked shape and the box
// with a lockValue stay in both states, while objects marked as descriptions move only when it is
// on.
TEST_F(SelectionTransforms, LockedAndDescriptionObjectsFollowTheTemplateEditingSwitch)
{
    auto locked = LayerManagerTransformsShape(CKD_RectW(0, 0, 10, 10));
    locked->locked = 1;
    page.AddObject(std::move(locked));
    CQVX_LayerObject_Box* described = AddBox(CKD_RectW(0, 0, 10, 10), "", 1);
    described->description = 1;
    CQVX_LayerObject_Box* lockedBox = AddBox(CKD_RectW(0, 0, 10, 10), "", 1);
    lockedBox->lockValue = 1;
    auto text = std::make_unique<CQVX_LayerObject_Text>();
    text->rect = CKD_RectW(0, 0, 10, 10);
    text->description = 1;
    // The page keeps texts above other objects. The shape added next is inserted below this text,
    // so the text ends up at index 4 and the shape at index 3.
    page.AddObject(std::move(text));
    page.AddObject(LayerManagerTransformsShape(CKD_RectW(0, 0, 10, 10)));
    const CKD_LayerSelection all = Select({0, 1, 2, 3, 4});

    struct Case {
        bool templateEditing;
        double lockedLeft, describedLeft, lockedBoxLeft, textLeft, plainLeft;
    };
    // The page is not reset between the two cases, so moves add up: the plain shape is at 5 after
    // the first and at 10 after the second, while the described box and the text first move in the
    // second.
    for (const Case& c : {Case{false, 0, 0, 0, 0, 5}, Case{true, 0, 5, 0, 5, 10}}) {
        services.templateEditing = c.templateEditing;
        // The drop point (500, 500) lies away from all the boxes, so the result depends on the
        // locks and flags and not on a merge. The call returns true even though some selected
        // objects stay where they are.
        EXPECT_TRUE(page.MoveSelection(all, CKD_PointW(5, 0), DropAt(CKD_PointW(500, 500)), nullptr));
        EXPECT_DOUBLE_EQ(page.GetObjectAt(0)->rect.left, c.lockedLeft) << c.templateEditing;
        EXPECT_DOUBLE_EQ(described->rect.left, c.describedLeft) << c.templateEditing;
        EXPECT_DOUBLE_EQ(lockedBox->rect.left, c.lockedBoxLeft) << c.templateEditing;
        EXPECT_DOUBLE_EQ(page.GetObjectAt(4)->rect.left, c.textLeft) << c.templateEditing;
        EXPECT_DOUBLE_EQ(page.GetObjectAt(3)->rect.left, c.plainLeft) << c.templateEditing;
    }
    // An empty selection is the case in which MoveSelection returns false.
    EXPECT_FALSE(page.MoveSelection(CKD_LayerSelection(), CKD_PointW(5, 0), DropAt(CKD_PointW(0, 0)), nullptr));
}

// A1: a free box turned by 100 degrees dropped onto an empty autofit frame.
TEST_F(SelectionTransforms, FreeBoxDroppedIntoAnAutofitFrameMergesIntoIt)
{
    CQVX_LayerObject_Box* frame = AddBox(CKD_RectW(200, 0, 300, 100), "", 2);
    // Added second, so it is index 1 and the frame below it is index 0. Removing it leaves the
    // frame's index as it was and shifts the later shape from 2 to 1.
    CQVX_LayerObject_Box* dragged = AddBox(CKD_RectW(0, 0, 100, 100), photo, 1);
    dragged->angle = 100;
    dragged->imageRotation = 7;
    // The dragged box is grouped: the group must not keep it once it is gone.
    page.AddObject(LayerManagerTransformsShape(CKD_RectW(0, 200, 10, 210)));
    auto group = std::make_unique<CQVXGroupObject>();
    group->members = {dragged, page.GetObjectAt(2)};
    page.AddGroup(std::move(group));

    int changes = 99;
    // After this call the pointer dragged must not be used, because the merge takes that box off
    // the page. The checks read the frame instead.
    EXPECT_TRUE(page.MoveSelection(Select({1}), CKD_PointW(200, 0), DropAt(CKD_PointW(250, 50)), &changes));
    ASSERT_EQ(page.GetObjectCount(), 2);
    EXPECT_EQ(page.GetObjectAt(0), frame);
    EXPECT_EQ(frame->path, photo);
    EXPECT_EQ(frame->hasImage, 1);
    // The box's free angle of 100 becomes a quarter turn of the image in the frame, the nearest
    // being 90. The finer imageRotation of 7 is carried over unchanged.
    EXPECT_DOUBLE_EQ(frame->imageTopAngle, 90);
    EXPECT_DOUBLE_EQ(frame->imageRotation, 7);
    EXPECT_EQ(frame->naturalImageRect, CKD_RectW(0, 0, 40, 30));
    EXPECT_NE(changes, 0);

    std::vector<CKD_LayerObjBase*> members;
    page.GetGroupAt(0)->CollectMembers(members);
    // The group had two members. Only the shape, now at index 1, is left in it.
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0], page.GetObjectAt(1));
    EXPECT_DOUBLE_EQ(page.GetGroupAt(0)->rect.left, 0);
}

// A2: a free box dropped onto another box without autofit.
TEST_F(SelectionTransforms, FreeBoxDroppedOntoAFrameWithoutAutofit)
{
    struct Case {
        int targetSlot;
        bool targetHasImage;
        int selected;
        bool merges;
    };
    const Case cases[] = {
        {1, true, 1, true},   // A2a: a free target with a photo takes the image
        {1, false, 1, true},  // A2a: an empty free target becomes a copy in its own place
        {0, false, 1, true},  // A2b: a fixed frame
        {0, false, 2, false}, // two boxes move together: no merge
    };
    for (const Case& c : cases) {
        page.RemoveAll();
        // The mark is on only for the target with a photo. The empty targets take the image with
        // it off, so their merge does not depend on it.
        dropMarkShown = c.targetHasImage;
        CQVX_LayerObject_Box* target = AddBox(CKD_RectW(200, 0, 300, 150), c.targetHasImage ? other : "", c.targetSlot);
        target->angle = c.targetSlot == 1 ? 20 : 0;
        // The target has a shadow and the dragged box an overlay, so the overlay flag tells
        // afterwards whose effects the merged box carries.
        target->dropShadow.enable = 1;
        CQVX_LayerObject_Box* dragged = AddBox(CKD_RectW(0, 0, 100, 100), photo, 1);
        dragged->overlay.enable = 1;
        if (c.selected == 2)
            AddBox(CKD_RectW(0, 300, 100, 400), "", 1);
        const CKD_LayerSelection selection = c.selected == 2 ? Select({1, 2}) : Select({1});

        // The drop point (250, 75) is the exact centre of the target's 100 by 150 frame.
        EXPECT_TRUE(page.MoveSelection(selection, CKD_PointW(200, 0), DropAt(CKD_PointW(250, 75)), nullptr));
        // A merge leaves the target alone on the page. In the last case the target, the dragged
        // box and the second selected box all remain, which makes 3.
        EXPECT_EQ(page.GetObjectCount(), c.merges ? 1 : 3) << c.targetSlot;
        EXPECT_EQ(target->path, c.merges ? photo : QString()) << c.targetSlot;
        // The target keeps its own place, size and angle whichever way the merge goes, although
        // the dragged box was 100 by 100 and unturned.
        EXPECT_EQ(target->rect, CKD_RectW(200, 0, 300, 150)) << c.targetSlot;
        EXPECT_DOUBLE_EQ(target->angle, c.targetSlot == 1 ? 20 : 0) << c.targetSlot;
        if (!c.merges) {
            // Without a merge the box is simply shifted by 200 and lies over the target, which
            // stays empty.
            EXPECT_EQ(dragged->rect, CKD_RectW(200, 0, 300, 100));
            continue;
        }
        // The cases that reach this line use slots 0 and 1, where the slot number equals the
        // movable flag.
        EXPECT_EQ(target->templateBox->movable, c.targetSlot);
        EXPECT_EQ(target->naturalImageRect, CKD_RectW(0, 0, 40, 30));
        int caution = -1;
        // The image must be fitted anew to the target. Unturned, a 40 by 30 photo needs a scale of
        // 5 to cover 100 by 150, giving 200 by 150, and the fit made for the old 100 by 100 frame
        // would not reach.
        EXPECT_FALSE(target->CheckUncoveredArea(&caution)) << c.targetSlot;
        // A target with an effect of its own keeps its effects.
        EXPECT_EQ(target->overlay.enable, c.targetHasImage || c.targetSlot == 0 ? 0 : 1) << c.targetSlot;
    }
}

// Dragging a fixed frame moves its image and not the frame. Dropped on an empty part of the page,
// the image gets a new movable box and the frame is left behind empty.
TEST_F(SelectionTransforms, ImageDraggedOutOfAFixedFrameBecomesAFreeBox)
{
    CQVX_LayerObject_Box* frame = AddBox(CKD_RectW(0, 0, 100, 100), photo, 0);
    frame->keyLineWidth = 3;
    frame->imageTopAngle = 90;
    const CKD_LayerSelection selection = Select({0});

    // Dropped inside its own frame: nothing happens.
    int changes = -1;
    // The move shifts by 10 and the point (60, 50) is still inside the 0 to 100 frame. The call
    // returns true with changes at 0, so the return value does not tell whether anything changed.
    EXPECT_TRUE(page.MoveSelection(selection, CKD_PointW(10, 0), DropAt(CKD_PointW(60, 50)), &changes));
    EXPECT_EQ(page.GetObjectCount(), 1);
    EXPECT_EQ(changes, 0);

    int refused = -1;
    EXPECT_TRUE(page.MoveSelection(selection, CKD_PointW(300, 0), DropAt(CKD_PointW(350, 50)), &changes, &refused));
    ASSERT_EQ(page.GetObjectCount(), 2);
    EXPECT_EQ(changes, 1);
    // The emptied frame loses the image together with its key line and image angle, but keeps its
    // rect.
    EXPECT_EQ(frame->hasImage, 0);
    EXPECT_TRUE(frame->path.isEmpty());
    EXPECT_EQ(frame->keyLineWidth, 0);
    EXPECT_DOUBLE_EQ(frame->imageTopAngle, 0);
    EXPECT_EQ(frame->rect, CKD_RectW(0, 0, 100, 100));
    CQVX_LayerObject_Box* freed = BoxAt(1);
    EXPECT_EQ(freed->path, photo);
    // The new box is the old frame shifted by the move, 0 + 300 to 100 + 300, and it takes along
    // the key line of 3.
    EXPECT_EQ(freed->rect, CKD_RectW(300, 0, 400, 100));
    EXPECT_EQ(freed->templateBox->movable, 1);
    EXPECT_EQ(freed->keyLineWidth, 3);
    // The variable started at -1, so 0 shows that the move writes it on success too.
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(services.shownMessages.empty());
}

// Dragging an image out needs room for one more object. On a full page the move changes nothing
// and reports the reason through the last argument.
TEST_F(SelectionTransforms, DraggingOutOnAFullPageIsRefused)
{
    CQVX_LayerObject_Box* frame = AddBox(CKD_RectW(0, 0, 100, 100), photo, 0);
    // The loop starts at 1 because the frame is already there: 1 + 254 = 255 objects.
    for (int i = 1; i < 255; ++i)
        page.AddObject(LayerManagerTransformsShape(CKD_RectW(0, 0, 1, 1)));
    editorSelection = Select({0});
    int changes = -1;
    int refused = 0;
    EXPECT_TRUE(
        page.MoveSelection(Select({0}), CKD_PointW(300, 0), DropAt(CKD_PointW(350, 50)), &changes, &refused));
    EXPECT_EQ(page.GetObjectCount(), 255);
    // The image must still be in the frame. Emptying the frame before finding out that no box can
    // be added would lose the photo.
    EXPECT_EQ(frame->path, photo);
    EXPECT_EQ(changes, 0);
    // The page tells why; asking the user is the caller's.
    EXPECT_EQ(refused, 30007);
    EXPECT_TRUE(services.shownMessages.empty());
}

// B2 and B3: a fixed frame's image dropped onto another box.
TEST_F(SelectionTransforms, FixedFrameImageDroppedOntoAnotherBox)
{
    struct Case {
        int targetSlot;
        bool targetHasImage;
    };
    // Covers empty targets in all four slots and then a fixed frame that already holds a photo,
    // the one case that exchanges images.
    for (const Case& c : {Case{1, false}, Case{3, false}, Case{2, false}, Case{0, false}, Case{0, true}}) {
        page.RemoveAll();
        dropMarkShown = c.targetHasImage;
        CQVX_LayerObject_Box* source = AddBox(CKD_RectW(0, 0, 100, 100), photo, 0);
        source->keyLineWidth = 2;
        CQVX_LayerObject_Box* target =
            AddBox(CKD_RectW(200, 0, 260, 150), c.targetHasImage ? other : "", c.targetSlot);

        EXPECT_TRUE(page.MoveSelection(Select({0}), CKD_PointW(200, 0), DropAt(CKD_PointW(230, 75)), nullptr));
        // Both boxes stay in all cases, because a fixed source frame is emptied or refilled but
        // not removed.
        ASSERT_EQ(page.GetObjectCount(), 2);
        EXPECT_EQ(source->rect, CKD_RectW(0, 0, 100, 100));
        EXPECT_EQ(target->rect, CKD_RectW(200, 0, 260, 150));
        EXPECT_EQ(target->path, photo) << c.targetSlot;
        EXPECT_EQ(target->naturalImageRect, CKD_RectW(0, 0, 40, 30));
        if (c.targetHasImage) {
            // The frames exchange their images and keep their effects.
            EXPECT_EQ(source->path, other);
            EXPECT_EQ(source->naturalImageRect, CKD_RectW(0, 0, 30, 40));
            EXPECT_EQ(source->keyLineWidth, 2);
            EXPECT_EQ(target->keyLineWidth, 0);
            int caution = -1;
            EXPECT_FALSE(source->CheckUncoveredArea(&caution));
        } else {
            // With an empty target the image moves over and takes the key line of 2 with it, and
            // the source is reset.
            EXPECT_EQ(source->hasImage, 0) << c.targetSlot;
            EXPECT_EQ(source->keyLineWidth, 0) << c.targetSlot;
            EXPECT_EQ(target->keyLineWidth, 2) << c.targetSlot;
        }
        // An autofit frame shows the whole image instead of covering the frame.
        int caution = -1;
        // Slots 0 and 1 have no autofit. Showing all of a 40 by 30 photo in a 60 by 150 frame
        // means a scale of 1.5, or 60 by 45, which leaves part of the frame uncovered, so the
        // check would not hold for slots 2 and 3.
        if (c.targetSlot < 2) {
            EXPECT_FALSE(target->CheckUncoveredArea(&caution)) << c.targetSlot;
        }
    }
}

// What shows each selected photo after the move, found anew after boxes
// were merged away or added below the page's texts.
TEST_F(SelectionTransforms, EachSelectedPhotoIsFollowedToTheBoxThatShowsItAfterTheMove)
{
    struct Case {
        const char* move;
        int draggedSlot;
        int targetSlot; // -1: no second box
        bool selectText;
        CKD_PointW drop;
        std::vector<std::pair<int, int>> followed;
    };
    // Each pair is the index before and after the move. A box dragged out of frame 0 is inserted
    // below the text, so it becomes 1 and a selected text goes from 1 to 2. A merge of box 1 into
    // box 0 gives 1 to 0.
    const Case cases[] = {
        {"a free box merged into another", 1, 1, false, CKD_PointW(250, 75), {{1, 0}}},
        {"a photo dragged out of its frame", 0, -1, false, CKD_PointW(350, 50), {{0, 1}}},
        {"a photo dragged out together with a text", 0, -1, true, CKD_PointW(350, 50), {{0, 1}, {1, 2}}},
        {"photos exchanged between frames", 0, 0, false, CKD_PointW(250, 75), {{0, 1}}},
        {"a free box moved", 1, -1, false, CKD_PointW(350, 50), {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        page.RemoveAll();
        dropMarkShown = true;
        // The free box is added after its target and the fixed frame before it, which puts the
        // dragged object at index 1 in the merge case and at 0 in the others.
        if (c.targetSlot >= 0 && c.draggedSlot == 1)
            AddBox(CKD_RectW(200, 0, 300, 150), other, c.targetSlot);
        AddBox(CKD_RectW(0, 0, 100, 100), photo, c.draggedSlot);
        if (c.targetSlot >= 0 && c.draggedSlot == 0)
            AddBox(CKD_RectW(200, 0, 300, 150), other, c.targetSlot);
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->rect = CKD_RectW(0, 500, 100, 550);
        // Kept as a pointer because the text's index may change during the move.
        const CKD_LayerObjBase* title = text.get();
        page.AddObject(std::move(text));
        const int dragged = c.targetSlot >= 0 && c.draggedSlot == 1 ? 1 : 0;
        CKD_LayerSelection selection = Select({dragged});
        if (c.selectText)
            selection.Set(page.GetObjectCount() - 1);
        editorSelection = selection;

        // Starts with a dummy pair, which would show up in the comparison if the call only
        // appended to the vector.
        std::vector<std::pair<int, int>> followed{{-1, -1}};
        EXPECT_TRUE(MoveSelectionFollowingPhotos(page, selection, CKD_PointW(300, 0), DropAt(c.drop), nullptr, nullptr, followed));
        EXPECT_EQ(followed, c.followed);
        // Checks the indices against the page itself: the object at the new index is either the
        // text or a box that shows the dragged photo.
        for (const auto& [before, after] : followed) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(after));
            EXPECT_TRUE(page.GetObjectAt(after) == title || (box && box->path == photo)) << before << " -> " << after;
        }
    }
}

// C: a fixed frame without an image stays where it is.
TEST_F(SelectionTransforms, EmptyFixedFrameDoesNotMove)
{
    CQVX_LayerObject_Box* frame = AddBox(CKD_RectW(0, 0, 100, 100), "", 0);
    int changes = -1;
    // The call still returns true, with changes at 0, though there is neither a frame nor an image
    // to move.
    EXPECT_TRUE(page.MoveSelection(Select({0}), CKD_PointW(300, 0), DropAt(CKD_PointW(350, 50)), &changes));
    EXPECT_EQ(frame->rect, CKD_RectW(0, 0, 100, 100));
    EXPECT_EQ(changes, 0);
}

// A drop on a box with a photo counts only close to the box's centre, and that reach is measured
// on screen: it shrinks on the page as the zoom grows.
TEST_F(SelectionTransforms, ABoxShowingAPhotoIsHitNearItsCentreOnly)
{
    struct Case {
        double zoom;
        double distance;
        bool hit;
    };
    // At zoom 1 an offset of 37.5 still hits and 38 does not. At zoom 2 the limits halve, as 18.75
    // * 2 = 37.5 and 19 * 2 = 38.
    const Case cases[] = {{1.0, 37.5, true}, {1.0, 38.0, false}, {2.0, 18.75, true}, {2.0, 19.0, false}};
    for (const Case& c : cases) {
        page.RemoveAll();
        page.SetZoom(c.zoom);
        dropMarkShown = true;
        CQVX_LayerObject_Box* target = AddBox(CKD_RectW(200, 0, 400, 200), other, 0);
        AddBox(CKD_RectW(0, 0, 100, 100), photo, 1);
        // The centre of the target is (300, 100), and the offset is applied to both axes. Even the
        // misses lie well inside the 200 by 200 frame, so being inside is not enough.
        const CKD_PointW drop(300 + c.distance, 100 - c.distance);
        EXPECT_TRUE(page.MoveSelection(Select({1}), CKD_PointW(200, 0), DropAt(drop), nullptr));
        EXPECT_EQ(target->path, c.hit ? photo : other) << c.zoom << " " << c.distance;
        // A hit merges the dragged box away. A miss leaves it lying on the target.
        EXPECT_EQ(page.GetObjectCount(), c.hit ? 1 : 2) << c.zoom << " " << c.distance;
    }
}

TEST_F(SelectionTransforms, MovingMovesGroupFramesOnce)
{
    page.AddObject(LayerManagerTransformsShape(CKD_RectW(0, 0, 10, 10)));
    page.AddObject(LayerManagerTransformsShape(CKD_RectW(20, 0, 30, 10)));
    auto line = std::make_unique<CQVX_LayerObject_Line>();
    line->endX = 10;
    line->endY = 10;
    page.AddObject(std::move(line));
    auto group = std::make_unique<CQVXGroupObject>();
    group->members = {page.GetObjectAt(0), page.GetObjectAt(1)};
    group->rect = CKD_RectW(0, 0, 30, 10);
    page.AddGroup(std::move(group));

    EXPECT_TRUE(page.MoveSelection(Select({0, 1, 2}), CKD_PointW(5, -5), DropAt(CKD_PointW(0, 0)), nullptr));
    // Two members of the group are selected, yet its frame moves by (5, -5) once. Moving it per
    // member would give a left edge of 10 instead of 5.
    EXPECT_EQ(page.GetGroupAt(0)->rect, CKD_RectW(5, -5, 35, 5));
    EXPECT_EQ(page.GetObjectAt(1)->rect, CKD_RectW(25, -5, 35, 5));
    const auto* moved = dynamic_cast<CQVX_LayerObject_Line*>(page.GetObjectAt(2));
    // A line is placed by its two ends and not by a rect, so both have to shift: the begin x goes
    // from 0 to 5 and the end y from 10 to 5.
    EXPECT_DOUBLE_EQ(moved->beginX, 5);
    EXPECT_DOUBLE_EQ(moved->endY, 5);
}

// Resizing a turned shape changes its centre, and the turn is about the centre, so the rect has to
// be shifted as well for the kept edge to stay in place on the page.
TEST_F(SelectionTransforms, HandleResizeOfATurnedShapeKeepsTheOppositeEdge)
{
    auto ellipse = std::make_unique<CQVX_LayerObject_Ellipse>();
    ellipse->rect = CKD_RectW(0, 0, 100, 40);
    ellipse->angle = 90;
    CQVX_LayerObject_Ellipse* shape = ellipse.get();
    page.AddObject(std::move(ellipse));

    // The middle of the unturned right edge, as it lies on the page.
    auto rightEdge = [](const CKD_RectW& rect) {
        const CKD_PointW middle(rect.right, rect.top + rect.Height() / 2);
        CKD_PointW turned;
        RotatePoints(&middle, &turned, 1, 90, rect.CenterPoint());
        return turned;
    };
    const CKD_PointW before = rightEdge(shape->rect);
    EXPECT_TRUE(page.ResizeSelectionByHandle(Select({0}), -1, 0.5, false, true, 0, 0, 0));
    EXPECT_DOUBLE_EQ(shape->rect.Width(), 50);
    EXPECT_DOUBLE_EQ(shape->rect.Height(), 40);
    const CKD_PointW after = rightEdge(shape->rect);
    // The width halves from 100 to 50, so the centre must end up 25 from this point instead of 50.
    // A tolerance is used because the point goes through a rotation.
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);

    // A line follows its own rule: the kept end stays, the other moves.
    auto line = std::make_unique<CQVX_LayerObject_Line>();
    line->beginX = 100;
    line->endX = 20;
    line->beginY = 10;
    line->endY = 10;
    CQVX_LayerObject_Line* lineObject = line.get();
    page.AddObject(std::move(line));
    // Here the line's end x goes from 20 to 60 while the begin stays at 100, which halves the span
    // of 80.
    EXPECT_TRUE(page.ResizeSelectionByHandle(Select({1}), 0, 0, false, true, 0, 0, 40));
    EXPECT_DOUBLE_EQ(lineObject->beginX, 100);
    EXPECT_DOUBLE_EQ(lineObject->endX, 60);
    EXPECT_DOUBLE_EQ(lineObject->beginY, 10);
}

TEST_F(SelectionTransforms, GroupResizeCarriesMembersIntoTheNewFrame)
{
    page.AddObject(LayerManagerTransformsShape(CKD_RectW(0, 0, 10, 10)));
    page.AddObject(LayerManagerTransformsShape(CKD_RectW(20, 20, 30, 30)));
    auto line = std::make_unique<CQVX_LayerObject_Line>();
    // The line runs from right to left, so its begin is right of its end. The resize must keep
    // that direction and not sort the ends.
    line->beginX = 30;
    line->beginY = 0;
    line->endX = 20;
    line->endY = 10;
    page.AddObject(std::move(line));
    auto group = std::make_unique<CQVXGroupObject>();
    group->members = {page.GetObjectAt(0), page.GetObjectAt(1), page.GetObjectAt(2)};
    group->rect = CKD_RectW(0, 0, 30, 30);
    page.AddGroup(std::move(group));

    const CKD_RectW oldRect(0, 0, 30, 30);
    const CKD_RectW newRect(0, 0, 60, 60);
    // Positions are scaled along with sizes: the second member's left edge goes from 20 to 40 and
    // its width from 10 to 20, which keeps it in the same corner of the doubled frame.
    EXPECT_TRUE(page.ResizeSelection(Select({0, 1, 2}), 2, 2, oldRect, newRect));
    EXPECT_EQ(page.GetObjectAt(0)->rect, CKD_RectW(0, 0, 20, 20));
    EXPECT_EQ(page.GetObjectAt(1)->rect, CKD_RectW(40, 40, 60, 60));
    EXPECT_EQ(page.GetGroupAt(0)->rect, newRect);
    const auto* line2 = dynamic_cast<CQVX_LayerObject_Line*>(page.GetObjectAt(2));
    EXPECT_DOUBLE_EQ(line2->beginX, 60);
    EXPECT_DOUBLE_EQ(line2->endX, 40);
    EXPECT_DOUBLE_EQ(line2->beginY, 0);
    EXPECT_DOUBLE_EQ(line2->endY, 20);

    // In a turned group a member keeps its place relative to the turned frame.
    page.GetGroupAt(0)->angle = 90;
    page.GetGroupAt(0)->rect = newRect;
    const CKD_RectW wider(0, 0, 120, 60);
    // Read before the resize, since the member's rect is overwritten by it.
    const CKD_PointW oldCentre = page.GetObjectAt(0)->rect.CenterPoint();
    EXPECT_TRUE(page.ResizeSelection(Select({0}), 1, 2, newRect, wider));
    // Turns the point back about the frame's centre and gives its place as a share of the frame's
    // width and height. The member's centre (10, 10) is 20 off the centre of the 60 by 60 frame on
    // both axes, so its shares are one sixth and five sixths.
    auto fraction = [](CKD_PointW point, const CKD_RectW& frame) {
        CKD_PointW unturned;
        RotatePoints(&point, &unturned, 1, -90, frame.CenterPoint());
        return CKD_PointW((unturned.x - frame.left) / frame.Width(), (unturned.y - frame.top) / frame.Height());
    };
    const CKD_PointW before = fraction(oldCentre, newRect);
    const CKD_PointW after = fraction(page.GetObjectAt(0)->rect.CenterPoint(), wider);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    // The member grows along the frame's own axes: the frame goes from 60 to 120 wide and keeps
    // its height, so the member goes from 20 to 40 wide and stays 20 high.
    EXPECT_DOUBLE_EQ(page.GetObjectAt(0)->rect.Width(), 40);
    EXPECT_DOUBLE_EQ(page.GetObjectAt(0)->rect.Height(), 20);
}

} // namespace
