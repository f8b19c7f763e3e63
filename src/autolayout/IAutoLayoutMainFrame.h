#pragma once
// What the automatic layout's window asks of the main frame that opened it
// (and, through it, of the organizer window), and where it keeps its window
// rectangle and splitter positions. The application implements both over
// its main frame and settings; fakes serve the tests.

#include "platform/WinTypes.h"

#include <QRect>
#include <QString>
#include <QStringList>

class CProject;
class TQVXSelvaroPhotoList;

// The main frame's flags that the automatic layout reads or sets.
enum EAutoMainFlag : int {
    AUTOMAIN_NEWPROJECTAFTER = 0,   // a new book after the window closed
    AUTOMAIN_ORGANIZERAFTERNEW = 1, // the organizer after that new book
    AUTOMAIN_LAYOUTAGAIN = 2,       // a fresh automatic layout after the window closed
    AUTOMAIN_CLOSEPROJECTAFTER = 3, // the book closes after the window closed
    AUTOMAIN_FROMORGANIZER = 4,     // the window was opened from the organizer
    AUTOMAIN_FORFILES = 5,          // the window was opened for the book's files
};

// What the organizer window is told; nothing happens without one.
enum EAutoOrganizerStep : int {
    AUTOORGANIZER_ENABLE = 0,
    AUTOORGANIZER_ENABLEANDCLOSE = 1,
};

class IAutoLayoutMainFrame {
public:
    virtual ~IAutoLayoutMainFrame() = default;
    // The main frame's open book (not owned); null without one.
    virtual CProject* GetMainBook() const = 0;
    // A flag is up (1) or down (0); any value but 0 raises it. A flag the
    // main frame does not know stays down.
    virtual int GetFlag(int flag) const = 0;
    virtual void SetFlag(int flag, int value) = 0;
    // Posts the message (a command as WM_COMMAND with its id) to the main frame.
    virtual void PostToMainFrame(UINT message, WPARAM wParam) = 0;
    // The recent books, most recent first.
    virtual QStringList GetRecentEntries() const = 0;
    // The folder the organizer and automatic layout last used.
    virtual QString GetLastFolder() const = 0;
    virtual void SetLastFolder(const QString& folder) = 0;
    virtual void OrganizerStep(int step) = 0;
};

class IAutoLayoutStore {
public:
    virtual ~IAutoLayoutStore() = default;
    // False when no rectangle is stored.
    virtual bool GetWindowRect(QRect* rect) const = 0;
    virtual void SetWindowRect(const QRect& rect) = 0;
    // False unless both values are stored.
    virtual bool GetSplitterPos(int* row, int* column) const = 0;
    virtual void SetSplitterPos(int row, int column) = 0;
    // The Selvaro photo list while one is in use, else null.
    virtual const TQVXSelvaroPhotoList* GetSelvaroList() const = 0;
    // The main window's switch that makes placed photos fit their page.
    virtual bool IsAutoAdjustOn() const = 0;
    // The registry file the options are stored in, and the system settings
    // file their defaults come from (empty when there is none).
    virtual QString GetOptionRegistryPath() const = 0;
    virtual QString GetSystemSettingsPath() const = 0;
};
