// The longest stall of the editor's window thread while a user works: the
// editor run as a process (BenchEditorSession.h), its window thread watched
// by a timer fired at every turn of its event loop (CStallProbe, nested loops
// of modal windows included); a stall is the longest gap between two turns.
// Two sessions an iteration, each a new process on a per-user root of its
// own where a first start has run:
//   - the 100-page book of BenchBookFile.h opened (until the page pane shows
//     every page), saved over its file and written out as JPEG pages;
//   - on the demo catalogue, a new 40-page hardcover laid out by the
//     automatic layout from 200 photos of 12 megapixels (four distinct
//     photos, each file a link of one of them) and applied to the book.
// Each phase prints its longest stall against the target of 100 ms (what a
// user still takes for an answer), its time, and the process's peak memory
// after it: at most 200 MB after the open and the page pane's fill, at most
// 400 MB after the automatic layout. The layout session also prints the
// longest wait of a working-copy file for the disk (its writer's lag).

#include "BenchEditorBook.h"
#include "BenchEditorSession.h"
#include "BenchMain.h"
#include "BenchPhoto.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <unistd.h>

namespace {

constexpr char kFirstStartChild[] = "--stall-child=first";
constexpr char kSessionChild[] = "--stall-child=session";
constexpr int kChildLimitMs = 900000;
constexpr double kStallTargetMs = 100;
// The longest a working-copy file waits for the disk that CWorkCopyWriter.h
// states (a whole large working copy on a busy disk).
constexpr double kWorkCopyLagBoundMs = 3500;

struct SSetUp {
    std::unique_ptr<SBenchBookFile> book;
    // The demo catalogue's root, where the layout session runs.
    QTemporaryDir demoRoot;
    QTemporaryDir photos;
    QString error;
};
SSetUp* g_setUp = nullptr;

// 200 photo files of 12 megapixels, links of four distinct ones.
QString WriteLayoutPhotos(const QTemporaryDir& folder)
{
    QStringList distinct;
    for (int i = 0; i < 4; ++i) {
        const QImage photo = MakeBenchPhoto(4000, 3000, {{0, QColor(70, 120, 170)}, {1, QColor(210, 180, 120)}},
                                            quint32(i + 11), 300);
        distinct << folder.filePath(QStringLiteral("distinct%1.jpeg").arg(i));
        QFile file(distinct.back());
        if (!file.open(QIODevice::WriteOnly) || file.write(EncodeBenchJpeg(photo, 92)) <= 0)
            return QStringLiteral("the photos were not written");
    }
    const QString pool = folder.filePath(QStringLiteral("pool"));
    QDir().mkpath(pool);
    for (int i = 0; i < bench_session::kLayoutPhotos; ++i) {
        const QString path = pool + QStringLiteral("/photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        if (::link(QFile::encodeName(distinct[i % 4]).constData(), QFile::encodeName(path).constData()) != 0)
            return QStringLiteral("the photo links were not made");
    }
    return QString();
}

// One session; its phase values by name ("open_stall_ms"), empty when the
// child failed.
std::map<QString, double> RunSession(const QString& userRoot, const QString& book, const QStringList& phases)
{
    const QString output = QDir(g_setUp->photos.path()).filePath(QStringLiteral("pages"));
    QDir(output).removeRecursively();
    QStringList arguments{QString::fromLatin1(kSessionChild), book, g_setUp->photos.filePath(QStringLiteral("pool")),
                          output};
    arguments << phases;
    const QStringList lines = bench_editor::RunChildLines(arguments, kChildLimitMs, userRoot);
    QDir(output).removeRecursively();
    std::map<QString, double> values;
    for (const QString& line : lines) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 2)
            values[words[0]] = words[1].toDouble();
    }
    return values;
}

void BM_EditorStalls(benchmark::State& state)
{
    if (!g_setUp->error.isEmpty()) {
        state.SkipWithError(g_setUp->error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        // The work folder of a session that closed properly is gone.
        bench_editor::RemoveWorkFolder();
        std::map<QString, double> values =
            RunSession(QString(), g_setUp->book->path, {QStringLiteral("open"), QStringLiteral("save"),
                                                        QStringLiteral("output")});
        bench_editor::RemoveWorkFolder();
        const std::map<QString, double> layout =
            RunSession(g_setUp->demoRoot.path(), QString(), {QStringLiteral("layout")});
        QDir(g_setUp->demoRoot.filePath(QStringLiteral("Cache"))).removeRecursively();
        values.insert(layout.begin(), layout.end());
        for (const char* phase : {"open", "save", "output", "layout"}) {
            if (!values.count(QString::fromLatin1(phase) + QStringLiteral("_stall_ms"))) {
                state.SkipWithError((std::string("the session did not get through its ") + phase).c_str());
                return;
            }
        }
        for (const auto& [name, value] : values)
            state.counters[name.toStdString()] = value;
        state.SetIterationTime(values[QStringLiteral("open_ms")] * 1e-3);
    }
}
BENCHMARK(BM_EditorStalls)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The reporter's closing lines: each phase's median over the repetitions
// against its target.
class CStallReporter : public CBenchRatioReporter {
public:
    CStallReporter() : CBenchRatioReporter({}) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        CBenchRatioReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                for (const auto& [name, counter] : run.counters)
                    m_values[name].push_back(counter.value);
    }
    void Finalize() override
    {
        CBenchRatioReporter::Finalize();
        std::ostream& out = GetOutputStream();
        const auto line = [&](const char* text, const std::string& counter, double target) {
            const auto found = m_values.find(counter);
            if (found == m_values.end())
                return;
            char buffer[200];
            std::snprintf(buffer, sizeof buffer, "%s = %.0f %s (target at most %g)\n", text,
                          bench_ratio::Median(found->second), counter.find("_mb") != std::string::npos ? "MB" : "ms",
                          target);
            out << buffer;
        };
        line("longest stall while opening and filling the page pane", "open_stall_ms", kStallTargetMs);
        line("longest stall while saving", "save_stall_ms", kStallTargetMs);
        line("longest stall while writing the JPEG pages", "output_stall_ms", kStallTargetMs);
        line("longest stall while laying out and applying", "layout_stall_ms", kStallTargetMs);
        line("longest wait of a working-copy file for the disk while laying out", "layout_workcopy_lag_ms",
             kWorkCopyLagBoundMs);
        line("peak memory of the editor after the open and the page pane's fill", "open_peak_mb", 200);
        line("peak memory of the editor after the automatic layout", "layout_peak_mb", 400);
        out.flush();
    }

private:
    std::map<std::string, std::vector<double>> m_values;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kFirstStartChild) == 0)
        return bench_editor::RunFirstStartChild(argc, argv, "window_stalls");
    if (argc > 1 && std::strcmp(argv[1], kSessionChild) == 0)
        return bench_session::RunEditorSession(argc, argv);
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    SSetUp setUp;
    g_setUp = &setUp;
    setUp.book = bench_editor::PrepareBook(kFirstStartChild);
    setUp.error = setUp.book->error;
    if (setUp.error.isEmpty()
        && !bench_editor::RunChildLines({QString::fromLatin1(kFirstStartChild)}, 180000, setUp.demoRoot.path())
                .contains(QString::fromLatin1(kPaintedLine)))
        setUp.error = QStringLiteral("the demo root's first start did not reach its window");
    if (setUp.error.isEmpty())
        setUp.error = WriteLayoutPhotos(setUp.photos);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CStallReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
