/*
 * Drives a page view with synthetic mouse and key events and checks what drags do to the page, the
 * selection, the guide lines and the undo history. A typical test builds a page in pixel
 * coordinates, opens it, selects objects, starts a drag by calling its Begin method directly or by
 * a mouse press, then sends moves and a release. Results are read from Working() in page units,
 * and the history's state count before and after shows whether the drag committed once or not at
 * all. Pages, stops and preset guides are prepared before Open, and the selection is made before a
 * tracker is asked for hits.
 */
#include "PageViewFixture.h"

#include "editor/CQVXToolInput.h"
#include "foundation/ProgramMessages.h"
#include "support/FakeFoundationServices.h"

#include "editor/CMenuExtention.h"
#include "editor/CQVXGuideDrag.h"
#include "editor/CQVXLineTracker.h"
#include "editor/CQVXRectTracker.h"
#include "editor/CQVXSelectionDrag.h"
#include "editor/IQVXViewFrame.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Shared helpers for the drag tests. They use QCoreApplication::sendEvent, which delivers
// synchronously, so a test can check the view's state on the line after a Move, Release or Escape
// without running an event loop.
class PageViewTrack : public PageViewTest {
public:
    PageViewTrack()
    {
        // Snap margins of 10 pixels; no smart guides unless a test asks.
        base.adsorbArea = Px(10, 10, 390, 310);
        settings.display.showSmartGuide = 0;
    }

    // Positions are client coordinates of the viewport, as At, FindHit and Client return them. The
    // same point is passed as local and global position, so code that reads the global one sees
    // client coordinates too.
    void Mouse(QEvent::Type type, POINT p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Follows Qt's rules for mouse events: buttons() holds the state after the event, so a
        // release reports no button held, while a move reports the held button there and NoButton
        // as its cause. A drag that looks at buttons() during a move would otherwise take the
        // button for released.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(p.x, p.y), QPointF(p.x, p.y), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, modifiers);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    void Move(POINT p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseMove, p, Qt::LeftButton, modifiers);
    }
    void Release(POINT p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, modifiers);
    }
    void Escape()
    {
        // The key goes to the view itself, not to its viewport as the mouse events do.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &key);
    }
    // A point of the tracker that hits `code`, searched around `near`.
    POINT FindHit(int tracker, int code, POINT near)
    {
        // The cast goes to the base class because both line and rectangle trackers are searched
        // here. If there is no such tracker, t stays null, no point matches and the search ends in
        // the failure below.
        auto* t = dynamic_cast<CQVXRectTrackerBase*>(view->GetTracker(tracker));
        // Squares of growing radius, up to 29 pixels, are scanned around the start, so the result
        // comes from the smallest square that holds a hit. It need not be the start itself, which
        // is why callers drag by offsets from the returned point and not to absolute positions.
        for (int r = 0; r < 30; ++r) {
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    const POINT p{near.x + dx, near.y + dy};
                    if (t && t->HitTestHandles(p) == code)
                        return p;
                }
            }
        }
        // Records the failure but still returns a point, so the calling test runs on and may
        // report further failures that follow from this one.
        ADD_FAILURE() << "no point hits code " << code;
        return near;
    }
};

// The press at (150, 130) and the release at (170, 140) give an offset of (20, 10) pixels, so the
// box goes from left 100, top 100 to left 120, top 110 with its width unchanged.
TEST_F(PageViewTrack, MoveDragMovesBySteppedOffsetOverZoomAndCommitsOnce)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 160)));
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    // Read after opening and selecting, so that the comparison at the end counts just what the
    // drag adds.
    const int states = history.GetStateCount();

    // Starts at -1 so that the 0 expected below proves that Begin wrote the index.
    int changed = -1;
    // Begin returns the hit code of the pressed point, here 8 for the inside of a box, which
    // starts a move. The last argument is the index of the object that was current before the
    // press.
    EXPECT_EQ(view->Tools().Drags().selection->Begin(At(150, 130), &changed, 0), 8);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(view->Tools().Drags().selection->IsRunning());
    Move(At(160, 135));
    Move(At(170, 140));
    // Nothing changes in the page while the drag runs.
    EXPECT_EQ(Working()->GetObjectAt(0)->rect, Px(100, 100, 200, 160));
    Release(At(170, 140));

    EXPECT_FALSE(view->Tools().Drags().selection->IsRunning());
    const CKD_RectW moved = Working()->GetObjectAt(0)->rect;
    EXPECT_NEAR(moved.left, 120 * kUnitsPerPixel, 1e-6);
    EXPECT_NEAR(moved.top, 110 * kUnitsPerPixel, 1e-6);
    EXPECT_NEAR(moved.Width(), 100 * kUnitsPerPixel, 1e-6);
    // Two moves and a release leave one state: the steps in between add nothing to the history.
    EXPECT_EQ(history.GetStateCount(), states + 1);
}

