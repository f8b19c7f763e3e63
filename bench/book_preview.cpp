// Preparing the book preview of a 24-page book of photo pages whose page
// pictures exist, with one overlap group of two documents, against one
// render of such a page at screen size in the same run. Only the two overlap
// areas render up front, so the preparation should stay within 5 times the
// one render; the first showing of a page renders that page once and should
// stay within 1.5 times it.

#include "BenchMain.h"
#include "BenchPhoto.h"

#include "definitions/CQVXPreViewOverLap.h"
#include "dialogs/project/CDialogPreview.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "project/CProject.h"
#include "shared/DibImage.h"

#include "support/FakeModelServices.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPages = 24;
constexpr int kPhotosPerPage = 4;
// A full-HD screen, used both for the reference's zoom and for the dialog's screen size, so the
// two sides work at the same scale.
const QSize kScreen(1920, 1080);


// The caller owns the result. With `withArea` set, the base also gets one preview area, which only
// the front and back bases ask for.
std::unique_ptr<CPageWhiteBase> MakeWhiteBase(const QString& name, bool withArea)
{
    auto base = std::make_unique<CPageWhiteBase>();
    base->name = name;
    base->dpi = 300;
    base->pageWidth = 420000.0; // a spread of two A4 pages, thousandths of a millimetre
    base->pageHeight = 297000.0;
    base->finishArea = CKD_RectW(3000, 3000, 417000, 294000);
    // This rectangle is in pixels at 300 dpi, unlike the lengths above: 420000 / 25400 * 300 is
    // about 4960 and 297000 / 25400 * 300 about 3508, so 2480 to 4960 is the right half of the
    // spread.
    if (withArea)
        base->previewAreas.push_back(TQVPreViewOverLap{1, CKD_RectW(2480, 0, 4960, 3508)});
    return base;
}

// The book: pages 0 and 1 carry the overlap group's areas, the others share
// one white base; every page has four photos and a page picture.
struct SBook {
    CProject project;
    CQVXPreViewOverLap overlap;

    SBook()
    {
        const QStringList names{QStringLiteral("front"), QStringLiteral("back"), QStringLiteral("inner")};
        for (int i = 0; i < 3; ++i)
            project.bookSpec.whiteBases[names[i]] = MakeWhiteBase(names[i], i < 2);
        // 320 by 226 has nearly the proportions of the 420 by 297 mm page, about 1.41 to 1.
        const QImage picture = MakeBenchPhoto(320, 226, {{0, QColor(40, 90, 170)}, {1, QColor(230, 180, 120)}}, 7, 5);
        for (int p = 0; p < kPages; ++p) {
            // Page 0 gets "front", page 1 "back" and pages 2 to 23 "inner". The map in bookSpec
            // owns the bases; the page list and the thumbnails hold plain pointers, so a base must
            // not be replaced while the book is in use.
            CPageWhiteBase* base = project.bookSpec.whiteBases[names[std::min(p, 2)]].get();
            project.bookSpec.pageList.push_back(base);
            project.bookSpec.pageNames.append(QStringLiteral("Page %1").arg(p + 1));
            CQVXLayerManager page;
            page.SetPageSpec(base);
            page.internalSize.width = base->pageWidth;
            page.internalSize.height = base->pageHeight;
            page.SetPageSize(base->pageWidth, base->pageHeight);
            for (int i = 0; i < kPhotosPerPage; ++i) {
                // A grid of two columns and two rows. Photo 3 starts at 215000, 150000 and ends at
                // 405000, 280000, still inside the finish area.
                const double left = 10000 + (i % 2) * 205000;
                const double top = 10000 + (i / 2) * 140000;
                auto box = std::make_unique<CQVX_LayerObject_Box>();
                box->rect = CKD_RectW(left, top, left + 190000, top + 130000);
                box->hasImage = 1;
                // The start moves on by one photo per page, so neighbouring pages differ in their
                // order while the files are shared.
                box->path = BenchPhotoFiles()[(p + i) % BenchPhotoFiles().size()];
                box->originalPath = box->path;
                page.AddObject(std::move(box));
            }
            auto history = std::make_unique<CQVXLayerManagerList>();
            history->Push(page);
            project.pages.push_back(std::move(history));
            auto thumbnail = std::make_unique<CQVXThumbPictInfo>();
            thumbnail->picture = QImageToDibBuffer(picture, 32, 0);
            thumbnail->whiteBase = base;
            project.pagePictures.push_back(std::move(thumbnail));
        }
        auto group = std::make_unique<CQVXPreViewOverLapPage>();
        // The document names repeat the keys of the two white bases that have a preview area.
        group->documents.push_back(TQVXPreviewDocument{QStringLiteral("front"), 1, QStringLiteral("Front"), {}});
        group->documents.push_back(TQVXPreviewDocument{QStringLiteral("back"), 1, QStringLiteral("Back"), {}});
        overlap.pages.push_back(std::move(group));
    }
};

