#include "platform/FileReplacing.h"
#include "platform/ProcessSignals.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

// Under a file-size limit a save fails like one on a full disk: the process
// lives on (were the signal not ignored, it would end this test program), the
// old file stays and no temporary is left.
TEST(ProcessSignals, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProcess)
{
    QTemporaryDir dir;
    const QString path = WriteFixtureFile(dir.path(), "book.qv2", "old contents");
    IgnoreFileSizeLimitSignal();
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    limited.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = WriteFileReplacing(path, QByteArray(64 * 1024, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadTestFile(path), QByteArray("old contents"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"book.qv2"});
}