// Begin's return value alone does not tell whether a drag started. It reports the hit code even
// when it refuses the drag, so callers have to ask IsRunning as well.
TEST_F(PageViewTrack, HandlesOfAnotherOrALockedObjectStartNoDragButAPan)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 160)));
    auto locked = Shape(Px(250, 100, 350, 160));
    locked->locked = 1;
    page->AddObject(std::move(locked));
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    // Added last, object 1 becomes the current one, while object 0 stays selected and keeps its
    // handles.
    view->Session().SelectLayerObject(1, true);

    // The corner of object 0 while 1 was current: the code, but no drag.
    const POINT corner = FindHit(0, 2, At(200, 160));
    int changed = -1;
    EXPECT_EQ(view->Tools().Drags().selection->Begin(corner, &changed, 1), 2);
    EXPECT_FALSE(view->Tools().Drags().selection->IsRunning());
    EXPECT_TRUE(view->Tools().IsPanning());
    // Ends the pan, so that the next Begin starts from an idle view.
    Release(corner);
    EXPECT_FALSE(view->Tools().IsPanning());

    // The inside of the locked object: no drag either.
    EXPECT_EQ(view->Tools().Drags().selection->Begin(At(300, 130), &changed, 1), 8);
    EXPECT_FALSE(view->Tools().Drags().selection->IsRunning());
    Release(At(300, 130));
    EXPECT_EQ(Working()->GetObjectAt(1)->rect, Px(250, 100, 350, 160));
    EXPECT_EQ(Working()->GetObjectAt(0)->rect, Px(100, 100, 200, 160));
}

// Code 5 is the handle in the middle of the right side. The mouse goes 50 pixels right and 30
// down, but only the first part counts: the width grows from 100 to 150 pixels, the height stays
// 60.
TEST_F(PageViewTrack, SideHandleScalesOnlyItsAxis)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 160)));
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    const POINT right = FindHit(0, 5, At(200, 130));
    EXPECT_EQ(view->Tools().Drags().selection->Begin(right, nullptr, 0), 5);
    Move(POINT{right.x + 25, right.y + 30});
    Move(POINT{right.x + 50, right.y + 30});
    Release(POINT{right.x + 50, right.y + 30});

    const CKD_RectW r = Working()->GetObjectAt(0)->rect;
    EXPECT_NEAR(r.left, 100 * kUnitsPerPixel, 1e-6);
    EXPECT_NEAR(r.Width(), 150 * kUnitsPerPixel, 1e-6);
    EXPECT_NEAR(r.top, 100 * kUnitsPerPixel, 1e-6);
    EXPECT_NEAR(r.Height(), 60 * kUnitsPerPixel, 1e-6);
}

// An upright line has a width of zero, so its new shape cannot come from scaling the old width:
// any factor times zero stays zero. Pulling the end 40 pixels to the right must still give a
// horizontal extent of 40, with the vertical extent of 100 and the begin point kept.
TEST_F(PageViewTrack, EndPointOfALineWithoutWidthLengthensIt)
{
    auto page = NewPage();
    page->AddObject(Line(100 * kUnitsPerPixel, 100 * kUnitsPerPixel, 100 * kUnitsPerPixel, 200 * kUnitsPerPixel));
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    const POINT end = FindHit(0, CQVXLineTracker::hitEnd, At(100, 200));
    EXPECT_EQ(view->Tools().Drags().selection->Begin(end, nullptr, 0), CQVXLineTracker::hitEnd);
    Move(POINT{end.x + 20, end.y});
    Move(POINT{end.x + 40, end.y});
    Release(POINT{end.x + 40, end.y});

    const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(Working()->GetObjectAt(0));
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->beginX, 100 * kUnitsPerPixel, 1e-6);
    EXPECT_NEAR(line->endX - line->beginX, 40 * kUnitsPerPixel, 1e-6);
    EXPECT_NEAR(line->endY - line->beginY, 100 * kUnitsPerPixel, 1e-6);
}

// The line runs from (100, 150) to (200, 150), so its middle is (150, 150). The mouse ends at
// (150, 250), straight below that middle, which turns the line by a quarter: both ends share one x
// and lie 100 pixels apart in y.
TEST_F(PageViewTrack, RingTurnOfALineCommitsAtOnce)
{
    auto page = NewPage();
    page->AddObject(Line(100 * kUnitsPerPixel, 150 * kUnitsPerPixel, 200 * kUnitsPerPixel, 150 * kUnitsPerPixel));
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    const int states = history.GetStateCount();
    // The ring lies around the end point and is hit a little beyond it, hence the search from x
    // 206 for an end at 200.
    const POINT ring = FindHit(0, CQVXLineTracker::hitEndRing, At(206, 150));
    int changed = -1;
    EXPECT_EQ(view->Tools().Drags().selection->Begin(ring, &changed, 0), CQVXLineTracker::hitEndRing);
    Move(At(150, 250));
    Release(At(150, 250));

    const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(Working()->GetObjectAt(0));
    ASSERT_NE(line, nullptr);
    // Turned about its middle towards the mouse: now upright, length kept.
    EXPECT_NEAR(line->beginX, line->endX, 1.0);
    // The absolute value leaves open which end is on top; the tolerance of one page unit allows
    // for rounding in the turn.
    EXPECT_NEAR(std::abs(line->endY - line->beginY), 100 * kUnitsPerPixel, 1.0);
    EXPECT_EQ(history.GetStateCount(), states + 1);
}

