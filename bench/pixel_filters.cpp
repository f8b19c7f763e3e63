// Throughput of the per-pixel work on a photo-sized picture (3000 x 2000),
// each against the plainest form of the same work in the same run: the
// colour filters (which return a new picture) against one table look-up per
// byte into a new buffer of the same size, the thumbnail resize against
// QImage's smooth scaling, the profile conversion against one LittleCMS
// transform of the same pixels made once beforehand.

#include "BenchMain.h"

#include "shared/ColorFilters.h"
#include "shared/DibOperations.h"
#include "shared/IccColorTransforms.h"

#include "platform/PaintModes.h"

#include "support/IccProfileFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <lcms2.h>

#include <array>

namespace {

std::unique_ptr<CKD_DibBuffer> MakePhoto(int bitCount)
{
    auto dib = std::make_unique<CKD_DibBuffer>();
    CreateDibBuffer(dib.get(), 3000, 2000, bitCount, 0, 0);
    for (DWORD i = 0; i < dib->byteSize; ++i)
        dib->bits[i] = BYTE(i * 2654435761u >> 24);
    return dib;
}

// A table look-up of every byte of the photo into a new buffer, as the least
// a per-channel adjustment that leaves the source alone costs.
void TableIntoCopy(benchmark::State& state, int bitCount)
{
    const auto photo = MakePhoto(bitCount);
    std::array<BYTE, 256> table;
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = BYTE(255 - i / 2);
    for (auto _ : state) {
        auto copy = std::make_unique<BYTE[]>(photo->byteSize);
        for (DWORD i = 0; i < photo->byteSize; ++i)
            copy[i] = table[photo->bits[i]];
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations() * 3000 * 2000);
}

void BM_TableIntoCopy32(benchmark::State& state)
{
    TableIntoCopy(state, 32);
}
BENCHMARK(BM_TableIntoCopy32)->Unit(benchmark::kMillisecond);

void BM_TableIntoCopy24(benchmark::State& state)
{
    TableIntoCopy(state, 24);
}
BENCHMARK(BM_TableIntoCopy24)->Unit(benchmark::kMillisecond);

void BM_ColourTone(benchmark::State& state)
{
    const auto photo = MakePhoto(32);
    CKD_FilterData filter;
    filter.exposure = 20;
    filter.contrast = 10;
    filter.hue = 15;
    filter.saturation = 30;
    filter.gamma = 1.2;
    for (auto _ : state)
        benchmark::DoNotOptimize(ApplyFilterToDib(photo.get(), &filter, nullptr, nullptr));
    state.SetItemsProcessed(state.iterations() * 3000 * 2000);
}
BENCHMARK(BM_ColourTone)->Unit(benchmark::kMillisecond);

void BM_Sepia(benchmark::State& state)
{
    const auto photo = MakePhoto(24);
    for (auto _ : state)
        benchmark::DoNotOptimize(ApplyMonotoneToDibCopy(kMonotoneSepia, photo.get()));
    state.SetItemsProcessed(state.iterations() * 3000 * 2000);
}
BENCHMARK(BM_Sepia)->Unit(benchmark::kMillisecond);

void BM_ResizeToThumbnail(benchmark::State& state)
{
    const auto photo = MakePhoto(24);
    for (auto _ : state)
        benchmark::DoNotOptimize(ResizeDibBuffer(photo.get(), 300, 200, InterpolationModeHighQualityBicubic));
}
BENCHMARK(BM_ResizeToThumbnail)->Unit(benchmark::kMillisecond);

void BM_QImageSmoothScale(benchmark::State& state)
{
    const auto photo = MakePhoto(24);
    QImage image(3000, 2000, QImage::Format_RGB888);
    for (int y = 0; y < 2000; ++y)
        std::copy_n(photo->bits.get() + size_t(y) * 9000, 9000, image.scanLine(y));
    for (auto _ : state)
        benchmark::DoNotOptimize(image.scaled(300, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).constBits());
}
BENCHMARK(BM_QImageSmoothScale)->Unit(benchmark::kMillisecond);

// sRGB and a wide-gamut profile in a temporary folder.
struct SProfiles {
    QTemporaryDir dir;
    QString source = dir.filePath("srgb.icc");
    QString target = dir.filePath("wide.icc");

    SProfiles()
    {
        WriteSrgbProfile(source);
        WriteWideRgbProfile(target);
    }
};

void BM_ProfileConversion(benchmark::State& state)
{
    const SProfiles profiles;
    auto photo = MakePhoto(32);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TransformDibInPlaceByProfiles(photo.get(), profiles.source, profiles.target, LCS_GM_IMAGES));
    state.SetItemsProcessed(state.iterations() * 3000 * 2000);
}
BENCHMARK(BM_ProfileConversion)->Unit(benchmark::kMillisecond);

void BM_PlainLittleCmsTransform(benchmark::State& state)
{
    const SProfiles profiles;
    cmsHPROFILE source = cmsOpenProfileFromFile(QFile::encodeName(profiles.source).constData(), "r");
    cmsHPROFILE target = cmsOpenProfileFromFile(QFile::encodeName(profiles.target).constData(), "r");
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, TYPE_BGRA_8, target, TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
    auto photo = MakePhoto(32);
    for (auto _ : state)
        cmsDoTransform(transform, photo->bits.get(), photo->bits.get(), 3000 * 2000);
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
    state.SetItemsProcessed(state.iterations() * 3000 * 2000);
}
BENCHMARK(BM_PlainLittleCmsTransform)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunRegisteredBenchmarks(argc, argv,
                                   {{"BM_ColourTone", "BM_TableIntoCopy32"},
                                    {"BM_Sepia", "BM_TableIntoCopy24"},
                                    {"BM_ResizeToThumbnail", "BM_QImageSmoothScale"},
                                    {"BM_ProfileConversion", "BM_PlainLittleCmsTransform"}});
}
