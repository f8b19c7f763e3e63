/*
 * Drives the layer view with direct calls and synthetic mouse and key events, then compares page
 * rectangle, trackers, object rectangles and selection with worked-out numbers. The fixture shows
 * a 400 × 300 window before each test; the test then creates a page, because selecting or adding
 * objects has no effect without one. A drag shows in the tracker while it runs, and the object's
 * rectangle has the result after the release. Two counters in the derived view record redraws and
 * reported changes, so a test can also check that nothing happened.
 */
#include "shared/widgets/CKD_LayerImageWndOrg.h"

#include "platform/Geometry.h"
#include "shared/LayerColor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts what the tests watch: full redraws and reported object changes.
class CView : public CKD_LayerImageWndOrg {
public:
    // Counts, then lets the base class paint. The pixel test's own calls add to the count too, so
    // only the difference between two readings means anything.
    void DrawView(QPainter* painter) override
    {
        ++draws;
        CKD_LayerImageWndOrg::DrawView(painter);
    }
    void OnObjectRectChanged() override { ++changes; }

    // The client point of a page point.
    double ClientX(double pageX) const { return m_dScrollX + pageX * m_pLayerManager->GetZoom(); }
    // Both conversions use the manager's zoom, which can differ from the view's GetZoom() by the
    // factor given to CreateLayerManager. With the scroll offset at 20 and a zoom of 2, page
    // position 50 lands on client position 120. A page has to exist, as the manager is
    // dereferenced.
    double ClientY(double pageY) const { return m_dScrollY + pageY * m_pLayerManager->GetZoom(); }

    int draws = 0;
    int changes = 0;
};

// An object whose rectangle cannot take the bounds a tracker asks for.
class CRefusingObject : public CKD_LayerObjBase {
public:
    bool SetBoundingRect(const CKD_RectW&) override { return false; }
};

CKD_LayerSelection SetOf(std::initializer_list<int> indices)
{
    CKD_LayerSelection set;
    for (int i : indices)
        set.Set(i);
    return set;
}