TEST_F(PageViewTrack, RotationDragThroughTheTrackerCommitsOnceAfterItEnds)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 160)));
    page->AddObject(Shape(Px(250, 100, 350, 160)));
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    view->Session().SelectLayerObject(1, true);
    // Adding object 0 once more makes it the current object, which a drag from its own handles
    // needs; object 1 remains selected and turns along.
    view->Session().SelectLayerObject(0, true);
    const int states = history.GetStateCount();
    POINT zone{};
    int code = -1;
    // Codes 10 to 13 are the rotation zones outside the corners. The search walks diagonally away
    // from the lower right corner, up to 19 pixels, and both loops stop at the first match because
    // code is then no longer negative.
    for (int c = 10; c <= 13 && code < 0; ++c) {
        auto* t = dynamic_cast<CQVXRectTracker*>(view->GetTracker(0));
        for (int d = 1; d < 20 && code < 0; ++d) {
            const POINT p{At(200, 160).x + d, At(200, 160).y + d};
            if (t->HitTestHandles(p) == c) {
                zone = p;
                code = c;
            }
        }
    }
    ASSERT_GE(code, 10);
    EXPECT_EQ(view->Tools().Drags().selection->Begin(zone, nullptr, 0), code);
    Move(At(150, 200));
    Release(At(150, 200));

    EXPECT_FALSE(view->Tools().Drags().selection->IsRunning());
    EXPECT_EQ(history.GetStateCount(), states + 1);
    // The exact angle depends on where in the zone the drag began, so the test asks just for a
    // visible turn of more than one degree and for the same angle on both objects.
    const double turned = Working()->GetObjectAt(0)->angle;
    EXPECT_GT(std::abs(turned), 1.0);
    EXPECT_NEAR(Working()->GetObjectAt(1)->angle, turned, 1e-6);
}

// Covers two ways to end a drag early. In both, the release that still arrives afterwards must
// find no running drag and must not commit the offset of the last move.
TEST_F(PageViewTrack, EscapeAndAReloadEndADragWithoutAChange)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 160)));
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    const int states = history.GetStateCount();

    EXPECT_EQ(view->Tools().Drags().selection->Begin(At(150, 130), nullptr, 0), 8);
    Move(At(180, 150));
    Escape();
    EXPECT_FALSE(view->Tools().Drags().selection->IsRunning());
    Release(At(180, 150));
    EXPECT_EQ(Working()->GetObjectAt(0)->rect, Px(100, 100, 200, 160));
    auto* tracker = dynamic_cast<CQVXRectTracker*>(view->GetTracker(0));
    ASSERT_NE(tracker, nullptr);
    // The tracker's box follows the mouse during the drag while the page stays as it was, so
    // Escape has to set the box back separately. It is in client pixels, hence the comparison with
    // At.
    EXPECT_NEAR(tracker->m_box.left, At(100, 100).x, 1.0);

    // Selects the object afresh so that the second drag starts from the same state as the first.
    view->Session().SelectLayerObject(0, false);
    EXPECT_EQ(view->Tools().Drags().selection->Begin(At(150, 130), nullptr, 0), 8);
    Move(At(180, 150));
    // A reload in mid-drag has to end the drag first, since its trackers and offsets belong to the
    // state before the reload.
    view->Session().ReloadQuietly();
    EXPECT_FALSE(view->Tools().Drags().selection->IsRunning());
    Release(At(180, 150));
    EXPECT_EQ(Working()->GetObjectAt(0)->rect, Px(100, 100, 200, 160));
    EXPECT_EQ(history.GetStateCount(), states);
}

// With objects 0 and 2 selected and 0 grouped with 1, the ungrouped set is {2}, the grouped set is
// {0, 1} and the move set is their union {0, 1, 2}. Member 1 is included through its group, though
// the test did not select it itself, and the free object 3 appears in none of the sets.
TEST_F(PageViewTrack, ObjectSetsReplaceGroupedObjectsByTheirGroups)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 20, 20)));   // 0 grouped with 1
    page->AddObject(Shape(Px(30, 10, 40, 20)));   // 1
    page->AddObject(Shape(Px(50, 10, 60, 20)));   // 2 alone
    page->AddObject(Shape(Px(70, 10, 80, 20)));   // 3 unselected
    Group(*page, {0, 1});
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    view->Session().SelectLayerObject(2, true);
    CKD_LayerSelection ungrouped;
    ungrouped.Set(2);
    CKD_LayerSelection grouped;
    grouped.Set(0);
    grouped.Set(1);
    CKD_LayerSelection all = grouped;
    all.Set(2);
    EXPECT_EQ(view->Session().GetUngroupedSelectionSet(), ungrouped);
    EXPECT_EQ(view->Session().GetGroupedSelectionSet(), grouped);
    EXPECT_EQ(view->Session().GetMoveSet(), all);
}

