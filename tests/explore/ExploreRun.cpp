/*
 * Runs the explorer test in child processes and turns each outcome into a verdict with a short
 * signature. RunExploration and RunReplay differ only in the environment they hand to RunChild,
 * which waits for the child, then reads its action log and output back from files, so they remain
 * readable after a crash. ShrinkActions calls RunReplay over and over and keeps a shorter list
 * only when the signature stays the same. Signatures must therefore be free of details that vary
 * between runs.
 */
#include "ExploreRun.h"
#include "ExploreChecks.h"

#include "support/TestWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

namespace {

// A file that can't be opened reads as empty, so a child that ended before writing its log simply
// yields no actions.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kind of a sanitizer's report and the first frame of the program's own
// code in it.
QString SanitizerSignature(const QString& output, QString* excerpt)
{
    static const QRegularExpression asan(QStringLiteral(R"(ERROR: (?:Address|Leak)Sanitizer: ([\w-]+))"));
    static const QRegularExpression ubsan(QStringLiteral(R"((\S+/src/\S+): runtime error: ([^\n]*))"));
    static const QRegularExpression frame(QStringLiteral(R"(#\d+ 0x[0-9a-f]+ in (\S+) (\S*/src/\S+))"));
    // Undefined behaviour is looked for first and wins even when an address or leak report is in
    // the output too.
    if (const QRegularExpressionMatch found = ubsan.match(output); found.hasMatch()) {
        *excerpt = output.mid(found.capturedStart(), 1500);
        // Only the last two path parts are kept: /home/u/src/ui/Page.cpp:12:5 becomes
        // ui/Page.cpp:12:5, the same in any checkout.
        return QStringLiteral("undefined behaviour at ") + found.captured(1).section(QLatin1Char('/'), -2);
    }
    const QRegularExpressionMatch found = asan.match(output);
    if (!found.hasMatch())
        return {};
    // The frame is searched from the report onward, so a stack printed earlier can't supply it.
    // Without a match the signature ends after "in".
    const QString report = output.mid(found.capturedStart());
    *excerpt = report.left(4000);
    QString where;
    if (const QRegularExpressionMatch first = frame.match(report); first.hasMatch())
        where = first.captured(1);
    return found.captured(1) + QStringLiteral(" in ") + where;
}

TExploreRun RunChild(const QProcessEnvironment& settings, int limitSeconds)
{
    QElapsedTimer clock;
    clock.start();
    QTemporaryDir work;
    const QString log = work.filePath(QStringLiteral("actions.txt"));
    const QString output = work.filePath(QStringLiteral("output.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& key : settings.keys())
        environment.insert(key, settings.value(key));
    // Set after the caller's settings, so the log read below is always the one this child was told
    // to write.
    environment.insert(QStringLiteral("QVX_EXPLORE_LOG"), log);
    // The child's temporary folders (its per-user root) live in ours, so a
    // crashed child leaves nothing behind.
    environment.insert(QStringLiteral("TMPDIR"), work.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setStandardOutputFile(output);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CExplorer.Play")});
    const bool ended = WaitUntil([&child] { return child.state() == QProcess::NotRunning; }, limitSeconds * 1000);
    if (!ended) {
        child.kill();
        WaitUntil([&child] { return child.state() == QProcess::NotRunning; });
    }

    TExploreRun run;
    run.seconds = double(clock.elapsed()) / 1000;
    QString root;
    QStringList failures;
    // The log is plain lines told apart by their prefix; the numbers 8 and 6 are the prefix
    // lengths. Other lines are ignored.
    for (const QByteArray& line : ReadAll(log).split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(QStringLiteral("action: ")))
            run.actions << text.mid(8);
        else if (text.startsWith(QStringLiteral("fail: ")))
            failures << text.mid(6);
        else if (text.startsWith(QStringLiteral("root: ")))
            root = text.mid(6);
    }
    const QString out = QString::fromUtf8(ReadAll(output));
    QString excerpt;
    const QString sanitizer = SanitizerSignature(out, &excerpt);
    // The order matters. A child killed at the limit also counts as crashed, so the limit is
    // tested first; a sanitizer's report comes before the plain crash because it names a place.
    // The explorer's own failures come before the exit status, which says least.
    if (!ended) {
        run.failed = true;
        run.signature = QStringLiteral("no end within %1 s").arg(limitSeconds);
    } else if (!sanitizer.isEmpty()) {
        run.failed = true;
        run.signature = sanitizer;
    } else if (child.exitStatus() == QProcess::CrashExit) {
        run.failed = true;
        run.signature = QStringLiteral("crash (signal %1)").arg(child.exitCode());
    } else if (!failures.isEmpty()) {
        run.failed = true;
        // The invariant's name, without what it met this time.
        run.signature = failures.front().section(QLatin1Char(':'), 0, 0);
    } else if (child.exitCode() != 0) {
        run.failed = true;
        run.signature = QStringLiteral("exit status %1").arg(child.exitCode());
    }
    if (run.failed) {
        QStringList lines;
        if (!failures.isEmpty())
            lines << failures;
        // The tail of the raw output is used only when neither a failure line nor a sanitizer
        // excerpt explains the run.
        if (!excerpt.isEmpty())
            lines << excerpt;
        else if (failures.isEmpty())
            lines << out.right(3000);
        run.report = lines.join(QLatin1Char('\n'));
    }
    // A crashed editor leaves no service behind either; what is left is
    // ended here, so that the next run starts clean.
    if (!root.isEmpty()) {
        // The service gets up to 5 seconds to end by itself. A child that never logged its root
        // skips this check.
        if (!WaitUntil([&root] { return ServiceProcesses(root).isEmpty(); }, 5000)) {
            if (!run.failed || child.exitStatus() == QProcess::CrashExit || !sanitizer.isEmpty())
                run.report += QStringLiteral("\nthe text-render service outlived the ended editor");
            // A run that failed already keeps its signature, so shrinking goes on following the
            // first fault.
            if (!run.failed) {
                run.failed = true;
                run.signature = QStringLiteral("the text-render service outlived its editor");
            }
            for (qint64 pid : ServiceProcesses(root))
                ::kill(pid_t(pid), SIGTERM);
        }
    }
    return run;
}

} // namespace

TExploreRun RunExploration(quint32 seed, int count, int limitSeconds)
{
    QProcessEnvironment settings;
    settings.insert(QStringLiteral("QVX_EXPLORE_SEED"), QString::number(seed));
    settings.insert(QStringLiteral("QVX_EXPLORE_ACTIONS"), QString::number(count));
    return RunChild(settings, limitSeconds);
}

// The actions travel one per line, so an action must not contain a line break. The folder with the
// list lives until RunChild has returned.
TExploreRun RunReplay(const QStringList& actions, int limitSeconds)
{
    QTemporaryDir work;
    const QString list = work.filePath(QStringLiteral("replay.txt"));
    QFile file(list);
    if (file.open(QIODevice::WriteOnly))
        file.write((actions.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // Closing flushes the list to disk before the child starts reading it.
    file.close();
    QProcessEnvironment settings;
    settings.insert(QStringLiteral("QVX_EXPLORE_REPLAY"), list);
    return RunChild(settings, limitSeconds);
}

// Leaves out one chunk at a time and starts over from any shorter list that fails alike; when no
// chunk can go, the chunks get smaller. Once the budget is spent, the best list so far is
// returned.
QStringList ShrinkActions(const TExploreRun& run, int budgetSeconds)
{
    QElapsedTimer clock;
    clock.start();
    QStringList list = run.actions;
    const auto remaining = [&] { return budgetSeconds - int(clock.elapsed() / 1000); };
    // Each replay may take as long as the failing run did, and a little more.
    const int limit = int(run.seconds * 1.5) + 60;
    int parts = 2;
    while (!list.isEmpty() && remaining() > 0) {
        // Rounded up, so the chunks cover the list: 10 actions in 4 parts give chunks of 3, 3, 3
        // and 1.
        const qsizetype chunk = (list.size() + parts - 1) / parts;
        bool reduced = false;
        for (qsizetype start = 0; start < list.size() && remaining() > 0; start += chunk) {
            QStringList candidate = list;
            candidate.remove(start, std::min(chunk, candidate.size() - start));
            // A replay gets at least 30 seconds even when less is left, so the last one may
            // overrun the budget.
            const TExploreRun again = RunReplay(candidate, std::min(limit, std::max(30, remaining())));
            // Another fault met on the way does not count, or the list would drift away from the
            // one being shrunk.
            if (again.failed && again.signature == run.signature) {
                // It may fail sooner than the end of the list.
                list = again.actions.isEmpty() ? candidate : again.actions;
                // One part fewer keeps the chunk size: 12 actions in 4 parts lose 3, and 9 in 3
                // parts are again chunks of 3.
                parts = std::max(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // Chunks of one action are the finest step, so nothing smaller is left to try.
            if (chunk <= 1)
                break;
            // Capped at the list's length, where a chunk is one action: for 5 actions the parts go
            // 2, 4, 5 and the chunks 3, 2, 1.
            parts = int(std::min<qsizetype>(qsizetype(parts) * 2, list.size()));
        }
    }
    return list;
}

// Seed 42 gives a test named FoundBySeed42, with one string literal per action in the order
// played.
QString ReplayTestText(quint32 seed, const QStringList& actions)
{
    QStringList lines;
    lines << QStringLiteral("TEST_F(CExplorer, FoundBySeed%1)").arg(seed) << QStringLiteral("{")
          << QStringLiteral("    Replay({");
    for (const QString& action : actions)
        lines << QStringLiteral("        \"%1\",").arg(QString(action).replace(QLatin1Char('"'), QStringLiteral("\\\"")));
    lines << QStringLiteral("    });") << QStringLiteral("}");
    return lines.join(QLatin1Char('\n'));
}
