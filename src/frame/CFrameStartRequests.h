#pragma once
// The requests the start-up leaves for the main frame and a second instance
// hands over: the command-line book, the restore of the work folder, the
// start guide, the Selvaro choice, pane and photo list, the M-variant guide
// and a refused page-data file. Built from the frame's book, open and start
// roles, its open and M-variant commands and the frame's book flow and
// modified mark (not owned; they outlive it). The requests read the dialogs
// the open commands were given, and do nothing without them.

#include "platform/WinTypes.h"

#include <QStringList>

class CFrameMVariantCommands;
class CFrameOpenCommands;
class IFrameBookWindow;
class IFrameOpenHost;
class IFrameStartHost;
class IFrameBookState;

class CFrameStartRequests {
public:
    struct TRoles {
        IFrameBookWindow& book;
        IFrameOpenHost& open;
        IFrameStartHost& start;
        CFrameOpenCommands& openCommands;
        CFrameMVariantCommands& mVariant;
        IFrameBookState& state;
    };
    explicit CFrameStartRequests(const TRoles& roles) : m_roles(roles) {}

    // The request the message carries; false for other messages.
    bool OnStartRequest(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void OnOpenCommandLineFile();
    // Begins reading the command line's book before its open request comes
    // (which then shows the open from where it is), where that request
    // would read it straight away: a book file, not a template. False:
    // nothing was begun.
    bool BeginCommandLineOpen();
    void OnRestoreWorkProject();
    void OnShowStartGuide();
    void OnShowSelvaroDialog();
    // The folder pane shows itself only while a Selvaro photo list is in use.
    void OnShowSelvaroPane(bool show);
    // A handed-over photo list imported.
    void OnOpenSelvaroFile();
    // The pane's photos placed on the active page: `how` 1 double click or
    // 2 Enter, anything else does nothing.
    void OnAddSelvaroPhotos(WPARAM how, const QStringList& photos);

private:
    void PostFrameMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The start guide's and the Selvaro dialog's answer: 0 a new book, 1 open
    // a book (the guide only), 2 a new book for the organizer, 3 the
    // automatic layout; below 0 nothing.
    void StartFromChoice(int choice, bool canOpenBook);

    TRoles m_roles;
};