TEST_F(PageViewTrack, AbsorbLinesPerKindWithoutRepeatsOrDraggedObjects)
{
    // Each case builds its own page; lines is the number of snap lines expected from it with
    // nothing selected.
    struct Case {
        const char* name;
        std::function<void(CQVXLayerManager&)> build;
        size_t lines;
    };
    // An upright box gives left, centre and right plus top, centre and bottom, so 6. A box turned
    // by 30 degrees gives an x and a y for each of its four corners and for their mean, so 10. A
    // level line has one y but three x values (begin, middle, end), so 4; a slanted one has three
    // of each, so 6.
    const Case cases[] = {
        {"box: edges and centre", [](CQVXLayerManager& p) { p.AddObject(Shape(Px(100, 100, 200, 160))); }, 6},
        {"turned box: corners and mean",
         [](CQVXLayerManager& p) {
             auto s = Shape(Px(100, 100, 200, 160));
             s->angle = 30.0;
             p.AddObject(std::move(s));
         },
         10},
        {"quarter-turned box as unturned",
         [](CQVXLayerManager& p) {
             auto s = Shape(Px(100, 100, 200, 160));
             s->angle = 90.0;
             p.AddObject(std::move(s));
         },
         6},
        {"level line", [](CQVXLayerManager& p) { p.AddObject(Line(25000, 30000, 50000, 30000)); }, 4},
        {"slanted line", [](CQVXLayerManager& p) { p.AddObject(Line(25000, 30000, 50000, 40000)); }, 6},
        {"boxes sharing edges",
         [](CQVXLayerManager& p) {
             p.AddObject(Shape(Px(100, 100, 200, 160)));
             // The bottom edge differs by 0.2 pixels from that of the first box. Lines that fall
             // on the same whole pixel count as one, so the two boxes together still give 6.
             p.AddObject(Shape(Px(100, 100, 200, 160.2)));
         },
         6},
        {"group: its frame once, members nothing",
         [](CQVXLayerManager& p) {
             p.AddObject(Shape(Px(100, 100, 140, 120)));
             p.AddObject(Shape(Px(160, 130, 200, 160)));
             // The frame round both members spans (100, 100) to (200, 160) and gives the 6 lines.
             // The members' inner edges, such as x 140 or y 130, must not appear.
             Group(p, {0, 1});
         },
         6},
    };
    for (const Case& c : cases) {
        auto page = NewPage();
        c.build(*page);
        Open(*page);
        std::vector<CKD_PointW> lines;
        view->Tools().Drags().selection->CollectAbsorbLines(&lines);
        EXPECT_EQ(lines.size(), c.lines) << c.name;
        for (size_t i = 0; i < lines.size(); ++i) {
            // A snap line is stored as a point with one coordinate zero: x zero means a horizontal
            // line at y, y zero a vertical line at x. The values are client pixels, which is why
            // duplicates are compared after rounding.
            EXPECT_TRUE(lines[i].x == 0.0 || lines[i].y == 0.0) << c.name;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(std::lround(lines[i].x) == std::lround(lines[j].x) &&
                             std::lround(lines[i].y) == std::lround(lines[j].y))
                    << c.name;
        }
    }

    // Dragged objects and the groups that hold them give nothing.
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 140, 120)));
    page->AddObject(Shape(Px(160, 130, 200, 160)));
    page->AddObject(Shape(Px(300, 200, 340, 240)));
    Group(*page, {0, 1});
    // A stop at 20000 page units lies 80 pixels down the page, at 250 units to the pixel, and
    // turns up below as the horizontal line at At(0, 80).
    base.hGuideStops = {20000};
    Open(*page);
    // Selecting one member is enough to leave out the whole group, as both members would move.
    view->Session().SelectLayerObject(0, false);
    std::vector<CKD_PointW> lines;
    view->Tools().Drags().selection->CollectAbsorbLines(&lines);
    EXPECT_EQ(lines.size(), 7u);  // the free box's six and the stop
    const POINT stop = At(0, 80);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const CKD_PointW& p) { return p.x == 0.0 && std::lround(p.y) == stop.y; }));
}

// The band selects an object when it touches the object's outline. A band wholly inside a box,
// away from its edges, does not select that box, so smaller objects on top of a large one can be
// picked with a band.
TEST_F(PageViewTrack, BandSelectsWhatItCrossesAndKeepsItsFirstCornerOnThePage)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(50, 50, 350, 270)));  // large
    auto turned = Shape(Px(200, 100, 260, 160));
    turned->angle = 45.0;
    page->AddObject(std::move(turned));
    Open(*page);

    // Runs one whole band from an empty selection and returns what it selected. The first corner
    // is converted from client to page coordinates, as BeginBand expects. The selection is read
    // before the release, which shows that it follows the band during the drag.
    auto band = [&](POINT from, POINT to) {
        view->Session().SelectLayerObject(-1, false);
        view->Tools().BeginBand(QVXDRAG_BAND, CKD_PointW((from.x - At(0, 0).x) * kUnitsPerPixel,
                                                 (from.y - At(0, 0).y) * kUnitsPerPixel));
        Move(to);
        CKD_LayerSelection s = view->GetSelection();
        Release(to);
        return s;
    };
    // Inside the large box, clear of the turned one.
    EXPECT_FALSE(band(At(80, 200), At(120, 240)).Any());
    // Across a corner of the turned box's outline (not its unturned frame).
    CKD_LayerSelection s = band(At(225, 80), At(235, 95));
    EXPECT_TRUE(s.IsSet(1));
    EXPECT_FALSE(s.IsSet(0));
    // Crossing the large box's edge.
    EXPECT_TRUE(band(At(30, 30), At(60, 60)).IsSet(0));

    // A band that touches nothing empties the selection.
    view->Session().SelectLayerObject(0, false);
    view->Tools().BeginBand(QVXDRAG_BAND, CKD_PointW(2 * kUnitsPerPixel, 2 * kUnitsPerPixel));
    Move(At(10, 10));
    EXPECT_FALSE(view->GetSelection().Any());
    Release(At(10, 10));
    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
}

