// The main window's docking state as the settings hold it: read before it is
// restored, and, when it reads, restored into a window of panes (a tab group
// among them) and tool bars named as the frame names its own, laid out, and
// stored again, which must read as well. Qt reads a damaged state for as
// long as its counts say, so each input has a time limit (-timeout, set here
// unless given): an input that takes longer is kept as a reproducer.
//
// Seeds are the window's own states in a few arrangements, written into the
// first corpus folder given when it holds no file yet. Run it with
// -detect_leaks=0: the font and style caches Qt fills on first use are not
// freed and would count as leaks.

#include "frame/DockState.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Far beyond what a state of this window takes, even under the sanitizers.
constexpr char kTimeLimit[] = "-timeout=10";

QMainWindow* g_window = nullptr;
QByteArray g_firstState;

void BuildWindow()
{
    g_window = new QMainWindow;
    g_window->setObjectName(QStringLiteral("MainFrame"));
    g_window->setCentralWidget(new QLabel);
    g_window->setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks
                             | QMainWindow::GroupedDragging);
    QDockWidget* first = nullptr;
    for (int i = 0; i < 4; ++i) {
        auto* pane = new QDockWidget(QStringLiteral("Pane %1").arg(i), g_window);
        pane->setObjectName(QStringLiteral("BasePane-%1").arg(1610 + i));
        pane->setWidget(new QLabel(pane->windowTitle()));
        if (first)
            g_window->tabifyDockWidget(first, pane);
        else
            g_window->addDockWidget(Qt::BottomDockWidgetArea, first = pane);
    }
    auto* left = new QDockWidget(QStringLiteral("Folder"), g_window);
    left->setObjectName(QStringLiteral("BasePane-1600"));
    g_window->addDockWidget(Qt::LeftDockWidgetArea, left);
    for (const char* name : {"BasePane-132", "BasePane-131", "BasePane-1700"}) {
        auto* bar = new QToolBar(QString::fromLatin1(name), g_window);
        bar->setObjectName(QString::fromLatin1(name));
        bar->addAction(QString::fromLatin1(name));
        g_window->addToolBar(Qt::TopToolBarArea, bar);
    }
    g_window->resize(800, 600);
    g_window->show();
    QApplication::processEvents();
    g_firstState = g_window->saveState();
}

void WriteSeeds(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists() || !dir.entryList(QDir::Files).isEmpty())
        return;
    std::vector<QByteArray> seeds{g_firstState};
    const QList<QDockWidget*> panes = g_window->findChildren<QDockWidget*>();
    const QList<QToolBar*> bars = g_window->findChildren<QToolBar*>();
    if (!panes.isEmpty()) {
        panes.front()->hide();
        seeds.push_back(g_window->saveState());
        panes.back()->setFloating(true);
        seeds.push_back(g_window->saveState());
    }
    if (!bars.isEmpty()) {
        g_window->addToolBar(Qt::LeftToolBarArea, bars.front());
        g_window->insertToolBarBreak(bars.back());
        seeds.push_back(g_window->saveState());
    }
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        QFile file(dir.filePath(QStringLiteral("seed-%1").arg(i)));
        if (file.open(QIODevice::WriteOnly))
            file.write(seeds[i]);
    }
    g_window->restoreState(g_firstState);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The time limit goes first, so that one given on the command line wins.
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    const bool given = std::any_of(arguments.begin(), arguments.end(),
                                   [](const char* argument) { return std::strncmp(argument, "-timeout=", 9) == 0; });
    if (!given && !arguments.empty())
        arguments.insert(arguments.begin() + 1, const_cast<char*>(kTimeLimit));
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();

    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at the process's end Qt's own statics go first.
    static int applicationArgc = 1;
    static QApplication* application = new QApplication(applicationArgc, *argv);
    Q_UNUSED(application);
    BuildWindow();
    for (int i = 1; i < *argc; ++i) {
        if ((*argv)[i][0] != '-') {
            WriteSeeds(QString::fromLocal8Bit((*argv)[i]));
            break;
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QByteArray> restorable = RestorableDockState(bytes);
    if (!restorable)
        return 0;
    g_window->restoreState(*restorable);
    g_window->layout()->activate();
    QApplication::processEvents();
    // What the frame stores at its exit reads at its next start.
    if (!RestorableDockState(g_window->saveState()))
        std::abort();
    g_window->restoreState(g_firstState);
    QApplication::processEvents();
    return 0;
}
