// Dropping a photo layout: shape classes, matching photos to locations by
// shape and then in order, the quarter turn moved photos gain, the take-over
// option, old placeholders in the area, the page limits and the drop of a
// layout dragged from the box pane.

#include "PageViewFixture.h"

#include "editor/LayoutMatching.h"
#include "foundation/ThumbDragPayload.h"
#include "model/CQVXLayoutBox.h"
#include "platform/DragDrop.h"
#include "platform/DragObjectRegistry.h"

#include "support/FakeMaterialHost.h"
#include "support/FakePlacingHost.h"

namespace {

// Tests that drop a layout add locations to the shared `layout` member, open a page through
// OpenPage, and then read the outcome from Working(). The shape and matching tests need no page,
// because they call the free functions directly.
class PageViewLayoutsTest : public PageViewTest {
public:
    PageViewLayoutsTest()
    {
        // The layout finds its area through two keys: boxId "L1" names this set, and each
        // location's offset "a" names the rectangle in it. Both strings must stay in step with
        // AddLocation. Percentages resolve against this rectangle, so x1 = 30 lands at 30000
        // units.
        auto set = std::make_unique<CQVXXmlBox>(QStringLiteral("L1"), QStringLiteral("whole page"));
        const RECT whole{0, 0, 100000, 80000};
        set->offsets.insert(QStringLiteral("a"), CQVXXmlBox::TQVXBoxRect{whole, whole});
        base.boxAreas.push_back(std::move(set));
        layout.boxId = QStringLiteral("L1");
    }

    // A location in percent of the page: x from 0 to 100 is 0 to 100000
    // units, y 0 to 80000.
    void AddLocation(double x1, double y1, double x2, double y2, double rotate = 0.0)
    {
        TQVXLayoutBoxLocate location;
        location.kind = QStringLiteral("box");
        location.offset = QStringLiteral("a");
        location.x1 = x1;
        location.y1 = y1;
        location.x2 = x2;
        location.y2 = y2;
        location.rotate = rotate;
        layout.locations.push_back(location);
    }

    // Both fakes are put into the roles before Open, so the view is opened with them already in
    // place.
    void OpenPage(const CQVXLayerManager& page)
    {
        roles.placing = placing.Services();
        roles.materialHost = &materials;
        Open(page);
    }

    static std::unique_ptr<CQVX_LayerObject_Box> Photo(CKD_RectW rect, const QString& path, double angle = 0.0)
    {
        auto box = Box(rect);
        box->hasImage = 1;
        box->path = path;
        box->angle = angle;
        // The image gets the size of its box with its origin at zero, so picture and box have the
        // same proportions.
        box->naturalImageRect = CKD_RectW(0, 0, rect.right - rect.left, rect.bottom - rect.top);
        return box;
    }
    // Finds a photo by its path rather than by index, since a drop can remove and add objects.
    // Objects that are not boxes are skipped, and the result is null when no path matches, so
    // callers assert on it first.
    const CQVX_LayerObject_Box* BoxOf(const QString& path) const
    {
        for (int i = 0; i < Working()->GetObjectCount(); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(i));
            if (box && box->path == path)
                return box;
        }
        return nullptr;
    }
    void SelectAll()
    {
        // The first call passes false and starts a new selection; the later ones pass true and add
        // to it.
        for (int i = 0; i < Working()->GetObjectCount(); ++i)
            view->Session().SelectLayerObject(i, i > 0);
    }

    // At() yields a temporary, so the point is copied into a member whose address stays valid
    // after the expression. The next call overwrites it, so only one such pointer is meaningful at
    // a time.
    const POINT* PointOf(POINT point)
    {
        dropPoint = point;
        return &dropPoint;
    }

    POINT dropPoint{0, 0};
    CQVXLayoutBox layout;
    CFakePlacingHost placing;
    CFakeMaterialHost materials;
};