// Built on the first call, which main makes after the application and the model services exist and
// before anything is timed.
SBook& Book()
{
    static SBook book;
    return book;
}

void BM_RenderPageAtScreenSize(benchmark::State& state)
{
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("page.jpg"));
    // Index 5 is page 6, the same page that BM_FirstShowPage brings up.
    const CPageWhiteBase& base = *Book().project.bookSpec.GetPageWhiteBase(5);
    const double width = ConvertFromInternalLength(QVXUNIT_SCREEN, base.pageWidth, base.dpi) * 0.001;
    const double height = ConvertFromInternalLength(QVXUNIT_SCREEN, base.pageHeight, base.dpi) * 0.001;
    // The smaller ratio keeps both sides on the screen. A 420 by 297 page is narrower in shape
    // than 1920 by 1080, so the height decides and the page comes out about 1527 by 1080.
    const double fit = std::min(kScreen.width() / width, kScreen.height() / height);
    for (auto _ : state) {
        // The zoom is set on a copy, so the book's own page stays unchanged for the other
        // benchmarks. Copying and writing the JPEG count towards the time.
        std::unique_ptr<CQVXLayerManager> copy = Book().project.GetPageHistory(5)->CreateRenderCopy(nullptr, false);
        copy->SetZoom(fit);
        if (!copy->SaveAsImageFile(path, QVXUNIT_SCREEN))
            state.SkipWithError("the page was not written");
    }
}
BENCHMARK(BM_RenderPageAtScreenSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PrepareImages(benchmark::State& state)
{
    int groups = 0;
    for (auto _ : state) {
        // A new dialog in each pass, so no pass can use pictures that an earlier dialog prepared.
        CDialogPreview dialog;
        dialog.SetScreenSize(kScreen);
        dialog.PrepareImages(&Book().project, 0, &Book().overlap);
        groups = dialog.GetOverlapGroupCount();
    }
    // Without its overlap group the preparation would have less to do, and the time would say
    // little.
    if (groups != 1)
        state.SkipWithError("the overlap group was not kept");
}
BENCHMARK(BM_PrepareImages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_FirstShowPage(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<CDialogPreview>();
        dialog->SetScreenSize(kScreen);
        // Starting at index 4 without overlap groups leaves page 6 unshown until the command below
        // asks for it.
        dialog->PrepareImages(&Book().project, 4, nullptr);
        dialog->resize(kScreen);
        dialog->show();
        state.ResumeTiming();
        dialog->OnCommand(1051); // page 6, shown for the first time
        // Checking the picture and destroying the dialog stay outside the time.
        state.PauseTiming();
        if (!dialog->GetPreviewWindow()->HasImage())
            state.SkipWithError("the page was not shown");
        dialog.reset();
        // The timer has to run again at the end of a pass, because PauseTiming at the top of the
        // next one expects it running.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstShowPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QApplication app(argc, argv);
    CFakeModelServices services;
    // The photo files and the book are made here so that the first benchmark does not pay for
    // them.
    BenchPhotoFiles();
    Book();
    return RunRegisteredBenchmarks(argc, argv, {{"BM_PrepareImages", "BM_RenderPageAtScreenSize", 5}, {"BM_FirstShowPage", "BM_RenderPageAtScreenSize", 1.5}});
}
