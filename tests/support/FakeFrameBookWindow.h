#pragma once
// The frame's book, window and page windows as the commands that open and
// replace its book see them, without a frame: a plain window, a real book
// session over recording fakes that owns the attached book (an attached book
// clears the modified mark), scripted page windows, and recorded calls for
// what the frame would show. A page of the attached book asked for opens in
// the list of open pages, once; each request is kept as it came.
#include "frame/CProjectSession.h"
#include "frame/IFrameBookWindow.h"
#include "frame/IFrameOpenHost.h"
#include "frame/IFramePageWindowList.h"
#include "frame/IFrameSideWindowState.h"

#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/FakeProjectSessionHost.h"

#include "foundation/AppFolders.h"
#include "project/CProject.h"

#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

class CFakeFrameBookWindow : public IFrameBookWindow,
                             public IFramePageWindowList,
                             public IFrameOpenHost,
                             public IFrameSideWindowState {
public:
    explicit CFakeFrameBookWindow(IFrameBookState& state)
        : m_session(m_host, m_questions, m_dialogs, m_save, m_app, state)
    {
    }

    // IFrameBookWindow
    QWidget& Window() const override { return m_window; }
    CProject* GetProject() const override { return m_session.GetBook(); }
    void AttachProject(CProject* book) override { m_session.AttachProject(book); }
    bool SaveProject(int* cancelled, bool, bool) override
    {
        ++m_saves;
        if (cancelled)
            *cancelled = 0;
        return true;
    }
    void OpenPageWindows(std::span<const DWORD> pages) override
    {
        m_pageWindowRequests.emplace_back(pages.begin(), pages.end());
        const CProject* book = GetProject();
        for (const DWORD page : pages)
            if (book && int(page) < book->GetPageCount() &&
                std::find(m_openPages.begin(), m_openPages.end(), page) == m_openPages.end())
                m_openPages.push_back(page);
    }
    bool CloseAllPageWindows() override
    {
        ++m_closeAlls;
        return true;
    }
    void ShowNoBook() override { ++m_noBooks; }

    // IFramePageWindowList
    std::vector<DWORD> GetOpenPageIndices() const override { return m_openPages; }
    QString GetActivePageName() const override { return m_activePage; }
    void ActivateFirstPageWindow() override { ++m_activations; }
    void ReloadPageWindows() override { ++m_reloads; }

    // IFrameOpenHost
    CProjectSession* GetProjectSession() const override { return &m_session; }
    bool CloseOrganizerWindow() override { return m_host.CloseOrganizerWindow(); }
    // The automatic layout as the test opens it closes, or stays where the
    // test says its user keeps it; the book it held is left to the test.
    bool CloseAutoLayoutWindow() override
    {
        if (!m_autoLayoutOpen)
            return true;
        ++m_autoLayoutCloses;
        if (m_autoLayoutStays)
            return false;
        m_autoLayoutOpen = false;
        return true;
    }
    int GetOrganizerModified() const override { return m_host.GetOrganizerModified(); }
    void RefreshFrameTitle() override { ++m_titleRefreshes; }
    void ShowReferenceFolders(const QStringList& folders) override { m_referenceFolders = folders; }
    void HideFolderPanesWhenOff() override { ++m_folderPaneHides; }
    void SendPageOpened(int page) override { m_openedPages.push_back(page); }
    void ClearPropertyToolbarRefresh() override { ++m_toolbarClears; }
    bool IsFrameClosed() const override { return m_frameClosed; }

    // IFrameSideWindowState: the automatic layout as the test opens it, the
    // organizer pane's watches as a list of folders.
    bool IsAutoLayoutOpen() const override { return m_autoLayoutOpen; }
    CProject* GetAutoLayoutBook() const override { return m_autoLayoutOpen ? m_autoLayoutBook : nullptr; }
    QStringList TakeOrganizerPaneWatches() override { return std::exchange(m_organizerWatches, {}); }
    // As the pane watches: each folder once, none in the work folder.
    void RestoreOrganizerPaneWatches(const QStringList& folders) override
    {
        for (const QString& folder : folders)
            if (!folder.isEmpty() && !m_organizerWatches.contains(folder) && !IsInCacheFolder(folder))
                m_organizerWatches.append(folder);
    }
    // The organizer window's modified flag, -1 while it is closed.
    void SetOrganizerModified(int modified) { m_host.m_organizerModified = modified; }
    // Its user keeps the organizer window open when it asks.
    void SetOrganizerStays(bool stays) { m_host.m_organizerStays = stays; }

    mutable QWidget m_window;
    std::vector<DWORD> m_openPages;
    std::vector<std::vector<DWORD>> m_pageWindowRequests;
    QString m_activePage;
    int m_saves = 0;
    int m_closeAlls = 0;
    int m_noBooks = 0;
    int m_activations = 0;
    int m_reloads = 0; // ReloadPageWindows calls
    int m_titleRefreshes = 0;
    QStringList m_referenceFolders;
    int m_folderPaneHides = 0;
    std::vector<int> m_openedPages;
    int m_toolbarClears = 0;
    bool m_frameClosed = false;
    bool m_autoLayoutOpen = false;
    bool m_autoLayoutStays = false;
    int m_autoLayoutCloses = 0;
    CProject* m_autoLayoutBook = nullptr;
    QStringList m_organizerWatches;
    // The questions of the book session, the save question among them.
    CFakeFrameQuestions m_questions;
    // The work folder's picture copies the book session keeps.
    CFakeFrameAppServices& App() { return m_app; }

private:
    CFakeProjectSessionHost m_host;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
    CFakeFrameAppServices m_app;
    mutable CProjectSession m_session;
};
