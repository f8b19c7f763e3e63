/*
 * Checks how a layout is picked for a page: a slot's percentages become a rectangle, its turned
 * shape an orientation, layouts are ranked by how well their slots suit the photos, and the best
 * one is given to the page. The helpers at the top build one square area and layouts on it whose
 * short paths name their slots, so results read as lists such as "l,p,l". The choice tests run
 * that whole path and compare the recorded page calls with the layout left in the cell. The later
 * tests cover the shuffle counter, the folder collection and the filter table.
 */
#include "organizer/OrgLayoutChoice.h"

#include "support/organizer/FakeOrgPageOperations.h"

#include "autolayout/PhotoOrientation.h"
#include "definitions/CQVXXmlBox.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutBox.h"
#include "model/TQVXLayoutBoxLocate.h"

#include <gtest/gtest.h>

namespace {

// A white base with one box-area set "set1" whose area "a" is 1000 x 1000
// inside a 100-unit bleed band.
std::unique_ptr<CPageWhiteBase> MakeWhiteBase()
{
    auto whiteBase = std::make_unique<CPageWhiteBase>();
    // The set is spelt "Set1" here, "set1" in the area set and "SET1" in the layouts, and the area
    // is "a" here but "A" in the slots. The tests that expect a match therefore also hold the
    // lookup to ignoring case.
    whiteBase->layoutBoxId = QStringLiteral("Set1");
    auto set = std::make_unique<CQVXXmlBox>(QStringLiteral("set1"), QStringLiteral("Set"));
    // The trim comes first, 1000 units a side, then the same area with its bleed. A slot edge at
    // 10 percent lies at 100 + 1000 * 10 / 100 = 200.
    set->offsets.insert(QStringLiteral("a"), CQVXXmlBox::TQVXBoxRect{RECT{100, 100, 1100, 1100}, RECT{0, 0, 1200, 1200}});
    whiteBase->boxAreas.push_back(std::move(set));
    return whiteBase;
}

// The four numbers are two corners in percent of the trim, not a position with a size.
TQVXLayoutBoxLocate Slot(double x1, double y1, double x2, double y2, double rotate = 0.0)
{
    TQVXLayoutBoxLocate location;
    location.kind = QStringLiteral("box");
    location.offset = QStringLiteral("A");
    location.x1 = x1;
    location.y1 = y1;
    location.x2 = x2;
    location.y2 = y2;
    location.rotate = rotate;
    return location;
}

// Slots inside the trim: landscape 40 x 20, portrait 20 x 40, square 30 x 30 percent.
const TQVXLayoutBoxLocate kLandscape = Slot(10, 10, 50, 30);
const TQVXLayoutBoxLocate kPortrait = Slot(10, 10, 30, 50);
// The trim is as wide as it is high, so equal percentages stay square: 300 x 300 units here. On an
// oblong trim the same slot would not be a square.
const TQVXLayoutBoxLocate kSquare = Slot(10, 10, 40, 40);

// The path serves as the layout's name in the expected lists. The folder stays empty except in the
// folder test.
std::unique_ptr<CQVXLayoutBox> MakeLayout(const QString& path, std::vector<TQVXLayoutBoxLocate> locations,
                                          const QString& folder = QString())
{
    auto layout = std::make_unique<CQVXLayoutBox>();
    layout->boxId = QStringLiteral("SET1");
    layout->path = path;
    layout->folder = folder;
    layout->locations = std::move(locations);
    return layout;
}

// The pointers borrow from the owners in the vector, which must outlive this list and the results
// taken from it.
std::vector<const CQVXLayoutBox*> Pointers(const std::vector<std::unique_ptr<CQVXLayoutBox>>& layouts)
{
    std::vector<const CQVXLayoutBox*> out;
    for (const auto& layout : layouts)
        out.push_back(layout.get());
    return out;
}

QStringList Paths(const std::vector<const CQVXLayoutBox*>& layouts)
{
    QStringList out;
    for (const CQVXLayoutBox* layout : layouts)
        out << layout->path;
    return out;
}

// The short side is two thirds of the long one, well clear of the limit for squares, which the
// orientation test places between 89 and 95 percent.
const TBoxShapeSample kWidePhoto{300, 200, 0.0};
const TBoxShapeSample kTallPhoto{200, 300, 0.0};
const TBoxShapeSample kSquarePhoto{200, 200, 0.0};

} // namespace

