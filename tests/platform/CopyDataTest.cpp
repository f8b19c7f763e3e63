/*
 * Checks the user's private runtime folder, a named lock, and a message channel over a local
 * socket inside that folder. In the channel tests the server lives on the test's thread, and its
 * handler runs while WaitUntil turns the event loop; the clients block, so those that talk to it
 * run on worker threads. A Send brings back the handler's return value at once, while a Reply may
 * follow later and is matched by kind and id. Workers set an atomic flag when they finish, and the
 * test joins them before it checks their plain variables.
 */
#include "platform/CopyData.h"
#include "platform/NamedMutex.h"
#include "platform/RuntimeFolder.h"
#include "platform/UserRoot.h"
#include "platform/WinTypes.h"

#include "support/TestWait.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// One call of a server's handler, kept for the test to check. The sender is the value that Reply
// takes to find the connection again.
struct SReceived {
    quint64 sender;
    quint32 kind;
    quint32 id;
    QByteArray bytes;
};

} // namespace

TEST(RuntimeFolder, FollowsTheUserRootAndIsPrivate)
{
    const QString folder = GetUserRuntimeFolder();
    ASSERT_FALSE(folder.isEmpty());
    // The added slash keeps a sibling folder whose name merely begins like the root from passing.
    EXPECT_TRUE(folder.startsWith(GetUserDataRoot() + QLatin1Char('/')));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    // stat reports the file type in the same field, so the mask leaves just the nine permission
    // bits.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A folder opened to others is closed again before use.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(GetUserRuntimeFolder(), folder);
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(NamedMutex, OneHolderAtATime)
{
    CNamedMutex first(QStringLiteral("Probe"));
    CNamedMutex second(QStringLiteral("Probe"));
    // Both objects live in one process, so the lock belongs to the object and not to the process.
    // The name with a path in it, further down, gives Failed and not AlreadyHeld, so a caller can
    // tell a bad name from a taken lock.
    EXPECT_EQ(first.TryAcquire(), CNamedMutex::Acquired);
    EXPECT_EQ(second.TryAcquire(), CNamedMutex::AlreadyHeld);
    first.Release();
    EXPECT_EQ(second.TryAcquire(), CNamedMutex::Acquired);
    CNamedMutex bad(QStringLiteral("../Probe"));
    EXPECT_EQ(bad.TryAcquire(), CNamedMutex::Failed);
}

TEST(CopyData, SendsAnswersAndRepliesByRequestId)
{
    std::vector<SReceived> received;
    CCopyDataServer server([&](quint64 sender, quint32 kind, quint32 id, const QByteArray& bytes) {
        received.push_back({sender, kind, id, bytes});
        return kind == 7 ? 5 : 0;
    });
    ASSERT_TRUE(server.Listen(QStringLiteral("Probe")));
    EXPECT_EQ(QFileInfo(GetCopyDataChannelPath(QStringLiteral("Probe"))).absolutePath(), GetUserRuntimeFolder());

    std::atomic<int> answer1{-1}, answer2{-1};
    std::atomic<bool> done{false};
    QByteArray reply;
    // Starts with a value the test does not expect, so a worker that gave up early cannot pass for
    // one that got its reply.
    CCopyDataClient::EWaitResult waited = CCopyDataClient::TimedOut;
    std::thread worker([&] {
        CCopyDataClient client;
        if (!client.Connect(QStringLiteral("Probe"), 5000)) {
            done = true;
            return;
        }
        int a = -1;
        client.Send(7, 41, QByteArray("first"), &a, 10000);
        answer1 = a;
        // 70000 bytes are more than a 16-bit length can count, and a message of that size may
        // reach the server in several pieces.
        client.Send(106, 42, QByteArray(70000, 'x'), &a, 10000);
        answer2 = a;
        waited = client.WaitForMessage(106, 42, 20000, &reply);
        done = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 2; }, 20000));
    EXPECT_EQ(received[0].kind, 7u);
    EXPECT_EQ(received[0].id, 41u);
    EXPECT_EQ(received[0].bytes, QByteArray("first"));
    EXPECT_EQ(received[1].bytes.size(), 70000);
    // A stale reply (another id) on the connection is passed over.
    EXPECT_TRUE(server.Reply(received[1].sender, 106, 41, QByteArray("stale")));
    EXPECT_TRUE(server.Reply(received[1].sender, 106, 42, QByteArray("fresh")));
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }, 20000));
    worker.join();
    EXPECT_EQ(answer1.load(), 5);
    EXPECT_EQ(answer2.load(), 0);
    EXPECT_EQ(waited, CCopyDataClient::Received);
    EXPECT_EQ(reply, QByteArray("fresh"));
    // The client is destroyed when the worker's function ends, but the server learns of it in its
    // own event loop, so the count is waited for. A reply to that sender then finds no connection.
    ASSERT_TRUE(WaitUntil([&] { return server.GetConnectionCount() == 0; }, 20000));
    EXPECT_FALSE(server.Reply(received[1].sender, 106, 42, QByteArray("late")));
}