class LayerView : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_view.resize(400, 300);
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }

    // A 300 × 200 page at one pixel per unit, with `count` objects of 100 × 50 at (50, 50).
    void MakePage(int count, bool refusing = false)
    {
        m_view.CreateLayerManager(300, 200, 1.0, RGB(255, 255, 255));
        // A new page starts fitted to the window, here at 394 / 300 or about 1.31. The explicit
        // zoom leaves fit mode, so that tests can add page units to the page's left and top as
        // pixels.
        m_view.SetZoom(1.0, POINT{-1, -1});
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<CKD_LayerObjBase> object =
                refusing ? std::make_unique<CRefusingObject>() : std::make_unique<CKD_LayerObjBase>();
            object->rect = CKD_RectW(50, 50, 150, 100);
            // Indices follow the order of adding, and all objects lie on the same spot. The
            // assertion ends only this helper, not the calling test.
            ASSERT_EQ(m_view.AddLayerObject(std::move(object)), i);
        }
    }

    CKD_LayerObjBase* Object(int index) const { return m_view.GetLayerManager()->GetObjectAt(index); }

    void Mouse(QEvent::Type type, POINT at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // The event goes to the viewport, in whose coordinates the page rectangle is given.
        // sendEvent returns after the handler has run, so a test can check the result at once.
        // `buttons` holds what is still down after the event, hence none for a release.
        const QPointF local(at.x, at.y);
        QMouseEvent event(type, local, m_view.viewport()->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view.viewport(), &event);
    }
    void Press(POINT at) { Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void Move(POINT at) { Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void Release(POINT at) { Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    // Sends two moves, so the result has to hold over more than one event: from x 100 to 500 they
    // arrive at 300 and 500.
    void Drag(POINT from, POINT to)
    {
        Press(from);
        Move(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Release(to);
    }

    CView m_view;
};

// Follows one selection through its life; each block starts from the state the block before it
// left. The current index is the focus, -1 when nothing is selected.
TEST_F(LayerView, SelectionRules)
{
    // Without a page nothing is selected or added.
    m_view.SelectObject(0, false);
    EXPECT_FALSE(m_view.GetSelection().Any());
    EXPECT_EQ(m_view.AddLayerObject(std::make_unique<CKD_LayerObjBase>()), -1);

    MakePage(6);
    m_view.SelectObject(2, false);
    m_view.SelectObject(4, true);
    EXPECT_EQ(m_view.GetSelection(), SetOf({2, 4}));
    EXPECT_EQ(m_view.GetCurrentObjectIndex(), 4);

    // An object already selected keeps the others selected and the focus where it was.
    m_view.SelectObject(2, false);
    EXPECT_EQ(m_view.GetSelection(), SetOf({2, 4}));
    EXPECT_EQ(m_view.GetCurrentObjectIndex(), 4);
    EXPECT_EQ(m_view.GetSelectedCount(), 2);
    // One not selected replaces them without `add`.
    m_view.SelectObject(5, false);
    EXPECT_EQ(m_view.GetSelection(), SetOf({5}));

    m_view.SelectObject(-1, false);
    EXPECT_FALSE(m_view.GetSelection().Any());
    EXPECT_EQ(m_view.GetCurrentObjectIndex(), -1);
    EXPECT_EQ(m_view.GetSelectedCount(), 0);

    // The focus of a new set is its lowest member; the same set again draws nothing.
    const CKD_LayerSelection set = SetOf({3, 1, 5});
    int draws = m_view.draws;
    m_view.SetSelection(&set, false);
    // No events are processed since the call, so the redraw has to happen inside SetSelection.
    EXPECT_GT(m_view.draws, draws);
    EXPECT_EQ(m_view.GetCurrentObjectIndex(), 1);
    draws = m_view.draws;
    m_view.SetSelection(&set, false);
    // Adding a set that is already contained leaves the union as it was, so this must not redraw
    // either.
    m_view.SetSelection(&set, true);
    EXPECT_EQ(m_view.draws, draws);
    // {1, 3, 5} joined with {0} gives {0, 1, 3, 5}, and the focus moves from 1 to the new lowest
    // member.
    const CKD_LayerSelection extra = SetOf({0});
    m_view.SetSelection(&extra, true);
    EXPECT_EQ(m_view.GetSelection(), SetOf({0, 1, 3, 5}));
    EXPECT_EQ(m_view.GetCurrentObjectIndex(), 0);

    // Deselecting the focus hands it to the lowest remaining member.
    m_view.DeselectObject(0);
    EXPECT_EQ(m_view.GetCurrentObjectIndex(), 1);
    m_view.DeselectObject(3);
    EXPECT_EQ(m_view.GetCurrentObjectIndex(), 1);
    m_view.DeselectObject(1);
    EXPECT_EQ(m_view.GetCurrentObjectIndex(), 5);
    m_view.DeselectObject(5);
    EXPECT_EQ(m_view.GetCurrentObjectIndex(), -1);
    EXPECT_FALSE(m_view.GetSelection().Any());
}

// The fitted scale is the smaller of (width - 6) / page width and (height - 6) / page height. For
// a 1000 × 500 page in 400 × 300 that is 0.394 against 0.588: the width limits, and the page takes
// 394 × 197 pixels.
TEST_F(LayerView, FitLeavesThreePixelsOnTheLimitingSide)
{
    struct Case {
        QSize window;
        double pageWidth;
        double pageHeight;
        bool widthLimits;
    };
    const Case cases[] = {
        {{400, 300}, 1000, 500, true},
        {{400, 300}, 500, 1000, false},
        {{250, 500}, 1000, 1000, true},
        {{500, 250}, 1000, 1000, false},
    };
    for (const Case& c : cases) {
        m_view.resize(c.window);
        m_view.CreateLayerManager(c.pageWidth, c.pageHeight, 0.5, RGB(255, 255, 255));
        ASSERT_TRUE(m_view.IsFitToWindow());
        const RECT page = m_view.GetPageRect();
        const int w = c.window.width();
        const int h = c.window.height();
        if (c.widthLimits) {
            EXPECT_EQ(page.left, 3);
            EXPECT_EQ(page.right, w - 3);
            EXPECT_GE(page.top, 3);
            EXPECT_LE(page.bottom, h - 3);
        } else {
            EXPECT_EQ(page.top, 3);
            EXPECT_EQ(page.bottom, h - 3);
            EXPECT_GE(page.left, 3);
            EXPECT_LE(page.right, w - 3);
        }
        const double managerZoom = m_view.GetLayerManager()->GetZoom();
        // The manager's zoom is pixels per page unit. The view's zoom is that divided by the 0.5
        // given at creation, so 0.394 becomes 0.788 in the first case.
        EXPECT_DOUBLE_EQ(managerZoom, RectWidth(page) / c.pageWidth);
        EXPECT_DOUBLE_EQ(m_view.GetZoom(), managerZoom / 0.5);
        EXPECT_FALSE(m_view.IsHScrollShown() || m_view.IsVScrollShown());
    }

    // Fit mode follows the window.
    m_view.resize(400, 300);
    m_view.CreateLayerManager(1000, 500, 1.0, RGB(255, 255, 255));
    // Widening swaps the limiting side: 594 / 1000 is now more than 294 / 500, so the height
    // decides and the page spans y 3 to 297.
    m_view.resize(600, 300);
    EXPECT_EQ(m_view.GetPageRect().top, 3);
    EXPECT_EQ(m_view.GetPageRect().bottom, 297);
}

TEST_F(LayerView, ZoomInThenOutKeepsThePagePointUnderTheAnchor)
{
    MakePage(0);
    m_view.SetZoom(2.5, POINT{-1, -1});
    const POINT anchor{130, 70};
    const double zoom = m_view.GetLayerManager()->GetZoom();
    // The inverse of ClientX. If the page's left edge were at -175, client x 130 would be page x
    // (130 + 175) / 2.5 = 122.
    const double pageX = (anchor.x - m_view.ClientX(0)) / zoom;
    const double pageY = (anchor.y - m_view.ClientY(0)) / zoom;

    m_view.SetZoom(m_view.GetZoom() * 1.2, anchor);
    EXPECT_FALSE(m_view.IsFitToWindow());
    // The tolerances here and below are far under a pixel, so a scroll origin rounded to whole
    // pixels would fail.
    EXPECT_NEAR(m_view.ClientX(pageX), anchor.x, 1e-6);
    m_view.SetZoom(m_view.GetZoom() / 1.2, anchor);
    EXPECT_NEAR(m_view.GetZoom(), 2.5, 1e-12);
    EXPECT_NEAR(m_view.ClientX(pageX), anchor.x, 1e-9);
    EXPECT_NEAR(m_view.ClientY(pageY), anchor.y, 1e-9);
    // The page now overflows the view: bars let the user reach all of it.
    EXPECT_TRUE(m_view.IsHScrollShown() && m_view.IsVScrollShown());
}

TEST_F(LayerView, RulersMoveTheScrollOriginAndPanKeepsASmallerAxis)
{
    MakePage(0);
    m_view.SetRulerSettings(true, 100, 5, RGB(255, 0, 0));
    m_view.SetZoom(2.0, POINT{-1, -1});  // 600 × 400 in a 400 × 300 window
    m_view.ScrollTo(0, 0);
    // The ruler bands take 20 pixels at the left and top, so scroll position (0, 0) puts the
    // page's corner behind them and not at the window's corner.
    EXPECT_EQ(m_view.GetPageRect().left, 20);
    EXPECT_EQ(m_view.GetPageRect().top, 20);

    m_view.SetRulerSettings(false, 100, 5, 0);
    m_view.resize(400, 600);  // the page is now shorter than the view
    m_view.ScrollTo(0, -1);
    const RECT before = m_view.GetPageRect();
    const POINT inside{before.left + 50, before.top + 50};
    Drag(inside, POINT{inside.x - 30, inside.y + 40});
    // The page is 600 pixels wide in a 400 pixel window, so there is room to go 30 left. Its 400
    // pixels of height fit into 600, so the 40 down have no effect.
    EXPECT_EQ(m_view.GetPageRect().left, before.left - 30);
    EXPECT_EQ(m_view.GetPageRect().top, before.top);
}

TEST_F(LayerView, MovedTrackerSnapsInsideThePage)
{
    MakePage(1);
    m_view.SelectObject(0, false);
    const RECT page = m_view.GetPageRect();
    const POINT middle{page.left + 100, page.top + 75};
    struct Case {
        POINT to;
        CKD_RectW expected;
    };
    // Each axis stops on its own and the object keeps its 100 × 50 size. For +400, +10 the left
    // edge would reach 450 but stops at 300 - 100 = 200, while the top still goes from 50 to 60.
    const Case cases[] = {
        {{middle.x + 400, middle.y + 10}, {200, 60, 300, 110}},  // past the right edge
        {{middle.x - 500, middle.y - 500}, {0, 0, 100, 50}},     // past the top-left corner
        {{middle.x + 20, middle.y + 10}, {70, 60, 170, 110}},    // inside: as dragged
    };
    for (const Case& c : cases) {
        Object(0)->rect = CKD_RectW(50, 50, 150, 100);
        // Writing rect directly bypasses the view, so the tracker has to be brought in line before
        // the drag grabs it.
        m_view.UpdateTrackerRects();
        m_view.changes = 0;
        Drag(middle, c.to);
        EXPECT_EQ(Object(0)->rect, c.expected) << c.to.x << "," << c.to.y;
        const RECT tracker = m_view.GetTracker(0)->m_rect;
        EXPECT_EQ(tracker, (RECT{page.left + LONG(c.expected.left), page.top + LONG(c.expected.top),
                                 page.left + LONG(c.expected.right), page.top + LONG(c.expected.bottom)}));
        EXPECT_EQ(m_view.changes, 1);
    }

    // A resize handle dragged beyond the page stops at its edge.
    Object(0)->rect = CKD_RectW(50, 50, 150, 100);
    m_view.UpdateTrackerRects();
    // The handle is grabbed 3 pixels outside the object's corner at (150, 100).
    const POINT corner{page.left + 153, page.top + 103};
    Drag(corner, POINT{corner.x + 500, corner.y + 500});
    EXPECT_EQ(Object(0)->rect, CKD_RectW(50, 50, 300, 200));
}

TEST_F(LayerView, RefusedBoundsRestoreTheTracker)
{
    MakePage(1, true);
    m_view.SelectObject(0, false);
    const RECT before = m_view.GetTracker(0)->m_rect;
    const POINT rightHandle{before.right + 3, (before.top + before.bottom) / 2};
    Drag(rightHandle, POINT{rightHandle.x + 40, rightHandle.y});
    // The object refuses the wider bounds, so the tracker has to return to the old ones and no
    // change may be reported.
    EXPECT_EQ(m_view.GetTracker(0)->m_rect, before);
    EXPECT_EQ(Object(0)->rect, CKD_RectW(50, 50, 150, 100));
    EXPECT_EQ(m_view.changes, 0);
}

TEST_F(LayerView, CancelledDragChangesNothing)
{
    MakePage(2);
    const CKD_LayerSelection both = SetOf({0, 1});
    m_view.SetSelection(&both, false);
    const RECT before = m_view.GetTracker(0)->m_rect;
    const POINT middle{(before.left + before.right) / 2, (before.top + before.bottom) / 2};
    enum { Escape, LostRelease };
    for (int way : {Escape, LostRelease}) {
        Press(middle);
        Move(POINT{middle.x + 30, middle.y + 20});
        EXPECT_NE(m_view.GetTracker(0)->m_rect, before);  // shown live
        if (way == Escape) {
            QTest::keyClick(&m_view, Qt::Key_Escape);
            // This late release must not commit the drag that Escape has ended. The second way
            // then starts from the state left here.
            Release(POINT{middle.x + 30, middle.y + 20});
        } else {
            // The release went to another window: the next move comes without the button.
            Mouse(QEvent::MouseMove, POINT{middle.x + 40, middle.y + 20}, Qt::NoButton, Qt::NoButton);
        }
        EXPECT_EQ(m_view.GetTracker(0)->m_rect, before) << way;
        EXPECT_EQ(Object(0)->rect, CKD_RectW(50, 50, 150, 100)) << way;
        EXPECT_EQ(m_view.changes, 0) << way;
    }
    EXPECT_EQ(m_view.GetSelection(), both);
}

TEST_F(LayerView, DrawsPageFrameTrackersAndRulers)
{
    const auto pixel = [this](int x, int y) {
        // A new QImage has undefined contents, so DrawView has to paint every pixel that is
        // checked. The mask drops the alpha byte and leaves 0xRRGGBB.
        QImage image(m_view.viewport()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        m_view.DrawView(&painter);
        painter.end();
        return image.pixel(x, y) & 0xFFFFFFu;
    };
    // Without a page: only the background, and the empty bands when rulers are on.
    EXPECT_EQ(pixel(200, 150), 0xC0C0C0u);
    m_view.SetRulerSettings(true, 100, 5, RGB(255, 0, 0));
    EXPECT_EQ(pixel(5, 150), 0xE1E1E1u);

    m_view.SetRulerSettings(false, 100, 5, 0);
    MakePage(1);
    m_view.GetLayerManager()->SetBackgroundColor(int(MakeOpaqueColor(RGB(0, 0, 255))));
    const RECT page = m_view.GetPageRect();
    const int midY = (page.top + page.bottom) / 2;
    EXPECT_EQ(pixel(page.left - 1, midY), 0x000000u);   // frame: one pixel left
    EXPECT_EQ(pixel(page.right + 1, midY), 0x000000u);  // and two right
    EXPECT_EQ(pixel(page.right + 2, midY), 0xC0C0C0u);
    EXPECT_EQ(pixel(page.left + 20, midY), 0x0000FFu);  // the page's own colour
    // The tracker's handles appear only with the selection.
    const POINT handle{page.left + 153, page.top + 103};
    // The lower right handle's place, outside the object, shows the page's blue until the object
    // is selected.
    EXPECT_EQ(pixel(handle.x, handle.y), 0x0000FFu);
    m_view.SelectObject(0, false);
    EXPECT_EQ(pixel(handle.x, handle.y), 0x000000u);
}

}  // namespace
