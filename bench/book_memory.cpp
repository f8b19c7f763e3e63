// Peak memory of opening and of saving the 100-page book of BenchBookFile.h
// (one embedded 12-megapixel photo a page, 594 MB on disk), each in a process
// of its own, as the kernel counts it (the child's peak resident set, VmHWM,
// which unlike ru_maxrss does not count the parent's memory the child was
// spawned with): the open worker reading the book into a new project (the page
// thumbnails and every page state it keeps), and that open followed by a save
// of the book to a new file. The reference is a process that only reads the
// file through (the program's libraries loaded, nothing kept); the target is
// at most 250 MB, five times the largest picture decoded (about 50 MB).
//
// What a user meets is the editor's own process: BM_EditorOpenPeakMemory is
// the peak of an editor process (BenchEditorSession.h, on this program's
// per-user root where a first start has run) started without a book, that
// opens the book through File > Open's open until the page pane shows every
// page, and saves it; the target is at most 200 MB after the open and the
// page pane's fill ("editor after the open") and after the save.
//
// The program runs itself as the child: book_memory --child=open|save|read
// <book> <file for the peak>.

#include "BenchBookFile.h"
#include "BenchEditorBook.h"
#include "BenchEditorSession.h"
#include "BenchMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr char kFirstStartChild[] = "--memory-child=first";
constexpr char kSessionChild[] = "--memory-child=session";
constexpr double kEditorTargetMb = 200;

SBenchBookFile* g_book = nullptr;
// The book on the editor's per-user root.
SBenchBookFile* g_editorBook = nullptr;
std::string g_self;

// The child's peak resident set in MB; negative when it failed.
double RunChild(const char* mode)
{
    const std::string flag = std::string("--child=") + mode;
    const std::string book = QFile::encodeName(g_book->path).toStdString();
    const std::string report = QFile::encodeName(g_book->dir.filePath(QStringLiteral("peak.txt"))).toStdString();
    std::vector<char*> argv = {g_self.data(), const_cast<char*>(flag.c_str()), const_cast<char*>(book.c_str()),
                               const_cast<char*>(report.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, g_self.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    QFile file(QFile::decodeName(report.c_str()));
    bool read = false;
    const double kilobytes = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toDouble(&read) : 0;
    return read ? kilobytes / 1024.0 : -1;
}

// The process's peak resident set in kB, from the kernel's status file.
QByteArray PeakResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QByteArray();
    for (QByteArray line; !(line = status.readLine()).isEmpty();) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0);
    }
    return QByteArray();
}

void MeasureChild(benchmark::State& state, const char* mode)
{
    if (!g_book->error.isEmpty()) {
        state.SkipWithError(g_book->error.toStdString().c_str());
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const double megabytes = RunChild(mode);
        if (megabytes < 0) {
            state.SkipWithError("the child failed");
            return;
        }
        peak = std::max(peak, megabytes);
    }
    state.counters["peak_MB"] = peak;
}

