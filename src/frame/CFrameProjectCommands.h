#pragma once
// The frame's book and its page windows: the book session and the page-window
// list made when the project roles arrive, the save and close commands with
// their states, and the page-window lookups the frame's other parts make.
// Built from the frame's page-window and pane roles and its book state
// (not owned; they outlive the group). Until the roles are given it holds no
// book and opens no page window.

#include "frame/CFrameCommandTable.h"

#include <QString>

#include <functional>
#include <memory>

class CDocumentWnd;
class CPageWindowSet;
class CProject;
class CProjectSession;
class IFrameAppServices;
class IFrameBookState;
class IFrameProjectDialogs;
class IFrameProjectSave;
class IFrameQuestions;
class IPageWindowHost;
class IPageWindowPanes;
class IProjectSessionHost;
struct TFrameStartPaths;

class CFrameProjectCommands : public IFrameCommandGroup {
public:
    struct TBookParts {
        IPageWindowHost& windows;
        IPageWindowPanes& panes;
        IProjectSessionHost& session;
    };
    CFrameProjectCommands(const TBookParts& parts, IFrameBookState& state);
    ~CFrameProjectCommands() override;

    // The roles of the book commands (not owned; they outlive the group);
    // the book of earlier roles goes first.
    void SetRoles(IFrameAppServices& app, IFrameQuestions& questions, IFrameProjectDialogs& dialogs,
                  IFrameProjectSave& save);
    // Save, save as, save as template and close, which act with the roles.
    void Register(CFrameCommandTable& table) override;
    // Each of these commands with whether it is enabled.
    void UpdateCommands(const std::function<void(int, bool)>& enable) const;

    // The open book; null without one.
    CProject* GetProject() const;
    CProjectSession* GetProjectSession() const { return m_session.get(); }
    CPageWindowSet* GetPageWindows() const { return m_pageWindows.get(); }
    IFrameAppServices* GetAppServices() const { return m_app; }
    // The folders the dialogs start from, as the start-up read them; after
    // the roles are given.
    void ApplyStartPaths(const TFrameStartPaths& paths);
    bool SaveProject(int* cancelled, bool askName, bool newName);
    CDocumentWnd* FindDocumentWnd(const QString& pageName) const;
    bool CloseAllPageWindows();
    // Commands ID_QVX_PAGE_WINDOW_FIRST to ID_QVX_PAGE_WINDOW_LAST.
    void OnActivatePageWindow(int command);
    // Destroys what is left of the page windows and the book.
    void ReleaseBook();

private:
    TBookParts m_parts;
    IFrameBookState& m_state;
    IFrameAppServices* m_app = nullptr; // not owned
    std::unique_ptr<CPageWindowSet> m_pageWindows;
    std::unique_ptr<CProjectSession> m_session;
};
