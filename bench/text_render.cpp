// Masks per second for a three-line text on an A4 page at 800 dpi (6614 x
// 9354 pixels), from the request's bytes to the written mask file, in
// process. The reference in the same run fills the same 1-bit page and draws
// the text once with QPainter. items_per_second is masks (or reference
// drawings) per second; the target is a mask at most 4 times the reference.

#include "BenchMain.h"

#include "service/TextRenderJob.h"

#include "platform/TextMetrics.h"
#include "shared/TQVXTextRenderRequest.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPageWidth = 6614;
constexpr int kPageHeight = 9354;
const QString kText = QStringLiteral("Our summer in the mountains\nJuly 2026\nwith the whole family");

TQVXTextRenderRequest PageRequest(const QString& path)
{
    TQVXTextRenderRequest r;
    r.renderWidth = kPageWidth;
    r.renderHeight = kPageHeight;
    // A title block across most of the page's width.
    r.left = 600;
    r.top = 1200;
    r.right = 6000;
    r.bottom = 3000;
    SetFaceName(r.font, QStringLiteral("DejaVu Sans"));
    r.font.lfWeight = FW_NORMAL;
    r.alignment = 1;
    r.text = kText;
    r.outputPath = path;
    return r;
}

void BM_MaskFromRequest(benchmark::State& state)
{
    QTemporaryDir work;
    const QString folder = QDir(work.path()).canonicalPath();
    const QByteArray record = EncodeTextRenderRequest(PageRequest(folder + QStringLiteral("/Page_Text0000.textdata")));
    for (auto _ : state) {
        const RECT rect = RenderTextRequest(record, folder);
        if (rect.right <= rect.left)
            state.SkipWithError("no mask");
        benchmark::DoNotOptimize(rect);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ReferencePageDraw(benchmark::State& state)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(480);
    for (auto _ : state) {
        QImage page(kPageWidth, kPageHeight, QImage::Format_Mono);
        page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        page.fill(0);
        QPainter painter(&page);
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(QRect(600, 1200, 5400, 1800), Qt::AlignHCenter | Qt::AlignTop, kText);
        painter.end();
        benchmark::DoNotOptimize(page.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_MaskFromRequest)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferencePageDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QGuiApplication app(argc, argv);
    InstallFaceSubstitutions();
    return RunRegisteredBenchmarks(argc, argv, {{"BM_MaskFromRequest", "BM_ReferencePageDraw", 4}});
}
