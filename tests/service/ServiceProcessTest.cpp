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

#include <csignal>
#include <memory>
#include <vector>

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
