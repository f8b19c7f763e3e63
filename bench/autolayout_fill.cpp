// The automatic layout's fill pass: 100 pages of four boxes filled from a
// pool of 400 JPEGs (each with the pixel size the pool read when it made the
// item) on 1, 2 and 4 workers, against the least the same placement needs on
// one thread: each photo's page size from the pixel size the pool read, put
// and filled in its box with the pool's preview shared; the pass reads no
// photo file and copies no preview either. One worker should stay within 1.5
// times the reference; more workers should take less.
// Then pools of 100, 500 and 1,000 photos, a page of four boxes for every
// four photos, on the workers of this machine: the time should grow in
// proportion to the photos.

#include "BenchMain.h"
#include "BenchPhoto.h"

#include "autolayout/AutoPoolPhotoSnapshot.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "project/CProject.h"
#include "project/IProjectSettings.h"
#include "shared/ImageFileLoad.h"
#include "ui/UiServices.h"

#include "support/FakeAutoLayoutHost.h"
#include "support/FakeModelServices.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotoCount = 400;
constexpr int kLargestPool = 1000;
constexpr int kPageCount = 100;
constexpr int kBoxesPerPage = 4;

// 1,000 files of one 1600 x 1200 photo, encoded once, with 160 x 120 previews.
struct PoolPhotos {
    PoolPhotos()
    {
        const QImage photo =
            MakeBenchPhoto(1600, 1200, {{0.0, QColor(90, 140, 210)}, {1.0, QColor(230, 200, 150)}}, 11, 40);
        files = WriteBenchPhotoCopies(dir, photo, kLargestPool);
        // Read once, as the pool does when it makes an item.
        GetImagePixelSize(files.first(), &pixelWidth, &pixelHeight, true);
        // The previews are made once for every benchmark, so that each
        // finds them where the others did.
        for (int i = 0; i < kLargestPool; ++i) {
            auto preview = std::make_unique<CKD_DibBuffer>();
            CreateDibBuffer(preview.get(), 160, 120, 32, 0x8090A0, 0);
            previews.push_back(std::move(preview));
        }
    }
    // The pool as the fake window holds it.
    void Fill(FakeAutoLayoutHost& host, int count = kPhotoCount) const
    {
        host.photos.clear();
        for (int i = 0; i < count; ++i) {
            SAutoPoolPhoto item;
            item.imagePath = files[i];
            item.sourcePath = files[i];
            item.angle = 0.0;
            item.pixelWidth = pixelWidth;
            item.pixelHeight = pixelHeight;
            item.preview = previews[size_t(i)];
            host.photos.push_back(std::move(item));
        }
    }
    QTemporaryDir dir;
    QStringList files;
    std::vector<std::shared_ptr<const CKD_DibBuffer>> previews;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

const PoolPhotos& Photos()
{
    static PoolPhotos photos;
    return photos;
}

// A book of marked pages with four boxes each.
std::unique_ptr<CProject> MakeBook(const CPageWhiteBase& base, int pages = kPageCount)
{
    auto book = std::make_unique<CProject>();
    for (int page = 0; page < pages; ++page) {
        auto history = std::make_unique<CQVXLayerManagerList>();
        CQVXLayerManager state;
        state.SetPageSpec(&base);
        state.internalSize.width = base.pageWidth;
        state.internalSize.height = base.pageHeight;
        state.SetPageSize(base.pageWidth, base.pageHeight);
        state.layout.automatic = 1;
        for (int i = 0; i < kBoxesPerPage; ++i) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(10000 + i * 70000, 20000, 70000 + i * 70000, 120000);
            box->templateBox = std::make_unique<CQVXBox>();
            box->templateBox->sequenceNumber = i;
            box->templateBox->autofit = i == 3 ? 1 : 0;
            state.AddObject(std::move(box));
        }
        history->Push(state);
        book->pages.push_back(std::move(history));
    }
    return book;
}

// Every box empty again, so that the next pass places every photo anew.
void EmptyBoxes(CProject& book)
{
    for (int page = 0; page < book.GetPageCount(); ++page) {
        auto* state = dynamic_cast<CQVXLayerManager*>(book.GetPageHistory(page)->GetStateForChange(0));
        for (int i = 0; i < state->GetObjectCount(); ++i) {
            auto* box = dynamic_cast<CQVX_LayerObject_Box*>(state->GetObjectAt(i));
            box->ReleaseImage();
            box->hasImage = 0;
        }
    }
}

