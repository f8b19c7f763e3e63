#pragma once
// The page windows of the main frame's MDI area, as the commands that close
// and reopen them see them. GUI thread only.

#include "platform/WinTypes.h"

#include <QString>

#include <vector>

class IFramePageWindowList {
public:
    virtual ~IFramePageWindowList() = default;
    // The pages of the open page windows, in window order.
    virtual std::vector<DWORD> GetOpenPageIndices() const = 0;
    // The page of the area's current window, also while another top-level
    // window has the focus; empty without one.
    virtual QString GetActivePageName() const = 0;
    // Without an active window the first one becomes active.
    virtual void ActivateFirstPageWindow() = 0;
    // Every open page window shows its page's current state again, as a
    // change made elsewhere left it; the windows and the pages' undo
    // histories stay.
    virtual void ReloadPageWindows() = 0;
};
