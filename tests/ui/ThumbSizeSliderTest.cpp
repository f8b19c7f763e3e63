/*
 * Checks the popup slider from three sides: the position and range it opens with in each mode, the
 * messages that reach its owner while it is used and closed, and where it is put beside a button.
 * The owner is a CMessageRecorder, whose list keeps messages in the order they arrive, so count,
 * order and content can be checked. Placement is static and works from two rectangles and a mode,
 * without a popup.
 */
#include "ui/CDialogThumbSizeSlider.h"

#include "platform/AppMessageNumbers.h"
#include "ui/CTrackBarBase.h"

#include "MessageRecorder.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

#include <QApplication>

TEST(ThumbSizeSliderTest, OpensAtTheValueOrTheBottomOfTheModesRange)
{
    CMessageRecorder owner;
    // A value outside the range falls back to the minimum, not to the nearer end: with
    // MODE_THUMBSIZE 250 shows 15 rather than 200, and with MODE_ZOOM 90 shows 3 rather than 80.
    const struct {
        int mode;
        int value;
        int shown;
        int min;
        int max;
    } cases[] = {
        {CDialogThumbSizeSlider::MODE_THUMBSIZE, 10, 15, 15, 200},
        {CDialogThumbSizeSlider::MODE_THUMBSIZE, 120, 120, 15, 200},
        {CDialogThumbSizeSlider::MODE_THUMBSIZE, 250, 15, 15, 200},
        {CDialogThumbSizeSlider::MODE_ZOOM, 90, 3, 3, 80},
        {CDialogThumbSizeSlider::MODE_ZOOM, 30, 30, 3, 80},
        {CDialogThumbSizeSlider::MODE_ZOOM, 2, 3, 3, 80},
    };
    for (const auto& c : cases) {
        CDialogThumbSizeSlider popup(&owner, c.value, c.mode);
        ASSERT_TRUE(popup.OnInitDialog());
        EXPECT_EQ(popup.Slider()->GetPos(), c.shown) << c.mode << " " << c.value;
        EXPECT_EQ(popup.Slider()->GetRangeMin(), c.min);
        EXPECT_EQ(popup.Slider()->GetRangeMax(), c.max);
        EXPECT_EQ(popup.size(), QSize(96, 24));
    }
}

TEST(ThumbSizeSliderTest, SliderMovesReachTheOwnerAndLosingActivationClosesIt)
{
    CMessageRecorder owner;
    CDialogThumbSizeSlider popup(&owner, 20, CDialogThumbSizeSlider::MODE_ZOOM);
    popup.OnInitDialog();
    popup.show();
    TQVXTrackBarNotify notify{40, -1, 0};
    SendAppMessage(&popup, WM_QVX_TRACKBARMOVED, CDialogThumbSizeSlider::kSliderId, reinterpret_cast<LPARAM>(&notify));
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0].message, WM_QVX_DOCZOOMSLIDER);
    EXPECT_EQ(owner.messages[0].wParam, WPARAM(40));

    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&popup, &deactivate);
    // The close notice may arrive after sendEvent has returned, hence the wait.
    ASSERT_TRUE(WaitUntil([&] {
        return owner.messages.size() == 2 && owner.messages[1].message == WM_QVX_SLIDERCLOSED;
    }));
    EXPECT_FALSE(popup.isVisible());
}

TEST(ThumbSizeSliderTest, PlacementKeepsThePopupOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    // With MODE_ZOOM the popup starts 34 left of the button and 21 above its top, so 900 gives
    // 866. A button at 10 would give -24 and is held at 0; one at 1890 would give 1856 and is held
    // at 1920 - 96 = 1824.
    const struct {
        QRect button;
        int mode;
        QPoint at;
    } cases[] = {
        {QRect(10, 1000, 24, 16), CDialogThumbSizeSlider::MODE_ZOOM, QPoint(0, 979)},       // left edge
        {QRect(1890, 1000, 24, 16), CDialogThumbSizeSlider::MODE_ZOOM, QPoint(1824, 979)},  // right edge
        {QRect(900, 1000, 24, 16), CDialogThumbSizeSlider::MODE_ZOOM, QPoint(866, 979)},    // between
        {QRect(900, 100, 24, 16), CDialogThumbSizeSlider::MODE_THUMBSIZE, QPoint(872, 123)}, // a pane's button
        {QRect(1900, 100, 16, 16), CDialogThumbSizeSlider::MODE_THUMBSIZE, QPoint(1824, 123)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDialogThumbSizeSlider::Placement(c.button, screen, c.mode), QRect(c.at, QSize(96, 24)))
            << c.button.x();
    // A second screen to the right: its own left edge counts.
    EXPECT_EQ(CDialogThumbSizeSlider::Placement(QRect(1930, 1000, 24, 16), QRect(1920, 0, 1920, 1080),
                                                CDialogThumbSizeSlider::MODE_ZOOM)
                  .topLeft(),
              QPoint(1920, 979));
}