// Each timed pass fills the same book emptied again.
void TimeFillPasses(benchmark::State& state, CQVXAutoLayoutEngine& engine)
{
    for (auto _ : state) {
        state.PauseTiming();
        EmptyBoxes(*engine.GetProject());
        state.ResumeTiming();
        engine.FillAllPages();
    }
    state.counters["workers"] = engine.GetFillWorkerCount();
}

void BM_FillPass(benchmark::State& state)
{
    CPageWhiteBase base;
    base.dpi = 300;
    base.pageWidth = 297000;
    base.pageHeight = 210000;
    FakeAutoLayoutHost host;
    Photos().Fill(host);
    CQVXAutoLayoutEngine engine(host, GetUiServices(), GetProjectSettings());
    engine.SetMode(AUTOLAYOUTMODE_FILES);
    // The processor counts that give 1, 2 and 4 workers.
    const int processors = state.range(0) == 4 ? 5 : int(state.range(0));
    engine.SetFillThreading(processors, nullptr);
    engine.SetProject(MakeBook(base));
    TimeFillPasses(state, engine);
}
BENCHMARK(BM_FillPass)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FillPassByPoolSize(benchmark::State& state)
{
    CPageWhiteBase base;
    base.dpi = 300;
    base.pageWidth = 297000;
    base.pageHeight = 210000;
    const int photos = int(state.range(0));
    FakeAutoLayoutHost host;
    Photos().Fill(host, photos);
    CQVXAutoLayoutEngine engine(host, GetUiServices(), GetProjectSettings());
    engine.SetMode(AUTOLAYOUTMODE_FILES);
    engine.SetFillThreading(QThread::idealThreadCount(), nullptr);
    engine.SetProject(MakeBook(base, photos / kBoxesPerPage));
    TimeFillPasses(state, engine);
}
BENCHMARK(BM_FillPassByPoolSize)->Arg(100)->Arg(500)->Arg(kLargestPool)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the least a fill of these boxes needs, on one thread and
// with no scheduling: the pool's records copied once, each photo's size in the page unit from the pixel size
// the pool read, put in its box and filled (or fitted) there, sharing the
// pool's preview as the fill does.
void BM_PlacePoolPhotos(benchmark::State& state)
{
    CPageWhiteBase base;
    base.dpi = 300;
    base.pageWidth = 297000;
    base.pageHeight = 210000;
    FakeAutoLayoutHost host;
    Photos().Fill(host);
    std::unique_ptr<CProject> book = MakeBook(base);
    std::vector<CQVX_LayerObject_Box*> boxes;
    int unit = 0;
    for (int page = 0; page < book->GetPageCount(); ++page) {
        auto* pageState = dynamic_cast<CQVXLayerManager*>(book->GetPageHistory(page)->GetStateForChange(0));
        unit = pageState->GetUnit();
        for (int i = 0; i < pageState->GetObjectCount(); ++i)
            boxes.push_back(dynamic_cast<CQVX_LayerObject_Box*>(pageState->GetObjectAt(i)));
    }
    const auto toPage = [&](int pixels) {
        return ConvertFromInternalLength(unit, ConvertToInternalLength(QVXUNIT_PIXEL, pixels * 1000.0, base.dpi),
                                         base.dpi);
    };
    for (auto _ : state) {
        state.PauseTiming();
        EmptyBoxes(*book);
        state.ResumeTiming();
        // The pool's records as a pass takes them, under the pool's lock.
        std::vector<SAutoPoolPhoto> photos;
        photos.reserve(host.photos.size());
        for (const SAutoPoolPhoto& photo : host.photos)
            photos.push_back(photo);
        for (size_t i = 0; i < boxes.size() && i < photos.size(); ++i) {
            CQVX_LayerObject_Box& box = *boxes[i];
            const SAutoPoolPhoto& photo = photos[i];
            box.ReleaseImage();
            box.drawMode = DIBDRAW_FILL;
            box.path = photo.imagePath;
            box.originalPath = photo.sourcePath;
            box.hasImage = 1;
            box.naturalImageRect = CKD_RectW(0, 0, toPage(photo.pixelWidth), toPage(photo.pixelHeight));
            box.picture = ShareDibBuffer(photo.preview);
            if (box.templateBox->autofit != 0) {
                box.FitImageInBox();
                box.CenterImageInBox();
            } else {
                box.FillBoxWithImage();
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlacePoolPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QApplication app(argc, argv);
    CFakeModelServices services;
    Photos();
    return RunRegisteredBenchmarks(argc, argv, {{"BM_FillPass/1", "BM_PlacePoolPhotos", 1.5},
                                                {"BM_FillPass/2", "BM_PlacePoolPhotos"},
                                                {"BM_FillPass/4", "BM_PlacePoolPhotos"}});
}
