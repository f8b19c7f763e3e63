#pragma once
// The one call behind which a book is written: the book's save worker for
// its save style runs on a worker thread while a modal progress window
// shows, and the call returns when it has ended. GUI thread only.

#include <QString>

class CProject;

class IFrameProjectSave {
public:
    virtual ~IFrameProjectSave() = default;

    // Mode 0 saves to the known file, 1 under a new name; previousStyle is
    // the save style the book had when the command started. True when the
    // worker succeeded (the window ended with IDOK); false when it failed
    // or the user cancelled it (the window has told the user why).
    virtual bool RunProjectSave(int mode, CProject& book, const QString& path, int previousStyle) = 0;
};
