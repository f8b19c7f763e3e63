/*
 * Builds the hosts and the command groups that work on them, then passes each group its roles as
 * the setters are called. The constructor makes the groups that need only the frame, its state and
 * each other; the help and option groups wait for SetOptionRoles, because their constructors take
 * the roles. The book, open, side window and option setters also bind their commands in the
 * frame's table, while the project and output setters only hand over roles.
 */
#include "frame/CFrameCommandGroups.h"

#include "frame/CFrameBookState.h"
#include "frame/CFrameBookWindow.h"
#include "frame/CFrameCommandTable.h"
#include "frame/CFrameHelpCommands.h"
#include "frame/CFrameMVariantCommands.h"
#include "frame/CFrameMVariantHost.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CFrameOptionCommands.h"
#include "frame/CFrameOptionHost.h"
#include "frame/CFrameOutputCommands.h"
#include "frame/CFrameOutputHost.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CFrameStartRequests.h"
#include "frame/CMainFrame.h"
#include "frame/TFrameGivenRoles.h"

CFrameCommandGroups::CFrameCommandGroups(CMainFrame& frame, CFrameBookState& state, TFrameGivenRoles& given,
                                         CFrameCommandTable& table, CFrameBookHost::SFrameParts bookParts)
    : m_frame(frame), m_given(given), m_table(table)
{
    // Each object is made before those that take a reference to it. The members are declared in
    // the same order, so they are destroyed in reverse and the commands go before their hosts.
    // Keep both orders in step when adding a group.
    m_outputHost = std::make_unique<CFrameOutputHost>(frame);
    m_outputCommands = std::make_unique<CFrameOutputCommands>(*m_outputHost, *m_outputHost);
    m_mVariantHost = std::make_unique<CFrameMVariantHost>(frame);
    m_optionHost = std::make_unique<CFrameOptionHost>(frame);
    m_mVariant = std::make_unique<CFrameMVariantCommands>(*m_mVariantHost);
    m_bookHost = std::make_unique<CFrameBookHost>(frame, std::move(bookParts));
    // One host fills three roles here: the page windows, the panes and the book session.
    m_projectCommands = std::make_unique<CFrameProjectCommands>(
        CFrameProjectCommands::TBookParts{*m_bookHost, *m_bookHost, *m_bookHost}, state);
    m_bookWindow = std::make_unique<CFrameBookWindow>(frame);
    m_sideWindowCommands = std::make_unique<CFrameSideWindowCommands>(*m_bookWindow, *m_bookWindow, state);
    m_openCommands = std::make_unique<CFrameOpenCommands>(*m_bookWindow, *m_bookWindow, *m_bookWindow, state);
    // Made last, since it refers to the book window, the open commands and the M-variant commands.
    m_startRequests = std::make_unique<CFrameStartRequests>(CFrameStartRequests::TRoles{
        *m_bookWindow, *m_bookWindow, *m_bookWindow, *m_openCommands, *m_mVariant, state});
}

// Defaulted here and not in the header, where the groups are only declared: unique_ptr needs the
// complete types to delete them.
CFrameCommandGroups::~CFrameCommandGroups() = default;

void CFrameCommandGroups::SetProjectRoles(IFrameAppServices& app, IFrameQuestions& questions,
                                          IFrameProjectDialogs& dialogs, IFrameProjectSave& save)
{
    m_outputHost->SetAppServices(&app);
    m_projectCommands->SetRoles(app, questions, dialogs, save);
}

void CFrameCommandGroups::SetBookDialogs(IFrameBookDialogs& dialogs, IFrameBookHistory& history,
                                         IFrameQuestions& questions)
{
    m_openCommands->SetBookRoles(dialogs, history, questions);
    m_mVariant->SetBookDialogs(dialogs);
    // SetOpenDialogs registers this group again. The table keeps one handler per command, so a
    // command bound by both calls runs once, with the later handler.
    m_openCommands->Register(m_table);
}

void CFrameCommandGroups::SetOpenDialogs(IFrameOpenDialogs& dialogs, const IProjectSettings& settings,
                                         const IModelLoading& loading)
{
    m_openCommands->SetOpenDialogs(dialogs);
    m_openCommands->SetLoadingRoles(settings, loading);
    m_mVariant->SetOpenDialogs(dialogs);
    m_openCommands->Register(m_table);
}

void CFrameCommandGroups::SetOutputRoles(IFrameOutputPrompts& prompts, IFrameOutputServices& services,
                                         IFrameQuestions& questions)
{
    // The frame's record keeps addresses, not copies, so these objects must stay alive as long as
    // the panes may ask through them.
    m_given.outputPrompts = &prompts;
    m_given.outputServices = &services;
    m_given.outputQuestions = &questions;
    m_outputCommands->SetRoles(prompts, services, questions);
}

void CFrameCommandGroups::SetSideWindowRoles(IFrameConvertDialogs& dialogs, IFrameSideWindows& windows,
                                             IFrameQuestions& questions)
{
    // Roles go in before the commands are registered, so a handler in the table finds them set.
    m_sideWindowCommands->SetRoles(dialogs, windows, questions);
    m_sideWindowCommands->Register(m_table);
}

void CFrameCommandGroups::SetOptionRoles(IFrameOptionSettings& settings, IFrameOptionsDialog& dialog,
                                         IQVXPageViewSettings& display, IFrameUpdateHost& update,
                                         IFrameWebLinkSettings& links, const IFrameMessages& messages,
                                         IUiServices* ui)
{
    // The lambda asks the frame at each call, so the help commands see whether a book is open at
    // that moment and not when they were made.
    m_helpCommands = std::make_unique<CFrameHelpCommands>(update, links, messages, ui,
                                                          [this] { return m_frame.IsBookOpen(); });
    m_helpCommands->Register(m_table);
    m_optionCommands = std::make_unique<CFrameOptionCommands>(settings, dialog, display, *m_optionHost);
    m_optionCommands->Register(m_table);
}
