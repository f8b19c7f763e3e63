#pragma once
// The side pane of the book's pages: the page list and the commands on the
// selected pages (open and close their windows, copy and paste pages and
// guide lines, clear, move by drag and drop) and the buttons of the online
// proof service. Every command works on the frame's current book and
// collects the selected pages afresh, in ascending order.
//
// The pane reaches the frame through IPagePaneFrame and its prompts and
// settings through IPagePaneSettings (both installed by the frame; without
// them every command does nothing).
#include "ui/ProgramCommands.h"
#include "panes/CFramePane.h"

#include "model/TQVXGuideLineSet.h"
#include "platform/AppMessage.h"


#include <functional>
#include <memory>
#include <thread>
#include <vector>

class CProject;
class CQVXMenu;
class CQVXPageThumbnailWnd;
class IPagePaneDialogs;
class IPagePaneFrame;
class IPagePaneWindows;
class IPagePaneSettings;
class IPagePaneSync;
class IBookQueueClient;
class IBookQueueFailure;
struct TPagePaneSyncRun;

class CPagePane : public CFramePane {
public:
    // Its bar's icons, its resources registered.
    static const std::vector<UINT>& ToolBarIcons();
    // Sub-popup marks of the page menu's structure.
    static constexpr UINT kExportPopup = 1;
    static constexpr UINT kJpegPopup = 2;
    static constexpr UINT kReplacePopup = 3;
    static constexpr int kToolBarId = 1201;
    static constexpr int kListId = 1202;

    CPagePane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent);
    ~CPagePane() override;

    // All three together (null together).
    void SetFrame(IPagePaneFrame* frame, IPagePaneWindows* windows, IPagePaneSettings* settings);
    void SetDialogs(IPagePaneDialogs* dialogs) { m_dialogs = dialogs; }
    // Waits for a running request thread before the service changes.
    void SetSync(IPagePaneSync* sync);

    bool SetupToolBar() override;
    bool CreateThumbnailWnd() override;
    CQVXPageThumbnailWnd* GetPageList() const;

    // Calls of the frame.
    int SetPages(CProject* project);
    void SetPageThumbnail(int page);
    void SelectPage(int page);
    void SetPageNotLoaded(int page, bool notLoaded);
    bool IsPageNotLoaded(int page) const;
    void UpdateSyncButtons();
    bool ReorderPages(const std::vector<int>& order, bool testOnly);

    // The update rule of a command for the current selection.
    bool IsCommandEnabled(UINT command) const;
    // The page menu's popup (0 the list's, 1 the toolbar's) with texts and
    // enable states; notLoaded disables every item. Owned by the pane.
    CQVXMenu* BuildPageMenu(int popup, bool notLoaded);

    void OnCommand(UINT command) override;
    // A double click or Enter on the list opens the selected pages.
    void OnThumbActivate(int kind) override;
    void OnOpenPages();
    void OnClosePages();
    void OnCopyPage();
    void OnPastePage();
    void OnCopyGuideLines();
    void OnPasteGuideLines();
    void OnClearPages();
    // Output and replace (CPagePaneOutput.cpp).
    void ExportPagesAsJpeg(bool highQuality);
    void OnOutputPageData();
    void OnOutputBox();
    void OnReplaceByJpeg();
    void OnReplaceByPageData();
    // The online proof service (CPagePaneSync.cpp): the service's requests
    // run on a thread of their own, the command goes on from their result
    // on the GUI thread; one such run at a time.
    void OnSyncBook();
    void OnSyncPages();
    void OnOpenWebPage();
    bool IsSyncRunning() const { return m_syncThread.joinable(); }

    // Whether the page has anything the clear command removes.
    static bool PageHasSomethingToClear(const CProject& project, int page);
    // The white base's default guide origin (thousandths of a millimetre).
    static void DefaultGuideOrigin(const CProject& project, int page, int* x, int* y);
    // The book is pending synchronisation; flags of pages whose white base
    // is not sync-enabled are cleared first.
    static bool IsBookPending(CProject& project);
    static bool IsPageSyncEnabled(const CProject& project, int page);

    const TQVXGuideLineSet& GetGuideClipboard() const { return m_guideClipboard; }

private:
    std::vector<int> SelectedPages() const;
    void ShowContextMenu(int item, QPoint global);
    void ShowButton(UINT command, bool show);
    void AfterPageChanged(int page);
    // Message kMsgPictureMissingJpeg or kMsgPictureMissing with the first
    // missing picture of the pages; true when one is missing.
    bool ReportMissingPicture(const std::vector<int>& pages, int message);
    // Sync helpers (CPagePaneSync.cpp).
    bool CheckSignIn(UINT command);
    void PostCommand(UINT command);
    void StartSyncRequests(UINT command, CProject* project, std::function<bool(IBookQueueClient&)> requests,
                           std::function<void(TPagePaneSyncRun&)> then);
    void OnSyncRequestsDone(const std::shared_ptr<TPagePaneSyncRun>& run);
    void ReportSyncFailure(const IBookQueueFailure* client);
    void EndSync(TPagePaneSyncRun& run);
    // Each ends the run and returns false unless its answers arrived; the
    // second also unless the service knows the book queue (message otherwise).
    bool SyncAnswered(TPagePaneSyncRun& run);
    bool SyncQueueKnown(TPagePaneSyncRun& run, int unknownMessage);
    void JoinSyncThread();

    IPagePaneFrame* m_frame = nullptr;        // not owned
    IPagePaneWindows* m_windows = nullptr;    // not owned
    IPagePaneSettings* m_settings = nullptr;  // not owned
    IPagePaneDialogs* m_dialogs = nullptr;    // not owned
    IPagePaneSync* m_sync = nullptr;          // not owned
    std::thread m_syncThread;
    CQVXMenu* m_menu = nullptr; // a child
    // Guide lines copied from a page, in pixels of that page.
    TQVXGuideLineSet m_guideClipboard;
};
