// Trackers, zoom and painting of the page view: tracker styles and pens, the
// fit rule, zooming about an anchor, the composed image sampled by pixel, and
// the overlay of the rubber band.

#include "PageViewFixture.h"

#include "editor/CQVXToolInput.h"
#include "editor/CQVXLineTracker.h"
#include "editor/CQVXRectTracker.h"
#include "model/CQVXBox.h"
#include "model/CQVX_LayerObject_Ellipse.h"

#include "support/TestWait.h"

#include <QImage>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// Checks what the view lays out and draws: trackers are inspected as objects, and painting is
// grabbed as an image that is sampled at pixels or compared whole. Pages are built in pixels of
// the fitted page, 250 page units each. Tracker indices run through the objects first and the
// groups after them. The expected colours are QRgb values with red above green and blue, while the
// page's fill colours and the trackers' pens keep red in the lowest byte.
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Uses bounds instead of one exact value. White fails on its green and blue of 255, the grey
// background on its red of 128.
bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

template <class T>
std::unique_ptr<T> Locked(std::unique_ptr<T> object)
{
    // Boxes keep their lock in lockValue, the other kinds used here in locked. With if constexpr
    // the branch not taken is not compiled for T, so T needs just the field that its own branch
    // names.
    if constexpr (std::is_same_v<T, CQVX_LayerObject_Box>)
        object->lockValue = 1;
    else
        object->locked = 1;
    return object;
}

const CQVXRectTrackerBase* Own(const CQVXImageWnd& view, int index)
{
    return dynamic_cast<const CQVXRectTrackerBase*>(view.GetTracker(index));
}

}  // namespace

TEST_F(PageViewTest, TrackerStylesByKindLockTemplateBoxAndGroup)
{
    auto page = NewPage();
    // Each object is told apart by its left edge, in pixels of the fitted page.
    const std::map<int, int> expected = {
        {1, 17},  {2, 145}, {3, 81},  {4, 209}, {5, 209}, {6, 337}, {7, 465},
        {8, 81},  {9, 209}, {10, 81}, {11, 209}, {12, 209}, {13, 209}, {14, 209},
    };
    // Half a pixel wide, so neighbours do not overlap and the left edge, rounded to whole pixels
    // below, names the object.
    auto at = [](int left) { return Px(left, 10, left + 0.5, 20); };
    page->AddObject(Line(1 * 250, 10 * 250, 1.5 * 250, 20 * 250));
    page->AddObject(Locked(Line(2 * 250, 10 * 250, 2.5 * 250, 20 * 250)));
    page->AddObject(Box(at(3)));
    auto fixedSlot = Box(at(4));
    fixedSlot->templateBox = std::make_unique<CQVXBox>();
    fixedSlot->templateBox->movable = 0;
    page->AddObject(std::move(fixedSlot));
    page->AddObject(Locked(Box(at(5))));
    page->AddObject(Text(at(6)));
    page->AddObject(Locked(Text(at(7))));
    page->AddObject(Shape(at(8)));
    page->AddObject(Locked(Shape(at(9))));
    auto ellipse = std::make_unique<CQVX_LayerObject_Ellipse>();
    ellipse->rect = at(10);
    page->AddObject(std::move(ellipse));
    auto lockedEllipse = std::make_unique<CQVX_LayerObject_Ellipse>();
    lockedEllipse->rect = at(11);
    lockedEllipse->locked = 1;
    page->AddObject(std::move(lockedEllipse));
    auto description = Box(at(12));
    description->description = 1;
    page->AddObject(std::move(description));
    auto first = Shape(at(13));
    auto second = Shape(at(14));
    const CKD_LayerObjBase* firstMember = first.get();
    const CKD_LayerObjBase* secondMember = second.get();
    page->AddObject(std::move(first));
    page->AddObject(std::move(second));
    const int count = page->GetObjectCount();
    // Texts stay on top, so the shapes added last are not the last indices.
    Group(*page, {IndexOf(*page, firstMember), IndexOf(*page, secondMember)});
    Open(*page);

    for (int i = 0; i < count; ++i) {
        const CKD_LayerObjBase* object = Working()->GetObjectAt(i);
        const int left = int(std::lround(object->rect.left / kUnitsPerPixel));
        const bool line = object->typeCode == LAYEROBJ_LINE;
        int style = 0;
        ASSERT_TRUE(view->GetTrackerStyle(i, &style));
        EXPECT_EQ(style, expected.at(left)) << "object at " << left;
        EXPECT_EQ(dynamic_cast<const CQVXLineTracker*>(view->GetTracker(i)) != nullptr, line) << left;
    }
    int groupStyle = 0;
    // The one group's tracker comes right after the objects, at index count. The index after that
    // has none, so false comes back and the output pointer may be null.
    ASSERT_TRUE(view->GetTrackerStyle(count, &groupStyle));
    EXPECT_EQ(groupStyle, 337);
    EXPECT_FALSE(view->GetTrackerStyle(count + 1, nullptr));
}

