#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

TEST(ServiceProcess, RunsHiddenAndEndsOnStopSignals)
{
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess service;
        service.start(QStringLiteral(QVX_BIN_DIR "/QVXService"), {});
        ASSERT_TRUE(service.waitForStarted(10000));
        EXPECT_FALSE(service.waitForFinished(300)); // it keeps running by itself
        ::kill(pid_t(service.processId()), signal);
        ASSERT_TRUE(service.waitForFinished(10000));
        EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(service.exitCode(), 0);
    }
}