TEST_F(PageViewTrack, BandFirstCornerStaysOnItsPagePointAfterAScrollAtZoomTwo)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 110, 110)));
    Open(*page);
    view->SetZoom(2 * view->GetWorkingPage()->GetZoom() * 1.0, POINT{-1, -1});
    const double zoom = Working()->GetZoom();
    // The band begins just left-above the object.
    const CKD_PointW start(95 * kUnitsPerPixel, 95 * kUnitsPerPixel);
    view->Tools().BeginBand(QVXDRAG_BAND, start);
    // The view scrolls; the far corner ends just inside the object.
    view->ScrollTo(50, 40);
    // Read after the scroll, because scrolling moves the page within the viewport and a rectangle
    // taken earlier would put the mouse elsewhere on the page. The point at 102 lies inside the
    // box from 100 to 110, so the band from 95 to 102 crosses its left and top edges.
    const RECT pageRect = view->GetPageRect();
    const POINT inside{LONG(pageRect.left + 102 * kUnitsPerPixel * zoom),
                       LONG(pageRect.top + 102 * kUnitsPerPixel * zoom)};
    Move(inside);
    EXPECT_TRUE(view->GetSelection().IsSet(0));
    Release(inside);
}

// Adds rulers to the drag tests. They change the zoom and the place of the page, so these tests
// take their mouse points from Client, which reads both from the view at each call.
class PageViewGuideDrags : public PageViewTrack {
public:
    void OpenWithRulers()
    {
        auto page = NewPage();
        // The left edge at 105 differs on purpose from the stop at 100 that the snapping test
        // sets, so the result shows which of the two was taken.
        page->AddObject(Shape(Px(105, 100, 200, 160)));
        Open(*page);
        view->SetRulerUnit(1, true);
        view->SetZoom(-1.0, POINT{-1, -1});
        // The rulers are as thick as a scroll bar in the current style, so the limit is read from
        // the style and not written as a fixed number.
        ruler = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view.get());
    }
    // Client point of a page point at the zoom the rulers left.
    POINT Client(double x, double y) const
    {
        // Zoom is in client pixels per page unit. Dividing a client distance from the page's edge
        // by it leads back to page units, as the tests do for their expected values.
        const double zoom = Working()->GetZoom();
        const RECT page = view->GetPageRect();
        return POINT{LONG(std::lround(page.left + x * zoom)), LONG(std::lround(page.top + y * zoom))};
    }
    int ruler = 0;
};

TEST_F(PageViewGuideDrags, AGuideFromTheTopRulerGoesWhenDroppedBackAndStaysOnePixelBeyond)
{
    OpenWithRulers();
    const TQVXGuideLineSet before = guides;
    const int states = history.GetStateCount();
    // The order matters: the drop on the ruler's last pixel must leave the set and the history
    // untouched, so before and states still hold for the second pass, which adds a guide and one
    // state.
    for (int drop : {ruler, ruler + 1}) {
        const POINT press{Client(50000, 0).x, 2};
        // Passing true lets a hit on a ruler create a guide: it is appended to the set at once and
        // its index returned. A point 2 pixels from the top lies in the top ruler, which gives
        // orientation 1, a horizontal line.
        const int index = view->Tools().Drags().guides->HitTest(press, true);
        ASSERT_EQ(index, int(guides.lines.size()) - 1);
        EXPECT_EQ(guides.lines.back().orientation, 1);
        // The true tells the drag that the guide is new, so that ending without a valid drop
        // removes it instead of putting it back to an old position.
        view->Tools().Drags().guides->BeginGuide(index, true);
        EXPECT_EQ(view->GetDragState(), QVXDRAG_GUIDELINE);
        Move(POINT{press.x, 100});
        Release(POINT{press.x, drop});
        EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
        if (drop == ruler) {
            EXPECT_EQ(guides, before);
            EXPECT_EQ(history.GetStateCount(), states);
        } else {
            ASSERT_EQ(guides.lines.size(), before.lines.size() + 1);
            const double pageY = (drop - view->GetPageRect().top) / Working()->GetZoom();
            EXPECT_NEAR(guides.lines.back().position, pageY, 1.0);
            EXPECT_EQ(history.GetStateCount(), states + 1);
        }
    }
}

