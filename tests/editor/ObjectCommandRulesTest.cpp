// The decisions of the page view's group, clipboard and object commands on
// pages built in code (the page's unit is used as given): turns of mirrors
// and layout flips, the flip itself, what a delete removes, paste limits and
// placement, the fix-box value and the linked-file time rule.

#include "editor/ClipboardRules.h"
#include "editor/GroupRules.h"
#include "editor/ObjectCommandRules.h"

#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/TQVXLayerObjWithIndex.h"

#include "support/FakeModelServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives every test an empty page of 200 by 100 and helpers that fill it. The page owns the
// objects; the helpers hand out plain pointers, which are valid only until the object is deleted
// from the page.
class ObjectCommandRulesTest : public ::testing::Test {
protected:
    ObjectCommandRulesTest()
    {
        page.internalSize.width = 200;
        page.internalSize.height = 100;
        page.SetPageSize(200, 100);
    }

    // The movable argument has three states: -1 leaves the box without a template box, 0 makes it
    // a fixed one, 1 a movable one. With an image both paths are filled, so a test can see whether
    // a delete clears them.
    CKD_LayerObjBase* AddBox(CKD_RectW rect, int hasImage = 0, int movable = -1)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = rect;
        box->hasImage = hasImage;
        if (hasImage)
            box->path = box->originalPath = QStringLiteral("photo.jpg");
        if (movable >= 0) {
            box->templateBox = std::make_unique<CQVXBox>();
            box->templateBox->movable = movable;
        }
        return Add(std::move(box));
    }
    CKD_LayerObjBase* AddShape(CKD_RectW rect)
    {
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        shape->rect = rect;
        return Add(std::move(shape));
    }
    CQVX_LayerObject_Line* AddLine(double x1, double y1, double x2, double y2)
    {
        auto line = std::make_unique<CQVX_LayerObject_Line>();
        line->beginX = x1;
        line->beginY = y1;
        line->endX = x2;
        line->endY = y2;
        // The cast is sound because Add returns the very object passed in, which is a line.
        return static_cast<CQVX_LayerObject_Line*>(Add(std::move(line)));
    }
    CKD_LayerObjBase* Add(std::unique_ptr<CKD_LayerObjBase> object)
    {
        // The pointer is taken before the move, since the unique_ptr is empty afterwards.
        CKD_LayerObjBase* raw = object.get();
        page.AddObject(std::move(object));
        return raw;
    }
    // A group only points at its members, so they must already be on the page and stay there while
    // the group exists.
    void Group(std::initializer_list<CKD_LayerObjBase*> members)
    {
        auto group = std::make_unique<CQVXGroupObject>();
        for (CKD_LayerObjBase* member : members)
            group->members.push_back(member);
        // Computed after the members are in, because the bounds come from them; locked members do
        // not count.
        group->rect = group->GetUnlockedBounds();
        page.AddGroup(std::move(group));
    }
    int IndexOf(const CKD_LayerObjBase* object) const
    {
        for (int i = 0; i < page.GetObjectCount(); ++i) {
            if (page.GetObjectAt(i) == object)
                return i;
        }
        // Not on the page. Select would pass this -1 on as an index, so it may be given only
        // objects that are on the page.
        return -1;
    }
    // A selection holds indexes, not pointers. It fits the page only as it is at this moment and
    // must be built anew once objects have been added or deleted.
    CKD_LayerSelection Select(std::initializer_list<const CKD_LayerObjBase*> objects) const
    {
        CKD_LayerSelection selection;
        for (const CKD_LayerObjBase* object : objects)
            selection.Set(IndexOf(object));
        return selection;
    }

    // Declared before the page, so the services exist before it is built and are still there when
    // it is destroyed with its objects.
    CFakeModelServices services;
    CQVXLayerManager page;
};

