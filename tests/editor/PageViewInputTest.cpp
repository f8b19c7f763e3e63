#include "PageViewFixture.h"

#include "support/FakeInputHost.h"
#include "support/FakeUiServices.h"

#include "editor/PageCursor.h"
#include "model/CQVXBox.h"
#include "model/LengthUnits.h"
#include "platform/AppMessageNumbers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

class PageViewInput : public PageViewTest {
public:
    PageViewInput() { settings.display.showSmartGuide = 0; }
    ~PageViewInput() override { services.toolMode = 0; }

    void OpenWithHost(const CQVXLayerManager& page)
    {
        Open(page);
        view->SetInputHost(&host);
    }
    void Mouse(QEvent::Type type, POINT p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(p.x, p.y), QPointF(p.x, p.y), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, modifiers);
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
        const QPointF at(200, 150);
        QWheelEvent event(at, at, QPoint(), QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    int States() const { return history.GetStateCount(); }

    CFakeInputHost host;
};

// ----- Tools ---------------------------------------------------------------------

TEST_F(PageViewInput, RightButtonAndEscapeEndEachToolWithItsMessage)
{
    struct Case {
        int tool;
        UINT message;  // 0: none
        bool empties;
    };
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
    OpenWithHost(*page);
    for (const Case& c : cases) {
        for (int viaEscape = 0; viaEscape < 2; ++viaEscape) {
            SCOPED_TRACE(testing::Message() << "tool " << c.tool << (viaEscape ? " escape" : " right"));
            services.toolMode = 0;
            view->SelectLayerObject(0, false);
            services.toolMode = c.tool;
            host.posted.clear();
            if (viaEscape)
                Key(QEvent::KeyPress, Qt::Key_Escape);
            else
                Mouse(QEvent::MouseButtonPress, At(300, 300), Qt::RightButton);
            if (c.message)
                EXPECT_EQ(host.posted, std::vector<UINT>{c.message});
            else
                EXPECT_TRUE(host.posted.empty());
            if (c.empties)
                EXPECT_FALSE(view->GetSelection().Any());
            EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
        }
    }
}

TEST_F(PageViewInput, EscapeFirstRemovesTheRectangleBeingDrawnThenLeavesTheTool)
{
    OpenWithHost(*NewPage());
    services.toolMode = 1;
    Mouse(QEvent::MouseButtonPress, At(50, 50));
    Mouse(QEvent::MouseMove, At(120, 100));
    ASSERT_EQ(Working()->GetObjectCount(), 1);
    Key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(Working()->GetObjectCount(), 0);
    EXPECT_TRUE(host.posted.empty());
    Key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(host.posted, std::vector<UINT>{WM_QVX_ENDSHAPETOOL});
}

TEST_F(PageViewInput, ATextOnAFullPageShowsTheMessageAndBringsTheSelectTool)
{
    auto page = NewPage();
    for (int i = 0; i < 255; ++i)
        page->AddObject(Shape(Px(i % 50, i / 50, i % 50 + 1, i / 50 + 1)));
    OpenWithHost(*page);
    CFakeUiServices ui;
    services.toolMode = 4;
    Click(At(300, 300));
    ASSERT_EQ(ui.m_shown.size(), 1u);
    EXPECT_EQ(ui.m_shown[0].first, 30007);
    EXPECT_EQ(services.toolMode, 0);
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
    const Case cases[] = {
        {5, 3.9, Qt::NoModifier, 4.0},
        {6, 0.3, Qt::NoModifier, 0.2},
        {5, 1.0, Qt::AltModifier, 0.8},
        {6, 1.0, Qt::AltModifier, 1.2},
    };
    OpenWithHost(*NewPage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        view->SetZoom(c.from, POINT{-1, -1});
        services.toolMode = c.tool;
        Click(POINT{200, 150}, c.modifiers);
        EXPECT_NEAR(view->GetZoom(), c.to, 1e-9);
        EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
    }
}

TEST_F(PageViewInput, AZoomRectangleOnePixelWideDoesNothingASmallOneStopsAtFour)
{
    OpenWithHost(*NewPage());
    services.toolMode = 5;
    const double before = view->GetZoom();
    Mouse(QEvent::MouseButtonPress, POINT{100, 100});
    Mouse(QEvent::MouseMove, POINT{101, 180});
    Mouse(QEvent::MouseButtonRelease, POINT{101, 180});
    EXPECT_EQ(view->GetZoom(), before);

    Mouse(QEvent::MouseButtonPress, POINT{100, 100});
    Mouse(QEvent::MouseMove, POINT{110, 108});
    Mouse(QEvent::MouseButtonRelease, POINT{110, 108});
    EXPECT_NEAR(view->GetZoom(), 4.0, 1e-9);
    EXPECT_EQ(view->GetDragState(), QVXDRAG_NONE);
}

TEST_F(PageViewInput, TheColourToolFillsTheLastOfTwoOverlappingAreasInOneState)
{
    auto page = NewPage();
    page->fillAreaRects = {Px(0, 0, 200, 200), Px(100, 100, 300, 300)};
    page->fillAreaColors = {0xFFFFFF, 0xFFFFFF};
    OpenWithHost(*page);
    services.toolMode = 7;
    const int states = States();
    Click(At(150, 150));
    EXPECT_EQ(States(), states + 1);
    ASSERT_EQ(Working()->fillAreaColors.size(), 2u);
    EXPECT_EQ(Working()->fillAreaColors[0], 0xFFFFFFu);
    EXPECT_EQ(Working()->fillAreaColors[1], host.colour);
    Click(At(390, 310));
    EXPECT_EQ(States(), states + 1);
}

TEST_F(PageViewInput, TheHandKeepsAFittedPageStillAndAZoomedOneWithinItsEdges)
{
    OpenWithHost(*NewPage());
    services.toolMode = 8;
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
    Mouse(QEvent::MouseMove, POINT{300, 10});
    Mouse(QEvent::MouseMove, POINT{400, 10});
    Mouse(QEvent::MouseButtonRelease, POINT{400, 10});
    EXPECT_LE(view->GetPageRect().left, area.left);
    EXPECT_GE(view->GetPageRect().right, area.right);
}

// ----- Clicks -----------------------------------------------------------------------

TEST_F(PageViewInput, APressOnAnUnselectedBoxMovesItAtOnceInOneState)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 200)));
    OpenWithHost(*page);
    const int states = States();
    Mouse(QEvent::MouseButtonPress, At(150, 150));
    Mouse(QEvent::MouseMove, At(170, 160));
    Mouse(QEvent::MouseMove, At(190, 170));
    Mouse(QEvent::MouseButtonRelease, At(190, 170));
    EXPECT_EQ(States(), states + 1);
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
    OpenWithHost(*page);
    view->SelectLayerObject(1, false);
    Click(At(150, 150));
    EXPECT_TRUE(view->IsObjectSelected(0));
    EXPECT_FALSE(view->IsObjectSelected(1));
}

