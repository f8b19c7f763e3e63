// Listing a folder of 10,000 photos. The folder's file list (names, entry
// kinds, the name patterns, sorted) against reading the folder's entries
// alone, as `ls -f` does: within 3 times. The file-list window's listing of
// the folder into thumbnail items (each from the file's Exif date and pixel
// size, without decoding the picture) against reading the folder's entries
// and the first 64 KB of every file: within twice. The list's answer to a
// change in the folder (one photo added, then removed, each answer a listing
// of the whole folder compared with the last) against the folder's file
// list, its floor, and the listing into items it replaces. Small JPEGs with an
// Exif date are generated into a temporary folder at start-up;
// items_per_second is files per second.

#include "BenchMain.h"

#include "ui/CQVXFileThumbnailWnd.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/ShellFileOperations.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <memory>

namespace {

constexpr int kFileCount = 10000;

void PutU16(QByteArray& b, std::uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void PutU32(QByteArray& b, std::uint32_t v)
{
    PutU16(b, std::uint16_t(v & 0xFFFF));
    PutU16(b, std::uint16_t(v >> 16));
}

// A little-endian TIFF block: IFD0 pointing to an Exif directory that holds
// DateTimeOriginal.
QByteArray ExifBlock()
{
    const QByteArray date("2021:05:17 10:20:30", 20);
    QByteArray tiff("II*\0", 4);
    PutU32(tiff, 8);
    // IFD0 at 8: one entry (Exif pointer), next IFD 0.
    PutU16(tiff, 1);
    PutU16(tiff, 34665);
    PutU16(tiff, 4);
    PutU32(tiff, 1);
    PutU32(tiff, 26);
    PutU32(tiff, 0);
    // Exif IFD at 26: one entry (DateTimeOriginal, ASCII 20 at 44).
    PutU16(tiff, 1);
    PutU16(tiff, 36867);
    PutU16(tiff, 2);
    PutU32(tiff, 20);
    PutU32(tiff, 44);
    PutU32(tiff, 0);
    tiff.append(date);
    return tiff;
}

QByteArray PhotoJpeg()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 320, 240);
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(220, 180, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(random.bounded(320), random.bounded(240), 5 + random.bounded(30), 5 + random.bounded(30));
    }
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    // APP1 "Exif" right after SOI.
    const QByteArray tiff = ExifBlock();
    QByteArray app1("\xFF\xE1", 2);
    const int length = 2 + 6 + int(tiff.size());
    app1.append(char(length >> 8));
    app1.append(char(length & 0xFF));
    app1.append(QByteArray("Exif\0\0", 6));
    app1.append(tiff);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

struct TFolder {
    QTemporaryDir dir;
};

// Made on first use and removed with the program's statics at exit.
TFolder& GetFolder()
{
    static TFolder folder;
    static const bool written = [] {
        const QByteArray bytes = PhotoJpeg();
        for (int i = 0; i < kFileCount; ++i) {
            const QString path = folder.dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
        return true;
    }();
    (void)written;
    return folder;
}

void BM_ListFolder(benchmark::State& state)
{
    const QString folder = GetFolder().dir.path();
    for (auto _ : state) {
        QStringList files;
        if (!ListFilesInFolder(folder, files, {QStringLiteral("*.*")}, true, false) || files.size() != kFileCount)
            state.SkipWithError("not every photo was listed");
        benchmark::DoNotOptimize(files.size());
    }
    state.SetItemsProcessed(state.iterations() * kFileCount);
}

// The folder's entries and, for `readHeads`, the first 64 KB of every file.
qint64 ReadFolder(const QByteArray& folder, bool readHeads)
{
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr)
        return -1;
    qint64 total = 0;
    while (const dirent* entry = ::readdir(dir)) {
        total += qint64(std::strlen(entry->d_name));
        if (readHeads && entry->d_name[0] != '.') {
            QFile file(QFile::decodeName(folder + '/' + entry->d_name));
            if (file.open(QIODevice::ReadOnly))
                total += file.read(64 * 1024).size();
        }
    }
    ::closedir(dir);
    return total;
}

void BM_ReadDirectory(benchmark::State& state)
{
    const QByteArray folder = QFile::encodeName(GetFolder().dir.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFolder(folder, false));
    state.SetItemsProcessed(state.iterations() * kFileCount);
}

void BM_ListFolderIntoItems(benchmark::State& state)
{
    const QString folder = GetFolder().dir.path();
    CQVXFileThumbnailWnd list;
    list.Initialize(0);
    list.SetCellScale(1.0);
    list.EnableFolderWatch(false);
    for (auto _ : state) {
        const int count = list.SetFolder(folder);
        if (count != kFileCount)
            state.SkipWithError("not every photo was listed");
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kFileCount);
}

void BM_RelistAfterAChange(benchmark::State& state)
{
    const QString folder = GetFolder().dir.path();
    const QString added = QDir(folder).filePath(QStringLiteral("added.jpg"));
    const QByteArray bytes = PhotoJpeg();
    CQVXFileThumbnailWnd list;
    list.Initialize(0);
    list.SetCellScale(1.0);
    list.EnableFolderWatch(false);
    list.SetLoaderFunction([](const QString&, CKD_ThumbnailData*) { return std::unique_ptr<CKD_DibBuffer>(); });
    if (list.SetFolderFiltered(folder, {QStringLiteral("*.jpg")}, false) != kFileCount)
        state.SkipWithError("not every photo was listed");
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(added);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        file.close();
        state.ResumeTiming();
        list.SyncWithFolder();
        if (list.GetItemCount() != kFileCount + 1)
            state.SkipWithError("the added photo was not listed");
        state.PauseTiming();
        QFile::remove(added);
        state.ResumeTiming();
        list.SyncWithFolder();
        if (list.GetItemCount() != kFileCount)
            state.SkipWithError("the removed photo stayed");
    }
    state.SetItemsProcessed(state.iterations() * 2 * kFileCount);
}

void BM_ReadDirectoryAndHeads(benchmark::State& state)
{
    const QByteArray folder = QFile::encodeName(GetFolder().dir.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFolder(folder, true));
    state.SetItemsProcessed(state.iterations() * kFileCount);
}

} // namespace

BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadDirectory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListFolderIntoItems)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadDirectoryAndHeads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RelistAfterAChange)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QApplication app(argc, argv);
    GetFolder();
    return RunRegisteredBenchmarks(argc, argv,
                                   {{"BM_ListFolder", "BM_ReadDirectory", 3},
                                    {"BM_ListFolderIntoItems", "BM_ReadDirectoryAndHeads", 2}});
}
