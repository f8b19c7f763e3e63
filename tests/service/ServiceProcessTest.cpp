#include "platform/CopyData.h"
#include "platform/Geometry.h"
#include "platform/TextMetrics.h"
#include "platform/UserRoot.h"
#include "shared/TQVXTextRenderRequest.h"
#include "shared/WorkFolder.h"

#include "support/TestWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// True once the process has its handler for `signal` in place (the caught-signal
// mask in /proc), so a signal sent afterwards cannot hit the default action.
bool WaitUntilSignalIsCaught(qint64 pid, int signal, int timeoutMs)
{
    return WaitUntil(
        [&] {
            QFile status(QStringLiteral("/proc/%1/status").arg(pid));
            if (!status.open(QIODevice::ReadOnly))
                return false;
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("SigCgt:")) {
                    const quint64 mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
                    return (mask & (quint64(1) << (signal - 1))) != 0;
                }
            }
            return false;
        },
        timeoutMs);
}

bool SignalIsIgnored(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) & (quint64(1) << (signal - 1))) != 0;
    }
    return false;
}

} // namespace

TEST(ServiceProcess, RunsHiddenAndEndsOnStopSignals)
{
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess service;
        service.start(QStringLiteral(QVX_BIN_DIR "/QVXService"), {});
        ASSERT_TRUE(service.waitForStarted(10000));
        ASSERT_TRUE(WaitUntilSignalIsCaught(service.processId(), signal, 20000));
        EXPECT_FALSE(service.waitForFinished(200)); // it keeps running by itself
        // A file-size limit fails a mask's write instead of ending the service.
        EXPECT_TRUE(SignalIsIgnored(service.processId(), SIGXFSZ));
        ::kill(pid_t(service.processId()), signal);
        ASSERT_TRUE(service.waitForFinished(20000));
        EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(service.exitCode(), 0);
    }
}