// ----- Cursor -----------------------------------------------------------------------

TEST(PageCursorRule, ToolsTrimControlsAndHandles)
{
    struct Case {
        SQVXCursorQuery query;
        SQVXCursor expected;
    };
    auto tool = [](int t, bool alt = false) {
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
    OpenWithHost(*page);
    struct Case {
        int unit;
        double small;
        double large;
    };
    const Case cases[] = {
        {QVXUNIT_MILLIMETER, 500, 5000},
        {QVXUNIT_INCH, 793, 6350},
        {QVXUNIT_PIXEL, 423, 4233},
        {QVXUNIT_PERCENT, 210, 2100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        view->SetRulerUnit(c.unit, true);
        EXPECT_DOUBLE_EQ(view->ArrowStep(false, true), c.small);
        EXPECT_DOUBLE_EQ(view->ArrowStep(true, true), c.large);
    }
}

TEST_F(PageViewInput, HeldArrowsMoveDiagonallyAndCommitOnceOnTheLastRelease)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 200, 200)));
    OpenWithHost(*page);
    view->SetRulerUnit(QVXUNIT_MILLIMETER, true);
    view->SelectLayerObject(0, false);
    const int states = States();
    Key(QEvent::KeyPress, Qt::Key_Right);
    Key(QEvent::KeyPress, Qt::Key_Down);
    // X11 repeats a held key as a release and a press.
    Key(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, true);
    Key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, true);
    EXPECT_EQ(States(), states);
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
    box->mirror = 1;
    page->AddObject(std::move(box));
    OpenWithHost(*page);
    view->SetRulerUnit(QVXUNIT_MILLIMETER, true);
    view->SelectLayerObject(0, false);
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
    Key(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_GE(States(), states + 1);
}

TEST_F(PageViewInput, TwoMembersOfAGroupMoveItOnce)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(100, 100, 150, 150)));
    page->AddObject(Shape(Px(160, 100, 200, 150)));
    Group(*page, {0, 1});
    OpenWithHost(*page);
    view->SetRulerUnit(QVXUNIT_MILLIMETER, true);
    CKD_LayerSelection both;
    both.Set(0);
    both.Set(1);
    view->SetSelectionSet(both);
    Key(QEvent::KeyPress, Qt::Key_Right);
    Key(QEvent::KeyRelease, Qt::Key_Right);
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
    OpenWithHost(*page);
    view->SelectLayerObject(0, false);
    auto movable = [&] { return static_cast<CQVX_LayerObject_Box*>(Working()->GetObjectAt(0))->templateBox->movable; };
    Key(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(movable(), 0);
    Key(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(movable(), 0);
    Key(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(movable(), 1);
}

}  // namespace
