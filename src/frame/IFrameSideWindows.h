#pragma once
// The organizer and the automatic layout as the main frame sees them: two
// top-level windows that work on the book while the frame waits. The frame
// makes them through IFrameSideWindows, which the application installs; until
// the windows are part of the program it makes none, and the commands that
// open them do nothing.
//
// Ownership: a window made by the factory belongs to itself. It deletes
// itself when it has closed and then posts its closed message to the frame
// (WM_QVX_ORGANIZERCLOSED, WM_QVX_AUTOLAYOUTCLOSED); the frame forgets the
// window on that message, or at once after it closed the window itself.
// GUI thread only.

#include "frame/IAutoLayoutWindow.h"
#include "frame/IOrganizerWindow.h"

#include <QString>
#include <QStringList>

class IFrameSideWindows {
public:
    virtual ~IFrameSideWindows() = default;
    // A new window owned by itself (see above); null while the window is not
    // part of the program.
    virtual IOrganizerWindow* CreateOrganizerWindow() = 0;
    virtual IAutoLayoutWindow* CreateAutoLayoutWindow() = 0;
    // The image paths of the imported Selvaro photo list, folders in order;
    // empty without one.
    virtual QStringList GetSelvaroImagePaths() const = 0;
    // The submission office has a Selvaro value.
    virtual bool IsSelvaroOffice() const = 0;
    // The last organizer and automatic-layout folder.
    virtual QString GetLastOrgAutoFolder() const = 0;
};