TEST_F(ObjectCommandRulesTest, MirrorsAndFlipsGiveTheTurnsOfTheTable)
{
    // Flag 1 gives 360 - angle, with 0 staying 0 rather than becoming 360. Flag 16 gives 180 -
    // angle brought back into the circle: 180 - 200 = -20, which is 340.
    const struct {
        double angle;
        int flag;
        double expected;
    } mirrors[] = {{30, 1, 330}, {0, 1, 0}, {30, 16, 150}, {200, 16, 340}, {90, 1, 270}};
    for (const auto& c : mirrors)
        EXPECT_DOUBLE_EQ(QVXMirroredAngle(c.angle, c.flag), c.expected) << c.angle << " flag " << c.flag;

    // Two formulas meet here. In the quarters around the vertical, 45 to 135 and 225 to 315 with
    // their ends included, the result is 180 - angle within the circle: 100 gives 80, 300 gives
    // 240, 250 gives 290. Elsewhere it is 360 - angle, so 30 gives 330. The angles 0, 90 and 180.5
    // report no change.
    const struct {
        double angle;
        bool changes;
        double expected;
    } flips[] = {
        {100, true, 80}, {300, true, 240}, {45, true, 135}, {135, true, 45}, {225, true, 315},
        {315, true, 225}, {30, true, 330}, {250, true, 290}, {90, false, 0}, {180.5, false, 0}, {0, false, 0},
    };
    for (const auto& c : flips) {
        CQVX_LayerObject_Rectangle shape;
        shape.angle = c.angle;
        // A start value no flip yields. The result is compared only when the call reports a
        // change.
        double angle = -1.0;
        EXPECT_EQ(QVXFlippedAngle(shape, &angle), c.changes) << c.angle;
        if (c.changes) {
            EXPECT_DOUBLE_EQ(angle, c.expected) << c.angle;
        }
    }
}

TEST_F(ObjectCommandRulesTest, LayoutFlipMirrorsObjectsAndWholeGroupsAcrossTheAreasCentre)
{
    CKD_LayerObjBase* box = AddBox(CKD_RectW(10, 10, 50, 30));
    CQVX_LayerObject_Line* line = AddLine(10, 5, 50, 5);
    // Its centre is x = 100, exactly the axis, so it must come out where it was.
    CKD_LayerObjBase* onAxis = AddShape(CKD_RectW(90, 40, 110, 60));
    CKD_LayerObjBase* turned = AddShape(CKD_RectW(20, 60, 40, 80));
    turned->angle = 100;
    CKD_LayerObjBase* locked = AddBox(CKD_RectW(10, 70, 30, 90));
    // Boxes are locked through lockValue, the rectangles of the later tests through locked; the
    // flip must leave this box at 10.
    static_cast<CQVX_LayerObject_Box*>(locked)->lockValue = 1;
    // The group's centre (65) lies left of the axis although one member's
    // (115) does not: the whole group moves by 70.
    CKD_LayerObjBase* memberLeft = AddShape(CKD_RectW(0, 40, 20, 50));
    CKD_LayerObjBase* memberRight = AddShape(CKD_RectW(100, 40, 130, 50));
    Group({memberLeft, memberRight});

    CKD_RectW area;
    // Index -1 asks for the whole page, 0 and up for a fill area. The page is 200 wide, so the
    // axis lies at x = 100.
    ASSERT_TRUE(QVXGetFlipArea(page, -1, &area));
    EXPECT_EQ(area.right, 200);
    EXPECT_TRUE(QVXFlipLayout(page, area, true));

    // Each x becomes 200 - x, so the edges trade places: right 50 gives left 150, and left 10
    // gives right 190.
    EXPECT_EQ(box->rect.left, 150);
    EXPECT_EQ(box->rect.right, 190);
    // The ends of a line keep their roles: the begin goes from 10 to 190 and the end from 50 to
    // 150, so it now runs the other way. The heights do not change.
    EXPECT_EQ(line->beginX, 190);
    EXPECT_EQ(line->endX, 150);
    EXPECT_EQ(line->beginY, 5);
    EXPECT_EQ(onAxis->rect.left, 90);
    EXPECT_EQ(turned->rect.left, 160);
    // The turn follows the rule of the angle table above: 180 - 100 = 80.
    EXPECT_DOUBLE_EQ(turned->angle, 80);
    EXPECT_EQ(locked->rect.left, 10);
    // Members keep their places within the group. The centre goes from 65 to 135, so both lefts
    // grow by 70 and the group's bounds 0 to 130 become 70 to 200.
    EXPECT_EQ(memberLeft->rect.left, 70);
    EXPECT_EQ(memberRight->rect.left, 170);
    EXPECT_EQ(page.GetGroupAt(0)->rect.left, 70);
    EXPECT_EQ(page.GetGroupAt(0)->rect.right, 200);

    // A fill area outside everything moves nothing; a missing one is refused.
    page.fillAreas.rects = {CKD_RectW(0, 95, 5, 100)};
    // No object has its centre in this corner strip, so the area itself is valid but the flip
    // reports that nothing moved.
    ASSERT_TRUE(QVXGetFlipArea(page, 0, &area));
    EXPECT_FALSE(QVXFlipLayout(page, area, false));
    EXPECT_FALSE(QVXHasUnlockedObjectCentredIn(page, area));
    // There is one fill area, so index 1 is past the end.
    EXPECT_FALSE(QVXGetFlipArea(page, 1, &area));
}

