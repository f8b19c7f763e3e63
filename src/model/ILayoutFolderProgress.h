#pragma once
// The progress window of a layout-folder scan, which the application shows
// (without activating it) and keeps repainted with the wait cursor up while
// the scan runs on the GUI thread. The scan calls Begin once, then positions
// between 0 and the count, then End; the implementation runs no general event
// pass in between.

#include <QString>

class ILayoutFolderProgress {
public:
    virtual ~ILayoutFolderProgress() = default;

    // Shows the window with the caption and text, its range 0 to count and
    // its position 0.
    virtual void BeginProgress(const QString& caption, const QString& text, int count) = 0;
    virtual void SetProgressPosition(int position) = 0;
    // Closes the window.
    virtual void EndProgress() = 0;
};