// An edge at 0 or 100 percent moves out to the bleed while the others are measured on the trim,
// and one slot can mix both: 0, 25, 50, 100 gives 0, 350, 600, 1200. An unknown set id gives a
// zero rectangle.
TEST(OrgSlotRectTest, EdgesAtTheEndsReachTheBleedAndOthersLieInTheTrim)
{
    const auto whiteBase = MakeWhiteBase();
    struct Case {
        TQVXLayoutBoxLocate location;
        QString boxId;
        RECT expected;
    } cases[] = {
        {Slot(0, 0, 100, 100), QStringLiteral("SET1"), RECT{0, 0, 1200, 1200}},
        {Slot(10, 10, 90, 90), QStringLiteral("set1"), RECT{200, 200, 1000, 1000}},
        {Slot(0, 25, 50, 100), QStringLiteral("set1"), RECT{0, 350, 600, 1200}},
        // 100 + 1000 * 33.3 / 100 = 433 cut toward zero.
        {Slot(33.3, 33.39, 66.6, 66.69), QStringLiteral("set1"), RECT{433, 433, 766, 766}},
        {Slot(10, 10, 90, 90), QStringLiteral("other"), RECT{0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const RECT r = GetOrgSlotRect(whiteBase.get(), c.location, c.boxId);
        EXPECT_EQ(r.left, c.expected.left) << c.location.x1;
        EXPECT_EQ(r.top, c.expected.top) << c.location.y1;
        EXPECT_EQ(r.right, c.expected.right) << c.location.x2;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.location.y2;
    }
    // This time the set is found but the area is not. The zero result is the same, so a caller
    // cannot tell the two cases apart.
    TQVXLayoutBoxLocate unknownArea = Slot(10, 10, 90, 90);
    unknownArea.offset = QStringLiteral("zz");
    const RECT none = GetOrgSlotRect(whiteBase.get(), unknownArea, QStringLiteral("set1"));
    EXPECT_EQ(none.right, 0);
    EXPECT_EQ(none.bottom, 0);
}

// The sides swap from 45 up to just below 135 degrees and again from 225 up to just below 315;
// elsewhere the slot reads as if unturned. A negative angle wraps round: -90 acts as 270, so 100 x
// 50 reads as portrait and 50 x 100 as landscape.
TEST(OrgSlotRectTest, SlotsReadTheirOrientationWithTheirRotation)
{
    struct Case {
        double width;
        double height;
        double angle;
        int expected;
    } cases[] = {
        {100, 95, 0, kOrientationSquare},    {100, 89, 90, kOrientationPortrait},
        {100, 50, 44.9, kOrientationLandscape}, {100, 50, 45, kOrientationPortrait},
        {100, 50, 135, kOrientationLandscape}, {100, 50, 225, kOrientationPortrait},
        {100, 50, 315, kOrientationLandscape}, {100, 50, -90, kOrientationPortrait},
        {50, 100, -90, kOrientationLandscape},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPhotoOrientation(c.width, c.height, c.angle), c.expected) << c.width << "x" << c.height << " " << c.angle;
}

// The fitting layouts go in worst first, so the expected order cannot come from the input. "4l"
// and "2l" drop out because their slot count is not 3, although their shapes suit. The rest are
// ordered by the landscapes that must go into squares: 0 for "3l", 1 for "2l1s", 3 for "3s".
TEST(OrgRankingTest, ThreeLandscapePhotosRankExactThenSquaresInTheirPlace)
{
    const auto whiteBase = MakeWhiteBase();
    std::vector<std::unique_ptr<CQVXLayoutBox>> layouts;
    layouts.push_back(MakeLayout("3s", {kSquare, kSquare, kSquare}));
    layouts.push_back(MakeLayout("2l1s", {kLandscape, kSquare, kLandscape}));
    layouts.push_back(MakeLayout("3l", {kLandscape, kLandscape, kLandscape}));
    layouts.push_back(MakeLayout("4l", {kLandscape, kLandscape, kLandscape, kLandscape}));
    layouts.push_back(MakeLayout("2l", {kLandscape, kLandscape}));
    std::vector<const CQVXLayoutBox*> result;
    RankOrgLayoutsByOrientation(3, whiteBase.get(), Pointers(layouts), result, {kWidePhoto, kWidePhoto, kWidePhoto});
    EXPECT_EQ(Paths(result), (QStringList{"3l", "2l1s", "3s"}));

    // Without a white base the slots have no area to be measured on, so the result stays empty.
    std::vector<const CQVXLayoutBox*> none;
    RankOrgLayoutsByOrientation(3, nullptr, Pointers(layouts), none, {kWidePhoto, kWidePhoto, kWidePhoto});
    EXPECT_TRUE(none.empty());
}

// In the notes beside the layouts, i counts landscapes put into squares and s portraits put into
// squares. The order runs through s within each i: (0,0), (0,1), (1,0), (1,1), (2,0), (2,1).
// Moving the one portrait thus ranks ahead of moving a landscape, and "l,l,s" comes before
// "p,l,s".
TEST(OrgRankingTest, RelaxedPassesLetLandscapesThenPortraitsIntoSquares)
{
    const auto whiteBase = MakeWhiteBase();
    // Photos: one portrait, two landscape (P 1, L 2, S 0).
    std::vector<std::unique_ptr<CQVXLayoutBox>> layouts;
    layouts.push_back(MakeLayout("s,s,s", {kSquare, kSquare, kSquare}));  // i 2, s 1
    layouts.push_back(MakeLayout("s,s,p", {kSquare, kSquare, kPortrait}));            // i 2
    layouts.push_back(MakeLayout("s,l,s", {kSquare, kLandscape, kSquare}));           // i 1, s 1
    layouts.push_back(MakeLayout("p,l,s", {kPortrait, kLandscape, kSquare}));         // i 1
    layouts.push_back(MakeLayout("l,l,s", {kLandscape, kLandscape, kSquare}));        // i 0, s 1
    layouts.push_back(MakeLayout("l,p,l", {kLandscape, kPortrait, kLandscape}));      // exact
    // Two portrait slots meet a single portrait photo, and a landscape may relax into a square but
    // not into a portrait slot.
    layouts.push_back(MakeLayout("p,p,l", {kPortrait, kPortrait, kLandscape}));       // never
    std::vector<const CQVXLayoutBox*> result;
    // The counts per orientation decide, not the positions: the tall photo is second, yet "p,l,s"
    // with its portrait slot in front is still ranked.
    RankOrgLayoutsByOrientation(3, whiteBase.get(), Pointers(layouts), result, {kWidePhoto, kTallPhoto, kWidePhoto});
    EXPECT_EQ(Paths(result),
              (QStringList{"l,p,l", "l,l,s", "p,l,s", "s,l,s", "s,s,p", "s,s,s"}));
}

TEST(OrgRankingTest, MissingBoxesCountAsSquareAndExtraBoxesAreLeftOut)
{
    const auto whiteBase = MakeWhiteBase();
    std::vector<std::unique_ptr<CQVXLayoutBox>> layouts;
    layouts.push_back(MakeLayout("l,s", {kLandscape, kSquare}));
    layouts.push_back(MakeLayout("l,l", {kLandscape, kLandscape}));
    std::vector<const CQVXLayoutBox*> fewer;
    // One wide photo for two places counts as one landscape and one square, which "l,s" meets
    // exactly. "l,l" fails because a square does not go into a landscape slot.
    RankOrgLayoutsByOrientation(2, whiteBase.get(), Pointers(layouts), fewer, {kWidePhoto});
    EXPECT_EQ(Paths(fewer), QStringList{"l,s"});
    std::vector<const CQVXLayoutBox*> more;
    // The tall photo is third and the count is 2, so it is ignored. Two landscapes fit "l,l"
    // exactly and "l,s" with one of them in the square.
    RankOrgLayoutsByOrientation(2, whiteBase.get(), Pointers(layouts), more, {kWidePhoto, kWidePhoto, kTallPhoto});
    EXPECT_EQ(Paths(more), (QStringList{"l,l", "l,s"}));
}

namespace {

// A page with a present layout, three candidates and two wide photos. The tests build a new one
// for each round, because a run can replace or drop cellLayout and the recorded calls add up.
struct ChooseFixture {
    std::unique_ptr<CPageWhiteBase> whiteBase = MakeWhiteBase();
    std::vector<std::unique_ptr<CQVXLayoutBox>> layouts;
    CFakeOrgPageOperations operations;
    std::unique_ptr<CQVXLayoutBox> cellLayout;
    std::vector<TBoxShapeSample> boxes{kWidePhoto, kWidePhoto};
    int refreshes = 0;

    ChooseFixture()
    {
        // Its slots would suit two wide photos exactly and it stands first, so the expected choice
        // of "l,l" shows that a layout of another set is passed over.
        layouts.push_back(MakeLayout("other", {kLandscape, kLandscape}));
        layouts.back()->boxId = QStringLiteral("set2");
        layouts.push_back(MakeLayout("l,s", {kLandscape, kSquare}));
        layouts.push_back(MakeLayout("l,l", {kLandscape, kLandscape}));
        // The present layout is not among the candidates, so a call that places "old" can come
        // only from keepLayout.
        cellLayout = MakeLayout("old", {kSquare});
    }
    TOrgPageLayoutRequest Request(int photos, bool keep, bool renumber) const
    {
        TOrgPageLayoutRequest request;
        request.page = 4;
        request.started = true;
        request.hasState = true;
        request.whiteBase = whiteBase.get();
        // With the first two entries left at their defaults, the rectangle appears in the recorded
        // calls as 0,0,210,297.
        request.pageRect[2] = 210;
        request.pageRect[3] = 297;
        request.photoCount = photos;
        request.keepLayout = keep;
        request.renumber = renumber;
        return request;
    }
    void Run(const TOrgPageLayoutRequest& request)
    {
        // The photo shapes come through a callback and not with the request, so their number can
        // differ from photoCount. The call may put a new layout into cellLayout or leave it null.
        ChooseOrgPageLayout(operations, request, Pointers(layouts), [this] { return boxes; },
                            [this] { ++refreshes; }, cellLayout);
    }
};

} // namespace

// In template mode the page is filled and refreshed, and the renumbering asked for is not done. In
// the other modes renumbering follows the clear or place call, so the order in the list matters.
TEST(OrgChooseLayoutTest, EachCaseCallsTheFrameAsItShould)
{
    struct Case {
        const char* name;
        bool templateMode;
        int photos;
        bool keep;
        bool renumber;
        bool noBoxes;
        bool noCandidate;
        QStringList calls;
        QString cellLayout; // "-" none
    } cases[] = {
        {"template fills only", true, 2, false, true, false, false, {"fill 4"}, "old"},
        {"no photos empties", false, 0, false, false, false, false, {"clear 4 0,0,210,297"}, "-"},
        {"no photos renumbers when asked", false, 0, false, true, false, false, {"clear 4 0,0,210,297", "renumber"}, "-"},
        {"keep places again", false, 2, true, false, false, false, {"place 4 old 0"}, "old"},
        {"best ranked placed", false, 2, false, false, false, false, {"place 4 l,l 0"}, "l,l"},
        {"best ranked and renumbered", false, 2, false, true, false, false, {"place 4 l,l 0", "renumber"}, "l,l"},
        {"no candidate empties", false, 2, false, true, false, true, {"clear 4 0,0,210,297", "renumber"}, "-"},
        {"no photo box only renumbers", false, 2, false, true, true, false, {"renumber"}, "old"},
    };
    for (const Case& c : cases) {
        ChooseFixture f;
        f.operations.m_templateMode = c.templateMode;
        // photoCount stays 2, which sets this apart from a page without photos: nothing is cleared
        // and the old layout stays.
        if (c.noBoxes)
            f.boxes.clear();
        // A portrait may go into a square but not into a landscape slot. "l,s" and "l,l" both have
        // a landscape slot, so neither can be ranked.
        if (c.noCandidate)
            f.boxes = {kTallPhoto, kTallPhoto};
        f.Run(f.Request(c.photos, c.keep, c.renumber));
        EXPECT_EQ(f.operations.m_calls, c.calls) << c.name;
        EXPECT_EQ(f.cellLayout ? f.cellLayout->path : QStringLiteral("-"), c.cellLayout) << c.name;
        EXPECT_EQ(f.refreshes, c.templateMode ? 1 : 0) << c.name;
    }
}

TEST(OrgChooseLayoutTest, NothingHappensBeforeTheStartOrWithoutThePage)
{
    for (const bool started : {false, true}) {
        ChooseFixture f;
        // Renumbering is asked for, so an empty call list shows that even this is held back.
        // hasState is false in both rounds; the second shows that having started is not enough
        // without it.
        TOrgPageLayoutRequest request = f.Request(2, false, true);
        request.started = started;
        request.hasState = false;
        f.Run(request);
        EXPECT_TRUE(f.operations.m_calls.isEmpty());
        EXPECT_EQ(f.cellLayout->path, QStringLiteral("old"));
    }
}

// Three boxes have 3 * 2 * 1 = 6 arrangements, so the counter runs from 0 to 5 and the sixth click
// brings it back to 0. With one box or none there is nothing to rearrange and it stays at 0.
TEST(OrgShuffleTest, ThreeFillableBoxesCountOnceAroundTheirArrangements)
{
    std::vector<int> posted;
    int counter = 0;
    for (int click = 0; click < 6; ++click)
        posted.push_back(counter = NextOrgShuffleCounter(counter, 3));
    EXPECT_EQ(posted, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(NextOrgShuffleCounter(0, 1), 0);
    EXPECT_EQ(NextOrgShuffleCounter(0, 0), 0);
}

TEST(OrgLayoutBoxStripRulesTest, AFolderCollectsItsSubfoldersLayouts)
{
    const QString root = QStringLiteral("/t/Template");
    std::vector<std::unique_ptr<CQVXLayoutBox>> library;
    // The layouts have no slots, as the folder alone decides here. "/Travel" and "/travel/Sea"
    // differ in case and still count as parent and child.
    library.push_back(MakeLayout("top", {}, root));
    library.push_back(MakeLayout("travel", {}, root + "/Travel"));
    library.push_back(MakeLayout("travel-sea", {}, root + "/travel/Sea"));
    library.push_back(MakeLayout("family", {}, root + "/Family"));
    // The root takes in the whole library, subfolders included, even when it is spelt in capitals.
    // The library's order is kept.
    EXPECT_EQ(Paths(CollectOrgFolderLayouts(Pointers(library), root, root.toUpper())),
              (QStringList{"top", "travel", "travel-sea", "family"}));
    EXPECT_EQ(Paths(CollectOrgFolderLayouts(Pointers(library), root, root + "/TRAVEL")),
              (QStringList{"travel", "travel-sea"}));
    EXPECT_EQ(Paths(CollectOrgFolderLayouts(Pointers(library), root, root + "/Family")), QStringList{"family"});
}

TEST(OrgLayoutBoxStripRulesTest, TheFilterTableFollowsTheToggles)
{
    const auto whiteBase = MakeWhiteBase();
    std::vector<std::unique_ptr<CQVXLayoutBox>> layouts;
    layouts.push_back(MakeLayout("l,p", {kLandscape, kPortrait}));
    layouts.push_back(MakeLayout("l,s", {kLandscape, kSquare}));
    layouts.push_back(MakeLayout("p,p", {kPortrait, kPortrait}));
    layouts.push_back(MakeLayout("l", {kLandscape}));
    // One photo against a count of 2 leaves a place without a photo. byShape then looks for one
    // landscape and one portrait, byRanking for one landscape and one square.
    const std::vector<TBoxShapeSample> photos{kWidePhoto};
    // In the rows without byShape and byRanking, "l,s" needs anyShape because of its square slot.
    // A count of 2 leaves nothing there unless photosOnly is set. Layouts of any size pass with 0
    // when photosOnly is off and with -1 when it is on.
    struct Case {
        bool a, b, c, d;
        int n;
        QStringList expected;
    } cases[] = {
        {false, false, false, false, 2, {}},
        {true, true, false, false, 2, {"l,p"}},        // the missing photo counts as portrait
        {true, false, true, false, 2, {"l,s"}},        // ranked: the missing one as square
        {true, false, false, false, 2, {"l,p", "p,p"}}, // two locations, none square
        {true, false, false, true, 2, {"l,p", "l,s", "p,p"}},
        {true, false, false, true, -1, {"l,p", "l,s", "p,p", "l"}},
        {false, false, false, false, 0, {"l,p", "p,p", "l"}},
        {false, false, false, true, 0, {"l,p", "l,s", "p,p", "l"}},
    };
    for (const Case& c : cases) {
        TOrgBoxFilter filter;
        filter.photosOnly = c.a;
        filter.byShape = c.b;
        filter.byRanking = c.c;
        filter.anyShape = c.d;
        filter.countSelection = c.n;
        EXPECT_EQ(Paths(FilterOrgLayoutBoxes(Pointers(layouts), filter, photos, whiteBase.get())), c.expected)
            << c.a << c.b << c.c << c.d << " n " << c.n;
    }
}
