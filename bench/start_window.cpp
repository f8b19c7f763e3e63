// The start of the editor to its main window's first paint, as a user waits
// for it: a new process (this program, started again as the editor, through
// the same start as its entry point) on a per-user root where a start has
// already run (a language and an office chosen), with the data installed
// beside the build's programs and the real text-render service (a first
// start, its windows answered as a user does, runs once before). The
// reference, started alternately in the same run, is a process showing an
// empty Qt Widgets window, timed to its first paint the same way. The editor's
// one-second pause before its window (a specified wait that lets the splash
// be seen) is taken off its time. Target: at most twice the empty window.
// Both processes run offscreen; each reports once the paint that first drew
// its window has finished, and the time is taken from the start of the
// process to that report.

#include "BenchMain.h"

#include "app/CQVXProgram.h"
#include "dialogs/CDialogGuide.h"
#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogUserInfoA.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

constexpr char kProgramChild[] = "--start-child=program";
// The user's first start, its windows answered (English and the first office).
constexpr char kFirstStartChild[] = "--start-child=first";
constexpr char kWindowChild[] = "--start-child=window";
constexpr char kPaintedLine[] = "painted";
// The editor's own wait before it shows its window.
constexpr double kStartPauseSeconds = 1.0;
constexpr int kChildLimitMs = 120000;

// Reports once on the first paint of a widget of the window that `window`
// names (null until the window exists), after the paint has run.
class CFirstPaintProbe : public QObject {
public:
    explicit CFirstPaintProbe(std::function<QWidget*()> window) : m_window(std::move(window)) {}

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (!m_reported && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(target);
            QWidget* window = m_window();
            if (widget && window && widget->window() == window) {
                m_reported = true;
                // The zero timer runs once the whole paint pass is through.
                QTimer::singleShot(0, [] {
                    std::printf("%s\n", kPaintedLine);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            }
        }
        return false;
    }

private:
    std::function<QWidget*()> m_window;
    bool m_reported = false;
};

// The answers of a first start, as a user gives them.
void AnswerFirstStart()
{
    QWidget* window = QApplication::activeModalWidget();
    if (auto* language = dynamic_cast<CDialogLanguage*>(window)) {
        for (QComboBox* list : {language->m_cmbLanguage, language->m_cmbOffice}) {
            list->setCurrentIndex(1);
            emit list->activated(1);
        }
        language->m_btnOk->click();
    } else if (auto* identity = dynamic_cast<CDialogUserInfoA*>(window)) {
        identity->m_editUserId->setText(identity->m_strPrefix + QStringLiteral("1234567"));
        identity->m_editName->setText(QStringLiteral("Alex Example"));
        identity->m_editPhone->setText(QStringLiteral("0123 456789"));
        identity->m_btnOk->click();
    } else if (auto* guide = dynamic_cast<CDialogGuide*>(window)) {
        guide->close();
    }
}

int RunProgramChild(int argc, char** argv, bool firstStart)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QApplication::setApplicationName(QStringLiteral("QuentarisZuzav2"));
    CQVXProgram program;
    // The first start's main window comes after its windows are answered.
    CFirstPaintProbe probe([&program] { return program.App().GetMainWindow(); });
    application.installEventFilter(&probe);
    // A start held up by a window nobody answers says which one and ends.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            const auto* box = qobject_cast<QMessageBox*>(window);
            std::fprintf(stderr, "start_window: the start waits on %s \"%s\" %s\n", window->metaObject()->className(),
                         qPrintable(window->windowTitle()), box ? qPrintable(box->text()) : "");
        }
        std::_Exit(2);
    });
    stuck.start(kChildLimitMs / 4);
    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, &AnswerFirstStart);
    if (firstStart)
        answers.start(50);
    const bool started = program.Start({});
    return program.Finish(started ? QApplication::exec() : 0);
}

int RunWindowChild(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    CFirstPaintProbe probe([&window] { return &window; });
    application.installEventFilter(&probe);
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}

// Seconds from the process's start to its report of the first paint; 0 when
// it did not report.
double TimeChild(const char* mode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    double seconds = 0;
    QByteArray output;
    while (seconds == 0 && child.waitForReadyRead(kChildLimitMs)) {
        output += child.readAllStandardOutput();
        if (output.contains(kPaintedLine))
            seconds = double(clock.nsecsElapsed()) * 1e-9;
    }
    // The next start must not find this one still running (one instance a user).
    if (!child.waitForFinished(kChildLimitMs)) {
        child.kill();
        child.waitForFinished();
    }
    return seconds;
}

void BM_StartToMainWindow(benchmark::State& state)
{
    // The first start of a user does its one-time work; the measured ones come after.
    static const bool started = TimeChild(kFirstStartChild) > 0 && TimeChild(kProgramChild) > 0;
    if (!started) {
        state.SkipWithError("the editor's window was not painted");
        return;
    }
    bool painted = true;
    TimeAgainstReference(
        state,
        [&] {
            const double seconds = TimeChild(kProgramChild);
            painted = painted && seconds > kStartPauseSeconds;
            return seconds - kStartPauseSeconds;
        },
        [&] {
            const double seconds = TimeChild(kWindowChild);
            painted = painted && seconds > 0;
            return seconds;
        });
    if (!painted)
        state.SkipWithError("a window was not painted");
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kProgramChild) == 0)
        return RunProgramChild(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], kFirstStartChild) == 0)
        return RunProgramChild(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], kWindowChild) == 0)
        return RunWindowChild(argc, argv);
    CBenchEnvironment environment;
    QCoreApplication app(argc, argv);
    return RunRegisteredBenchmarks(argc, argv, {{"BM_StartToMainWindow", "an empty Qt Widgets window's start", 2}});
}
