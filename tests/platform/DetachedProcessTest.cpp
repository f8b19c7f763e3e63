#include "platform/DetachedProcess.h"

#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QFile>
#include <QProcess>
#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The state and parent of a process from /proc ("pid (name) state ppid ...",
// where the name may hold spaces); empty when it has gone.
QList<QByteArray> StateAndParent(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ').mid(0, 2);
}

// An ended process whose new parent has not collected it yet counts as ended.
bool IsRunning(qint64 pid)
{
    const QList<QByteArray> fields = StateAndParent(pid);
    return fields.size() == 2 && fields.front() != "Z";
}

} // namespace

TEST(DetachedProcess, RunsOutsideTheStarterWithOnlyTheStandardDescriptors)
{
    // Descriptors the starter leaves open across exec, as an old library or
    // a lock of another layer may.
    int leaked[2] = {-1, -1};
    ASSERT_EQ(::pipe(leaked), 0);
    const QString lockPath = FixturePath(QStringLiteral("held.lock"));
    const int lock = ::open(QFile::encodeName(lockPath).constData(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(lock, 0);

    qint64 pid = 0;
    ASSERT_TRUE(StartDetachedProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("600")}, &pid));
    EXPECT_GT(pid, 0);
    const auto descriptors = [pid] {
        QStringList open = QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        std::sort(open.begin(), open.end());
        return open;
    };
    // The loader may hold a library's file a moment after the start.
    EXPECT_TRUE(WaitUntil([&] { return descriptors() == QStringList{"0", "1", "2"}; }, 30000))
        << descriptors().join(QLatin1Char(' ')).toStdString();
    const QList<QByteArray> running = StateAndParent(pid);
    ASSERT_EQ(running.size(), 2);
    EXPECT_NE(running.back().toLongLong(), qint64(::getpid()));
    ::kill(pid_t(pid), SIGTERM);
    EXPECT_TRUE(WaitUntil([&] { return !IsRunning(pid); }, 30000));
    ::close(leaked[0]);
    ::close(leaked[1]);
    ::close(lock);
}

TEST(DetachedProcess, AProgramThatCannotRunIsRefused)
{
    for (const QString& program : {FixturePath(QStringLiteral("missing")), QStringLiteral("/dev/null")}) {
        qint64 pid = 7;
        EXPECT_FALSE(StartDetachedProcess(program, {}, &pid)) << program.toStdString();
        EXPECT_EQ(pid, 0);
    }
}

TEST(ProcessEndWatch, TellsOnceWhenTheProcessEndsAndAtOnceWhenItHasEnded)
{
    QProcess watched;
    watched.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("read line")});
    ASSERT_TRUE(watched.waitForStarted(30000));
    const qint64 pid = watched.processId();
    int calls = 0;
    CProcessEndWatch watch(pid, [&] { ++calls; });
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);

    ::kill(pid_t(pid), SIGKILL);
    EXPECT_TRUE(WaitUntil([&] { return calls > 0; }, 30000));
    watched.waitForFinished(30000);
    EXPECT_EQ(calls, 1);

    for (const qint64 gone : {pid, qint64(0), qint64(-1)}) {
        int told = 0;
        CProcessEndWatch ended(gone, [&] { ++told; });
        EXPECT_TRUE(WaitUntil([&] { return told > 0; })) << gone;
    }
}
