// Drawings per second of one page-sized shape at screen and print sizes: a
// plain fill, a path-gradient fill (our own rasteriser), and a plain fill with
// a softened drop shadow (off-screen pass, recolouring and blur). The argument
// is the shape's width in device pixels; items_per_second is drawings per second.
// Drawn again unchanged, a shape may reuse what was kept from the draw before;
// the FirstTime figures move it by up to 7 pixels in turn, so that nothing kept
// fits, as when output draws each page once. Each effect is timed against the
// plain fill of the same shape in the same run (counters reference_ms and
// ratio); targets: at most 6 times at 800 pixels, 8 times at 3000.

#include "BenchMain.h"
#include "BenchRatio.h"

#include "shared/CKD_LayerObject_Ellipse.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

enum class Effect { Plain, PathGradient, SoftShadow };

// One page-sized shape with its effect and the image it is drawn into.
class CShapeDrawing {
public:
    CShapeDrawing(int width, Effect effect) : m_width(width), m_height(width * 3 / 4)
    {
        m_shape.rect = CKD_RectW(0, 0, m_width, m_height);
        m_shape.fillEnabled = 1;
        m_shape.fillColor = 0xFF3366CC;
        m_shape.lineWidth = 2;
        if (effect == Effect::PathGradient) {
            m_shape.fill.enable = 1;
            m_shape.fill.kind = CKD_GradientFill::PathGradient;
            m_shape.fill.startColor = 0xFFFFFFFF;
            m_shape.fill.endColor = 0xFF3366CC;
        }
        if (effect == Effect::SoftShadow) {
            m_shape.dropShadow.enable = 1;
            m_shape.dropShadow.distance = 3;
            m_shape.dropShadow.angle = -45;
            m_shape.dropShadow.diffusion = 8;
            m_shape.dropShadow.color = 0x80000000;
        }
        m_page = QImage(m_width + m_width / 5, m_height + m_height / 5, QImage::Format_ARGB32_Premultiplied);
    }

    // Drawn `nudge` pixels to the right of its place.
    void Draw(int nudge)
    {
        m_page.fill(Qt::white);
        QPainter painter(&m_page);
        benchmark::DoNotOptimize(
            m_shape.Draw(painter, 1.0, CKD_PointW(m_width / 10 + nudge, m_height / 10), CKD_RectW()));
    }

private:
    int m_width;
    int m_height;
    CKD_LayerObject_Ellipse m_shape;
    QImage m_page;
};

// The effect against the plain fill of the same shape, alternately in one
// run; first-time draws move the shape by up to 7 pixels in turn.
void Draw(benchmark::State& state, Effect effect, bool firstTime = false)
{
    const int width = int(state.range(0));
    CShapeDrawing plain(width, Effect::Plain);
    CShapeDrawing drawing(width, effect);
    int drawn = 0;
    TimeAgainstReference(
        state, [&] { drawing.Draw(firstTime ? ++drawn % 8 : 0); }, [&] { plain.Draw(firstTime ? drawn % 8 : 0); });
    state.SetItemsProcessed(state.iterations());
}

void BM_Plain(benchmark::State& state)
{
    CShapeDrawing plain(int(state.range(0)), Effect::Plain);
    for (auto _ : state)
        plain.Draw(0);
    state.SetItemsProcessed(state.iterations());
}
void BM_PathGradient(benchmark::State& state) { Draw(state, Effect::PathGradient); }
void BM_SoftShadow(benchmark::State& state) { Draw(state, Effect::SoftShadow); }
void BM_PathGradientFirstTime(benchmark::State& state) { Draw(state, Effect::PathGradient, true); }
void BM_SoftShadowFirstTime(benchmark::State& state) { Draw(state, Effect::SoftShadow, true); }

} // namespace

BENCHMARK(BM_Plain)->Arg(800)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PathGradient)->Arg(800)->Arg(3000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PathGradientFirstTime)->Arg(800)->Arg(3000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SoftShadow)->Arg(800)->Arg(3000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SoftShadowFirstTime)->Arg(800)->Arg(3000)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QGuiApplication app(argc, argv);
    std::vector<SBenchRatio> ratios;
    for (const char* effect : {"BM_PathGradient", "BM_PathGradientFirstTime", "BM_SoftShadow", "BM_SoftShadowFirstTime"}) {
        ratios.push_back({std::string(effect) + "/800", "the plain fill", 6});
        ratios.push_back({std::string(effect) + "/3000", "the plain fill", 8});
    }
    return RunRegisteredBenchmarks(argc, argv, std::move(ratios));
}
