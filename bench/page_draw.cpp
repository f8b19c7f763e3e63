// Drawings per second of one page of the page model, against drawing its
// twelve pictures alone with QPainter::drawImage at the same places in the
// same run. An A4 page at 300 dpi holds twelve image boxes of 12-megapixel
// photos (four of them with soft drop shadows), three texts and a rectangle
// with a path-gradient fill. The argument is the drawn page width in pixels:
// 1000 is the page on screen (the boxes hold preview pictures of 640 pixels,
// the editor's preview size), 2480 is the page at print size (the boxes hold
// the full pictures). items_per_second is pages per second. The page without
// its texts is measured too, to tell the texts' share. A page drawn again at
// one zoom (the editor while the user works) may reuse what objects kept from
// the draw before; the FirstTime figures widen the page by up to 7 pixels in
// turn, so that nothing kept fits, as when output draws each page once. The
// CPU column is the time of all threads, which a busy machine disturbs less
// than the real time.

#include "BenchMain.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "platform/TextMetrics.h"

#include "support/FakeModelServices.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A4 in the page's internal unit (micrometres).
constexpr double kPageWidth = 210000;
constexpr double kPageHeight = 297000;
constexpr int kPrintWidth = 2480;

// A photo-like picture: smooth colour ramps with some texture, seeded per box.
std::unique_ptr<CKD_DibBuffer> MakePhoto(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x + 0] = uchar((x * 255 / width + seed * 40) & 0xFF);
            row[3 * x + 1] = uchar((y * 255 / height + ((x ^ y) & 15)) & 0xFF);
            row[3 * x + 2] = uchar((seed * 20 + (x + y) / 16) & 0xFF);
        }
    }
    return QImageToDibBuffer(image, 24, 0);
}

struct PageFixture {
    PageFixture(int pictureWidth, bool withTexts)
    {
        base.dpi = 300;
        base.pageWidth = kPageWidth;
        base.pageHeight = kPageHeight;
        page.SetPageSpec(&base);
        page.internalSize.width = base.pageWidth;
        page.internalSize.height = base.pageHeight;
        page.SetPageSize(base.pageWidth, base.pageHeight);

        // A rectangle behind the lower part of the page.
        auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
        rectangle->rect = CKD_RectW(10000, 232000, 200000, 290000);
        rectangle->fillEnabled = 1;
        rectangle->fillColor = 0xFFE0C0A0;
        rectangle->fill.enable = 1;
        rectangle->fill.kind = CKD_GradientFill::PathGradient;
        rectangle->fill.startColor = 0xFFFFFFFF;
        rectangle->fill.endColor = 0xFFC08040;
        page.AddObject(std::move(rectangle));

        const int pictureHeight = pictureWidth * 3 / 4;
        for (int i = 0; i < 12; ++i) {
            const int column = i % 3, row = i / 3;
            const double left = 10000 + column * 65000, top = 12000 + row * 55000;
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(left, top, left + 60000, top + 45000);
            box->naturalImageRect = CKD_RectW(0, 0, 60000, 45000);
            box->hasImage = 1;
            box->picture = MakePhoto(pictureWidth, pictureHeight, i);
            box->dropShadow.enable = i % 3 == 1 ? 1 : 0;
            box->dropShadow.distance = 10;
            box->dropShadow.angle = -45;
            box->dropShadow.size = 0;
            box->dropShadow.diffusion = i % 3 == 1 ? 8 : 0;
            box->dropShadow.color = 0x80000000;
            const QImage picture = DibToQImage(box->picture.get());
            pictures.push_back({ToQRectF(box->rect), picture.copy()});
            page.AddObject(std::move(box));
        }

        const char* lines[] = {"Summer by the lake", "Twelve photos, four of them with a shadow",
                               "Printed at three hundred dots per inch"};
        for (int i = 0; i < (withTexts ? 3 : 0); ++i) {
            auto text = std::make_unique<CQVX_LayerObject_Text>();
            text->rect = CKD_RectW(20000, 240000 + i * 16000, 190000, 252000 + i * 16000);
            text->font = GetDefaultGuiFont();
            SetFaceName(text->font, QStringLiteral("DejaVu Sans"));
            text->font.lfHeight = 24;
            text->autoFit = 0;
            text->text = QString::fromLatin1(lines[i]);
            page.AddObject(std::move(text));
        }
    }

    CPageWhiteBase base;
    CQVXLayerManager page;
    struct Picture {
        QRectF place; // page units
        QImage image;
    };
    std::vector<Picture> pictures;
};

int PictureWidthFor(int pageWidth) { return pageWidth >= kPrintWidth ? 4000 : 640; }

void DrawPage(benchmark::State& state, bool withTexts, bool firstTime = false)
{
    CFakeModelServices services;
    const int width = int(state.range(0));
    PageFixture fixture(PictureWidthFor(width), withTexts);
    fixture.page.SetZoom(width / kPageWidth);
    QImage canvas(width, int(width * kPageHeight / kPageWidth), QImage::Format_ARGB32_Premultiplied);
    int drawn = 0;
    for (auto _ : state) {
        if (firstTime)
            fixture.page.SetZoom((width + ++drawn % 8) / kPageWidth);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        benchmark::DoNotOptimize(fixture.page.DrawPage(painter, CKD_PointW(0, 0), CKD_RectW(), QVXPAGEDRAW_PAGE));
    }
    state.SetItemsProcessed(state.iterations());
    if (const char* path = std::getenv("PAGE_DRAW_SAVE"))
        canvas.save(QString::fromLocal8Bit(path) + QString::number(width) + QStringLiteral(".png"));
}

void BM_PageDraw(benchmark::State& state) { DrawPage(state, true); }
void BM_PageDrawWithoutTexts(benchmark::State& state) { DrawPage(state, false); }
void BM_PageDrawFirstTime(benchmark::State& state) { DrawPage(state, true, true); }

void BM_PicturesAlone(benchmark::State& state)
{
    const int width = int(state.range(0));
    PageFixture fixture(PictureWidthFor(width), false);
    const double zoom = width / kPageWidth;
    QImage canvas(width, int(width * kPageHeight / kPageWidth), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const auto& picture : fixture.pictures) {
            const QRectF& r = picture.place;
            painter.drawImage(QRectF(r.x() * zoom, r.y() * zoom, r.width() * zoom, r.height() * zoom),
                              picture.image);
        }
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_PageDraw)->Arg(1000)->Arg(kPrintWidth)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PageDrawFirstTime)->Arg(1000)->Arg(kPrintWidth)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PageDrawWithoutTexts)->Arg(1000)->Arg(kPrintWidth)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PicturesAlone)->Arg(1000)->Arg(kPrintWidth)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QGuiApplication app(argc, argv);
    return RunRegisteredBenchmarks(argc, argv, {{"BM_PageDraw", "BM_PicturesAlone"}, {"BM_PageDrawFirstTime", "BM_PicturesAlone"}, {"BM_PageDrawWithoutTexts", "BM_PicturesAlone"}});
}
