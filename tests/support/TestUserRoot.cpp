#include "TestUserRoot.h"

#include "platform/UserRoot.h"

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
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        qunsetenv(kUserRootVariable);
        m_root.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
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
}
