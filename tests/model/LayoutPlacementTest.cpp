/*
 * Checks how percentages of named areas become placed boxes, and how those percentages change when
 * a page is mirrored. The early tests lead from a layout's locations through FillBoxArray or
 * LayoutOnPage to the rectangles collected in a box array. The middle ones convert stored
 * locations, either through an array's mirror state or one location at a time. The last one paints
 * a preview into an image and probes its pixels. The tests share helpers and constants but no
 * changing state, so they may run in any order.
 */
#include "model/CQVXBoxArray.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVXLayoutBoxArray.h"

#include "shared/CKD_RectW.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Both rectangles are in the order left, top, right, bottom. Percentages are measured along the
// base one; the maximum one takes over for a left or top at 0 and for a right or bottom at 100.
CQVXXmlBox::TQVXBoxRect Area(RECT base, RECT max)
{
    return CQVXXmlBox::TQVXBoxRect{base, max};
}

// The coordinates are percentages of the area called offset; values below 0 or above 100 are
// allowed. The rotation and fit reappear in the placed box as angle and autofit.
TQVXLayoutBoxLocate LayoutPlacementLocation(const char* offset, double x1, double y1, double x2, double y2, double rotate = 0.0,
                             int fit = 0)
{
    TQVXLayoutBoxLocate location;
    location.offset = QString::fromUtf8(offset);
    location.x1 = x1;
    location.y1 = y1;
    location.x2 = x2;
    location.y2 = y2;
    location.rotate = rotate;
    location.fit = fit;
    return location;
}

std::unique_ptr<CQVXXmlBox> BoxSet(const char* id, const TQVXBoxAreaMap& areas)
{
    auto set = std::make_unique<CQVXXmlBox>(QString::fromUtf8(id), QString());
    set->offsets = areas;
    return set;
}

// The tolerance absorbs rounding, yet stays far below the 0.002 that separates an interpolated
// edge from the base edge in the first test.
void ExpectRect(const CKD_RectW& actual, const CKD_RectW& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_NEAR(actual.right, expected.right, 1e-9);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9);
}

} // namespace

TEST(LayoutPlacement, CoordinateRuleSnapsTouchingEdgesAndInterpolatesTheRest)
{
    // Base rectangle 1000..3000 x 2000..6000, maximum rectangle 500..3500 x 1500..6500.
    const TQVXBoxAreaMap areas{{QStringLiteral("x"), Area({1000, 2000, 3000, 6000}, {500, 1500, 3500, 6500})}};
    struct Case {
        double x1, y1, x2, y2;
        CKD_RectW expected;
    };
    // The last row mixes both rules in one box: -20 gives 1000 - 0.2 * 2000 = 600, while the right
    // edge at 100 jumps to the maximum 3500.
    const Case cases[] = {
        {0.0, 0.0, 100.0, 100.0, {500, 1500, 3500, 6500}},            // every edge touches: the maximum rectangle
        {0.0001, 25.0, 50.0, 99.9999, {1000.002, 3000, 2000, 5999.996}}, // close to an edge is interpolated
        {150.0, -20.0, 160.0, 120.0, {4000, 1200, 4200, 6800}},       // outside the area: extrapolated
        {-20.0, 50.0, 100.0, 75.0, {600, 4000, 3500, 5000}},
    };
    CQVXLayoutBox layout;
    for (const Case& c : cases)
        layout.locations.push_back(LayoutPlacementLocation("x", c.x1, c.y1, c.x2, c.y2, 12.5, 1));
    layout.locations.push_back(LayoutPlacementLocation("X", 0, 0, 100, 100)); // area names are compared exactly
    CQVXBoxArray boxes(CKD_RectW(), 7);
    EXPECT_TRUE(layout.FillBoxArray(areas, boxes));
    // Five locations give four boxes, because X finds no area; the result is true all the same.
    // The check must stop the test here, since the loop indexes by case.
    ASSERT_EQ(boxes.boxes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ExpectRect(boxes.boxes[i].rect, cases[i].expected);
        EXPECT_DOUBLE_EQ(boxes.boxes[i].angle, 12.5);
        EXPECT_EQ(boxes.boxes[i].movable, 7); // the array's number
        EXPECT_EQ(boxes.boxes[i].autofit, 1);
    }
}

