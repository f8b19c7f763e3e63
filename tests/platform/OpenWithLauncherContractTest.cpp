// Handing files to another program, as the recording fake of tests/support
// answers and as the launcher of the running program answers, for programs
// that cannot be started (a started program is left to the fake's tests).

#include "platform/OpenWithLauncher.h"

#include "support/FakeOpenWithLauncher.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CProcessLauncherSubject {
public:
    IOpenWithLauncher& Launcher() { return DefaultOpenWithLauncher(); }
};

class CFakeLauncherSubject {
public:
    IOpenWithLauncher& Launcher() { return m_launcher; }

private:
    CFakeOpenWithLauncher m_launcher;
};

template <class TSubject>
class OpenWithLauncherContract : public ::testing::Test {
protected:
    TSubject subject;
};

using Subjects = ::testing::Types<CFakeLauncherSubject, CProcessLauncherSubject>;
TYPED_TEST_SUITE(OpenWithLauncherContract, Subjects);

TYPED_TEST(OpenWithLauncherContract, WhatIsNoExecutableFileDoesNotStart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString plain = folder.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    QFile::setPermissions(plain, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QStringList files = {folder.filePath(QStringLiteral("a b.jpg"))};
    for (const QString& program : {folder.filePath(QStringLiteral("no-such-viewer")), folder.path(), plain, QString()}) {
        EXPECT_FALSE(this->subject.Launcher().Start(program, files)) << program.toStdString();
        EXPECT_FALSE(StartOpenWith(this->subject.Launcher(), program, files)) << program.toStdString();
    }
}

} // namespace
