#include "PageViewFixture.h"

#include "editor/DragRules.h"

#include <cmath>

namespace {

void ExpectPoint(CKD_PointW actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 1e-6);
    EXPECT_NEAR(actual.y, y, 1e-6);
}

// The corner (x, y) turned clockwise by `degrees` about (cx, cy).
CKD_PointW Turned(double x, double y, double cx, double cy, double degrees)
{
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
    nested->members.push_back(page->GetObjectAt(2));
    nested->rect = CKD_RectW(40000, 26000, 50000, 30000);
    group->members.push_back(page->GetObjectAt(0));
    group->members.push_back(page->GetObjectAt(1));
    group->members.push_back(nested.release());
    group->rect = CKD_RectW(10000, 10000, 50000, 30000);
    group->angle = 5.0;
    page->AddGroup(std::move(group));
    Open(*page);

    view->SetGroupAngle(0, 90.0);

    // Centre (30000, 20000): a quarter turn clockwise maps (x, y) to
    // (cx - (y - cy), cy + (x - cx)).
    CQVXLayerManager* working = Working();
    const CKD_PointW c0 = working->GetObjectAt(0)->rect.CenterPoint();
    ExpectPoint(c0, 30000 - (12000 - 20000), 20000 + (15000 - 30000));
    EXPECT_NEAR(working->GetObjectAt(0)->rect.Width(), 10000, 1e-6);
    EXPECT_NEAR(working->GetObjectAt(0)->rect.Height(), 4000, 1e-6);
    EXPECT_NEAR(working->GetObjectAt(0)->angle, 90.0, 1e-9);

    const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(working->GetObjectAt(1));
    ASSERT_NE(line, nullptr);
    ExpectPoint(CKD_PointW(line->beginX, line->beginY), 40000, 20000);
    ExpectPoint(CKD_PointW(line->endX, line->endY), 20000, 20000);
    EXPECT_NEAR(line->angle, 90.0, 1e-9);

    ExpectPoint(working->GetObjectAt(2)->rect.CenterPoint(), 30000 - (28000 - 20000), 20000 + (45000 - 30000));
    EXPECT_NEAR(working->GetObjectAt(2)->angle, 90.0, 1e-9);
    EXPECT_EQ(working->GetObjectAt(3)->rect, CKD_RectW(60000, 60000, 70000, 70000));

    CQVXGroupObject* turned = working->GetGroupAt(0);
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
    for (int handle = -1; handle <= 13; ++handle)
        EXPECT_EQ(QVXDragKeepsOnPage(handle), handle == 8 || handle == 2) << handle;
}

TEST(DragRules, ShiftSteppingCutsTheSumToFifteenDegrees)
{
    EXPECT_DOUBLE_EQ(QVXStepTurn(10.0, 30.0), 20.0);  // 40 -> 30
    EXPECT_DOUBLE_EQ(QVXStepTurn(0.0, 44.9), 30.0);
    EXPECT_DOUBLE_EQ(QVXStepTurn(0.0, 45.0), 45.0);
    EXPECT_DOUBLE_EQ(QVXStepTurn(20.0, -5.0), -5.0);  // 15 stays
}