TEST_F(PageViewLayoutsTest, ShapeClasses)
{
    struct Case {
        double w, h, angle;
        int expected;
    };
    // With a longer side of 100, a shorter side of 91 is still square and 90 no longer is. Turning
    // swaps portrait and landscape from 45 up to but not including 135, and again from 225 up to
    // but not including 315. The angle -45 behaves like 315, so the shape stays landscape.
    const Case cases[] = {
        {100, 100, 0, QVXSHAPE_SQUARE},      {100, 91, 0, QVXSHAPE_SQUARE},
        {100, 90, 0, QVXSHAPE_LANDSCAPE},    {100, 50, 44, QVXSHAPE_LANDSCAPE},
        {100, 50, 45, QVXSHAPE_PORTRAIT},    {100, 50, 135, QVXSHAPE_LANDSCAPE},
        {100, 50, 225, QVXSHAPE_PORTRAIT},   {100, 50, 315, QVXSHAPE_LANDSCAPE},
        {50, 100, 0, QVXSHAPE_PORTRAIT},     {50, 100, 90, QVXSHAPE_LANDSCAPE},
        {100, 50, -45, QVXSHAPE_LANDSCAPE},  {100.4, 100.0, 0, QVXSHAPE_SQUARE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVXShapeClassOf(c.w, c.h, c.angle), c.expected) << c.w << " x " << c.h << " at " << c.angle;
    // Halfway angles round up: 315 is 3.5 quarters and gives 4, reported as 360 and not folded
    // back to 0. Negative angles are first brought into the positive range, so -100 becomes 260
    // and then 270. This agrees with the class limits above, where 45 already counts as a quarter
    // turn.
    EXPECT_EQ(QVXNearestQuarterTurn(100), 90.0);
    EXPECT_EQ(QVXNearestQuarterTurn(44), 0.0);
    EXPECT_EQ(QVXNearestQuarterTurn(315), 360.0);
    EXPECT_EQ(QVXNearestQuarterTurn(-100), 270.0);
}

TEST_F(PageViewLayoutsTest, PhotosGoToLocationsOfTheirShapeFirst)
{
    auto page = NewPage();
    page->AddObject(Photo(Px(300, 200, 340, 240), QStringLiteral("square.jpg")));
    page->AddObject(Photo(Px(300, 250, 380, 290), QStringLiteral("landscape.jpg"), 100));
    OpenPage(*page);
    SelectAll();
    AddLocation(0, 0, 20, 50);    // portrait
    AddLocation(30, 0, 50, 25);   // square: 20000 x 20000
    AddLocation(60, 0, 100, 25);  // landscape
    // Moving two photos and adding an empty box must together add exactly one history state, so a
    // single undo reverts the whole drop.
    const int states = history.GetStateCount();
    ASSERT_TRUE(view->Operations().layouts->DropLayoutBox(&layout, PointOf(At(100, 100))));

    EXPECT_EQ(history.GetStateCount(), states + 1);
    // Two photos for three locations: the landscape location finds no partner and becomes a new
    // empty box.
    ASSERT_EQ(Working()->GetObjectCount(), 3);
    const CQVX_LayerObject_Box* square = BoxOf(QStringLiteral("square.jpg"));
    const CQVX_LayerObject_Box* wide = BoxOf(QStringLiteral("landscape.jpg"));
    ASSERT_TRUE(square && wide);
    EXPECT_DOUBLE_EQ(square->rect.left, 30000);
    EXPECT_DOUBLE_EQ(square->rect.right, 50000);
    // The landscape photo turned by 100 degrees counts as portrait and took
    // the portrait location; its image gained a quarter turn.
    EXPECT_DOUBLE_EQ(wide->rect.left, 0);
    // The photo's 100 degrees are split up: the nearest quarter turn, 90, goes into the image
    // rotation, while the box angle becomes the location's own, here 0.
    EXPECT_DOUBLE_EQ(wide->imageRotation, 90.0);
    EXPECT_EQ(wide->angle, 0.0);
    // The photo boxes stay selected, the empty one does not.
    EXPECT_EQ(view->GetSelection().Count(), 2);
}

TEST_F(PageViewLayoutsTest, MatchingByShapeThenInOrder)
{
    // Square and landscape into portrait, square, landscape: the portrait stays empty.
    const std::vector<SQVXLayoutSlot> locations = {{CKD_RectW(0, 0, 20, 50), 0},
                                                   {CKD_RectW(30, 0, 50, 20), 0},
                                                   {CKD_RectW(60, 0, 100, 25), 0}};
    // A candidate is an index into the second list, and -1 marks a location left without a photo.
    // Entries come in the order they were matched, not in the order of the locations, so the test
    // reads rect to see which location each one means.
    std::vector<SQVXLayoutEntry> entries =
        QVXMatchLayout(locations, {{CKD_RectW(0, 0, 10, 10), 0}, {CKD_RectW(0, 0, 40, 20), 0}});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].candidate, 1);  // the landscape, taken first
    EXPECT_DOUBLE_EQ(entries[0].rect.left, 60);
    EXPECT_EQ(entries[1].candidate, 0);
    EXPECT_DOUBLE_EQ(entries[1].rect.left, 30);
    EXPECT_EQ(entries[2].candidate, -1);
    EXPECT_DOUBLE_EQ(entries[2].rect.left, 0);

    // Three portraits into two landscapes: no match, the last two in order.
    const std::vector<SQVXLayoutSlot> wide = {{CKD_RectW(0, 0, 40, 20), 0}, {CKD_RectW(50, 0, 90, 20), 0}};
    const std::vector<SQVXLayoutSlot> tall = {
        {CKD_RectW(0, 0, 10, 30), 0}, {CKD_RectW(0, 0, 10, 30), 0}, {CKD_RectW(0, 0, 10, 30), 0}};
    entries = QVXMatchLayout(wide, tall);
    // There is one entry per location, so the surplus photo 0 is in none of them. The leftovers
    // are taken from the end of the list, hence 2 before 1.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].candidate, 2);
    EXPECT_EQ(entries[1].candidate, 1);
}

