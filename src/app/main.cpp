// The editor's entry point: the program starts and, when the start
// completed, the event loop runs until the main window closes; the exit's
// result is the process's.

#include "app/CQVXProgram.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QApplication::setApplicationName(QStringLiteral("QuentarisZuzav2"));

    CQVXProgram program;
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    const bool started = program.Start(arguments);
    return program.Finish(started ? QApplication::exec() : 0);
}
