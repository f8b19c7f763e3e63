// The box choice: shapes of boxes, locations and photos, the choosers and
// the table of the pane's options, over a white base and layouts made in code.

#include "panes/BoxChoice.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutBox.h"

#include <gtest/gtest.h>

namespace {

// One set "spread" with area "a": outer 0..400 square, inner 100..300 x 100..200.
CPageWhiteBase WhiteBase()
{
    CPageWhiteBase whiteBase;
    auto set = std::make_unique<CQVXXmlBox>(QStringLiteral("Spread"), QStringLiteral("s"));
    // The first rectangle is the inner one, the second the outer. Their shapes differ, 200 by 100
    // against 400 by 400, so a measurement shows which edges were used.
    set->offsets.insert(QStringLiteral("a"), CQVXXmlBox::TQVXBoxRect{RECT{100, 100, 300, 200}, RECT{0, 0, 400, 400}});
    whiteBase.boxAreas.push_back(std::move(set));
    return whiteBase;
}

TQVXLayoutBoxLocate Location(double x1, double y1, double x2, double y2, double rotate = 0.0)
{
    TQVXLayoutBoxLocate location;
    location.kind = QStringLiteral("box");
    // The area is stored as "a" and the set as "Spread", while locations and layouts say "A" and
    // "spread". The tests thus also depend on lookups that ignore case.
    location.offset = QStringLiteral("A");
    location.x1 = x1;
    location.y1 = y1;
    location.x2 = x2;
    location.y2 = y2;
    location.rotate = rotate;
    return location;
}

// Locations on the inner rectangle (10..90 percent): 200 wide, 100 high there.
const TQVXLayoutBoxLocate kLandscape = Location(10, 10, 90, 90);
// The same rectangle as the landscape one; the quarter turn alone makes it a portrait.
const TQVXLayoutBoxLocate kPortrait = Location(10, 10, 90, 90, 90);
// Percentages 0 and 100 select the outer edges, which form a square.
const TQVXLayoutBoxLocate kSquare = Location(0, 0, 100, 100);

CQVXLayoutBox Layout(const char* name, std::vector<TQVXLayoutBoxLocate> locations)
{
    CQVXLayoutBox layout;
    layout.name = QString::fromLatin1(name);
    layout.boxId = QStringLiteral("spread");
    layout.locations = std::move(locations);
    return layout;
}

TEST(BoxChoice, ShapesOfBoxesLocationsAndPhotos)
{
    // The shape depends on the shorter side divided by the longer one: 90 by 100 is exactly 0.9
    // and still oblong, 91 by 100 is square. Width and height then swap when the angle, brought
    // into 0 to 360, falls in 45 up to but not including 135, or in 225 up to but not including
    // 315.
    const struct {
        int w;
        int h;
        double angle;
        EBoxShape shape;
    } cases[] = {
        {100, 90, 0.0, BOXSHAPE_LANDSCAPE},   // exactly 0.9: oblong
        {100, 91, 0.0, BOXSHAPE_SQUARE},      // above 0.9
        {100, 100, 77.0, BOXSHAPE_SQUARE},
        {100, 50, 45.0, BOXSHAPE_PORTRAIT},   // 45 turns
        {100, 50, 135.0, BOXSHAPE_LANDSCAPE}, // 135 does not
        {100, 50, -30.0, BOXSHAPE_LANDSCAPE}, // as 330
        {100, 50, -300.0, BOXSHAPE_PORTRAIT}, // as 60
        {100, 50, 225.0, BOXSHAPE_PORTRAIT},
        {100, 50, 315.0, BOXSHAPE_LANDSCAPE},
        {50, 100, 0.0, BOXSHAPE_PORTRAIT},
        {50, 100, 90.0, BOXSHAPE_LANDSCAPE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.angle);
        EXPECT_EQ(ClassifyBoxShape({c.w, c.h, c.angle}), c.shape);
    }
}

TEST(BoxChoice, LocationsMeasureOnOuterOrInnerEdges)
{
    const CPageWhiteBase whiteBase = WhiteBase();
    const CQVXXmlBox* definition = FindBoxDefinition(whiteBase, QStringLiteral("SPREAD"));
    ASSERT_NE(definition, nullptr);
    TBoxShapeSample sample;
    // 0..100 reaches the outer rectangle (a square), 10..90 stays inside the inner one.
    ASSERT_TRUE(MeasureLocation(definition, kSquare, &sample));
    // Sizes are percent times units and are not divided by 100. That is enough for a shape, which
    // needs just the ratio of the sides.
    EXPECT_EQ(sample.width, 100 * 400);
    EXPECT_EQ(sample.height, 100 * 400);
    ASSERT_TRUE(MeasureLocation(definition, kLandscape, &sample));
    EXPECT_EQ(sample.width, 80 * 200);
    EXPECT_EQ(sample.height, 80 * 100);
    // Mixed edges: left on the outer edge, right on the inner one.
    ASSERT_TRUE(MeasureLocation(definition, Location(0, 10, 50, 90), &sample));
    // A left edge of 0 takes the outer left, 0, and a right edge of 50 takes the inner right, 300.
    // The span of 300 times the 50 percent between the edges gives 15000.
    EXPECT_EQ(sample.width, 50 * 300);

    // Without a definition or area every location counts as square.
    TQVXLayoutBoxLocate elsewhere = kLandscape;
    // The set exists but has no area of this name, so measuring reports failure instead of falling
    // back to another area.
    elsewhere.offset = QStringLiteral("b");
    EXPECT_FALSE(MeasureLocation(definition, elsewhere, &sample));
    EXPECT_FALSE(MeasureLocation(nullptr, kLandscape, &sample));
    CQVXLayoutBox unknown = Layout("u", {kLandscape, kLandscape});
    unknown.boxId = QStringLiteral("cover");
    // Squares are the third count. Both locations would be landscape if the set were found, so the
    // 2 there comes from the failed lookup.
    EXPECT_EQ(CountLayoutShapes(unknown, whiteBase), (TBoxShapeCounts{0, 0, 2}));
    EXPECT_EQ(CountLayoutShapes(Layout("l", {kLandscape, kPortrait}), CPageWhiteBase()), (TBoxShapeCounts{0, 0, 2}));
    EXPECT_EQ(CountLayoutShapes(Layout("l", {kLandscape, kPortrait, kSquare}), whiteBase), (TBoxShapeCounts{1, 1, 1}));
}

class BoxChoiceTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The five layouts cover one and two boxes, with and without a square, so each way of
        // choosing leaves a different set behind.
        layouts = {Layout("two landscape", {kLandscape, kLandscape}), Layout("portrait landscape", {kPortrait, kLandscape}),
                   Layout("one square", {kSquare}), Layout("square landscape", {kSquare, kLandscape}),
                   Layout("one landscape", {kLandscape})};
        // The pointers refer to elements of the layouts vector, which must not grow or shrink
        // after this loop.
        for (const CQVXLayoutBox& layout : layouts)
            allowed.push_back(&layout);
    }

    using Names = std::vector<std::string>;
    static Names NamesOf(const std::vector<const CQVXLayoutBox*>& chosen)
    {
        std::vector<std::string> names;
        for (const CQVXLayoutBox* layout : chosen)
            names.push_back(layout->name.toStdString());
        return names;
    }

    CPageWhiteBase whiteBase = WhiteBase();
    std::vector<CQVXLayoutBox> layouts;
    std::vector<const CQVXLayoutBox*> allowed;
};

