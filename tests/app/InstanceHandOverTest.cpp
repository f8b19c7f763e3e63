// Two real processes: this test program is the first instance and the
// editor is started as the second one (or the other way round).

#include "app/CQVXInstanceReceiver.h"
#include "app/CQuentarisZuzav2App.h"
#include "app/InstanceHandOver.h"

#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "platform/CopyData.h"
#include "platform/NamedMutex.h"
#include "platform/Registry.h"
#include "platform/RuntimeFolder.h"
#include "shared/TQVXTextRenderRequest.h"

#include "support/FakeAppPrompts.h"
#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QFileInfo>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Upper limit in milliseconds for one wait, three minutes. The waits end as soon as their
// condition holds, so only a failing run takes this long.
constexpr int kProcessLimitMs = 180000;

// Stands in for the main window and records the numbers of the application messages in order of
// arrival. Their parameters are dropped, since the paths handed over are read from the application
// object.
class CRecordingWindow : public QWidget, public CAppMessageHandler {
public:
    std::vector<UINT> m_messages;

    LRESULT OnAppMessage(UINT message, WPARAM, LPARAM) override
    {
        m_messages.push_back(message);
        return 0;
    }

protected:
    // Application messages are tried first and end here when handled; everything else, such as
    // show and resize events, goes on to QWidget.
    bool event(QEvent* event) override { return HandleAppMessageEvent(event, this) || QWidget::event(event); }
};

// Starts the editor with the arguments, handling this program's events while
// it runs; its exit code, or a negative number when it did not end normally.
int RunEditor(const QStringList& arguments)
{
    QProcess editor;
    editor.setProgram(QStringLiteral(QVX_BIN_DIR "/QuentarisZuzav2"));
    editor.setArguments(arguments);
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start();
    if (!editor.waitForStarted(kProcessLimitMs))
        return -1;
    // Polling with WaitUntil instead of a blocking waitForFinished keeps this program answering:
    // the editor may be waiting for the reply of the receiver that lives here.
    if (!WaitUntil([&] { return editor.state() == QProcess::NotRunning; }, kProcessLimitMs)) {
        editor.kill();
        // Collects the killed process before the QProcess object is destroyed.
        editor.waitForFinished();
        return -2;
    }
    // The negative results tell the failures apart: -1 not started, -2 killed after the time
    // limit, -3 crashed.
    return editor.exitStatus() == QProcess::NormalExit ? editor.exitCode() : -3;
}

// Waits until every message posted so far has reached the window.
void Settle(CRecordingWindow& window)
{
    // Posted messages arrive in order, so once this marker is the last one recorded, those posted
    // before it have arrived too. The marker is then taken off, so the tests see only the messages
    // they ask about.
    PostAppMessage(&window, WM_APP + 1);
    ASSERT_TRUE(WaitUntil([&] { return !window.m_messages.empty() && window.m_messages.back() == WM_APP + 1; },
                          kProcessLimitMs));
    window.m_messages.pop_back();
}

// A path of exactly `length` characters below the test's root.
QString PathOfLength(int length, const QString& extension)
{
    QString path = FixturePath(QString());
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // Each round adds 101 characters and stops with at most 120 to go, which keeps each added
    // folder and file name short enough for common file systems. With a root of 50 characters and
    // a length of 300, two rounds give 252; the separator, a name of 43 and ".qv2" make up the
    // other 48. The root must be short enough to leave room for the separator and the extension.
    while (length - path.size() > 120)
        path += QLatin1Char('/') + QString(100, QLatin1Char('d'));
    const int nameLength = length - int(path.size()) - 1 - int(extension.size());
    return path + QLatin1Char('/') + QString(nameLength, QLatin1Char('n')) + extension;
}

class InstanceHandOverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This process holds the instance lock for the whole test, so an editor started meanwhile
        // finds it taken and runs as the second instance.
        ASSERT_EQ(m_lock.TryAcquire(), CNamedMutex::Acquired);
        m_window.resize(200, 100);
        m_window.show();
    }

    // Declared first and therefore destroyed last: the lock is released only after the window and
    // the application are gone.
    CNamedMutex m_lock{GetInstanceName()};
    CQuentarisZuzav2App m_app;
    CRecordingWindow m_window;
};

