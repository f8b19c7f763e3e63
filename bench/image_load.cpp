// Pictures per second of the image loader on 12-megapixel JPEG photos: full
// size, quick previews (with and without an embedded Exif thumbnail) and
// fitted to a page-sized box. Each is measured against QImageReader alone
// decoding the same file to the size the loader delivers (the embedded
// thumbnail's bytes for the preview that uses it) in the same run. The photos
// are generated into a temporary folder at start-up; items_per_second is
// pictures per second.

#include "BenchMain.h"
#include "BenchPhoto.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ExifData.h"
#include "shared/ExifEncoding.h"
#include "shared/ImageFileLoad.h"
#include "shared/PropertyBlock.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 4000 by 3000 is 12 megapixels at 4:3. The thumbnail and the fitted boxes below use the same
// proportions, so a change here must be carried over to them.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Encodes into memory, so that the same bytes can be written as they are, given metadata segments,
// or kept as the thumbnail.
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

// Two files with the same compressed picture, one with Exif metadata around it, and the bytes of
// the embedded thumbnail. The folder lasts as long as this object.
struct Photos {
    QTemporaryDir dir;
    QString plain;
    QString withThumbnail;
    QByteArray thumbnail;

    Photos()
    {
        const QImage photo = MakePhoto();
        const QByteArray jpeg = EncodeJpeg(photo, 92);
        plain = dir.filePath("plain.jpg");
        withThumbnail = dir.filePath("thumb.jpg");
        Write(plain, jpeg);

        // 160 by 120 is exactly a twenty-fifth of each side, so ignoring the aspect ratio distorts
        // nothing.
        thumbnail =
            EncodeJpeg(photo.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 85);
        const PropertyBlock block = BuildPropertyBlock({
            {PropertyTagOrientation, PropertyTagTypeShort, PropertyShort(1)},
            {PropertyTagExifVer, PropertyTagTypeUndefined, QByteArray("0230")},
            {PropertyTagThumbnailData, PropertyTagTypeByte, thumbnail},
        });
        // These pointers lead into `block`, which must stay alive until the segments have been
        // built.
        std::vector<const PropertyItem*> items;
        for (UINT i = 0; i < block.count; ++i)
            items.push_back(&block.Items()[i]);
        // The segments go into the finished JPEG without encoding it again, so both files cost the
        // same to decode in full.
        Write(withThumbnail, InsertJpegSegments(jpeg, BuildJpegMetadataSegments(items)));
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

// Made on the first call, which main places before the benchmarks; the folder goes with the
// program's statics at exit.
Photos& GetPhotos()
{
    static Photos photos;
    return photos;
}

// The timed loop of all four loader benchmarks; they differ only in file, mode and box. The Exif
// object is new in each pass, so nothing read earlier is carried over.
void Load(benchmark::State& state, const QString& path, int mode, int maxWidth, int maxHeight)
{
    for (auto _ : state) {
        CKD_ExifData exif;
        std::unique_ptr<CKD_DibBuffer> dib =
            LoadDibBufferFromFile(path, mode, &exif, nullptr, maxWidth, maxHeight, true, 0xFFFFFF);
        // A failed load ends the run at once, so no time is reported for a picture that was never
        // delivered.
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
    // The argument is the box's width: 400 gives 400 by 300 and 1000 gives 1000 by 750.
    Load(state, GetPhotos().plain, IMAGE_LOAD_FITTED, int(state.range(0)), int(state.range(0)) * 3 / 4);
}

// The size the loader delivers for the photo in the mode.
QSize LoadedSize(const QString& path, int mode, int maxWidth, int maxHeight)
{
    // Finds the size by loading the photo once and measuring the result, so the reference follows
    // whatever size the loader chooses. A failed load gives an invalid size.
    CKD_ExifData exif;
    const std::unique_ptr<CKD_DibBuffer> dib =
        LoadDibBufferFromFile(path, mode, &exif, nullptr, maxWidth, maxHeight, true, 0xFFFFFF);
    return dib ? QSize(GetDibWidth(dib.get()), GetDibHeight(dib.get())) : QSize();
}

void Decode(benchmark::State& state, QIODevice* device, const QSize& size)
{
    for (auto _ : state) {
        // The reader before left the device at the end of its data, so each pass rewinds and
        // starts a new reader.
        device->seek(0);
        QImageReader reader(device);
        // Must be set before read(), since the JPEG decoder can then scale while decoding. An
        // invalid size means no scaling.
        reader.setScaledSize(size);
        const QImage image = reader.read();
        if (image.isNull()) {
            state.SkipWithError("the photo did not decode");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

void DecodeFile(benchmark::State& state, const QString& path, const QSize& size)
{
    // The file is opened once, outside the timed loop; the loader gets a path and has to open it
    // in each pass.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    Decode(state, &file, size);
}

void BM_ReaderFull(benchmark::State& state)
{
    DecodeFile(state, GetPhotos().plain, QSize());
}

void BM_ReaderQuickWithoutThumbnail(benchmark::State& state)
{
    // LoadedSize runs before Decode enters its loop, so this extra load is not timed.
    DecodeFile(state, GetPhotos().plain, LoadedSize(GetPhotos().plain, IMAGE_LOAD_QUICK, 0, 0));
}

void BM_ReaderQuickWithThumbnail(benchmark::State& state)
{
    // Only the thumbnail's own bytes are decoded, at their own 160 by 120 pixels.
    QByteArray bytes = GetPhotos().thumbnail;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Decode(state, &buffer, QSize());
}

void BM_ReaderFitted(benchmark::State& state)
{
    const int width = int(state.range(0));
    // The box has to be worked out as in BM_LoadFitted, or the two would deliver different sizes.
    DecodeFile(state, GetPhotos().plain, LoadedSize(GetPhotos().plain, IMAGE_LOAD_FITTED, width, width * 3 / 4));
}

} // namespace

BENCHMARK(BM_ReaderFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReaderQuickWithoutThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReaderQuickWithThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same arguments as for BM_LoadFitted, so each box size has its reference.
BENCHMARK(BM_ReaderFitted)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadQuickWithoutThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadQuickWithThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadFitted)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QGuiApplication app(argc, argv);
    // Generating and encoding the photos happens here, ahead of all timing.
    GetPhotos();
    return RunRegisteredBenchmarks(argc, argv,
                                   {{"BM_LoadFull", "BM_ReaderFull"},
                                    {"BM_LoadQuickWithoutThumbnail", "BM_ReaderQuickWithoutThumbnail"},
                                    {"BM_LoadQuickWithThumbnail", "BM_ReaderQuickWithThumbnail"},
                                    {"BM_LoadFitted", "BM_ReaderFitted"}});
}
