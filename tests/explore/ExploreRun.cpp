/*
 * Starts the test program again as a child process, reads back the action log that child wrote,
 * and turns log, output and exit status into one TExploreRun. RunExploration and RunReplay differ
 * just in the settings they put into the environment; both end in RunChild, which may use several
 * child processes for one run. These share one per-user root, one log and one time limit, so a
 * later start meets what an earlier one left. ShrinkActions calls RunReplay again and again and
 * compares signatures, which therefore leave out details that change from run to run.
 */
#include "ExploreRun.h"
#include "ExploreChecks.h"

#include "support/TestWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

#include <csignal>

namespace {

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
    // Undefined behaviour is looked for first, so output that holds both kinds of report gets its
    // signature. The signature keeps the last two parts of the path: /home/x/src/frame/A.cpp:10:5
    // gives frame/A.cpp:10:5, whatever folder the sources lie in.
    if (const QRegularExpressionMatch found = ubsan.match(output); found.hasMatch()) {
        *excerpt = output.mid(found.capturedStart(), 1500);
        return QStringLiteral("undefined behaviour at ") + found.captured(1).section(QLatin1Char('/'), -2);
    }
    const QRegularExpressionMatch found = asan.match(output);
    if (!found.hasMatch())
        return {};
    const QString report = output.mid(found.capturedStart());
    *excerpt = report.left(4000);
    // Stays empty when no frame lies under a src folder; the signature then ends after "in " and
    // still tells the kind.
    QString where;
    if (const QRegularExpressionMatch first = frame.match(report); first.hasMatch())
        where = first.captured(1);
    return found.captured(1) + QStringLiteral(" in ") + where;
}

// A session bus for the starts of one run: without one, libdbus's
// autolaunch forks inside the multi-threaded sanitized program, where the
// child can hang on the allocator's lock and outlive the run.
class CSessionBus {
public:
    CSessionBus()
    {
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--fork"),
                                                       QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1")});
        // With --fork the started process ends as soon as the bus runs in the background, so its
        // end is what is waited for. Without a bus the address stays empty and RunChild leaves the
        // environment's own setting.
        if (!daemon.waitForStarted() || !WaitUntil([&daemon] { return daemon.state() == QProcess::NotRunning; }, 60000))
            return;
        const QStringList lines = QString::fromLatin1(daemon.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.size() >= 2) {
            address = lines[0].trimmed();
            m_pid = lines[1].trimmed().toLongLong();
        }
    }
    ~CSessionBus()
    {
        // The forked bus is no child of a QProcess, so it has to be ended by its number. A number
        // of 0 would send the signal to the program's own process group.
        if (m_pid > 0)
            ::kill(pid_t(m_pid), SIGTERM);
    }
    QString address;

private:
    qint64 m_pid = 0;
};

// One start of the program in a child process, from the run's settings; the
// log goes on in `work`.
struct TStart {
    // False when the time ran out and RunStart killed the child; status and code then describe
    // that kill.
    bool ended = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = 0;
    QString output;
};

TStart RunStart(const QProcessEnvironment& environment, const QString& outputPath, int limitMs)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setStandardOutputFile(outputPath);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CExplorer.Play")});
    TStart start;
    start.ended = WaitUntil([&child] { return child.state() == QProcess::NotRunning; }, std::max(limitMs, 1000));
    if (!start.ended) {
        // The end is waited for after the kill too, so that the exit status and the output file
        // come from an ended process.
        child.kill();
        WaitUntil([&child] { return child.state() == QProcess::NotRunning; });
    }
    start.status = child.exitStatus();
    start.code = child.exitCode();
    start.output = QString::fromUtf8(ReadAll(outputPath));
    return start;
}

