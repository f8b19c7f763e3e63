#pragma once
// What the page-window bookkeeping (CPageWindowSet) has done to windows (its
// panes are IPageWindowPanes). The frame's CFrameBookHost implements both
// roles over its MDI area and panes; tests record the calls. A window is
// named by its QObject (a CDocumentWnd in the program); the bookkeeping
// never touches it.
// GUI thread only.

class QObject;

class IPageWindowHost {
public:
    virtual ~IPageWindowHost() = default;

    // A new window showing the page (its history, guide lines, index, name
    // and the book's value text bound), shown; null when none could be made.
    virtual QObject* CreatePageWindow(int page) = 0;
    virtual void ActivatePageWindow(QObject* window) = 0;
    // Asks the window to close as its close box does: its own close handler
    // writes the page's work copy and reports the closing.
    virtual void ClosePageWindow(QObject* window) = 0;
    // Destroys the window without its close handler.
    virtual void DestroyPageWindow(QObject* window) = 0;
    // The window shows the page now at that index (after a reorder).
    virtual void RebindPageWindow(QObject* window, int page) = 0;
    // The page pane lists the page and its page data is loaded.
    virtual bool IsPageListed(int page) const = 0;
};