// A channel made on another thread ahead of its server: nobody reaches it
// until the server listens on it, its socket is its user's alone, and one no
// server took leaves no file behind.
TEST(CopyData, AChannelMadeAheadIsReachedOnceAServerTakesIt)
{
    const QString path = GetCopyDataChannelPath(QStringLiteral("Probe"));
    CCopyDataChannel channel;
    CCopyDataChannel dropped;
    std::thread maker([&] {
        channel = CCopyDataChannel(QStringLiteral("Probe"));
        dropped = CCopyDataChannel(QStringLiteral("Dropped"));
    });
    maker.join();
    ASSERT_TRUE(channel.IsBound());
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    const QString droppedPath = GetCopyDataChannelPath(QStringLiteral("Dropped"));
    ASSERT_TRUE(QFileInfo::exists(droppedPath));
    // Assigning an empty channel gives up the one held, and its socket file goes with it.
    dropped = CCopyDataChannel();
    EXPECT_FALSE(QFileInfo::exists(droppedPath));
    EXPECT_FALSE(CCopyDataChannel(QStringLiteral("../Probe")).IsBound());

    std::atomic<bool> reachedEarly{true};
    // The socket is bound but nobody listens on it yet, so the connection fails. The flag starts
    // as true, so the check cannot pass unless the attempt was made.
    std::thread early([&] { reachedEarly = CCopyDataClient().Connect(QStringLiteral("Probe"), 200); });
    early.join();
    EXPECT_FALSE(reachedEarly.load());

    std::vector<SReceived> received;
    CCopyDataServer server([&](quint64 sender, quint32 kind, quint32 id, const QByteArray& bytes) {
        received.push_back({sender, kind, id, bytes});
        return 3;
    });
    // The move hands the bound socket over to the server; an empty channel is refused.
    ASSERT_TRUE(server.Listen(std::move(channel)));
    EXPECT_FALSE(server.Listen(CCopyDataChannel()));
    std::atomic<int> answer{-1};
    std::thread sender([&] {
        CCopyDataClient client;
        int a = -1;
        if (client.Connect(QStringLiteral("Probe"), 5000) && client.Send(9, 1, QByteArray("hello"), &a, 10000))
            answer = a;
    });
    ASSERT_TRUE(WaitUntil([&] { return answer.load() != -1; }, 20000));
    sender.join();
    EXPECT_EQ(answer.load(), 3);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].bytes, QByteArray("hello"));
}

TEST(CopyData, AWaitEndsAtOnceWhenThePeerGoesAway)
{
    std::vector<SReceived> received;
    // Held by pointer, so that the test can destroy the server while the client is still waiting.
    auto server = std::make_unique<CCopyDataServer>([&](quint64 sender, quint32 kind, quint32 id, const QByteArray& b) {
        received.push_back({sender, kind, id, b});
        return 0;
    });
    ASSERT_TRUE(server->Listen(QStringLiteral("Probe")));
    std::atomic<bool> done{false};
    CCopyDataClient::EWaitResult waited = CCopyDataClient::Received;
    std::thread worker([&] {
        CCopyDataClient client;
        int a = -1;
        // The client would wait for 60 seconds but the test for 20, so a close that went unnoticed
        // shows up as a failed check and not as a slow pass.
        if (client.Connect(QStringLiteral("Probe"), 5000) && client.Send(106, 1, QByteArray("r"), &a, 10000))
            waited = client.WaitForMessage(106, 1, 60000, nullptr);
        done = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 1; }, 20000));
    server.reset();
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }, 20000));
    worker.join();
    EXPECT_EQ(waited, CCopyDataClient::Closed);
}

