// Smart guides collected from tracked points and a page built in code, at
// zoom 1 from the client origin so that page units are client pixels; and
// the view drawing them under its settings.

#include "PageViewFixture.h"

#include "editor/SmartGuides.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

bool Has(const std::vector<POINT>& points, LONG x, LONG y)
{
    return std::any_of(points.begin(), points.end(), [&](const POINT& p) { return p.x == x && p.y == y; });
}

int CountOf(const std::vector<POINT>& points, LONG x, LONG y)
{
    return int(std::count_if(points.begin(), points.end(), [&](const POINT& p) { return p.x == x && p.y == y; }));
}

// The corners of a tracked rectangle.
std::vector<CKD_PointW> Corners(double left, double top, double right, double bottom)
{
    return {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
}

class SmartGuidesTest : public PageViewTest {
public:
    SmartGuidesTest()
    {
        input.page = &page;
        input.zoom = 1.0;
        input.origin = CKD_PointW(0, 0);
        input.client = RECT{0, 0, 800, 600};
        page.SetPageSpec(&base);
    }

    int Add(std::unique_ptr<CKD_LayerObjBase> object) { return page.AddObject(std::move(object)); }
    SQVXSmartGuides Collect(const std::vector<CKD_PointW>& tracked) { return CollectSmartGuides(tracked, input); }

    CQVXLayerManager page;
    SQVXSmartGuidePage input;
};

TEST_F(SmartGuidesTest, OnlyTrackedPointsMakeLinesAndHalfAPixelJoins)
{
    // Nothing else on the page: nothing is drawn, however the points line up.
    SQVXSmartGuides alone = Collect(Corners(100, 10, 140, 50));
    EXPECT_TRUE(alone.segments.empty());
    EXPECT_TRUE(alone.circles.empty());
    EXPECT_EQ(alone.vertical.size(), 2u);
    EXPECT_EQ(alone.horizontal.size(), 2u);

    // Two other objects lining up only with each other give nothing either.
    Add(Shape(CKD_RectW(300, 300, 350, 350)));
    Add(Shape(CKD_RectW(300, 400, 360, 450)));
    EXPECT_TRUE(Collect(Corners(100, 10, 140, 50)).segments.empty());

    // 0.6 pixel off does not join.
    Add(Shape(CKD_RectW(100.6, 200, 170, 260)));
    EXPECT_TRUE(Collect(Corners(100, 10, 140, 50)).segments.empty());

    // 0.4 pixel off joins: one line from the highest to the lowest point,
    // circles on the tracked corners and on the object's.
    page.RemoveAll();
    Add(Shape(CKD_RectW(100.4, 200, 170, 260)));
    const SQVXSmartGuides joined = Collect(Corners(100, 10, 140, 50));
    ASSERT_EQ(joined.segments.size(), 1u);
    EXPECT_EQ(joined.segments[0].from.x, 100);
    EXPECT_EQ(joined.segments[0].from.y, 10);
    EXPECT_EQ(joined.segments[0].to.x, 100);
    EXPECT_EQ(joined.segments[0].to.y, 260);
    ASSERT_EQ(joined.circles.size(), 4u);
    for (LONG y : {10, 50, 200, 260})
        EXPECT_TRUE(Has(joined.circles, 100, y)) << y;

    // Without the pointer marks the line stays and the circles go.
    input.showPointer = false;
    const SQVXSmartGuides bare = Collect(Corners(100, 10, 140, 50));
    EXPECT_EQ(bare.segments.size(), 1u);
    EXPECT_TRUE(bare.circles.empty());
}

TEST_F(SmartGuidesTest, MovingObjectsAndGroupsGiveNothingGroupedObjectsOnlyThroughTheirGroup)
{
    const int moving = Add(Shape(CKD_RectW(100, 300, 150, 350)));
    // A group one of whose members moves.
    const int partner = Add(Shape(CKD_RectW(200, 300, 250, 350)));
    const int mover = Add(Shape(CKD_RectW(400, 300, 450, 350)));
    Group(page, {partner, mover});
    // A group that does not move: its member at x 600 counts only through
    // the group's frame, which starts at x 580.
    const int member = Add(Shape(CKD_RectW(600, 300, 650, 350)));
    const int other = Add(Shape(CKD_RectW(580, 400, 700, 450)));
    Group(page, {member, other});
    input.moving.Set(moving);
    input.moving.Set(mover);

    for (double x : {100.0, 200.0, 400.0, 600.0})
        EXPECT_TRUE(Collect({{x, 20}}).segments.empty()) << x;
    const SQVXSmartGuides group = Collect({{580, 20}});
    ASSERT_EQ(group.segments.size(), 1u);
    EXPECT_EQ(group.segments[0].to.y, 450);
}

TEST_F(SmartGuidesTest, TurnedObjectsAlignByTurnedCornersAndCentreLinesByEndsAndMidpoint)
{
    auto square = Shape(CKD_RectW(0, 0, 100, 100));
    square->angle = 45;
    Add(std::move(square));
    Add(Line(200, 0, 300, 100));

    // The turned square's top and bottom corners and its centre lie on x 50.
    const SQVXSmartGuides turned = Collect({{50, 300}});
    ASSERT_EQ(turned.segments.size(), 1u);
    for (LONG y : {-21, 50, 121, 300})
        EXPECT_TRUE(Has(turned.circles, 50, y)) << y;
    // Its unturned corner x 0 is no point any more.
    EXPECT_TRUE(Collect({{0, 300}}).segments.empty());

    const SQVXSmartGuides middle = Collect({{250, 400}});
    ASSERT_EQ(middle.segments.size(), 1u);
    EXPECT_TRUE(Has(middle.circles, 250, 50));
    for (const CKD_PointW& end : {CKD_PointW(200, 400), CKD_PointW(300, 400)})
        EXPECT_EQ(Collect({end}).segments.size(), 1u) << end.x;
}

TEST_F(SmartGuidesTest, StopLinesCrossTheViewWithoutCirclesUnlessAShownGuideLiesThere)
{
    base.vGuideStops = {100};
    base.hGuideStops = {70};
    page.SetPageSpec(&base);

    const SQVXSmartGuides stop = Collect({{100, 40}});
    ASSERT_EQ(stop.segments.size(), 1u);
    EXPECT_EQ(stop.segments[0].from.x, 100);
    EXPECT_EQ(stop.segments[0].from.y, 0);
    EXPECT_EQ(stop.segments[0].to.y, 600);
    EXPECT_TRUE(stop.circles.empty());

    // Besides the ordinary line when another point joins it.
    Add(Shape(CKD_RectW(100.2, 300, 150, 350)));
    const SQVXSmartGuides both = Collect({{100, 40}, {10, 70}});
    ASSERT_EQ(both.segments.size(), 3u);
    EXPECT_EQ(both.segments[0].from.y, 40);
    EXPECT_EQ(both.segments[0].to.y, 350);
    EXPECT_EQ(both.segments[1].to.y, 600);
    EXPECT_EQ(both.segments[2].from.x, 0);
    EXPECT_EQ(both.segments[2].to.x, 800);
    EXPECT_EQ(both.segments[2].from.y, 70);
    EXPECT_EQ(both.circles.size(), 3u);

    // A shown guide line on the stop line suppresses it; hidden it does not.
    TQVXGuideLineSet shown;
    shown.lines = {{0, 100}, {1, 70}};
    input.shownGuides = &shown;
    EXPECT_EQ(Collect({{100, 40}, {10, 70}}).segments.size(), 1u);
    input.shownGuides = nullptr;
    EXPECT_EQ(Collect({{100, 40}, {10, 70}}).segments.size(), 3u);
}

TEST_F(SmartGuidesTest, OneCircleWhereLinesCrossAndHiddenExplanationObjectsIgnored)
{
    Add(Shape(CKD_RectW(100.2, 100.3, 160, 170)));
    const SQVXSmartGuides cross = Collect({{100, 100}});
    EXPECT_EQ(cross.segments.size(), 2u);
    EXPECT_EQ(CountOf(cross.circles, 100, 100), 1);
    EXPECT_TRUE(Has(cross.circles, 100, 170));
    EXPECT_TRUE(Has(cross.circles, 160, 100));

    page.RemoveAll();
    auto explanation = Box(CKD_RectW(300, 300, 350, 350));
    explanation->description = 1;
    Add(std::move(explanation));
    EXPECT_EQ(Collect({{300, 20}}).segments.size(), 1u);
    input.showDescription = false;
    EXPECT_TRUE(Collect({{300, 20}}).segments.empty());
}

TEST_F(PageViewTest, SmartGuidesDrawnOnlyWhenShownCirclesOnlyWithThePointer)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 150, 150)));
    Open(*page);
    view->Display().showGuideLines = false;
    const POINT corner = At(100, 100);
    // A tracked point far below the object's corner, on its left edge.
    const std::vector<QPointF> tracked = {QPointF(corner.x, corner.y + 150)};

    auto draw = [&] {
        QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view->TrackerHost().DrawSmartGuides(&painter, tracked);
        return image;
    };
    auto isGuide = [](QRgb pixel) { return qRed(pixel) == 0xEC && qGreen(pixel) == 0 && qBlue(pixel) == 0x8C; };

    settings.display.smartGuideColor = 0x8C00EC;
    settings.display.showPointer = 1;
    QImage image = draw();
    EXPECT_TRUE(isGuide(image.pixel(corner.x, corner.y + 75)));
    // The circle around the tracked point reaches beside the line.
    EXPECT_TRUE(isGuide(image.pixel(corner.x + 2, corner.y + 150)));

    settings.display.showPointer = 0;
    image = draw();
    EXPECT_TRUE(isGuide(image.pixel(corner.x, corner.y + 75)));
    EXPECT_FALSE(isGuide(image.pixel(corner.x + 2, corner.y + 150)));

    for (int off : {0, 2}) {
        settings.display.showSmartGuide = off;
        image = draw();
        EXPECT_FALSE(isGuide(image.pixel(corner.x, corner.y + 75))) << off;
    }
}

}  // namespace
