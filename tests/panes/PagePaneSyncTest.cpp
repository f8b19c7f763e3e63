// The page pane's online commands over the four-page book of the project
// fixture (only the cover is sync-enabled), with a scripted service.

#include "foundation/ProgramMessages.h"
#include "panes/CPagePane.h"
#include "ui/ProgramCommands.h"
#include "panes/CQVXPageThumbnailWnd.h"

#include "support/FakePagePaneDialogs.h"
#include "support/FakePagePaneFrame.h"
#include "support/FakePagePaneSync.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// Holds one pane with three fakes behind it: the frame collects message numbers and answers
// questions, the dialogs collect shown texts, and the sync scripts the service and counts what was
// asked of it. Tests set these up, run a command to its end and compare the records, which grow
// until a test clears them.
class PagePaneSyncTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        messages.m_messages.insert(kMsgConnectionError, QStringLiteral("No connection"));
        messages.m_messages.insert(kMsgNoReply, QStringLiteral("no reply"));
        messages.m_messages.insert(kMsgConnectionFailed, QStringLiteral("bad reply"));
        frame.project = project.get();
        frame.connectServer = true;
        // One flag and one number for each of the four pages. Flags of 0 with numbers equal to the
        // positions mean that nothing is pending; tests alter them to make a page pending or
        // moved.
        project->proofUpdateFlags.assign(4, 0);
        project->proofNumbers = {0, 1, 2, 3};
        pane = new CPagePane(1200, 5, QStringLiteral("Pages"), 100, nullptr, &main);
        main.addDockWidget(Qt::LeftDockWidgetArea, pane);
        pane->SetFrame(&frame, &frame, &frame);
        pane->SetDialogs(&dialogs);
        pane->SetSync(&sync);
        ASSERT_EQ(pane->SetPages(project.get()), 4);
    }

    // Runs the command and everything it posts, until the pane is idle.
    void Run(UINT command)
    {
        pane->OnCommand(command);
        Settle();
    }
    // A finished run can post a command that starts another run, so one idle moment is not the
    // end. A round waits until no run is going and the deleted clients equal the made ones, then
    // posts a marker to the pane. Qt delivers queued calls to one object in order, so once the
    // marker has run, what was posted before it has run too.
    void Settle()
    {
        for (int round = 0; round < 3; ++round) {
            EXPECT_TRUE(WaitUntil([&] { return !pane->IsSyncRunning() && sync.clientsDeleted == sync.clientsMade; }));
            bool drained = false;
            QMetaObject::invokeMethod(pane, [&] { drained = true; }, Qt::QueuedConnection);
            EXPECT_TRUE(WaitUntil([&] { return drained; }));
        }
    }
    std::vector<int> Messages() const
    {
        std::vector<int> numbers;
        for (const auto& [number, argument] : frame.messages)
            numbers.push_back(number);
        return numbers;
    }
    void Select(int page)
    {
        CQVXPageThumbnailWnd* list = pane->GetPageList();
        list->DeselectAll(false);
        list->SelectItem(page, false, true);
    }

    QMainWindow main;
    CFakePagePaneFrame frame;
    CFakePagePaneDialogs dialogs;
    CFakePagePaneSync sync;
    CPagePane* pane = nullptr;
};

// Two runs follow each other here. The first signs in, asks for the queue and sends the book; when
// it has finished, a second one signs in again and collects the values for the address. That is
// why LoginProof and GetBookQueueInfo both appear twice in the calls.
TEST_F(PagePaneSyncTest, ABookIsSignedInShownAndSentThenItsPageOpens)
{
    project->bookQueueId = QStringLiteral("12");
    sync.proofBookOk = true;
    sync.progressOk = true;
    sync.prepare = [](CFakeBookQueueClient& client) {
        client.ownerPageAddress = QStringLiteral("https://o/{userid}/{bqid}?s={session_id}&k={bookqueue_key}");
        client.sessionId = QStringLiteral("S1");
        client.bookQueue.bookQueueKey = QStringLiteral("K 1");
    };
    // The ampersand here and the space in the key must come out as %26 and %20 in the opened
    // address; S1 and 12 hold nothing to encode and pass unchanged.
    sync.signIn.userId = QStringLiteral("a&b");
    Run(ID_QVX_PAGEPANE_SYNC);
    EXPECT_EQ(sync.proofBookRuns, 1);
    EXPECT_EQ(sync.sentClientName, QStringLiteral("Client A"));
    ASSERT_EQ(sync.progressPages.size(), 1u);
    EXPECT_EQ(sync.progressPages[0], std::vector<int>{-1});
    // The finished run opened the book's page, its values encoded.
    EXPECT_EQ(sync.Calls(), (QStringList{"LoginProof", "GetBookQueueInfo", "LoginProof", "GetSystemInfo",
                                         "GetAccountInfo", "GetBookQueueInfo"}));
    EXPECT_EQ(sync.opened, QStringList{QStringLiteral("https://o/a%26b/12?s=S1&k=K%201")});
    EXPECT_TRUE(dialogs.texts.empty());
}

