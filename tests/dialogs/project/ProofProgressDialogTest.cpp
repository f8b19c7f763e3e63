#include "dialogs/project/CDialogProgressProof.h"

#include "foundation/ProgramMessages.h"
#include "project/CProject.h"
#include "project/ProofSyncThread.h"

#include "support/FakeBookQueueClient.h"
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
#include <functional>

namespace {

// Runs `check` inside each message box before it is answered.
class CCheckingUi : public CFakeUiServices {
public:
    int ShowMessage(int number, UINT type) override
    {
        if (duringBox)
            duringBox();
        return CFakeUiServices::ShowMessage(number, type);
    }
    std::function<void()> duringBox;
};

class ProofProgressDialogTest : public ::testing::Test, public CProjectFixture {
protected:
    // Gives the fake message table short, known texts, so the tests can compare whole strings such
    // as "Connection error[No reply]".
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        messages.m_messages.insert(kMsgProofPageCount, QStringLiteral("Page %d of %d"));
        messages.m_messages.insert(kMsgConnectionError, QStringLiteral("Connection error"));
        messages.m_messages.insert(kMsgNoReply, QStringLiteral("No reply"));
        messages.m_messages.insert(kMsgConnectionFailed, QStringLiteral("Failed"));
        messages.m_messages.insert(kMsgPageNotReady, QStringLiteral("Not prepared"));
    }

    // A worker that posts the kinds in order and returns.
    static CDialogProgressProof::Worker Posting(std::vector<WPARAM> kinds)
    {
        // The list is copied into the worker, which runs after Posting has returned.
        return [kinds](std::shared_ptr<TProofSyncJob> job) {
            for (const WPARAM kind : kinds)
                PostAppMessage(job->dialog.data(), WM_QVX_PROOFPROGRESS, kind, 0);
            return 0;
        };
    }

    CCheckingUi ui;
    CFakeBookQueueClient client;
};

