#pragma once
// What the M-variant commands need of the frame: the open book, the window of
// a page opened, a request left for the frame and the page list's veil over
// a page whose data is not read, and the program's box for a page that could
// not be read. GUI thread only.

#include "platform/WinTypes.h"

#include <QString>

class CProject;

class IFrameMVariantHost {
public:
    virtual ~IFrameMVariantHost() = default;

    // The open book; null without one.
    virtual CProject* GetProject() const = 0;
    // The page's window opened (or activated) as the page pane opens it.
    virtual void OpenPageWindow(int page) = 0;
    // The message posted to the frame, which runs it after this returns.
    virtual void PostFrameRequest(UINT message) = 0;
    // The page list veils the page while its data is not loaded.
    virtual void MarkPageNotLoaded(int page, bool notLoaded) = 0;
    // The text in the program's OK box; none while the program shows no boxes.
    virtual void ShowErrorText(const QString& text) = 0;
};
