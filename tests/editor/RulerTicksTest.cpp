// The rulers' tick walk: steps, numbers and long ticks per zoom band and
// unit, the walk outwards from the zero point, the zero point following the
// guide-line origin, and the numbers written at long ticks.

#include "PageViewFixture.h"

#include "editor/CQVXRulerPainter.h"
#include "editor/RulerTicks.h"
#include "model/LengthUnits.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

struct StepCase {
    double viewZoom;
    int unit;
    double step;
    int increment;
    int longEvery;
};

}  // namespace

TEST(RulerTicks, LengthStepsPerZoomBandAndUnit)
{
    // Intervals of 10 mm, half an inch and 50 pixels at 254 dpi, at 0.01
    // pixels per internal unit: 100, 127 and 50 pixels.
    const int intervals[] = {0, 10000000, 12700000, 5000000};
    const std::vector<StepCase> cases = {
        {0.5, 1, 50, 5000000, 20},     {0.99, 2, 63.5, 6350000, 20},  {0.5, 3, 25, 2500000, 20},
        {1.0, 1, 10, 1000000, 10},     {1.5, 2, 15.875, 1587500, 16}, {2.9, 3, 25, 2500000, 10},
        {3.0, 1, 5, 500000, 10},       {3.0, 2, 7.9375, 793750, 32},  {4.0, 3, 5, 500000, 10},
    };
    for (const StepCase& c : cases) {
        const SQVXRulerStep step = LengthRulerStep(c.viewZoom, c.unit, intervals[c.unit], 0.01);
        EXPECT_DOUBLE_EQ(step.step, c.step) << c.viewZoom << " " << c.unit;
        EXPECT_EQ(step.increment, c.increment) << c.viewZoom << " " << c.unit;
        EXPECT_EQ(step.longEvery, c.longEvery) << c.viewZoom << " " << c.unit;
    }
    // Another unit between zoom 1 and 3 steps by the interval in pixels.
    for (double zoom : {1.0, 3.5}) {
        const SQVXRulerStep other = LengthRulerStep(zoom, 4, 40, 0.01);
        EXPECT_DOUBLE_EQ(other.step, 40);
        EXPECT_EQ(other.increment, 40);
        EXPECT_EQ(other.longEvery, 10);
    }
}

TEST(RulerTicks, PercentStepsFollowTheFinishedSizeOfEachDirection)
{
    // 2 percent of 190000 is 3800 units, of 80000 1600: at 0.01 pixels per
    // unit 38 and 16 pixels.
    struct Case {
        double viewZoom;
        double extent;
        double step;
        int increment;
        int longEvery;
    };
    const std::vector<Case> cases = {
        {0.5, 190000, 38, 2000, 5}, {0.5, 80000, 16, 2000, 5},  {1.0, 190000, 9.5, 500, 10},
        {2.0, 80000, 4, 500, 10},   {3.0, 190000, 0.95, 50, 20}, {0.5, 0, 0, 2000, 5},
    };
    for (const Case& c : cases) {
        const SQVXRulerStep step = PercentRulerStep(c.viewZoom, 2000, 5, c.extent, 0.01);
        EXPECT_DOUBLE_EQ(step.step, c.step) << c.viewZoom << " " << c.extent;
        EXPECT_EQ(step.increment, c.increment);
        EXPECT_EQ(step.longEvery, c.longEvery);
    }
}