TEST_F(PageViewTest, TrackerAnglesAndLineEndsFollowTheMirrorFlags)
{
    auto page = NewPage();
    for (int mirror : {0, 1, 16, 17}) {
        auto shape = Shape(Px(10 + mirror * 10, 10, 30 + mirror * 10, 30));
        shape->angle = 30;
        shape->mirror = mirror;
        page->AddObject(std::move(shape));
    }
    auto line = Line(Px(0, 0, 0, 0).left + 100 * 250, 100 * 250, 200 * 250, 150 * 250);
    line->mirror = LAYERMIRROR_HORIZONTAL;
    page->AddObject(std::move(line));
    Open(*page);

    // The mirror flags are 0, 1, 16 and 17. One mirror turns the angle's sign; with both set, 17 =
    // 1 + 16, the two cancel out and 30 remains.
    const double angles[] = {30, -30, -30, 30};
    for (int i = 0; i < 4; ++i) {
        const auto* tracker = dynamic_cast<const CQVXRectTracker*>(view->GetTracker(i));
        ASSERT_NE(tracker, nullptr);
        EXPECT_DOUBLE_EQ(tracker->m_angle, angles[i]) << i;
    }
    const auto* lineTracker = dynamic_cast<const CQVXLineTracker*>(view->GetTracker(4));
    ASSERT_NE(lineTracker, nullptr);
    const RECT pageRect = view->GetPageRect();
    // The line runs from 100 to 200 across and from 100 to 150 down. Mirrored horizontally, it
    // starts at 200 and ends at 100, while the heights keep their order.
    EXPECT_DOUBLE_EQ(lineTracker->m_start.x(), pageRect.left + 200);
    EXPECT_DOUBLE_EQ(lineTracker->m_end.x(), pageRect.left + 100);
    EXPECT_DOUBLE_EQ(lineTracker->m_start.y(), pageRect.top + 100);
    EXPECT_DOUBLE_EQ(lineTracker->m_end.y(), pageRect.top + 150);
}

// 0: A ungrouped, 1 and 2: group 0, 3: a locked box, 4: a description text.
class PageViewTrackerPens : public PageViewTest {
public:
    void SetUp() override
    {
        auto page = NewPage();
        page->AddObject(Shape(Px(10, 10, 60, 60)));
        page->AddObject(Shape(Px(100, 10, 150, 60)));
        page->AddObject(Shape(Px(160, 10, 210, 60)));
        page->AddObject(Locked(Shape(Px(20, 150, 120, 250))));
        auto description = Text(Px(200, 150, 300, 250));
        description->description = 1;
        page->AddObject(std::move(description));
        Group(*page, {1, 2});
        Open(*page);
    }
    // Five objects take trackers 0 to 4, so group 0 has tracker 5. Adding an object to the page
    // moves it.
    static constexpr int kGroupTracker = 5;
};

