#include "editor/CQVXLineTracker.h"

#include "support/FakeTrackerView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr UINT kLineStyle = 17;
constexpr UINT kLockedLineStyle = 145;

struct LineOnPage {
    LineOnPage(QPointF start, QPointF end, UINT style = kLineStyle)
    {
        line.m_nStyle = style;
        line.m_start = start;
        line.m_end = end;
        line.m_pageRect = CKD_RectW(0, 0, 400, 300);
        line.m_snapZone = line.m_pageRect;
        view.current.isLine = true;
    }

    CFakeTrackerView view;
    CQVXLineTracker line;
};

double DistanceToLine(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    return std::abs((p - a).x() * d.y() - (p - a).y() * d.x()) / std::hypot(d.x(), d.y());
}

double Length(const QPointF& a, const QPointF& b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); }

} // namespace

TEST(LineTracker, HitCodes)
{
    // Slope 0.75: a point 3.75 pixels above or below the line is 3 pixels from it.
    LineOnPage page({100, 100}, {200, 175});
    const CQVXLineTracker& t = page.line;
    struct Case {
        POINT point;
        int hit;
    };
    const Case cases[] = {
        {{143, 136}, CQVXLineTracker::hitLine},     // 3 pixels beside the line
        {{140, 135}, -1},                           // 4 pixels beside it
        {{150, 137}, CQVXLineTracker::hitLine},     // on it
        {{101, 101}, CQVXLineTracker::hitStart},
        {{199, 173}, CQVXLineTracker::hitEnd},
        {{93, 93}, CQVXLineTracker::hitStartRing},  // outside the line's bounds, in the ring
        {{206, 180}, CQVXLineTracker::hitEndRing},
        {{91, 91}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
    EXPECT_EQ(t.HitTestHandles(POINT{143, 136}), CQVXLineTracker::hitLine);
    EXPECT_EQ(t.GetHandleMask(), 3u);
    EXPECT_EQ(t.GetHandleSize(), 4);
    RECT square;
    t.GetHandleRect(CQVXLineTracker::hitEnd, &square);
    EXPECT_EQ(square, (RECT{197, 172, 203, 178}));
    t.GetHandleRect(CQVXLineTracker::hitEndRing, &square);
    EXPECT_EQ(square, (RECT{192, 167, 208, 183}));

    // A short line: the end point lies in the start's ring, and its own square wins.
    LineOnPage shortLine({100, 100}, {106, 100});
    EXPECT_EQ(shortLine.line.HitTest(POINT{106, 100}), CQVXLineTracker::hitEnd);
    EXPECT_EQ(shortLine.line.HitTest(POINT{100, 100}), CQVXLineTracker::hitStart);
    EXPECT_EQ(shortLine.line.HitTest(POINT{94, 95}), CQVXLineTracker::hitStartRing);

    // Locked: the line, no end squares and no rings.
    LineOnPage locked({100, 100}, {200, 175}, kLockedLineStyle);
    EXPECT_EQ(locked.line.HitTest(POINT{101, 101}), CQVXLineTracker::hitLine);
    EXPECT_EQ(locked.line.HitTest(POINT{93, 93}), -1);
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    locked.line.Draw(&painter);
    painter.end();
    EXPECT_EQ(image.pixel(200, 173), qRgb(255, 255, 255));  // where the end square would be
    image.fill(Qt::white);
    painter.begin(&image);
    page.line.Draw(&painter);
    painter.end();
    EXPECT_EQ(image.pixel(200, 173), qRgb(0, 0, 0));
}

TEST(LineTracker, ShiftKeepsTheDirection)
{
    LineOnPage page({100, 100}, {200, 150});
    CQVXLineTracker& t = page.line;
    ASSERT_TRUE(t.Track(&page.view, POINT{100, 100}, false));
    t.TrackStep(POINT{130, 140}, Qt::ShiftModifier);
    EXPECT_NEAR(DistanceToLine(t.m_start, {100, 100}, {200, 150}), 0.0, 1e-9);
    EXPECT_NEAR(t.m_start.x(), 140, 1e-9);  // the foot of the perpendicular
    EXPECT_NEAR(t.m_start.y(), 120, 1e-9);
    const QPointF kept = t.m_start;
    // Passing the end point is refused.
    t.TrackStep(POINT{260, 180}, Qt::ShiftModifier);
    EXPECT_EQ(t.m_start, kept);
    t.TrackStep(POINT{200, 150}, Qt::ShiftModifier);
    EXPECT_EQ(t.m_start, kept);
    EXPECT_TRUE(t.TrackAccept(POINT{200, 150}));
    EXPECT_EQ(t.m_end, QPointF(200, 150));
    // The property toolbar followed each accepted step.
    ASSERT_EQ(page.view.lineValues.size(), 1u);
    EXPECT_EQ(page.view.lineValues[0].first, kept);

    // The end point may not reach the start either.
    LineOnPage other({100, 100}, {200, 150});
    ASSERT_TRUE(other.line.Track(&other.view, POINT{200, 150}, false));
    other.line.TrackStep(POINT{90, 95}, Qt::ShiftModifier);
    EXPECT_EQ(other.line.m_end, QPointF(200, 150));
    EXPECT_FALSE(other.line.TrackAccept(POINT{90, 95}));
}

TEST(LineTracker, TurningKeepsLengthAndMidpoint)
{
    LineOnPage page({150, 100}, {250, 100});
    CQVXLineTracker& t = page.line;
    const QPointF mid(200, 100);
    const int frames = int(page.view.frames.size());
    ASSERT_TRUE(t.TrackHandle(CQVXLineTracker::hitEndRing, &page.view, POINT{250, 100}));
    // The mouse 40 degrees round from the end: with Shift the line turns by 30.
    const double a = 40 * 3.1415926535 / 180;
    const POINT mouse{LONG(std::lround(200 + 80 * std::cos(a))), LONG(std::lround(100 + 80 * std::sin(a)))};
    t.TrackStep(mouse, Qt::ShiftModifier);
    EXPECT_NEAR(Length(t.m_start, t.m_end), 100, 1e-9);
    EXPECT_NEAR(((t.m_start + t.m_end) / 2).x(), mid.x(), 1e-9);
    EXPECT_NEAR(((t.m_start + t.m_end) / 2).y(), mid.y(), 1e-9);
    EXPECT_NEAR(std::atan2(t.m_end.y() - mid.y(), t.m_end.x() - mid.x()) * 180 / 3.1415926535, 30, 1e-6);
    EXPECT_GT(int(page.view.frames.size()), frames);
    // Rings draw no smart guides.
    EXPECT_TRUE(page.view.smartGuides.empty());
    EXPECT_TRUE(t.TrackAccept(mouse));

    // Without Shift the line follows the mouse's angle exactly.
    LineOnPage free({150, 100}, {250, 100});
    free.line.RotateAbout({150, 100}, {250, 100}, QPointF(200, 0), false, CQVXLineTracker::hitStartRing);
    EXPECT_NEAR(free.line.m_start.x(), 200, 1e-6);
    EXPECT_NEAR(free.line.m_start.y(), 50, 1e-6);
    EXPECT_NEAR(free.line.m_end.y(), 150, 1e-6);
}

TEST(LineTracker, MovedLineStaysWithinReachOfThePage)
{
    // Far to the left: 5 pixels of its bounds stay on the page.
    LineOnPage page({100, 100}, {150, 100});
    CQVXLineTracker& t = page.line;
    ASSERT_TRUE(t.Track(&page.view, POINT{125, 100}, false));
    t.TrackStep(POINT{-900, 100}, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(std::max(t.m_start.x(), t.m_end.x()), 5);
    EXPECT_TRUE(t.TrackAccept(POINT{-900, 100}));

    // A slanted line beyond a page corner passes through the corner of the shrunk page.
    struct Case {
        QPointF start, end;
        QPointF corner;
    };
    const Case cases[] = {
        {{-200, 400}, {-100, 500}, {5, 295}},    // rising to the right, below left
        {{500, -200}, {600, -100}, {395, 5}},    // rising to the right, above right
        {{-200, -100}, {-100, -200}, {5, 5}},    // falling, above left
        {{500, 500}, {600, 400}, {395, 295}},    // falling, below right
    };
    for (const Case& c : cases) {
        LineOnPage slanted(c.start, c.end);
        slanted.line.KeepOnPage();
        EXPECT_NEAR(DistanceToLine(c.corner, slanted.line.m_start, slanted.line.m_end), 0.0, 1e-9)
            << c.corner.x() << "," << c.corner.y();
        EXPECT_NEAR(Length(slanted.line.m_start, slanted.line.m_end), Length(c.start, c.end), 1e-9);
    }
    // On the page nothing moves.
    LineOnPage inside({100, 100}, {200, 150});
    EXPECT_EQ(inside.line.KeepOnPage(), QPointF());
}

TEST(LineTracker, ResultAndCancel)
{
    // Pressed and released without a move: false, the points untouched.
    LineOnPage page({100.5, 100.25}, {200, 150});
    CQVXLineTracker& t = page.line;
    ASSERT_TRUE(t.Track(&page.view, POINT{150, 125}, false));
    EXPECT_FALSE(t.TrackAccept(POINT{150, 125}));
    EXPECT_EQ(t.m_start, QPointF(100.5, 100.25));

    // Moved away and back: both ends within 1e-5 of where they were.
    ASSERT_TRUE(t.Track(&page.view, POINT{150, 125}, false));
    t.TrackStep(POINT{170, 140}, Qt::NoModifier);
    EXPECT_EQ(t.m_start, QPointF(120.5, 115.25));
    t.TrackStep(POINT{150, 125}, Qt::NoModifier);
    EXPECT_FALSE(t.TrackAccept(POINT{150, 125}));

    // Escape puts the line back.
    ASSERT_TRUE(t.Track(&page.view, POINT{150, 125}, false));
    t.TrackStep(POINT{170, 140}, Qt::NoModifier);
    EXPECT_FALSE(t.TrackCancel());
    EXPECT_EQ(t.m_start, QPointF(100.5, 100.25));
    EXPECT_EQ(t.m_end, QPointF(200, 150));
    EXPECT_TRUE(page.view.frames.back().isNull());

    // An end point snaps to a guide line; with Alt it does not.
    t.m_absorbPoints = {{210, 0, 0}};
    ASSERT_TRUE(t.Track(&page.view, POINT{200, 150}, false));
    t.TrackStep(POINT{202, 160}, Qt::NoModifier);
    EXPECT_EQ(t.m_end, QPointF(210, 160));
    t.TrackStep(POINT{203, 161}, Qt::AltModifier);
    EXPECT_EQ(t.m_end, QPointF(203, 161));
    EXPECT_TRUE(t.TrackAccept(POINT{203, 161}));
}