TEST_F(PageViewGuideDrags, EscapeLeavesTheSetAsBeforeAndTheCornerWithoutAMoveChangesNothing)
{
    // Supplies the format text for the tip and has to live as long as the drags that use it.
    CFakeFoundationServices messages;
    messages.m_messages[kMsgFormatMillimeter] = "%.2f mm";
    guides.lines = {{0, 50000}};
    // Moves the rulers' zero point 1000 units, which is 1 mm, to the right. A guide at 75000 units
    // then reads as 74 mm in the tip, while its stored position still counts from the page's edge.
    guides.originX = 1000;
    OpenWithRulers();
    const TQVXGuideLineSet before = guides;
    const int states = history.GetStateCount();

    const int index = view->Tools().Drags().guides->HitTest(Client(50000, 2500), false);
    // Passing false looks for an existing guide. Orientation 0 is a vertical line, so any height
    // on it will do for the hit.
    ASSERT_EQ(index, 0);
    view->Tools().Drags().guides->BeginGuide(index, false);
    Move(Client(75000, 2500));
    // From the zero point, in millimetres.
    // (75 - 1) mm, within a pixel.
    EXPECT_TRUE(view->Tools().Drags().guides->Tip().startsWith("74.") && view->Tools().Drags().guides->Tip().endsWith(" mm"))
        << view->Tools().Drags().guides->Tip().toStdString();
    Escape();
    EXPECT_EQ(guides, before);
    EXPECT_TRUE(view->Tools().Drags().guides->Tip().isEmpty());

    // A guide made by a press and ended without a release goes again.
    const int made = view->Tools().Drags().guides->HitTest(POINT{Client(25000, 0).x, 2}, true);
    view->Tools().Drags().guides->BeginGuide(made, true);
    Move(Client(25000, 12500));
    view->Session().ReloadQuietly();
    EXPECT_EQ(guides, before);

    view->Tools().Drags().guides->BeginRulerOrigin();
    EXPECT_EQ(view->GetDragState(), QVXDRAG_RULERORIGIN);
    // Without a move before it, the release sets nothing, although its point differs from the
    // current zero point.
    Release(Client(12500, 12500));
    EXPECT_EQ(guides, before);
    EXPECT_EQ(history.GetStateCount(), states);

    view->Tools().Drags().guides->BeginRulerOrigin();
    const POINT corner = Client(10000, 15000);
    Move(corner);
    Release(corner);
    const double zoom = Working()->GetZoom();
    // Both coordinates of the new zero point are page units from the page's upper left corner;
    // setting them together costs one history state.
    EXPECT_NEAR(guides.originX, (corner.x - view->GetPageRect().left) / zoom, 1.0);
    EXPECT_NEAR(guides.originY, (corner.y - view->GetPageRect().top) / zoom, 1.0);
    EXPECT_EQ(history.GetStateCount(), states + 1);
}

TEST_F(PageViewGuideDrags, DraggedGuidesSnapToStopsThenToSelectedObjectsLaterWinning)
{
    // Stops for vertical guides, which the calls below ask for with orientation 0.
    base.vGuideStops = {100 * kUnitsPerPixel};
    OpenWithRulers();
    const double zoomPixels = 1.0 / Working()->GetZoom();  // page units per pixel
    // Lies 3 page pixels from the stop at 100 and 2 from the box's left edge at 105, within reach
    // of both.
    double position = 103 * kUnitsPerPixel;
    view->Tools().Drags().guides->SnapPosition(0, &position);
    EXPECT_DOUBLE_EQ(position, 100 * kUnitsPerPixel);  // no selection: the stop

    view->Session().SelectLayerObject(0, false);
    position = 103 * kUnitsPerPixel;
    view->Tools().Drags().guides->SnapPosition(0, &position);
    EXPECT_DOUBLE_EQ(position, 105 * kUnitsPerPixel);  // the box's left edge wins

    // The reach is measured in client pixels, so the 13 pixels are converted to page units with
    // the current zoom. One pixel beyond the limit of 12, the position has to come back unchanged.
    position = 105 * kUnitsPerPixel + 13 * zoomPixels;
    view->Tools().Drags().guides->SnapPosition(0, &position);
    EXPECT_DOUBLE_EQ(position, 105 * kUnitsPerPixel + 13 * zoomPixels);  // beyond 12 pixels

    // With guide lines hidden, even a press on the ruler finds nothing, and so creates no guide
    // that could not be seen.
    view->Display().showGuideLines = false;
    EXPECT_EQ(view->Tools().Drags().guides->HitTest(POINT{Client(50000, 0).x, 2}, true), -1);
}