TEST_F(PageViewTrackerPens, WhichTrackersAreDrawnWithWhichPen)
{
    struct Case {
        const char* name;
        std::vector<int> selection;
        int current;
        std::set<int> drawn;
        // Covers trackers that are not drawn too: in the first case 5 is solid although just 0 is
        // drawn.
        std::vector<int> solid;   // trackers with a solid pen afterwards
    };
    const Case cases[] = {
        {"an ungrouped object alone", {0}, 0, {0}, {0, kGroupTracker}},
        {"two members, group not entered", {1, 2}, 1, {kGroupTracker}, {1, kGroupTracker}},
        {"a member with an ungrouped object, current in the group", {0, 1}, 1, {0, kGroupTracker},
         {1, kGroupTracker}},
        {"a member with an ungrouped object, current outside", {0, 1}, 0, {0, kGroupTracker}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current object is the one selected last.
        CKD_LayerSelection others;
        for (int i : c.selection) {
            if (i != c.current)
                others.Set(i);
        }
        view->Session().SetSelectionSet(others);
        view->Session().SelectLayerObject(c.current, true);
        ASSERT_EQ(view->GetCurrentObjectIndex(), c.current);
        const std::vector<int> drawn = view->PrepareSelectionTrackers();
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), c.drawn);
        std::vector<int> solid;
        for (int i = 0; i <= kGroupTracker; ++i) {
            if (Own(*view, i)->m_outlinePenStyle == 0)
                solid.push_back(i);
        }
        // The locked box and the description text keep the pen they had.
        solid.erase(std::remove_if(solid.begin(), solid.end(), [](int i) { return i == 3 || i == 4; }), solid.end());
        EXPECT_EQ(solid, c.solid);
    }
}

TEST_F(PageViewTrackerPens, LockedTrackersAreYellowTwoPixelsWithALockMarkButNotOnDescriptions)
{
    const POINT lockedCentre = At(70, 200);
    const POINT descriptionCentre = At(250, 200);
    QImage plain = view->GrabView();
    EXPECT_EQ(plain.pixel(lockedCentre.x, lockedCentre.y), kWhite);

    CKD_LayerSelection selection;
    selection.Set(3);
    selection.Set(4);
    view->Session().SetSelectionSet(selection);
    const QImage image = view->GrabView();
    for (int i : {3, 4}) {
        EXPECT_EQ(Own(*view, i)->m_outlineColor, COLORREF(0x00DEFF)) << i;
        EXPECT_EQ(Own(*view, i)->m_outlineWidth, 2) << i;
    }
    EXPECT_NE(image.pixel(lockedCentre.x, lockedCentre.y), kWhite);
    EXPECT_EQ(image.pixel(descriptionCentre.x, descriptionCentre.y), kWhite);
    // The outline of the locked box's tracker in COLORREF 0x00DEFF (red FF, green DE).
    bool yellow = false;
    const RECT r = view->GetTracker(3)->m_rect;
    // The pen is two pixels wide around the edge, so the rows from three above the top to one
    // below it are searched, in the middle of the upper side, until one matches.
    for (int y = r.top - 3; y <= r.top + 1 && !yellow; ++y)
        yellow = image.pixel((r.left + r.right) / 2, y) == qRgb(0xFF, 0xDE, 0x00);
    EXPECT_TRUE(yellow);
}

TEST_F(PageViewTrackerPens, AHiddenDescriptionLeavesTheSelectionWhileTheViewPaints)
{
    // Select all takes in the hidden description; painting the page drops
    // it from the selection, and the redraw that asks for comes with the
    // next pass instead of inside this one.
    ASSERT_TRUE(WaitUntil([&] { return view->windowHandle() && view->windowHandle()->isExposed(); }));
    services.showDescription = 0;
    CKD_LayerSelection all;
    for (int i = 0; i < 5; ++i)
        all.Set(i);
    view->Session().SetSelectionSet(all);
    view->viewport()->repaint();
    EXPECT_FALSE(view->IsObjectSelected(4));
}

