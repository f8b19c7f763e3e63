#pragma once
// What the page pane needs of the main frame: the current book, the page
// window requests and the book's change notices; the open page windows
// themselves are IPagePaneWindows, the frame's prompts and settings
// IPagePaneSettings. The frame implements them; tests use a fake.
#include "platform/WinTypes.h"

#include <QString>

#include <vector>

class CProject;

class IPagePaneFrame {
public:
    virtual ~IPagePaneFrame() = default;
    // The automatic layout's book while its window exists, else the frame's; null when none.
    virtual CProject* GetCurrentProject() const = 0;
    // WM_QVX_LOADPAGEDATA (wParam 0) or WM_QVX_PAGEWINDOWS (0 open, 1 close,
    // 2 re-key after a reorder), handed the pages (or the new order).
    virtual void SendPageRequest(UINT message, WPARAM wParam, const std::vector<DWORD>& pages) = 0;
    // A page without a window changed: WM_QVX_VIEWCHANGED (4) posted for it.
    virtual void PostPageChanged(int page) = 0;
    virtual void SetBookModified() = 0;
    // Image counts of every page window refreshed and the active one redrawn.
    virtual void PagesChanged() = 0;
};

// The frame's prompts and settings as the page pane reads them.
class IPagePaneSettings {
public:
    virtual ~IPagePaneSettings() = default;
    // The message ("%s" filled with the argument) in a box of the type; the button chosen.
    virtual int ShowMessage(int message, const QString& argument, UINT type) = 0;
    // The chosen office connects to the print service.
    virtual bool IsConnectServerOn() const = 0;
    // The template-editing switch.
    virtual bool IsTestMode() const = 0;
    // System settings "JPEG" "EXPORT" and "REPLACE" are 1.
    virtual bool IsJpegExportOn() const = 0;
    virtual bool IsJpegReplaceOn() const = 0;
};
