/*
 * Checks what happens when a number is typed into the geometry and image fields of the page
 * editor. Most tests build a page, pass a typed rectangle or value together with a field number
 * and a unit to one of the apply functions, and read the objects back from the same page; the
 * return value says whether something changed. The view test goes through the session instead,
 * where the result lands on the working page and in the history. Lengths are page units, 1000 to
 * the millimetre, and object numbers follow the order of the AddObject calls.
 */
#include "PageViewFixture.h"

#include "editor/GeometryFields.h"
#include "editor/LayoutArrange.h"
#include "model/ImageCover.h"
#include "shared/GeometryUtils.h"

#include <cmath>
#include <vector>

namespace {

CKD_LayerSelection PageViewFieldsSelect(std::initializer_list<int> indices)
{
    CKD_LayerSelection selection;
    for (int i : indices)
        selection.Set(i);
    return selection;
}

void PageViewFieldsExpectRect(const CKD_RectW& actual, const CKD_RectW& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-6);
    EXPECT_NEAR(actual.top, expected.top, 1e-6);
    EXPECT_NEAR(actual.right, expected.right, 1e-6);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-6);
}

// At 254 dots per inch a pixel is exactly 100 page units (25400 / 254), which keeps the pixel
// cases in round numbers. Tests that need another unit copy this value and replace its unit
// number.
SQVXFieldUnit Millimetres()
{
    SQVXFieldUnit unit;
    unit.unit = 1;
    unit.pageWidth = 100000;
    unit.pageHeight = 80000;
    unit.dpi = 254;
    return unit;
}

CKD_PointW TurnedTopLeft(const CKD_LayerObjBase& object)
{
    // Turned clockwise on the screen about the centre.
    const CKD_PointW c = object.rect.CenterPoint();
    const double a = object.angle * M_PI / 180.0;
    const double dx = object.rect.left - c.x, dy = object.rect.top - c.y;
    // The y axis points down, so this form of the rotation turns clockwise as seen. For a 20000 x
    // 10000 box at 90 degrees the offset (-10000, -5000) becomes (5000, -10000): the top-left
    // corner ends up at the top right.
    return CKD_PointW(c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a));
}

} // namespace

struct SSameCase {
    const char* name;
    int unit;
    int axis;
    double a;
    double b;
    bool same;
};

TEST(GeometryFieldsTest, DisplayedValuesCompareAtTheUnitsPrecision)
{
    // Two values are the same when the field would show the same text for both. In inches 25410 is
    // 1.0004 and still reads 1.000, while 25440 is 1.0016 and reads 1.002. A percentage depends on
    // the axis: 8004 is 10.005 % of the height 80000, just enough to differ from 10.00, but 8.004
    // % of the width 100000, which still reads 8.00. Unit 4 reports a difference even for equal
    // values.
    const SSameCase cases[] = {
        {"mm 12.34 shows as 12.3", 1, 0, 12300, 12340, true},
        {"mm 12.36 shows as 12.4", 1, 0, 12300, 12360, false},
        {"inch at 0.001", 2, 0, 25400, 25410, true},
        {"inch beyond 0.001", 2, 0, 25400, 25440, false},
        {"pixel at 254 dpi", 3, 0, 1000, 1040, true},
        {"pixel one further", 3, 0, 1000, 1100, false},
        {"percent of the height", 5, 1, 8000, 8003, true},
        {"percent of the height apart", 5, 1, 8000, 8004, false},
        {"percent of the width", 5, 0, 8000, 8004, true},
        {"screen unit never", 4, 0, 1, 1, false},
    };
    for (const SSameCase& c : cases) {
        SCOPED_TRACE(c.name);
        SQVXFieldUnit unit = Millimetres();
        unit.unit = c.unit;
        EXPECT_EQ(QVXIsSameDisplayedValue(c.a, c.b, c.axis, unit), c.same);
    }
    // Only the unit is filled in here. Without a page height there is no percentage to compare, so
    // even equal values are reported as different.
    SQVXFieldUnit empty;
    empty.unit = 5;
    EXPECT_FALSE(QVXIsSameDisplayedValue(1, 1, 1, empty));
}

class PageViewFields : public PageViewTest {
protected:
    std::unique_ptr<CQVX_LayerObject_Box> MovableBox(CKD_RectW rect)
    {
        auto box = Box(rect);
        box->templateBox = std::make_unique<CQVXBox>();
        box->templateBox->movable = 1;
        return box;
    }
};

