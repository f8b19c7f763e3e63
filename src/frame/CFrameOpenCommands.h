#pragma once
// The commands that bring a book into the main frame: the new book with its
// preset pages, the organizer command that leads through it, the open
// command with its template choice, the history entries and the link list of
// a linked-variant book, and the steps every opener takes after a book was
// read, and what the progress window of a load asks of the frame. Built
// from the frame's book and open roles and its book state (the modified mark
// and the book flow; not owned, they outlive the group); the dialogs come
// later (SetBookRoles, SetOpenDialogs), and until then their commands do
// nothing.

#include "dialogs/IProjectProgressFrame.h"
#include "frame/CFrameCommandTable.h"
#include "platform/WinTypes.h"

#include <QString>

#include <functional>
#include <memory>

class CProject;
class CProjectOpenRun;
class CProjectSession;
class CQVXProgressDlg;
class IFrameBookDialogs;
class IFrameBookHistory;
class IFrameBookWindow;
class IFrameOpenDialogs;
class IFrameOpenHost;
class IFrameQuestions;
class IFrameSideWindowState;
class IModelLoading;
class IProjectSettings;
class IFrameBookState;

class CFrameOpenCommands : public IFrameCommandGroup, public IProjectProgressFrame {
public:
    CFrameOpenCommands(IFrameBookWindow& book, IFrameOpenHost& host, IFrameSideWindowState& sideWindows,
                       IFrameBookState& state);
    ~CFrameOpenCommands() override;

    // The dialogs of the new and open commands (not owned; they outlive the
    // group).
    void SetBookRoles(IFrameBookDialogs& dialogs, IFrameBookHistory& history, IFrameQuestions& questions);
    void SetOpenDialogs(IFrameOpenDialogs& dialogs);
    // The program's save style for a book not yet open and the model's
    // state of the load under way (not owned; they outlive the group). Until
    // given, the open dialog preselects style 1 and no open was of a template.
    void SetLoadingRoles(const IProjectSettings& settings, const IModelLoading& loading);
    IFrameBookDialogs* GetBookDialogs() const { return m_bookDialogs; }
    IFrameBookHistory* GetBookHistory() const { return m_bookHistory; }
    IFrameQuestions* GetBookQuestions() const { return m_bookQuestions; }
    // The commands of the roles given so far: the recent books, ID_QVX_FILE_NEW
    // and ID_QVX_AUTO_LAYOUT with the book roles, ID_QVX_FILE_OPEN and
    // ID_QVX_IMAGE_LINK_LIST with the open dialogs.
    void Register(CFrameCommandTable& table) override;
    // Each command of the group with whether it is enabled.
    void UpdateCommands(const std::function<void(int, bool)>& enable) const;

    // ID_QVX_PROJECT_NEW: the new-book dialog, then its book attached with
    // its preset pages and the first page opened.
    void OnNewProject();
    // ID_QVX_ORGANIZER: a new book, then the organizer window.
    void OnOrganizer();
    // Reads the book file into a new book and makes it the open one: 1 when
    // it was opened and attached, 0 otherwise (the previous book stays).
    // An open of the path begun by BeginProjectOpen is shown from where it is.
    int OpenProjectFile(const QString& path);
    // Begins reading the book file before the open is shown (a book named
    // at the start, read while the start still waits), where OpenProjectFile
    // would read it without asking anything first: no book is open and the
    // file is a book. The next OpenProjectFile of the path takes it over;
    // one of another path (or the group's end) cancels it. False: nothing
    // was begun.
    bool BeginProjectOpen(const QString& path);
    // IProjectProgressFrame: what the progress window asks after a load.
    void ClearPropertyToolbarRefresh() override;
    void PostBookConvert() override;
    bool LastOpenWasTemplate() const override;
    // Commands ID_QVX_HISTORY_FIRST to ID_QVX_HISTORY_EMPTY: the history entry
    // (command - ID_QVX_HISTORY_FIRST).
    void OpenRecentProject(UINT command);
    // The open book's save style; 0 without a book.
    int GetProjectFileFormat() const;
    // ID_QVX_PROJECT_OPEN: the file dialog, then the plain open or, for a
    // book template, the template choice.
    void OnOpenProject();
    // The template choice for the template file: 100 opens it as a book
    // (the plain open runs, which the caller does), 101 and 102 open it for
    // the automatic layout or the organizer. True when the choice ended the
    // command.
    bool RunTemplateChoice(const QString& path);
    // A linked-variant book with a missing picture shows the link list.
    void CheckImageLinks();
    void OnImageLinkList();
    bool CanShowImageLinkList() const;

private:
    CProjectSession* Session() const;
    void LoadPresetPages(CProject& book, CQVXProgressDlg& progress);
    int OpenProjectFile(const QString& path, std::unique_ptr<CProjectOpenRun>& started);
    // The book the progress window read becomes the open one, with its first
    // page's window unless it is a page-set book.
    void AttachOpenedBook(std::unique_ptr<CProject> book);
    void AfterBookOpened(CProject& book, const QString& path, UINT kind, int resultCode);

    IFrameBookWindow& m_book;
    IFrameOpenHost& m_host;
    IFrameSideWindowState& m_sideWindows;
    IFrameBookState& m_state;
    IFrameBookDialogs* m_bookDialogs = nullptr; // not owned
    IFrameBookHistory* m_bookHistory = nullptr; // not owned
    IFrameQuestions* m_bookQuestions = nullptr; // not owned
    IFrameOpenDialogs* m_openDialogs = nullptr; // not owned
    const IProjectSettings* m_settings = nullptr; // not owned
    const IModelLoading* m_loading = nullptr; // not owned
    std::unique_ptr<CProjectOpenRun> m_startedOpen;
};
