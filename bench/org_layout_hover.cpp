// One hover preview of the organizer's layout-box strip against loading the
// photos it shows: the hovered layout put on the page the way the organizer
// window does it (the white base's area cleared, the layout's boxes added,
// the page's six photos filled in by orientation, each picture read in quick
// mode) and the page rendered for its cell, against loading the same six
// photos from their files and rendering the page once. A preview should stay
// within 1.3 times the reference.

#include "BenchMain.h"
#include "BenchPhoto.h"

#include "organizer/OrgPageOperations.h"
#include "organizer/OrgPageServices.h"
#include "organizer/OrganizerWindows.h"

#include "definitions/CQVXXmlBox.h"
#include "foundation/ImageFileChecks.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVXThumbPictInfo.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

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
        files = WriteBenchPhotoCopies(dir, photo, kPhotoCount);
    }
    // The page cell's photos as the window base hands them to the page.
    std::vector<TOrgPagePhoto> CellPhotos() const
    {
        std::vector<TOrgPagePhoto> photos;
        for (const QString& path : files) {
            TOrgPagePhoto photo;
            photo.path = path;
            photos.push_back(photo);
        }
        return photos;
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
    state.internalSize.width = base.pageWidth;
    state.internalSize.height = base.pageHeight;
    state.SetPageSize(base.pageWidth, base.pageHeight);
    history->Push(state);
    book->pages.push_back(std::move(history));
    return book;
}

// The organizer window's page operations on the page's current state, as
// it runs them: place clears the white base's area and adds the layout's
// boxes, fill puts the cell's photos in, reading each picture.
class CHoverPageOperations : public IOrgPageOperations {
public:
    CHoverPageOperations(CProject& book, const CPageWhiteBase& base) : m_book(book), m_base(base) {}
    bool FillPage(int page) override
    {
        CQVXLayerManager* state = State(page);
        if (!state)
            return false;
        std::vector<TOrgBoxPlan> plans;
        PlanOrgPageBoxes(Photos().CellPhotos(), state->GetUnit(), state->GetPageDpi(),
                         [](const QString& path) { return QFile::exists(path); }, {}, plans);
        std::vector<bool> placed;
        FillOrgPageState(*state, plans, false, [](const QString& path) { return LoadImageFileToDib(path, 1, 0, 0); },
                         placed);
        return true;
    }
    bool PlaceLayoutOnPage(int page, CQVXLayoutBox* layout, int area) override
    {
        CQVXLayerManager* state = State(page);
        if (!state || !layout || !PlaceOrgLayoutOnState(*state, m_base, *layout, area))
            return false;
        return FillPage(page);
    }
    void ClearPageArea(int, const double*) override {}
    void RenumberCaptions() override {}
    bool IsTemplateMode() const override { return false; }

    int CountFilledBoxes(int page)
    {
        int filled = 0;
        CQVXLayerManager* state = State(page);
        for (int i = 0; state && i < state->GetObjectCount(); ++i)
            if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i)))
                filled += box->hasImage ? 1 : 0;
        return filled;
    }

private:
    CQVXLayerManager* State(int page)
    {
        CQVXLayerManagerList* history = m_book.GetPageHistory(page);
        if (!history || history->GetStateCount() == 0)
            return nullptr;
        return dynamic_cast<CQVXLayerManager*>(history->GetStateForChange(history->GetCurrentIndex()));
    }

    CProject& m_book;
    const CPageWhiteBase& m_base;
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
    std::unique_ptr<CProject> book = MakeBook(base);
    CHoverPageOperations operations(*book, base);
    const CQVXLayoutBox layout = MakeLayout();
    for (auto _ : state) {
        std::unique_ptr<CQVXLayoutBox> copy = layout.Clone();
        operations.PlaceLayoutOnPage(0, copy.get(), 0);
        std::unique_ptr<CQVXThumbPictInfo> picture = RenderCell(*book);
        benchmark::DoNotOptimize(picture);
    }
    state.counters["filled"] = operations.CountFilledBoxes(0);
}
BENCHMARK(BM_HoverPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the six photos loaded from their files and the filled page
// rendered once.
void BM_LoadPhotosAndRenderOnce(benchmark::State& state)
{
    CPageWhiteBase base;
    MakeWhiteBase(base);
    std::unique_ptr<CProject> book = MakeBook(base);
    CHoverPageOperations operations(*book, base);
    CQVXLayoutBox layout = MakeLayout();
    operations.PlaceLayoutOnPage(0, &layout, 0);
    for (auto _ : state) {
        for (const QString& path : Photos().files) {
            std::unique_ptr<CKD_DibBuffer> picture = LoadImageFileToDib(path, 1, 0, 0);
            benchmark::DoNotOptimize(picture);
        }
        std::unique_ptr<CQVXThumbPictInfo> picture = RenderCell(*book);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_LoadPhotosAndRenderOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QApplication app(argc, argv);
    CFakeModelServices services;
    Photos();
    return RunRegisteredBenchmarks(argc, argv, {{"BM_HoverPreview", "BM_LoadPhotosAndRenderOnce", 1.3}});
}
