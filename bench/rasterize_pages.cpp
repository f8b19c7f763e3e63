// Rasterizing the texts of every page of a 12-page book, each page with 20
// photos and 10 texts, against the same texts on the same pages without
// photos, in the same run. The render copy made for one text must load none
// of the page's photos, so the first should stay within 1.5 times the
// second.

#include "BenchMain.h"
#include "BenchPhoto.h"

#include "foundation/NumberedFiles.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "project/PageRasterizing.h"

#include "support/FakeModelServices.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Builds a book in memory, one history a page, and times RasterizePageHistory over its pages. Both
// benchmarks run the same RasterizeBook and differ only in the flag that makes SBook add the photo
// boxes, so the texts and their places are identical. Each iteration gets a new book and starts
// with the folder of image copies removed, both while the timer is paused.
constexpr int kPages = 12;
constexpr int kPhotosPerPage = 20;
constexpr int kTextsPerPage = 10;
constexpr double kPageWidth = 210000.0; // thousandths of a millimetre
constexpr double kPageHeight = 297000.0;


struct SBook {
    // The pages are given the address of base, so it is declared before them and destroyed after
    // them.
    CPageWhiteBase base;
    std::vector<std::unique_ptr<CQVXLayerManagerList>> pages;

    explicit SBook(bool withPhotos)
    {
        base.dpi = 300;
        base.pageWidth = kPageWidth;
        base.pageHeight = kPageHeight;
        const QStringList& photos = BenchPhotoFiles();
        for (int p = 0; p < kPages; ++p) {
            CQVXLayerManager page;
            page.SetPageSpec(&base);
            page.internalSize.width = base.pageWidth;
            page.internalSize.height = base.pageHeight;
            page.SetPageSize(base.pageWidth, base.pageHeight);
            // Without photos the condition fails at once and the page holds texts alone.
            for (int i = 0; withPhotos && i < kPhotosPerPage; ++i) {
                // Four columns and five rows: i = 6 is column 2, row 1, at left 105000 and top
                // 45000. The last row ends at 200000, above the first text at 210000.
                const double left = 5000 + (i % 4) * 50000;
                const double top = 5000 + (i / 4) * 40000;
                auto box = std::make_unique<CQVX_LayerObject_Box>();
                box->rect = CKD_RectW(left, top, left + 45000, top + 35000);
                box->hasImage = 1;
                // Wraps around when there are fewer files than boxes, so boxes may share a photo.
                box->path = photos[i % photos.size()];
                box->originalPath = box->path;
                page.AddObject(std::move(box));
            }
            for (int i = 0; i < kTextsPerPage; ++i) {
                auto text = std::make_unique<CQVX_LayerObject_Text>();
                text->rect = CKD_RectW(10000, 210000 + i * 8000, 150000, 216000 + i * 8000);
                text->textColor = 0xFF000000;
                text->text = QStringLiteral("Caption %1 of page %2").arg(i + 1).arg(p + 1);
                page.AddObject(std::move(text));
            }
            auto history = std::make_unique<CQVXLayerManagerList>();
            history->Push(page);
            pages.push_back(std::move(history));
        }
    }
};

void RasterizeBook(benchmark::State& state, bool withPhotos)
{
    CFakeModelServices services;
    for (auto _ : state) {
        state.PauseTiming();
        // Removes what an earlier iteration or the other benchmark left there, so that every round
        // starts alike.
        QDir(GetImageCopyFolder()).removeRecursively();
        SBook book(withPhotos);
        state.ResumeTiming();
        for (int p = 0; p < kPages; ++p) {
            TQVXRasterizeReport report;
            // A page counts as done only if the report also lists one new box for each of its ten
            // texts; otherwise skipped texts would pass as speed.
            if (RasterizePageHistory(*book.pages[size_t(p)], p, book.base.dpi, &report) != RASTERIZE_DONE ||
                int(report.newBoxIndices.size()) != kTextsPerPage)
                state.SkipWithError("a page was not rasterized");
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

void BM_RasterizePagesWithPhotos(benchmark::State& state) { RasterizeBook(state, true); }
void BM_RasterizePagesTextsOnly(benchmark::State& state) { RasterizeBook(state, false); }

} // namespace

// Wall-clock time, so that work done on other threads is counted too.
BENCHMARK(BM_RasterizePagesWithPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RasterizePagesTextsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    // Called ahead of the runs so that the photo files exist before the first book asks for them.
    BenchPhotoFiles();
    return RunRegisteredBenchmarks(argc, argv, {{"BM_RasterizePagesWithPhotos", "BM_RasterizePagesTextsOnly", 1.5}});
}