namespace {

const QString kChannel = QStringLiteral("QVXService");

bool ChannelIsOpen()
{
    CCopyDataClient client;
    return client.Connect(kChannel, 200);
}

// Starts the program and waits until its channel answers.
bool StartService(QProcess& service)
{
    service.start(QStringLiteral(QVX_BIN_DIR "/QVXService"), {});
    return service.waitForStarted(10000) && WaitUntil([] { return ChannelIsOpen(); }, 30000);
}

TQVXTextRenderRequest DejaVuRequest(const QString& path)
{
    TQVXTextRenderRequest r;
    r.renderWidth = 1000;
    r.renderHeight = 600;
    r.left = 100;
    r.top = 100;
    r.right = 900;
    r.bottom = 400;
    SetFaceName(r.font, QStringLiteral("DejaVu Sans"));
    r.font.lfWeight = FW_NORMAL;
    r.text = QStringLiteral("Quentaris\nphoto book");
    r.outputPath = path;
    return r;
}

// Sends one request and waits for its reply; false when none came.
bool Render(const TQVXTextRenderRequest& request, quint32 id, RECT* rect)
{
    CCopyDataClient client;
    int answer = -1;
    QByteArray reply;
    if (!client.Connect(kChannel, 5000)
        || !client.Send(QVXCD_SERVICE, id, EncodeTextRenderRequest(request), &answer, 10000) || answer != 0
        || client.WaitForMessage(QVXCD_SERVICE, id, 60000, &reply) != CCopyDataClient::Received)
        return false;
    return DecodeTextRenderReply(reply, request.renderWidth, request.renderHeight, rect);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ServiceProcess, ASecondCopyEndsAtOnceAndTheFirstKeepsServing)
{
    QProcess first;
    ASSERT_TRUE(StartService(first));
    QProcess second;
    second.start(QStringLiteral(QVX_BIN_DIR "/QVXService"), {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(ChannelIsOpen());
    first.kill();
    first.waitForFinished(10000);
}

TEST(ServiceProcess, RendersMasksIntoTheWorkFolderAndClosesOnRequest)
{
    const QString work = GetWorkFolderPath();
    ASSERT_TRUE(QDir().mkpath(work));
    QProcess service;
    ASSERT_TRUE(StartService(service));

    const QString path = work + QStringLiteral("/Book_Text0000.textdata");
    RECT rect{};
    ASSERT_TRUE(Render(DejaVuRequest(path), 1, &rect));
    ASSERT_FALSE(IsRectEmpty(rect));
    EXPECT_GE(rect.left, 0);
    EXPECT_LE(rect.right, 1000);
    const QByteArray mask = ReadAll(path);
    EXPECT_EQ(mask.size(), GetMaskFileSize(rect));
    // Ink (0 bits) and background (1 bits) both occur.
    EXPECT_TRUE(mask.contains(char(0xFF)));
    EXPECT_LT(mask.count(char(0xFF)), mask.size());
    // Only the second pass's file is left.
    EXPECT_EQ(QDir(work).entryList(QDir::Files | QDir::Hidden).size(), 1);

    RECT again{};
    ASSERT_TRUE(Render(DejaVuRequest(path), 2, &again));
    EXPECT_EQ(again, rect);
    EXPECT_EQ(ReadAll(path), mask);

    // Outside the work folder: refused, nothing written.
    const QString outside = GetUserDataRoot() + QStringLiteral("/Elsewhere.textdata");
    RECT refused{1, 1, 1, 1};
    ASSERT_TRUE(Render(DejaVuRequest(outside), 3, &refused));
    EXPECT_TRUE(IsRectEmpty(refused));
    EXPECT_FALSE(QFile::exists(outside));
    RECT escaped{1, 1, 1, 1};
    ASSERT_TRUE(Render(DejaVuRequest(work + QStringLiteral("/../Escaped.textdata")), 4, &escaped));
    EXPECT_TRUE(IsRectEmpty(escaped));

    // An empty text has nothing to draw.
    TQVXTextRenderRequest empty = DejaVuRequest(work + QStringLiteral("/Empty.textdata"));
    empty.text.clear();
    RECT nothing{1, 1, 1, 1};
    ASSERT_TRUE(Render(empty, 5, &nothing));
    EXPECT_TRUE(IsRectEmpty(nothing));
    EXPECT_FALSE(QFile::exists(empty.outputPath));

    CCopyDataClient closer;
    ASSERT_TRUE(closer.Connect(kChannel, 5000));
    ASSERT_TRUE(closer.Post(QVXCD_CLOSE, 0, QByteArray()));
    ASSERT_TRUE(service.waitForFinished(30000));
    EXPECT_EQ(service.exitCode(), 0);

    QProcess next;
    ASSERT_TRUE(StartService(next));
    CCopyDataClient closeNext;
    ASSERT_TRUE(closeNext.Connect(kChannel, 5000));
    closeNext.Post(QVXCD_CLOSE, 0, QByteArray());
    EXPECT_TRUE(next.waitForFinished(30000));
}

// Same-user senders cannot make the service hold unbounded memory: a message
// larger than any request breaks its connection, connections beyond the cap
// are closed as they come, a full queue answers at once with the empty
// rectangle, and a close ends the program with work still queued.
TEST(ServiceProcess, SendersCannotGrowItsMemoryAndACloseIsAnsweredWhileBusy)
{
    const QString work = GetWorkFolderPath();
    ASSERT_TRUE(QDir().mkpath(work));
    QProcess service;
    ASSERT_TRUE(StartService(service));

    CCopyDataClient oversized;
    ASSERT_TRUE(oversized.Connect(kChannel, 5000));
    int answer = -1;
    EXPECT_FALSE(oversized.Send(QVXCD_SERVICE, 1, QByteArray(1024 * 1024, 'x'), &answer, 10000));

    // Requests of a large spread, each a while to draw, on connections of
    // their own, more than the queue holds.
    std::vector<std::unique_ptr<CCopyDataClient>> senders;
    TQVXTextRenderRequest large = DejaVuRequest(work + QStringLiteral("/Large.textdata"));
    large.renderWidth = 16000;
    large.renderHeight = 8000;
    large.right = 15000;
    large.bottom = 7000;
    const QByteArray record = EncodeTextRenderRequest(large);
    constexpr quint32 kSent = 60;
    for (quint32 id = 1; id <= kSent; ++id) {
        auto sender = std::make_unique<CCopyDataClient>();
        ASSERT_TRUE(sender->Connect(kChannel, 5000));
        ASSERT_TRUE(sender->Send(QVXCD_SERVICE, id, record, &answer, 10000));
        senders.push_back(std::move(sender));
    }
    // The last came with the queue full: its empty answer does not wait for
    // the renders before it.
    QByteArray reply;
    ASSERT_EQ(senders.back()->WaitForMessage(QVXCD_SERVICE, kSent, 60000, &reply), CCopyDataClient::Received);
    RECT rect{1, 1, 1, 1};
    ASSERT_TRUE(DecodeTextRenderReply(reply, large.renderWidth, large.renderHeight, &rect));
    EXPECT_TRUE(IsRectEmpty(rect));

    // Connections up to the cap are held; one more is closed at once.
    while (int(senders.size()) < 64) {
        senders.push_back(std::make_unique<CCopyDataClient>());
        ASSERT_TRUE(senders.back()->Connect(kChannel, 5000));
    }
    CCopyDataClient surplus;
    if (surplus.Connect(kChannel, 5000)) {
        EXPECT_FALSE(surplus.Send(QVXCD_SERVICE, 99, record, &answer, 10000));
    }

    // With the queue still full of work, a close ends the program.
    senders.front()->Post(QVXCD_CLOSE, 0, QByteArray());
    ASSERT_TRUE(service.waitForFinished(30000));
    EXPECT_EQ(service.exitCode(), 0);
}

TEST(ServiceProcess, EndsWhenTheEditorThatStartedItEnds)
{
    // A stand-in for the editor: any process of this user.
    QProcess editor;
    editor.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("read line")});
    ASSERT_TRUE(editor.waitForStarted(10000));
    const qint64 editorPid = editor.processId();
    QProcess service;
    service.start(QStringLiteral(QVX_BIN_DIR "/QVXService"), {QStringLiteral("--editor"), QString::number(editorPid)});
    ASSERT_TRUE(service.waitForStarted(10000));
    ASSERT_TRUE(WaitUntil([] { return ChannelIsOpen(); }, 30000));
    EXPECT_EQ(service.state(), QProcess::Running);

    ::kill(pid_t(editorPid), SIGKILL);
    EXPECT_TRUE(service.waitForFinished(30000));
    EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(service.exitCode(), 0);
    editor.waitForFinished(10000);

    // An editor already gone, or a value that names no process: it does not stay.
    for (const QString& value : {QString::number(editorPid), QStringLiteral("x"), QString()}) {
        QProcess late;
        late.start(QStringLiteral(QVX_BIN_DIR "/QVXService"), {QStringLiteral("--editor"), value});
        EXPECT_TRUE(late.waitForFinished(30000)) << value.toStdString();
        EXPECT_EQ(late.exitCode(), 0);
    }
    EXPECT_FALSE(ChannelIsOpen());
}

namespace {

// Same-user peers in a process of their own that try to take every
// connection of the service: the chatty ones send a 16-byte message of a kind
// nobody uses at once and again every period (well within the idle time),
// the silent ones send nothing; each is made again at the next period once
// the service closed it. The process runs until it is killed (by the
// destructor); it tells as each round begins.
class CHostilePeers {
public:
    static constexpr int kChatty = 70;
    static constexpr int kSilent = 70;
    static constexpr int kPeriodMs = 1000;

