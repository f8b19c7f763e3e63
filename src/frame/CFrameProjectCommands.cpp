/*
 * Ties the life of the book session to that of the page windows and forwards the frame's file
 * commands to them. SetRoles builds both objects and ReleaseBook takes both down; without them the
 * commands do nothing and the lookups answer as for a frame with no book. GetProject reads the
 * book from the session at each call, so the page windows, which reach it through a callback, and
 * UpdateCommands see the current one.
 */
#include "frame/CFrameProjectCommands.h"

#include "editor/CDocumentWnd.h"
#include "frame/CPageWindowSet.h"
#include "frame/CProjectSession.h"
#include "frame/FrameStartPaths.h"
#include "frame/IFrameAppServices.h"
#include "ui/ProgramCommands.h"

CFrameProjectCommands::CFrameProjectCommands(const TBookParts& parts, IFrameBookState& state)
    : m_parts(parts), m_state(state)
{
}

CFrameProjectCommands::~CFrameProjectCommands()
{
    // Done in the destructor's body, while both members still exist; destroying the members alone
    // would drop the session first, without closing the page windows.
    ReleaseBook();
}

void CFrameProjectCommands::SetRoles(IFrameAppServices& app, IFrameQuestions& questions,
                                     IFrameProjectDialogs& dialogs, IFrameProjectSave& save)
{
    ReleaseBook();
    m_app = &app;
    // The callback looks at m_session when it is called, not now, so the window set can be built
    // before the session; until then it yields null.
    m_pageWindows = std::make_unique<CPageWindowSet>(m_parts.windows, m_parts.panes, app, questions,
                                                     [this] { return GetProject(); });
    m_session = std::make_unique<CProjectSession>(m_parts.session, questions, dialogs, save, app, m_state);
}

void CFrameProjectCommands::ReleaseBook()
{
    // The page windows edit the book's histories: they go before the book.
    if (m_pageWindows)
        m_pageWindows->CloseAllPageWindows(false);
    // From here on GetProject gives null, which is what the page-window set gets if it asks for
    // the book while being destroyed.
    m_session.reset();
    m_pageWindows.reset();
}

void CFrameProjectCommands::Register(CFrameCommandTable& table)
{
    table.insert(ID_QVX_FILE_SAVE, [this] {
        if (m_session)
            m_session->OnSaveProject();
    });
    table.insert(ID_QVX_FILE_SAVE_AS, [this] {
        if (m_session)
            m_session->OnSaveProjectAs();
    });
    table.insert(ID_QVX_FILE_SAVE_TEMPLATE, [this] {
        if (m_session)
            m_session->OnSaveTemplate();
    });
    table.insert(ID_QVX_FILE_CLOSE, [this] {
        if (m_session)
            m_session->OnCloseProject();
    });
}

void CFrameProjectCommands::UpdateCommands(const std::function<void(int, bool)>& enable) const
{
    const bool book = GetProject() != nullptr;
    // Save depends on the session's own CanSave; the other commands need just an open book.
    enable(ID_QVX_FILE_SAVE, m_session && m_session->CanSave());
    enable(ID_QVX_FILE_SAVE_AS, book);
    enable(ID_QVX_FILE_SAVE_TEMPLATE, book);
    // The switches to the automatic layout and the organizer work on the
    // open book; without one they are off.
    for (int command : {ID_QVX_FILE_CLOSE, ID_QVX_OUTPUT_PDF, ID_QVX_FILE_PROPERTIES, ID_QVX_SWITCH_TO_AUTO_LAYOUT,
                        ID_QVX_SWITCH_TO_ORGANIZER})
        enable(command, book);
}

CProject* CFrameProjectCommands::GetProject() const
{
    return m_session ? m_session->GetBook() : nullptr;
}

bool CFrameProjectCommands::SaveProject(int* cancelled, bool askName, bool newName)
{
    // With no session there is nothing to save, so this reports success and leaves *cancelled
    // untouched.
    return !m_session || m_session->SaveProject(cancelled, askName, newName);
}

CDocumentWnd* CFrameProjectCommands::FindDocumentWnd(const QString& pageName) const
{
    return m_pageWindows ? dynamic_cast<CDocumentWnd*>(m_pageWindows->FindDocumentWnd(pageName)) : nullptr;
}

bool CFrameProjectCommands::CloseAllPageWindows()
{
    return !m_pageWindows || m_pageWindows->CloseAllPageWindows();
}

void CFrameProjectCommands::OnActivatePageWindow(int command)
{
    if (m_pageWindows)
        m_pageWindows->OnActivatePageWindow(command);
}

void CFrameProjectCommands::ApplyStartPaths(const TFrameStartPaths& paths)
{
    if (!m_session)
        return;
    m_session->lastProjectFolder = paths.lastProjectPath;
    m_session->lastPageDataPath = paths.lastPageDataPath;
    m_session->lastOrgAutoPath = paths.lastOrgAutoPath;
    m_session->storedProjectFolder = paths.storedProjectPath;
}
