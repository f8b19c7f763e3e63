// The order PDF of a 24-page book (bench/BenchPhotoBook.h: 60 photos of
// 12 megapixels, decorations, shadows and texts), end to end as the user
// waits for it: the output worker renders every page at its print size,
// writes the document and copies it to the output path. The reference, timed
// alternately in the same run, recodes every photo once with libjpeg at its
// size on the page, on as many threads as the worker draws pages. Target:
// the worker at most 1.5 times the reference, by the wall clock and by the
// process's CPU time (counters "ratio" and "cpu_ratio"). The process's peak
// resident memory during an output (the kernel's peak reset before it) is
// the counter "peak_MB", held to at most 400 MB whatever the thread count
// (the book and its photos' records, held before the output, included:
// "before_MB").

#include "BenchMain.h"
#include "BenchPhotoBook.h"
#include "BenchProcessStatus.h"

#include "project/PdfOutputThread.h"

#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPages = 24;
constexpr double kPeakTargetMb = 400;

double g_peakMb = 0;

void BM_OrderPdfAgainstRecode(benchmark::State& state)
{
    SBenchPhotoBook book(kPages);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("order.pdf"));
    double peak = 0;
    double before = 0;
    TimeOutputAgainstRecode(state, book, kPages, [&] {
        QFile::remove(path);
        auto job = std::make_shared<TPdfOutputJob>();
        job->project = &book.project;
        job->outputPath = path;
        ResetPeakMemory();
        before = std::max(before, ProcessStatusMegabytes("VmRSS"));
        const bool written = OutputPdfThread(job) == 0 && QFile::exists(path);
        peak = std::max(peak, ProcessStatusMegabytes("VmHWM"));
        return written;
    });
    state.counters["peak_MB"] = peak;
    state.counters["before_MB"] = before;
    g_peakMb = std::max(g_peakMb, peak);
}
BENCHMARK(BM_OrderPdfAgainstRecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    BenchLargePhotoFiles(BenchBookPhotoCount(kPages));
    const int result = RunRegisteredBenchmarks(
        argc, argv,
        {{"BM_OrderPdfAgainstRecode", "the libjpeg recode of the photos at their shown size, on as many threads", 1.5}});
    if (g_peakMb > 0)
        std::printf("peak memory of the order PDF = %.0f MB (target at most %g MB)\n", g_peakMb, kPeakTargetMb);
    return result;
}