TEST(RulerTicks, WalkGoesBothWaysFromTheZeroPointWithPositiveNumbers)
{
    const SQVXRulerStep step{4.0, 1000000, 10};
    const std::vector<SQVXRulerTick> ticks = WalkRulerTicks(103, -1, 407, step, 0);
    // 76 ticks to the right (103 ... 403), 26 to the left (103 ... 3).
    ASSERT_EQ(ticks.size(), 76u + 26u);
    int zeroTicks = 0;
    for (const SQVXRulerTick& tick : ticks) {
        EXPECT_GT(tick.position, -1);
        EXPECT_LT(tick.position, 407);
        EXPECT_GE(tick.value, 0);
        const long long n = std::llround(std::abs(tick.position - 103) / 4);
        EXPECT_EQ(tick.isLong, n % 10 == 0) << tick.position;
        if (tick.isLong) {
            EXPECT_EQ(tick.value, n * 1000000) << tick.position;
        }
        zeroTicks += tick.position == 103 ? 1 : 0;
    }
    EXPECT_EQ(zeroTicks, 2);
    EXPECT_EQ(ticks.front().position, 103);
    EXPECT_EQ(ticks[76].position, 103);
    EXPECT_EQ(ticks[77].position, 99);
    EXPECT_EQ(ticks[86].value, 10000000);

    // Steps below one pixel, a zero step included, give no ticks.
    for (double small : {0.0, 0.5, -4.0})
        EXPECT_TRUE(WalkRulerTicks(103, -1, 407, SQVXRulerStep{small, 1, 10}, 0).empty()) << small;

    // A zero point far outside the view still walks only the ticks that can show.
    const std::vector<SQVXRulerTick> far = WalkRulerTicks(-1e8, -1, 407, step, 20);
    ASSERT_FALSE(far.empty());
    EXPECT_LT(far.size(), 200u);
    EXPECT_GE(far.front().position, -1 - 20 - 4);
    EXPECT_LT(far.back().position, 407);
}

TEST(RulerPainter, DrawsFromItsStateAlone)
{
    // A 400 x 300 client area, the page's top-left at (50, 30), 10 mm
    // intervals at 0.01 pixels per internal unit: a tick every 10 pixels.
    SQVXRulerState state;
    state.unit = QVXUNIT_MILLIMETER;
    state.client = RECT{0, 0, 400, 300};
    state.interval = 10000000;
    state.zoom = 0.01;
    state.pageOrigin = CKD_PointW(50, 30);
    state.zeroPoint = CKD_PointW(2000, 0);
    const CQVXRulerPainter painter(state);
    const std::vector<SQVXRulerTick> across = painter.Ticks(true);
    const std::vector<SQVXRulerTick> down = painter.Ticks(false);
    ASSERT_GT(across.size(), 2u);
    ASSERT_GT(down.size(), 2u);
    EXPECT_DOUBLE_EQ(across.front().position, 70);
    EXPECT_DOUBLE_EQ(across[1].position, 80);
    EXPECT_TRUE(across.front().isLong);
    EXPECT_DOUBLE_EQ(down.front().position, 30);

    // Without a page a length has no number; a percent always has one.
    struct Case {
        int unit;
        bool hasPage;
        int value;
        const char* label;
    };
    const std::vector<Case> cases = {
        {QVXUNIT_MILLIMETER, false, 10000000, ""},
        {QVXUNIT_MILLIMETER, true, 10000000, "10"},
        {QVXUNIT_PERCENT, false, 10000, "10%"},
    };
    for (const Case& c : cases) {
        SQVXRulerState labels;
        labels.unit = c.unit;
        labels.hasPage = c.hasPage;
        labels.pageUnit = QVXUNIT_INTERNAL;
        labels.dpi = 254;
        EXPECT_EQ(CQVXRulerPainter(labels).FormatLabel(c.value), QString::fromUtf8(c.label)) << c.unit;
    }

    // Painting ends on any image, the ticks left out or not.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::gray);
    for (bool noTicks : {false, true}) {
        QPainter p(&image);
        painter.Draw(p, noTicks);
    }
    EXPECT_NE(image.pixel(200, 5), QColor(Qt::gray).rgb());
}

class RulerViewTest : public PageViewTest {
public:
    RulerViewTest() { base.finishArea = CKD_RectW(10000, 0, 200000, 80000); }
};

