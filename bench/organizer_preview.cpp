// One photo from its file to the organizer's enlarged view: the full-size
// load of a 24-megapixel JPEG, a quarter turn and the conversion from the
// photo's profile to the display's, against decoding the same file with
// libjpeg alone in the same run. The photo and two profiles (sRGB and a
// wide-gamut display) are made in a temporary folder at start-up.

#include "BenchMain.h"
#include "BenchPhoto.h"

#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgImageWnd.h"
#include "organizer/CQVXOrgThumbLargeDlg.h"
#include "organizer/CQVXOrgWindowBase.h"

#include "foundation/ImageFileChecks.h"
#include "shared/CKD_DibBuffer.h"

#include "support/FakeModelServices.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <jpeglib.h>
#include <lcms2.h>

#include <vector>

namespace {

struct SPreviewFiles {
    QTemporaryDir dir;
    QString photo;
    QString srgb;
    QString display;
};

SPreviewFiles* g_files = nullptr;

bool SaveProfile(cmsHPROFILE profile, const QString& path)
{
    const bool ok = profile && cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    if (profile)
        cmsCloseProfile(profile);
    return ok;
}

// A wide-gamut display, so that the conversion has work to do.
cmsHPROFILE CreateDisplayProfile()
{
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.7347, 0.2653, 1.0}, {0.1152, 0.8264, 1.0}, {0.1566, 0.0177, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(gamma);
    return profile;
}

bool MakeFiles(SPreviewFiles& files)
{
    files.photo = files.dir.filePath(QStringLiteral("photo.jpg"));
    files.srgb = files.dir.filePath(QStringLiteral("srgb.icc"));
    files.display = files.dir.filePath(QStringLiteral("display.icc"));
    QFile file(files.photo);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(EncodeBenchJpeg(
        MakeBenchPhoto(6000, 4000, {{0, QColor(40, 90, 170)}, {0.6, QColor(230, 180, 120)}, {1, QColor(30, 70, 40)}},
                       24, 400),
        90));
    file.close();
    return SaveProfile(cmsCreate_sRGBProfile(), files.srgb) && SaveProfile(CreateDisplayProfile(), files.display);
}

// Reads and decodes the file to RGB rows; false when libjpeg cannot.
bool DecodeWithLibjpeg(const QString& path, std::vector<unsigned char>& pixels)
{
    FILE* in = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!in)
        return false;
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, in);
    const bool ok = jpeg_read_header(&decoder, TRUE) == JPEG_HEADER_OK;
    if (ok) {
        decoder.out_color_space = JCS_RGB;
        jpeg_start_decompress(&decoder);
        const size_t stride = size_t(decoder.output_width) * size_t(decoder.output_components);
        pixels.resize(stride * decoder.output_height);
        while (decoder.output_scanline < decoder.output_height) {
            unsigned char* row = pixels.data() + stride * decoder.output_scanline;
            jpeg_read_scanlines(&decoder, &row, 1);
        }
        jpeg_finish_decompress(&decoder);
    }
    jpeg_destroy_decompress(&decoder);
    std::fclose(in);
    return ok;
}

void BM_DecodeWithLibjpegAlone(benchmark::State& state)
{
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        if (!DecodeWithLibjpeg(g_files->photo, pixels)) {
            state.SkipWithError("libjpeg could not decode the photo");
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_DecodeWithLibjpegAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The share of the program's full-size load in the whole.
void BM_FullSizeLoadAlone(benchmark::State& state)
{
    for (auto _ : state) {
        const std::unique_ptr<CKD_DibBuffer> picture = LoadImageFileToDib(g_files->photo, 0, 0, 0);
        if (!picture) {
            state.SkipWithError("the photo could not be loaded");
            return;
        }
        benchmark::DoNotOptimize(picture.get());
    }
}
BENCHMARK(BM_FullSizeLoadAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PhotoToEnlargedView(benchmark::State& state)
{
    CQVXOrgThumbLargeDlg view(nullptr);
    view.resize(1200, 900);
    view.InitDialog();
    for (auto _ : state) {
        // What the preview loader does on its worker, then the view's share.
        TQVXOrgPreviewImage record;
        record.path = g_files->photo;
        record.rotation = 90.0;
        record.picture = LoadImageFileToDib(record.path, 0, 0, 0);
        if (!record.picture) {
            state.SkipWithError("the photo could not be loaded");
            return;
        }
        view.OnPreviewReady(&record);
        if (!view.GetImageWnd()->HasImage() || GetDibWidth(&view.GetImageWnd()->GetImage()) != 4000) {
            state.SkipWithError("the photo did not reach the view turned");
            return;
        }
        view.ClearPhoto();
    }
}
BENCHMARK(BM_PhotoToEnlargedView)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QApplication app(argc, argv);
    SPreviewFiles files;
    if (!MakeFiles(files)) {
        std::fprintf(stderr, "the photo or the profiles could not be made\n");
        return 1;
    }
    g_files = &files;
    CFakeModelServices services;
    services.srgbProfile = files.srgb;
    services.monitorProfile = files.display;
    return RunRegisteredBenchmarks(argc, argv, {{"BM_PhotoToEnlargedView", "BM_DecodeWithLibjpegAlone"}, {"BM_FullSizeLoadAlone", "BM_DecodeWithLibjpegAlone"}});
}
