// The editor started with a book to open, as a user double-clicks a book
// file, to the first paint of the page view showing the book's first page
// with its photo: a new process (this program, started again as the editor,
// through the same start as its entry point) on this program's own per-user
// root, where a start has already run (a language and an office chosen) and
// no earlier session is left to restore; its offices' book index names the
// book's definitions. The book is the 100-page book of
// BenchBookFile.h, its pictures not yet in the image cache (the work folder
// that holds it removed after each start, as a session closed properly
// leaves it). The reference, in the
// same iterations, is what such a start cannot avoid: a process showing an
// empty Qt Widgets window, timed to its first paint the same way, and the
// open's floor of BenchOpenFloor.h (the file read and hashed once, its
// pictures written into a cache folder, on the open's threads). The editor's
// one-second pause before its window (a specified wait that lets the splash
// be seen) is taken off its time. Target: at most 1.5 times the reference.

#include "BenchBookFile.h"
#include "BenchMain.h"
#include "BenchOpenFloor.h"
#include "BenchProgramStart.h"
#include "BenchRatio.h"

#include "app/CQVXProgram.h"
#include "editor/CQVXImageWnd.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr char kProgramChild[] = "--open-child=program";
// The user's first start, its windows answered (English and the first office).
constexpr char kFirstStartChild[] = "--open-child=first";
constexpr char kWindowChild[] = "--open-child=window";
// The editor's own wait before it shows its window.
constexpr double kStartPauseSeconds = 1.0;
constexpr int kChildLimitMs = 180000;

// The page view's viewport painting a page that shows a photo.
bool ShowsAPhotoPage(QWidget* widget)
{
    auto* view = widget->parentWidget() ? dynamic_cast<CQVXImageWnd*>(widget->parentWidget()) : nullptr;
    CQVXLayerManager* page = view && view->viewport() == widget ? view->GetWorkingPage() : nullptr;
    if (!page)
        return false;
    for (int i = 0, count = page->GetObjectCountEx(true); i < count; ++i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(i));
        if (box && box->picture)
            return true;
    }
    return false;
}

// The first start ends at its main window; a start with a book at the book's
// first page.
int RunProgramChild(int argc, char** argv, bool firstStart)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QApplication::setApplicationName(QStringLiteral("QuentarisZuzav2"));
    CQVXProgram program;
    CFirstPaintProbe probe(
        [&](QWidget* widget) {
            QWidget* window = program.App().GetMainWindow();
            return firstStart ? window && widget->window() == window : ShowsAPhotoPage(widget);
        },
        // A start with a book ends at once: the open may still be showing a
        // message about the book, and closing the window under it is no
        // part of what is measured.
        !firstStart);
    application.installEventFilter(&probe);
    // A start held up by a window nobody answers says which one and ends.
    QTimer stuck;
    ArmStuckStartReport(stuck, "open_to_page", kChildLimitMs / 4);
    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, &AnswerFirstStart);
    if (firstStart)
        answers.start(50);
    QStringList arguments;
    if (!firstStart && argc > 2)
        arguments << QString::fromLocal8Bit(argv[2]);
    const bool started = program.Start(arguments);
    return program.Finish(started ? QApplication::exec() : 0);
}

double TimeChild(const QStringList& arguments)
{
    return TimeChildToFirstPaint(arguments, kChildLimitMs);
}

SBenchBookFile* g_book = nullptr;

void BM_OpenBookToFirstPage(benchmark::State& state)
{
    if (!g_book->error.isEmpty()) {
        state.SkipWithError(g_book->error.toStdString().c_str());
        return;
    }
    const QString book = g_book->path;
    // The work folder (the image cache in it) is gone after a session that
    // closed properly; one left behind would have the start ask to restore it.
    const QString work = GetAppFolderPath(APPFOLDER_CACHE);
    const QString floor = g_book->dir.filePath(QStringLiteral("floor"));
    const auto emptyCache = [&] { QDir(work).removeRecursively(); };
    // A first start with the book does what only a first open does; the
    // measured ones come after.
    emptyCache();
    if (TimeChild({QString::fromLatin1(kProgramChild), book}) <= 0) {
        state.SkipWithError("the book's first page was not painted");
        return;
    }
    emptyCache();
    bool painted = true;
    bool floorDone = true;
    TimeAgainstReference(
        state,
        [&] {
            const double seconds = TimeChild({QString::fromLatin1(kProgramChild), book});
            painted = painted && seconds > kStartPauseSeconds;
            return seconds - kStartPauseSeconds;
        },
        [&] {
            const double window = TimeChild({QString::fromLatin1(kWindowChild)});
            painted = painted && window > 0;
            QElapsedTimer clock;
            clock.start();
            floorDone = OpenFloor(book, floor) && floorDone;
            return window + double(clock.nsecsElapsed()) * 1e-9;
        },
        emptyCache);
    if (!painted)
        state.SkipWithError("a window or the book's first page was not painted");
    else if (!floorDone)
        state.SkipWithError("the open's floor failed");
}
BENCHMARK(BM_OpenBookToFirstPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kProgramChild) == 0)
        return RunProgramChild(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], kFirstStartChild) == 0)
        return RunProgramChild(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], kWindowChild) == 0)
        return RunEmptyWindowChild(argc, argv);
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    // The user's first start comes before the book's definitions are
    // written into the same per-user root.
    if (TimeChild({QString::fromLatin1(kFirstStartChild)}) <= 0) {
        std::fprintf(stderr, "open_to_page: the first start did not reach its window\n");
        return 1;
    }
    SBenchBookFile bookFile;
    g_book = &bookFile;
    // The editor finds a book's definitions through its office's book index.
    if (bookFile.error.isEmpty()
        && !bench_book::WriteStamped(GetAppFolderPath(APPFOLDER_DATA_ROOT) + QStringLiteral("/bookindex.xml"),
                                     bench_book::kIndex))
        bookFile.error = QStringLiteral("the book index was not written");
    if (bookFile.error.isEmpty() && !bookFile.SaveAs(bookFile.dir.filePath(QStringLiteral("Book.qv2"))))
        bookFile.error = QStringLiteral("the book was not saved");
    return RunRegisteredBenchmarks(
        argc, argv,
        {{"BM_OpenBookToFirstPage", "an empty Qt Widgets window's start + the open's floor", 1.5}});
}
