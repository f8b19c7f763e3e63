/*
 * Runs the modal output window against a scripted worker and fakes for the message boxes, the
 * frame and the order service. In the window tests a lambda given to SetWorker runs on a thread
 * other than the dialog's while DoModal blocks the test; it posts WM_QVX_OUTPUTPROGRESS reports
 * and queues button presses back to the dialog. In a report wParam 0 moves the bar, 1 means done,
 * 2 failed and 3 cancelled. OrderPageTest extends the same fixture and presses the order page
 * button after a done report, then checks what the service opened. The order link query is tested
 * without a window.
 */
#include "dialogs/project/CDialogProgressPdf.h"

#include "foundation/ProgramMessages.h"
#include "project/CProject.h"
#include "project/PdfOutputThread.h"

#include "support/FakeOrderPageService.h"
#include "support/FakeOutputDialogFrame.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

namespace {

class PdfProgressDialogTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // book.
        ASSERT_TRUE(CreateBook());
        // Each text spells its own number, so a status of "m16005" proves that message 16005 was
        // looked up.
        for (int number : {15501, 15507, 16005, 16006, 16014})
            messages.m_messages.insert(number, QStringLiteral("m%1").arg(number));
        messages.m_messages.insert(kMsgSignInFailed, QStringLiteral("Sign-in failed"));
        messages.m_messages.insert(kMsgNoReply, QStringLiteral("No reply"));
        messages.m_messages.insert(kMsgConnectionFailed, QStringLiteral("Failed"));
        messages.m_messages.insert(kMsgErrorCode, QStringLiteral("Code"));
    }

    // The book's order PDF job (or its plain one).
    TPdfOutputJob Job(bool plain) const
    {
        // The job gets a plain pointer; the fixture keeps the book, which has to outlive the
        // window running the job.
        TPdfOutputJob job;
        job.project = project.get();
        job.plain = plain ? 1 : 0;
        return job;
    }

    CFakeUiServices ui;
    CFakeOutputDialogFrame frame;
    CFakeOrderPageService service;
};

// Snapshot of the window's widgets. It is filled on the dialog's thread and compared after DoModal
// has returned.
struct SState {
    QString status;
    bool orderVisible = false;
    bool orderEnabled = false;
    bool okEnabled = false;
    bool stopEnabled = false;
};

// Finds the widgets by object name and must run on the dialog's thread, as widgets may not be
// touched from the worker. A renamed widget would give a null pointer here, not a failed
// expectation.
SState ReadState(CDialogProgressPdf& dialog)
{
    SState state;
    state.status = dialog.findChild<QLabel*>(QStringLiteral("status"))->text();
    auto* order = dialog.findChild<QPushButton*>(QStringLiteral("orderPage"));
    // isHidden tells whether the button itself was hidden; isVisible would also be false while a
    // parent is not shown.
    state.orderVisible = !order->isHidden();
    state.orderEnabled = order->isEnabled();
    state.okEnabled = dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled();
    state.stopEnabled = dialog.findChild<QPushButton*>(QStringLiteral("stop"))->isEnabled();
    return state;
}