TEST_F(ObjectCommandRulesTest, GroupPlanCountsObjectsAndWholeGroups)
{
    // A fixed box with an image, the only object here that has to be freed before it can join a
    // group.
    CKD_LayerObjBase* a = AddBox(CKD_RectW(0, 0, 10, 10), 1, 0);
    CKD_LayerObjBase* b = AddShape(CKD_RectW(20, 0, 30, 10));
    CKD_LayerObjBase* c = AddShape(CKD_RectW(40, 0, 50, 10));
    CKD_LayerObjBase* lockedShape = AddShape(CKD_RectW(60, 0, 70, 10));
    static_cast<CQVX_LayerObject_Rectangle*>(lockedShape)->locked = 1;
    Group({b, c});

    // What counts is units: a loose object is one, and a group is one however many of its members
    // are selected. Grouping needs two, so the box with b works, while b with c is a single unit.
    // The locked shape adds none. The box to free is listed even when the plan cannot be carried
    // out, as the second case shows.
    const struct {
        const char* name;
        CKD_LayerSelection selection;
        bool groupable;
        size_t freed;
    } cases[] = {
        {"an object and a group member", Select({a, b}), true, 1},
        {"one object", Select({a}), false, 1},
        {"all in one group", Select({b, c}), false, 0},
        {"a locked one does not join", Select({b, lockedShape}), false, 0},
    };
    for (const auto& t : cases) {
        const SQVXGroupPlan plan = QVXPlanGroup(page, t.selection);
        EXPECT_EQ(plan.IsGroupable(), t.groupable) << t.name;
        EXPECT_EQ(plan.boxesToFree.size(), t.freed) << t.name;
    }
}

