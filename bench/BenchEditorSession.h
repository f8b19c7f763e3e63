#pragma once
// The editor as a user works with it, run as the child of a benchmark: a new
// process started through the same start as the editor's entry point, on the
// benchmark's own per-user root where a first start has run, without a book
// (the start guide closed as a user closes it). It then takes its phases in
// turn, each begun from the event loop as a user's command is:
//   open    File > Open's open of the 100-page book, until the page pane has
//           every page's thumbnail;
//   save    File > Save of that book over its file;
//   layout  a new 40-page book of the demo catalogue (hardcover), Tools >
//           Automatic layout..., a folder of photos added to its pool, the
//           pages filled from every photo and the layout applied to the book;
//   output  Document > Export > JPEG of all pages > High quality... of the
//           book open, into a new folder.
// After each phase the child prints its window thread's longest stall in it
// ("open_stall_ms 35.2"), its time ("open_ms 2400") and the process's peak
// memory so far ("open_peak_mb 151"), then ends once the last phase is
// through. Every window is answered as a user answers it: messages with their
// default button, the new-book window with the product, the folder and file
// windows with the folders given, an output's progress window with OK once
// the output is through.
//
// The child's arguments: <flag> <book> <photo folder> <output folder> <phases...>.

#include "BenchEditorProbe.h"
#include "BenchProgramStart.h"

#include "app/CQVXProgram.h"
#include "autolayout/CAutoPageWndDlgBar.h"
#include "autolayout/CAutoThumbDlgBar.h"
#include "autolayout/CQVXAutoFrame.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/CQVXAutoWnd.h"
#include "dialogs/CDialogFileSelectWithThumb.h"
#include "dialogs/CDialogGuide.h"
#include "dialogs/CDialogOrganizerFileSelect.h"
#include "dialogs/project/CDialogProgressPdf.h"
#include "dialogs/project/CDialogProjectCreater.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CMainFrame.h"
#include "platform/CWorkCopyWriter.h"
#include "ui/ProgramCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench_session {

// The demo catalogue's hardcover (the second book type) of 40 pages.
constexpr int kLayoutBookType = 2;
inline const QString kLayoutPages = QStringLiteral("40");
// The photos of the automatic layout, and how many of them.
constexpr int kLayoutPhotos = 200;

struct SArguments {
    QString book;
    QString photos;
    QString output;
    QStringList phases;
};

// The windows a user answers, each once.
class CUserAnswers {
public:
    explicit CUserAnswers(const SArguments& arguments) : m_arguments(arguments)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(20);
    }

private:
    void Answer()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || m_answered.contains(window))
            return;
        if (auto* progress = dynamic_cast<CDialogProgressPdf*>(window)) {
            // An output's progress window stays up once the output is through,
            // until OK (enabled only then) is clicked.
            for (QPushButton* button : progress->findChildren<QPushButton*>()) {
                if (button->isVisible() && button->isEnabled() && button->text().remove(u'&') == QStringLiteral("OK")) {
                    m_answered.insert(window);
                    QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                }
            }
        } else if (auto* guide = dynamic_cast<CDialogGuide*>(window)) {
            m_answered.insert(window);
            guide->close();
        } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
            m_answered.insert(window);
            QAbstractButton* button = box->defaultButton();
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            if (button)
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        } else if (auto* product = dynamic_cast<CDialogProjectCreaterTab*>(window)) {
            m_answered.insert(window);
            ChooseProduct(*product);
        } else if (auto* folder = dynamic_cast<CDialogOrganizerFileSelect*>(window)) {
            m_answered.insert(window);
            folder->GetPathEdit()->setText(m_arguments.photos);
            QMetaObject::invokeMethod(folder->GetOkButton(), "click", Qt::QueuedConnection);
        } else if (auto* file = dynamic_cast<CDialogFileSelectWithThumb*>(window)) {
            m_answered.insert(window);
            file->GetNameEdit()->setText(m_arguments.output);
            for (QPushButton* button : file->findChildren<QPushButton*>())
                if (button->text().remove(u'&') == QStringLiteral("Save"))
                    QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        } else {
            // A first start's windows; progress windows close by themselves.
            AnswerFirstStart();
        }
    }

    static void ChooseProduct(CDialogProjectCreaterTab& dialog)
    {
        CDialogProjectCreater* page = dialog.GetProductPage();
        for (int level = 0; level < 5; ++level) {
            QComboBox* list = page->GetList(level);
            if (!list || !list->isEnabled() || list->count() < 2)
                continue;
            int entry = level == 0 ? kLayoutBookType : 1;
            const int pages = list->findText(kLayoutPages);
            if (level > 0 && pages > 0)
                entry = pages;
            list->setCurrentIndex(entry);
            emit list->activated(entry);
        }
        QMetaObject::invokeMethod(page->GetOKButton(), "click", Qt::QueuedConnection);
    }

    const SArguments& m_arguments;
    QTimer m_timer;
    QSet<QWidget*> m_answered;
};

