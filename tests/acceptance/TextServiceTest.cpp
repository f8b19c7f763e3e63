// The text-render service lives as long as the editor that started it: an
// editor that is killed leaves no service behind.

#include "AcceptanceTest.h"

#include "platform/UserRoot.h"

#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

namespace {

QByteArray ReadProcFile(qint64 pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The service processes running on `root` (an ended one that nobody has
// collected yet does not run).
QList<qint64> ServicesOf(const QString& root)
{
    const QByteArray variable = QByteArray(kUserRootVariable) + '=' + root.toLocal8Bit();
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || ReadProcFile(pid, "comm").trimmed() != "QVXService")
            continue;
        const QByteArray stat = ReadProcFile(pid, "stat");
        if (stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z")
            continue;
        if (ReadProcFile(pid, "environ").split('\0').contains(variable))
            found << pid;
    }
    return found;
}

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
