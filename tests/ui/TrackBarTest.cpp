/*
 * Drives one CTrackBarBase through its mouse and timer handlers and checks its position, its
 * repeat timer and the change notices its parent records. The range is set before the position,
 * because a position is clamped to the current range. The tests that press the bar then call
 * OnLButtonDown, OnTimer or OnMouseMove, and OnLButtonUp by hand, so one OnTimer call stands for
 * one tick and no real time has to pass. Notices pile up in the parent during a test, so later
 * checks count from the earlier ones.
 */
#include "ui/MessageRecorder.h"
#include "platform/Geometry.h"
#include "ui/CTrackBarBase.h"
#include "ui/ControlIds.h"

#include <gtest/gtest.h>

namespace {

// A track bar with buttons (channel 20-145, thumb 11 wide) in a recording parent.
struct TrackFixture {
    explicit TrackFixture(bool buttons = true)
    {
        bar = new CTrackBarBase(&parent);
        // The button flag, control id and size are in place before PreSubclassWindow runs. The id
        // 1502 comes back as the wParam of a notice.
        bar->m_bButtons = buttons;
        SetDlgCtrlID(bar, 1502);
        bar->resize(200, 18);
        bar->PreSubclassWindow();
    }
    std::vector<TRecordedMessage> Notices() const { return parent.Of(WM_QVX_TRACKBARCHANGED); }

    CMessageRecorder parent;
    CTrackBarBase* bar;
};

} // namespace

TEST(TrackBarTest, ThumbOffsetIsHalfItsWidthRoundedTowardsZero)
{
    // Half of 11 is 5 and half of 8 is 4, so at the minimum the thumb starts that far left of the
    // channel. At the maximum the same offset is taken from a point 2 pixels short of the
    // channel's right end.
    for (bool buttons : {false, true}) {
        TrackFixture f(buttons);
        f.bar->SetRange(0, 100);
        f.bar->SetPos(0);
        const RECT thumb = f.bar->ThumbRect();
        EXPECT_EQ(thumb.left - f.bar->ChannelRect().left, buttons ? -5 : -4);
        EXPECT_EQ(RectWidth(thumb), buttons ? 11 : 8);
        f.bar->SetPos(100);
        EXPECT_EQ(f.bar->ThumbRect().left, f.bar->ChannelRect().left + RectWidth(f.bar->ChannelRect()) - 2 +
                                               (buttons ? -5 : -4));
    }
}

TEST(TrackBarTest, EmptyRangeGivesZeros)
{
    TrackFixture f;
    f.bar->SetRange(0, 50);
    f.bar->SetPos(30);
    // A range whose ends meet becomes 0..0 and pulls the old position 30 to 0 as well, rather than
    // keeping 5.
    f.bar->SetRange(5, 5);
    EXPECT_EQ(f.bar->GetRangeMin(), 0);
    EXPECT_EQ(f.bar->GetRangeMax(), 0);
    EXPECT_EQ(f.bar->GetPos(), 0);
    f.bar->SetRange(10, 40);
    f.bar->SetPos(99);
    EXPECT_EQ(f.bar->GetPos(), 40);
    EXPECT_TRUE(f.Notices().empty()); // setting never notifies
}

