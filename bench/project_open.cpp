// Opening a book file against the work it cannot avoid: the 100-page book of
// BenchBookFile.h (one embedded 12-megapixel photo with a shadow, a
// rectangle, a text and the page thumbnail a page), saved once and opened by
// the open worker (container checks, page thumbnails, page XML, pictures
// decoded into the image cache), against its floor, timed in the same
// iterations: reading the file once, hashing every byte of it once, and
// writing its thumbnails and its decoded pictures into a cache folder, on
// as many threads as the open reads pages with. The open's time over the
// floor's should stay at most 1.5. A second measure compares the open with a
// plain read of the file's bytes in 1 MB blocks, as `cat` does.

#include "BenchBookFile.h"
#include "BenchMain.h"
#include "BenchOpenFloor.h"
#include "BenchRatio.h"

#include "project/PageDataImport.h"
#include "project/ProjectContainer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

SBenchBookFile* g_book = nullptr;

bool ReadFileBytes(const QString& path)
{
    std::vector<char> block(1 << 20);
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (file == nullptr)
        return false;
    size_t total = 0;
    for (size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;)
        total += got;
    std::fclose(file);
    benchmark::DoNotOptimize(total);
    return total > 0;
}

// One open into a new project; the image cache emptied after it, as the
// next start of the program finds it.
template <class Reference>
void TimeOpenAgainst(benchmark::State& state, Reference&& reference)
{
    if (!g_book->error.isEmpty()) {
        state.SkipWithError(g_book->error.toStdString().c_str());
        return;
    }
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    QString error;
    bool referenceDone = true;
    std::unique_ptr<CProject> project;
    TimeAgainstReference(
        state,
        [&] {
            project = std::make_unique<CProject>();
            const QString failed = SBenchBookFile::Open(g_book->path, *project);
            if (error.isEmpty())
                error = failed;
        },
        [&] { referenceDone = reference() && referenceDone; },
        [&] {
            project.reset();
            QDir(cache).removeRecursively();
            QDir().mkpath(cache);
        });
    if (!error.isEmpty())
        state.SkipWithError(error.toStdString().c_str());
    else if (!referenceDone)
        state.SkipWithError("the reference failed");
}

void BM_OpenBookFile(benchmark::State& state)
{
    const QString floor = GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/floor");
    TimeOpenAgainst(state, [&] { return OpenFloor(g_book->path, floor); });
}
BENCHMARK(BM_OpenBookFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_OpenBookFileAgainstRead(benchmark::State& state)
{
    TimeOpenAgainst(state, [] { return ReadFileBytes(g_book->path); });
}
BENCHMARK(BM_OpenBookFileAgainstRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    SBenchBookFile book;
    g_book = &book;
    if (book.error.isEmpty() && !book.SaveAs(book.dir.filePath(QStringLiteral("Book.qv2"))))
        book.error = QStringLiteral("the book was not saved");
    return RunRegisteredBenchmarks(
        argc, argv,
        {{"BM_OpenBookFile", "read + hash once + write the pictures (the floor)", 1.5},
         {"BM_OpenBookFileAgainstRead", "reading the file's bytes (cat)"}});
}
