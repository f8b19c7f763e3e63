/*
 * Drives the page view with made-up mouse, key and wheel events and checks what its tools do to
 * the page. An event goes through the view to the current tool, which changes the working page
 * while a gesture runs; ending the gesture adds a state to the history, while cutting it off has
 * to restore what was there before. The tool number and the posted messages live in the input host
 * fake, which tests set and read directly. The page passed to Open is only the starting point, so
 * results are read from Working(). Runs of wheel or scale steps are committed when the wheel timer
 * fires, and tests call its handler themselves instead of waiting.
 */
#include "PageViewFixture.h"

#include "editor/CQVXToolInput.h"

#include "dialogs/CDialogEditText.h"
#include "editor/CQVXKeyboardEdits.h"
#include "editor/CQVXTrimDrag.h"
#include "editor/PageCursor.h"
#include "model/CQVXBox.h"
#include "model/ImageCover.h"
#include "model/LengthUnits.h"
#include "platform/AppMessageNumbers.h"

#include "shared/CKD_DibBuffer.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

// Mouse and wheel events go to the viewport and keys to the view itself. Smart guides are switched
// off for these tests, so that they play no part in the positions checked.
class PageViewInput : public PageViewTest {
public:
    PageViewInput() { settings.display.showSmartGuide = 0; }

    void Mouse(QEvent::Type type, POINT p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Follows Qt's convention: a release no longer counts its button as held, and a move names
        // no causing button but lists the held one. A move sent through this helper therefore
        // looks like a drag with the left button down, even when the test has sent no press before
        // it.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(p.x, p.y), QPointF(p.x, p.y), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, modifiers);
        // sendEvent delivers at once, so the view has finished with the event when this returns
        // and the tests can check the result without an event loop.
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    void Click(POINT p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, modifiers);
        Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, modifiers);
    }
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false)
    {
        QKeyEvent event(type, key, modifiers, QString(), repeat);
        QCoreApplication::sendEvent(view.get(), &event);
    }
    void Wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A fixed point that lies inside the image box of the tests further down, which covers 103
        // to 303 across and 63 to 263 down in the client area. A delta of 120 is one notch of a
        // common wheel.
        const QPointF at(200, 150);
        QWheelEvent event(at, at, QPoint(), QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    int States() const { return history.GetStateCount(); }

};

// ----- Tools ---------------------------------------------------------------------

TEST_F(PageViewInput, RightButtonAndEscapeEndEachToolWithItsMessage)
{
    struct Case {
        int tool;
        UINT message;  // 0: none
        bool empties;
    };
    // The shape tools and the text tool also drop the selection when they end. The select tool and
    // the unknown number -1 have nothing to end, so they must post no message.
    const Case cases[] = {
        {0, 0, false},
        {1, WM_QVX_ENDSHAPETOOL, true},
        {2, WM_QVX_ENDSHAPETOOL, true},
        {3, WM_QVX_ENDSHAPETOOL, true},
        {4, WM_QVX_ENDTEXTTOOL, true},
        {5, WM_QVX_ENDZOOMTOOL, false},
        {6, WM_QVX_ENDZOOMTOOL, false},
        {7, WM_QVX_ENDCOLORTOOL, false},
        {8, WM_QVX_ENDHANDTOOL, false},
        {-1, 0, false},
    };
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 200)));
    Open(*page);
    for (const Case& c : cases) {
        for (int viaEscape = 0; viaEscape < 2; ++viaEscape) {
            SCOPED_TRACE(testing::Message() << "tool " << c.tool << (viaEscape ? " escape" : " right"));
            // The object is selected while the select tool is active, and the tool under test is
            // set afterwards, so that there is a selection for it to drop. The right press at
            // (300, 300) lies outside the shape.
            tools.tool = 0;
            view->Session().SelectLayerObject(0, false);
            tools.tool = c.tool;
            tools.posted.clear();
            if (viaEscape)
                Key(QEvent::KeyPress, Qt::Key_Escape);
            else
                Mouse(QEvent::MouseButtonPress, At(300, 300), Qt::RightButton);
            if (c.message) {
                EXPECT_EQ(tools.posted, std::vector<UINT>{c.message});
            } else {
                EXPECT_TRUE(tools.posted.empty());
            }
            if (c.empties) {
                EXPECT_FALSE(view->GetSelection().Any());
            }
            EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
        }
    }
}

TEST_F(PageViewInput, EscapeFirstRemovesTheRectangleBeingDrawnThenLeavesTheTool)
{
    Open(*NewPage());
    tools.tool = 1;
    // The new rectangle is already on the working page during the drag, before the release. The
    // first Escape therefore has an object to take back and must not leave the tool as well; that
    // takes the second one, when no drag is running.
    Mouse(QEvent::MouseButtonPress, At(50, 50));
    Mouse(QEvent::MouseMove, At(120, 100));
    ASSERT_EQ(Working()->GetObjectCount(), 1);
    Key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(Working()->GetObjectCount(), 0);
    EXPECT_TRUE(tools.posted.empty());
    Key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(tools.posted, std::vector<UINT>{WM_QVX_ENDSHAPETOOL});
}

