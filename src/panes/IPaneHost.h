#pragma once
// What the docking panes need from the main frame and the application: the
// palette lock, the folder history (read by the folder panes' menus, added to
// when folder panes close), the open-with list, and the frame window that
// hears of those closings (WM_QVX_FOLDERPANECLOSED, sent). The frame hands
// its implementation to the panes it makes (TPaneRoles) and installs it for
// the automatic layout's windows; tests do the same with a fake. Without one
// a pane is unlocked and its closing tells nobody.
#include <QString>
#include <QStringList>

class QObject;

class IPaneHost {
public:
    virtual ~IPaneHost() = default;
    virtual bool IsPaletteLocked() const = 0;
    // The stored folder of a folder pane's title; empty when none.
    virtual QString GetFolderPanePath(const QString& title) const = 0;
    virtual void AddFolderHistory(const QString& folder) = 0;
    // The window told of closed panes; null when none.
    virtual QObject* GetFrameWindow() const = 0;
    // The folder history, oldest first (at most ten).
    virtual QStringList GetFolderHistory() const = 0;
    // Puts a program at the head of the open-with list (at most five).
    virtual void AddOpenWithProgram(const QString& program) = 0;
    // The notice shown before a file is opened with another program, unless
    // the user has turned it off.
    virtual void ConfirmOpenWithApplication() = 0;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetPaneHost(IPaneHost* host);
IPaneHost* GetPaneHost();
