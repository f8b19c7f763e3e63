// Pictures per second of the image loader on 12-megapixel JPEG photos: full
// size, quick previews (with and without an embedded Exif thumbnail) and
// fitted to a page-sized box. The photos are generated into a temporary
// folder at start-up; items_per_second is pictures per second.

#include "BenchMain.h"
#include "BenchPhoto.h"

#include "shared/CKD_ExifData.h"
#include "shared/ExifEncoding.h"
#include "shared/ImageFileLoad.h"
#include "shared/PropertyBlock.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

QByteArray EncodeJpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

// Something like a photo for the encoder: smooth gradients, shapes and grain.
QImage MakePhoto()
{
    return MakeBenchPhoto(kWidth, kHeight,
                          {{0, QColor(40, 90, 170)}, {0.6, QColor(230, 180, 120)}, {1, QColor(30, 70, 40)}}, 12, 400);
}

struct Photos {
    QTemporaryDir dir;
    QString plain;
    QString withThumbnail;

    Photos()
    {
        const QImage photo = MakePhoto();
        const QByteArray jpeg = EncodeJpeg(photo, 92);
        plain = dir.filePath("plain.jpg");
        withThumbnail = dir.filePath("thumb.jpg");
        Write(plain, jpeg);

        const QByteArray thumbnail =
            EncodeJpeg(photo.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 85);
        const PropertyBlock block = BuildPropertyBlock({
            {PropertyTagOrientation, PropertyTagTypeShort, PropertyShort(1)},
            {PropertyTagExifVer, PropertyTagTypeUndefined, QByteArray("0230")},
            {PropertyTagThumbnailData, PropertyTagTypeByte, thumbnail},
        });
        std::vector<const PropertyItem*> items;
        for (UINT i = 0; i < block.count; ++i)
            items.push_back(&block.Items()[i]);
        Write(withThumbnail, InsertJpegSegments(jpeg, BuildJpegMetadataSegments(items)));
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

Photos& GetPhotos()
{
    static Photos photos;
    return photos;
}

void Load(benchmark::State& state, const QString& path, int mode, int maxWidth, int maxHeight)
{
    for (auto _ : state) {
        CKD_ExifData exif;
        std::unique_ptr<CKD_DibBuffer> dib =
            LoadDibBufferFromFile(path, mode, &exif, nullptr, maxWidth, maxHeight, true, 0xFFFFFF);
        if (!dib) {
            state.SkipWithError("the photo did not load");
            break;
        }
        benchmark::DoNotOptimize(dib->bits.get());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LoadFull(benchmark::State& state)
{
    Load(state, GetPhotos().plain, IMAGE_LOAD_FULL, 0, 0);
}

void BM_LoadQuickWithoutThumbnail(benchmark::State& state)
{
    Load(state, GetPhotos().plain, IMAGE_LOAD_QUICK, 0, 0);
}

void BM_LoadQuickWithThumbnail(benchmark::State& state)
{
    Load(state, GetPhotos().withThumbnail, IMAGE_LOAD_QUICK, 0, 0);
}

void BM_LoadFitted(benchmark::State& state)
{
    Load(state, GetPhotos().plain, IMAGE_LOAD_FITTED, int(state.range(0)), int(state.range(0)) * 3 / 4);
}

} // namespace

BENCHMARK(BM_LoadFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadQuickWithoutThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadQuickWithThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadFitted)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QGuiApplication app(argc, argv);
    GetPhotos();
    return RunRegisteredBenchmarks(argc, argv);
}
