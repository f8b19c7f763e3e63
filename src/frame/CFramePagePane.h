#pragma once
// The main frame as the page pane sees it: the current book, the page
// window requests, the page windows, the frame's prompts, dialogs and
// settings (the last output folder is the frame's last page-data folder). A
// child of the frame; it installs itself in the page pane while it lives.
#include "panes/IPagePaneDialogs.h"
#include "panes/IPagePaneFrame.h"
#include "panes/IPagePaneWindows.h"

#include <QObject>

#include <memory>

class CFramePagePaneSync;
class CMainFrame;
class CPagePane;
class IFrameOptions;
class IFrameOutputBook;
struct TFrameGivenRoles;

class CFramePagePane : public QObject,
                       public IPagePaneFrame,
                       public IPagePaneWindows,
                       public IPagePaneSettings,
                       public IPagePaneDialogs {
public:
    // The frame's windows and public parts, its options, the roles it was
    // given (read at each call) and the output book's last page-data folder.
    CFramePagePane(CMainFrame& frame, IFrameOptions& options, const TFrameGivenRoles& given,
                   IFrameOutputBook& outputBook);
    ~CFramePagePane() override;

    static CPagePane* PagePaneOf(const CMainFrame& frame);
    // The frame's calls into the pane; each does nothing without the pane.
    static void ShowBook(const CMainFrame& frame, CProject* book);
    static void ShowPageThumbnail(const CMainFrame& frame, int page);
    static void SelectPage(const CMainFrame& frame, int page);
    static void MarkPageNotLoaded(const CMainFrame& frame, int page, bool notLoaded);
    static void UpdateSyncButtons(const CMainFrame& frame);

    // IPagePaneFrame
    CProject* GetCurrentProject() const override;
    void SendPageRequest(UINT message, WPARAM wParam, const std::vector<DWORD>& pages) override;
    void PostPageChanged(int page) override;
    void SetBookModified() override;
    void PagesChanged() override;

    // IPagePaneWindows
    bool HasPageWindow(int page) const override;
    bool IsPageWindowActive() const override;
    void ReloadPageWindow(int page) override;
    void ClearPageInWindow(int page) override;

    // IPagePaneSettings
    int ShowMessage(int message, const QString& argument, UINT type) override;
    bool IsConnectServerOn() const override;
    bool IsTestMode() const override;
    bool IsJpegExportOn() const override;
    bool IsJpegReplaceOn() const override;

    // IPagePaneDialogs
    bool AskThumbFile(const TPagePaneFileRequest& request, TPagePaneFileChoice* choice) override;
    bool AskJpegFile(bool save, int captionMessage, const QString& fileName, const QString& startFolder,
                     QString* path) override;
    bool RunOutputBox(int page) override;
    QString GetStartFolder(bool withPageDataPath) const override;
    void SetLastOutputFolder(const QString& folder) override;
    void ShowText(const QString& text) override;

private:
    CMainFrame& m_frame;
    IFrameOptions& m_options;
    const TFrameGivenRoles& m_given;
    IFrameOutputBook& m_outputBook;
    std::unique_ptr<CFramePagePaneSync> m_sync;
};
