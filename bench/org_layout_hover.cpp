// One hover preview of the organizer's layout-box strip against loading the
// photos it shows: the hovered layout put on the page (its boxes replacing
// the page's), the page's six photos filled in from the pictures the
// organizer already holds, and the page rendered for its cell, against
// loading the same six photos from their files and rendering the page once.
// A preview should stay within 1.3 times the reference.

#include "BenchPhoto.h"

#include "organizer/OrganizerWindows.h"

#include "autolayout/AutoPoolPhotoSnapshot.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "definitions/CQVXXmlBox.h"
#include "foundation/ImageFileChecks.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVXThumbPictInfo.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "support/FakeAutoLayoutHost.h"
#include "support/FakeModelServices.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotoCount = 6;
constexpr int kCellPicture = 960;

// Six files of one 1600 x 1200 photo with the pictures the organizer loaded.
struct HoverPhotos {
    HoverPhotos()
    {
        const QImage photo =
            MakeBenchPhoto(1600, 1200, {{0.0, QColor(70, 120, 190)}, {1.0, QColor(220, 190, 140)}}, 5, 40);
        const QString first = dir.filePath(QStringLiteral("photo0.jpg"));
        photo.save(first, "JPEG", 90);
        for (int i = 0; i < kPhotoCount; ++i) {
            const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
            if (i > 0)
                QFile::copy(first, path);
            files << path;
        }
    }
    void Fill(FakeAutoLayoutHost& host) const
    {
        host.photos.clear();
        for (const QString& path : files) {
            SAutoPoolPhoto item;
            item.imagePath = path;
            item.sourcePath = path;
            item.preview = LoadImageFileToDib(path, 1, 0, 0);
            host.photos.push_back(std::move(item));
        }
    }
    QTemporaryDir dir;
    QStringList files;
};

const HoverPhotos& Photos()
{
    static HoverPhotos photos;
    return photos;
}

// An A4 landscape page kind with one box-area set of one area.
void MakeWhiteBase(CPageWhiteBase& base)
{
    base.dpi = 300;
    base.pageWidth = 297000;
    base.pageHeight = 210000;
    base.layoutBoxId = QStringLiteral("hover");
    auto set = std::make_unique<CQVXXmlBox>(QStringLiteral("hover"), QStringLiteral("Hover"));
    set->offsets.insert(QStringLiteral("a"),
                        CQVXXmlBox::TQVXBoxRect{RECT{10000, 10000, 287000, 200000}, RECT{0, 0, 297000, 210000}});
    base.boxAreas.push_back(std::move(set));
}

// Six slots in three columns and two rows.
CQVXLayoutBox MakeLayout()
{
    CQVXLayoutBox layout;
    layout.boxId = QStringLiteral("hover");
    layout.path = QStringLiteral("/layouts/six.txt");
    for (int i = 0; i < kPhotoCount; ++i) {
        TQVXLayoutBoxLocate location;
        location.kind = QStringLiteral("box");
        location.offset = QStringLiteral("a");
        location.x1 = 2 + (i % 3) * 33;
        location.x2 = location.x1 + 30;
        location.y1 = 3 + (i / 3) * 50;
        location.y2 = location.y1 + 44;
        layout.locations.push_back(location);
    }
    return layout;
}

std::unique_ptr<CProject> MakeBook(const CPageWhiteBase& base)
{
    auto book = std::make_unique<CProject>();
    auto history = std::make_unique<CQVXLayerManagerList>();
    CQVXLayerManager state;
    state.SetPageSpec(&base);
    state.internalWidth = base.pageWidth;
    state.internalHeight = base.pageHeight;
    state.SetPageSize(base.pageWidth, base.pageHeight);
    history->Push(state);
    book->pages.push_back(std::move(history));
    return book;
}

// The organizer frame's page operations over the page: the layout's boxes
// replace those of the page area, the page's photos fill them.
class CHoverPageOperations : public IOrgPageOperations {
public:
    explicit CHoverPageOperations(CQVXAutoLayoutEngine& engine) : m_engine(engine) {}
    bool FillPage(int page) override { return m_engine.RefillPage(page, 0, kPhotoCount); }
    bool PlaceLayoutOnPage(int page, CQVXLayoutBox* layout, int) override
    {
        m_engine.RemoveBoxesInRect(page, CKD_RectW(-1e9, -1e9, 1e9, 1e9), false);
        return m_engine.ApplyLayoutToPage(page, layout);
    }
    void ClearPageArea(int, const double*) override {}
    void RenumberCaptions() override {}
    bool IsTemplateMode() const override { return false; }

private:
    CQVXAutoLayoutEngine& m_engine;
};

std::unique_ptr<CQVXThumbPictInfo> RenderCell(CProject& book)
{
    std::unique_ptr<CQVXLayerManager> copy = book.GetPageHistory(0)->CreateRenderCopy(nullptr, false);
    return copy ? copy->CreatePagePicture(kCellPicture, kCellPicture) : nullptr;
}

void BM_HoverPreview(benchmark::State& state)
{
    CPageWhiteBase base;
    MakeWhiteBase(base);
    FakeAutoLayoutHost host;
    Photos().Fill(host);
    CQVXAutoLayoutEngine engine(host);
    engine.SetMode(AUTOLAYOUTMODE_FILES);
    engine.SetFillThreading(1, nullptr);
    engine.SetProject(MakeBook(base));
    CHoverPageOperations operations(engine);
    const CQVXLayoutBox layout = MakeLayout();
    for (auto _ : state) {
        std::unique_ptr<CQVXLayoutBox> copy = layout.Clone();
        operations.PlaceLayoutOnPage(0, copy.get(), 0);
        operations.FillPage(0);
        std::unique_ptr<CQVXThumbPictInfo> picture = RenderCell(*engine.GetProject());
        benchmark::DoNotOptimize(picture);
    }
    state.counters["boxes"] = engine.CountPhotoBoxes(0);
}
BENCHMARK(BM_HoverPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the six photos loaded from their files and the filled page
// rendered once.
void BM_LoadPhotosAndRenderOnce(benchmark::State& state)
{
    CPageWhiteBase base;
    MakeWhiteBase(base);
    FakeAutoLayoutHost host;
    Photos().Fill(host);
    CQVXAutoLayoutEngine engine(host);
    engine.SetMode(AUTOLAYOUTMODE_FILES);
    engine.SetFillThreading(1, nullptr);
    engine.SetProject(MakeBook(base));
    CHoverPageOperations operations(engine);
    CQVXLayoutBox layout = MakeLayout();
    operations.PlaceLayoutOnPage(0, &layout, 0);
    operations.FillPage(0);
    for (auto _ : state) {
        for (const QString& path : Photos().files) {
            std::unique_ptr<CKD_DibBuffer> picture = LoadImageFileToDib(path, 1, 0, 0);
            benchmark::DoNotOptimize(picture);
        }
        std::unique_ptr<CQVXThumbPictInfo> picture = RenderCell(*engine.GetProject());
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_LoadPhotosAndRenderOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root;
    qputenv("QVX_USER_ROOT", root.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CFakeModelServices services;
    Photos();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
