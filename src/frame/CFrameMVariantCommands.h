#pragma once
// M-variant books (save style 4), whose pages live in page files beside the
// book file: the guide after the open, the load of every or of the chosen
// pages, and the load of single pages just before their windows open. The
// marks of the pages not read belong to the book they were set for.

#include "platform/WinTypes.h"

#include <vector>

class CProject;
class IFrameBookDialogs;
class IFrameOpenDialogs;
class IFrameMVariantHost;

class CFrameMVariantCommands {
public:
    // The host is not owned and outlives the commands.
    explicit CFrameMVariantCommands(IFrameMVariantHost& host) : m_host(host) {}

    // The dialogs (not owned; they outlive the commands); until both are
    // given the guide and the loads do nothing.
    void SetBookDialogs(IFrameBookDialogs& dialogs) { m_bookDialogs = &dialogs; }
    void SetOpenDialogs(IFrameOpenDialogs& dialogs) { m_openDialogs = &dialogs; }

    void OnMProjectGuide();
    void OnMProjectOpenAll();
    void OnMProjectSelectPages();
    // WM_QVX_LOADPAGEDATA: the marked pages among these are read from their
    // page files.
    void OnLoadPageData(const std::vector<DWORD>& pages);
    // The page's content has not been read from its page file yet.
    bool IsPageNotLoaded(int page) const;
    // A book becomes the open one: marks never outlive their book.
    void OnBookAttached(const CProject* book);

private:
    void SetPageNotLoaded(int page, bool notLoaded);
    void OpenFirstLoadedPage();
    void MarkUnreadPages();

    IFrameMVariantHost& m_host;
    IFrameBookDialogs* m_bookDialogs = nullptr; // not owned
    IFrameOpenDialogs* m_openDialogs = nullptr; // not owned
    // The not-loaded marks this group set, kept beside the page pane's veils
    // so that the commands' rules read them without the pane.
    std::vector<int> m_pageNotLoaded;
    const CProject* m_notLoadedBook = nullptr; // the book the marks belong to
};