TEST_F(PageViewTest, FitBalancesMarginsOfFourAndFiveByGrowingAtTheSmallerOne)
{
    auto page = NewPage();
    Open(*page);
    // The view inset by 3 is 400 x 329: the fitted page is 400 x 320 with 9
    // pixels of margin to share.
    view->resize(kViewWidth, 335);
    // A negative zoom asks for the fitted size, and the point -1, -1 stands for no anchor.
    view->SetZoom(-1.0, POINT{-1, -1});
    const RECT pageRect = view->GetPageRect();
    const int top = pageRect.top - 3;
    const int bottom = 332 - pageRect.bottom;
    EXPECT_EQ(RectWidth(pageRect), 400);
    // The nine pixels split into 4 and 5. The page grows by one row at the side with 4, which
    // gives 3 + 321 + 5 = 329. The height is thus 321 rather than 320, while the zoom still comes
    // from the width alone.
    EXPECT_EQ(RectHeight(pageRect), 321);
    EXPECT_EQ(std::min(top, bottom), 3);
    EXPECT_EQ(std::max(top, bottom), 5);
    EXPECT_TRUE(view->IsFitToWindow());
    EXPECT_DOUBLE_EQ(Working()->GetZoom(), 400.0 / base.pageWidth);
    EXPECT_DOUBLE_EQ(view->GetZoom(), Working()->GetZoom() / view->GetRulerScale());
}

TEST_F(PageViewTest, AnchoredZoomKeepsThePagePointAndASmallPageIsCentred)
{
    auto page = NewPage();
    Open(*page);
    const POINT anchor{120, 90};
    auto pagePointAt = [&](POINT p) {
        const RECT r = view->GetPageRect();
        const double zoom = Working()->GetZoom();
        return QPointF((p.x - r.left) / zoom, (p.y - r.top) / zoom);
    };
    const QPointF before = pagePointAt(anchor);
    view->SetZoom(view->GetZoom() * 3, anchor);
    // Without a scroll bar the page would be centred and the anchor not held, so the test needs
    // the enlarged page to overflow the view.
    ASSERT_TRUE(view->IsHScrollShown() || view->IsVScrollShown());
    const QPointF after = pagePointAt(anchor);
    // One screen pixel in page units. The page rectangle is kept in whole pixels, so the anchor
    // can be met just to that precision.
    const double pixel = 1.0 / Working()->GetZoom();
    EXPECT_NEAR(after.x(), before.x(), pixel);
    EXPECT_NEAR(after.y(), before.y(), pixel);

    // At zoom 1.0 the 100 x 80 mm page is about 378 x 302 pixels: it fits.
    view->SetZoom(1.0, POINT{-1, -1});
    EXPECT_FALSE(view->IsHScrollShown());
    EXPECT_FALSE(view->IsVScrollShown());
    const RECT r = view->GetPageRect();
    EXPECT_NEAR((r.left + r.right) / 2.0, kViewWidth / 2.0, 1.0);
    EXPECT_NEAR((r.top + r.bottom) / 2.0, kViewHeight / 2.0, 1.0);
    EXPECT_NEAR(RectWidth(r), 100.0 / 25.4 * 96, 1.0);

    // The visible rectangle in page units covers the whole client area.
    const CKD_RectW visible = view->GetVisiblePageRect(false);
    const double zoom = Working()->GetZoom();
    // The page is smaller than the view here, so r.left is positive and the visible rectangle
    // starts at a negative page coordinate.
    EXPECT_NEAR(visible.left, -r.left / zoom, 1e-6);
    EXPECT_NEAR(visible.right, (kViewWidth - r.left) / zoom, 1e-6);
}

TEST_F(PageViewTest, PaintShowsGreyAroundAWhitePageAndTheTrimmedViewCutsTheBleed)
{
    auto page = NewPage();
    // Reaches ten pixels past the 400 x 320 page on every side. The fill 0xFF0000FF has red in its
    // low byte and shows as red.
    auto bleed = Shape(Px(-10, -10, 410, 330));
    bleed->fillEnabled = 1;
    bleed->fillColor = 0xFF0000FF;
    bleed->lineWidth = 0;
    page->AddObject(std::move(bleed));
    auto blank = NewPage();
    Open(*blank);

    QImage image = view->GrabView();
    ASSERT_EQ(image.size(), QSize(kViewWidth, kViewHeight));
    EXPECT_EQ(image.pixel(1, 1), kGrey);
    EXPECT_EQ(image.pixel(kViewWidth - 1, kViewHeight - 1), kGrey);
    const POINT inside = At(200, 160);
    EXPECT_EQ(image.pixel(inside.x, inside.y), kWhite);
    EXPECT_EQ(settings.outlinesDrawn, 1);

    view.reset();
    history.RemoveAll();
    Open(*page);
    settings.hasFinishedRect = true;
    settings.finishedRect = Px(20, 20, 380, 300);
    const POINT inBleed = At(10, 10);
    const POINT inFinished = At(30, 30);
    image = view->GrabView();
    EXPECT_TRUE(IsRed(image.pixel(inBleed.x, inBleed.y)));
    view->Display().showTrimmed = true;
    // Fits the page again so that the trimmed view is laid out and composed. The point at 10, 10
    // lies outside the finished rectangle, which starts at 20, and turns grey; the one at 30, 30
    // stays red.
    view->SetZoom(-1.0, POINT{-1, -1});
    image = view->GrabView();
    EXPECT_EQ(image.pixel(inBleed.x, inBleed.y), kGrey);
    EXPECT_TRUE(IsRed(image.pixel(inFinished.x, inFinished.y)));
}

