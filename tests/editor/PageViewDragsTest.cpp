/*
 * Checks what dragging does to a page, from the pure rules for handles, modifier keys and angles
 * up to finished drags on an open view. The rule tests call free functions with plain numbers. The
 * view tests build a page, open it, select objects and then hand a tracker change to the selection
 * drag or call its finish directly, so no mouse events are needed. Results are read from the
 * working page, not from the page that was built, and the commits are counted in the log of the
 * fake frame. The selection has to be set before a tracker is asked for.
 */
#include "PageViewFixture.h"

#include "editor/CQVXToolInput.h"
#include "editor/CQVXRectTracker.h"
#include "editor/CQVXSelectionDrag.h"
#include "editor/DragRules.h"
#include "editor/IQVXViewFrame.h"

#include <cmath>

namespace {

// The small tolerance takes up the rounding of sines and cosines; coordinates here run to tens of
// thousands of units.
void ExpectPoint(CKD_PointW actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 1e-6);
    EXPECT_NEAR(actual.y, y, 1e-6);
}

// The corner (x, y) turned clockwise by `degrees` about (cx, cy).
CKD_PointW Turned(double x, double y, double cx, double cy, double degrees)
{
    // With y growing downwards this form of the rotation turns clockwise on the screen. Ten
    // decimals of pi are enough, as the error stays far below the tolerance at the distances used.
    const double r = degrees * 3.1415926535 / 180.0;
    return CKD_PointW(cx + (x - cx) * std::cos(r) - (y - cy) * std::sin(r),
                      cy + (x - cx) * std::sin(r) + (y - cy) * std::cos(r));
}

} // namespace

class PageViewDrags : public PageViewTest {};

TEST_F(PageViewDrags, SetGroupAngleTurnsMembersAndNestedGroupsAboutTheGroupCentre)
{
    auto page = NewPage();
    page->AddObject(Shape(CKD_RectW(10000, 10000, 20000, 14000)));  // 0
    page->AddObject(Line(30000, 10000, 30000, 30000));              // 1
    page->AddObject(Shape(CKD_RectW(40000, 26000, 50000, 30000)));  // 2, nested
    page->AddObject(Shape(CKD_RectW(60000, 60000, 70000, 70000)));  // 3, outside
    auto group = std::make_unique<CQVXGroupObject>();
    auto nested = std::make_unique<CQVXGroupObject>();
    // The groups hold plain pointers to objects the page already has, so the objects must be added
    // before the groups are put together.
    nested->members.push_back(page->GetObjectAt(2));
    nested->rect = CKD_RectW(40000, 26000, 50000, 30000);
    group->members.push_back(page->GetObjectAt(0));
    group->members.push_back(page->GetObjectAt(1));
    // The outer group takes over the nested one here, and the nested group is not added to the
    // page by itself. The page therefore has one group, at index 0.
    group->members.push_back(nested.release());
    group->rect = CKD_RectW(10000, 10000, 50000, 30000);
    // The starting angle of 5 tells adding from setting: after a turn by 90 the group must stand
    // at 95, while its members, which start at 0, stand at 90.
    group->angle = 5.0;
    page->AddGroup(std::move(group));
    Open(*page);

    view->SetGroupAngle(0, 90.0);

    // Centre (30000, 20000): a quarter turn clockwise maps (x, y) to
    // (cx - (y - cy), cy + (x - cx)).
    CQVXLayerManager* working = Working();
    const CKD_PointW c0 = working->GetObjectAt(0)->rect.CenterPoint();
    // The centre (15000, 12000) goes to (38000, 5000). Width and height stay as they were, because
    // the rectangle is kept unturned and the turn is stored in the angle.
    ExpectPoint(c0, 30000 - (12000 - 20000), 20000 + (15000 - 30000));
    EXPECT_NEAR(working->GetObjectAt(0)->rect.Width(), 10000, 1e-6);
    EXPECT_NEAR(working->GetObjectAt(0)->rect.Height(), 4000, 1e-6);
    EXPECT_NEAR(working->GetObjectAt(0)->angle, 90.0, 1e-9);

    const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(working->GetObjectAt(1));
    ASSERT_NE(line, nullptr);
    // For a line the two end points themselves are moved, so the vertical line through the centre
    // becomes a horizontal one, and its angle is raised as well.
    ExpectPoint(CKD_PointW(line->beginX, line->beginY), 40000, 20000);
    ExpectPoint(CKD_PointW(line->endX, line->endY), 20000, 20000);
    EXPECT_NEAR(line->angle, 90.0, 1e-9);

    ExpectPoint(working->GetObjectAt(2)->rect.CenterPoint(), 30000 - (28000 - 20000), 20000 + (45000 - 30000));
    EXPECT_NEAR(working->GetObjectAt(2)->angle, 90.0, 1e-9);
    EXPECT_EQ(working->GetObjectAt(3)->rect, CKD_RectW(60000, 60000, 70000, 70000));

    CQVXGroupObject* turned = working->GetGroupAt(0);
    // The outer group turns about its own centre, so its rectangle must not move at all. The
    // nested group has another centre and travels with its member to (22000, 35000).
    EXPECT_EQ(turned->rect, CKD_RectW(10000, 10000, 50000, 30000));
    EXPECT_NEAR(turned->angle, 95.0, 1e-9);
    auto* inner = dynamic_cast<CQVXGroupObject*>(turned->members[2]);
    ASSERT_NE(inner, nullptr);
    EXPECT_NEAR(inner->angle, 90.0, 1e-9);
    ExpectPoint(inner->rect.CenterPoint(), 30000 - (28000 - 20000), 20000 + (45000 - 30000));
}