TEST_F(PageViewLayoutsTest, TakeOverAndOldPlaceholders)
{
    for (const bool takeOver : {false, true}) {
        SCOPED_TRACE(takeOver ? "take-over on" : "take-over off");
        materials.takeOver = takeOver;
        auto page = NewPage();
        page->AddObject(Photo(Px(40, 40, 80, 60), QStringLiteral("free.jpg")));
        auto emptySlot = Box(Px(100, 40, 140, 80));
        // A box with a templateBox is a placeholder from an earlier layout; without an image it is
        // discarded by the drop, with one it is kept.
        emptySlot->templateBox = std::make_unique<CQVXBox>();
        page->AddObject(std::move(emptySlot));
        auto filledSlot = Photo(Px(200, 40, 240, 80), QStringLiteral("slot.jpg"));
        filledSlot->templateBox = std::make_unique<CQVXBox>();
        filledSlot->lockValue = 0;
        page->AddObject(std::move(filledSlot));
        OpenPage(*page);
        AddLocation(0, 50, 40, 75);
        AddLocation(50, 50, 90, 75);
        ASSERT_TRUE(view->Operations().layouts->DropLayoutBox(&layout, PointOf(At(10, 10))));

        // The empty placeholder went; the filled one stays, now movable.
        const CQVX_LayerObject_Box* slot = BoxOf(QStringLiteral("slot.jpg"));
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->templateBox->movable, 1);
        int emptyCount = 0;
        for (int i = 0; i < Working()->GetObjectCount(); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(i));
            emptyCount += box && !box->hasImage ? 1 : 0;
        }
        const CQVX_LayerObject_Box* free = BoxOf(QStringLiteral("free.jpg"));
        ASSERT_TRUE(free);
        // Nothing is selected here, so the option alone decides whether photos lying in the area
        // are used. The location tops are at 50 percent of 80000, which is 40000.
        if (takeOver) {
            // Both photos in the area moved into the layout.
            EXPECT_GE(free->rect.top, 40000 - 1e-6);
            EXPECT_EQ(emptyCount, 0);
            EXPECT_EQ(Working()->GetObjectCount(), 2);
        } else {
            // The free photo keeps its place and both locations become empty boxes: three objects,
            // less the old empty placeholder, plus two makes four.
            EXPECT_DOUBLE_EQ(free->rect.left, 40 * kUnitsPerPixel);
            EXPECT_EQ(emptyCount, 2);
            EXPECT_EQ(Working()->GetObjectCount(), 4);
        }
        // Both passes share one fixture, so the locations must be cleared or the second pass would
        // drop four. The view is closed before the history is emptied for the next page.
        layout.locations.clear();
        view.reset();
        history.RemoveAll();
    }
}

