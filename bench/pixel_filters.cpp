// Throughput of the per-pixel work on a photo-sized picture (3000 x 2000).

#include "shared/ColorFilters.h"
#include "shared/DibOperations.h"
#include "shared/IccColorTransforms.h"

#include "platform/PaintModes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <lcms2.h>

namespace {

std::unique_ptr<CKD_DibBuffer> MakePhoto(int bitCount)
{
    auto dib = std::make_unique<CKD_DibBuffer>();
    CreateDibBuffer(dib.get(), 3000, 2000, bitCount, 0, 0);
    for (DWORD i = 0; i < dib->byteSize; ++i)
        dib->bits[i] = BYTE(i * 2654435761u >> 24);
    return dib;
}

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

void BM_ProfileConversion(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("srgb.icc");
    const QString target = dir.filePath("wide.icc");
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsSaveProfileToFile(srgb, QFile::encodeName(source).constData());
    cmsCloseProfile(srgb);
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.7347, 0.2653, 1.0}, {0.1152, 0.8264, 1.0}, {0.1566, 0.0177, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE wide = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsSaveProfileToFile(wide, QFile::encodeName(target).constData());
    cmsCloseProfile(wide);
    cmsFreeToneCurve(gamma);

    auto photo = MakePhoto(32);
    for (auto _ : state)
        benchmark::DoNotOptimize(TransformDibInPlaceByProfiles(photo.get(), source, target, LCS_GM_IMAGES));
    state.SetItemsProcessed(state.iterations() * 3000 * 2000);
}
BENCHMARK(BM_ProfileConversion)->Unit(benchmark::kMillisecond);

} // namespace
