// Saving a book file against the work it cannot avoid: the 100-page book of
// BenchBookFile.h (one embedded 12-megapixel photo with a shadow, a
// rectangle, a text and the rendered page thumbnail a page) saved by the save
// worker (container, page thumbnails, page XML with checksums, working copy),
// against `dd bs=1M conv=fsync` copying the saved file, run as a process in
// the same iterations: the save's time over dd's should stay at most 1.5.
// Then the user's road: that book opened as the editor opens it (the open
// worker, then the working copy written and the first page's pictures loaded
// as attaching the book does) and saved over its file, against the same dd:
// at most 1.3.

#include "BenchBookFile.h"
#include "BenchMain.h"
#include "BenchRatio.h"

#include "project/ProjectOpenThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QGuiApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

SBenchBookFile* g_book = nullptr;

QString Target() { return g_book->dir.filePath(QStringLiteral("Book.qv2")); }

bool CopyWithDd(const QString& from, const QString& to)
{
    QProcess dd;
    dd.start(QStringLiteral("dd"), {QStringLiteral("if=") + from, QStringLiteral("of=") + to, QStringLiteral("bs=1M"),
                                    QStringLiteral("conv=fsync"), QStringLiteral("status=none")});
    return dd.waitForFinished(-1) && dd.exitStatus() == QProcess::NormalExit && dd.exitCode() == 0;
}

// A save removes the book's old version on a thread of its own once the new
// one has taken its name; the next dd waits until that is done, so that it
// does not share the disk with it.
void WaitForOldVersions(const QString& path)
{
    const QFileInfo target(path);
    const QString prefix = QLatin1Char('.') + target.fileName() + QLatin1Char('.');
    const QDir folder = target.absoluteDir();
    for (int wait = 0; wait < 12000; ++wait) {
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (std::none_of(names.begin(), names.end(), [&](const QString& name) { return name.startsWith(prefix); }))
            return;
        QThread::msleep(5);
    }
}

void BM_SaveBookFile(benchmark::State& state)
{
    if (!g_book->error.isEmpty()) {
        state.SkipWithError(g_book->error.toStdString().c_str());
        return;
    }
    if (!QFile::exists(Target()) && !g_book->SaveAs(Target())) {
        state.SkipWithError("the book was not saved");
        return;
    }
    bool done = true;
    const QString copy = g_book->dir.filePath(QStringLiteral("Copy.qv2"));
    TimeAgainstReference(
        state, [&] { done = g_book->SaveAs(Target()) && done; },
        [&] { done = CopyWithDd(Target(), copy) && done; }, [] { WaitForOldVersions(Target()); });
    if (!done)
        state.SkipWithError("the book was not saved or dd failed");
}
BENCHMARK(BM_SaveBookFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The book saved by SaveAs, opened into a project of its own once.
struct SOpenedBook {
    std::unique_ptr<CProject> project;
    QString path;
    QString error;
};

SOpenedBook& OpenedBook()
{
    static SOpenedBook opened = [] {
        SOpenedBook book;
        book.path = g_book->dir.filePath(QStringLiteral("Opened.qv2"));
        if (!g_book->SaveAs(book.path)) {
            book.error = QStringLiteral("the book was not saved");
            return book;
        }
        book.project = std::make_unique<CProject>();
        book.error = SBenchBookFile::Open(book.path, *book.project);
        if (book.error.isEmpty())
            PrepareOpenedBook(*book.project);
        return book;
    }();
    return opened;
}

void BM_SaveAfterOpen(benchmark::State& state)
{
    if (!g_book->error.isEmpty()) {
        state.SkipWithError(g_book->error.toStdString().c_str());
        return;
    }
    SOpenedBook& opened = OpenedBook();
    if (!opened.error.isEmpty()) {
        state.SkipWithError(opened.error.toStdString().c_str());
        return;
    }
    bool done = true;
    const QString copy = g_book->dir.filePath(QStringLiteral("Copy.qv2"));
    TimeAgainstReference(
        state, [&] { done = SBenchBookFile::Save(*opened.project, opened.path) && done; },
        [&] { done = CopyWithDd(opened.path, copy) && done; }, [&] { WaitForOldVersions(opened.path); });
    if (!done)
        state.SkipWithError("the book was not saved or dd failed");
}
BENCHMARK(BM_SaveAfterOpen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    SBenchBookFile book;
    g_book = &book;
    return RunRegisteredBenchmarks(argc, argv,
                                   {{"BM_SaveBookFile", "dd bs=1M conv=fsync of the saved file", 1.5},
                                    {"BM_SaveAfterOpen", "dd bs=1M conv=fsync of the book", 1.3}});
}
