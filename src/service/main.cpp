// The text-render service's entry point: a hidden process that runs until it is
// asked to close on its channel or told to stop (SIGTERM or SIGINT), and,
// started as `QVXService --editor PID`, until the process PID (the editor that
// started it) has ended, however it ended.

#include "service/CQuentarisFilterApp.h"

#include "platform/DetachedProcess.h"
#include "platform/ProcessSignals.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void OnStopSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop.
    [[maybe_unused]] ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

bool InstallStopSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    IgnoreFileSizeLimitSignal();
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

// The editor named by `--editor PID`: 0 without the option, -1 when its value
// is not a process id (watched like an editor that has gone).
qint64 EditorProcessId(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--editor"));
    if (at < 0)
        return 0;
    bool valid = false;
    const qint64 pid = arguments.value(at + 1).toLongLong(&valid);
    return valid && pid > 0 ? pid : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    // The service never shows a window; it needs the GUI module only to draw text.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!InstallStopSignals())
        return 1;
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("QVXService"));

    QSocketNotifier stopNotifier(g_signalPipe[1], QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        [[maybe_unused]] ssize_t got = ::read(g_signalPipe[1], &byte, 1);
        QGuiApplication::quit();
    });
    std::unique_ptr<CProcessEndWatch> editorWatch;
    const qint64 editor = EditorProcessId(QCoreApplication::arguments());
    if (editor != 0)
        editorWatch = std::make_unique<CProcessEndWatch>(editor, [] { QGuiApplication::quit(); });
    CQuentarisFilterApp service;
    return service.InitInstance(std::max<qint64>(editor, 0));
}