// The X field refers to the corner as seen after turning, not to rect.left. At 30 degrees that
// corner of this box lies near (23840, 15670), although the rectangle starts at (20000, 20000), so
// typing 15000 moves the box left by about 8840 and not by 5000.
TEST_F(PageViewFields, XOfATurnedBoxPutsItsTurnedCornerOnTheValue)
{
    auto page = NewPage();
    page->AddObject(MovableBox(CKD_RectW(20000, 20000, 40000, 30000)));
    page->GetObjectAt(0)->angle = 30;
    const CKD_PointW before = TurnedTopLeft(*page->GetObjectAt(0));
    const CKD_RectW typed(15000, before.y, 35000, before.y + 10000);
    ASSERT_TRUE(QVXApplyGeometryField(*page, PageViewFieldsSelect({0}), typed, 30, 0, 0, Millimetres(), {}));
    const CKD_PointW after = TurnedTopLeft(*page->GetObjectAt(0));
    EXPECT_NEAR(after.x, 15000, 1e-6);
    EXPECT_NEAR(after.y, before.y, 1e-6);
    EXPECT_NEAR(page->GetObjectAt(0)->rect.Width(), 20000, 1e-9);
    EXPECT_NEAR(page->GetObjectAt(0)->rect.Height(), 10000, 1e-9);
    EXPECT_EQ(page->GetObjectAt(0)->angle, 30);
}

TEST_F(PageViewFields, WidthGivesEveryShapeBothFieldsButLeavesTextsAndEmptyValues)
{
    auto page = NewPage();
    page->AddObject(Shape(CKD_RectW(0, 0, 10000, 5000)));
    page->AddObject(Shape(CKD_RectW(20000, 0, 30000, 9000)));
    page->AddObject(Text(CKD_RectW(0, 40000, 10000, 45000)));
    const CKD_RectW typed(0, 0, 12000, 6000);
    // Field 2 takes the width and the height from the typed rectangle but not its position: the
    // second shape shrinks from 9000 to 6000 in height and still starts at 20000. The text is
    // selected as well and must keep its size.
    ASSERT_TRUE(QVXApplyGeometryField(*page, PageViewFieldsSelect({0, 1, 2}), typed, 0, 2, 0, Millimetres(), {}));
    PageViewFieldsExpectRect(page->GetObjectAt(0)->rect, CKD_RectW(0, 0, 12000, 6000));
    PageViewFieldsExpectRect(page->GetObjectAt(1)->rect, CKD_RectW(20000, 0, 32000, 6000));
    PageViewFieldsExpectRect(page->GetObjectAt(2)->rect, CKD_RectW(0, 40000, 10000, 45000));
    // A width of nothing changes nothing.
    EXPECT_FALSE(QVXApplyGeometryField(*page, PageViewFieldsSelect({0, 1}), CKD_RectW(0, 0, 0, 6000), 0, 2, 0, Millimetres(), {}));

    // A turned rectangle keeps its turned top-left corner while it grows.
    page->GetObjectAt(0)->angle = 30;
    // Growing to 24000 with rect.left held still would shift the centre by 6000 and carry the
    // turned corner about 804 to the right and 3000 up. The rectangle itself therefore has to move
    // for the corner to stay where it is seen.
    const CKD_PointW corner = TurnedTopLeft(*page->GetObjectAt(0));
    ASSERT_TRUE(QVXApplyGeometryField(*page, PageViewFieldsSelect({0}), CKD_RectW(0, 0, 24000, 6000), 0, 2, 0, Millimetres(), {}));
    EXPECT_NEAR(page->GetObjectAt(0)->rect.Width(), 24000, 1e-6);
    EXPECT_NEAR(page->GetObjectAt(0)->rect.Height(), 6000, 1e-6);
    EXPECT_NEAR(TurnedTopLeft(*page->GetObjectAt(0)).x, corner.x, 1e-6);
    EXPECT_NEAR(TurnedTopLeft(*page->GetObjectAt(0)).y, corner.y, 1e-6);
}

TEST_F(PageViewFields, AngleIsNormalisedAndComparedAtATenthOfADegree)
{
    auto page = NewPage();
    page->AddObject(Shape(CKD_RectW(0, 0, 10000, 5000)));
    ASSERT_TRUE(QVXApplyGeometryField(*page, PageViewFieldsSelect({0}), CKD_RectW(), 370, 4, 0, Millimetres(), {}));
    EXPECT_EQ(page->GetObjectAt(0)->angle, 10);
    EXPECT_FALSE(QVXApplyGeometryField(*page, PageViewFieldsSelect({0}), CKD_RectW(), 10.04, 4, 0, Millimetres(), {}));
    EXPECT_EQ(page->GetObjectAt(0)->angle, 10);
}