TEST_F(PageViewTest, BandIsAnOverlayOverTheComposedImage)
{
    auto page = NewPage();
    Open(*page);
    const QImage composed = view->GrabView();
    const POINT start = At(50, 50);
    const POINT end = At(150, 120);
    auto pagePoint = [&](POINT p) {
        const RECT r = view->GetPageRect();
        return CKD_PointW((p.x - r.left) / Working()->GetZoom(), (p.y - r.top) / Working()->GetZoom());
    };
    // The band takes its start in page units but its feedback points in view pixels, hence the
    // conversion.
    view->Tools().BeginBand(QVXDRAG_BAND, pagePoint(start));

    // Back at the start point nothing is drawn.
    view->DrawDragFeedback(start);
    EXPECT_EQ(view->GrabView(), composed);

    view->DrawDragFeedback(end);
    QImage banded = view->GrabView();
    // The band's edges invert the white page; inside it the page is untouched.
    int inverted = 0;
    for (int x = start.x; x <= end.x; ++x)
        inverted += banded.pixel(x, start.y) == 0xFF000000 ? 1 : 0;
    // The edge need not be black along its whole length, so a share is asked for: more than 33 of
    // the 101 pixels.
    EXPECT_GT(inverted, (end.x - start.x) / 3);
    EXPECT_EQ(banded.pixel((start.x + end.x) / 2, (start.y + end.y) / 2), kWhite);

    // A repaint of the page takes the band away.
    view->SetZoom(-1.0, POINT{-1, -1});
    EXPECT_EQ(view->GrabView(), composed);
}

// A paint that only adds feedback (the ruler mark, a band) reuses the last
// composed picture; a change of the page, its selection or its place asked
// for before that paint runs is composed anew instead of being lost.
TEST_F(PageViewTest, AChangeMadeWhileAFeedbackPaintIsPendingIsComposedAnew)
{
    auto page = NewPage();
    auto shape = Shape(Px(100, 80, 200, 160));
    shape->fillEnabled = 1;
    shape->fillColor = 0xFF0000FF;
    page->AddObject(std::move(shape));
    Open(*page);
    // The entries build on one another: the object is selected, deselected, selected again and
    // then the selection is emptied, so each of these finds something to change. Reordering them
    // could turn one into a change that does nothing.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a selection", [this] { view->Session().SelectLayerObject(0, false); }},
        {"the object deselected", [this] { view->DeselectObject(0); }},
        {"selected again", [this] { view->Session().SelectLayerObject(0, false); }},
        {"the selection emptied", [this] { view->Session().SelectLayerObject(-1, false); }},
        {"another working copy", [this] { view->Session().ReloadAndNotify(); }},
        {"a scroll", [this] { view->ScrollTo(40, 30); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        // What the screen shows now, then a mouse move's feedback waits.
        view->viewport()->repaint();
        // Leaves a feedback paint waiting. The change made next arrives before that paint has run,
        // which is the order under test; painting in between would hide it.
        view->DrawDragFeedback(At(300, 250));
        c.make();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QImage shown = view->GrabView();
        // Forces a fresh picture to compare with. If the change had been lost, the first grab
        // would still hold the old one and the two would differ.
        view->InvalidateComposition();
        EXPECT_EQ(shown, view->GrabView());
    }
}
