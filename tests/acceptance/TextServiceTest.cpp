// The text-render service lives as long as the editor that started it: an
// editor that is killed leaves no service behind.

#include "AcceptanceTest.h"
#include "ServiceProcesses.h"

#include "platform/UserRoot.h"

#include "support/TestWait.h"

#include <QProcess>

#include <csignal>

namespace {

class TextServiceScenario : public CAcceptanceTest {};

TEST_F(TextServiceScenario, AKilledEditorLeavesNoServiceOfItsRoot)
{
    // The first start leaves the settings with which the program, started
    // as itself, comes up without asking.
    StartFirstTime();
    Finish();
    const QString root = qEnvironmentVariable(kUserRootVariable);
    ASSERT_FALSE(root.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return ServicesOf(root).isEmpty(); }, 30000)) << "the exit left its service";

    QProcess editor;
    editor.setProgram(QStringLiteral(QVX_BIN_DIR "/QuentarisZuzav2"));
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start();
    ASSERT_TRUE(editor.waitForStarted(30000));
    const bool serviceRuns = WaitUntil([&] { return !ServicesOf(root).isEmpty(); }, 120000);
    ::kill(pid_t(editor.processId()), SIGKILL);
    editor.waitForFinished(30000);
    ASSERT_TRUE(serviceRuns) << "the editor started no service";

    const bool ended = WaitUntil([&] { return ServicesOf(root).isEmpty(); }, 10000);
    const QList<qint64> left = ServicesOf(root);
    for (const qint64 pid : left)
        ::kill(pid_t(pid), SIGKILL); // so that this run leaves none either way
    EXPECT_TRUE(ended) << "services left after the editor's kill: " << left.size();
}

} // namespace