TEST_F(PageViewDrags, SetGroupAngleIgnoresAnIndexOutsideTheGroups)
{
    auto page = NewPage();
    page->AddObject(Shape(CKD_RectW(10000, 10000, 20000, 14000)));
    page->AddObject(Shape(CKD_RectW(30000, 10000, 40000, 14000)));
    Group(*page, {0, 1});
    Open(*page);

    // With one group on the page only index 0 is valid; the values are one below, one just past
    // the end and one far past it.
    for (int index : {-1, 1, 7})
        view->SetGroupAngle(index, 45.0);

    EXPECT_EQ(Working()->GetObjectAt(0)->rect, CKD_RectW(10000, 10000, 20000, 14000));
    EXPECT_EQ(Working()->GetObjectAt(1)->rect, CKD_RectW(30000, 10000, 40000, 14000));
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(0)->angle, 0.0);
    EXPECT_DOUBLE_EQ(Working()->GetGroupAt(0)->angle, 0.0);
}

TEST(TurnedCorner, PlacesTheTurnedTopLeftCornerOnTheAskedPoint)
{
    const CKD_RectW rect(100, 200, 140, 220);  // 40 x 20
    // Unturned: the corner is the point itself.
    ExpectPoint(CQVXImageWnd::GetTopLeftForTurnedCorner(CKD_PointW(50, 999), rect, 0.0, false), 50, 200);
    ExpectPoint(CQVXImageWnd::GetTopLeftForTurnedCorner(CKD_PointW(999, 70), rect, 0.0, true), 100, 70);

    // A quarter turn: the turned top-left corner of the result lies on P.
    for (bool byY : {false, true}) {
        const CKD_PointW in(50, 70);
        const CKD_PointW p = byY ? CKD_PointW(rect.left, in.y) : CKD_PointW(in.x, rect.top);
        const CKD_PointW topLeft = CQVXImageWnd::GetTopLeftForTurnedCorner(in, rect, 90.0, byY);
        // The result is checked by turning it back: half of 40 x 20 leads to the centre, and the
        // corner is turned about that. For the top-left point (20, 210) the centre is (40, 220)
        // and the turned corner is (50, 200), the point asked for.
        const CKD_PointW corner = Turned(topLeft.x, topLeft.y, topLeft.x + 20, topLeft.y + 10, 90.0);
        EXPECT_NEAR(corner.x, p.x, 1e-6) << byY;
        EXPECT_NEAR(corner.y, p.y, 1e-6) << byY;
    }
    // Worked out: P = (50, 200), centre P + (-10, 20), top-left (-30) shifted.
    ExpectPoint(CQVXImageWnd::GetTopLeftForTurnedCorner(CKD_PointW(50, 0), rect, 90.0, false), 20, 210);
}

