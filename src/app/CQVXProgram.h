#pragma once
// The editor as its entry point runs it: the application object with the
// program's own prompts, message boxes, colour picker and web services
// installed around it. Whoever starts the editor in a process (main, the
// acceptance tests) goes through this one class, so both run the same
// program. Lives on the GUI thread, inside a QApplication.

#include "app/CAppPrompts.h"
#include "app/CAppUiServices.h"
#include "app/CAppWebServices.h"
#include "app/CQuentarisZuzav2App.h"

#include <QStringList>

class CQVXProgram {
public:
    CQVXProgram();
    ~CQVXProgram();
    CQVXProgram(const CQVXProgram&) = delete;
    CQVXProgram& operator=(const CQVXProgram&) = delete;

    // The start with the command-line arguments (without the program's
    // name); true when the main window is up and the event loop is to run.
    bool Start(const QStringList& arguments);
    // The exit after the event loop (or at once after a refused start); the
    // process's result. The services stay installed until the destructor.
    int Finish(int loopResult);

    CQuentarisZuzav2App& App() { return m_app; }

private:
    CQuentarisZuzav2App m_app;
    CAppPrompts m_prompts;
    CAppUiServices m_ui;
    CAppWebServices m_web;
    bool m_finished = false;
};
