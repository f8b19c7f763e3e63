// Painting a full 1280 x 800 photo pool grid (60 cells at zoom 30, captions
// on) from 960 x 640 preview pictures, against scaling the same previews
// once each to the cell's picture size with QImage::scaled (smooth) in the
// same run. The paint should stay within 1.5 times the plain scaling.

#include "BenchMain.h"

#include "autolayout/CQVXAutoThumbnailBase.h"
#include "autolayout/CQVXAutoThumbnailData.h"

#include "platform/Geometry.h"
#include "shared/DibImage.h"

#include "support/FakeAutoPoolGridHost.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Fills one pool grid with made-up photos and times both painting it into an off-screen image and
// scaling the pictures it shows. TGridSetup keeps each preview twice: as a QImage for the
// baseline, and as a 24-bit dib that the host holds for the grid. Both benchmarks reach the setup
// through g_setup, so main has to set it before the runs start.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kZoom = 30;
constexpr int kCells = 60;

QImage Preview(int i)
{
    QImage image(960, 640, QImage::Format_RGB888);
    QPainter painter(&image);
    // Steps of 37 degrees keep neighbouring cells apart in hue; i = 10 wraps from 370 to 10.
    painter.fillRect(image.rect(), QColor::fromHsv((i * 37) % 360, 160, 220));
    painter.setPen(Qt::black);
    for (int y = 0; y < image.height(); y += 16)
        painter.drawLine(0, y, image.width(), y + i);
    return image;
}

struct TGridSetup {
    CFakeAutoPoolGridHost host;
    CQVXAutoThumbnailBase* grid = nullptr; // a child of the host
    std::vector<QImage> previews;

    TGridSetup()
    {
        host.resize(kWidth + 40, kHeight + 40);
        grid = new CQVXAutoThumbnailBase(&host);
        grid->setGeometry(0, 0, kWidth, kHeight);
        host.show();
        grid->Initialize(0);
        grid->SetCellSize(kZoom);
        grid->LockData();
        for (int i = 0; i < kCells; ++i) {
            auto item = std::make_shared<CQVXAutoThumbnailData>();
            item->m_path = QStringLiteral("/photos/IMG_%1.jpg").arg(i);
            item->m_displayName = QStringLiteral("IMG_%1.jpg").arg(i);
            item->m_keywords = {QStringLiteral("beach"), QStringLiteral("summer")};
            // m_rate runs from 0 to 5 and m_label from 1 to 5, so a pair repeats only after 30
            // cells; i = 7 gets 1 and 3.
            item->m_rate = i % 6;
            item->m_label = 1 + i % 5;
            grid->GetDataManager()->Add(item);
            previews.push_back(Preview(i));
            host.pictures[i] = {item->m_path, QImageToDibBuffer(previews.back(), 24, 0)};
        }
        grid->UnlockData();
        // Comes after the last Add, because both benchmarks take their rectangles from the grid
        // afterwards.
        grid->RecalcLayout();
    }
};

// Made in main, so that its widgets go before the application does.
TGridSetup* g_setup = nullptr;

TGridSetup& Setup()
{
    return *g_setup;
}

void BM_PaintPoolGrid(benchmark::State& state)
{
    TGridSetup& setup = Setup();
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    int drawn = 0;
    for (int i = 0; i < kCells; ++i) {
        RECT cell;
        setup.grid->GetItemRect(&cell, i);
        // Judged by the top left corner: a cell cut by the lower edge counts, one that starts
        // above the picture does not. The sum becomes the "cells" counter and the item rate, so a
        // layout with fewer cells in view shows up there.
        drawn += cell.top >= 0 && cell.top <= kHeight && cell.left <= kWidth ? 1 : 0;
    }
    for (auto _ : state) {
        QPainter painter(&target);
        setup.grid->DrawItems(painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["cells"] = drawn;
    state.SetItemsProcessed(state.iterations() * drawn);
}
BENCHMARK(BM_PaintPoolGrid)->Unit(benchmark::kMillisecond);

void BM_ScalePreviewsBaseline(benchmark::State& state)
{
    TGridSetup& setup = Setup();
    const RECT image = setup.grid->GetImageRect();
    const QSize box(int(RectWidth(image)), int(RectHeight(image)));
    for (auto _ : state) {
        for (const QImage& preview : setup.previews) {
            // The previews are 3:2, so a box of 150 x 150 would give a picture of 150 x 100.
            const QImage scaled = preview.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            benchmark::DoNotOptimize(scaled.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_ScalePreviewsBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QApplication app(argc, argv);
    // Declared after app, since widgets need a QApplication; the previews are made here, outside
    // the timed loops.
    TGridSetup setup;
    g_setup = &setup;
    return RunRegisteredBenchmarks(argc, argv, {{"BM_PaintPoolGrid", "BM_ScalePreviewsBaseline", 1.5}});
}