// Area a loses its maximum left: with 1000 taken off, the base runs 100..1000 and 50 percent lands
// on 550. The closing row for b is shifted by 1800, which brings its base left from 2500 to 700,
// the width of its maximum rectangle; the middle is then 700 + 250 = 950. In the row that stays, b
// already starts below 700. The row for c has the numbers of the first row and is not shifted.
TEST(LayoutPlacement, FillBoxArrayShiftsAreasAAndBTowardTheOrigin)
{
    struct Case {
        const char* what;
        const char* offset;
        CQVXXmlBox::TQVXBoxRect area;
        CKD_RectW expected;
    };
    // Locations x1 0 (the maximum rectangle's left), x2 50.
    const Case cases[] = {
        {"a moves by its maximum left", "a", Area({1100, 0, 2000, 1000}, {1000, 0, 2100, 1000}), {0, 0, 550, 1000}},
        {"a starting at 0 stays", "a", Area({100, 0, 2000, 1000}, {0, 0, 2100, 1000}), {0, 0, 1050, 1000}},
        {"b beyond the maximum width closes up", "b", Area({2500, 0, 3000, 1000}, {2400, 0, 3100, 1000}),
         {600, 0, 950, 1000}},
        {"b within the maximum width stays", "b", Area({500, 0, 1000, 1000}, {400, 0, 1100, 1000}),
         {400, 0, 750, 1000}},
        {"other areas stay", "c", Area({1100, 0, 2000, 1000}, {1000, 0, 2100, 1000}), {1000, 0, 1550, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQVXLayoutBox layout;
        layout.locations.push_back(LayoutPlacementLocation(c.offset, 0, 0, 50, 100));
        CQVXBoxArray boxes;
        layout.FillBoxArray({{QString::fromUtf8(c.offset), c.area}}, boxes);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        ExpectRect(boxes.boxes[0].rect, c.expected);
    }
}

// Ids are compared without regard to case, so SINGLE_A fits the second and the third set, and the
// order in the vector decides. A point narrows the choice to a set whose area holds it: x = 100
// misses 0..100, whose right edge is outside, and falls into 100..200.
TEST(LayoutPlacement, LayoutOnPageChoosesTheSetByIdAndPoint)
{
    std::vector<std::unique_ptr<CQVXXmlBox>> sets;
    sets.push_back(BoxSet("other", {{"a", Area({0, 0, 10, 10}, {0, 0, 10, 10})}}));
    sets.push_back(BoxSet("Single_A", {{"a", Area({0, 0, 100, 100}, {0, 0, 100, 100})}}));
    sets.push_back(BoxSet("single_a", {{"a", Area({100, 0, 200, 100}, {100, 0, 200, 100})}}));
    CQVXLayoutBox layout;
    layout.boxId = QStringLiteral("SINGLE_A");
    layout.locations.push_back(LayoutPlacementLocation("a", 0, 0, 100, 100));

    struct Case {
        const char* what;
        bool withPoint;
        POINT point;
        double left; // of the placed box
    };
    const Case cases[] = {
        {"without a point the first set", false, {}, 0},
        {"a point inside the first", true, {99, 99}, 0},
        {"right edge excluded", true, {100, 50}, 100},
        {"left and top included", true, {100, 0}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQVXBoxArray boxes;
        // Starts at -1 so that bounds left unwritten by a successful call are noticed.
        CKD_RectW bounds(-1, -1, -1, -1);
        ASSERT_TRUE(layout.LayoutOnPage(sets, 200, 100, boxes, c.withPoint ? &c.point : nullptr, &bounds));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_DOUBLE_EQ(boxes.boxes[0].rect.left, c.left);
        ExpectRect(bounds, CKD_RectW(c.left, 0, c.left + 100, 100));
    }

    // No set holds the point (bottom excluded): nothing is touched.
    CQVXBoxArray boxes;
    // A box and odd bounds put in beforehand show whether a failing call clears or overwrites its
    // outputs.
    boxes.AddBox(CKD_RectW(1, 2, 3, 4), 0, 0);
    CKD_RectW bounds(-1, -2, -3, -4);
    const POINT below{50, 100};
    EXPECT_FALSE(layout.LayoutOnPage(sets, 200, 100, boxes, &below, &bounds));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(bounds, CKD_RectW(-1, -2, -3, -4));
    // An unknown id fails even without a point; there is no falling back to the first set.
    layout.boxId = QStringLiteral("missing");
    EXPECT_FALSE(layout.LayoutOnPage(sets, 200, 100, boxes, nullptr, &bounds));
    EXPECT_EQ(boxes.boxes.size(), 1u);

    // A set without areas is taken wherever the point lies; it places nothing.
    layout.boxId = QStringLiteral("single_a");
    sets.push_back(BoxSet("SINGLE_a", {}));
    EXPECT_TRUE(layout.LayoutOnPage(sets, 200, 100, boxes, &below, &bounds));
    // The box added by hand survives a successful call too, so the array is not emptied on entry.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(bounds, CKD_RectW(0, 0, 0, 0));
}

// Both the areas and the percentages within them are turned. For mirrorX the base 100..400 becomes
// 600..900 and 10..50 percent becomes 50..90, so the box runs from 600 + 150 = 750 to 870. For
// mirrorY the base becomes 100..290 and 20..100 percent becomes 0..80: the top now touches and
// takes the maximum top 50, and the bottom is 100 + 152 = 252.
TEST(LayoutPlacement, LayoutOnPageMirrorsAreasAndPercentages)
{
    // A page of 1001 x 301 mirrors about 1000 x 300.
    std::vector<std::unique_ptr<CQVXXmlBox>> sets;
    // No location uses area c, which covers the whole page. It proves that the bounds join the
    // maximum rectangles of the used areas alone, 50..950 and not 0..1000.
    sets.push_back(BoxSet("spread", {{"a", Area({100, 10, 400, 200}, {50, 0, 450, 250})},
                                     {"b", Area({600, 10, 900, 200}, {550, 0, 950, 250})},
                                     {"c", Area({0, 0, 1000, 300}, {0, 0, 1000, 300})}}));
    struct Case {
        int mirrorX, mirrorY;
        CKD_RectW expected;
        double angle;
        CKD_RectW bounds;
    };
    // Area a is not moved toward the origin here, as FillBoxArray does when called directly: its
    // left edge is 100 + 30 = 130, not 80. One mirrored axis negates the angle, two cancel out.
    const Case cases[] = {
        {0, 0, {130, 48, 250, 250}, 30, {50, 0, 950, 250}},
        {1, 0, {750, 48, 870, 250}, -30, {50, 0, 950, 250}},
        {0, 1, {130, 50, 250, 252}, -30, {50, 50, 950, 300}},
        {1, 1, {750, 50, 870, 252}, 30, {50, 50, 950, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mirrorX << c.mirrorY);
        CQVXLayoutBox layout;
        layout.boxId = QStringLiteral("spread");
        layout.mirrorX = c.mirrorX;
        layout.mirrorY = c.mirrorY;
        layout.locations.push_back(LayoutPlacementLocation("a", 10, 20, 50, 100, 30, 1));
        layout.locations.push_back(LayoutPlacementLocation("b", 0, 0, 100, 100));
        layout.locations.push_back(LayoutPlacementLocation("z", 0, 0, 100, 100)); // no such area: left out
        layout.locations.push_back(LayoutPlacementLocation("b", 0, 0, 100, 100, 0));
        CQVXBoxArray boxes(CKD_RectW(), 3);
        CKD_RectW bounds;
        ASSERT_TRUE(layout.LayoutOnPage(sets, 1001, 301, boxes, nullptr, &bounds));
        ASSERT_EQ(boxes.boxes.size(), 3u);
        ExpectRect(boxes.boxes[0].rect, c.expected);
        EXPECT_DOUBLE_EQ(boxes.boxes[0].angle, c.angle);
        EXPECT_EQ(boxes.boxes[0].autofit, 1);
        EXPECT_EQ(boxes.boxes[0].movable, 3);
        // Comparing with 0 would not do, because -0.0 equals 0.0; the sign bit tells them apart.
        EXPECT_FALSE(std::signbit(boxes.boxes[2].angle)); // an angle of 0 is not negated
        ExpectRect(bounds, c.bounds);
    }

    // A single-area set keeps its rectangles; only the percentages turn.
    std::vector<std::unique_ptr<CQVXXmlBox>> single;
    single.push_back(BoxSet("single", {{"a", Area({100, 10, 400, 200}, {50, 0, 450, 250})}}));
    CQVXLayoutBox layout;
    layout.boxId = QStringLiteral("single");
    layout.mirrorX = 1;
    layout.locations.push_back(LayoutPlacementLocation("a", 10, 20, 50, 100, 30));
    CQVXBoxArray boxes;
    ASSERT_TRUE(layout.LayoutOnPage(single, 1001, 301, boxes, nullptr, nullptr));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The base stays 100..400 and 10..50 percent becomes 50..90, which gives 250..370. Turning the
    // rectangle as well would give 750..870.
    ExpectRect(boxes.boxes[0].rect, CKD_RectW(250, 48, 370, 250));
    EXPECT_DOUBLE_EQ(boxes.boxes[0].angle, -30);
}

// Bit 1 stands for left-right and bit 16 for top-bottom. If one of them changes, the values on
// that axis become 100 minus the old ones with the ends exchanged: 10..30 turns into 70..90,
// 20..60 into 40..80. If both change, as from 0 to 17 or from 1 to 16, the locations stay as they
// are and only the state is stored.
TEST(LayoutPlacement, MirrorStateTableConvertsOneChangedBit)
{
    const int states[] = {0, 1, 16, 17};
    // N unchanged, L left-right, T top-bottom; rows current, columns requested.
    const char table[4][5] = {"NLTN", "LNNT", "TNNL", "NTLN"};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(testing::Message() << states[row] << " to " << states[column]);
            CQVXLayoutBoxArray array;
            // Has to come before Add: with the array still empty there is nothing to convert, so
            // the percentages start out the same for each pair of states.
            array.SetMirrorState(states[row], CKD_RectW(), CKD_RectW());
            auto layout = std::make_unique<CQVXLayoutBox>();
            layout->boxId = QStringLiteral("single_a");
            layout->locations.push_back(LayoutPlacementLocation("a", 10, 20, 30, 60, 15, 1));
            array.Add(std::move(layout));
            array.Add(nullptr); // empty entries are passed over
            EXPECT_TRUE(array.SetMirrorState(states[column], CKD_RectW(), CKD_RectW()));
            EXPECT_EQ(array.GetMirrorState(), states[column]);
            const TQVXLayoutBoxLocate& location = array.GetAt(0)->locations[0];
            const char change = table[row][column];
            EXPECT_DOUBLE_EQ(location.x1, change == 'L' ? 70 : 10);
            EXPECT_DOUBLE_EQ(location.x2, change == 'L' ? 90 : 30);
            EXPECT_DOUBLE_EQ(location.y1, change == 'T' ? 40 : 20);
            EXPECT_DOUBLE_EQ(location.y2, change == 'T' ? 80 : 60);
            // The rotation is left alone by this conversion, unlike in LayoutOnPage, where one
            // mirrored axis negates it.
            EXPECT_DOUBLE_EQ(location.rotate, 15);
        }
    }

    // An unknown state converts nothing but is stored.
    CQVXLayoutBoxArray array;
    auto layout = std::make_unique<CQVXLayoutBox>();
    layout->boxId = QStringLiteral("single_a");
    layout->locations.push_back(LayoutPlacementLocation("a", 10, 20, 30, 60));
    array.Add(std::move(layout));
    array.SetMirrorState(5, CKD_RectW(), CKD_RectW());
    EXPECT_EQ(array.GetMirrorState(), 5);
    // From 5 to 4 only the left-right bit changes, yet nothing is converted, as neither number is
    // among the four known states.
    array.SetMirrorState(4, CKD_RectW(), CKD_RectW());
    EXPECT_DOUBLE_EQ(array.GetAt(0)->locations[0].x1, 10);
}

// In a spread, area a maps x to 200 - x, b to -x and c to 100 - x, and the ends are exchanged so
// that left stays before right. Other names merely exchange x1 and x2. Edge values depart from
// this: in area a 0 becomes 201, and in b both 100 and 250 become -101. A cover adds its inset of
// 200 / 2000, or 10 percent: 20..60 becomes 210 - 60 = 150 to 190 in area a and -70..-30 in b.
TEST(LayoutPlacement, LeftRightConversionByKindAndArea)
{
    // The cover's area "a": base 1000..3000, maximum right 3200, so the inset is 10 percent.
    const CKD_RectW coverBase(1000, 0, 3000, 100);
    const CKD_RectW coverMax(900, 0, 3200, 100);
    const CKD_RectW none;
    struct Case {
        const char* boxId;
        const char* area;
        double x1, x2;
        // References, so the rectangles above have to outlive the table.
        const CKD_RectW& base;
        const CKD_RectW& max;
        double newX1, newX2;
    };
    // Touching edges of a cover have results of their own: in area a, 0 gives 260 and 100 gives
    // 105, where 210 - x would give 210 and 110; in b, 0 stays 0 and 250 stops at -110. Without a
    // cover area, 0 in area a gives 200, not the 201 of a spread.
    const Case cases[] = {
        {"spread_2", "a", 0, 40, none, none, 160, 201},
        {"spread_2", "a", 10, 40, none, none, 160, 190},
        {"spread_2", "b", 100, 250, none, none, -101, -101},
        {"spread_2", "b", 20, 60, none, none, -60, -20},
        {"spread_2", "c", 20, 60, none, none, 40, 80},
        {"spread_2", "d", 20, 60, none, none, 60, 20},
        {"spread_2", "A", 20, 60, none, none, 60, 20},
        {"cover_1", "a", 0, 100, coverBase, coverMax, 105, 260},
        {"cover_1", "a", 20, 60, coverBase, coverMax, 150, 190},
        {"cover_1", "b", 0, 250, coverBase, coverMax, -110, 0},
        {"cover_1", "b", 20, 60, coverBase, coverMax, -70, -30},
        {"cover_1", "c", 20, 60, coverBase, coverMax, 60, 20},
        {"cover_1", "a", 0, 100, none, none, 100, 200}, // no cover area: the general rows
        {"cover_1", "b", 20, 60, none, none, -60, -20},
        {"single_1", "q", 20, 60, none, none, 40, 80},
        {"cover_spread", "c", 20, 60, coverBase, coverMax, 40, 80}, // "spread" is looked for first
        {"SPREAD_2", "a", 20, 60, none, none, 60, 20},              // kinds are found with case
        {"double_page", "a", 20, 60, none, none, 60, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boxId << " " << c.area << " " << c.x1 << " " << c.x2);
        CQVXLayoutBox layout;
        layout.boxId = QString::fromUtf8(c.boxId);
        TQVXLayoutBoxLocate location = LayoutPlacementLocation(c.area, c.x1, 5, c.x2, 95, 33, 1);
        MirrorLocationLeftRight(location, layout, c.base, c.max);
        EXPECT_DOUBLE_EQ(location.x1, c.newX1);
        EXPECT_DOUBLE_EQ(location.x2, c.newX2);
        EXPECT_DOUBLE_EQ(location.y1, 5);
        EXPECT_DOUBLE_EQ(location.y2, 95);
        EXPECT_DOUBLE_EQ(location.rotate, 33);
        EXPECT_EQ(location.fit, 1);
    }
}

namespace {

// Whether a pixel close to (x, y) is dark: the placeholder's frame.
bool DarkNear(const QImage& image, int x, int y)
{
    // The 3 x 3 search allows for a frame line landing one pixel to either side. The point must
    // lie well inside the white target, because the red background has a grey value of 255 * 11 /
    // 32 = 87 and would itself count as dark.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (qGray(image.pixel(x + dx, y + dy)) < 128)
                return true;
        }
    }
    return false;
}

// QRect's bottom and right name the last row and column inside the rectangle, hence the <= in both
// loops. Alpha is compared too, so a single blended pixel is enough to fail.
bool AllOfColour(const QImage& image, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != colour)
                return false;
        }
    }
    return true;
}

