/*
 * Tests the plain rules behind the layout-box choice, mostly with tables of cases and without a
 * window or a book. Small builders make locations, layouts and page areas. A location is turned
 * into a sample and then classed as landscape, portrait or square, and the filter weighs the
 * locations of each layout against the photos in the same terms. The remaining tests cover the
 * mirror state, the decision on closing, and how cover rectangles and fitting layouts are found
 * among a page's areas.
 */
#include "autolayout/AutoLayoutBoxRules.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutBox.h"
#include "model/TQVXLayoutBoxLocate.h"
#include "ui/UiServices.h"

#include <gtest/gtest.h>

namespace {

// Sets only the far corner, so the tables can give a location by its width and height.
TQVXLayoutBoxLocate Location(double w, double h, double rotate = 0.0, const char* kind = "box")
{
    TQVXLayoutBoxLocate l;
    l.kind = QString::fromLatin1(kind);
    l.x2 = w;
    l.y2 = h;
    l.rotate = rotate;
    return l;
}

CQVXLayoutBox Layout(std::vector<TQVXLayoutBoxLocate> locations)
{
    CQVXLayoutBox layout;
    layout.locations = std::move(locations);
    return layout;
}

TEST(AutoLayoutBoxRulesTest, LocationOrientation)
{
    struct Case {
        TQVXLayoutBoxLocate location;
        double ratio;
        EBoxShape shape;
    };
    // The short side over the long one decides: 37 / 40 = 0.925 is square, 36 / 40 = 0.9 is not. A
    // turn of 45 swaps the sides and one of 135 no longer does; -90 and 300 act like 90 and 120.
    // The page ratio widens kind "c" only: 30 x 2 = 60 against 40 is landscape, while a "box" of
    // 30 x 40 stays portrait.
    const Case cases[] = {
        {Location(40, 20), 1.0, BOXSHAPE_LANDSCAPE},
        {Location(20, 40), 1.0, BOXSHAPE_PORTRAIT},
        {Location(40, 37), 1.0, BOXSHAPE_SQUARE},      // within 0.9
        {Location(40, 36), 1.0, BOXSHAPE_LANDSCAPE},   // exactly 0.9 is not square
        {Location(40, 20, 90), 1.0, BOXSHAPE_PORTRAIT},
        {Location(40, 20, 45), 1.0, BOXSHAPE_PORTRAIT},
        {Location(40, 20, 135), 1.0, BOXSHAPE_LANDSCAPE},
        {Location(40, 20, -90), 1.0, BOXSHAPE_PORTRAIT},
        {Location(40, 20, 300), 1.0, BOXSHAPE_PORTRAIT},
        {Location(30, 40, 0, "c"), 2.0, BOXSHAPE_LANDSCAPE},  // 60 x 40 on a wide page
        {Location(30, 40, 0, "box"), 2.0, BOXSHAPE_PORTRAIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.location.x2 << "x" << c.location.y2 << " @" << c.location.rotate << " "
                                        << c.location.kind.toStdString());
        EXPECT_EQ(ClassifyBoxShape(SampleOfAutoLocation(c.location, c.ratio)), c.shape);
    }
}

TEST(AutoLayoutBoxRulesTest, FilterTable)
{
    const CQVXLayoutBox oneWide = Layout({Location(40, 20)});
    const CQVXLayoutBox wideAndTall = Layout({Location(40, 20), Location(20, 40)});
    const CQVXLayoutBox wideAndSquare = Layout({Location(40, 20), Location(30, 30)});
    const CQVXLayoutBox twoWide = Layout({Location(40, 20), Location(40, 20)});
    // The filter takes and returns pointers, so the results are compared by identity and order,
    // and the four layouts must outlive the lists.
    const std::vector<const CQVXLayoutBox*> all = {&oneWide, &wideAndTall, &wideAndSquare, &twoWide};
    // One landscape and one portrait photo, so B can only be met by a layout with one box of each.
    const std::vector<TBoxShapeSample> twoPhotos = {{400, 300, 0.0}, {300, 400, 0.0}};
    using List = std::vector<const CQVXLayoutBox*>;

    struct Case {
        const char* name;
        TAutoBoxFilter filter;
        std::vector<TBoxShapeSample> photos;
        List shown;
    };
    // The filter holds the photo-aware setting, the toggles A, B and C, and a number of boxes.
    // With A alone "oneWide" fails by number and "wideAndSquare" is left out; C lets the square
    // box in. Without photos A+B shows nothing, as each layout here has a box. With the setting
    // off the toggles do not count and the number decides, 0 meaning any.
    const Case cases[] = {
        {"A off", {true, false, true, true, 0}, twoPhotos, all},
        {"A+B with photos", {true, true, true, false, 0}, twoPhotos, {&wideAndTall}},
        {"A+B without photos", {true, true, true, true, 0}, {}, {}},
        {"A+C", {true, true, false, true, 0}, twoPhotos, {&wideAndTall, &wideAndSquare, &twoWide}},
        {"A alone", {true, true, false, false, 0}, twoPhotos, {&wideAndTall, &twoWide}},
        {"setting off, all", {false, true, true, false, 0}, twoPhotos, all},
        {"setting off, n", {false, true, true, false, 1}, twoPhotos, {&oneWide}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilterAutoLayoutBoxes(all, c.filter, c.photos, 1.0), c.shown);
    }
}

TEST(AutoLayoutBoxRulesTest, MirrorStatesStepAndReturn)
{
    int state = 0;
    state = ToggleMirrorState(state, kMirrorLeftRight);
    EXPECT_EQ(state, 1);
    state = ToggleMirrorState(state, kMirrorTopBottom);
    EXPECT_EQ(state, 17);
    // Switching top-bottom off first leaves 17 - 16 = 1, and left-right then brings the state to
    // 0.
    state = ToggleMirrorState(state, kMirrorTopBottom);
    state = ToggleMirrorState(state, kMirrorLeftRight);
    EXPECT_EQ(state, 0);
}

TEST(AutoLayoutBoxRulesTest, ClosingAsksOnlyWithoutAPhotoBox)
{
    struct Case {
        const char* name;
        bool hasPhotoBox;
        int answer;
        bool fromOrganizer;
        bool forFiles;
        bool ask, close, restore, plan;
    };
    // The photo box case carries IDCANCEL to show that the answer is ignored when nothing is
    // asked. Cancel restores the page in each case that asks, but the book is planned only when
    // the choice came neither from the organizer nor for files.
    const Case cases[] = {
        {"photo box", true, IDCANCEL, false, false, false, true, false, false},
        {"No stays", false, IDNO, false, false, true, false, false, false},
        {"Yes keeps", false, IDYES, false, false, true, true, false, false},
        {"Cancel restores and plans", false, IDCANCEL, false, false, true, true, true, true},
        {"Cancel from the organizer", false, IDCANCEL, true, false, true, true, true, false},
        {"Cancel for files", false, IDCANCEL, false, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TBoxDialogClose step = DecideBoxDialogClose(c.hasPhotoBox, c.answer, c.fromOrganizer, c.forFiles);
        EXPECT_EQ(step.ask, c.ask);
        EXPECT_EQ(step.close, c.close);
        EXPECT_EQ(step.restorePage, c.restore);
        EXPECT_EQ(step.planBook, c.plan);
    }
    // Either flag alone is enough to keep the window open.
    EXPECT_TRUE(ClosesOnDeactivate(false, false));
    EXPECT_FALSE(ClosesOnDeactivate(true, false));
    EXPECT_FALSE(ClosesOnDeactivate(false, true));
}

TEST(AutoLayoutBoxRulesTest, CoverRectanglesAndFittingLayouts)
{
    // Builds an area with two rectangles per offset: the base form and the largest form, which for
    // "a" is one unit wider on each side. "b" is there in every area, so a search for "a" must not
    // settle for it. For x = 100 the largest forms together span 99, 0 to 700, 700, the bounds
    // checked at the end.
    const auto area = [](const char* id, bool withA, LONG x) {
        auto box = std::make_unique<CQVXXmlBox>(QString::fromLatin1(id), QString::fromLatin1(id));
        if (withA)
            box->offsets.insert(QStringLiteral("a"), {RECT{x, 1, x + 10, 11}, RECT{x - 1, 0, x + 11, 12}});
        box->offsets.insert(QStringLiteral("b"), {RECT{500, 500, 600, 600}, RECT{400, 400, 700, 700}});
        return box;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> areas;
        bool found;
        CKD_RectW base;
    };
    // Only the last area with a cover id counts. If it has no "a", nothing is found even though an
    // earlier cover area has one, and the base rectangle stays empty.
    const Case cases[] = {
        {"none", {{"page-boxes", true}}, false, CKD_RectW()},
        {"one", {{"cover-boxes", true}, {"page-boxes", true}}, true, CKD_RectW(0, 1, 10, 11)},
        {"the last wins", {{"cover-left", true}, {"cover-right", true}}, true, CKD_RectW(100, 1, 110, 11)},
        {"the last has no a", {{"cover-left", true}, {"cover-right", false}}, false, CKD_RectW()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPageWhiteBase whiteBase;
        LONG x = 0;
        for (const auto& [id, withA] : c.areas) {
            whiteBase.boxAreas.push_back(area(id, withA, x));
            // Each area lies 100 further right, so the rectangle found tells which area it came
            // from: 100 to 110 is the second.
            x += 100;
        }
        CKD_RectW base;
        CKD_RectW max;
        EXPECT_EQ(FindCoverRects(whiteBase, &base, &max), c.found);
        EXPECT_EQ(base, c.base);
    }

    // Fitting: the page accepts the id and the chosen area carries it.
    CPageWhiteBase page;
    page.boxAreas.push_back(area("left", true, 0));
    page.boxAreas.push_back(area("right", true, 100));
    CQVXLayoutBox layout;
    layout.boxId = QStringLiteral("RIGHT");
    // The page has an area for this id, in spite of the capitals, but area 0 is "left", so the
    // layout does not fit there.
    EXPECT_FALSE(LayoutFitsArea(page, layout, 0));
    EXPECT_TRUE(LayoutFitsArea(page, layout, 1));
    // The page has two areas, so index 2 names none and is answered with false.
    EXPECT_FALSE(LayoutFitsArea(page, layout, 2));
    // The bounds of an area enclose the largest forms of its rectangles.
    EXPECT_EQ(AreaBoundsInPageUnits(*page.boxAreas[1], 0, 254), CKD_RectW(99, 0, 700, 700));
}

}  // namespace