TEST_F(PageViewInput, ATextOnAFullPageShowsTheMessageAndBringsTheSelectTool)
{
    auto page = NewPage();
    // 255 objects fill the page. They are one pixel in size and laid out in rows of 50, the last
    // one at column 4 of row 5, so the click at (300, 300) hits none of them and really asks for a
    // new text.
    for (int i = 0; i < 255; ++i)
        page->AddObject(Shape(Px(i % 50, i / 50, i % 50 + 1, i / 50 + 1)));
    Open(*page);
    tools.tool = 4;
    Click(At(300, 300));
    EXPECT_EQ(tools.shown, std::vector<int>{30007});
    EXPECT_EQ(tools.tool, 0);
    EXPECT_EQ(Working()->GetObjectCount(), 255);
}

TEST_F(PageViewInput, ZoomClicksStepAndStopAtTheirLimitsAltReverses)
{
    struct Case {
        int tool;
        double from;
        Qt::KeyboardModifiers modifiers;
        double to;
    };
    // From 1.0 a step leads to 1.2 or 0.8. The same step of 0.2 would take 3.9 to 4.1 and 0.3 to
    // 0.1, so both are stopped, at the limits 4.0 and 0.2. Alt makes tool 5 zoom out and tool 6
    // zoom in.
    const Case cases[] = {
        {5, 3.9, Qt::NoModifier, 4.0},
        {6, 0.3, Qt::NoModifier, 0.2},
        {5, 1.0, Qt::AltModifier, 0.8},
        {6, 1.0, Qt::AltModifier, 1.2},
    };
    Open(*NewPage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        view->SetZoom(c.from, POINT{-1, -1});
        tools.tool = c.tool;
        Click(POINT{200, 150}, c.modifiers);
        EXPECT_NEAR(view->GetZoom(), c.to, 1e-9);
        EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
    }
}

TEST_F(PageViewInput, AZoomRectangleOnePixelWideDoesNothingASmallOneStopsAtFour)
{
    Open(*NewPage());
    tools.tool = 5;
    const double before = view->GetZoom();
    Mouse(QEvent::MouseButtonPress, POINT{100, 100});
    Mouse(QEvent::MouseMove, POINT{101, 180});
    Mouse(QEvent::MouseButtonRelease, POINT{101, 180});
    EXPECT_EQ(view->GetZoom(), before);

    // Filling the 406 x 326 view with a 10 x 8 rectangle would take about forty times the current
    // zoom, so the result stops at 4.0. The rectangle before it was 80 pixels high but one wide,
    // which is too narrow to count.
    Mouse(QEvent::MouseButtonPress, POINT{100, 100});
    Mouse(QEvent::MouseMove, POINT{110, 108});
    Mouse(QEvent::MouseButtonRelease, POINT{110, 108});
    EXPECT_NEAR(view->GetZoom(), 4.0, 1e-9);
    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
}

TEST_F(PageViewInput, TheColourToolFillsTheLastOfTwoOverlappingAreasInOneState)
{
    auto page = NewPage();
    // Rectangles and colours belong together by index and must have the same length. The point
    // (150, 150) lies in both areas and the later one takes the colour, while (390, 310) lies in
    // neither, so that click must not add a state.
    page->fillAreas.rects = {Px(0, 0, 200, 200), Px(100, 100, 300, 300)};
    page->fillAreas.colors = {0xFFFFFF, 0xFFFFFF};
    Open(*page);
    tools.tool = 7;
    const int states = States();
    Click(At(150, 150));
    EXPECT_EQ(States(), states + 1);
    ASSERT_EQ(Working()->fillAreas.colors.size(), 2u);
    EXPECT_EQ(Working()->fillAreas.colors[0], 0xFFFFFFu);
    EXPECT_EQ(Working()->fillAreas.colors[1], tools.colour);
    Click(At(390, 310));
    EXPECT_EQ(States(), states + 1);
}

TEST_F(PageViewInput, TheHandKeepsAFittedPageStillAndAZoomedOneWithinItsEdges)
{
    Open(*NewPage());
    tools.tool = 8;
    const RECT fitted = view->GetPageRect();
    Mouse(QEvent::MouseButtonPress, POINT{200, 150});
    Mouse(QEvent::MouseMove, POINT{260, 190});
    Mouse(QEvent::MouseButtonRelease, POINT{260, 190});
    EXPECT_EQ(view->GetPageRect().left, fitted.left);
    EXPECT_EQ(view->GetPageRect().top, fitted.top);

    view->SetZoom(2.0, POINT{0, 0});
    RECT area;
    view->GetViewClientRect(&area, true);
    // Far to the right: the page's left edge stops at the client area's.
    Mouse(QEvent::MouseButtonPress, POINT{10, 10});
    // The drag covers 390 pixels to the right. Unchecked it could pull the page's left edge into
    // the client area and leave a gap beside the page.
    Mouse(QEvent::MouseMove, POINT{300, 10});
    Mouse(QEvent::MouseMove, POINT{400, 10});
    Mouse(QEvent::MouseButtonRelease, POINT{400, 10});
    EXPECT_LE(view->GetPageRect().left, area.left);
    EXPECT_GE(view->GetPageRect().right, area.right);
}