// The automatic layout's window while it is shown; null otherwise.
inline CQVXAutoFrame* AutoLayoutWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<CQVXAutoFrame*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// The pool has every photo's picture and the pages were filled from them.
inline bool PoolSettled(CQVXAutoFrame& window, int photos)
{
    CQVXAutoWindowBase* base = window.GetWindowBase();
    CQVXAutoWnd* view = base ? base->GetPoolView() : nullptr;
    if (!view || !window.Engine().GetProject() || view->IsAddProgressOpen())
        return false;
    CQVXAutoPhotoPool& pool = view->GetPool();
    if (pool.GetCount() != photos)
        return false;
    for (int i = 0; i < pool.GetCount(); ++i) {
        const CQVXAutoPhotoPool::ItemPtr item = pool.GetAt(i);
        if (!item || item->m_loadState != THUMBLOAD_DONE)
            return false;
    }
    return window.Engine().CountPlacedPhotos(true) > 0;
}

// One step of a phase: `begin` runs from the event loop (it may wait in the
// loops of the windows it opens), the phase goes on to the next step once
// `done` holds.
struct SStep {
    std::function<void()> begin;
    std::function<bool()> done;
};

inline int RunEditorSession(int argc, char** argv)
{
    CTracedApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QApplication::setApplicationName(QStringLiteral("QuentarisZuzav2"));
    SArguments arguments;
    if (argc > 4) {
        arguments.book = QString::fromLocal8Bit(argv[2]);
        arguments.photos = QString::fromLocal8Bit(argv[3]);
        arguments.output = QString::fromLocal8Bit(argv[4]);
        for (int i = 5; i < argc; ++i)
            arguments.phases << QString::fromLatin1(argv[i]);
    }
    CQVXProgram program;
    QTimer stuck;
    ArmStuckStartReport(stuck, "editor session", 900000);
    CUserAnswers answers(arguments);
    CStallProbe probe;
    QElapsedTimer clock;
    const auto frame = [&program] { return dynamic_cast<CMainFrame*>(program.App().GetMainWindow()); };
    // The command as a user gives it: once its action is enabled. The frame
    // enables its actions on an idle timer, which may not have run since the
    // step that made the command possible ended; a command tried only once
    // would then never run, and the phase would wait for its result forever.
    std::function<void(int)> command;
    command = [&frame, &command](int id) {
        QTimer::singleShot(0, [&frame, &command, id] {
            if (QAction* action = frame()->Action(id); action && action->isEnabled())
                action->trigger();
            else
                QTimer::singleShot(20, [&command, id] { command(id); });
        });
    };
    // Whether a begun step's command has come back to the event loop.
    bool returned = true;
    const auto run = [&returned](std::function<void()> work) {
        returned = false;
        QTimer::singleShot(0, [&returned, work = std::move(work)] {
            work();
            returned = true;
        });
    };
    const auto idle = [&] { return returned && !QApplication::activeModalWidget(); };

    std::vector<std::pair<QString, std::vector<SStep>>> phases;
    for (const QString& phase : arguments.phases) {
        std::vector<SStep> steps;
        if (phase == QStringLiteral("open")) {
            steps.push_back({[&] { run([&] { frame()->OpenCommands().OpenProjectFile(arguments.book); }); },
                             [&] { return idle() && PagePaneFilled(*frame()); }});
        } else if (phase == QStringLiteral("save")) {
            steps.push_back({[&] { run([&] { frame()->RunCommand(ID_QVX_FILE_SAVE); }); },
                             [&] { return idle() && PagePaneFilled(*frame()); }});
        } else if (phase == QStringLiteral("layout")) {
            // The new book, then the window on it, then the photos, then Apply.
            steps.push_back({[&] { run([&] { frame()->RunCommand(ID_QVX_FILE_NEW); }); },
                             [&] { return idle() && frame()->GetProject() && PagePaneFilled(*frame()); }});
            steps.push_back({[&] { command(ID_QVX_SWITCH_TO_AUTO_LAYOUT); },
                             [&] {
                                 CQVXAutoFrame* window = AutoLayoutWindow();
                                 QWidget* add = window && window->Engine().GetProject()
                                                    ? window->GetWindowBase()->GetPoolView()->GetTopBar()->GetControl(1083)
                                                    : nullptr;
                                 return add && add->isEnabled();
                             }});
            steps.push_back({[&] {
                                 QWidget* add =
                                     AutoLayoutWindow()->GetWindowBase()->GetPoolView()->GetTopBar()->GetControl(1083);
                                 QMetaObject::invokeMethod(add, "click", Qt::QueuedConnection);
                             },
                             [&] {
                                 CQVXAutoFrame* window = AutoLayoutWindow();
                                 return window && PoolSettled(*window, kLayoutPhotos);
                             }});
            steps.push_back({[&] {
                                 QMetaObject::invokeMethod(AutoLayoutWindow()->GetPageBar()->GetOKButton(), "click",
                                                           Qt::QueuedConnection);
                             },
                             [&] { return !AutoLayoutWindow() && idle() && PagePaneFilled(*frame()); }});
        } else if (phase == QStringLiteral("output")) {
            steps.push_back({[&] { run([&] { frame()->RunCommand(ID_QVX_OUTPUT_ALL_JPEG_HIGH); }); },
                             [&] { return idle(); }});
        }
        phases.emplace_back(phase, std::move(steps));
    }

    size_t phase = 0;
    size_t step = 0;
    bool stepBegun = false;
    int quietTurns = 0;
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        CMainFrame* main = frame();
        if (phase == 0 && step == 0 && !stepBegun) {
            // The main window up and nothing modal for a while.
            quietTurns = main && main->isVisible() && !QApplication::activeModalWidget() ? quietTurns + 1 : 0;
            if (quietTurns < 10)
                return;
        }
        if (phase >= phases.size()) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        std::vector<SStep>& current = phases[phase].second;
        if (!stepBegun) {
            if (step == 0) {
                probe.Begin();
                clock.start();
                if (std::getenv("QVX_STALL_TRACE"))
                    std::fprintf(stderr, "phase %s begins\n", phases[phase].first.toLatin1().constData());
            }
            stepBegun = true;
            if (step < current.size())
                current[step].begin();
            return;
        }
        if (step < current.size() && !current[step].done())
            return;
        if (++step < current.size()) {
            stepBegun = false;
            return;
        }
        const QByteArray name = phases[phase].first.toLatin1();
        std::printf("%s_stall_ms %.1f\n%s_ms %.1f\n%s_peak_mb %.1f\n", name.constData(), probe.Longest(),
                    name.constData(), double(clock.nsecsElapsed()) * 1e-6, name.constData(),
                    ProcessStatusMegabytes("VmHWM"));
        // How long a working-copy file waited for the disk at most, this
        // session so far: what a kill right after a change may lose.
        std::printf("%s_workcopy_lag_ms %.1f\n", name.constData(), WorkCopyWriter().LongestLagMs());
        std::fflush(stdout);
        ++phase;
        step = 0;
        stepBegun = false;
    });
    steps.start(20);
    const bool started = program.Start({});
    return program.Finish(started ? QApplication::exec() : 0);
}

} // namespace bench_session
