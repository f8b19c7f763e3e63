// Message boxes and dialogs opened while a stay-on-top window of the program
// (a progress window, the splash) is up: the modal window is the active one
// and the stay-on-top windows step down below it until it closes.

#include "ui/CModalWindowOrder.h"

#include "ui/CQVXProgressDlg.h"

#include "support/FakeFoundationServices.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

bool StaysOnTop(const QWidget& window)
{
    const bool widget = window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const bool native = window.windowHandle() && window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    EXPECT_EQ(widget, native) << "the widget and its native window disagree";
    return widget;
}

class CModalWindowOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qApp->installEventFilter(&order);
        frame.resize(600, 400);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return frame.isActiveWindow(); }));
        progress.Create();
        progress.show();
        ASSERT_TRUE(WaitUntil([&] { return progress.windowHandle() && progress.windowHandle()->isExposed(); }));
        ASSERT_TRUE(StaysOnTop(progress));
    }

    CFakeFoundationServices messages;
    CModalWindowOrder order;
    QWidget frame;
    CQVXProgressDlg progress{&frame};
};

TEST_F(CModalWindowOrderTest, AMessageBoxRunsAboveTheProgressWindowWhichStaysOnTopAgainAfter)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Editor"), QStringLiteral("Something failed."),
                    QMessageBox::Ok, &frame);
    bool seenAbove = false;
    QTimer::singleShot(0, &box, [&] {
        EXPECT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == &box && box.isActiveWindow(); }));
        seenAbove = !StaysOnTop(progress) && progress.isVisible();
        box.done(QMessageBox::Ok);
    });
    box.exec();
    EXPECT_TRUE(seenAbove);
    EXPECT_TRUE(StaysOnTop(progress));
    EXPECT_TRUE(progress.isVisible());
}

TEST_F(CModalWindowOrderTest, NestedModalsStepTheirOwnWindowsBackUp)
{
    QDialog outer(&frame);
    outer.open();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == &outer; }));
    EXPECT_FALSE(StaysOnTop(progress));

    // A job of the dialog shows its own progress window over it.
    CQVXProgressDlg job(&outer);
    job.Create();
    job.show();
    EXPECT_TRUE(StaysOnTop(job));

    QDialog inner(&outer);
    inner.open();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == &inner; }));
    EXPECT_FALSE(StaysOnTop(job));
    inner.accept();
    EXPECT_TRUE(StaysOnTop(job)) << "the job's window is above its dialog again";
    EXPECT_FALSE(StaysOnTop(progress)) << "the outer dialog is still up";

    job.hide();
    outer.accept();
    EXPECT_TRUE(StaysOnTop(progress));
}

// A message box asked over the frame while a window of work (modal for the
// frame, such as the organizer) covers it stands over the window of work,
// and over the one that waits for it in turn; the window of work itself
// stays the frame's.
TEST_F(CModalWindowOrderTest, AQuestionOverAWindowThatWaitsStandsOverTheWindowOfWorkInFront)
{
    QWidget work;
    work.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    work.setWindowModality(Qt::WindowModal);
    work.winId();
    work.windowHandle()->setTransientParent(frame.windowHandle());
    work.show();
    ASSERT_TRUE(WaitUntil([&] { return work.isVisible(); }));
    EXPECT_EQ(work.windowHandle()->transientParent(), frame.windowHandle());

    QWidget inner;
    inner.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    inner.setWindowModality(Qt::WindowModal);
    inner.winId();
    inner.windowHandle()->setTransientParent(work.windowHandle());

    for (const bool withInner : {false, true}) {
        if (withInner) {
            inner.show();
            ASSERT_TRUE(WaitUntil([&] { return inner.isVisible(); }));
        }
        QMessageBox box(QMessageBox::Question, QStringLiteral("Editor"), QStringLiteral("Save it?"),
                        QMessageBox::Yes | QMessageBox::No, &frame);
        const QWindow* over = nullptr;
        QTimer::singleShot(0, &box, [&] {
            EXPECT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == &box; }));
            over = box.windowHandle()->transientParent();
            box.done(QMessageBox::No);
        });
        box.exec();
        EXPECT_EQ(over, withInner ? inner.windowHandle() : work.windowHandle()) << withInner;
    }
    EXPECT_EQ(inner.windowHandle()->transientParent(), work.windowHandle());
}

TEST_F(CModalWindowOrderTest, ModelessWindowsAndAModalDeletedUnseenLeaveNothingBehind)
{
    QDialog modeless(&frame);
    modeless.show();
    EXPECT_TRUE(StaysOnTop(progress));
    modeless.hide();

    auto* gone = new QDialog(&frame);
    gone->open();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == gone; }));
    EXPECT_FALSE(StaysOnTop(progress));
    delete gone;
    EXPECT_TRUE(StaysOnTop(progress));
}

} // namespace