TEST(DragRules, ResizedImageCropsOrFollowsByHandleAndModifiers)
{
    struct Case {
        int handle;
        bool shift;
        bool ctrl;
        EQVXResizedImage expected;
    };
    // Handles 4 to 7 crop the image and either modifier, or both, makes it follow. Handles 0 to 3
    // are the other way round and harder to switch: the image follows with no modifier or with
    // one, and is cropped only when both are held.
    const Case cases[] = {
        {4, false, false, EQVXResizedImage::Crop},   {7, false, false, EQVXResizedImage::Crop},
        {5, true, false, EQVXResizedImage::Follow},  {6, false, true, EQVXResizedImage::Follow},
        {5, true, true, EQVXResizedImage::Follow},   {0, false, false, EQVXResizedImage::Follow},
        {2, true, false, EQVXResizedImage::Follow},  {3, false, true, EQVXResizedImage::Follow},
        {1, true, true, EQVXResizedImage::Crop},     {2, true, true, EQVXResizedImage::Crop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVXResizedImageRule(c.handle, c.shift, c.ctrl), c.expected)
            << c.handle << " shift " << c.shift << " ctrl " << c.ctrl;
}

TEST(DragRules, OnlyMoveAndBottomRightKeepOnPage)
{
    // The range goes beyond the two handles on both sides and includes -1, so no other value may
    // slip into the rule.
    for (int handle = -1; handle <= 13; ++handle)
        EXPECT_EQ(QVXDragKeepsOnPage(handle), handle == 8 || handle == 2) << handle;
}

TEST(DragRules, ShiftSteppingCutsTheSumToFifteenDegrees)
{
    // The function takes the starting angle and the turn and returns a new turn, not the final
    // angle. The sum is cut down, never rounded to the nearest step: 44.9 becomes 30, not 45.
    EXPECT_DOUBLE_EQ(QVXStepTurn(10.0, 30.0), 20.0);  // 40 -> 30
    EXPECT_DOUBLE_EQ(QVXStepTurn(0.0, 44.9), 30.0);
    EXPECT_DOUBLE_EQ(QVXStepTurn(0.0, 45.0), 45.0);
    EXPECT_DOUBLE_EQ(QVXStepTurn(20.0, -5.0), -5.0);  // 15 stays
}

namespace {

// Builds the message a tracker sends when a rotation ends. Handle 10 stands for rotation, the
// angle is the turn since the start and not the resulting angle, and the final flag separates the
// end from a preview step.
SQVXTrackerChange RotationEnd(double startAngle, double turn)
{
    SQVXTrackerChange change;
    change.handle = 10;
    change.startAngle = startAngle;
    change.angle = turn;
    change.final = 1;
    return change;
}

// Counts only posted entries of the committed kind; other calls and other kinds in the log add 0.
int Commits(const CFakeViewFrame& frame)
{
    int commits = 0;
    for (const auto& entry : frame.log)
        commits += entry.call == CFakeViewFrame::Call::Post && entry.kind == QVXVIEWCHANGE_COMMITTED;
    return commits;
}

} // namespace

TEST_F(PageViewDrags, RotationEndTurnsTheSelectionOnceWithShiftStepping)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 50, 40)));   // 0 dragged, at 10 degrees
    page->AddObject(Shape(Px(60, 10, 90, 40)));   // 1 other
    page->AddObject(Line(20000, 30000, 40000, 30000));  // 2 line
    page->AddObject(Shape(Px(10, 60, 50, 90)));   // 3 locked
    page->AddObject(Shape(Px(100, 100, 120, 120)));  // 4 and 5 grouped
    page->AddObject(Shape(Px(130, 100, 150, 120)));
    // The dragged object starts at 10 degrees so that the stepping applies to the sum and not to
    // the turn alone. The object must agree with the start angle given to RotationEnd below.
    page->GetObjectAt(0)->angle = 10.0;
    static_cast<CQVX_LayerObject_Rectangle*>(page->GetObjectAt(3))->locked = 1;
    Group(*page, {4, 5});
    Open(*page);
    CKD_LayerSelection selection;
    for (int i : {0, 1, 2, 3, 4, 5})
        selection.Set(i);
    view->SetSelection(&selection, false);
    for (int i : {0, 1, 2, 3, 4, 5})
        ASSERT_TRUE(view->IsObjectSelected(i)) << i;
    auto* tracker = dynamic_cast<CQVXRectTracker*>(view->GetTracker(0));
    ASSERT_NE(tracker, nullptr);
    // Read before the turn, as the expected position of the grouped objects is worked out from it
    // afterwards.
    const CKD_PointW groupCentre = Working()->GetGroupAt(0)->rect.CenterPoint();

    // 10 + 30 = 40 is cut down to 30: a turn of 20.
    view->Tools().Drags().selection->OnTrackerChange(tracker, RotationEnd(10.0, 30.0), true);

    EXPECT_EQ(Commits(frame), 1);
    const CQVXLayerManager* working = Working();
    // The others are turned by the same 20 degrees as the dragged object, not brought to its
    // angle. A selected line outside a group is left alone here, although a group turn does move
    // its lines, and the locked shape does not turn either.
    EXPECT_NEAR(working->GetObjectAt(0)->GetRotation(), 30.0, 1e-9);
    EXPECT_NEAR(working->GetObjectAt(1)->GetRotation(), 20.0, 1e-9);
    EXPECT_NEAR(working->GetObjectAt(2)->angle, 0.0, 1e-9);
    const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(working->GetObjectAt(2));
    EXPECT_DOUBLE_EQ(line->beginY, 30000);
    EXPECT_DOUBLE_EQ(line->endY, 30000);
    EXPECT_NEAR(working->GetObjectAt(3)->GetRotation(), 0.0, 1e-9);
    // Two selected members, one group turn.
    EXPECT_NEAR(working->GetObjectAt(4)->angle, 20.0, 1e-9);
    EXPECT_NEAR(working->GetObjectAt(5)->angle, 20.0, 1e-9);
    EXPECT_NEAR(working->GetGroupAt(0)->angle, 20.0, 1e-9);
    // The empty rectangle is only a way to convert the pixel point (110, 110), the old centre of
    // object 4, into page units. A second turn of the group would show here and in the angle,
    // which would be 40.
    const CKD_PointW c4 = Turned(Px(110, 110, 110, 110).left, Px(110, 110, 110, 110).top, groupCentre.x,
                                 groupCentre.y, 20.0);
    ExpectPoint(working->GetObjectAt(4)->rect.CenterPoint(), c4.x, c4.y);
}