TEST_F(PdfProgressDialogTest, ReportsGiveTextsButtonsBoxesAndResult)
{
    const struct {
        const char* name;
        bool jpeg;
        bool plain;
        WPARAM kind;
        int result;
        // Null where the window closes on the report itself, which leaves no finished state to
        // read.
        const char* status; // after the final report
        std::vector<int> boxes;
    } cases[] = {
        {"order PDF done", false, false, 1, IDOK, "m16005", {}},
        {"plain PDF done", false, true, 1, IDOK, "m16006", {}},
        {"JPEG done", true, false, 1, IDOK, "m16014", {}},
        {"PDF failed", false, false, 2, IDCANCEL, nullptr, {16007}},
        {"JPEG failed", true, false, 2, IDCANCEL, nullptr, {16015}},
        {"cancelled", false, false, 3, IDCANCEL, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so the boxes of one case are not counted in the next.
        CFakeUiServices caseUi;
        CDialogProgressPdf dialog(&caseUi);
        dialog.SetJob(Job(c.plain));
        dialog.SetJpeg(c.jpeg);
        SState running, finished;
        // Starts at -1, a value the run flag is not expected to hold, so a worker that never ran
        // cannot pass for one that read 0 or 1.
        std::atomic<int> runFlag{-1};
        dialog.SetWorker([&](std::shared_ptr<TPdfOutputJob> job) {
            runFlag = job->project->outputRunning.load();
            // Blocks the worker until the state has been read, so the snapshot shows the window
            // before any report was posted. This works only because the worker has its own thread;
            // on the dialog's thread it would deadlock.
            QMetaObject::invokeMethod(&dialog, [&] { running = ReadState(dialog); }, Qt::BlockingQueuedConnection);
            PostAppMessage(job->dialog.data(), WM_QVX_OUTPUTPROGRESS, 0, 400);
            // 7 is none of the known report kinds; it must change neither the texts nor the
            // result.
            PostAppMessage(job->dialog.data(), WM_QVX_OUTPUTPROGRESS, 7, 0);
            PostAppMessage(job->dialog.data(), WM_QVX_OUTPUTPROGRESS, c.kind, 0);
            // Only a done report leaves the window open and needs OK to end it. The call is queued
            // behind the report, so the snapshot shows the buttons after the report was handled.
            if (c.kind == 1)
                QMetaObject::invokeMethod(&dialog, [&] {
                    finished = ReadState(dialog);
                    dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
                }, Qt::QueuedConnection);
            return 0;
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(runFlag.load(), 1);
        EXPECT_EQ(running.status, QString::fromLatin1(c.jpeg ? "m15507" : "m15501"));
        // A plain PDF has no order page, so its button is hidden; for an order output it is shown
        // but stays disabled while the worker runs.
        EXPECT_EQ(running.orderVisible, !c.plain);
        EXPECT_FALSE(running.orderEnabled);
        EXPECT_FALSE(running.okEnabled);
        EXPECT_TRUE(running.stopEnabled);
        // For failed and cancelled runs the result and the boxes are the whole check.
        if (c.status) {
            EXPECT_EQ(finished.status, QString::fromLatin1(c.status));
            EXPECT_EQ(finished.orderVisible, !c.plain);
            EXPECT_TRUE(finished.okEnabled);
            EXPECT_FALSE(finished.stopEnabled);
        }
        EXPECT_EQ(caseUi.ShownNumbers(), c.boxes);
    }
}

TEST_F(PdfProgressDialogTest, EscapeDoesNothingAndTheCloseBoxAsksUntilTheOutputFinished)
{
    // The single answer goes to the question of the close box; No must keep the window and the
    // output going.
    ui.m_answers = {IDNO};
    std::atomic<bool> asked{false};
    CDialogProgressPdf dialog(&ui);
    dialog.SetJob(Job(false));
    dialog.SetWorker([&](std::shared_ptr<TPdfOutputJob> job) {
        // The bar at its end is no finish: the JPEG worker posts it first.
        PostAppMessage(job->dialog.data(), WM_QVX_OUTPUTPROGRESS, 0, 1000);
        // Blocking, so that Escape and the close attempt are over before the worker checks the run
        // flag and reports the finish.
        QMetaObject::invokeMethod(&dialog, [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&dialog, &escape);
            EXPECT_TRUE(ui.ShownNumbers().empty());
            dialog.close();
            asked = ui.ShownNumbers() == std::vector<int>{16008};
        }, Qt::BlockingQueuedConnection);
        // Answering No must leave the flag at 1, otherwise the output would stop.
        EXPECT_EQ(job->project->outputRunning.load(), 1);
        PostAppMessage(job->dialog.data(), WM_QVX_OUTPUTPROGRESS, 1, 0);
        // Queued after the done report: this second close asks nothing, and the window ends with
        // IDCANCEL although the output succeeded.
        QMetaObject::invokeMethod(&dialog, [&] { dialog.close(); }, Qt::QueuedConnection);
        return 0;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(asked.load());
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{16008});
}

TEST_F(PdfProgressDialogTest, YesToStopClearsTheRunFlagAndTheCancelReportEnds)
{
    ui.m_answers = {IDYES};
    CDialogProgressPdf dialog(&ui);
    dialog.SetJob(Job(false));
    dialog.SetJpeg(true);
    dialog.SetWorker([&](std::shared_ptr<TPdfOutputJob> job) {
        // Queued, not blocking: the worker goes on to poll the flag, as a real one does between
        // steps, and sees the stop when the click has been handled.
        QMetaObject::invokeMethod(&dialog, [&] { dialog.findChild<QPushButton*>(QStringLiteral("stop"))->click(); },
                                  Qt::QueuedConnection);
        EXPECT_TRUE(WaitUntil([&] { return job->project->outputRunning.load() == 0; }));
        // Clearing the flag only requests the stop; the window ends when the worker reports the
        // cancel.
        PostAppMessage(job->dialog.data(), WM_QVX_OUTPUTPROGRESS, 3, 0);
        return 1;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // One box, the stop question; the cancel report adds none.
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{16013});
}

// A worker that returns without posting a final report must not leave DoModal waiting forever.
TEST_F(PdfProgressDialogTest, ASilentWorkerEndsTheWindowWithCancel)
{
    CDialogProgressPdf dialog(&ui);
    dialog.SetJob(Job(false));
    dialog.SetWorker([](std::shared_ptr<TPdfOutputJob>) { return 1; });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Values have to be percent-encoded: a raw & in the user id would start a new parameter, and a raw
// + could be read as a space. So "a&b+c" becomes a%26b%2Bc and "O:1" becomes O%3A1. JPEG output
// gives PARAM 0006, PDF 0002.
TEST(OrderLinkQueryTest, CarriesTheEncodedValuesAndTheOutputKind)
{
    const struct {
        const char* name;
        int officeType;
        bool jpeg;
        const char* query;
    } cases[] = {
        {"JPEG", 0, true, "CMD=LINK&OS=W&BIT=64&USERID=a%26b%2Bc&OFFICE=O%3A1&LANG=ja&QVXV=2.0&PARAM=0006"},
        {"order PDF", 0, false, "CMD=LINK&OS=W&BIT=64&USERID=a%26b%2Bc&OFFICE=O%3A1&LANG=ja&QVXV=2.0&PARAM=0002"},
        {"second office kind", 1, false, "CMD=LINK&OS=W&BIT=64&USERID=second&OFFICE=O%3A1&LANG=ja&QVXV=2.0&PARAM=0002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOrderPageUser user;
        user.userId = QStringLiteral("a&b+c");
        // Sent in place of userId when officeType is 1; the third case shows that nothing else in
        // the query changes.
        user.userIdSecondKind = QStringLiteral("second");
        user.officeId = QStringLiteral("O:1");
        user.languageId = QStringLiteral("ja");
        user.version = QStringLiteral("2.0");
        user.officeType = c.officeType;
        EXPECT_EQ(BuildOrderLinkQuery(user, c.jpeg), QString::fromLatin1(c.query));
    }
}

// Runs the order page button of a finished order output (JPEG or PDF).
class OrderPageTest : public PdfProgressDialogTest {
protected:
    void SetUp() override
    {
        // Must come first, as it creates the book that the frame then points to.
        PdfProgressDialogTest::SetUp();
        frame.project = project.get();
        frame.user.userId = QStringLiteral("U1");
        frame.user.officeId = QStringLiteral("O1");
        frame.user.languageId = QStringLiteral("en");
        frame.user.version = QStringLiteral("2");
        // The page address is a template whose session and key marks are filled after sign-in. The
        // trailing %d checks that the address is never passed through a printf-style format.
        service.targets.insert(QStringLiteral("upload"),
                               QStringLiteral("https://service.test/up?s={session_id}&k={access_key}&x=%d"));
        service.targets.insert(QStringLiteral("upload_jpg"), QStringLiteral("https://service.test/jpg?s={session_id}"));
    }

    void PressOrderPage(bool jpeg) { PressOrderPage(jpeg, ui); }
    // Plays one whole run: done report, order page button, OK. The boxes go to the given services,
    // which lets a test with several runs look at each one alone.
    void PressOrderPage(bool jpeg, IUiServices& messages)
    {
        CDialogProgressPdf dialog(&messages);
        dialog.SetJob(Job(false));
        dialog.SetJpeg(jpeg);
        dialog.SetOrderPage(&frame, &service);
        dialog.SetWorker([&](std::shared_ptr<TPdfOutputJob> job) {
            PostAppMessage(job->dialog.data(), WM_QVX_OUTPUTPROGRESS, 1, 0);
            // Queued behind the done report, because click() does nothing on a button that is
            // still disabled.
            QMetaObject::invokeMethod(&dialog, [&] {
                dialog.findChild<QPushButton*>(QStringLiteral("orderPage"))->click();
                dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
            }, Qt::QueuedConnection);
            return 0;
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
};

TEST_F(OrderPageTest, AnOfficeWithoutSignInOpensTheLinkPageOverHttpsOnly)
{
    // The user has no connectServer set, so the link page opens from the service's base address
    // with the query appended and without a sign-in.
    PressOrderPage(true);
    ASSERT_EQ(service.opened.size(), 1);
    EXPECT_TRUE(service.opened[0].startsWith(QStringLiteral("https://service.test/client?CMD=LINK")));
    EXPECT_TRUE(service.opened[0].endsWith(QStringLiteral("PARAM=0006")));
    EXPECT_EQ(service.signIns.load(), 0);

    // Any scheme but https is refused with box 40016, and nothing is opened.
    for (const char* base : {"http://service.test/client", "file:///tmp/client"}) {
        SCOPED_TRACE(base);
        CFakeUiServices caseUi;
        service.opened.clear();
        service.base = QString::fromLatin1(base);
        PressOrderPage(false, caseUi);
        EXPECT_TRUE(service.opened.isEmpty());
        EXPECT_EQ(caseUi.ShownNumbers(), std::vector<int>{40016});
    }
    // Without a base the service has said that it cannot be reached; the
    // dialog adds nothing.
    CFakeUiServices caseUi;
    service.opened.clear();
    service.base.clear();
    PressOrderPage(false, caseUi);
    EXPECT_TRUE(service.opened.isEmpty());
    EXPECT_TRUE(caseUi.ShownNumbers().empty());
    EXPECT_TRUE(caseUi.m_texts.isEmpty());
}

TEST_F(OrderPageTest, SignedInPageGetsTheKeys)
{
    frame.user.connectServer = 1;
    frame.user.passwordStored = true;
    // One answer for each expected sign-in; the second run below gets its own.
    service.signInAnswers = {true};
    PressOrderPage(false);
    EXPECT_EQ(service.serverInfoReads.load(), 1);
    // Session and key are filled in while %d comes through unchanged.
    EXPECT_EQ(service.opened, QStringList{QStringLiteral("https://service.test/up?s=S1&k=K1&x=%d")});
    EXPECT_TRUE(ui.ShownNumbers().empty());
    EXPECT_TRUE(ui.m_texts.isEmpty());

    service.opened.clear();
    service.signInAnswers = {true};
    // The https rule also holds for addresses the server supplies: sign-in succeeds, but the page
    // is not opened.
    service.targets.insert(QStringLiteral("upload_jpg"), QStringLiteral("http://service.test/jpg?s={session_id}"));
    PressOrderPage(true);
    EXPECT_TRUE(service.opened.isEmpty());
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{40016});
}

TEST_F(OrderPageTest, NoPasswordAsksForOptionsAndCancelEndsQuietly)
{
    // passwordStored is left unset, so box 40013 and the options come before any sign-in; as the
    // options are not confirmed, nothing follows.
    frame.user.connectServer = 1;
    PressOrderPage(false);
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{40013});
    EXPECT_EQ(frame.optionRuns, 1);
    EXPECT_EQ(service.signIns.load(), 0);
    EXPECT_TRUE(service.opened.isEmpty());
}

// A failed sign-in shows the general text with its detail in brackets, for example "Sign-in
// failed[Code][E42]". Confirmed options then lead to a second sign-in, which succeeds and opens
// the page.
TEST_F(OrderPageTest, FailedSignInShowsItsDetailAndOptionsOkSignsInAgain)
{
    const struct {
        const char* name;
        bool replyNotRead;
        QString code;
        QString messageText;
        QStringList texts;
    } cases[] = {
        {"no reply", true, {}, {}, {QStringLiteral("Sign-in failed[No reply]")}},
        {"error code", false, QStringLiteral("E42"), {}, {QStringLiteral("Sign-in failed[Code][E42]")}},
        {"refused", false, {}, {}, {QStringLiteral("Sign-in failed[Failed]")}},
        {"connection error", true, {}, QStringLiteral("Cannot connect"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeUiServices caseUi;
        frame.user.connectServer = 1;
        frame.user.passwordStored = true;
        // The frame and service are shared by all cases, so counters and answers are set anew for
        // each.
        frame.optionRuns = 0;
        frame.optionAnswers = {true};
        service.serverInfoReads = 0;
        service.signIns = 0;
        service.opened.clear();
        service.replyNotRead = c.replyNotRead;
        service.errorCode = c.code;
        service.messageText = c.messageText;
        service.signInAnswers = {false, true};
        PressOrderPage(false, caseUi);
        EXPECT_EQ(caseUi.m_texts, c.texts);
        const bool retried = c.messageText.isEmpty();
        EXPECT_EQ(frame.optionRuns, retried ? 1 : 0);
        EXPECT_EQ(service.signIns.load(), retried ? 2 : 1);
        // The server info is read once even when the sign-in is repeated.
        EXPECT_EQ(service.serverInfoReads.load(), 1);
        EXPECT_EQ(service.opened.size(), retried ? 1 : 0);
    }
}

} // namespace
