// "JPEG of all pages" of a 26-page book of 12-megapixel photos, end to end:
// the worker renders every page at its own print size and writes it to the
// chosen folder. The reference, timed alternately in the same run, decodes
// and re-encodes the 26 photos once with libjpeg. Target: the worker at most
// twice the reference (counter "ratio").

#include "BenchMain.h"
#include "BenchPhotoBook.h"

#include "project/JpegOutputThread.h"
#include "project/PdfOutputThread.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 26;

void BM_JpegPagesAgainstRecode(benchmark::State& state)
{
    SBenchPhotoBook book(kPages);
    QTemporaryDir out;
    TPageJpegExport pages{out.path(), book.project.bookSpec.pageNames, true};
    TimeOutputAgainstRecode(state, book, kPages, [&] {
        auto job = std::make_shared<TPdfOutputJob>();
        job->project = &book.project;
        QStringList failed;
        return ExportPagesJpegThread(job, pages, &failed) == 0 && failed.isEmpty();
    });
}
BENCHMARK(BM_JpegPagesAgainstRecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    BenchLargePhotoFiles(kPages);
    return RunRegisteredBenchmarks(argc, argv,
                                   {{"BM_JpegPagesAgainstRecode", "the libjpeg recode of the photos", 2}});
}