TExploreRun RunChild(const QProcessEnvironment& settings, int limitSeconds)
{
    QElapsedTimer clock;
    clock.start();
    QTemporaryDir work;
    const QString log = work.filePath(QStringLiteral("actions.txt"));
    // The per-user root every start of the run shares.
    const QString root = QDir(work.filePath(QStringLiteral("root"))).absolutePath();
    QDir().mkpath(root);
    QFile(log).open(QIODevice::WriteOnly);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& key : settings.keys())
        environment.insert(key, settings.value(key));
    environment.insert(QStringLiteral("QVX_EXPLORE_LOG"), log);
    environment.insert(QStringLiteral("QVX_EXPLORE_ROOT"), root);
    // The child's temporary folders live in ours, so a crashed child leaves
    // nothing behind.
    environment.insert(QStringLiteral("TMPDIR"), work.path());
    const CSessionBus bus;
    if (!bus.address.isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);

    TExploreRun run;
    QStringList failures;
    QString excerpt;
    QString out;
    // The limit covers all starts of the run together. The product is formed in 64 bits because
    // limitSeconds * 1000 can pass the range of an int.
    const auto remaining = [&] { return int(qint64(limitSeconds) * 1000 - clock.elapsed()); };
    // Each start of the program is a process: start, actions, exit. A run
    // whose program ended goes on in the next start, until its actions are
    // played or it fails.
    for (int segment = 0;; ++segment) {
        QStringList lines;
        for (const QByteArray& line : ReadAll(log).split('\n'))
            lines << QString::fromUtf8(line);
        // Counts the actions of all earlier starts: with 12 "action: " lines in the log the next
        // start gets QVX_EXPLORE_PLAYED=12 and can go on after them.
        const qsizetype played = std::count_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.startsWith(QStringLiteral("action: "));
        });
        environment.insert(QStringLiteral("QVX_EXPLORE_SEGMENT"), QString::number(segment));
        environment.insert(QStringLiteral("QVX_EXPLORE_PLAYED"), QString::number(played));
        const TStart start = RunStart(environment, work.filePath(QStringLiteral("output-%1.txt").arg(segment)), remaining());
        out = start.output;

        // What this start played and met.
        run.actions.clear();
        // The whole log is read again after each start, earlier starts included, so both lists
        // begin empty; otherwise older entries would stand in them twice.
        failures.clear();
        QString last;
        bool ended = false;
        for (const QByteArray& line : ReadAll(log).split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (text.startsWith(QStringLiteral("action: "))) {
                run.actions << text.mid(8);
                last = text.mid(8);
                ended = false;
            } else if (text.startsWith(QStringLiteral("skipped: ")) && !run.actions.isEmpty()
                       && run.actions.last() == text.mid(9)) {
                // The action stays in the list under another name: "skipped: key Up" after
                // "action: key Up" leaves "tried key Up", so a replay keeps the step.
                run.actions.last() = QStringLiteral("tried ") + text.mid(9);
            } else if (text.startsWith(QStringLiteral("fail: "))) {
                failures << text.mid(6);
            } else if (text.startsWith(QStringLiteral("start: "))) {
                run.start = text.mid(7).toInt();
            } else if (text == QStringLiteral("ended")) {
                ended = true;
            } else if (text.startsWith(QStringLiteral("restart"))) {
                // What an earlier start ended with.
                ended = false;
                // Forgets the signal action of the earlier start; otherwise a later SIGKILL could
                // pass for the planned one.
                last.clear();
            }
        }
        const QString sanitizer = SanitizerSignature(out, &excerpt);
        const QString signal = last.section(QLatin1Char(' '), 0, 1);
        // A kill is expected just when the log's last action asked for it and the process really
        // died of SIGKILL.
        const bool killed = signal == QStringLiteral("signal KILL") && start.status == QProcess::CrashExit
                            && start.code == SIGKILL;
        // The order of the cases matters. A start that ran out of time was killed by RunStart and
        // would look like a crash, a sanitizer's abort can look like one too, and failed checks
        // also make the exit status non-zero, so the more telling cause comes first.
        if (!start.ended) {
            run.failed = true;
            run.signature = QStringLiteral("no end within %1 s").arg(limitSeconds);
        } else if (!sanitizer.isEmpty()) {
            run.failed = true;
            run.signature = sanitizer;
        } else if (start.status == QProcess::CrashExit && !killed) {
            run.failed = true;
            run.signature = signal == QStringLiteral("signal TERM") && start.code == SIGTERM
                                ? QStringLiteral("SIGTERM ended the editor without its exit")
                                : QStringLiteral("crash (signal %1)").arg(start.code);
        } else if (!failures.isEmpty()) {
            run.failed = true;
            // The invariant's name, without what it met this time.
            run.signature = failures.front().section(QLatin1Char(':'), 0, 0);
        } else if (start.status == QProcess::NormalExit && start.code != 0) {
            run.failed = true;
            run.signature = QStringLiteral("exit status %1").arg(start.code);
        }
        // The service of an editor that ended, however it ended, ends by
        // itself within moments; what is left is ended here, so that the
        // next start begins clean.
        if (!WaitUntil([&root] { return ServiceProcesses(root).isEmpty(); }, 30000)) {
            if (!run.failed) {
                run.failed = true;
                run.signature = killed ? QStringLiteral("the text-render service outlived a killed editor")
                                       : QStringLiteral("the text-render service outlived its editor");
            }
            for (qint64 pid : ServiceProcesses(root))
                ::kill(pid_t(pid), SIGTERM);
        }
        // Another start follows only a planned end: the log's "ended" or an expected kill. An exit
        // with status 0 and neither of them finishes the run, and so does the end of the time,
        // which is no failure by itself here.
        if (run.failed || !(ended || killed) || remaining() <= 0)
            break;
        QFile append(log);
        if (append.open(QIODevice::Append))
            append.write(killed ? "restart after SIGKILL\n" : "restart\n");
    }
    // A known fault that the run went past is said, not failed.
    for (const QByteArray& line : ReadAll(log).split('\n'))
        if (line.startsWith("known: "))
            run.known << QString::fromUtf8(line.mid(7));
    run.seconds = double(clock.elapsed()) / 1000;
    if (run.failed) {
        // The failures and the sanitizer's excerpt go in first; the output's last 3000 characters
        // stand in when there is neither.
        QStringList lines;
        if (!failures.isEmpty())
            lines << failures;
        if (!excerpt.isEmpty())
            lines << excerpt;
        else if (failures.isEmpty())
            lines << out.right(3000);
        run.report = lines.join(QLatin1Char('\n'));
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

TExploreRun RunReplay(const QStringList& actions, int limitSeconds, int start)
{
    QTemporaryDir work;
    const QString list = work.filePath(QStringLiteral("replay.txt"));
    QFile file(list);
    if (file.open(QIODevice::WriteOnly))
        file.write((actions.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // Closed before the child starts, so that the whole list is on disk. The folder has to live
    // until RunChild returns, as a later start of the run may read the file again.
    file.close();
    QProcessEnvironment settings;
    settings.insert(QStringLiteral("QVX_EXPLORE_REPLAY"), list);
    settings.insert(QStringLiteral("QVX_EXPLORE_START"), QString::number(start));
    return RunChild(settings, limitSeconds);
}

// Cuts the list into parts and replays it with one part left out at a time. A replay that fails
// with the same signature becomes the new list; when no part can go, the parts are made smaller,
// until single actions have been tried or the budget is used up. A budget of 0 gives back the list
// as it was played.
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
        // Rounded up, so that the parts cover the list: 10 actions in 4 parts give chunks of 3, 3,
        // 3 and 1.
        const qsizetype chunk = (list.size() + parts - 1) / parts;
        bool reduced = false;
        for (qsizetype start = 0; start < list.size() && remaining() > 0; start += chunk) {
            QStringList candidate = list;
            candidate.remove(start, std::min(chunk, candidate.size() - start));
            // A replay gets 30 seconds even when less is left, so the last one can pass the
            // budget.
            const TExploreRun again = RunReplay(candidate, std::min(limit, std::max(30, remaining())), run.start);
            if (again.failed && again.signature == run.signature) {
                // It may fail sooner than the end of the list.
                list = again.actions.isEmpty() ? candidate : again.actions;
                parts = std::max(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (chunk <= 1)
                break;
            // The cap is one action a part: a list of 5 goes from 2 parts to 4 and then to 5.
            parts = int(std::min<qsizetype>(qsizetype(parts) * 2, list.size()));
        }
    }
    return list;
}

QString ReplayTestText(quint32 seed, const QStringList& actions, int start)
{
    QStringList lines;
    lines << QStringLiteral("TEST_F(CExplorer, FoundBySeed%1)").arg(seed) << QStringLiteral("{")
          << QStringLiteral("    Replay({");
    for (const QString& action : actions)
        lines << QStringLiteral("        \"%1\",").arg(QString(action).replace(QLatin1Char('"'), QStringLiteral("\\\"")));
    lines << (start == 1 ? QStringLiteral("    });") : QStringLiteral("    }, %1);").arg(start)) << QStringLiteral("}");
    return lines.join(QLatin1Char('\n'));
}