TEST_F(PageViewFields, GroupsTakeTheCascadeOnceByTheirTurnedOutline)
{
    auto page = NewPage();
    page->AddObject(Shape(CKD_RectW(10000, 10000, 20000, 20000)));
    page->AddObject(Shape(CKD_RectW(30000, 10000, 40000, 20000)));
    page->AddObject(Shape(CKD_RectW(50000, 50000, 60000, 60000)));
    Group(*page, {0, 1});
    page->GetGroupAt(0)->rect = CKD_RectW(10000, 10000, 40000, 20000);

    // X: the ungrouped shape by its left, the group once by its outline.
    ASSERT_TRUE(QVXApplyGeometryField(*page, PageViewFieldsSelect({0, 1, 2}), CKD_RectW(5000, 10000, 35000, 20000), 0, 0, 0,
                                      Millimetres(), {}));
    // Both members of the group are selected, yet they move by 5000 once. A shift for each
    // selected member would put the first one at 0.
    PageViewFieldsExpectRect(page->GetObjectAt(2)->rect, CKD_RectW(5000, 50000, 15000, 60000));
    PageViewFieldsExpectRect(page->GetObjectAt(0)->rect, CKD_RectW(5000, 10000, 15000, 20000));
    PageViewFieldsExpectRect(page->GetObjectAt(1)->rect, CKD_RectW(25000, 10000, 35000, 20000));

    // Width 15000 of 30000: half about the top-left in both directions.
    ASSERT_TRUE(QVXApplyGeometryField(*page, PageViewFieldsSelect({0, 1}), CKD_RectW(5000, 10000, 20000, 20000), 0, 2, 0,
                                      Millimetres(), {}));
    // The typed height is still 10000, but the group keeps its proportions: the factor 0.5 from
    // the width makes it 5000 high, so the bottom is 15000.
    PageViewFieldsExpectRect(page->GetGroupAt(0)->rect, CKD_RectW(5000, 10000, 20000, 15000));

    // Unchanged fields fall through to the angle: 30.04 turns to 30.
    page->GetGroupAt(0)->angle = 30.04;
    double turned = 0;
    SQVXFieldHooks hooks;
    // The hook receives the turn still to be made, not the target angle: 30.0 - 30.04 gives -0.04.
    // The stub only records it, so the group's own angle stays as set above.
    hooks.turnGroup = [&](int, double degrees) { turned = degrees; };
    ASSERT_TRUE(QVXApplyGeometryField(*page, PageViewFieldsSelect({0, 1}), CKD_RectW(5000, 10000, 20000, 15000), 30.0, 0, 0,
                                      Millimetres(), hooks));
    EXPECT_NEAR(turned, -0.04, 1e-9);
}

TEST_F(PageViewFields, LineModeSetsOnlyTheTypedEndPointCoordinate)
{
    auto page = NewPage();
    page->AddObject(Line(1000, 1000, 9000, 5000));
    page->AddObject(Line(3000, 2000, 7000, 8000));
    page->AddObject(Shape(CKD_RectW(0, 0, 0, 5000))); // no width: stays
    // The last number selects the line mode, here the x of the begin point. The far ends must stay
    // at 9000 and 7000, since moving a whole line would shift them too.
    ASSERT_TRUE(QVXApplyGeometryField(*page, PageViewFieldsSelect({0, 1}), CKD_RectW(4000, 0, 0, 0), 0, 0, 4, Millimetres(), {}));
    for (int i = 0; i < 2; ++i) {
        auto* line = static_cast<CQVX_LayerObject_Line*>(page->GetObjectAt(i));
        EXPECT_EQ(line->beginX, 4000);
    }
    EXPECT_EQ(static_cast<CQVX_LayerObject_Line*>(page->GetObjectAt(0))->endX, 9000);
    EXPECT_EQ(static_cast<CQVX_LayerObject_Line*>(page->GetObjectAt(1))->endX, 7000);
    EXPECT_FALSE(QVXApplyGeometryField(*page, PageViewFieldsSelect({2}), CKD_RectW(0, 0, 3000, 5000), 0, 3, 0, Millimetres(), {}));
    PageViewFieldsExpectRect(page->GetObjectAt(2)->rect, CKD_RectW(0, 0, 0, 5000));
}

TEST_F(PageViewFields, ScaleRatioGrowsMovableBoxesAndShowsFixedOnesAgain)
{
    auto page = NewPage();
    page->AddObject(MovableBox(CKD_RectW(10, 10, 60, 40)));
    auto fixed = MovableBox(CKD_RectW(100, 100, 200, 200));
    fixed->templateBox->movable = 0;
    page->AddObject(std::move(fixed));
    auto* box = static_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(0));
    box->imageOffsetX = -3;
    box->imageOffsetY = -4;
    int refused = 0;
    // 200 percent doubles the 50 x 30 frame from its top-left corner, to (110, 70), and doubles
    // the image offsets so that the picture keeps its place in the frame. The fixed box is handed
    // to the callback and stays as it is.
    ASSERT_TRUE(QVXApplyScaleRatio(*page, PageViewFieldsSelect({0, 1}), 200, [&](CQVX_LayerObject_Box&) { ++refused; }));
    PageViewFieldsExpectRect(box->rect, CKD_RectW(10, 10, 110, 70));
    EXPECT_EQ(box->imageOffsetX, -6);
    EXPECT_EQ(box->imageOffsetY, -8);
    EXPECT_EQ(refused, 1);
    PageViewFieldsExpectRect(page->GetObjectAt(1)->rect, CKD_RectW(100, 100, 200, 200));
    EXPECT_FALSE(QVXApplyScaleRatio(*page, PageViewFieldsSelect({1}), 200, {}));
}