TEST_F(PagePaneSyncTest, ANeverLinkedBookSkipsTheQueueAndItsPageStartsASync)
{
    Run(ID_QVX_PAGEPANE_WEBPAGE);
    EXPECT_EQ(sync.Calls(), QStringList{"LoginProof"});
    EXPECT_EQ(sync.proofBookRuns, 1);
    EXPECT_TRUE(sync.opened.isEmpty());
}

TEST_F(PagePaneSyncTest, FailuresAreReportedOnceAndARetryRunsAgain)
{
    // replyNotRead picks the reason in brackets: true gives [no reply], false gives [bad reply]. A
    // non-empty errorCode or messageText keeps the pane quiet, because the user has been told
    // already.
    struct Case {
        const char* name;
        bool makeClient;
        bool replyNotRead;
        QString errorCode;
        QString messageText;
        std::vector<QString> texts;
    };
    const Case cases[] = {
        {"no service", false, true, {}, {}, {QStringLiteral("No connection[no reply]")}},
        {"no reply read", true, true, {}, {}, {QStringLiteral("No connection[no reply]")}},
        {"a reply not usable", true, false, {}, {}, {QStringLiteral("No connection[bad reply]")}},
        {"refused: the client asked", true, false, QStringLiteral("E1"), {}, {}},
        {"the connection failure was shown", true, true, {}, QStringLiteral("shown"), {}},
    };
    for (const Case& c : cases) {
        dialogs.texts.clear();
        sync.makeClient = c.makeClient;
        sync.prepare = [&c](CFakeBookQueueClient& client) {
            client.failing = {QStringLiteral("LoginProof")};
            client.replyNotRead = c.replyNotRead;
            client.errorCode = c.errorCode;
            client.messageText = c.messageText;
        };
        Run(ID_QVX_PAGEPANE_SYNC);
        EXPECT_EQ(dialogs.texts, c.texts) << c.name;
        EXPECT_EQ(sync.proofBookRuns, 0) << c.name;
    }

    // The user confirmed the options the client offered: once more from the start.
    sync.makeClient = true;
    int made = 0;
    sync.prepare = [&made](CFakeBookQueueClient& client) {
        client.failing = {QStringLiteral("LoginProof")};
        client.errorCode = QStringLiteral("E1");
        // The first client gets 1 and the next gets 0, so one repeat follows. A constant 1 would
        // ask for another run after each failure.
        client.retryFlag = made++ == 0 ? 1 : 0;
    };
    // Settle compares these two counters, so they go back to zero together; clearing one alone
    // would leave them unequal and its wait would run out.
    sync.clientsMade = 0;
    sync.clientsDeleted = 0;
    Run(ID_QVX_PAGEPANE_SYNC);
    EXPECT_EQ(sync.clientsMade, 2);
}

TEST_F(PagePaneSyncTest, AMissingSignInOpensTheOptionsAndRunsAgainAfterOk)
{
    sync.signIn.hasPassword = false;
    // This copy is what the sign-in becomes once the options are confirmed. In the first pass they
    // are not confirmed, so the command ends there and no client is made.
    sync.signInAfterOptions = sync.signIn;
    Run(ID_QVX_PAGEPANE_SYNC_DONE);
    EXPECT_EQ(Messages(), std::vector<int>{40013});
    EXPECT_EQ(sync.optionsRuns, 1);
    EXPECT_EQ(sync.clientsMade, 0);

    frame.messages.clear();
    sync.optionsOk = true;
    sync.signInAfterOptions.hasPassword = true;
    Run(ID_QVX_PAGEPANE_SYNC_DONE);
    EXPECT_EQ(Messages(), std::vector<int>{40013});
    EXPECT_EQ(sync.optionsRuns, 2);
    EXPECT_EQ(sync.clientsMade, 1);
    EXPECT_EQ(sync.Calls(), QStringList{"LoginProof"});
}