const QRgb kBackground = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

QImage LayoutPlacementCanvas()
{
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(kBackground);
    return image;
}

} // namespace

// On the canvas the target's offset of 10 is added, so the unmirrored frame covers 20..50 x
// 15..35. Mirrored left-right it spans 100 - 40 = 60 to 90 in the target and starts at 70;
// mirrored top-bottom it spans 50 - 25 = 25 to 45 and starts at 35.
TEST(LayoutPlacement, DrawPreviewDrawsThePlaceholderInPlaceAndFlipped)
{
    // Areas spanning 0..200 x 0..100, drawn into a 100 x 50 target at (10, 10): half scale.
    const TQVXBoxAreaMap areas{{QStringLiteral("x"), Area({0, 0, 200, 100}, {0, 0, 200, 100})},
                               {QStringLiteral("y"), Area({50, 50, 60, 60}, {50, 50, 60, 60})}};
    CQVXLayoutBox layout;
    // Area y has no location and lies inside x, so it adds no frame and does not widen the 200 x
    // 100 span.
    layout.locations.push_back(LayoutPlacementLocation("x", 10, 10, 40, 50)); // 20..80 x 10..50, drawn 10..40 x 5..25
    const RECT target{10, 10, 110, 60};

    struct Case {
        int mirrorX, mirrorY;
        int frameLeft, frameTop; // the frame's left and top in the canvas
    };
    const Case cases[] = {{0, 0, 20, 15}, {1, 0, 70, 15}, {0, 1, 20, 35}, {1, 1, 70, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mirrorX << c.mirrorY);
        layout.mirrorX = c.mirrorX;
        layout.mirrorY = c.mirrorY;
        QImage image = LayoutPlacementCanvas();
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            EXPECT_TRUE(layout.DrawPreview(painter, areas, target));
        }
        EXPECT_TRUE(DarkNear(image, c.frameLeft, c.frameTop + 10));
        EXPECT_TRUE(DarkNear(image, c.frameLeft + 10, c.frameTop));
        EXPECT_TRUE(DarkNear(image, c.frameLeft + 30, c.frameTop + 10));
        // The unmirrored place stays white when the picture is mirrored, and the other way round.
        const int otherLeft = c.mirrorX ? 20 : 70;
        EXPECT_FALSE(DarkNear(image, otherLeft, c.frameTop + 10));
        // A point near the target's lower left corner, outside the frame in all four cases, shows
        // that the white reaches beyond the placeholder.
        EXPECT_EQ(image.pixel(12, 58), kWhite);
        EXPECT_TRUE(AllOfColour(image, QRect(0, 0, 120, 10), kBackground));
        EXPECT_TRUE(AllOfColour(image, QRect(0, 60, 120, 60), kBackground));
    }

    // Mirror values other than 0 and 1 draw nothing at all.
    layout.mirrorX = 2;
    layout.mirrorY = 0;
    QImage untouched = LayoutPlacementCanvas();
    {
        QPainter painter(&untouched);
        // The result is true although nothing is painted, so it does not tell a caller whether a
        // picture appeared.
        EXPECT_TRUE(layout.DrawPreview(painter, areas, target));
    }
    EXPECT_TRUE(AllOfColour(untouched, untouched.rect(), kBackground));

    // A map without areas draws the white target alone.
    layout.mirrorX = 0;
    QImage blank = LayoutPlacementCanvas();
    {
        QPainter painter(&blank);
        EXPECT_TRUE(layout.DrawPreview(painter, TQVXBoxAreaMap(), target));
    }
    EXPECT_TRUE(AllOfColour(blank, QRect(10, 10, 100, 50), kWhite));
    EXPECT_TRUE(AllOfColour(blank, QRect(0, 0, 120, 10), kBackground));
}
