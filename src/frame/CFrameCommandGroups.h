#pragma once
// The frame's command groups and the hosts they stand on: built with the
// frame, given their roles as the program hands them in, and registered in
// the frame's command table from then on. Until a group's roles are given
// its commands stay off. The frame holds one; GUI thread only.

#include "frame/CFrameBookHost.h"

#include <memory>

class CFrameBookState;
class CFrameBookWindow;
class CFrameCommandTable;
class CFrameHelpCommands;
class CFrameMVariantCommands;
class CFrameMVariantHost;
class CFrameOpenCommands;
class CFrameOptionCommands;
class CFrameOptionHost;
class CFrameOutputCommands;
class CFrameOutputHost;
class CFrameProjectCommands;
class CFrameSideWindowCommands;
class CFrameStartRequests;
class CMainFrame;
class IFrameAppServices;
class IFrameBookDialogs;
class IFrameBookHistory;
class IFrameConvertDialogs;
class IFrameMessages;
class IFrameOpenDialogs;
class IFrameOptionSettings;
class IFrameOptionsDialog;
class IFrameOutputPrompts;
class IFrameOutputServices;
class IFrameProjectDialogs;
class IFrameProjectSave;
class IFrameQuestions;
class IFrameSideWindows;
class IFrameUpdateHost;
class IFrameWebLinkSettings;
class IModelLoading;
class IProjectSettings;
class IQVXPageViewSettings;
class IUiServices;
struct TFrameGivenRoles;

class CFrameCommandGroups {
public:
    // The frame, its book state, the roles it keeps for its panes (given)
    // and its command table outlive the groups; `bookParts` are the frame's
    // answers the book host asks.
    CFrameCommandGroups(CMainFrame& frame, CFrameBookState& state, TFrameGivenRoles& given,
                        CFrameCommandTable& table, CFrameBookHost::SFrameParts bookParts);
    ~CFrameCommandGroups();

    // The roles of the book commands (not owned; they outlive the frame).
    // Until they are given the frame holds no book and opens no page window.
    void SetProjectRoles(IFrameAppServices& app, IFrameQuestions& questions, IFrameProjectDialogs& dialogs,
                         IFrameProjectSave& save);
    // The dialogs of the new and open commands; the commands are handled
    // from then on.
    void SetBookDialogs(IFrameBookDialogs& dialogs, IFrameBookHistory& history, IFrameQuestions& questions);
    // With them the program's save style and the model's loading state the
    // open commands read.
    void SetOpenDialogs(IFrameOpenDialogs& dialogs, const IProjectSettings& settings, const IModelLoading& loading);
    // The page data, output, rasterize and replace commands' dialogs and
    // services; the pane and placing helpers ask through them as well.
    void SetOutputRoles(IFrameOutputPrompts& prompts, IFrameOutputServices& services, IFrameQuestions& questions);
    // The conversion dialogs, the factory of the organizer and automatic
    // layout windows and the questions: ID_QVX_BOOK_CONVERT,
    // ID_QVX_AUTO_LAYOUT, ID_QVX_SWITCH_TO_AUTO_LAYOUT and
    // ID_QVX_SWITCH_TO_ORGANIZER are handled from then on.
    void SetSideWindowRoles(IFrameConvertDialogs& dialogs, IFrameSideWindows& windows, IFrameQuestions& questions);
    // The settings command and the box options, the update check and the
    // service links (the frame's part of these roles is its own).
    void SetOptionRoles(IFrameOptionSettings& settings, IFrameOptionsDialog& dialog, IQVXPageViewSettings& display,
                        IFrameUpdateHost& update, IFrameWebLinkSettings& links, const IFrameMessages& messages,
                        IUiServices* ui);

    CFrameBookHost& BookHost() const { return *m_bookHost; }
    CFrameOutputHost& OutputHost() const { return *m_outputHost; }
    CFrameOptionHost& OptionHost() const { return *m_optionHost; }
    // The book session, the page-window list and the save and close commands.
    CFrameProjectCommands& ProjectCommands() const { return *m_projectCommands; }
    CFrameOpenCommands& OpenCommands() const { return *m_openCommands; }
    // M-variant books: the guide, the load of all or of chosen pages and
    // the load of single pages before their windows open.
    CFrameMVariantCommands& MVariantCommands() const { return *m_mVariant; }
    // The requests the start-up and a second instance leave for the frame.
    CFrameStartRequests& StartRequests() const { return *m_startRequests; }
    CFrameOutputCommands& OutputCommands() const { return *m_outputCommands; }
    CFrameSideWindowCommands& SideWindowCommands() const { return *m_sideWindowCommands; }
    // Null until SetOptionRoles.
    CFrameOptionCommands* OptionCommands() const { return m_optionCommands.get(); }
    CFrameHelpCommands* HelpCommands() const { return m_helpCommands.get(); }

private:
    CMainFrame& m_frame;
    TFrameGivenRoles& m_given;
    CFrameCommandTable& m_table;
    std::unique_ptr<CFrameOutputHost> m_outputHost;
    std::unique_ptr<CFrameOutputCommands> m_outputCommands;
    std::unique_ptr<CFrameMVariantHost> m_mVariantHost;
    std::unique_ptr<CFrameOptionHost> m_optionHost;
    std::unique_ptr<CFrameMVariantCommands> m_mVariant;
    std::unique_ptr<CFrameBookHost> m_bookHost;
    std::unique_ptr<CFrameProjectCommands> m_projectCommands;
    std::unique_ptr<CFrameBookWindow> m_bookWindow;
    std::unique_ptr<CFrameSideWindowCommands> m_sideWindowCommands;
    std::unique_ptr<CFrameOpenCommands> m_openCommands;
    std::unique_ptr<CFrameStartRequests> m_startRequests;
    std::unique_ptr<CFrameOptionCommands> m_optionCommands;
    std::unique_ptr<CFrameHelpCommands> m_helpCommands;
};