// The total comes from the first source that applies. Given pages {0, 3} count as 2 although all
// four flags are set; without given pages the flags {0, 1, 0, 1} also make 2; with no flag set all
// 4 pages count.
TEST_F(ProofProgressDialogTest, TheCounterStartsAtNoneOfThePagesToSend)
{
    const struct {
        const char* name;
        bool chosen;
        std::vector<int> flags;
        const char* counter;
    } cases[] = {
        {"given pages", true, {1, 1, 1, 1}, "Page 0 of 2"},
        {"flagged pages", false, {0, 1, 0, 1}, "Page 0 of 2"},
        {"no page flagged", false, {0, 0, 0, 0}, "Page 0 of 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project->proofUpdateFlags = c.flags;
        QString shown;
        CDialogProgressProof dialog(&ui);
        dialog.SetProject(project.get());
        dialog.SetClient(&client);
        if (c.chosen)
            dialog.SetPages({0, 3});
        dialog.SetWorker([&](std::shared_ptr<TProofSyncJob> job) {
            // Widgets may only be touched on the dialog's thread, so the label is read there. The
            // blocking connection makes the worker wait until shown is filled, before the next
            // post ends the dialog. It would deadlock if called from the dialog's own thread.
            QMetaObject::invokeMethod(&dialog, [&] { shown = dialog.findChild<QLabel*>(QStringLiteral("counter"))->text(); },
                                      Qt::BlockingQueuedConnection);
            PostAppMessage(job->dialog.data(), WM_QVX_PROOFPROGRESS, 4, 0);
            return 0;
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, QString::fromLatin1(c.counter));
    }
}

// For kind 2 the dialog stays silent if the client already has a message text or an error code.
// Otherwise replyNotRead picks the detail: "No reply" when true, "Failed" when false. Kind 3 gives
// "Failed" even with replyNotRead true.
TEST_F(ProofProgressDialogTest, FinalReportsGiveResultAndMessage)
{
    const struct {
        const char* name;
        WPARAM kind;
        QString clientMessage;
        QString errorCode;
        bool replyNotRead;
        int result;
        QStringList texts;
    } cases[] = {
        {"done", 1, {}, {}, true, IDOK, {}},
        {"client showed its message", 2, QStringLiteral("Connection error"), {}, false, IDCANCEL, {}},
        {"service refused", 2, {}, QStringLiteral("9301"), false, IDCANCEL, {}},
        {"no reply", 2, {}, {}, true, IDCANCEL, {QStringLiteral("Connection error[No reply]")}},
        {"reply", 2, {}, {}, false, IDCANCEL, {QStringLiteral("Connection error[Failed]")}},
        {"page not ready", 3, {}, {}, true, IDCANCEL, {QStringLiteral("Not prepared[Failed]")}},
        {"cancelled", 4, {}, {}, true, IDCANCEL, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCheckingUi caseUi;
        // The project is shared by all rows, so the mark from the "done" row would otherwise carry
        // over into the failing ones.
        project->proofDone = 0;
        client.messageText = c.clientMessage;
        client.errorCode = c.errorCode;
        client.replyNotRead = c.replyNotRead;
        CDialogProgressProof dialog(&caseUi);
        dialog.SetProject(project.get());
        dialog.SetClient(&client);
        // Kinds 0 and 7 come first and must not end the dialog; the result has to come from the
        // last kind.
        dialog.SetWorker(Posting({0, 7, c.kind}));
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(caseUi.m_texts, c.texts);
        EXPECT_EQ(project->proofDone, c.result == IDOK ? 1 : 0);
    }
}

// The cancel button is answered No and the close box Yes. The two threads take turns through asked
// and checked, so the worker can sample the run flag between the two answers.
TEST_F(ProofProgressDialogTest, CancelAsksTwiceAndEscapeDoesNothing)
{
    std::atomic<int> asked{0};
    ui.m_answers = {IDNO, IDYES};
    std::atomic<bool> wentOn{false};
    std::atomic<bool> checked{false};
    // The second question waits until the worker has seen the first No.
    ui.duringBox = [&] {
        // Only the second question waits. Holding the first would block for nothing, since the
        // worker does not set checked until a second one is open.
        if (++asked == 2) {
            EXPECT_TRUE(WaitUntil([&] { return checked.load(); }));
        }
    };
    CDialogProgressProof dialog(&ui);
    dialog.SetProject(project.get());
    dialog.SetClient(&client);
    dialog.SetWorker([&](std::shared_ptr<TProofSyncJob> job) {
        EXPECT_TRUE(WaitUntil([&] { return asked.load() == 2; }));
        // The first question has been answered and the second is still open, so a flag of 1 proves
        // that No left the job running.
        wentOn = job->project->proofRunning.load() == 1;
        checked = true;
        EXPECT_TRUE(WaitUntil([&] { return job->project->proofRunning.load() == 0; }));
        PostAppMessage(job->dialog.data(), WM_QVX_PROOFPROGRESS, 4, 0);
        return 0;
    });
    // Click and close each return only after their question is answered, so the two questions come
    // one after the other and use the answers in order.
    QTimer::singleShot(0, &dialog, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
        EXPECT_TRUE(ui.ShownNumbers().empty());
        dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        dialog.close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(ui.ShownNumbers(), (std::vector<int>{28026, 28026}));
    EXPECT_TRUE(wentOn.load());
}

// Adds the page data for runs with the dialog's own worker; no SetWorker call is made in these
// tests.
class ProofProgressRunTest : public ProofProgressDialogTest {
protected:
    void SetUp() override
    {
        // Must come first, because the book and its specification are created there.
        ProofProgressDialogTest::SetUp();
        CPageWhiteBase* inner = project->bookSpec.GetPageWhiteBase(2);
        ASSERT_NE(inner, nullptr);
        inner->proofAreas.push_back(TQVXProofArea{CKD_RectW(0, 0, 1240, 1754), QStringLiteral("top")});
        // One empty time for each of the four pages, so that any page number can be used as an
        // index.
        project->proofTimes.assign(4, QDateTime());
    }

    // Sends the given pages and returns the dialog's result. Every call uses a new dialog, while
    // the project and client keep their state between calls.
    int Run(std::vector<int> pages)
    {
        CDialogProgressProof dialog(&ui);
        dialog.SetProject(project.get());
        dialog.SetClient(&client);
        dialog.SetPages(std::move(pages));
        dialog.AddSelectProofAreas({TQVXSelectProofArea{QStringLiteral("COVER"), CKD_RectW(2600, 0, 5200, 3508)}});
        return dialog.DoModal();
    }
};

// Each page's update flag is cleared as that page is sent, not at the end of the run. Sending {0,
// 2} turns {1, 1, 1, 1} into {0, 1, 0, 1}.
TEST_F(ProofProgressRunTest, TwoPagesAreSentAndACancelKeepsTheFirst)
{
    project->proofUpdateFlags = {1, 1, 1, 1};
    EXPECT_EQ(Run({0, 2}), IDOK);
    EXPECT_EQ(client.uploads.size(), 2u);
    EXPECT_EQ(project->proofUpdateFlags, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(project->proofDone, 1);

    // Cancelled during the first upload of the next run: that page stays sent.
    project->proofDone = 0;
    project->proofUpdateFlags = {1, 1, 1, 1};
    // Cleared so that the next count covers the second run alone.
    client.uploads.clear();
    // Clears the run flag from inside the upload of page 2. That upload still counts, so its flag
    // goes to 0, while page 3 is never sent and keeps its 1.
    client.onUpdatePage = [this](const TBookQueuePage&) { project->proofRunning = 0; };
    EXPECT_EQ(Run({2, 3}), IDCANCEL);
    EXPECT_EQ(client.uploads.size(), 1u);
    EXPECT_EQ(project->proofUpdateFlags, (std::vector<int>{1, 1, 0, 1}));
    // A cancelled run must not mark the proof as done, even though one page went through.
    EXPECT_EQ(project->proofDone, 0);
}

} // namespace
