#pragma once
// What the options command changes in the frame's window once the dialog's
// values are taken: the toggle commands it posts, the active page view, the
// page windows above a lower limit, the panes' lists and the texts of a new
// language. GUI thread only.

class QWidget;

class IFrameOptionWindow {
public:
    virtual ~IFrameOptionWindow() = default;

    // The window the options dialog is shown over.
    virtual QWidget* GetDialogParent() const = 0;
    // The automatic adjustment of the edit settings is on.
    virtual bool IsAutoAdjust() const = 0;
    // The command posted to the frame, which runs it after this returns.
    virtual void PostCommand(unsigned command) = 0;
    // The active page view adds its boxes movable or not.
    virtual void SetAddMovable(bool movable) = 0;
    // Tabbed page windows above the limit close, the first opened first.
    virtual void ClosePageWindowsAbove(int limit) = 0;
    // The panes' lists show file extensions or not, and the page pane's
    // service buttons follow the office's connection switch.
    virtual void RefreshPanes(bool showExtension) = 0;
    virtual void RefreshAllPageWindows() = 0;
    // Menus, tool bars and panes take the texts of the message table now loaded.
    virtual void RelabelWindow() = 0;
};