void BM_OpenPeakMemory(benchmark::State& state) { MeasureChild(state, "open"); }
BENCHMARK(BM_OpenPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenAndSavePeakMemory(benchmark::State& state) { MeasureChild(state, "save"); }
BENCHMARK(BM_OpenAndSavePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadThroughPeakMemory(benchmark::State& state) { MeasureChild(state, "read"); }
BENCHMARK(BM_ReadThroughPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EditorOpenPeakMemory(benchmark::State& state)
{
    if (!g_editorBook->error.isEmpty()) {
        state.SkipWithError(g_editorBook->error.toStdString().c_str());
        return;
    }
    double afterOpen = 0;
    double afterSave = 0;
    for (auto _ : state) {
        bench_editor::RemoveWorkFolder();
        const QTemporaryDir output;
        const QStringList lines = bench_editor::RunChildLines(
            {QString::fromLatin1(kSessionChild), g_editorBook->path, output.path(), output.path(),
             QStringLiteral("open"), QStringLiteral("save")},
            900000);
        bench_editor::RemoveWorkFolder();
        const double open = bench_editor::ChildValue(lines, QStringLiteral("open_peak_mb"));
        const double save = bench_editor::ChildValue(lines, QStringLiteral("save_peak_mb"));
        if (open < 0 || save < 0) {
            state.SkipWithError("the editor did not open and save the book");
            return;
        }
        afterOpen = std::max(afterOpen, open);
        afterSave = std::max(afterSave, save);
    }
    state.counters["peak_MB"] = afterOpen;
    state.counters["after_save_MB"] = afterSave;
}
BENCHMARK(BM_EditorOpenPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The reporter's closing lines: each measure's peak, the largest over the
// repetitions, against the target.
class CPeakReporter : public CBenchRatioReporter {
public:
    CPeakReporter() : CBenchRatioReporter({}) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        CBenchRatioReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            for (const char* counter : {"peak_MB", "after_save_MB"}) {
                const auto found = run.counters.find(counter);
                if (found == run.counters.end())
                    continue;
                const std::string name = run.run_name.function_name
                                         + (std::strcmp(counter, "peak_MB") == 0 ? "" : " after the save");
                m_peaks[name] = std::max(m_peaks[name], found->second.value);
            }
        }
    }
    void Finalize() override
    {
        CBenchRatioReporter::Finalize();
        for (const auto& [name, peak] : m_peaks) {
            char text[160];
            const char* target = name == "BM_ReadThroughPeakMemory"         ? ""
                                 : name.rfind("BM_EditorOpenPeakMemory", 0) == 0 ? " (target at most 200 MB)"
                                                                                 : " (target at most 250 MB)";
            std::snprintf(text, sizeof text, "peak memory %s = %.0f MB%s\n", name.c_str(), peak, target);
            GetOutputStream() << text;
        }
        GetOutputStream().flush();
    }

private:
    std::map<std::string, double> m_peaks;
};

int RunChildWork(const char* mode, int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    const QString book = QFile::decodeName(argv[2]);
    if (std::strcmp(mode, "read") == 0) {
        QFile file(book);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        QByteArray block(1 << 20, Qt::Uninitialized);
        while (file.read(block.data(), block.size()) > 0) {
        }
        return 0;
    }
    SBenchBookFile definitions(false);
    if (!definitions.error.isEmpty())
        return 1;
    CProject& project = definitions.project;
    if (!SBenchBookFile::Open(book, project).isEmpty())
        return 1;
    if (std::strcmp(mode, "save") == 0 && !definitions.SaveAs(definitions.dir.filePath(QStringLiteral("Saved.qv2"))))
        return 1;
    return 0;
}

int RunChildMode(const char* mode, int argc, char** argv)
{
    const int result = RunChildWork(mode, argc, argv);
    QFile report(QFile::decodeName(argv[3]));
    if (result != 0 || !report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    return report.write(PeakResidentKilobytes()) > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kFirstStartChild) == 0)
        return bench_editor::RunFirstStartChild(argc, argv, "book_memory");
    if (argc > 1 && std::strcmp(argv[1], kSessionChild) == 0)
        return bench_session::RunEditorSession(argc, argv);
    if (argc >= 4 && std::strncmp(argv[1], "--child=", 8) == 0)
        return RunChildMode(argv[1] + 8, argc, argv);
    g_self = QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).toStdString();
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    // The editor's first start comes before any book's definitions are
    // written into the per-user root.
    const std::unique_ptr<SBenchBookFile> editorBook = bench_editor::PrepareBook(kFirstStartChild);
    g_editorBook = editorBook.get();
    SBenchBookFile book;
    g_book = &book;
    if (book.error.isEmpty() && !book.SaveAs(book.dir.filePath(QStringLiteral("Book.qv2"))))
        book.error = QStringLiteral("the book was not saved");
    benchmark::Initialize(&argc, argv);
    CPeakReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
