// The order PDF of a 26-page book of 12-megapixel photos, end to end as the
// user waits for it: the output worker renders every page at its print size,
// writes the document and copies it to the output path. The reference, timed
// alternately in the same run, decodes and re-encodes the 26 photos once with
// libjpeg. Target: the worker at most twice the reference (counter "ratio").

#include "BenchMain.h"
#include "BenchPhotoBook.h"

#include "project/PdfOutputThread.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 26;

void BM_OrderPdfAgainstRecode(benchmark::State& state)
{
    SBenchPhotoBook book(kPages);
    QTemporaryDir out;
    book.project.outputFilePath = out.filePath(QStringLiteral("order.pdf"));
    TimeOutputAgainstRecode(state, book, kPages, [&] {
        QFile::remove(book.project.outputFilePath);
        auto job = std::make_shared<TPdfOutputJob>();
        job->project = &book.project;
        return OutputPdfThread(job) == 0 && QFile::exists(book.project.outputFilePath);
    });
}
BENCHMARK(BM_OrderPdfAgainstRecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    BenchLargePhotoFiles(kPages);
    return RunRegisteredBenchmarks(argc, argv,
                                   {{"BM_OrderPdfAgainstRecode", "the libjpeg recode of the photos", 2}});
}