    explicit CHostilePeers(const QString& channelPath)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(channelPath);
        if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
            return;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        int ready[2] = {-1, -1};
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Never outlives the test, however the test ends.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            Run(address, ready[1]);
        }
        ::close(ready[1]);
        m_ready = ready[0];
    }
    ~CHostilePeers()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_ready >= 0)
            ::close(m_ready);
    }
    CHostilePeers(const CHostilePeers&) = delete;
    CHostilePeers& operator=(const CHostilePeers&) = delete;

    // How many rounds of the peers began so far (in each, every connection
    // not made yet is tried and every chatty one sends).
    int Rounds()
    {
        char told[64];
        pollfd ready{m_ready, POLLIN, 0};
        while (m_ready >= 0 && ::poll(&ready, 1, 0) == 1) {
            const ssize_t got = ::read(m_ready, told, sizeof told);
            if (got <= 0)
                break;
            m_rounds += int(got);
        }
        return m_rounds;
    }

private:
    // Only system calls from here on: the process was forked from a
    // process with threads.
    [[noreturn]] static void Run(const sockaddr_un& address, int ready)
    {
        constexpr int kAll = kChatty + kSilent;
        std::array<pollfd, kAll> peers{};
        for (pollfd& peer : peers)
            peer = {-1, POLLIN, 0};
        char message[16] = {};
        message[0] = 0x51; // the kind, then the id and a byte count of 4
        message[8] = 4;
        char drained[256];
        for (;;) {
            for (int i = 0; i < kAll; ++i) {
                pollfd& peer = peers[std::size_t(i)];
                if (peer.fd < 0)
                    peer.fd = Connect(address);
                if (peer.fd >= 0 && i < kChatty
                    && ::send(peer.fd, message, sizeof message, MSG_NOSIGNAL) != qsizetype(sizeof message)) {
                    ::close(peer.fd);
                    peer.fd = -1;
                }
            }
            {
                [[maybe_unused]] const ssize_t told = ::write(ready, "r", 1);
            }
            timespec start{}, now{};
            ::clock_gettime(CLOCK_MONOTONIC, &start);
            for (;;) {
                ::clock_gettime(CLOCK_MONOTONIC, &now);
                const long spent = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
                if (spent >= kPeriodMs)
                    break;
                if (::poll(peers.data(), kAll, int(kPeriodMs - spent)) <= 0)
                    continue;
                for (pollfd& peer : peers) {
                    if (peer.fd < 0 || peer.revents == 0)
                        continue;
                    // Answers are read and dropped; an end is a closed connection.
                    const ssize_t got = ::recv(peer.fd, drained, sizeof drained, MSG_DONTWAIT);
                    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
                        ::close(peer.fd);
                        peer.fd = -1;
                    }
                }
            }
        }
    }
    static int Connect(const sockaddr_un& address)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    pid_t m_pid = -1;
    int m_ready = -1;
    int m_rounds = 0;
};

} // namespace