TEST_F(PageViewLayoutsTest, LimitsRefuseBeforeAnythingChanges)
{
    auto page = NewPage();
    // With the photo added below, the page holds 254 objects. Three locations take the photo and
    // need two new boxes, giving 256, which is refused; two locations need one, giving 255, which
    // is still allowed.
    for (int i = 0; i < 253; ++i)
        page->AddObject(Shape(Px(300, 300, 310, 310)));
    page->AddObject(Photo(Px(10, 10, 50, 50), QStringLiteral("a.jpg")));
    OpenPage(*page);
    SelectAll();
    // Passing false replaces the selection, leaving only the photo at index 253 selected.
    view->Session().SelectLayerObject(253, false);
    AddLocation(0, 0, 40, 40);
    AddLocation(50, 0, 90, 40);
    AddLocation(0, 50, 40, 90);
    const int states = history.GetStateCount();
    EXPECT_FALSE(view->Operations().layouts->DropLayoutBox(&layout, PointOf(At(10, 10))));
    // The refusal shows exactly one message, and the checks below confirm that no history state
    // was added and the photo has not moved.
    EXPECT_EQ(placing.shownNumbers, std::vector<int>{30007});
    EXPECT_EQ(history.GetStateCount(), states);
    EXPECT_EQ(Working()->GetObjectCount(), 254);
    EXPECT_DOUBLE_EQ(BoxOf(QStringLiteral("a.jpg"))->rect.left, 10 * kUnitsPerPixel);

    // Two locations fit: the photo moves, one box is added.
    layout.locations.pop_back();
    EXPECT_TRUE(view->Operations().layouts->DropLayoutBox(&layout, PointOf(At(10, 10))));
    EXPECT_EQ(Working()->GetObjectCount(), 255);
}

TEST_F(PageViewLayoutsTest, ALayoutDroppedFromThePaneNeedsALiveToken)
{
    OpenPage(*NewPage());
    AddLocation(0, 0, 40, 40);
    // Keeps the token's text beyond the block, so the same payload can be sent again after the
    // token has ended.
    QString stale;
    {
        // The token is valid only while this object lives. The layout itself outlives the block,
        // so the second drop fails because of the ended token and not because the layout is gone.
        CScopedDragToken token(&layout);
        const QString live = CDragObjectRegistry::TokenText(token.Token());
        stale = live;
        QStringList strings = MakeThumbDragPayload(THUMBDND_BOX, {live});
        EXPECT_EQ(view->DropTarget().OnDrop(&strings, DROPEFFECT_COPY, DROPEFFECT_COPY, At(10, 10)),
                  DROPEFFECT_COPY);
    }
    EXPECT_EQ(Working()->GetObjectCount(), 1);
    QStringList strings = MakeThumbDragPayload(THUMBDND_BOX, {stale});
    EXPECT_EQ(view->DropTarget().OnDrop(&strings, DROPEFFECT_COPY, DROPEFFECT_COPY, At(10, 10)),
              DROPEFFECT_NONE);
    // Still the one box from the first drop; the refused one added nothing.
    EXPECT_EQ(Working()->GetObjectCount(), 1);
}

TEST_F(PageViewLayoutsTest, SelectedFreeImagesLeaveOutEmptyLockedFixedAndGroupedBoxes)
{
    auto page = NewPage();
    page->AddObject(Photo(Px(10, 10, 50, 50), QStringLiteral("free.jpg")));
    auto empty = Photo(Px(60, 10, 100, 50), QStringLiteral("empty.jpg"));
    // The path stays set, so the box is left out because of the image flag and not for want of a
    // file name.
    empty->hasImage = 0;
    page->AddObject(std::move(empty));
    auto locked = Photo(Px(110, 10, 150, 50), QStringLiteral("locked.jpg"));
    locked->lockValue = 1;
    page->AddObject(std::move(locked));
    auto fixed = Photo(Px(160, 10, 200, 50), QStringLiteral("fixed.jpg"));
    fixed->description = 1;
    page->AddObject(std::move(fixed));
    page->AddObject(Photo(Px(210, 10, 250, 50), QStringLiteral("grouped.jpg")));
    page->AddObject(Photo(Px(260, 10, 300, 50), QStringLiteral("grouped too.jpg")));
    auto group = std::make_unique<CQVXGroupObject>();
    // Indices 4 and 5 are the two grouped photos, after free, empty, locked and fixed. Adding
    // another object before them would shift these numbers.
    group->members = {page->GetObjectAt(4), page->GetObjectAt(5)};
    group->rect = Px(210, 10, 300, 50);
    page->AddGroup(std::move(group));
    OpenPage(*page);
    SelectAll();
    // Receives plain pointers to boxes on the page; the test does not own them and must not delete
    // them.
    std::vector<CQVX_LayerObject_Box*> free;
    view->Operations().layouts->GetSelectedFreeImages(free);
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free[0]->path, QStringLiteral("free.jpg"));
}

}  // namespace