TEST_F(PageViewInput, EachToolsDragCutOffLeavesThePageAndItsHistoryAsTheyWere)
{
    struct Drag {
        const char* name;
        int tool;
        POINT from;  // page pixels
        POINT to;
    };
    // The move starts on the shape, which covers 100 to 200 in both directions. The band starts
    // clear of it and is drawn across it, and the other drags start on empty paper at (300, 300).
    const Drag drags[] = {
        {"move", QVXTOOL_SELECT, {150, 150}, {190, 170}},
        {"band", QVXTOOL_SELECT, {400, 40}, {120, 120}},
        {"rectangle", QVXTOOL_RECTANGLE, {300, 300}, {380, 360}},
        {"ellipse", QVXTOOL_ELLIPSE, {300, 300}, {380, 360}},
        {"line", QVXTOOL_LINE, {300, 300}, {380, 360}},
        {"zoom rectangle", QVXTOOL_ZOOM, {300, 300}, {380, 360}},
        {"hand", QVXTOOL_HAND, {300, 300}, {380, 360}},
    };
    enum Cut { Escape, RightPress, FocusLost, GrabLost };
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 200)));
    Open(*page);
    // Reads the working page anew on each call. Comparing the lists also compares their lengths,
    // so a half-drawn object left behind fails the test as surely as a moved one.
    auto rects = [this] {
        std::vector<CKD_RectW> all;
        for (int i = 0; i < Working()->GetObjectCount(); ++i)
            all.push_back(Working()->GetObjectAt(i)->rect);
        return all;
    };
    const std::vector<CKD_RectW> before = rects();
    const double zoom = view->GetZoom();
    for (const Drag& d : drags) {
        // The page stays open throughout, so each cut starts from what the one before it left
        // behind. A drag that is not fully undone also upsets the cases after it.
        for (Cut cut : {Escape, RightPress, FocusLost, GrabLost}) {
            SCOPED_TRACE(testing::Message() << d.name << " cut " << int(cut));
            tools.tool = d.tool;
            const int states = States();
            Mouse(QEvent::MouseButtonPress, At(d.from.x, d.from.y));
            // The drag goes through a middle point before its end, so it is well under way when it
            // is cut off.
            Mouse(QEvent::MouseMove, At((d.from.x + d.to.x) / 2, (d.from.y + d.to.y) / 2));
            Mouse(QEvent::MouseMove, At(d.to.x, d.to.y));
            switch (cut) {
            case Escape: Key(QEvent::KeyPress, Qt::Key_Escape); break;
            case RightPress: Mouse(QEvent::MouseButtonPress, At(d.to.x, d.to.y), Qt::RightButton); break;
            case FocusLost: view->Tools().FocusLost(); break;
            case GrabLost: view->Tools().GrabLost(); break;
            }
            EXPECT_FALSE(view->Tools().IsDragRunning());
            // The release that follows finds nothing to finish.
            Mouse(QEvent::MouseButtonRelease, At(d.to.x, d.to.y));
            EXPECT_EQ(rects(), before);
            EXPECT_EQ(States(), states);
            EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
            EXPECT_EQ(view->GetZoom(), zoom);
        }
    }
}

// ----- Clicks -----------------------------------------------------------------------

TEST_F(PageViewInput, APressOnAnUnselectedBoxMovesItAtOnceInOneState)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 200)));
    Open(*page);
    const int states = States();
    Mouse(QEvent::MouseButtonPress, At(150, 150));
    Mouse(QEvent::MouseMove, At(170, 160));
    Mouse(QEvent::MouseMove, At(190, 170));
    Mouse(QEvent::MouseButtonRelease, At(190, 170));
    EXPECT_EQ(States(), states + 1);
    // The pointer travels 40 pixels across and 20 down, so the corner goes from (100, 100) to
    // (140, 120). The two pixels of tolerance, 500 units, leave room for rounding and for a small
    // threshold at the start of the drag.
    EXPECT_NEAR(Working()->GetObjectAt(0)->rect.left, 140 * kUnitsPerPixel, 2 * kUnitsPerPixel);
    EXPECT_NEAR(Working()->GetObjectAt(0)->rect.top, 120 * kUnitsPerPixel, 2 * kUnitsPerPixel);
}