TEST_F(ObjectCommandRulesTest, DeleteEmptiesFixedBoxesAndTakesGroupsWithoutTheirLockedMembers)
{
    auto* fixedWithImage = static_cast<CQVX_LayerObject_Box*>(AddBox(CKD_RectW(0, 0, 10, 10), 1, 0));
    // These settings differ from those of an empty box, so the checks below can tell a real reset
    // from values that were never touched.
    fixedWithImage->magnificationX = fixedWithImage->magnificationY = 2.0;
    fixedWithImage->mirror = 1;
    fixedWithImage->dropShadow.enable = 1;
    fixedWithImage->frameKind = FRAMEKIND_SLOPPYBORDER;
    fixedWithImage->framePath = QStringLiteral("border.jpg");
    CKD_LayerObjBase* fixedEmpty = AddBox(CKD_RectW(20, 0, 30, 10), 0, 0);
    CKD_LayerObjBase* movableWithImage = AddBox(CKD_RectW(40, 0, 50, 10), 1, 1);
    CKD_LayerObjBase* member = AddShape(CKD_RectW(60, 0, 70, 10));
    CKD_LayerObjBase* lockedMember = AddShape(CKD_RectW(80, 0, 90, 10));
    static_cast<CQVX_LayerObject_Rectangle*>(lockedMember)->locked = 1;
    CKD_LayerObjBase* otherMember = AddShape(CKD_RectW(100, 0, 110, 10));
    Group({member, lockedMember, otherMember});

    // One selected member is enough to take its group: the unselected otherMember goes too, while
    // the locked one stays as a loose object. Of six objects two remain, and the pointers to the
    // other four must not be used from here on.
    EXPECT_TRUE(QVXDeleteObjects(page, Select({fixedWithImage, fixedEmpty, movableWithImage, member})));
    // ASSERT, because the two lookups below need both entries to exist.
    ASSERT_EQ(page.GetObjectCount(), 2);
    EXPECT_EQ(page.GetObjectAt(0), fixedWithImage);
    EXPECT_EQ(page.GetObjectAt(1), lockedMember);
    EXPECT_EQ(page.GetGroupCount(), 0);
    // The fixed box keeps its place on the page and loses its content: image, path, magnification,
    // mirror, shadow and frame.
    EXPECT_EQ(fixedWithImage->hasImage, 0);
    EXPECT_TRUE(fixedWithImage->path.isEmpty());
    EXPECT_EQ(fixedWithImage->magnificationX, 1.0);
    EXPECT_EQ(fixedWithImage->mirror, 0);
    EXPECT_EQ(fixedWithImage->dropShadow.enable, 0);
    EXPECT_EQ(fixedWithImage->frameKind, FRAMEKIND_NONE);

    // Only locked objects: nothing changes.
    EXPECT_FALSE(QVXDeleteObjects(page, Select({lockedMember})));
    // The refusal leaves the page as it was; the group is already gone, so the lock alone protects
    // the shape.
    EXPECT_EQ(page.GetObjectCount(), 2);
}

