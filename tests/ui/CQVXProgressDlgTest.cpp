/*
 * Exercises the progress window: texts looked up by message number, showing without taking the
 * focus, and a bar that fills in proportion to its position. The tests call Create before show,
 * and run Pump or wait for a condition where a result depends on pending events.
 */
#include "foundation/ProgramMessages.h"
#include "ui/CQVXProgressDlg.h"

#include "support/FakeFoundationServices.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(CQVXProgressDlg, CaptionAndTextComeByMessageNumber)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgProgressReadingLayouts, "Loading layout boxes");
    messages.m_messages.insert(kMsgProgressWait, "Please wait...");

    CQVXProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    // Literal numbers stand here for the two constants inserted above, so renumbering either
    // constant makes the lookup miss and the test fail.
    dialog.SetCaptionById(22100);
    dialog.show();
    dialog.SetTextById(22109);
    EXPECT_EQ(dialog.windowTitle(), "Loading layout boxes");
    EXPECT_EQ(dialog.m_text->text(), "Please wait...");

    // A number the table lacks empties the texts; the window stays.
    dialog.SetCaptionById(1);
    dialog.SetTextById(2);
    EXPECT_EQ(dialog.windowTitle(), "");
    EXPECT_EQ(dialog.m_text->text(), "");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(CQVXProgressDlg, ShowingItLeavesTheFocusWhereItWas)
{
    QWidget frame;
    auto* layout = new QVBoxLayout(&frame);
    auto* edit = new QLineEdit(&frame);
    layout->addWidget(edit);
    frame.show();
    frame.activateWindow();
    edit->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == edit; }));

    CQVXProgressDlg dialog(&frame);
    dialog.Create();
    dialog.show();
    dialog.Pump();
    // Once the window is exposed, any activation its showing caused has arrived.
    ASSERT_TRUE(WaitUntil([&] { return dialog.windowHandle() && dialog.windowHandle()->isExposed(); }));
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &frame; }));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(dialog.isVisible());
}

// Sets the position, lets pending events run, then takes a picture of the bar alone. The position
// counts in the range the caller has set.
QImage GrabBar(CQVXProgressDlg& dialog, int position)
{
    dialog.m_progress->setValue(position);
    dialog.Pump();
    return dialog.m_progress->grab().toImage();
}

TEST(CQVXProgressDlg, HalfwayPositionFillsHalfTheBar)
{
    CQVXProgressDlg dialog;
    dialog.Create();
    dialog.m_progress->setRange(0, 1000);
    dialog.show();
    const QImage empty = GrabBar(dialog, 0);
    const QImage full = GrabBar(dialog, 1000);
    const QImage half = GrabBar(dialog, 500);
    ASSERT_EQ(half.size(), full.size());

    const int y = half.height() / 2;
    const int quarter = half.width() / 4;
    const int threeQuarters = half.width() * 3 / 4;
    // Guards the two checks below: if empty and full looked alike at this point, they would prove
    // nothing.
    ASSERT_NE(full.pixel(quarter, y), empty.pixel(quarter, y));
    // For a bar 200 pixels wide, x = 50 lies in the filled half and x = 150 beyond it.
    EXPECT_EQ(half.pixel(quarter, y), full.pixel(quarter, y));
    EXPECT_EQ(half.pixel(threeQuarters, y), empty.pixel(threeQuarters, y));
}

} // namespace
