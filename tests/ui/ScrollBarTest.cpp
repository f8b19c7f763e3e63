/*
 * Checks a custom scroll bar that draws and steps for a bound Qt scroll area. ComputeScrollThumb
 * turns range, page and position into a thumb rectangle, and the bar hit-tests the mouse against
 * it to choose between stepping, paging and dragging. The value itself stays in the area's own
 * QScrollBar, so the tests read results there. Mouse and timer handlers are called directly, which
 * makes each repeat a single, countable step.
 */
#include "platform/Geometry.h"
#include "ui/CScrollBarBase.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

TEST(ScrollThumbTest, GeometryTable)
{
    const RECT first{0, 0, 13, 16};
    const RECT second{0, 116, 13, 132}; // track of 100
    const SCROLLINFO empty{SIF_ALL, 0, 0, 0, 0, 0};
    // Range 0 to 99 makes 100 units on a track of 100 pixels. Page 50 gives a thumb 50 pixels long
    // and position 25 moves it 25 down from the arrow's end at 16, hence 41 to 91.
    const SCROLLINFO half{SIF_ALL, 0, 99, 50, 25, 25};
    // A minimum other than zero: 10 to 209 is 200 units, so page 20 becomes 10 pixels. The
    // position counts from the minimum, 110 - 10 = 100 units or 50 pixels, hence 66 to 76.
    const SCROLLINFO offset{SIF_ALL, 10, 209, 20, 110, 110};
    const SCROLLINFO noPageMask{SIF_RANGE | SIF_POS, 0, 99, 0, 10, 10};
    // The maximum lies one below the minimum, so the range holds no units. The thumb then fills
    // the track, since there is nothing to divide by.
    const SCROLLINFO noRange{SIF_ALL, 0, -1, 10, 0, 0};
    struct Case {
        const SCROLLINFO* info;
        RECT thumb;
    };
    const Case cases[] = {
        {nullptr, {0, 16, 13, 116}},     // no state: the whole track
        {&empty, {0, 16, 13, 116}},      // page 0: the whole track
        {&half, {0, 41, 13, 91}},
        {&offset, {0, 66, 13, 76}},
        {&noPageMask, {0, 26, 13, 26}},  // page 0 counts only with its mask bit
        {&noRange, {0, 16, 13, 116}},    // n = 0
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ComputeScrollThumb(CScrollBarBase::KIND_VERTICAL, first, second, cases[i].info), cases[i].thumb)
            << i;
    EXPECT_EQ(ComputeScrollThumb(CScrollBarBase::KIND_HORIZONTAL, RECT{0, 0, 16, 13}, RECT{116, 0, 132, 13}, &half),
              (RECT{41, 0, 91, 13}));
}

namespace {

// A vertical bar of 132 pixels (a track of 100) bound to a scroll area of 0-900, page 100.
struct BoundBar {
    BoundBar()
    {
        area.verticalScrollBar()->setRange(0, 900);
        area.verticalScrollBar()->setPageStep(100);
        area.verticalScrollBar()->setSingleStep(10);
        bar.m_nKind = CScrollBarBase::KIND_VERTICAL;
        bar.m_pBound = &area;
        bar.Create(&parent);
        bar.resize(13, 132);
        // The thumb is computed from the bar's size and the area's values, so this comes after
        // both are set.
        bar.UpdateThumb();
    }
    int Value() const { return area.verticalScrollBar()->value(); }

    // Members are destroyed in reverse order: the bar goes first, while the area it points to and
    // the parent given to Create still exist.
    QWidget parent;
    QAbstractScrollArea area;
    CScrollBarBase bar;
};

} // namespace

