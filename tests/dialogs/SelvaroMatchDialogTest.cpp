// The Selvaro page-match progress window: the worker's reports move the bar
// and end it, a worker that returns without its final report still ends it,
// and Escape and the close box never end it early.

#include "dialogs/CDialogProgressSelvaroMatch.h"

#include "foundation/ProgramMessages.h"
#include "ui/UiServices.h"

#include "support/FakeFoundationServices.h"
#include "support/TestWait.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using Job = std::shared_ptr<TQVXSelvaroMatchJob>;

// The fake message table is a member, so both texts stay available for as long as a test's dialogs
// live. The job test at the end builds no dialog and does without this fixture.
class SelvaroMatchDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        messages.m_messages.insert(kMsgSelvaroMatchingPages, QStringLiteral("Matching"));
        messages.m_messages.insert(kMsgSelvaroMatchingPhotosWithPages, QStringLiteral("Matching the photos"));
    }
    CFakeFoundationServices messages;
};

TEST_F(SelvaroMatchDialogTest, ReportsMoveTheBarAndEndTheWindow)
{
    // Kind 0 moves the bar on by 450, kind 1 ends the window with IDOK. For {0, 0, 1} the reports
    // carry 450, 900 and 900, so the bar stands at 900.
    const struct {
        const char* name;
        std::vector<WPARAM> kinds;
        int result;
    } cases[] = {
        {"finished", {0, 0, 1}, IDOK},
        {"returned without a final report", {0, 0}, IDCANCEL},
        {"unknown kinds are ignored", {0, 7, 3, 1}, IDOK},
        {"reports after the end change nothing", {1, 0}, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> shown{-1};
        // The worker reads this pointer through its reference capture, so it has to be set after
        // the dialog is built and before DoModal is called.
        CDialogProgressSelvaroMatch* self = nullptr;
        CDialogProgressSelvaroMatch dialog([&](Job job) {
            int position = 0;
            for (const WPARAM kind : c.kinds) {
                if (kind == 0)
                    position += 450;
                job->Post(kind, position);
            }
            // What the bar shows once every report was handled.
            QMetaObject::invokeMethod(self, [&] {
                shown = self->findChild<QProgressBar*>(QStringLiteral("bar"))->value();
            }, Qt::QueuedConnection);
        });
        self = &dialog;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(dialog.IsWorkerStarted());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Matching"));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(), QStringLiteral("Matching the photos"));
        // The bar took every position up to the final report, none after it.
        int expected = 0;
        // For {1, 0} the loop stops at once and expects 0, although the worker still posted 450
        // afterwards. In {0, 7, 3, 1} the kinds 7 and 3 add nothing, which leaves 450.
        for (const WPARAM kind : c.kinds) {
            if (kind == 1)
                break;
            expected += kind == 0 ? 450 : 0;
        }
        // The final report can end DoModal before the queued read has run, so the value is
        // awaited. -1 marks a read still to come.
        EXPECT_TRUE(WaitUntil([&] { return shown.load() >= 0; }));
        EXPECT_EQ(shown.load(), expected);
    }
}

TEST_F(SelvaroMatchDialogTest, EscapeAndTheCloseBoxDoNotEndTheMatch)
{
    std::atomic<bool> wentOn{false};
    std::atomic<bool> tried{false};
    CDialogProgressSelvaroMatch* self = nullptr;
    CDialogProgressSelvaroMatch dialog([&](Job job) {
        // Blocking holds the worker until the dialog's thread has made the attempts. It needs that
        // thread's event loop to be running and would deadlock if called from the same thread.
        QMetaObject::invokeMethod(self, [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(self, &escape);
            static_cast<QDialog*>(self)->reject();
            QCloseEvent close;
            QCoreApplication::sendEvent(self, &close);
            tried = true;
        }, Qt::BlockingQueuedConnection);
        // The window is still up while the worker goes on.
        QMetaObject::invokeMethod(self, [&] { EXPECT_TRUE(self->isVisible()); }, Qt::BlockingQueuedConnection);
        wentOn = true;
        job->Post(CDialogProgressSelvaroMatch::kMatchDone);
    });
    self = &dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(tried.load());
    EXPECT_TRUE(wentOn.load());
}

TEST_F(SelvaroMatchDialogTest, WithoutAWorkerNothingRuns)
{
    CDialogProgressSelvaroMatch dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.IsWorkerStarted());
}

TEST(SelvaroMatchJob, PostsNothingOnceTheDialogIsGone)
{
    auto job = std::make_shared<TQVXSelvaroMatchJob>();
    EXPECT_FALSE(job->Post(0, 1));
    {
        QObject receiver;
        // The test never clears this pointer itself. When receiver leaves the scope, the job has
        // to notice its destruction on its own, or the last Post would reach a dead object.
        job->dialog = &receiver;
        EXPECT_TRUE(job->Post(0, 1));
    }
    EXPECT_FALSE(job->Post(1));
}

} // namespace
