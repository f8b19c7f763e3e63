/*
 * Checks the client that asks a separate service to draw text into a mask file. A request goes
 * over a named channel; the service accepts it by returning 0 and later replies with a rectangle,
 * which the client checks against the page and the file before returning it. Failures give an
 * empty rectangle, and some also post a message number, which a fake object records. Several tests
 * play the service inside the test process, so the test thread must handle events while a worker
 * thread waits for the reply.
 */
#include "app/CTextRenderClient.h"

#include "model/CQVX_LayerObject_Text.h"
#include "platform/CopyData.h"
#include "platform/Geometry.h"
#include "platform/NamedMutex.h"
#include "platform/TextMetrics.h"
#include "shared/TQVXTextRenderRequest.h"
#include "shared/WorkFolder.h"

#include "support/FakeTextRenderMessages.h"
#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace {

// The service uses this name both for its channel and for its instance lock.
const QString kChannel = QStringLiteral("QVXService");

// Describes a text box inside an 800 by 500 page. The output lies in the work folder, so a test
// that needs the file has to create that folder first.
TQVXTextRenderRequest SampleRequest(const QString& name)
{
    TQVXTextRenderRequest r;
    r.renderWidth = 800;
    r.renderHeight = 500;
    r.left = 50;
    r.top = 50;
    r.right = 700;
    r.bottom = 300;
    SetFaceName(r.font, QStringLiteral("DejaVu Sans"));
    r.text = QStringLiteral("Summer 2026");
    r.outputPath = GetWorkFolderPath() + QLatin1Char('/') + name;
    return r;
}

// Runs a request on a worker while this thread handles the events of a fake
// service in the test process.
RECT RequestOnWorker(CTextRenderClient& client, const TQVXTextRenderRequest& request)
{
    // done is set after result, so once it reads true the result is complete.
    std::atomic<bool> done{false};
    RECT result{1, 1, 1, 1};
    std::thread worker([&] {
        result = client.RequestTextRender(request);
        done = true;
    });
    const bool finished = WaitUntil([&] { return done.load(); }, 60000);
    // The join comes even after a failed wait, since destroying a thread that is still joinable
    // ends the program.
    worker.join();
    EXPECT_TRUE(finished);
    return result;
}

// A reply needs both: sender picks the connection and id names the request it answers.
struct SReceived {
    quint64 sender;
    quint32 id;
};

// The content does not matter to these tests, only the length. ASSERT_TRUE needs a function that
// returns void.
void WriteBytes(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, '\xFF'));
}

} // namespace

TEST(TextRenderClient, BuildsTheRecordFromTheTextObject)
{
    CQVX_LayerObject_Text text;
    // The third number is the right edge, not a width: the record's right must be 3.
    text.rect = CKD_RectW(1, 2, 3, 4);
    text.text = QStringLiteral("abc");
    text.kerning = 12;
    text.alignment = 2;
    text.vertical = 1;
    text.equalSpacing = 1;
    text.angle = 12.5;
    text.fontSize = 7.5;
    const TQVXTextRenderRequest r = BuildTextRenderRequest(QStringLiteral("/w/m"), 640, 480, text);
    EXPECT_EQ(r.renderWidth, 640);
    EXPECT_EQ(r.renderHeight, 480);
    EXPECT_EQ(r.right, 3.0);
    EXPECT_EQ(r.text, QStringLiteral("abc"));
    EXPECT_EQ(r.outputPath, QStringLiteral("/w/m"));
    EXPECT_EQ(r.kerning, 12);
    EXPECT_EQ(r.alignment, 2);
    EXPECT_EQ(r.vertical, 1);
    EXPECT_EQ(r.equalSpacing, 1);
    EXPECT_EQ(r.rotation, 12.5);
    EXPECT_EQ(r.fontSize, 7.5);
}

TEST(TextRenderClient, StartsTheServiceWhenNoneRunsAndStopsWhatItStarted)
{
    ASSERT_TRUE(QDir().mkpath(GetWorkFolderPath()));
    CFakeTextRenderMessages messages;
    CTextRenderClient client(messages);
    client.SetProgramPath(QStringLiteral(QVX_BIN_DIR "/QVXService"));
    // The first start of a sanitised build is slow.
    client.SetRestartWait(30000);
    const TQVXTextRenderRequest request = SampleRequest(QStringLiteral("First.textdata"));
    const RECT rect = client.RequestTextRender(request);
    EXPECT_FALSE(IsRectEmpty(rect));
    EXPECT_EQ(QFile(request.outputPath).size(), GetMaskFileSize(rect));
    EXPECT_TRUE(messages.Posted().empty());
    EXPECT_NE(client.GetServiceProcessId(), 0);

    // Kept here because the client forgets the id once it stops the service.
    const qint64 pid = client.GetServiceProcessId();
    client.StopTextRenderService();
    EXPECT_EQ(client.GetServiceProcessId(), 0);
    // The service is gone once its instance lock is free.
    CNamedMutex lock(kChannel);
    const bool ended = WaitUntil([&] { return lock.TryAcquire() == CNamedMutex::Acquired; }, 30000);
    EXPECT_TRUE(ended);
    if (!ended && pid > 0)
        ::kill(pid_t(pid), SIGTERM); // the copy this test started, so no service outlives the test
}