TEST_F(RulerViewTest, TicksFollowTheZeroPointAndNumberEveryTenthMillimetre)
{
    Open(*NewPage());
    view->SetRulerUnit(1, true);
    view->SetZoom(1.5, POINT{-1, -1});
    const double zoom = Working()->GetZoom();
    const RECT page = view->GetPageRect();

    auto longTicks = [&](const std::vector<SQVXRulerTick>& ticks) {
        std::vector<std::pair<double, long long>> result;
        for (const SQVXRulerTick& tick : ticks) {
            if (tick.isLong)
                result.emplace_back(tick.position, tick.value);
        }
        return result;
    };
    const std::vector<SQVXRulerTick> atEdge = view->RulerPainter().Ticks(true);
    ASSERT_FALSE(atEdge.empty());
    EXPECT_DOUBLE_EQ(atEdge.front().position, page.left);
    EXPECT_TRUE(atEdge.front().isLong);
    EXPECT_EQ(view->RulerPainter().FormatLabel(int(atEdge.front().value)), "0");
    for (const auto& [position, value] : longTicks(atEdge)) {
        const double millimetres = std::abs(position - page.left) / zoom / 1000;
        EXPECT_NEAR(millimetres, std::llround(millimetres / 10) * 10, 1e-6);
        EXPECT_EQ(view->RulerPainter().FormatLabel(int(value)), QString::number(std::llround(millimetres)));
    }

    // The zero point at 20 mm moves the pattern by 20 mm times the zoom.
    guides.originX = 20000;
    const std::vector<SQVXRulerTick> shifted = view->RulerPainter().Ticks(true);
    ASSERT_FALSE(shifted.empty());
    EXPECT_DOUBLE_EQ(shifted.front().position, page.left + 20000 * zoom);
    EXPECT_EQ(view->GetPageRect().left, page.left);
    // The vertical ruler stays where it was.
    guides.originX = 0;
    EXPECT_DOUBLE_EQ(view->RulerPainter().Ticks(false).front().position, page.top);
}

TEST_F(RulerViewTest, PercentRulersDifferAcrossAndDownOnANonSquarePage)
{
    Open(*NewPage());
    view->SetRulerUnit(5, true);
    view->SetZoom(0.5, POINT{-1, -1});
    const double zoom = Working()->GetZoom();
    const std::vector<SQVXRulerTick> across = view->RulerPainter().Ticks(true);
    const std::vector<SQVXRulerTick> down = view->RulerPainter().Ticks(false);
    ASSERT_GT(across.size(), 6u);
    ASSERT_GT(down.size(), 6u);
    EXPECT_DOUBLE_EQ(across[1].position - across[0].position, 3800 * zoom);
    EXPECT_DOUBLE_EQ(down[1].position - down[0].position, 1600 * zoom);
    EXPECT_TRUE(across[5].isLong);
    EXPECT_TRUE(down[5].isLong);
    EXPECT_FALSE(down[4].isLong);
    EXPECT_EQ(view->RulerPainter().FormatLabel(int(across[5].value)), "10%");
    EXPECT_EQ(view->RulerPainter().FormatLabel(int(down[5].value)), "10%");

    // An empty finished size gives no ticks, and drawing still ends.
    base.finishArea = CKD_RectW();
    EXPECT_TRUE(view->RulerPainter().Ticks(true).empty());
    EXPECT_TRUE(view->RulerPainter().Ticks(false).empty());
    EXPECT_FALSE(view->GrabView().isNull());
}

TEST_F(RulerViewTest, LabelsRoundToWholeUnits)
{
    Open(*NewPage());
    struct Case {
        int unit;
        int value;
        const char* label;
    };
    const std::vector<Case> cases = {
        {1, 10000000, "10"}, {1, 600000, "1"},   {1, 400000, "0"},    {2, 25400000, "1"},
        {2, 19050000, "1"},  {2, 6350000, "0"},  {3, 25000000, "250"}, {3, 60000, "1"},
        {5, 2500, "2%"},     {5, 10000, "10%"},  {5, 999, "0%"},
    };
    for (const Case& c : cases) {
        view->SetRulerUnit(c.unit, true);
        EXPECT_EQ(view->RulerPainter().FormatLabel(c.value), QString::fromUtf8(c.label)) << c.unit << " " << c.value;
    }
}

TEST_F(RulerViewTest, RulersPaintedOnlyWhenShown)
{
    Open(*NewPage());
    // In the margin above the fitted page, right of the corner: the grey
    // background, or the white ruler.
    const POINT band{kViewWidth - 30, 1};
    view->SetRulerUnit(1, false);
    QImage image = view->GrabView();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(band.x, band.y), 0xFF808080u);

    view->SetRulerUnit(1, true);
    image = view->GrabView();
    ASSERT_FALSE(image.isNull());
    bool white = false;
    bool black = false;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, 10);
        white = white || pixel == 0xFFFFFFFFu;
        black = black || pixel == 0xFF000000u;
    }
    EXPECT_EQ(image.pixel(band.x, band.y), 0xFFFFFFFFu);
    EXPECT_TRUE(white);
    EXPECT_TRUE(black);
}