TEST(TrackBarTest, ChannelClickStepsAFifthAndHoldingStepsTenPerTick)
{
    TrackFixture f;
    f.bar->SetRange(15, 200);
    f.bar->SetPos(15);
    // A fifth of 200 - 15 is 37, so the press moves from 15 to 52.
    EXPECT_EQ(f.bar->PageStep(), 37);
    const POINT right{140, 8};
    ASSERT_EQ(f.bar->HitTest(right), CTrackBarBase::PART_CHANNEL_RIGHT);
    f.bar->OnLButtonDown(right);
    EXPECT_EQ(f.bar->GetPos(), 52);
    EXPECT_TRUE(f.bar->IsRepeatTimerActive());
    EXPECT_EQ(f.bar->RepeatInterval(), 1000);
    ASSERT_EQ(f.Notices().size(), 1u);
    EXPECT_EQ(f.Notices()[0].wParam, 1502u);
    EXPECT_EQ(f.Notices()[0].track.nPos, 52);
    EXPECT_EQ(f.Notices()[0].track.nPressed, CTrackBarBase::PART_CHANNEL_RIGHT);

    f.bar->OnTimer(CTrackBarBase::TIMER_REPEAT);
    EXPECT_EQ(f.bar->GetPos(), 62);
    EXPECT_EQ(f.bar->RepeatInterval(), 100);
    f.bar->OnTimer(CTrackBarBase::TIMER_REPEAT);
    EXPECT_EQ(f.bar->GetPos(), 72);
    EXPECT_EQ(f.Notices().back().track.nRepeat, 2);

    f.bar->OnLButtonUp();
    EXPECT_FALSE(f.bar->IsRepeatTimerActive());
    EXPECT_EQ(f.bar->PressedPart(), CTrackBarBase::PART_NONE);

    // Left of the thumb steps back by the same fifth.
    f.bar->SetPos(200);
    const size_t before = f.Notices().size();
    f.bar->OnLButtonDown(POINT{22, 8});
    EXPECT_EQ(f.bar->GetPos(), 163);
    f.bar->OnLButtonUp();
    EXPECT_EQ(f.Notices().size(), before + 1);
}

TEST(TrackBarTest, MinusAtTheMinimumNotifiesEveryTick)
{
    TrackFixture f;
    f.bar->SetRange(0, 100);
    f.bar->SetPos(0);
    const POINT minus{8, 8};
    f.bar->OnLButtonDown(minus);
    EXPECT_TRUE(f.Notices().empty()); // the press changed nothing
    EXPECT_TRUE(f.bar->IsRepeatTimerActive());
    // While minus is held each tick notifies although the position stays 0, unlike the press,
    // which reported nothing.
    for (int tick = 1; tick <= 3; ++tick) {
        f.bar->OnTimer(CTrackBarBase::TIMER_REPEAT);
        ASSERT_EQ(f.Notices().size(), size_t(tick));
        EXPECT_EQ(f.Notices().back().track.nPos, 0);
    }
    f.bar->OnLButtonUp();

    // Plus steps by one, by ten from the tenth tick on.
    f.bar->OnLButtonDown(POINT{155, 8});
    EXPECT_EQ(f.bar->GetPos(), 1);
    for (int tick = 1; tick <= 10; ++tick)
        f.bar->OnTimer(CTrackBarBase::TIMER_REPEAT);
    EXPECT_EQ(f.bar->GetPos(), 1 + 9 + 10); // the tenth tick is the first of ten
    f.bar->OnMouseMove(POINT{100, 60}); // off the button: the count starts again
    f.bar->OnTimer(CTrackBarBase::TIMER_REPEAT);
    EXPECT_EQ(f.bar->RepeatCount(), 0);
    EXPECT_EQ(f.bar->GetPos(), 20);
    f.bar->OnLButtonUp();
}

TEST(TrackBarTest, DragFollowsTheCursorAndSnapsBackFarOff)
{
    TrackFixture f;
    f.bar->SetRange(0, 114); // channel 125 less thumb 11: one position per pixel
    f.bar->SetPos(50);
    const RECT thumb = f.bar->ThumbRect();
    const POINT press{thumb.left + 5, 8};
    f.bar->OnLButtonDown(press);
    EXPECT_TRUE(f.bar->IsDragging());
    // At 32 pixels below the press the drag still counts, 50 + 20 = 70. At 33 the position returns
    // to the 50 it had at the press. The drag itself goes on, so coming back level resumes it,
    // clamped to 114.
    f.bar->OnMouseMove(POINT{press.x + 20, 8 + 32});
    EXPECT_EQ(f.bar->GetPos(), 70);
    f.bar->OnMouseMove(POINT{press.x + 30, 8 + 33});
    EXPECT_EQ(f.bar->GetPos(), 50);
    f.bar->OnMouseMove(POINT{press.x + 500, 8});
    EXPECT_EQ(f.bar->GetPos(), 114);
    const auto notices = f.Notices();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[1].track.nPos, 50);
    f.bar->OnLButtonUp();
    EXPECT_FALSE(f.bar->IsDragging());
    f.bar->OnMouseMove(POINT{press.x, 8});
    EXPECT_EQ(f.bar->GetPos(), 114);
}
