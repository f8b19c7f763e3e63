#pragma once
// The organizer's photo area: the master list of photos gathered for the
// book, shown in the list, keyword, folder and enlarged views (the prompt
// while it is empty), from which photos are dragged onto the organizer's pages. It adds
// photos (merging those a Selvaro photo list names in several folders),
// removes them by path (duplicates included), turns them, makes them anew
// after a keyword write, loads their pictures on one worker thread and
// watches their folders outside the Cache folder. Every change of the list
// marks the organizer modified. At close, when the frame handed the pages
// over, the book's organizer photo list becomes a copy of the master list.
//
// Threads: a folder is taken in on a worker that reads the photos' facts
// and hands what it made over in batches (the next batch is whatever was
// made while the list showed the last one); it touches neither the list nor
// a widget. The loader reads paths and writes an item's picture and load
// state under the master-list lock; it posts what it loaded (the item's id
// and the run) and touches no widget. A stopped run's reports are dropped.
// Paths compare without case.
//
// Owns the records (shared with the views and the loader), the views and the
// watchers; the frame, the book and the Selvaro list are not owned.

#include "organizer/IOrgPhotoPool.h"
#include "organizer/IOrgPhotoViews.h"
#include "organizer/IOrgSelectionCommands.h"
#include "organizer/OrganizerWindows.h"

#include <QWidget>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CKD_DibBuffer;
class CKD_DirectoryWatcher;
class COrgThumbDlgBarBottom;
class COrgThumbDlgBarTop;
class CQVXOrgNoSelectDlg;
class CQVXOrgThumbBaseDlg;
class IModelColourProfiles;
class IOrgServices;
class IPaneHost;
class TQVXSelvaroPhotoList;

