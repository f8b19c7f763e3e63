// Drawings per second of one page-sized shape at screen and print sizes: a
// plain fill, a path-gradient fill (our own rasteriser), and a plain fill with
// a softened drop shadow (off-screen pass, recolouring and blur). The argument
// is the shape's width in device pixels; items_per_second is drawings per second.
// Drawn again unchanged, a shape may reuse what was kept from the draw before;
// the FirstTime figures move it by up to 7 pixels in turn, so that nothing kept
// fits, as when output draws each page once.

#include "BenchMain.h"

#include "shared/CKD_LayerObject_Ellipse.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

enum class Effect { Plain, PathGradient, SoftShadow };

void Draw(benchmark::State& state, Effect effect, bool firstTime = false)
{
    const int width = int(state.range(0));
    const int height = width * 3 / 4;
    CKD_LayerObject_Ellipse shape;
    shape.rect = CKD_RectW(0, 0, width, height);
    shape.fillEnabled = 1;
    shape.fillColor = 0xFF3366CC;
    shape.lineWidth = 2;
    if (effect == Effect::PathGradient) {
        shape.fill.enable = 1;
        shape.fill.kind = CKD_GradientFill::PathGradient;
        shape.fill.startColor = 0xFFFFFFFF;
        shape.fill.endColor = 0xFF3366CC;
    }
    if (effect == Effect::SoftShadow) {
        shape.dropShadow.enable = 1;
        shape.dropShadow.distance = 3;
        shape.dropShadow.angle = -45;
        shape.dropShadow.diffusion = 8;
        shape.dropShadow.color = 0x80000000;
    }
    QImage page(width + width / 5, height + height / 5, QImage::Format_ARGB32_Premultiplied);
    int drawn = 0;
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        const int nudge = firstTime ? ++drawn % 8 : 0;
        benchmark::DoNotOptimize(
            shape.Draw(painter, 1.0, CKD_PointW(width / 10 + nudge, height / 10), CKD_RectW()));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Plain(benchmark::State& state) { Draw(state, Effect::Plain); }
void BM_PathGradient(benchmark::State& state) { Draw(state, Effect::PathGradient); }
void BM_SoftShadow(benchmark::State& state) { Draw(state, Effect::SoftShadow); }
void BM_PathGradientFirstTime(benchmark::State& state) { Draw(state, Effect::PathGradient, true); }

} // namespace

BENCHMARK(BM_Plain)->Arg(800)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PathGradient)->Arg(800)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PathGradientFirstTime)->Arg(800)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SoftShadow)->Arg(800)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QGuiApplication app(argc, argv);
    return RunRegisteredBenchmarks(argc, argv);
}
