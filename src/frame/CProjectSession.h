#pragma once
// CProjectSession: the main frame's hold on the one open book. It takes a
// new book and lets go of the old one, closes the book, saves it (to its
// file, under a new name, as a book template) and asks whether to save the
// changes before a command replaces or closes the book. Questions, file
// dialogs and the save itself go through the frame's prompt roles; what it
// does to windows and panes goes through IProjectSessionHost.
//
// Ownership: the session owns the book. The modified flag is the frame's
// book state (IFrameBookState; the page views' notices set it); the session
// reads and clears it. GUI thread only.

#include "platform/WinTypes.h"

#include <QString>

#include <memory>

class CProject;
class IFrameBookState;
class IFrameWorkImages;
class IFrameProjectDialogs;
class IFrameProjectSave;
class IFrameQuestions;
class IProjectSessionHost;

// The pure rules of the save commands.
namespace ProjectSaveRules {
// The extension a save dialog proposes for a save style.
QString DefaultExtension(int saveStyle);
// Where the save dialogs start: the last project folder, else the user's
// documents folder (made when missing), else the program folder.
QString StartFolder(const QString& lastProjectFolder);
// The last project folder after a save: for a style-4 book the folder that
// holds the book's own folder (up to and including the last "/"; empty
// without one); for any other style the folder itself.
QString LastProjectFolderAfterSave(int saveStyle, const QString& folder);
} // namespace ProjectSaveRules

class CProjectSession {
public:
    CProjectSession(IProjectSessionHost& host, IFrameQuestions& questions, IFrameProjectDialogs& dialogs,
                    IFrameProjectSave& save, IFrameWorkImages& app, IFrameBookState& state);
    ~CProjectSession();
    CProjectSession(const CProjectSession&) = delete;
    CProjectSession& operator=(const CProjectSession&) = delete;

    CProject* GetBook() const { return m_book.get(); }

    // Makes the book the open one (the session owns it from now on) after
    // closing the windows of the previous book and deleting it; the book
    // already open changes nothing. The work folder set aside goes, with the
    // previous book's picture copies. Its working copy is written and its
    // histories reduced to their current states.
    void AttachProject(CProject* project);
    // While a new book is made or another one read, the open book's work
    // folder (its working copy and the copies of its pictures) is set
    // aside; the book stays whole until one replaces it. When none does, the
    // folder comes back and the book is as it was.
    void SetWorkFolderAside();
    void PutWorkFolderBack();
    // ID_QVX_PROJECT_CLOSE.
    void OnCloseProject();
    // WM_QVX_ORGANIZERPROJECTCLOSED: closes without a question.
    void OnOrganizerProjectClosed();

    // The save-changes question before a command replaces or closes the
    // book: true to go on, false to stop. Stops also when the save failed.
    bool AskSaveChanges();
    // The frame's close: the same question, then the automatic layout's
    // and the organizer's windows close (each may ask), the page windows are
    // closed without writing work copies and the book is closed and deleted.
    // False refuses the close; the book stays open.
    bool SettleBookForFrameClose();
    // The frame's close with nobody there to answer: no question. A book
    // with changes its file lacks (the organizer's included, or restored and
    // not saved since) has its page windows closed and its whole work copy
    // written, for the next start to offer back: true then, and true without
    // a book while a work copy stands (the start's, not yet answered). The
    // book stays attached until the frame goes.
    bool KeepBookForNextStart();

    // Saves the book. False when the save ran and failed; true otherwise,
    // also when nothing was written because the user cancelled a dialog
    // (*cancelled is then set to 1 when no file name was chosen).
    bool SaveProject(int* cancelled, bool askName, bool newName);
    void OnSaveProject();
    void OnSaveProjectAs();
    void OnSaveTemplate();
    // The state of the save command.
    bool CanSave() const;

    // Where the save dialogs start; the frame stores it at its close.
    QString lastProjectFolder;
    QString lastPageDataPath;
    QString lastOrgAutoPath;
    // The last run's book folder, where the open command starts while
    // lastProjectFolder is still empty.
    QString storedProjectFolder;
    // 1 from the organizer's save request to the end of the command.
    int organizerRequest = 0;

private:
    enum class ESaveAnswer { Continue, Stop };
    ESaveAnswer SettleChanges(UINT missingBoxType);
    // False after message kMsgPictureMissing for a missing picture.
    bool CheckPicturesPresent(UINT boxType);
    void AfterSuccessfulSave(int saveStyle, const QString& folder);
    void DeleteBook(bool closeFirst);
    void CommonCloseSteps();
    QString SaveFilter() const;
    QString SaveStartFolder() const;

    IProjectSessionHost& m_host;
    IFrameQuestions& m_questions;
    IFrameProjectDialogs& m_dialogs;
    IFrameProjectSave& m_save;
    IFrameWorkImages& m_app;
    IFrameBookState& m_state;
    std::unique_ptr<CProject> m_book;
};
