// Placing photos as new boxes against decoding them: 50 JPEGs of 12
// megapixels handed over to an empty page, each a new image box and a state
// of the history, against reading the same files at preview size with
// QImageReader alone. Placing reads only the files' headers, so it should
// stay within 2 times the preview decoding.

#include "BenchMain.h"
#include "BenchPhoto.h"
#include "BenchViewHosts.h"

#include "editor/CQVXImageWnd.h"
#include "editor/PhotoPlacing.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"

#include "support/FakePlacingHost.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotoCount = 50;

// 50 files of one 4000 x 3000 photo, encoded once.
struct PhotoFiles {
    PhotoFiles()
    {
        const QImage photo = MakeBenchPhoto(4000, 3000, {{0.0, QColor(90, 140, 210)}, {1.0, QColor(230, 200, 150)}},
                                            7, 60);
        files = WriteBenchPhotoCopies(dir, photo, kPhotoCount);
    }
    QTemporaryDir dir;
    QStringList files;
};

PhotoFiles& Files()
{
    static PhotoFiles files;
    return files;
}

void BM_PlacePhotosAsNewBoxes(benchmark::State& state)
{
    const QStringList& files = Files().files;
    CPageWhiteBase base;
    base.dpi = 300;
    base.pageWidth = 297000;
    base.pageHeight = 210000;
    QuietFrame frame;
    PlainSettings settings;
    CFakePlacingHost host;
    TQVXGuideLineSet guides;
    for (auto _ : state) {
        state.PauseTiming();
        CQVXLayerManagerList history;
        CQVXLayerManager page;
        page.SetPageSpec(&base);
        page.internalSize.width = base.pageWidth;
        page.internalSize.height = base.pageHeight;
        page.SetPageSize(base.pageWidth, base.pageHeight);
        history.Push(page);
        TQVXPageViewRoles roles;
        roles.placing = host.Services();
        auto view = std::make_unique<CQVXImageWnd>(frame, settings, roles);
        view->resize(1200, 900);
        view->Session().AttachPage(&history, &guides, 0, true);
        view->SetZoom(-1.0, POINT{-1, -1});
        POINT at{600, 450};
        state.ResumeTiming();

        view->Operations().placing->AddImageFiles(files, &at, QVXPLACE_HANDOVER);
        benchmark::DoNotOptimize(history.GetStateCount());

        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPhotoCount);
}

void BM_DecodePreviews(benchmark::State& state)
{
    const QStringList& files = Files().files;
    for (auto _ : state) {
        for (const QString& path : files) {
            QImageReader reader(path);
            reader.setScaledSize(QSize(400, 300));
            QImage preview = reader.read();
            benchmark::DoNotOptimize(preview.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPhotoCount);
}

} // namespace

BENCHMARK(BM_DecodePreviews)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlacePhotosAsNewBoxes)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QApplication app(argc, argv);
    return RunRegisteredBenchmarks(argc, argv, {{"BM_PlacePhotosAsNewBoxes", "BM_DecodePreviews", 2}});
}
