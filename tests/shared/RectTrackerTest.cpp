/*
 * Exercises hit testing, dragging, rubber-band selection and drawing of CKD_RectTrackerBase with
 * plain coordinates, no window being needed. A drag goes through BeginTrack, TrackMove and then
 * EndTrack or CancelTrack, and m_rect holds the rectangle while it runs and after it ends.
 * GridTracker hooks into the same path through the two virtual methods to show where a derived
 * class can change or observe it. Right and bottom edges are exclusive, which explains many of the
 * expected numbers.
 */
#include "shared/CKD_RectTrackerBase.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr UINT kStyle = CKD_RectTrackerBase::solidLine | CKD_RectTrackerBase::resizeOutside;

TEST(RectTracker, HitCodesAroundTheRectangle)
{
    // The point 199,159 is the last pixel inside and hits 8, while the corner handle begins at
    // 200,160. The point 96,110 is beside the left edge but between two handles, so it hits
    // nothing.
    const CKD_RectTrackerBase tracker(RECT{100, 100, 200, 160}, kStyle);
    struct Case {
        POINT point;
        int hit;
    };
    // Outside handles of 7 pixels sit just beyond the edges.
    const Case cases[] = {
        {{50, 50}, -1},    {{96, 96}, 0},     {{203, 96}, 1},  {{203, 163}, 2}, {{96, 163}, 3},
        {{150, 96}, 4},    {{203, 130}, 5},   {{150, 163}, 6}, {{96, 130}, 7},  {{150, 130}, 8},
        {{96, 110}, -1},   {{199, 159}, 8},   {{210, 130}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tracker.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;

    // A corner handle starts right at the corner, so 200 + 7 gives 207. The top handle covers x
    // 146 to 152 around the middle at 150. The true rectangle reaches 8 pixels out, one more than
    // the handles.
    RECT handle;
    tracker.GetHandleRect(CKD_RectTrackerBase::hitBottomRight, &handle);
    EXPECT_EQ(handle, (RECT{200, 160, 207, 167}));
    tracker.GetHandleRect(CKD_RectTrackerBase::hitTop, &handle);
    EXPECT_EQ(handle, (RECT{146, 93, 153, 100}));
    RECT trueRect;
    tracker.GetTrueRect(&trueRect);
    EXPECT_EQ(trueRect, (RECT{92, 92, 208, 168}));
}

TEST(RectTracker, InvertedRectangleMirrorsTheHandles)
{
    // Left is greater than right but top is still less than bottom, so just the horizontal side of
    // a hit is swapped.
    const CKD_RectTrackerBase tracker(RECT{200, 100, 100, 160}, kStyle);
    EXPECT_EQ(tracker.NormalizeHit(CKD_RectTrackerBase::hitTopLeft), CKD_RectTrackerBase::hitTopRight);
    EXPECT_EQ(tracker.NormalizeHit(CKD_RectTrackerBase::hitLeft), CKD_RectTrackerBase::hitRight);
    EXPECT_EQ(tracker.NormalizeHit(CKD_RectTrackerBase::hitMiddle), CKD_RectTrackerBase::hitMiddle);
}

TEST(RectTracker, DragFromEachKindOfHit)
{
    struct Case {
        POINT press;
        POINT release;
        RECT result;
    };
    // The result is the old rectangle plus release minus press. In the last row the right edge
    // would go to 200 - 153 = 47, left of the left edge, so it is held at 100 + 14.
    const Case cases[] = {
        {{203, 163}, {223, 173}, {100, 100, 220, 170}},  // bottom-right corner
        {{96, 130}, {86, 150}, {90, 100, 200, 160}},      // left side: y ignored
        {{150, 130}, {160, 120}, {110, 90, 210, 150}},    // move
        {{203, 130}, {50, 130}, {100, 100, 114, 160}},    // no inversion: stops at the minimum width
    };
    for (const Case& c : cases) {
        CKD_RectTrackerBase tracker(RECT{100, 100, 200, 160}, kStyle);
        ASSERT_TRUE(tracker.BeginTrack(c.press, false));
        // This intermediate move must leave no trace: the final rectangle depends on the press and
        // release points alone.
        tracker.TrackMove(POINT{c.press.x + 1, c.press.y + 1});
        EXPECT_TRUE(tracker.EndTrack(c.release));
        EXPECT_EQ(tracker.m_rect, c.result) << c.press.x << "," << c.press.y;
        EXPECT_FALSE(tracker.IsTracking());
    }
}

TEST(RectTracker, CancelledOrMissedDragChangesNothing)
{
    CKD_RectTrackerBase tracker(RECT{100, 100, 200, 160}, kStyle);
    EXPECT_FALSE(tracker.BeginTrack(POINT{10, 10}, false));
    ASSERT_TRUE(tracker.BeginTrack(POINT{150, 130}, false));
    tracker.TrackMove(POINT{190, 190});
    EXPECT_NE(tracker.m_rect, (RECT{100, 100, 200, 160}));
    // TrackMove has already altered m_rect, so cancelling has to restore the rectangle saved from
    // before the drag. It also ends the drag, which is why the later EndTrack returns false.
    tracker.CancelTrack();
    EXPECT_EQ(tracker.m_rect, (RECT{100, 100, 200, 160}));
    EXPECT_FALSE(tracker.EndTrack(POINT{190, 190}));
    EXPECT_EQ(tracker.m_rect, (RECT{100, 100, 200, 160}));
}

// A tracker that keeps its rectangle on a 10-pixel grid and counts the changes.
class GridTracker : public CKD_RectTrackerBase {
public:
    using CKD_RectTrackerBase::CKD_RectTrackerBase;
    void AdjustRect(int, RECT* rect) override
    {
        // Integer division drops the remainder, so 117 becomes 110. Top and bottom are left as the
        // drag made them.
        rect->left = rect->left / 10 * 10;
        rect->right = rect->right / 10 * 10;
    }
    void OnChangedRect(const RECT&) override { ++changes; }
    int changes = 0;
};

TEST(RectTracker, DerivedTrackerAdjustsTheDrag)
{
    GridTracker tracker(RECT{100, 100, 200, 160}, kStyle);
    ASSERT_TRUE(tracker.BeginTrack(POINT{150, 130}, false));
    // Moving by 3 gives 103 and 203, which snap back to 100 and 200, so no change is counted. The
    // release moves by 17, and 117 and 217 snap to 110 and 210.
    tracker.TrackMove(POINT{153, 130});
    EXPECT_EQ(tracker.changes, 0);
    EXPECT_TRUE(tracker.EndTrack(POINT{167, 130}));
    EXPECT_EQ(tracker.m_rect, (RECT{110, 100, 210, 160}));
    EXPECT_EQ(tracker.changes, 1);
}

TEST(RectTracker, RubberBandFollowsTheMouseInsideTheClip)
{
    CKD_RectTrackerBase tracker;
    tracker.SetClipRect(RECT{0, 0, 100, 100});
    ASSERT_TRUE(tracker.BeginRubberBand(POINT{20, 30}, true));
    // The release at x 150 is held to 99, the last pixel inside the clip. The second band is
    // pulled up and to the left, yet its rectangle comes out with left below right and top below
    // bottom.
    EXPECT_TRUE(tracker.EndTrack(POINT{150, 60}));
    EXPECT_EQ(tracker.m_rect, (RECT{20, 30, 99, 60}));
    ASSERT_TRUE(tracker.BeginRubberBand(POINT{50, 50}, true));
    EXPECT_TRUE(tracker.EndTrack(POINT{10, 20}));
    EXPECT_EQ(tracker.m_rect, (RECT{10, 20, 50, 50}));
}

TEST(RectTracker, DrawsBorderAndHandles)
{
    const CKD_RectTrackerBase tracker(RECT{10, 10, 40, 30}, kStyle);
    QImage image(60, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        tracker.Draw(&painter);
    }
    EXPECT_EQ(image.pixel(20, 10), qRgb(0, 0, 0));  // top border
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));  // inside left alone
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0));  // top-left handle
    EXPECT_EQ(image.pixel(42, 32), qRgb(0, 0, 0));  // bottom-right handle
}

}  // namespace