TEST_F(PageViewDrags, RotationEndTurnsAnObjectMirroredOnceTheOtherWay)
{
    struct Case {
        int mirror;
        double expected;
    };
    // One mirroring reverses the direction, and mirroring on both axes reverses it twice, so the
    // sign is back to plus. Stepping is off, so the 30 degrees pass through unchanged.
    for (const Case c : {Case{0, 30.0}, Case{LAYERMIRROR_HORIZONTAL, -30.0}, Case{LAYERMIRROR_VERTICAL, -30.0},
                         Case{LAYERMIRROR_HORIZONTAL | LAYERMIRROR_VERTICAL, 30.0}}) {
        auto page = NewPage();
        page->AddObject(Shape(Px(10, 10, 50, 40)));
        page->GetObjectAt(0)->mirror = c.mirror;
        Open(*page);
        view->Session().SelectLayerObject(0, false);
        auto* tracker = dynamic_cast<CQVXRectTracker*>(view->GetTracker(0));
        ASSERT_NE(tracker, nullptr);
        view->Tools().Drags().selection->OnTrackerChange(tracker, RotationEnd(0.0, 30.0), false);
        EXPECT_NEAR(Working()->GetObjectAt(0)->angle, c.expected, 1e-9) << c.mirror;
        EXPECT_EQ(Commits(frame), 1) << c.mirror;
    }
}

TEST_F(PageViewDrags, PreviewStepsCommitNothing)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 50, 40)));
    page->AddObject(Shape(Px(60, 10, 90, 40)));
    Open(*page);
    view->Session().SelectLayerObject(0, true);
    view->Session().SelectLayerObject(1, true);
    auto* tracker = dynamic_cast<CQVXRectTracker*>(view->GetTracker(0));
    ASSERT_NE(tracker, nullptr);
    SQVXTrackerChange change = RotationEnd(0.0, 45.0);
    // The same message without the final flag is a step during the drag: the other selected object
    // must keep its angle on the working page and nothing may be committed.
    change.final = 0;
    view->Tools().Drags().selection->OnTrackerChange(tracker, change, false);
    EXPECT_EQ(Commits(frame), 0);
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(1)->angle, 0.0);
}

