// The editor's entry point: the application object starts the program and,
// when the start completed, the event loop runs until the main window
// closes; the exit's result is the process's.

#include "app/CAppPrompts.h"
#include "app/CAppUiServices.h"
#include "app/CAppWebServices.h"
#include "app/CQuentarisZuzav2App.h"
#include "app/StartCommandLine.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QApplication::setApplicationName(QStringLiteral("QuentarisZuzav2"));

    CQuentarisZuzav2App app;
    app.InstallServices();
    CAppPrompts prompts([&app] { return app.GetMainWindow(); });
    app.SetPrompts(&prompts);
    CAppUiServices ui(app);
    SetUiServices(&ui);
    CAppWebServices web(app);
    web.GetServiceBase(); // read once here, for the picture jobs' threads
    SetWebServices(&web);

    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    if (app.InitInstance(JoinCommandLineArguments(arguments)))
        app.SetExitCode(QApplication::exec());
    const int result = app.ExitInstance();
    SetWebServices(nullptr);
    SetUiServices(nullptr);
    app.SetPrompts(nullptr);
    return result;
}
