// One mouse-move step of a box drag against copying the view's snapshot once.
// The step snaps against 200 targets, draws the outline over a copy of the
// snapshot of a 1920 x 1080 view and hands the frame to the view; the target
// is at most twice the plain copy. items_per_second is steps (or copies) per second.

#include "BenchMain.h"

#include "editor/CQVXRectTracker.h"
#include "editor/IQVXTrackerView.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

QImage Snapshot()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    }
    return image;
}

// A view that shows frames by keeping them, as a widget keeps the last one to paint.
class BenchView : public IQVXTrackerView {
public:
    QPoint GetScrollPosition() const override { return {}; }
    QImage GrabClientArea() override { return client; }
    void ShowTrackerFrame(const QImage& frame) override { shown = frame; }
    QPointF AutoScrollAtEdge(const QPointF&) override { return {}; }
    void DrawSmartGuides(QPainter*, const std::vector<QPointF>&) override {}
    void UpdateSwapTargetBox(QPainter*) override {}
    void EndSwapTarget(POINT) override {}
    SQVXTrackerObjectInfo GetCurrentObjectInfo() const override { return {}; }
    void ShowLineValues(const QPointF&, const QPointF&) override {}

    QImage client = Snapshot();
    QImage shown;
};

void BM_SnapshotCopy(benchmark::State& state)
{
    const QImage snapshot = Snapshot();
    for (auto _ : state) {
        QImage copy = snapshot.copy();
        benchmark::DoNotOptimize(copy.bits());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BoxDragStep(benchmark::State& state)
{
    BenchView view;
    CQVXRectTracker tracker;
    tracker.m_nStyle = 81;
    tracker.SetBox(CKD_RectW(600, 300, 1000, 700), 20);
    tracker.m_pageRect = CKD_RectW(100, 50, 1800, 1050);
    tracker.m_snapZone = CKD_RectW(110, 60, 1790, 1040);
    for (int i = 0; i < 200; ++i) {
        const double x = 120 + 8.3 * i;
        const double y = 70 + 4.9 * i;
        tracker.m_absorbPoints.push_back(i % 4 == 0 ? CQVXAbsorbPoint{x, 0, 0}
                                         : i % 4 == 1 ? CQVXAbsorbPoint{0, y, 0}
                                                      : CQVXAbsorbPoint{x, y, 1});
    }
    tracker.TrackHandle(CKD_RectTrackerBase::hitMiddle, &view, POINT{800, 500});
    int step = 0;
    for (auto _ : state) {
        // Back and forth, so that every step moves the outline.
        const LONG dx = (step++ & 1) ? 0 : 37;
        tracker.TrackStep(POINT{800 + dx, 500 + dx / 2}, Qt::NoModifier);
        benchmark::DoNotOptimize(view.shown.constBits());
    }
    tracker.TrackCancel();
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_SnapshotCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoxDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QGuiApplication app(argc, argv);
    return RunRegisteredBenchmarks(argc, argv, {{"BM_BoxDragStep", "BM_SnapshotCopy", 2}});
}