TEST_F(PageViewInput, AClickOnALockedCurrentObjectSelectsTheUnlockedOneBeneath)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 200)));
    auto locked = Box(Px(80, 80, 220, 220));
    locked->lockValue = 1;
    page->AddObject(std::move(locked));
    Open(*page);
    // The locked box was added later, so it lies on top and covers the shape completely. Even as
    // the current object it must let the click through to the shape.
    view->Session().SelectLayerObject(1, false);
    Click(At(150, 150));
    EXPECT_TRUE(view->IsObjectSelected(0));
    EXPECT_FALSE(view->IsObjectSelected(1));
}

TEST_F(PageViewInput, ADoubleClickOpensTheTextEditorOnATextAndTheEffectPanelOnAShape)
{
    auto page = NewPage();
    auto text = Text(Px(50, 50, 150, 100));
    text->text = "abc";
    page->AddObject(std::move(text));
    page->AddObject(Shape(Px(200, 150, 300, 250)));
    int panelRuns = 0;
    // The roles have to be filled before Open, which hands them to the new view. The text editor
    // stub may follow later, because the role set up by the fixture looks at textEditor each time
    // it runs.
    roles.effectPanelRun = [&](const SQVXEffectPanelRequest&, QWidget*) {
        ++panelRuns;
        return int(IDCANCEL);
    };
    Open(*page);
    int editorRuns = 0;
    textEditor = [&](CDialogEditText&) {
        ++editorRuns;
        return int(IDCANCEL);
    };
    Mouse(QEvent::MouseButtonDblClick, At(100, 75));
    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(panelRuns, 0);
    // A click comes first here, as it does in a real double click, so the shape is current when
    // the second press arrives.
    Click(At(250, 200));
    Mouse(QEvent::MouseButtonDblClick, At(250, 200));
    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(panelRuns, 1);
}

TEST_F(PageViewInput, AutoScrollNeedsScrollBarsAndTheBandUnlessAsked)
{
    Open(*NewPage());
    EXPECT_EQ(view->Tools().AutoScrollAtEdge(QPointF(-5, 100), true), QPointF());
    view->SetZoom(2.0, POINT{200, 150});
    ASSERT_TRUE(view->IsHScrollShown() || view->IsVScrollShown());
    RECT area;
    view->GetViewClientRect(&area, true);
    const QPointF left(area.left - 5, 100);
    // The point is 5 pixels outside the left edge and the page has a scroll bar, but without a
    // band and without being asked the view stays still.
    EXPECT_EQ(view->Tools().AutoScrollAtEdge(left, false), QPointF());
    const LONG before = view->GetPageRect().left;
    // The result is the distance the page itself moved: 10 to the right at the left edge, which
    // brings hidden paper into view. At the right edge it is -10. Once a band is running the page
    // scrolls there without being asked, though not while the pointer is inside the area.
    EXPECT_EQ(view->Tools().AutoScrollAtEdge(left, true), QPointF(10, 0));
    EXPECT_EQ(view->GetPageRect().left, before + 10);
    view->Tools().BeginBand(QVXDRAG_BAND, CKD_PointW(1000, 1000));
    EXPECT_EQ(view->Tools().AutoScrollAtEdge(QPointF(area.right + 5, 100), false), QPointF(-10, 0));
    EXPECT_EQ(view->Tools().AutoScrollAtEdge(QPointF(200, 100), false), QPointF());
}

