// Saving a book file against the work it cannot avoid: a 100-page book of
// save style 1 with one embedded 12-megapixel JPEG photo per page saved by the
// save worker (container, page XML with checksums, working copy), against
// copying the saved file (flushed to the disk, as the save's file is): the
// save's time over the copy's should stay at most 2. For a look at the parts, the same 100 photos are also read,
// Base64-encoded and written to one file by a plain loop.

#include "BenchMain.h"
#include "BenchPhoto.h"

#include "project/CProject.h"
#include "project/ProjectSaveThread.h"
#include "project/TQVXProjectThreadParam.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kPages = 100;
// Distinct photos made; the pages take copies of them in turn (making and
// encoding a hundred photos would take longer than the runs).
constexpr int kDistinctPhotos = 4;

QByteArray MakePhotoJpeg(quint32 seed)
{
    const QImage image = MakeBenchPhoto(kWidth, kHeight, {{0, QColor(60, 110, 160)}, {1, QColor(220, 170, 110)}},
                                        seed, 300);
    return EncodeBenchJpeg(image, 92);
}

struct SPhotos {
    QTemporaryDir dir;
    QStringList paths;

    SPhotos()
    {
        QList<QByteArray> photos;
        for (int i = 0; i < kDistinctPhotos; ++i)
            photos << MakePhotoJpeg(quint32(i + 1));
        for (int i = 0; i < kPages; ++i) {
            const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(photos[i % kDistinctPhotos]);
            paths.append(path);
        }
    }
};

SPhotos& Photos()
{
    static SPhotos photos;
    return photos;
}

void BM_PlainEncodeLoop(benchmark::State& state)
{
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("plain.txt"));
    for (auto _ : state) {
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("the output could not be made");
            break;
        }
        for (const QString& path : Photos().paths) {
            QFile photo(path);
            photo.open(QIODevice::ReadOnly);
            file.write(photo.readAll().toBase64());
        }
        file.close();
    }
}
BENCHMARK(BM_PlainEncodeLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

// The book of one photo per page and the file it is saved to.
struct SBook {
    CProject project;
    QTemporaryDir out;
    QString target = out.filePath(QStringLiteral("Book.qv2"));

    SBook()
    {
        project.saveStyle = 1;
        for (int i = 0; i < kPages; ++i) {
            CQVXLayerManager page;
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(0, 0, 9000, 9000);
            box->hasImage = 1;
            box->path = Photos().paths[i];
            box->originalPath = box->path;
            page.AddObject(std::move(box));
            auto history = std::make_unique<CQVXLayerManagerList>();
            history->Push(page);
            project.pages.push_back(std::move(history));
        }
    }

    bool Save()
    {
        project.projectWorkerRunning = 1;
        auto param = std::make_shared<TQVXProjectThreadParam>();
        param->project = &project;
        param->filePath = target;
        param->previousStyle = 1;
        return SaveProjectThreadProc(param) == 0;
    }
};

SBook& Book()
{
    static SBook book;
    return book;
}

void BM_SaveBookFile(benchmark::State& state)
{
    for (auto _ : state) {
        if (!Book().Save()) {
            state.SkipWithError("the book was not saved");
            break;
        }
    }
}
BENCHMARK(BM_SaveBookFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The saved file copied in 1 MB blocks to a new file of its folder and
// flushed to the disk, as the save flushes its file before the rename.
void BM_CopySavedFile(benchmark::State& state)
{
    if (!QFile::exists(Book().target) && !Book().Save()) {
        state.SkipWithError("the book was not saved");
        return;
    }
    const QByteArray from = QFile::encodeName(Book().target);
    const QByteArray to = QFile::encodeName(Book().out.filePath(QStringLiteral("Copy.qv2")));
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        std::FILE* in = std::fopen(from.constData(), "rb");
        std::FILE* out = std::fopen(to.constData(), "wb");
        bool written = in != nullptr && out != nullptr;
        for (size_t got; written && (got = std::fread(block.data(), 1, block.size(), in)) > 0;)
            written = std::fwrite(block.data(), 1, got, out) == got;
        written = written && std::fflush(out) == 0 && ::fsync(fileno(out)) == 0;
        written = (out == nullptr || std::fclose(out) == 0) && written;
        if (in != nullptr)
            std::fclose(in);
        if (!written) {
            state.SkipWithError("the copy was not written");
            break;
        }
    }
}
BENCHMARK(BM_CopySavedFile)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    Photos();
    return RunRegisteredBenchmarks(argc, argv,
                                   {{"BM_SaveBookFile", "BM_CopySavedFile", 2},
                                    {"BM_SaveBookFile", "BM_PlainEncodeLoop"}});
}