class CQVXOrganizerWnd : public QWidget,
                         public IOrgPhotoList,
                         public IOrgPhotoViews,
                         public IOrgSelectionCommands,
                         public IOrgPhotoPool,
                         public IOrgPhotoAreaCommands,
                         public IOrgViewReturn,
                         public CAppMessageHandler {
public:
    static constexpr UINT kImageLoadedMessage = WM_APP + 0x1F4;
    static constexpr UINT kFolderChangedMessage = WM_APP + 0x1F5;
    static constexpr UINT kTakenInMessage = WM_APP + 0x1F6;
    // Reads one photo's picture on the loader thread; null when it cannot.
    using TLoadFunction = std::function<std::unique_ptr<CKD_DibBuffer>(const QString& path)>;

    // The services go to the bars and the views (not owned; may be null).
    CQVXOrganizerWnd(IOrgFrame* frame, IOrgServices* services, QWidget* parent = nullptr);
    ~CQVXOrganizerWnd() override;

    // The Selvaro photo list while it is in use; null otherwise.
    void SetSelvaroList(const TQVXSelvaroPhotoList* list) { m_selvaro = list; }
    // The book whose organizer photo list is read at start and written at
    // close (the book open in the main frame).
    void SetProject(CProject* project) { m_project = project; }
    void SetPagesHandedOver(bool handedOver) { m_pagesHandedOver = handedOver; }
    void SetLoadFunction(TLoadFunction load) { m_load = std::move(load); }
    // Off: added photos wait without a loader run (tests).
    void SetAutoLoad(bool on) { m_autoLoad = on; }

    // The book's organizer photo list becomes the master list.
    void InitialUpdate();
    // The loader stopped, photos whose load failed or whose file is gone
    // dropped, the master list handed to the book when the pages were.
    void CloseView();

    // True when at least one photo was appended.
    bool AddFilesToPool(const QStringList& paths);
    // The files join the list in their order beside the GUI, batch by
    // batch; files that are no usable image are left out. With a Selvaro
    // list in use they are added at once (their places match its entries).
    void TakeInFiles(const QStringList& paths);
    // The files still being taken in join the list now.
    void FinishTakeIn();
    bool IsTakingIn() const { return m_takeInThread.joinable(); }
    void RemoveFromPool(const QStringList& paths);
    void OnRemovePoolImages(const QStringList& paths);
    // Re-makes the photos of the paths after their files changed (a keyword
    // write): they leave their places and come back at the end of the list,
    // with the Selvaro folders they were listed in and no turn of their own;
    // false without a pool or when none was made.
    bool ReloadFiles(const QStringList& paths);
    QStringList GetWatchedFolders() const;
    void StartImageLoader();
    void StopImageLoader();
    bool IsLoaderRunning() const { return m_loader.joinable(); }
    void RefreshViews();
    // The folder's photos whose files changed are read again (keeping their
    // turn), those whose files are gone leave the list.
    void SyncFolder(const QString& folder);
    // The preview, the information pane and the enlarged photo follow files
    // that changed or went away.
    void NotifyFilesChanged(const QStringList& changed, const QStringList& removed);
    CQVXOrgThumbBaseDlg* GetViewDialog(int view) const;
    COrgThumbDlgBarTop* GetTopBar() const { return m_top; }
    COrgThumbDlgBarBottom* GetBottomBar() const { return m_bottom; }
    // The count text: the shown view's photos and chosen photos.
    void UpdateCountText();

    // IOrgPhotoList
    const TOrgPhotoList& GetMasterList() const override { return m_pool; }
    void LockFrameData() override;
    void UnlockFrameData() override;
    bool IsFrameDataLocked() const override { return m_lockDepth > 0; }
    int GetSortKey() const override { return m_sortKey; }
    bool IsSortAscending() const override { return m_sortAscending; }

    // IOrgPhotoViews
    int GetCurrentView() const override { return m_currentView; }
    void SwitchView(int view) override;
    QStringList GetViewSelection() const override;

    // IOrgSelectionCommands
    void RotateSelection(double degrees) override;
    void RefreshSelection() override;
    // After the open-with notice, a program picked by the user joins the
    // remembered programs; nothing is started.
    void ChooseOpenWithProgram() override;
    // Who is told before a photo goes to another program and keeps the
    // programs picked; null: nobody. Not owned.
    void SetPaneHost(IPaneHost* host) { m_paneHost = host; }
    // The profiles the enlarged view shows its photo with (not owned; null:
    // it shows none).
    void SetColourProfiles(const IModelColourProfiles* profiles);

    // IOrgPhotoPool
    void AddImageFiles(const QStringList& paths) override { AddFilesToPool(paths); }
    // The top bar's folder command.
    void BrowseFolder() override;
    void MarkUsedImages(const QStringList& paths) override;

    // IOrgPhotoAreaCommands
    void AddFolder(const QString& folder, bool includeSubfolders) override;
    void SortViews(int entry, bool ascending) override;
    void SetShowThumbInfo(bool show) override;
    void ApplySearch(const QString& filter) override;
    int GetSearchMode() const override { return m_searchMode; }
    void SetSearchMode(int mode) override { m_searchMode = mode; }
    void SetViewGridSize(int size) override;
    int GetViewItemCount() const override;

    // IOrgViewReturn
    void ReturnToPreviousView() override { SwitchView(m_previousView); }
    int GetPreviousView() const { return m_previousView; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The program file the user picks; empty when none.
    virtual QString ChooseProgram();

private:
    struct TLoadRun;
    struct TTakeInRun;
    static std::shared_ptr<CQVXOrgThumbnailData> MakeItem(const QString& path, int* retries);
    // The views, the count, the watch and the loader follow photos appended to the list.
    void ShowAppendedPhotos();
    void OnTakenIn(WPARAM run);
    // Ends the worker; what it made and, when kept, what it had still to
    // read join the list.
    void EndTakeIn(bool keepWaiting);
    static void TakeInProc(std::shared_ptr<TTakeInRun> run);
    void WatchFolders();
    void SetModified();
    void OnImageLoaded(WPARAM run, LPARAM id);
    void OnOrgSelectionChanged();
    // The view's grid shows the photo of the path (the first rows without one).
    void ScrollToPath(int view, const QString& path);
    // The frame's select-all command: the shown view selects all its photos.
    void SelectAllInView();
    static void LoaderProc(std::shared_ptr<TLoadRun> run);

    IOrgFrame* m_frame; // not owned
    IPaneHost* m_paneHost = nullptr; // not owned
    CProject* m_project = nullptr; // not owned
    const TQVXSelvaroPhotoList* m_selvaro = nullptr; // not owned
    bool m_pagesHandedOver = false;
    TOrgPhotoList m_pool;
    mutable std::recursive_mutex m_lock;
    int m_lockDepth = 0; // LockFrameData calls held (GUI thread)
    int m_sortKey = 0;
    bool m_sortAscending = true;
    int m_searchMode = 0;
    int m_currentView = -1;
    int m_previousView = -1;
    bool m_showThumbInfo = true;

    COrgThumbDlgBarTop* m_top = nullptr;              // Qt children
    COrgThumbDlgBarBottom* m_bottom = nullptr;
    CQVXOrgNoSelectDlg* m_prompt = nullptr;
    std::array<CQVXOrgThumbBaseDlg*, 4> m_views{};    // list, keyword, folder, enlarged

    TLoadFunction m_load;
    bool m_autoLoad = true;
    std::thread m_loader;
    std::shared_ptr<TLoadRun> m_run;
    std::uint64_t m_generation = 0;
    std::vector<std::unique_ptr<CKD_DirectoryWatcher>> m_watchers;
    std::thread m_takeInThread;
    std::shared_ptr<TTakeInRun> m_takeIn;
    std::uint64_t m_takeInGeneration = 0;
};