TEST(TextRenderClient, ASilentServiceTimesOutOnce)
{
    std::vector<SReceived> received;
    CCopyDataServer service([&](quint64 sender, quint32, quint32 id, const QByteArray&) {
        received.push_back({sender, id});
        // Returning 0 accepts the request, but no reply follows, so the client can only time out.
        return 0;
    });
    ASSERT_TRUE(service.Listen(kChannel));
    CFakeTextRenderMessages messages;
    CTextRenderClient client(messages);
    client.SetReplyTimeout(300);
    EXPECT_TRUE(IsRectEmpty(RequestOnWorker(client, SampleRequest(QStringLiteral("a")))));
    // One request received means that the client did not send it again after the timeout.
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(messages.Posted(), std::vector<int>{42410});
}

TEST(TextRenderClient, ARefusedRequestIsReportedAtOnce)
{
    int handled = 0;
    // The first call returns 1, and a value other than 0 refuses the request.
    CCopyDataServer service([&](quint64, quint32, quint32, const QByteArray&) { return ++handled; });
    ASSERT_TRUE(service.Listen(kChannel));
    CFakeTextRenderMessages messages;
    CTextRenderClient client(messages);
    // Ten times the worker's wait of 60000, so the test passes only if the refusal ends the wait.
    client.SetReplyTimeout(600000);
    EXPECT_TRUE(IsRectEmpty(RequestOnWorker(client, SampleRequest(QStringLiteral("refused")))));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(messages.Posted(), std::vector<int>{42410});
}

TEST(TextRenderClient, ALateReplyIsNotTakenByTheNextRequest)
{
    ASSERT_TRUE(QDir().mkpath(GetWorkFolderPath()));
    std::vector<SReceived> received;
    CCopyDataServer service([&](quint64 sender, quint32, quint32 id, const QByteArray&) {
        received.push_back({sender, id});
        return 0;
    });
    ASSERT_TRUE(service.Listen(kChannel));
    CFakeTextRenderMessages messages;
    CTextRenderClient client(messages);
    client.SetReplyTimeout(300);
    EXPECT_TRUE(IsRectEmpty(RequestOnWorker(client, SampleRequest(QStringLiteral("late")))));
    ASSERT_EQ(received.size(), 1u);
    // Its connection is gone: the late reply has nobody to go to.
    EXPECT_FALSE(service.Reply(received[0].sender, QVXCD_SERVICE, received[0].id,
                               EncodeTextRenderReply(RECT{0, 0, 64, 64})));

    const TQVXTextRenderRequest second = SampleRequest(QStringLiteral("second"));
    // 64 wide and 24 high, within the page, with left and right on multiples of 8. Its file is
    // written before the reply, because the client compares the file's size with the rectangle it
    // receives.
    const RECT fresh{8, 16, 72, 40};
    WriteBytes(second.outputPath, GetMaskFileSize(fresh));
    client.SetReplyTimeout(30000);
    std::atomic<bool> done{false};
    RECT result{};
    std::thread worker([&] {
        result = client.RequestTextRender(second);
        done = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 2; }, 30000));
    EXPECT_NE(received[1].id, received[0].id);
    // The first request's reply arriving on the second's connection is passed over.
    service.Reply(received[1].sender, QVXCD_SERVICE, received[0].id, EncodeTextRenderReply(RECT{0, 0, 64, 64}));
    // Sent after the stale reply: had the client taken that one, result would be 0, 0, 64, 64.
    service.Reply(received[1].sender, QVXCD_SERVICE, received[1].id, EncodeTextRenderReply(fresh));
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }, 30000));
    worker.join();
    EXPECT_EQ(result, fresh);
    // The one message comes from the first request's timeout; the stale reply causes none.
    EXPECT_EQ(messages.Posted(), std::vector<int>{42410});
}

