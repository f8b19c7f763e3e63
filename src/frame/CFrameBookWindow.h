#pragma once
// The main frame as the commands that open and replace its book see it: its
// window, its book, its page windows and the panes the book shows in. Owned by the frame; it holds the frame by
// reference and is destroyed before it.

#include "frame/IFrameBookWindow.h"
#include "frame/IFrameOpenHost.h"
#include "frame/IFrameSideWindowState.h"
#include "frame/IFramePageWindowList.h"
#include "frame/IFrameStartHost.h"

#include <QTimer>

#include <deque>

class CMainFrame;

class CFrameBookWindow : public IFrameBookWindow,
                         public IFramePageWindowList,
                         public IFrameOpenHost,
                         public IFrameSideWindowState,
                         public IFrameStartHost {
public:
    explicit CFrameBookWindow(CMainFrame& frame);

    // IFrameBookWindow
    QWidget& Window() const override;
    CProject* GetProject() const override;
    void AttachProject(CProject* book) override;
    bool SaveProject(int* cancelled, bool askName, bool newName) override;
    void OpenPageWindows(std::span<const DWORD> pages) override;
    bool CloseAllPageWindows() override;
    void ShowNoBook() override;

    // IFramePageWindowList
    std::vector<DWORD> GetOpenPageIndices() const override;
    QString GetActivePageName() const override;
    void ActivateFirstPageWindow() override;
    void ReloadPageWindows() override;

    // IFrameOpenHost
    CProjectSession* GetProjectSession() const override;
    bool CloseOrganizerWindow() override;
    bool CloseAutoLayoutWindow() override;
    int GetOrganizerModified() const override;
    void RefreshFrameTitle() override;
    void ShowReferenceFolders(const QStringList& folders) override;
    void HideFolderPanesWhenOff() override;
    void SendPageOpened(int page) override;
    void ClearPropertyToolbarRefresh() override;
    bool IsFrameClosed() const override;

    // IFrameSideWindowState
    bool IsAutoLayoutOpen() const override;
    CProject* GetAutoLayoutBook() const override;
    QStringList TakeOrganizerPaneWatches() override;
    void RestoreOrganizerPaneWatches(const QStringList& folders) override;

    // IFrameStartHost
    void ShowSelvaroPanes(bool visible) override;
    void ReloadSelvaroPane() override;
    CQVXImageWnd* GetActiveEditView() const override;

private:
    void SendQueuedPagesOpened();

    CMainFrame& m_frame;
    // The page-loaded notices of an opened book go out a few a turn of the
    // event loop, in their order: a hundred pages' notices at once would hold
    // the window thread for as long as they all take.
    std::deque<int> m_openedPages;
    QTimer m_openedPagesTimer;
};