TEST_F(InstanceHandOverTest, ASecondStartHandsItsFileOverAndEnds)
{
    CQVXInstanceReceiver receiver(m_app, &m_window);
    ASSERT_TRUE(receiver.Listen());

    const QString book = WriteFixtureFile(QStringLiteral("books/my trip.qv2"), "x");
    const QString photoList = WriteFixtureFile(QStringLiteral("lists/photos.slx"), "{}");
    const QString page = WriteFixtureFile(QStringLiteral("pages/p.qvpage"), "x");
    const QString longBook = PathOfLength(300, QStringLiteral(".qv2"));
    ASSERT_EQ(longBook.size(), 300);
    ASSERT_TRUE(WriteTestFile(longBook));

    struct SCase {
        const char* what;
        // Splitting the book path at its blanks passes it the way an unquoted command line
        // arrives, as ".../books/my" and "trip.qv2". The editor has to join the pieces again to
        // find the file.
        QStringList arguments;
        UINT request; // 0: the first instance only comes forward
        QString bookPath;
        QString selvaroPath;
    } cases[] = {
        {"book with spaces, unquoted", book.split(QLatin1Char(' ')), WM_QVX_OPENCOMMANDLINEFILE, book, {}},
        {"Selvaro list", {photoList}, WM_QVX_OPENSELVAROFILE, {}, photoList},
        {"page data", {page}, WM_QVX_PAGEDATAREFUSED, {}, {}},
        {"nothing", {}, 0, {}, {}},
        {"a missing file", {FixturePath(QStringLiteral("gone.qv2"))}, 0, {}, {}},
        {"a 300-character path", {longBook}, WM_QVX_OPENCOMMANDLINEFILE, longBook, {}},
    };
    for (const SCase& c : cases) {
        // The same application object serves all cases, so a path left from the case before would
        // hide a hand-over that did not happen.
        m_app.SetCommandLineBookPath(QString());
        m_app.SetSelvaroHandOverPath(QString());
        m_window.m_messages.clear();
        // Coming forward is seen by the window no longer being minimized, so each case has to
        // start from a minimized one.
        m_window.showMinimized();
        ASSERT_TRUE(m_window.isMinimized());

        EXPECT_EQ(RunEditor(c.arguments), 0) << c.what;
        ASSERT_TRUE(WaitUntil([&] { return !m_window.isMinimized(); }, kProcessLimitMs)) << c.what;
        // The window can be restored before the request message arrives. Settling first keeps a
        // late message from being missed here or counted in the next case.
        Settle(m_window);
        EXPECT_EQ(m_window.m_messages, c.request ? std::vector<UINT>{c.request} : std::vector<UINT>{}) << c.what;
        EXPECT_EQ(m_app.GetCommandLineBookPath(), c.bookPath) << c.what;
        EXPECT_EQ(m_app.GetSelvaroHandOverPath(), c.selvaroPath) << c.what;
    }
    // The second instances ended before their crash marker.
    EXPECT_FALSE(CRegistry(GetRegistryFilePath()).HasValue(QStringLiteral("UserSetting\\System"),
                                                           QStringLiteral("StartTime")));
}

TEST_F(InstanceHandOverTest, BeforeTheFirstListensNothingIsHandedOver)
{
    const QString book = WriteFixtureFile(QStringLiteral("a.qv2"), "x");
    EXPECT_EQ(RunEditor({book}), 0);
    // It ended as a second instance: it left no crash marker and no channel.
    EXPECT_FALSE(CRegistry(GetRegistryFilePath()).HasValue(QStringLiteral("UserSetting\\System"),
                                                           QStringLiteral("StartTime")));
    EXPECT_FALSE(QFileInfo::exists(GetCopyDataChannelPath(GetInstanceName())));

    // Listening only now: the file is not delivered late either.
    CQVXInstanceReceiver receiver(m_app, &m_window);
    // Settle posts straight to the window and does not depend on the receiver, so an empty list
    // afterwards really means that nothing was delivered.
    ASSERT_TRUE(receiver.Listen());
    Settle(m_window);
    EXPECT_TRUE(m_window.m_messages.empty());
    EXPECT_TRUE(m_app.GetCommandLineBookPath().isEmpty());
}

