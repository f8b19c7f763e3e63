#pragma once
// The one request a completed start leaves for the main window: open the
// book of the command line, restore the book kept in the work folder, show
// the Selvaro dialog for a photo list of the command line, or show the start
// guide. The steps it needs of the program go through IStartRequestSteps,
// so the choice is tested without a window.
//
// A book on the command line with work left in the work folder asks the
// restore question too: Yes restores the kept book and then opens the
// command line's book (whose own save question covers the restored one); No
// deletes the work and opens the book.

#include "platform/WinTypes.h"

class IStartRequestSteps {
public:
    virtual ~IStartRequestSteps() = default;
    virtual bool WorkFolderExists() const = 0;
    virtual void DeleteWorkFolder() = 0;
    // Message kMsgLastBookNotClosed with Yes and No; true for Yes.
    virtual bool AskRestoreWork() = 0;
    // Reads the command line's photo list; true when it was read whole.
    virtual bool ImportSelvaroList() = 0;
    // Shows the Selvaro folder pane with its list reloaded, or hides it.
    virtual void ShowSelvaroPane(bool show) = 0;
    // Message kMsgSelvaroFailed with an OK button.
    virtual void ShowSelvaroFailure() = 0;
    // A request to the main window, handled from its queue.
    virtual void PostRequest(UINT message) = 0;
    // Locks or unlocks the palettes by the palette-lock setting.
    virtual void ApplyPaletteLock() = 0;
};

// bookOnCommandLine: the command line named a book or book template;
// selvaro: it named a Selvaro photo list.
void PostStartRequest(bool bookOnCommandLine, bool selvaro, IStartRequestSteps& steps);
