// A save killed at any moment: a child process (this test program, running
// only the child test) saves a book over the same file again and again and
// reports each cancel check it passes; the parent kills it at a random one.
// The file must then be a whole book: the one saved before or the one being
// saved. Each save carries its number as the book-queue id, which tells them
// apart. Four kills in CI; QVX_SAVE_KILL_ROUNDS asks for more by hand.

#include "SaveWorkerSupport.h"
#include "foundation/SaveStyle.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr char kTargetVariable[] = "QVX_SAVE_KILL_TARGET";

// The last line of each kind the child wrote, read as it arrives.
struct SChildReport {
    int checks = 0;
    int saved = 0;
    void Read(QProcess& child)
    {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("check "))
                checks = line.mid(6).toInt();
            else if (line.startsWith("saved "))
                saved = line.mid(6).toInt();
        }
    }
};

} // namespace

// Runs only as the child of the test below.
TEST_F(SaveWorkerTest, ChildSavesInALoop)
{
    const QString target = qEnvironmentVariable(kTargetVariable);
    if (target.isEmpty())
        GTEST_SKIP() << "runs as the child of TheTargetIsAlwaysTheOldOrTheNewBook";
    AddPicture(0, photo);
    RenderPagePictures();
    int checks = 0;
    for (int save = 1;; ++save) {
        project->bookQueueId = QString::number(save);
        project->saveStyle = QVXSAVESTYLE_INSIDE;
        project->projectWorkerRunning = 1;
        auto param = std::make_shared<TQVXProjectThreadParam>();
        param->project = project.get();
        param->filePath = target;
        param->previousStyle = 1;
        param->onCancelCheck = [&checks] {
            std::printf("check %d\n", ++checks);
            std::fflush(stdout);
        };
        if (SaveProjectThreadProc(param) != 0)
            FAIL() << "save " << save << " failed";
        std::printf("saved %d\n", save);
        std::fflush(stdout);
    }
}

TEST(SaveKill, TheTargetIsAlwaysTheOldOrTheNewBook)
{
    const int rounds = qEnvironmentVariableIsSet("QVX_SAVE_KILL_ROUNDS")
                           ? qEnvironmentVariableIntValue("QVX_SAVE_KILL_ROUNDS")
                           : 4;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Trip.qv2"));
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kTargetVariable), target);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SaveWorkerTest.ChildSavesInALoop")});
        ASSERT_TRUE(child.waitForStarted());

        // A first whole book, then a kill at a random later check (a save
        // passes some twenty of them).
        SChildReport report;
        ASSERT_TRUE(WaitUntil([&] {
            report.Read(child);
            return report.saved >= 1 || child.state() == QProcess::NotRunning;
        }, 60000));
        ASSERT_GE(report.saved, 1) << child.readAllStandardError().toStdString();
        const int killAt = report.checks + 1 + int(QRandomGenerator::global()->bounded(60));
        ASSERT_TRUE(WaitUntil([&] {
            report.Read(child);
            return report.checks >= killAt || child.state() == QProcess::NotRunning;
        }, 60000));
        child.kill();
        child.waitForFinished();
        report.Read(child);

        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << round;
        TQVXContainerFront front;
        ASSERT_TRUE(ReadContainerFront(file, &front)) << round;
        file.close();
        EXPECT_TRUE(VerifyContainerFile(target)) << "round " << round << " killed at check " << killAt;
        EXPECT_TRUE(front.header.bookQueueId == report.saved || front.header.bookQueueId == report.saved + 1)
            << "round " << round << ": book " << front.header.bookQueueId << " after save " << report.saved;
    }
}
