// The program's stop of its service requests at the exit: the requests under
// way end, later ones fail without a connection or a box, and a worker that
// waits for the GUI thread is released while the GUI thread waits for it.

#include "web/CQVXServerClient.h"
#include "web/CServiceConnection.h"
#include "web/ServiceTransport.h"
#include "web/WebServices.h"

#include "WebTestFixture.h"

#include "support/TestWait.h"

#include <QCoreApplication>

#include <atomic>
#include <thread>

using ServiceStopTest = CWebTest;

TEST_F(ServiceStopTest, AStalledRequestEndsAtTheStopAndNoneStartsAfterIt)
{
    THttpsRoute stall;
    stall.silent = true;
    server.SetRoute("/clienttool/s/qvx2if.cgi", stall);
    CServiceConnection connection;
    connection.SetWebRoles(roles);
    std::atomic<int> result{-1};
    std::thread worker([&] {
        CQVXServerClient client(roles);
        result = client.GetServerInfo() ? 1 : 0;
    });
    ASSERT_TRUE(WaitUntil([this] { return !server.Requests().empty(); }));
    connection.CancelRequests();
    EXPECT_TRUE(WaitUntil([&] { return result != -1; }, 3000)) << "the request went on after the stop";
    worker.join();
    EXPECT_EQ(result, 0);

    CQVXServerClient later(roles);
    EXPECT_FALSE(later.GetServerInfo());
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(later.messageText.isEmpty());
    EXPECT_TRUE(ui.m_texts.isEmpty()) << "a box after the stop";
}

TEST_F(ServiceStopTest, AWorkerWaitingForTheGuiThreadIsReleasedByTheStop)
{
    CServiceConnection connection;
    connection.SetWebRoles(roles);
    std::atomic<int> answer{-1};
    std::atomic<bool> ran{false};
    auto ask = [&] { answer = RunOnGuiThread([&ran] { ran = true; return 7; }); };

    // While the GUI thread runs its events, the call runs there.
    std::thread first(ask);
    ASSERT_TRUE(WaitUntil([&] { return answer != -1; }));
    first.join();
    EXPECT_EQ(answer, 7);
    EXPECT_TRUE(ran);

    // The exit: the GUI thread stops the requests and joins the worker
    // without running its events; the queued call is dropped.
    answer = -1;
    ran = false;
    std::thread second(ask);
    connection.CancelRequests();
    second.join();
    EXPECT_EQ(answer, 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST_F(ServiceStopTest, TheStopBelongsToTheConnectionWhileItLives)
{
    {
        CServiceConnection connection;
        connection.SetWebRoles(roles);
        EXPECT_FALSE(IsServiceCancelled());
        connection.CancelRequests();
        EXPECT_TRUE(IsServiceCancelled());
    }
    EXPECT_EQ(GetServiceCancelFlag(), nullptr);
    EXPECT_FALSE(IsServiceCancelled());
}
