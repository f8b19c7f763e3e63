#pragma once
// What the organizer's window asks of the main frame that opened it (its
// book, flags, messages and caption options; the recent books are
// IOrgRecentBooks), and where it keeps its window rectangle and finds the
// Selvaro photo list. The application implements both over its main frame
// and settings; fakes serve the tests. GUI thread only, except where a
// function says otherwise.

#include "autolayout/TQVXCaptionOption.h"
#include "platform/WinTypes.h"

#include <QRect>
#include <QString>

class CProject;
class TQVXSelvaroPhotoList;

// The main frame's flags the organizer reads or sets.
enum EOrgMainFlag : int {
    ORGMAIN_ORGANIZERAFTERNEW = 0,   // the organizer again after a new book
    ORGMAIN_AUTOLAYOUTAFTERCLOSE = 1, // the automatic layout once the organizer closed
    ORGMAIN_SAVEFROMORGANIZER = 2,   // the next save was asked for by the organizer
    ORGMAIN_CONVERTING = 3,          // the book is being converted to another type
    ORGMAIN_AUTOLAYOUTOPEN = 4,      // the automatic layout opened from the organizer is in front
    ORGMAIN_TEMPLATEINORGANIZER = 5, // a template was opened for the organizer
    ORGMAIN_MODIFIED = 6,            // the book changed since the last save
    ORGMAIN_FROMORGANIZER = 7,       // the automatic layout or a conversion was started from the organizer
};

class IOrgMainFrame {
public:
    virtual ~IOrgMainFrame() = default;
    // The main frame's open book (not owned); null without one.
    virtual CProject* GetMainBook() const = 0;
    virtual int GetFlag(int flag) const = 0;
    virtual void SetFlag(int flag, int value) = 0;
    // Posts the message (a command as WM_COMMAND with its id) to the main frame.
    virtual void PostToMainFrame(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Sends it and returns the answer.
    virtual LRESULT SendToMainFrame(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The main frame's caption options; a book conversion started from the
    // organizer places captions by the organizer's.
    virtual TQVXCaptionOption GetCaptionOption() const = 0;
    virtual void SetCaptionOption(const TQVXCaptionOption& option) = 0;
};

class IOrgFrameStore {
public:
    virtual ~IOrgFrameStore() = default;
    // False when the four values are not all stored.
    virtual bool GetWindowRect(QRect* rect) const = 0;
    virtual void SetWindowRect(const QRect& rect) = 0;
    // The main frame's last photo folder.
    virtual QString GetLastFolder() const = 0;
    virtual void SetLastFolder(const QString& folder) = 0;
    // The Selvaro photo list while one is loaded, else null; read by the page
    // match's worker while the GUI thread waits in its progress window.
    virtual const TQVXSelvaroPhotoList* GetSelvaroList() const = 0;
    // The office's page-match file, relative to the definition folder; empty
    // when the office has none.
    virtual QString GetSelvaroMatchFile() const = 0;
    // The system settings file of the user's language; empty when there is none.
    virtual QString GetSystemSettingsPath() const = 0;
    // The settings file the options dialog keeps its values in.
    virtual QString GetOptionRegistryPath() const = 0;
};