// Peers of the same user that take every connection they can, with chatter
// or in silence, do not lock the editor out: its process has connections of
// its own, chatter gives a connection up at once, and its requests are
// answered as long as the peers go on.
TEST(ServiceProcess, TheEditorIsAnsweredWhilePeersTakeEveryConnectionTheyCan)
{
    const QString work = GetWorkFolderPath();
    ASSERT_TRUE(QDir().mkpath(work));
    QProcess service;
    // This test stands for the editor that started the service.
    service.start(QStringLiteral(QVX_BIN_DIR "/QVXService"),
                  {QStringLiteral("--editor"), QString::number(QCoreApplication::applicationPid())});
    ASSERT_TRUE(service.waitForStarted(10000));
    ASSERT_TRUE(WaitUntil([] { return ChannelIsOpen(); }, 30000));

    CHostilePeers peers(GetCopyDataChannelPath(kChannel));
    // Asked once in each of the peers' rounds, longer than the idle time.
    for (quint32 id = 1; id <= 8; ++id) {
        ASSERT_TRUE(WaitUntil([&] { return peers.Rounds() > int(id); }, 30000));
        RECT rect{};
        ASSERT_TRUE(Render(DejaVuRequest(work + QStringLiteral("/Peers_Text0000.textdata")), id, &rect))
            << "request " << id;
        EXPECT_FALSE(IsRectEmpty(rect));
    }
    EXPECT_EQ(service.state(), QProcess::Running);

    CCopyDataClient closer;
    ASSERT_TRUE(closer.Connect(kChannel, 5000));
    ASSERT_TRUE(closer.Post(QVXCD_CLOSE, 0, QByteArray()));
    EXPECT_TRUE(service.waitForFinished(30000));
}
