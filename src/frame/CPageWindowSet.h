#pragma once
// CPageWindowSet: the main frame's bookkeeping of the open page windows:
// which window shows which page name, the order in which they were last
// activated (the one that waited longest first), the limit on how many are
// open, and the re-keying after the book's pages were reordered. What it
// decides is done through IPageWindowHost (windows) and IPageWindowPanes
// (panes), so it runs in tests without windows.
//
// Ownership: the windows belong to the MDI area; the set keeps plain
// pointers and forgets a window once its closing is reported or it was
// destroyed. The book is the frame's (not owned). GUI thread only; the host
// may report activations and closings back into the set while it works.

#include "platform/WinTypes.h"

#include <QHash>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class CKD_LayerManagerList;
class CProject;
class IFramePageWindowLimits;
class IFrameQuestions;
class IPageWindowHost;
class IPageWindowPanes;
class QObject;

// Reduces a page's undo history to its current state, its loaded pictures
// kept (a page that closes drops them itself); nothing for null.
void ReducePageHistory(CKD_LayerManagerList* history);

class CPageWindowSet {
public:
    // WM_QVX_PAGEWINDOWS wParam values (the message of the page pane and of
    // other windows; the frame's own groups call OpenPages).
    static constexpr WPARAM kOpenPages = 0;
    static constexpr WPARAM kClosePages = 1;
    static constexpr WPARAM kRekeyPages = 2;

    // The open book, asked afresh at every call (null without one).
    using BookSource = std::function<CProject*()>;

    CPageWindowSet(IPageWindowHost& host, IPageWindowPanes& panes, IFramePageWindowLimits& app,
                   IFrameQuestions& questions, BookSource book);

    // WM_QVX_PAGEWINDOWS: the list holds page indices (for a re-key, the old
    // index of the page now at each position).
    void OnPageWindows(WPARAM kind, const std::vector<DWORD>& pages);
    void OpenPages(std::span<const DWORD> pages);
    void ClosePages(const std::vector<DWORD>& pages);
    void RekeyPages(const std::vector<DWORD>& order);
    // WM_QVX_PAGEACTIVATED: kind 546 activated, 16 closing; page -1 is ignored.
    void OnPageActivated(WPARAM kind, int page);
    // Commands ID_QVX_PAGE_WINDOW_FIRST to ID_QVX_PAGE_WINDOW_LAST activate the
    // window of page (id - ID_QVX_PAGE_WINDOW_FIRST).
    void OnActivatePageWindow(int command);

    QObject* FindDocumentWnd(const QString& pageName) const { return m_windows.value(pageName); }
    void ClosePageWindow(const QString& pageName);
    // Writes every page's work copy (unless told not to), reduces every
    // history and closes every window; false when a work copy could not be
    // written.
    bool CloseAllPageWindows(bool writeWorkCopies = true);

    int GetWindowCount() const { return int(m_windows.size()); }
    // Least recently activated first.
    const std::vector<QObject*>& GetWindowOrder() const { return m_order; }
    QString GetPageName(int page) const;

    // While set, activations do not refresh the page-template list.
    void SetClosingAll(bool closing) { m_closingAll = closing; }
    bool IsClosingAll() const { return m_closingAll; }

private:
    bool IsPageIndex(int page) const;
    void RemoveFromOrder(QObject* window);

    IPageWindowHost& m_host;
    IPageWindowPanes& m_panes;
    IFramePageWindowLimits& m_app;
    IFrameQuestions& m_questions;
    BookSource m_book;
    QHash<QString, QObject*> m_windows;      // by page name; not owned
    std::vector<QObject*> m_order;           // not owned
    bool m_closingAll = false;
};
