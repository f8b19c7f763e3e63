// The order PDF of a 24-page book (bench/BenchPhotoBook.h: 60 photos of
// 12 megapixels, decorations, shadows and texts), end to end as the user
// waits for it: the output worker renders every page at its print size,
// writes the document and copies it to the output path. The reference, timed
// alternately in the same run, recodes every photo once with libjpeg at its
// size on the page, on as many threads as the worker draws pages. Target:
// the worker at most 1.5 times the reference, by the wall clock and by the
// process's CPU time (counters "ratio" and "cpu_ratio").

#include "BenchMain.h"
#include "BenchPhotoBook.h"

#include "project/PdfOutputThread.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 24;

void BM_OrderPdfAgainstRecode(benchmark::State& state)
{
    SBenchPhotoBook book(kPages);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("order.pdf"));
    TimeOutputAgainstRecode(state, book, kPages, [&] {
        QFile::remove(path);
        auto job = std::make_shared<TPdfOutputJob>();
        job->project = &book.project;
        job->outputPath = path;
        return OutputPdfThread(job) == 0 && QFile::exists(path);
    });
}
BENCHMARK(BM_OrderPdfAgainstRecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    BenchLargePhotoFiles(BenchBookPhotoCount(kPages));
    return RunRegisteredBenchmarks(argc, argv,
                                   {{"BM_OrderPdfAgainstRecode", "the libjpeg recode of the photos at their shown size, on as many threads", 1.5}});
}
