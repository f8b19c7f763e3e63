// The longest stall of the editor's window thread while a user works: a new
// editor process (this program, started again as the editor through the same
// start as its entry point), on this program's own per-user root where a
// first start has run, opens the 100-page book of BenchBookFile.h (File >
// Open's open of the file chosen) until the page pane shows every page's
// thumbnail. The stall is the longest gap between two turns of the window
// thread's event loop (CStallProbe: a timer fired at every turn, nested loops
// of modal windows included); the target is 100 ms, what a user still takes
// for an answer.

#include "BenchEditorBook.h"
#include "BenchEditorProbe.h"
#include "BenchMain.h"

#include "app/CQVXProgram.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CMainFrame.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kFirstStartChild[] = "--stall-child=first";
constexpr char kEditorChild[] = "--stall-child=editor";
constexpr int kChildLimitMs = 600000;
constexpr double kTargetMs = 100;

SBenchBookFile* g_book = nullptr;

// The editor's run: started without a book (the start guide closed as a user
// closes it), then each phase in turn; each prints its longest stall
// ("open_stall_ms 35"), its time and the process's peak memory after it.
int RunEditorChild(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QApplication::setApplicationName(QStringLiteral("QuentarisZuzav2"));
    const QString book = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    CQVXProgram program;
    QTimer stuck;
    ArmStuckStartReport(stuck, "window_stalls", kChildLimitMs / 2);
    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, [] {
        // The book's messages (texts enlarged to be read) are taken as read.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
        else
            AnswerFirstStart();
    });
    answers.start(50);
    CStallProbe probe;
    QElapsedTimer clock;
    enum { kStarting, kOpening, kFilling, kDone } phase = kStarting;
    int quietTurns = 0;
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        auto* frame = dynamic_cast<CMainFrame*>(program.App().GetMainWindow());
        switch (phase) {
        case kStarting:
            // The main window up and nothing modal for a while.
            quietTurns = frame && frame->isVisible() && !QApplication::activeModalWidget() ? quietTurns + 1 : 0;
            if (quietTurns < 10)
                return;
            phase = kOpening;
            QTimer::singleShot(0, [&, frame] {
                probe.Begin();
                clock.start();
                const int opened = frame->OpenCommands().OpenProjectFile(book);
                phase = opened ? kFilling : kDone;
                if (!opened)
                    QApplication::exit(1);
            });
            return;
        case kOpening:
            return;
        case kFilling:
            if (!PagePaneFilled(*frame))
                return;
            std::printf("open_stall_ms %.1f\nopen_ms %.1f\nopen_peak_mb %.1f\nopen_rss_mb %.1f\n", probe.Longest(),
                        double(clock.nsecsElapsed()) * 1e-6, ProcessStatusMegabytes("VmHWM"),
                        ProcessStatusMegabytes("VmRSS"));
            std::fflush(stdout);
            phase = kDone;
            std::_Exit(0);
        case kDone:
            return;
        }
    });
    steps.start(20);
    const bool started = program.Start({});
    return program.Finish(started ? QApplication::exec() : 0);
}

void BM_OpenStall(benchmark::State& state)
{
    if (!g_book->error.isEmpty()) {
        state.SkipWithError(g_book->error.toStdString().c_str());
        return;
    }
    std::vector<double> stalls;
    for (auto _ : state) {
        bench_editor::RemoveWorkFolder();
        const QStringList lines =
            bench_editor::RunChildLines({QString::fromLatin1(kEditorChild), g_book->path}, kChildLimitMs);
        const double stall = bench_editor::ChildValue(lines, QStringLiteral("open_stall_ms"));
        if (stall < 0) {
            state.SkipWithError("the editor did not open the book");
            return;
        }
        stalls.push_back(stall);
        state.SetIterationTime(bench_editor::ChildValue(lines, QStringLiteral("open_ms")) * 1e-3);
        state.counters["stall_ms"] = stall;
        state.counters["peak_MB"] = bench_editor::ChildValue(lines, QStringLiteral("open_peak_mb"));
    }
    bench_editor::RemoveWorkFolder();
}
BENCHMARK(BM_OpenStall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kFirstStartChild) == 0)
        return bench_editor::RunFirstStartChild(argc, argv, "window_stalls");
    if (argc > 1 && std::strcmp(argv[1], kEditorChild) == 0)
        return RunEditorChild(argc, argv);
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    const std::unique_ptr<SBenchBookFile> book = bench_editor::PrepareBook(kFirstStartChild);
    g_book = book.get();
    return RunRegisteredBenchmarks(argc, argv);
}