TEST(CopyData, NoChannelNoConnectionAndOversizedMessagesBreakIt)
{
    CCopyDataClient client;
    EXPECT_FALSE(client.Connect(QStringLiteral("Nobody"), 200));
    EXPECT_FALSE(client.Connect(QStringLiteral("../Probe"), 200));
    EXPECT_TRUE(GetCopyDataChannelPath(QStringLiteral("a/b")).isEmpty());

    int handled = 0;
    CCopyDataServer server([&](quint64, quint32, quint32, const QByteArray&) { return ++handled; });
    ASSERT_TRUE(server.Listen(QStringLiteral("Probe")));
    std::atomic<bool> done{false};
    bool sent = true;
    bool dropped = false;
    std::thread worker([&] {
        CCopyDataClient c;
        int a = 0;
        // The client refuses to send it ...
        sent = c.Connect(QStringLiteral("Probe"), 5000)
               && c.Send(106, 1, QByteArray(int(kCopyDataMaxBytes) + 1, 'x'), &a, 5000);
        // ... and the server drops a connection that announces it.
        QLocalSocket raw;
        raw.connectToServer(GetCopyDataChannelPath(QStringLiteral("Probe")));
        if (raw.waitForConnected(5000)) {
            // The header has 12 bytes, with the kind at offset 0 and the length at offset 8. It
            // announces one byte over the limit and no content follows, so the drop rests on the
            // length alone.
            QByteArray header(12, '\0');
            WriteLE<quint32>(header.data(), 106);
            WriteLE<quint32>(header.data() + 8, kCopyDataMaxBytes + 1);
            raw.write(header);
            raw.waitForBytesWritten(5000);
            // waitForDisconnected returns false when the socket is already unconnected, so the
            // state is checked as well.
            dropped = raw.waitForDisconnected(20000) || raw.state() == QLocalSocket::UnconnectedState;
        }
        done = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }, 30000));
    worker.join();
    EXPECT_FALSE(sent);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(handled, 0);
}

// Peers that connect and send nothing cannot keep the connections up to the
// cap: they are closed once idle, and a later sender gets through; a
// connection whose request the receiver holds keeps waiting for its reply.
TEST(CopyData, IdleConnectionsCloseButAHeldRequestGetsItsReply)
{
    std::vector<SReceived> received;
    // The handler needs the server that is being constructed around it, so it goes through a
    // pointer. The pointer is set before Listen, and no message arrives earlier than that.
    CCopyDataServer* channel = nullptr;
    CCopyDataServer server([&](quint64 sender, quint32 kind, quint32 id, const QByteArray& bytes) {
        received.push_back({sender, kind, id, bytes});
        if (kind == 106)
            channel->HoldConnection(sender);
        return 0;
    });
    channel = &server;
    // Three places: the held client takes one and the two idle ones the rest, so a fourth is
    // refused until an idle one has been closed.
    server.SetLimits(kCopyDataMaxBytes, 3);
    server.SetIdleTimeout(300);
    ASSERT_TRUE(server.Listen(QStringLiteral("Probe")));

    std::atomic<bool> lateGotThrough{false}, done{false};
    CCopyDataClient::EWaitResult waited = CCopyDataClient::TimedOut;
    QByteArray reply;
    std::thread worker([&] {
        CCopyDataClient held, idle1, idle2;
        int a = -1;
        // The held client sends before the others connect, so its request is the first one
        // received; the test relies on this when it answers received.front().
        const bool filled = held.Connect(QStringLiteral("Probe"), 5000) && held.Send(106, 1, "job", &a, 5000)
                            && idle1.Connect(QStringLiteral("Probe"), 5000)
                            && idle2.Connect(QStringLiteral("Probe"), 5000);
        // Refused at once while the cap is reached, through once the idle
        // ones are gone.
        const QDeadlineTimer deadline(20000);
        while (filled && !deadline.hasExpired()) {
            CCopyDataClient late;
            if (late.Connect(QStringLiteral("Probe"), 1000) && late.Send(7, 2, "late", &a, 1000)) {
                lateGotThrough = true;
                break;
            }
        }
        if (lateGotThrough)
            waited = held.WaitForMessage(106, 1, 20000, &reply);
        done = true;
    });
    // Either flag ends the wait, so a worker that failed to fill the places is noticed without
    // running out the time.
    ASSERT_TRUE(WaitUntil([&] { return lateGotThrough.load() || done.load(); }, 30000));
    ASSERT_TRUE(lateGotThrough.load());
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front().kind, 106u);
    EXPECT_TRUE(server.Reply(received.front().sender, 106, 1, QByteArray("done")));
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }, 30000));
    worker.join();
    EXPECT_EQ(waited, CCopyDataClient::Received);
    EXPECT_EQ(reply, QByteArray("done"));
    EXPECT_TRUE(WaitUntil([&] { return server.GetConnectionCount() == 0; }, 20000));
}

