// "JPEG of all pages" of the same 24-page book as the order PDF's benchmark,
// end to end: the worker renders every page at its own print size and
// writes it to the chosen folder. The reference, timed alternately in the
// same run, recodes every photo once with libjpeg at its size on the page,
// on as many threads as the worker draws pages. Target: the worker at most
// 1.5 times the reference, by the wall clock and by CPU time. The process's
// peak resident memory during an output (the kernel's peak reset before it)
// is the counter "peak_MB", what it held before the output "before_MB".

#include "BenchMain.h"
#include "BenchPhotoBook.h"
#include "BenchProcessStatus.h"

#include "project/JpegOutputThread.h"
#include "project/PdfOutputThread.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kPages = 24;

void BM_JpegPagesAgainstRecode(benchmark::State& state)
{
    SBenchPhotoBook book(kPages);
    QTemporaryDir out;
    TPageJpegExport pages{out.path(), book.project.bookSpec.pageNames, true};
    double peak = 0;
    double before = 0;
    TimeOutputAgainstRecode(state, book, kPages, [&] {
        auto job = std::make_shared<TPdfOutputJob>();
        job->project = &book.project;
        QStringList failed;
        ResetPeakMemory();
        before = std::max(before, ProcessStatusMegabytes("VmRSS"));
        const bool written = ExportPagesJpegThread(job, pages, &failed) == 0 && failed.isEmpty();
        peak = std::max(peak, ProcessStatusMegabytes("VmHWM"));
        return written;
    });
    state.counters["peak_MB"] = peak;
    state.counters["before_MB"] = before;
}
BENCHMARK(BM_JpegPagesAgainstRecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    BenchLargePhotoFiles(BenchBookPhotoCount(kPages));
    return RunRegisteredBenchmarks(argc, argv,
                                   {{"BM_JpegPagesAgainstRecode", "the libjpeg recode of the photos at their shown size, on as many threads", 1.5}});
}