TEST_F(PageViewFields, ImageScaleHalvesAboutTheBoxCentreAndSkipsBoxesWithoutAnImageWidth)
{
    auto page = NewPage();
    page->AddObject(Box(CKD_RectW(0, 0, 20000, 10000)));
    page->AddObject(Box(CKD_RectW(30000, 0, 40000, 10000)));
    auto* box = static_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(0));
    box->naturalImageRect = CKD_RectW(0, 0, 20000, 10000);
    const CKD_RectW before = box->GetImageRect(true);
    ASSERT_TRUE(QVXApplyImageScale(*page, PageViewFieldsSelect({0, 1}), 100, 50));
    const CKD_RectW after = box->GetImageRect(true);
    EXPECT_NEAR(after.Width(), before.Width() / 2, 1e-6);
    EXPECT_NEAR(after.CenterPoint().x, 10000, 1e-6);
    EXPECT_NEAR(after.CenterPoint().y, 5000, 1e-6);
    EXPECT_FALSE(QVXApplyImageScale(*page, PageViewFieldsSelect({1}), 100, 50));
}

TEST_F(PageViewFields, ViewCommitsATypedValueOnceAndReportsNoChange)
{
    auto page = NewPage();
    page->AddObject(Shape(CKD_RectW(10000, 10000, 20000, 20000)));
    Open(*page);
    view->Session().RestoreSelectionState(0, PageViewFieldsSelect({0}));
    const int states = history.GetStateCount();
    // Neither 0 nor 1, so that a call which leaves the output unwritten shows up in the check
    // below.
    int changed = 7;
    view->Session().Fields().ApplyGeometryField(CKD_RectW(10000, 10000, 20000, 20000), 0, 0, 0, &changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(history.GetStateCount(), states);
    view->Session().Fields().ApplyGeometryField(CKD_RectW(30000, 10000, 40000, 20000), 0, 0, 0, &changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(history.GetStateCount(), states + 1);
    EXPECT_NEAR(Working()->GetObjectAt(0)->rect.left, 30000, 1e-9);
}

TEST_F(PageViewFields, ImageWidthInPercentAndImageXStopAtTheCoverBand)
{
    auto page = NewPage();
    page->AddObject(Box(CKD_RectW(0, 0, 20000, 10000)));
    auto* box = static_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(0));
    box->magnificationX = box->magnificationY = 2;
    SQVXFieldUnit percent = Millimetres();
    percent.unit = 5;
    // 50 % of the box width: 10000 wide before the fit, which then enlarges
    // it to cover the box; the cover step only moves it.
    ASSERT_TRUE(QVXApplyImageField(*page, PageViewFieldsSelect({0}), 50, 2, percent));
    const CKD_RectW image = box->GetImageRect(true);
    EXPECT_NEAR(image.Width() / image.Height(), 2.0, 1e-9);
    EXPECT_GE(image.Width(), 10000 - 1e-6);
    const CKD_RectW band = GetImageCoverBounds(box->rect, image);
    EXPECT_GE(image.left, band.left - 1e-6);
    EXPECT_LE(image.right, band.right + 1e-6);

    // Image X far to the right stops at the band.
    box->magnificationX = box->magnificationY = 2;
    box->imageOffsetX = box->imageOffsetY = 0;
    // The 50 is now millimetres, so it asks for an offset of 50000 in a box only 20000 wide. The
    // image is stopped at the band and keeps its size: twice the box width, 40000. Typing the
    // offset it ended up with must then report no change.
    ASSERT_TRUE(QVXApplyImageField(*page, PageViewFieldsSelect({0}), 50, 0, Millimetres()));
    const CKD_RectW moved = box->GetImageRect(true);
    const CKD_RectW movedBand = GetImageCoverBounds(box->rect, moved);
    EXPECT_NEAR(moved.right, movedBand.right, 1e-6);
    EXPECT_NEAR(moved.Width(), 40000, 1e-6);
    // The same value again changes nothing.
    EXPECT_FALSE(QVXApplyImageField(*page, PageViewFieldsSelect({0}), box->imageOffsetX / 1000.0, 0, Millimetres()));
}
