// Time for the photo pool to take 300 twelve-megapixel JPEG photos and load
// their previews (at most 960 pixels), against the plain work of the same run:
// reading each photo's Exif data and decoding it at 960 pixels with
// QImageReader. The target is the pool within 1.5 times the plain work; the
// ratio is printed after the runs. The photos are generated into a temporary
// folder at start-up (one encoded photo written 300 times).

#include "BenchMain.h"

#include "autolayout/CQVXAutoPhotoPool.h"
#include "shared/CKD_ExifData.h"

#include "support/FakeAutoPoolHost.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kPhotos = 300;

QByteArray MakePhotoBytes()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, kWidth, kHeight);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(1, QColor(230, 180, 120));
    QPainter painter(&image);
    painter.fillRect(image.rect(), sky);
    QRandomGenerator random(7);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 300; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(QPointF(random.bounded(kWidth), random.bounded(kHeight)), random.bounded(20, 300),
                            random.bounded(20, 300));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

struct Photos {
    QTemporaryDir dir;
    QStringList paths;
    Photos()
    {
        const QByteArray bytes = MakePhotoBytes();
        for (int i = 0; i < kPhotos; ++i) {
            const QString path = QDir(dir.path()).filePath(QStringLiteral("photo%1.jpg").arg(i));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            paths << path;
        }
    }
};

Photos& GetPhotos()
{
    static Photos photos;
    return photos;
}

void BM_PoolLoading(benchmark::State& state)
{
    for (auto _ : state) {
        FakeAutoPoolHost host;
        CQVXAutoPhotoPool pool(&host);
        pool.AddImageFiles(GetPhotos().paths);
        while (pool.IsLoaderRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        benchmark::DoNotOptimize(pool.GetCount());
        pool.StopImageLoader();
    }
    state.SetItemsProcessed(state.iterations() * kPhotos);
}

void BM_PlainExifAndDecode(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& path : GetPhotos().paths) {
            CKD_ExifData exif;
            exif.ReadFromFile(path);
            QImageReader reader(path);
            reader.setScaledSize(QSize(960, 720));
            QImage image = reader.read();
            benchmark::DoNotOptimize(image.bits());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPhotos);
}

} // namespace

BENCHMARK(BM_PoolLoading)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PlainExifAndDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QGuiApplication app(argc, argv);
    GetPhotos();
    return RunRegisteredBenchmarks(argc, argv, {{"BM_PoolLoading", "BM_PlainExifAndDecode", 1.5}});
}
