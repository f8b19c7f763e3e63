// Showing the pool's focused photo in the automatic layout's information
// pane: a 24-megapixel photo turned by 90 degrees, fitted to the preview and
// converted for the display (BM_ShowInInfoPane), against one LittleCMS
// transform of the whole picture between the same profiles in the same run
// (BM_FullSizeTransform). The pane should take at most half of the latter.

#include "BenchMain.h"
#include "BenchPhoto.h"

#include "autolayout/CQVXAutoInfoWnd.h"
#include "autolayout/CQVXAutoPreviewWnd.h"
#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "platform/ColorTransform.h"
#include "shared/DibImage.h"
#include "shared/IccColorTransforms.h"
#include "support/FakeAutoInfoPaneHost.h"
#include "support/FakeModelServices.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <memory>

namespace {

// Both benchmarks share one instance, so they work on the same pixels and the same two profile
// files. The temporary folder owns the profile files and removes them with the fixture. Nothing is
// written at `path`: it serves as the key under which the pane's benchmark registers the photo's
// profile.
struct Fixture {
    QTemporaryDir dir;
    QString source;
    QString display;
    QString path;
    std::shared_ptr<CKD_DibBuffer> picture;

    Fixture()
    {
        // The photo's own profile (wide primaries) and the display's (sRGB).
        source = dir.filePath(QStringLiteral("wide.icc"));
        display = dir.filePath(QStringLiteral("srgb.icc"));
        cmsCIExyY white;
        cmsWhitePointFromTemp(&white, 6504);
        const cmsCIExyYTRIPLE primaries{{0.7347, 0.2653, 1.0}, {0.1152, 0.8264, 1.0}, {0.1566, 0.0177, 1.0}};
        cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
        // One curve serves all three channels, so it is freed once, after the profile is closed.
        cmsToneCurve* curves[3] = {gamma, gamma, gamma};
        cmsHPROFILE wide = cmsCreateRGBProfile(&white, &primaries, curves);
        cmsSaveProfileToFile(wide, source.toLocal8Bit().constData());
        cmsCloseProfile(wide);
        cmsFreeToneCurve(gamma);
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsSaveProfileToFile(srgb, display.toLocal8Bit().constData());
        cmsCloseProfile(srgb);

        const QImage photo = MakeBenchPhoto(
            6000, 4000, {{0, QColor(40, 90, 170)}, {0.6, QColor(230, 180, 120)}, {1, QColor(30, 70, 40)}}, 7, 300);
        picture = std::shared_ptr<CKD_DibBuffer>(QImageToDibBuffer(photo, 32, 0));
        path = dir.filePath(QStringLiteral("photo.jpg"));
    }
};

// Points at a local of main, set before the benchmarks run; their bodies dereference it without a
// check.
Fixture* g_fixture = nullptr;

void BM_ShowInInfoPane(benchmark::State& state)
{
    // The services and the host are declared before the top window, so that window and its child
    // pane are destroyed while both still exist.
    CFakeModelServices services;
    services.srgbProfile = g_fixture->display;
    services.imageProfiles[g_fixture->path] = g_fixture->source;
    SetModelServices(&services);
    CFakeAutoInfoPaneHost host;
    auto item = std::make_shared<CQVXAutoThumbnailData>();
    item->m_path = g_fixture->path;
    item->m_sourcePath = g_fixture->path;
    host.items.push_back(item);
    QWidget top;
    top.resize(420, 900);
    auto* pane = new CQVXAutoInfoWnd(&top, &host, services, nullptr);
    pane->resize(400, 880);
    top.show();

    SAutoLoadedImage loaded;
    loaded.image = g_fixture->picture;
    loaded.path = g_fixture->path;
    // With the quarter turn the 6000 x 4000 picture is shown as 4000 x 6000, so the fit to the
    // preview works on swapped sides.
    loaded.angle = 90.0;
    for (auto _ : state) {
        // Emptying the pane is part of the timed work; it keeps a pass from starting with the
        // photo of the pass before still shown.
        pane->ClearDisplay();
        pane->ShowImageInfo(&loaded);
        benchmark::DoNotOptimize(pane->GetPreview()->GetImage().bits.get());
    }
    // The services are a local, so the global pointer must be dropped before they go out of scope.
    SetModelServices(nullptr);
}
BENCHMARK(BM_ShowInInfoPane)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullSizeTransform(benchmark::State& state)
{
    for (auto _ : state) {
        // All 24 million pixels are converted, without turning or scaling. The result is freed
        // inside the loop, so its release is timed too.
        std::unique_ptr<CKD_DibBuffer> converted = TransformDibByProfiles(
            g_fixture->picture.get(), g_fixture->source, g_fixture->display, LCS_GM_IMAGES);
        benchmark::DoNotOptimize(converted.get());
    }
}
BENCHMARK(BM_FullSizeTransform)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QApplication app(argc, argv);
    Fixture fixture;
    g_fixture = &fixture;
    // The limit is a ratio of the two times: if the transform takes 200 ms, the pane may take 100
    // ms.
    return RunRegisteredBenchmarks(argc, argv, {{"BM_ShowInInfoPane", "BM_FullSizeTransform", 0.5}});
}