// A peer that sends message after message, none of them a request the
// receiver holds and answers, is closed once idle all the same: chatter
// does not keep a connection, only a reply to a held request counts.
TEST(CopyData, ChatterDoesNotKeepAConnectionButAnAnsweredRequestDoes)
{
    CCopyDataServer* channel = nullptr;
    std::vector<SReceived> held;
    CCopyDataServer server([&](quint64 sender, quint32 kind, quint32 id, const QByteArray& bytes) {
        if (kind == 106) {
            channel->HoldConnection(sender);
            held.push_back({sender, kind, id, bytes});
        }
        return 0;
    });
    channel = &server;
    server.SetIdleTimeout(300);
    ASSERT_TRUE(server.Listen(QStringLiteral("Probe")));

    // A request held first, then the chatter beside it.
    std::atomic<bool> done{false};
    CCopyDataClient::EWaitResult waited = CCopyDataClient::TimedOut;
    std::thread requester([&] {
        CCopyDataClient client;
        int a = -1;
        if (client.Connect(QStringLiteral("Probe"), 5000) && client.Send(106, 1, "job", &a, 5000))
            waited = client.WaitForMessage(106, 1, 60000, nullptr);
        done = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return !held.empty() || done.load(); }, 30000));
    ASSERT_EQ(held.size(), 1u);

    std::atomic<bool> chatterClosed{false}, chatterDone{false};
    std::atomic<int> answered{0};
    std::thread chatter([&] {
        CCopyDataClient client;
        int a = -1;
        if (client.Connect(QStringLiteral("Probe"), 5000)) {
            // Each message is answered at once; the connection ends all the same.
            const QDeadlineTimer deadline(30000);
            quint32 id = 1;
            // Send succeeds as long as the connection lives, so the loop ends at the server's
            // close or at the deadline, and the line after it tells the two apart.
            while (!deadline.hasExpired() && client.Send(7, id++, "chatter", &a, 5000))
                ++answered;
            chatterClosed = !deadline.hasExpired();
        }
        chatterDone = true;
    });
    // Longer than the worker's own 30 seconds, which leaves it time to reach its verdict.
    ASSERT_TRUE(WaitUntil([&] { return chatterDone.load(); }, 40000));
    chatter.join();
    EXPECT_TRUE(chatterClosed.load()) << answered.load() << " messages kept it";
    // The held request outlived the chatter; answered, it is idle from now on.
    EXPECT_FALSE(done.load());
    // The one connection left is the requester's, which has sent nothing since its request and
    // stays open because that request is held.
    EXPECT_EQ(server.GetConnectionCount(), 1);
    EXPECT_TRUE(server.Reply(held.front().sender, 106, 1, QByteArray("done")));
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }, 30000));
    requester.join();
    EXPECT_EQ(waited, CCopyDataClient::Received);
    EXPECT_TRUE(WaitUntil([&] { return server.GetConnectionCount() == 0; }, 20000));
}

// Of the capped connections, those kept for one process are never taken by
// the others; a receiver may close a connection from its handler.
TEST(CopyData, ConnectionsKeptForAProcessAreNotOthersToTake)
{
    // The process the connections are kept for: one of this user that never connects.
    QProcess kept;
    // The shell waits for a line on its standard input, a pipe that QProcess keeps open, so the
    // process stays alive until the test kills it.
    kept.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("read line")});
    ASSERT_TRUE(kept.waitForStarted(10000));
    CCopyDataServer* channel = nullptr;
    CCopyDataServer server([&](quint64 sender, quint32 kind, quint32, const QByteArray&) {
        if (kind == 9)
            channel->Close(sender);
        return 0;
    });
    channel = &server;
    // Four places less the two kept leave two for the others: of the four clients below, two get
    // through and two are refused.
    server.SetLimits(kCopyDataMaxBytes, 4);
    server.KeepConnectionsFor(kept.processId(), 2);
    ASSERT_TRUE(server.Listen(QStringLiteral("Probe")));

    std::atomic<int> through{0}, refused{0}, closedByHandler{0};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        std::vector<std::unique_ptr<CCopyDataClient>> clients;
        for (int i = 0; i < 4; ++i) {
            auto client = std::make_unique<CCopyDataClient>();
            int a = -1;
            // A connection may open and be dropped right after, so a client counts as through when
            // its message was answered.
            if (client->Connect(QStringLiteral("Probe"), 5000) && client->Send(7, 1, "x", &a, 5000))
                ++through;
            else
                ++refused;
            // The clients stay in the vector so that their connections hold their places while the
            // next ones try.
            clients.push_back(std::move(client));
        }
        // A message the handler closes on: no answer, and the place is free again.
        int a = -1;
        if (!clients.front()->Send(9, 2, "bye", &a, 5000))
            ++closedByHandler;
        clients.erase(clients.begin());
        const QDeadlineTimer deadline(20000);
        // The place is free only once the server has dealt with the close, so new clients try
        // until one gets through. That takes the count from 2 to 3.
        while (!deadline.hasExpired()) {
            auto again = std::make_unique<CCopyDataClient>();
            if (again->Connect(QStringLiteral("Probe"), 1000) && again->Send(7, 3, "x", &a, 1000)) {
                ++through;
                break;
            }
        }
        done = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }, 40000));
    worker.join();
    EXPECT_EQ(refused.load(), 2) << "the kept places were taken";
    EXPECT_EQ(closedByHandler.load(), 1);
    EXPECT_EQ(through.load(), 3);
    kept.kill();
    kept.waitForFinished(10000);
}