TEST_F(InstanceHandOverTest, RecordsOfOtherKindsOrWithoutNulAreIgnored)
{
    CQVXInstanceReceiver receiver(m_app, &m_window);
    ASSERT_TRUE(receiver.Listen());

    // The path as UTF-16 with the low byte first: six characters in 12 bytes, without the closing
    // zero character.
    QByteArray withoutNul;
    for (const char c : QByteArrayLiteral("/a.qv2"))
        if (c != '\0')
            withoutNul.append(c).append('\0');
    // Only the last record is accepted. Coming after four refused ones, it also shows that the
    // receiver keeps working after a refusal.
    const struct {
        quint32 kind;
        QByteArray record;
    } records[] = {
        {QVXCD_SERVICE, BuildHandOverRecord(QStringLiteral("/a.qv2"))},
        {2, BuildHandOverRecord(QStringLiteral("/a.qv2"))},
        {QVXCD_COMMANDLINE, withoutNul},
        {QVXCD_OPENSELVARO, QByteArray(kHandOverMaxRecordSize + 2, '\0')},
        {QVXCD_COMMANDLINE, BuildHandOverRecord(QStringLiteral("/b.qv2"))},
    };
    std::vector<int> answers;
    std::atomic<bool> done{false};
    // The sender waits for each answer, so it needs a thread of its own.
    std::thread sender([&] {
        for (const auto& r : records) {
            CCopyDataClient client;
            int answer = -1;
            // A failed connection or transfer is noted as -1, so it cannot pass for the answer 0
            // of a refused record.
            if (!client.Connect(GetInstanceName(), 30000) || !client.Send(r.kind, 0, r.record, &answer, 30000))
                answer = -1;
            answers.push_back(answer);
        }
        done = true;
    });
    const bool finished = WaitUntil([&] { return done.load(); }, kProcessLimitMs);
    // Joined before the check, because a failed ASSERT leaves the function and destroying a thread
    // that is still joinable ends the program. It also makes the answers ready to be read without
    // a lock.
    sender.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 0, 0, 1}));
    Settle(m_window);
    EXPECT_EQ(m_window.m_messages, std::vector<UINT>{WM_QVX_OPENCOMMANDLINEFILE});
    EXPECT_EQ(m_app.GetCommandLineBookPath(), QStringLiteral("/b.qv2"));
    EXPECT_TRUE(m_app.GetSelvaroHandOverPath().isEmpty());
}

// Uses no fixture, since the lock must be free when the editor starts.
TEST(InstanceLock, AfterTheFirstWasKilledTheNextStartRunsAsTheFirst)
{
    // On an empty root the editor stops at the language dialog, holding the
    // lock without listening.
    QProcess editor;
    editor.setProgram(QStringLiteral(QVX_BIN_DIR "/QuentarisZuzav2"));
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start();
    ASSERT_TRUE(editor.waitForStarted(kProcessLimitMs));
    const QString lockFile = GetUserRuntimeFolder() + QLatin1Char('/') + GetInstanceName() + QStringLiteral(".lock");
    const bool locked = WaitUntil(
        [&] {
            // While the file is missing or empty the wait goes on without a probe, which could
            // otherwise take the lock before the editor does. An editor that has ended stops the
            // wait at once, and the check below reports it.
            if (!QFileInfo(lockFile).size() || editor.state() != QProcess::Running)
                return editor.state() != QProcess::Running;
            CNamedMutex probe(GetInstanceName());
            return probe.TryAcquire() == CNamedMutex::AlreadyHeld;
        },
        kProcessLimitMs);
    ASSERT_TRUE(locked && editor.state() == QProcess::Running);

    // A killed process gets no chance to clean up, so the lock file stays while the lock itself is
    // given up with the process.
    editor.kill();
    ASSERT_TRUE(editor.waitForFinished(kProcessLimitMs));
    ASSERT_TRUE(QFileInfo::exists(lockFile)); // left behind by the killed process

    CQuentarisZuzav2App app;
    CFakeAppPrompts prompts; // the language dialog is cancelled
    app.SetPrompts(&prompts);
    app.SetStartPause(0);
    // Start-up ends with false because the dialog is cancelled. That the dialog was reached, and
    // IsOtherInstance is false, shows that the leftover file did not count as a running instance.
    EXPECT_FALSE(app.InitInstance(QString()));
    EXPECT_FALSE(app.IsOtherInstance());
    ASSERT_EQ(prompts.m_steps.size(), 1u);
    EXPECT_STREQ(prompts.m_steps[0], "language");
    app.ExitInstance();
}

} // namespace
