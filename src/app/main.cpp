// The editor's entry point: the program starts and, when the start
// completed, the event loop runs until the main window closes; the exit's
// result is the process's.

#include "app/CQVXProgram.h"
#include "app/StartCommandLine.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Asked for its version or its usage, the editor answers and ends: no
    // display, no instance of its own and no hand-over to a running one.
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    if (const QString answer = CommandLineInformation(given); !answer.isEmpty()) {
        std::fputs(answer.toLocal8Bit().constData(), stdout);
        return 0;
    }

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QApplication::setApplicationName(QStringLiteral("QuentarisZuzav2"));
    // The desktop entry's name: what ties the program's windows to its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.talvenor.QuentarisZuzav2"));

    CQVXProgram program;
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    const bool started = program.Start(arguments);
    return program.Finish(started ? QApplication::exec() : 0);
}
