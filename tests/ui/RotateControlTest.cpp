/*
 * Plays mouse drags and key presses on a rotation dial and checks the angle it keeps and the
 * notices its parent receives. A drag runs from OnClicked through OnDragMove to an end by key,
 * EndDrag or lost capture. The angle changes during the drag, while the parent hears of it only at
 * the end.
 */
#include "ui/MessageRecorder.h"
#include "ui/CRotateControl.h"
#include "ui/ControlIds.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

TEST(RotateControlTest, AnglesAreKeptInHalfOpenRange)
{
    struct Case {
        double set, stored;
    };
    // Whole turns are added or removed until the angle is at least -180 and below 180: 725 - 720 =
    // 5 and -181 + 360 = 179. The upper end is excluded, so 180 is stored as -180.
    const Case cases[] = {{180, -180}, {-540, -180}, {725, 5}, {-180, -180}, {179.5, 179.5}, {-181, 179}, {0, 0}};
    CRotateControl control;
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(control.SetAngle(c.set), c.stored) << c.set;
        EXPECT_DOUBLE_EQ(control.GetAngle(), c.stored) << c.set;
    }
}

TEST(RotateControlTest, QuarterTurnClockwiseLowersTheAngleByNinety)
{
    CMessageRecorder parent;
    auto* control = new CRotateControl(&parent);
    control->resize(41, 41);
    // Starting from 30 shows that a drag turns the angle by the movement since the press and does
    // not jump to the cursor's direction: 30 - 90 = -60 below the centre, 30 + 90 = 120 above it.
    control->SetAngle(30);
    control->OnClicked(POINT{40, 20}); // right of the centre (20, 20)
    control->OnDragMove(POINT{20, 40}); // below it: clockwise on screen
    EXPECT_NEAR(control->GetAngle(), -60, 1e-6);
    control->OnDragMove(POINT{40, 20});
    EXPECT_NEAR(control->GetAngle(), 30, 1e-6);
    control->OnDragMove(POINT{20, 0}); // above: counter-clockwise
    EXPECT_NEAR(control->GetAngle(), 120, 1e-6);
    EXPECT_TRUE(parent.Of(WM_NOTIFY).empty()); // nothing until the drag ends
}

TEST(RotateControlTest, KeysOtherThanEscapeEndTheDragWithOneNotice)
{
    CMessageRecorder parent;
    auto* control = new CRotateControl(&parent);
    SetDlgCtrlID(control, 1401);
    control->resize(41, 41);

    control->OnClicked(POINT{40, 20});
    control->OnDragMove(POINT{20, 40});
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &escape);
    EXPECT_TRUE(escape.isAccepted()); // the dialog does not see it either
    EXPECT_TRUE(control->IsDragging());
    EXPECT_TRUE(parent.Of(WM_NOTIFY).empty());

    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &other);
    EXPECT_FALSE(control->IsDragging());
    auto notices = parent.Of(WM_NOTIFY);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].notifyCode, QVXN_ANGLECHANGED);
    EXPECT_EQ(notices[0].wParam, 1401u);
    EXPECT_EQ(notices[0].notifyFrom, control);
    EXPECT_NEAR(control->GetAngle(), -90, 1e-6);

    // An unchanged drag still notifies, once; a lost grab ends one too.
    control->OnClicked(POINT{40, 20});
    control->EndDrag();
    control->EndDrag();
    control->OnClicked(POINT{40, 20});
    control->OnCaptureLost();
    // Three notices in all: one from the key, one from the first EndDrag, one from the lost
    // capture. The second EndDrag finds no drag running and adds none.
    EXPECT_EQ(parent.Of(WM_NOTIFY).size(), 3u);
    EXPECT_NEAR(control->GetAngle(), -90, 1e-6);
}
