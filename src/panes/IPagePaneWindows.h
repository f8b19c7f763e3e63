#pragma once
// What the page pane asks of the main frame's page windows: whether a page
// has one, whether one is active, and the two changes the pane's commands
// make in an open window. The frame implements it beside IPagePaneFrame;
// tests use a fake. GUI thread.

class IPagePaneWindows {
public:
    virtual ~IPagePaneWindows() = default;
    virtual bool HasPageWindow(int page) const = 0;
    // The frame's active child window is a page window.
    virtual bool IsPageWindowActive() const = 0;
    // The page window's view drops its selection and shows the page's
    // history again, with new trackers (after the book changed the page).
    virtual void ReloadPageWindow(int page) = 0;
    // The page window's view drops its selection and clears the page as one
    // undoable step, keeping template-fixed image boxes and texts.
    virtual void ClearPageInWindow(int page) = 0;
};