TEST_F(PageViewDrags, AfterDragPullsBackOnlyForMoveAndBottomRightAndCommitsOnlyAChange)
{
    struct Case {
        int handle;
        bool changed;
        bool pulledBack;
        int commits;
    };
    // The shape lies wholly to the left of the page and the line does too, so a positive right
    // edge afterwards proves that they were pulled back.
    const CKD_RectW outside(-30000, 10000, -20000, 20000);
    // Pulling back depends on the handle alone and committing on the change alone. The row with
    // handle 8 and no change shows both at once: the objects return to the page, but no commit
    // follows.
    for (const Case c : {Case{8, true, true, 1}, Case{2, true, true, 1}, Case{5, true, false, 1},
                         Case{0, true, false, 1}, Case{8, false, true, 0}, Case{12, false, false, 0}}) {
        auto page = NewPage();
        page->AddObject(Shape(outside));
        page->AddObject(Line(-9000, 500, -1000, 500));
        Open(*page);
        CKD_LayerSelection selection;
        selection.Set(0);
        selection.Set(1);
        view->SetSelection(&selection, false);
        const auto boxes = view->Tools().Drags().selection->RecordBoxes();
        // The page has only a shape and a line, neither of them a picture box, so there is nothing
        // to record and Finish gets an empty list.
        EXPECT_TRUE(boxes.empty());
        view->Tools().Drags().selection->Finish(c.handle, false, false, c.changed, boxes);
        const CKD_RectW after = Working()->GetObjectAt(0)->rect;
        EXPECT_EQ(after.right > 0, c.pulledBack) << c.handle;
        // Pulling back has to shift the shape, not shrink it.
        EXPECT_NEAR(after.Width(), outside.Width(), 1e-6) << c.handle;
        const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(Working()->GetObjectAt(1));
        EXPECT_EQ(std::max(line->beginX, line->endX) > 0, c.pulledBack) << c.handle;
        EXPECT_EQ(Commits(frame), c.commits) << c.handle;
    }
}

TEST_F(PageViewDrags, BoxesRecordedBeforeADragSkipLockedOnesAndTakeGroupMembersOnce)
{
    auto page = NewPage();
    page->AddObject(Box(Px(10, 10, 50, 40)));     // 0 ungrouped
    page->AddObject(Box(Px(60, 10, 90, 40)));     // 1 locked
    page->AddObject(Box(Px(100, 100, 120, 120)));  // 2 and 3 grouped
    page->AddObject(Box(Px(130, 100, 150, 120)));
    page->AddObject(Shape(Px(10, 60, 50, 90)));   // 4 not a box
    static_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(1))->lockValue = 1;
    Group(*page, {2, 3});
    Open(*page);
    CKD_LayerSelection selection;
    for (int i : {0, 1, 2, 3, 4})
        selection.Set(i);
    view->SetSelection(&selection, false);

    // Of the five selected objects the locked box and the shape drop out. Both members of the
    // group are selected, and each could be met once for itself and once through its partner, so
    // the count of 3 shows that there are no doubles.
    const auto boxes = view->Tools().Drags().selection->RecordBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].index, 0);
    EXPECT_EQ(boxes[1].index, 2);
    EXPECT_EQ(boxes[2].index, 3);
    EXPECT_EQ(boxes[0].box, Px(10, 10, 50, 40));
}

TEST(DragRules, ShiftSquaresGrowFromTheTopLeftCorner)
{
    // Dragged up and to the left from (100, 100) to (40, 80): the square
    // keeps the rectangle's top-left corner, not the start point.
    EXPECT_EQ(QVXSquareFromTopLeft(CKD_RectW(40, 80, 100, 100)), CKD_RectW(40, 80, 100, 140));
    // The longer side sets the square: 10 x 20 becomes 20 x 20, so here the right edge moves,
    // while in the case above 60 x 20 moves the bottom edge.
    EXPECT_EQ(QVXSquareFromTopLeft(CKD_RectW(40, 80, 50, 100)), CKD_RectW(40, 80, 60, 100));
}

TEST(DragRules, ShiftLinesStepDownToFifteenDegrees)
{
    struct Case {
        double drawn;
        double expected;
    };
    const CKD_PointW start(100, 100);
    // As with turns, the angle is cut down to the step below, so 359 becomes 345 and not 0. An
    // angle already on a step stays; 0 is used for that because its sine and cosine come out
    // exact.
    for (const Case c : {Case{44, 30}, Case{359, 345}, Case{46, 45}, Case{91, 90}, Case{0, 0}}) {
        const double r = c.drawn * 3.1415926535 / 180.0;
        const CKD_PointW end = QVXStepLineEnd(start, CKD_PointW(100 + 50 * std::cos(r), 100 + 50 * std::sin(r)));
        const double e = c.expected * 3.1415926535 / 180.0;
        // The expected end has the same distance of 50 from the start as the drawn one: stepping
        // changes the direction and keeps the length.
        EXPECT_NEAR(end.x, 100 + 50 * std::cos(e), 1e-6) << c.drawn;
        EXPECT_NEAR(end.y, 100 + 50 * std::sin(e), 1e-6) << c.drawn;
    }
}