TEST_F(BoxChoiceTable, OptionsChooseByShapesCountsOrAll)
{
    // One portrait and one landscape photo. By shape they match "portrait landscape" alone; by
    // number they match any layout of two boxes without a square.
    const std::vector<TBoxShapeSample> photos{{100, 200, 0.0}, {200, 100, 0.0}};
    const Names all{"two landscape", "portrait landscape", "one square", "square landscape", "one landscape"};
    // Boxes selected on the page take precedence over the photos: the single 300 by 100 box is a
    // landscape and leads to "one landscape" in each row that has it. With no boxes and linkage
    // off there is nothing to compare with, so the whole list comes back in its order.
    const struct {
        bool aspect;
        bool linkage;
        bool boxes;
        Names chosen;
    } rows[] = {
        {true, true, false, {"portrait landscape"}},
        {true, true, true, {"one landscape"}},
        {true, false, false, all},
        {true, false, true, {"one landscape"}},
        {false, true, false, {"two landscape", "portrait landscape"}},
        {false, true, true, {"one landscape"}},
        {false, false, false, all},
        {false, false, true, {"one landscape"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "aspect " << row.aspect << " linkage " << row.linkage << " boxes " << row.boxes);
        TBoxChoiceInput input;
        input.aspectRatio = row.aspect;
        input.orgLinkage = row.linkage;
        if (row.boxes)
            input.pageBoxes = {{300, 100, 0.0}};
        // The input holds just a pointer to the photos, so the list has to outlive the call.
        input.photos = &photos;
        EXPECT_EQ(NamesOf(ChooseLayouts(allowed, whiteBase, input)), row.chosen);
    }
    // Linkage without a photo list for the page chooses nothing.
    TBoxChoiceInput none;
    EXPECT_TRUE(ChooseLayouts(allowed, whiteBase, none).empty());
    // Turning the aspect ratio off switches from comparing shapes to comparing counts; the missing
    // photo list empties the result in both cases.
    none.aspectRatio = false;
    EXPECT_TRUE(ChooseLayouts(allowed, whiteBase, none).empty());
}

TEST_F(BoxChoiceTable, CountsWithAndWithoutSquares)
{
    EXPECT_EQ(NamesOf(SelectByBoxCount(allowed, whiteBase, 1, true)), (Names({"one square", "one landscape"})));
    // With squares refused, a layout containing one drops out even if its number of boxes fits.
    EXPECT_EQ(NamesOf(SelectByBoxCount(allowed, whiteBase, 1, false)), (Names({"one landscape"})));
    EXPECT_EQ(NamesOf(SelectByBoxCount(allowed, whiteBase, 2, false)), (Names({"two landscape", "portrait landscape"})));
    // Without box definitions nothing is oblong.
    EXPECT_TRUE(SelectByBoxCount(allowed, CPageWhiteBase(), 2, false).empty());

    // The count combo: "any number" (0) lists all, n those with n boxes
    // whatever their shape, nothing selected none.
    TBoxChoiceInput input;
    // This switches from the options to the count combo. No photo list is set here, so this way of
    // choosing works without one.
    input.byOptions = false;
    input.countSelection = 0;
    EXPECT_EQ(ChooseLayouts(allowed, whiteBase, input).size(), allowed.size());
    input.countSelection = 1;
    EXPECT_EQ(NamesOf(ChooseLayouts(allowed, whiteBase, input)), (Names({"one square", "one landscape"})));
    input.countSelection = -1;
    EXPECT_TRUE(ChooseLayouts(allowed, whiteBase, input).empty());
}

TEST(BoxChoice, CaptionNamesCountsOnlyWhenLayoutsAreAllowed)
{
    // With no layout allowed the title stands alone; otherwise the placeholders are filled in
    // order, first the allowed number, then the shown one.
    EXPECT_EQ(BoxPaneCaption(QStringLiteral("Boxes"), QStringLiteral("(%d allowed, %d shown)"), 0, 0),
              QStringLiteral("Boxes"));
    EXPECT_EQ(BoxPaneCaption(QStringLiteral("Boxes"), QStringLiteral("(%d allowed, %d shown)"), 5, 2),
              QStringLiteral("Boxes (5 allowed, 2 shown)"));
}

} // namespace