// The toolbar follows a move or a resize live, and Escape puts the box's own
// values back with the box.
TEST_F(PageViewTrack, TheToolbarShowsTheDraggedBoxLiveAndItsOwnValuesAfterEscape)
{
    CFakeFoundationServices messages;
    messages.m_messages[kMsgFormatMillimeter] = "%.2f";
    struct Case {
        const char* name;
        int handle; // 8 moves, 2 is the lower right corner
        double pressX, pressY;
        int field;
        const char* live;
        const char* restored;
    } const cases[] = {
        {"move", 8, 150, 130, IDC_PROP_X, "30.00", "25.00"},
        {"resize", 2, 200, 160, IDC_PROP_WIDTH, "30.00", "25.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar is local to the pass while the view belongs to the fixture and keeps a pointer
        // to it; this is why the view is reset at the end of each pass, before the bar is
        // destroyed.
        CMenuExtention bar(QString{});
        ASSERT_EQ(bar.OnCreate(), 0);
        auto page = NewPage();
        page->AddObject(Shape(Px(100, 100, 200, 160)));
        roles.propertyToolbar = &bar;
        // The fixture's history is shared by both cases, so the second one has to start from an
        // empty one.
        history.RemoveAll();
        Open(*page);
        view->SetRulerUnit(1, false);
        view->SetZoom(-1.0, POINT{-1, -1});
        view->Session().SelectLayerObject(0, false);
        view->PrepareSelectionTrackers();
        const int states = history.GetStateCount();

        const POINT press = FindHit(0, c.handle, At(c.pressX, c.pressY));
        ASSERT_EQ(view->Tools().Drags().selection->Begin(press, nullptr, 0), c.handle);
        // 5000 page units are 5 mm, converted to client pixels at the zoom just set. The box is 25
        // mm from the left and 25 mm wide, so either field has to read 30.00 during the drag.
        const LONG dx = LONG(std::lround(5000 * Working()->GetZoom()));
        Move(POINT{press.x + dx, press.y});
        // 25 mm from the left and wide, moved or widened by 5 mm, in the ruler unit.
        EXPECT_EQ(bar.GetFieldText(c.field), c.live);
        EXPECT_EQ(bar.GetFieldText(IDC_PROP_Y), "25.00");
        Escape();
        EXPECT_FALSE(view->Tools().Drags().selection->IsRunning());
        EXPECT_EQ(bar.GetFieldText(c.field), c.restored);
        EXPECT_EQ(bar.GetFieldText(IDC_PROP_Y), "25.00");
        EXPECT_NEAR(Working()->GetObjectAt(0)->rect.right, 200 * kUnitsPerPixel, 1e-6);
        EXPECT_EQ(history.GetStateCount(), states);
        view.reset();
    }
}

// With several objects selected, each step of a move shows one frame holding
// every selected object's outline where the step put it, and nothing of the
// step before.
TEST_F(PageViewTrack, AMoveStepShowsEverySelectedOutlineAndNoneOfTheStepBefore)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(40, 40, 100, 80)));
    page->AddObject(Shape(Px(200, 40, 260, 80)));
    page->AddObject(Text(Px(40, 160, 120, 200)));
    Open(*page);
    // Object 0 is selected last and so becomes the current one, whose tracker runs the drag below.
    for (int i : {1, 2, 0})
        view->Session().SelectLayerObject(i, true);
    view->PrepareSelectionTrackers();
    auto* dragged = dynamic_cast<CQVXRectTracker*>(view->GetTracker(0));
    ASSERT_NE(dragged, nullptr);
    // Copied before the drag begins, because the trackers' own outlines may move with it while the
    // test needs the starting places to add the offsets to.
    std::vector<CQVXRectTracker::Outline> outlines;
    for (int i = 0; i < 3; ++i) {
        const auto* t = dynamic_cast<const CQVXRectTracker*>(view->GetTracker(i));
        ASSERT_NE(t, nullptr);
        outlines.push_back(t->m_outline);
    }
    ASSERT_EQ(view->Tools().Drags().selection->Begin(At(70, 60), nullptr, view->GetCurrentObjectIndex()), 8);
    // The dragged tracker holds the picture of the view taken when the drag began. The deep copy
    // keeps the reference independent of what later steps do to that image.
    const QImage snapshot = dragged->m_background.copy();
    ASSERT_FALSE(snapshot.isNull());
    // Pixels of the shown frame that differ from the snapshot along the top
    // side of each outline moved by the offset, its corners left out.
    auto changedOnTop = [&](const QImage& shown, const CQVXRectTracker::Outline& o, QPoint offset) {
        int changed = 0;
        // Corners 0 and 1 are the ends of the top side. Four pixels at each end are skipped, so
        // that changes at the corners do not count as a visible line.
        const int y = int(std::lround(o[0].y())) + offset.y();
        for (int x = int(std::lround(o[0].x())) + 4; x <= int(std::lround(o[1].x())) - 4; ++x)
            changed += shown.pixel(x + offset.x(), y) != snapshot.pixel(x + offset.x(), y);
        return changed;
    };
    // The steps lie 14 pixels apart in height. For each object the top row of the first step is
    // then above its whole outline at the second, so a changed pixel there can only be left over
    // from before.
    const QPoint steps[] = {{10, 6}, {30, 20}};
    for (std::size_t s = 0; s < std::size(steps); ++s) {
        Move(At(70 + steps[s].x(), 60 + steps[s].y()));
        const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Pixels are compared by position, which means something only if both images have the same
        // size.
        ASSERT_EQ(shown.size(), snapshot.size());
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            // A top side gives at least 50 samples; more than 10 changed ones are enough, so the
            // line need not differ from the background at every pixel.
            EXPECT_GT(changedOnTop(shown, outlines[i], steps[s]), 10) << "step " << s << ", object " << i;
            if (s > 0) {
                EXPECT_EQ(changedOnTop(shown, outlines[i], steps[s - 1]), 0) << "step " << s << ", object " << i;
            }
        }
    }
    Escape();
}

