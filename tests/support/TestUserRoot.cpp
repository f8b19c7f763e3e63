#include "TestUserRoot.h"

#include "platform/CWorkCopyWriter.h"
#include "platform/UserRoot.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CTemporaryUserRootListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_root = std::make_unique<QTemporaryDir>();
        qputenv(kUserRootVariable, m_root->path().toLocal8Bit());
        // Files the program moves to the trash go to a trash of the test's own,
        // beside the root; the folder must exist, or the trash is looked for
        // elsewhere (and made in the working folder).
        m_dataHome = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_dataHome->path().toLocal8Bit());
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Nothing a test handed to the working copy lands in the next test's
        // root, or fails there for want of this one's.
        WorkCopyWriter().Finish();
        qunsetenv(kUserRootVariable);
        qunsetenv("XDG_DATA_HOME");
        m_root.reset();
        m_dataHome.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QTemporaryDir> m_dataHome;
};

} // namespace

void InstallTemporaryUserRoot()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new CTemporaryUserRootListener);
}

void PrepareTestProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps its file dialogs' last folder and history in the user's own
    // configuration, which every test program would share: a folder one left
    // there (a run's walk into /proc) would open the next one's dialogs. Each
    // test program, and the programs it starts, has a configuration folder
    // of its own.
    static const QByteArray ownConfig = "QVX_TEST_CONFIG_HOME";
    if (!qEnvironmentVariableIsEmpty(ownConfig) && qgetenv(ownConfig) == qgetenv("XDG_CONFIG_HOME"))
        return;
    static QTemporaryDir config(QDir::tempPath() + QStringLiteral("/qvx-test-config-XXXXXX"));
    if (!config.isValid())
        return;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv(ownConfig, config.path().toLocal8Bit());
}
