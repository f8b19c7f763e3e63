// The organizer's page operations on page states built by the test: which
// photo lands in which box, emptying an area, a layout's boxes, the shuffle's
// orders, the close decision and the write-back of the pages.

#include "organizer/OrgPageOperations.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "ui/UiServices.h"

#include "support/FakeModelServices.h"
#include "support/ProjectFixture.h"
#include "shared/CKD_DibBuffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Puts a box at the origin, so several boxes of one page overlap unless a test moves them. The
// state takes ownership, and the returned pointer is good only as long as the state keeps the
// object.
CQVX_LayerObject_Box* AddBox(CQVXLayerManager& state, double width, double height, int lock = 0)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->owner = &state;
    box->rect = CKD_RectW(0, 0, width, height);
    box->lockValue = lock;
    // The raw pointer is taken before the move, after which box is empty.
    CQVX_LayerObject_Box* raw = box.get();
    state.AddObject(std::move(box));
    return raw;
}

// The path is only a label to compare later, since no file is opened. Width and height decide the
// orientation: 20 x 30 is portrait, 30 x 20 landscape.
TOrgBoxPlan Photo(const char* path, double width, double height)
{
    TOrgBoxPlan plan;
    plan.picture = QString::fromLatin1(path);
    plan.size = QSizeF(width, height);
    return plan;
}

// The boxes come in the order of the state's objects. Texts and other objects drop out at the
// cast, so an index here need not be the object's index in the state.
std::vector<CQVX_LayerObject_Box*> Boxes(const CQVXLayerManager& state)
{
    std::vector<CQVX_LayerObject_Box*> boxes;
    for (int i = 0; i < state.GetObjectCount(); ++i)
        if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(state.GetObjectAt(i)))
            boxes.push_back(box);
    return boxes;
}

// A box without a picture shows as "-", so that the list keeps one entry for each box and a photo
// in the wrong box can be told from a missing one.
QStringList BoxPaths(const CQVXLayerManager& state)
{
    QStringList paths;
    for (const CQVX_LayerObject_Box* box : Boxes(state))
        paths << (box->hasImage ? box->path : QStringLiteral("-"));
    return paths;
}

// Yields no picture for any path, so the fill runs without image files and has to work with the
// size given in the plan.
const TOrgPictureLoad kNoPicture = [](const QString&) { return std::unique_ptr<CKD_DibBuffer>(); };

} // namespace

class OrgPageOperationsTest : public ::testing::Test {
protected:
    // Declared before the state, the services are set up first and torn down last, so they are
    // there for the state's whole life.
    CFakeModelServices model;
    CQVXLayerManager state;
};