TEST(TextRenderClient, RepliesThatBreakTheRulesGiveTheEmptyRectangle)
{
    ASSERT_TRUE(QDir().mkpath(GetWorkFolderPath()));
    const TQVXTextRenderRequest request = SampleRequest(QStringLiteral("checked"));
    const RECT good{8, 16, 72, 40};
    struct Case {
        const char* what;
        QByteArray reply;
        qint64 fileSize;
    };
    // Each row breaks one rule. In the second and third the file size fits the rectangle, 24 rows
    // of 9 bytes for 68 pixels and of 100 bytes for 800, so the rectangle itself must be refused:
    // 4 is no multiple of 8, and 808 passes the page width of 800.
    const Case cases[] = {
        {"file one byte short", EncodeTextRenderReply(good), GetMaskFileSize(good) - 1},
        {"left off the byte grid", EncodeTextRenderReply(RECT{4, 16, 72, 40}), 24 * 9},
        {"beyond the page", EncodeTextRenderReply(RECT{8, 16, 808, 40}), 24 * 100},
        {"short reply", EncodeTextRenderReply(good).left(12), GetMaskFileSize(good)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(request.outputPath, c.fileSize);
        CCopyDataServer service([&](quint64 sender, quint32, quint32 id, const QByteArray&) {
            // Queued, so the reply leaves after the handler has returned 0 and accepted the
            // request.
            QMetaObject::invokeMethod(
                &service, [&service, sender, id, reply = c.reply] { service.Reply(sender, QVXCD_SERVICE, id, reply); },
                Qt::QueuedConnection);
            return 0;
        });
        ASSERT_TRUE(service.Listen(kChannel));
        CFakeTextRenderMessages messages;
        CTextRenderClient client(messages);
        client.SetReplyTimeout(30000);
        EXPECT_TRUE(IsRectEmpty(RequestOnWorker(client, request)));
        // A reply that breaks a rule posts no message, unlike a timeout or a refusal.
        EXPECT_TRUE(messages.Posted().empty());
    }
}

TEST(TextRenderClient, AServiceThatGoesAwayEndsTheWaitAtOnce)
{
    // Declared before it is filled, because the handler refers to this pointer in order to destroy
    // the server.
    std::unique_ptr<CCopyDataServer> service;
    service = std::make_unique<CCopyDataServer>([&](quint64, quint32, quint32, const QByteArray&) {
        // Queued, as the server must not be destroyed while its own handler is running.
        QMetaObject::invokeMethod(service.get(), [&] { service.reset(); }, Qt::QueuedConnection);
        return 0;
    });
    ASSERT_TRUE(service->Listen(kChannel));
    CFakeTextRenderMessages messages;
    CTextRenderClient client(messages);
    // Far longer than the test's own limit: only the closed connection ends the wait.
    client.SetReplyTimeout(600000);
    EXPECT_TRUE(IsRectEmpty(RequestOnWorker(client, SampleRequest(QStringLiteral("gone")))));
    EXPECT_EQ(messages.Posted(), std::vector<int>{42410});
}

TEST(TextRenderClient, AMissingProgramReportsTheStartAndTheMissingService)
{
    CFakeTextRenderMessages messages;
    CTextRenderClient client(messages);
    client.SetProgramPath(QDir::tempPath() + QStringLiteral("/no-such-folder/QVXService"));
    client.SetRestartWait(200);
    EXPECT_TRUE(IsRectEmpty(client.RequestTextRender(SampleRequest(QStringLiteral("none")))));
    // The first number reports the failed start, the second that there was still no service for
    // the request.
    EXPECT_EQ(messages.Posted(), (std::vector<int>{42412, 42413}));
    EXPECT_EQ(client.GetServiceProcessId(), 0);

    CFakeTextRenderMessages atStart;
    CTextRenderClient starter(atStart);
    starter.SetProgramPath(QDir::tempPath() + QStringLiteral("/no-such-folder/QVXService"));
    EXPECT_FALSE(starter.StartTextRenderService());
    EXPECT_EQ(atStart.Posted(), std::vector<int>{42412});
    // Nothing was started, so the exit asks nobody to close.
    starter.StopTextRenderService();
}

TEST(TextRenderClient, FindsTheServiceBesideTheEditorOrInTheInstallsHelperFolder)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = prefix.path() + QStringLiteral("/bin");
    const QString helper = prefix.path() + QStringLiteral("/libexec/quentariszuzav2/QVXService");
    ASSERT_TRUE(QDir().mkpath(bin));
    // Neither place holds it: the start looks beside the editor and reports the failure.
    EXPECT_EQ(TextRenderServicePath(bin), bin + QStringLiteral("/QVXService"));

    ASSERT_TRUE(QDir().mkpath(QFileInfo(helper).path()));
    // An empty file is enough here, as the search goes by existence.
    QFile installed(helper);
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.close();
    EXPECT_EQ(TextRenderServicePath(bin), helper);

    // A build keeps it beside the editor, which comes first.
    QFile beside(bin + QStringLiteral("/QVXService"));
    // Now both places hold the program, which shows the order of the search.
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    EXPECT_EQ(TextRenderServicePath(bin), bin + QStringLiteral("/QVXService"));
}