TEST_F(ObjectCommandRulesTest, PasteLimitsCountGroupMembersAndPastedLinesLandOnThePoint)
{
    // The pairs sit on both sides of each limit: 255 shapes pass and 256 give 30007, 100 boxes
    // pass and 101 give 30009. A group counts through its members and not for itself: 240 + 5 + 10
    // = 255 still fits, which one more for the group would break.
    const struct {
        const char* name;
        int shapesOnPage;
        int boxesOnPage;
        int shapeEntries;
        int boxEntries;
        int groupOf;  // members of one extra group entry (0: none)
        int expected;
    } cases[] = {
        {"250 + 5 fits", 250, 0, 5, 0, 0, 0},
        {"250 + 6", 250, 0, 6, 0, 0, 30007},
        {"a group of 10 counts 10", 240, 0, 5, 0, 10, 0},
        {"a group of 11 counts 11", 240, 0, 5, 0, 11, 30007},
        {"99 boxes + 2", 0, 99, 0, 2, 0, 30009},
        {"99 boxes + 1", 0, 99, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        CQVXLayerManager target;
        for (int i = 0; i < c.shapesOnPage; ++i)
            target.AddObject(std::make_unique<CQVX_LayerObject_Rectangle>());
        for (int i = 0; i < c.boxesOnPage; ++i)
            target.AddObject(std::make_unique<CQVX_LayerObject_Box>());
        // The members outlive the group entry that points at them.
        std::vector<std::unique_ptr<CKD_LayerObjBase>> members;
        std::vector<std::unique_ptr<CKD_LayerObjBase>> entries;
        for (int i = 0; i < c.shapeEntries; ++i)
            entries.push_back(std::make_unique<CQVX_LayerObject_Rectangle>());
        for (int i = 0; i < c.boxEntries; ++i)
            entries.push_back(std::make_unique<CQVX_LayerObject_Box>());
        if (c.groupOf > 0) {
            auto group = std::make_unique<CQVXGroupObject>();
            for (int i = 0; i < c.groupOf; ++i) {
                // Kept apart from the entries, so the check can find these shapes only through the
                // group's member list.
                members.push_back(std::make_unique<CQVX_LayerObject_Rectangle>());
                group->members.push_back(members.back().get());
            }
            entries.push_back(std::move(group));
        }
        EXPECT_EQ(QVXPasteLimitMessage(target, entries), c.expected) << c.name;
    }

    CQVX_LayerObject_Line line;
    line.beginX = 5.4;
    line.beginY = 3.6;
    line.endX = 1.2;
    line.endY = 8.9;
    // The upper left corner of the line's bounds lands on the point. Left comes from the end (1.2)
    // and top from the begin (3.6), so the begin is 4.2 to the right, giving 104, and the end 5.3
    // down, giving 205. The results are whole numbers.
    QVXPlacePastedLine(line, CKD_PointW(100, 200));
    EXPECT_EQ(line.beginX, 104);
    EXPECT_EQ(line.beginY, 200);
    EXPECT_EQ(line.endX, 100);
    EXPECT_EQ(line.endY, 205);
}

TEST_F(ObjectCommandRulesTest, FixBoxValueFollowsTheFirstSelectedObject)
{
    CQVX_LayerObject_Box fixed;
    // Its movable value is left as constructed, which counts as fixed.
    fixed.templateBox = std::make_unique<CQVXBox>();
    CQVX_LayerObject_Box movable;
    movable.templateBox = std::make_unique<CQVXBox>();
    movable.templateBox->movable = 1;
    CQVX_LayerObject_Text text;
    // Only the first entry decides: 1 needs a fixed box that belongs to no group. The second entry
    // never changes the result, and grouped runs parallel to selected, one flag for each object.
    const struct {
        const char* name;
        std::vector<TQVXLayerObjWithIndex> selected;
        std::vector<bool> grouped;
        int expected;
    } cases[] = {
        {"fixed first", {{0, &fixed}, {1, &movable}}, {false, false}, 1},
        {"movable first", {{0, &movable}, {1, &fixed}}, {false, false}, 0},
        {"a text first", {{0, &text}, {1, &movable}}, {false, false}, 0},
        {"a grouped box first", {{0, &fixed}, {1, &movable}}, {true, false}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVXFixBoxMovableValue(c.selected, c.grouped), c.expected) << c.name;
}

TEST_F(ObjectCommandRulesTest, LinkedFilesChangeByHalfASecondAndFoldersMatchExactly)
{
    const QDateTime stored(QDate(2026, 5, 1), QTime(10, 0, 0));
    // The difference counts in both directions: 0.2 seconds either way is no change, 2 seconds is
    // one. A missing stored time against a known one is a change, but two missing times are equal.
    const struct {
        const char* name;
        QDateTime stored;
        QDateTime current;
        bool changed;
    } cases[] = {
        {"0.2 s later", stored, stored.addMSecs(200), false},
        {"0.2 s earlier", stored, stored.addMSecs(-200), false},
        {"2 s later", stored, stored.addSecs(2), true},
        {"never stored", QDateTime(), stored, true},
        {"both unknown", QDateTime(), QDateTime(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVXIsLinkedFileChanged(c.stored, c.current), c.changed) << c.name;

    CQVX_LayerObject_Box box;
    // The folder is taken from originalPath and must be the file's direct parent, spelled the same
    // including case; a folder further up does not match.
    box.originalPath = QStringLiteral("/photos/Trip/a.jpg");
    EXPECT_TRUE(QVXIsBoxInFolder(box, QStringLiteral("/photos/Trip")));
    EXPECT_FALSE(QVXIsBoxInFolder(box, QStringLiteral("/photos/trip")));
    EXPECT_FALSE(QVXIsBoxInFolder(box, QStringLiteral("/photos")));
}

} // namespace
