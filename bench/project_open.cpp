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
#include "BenchRatio.h"

#include "project/PageDataImport.h"
#include "project/ProjectContainer.h"

#include "foundation/Base64AndDigests.h"
#include "shared/Sha256Context.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

SBenchBookFile* g_book = nullptr;

int Processors() { return int(std::max(1u, std::thread::hardware_concurrency())); }

// Reads the bytes at the offset, hashes them and writes them to the file.
bool CopyHashed(QFile& book, qint64 offset, qint64 length, Sha256Context& digest, const QString& target,
                QByteArray& bytes)
{
    if (!book.seek(offset))
        return false;
    bytes.resize(qsizetype(length));
    if (book.read(bytes.data(), length) != length)
        return false;
    digest.Update(bytes.constData(), int(bytes.size()));
    QFile out(target);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

// The floor: every byte read and hashed once; each page's thumbnail and the
// decoded Base64 of its picture parts written into the folder, the pages on
// `threads` threads.
bool ReadHashAndWritePictures(const QString& path, const QString& folder, int threads)
{
    QFile file(path);
    TQVXContainerFront front;
    TQVXContainerSections sections;
    if (!file.open(QIODevice::ReadOnly) || !ReadContainerFront(file, &front)
        || !LocateContainerSections(front, file.size(), &sections))
        return false;
    QDir().mkpath(folder);
    {
        // The front and the book's own sections before the pages.
        Sha256Context digest;
        QByteArray head(qsizetype(sections.thumbnailOffsets.empty() ? 0 : sections.thumbnailOffsets[0]),
                        Qt::Uninitialized);
        if (!file.seek(0) || file.read(head.data(), head.size()) != head.size())
            return false;
        digest.Update(head.constData(), int(head.size()));
    }
    const int pages = int(front.pages.size());
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            QFile book(path);
            if (!book.open(QIODevice::ReadOnly)) {
                failed = true;
                return;
            }
            QByteArray bytes;
            std::vector<BYTE> decoded;
            for (int k; (k = next.fetch_add(1)) < pages;) {
                Sha256Context digest;
                if (!CopyHashed(book, sections.thumbnailOffsets[size_t(k)],
                                qint64(front.pages[size_t(k)].thumbnailLength), digest,
                                folder + QStringLiteral("/Thumbnail%1.jpg").arg(k), bytes)
                    || !book.seek(sections.pageXmlOffsets[size_t(k)])) {
                    failed = true;
                    return;
                }
                bytes.resize(qsizetype(front.pages[size_t(k)].xmlLength));
                if (book.read(bytes.data(), bytes.size()) != bytes.size()) {
                    failed = true;
                    return;
                }
                digest.Update(bytes.constData(), int(bytes.size()));
                QFile picture(folder + QStringLiteral("/picture%1.jpg").arg(k));
                if (!picture.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    failed = true;
                    return;
                }
                for (qsizetype at = bytes.indexOf("<value_"); at >= 0; at = bytes.indexOf("<value_", at)) {
                    const qsizetype start = bytes.indexOf('>', at) + 1;
                    const qsizetype end = bytes.indexOf("</value_", start);
                    if (start <= 0 || end < 0)
                        break;
                    decoded.resize(size_t((end - start) / 4 * 3 + 3));
                    const qsizetype size = DecodeBase64Block(bytes.constData() + start, end - start, decoded.data());
                    if (size < 0 || picture.write(reinterpret_cast<const char*>(decoded.data()), size) != size)
                        failed = true;
                    at = end;
                }
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    return !failed;
}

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
    TimeOpenAgainst(state, [&] {
        const bool done = ReadHashAndWritePictures(g_book->path, floor, PageImportReaderCount(Processors()));
        QDir(floor).removeRecursively();
        return done;
    });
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
