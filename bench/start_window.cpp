// The start of the editor to its main window's first paint, as a user waits
// for it: a new process (this program, started again as the editor, through
// the same start as its entry point) on a per-user root where a start has
// already run (a language and an office chosen), with the data installed
// beside the build's programs and the real text-render service (a first
// start, its windows answered as a user does, runs once before). The
// reference, started alternately in the same run, is a process showing an
// empty Qt Widgets window, timed to its first paint the same way. The editor's
// one-second pause before its window (a specified wait that lets the splash
// be seen) is taken off its time. Target: at most twice the empty window.
// Both processes run offscreen; each reports once the paint that first drew
// its window has finished, and the time is taken from the start of the
// process to that report.

#include "BenchMain.h"
#include "BenchProgramStart.h"

#include "app/CQVXProgram.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr char kProgramChild[] = "--start-child=program";
// The user's first start, its windows answered (English and the first office).
constexpr char kFirstStartChild[] = "--start-child=first";
constexpr char kWindowChild[] = "--start-child=window";
// The editor's own wait before it shows its window.
constexpr double kStartPauseSeconds = 1.0;
constexpr int kChildLimitMs = 120000;

int RunProgramChild(int argc, char** argv, bool firstStart)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QApplication::setApplicationName(QStringLiteral("QuentarisZuzav2"));
    CQVXProgram program;
    // The first start's main window comes after its windows are answered.
    CFirstPaintProbe probe([&program](QWidget* widget) {
        QWidget* window = program.App().GetMainWindow();
        return window && widget->window() == window;
    });
    application.installEventFilter(&probe);
    // A start held up by a window nobody answers says which one and ends.
    QTimer stuck;
    ArmStuckStartReport(stuck, "start_window", kChildLimitMs / 4);
    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, &AnswerFirstStart);
    if (firstStart)
        answers.start(50);
    const bool started = program.Start({});
    return program.Finish(started ? QApplication::exec() : 0);
}

// Seconds from the child's start to its report of the first paint; 0 when
// it did not report.
double TimeChild(const char* mode)
{
    return TimeChildToFirstPaint({QString::fromLatin1(mode)}, kChildLimitMs);
}

void BM_StartToMainWindow(benchmark::State& state)
{
    // The first start of a user does its one-time work; the measured ones come after.
    static const bool started = TimeChild(kFirstStartChild) > 0 && TimeChild(kProgramChild) > 0;
    if (!started) {
        state.SkipWithError("the editor's window was not painted");
        return;
    }
    bool painted = true;
    TimeAgainstReference(
        state,
        [&] {
            const double seconds = TimeChild(kProgramChild);
            painted = painted && seconds > kStartPauseSeconds;
            return seconds - kStartPauseSeconds;
        },
        [&] {
            const double seconds = TimeChild(kWindowChild);
            painted = painted && seconds > 0;
            return seconds;
        });
    if (!painted)
        state.SkipWithError("a window was not painted");
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kProgramChild) == 0)
        return RunProgramChild(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], kFirstStartChild) == 0)
        return RunProgramChild(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], kWindowChild) == 0)
        return RunEmptyWindowChild(argc, argv);
    CBenchEnvironment environment;
    QCoreApplication app(argc, argv);
    return RunRegisteredBenchmarks(argc, argv, {{"BM_StartToMainWindow", "an empty Qt Widgets window's start", 2}});
}