TEST(ScrollBarTest, ThumbFollowsTheBoundAreaAndHitTestNamesTheParts)
{
    BoundBar b;
    EXPECT_EQ(b.bar.ThumbRect(), (RECT{0, 16, 13, 26})); // max 999, page 100 of 1000
    b.area.verticalScrollBar()->setValue(450);
    b.bar.UpdateThumb();
    EXPECT_EQ(b.bar.ThumbRect(), (RECT{0, 61, 13, 71}));
    struct Case {
        POINT at;
        int part;
    };
    // Parts are 0 and 1 for the arrows, 2 for the thumb, 3 and 4 for the track before and after
    // it. The thumb runs from 61 to 71 with its end excluded, so y 61 is thumb and y 71 is already
    // track.
    const Case cases[] = {{{5, 3}, 0}, {{5, 120}, 1}, {{5, 65}, 2}, {{5, 20}, 3}, {{5, 61}, 2}, {{5, 71}, 4},
                          {{5, 100}, 4}, {{20, 61}, 3}, {{20, 65}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(b.bar.HitTest(c.at), c.part) << c.at.x << "," << c.at.y;
}

TEST(ScrollBarTest, HeldTrackRepeatsOnlyWhileTheCursorStaysOnIt)
{
    BoundBar b;
    // Lies just above the lower arrow, which starts at 116. The thumb stays above this point for
    // all values reached here (at 400 it covers 56 to 66), so the repeat never stops by the thumb
    // arriving under the cursor.
    const POINT track{5, 110};
    b.bar.OnLButtonDown(track);
    EXPECT_EQ(b.Value(), 100);
    EXPECT_EQ(b.bar.PressedPart(), CScrollBarBase::PART_TRACK_AFTER);
    EXPECT_TRUE(b.bar.IsRepeatTimerActive());
    // The press itself pages once, then a longer wait of 500 precedes the first repeat. That first
    // tick shortens the interval to 100.
    EXPECT_EQ(b.bar.RepeatInterval(), 500);

    b.bar.OnTimer(CScrollBarBase::TIMER_REPEAT);
    EXPECT_EQ(b.Value(), 200);
    EXPECT_EQ(b.bar.RepeatInterval(), 100);
    b.bar.OnTimer(CScrollBarBase::TIMER_REPEAT);
    EXPECT_EQ(b.Value(), 300);
    EXPECT_EQ(b.bar.RepeatCount(), 2);

    b.bar.OnMouseMove(POINT{5, 3}); // onto the arrow: the repeat pauses
    b.bar.OnTimer(CScrollBarBase::TIMER_REPEAT);
    EXPECT_EQ(b.Value(), 300);
    // The timer keeps running through the pause, which is why moving back to the track resumes
    // paging without a new press.
    EXPECT_TRUE(b.bar.IsRepeatTimerActive());

    b.bar.OnMouseMove(track);
    b.bar.OnTimer(CScrollBarBase::TIMER_REPEAT);
    EXPECT_EQ(b.Value(), 400);

    b.bar.OnLButtonUp();
    EXPECT_FALSE(b.bar.IsRepeatTimerActive());
    EXPECT_EQ(b.bar.PressedPart(), CScrollBarBase::PART_NONE);
    EXPECT_EQ(b.bar.RepeatCount(), 0);

    // Arrows step by lines and repeat likewise.
    b.bar.OnLButtonDown(POINT{5, 3});
    EXPECT_EQ(b.Value(), 390);
    b.bar.OnLButtonUp();
}

TEST(ScrollBarTest, ThumbDragClampsAndSendsThumbTrack)
{
    BoundBar b;
    std::vector<int> actions;
    QObject::connect(b.area.verticalScrollBar(), &QAbstractSlider::actionTriggered,
                     [&](int action) { actions.push_back(action); });
    b.bar.OnLButtonDown(POINT{5, 20});
    EXPECT_EQ(b.bar.PressedPart(), CScrollBarBase::PART_THUMB);
    EXPECT_FALSE(b.bar.IsRepeatTimerActive());
    b.bar.OnMouseMove(POINT{5, 30}); // 10 pixels x 10 units
    EXPECT_EQ(b.Value(), 100);
    // Far beyond the track the value stops at 900, the last position that still shows a full page,
    // and not at the 999 that the thumb computation uses as maximum.
    b.bar.OnMouseMove(POINT{5, 500});
    EXPECT_EQ(b.Value(), 900);
    b.bar.OnMouseMove(POINT{5, -300});
    EXPECT_EQ(b.Value(), 0);
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back(), QAbstractSlider::SliderMove);
    b.bar.OnLButtonUp();

    // Positions beyond 16 bits arrive whole.
    b.area.verticalScrollBar()->setRange(0, 200000);
    // Range and page make 250000 units on 100 pixels, or 2500 a pixel. The drag from 20 to 90
    // therefore moves by about 175000, more than a 16-bit position could carry.
    b.area.verticalScrollBar()->setPageStep(50000);
    b.area.verticalScrollBar()->setValue(0);
    // The thumb is now 20 pixels long, from 16 to 36. It is brought up to date before the press,
    // because the press at y 20 has to land on it.
    b.bar.UpdateThumb();
    b.bar.OnLButtonDown(POINT{5, 20});
    ASSERT_EQ(b.bar.PressedPart(), CScrollBarBase::PART_THUMB);
    b.bar.OnMouseMove(POINT{5, 90});
    EXPECT_GT(b.Value(), 65535);
    b.bar.OnMouseMove(POINT{5, 400});
    EXPECT_EQ(b.Value(), 200000);
    b.bar.OnLButtonUp();
}

TEST(ScrollBarTest, EmptyRangeThumbFillsTheTrackAndDoesNotDrag)
{
    BoundBar b;
    b.area.verticalScrollBar()->setPageStep(0);
    b.area.verticalScrollBar()->setRange(0, 0);
    b.bar.UpdateThumb();
    EXPECT_EQ(b.bar.ThumbRect(), (RECT{0, 16, 13, 116}));
    b.bar.OnLButtonDown(POINT{5, 50});
    b.bar.OnMouseMove(POINT{5, 90});
    EXPECT_EQ(b.Value(), 0);
    b.bar.OnLButtonUp();
}

TEST(ScrollBarTest, BoundEditReportsLines)
{
    QPlainTextEdit edit;
    edit.resize(200, 100);
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << QStringLiteral("line %1").arg(i);
    edit.setPlainText(lines.join(QLatin1Char('\n')));
    edit.show();
    CScrollBarBase bar;
    bar.m_nKind = CScrollBarBase::KIND_VERTICAL;
    bar.m_pBound = &edit;
    SCROLLINFO info;
    ASSERT_TRUE(bar.ReadScrollInfo(&info));
    // The range of a text edit is in lines, not pixels. The page is the number of whole lines that
    // fit in the viewport; the integer division below drops a partly visible last line.
    EXPECT_EQ(info.nMax, 50);
    EXPECT_EQ(info.nPos, 0);
    EXPECT_EQ(int(info.nPage), edit.viewport()->height() / edit.fontMetrics().height());
}

TEST(ScrollBarTest, BitmapsAreCopiedBelowThreeHundredPixelsAndStretchedFromThere)
{
    // Each row's red value tells its source row, apart from the wrap at 256. Row 150 of a copied
    // bitmap therefore reads 150.
    QImage gradient(13, 300, QImage::Format_ARGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 13; ++x)
            gradient.setPixel(x, y, qRgb(y % 256, 0, 0));
    for (int length : {200, 299, 300, 400}) {
        QImage canvas(13, length, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            // The inner scope ends the painter before the canvas is read.
            QPainter painter(&canvas);
            DrawScrollBarBitmap(painter, gradient, RECT{0, 0, 13, length}, true);
        }
        const int row = 150;
        // From 300 pixels on, row 150 must show red 0, which only source rows 0 and 256 have.
        // Neither a copy nor an even stretch of the whole picture passes: at length 400 an even
        // stretch would show about row 112.
        const int expected = length < 300 ? 150 : 0;
        EXPECT_EQ(qRed(canvas.pixel(6, row)), expected) << length;
    }
    QImage canvas(320, 13, QImage::Format_ARGB32);
    {
        QPainter painter(&canvas);
        // The transform swaps x and y, which turns the gradient into a 300 by 13 picture whose red
        // grows to the right. The horizontal case then follows the same rule at 320 pixels.
        DrawScrollBarBitmap(painter, gradient.transformed(QTransform(0, 1, 1, 0, 0, 0)), RECT{0, 0, 320, 13}, false);
    }
    EXPECT_EQ(qRed(canvas.pixel(200, 6)), 0);
}