TEST_F(PageViewInput, TheSwapMarkNeedsAnUngroupedBoxOverAnUnlockedBoxWithAnImage)
{
    struct Case {
        bool illustration;
        bool targetLocked;
        bool targetImage;
        int expected;
    };
    // A box qualifies only under conditions on both sides: the moved one must not have
    // illustration set, and the one under the pointer must be unlocked and hold an image. The
    // expected 1 is the index of that second box; -1 means no mark.
    const Case cases[] = {
        {false, false, true, 1},
        {true, false, true, -1},
        {false, true, true, -1},
        {false, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto page = NewPage();
        auto moved = Box(Px(20, 20, 80, 80));
        moved->hasImage = 1;
        moved->illustration = c.illustration ? 1 : 0;
        page->AddObject(std::move(moved));
        auto target = Box(Px(200, 150, 300, 250));
        target->hasImage = c.targetImage ? 1 : 0;
        target->lockValue = c.targetLocked ? 1 : 0;
        page->AddObject(std::move(target));
        Open(*page);
        view->Session().SelectLayerObject(0, false);
        Mouse(QEvent::MouseMove, At(250, 200));
        // The mark is worked out as part of drawing, so the call needs a painter with something to
        // draw on. What ends up on the canvas is not looked at, only the index.
        QImage canvas(kViewWidth, kViewHeight, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        view->TrackerHost().UpdateSwapTargetBox(&painter);
        EXPECT_EQ(view->GetDropMarkIndex(), c.expected);
    }
}

// ----- Cursor -----------------------------------------------------------------------

TEST(PageCursorRule, ToolsTrimControlsAndHandles)
{
    struct Case {
        SQVXCursorQuery query;
        SQVXCursor expected;
    };
    auto tool = [](int t, bool alt = false) {
        // The helpers fill in just the fields that matter to their case and leave the rest of the
        // query at its defaults. The rule is a plain function of the query, so no view has to be
        // open.
        SQVXCursorQuery q;
        q.tool = t;
        q.alt = alt;
        return q;
    };
    auto trim = [](int control) {
        SQVXCursorQuery q;
        q.trimControl = control;
        return q;
    };
    auto handle = [](int hit, bool image, bool shift, bool ctrl) {
        SQVXCursorQuery q;
        q.trackerKind = 2;
        q.hit = hit;
        q.imageBox = image;
        q.shift = shift;
        q.ctrl = ctrl;
        return q;
    };
    const SQVXCursor none;
    // Alt exchanges the bitmaps 844 and 845 of tools 5 and 6, in step with the way it reverses
    // their clicks. On an image box the modifiers matter at the handles: handle 5 shows bitmap 839
    // and with Shift the horizontal size cursor, while the corner handle 0 shows the diagonal
    // cursor and needs Shift with Ctrl for bitmap 839. The select tool gives no cursor of its own.
    const Case cases[] = {
        {tool(1), {true, Qt::CrossCursor, 0}},
        {tool(3), {true, Qt::CrossCursor, 0}},
        {tool(4), {true, Qt::IBeamCursor, 0}},
        {tool(5), {true, Qt::BitmapCursor, 844}},
        {tool(5, true), {true, Qt::BitmapCursor, 845}},
        {tool(6), {true, Qt::BitmapCursor, 845}},
        {tool(6, true), {true, Qt::BitmapCursor, 844}},
        {tool(7), {true, Qt::BitmapCursor, 475}},
        {tool(8), {true, Qt::BitmapCursor, 457}},
        {tool(0), none},
        {trim(0), {true, Qt::BitmapCursor, 457}},
        {trim(1), {true, Qt::BitmapCursor, 460}},
        {trim(2), {true, Qt::BitmapCursor, 459}},
        {trim(3), {true, Qt::BitmapCursor, 458}},
        {handle(5, true, false, false), {true, Qt::BitmapCursor, 839}},
        {handle(5, true, true, false), {true, Qt::SizeHorCursor, 0}},
        {handle(0, true, true, true), {true, Qt::BitmapCursor, 839}},
        {handle(0, true, false, false), {true, Qt::SizeFDiagCursor, 0}},
        {handle(1, false, false, false), {true, Qt::SizeBDiagCursor, 0}},
        {handle(4, false, false, false), {true, Qt::SizeVerCursor, 0}},
        {handle(8, true, false, false), {true, Qt::SizeAllCursor, 0}},
        {handle(12, false, false, false), {true, Qt::BitmapCursor, 490}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QVXChoosePageCursor(cases[i].query), cases[i].expected);
    }
}

// ----- Keys -------------------------------------------------------------------------

TEST_F(PageViewInput, ArrowStepsFollowTheRulerUnit)
{
    base.dpi = 300;
    base.pageWidth = 210000;
    auto page = NewPage();
    Open(*page);
    struct Case {
        int unit;
        double small;
        double large;
    };
    // The values are page units with the fraction cut off. Inches step by 1/32 and 1/4: 25400 / 32
    // is 793.75 and becomes 793. Pixels step by 5 and 50: at 300 dots per inch five of them are
    // 423.33 units, so 423. Percent steps by 0.1 and 1 percent of the page width 210000. The first
    // argument of ArrowStep asks for the large step.
    const Case cases[] = {
        {QVXUNIT_MILLIMETER, 500, 5000},
        {QVXUNIT_INCH, 793, 6350},
        {QVXUNIT_PIXEL, 423, 4233},
        {QVXUNIT_PERCENT, 210, 2100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        view->SetRulerUnit(c.unit, true);
        EXPECT_DOUBLE_EQ(view->Tools().Drags().keys->ArrowStep(false, true), c.small);
        EXPECT_DOUBLE_EQ(view->Tools().Drags().keys->ArrowStep(true, true), c.large);
    }
}

TEST_F(PageViewInput, HeldArrowsMoveDiagonallyAndCommitOnceOnTheLastRelease)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 200)));
    Open(*page);
    view->SetRulerUnit(QVXUNIT_MILLIMETER, true);
    view->Session().SelectLayerObject(0, false);
    const int states = States();
    Key(QEvent::KeyPress, Qt::Key_Right);
    Key(QEvent::KeyPress, Qt::Key_Down);
    // X11 repeats a held key as a release and a press.
    Key(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, true);
    // The release just before this carries the repeat flag and must not count as letting go of the
    // key. Otherwise a held arrow would commit a state at each repeat.
    Key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, true);
    EXPECT_EQ(States(), states);
    // Each press moves by 500 in the directions of the keys then held. Right gives (500, 0), Down
    // with Right still held (1000, 500), and the repeated Down (1500, 1000). Releasing Right
    // commits nothing because Down is still held.
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(0)->rect.left, 100 * kUnitsPerPixel + 1500);
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(0)->rect.top, 100 * kUnitsPerPixel + 1000);
    Key(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(States(), states);
    Key(QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(States(), states + 1);
}

TEST_F(PageViewInput, AFixedBoxStaysCtrlPansItsImageCommittedWhenCtrlIsReleased)
{
    auto page = NewPage();
    auto box = Box(Px(100, 100, 200, 200));
    box->templateBox = std::make_unique<CQVXBox>();
    box->templateBox->movable = 0;
    box->hasImage = 1;
    box->magnificationX = box->magnificationY = 2.0;
    box->imageOffsetX = box->imageOffsetY = -10000;
    // In a mirrored box the offset runs against the screen: the right arrow takes it from -10000
    // to -10500, where an unmirrored box would go to -9500.
    box->mirror = 1;
    page->AddObject(std::move(box));
    Open(*page);
    view->SetRulerUnit(QVXUNIT_MILLIMETER, true);
    view->Session().SelectLayerObject(0, false);
    const int states = States();
    Key(QEvent::KeyPress, Qt::Key_Right);
    Key(QEvent::KeyRelease, Qt::Key_Right);
    auto* moved = static_cast<CQVX_LayerObject_Box*>(Working()->GetObjectAt(0));
    EXPECT_DOUBLE_EQ(moved->rect.left, 100 * kUnitsPerPixel);
    Key(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    moved = static_cast<CQVX_LayerObject_Box*>(Working()->GetObjectAt(0));
    // Mirrored left to right: the image moves the arrow's way on the screen.
    EXPECT_NEAR(moved->imageOffsetX, -10500, 1e-6);
    Key(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
    // Letting go of the arrow leaves the pan open and the release of Ctrl closes it. The check
    // below is a lower bound, so a state from the plain arrow key before it would not disturb it.
    Key(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_GE(States(), states + 1);
}

TEST_F(PageViewInput, TwoMembersOfAGroupMoveItOnce)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 150, 150)));
    page->AddObject(Shape(Px(160, 100, 200, 150)));
    Group(*page, {0, 1});
    Open(*page);
    view->SetRulerUnit(QVXUNIT_MILLIMETER, true);
    CKD_LayerSelection both;
    both.Set(0);
    both.Set(1);
    view->Session().SetSelectionSet(both);
    Key(QEvent::KeyPress, Qt::Key_Right);
    Key(QEvent::KeyRelease, Qt::Key_Right);
    // One step of 500 for each member. If each selected member moved the whole group, both would
    // have gone 1000.
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(0)->rect.left, 100 * kUnitsPerPixel + 500);
    EXPECT_DOUBLE_EQ(Working()->GetObjectAt(1)->rect.left, 160 * kUnitsPerPixel + 500);
}