TEST_F(PagePaneSyncTest, SelectedPagesGoOnlyToALinkedQueueInBookOrder)
{
    Select(0);
    struct Case {
        const char* name;
        QString queueId;
        std::vector<int> numbers;
        std::vector<int> messages;
        QStringList calls;
    };
    const Case cases[] = {
        {"not linked", {}, {0, 1, 2, 3}, {30020}, {"LoginProof"}},
        {"a moved page", QStringLiteral("12"), {0, 2, 1, 3}, {30022}, {"LoginProof", "GetBookQueueInfo"}},
    };
    // Both cases turn a request for selected pages into a run for the whole book. In the second,
    // position 1 holds number 2 and position 2 holds number 1, so the book order no longer matches
    // the numbers. proofBookRuns is not cleared in between and therefore reads 1, then 2.
    for (const Case& c : cases) {
        frame.messages.clear();
        sync.clientsMade = 0;
        sync.clientsDeleted = 0;
        project->bookQueueId = c.queueId;
        project->proofNumbers = c.numbers;
        Run(ID_QVX_PAGEPANE_SYNC_PAGES);
        EXPECT_EQ(Messages(), c.messages) << c.name;
        // The whole book is synchronised instead.
        EXPECT_EQ(sync.clientsMade, 1) << c.name;
        EXPECT_EQ(sync.proofBookRuns, &c == &cases[0] ? 1 : 2) << c.name;
    }

    // Linked, in order, nothing pending: asked first; Yes sends the page alone.
    project->proofNumbers = {0, 1, 2, 3};
    frame.messages.clear();
    frame.answer = IDYES;
    Run(ID_QVX_PAGEPANE_SYNC_PAGES);
    EXPECT_EQ(Messages(), std::vector<int>{28015});
    ASSERT_EQ(sync.progressPages.size(), 1u);
    EXPECT_EQ(sync.progressPages[0], std::vector<int>{0});

    // The service does not know the queue.
    frame.messages.clear();
    // A pending flag on the selected page makes question 28015 needless, so the message about the
    // unknown queue is the only one expected.
    project->proofUpdateFlags[0] = 1;
    sync.prepare = [](CFakeBookQueueClient& client) { client.flag9301 = 1; };
    Run(ID_QVX_PAGEPANE_SYNC_PAGES);
    EXPECT_EQ(Messages(), std::vector<int>{30021});
    EXPECT_EQ(sync.progressPages.size(), 1u);
}

TEST_F(PagePaneSyncTest, TheWebPageAsksAboutPendingPagesAndAnUnknownQueue)
{
    project->bookQueueId = QStringLiteral("12");
    // The first two numbers are swapped, which counts as a pending change, so the pane asks first.
    // Yes runs the book synchronisation, No goes on towards the web page.
    project->proofNumbers = {1, 0, 2, 3};
    frame.answer = IDYES;
    Run(ID_QVX_PAGEPANE_WEBPAGE);
    EXPECT_EQ(Messages(), std::vector<int>{28019});
    EXPECT_EQ(sync.proofBookRuns, 1); // the book synchronisation ran instead

    frame.messages.clear();
    frame.answer = IDNO;
    sync.prepare = [](CFakeBookQueueClient& client) { client.flag9301 = 1; };
    Run(ID_QVX_PAGEPANE_WEBPAGE);
    EXPECT_EQ(Messages(), (std::vector<int>{28019, 30023}));
    EXPECT_TRUE(sync.opened.isEmpty());

    frame.messages.clear();
    // With the numbers in order again no question comes, so the one message left is that for an
    // address that could not be opened.
    project->proofNumbers = {0, 1, 2, 3};
    sync.prepare = nullptr;
    sync.openOk = false;
    Run(ID_QVX_PAGEPANE_WEBPAGE);
    EXPECT_EQ(Messages(), std::vector<int>{40016});
}

} // namespace
