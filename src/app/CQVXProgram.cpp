/*
 * Ties the application object's start and exit to its prompt, UI and web services, which are
 * installed before the start and taken out in reverse order after the exit.
 */
#include "app/CQVXProgram.h"

#include "app/StartCommandLine.h"

#include "platform/ProcessMemory.h"
#include "platform/ProcessSignals.h"

CQVXProgram::CQVXProgram()
    : m_prompts([this] { return m_app.GetMainWindow(); }), m_ui(m_app), m_web(m_app)
{
    KeepLargeBlocksMapped();
    m_app.InstallServices();
    m_app.SetPrompts(&m_prompts);
    SetUiServices(&m_ui);
    SetWebServices(&m_web);
}

CQVXProgram::~CQVXProgram()
{
    // An owner that never called Finish still gets ExitInstance here, while the services are
    // installed.
    if (!m_finished)
        Finish(0);
    SetWebServices(nullptr);
    SetUiServices(nullptr);
    m_app.SetPrompts(nullptr);
}

bool CQVXProgram::Start(const QStringList& arguments)
{
    m_finished = false;
    IgnoreFileSizeLimitSignal();
    return m_app.InitInstance(JoinCommandLineArguments(arguments));
}

int CQVXProgram::Finish(int loopResult)
{
    m_finished = true;
    m_app.SetExitCode(loopResult);
    return m_app.ExitInstance();
}