TEST_F(PageViewTrack, AGroupsCornerResizesTheWholeGroupOnce)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 150, 140)));
    page->AddObject(Shape(Px(150, 140, 200, 180)));
    Group(*page, {0, 1});
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    const int states = history.GetStateCount();
    // Group trackers follow those of the objects: with two objects, index 2 is the tracker of the
    // first group.
    const int groupTracker = Working()->GetObjectCount();
    view->PrepareSelectionTrackers();
    const POINT corner = FindHit(groupTracker, 2, At(200, 180));
    EXPECT_EQ(view->Tools().Drags().selection->Begin(corner, nullptr, view->GetCurrentObjectIndex()), 2);
    ASSERT_TRUE(view->Tools().Drags().selection->IsRunning());
    // The group's frame is 100 by 80 pixels, so an offset of (50, 40) enlarges it to 150 by 120,
    // by half in both directions, and keeps its proportions.
    Move(POINT{corner.x + 50, corner.y + 40});
    Release(POINT{corner.x + 50, corner.y + 40});

    // Both members grew with the group, the far one moved out with it.
    EXPECT_GT(Working()->GetObjectAt(0)->rect.Width(), 50 * kUnitsPerPixel);
    EXPECT_GT(Working()->GetObjectAt(1)->rect.left, 150 * kUnitsPerPixel);
    EXPECT_NEAR(Working()->GetObjectAt(0)->rect.left, 100 * kUnitsPerPixel, 1e-6);
    EXPECT_EQ(history.GetStateCount(), states + 1);
}

TEST_F(PageViewTrack, AMoveKeepsTheMovedObjectSelectedAlsoWhenTheHistoryKeepsItsLength)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 160)));
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    // A full history drops its oldest step for each new one (so does one
    // with undone steps): its length tells nothing of the commit.
    history.SetMaxHistory(history.GetStateCount());
    const int states = history.GetStateCount();

    // Far enough that the press point lies outside the moved object.
    Mouse(QEvent::MouseButtonPress, At(150, 130));
    for (int x : {180, 220, 260, 300})
        Move(At(x, 130 + (x - 150) / 2));
    Release(At(300, 205));

    EXPECT_NEAR(Working()->GetObjectAt(0)->rect.left, 250 * kUnitsPerPixel, 1e-6) << "the drag did not move it";
    EXPECT_EQ(history.GetStateCount(), states);
    EXPECT_TRUE(view->IsObjectSelected(0)) << "the moved object lost its selection";
    EXPECT_EQ(view->Session().GetCurrentObjectIndex(), 0);
}

// A photo dragged into another box, or out of its frame, takes the selection
// with it; the page's text, shifted into the freed index, stays unselected.
TEST_F(PageViewTrack, TheSelectionGoesWithAPhotoIntoTheBoxThatShowsItAfterTheMove)
{
    struct Case {
        const char* move;
        bool freeBox;   // the dragged photo's box is free (else a fixed frame)
        bool intoBox;   // dropped on an empty free box
        int receiver;   // the index that shows the photo after the move
    };
    const Case cases[] = {
        {"a free box merged into another", true, true, 0},
        {"a photo dragged out of its frame", false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        auto page = NewPage();
        // Objects are added in the order empty box, photo, text, with the indices 0, 1 and 2. When
        // the dragged free box is merged into box 0, it leaves the page and the text moves up to
        // index 1, the one that was selected.
        auto empty = Box(Px(300, 100, 380, 180));
        empty->templateBox = std::make_unique<CQVXBox>();
        empty->templateBox->movable = 1;
        page->AddObject(std::move(empty));
        auto photo = Box(Px(100, 100, 180, 180));
        photo->templateBox = std::make_unique<CQVXBox>();
        photo->templateBox->movable = c.freeBox ? 1 : 0;
        photo->hasImage = 1;
        photo->path = QStringLiteral("photo.jpg");
        photo->naturalImageRect = CKD_RectW(0, 0, 40, 40);
        page->AddObject(std::move(photo));
        page->AddObject(Text(Px(100, 250, 300, 290)));
        Open(*page);
        view->Session().SelectLayerObject(1, false);
        // Counted after the selection above, so that only notices sent during the drag can raise
        // the number.
        const int notices = frame.Count(CFakeViewFrame::Call::Send, QVXVIEWCHANGE_SELECTION);

        const POINT from = At(120, 120);
        // The first target is the middle of the empty box; the second is clear of both boxes and
        // 10 pixels above the text.
        const POINT to = c.intoBox ? At(340, 140) : At(200, 240);
        Mouse(QEvent::MouseButtonPress, from);
        // Multiplying before dividing makes the fourth step land exactly on the target despite
        // integer division.
        for (int step = 1; step <= 4; ++step)
            Move(POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
        Release(to);

        const auto* receiver = dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(c.receiver));
        ASSERT_NE(receiver, nullptr);
        EXPECT_EQ(receiver->path, QStringLiteral("photo.jpg")) << "the photo did not go where the case expects";
        EXPECT_TRUE(view->IsObjectSelected(c.receiver)) << "the box that shows the photo is not selected";
        EXPECT_EQ(view->Session().GetCurrentObjectIndex(), c.receiver);
        EXPECT_EQ(view->GetSelectedCount(), 1);
        // The text is found by its type, as its index after the move is not fixed.
        for (int i = 0; i < Working()->GetObjectCount(); ++i)
            if (Working()->GetObjectAt(i)->typeCode == LAYEROBJ_TEXT) {
                EXPECT_FALSE(view->IsObjectSelected(i)) << "the text took the photo's place in the selection";
            }
        EXPECT_GT(frame.Count(CFakeViewFrame::Call::Send, QVXVIEWCHANGE_SELECTION), notices)
            << "the frame was not told of the new selection";
    }
}

}  // namespace
