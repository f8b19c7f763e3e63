#include "support/TestWait.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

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
        ::kill(pid_t(service.processId()), signal);
        ASSERT_TRUE(service.waitForFinished(20000));
        EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(service.exitCode(), 0);
    }
}