TEST_F(PageViewInput, CtrlBFixesAMovableFrameAndCtrlShiftBFreesIt)
{
    auto page = NewPage();
    auto box = Box(Px(100, 100, 200, 200));
    box->templateBox = std::make_unique<CQVXBox>();
    box->templateBox->movable = 1;
    page->AddObject(std::move(box));
    Open(*page);
    view->Session().SelectLayerObject(0, false);
    auto movable = [&] { return static_cast<CQVX_LayerObject_Box*>(Working()->GetObjectAt(0))->templateBox->movable; };
    Key(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(movable(), 0);
    // Ctrl+B is not a toggle: pressed again on a fixed frame it leaves the frame fixed. Freeing it
    // takes Shift as well.
    Key(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(movable(), 0);
    Key(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(movable(), 1);
}

// ----- Image boxes: wheel, scale step and trimming ----------------------------------

class PageViewImageInput : public PageViewInput {
public:
    // The trim controls appear only for a box whose image file exists, so a real file is kept for
    // the length of the test. Its content does not matter; the picture is put into the box by
    // hand.
    PageViewImageInput()
    {
        file.open();
        file.write("x");
        file.flush();
    }
    // A selected 200 x 200 pixel box with an image, the pointer over it.
    void OpenImageBox(double magnification)
    {
        auto page = NewPage();
        auto box = Box(Px(100, 60, 300, 260));
        box->hasImage = 1;
        box->picture = std::make_unique<CKD_DibBuffer>();
        CreateDibBuffer(box->picture.get(), 20, 20, 32, 0xFF336699, 0);
        box->path = file.fileName();
        // Matches the 20 x 20 pixels of the picture. Image and box are both square, so at
        // magnification 1 the image fits the frame and larger values enlarge it evenly beyond the
        // frame.
        box->naturalImageRect = CKD_RectW(0, 0, 20, 20);
        box->magnificationX = box->magnificationY = magnification;
        page->AddObject(std::move(box));
        Open(*page);
        // The working copy's picture as the loader would have read it.
        ImageBox()->picture = std::make_unique<CKD_DibBuffer>();
        CreateDibBuffer(ImageBox()->picture.get(), 20, 20, 32, 0xFF336699, 0);
        view->Session().SelectLayerObject(0, false);
        Mouse(QEvent::MouseMove, At(200, 160));
    }
    // Takes the box from the working page on each call, so that tests see the object the tools are
    // changing and not one kept from before an edit.
    CQVX_LayerObject_Box* ImageBox() const { return static_cast<CQVX_LayerObject_Box*>(Working()->GetObjectAt(0)); }
    // A client point on the control, searched around the box's centre.
    POINT FindControl(int control)
    {
        // Tries growing squares around the centre of the box, up to 59 pixels out, and returns the
        // first point the box itself reports as the wanted control. The tests thus do not depend
        // on where the controls are laid out. The hit test needs the zoom and the page's corner
        // because the point is in client coordinates.
        const POINT c = At(200, 160);
        for (int r = 0; r < 60; ++r)
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const POINT p{c.x + dx, c.y + dy};
                    if (ImageBox()->HitTestTrimControls(Working()->GetZoom(), CKD_PointW(p.x, p.y),
                                                        CKD_PointW(view->GetPageRect().left, view->GetPageRect().top)) ==
                        control)
                        return p;
                }
        // Records a failure and still returns a usable point, since a function with a result
        // cannot stop the test with a fatal check.
        ADD_FAILURE() << "no control " << control;
        return c;
    }

    QTemporaryFile file;
};

TEST_F(PageViewImageInput, OnlyABoxFromSeventyFivePixelsWhoseFileExistsShowsTheControls)
{
    OpenImageBox(1.2);
    EXPECT_EQ(view->Tools().Drags().trim->HoverBox(), 0);
    view->SetZoom(0.3, POINT{-1, -1});
    Mouse(QEvent::MouseMove, POINT{view->GetPageRect().left + 20, view->GetPageRect().top + 20});
    EXPECT_EQ(view->Tools().Drags().trim->HoverBox(), -1);
    // Zoom and pointer go back to where the controls were shown at the start, so the missing file
    // is the one thing left that can hide them.
    file.remove();
    view->SetZoom(-1.0, POINT{-1, -1});
    Mouse(QEvent::MouseMove, At(200, 160));
    EXPECT_EQ(view->Tools().Drags().trim->HoverBox(), -1);
}

TEST_F(PageViewImageInput, WheelStepsScaleWithinTheLimitsAndARunIsOneState)
{
    struct Case {
        double from;
        int delta;
        Qt::KeyboardModifiers modifiers;
        double to;
    };
    // A notch changes the scale by a tenth of its current value: 1.2 becomes 1.32 or 1.08. From 95
    // it would reach 104.5 and stops at 100. An image already below the lower limit is not pulled
    // up to it by a step down. With Alt the wheel leaves the image alone.
    const Case cases[] = {
        {1.2, 120, Qt::NoModifier, 1.32},
        {1.2, -120, Qt::NoModifier, 1.08},
        {0.75, -120, Qt::NoModifier, 0.75},  // below the limit: unchanged
        {95.0, 120, Qt::NoModifier, 100.0},
        {1.2, 120, Qt::AltModifier, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        OpenImageBox(c.from);
        Wheel(c.delta, c.modifiers);
        EXPECT_NEAR(ImageBox()->magnificationX, c.to, 1e-9);
        EXPECT_EQ(ImageBox()->magnificationY, ImageBox()->magnificationX);
        // A plain wheel step starts the timer even when the scale stays the same, as with 0.75.
        // With Alt it must not run, as there would be nothing to commit.
        EXPECT_EQ(view->IsWheelTimerActive(), c.modifiers == Qt::NoModifier);
    }
    const int states = States();
    Wheel(120);
    Wheel(120);
    Wheel(-120);
    EXPECT_EQ(States(), states);
    // Plays the timer running out. The three steps before it, two up and one down, are still open
    // until then and become one state together.
    view->OnWheelTimer();
    EXPECT_EQ(States(), states + 1);
}

TEST_F(PageViewImageInput, TheScaleStepAddsOnePercentAndARunBecomesOneState)
{
    OpenImageBox(1.2);
    const int states = States();
    view->Tools().Drags().keys->StepImageScale(true);
    view->Tools().Drags().keys->StepImageScale(true);
    // The step is a fixed 0.01 and not one percent of the current scale: two of them give 1.22,
    // where multiplying by 1.01 twice would give 1.2241.
    EXPECT_NEAR(ImageBox()->magnificationX, 1.22, 1e-9);
    EXPECT_EQ(States(), states);
    ASSERT_TRUE(view->IsWheelTimerActive());
    view->OnWheelTimer();
    EXPECT_EQ(States(), states + 1);
    // A step at the upper limit commits at once.
    ImageBox()->magnificationX = ImageBox()->magnificationY = 99.995;
    // 99.995 + 0.01 would be 100.005, so the scale stops at exactly 100. This state arrives
    // without a call to the timer handler, unlike the one before it.
    view->Tools().Drags().keys->StepImageScale(true);
    EXPECT_EQ(ImageBox()->magnificationX, 100.0);
    EXPECT_EQ(States(), states + 2);
}

TEST_F(PageViewImageInput, EscapePutsATrimmedImageBackExactly)
{
    OpenImageBox(1.5);
    ImageBox()->imageOffsetX = -5000;
    ImageBox()->imageOffsetY = -4000;
    const int states = States();
    // The controls work on different values: 0 moves the image and 1 turns it. Offsets, scale,
    // angle and slider value are therefore checked after each of them, whichever was dragged.
    for (int control : {0, 1, 3}) {
        SCOPED_TRACE(control);
        const POINT p = FindControl(control);
        Mouse(QEvent::MouseButtonPress, p);
        // Without a running drag the Escape below would have nothing to undo, and the checks after
        // it would pass without testing anything.
        ASSERT_TRUE(view->Tools().Drags().trim->IsRunning());
        Mouse(QEvent::MouseMove, POINT{p.x + 30, p.y + 20});
        Key(QEvent::KeyPress, Qt::Key_Escape);
        EXPECT_FALSE(view->Tools().Drags().trim->IsRunning());
        // Compared without tolerance: the values at the press have to be put back as they were.
        // Moving the image back by the distance dragged could leave a rounding error.
        EXPECT_EQ(ImageBox()->imageOffsetX, -5000);
        EXPECT_EQ(ImageBox()->imageOffsetY, -4000);
        EXPECT_EQ(ImageBox()->magnificationX, 1.5);
        EXPECT_EQ(ImageBox()->imageTopAngle, 0.0);
        EXPECT_EQ(ImageBox()->trimSliderValue, 0.0);
        EXPECT_FALSE(view->MakeDrawOptions().trimmingDrag);
        // The button is still down for the user after Escape. Its release must not finish the trim
        // a second time or add a state, which the count after the loop confirms.
        Mouse(QEvent::MouseButtonRelease, POINT{p.x + 30, p.y + 20});
    }
    EXPECT_EQ(States(), states);
}

TEST_F(PageViewImageInput, AMoveDragCommitsOnceAndKeepsTheFrameCovered)
{
    OpenImageBox(1.5);
    const int states = States();
    const POINT p = FindControl(0);
    Mouse(QEvent::MouseButtonPress, p);
    EXPECT_TRUE(view->MakeDrawOptions().trimmingDrag);
    // Far to the right: the image stops at the cover band's right edge.
    const CKD_RectW band = GetImageCoverBounds(ImageBox()->GetFrameArea(), ImageBox()->GetImageRect(true));
    // 150 pixels are 37500 units. The image is 1.5 times the 50000 wide frame and has 25000 to
    // spare in all, so the drag asks for more than the image can give. The band taken before the
    // move still holds because a move does not change the image's size.
    Mouse(QEvent::MouseMove, POINT{p.x + 150, p.y}, Qt::LeftButton, Qt::AltModifier);
    const CKD_RectW image = ImageBox()->GetImageRect(true);
    EXPECT_NEAR(image.right, band.right, 1e-6);
    EXPECT_GE(image.left, band.left - 1e-6);
    Mouse(QEvent::MouseButtonRelease, POINT{p.x + 150, p.y});
    EXPECT_FALSE(view->Tools().Drags().trim->IsRunning());
    EXPECT_EQ(States(), states + 1);
}

TEST_F(PageViewImageInput, ShiftTurnsFromTheAngleAtThePressInWholeSteps)
{
    OpenImageBox(1.5);
    // Has to be set before the press, where the drag takes its starting angle.
    ImageBox()->imageTopAngle = 90.0;
    const POINT p = FindControl(1);
    Mouse(QEvent::MouseButtonPress, p);
    Mouse(QEvent::MouseMove, POINT{p.x + 5, p.y + 40}, Qt::LeftButton, Qt::ShiftModifier);
    const double angle = ImageBox()->imageTopAngle;
    const double swept = angle - 90.0;
    // The sweep since the press must be a multiple of 15 degrees. Adding 360 first keeps the
    // argument positive for a turn to the left: -30 becomes 330, which is 22 whole steps.
    EXPECT_EQ(std::fmod(swept + 360.0, 15.0), 0.0);
    // If the drag forgot the starting 90 degrees, the angle would be equal to the sweep alone.
    EXPECT_NE(angle, std::fmod(swept + 360.0, 360.0));  // not the steps alone
    Mouse(QEvent::MouseButtonRelease, POINT{p.x + 5, p.y + 40});
}

}  // namespace