TEST_F(OrgPageOperationsTest, OnlyWhatTheUserMadeOutsideTheOrganizerCountsAsThePagesOwn)
{
    // The cell's photo is listed under its own path and under that of its working copy. A box
    // showing either of them holds nothing of the user's own.
    const QStringList cell{QStringLiteral("/p/cell.jpg"), QStringLiteral("/work/cell-copy.jpg")};
    struct Case {
        const char* what;
        std::function<void(CQVXLayerManager&)> make;
        bool own;
    };
    const Case cases[] = {
        {"an empty page", [](CQVXLayerManager&) {}, false},
        {"an empty box", [](CQVXLayerManager& page) { AddBox(page, 100, 100); }, false},
        {"the cell's photo",
         [](CQVXLayerManager& page) {
             CQVX_LayerObject_Box* box = AddBox(page, 100, 100);
             box->hasImage = 1;
             box->path = box->originalPath = QStringLiteral("/p/cell.jpg");
         },
         false},
        {"the cell's photo by its working copy",
         [](CQVXLayerManager& page) {
             CQVX_LayerObject_Box* box = AddBox(page, 100, 100);
             box->hasImage = 1;
             // Both paths of the box name the working copy, the second entry of the list, so the
             // original path does not have to turn up for the photo to be recognised.
             box->path = box->originalPath = QStringLiteral("/work/cell-copy.jpg");
         },
         false},
        {"a picture the user placed",
         [](CQVXLayerManager& page) {
             CQVX_LayerObject_Box* box = AddBox(page, 100, 100);
             box->hasImage = 1;
             // Neither of the two paths is in the cell's list, which makes this picture the user's
             // own.
             box->path = QStringLiteral("/work/mine.jpg");
             box->originalPath = QStringLiteral("/p/mine.jpg");
         },
         true},
        {"a template's picture",
         [](CQVXLayerManager& page) {
             CQVX_LayerObject_Box* box = AddBox(page, 100, 100);
             box->hasImage = 1;
             // This picture is not in the cell's list either. The description mark alone keeps it
             // from counting as the user's.
             box->description = 1;
             box->path = box->originalPath = QStringLiteral("/t/design.png");
         },
         false},
        {"an illustration", [](CQVXLayerManager& page) { AddBox(page, 100, 100)->illustration = 1; }, true},
        {"a text",
         [](CQVXLayerManager& page) {
             // Neither autoLayout nor description is set here. Each of the two texts below sets
             // one of them and so does not count.
             auto text = std::make_unique<CQVX_LayerObject_Text>();
             text->text = QStringLiteral("Our trip");
             page.AddObject(std::move(text));
         },
         true},
        {"a caption",
         [](CQVXLayerManager& page) {
             auto text = std::make_unique<CQVX_LayerObject_Text>();
             text->autoLayout = 1;
             page.AddObject(std::move(text));
         },
         false},
        {"a template's text",
         [](CQVXLayerManager& page) {
             auto text = std::make_unique<CQVX_LayerObject_Text>();
             text->description = 1;
             page.AddObject(std::move(text));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh page, so nothing a former case added can decide the next one.
        CQVXLayerManager page;
        c.make(page);
        EXPECT_EQ(HoldsOrgOwnWork(page, cell), c.own);
    }
}

TEST_F(OrgPageOperationsTest, FillPutsPhotosByOrientationThenInCellOrder)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> boxes;
        // The index also decides which box gets the lock, so with -1 no box is locked.
        int lockedBox; // -1 none; that box holds "kept" before the fill
        bool templateMode;
        std::vector<TOrgBoxPlan> photos;
        QStringList expected;
        // One entry for each photo in the order given, not for each box. The fourth photo of the
        // second case has no box left and reads false.
        std::vector<bool> placed;
    };
    // Outside a template, photos first go to boxes of their own orientation, and what is left over
    // fills the remaining boxes. With boxes 300 x 200, 300 x 200 and 200 x 300, the photo p of 20
    // x 30 takes the third box although it comes first, and l1 and l2 take the others. In a
    // template orientation does not count: behind the locked box, l goes into the portrait box and
    // p into the landscape one, simply in cell order.
    const Case cases[] = {
        {"portrait photo to the portrait box",
         {{300, 200}, {300, 200}, {200, 300}},
         -1,
         false,
         {Photo("p", 20, 30), Photo("l1", 30, 20), Photo("l2", 30, 20)},
         {"l1", "l2", "p"},
         {true, true, true}},
        {"a fourth photo stays out",
         {{300, 200}, {300, 200}, {300, 200}},
         -1,
         false,
         {Photo("a", 30, 20), Photo("b", 30, 20), Photo("c", 30, 20), Photo("d", 30, 20)},
         {"a", "b", "c"},
         {true, true, true, false}},
        {"a photo of no box's orientation takes what is left",
         {{300, 200}, {300, 200}},
         -1,
         false,
         {Photo("p", 20, 30), Photo("l", 30, 20)},
         {"l", "p"},
         {true, true}},
        {"a template keeps its locked box and fills in cell order",
         {{300, 200}, {200, 300}, {300, 200}},
         0,
         true,
         {Photo("l", 30, 20), Photo("p", 20, 30)},
         {"kept", "l", "p"},
         {true, true}},
        {"outside a template a locked box is filled too",
         {{300, 200}, {200, 300}},
         0,
         false,
         {Photo("p", 20, 30), Photo("l", 30, 20)},
         {"l", "p"},
         {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQVXLayerManager page;
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            CQVX_LayerObject_Box* box = AddBox(page, c.boxes[i].first, c.boxes[i].second, int(i) == c.lockedBox);
            if (int(i) == c.lockedBox) {
                // The locked box starts with a picture, so the result shows whether the fill left
                // it alone or replaced it.
                box->hasImage = 1;
                box->path = box->originalPath = QStringLiteral("kept");
            }
        }
        std::vector<bool> placed;
        // The vector goes in empty and the fill gives it its size, so the comparison below also
        // checks that there is one entry for each photo.
        FillOrgPageState(page, c.photos, c.templateMode, kNoPicture, placed);
        EXPECT_EQ(BoxPaths(page), c.expected);
        EXPECT_EQ(placed, c.placed);
    }
}

TEST_F(OrgPageOperationsTest, FillKeepsIllustrationsAndFixedBoxesAndSetsThePhotoUp)
{
    // The illustration and the fixed box have the same shape as the free one and come before it.
    // If the fill did not pass over them, the only photo would land in one of them.
    CQVX_LayerObject_Box* illustration = AddBox(state, 300, 200);
    illustration->illustration = 1;
    illustration->hasImage = 1;
    illustration->path = QStringLiteral("art");
    CQVX_LayerObject_Box* fixed = AddBox(state, 300, 200);
    fixed->description = 1;
    CQVX_LayerObject_Box* free = AddBox(state, 300, 200);
    TOrgBoxPlan photo = Photo("x", 60, 40);
    photo.rotation = 90;
    std::vector<bool> placed;
    FillOrgPageState(state, {photo}, false, kNoPicture, placed);
    EXPECT_EQ(illustration->path, QStringLiteral("art"));
    EXPECT_EQ(fixed->hasImage, 0);
    ASSERT_EQ(free->hasImage, 1);
    EXPECT_EQ(free->originalPath, QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(free->imageRotation, 90.0);
    // The rectangle keeps the picture's own 60 x 40. The quarter turn is held in imageRotation
    // alone, so the sides are not exchanged.
    EXPECT_DOUBLE_EQ(free->naturalImageRect.right, 60.0);
    EXPECT_DOUBLE_EQ(free->naturalImageRect.bottom, 40.0);
}

// A sharp photo put into a box of another shape covers the box: no mark of
// an uncovered box or of a low resolution, whatever the box's shape.
TEST_F(OrgPageOperationsTest, APhotoPutInABoxCoversItWithoutAWarning)
{
    // The photo is 4:3, the boxes are 3:1, 1:3 and 1:1, so it never fits exactly. To cover 1800 x
    // 600 it is needed at a scale of at least 0.45, which makes it 1800 x 1350 and leaves the
    // extra height to be cut off.
    for (const auto& [width, height] : {std::pair{1800.0, 600.0}, std::pair{600.0, 1800.0}, std::pair{900.0, 900.0}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        CQVXLayerManager page;
        CQVX_LayerObject_Box* box = AddBox(page, width, height);
        std::vector<bool> placed;
        FillOrgPageState(page, {Photo("sharp", 4000, 3000)}, false, kNoPicture, placed);
        ASSERT_EQ(box->hasImage, 1);
        // Starts at -1 so that a failing check prints the kind of warning it reported.
        int kind = -1;
        EXPECT_FALSE(box->CheckUncoveredArea(&kind)) << kind;
        EXPECT_FALSE(box->CheckResolution(&kind)) << kind;
    }
}

TEST_F(OrgPageOperationsTest, ClearAreaTakesBoxesCentredInsideEdgesIncludedAndLooseTexts)
{
    AddBox(state, 100, 100);                                 // centre 50, 50: on the edge
    CQVX_LayerObject_Box* outside = AddBox(state, 100, 100); // centre 150, 50
    // Moved beside the first box, this one has its centre at 150, 50, to the right of the area
    // cleared below.
    outside->rect = CKD_RectW(100, 0, 200, 100);
    auto text = std::make_unique<CQVX_LayerObject_Text>();
    state.AddObject(std::move(text));
    auto fixedText = std::make_unique<CQVX_LayerObject_Text>();
    fixedText->description = 1;
    // The pointer is kept to recognise the text afterwards, since the state owns it from the next
    // line on.
    CQVX_LayerObject_Text* fixedRaw = fixedText.get();
    state.AddObject(std::move(fixedText));

    // The area reaches from 0, 0 to 50, 50. The first box extends well past it, but its centre
    // lies exactly on the corner, and the edge counts as inside.
    const double rect[4] = {0, 0, 50, 50};
    EXPECT_TRUE(ClearOrgPageArea(state, rect));
    // What stays is the box centred outside and the text with the description mark. The loose text
    // goes although no position was ever given to it.
    ASSERT_EQ(state.GetObjectCount(), 2);
    EXPECT_EQ(Boxes(state), std::vector<CQVX_LayerObject_Box*>{outside});
    EXPECT_EQ(state.GetObjectAt(1), fixedRaw);
}

TEST_F(OrgPageOperationsTest, LayoutGoesOnTheWhiteBaseNumberedAndClearsThePageFirst)
{
    CPageWhiteBase whiteBase;
    whiteBase.pageWidth = 200;
    whiteBase.pageHeight = 100;
    auto set = std::make_unique<CQVXXmlBox>(QStringLiteral("Page"), QString());
    // One area named "a" spans the whole white base of 200 x 100. The layout finds the set by the
    // name "Page" and each of its boxes finds the area by "a", so these names must agree.
    set->offsets = {{QStringLiteral("a"), CQVXXmlBox::TQVXBoxRect{{0, 0, 200, 100}, {0, 0, 200, 100}}}};
    whiteBase.boxAreas.push_back(std::move(set));
    CQVXLayoutBox layout;
    layout.boxId = QStringLiteral("Page");
    // Three boxes side by side, from 0 to 20, 40 to 60 and 80 to 100, all within the area.
    for (double x : {0.0, 40.0, 80.0}) {
        TQVXLayoutBoxLocate location;
        location.offset = QStringLiteral("a");
        location.x1 = x;
        location.x2 = x + 20;
        location.y2 = 100;
        layout.locations.push_back(location);
    }
    AddBox(state, 50, 50); // inside the white base: goes
    state.AddObject(std::make_unique<CQVX_LayerObject_Text>());

    // The last argument comes back below as the area number of each new box.
    ASSERT_TRUE(PlaceOrgLayoutOnState(state, whiteBase, layout, 4));
    const std::vector<CQVX_LayerObject_Box*> boxes = Boxes(state);
    ASSERT_EQ(boxes.size(), 3u);
    // Three boxes and three objects in all: the box and the text put in beforehand are both gone,
    // and nothing but the layout's boxes has come in.
    ASSERT_EQ(state.GetObjectCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(boxes[size_t(i)]->templateBox, nullptr);
        // Numbering starts at 0 and follows the order of the objects in the state.
        EXPECT_EQ(boxes[size_t(i)]->templateBox->sequenceNumber, i);
        EXPECT_EQ(boxes[size_t(i)]->templateBox->areaNumber, 4);
        EXPECT_EQ(boxes[size_t(i)]->templateBox->movable, 0);
        EXPECT_EQ(boxes[size_t(i)]->hasImage, 0);
    }
}

TEST(OrgShuffle, ArrangementsRepeatWithTheSeedAndNeedTwoPhotos)
{
    const QStringList paths = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    // Drawing numbers moves a generator on, so repeating the result takes a second one with the
    // same seed. Using the first one again would start from another point.
    std::mt19937 first(7);
    std::mt19937 second(7);
    const QStringList order = ArrangeOrgPhotos(paths, 3, first);
    EXPECT_EQ(order, ArrangeOrgPhotos(paths, 3, second));
    // A copy is sorted, and since paths is already in alphabetical order, equality proves that no
    // photo was lost or doubled.
    QStringList sorted = order;
    sorted.sort();
    EXPECT_EQ(sorted, paths) << "every photo once";

    std::mt19937 random(1);
    // A single photo has nothing to be exchanged with, so the answer is an empty list and not the
    // photo itself.
    EXPECT_TRUE(ArrangeOrgPhotos({QStringLiteral("one")}, 1, random).isEmpty());
    EXPECT_TRUE(ArrangeOrgPhotos(paths, 0, random).isEmpty());
    // Four photos have 4! = 24 arrangements. 25 is the first number beyond them and, like 0 above,
    // gives an empty list.
    EXPECT_TRUE(ArrangeOrgPhotos(paths, 25, random).isEmpty()) << "beyond 4! arrangements";

    // Over many seeds the random side gives more than one order.
    QSet<QString> seen;
    for (unsigned seed = 0; seed < 20; ++seed) {
        std::mt19937 r(seed);
        // Each order is joined to one string, such as "b,a,d,c", so that the set counts distinct
        // orders.
        seen.insert(ArrangeOrgPhotos(paths, 1, r).join(u','));
    }
    // The seeds are fixed, so the outcome is the same on each run. One seed alone would prove
    // nothing, as it may well give a single order again and again.
    EXPECT_GT(seen.size(), 1);
}

namespace {

// Stands in for the close steps and logs them in the order they are called. Comparing the whole
// log thus also catches a step that should not have been taken.
class CRecordingCloseSteps : public IOrgCloseSteps {
public:
    bool CheckFiles(QString* missing) override
    {
        log << QStringLiteral("check");
        // The path is filled in only when the check fails, and it must then reach ShowMissing
        // unchanged, as "26117 /gone.jpg" in the log shows.
        if (!filesExist)
            *missing = QStringLiteral("/gone.jpg");
        return filesExist;
    }
    void ShowMissing(const QString& path) override { log << QStringLiteral("26117 ") + path; }
    int Ask(int textId, bool) override
    {
        log << QString::number(textId);
        // Each question gets the same answer. The text number in the log tells which question was
        // asked.
        return answer;
    }
    void ApplyPages() override { log << QStringLiteral("apply"); }
    void RestorePages() override { log << QStringLiteral("restore"); }
    void CloseProject() override { log << QStringLiteral("projectclosed"); }

    bool filesExist = true;
    int answer = IDYES;
    QStringList log;
};

} // namespace

TEST(OrgClose, DecisionTable)
{
    struct Case {
        const char* what;
        int s, m, t, a, c, v, x;
        bool files;
        int answer;
        QStringList log;
        bool closes;
        // The mark as it stands after the decision, not as it went in.
        int handedOver;
    };
    const QStringList none;
    // Where a question about changes is due, the files are checked first: a missing photo shows
    // 26117 and keeps the window open without asking. At 26118, yes applies the pages, no restores
    // them, and both close; cancel does neither and stays. Rows with an empty log mostly have
    // files missing and the answer no, so a needless check or question would show up at once.
    const Case cases[] = {
        {"automatic layout in front: no question", 1, 1, 0, 1, 1, 0, 1, false, IDNO, none, true, 0},
        {"started, unchanged: 26139 yes", 1, 0, 0, 1, 1, 0, 0, true, IDYES, {"26139"}, true, 0},
        {"started, unchanged: 26139 no stays", 1, 0, 0, 1, 1, 0, 0, true, IDNO, {"26139"}, false, 0},
        {"page-bar check clear asks nothing", 1, 0, 0, 1, 0, 0, 0, true, IDNO, none, true, 0},
        {"changed: 26118 yes hands over", 1, 1, 0, 1, 1, 0, 0, true, IDYES, {"check", "26118", "apply"}, true, 1},
        {"changed: 26118 no restores", 1, 1, 0, 1, 1, 0, 0, true, IDNO, {"check", "26118", "restore"}, true, 0},
        {"changed: 26118 cancel stays", 1, 1, 0, 1, 1, 0, 0, true, IDCANCEL, {"check", "26118"}, false, 0},
        {"changed with a missing photo stays", 1, 1, 0, 1, 1, 0, 0, false, IDYES, {"check", "26117 /gone.jpg"}, false,
         0},
        {"changed and handed over closes", 1, 1, 0, 1, 1, 1, 0, false, IDNO, none, true, 1},
        {"template handed over commits again", 0, 1, 1, 1, 1, 1, 0, true, IDNO, {"check", "apply"}, true, 1},
        {"template changed: 26139 then the book closes", 0, 1, 1, 1, 1, 0, 0, true, IDYES,
         {"check", "26139", "projectclosed"}, true, 0},
        {"template changed: 26139 no stays", 0, 1, 1, 1, 1, 0, 0, true, IDNO, {"check", "26139"}, false, 0},
        {"template unchanged: the book closes", 0, 0, 1, 1, 1, 0, 0, true, IDNO, {"check", "projectclosed"}, true, 0},
        {"template with a missing photo stays", 0, 0, 1, 1, 1, 0, 0, false, IDYES, {"check", "26117 /gone.jpg"},
         false, 0},
        {"template without asking closes quietly", 0, 1, 1, 0, 1, 0, 0, false, IDNO, none, true, 0},
        {"not started, unchanged", 0, 0, 0, 1, 1, 0, 0, false, IDNO, none, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The values are handed over by position, so their order in Case must follow the order of
        // the fields in TOrgCloseFlags.
        TOrgCloseFlags flags{c.s, c.m, c.t, c.a, c.c, c.v, c.x};
        CRecordingCloseSteps steps;
        steps.filesExist = c.files;
        steps.answer = c.answer;
        EXPECT_EQ(DecideOrgClose(flags, steps), c.closes);
        EXPECT_EQ(steps.log, c.log);
        // The decision writes into flags, which is why they are a variable of each round. After
        // 26118 is answered with yes the mark reads 1, after cancel it is still 0.
        EXPECT_EQ(flags.handedOver, c.handedOver);
    }
}

class OrgWriteBackTest : public CProjectTest {};

TEST_F(OrgWriteBackTest, PagesHandedOverForGoodEndEmptyWithOneState)
{
    ASSERT_TRUE(project);
    for (int page = 0; page < 2; ++page) {
        // Two separate changes give each page two boxes and a history of several states, so there
        // is something to clear away in both respects.
        ChangePage(page, [](CQVXLayerManager& state) { AddBox(state, 100, 100); });
        ChangePage(page, [](CQVXLayerManager& state) { AddBox(state, 100, 100); });
    }
    // The number counts pages from the front, so 1 covers page 0 alone.
    ClearOrgPagesForGood(*project, 1);
    // With a single state left, no earlier one remains in the history that could bring the boxes
    // back.
    EXPECT_EQ(project->GetPageHistory(0)->GetStateCount(), 1);
    EXPECT_EQ(project->GetCurrentState(0)->GetObjectCount(), 0);
    // Pages beyond the count stay as they were.
    EXPECT_EQ(project->GetCurrentState(1)->GetObjectCount(), 2);
    EXPECT_GT(project->GetPageHistory(1)->GetStateCount(), 1);
}
