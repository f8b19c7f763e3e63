#pragma once
// CQVXAutoFrame: the automatic layout's top-level window. It owns the layout
// engine with the working book of one run, shows the window base (photo
// pool, information pane, page window) over the page bar, and answers the
// engine (IAutoLayoutHost) and the pool view (IAutoPoolOwner) by forwarding
// to them, and the page strip (IAutoStripOwner). The main frame opens it through its automatic-layout window
// interface, waits while it is open, and takes its book on OK; what the
// window asks of the main frame goes through IAutoLayoutMainFrame.
//
// Run (CQVXAutoFrame_Run.cpp): the three start modes, the copies of the
// main book's objects and backgrounds, another layout set, the options.
// Menu (CQVXAutoFrame_Menu.cpp): menu 770 and its commands.

#include "autolayout/AutoLayoutHost.h"
#include "autolayout/IAutoLayoutBoxHost.h"
#include "autolayout/IAutoPoolOwner.h"
#include "autolayout/IAutoStripOwner.h"
#include "autolayout/TAutoLayoutRoles.h"
#include "platform/AppMessage.h"

#include "autolayout/IAutoPoolFileChooser.h"
#include "autolayout/IAutoThumbSliderStore.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CAutoPageWndDlgBar;
class CProject;
class IProofBookFrame;
class CQVXAutoLayoutEngine;
class CQVXAutoPageScrollWnd;
class CQVXAutoWindowBase;
class CQVXProgressDlg;
class IAutoLayoutMainFrame;
class IAutoLayoutStore;
class QAction;
class QMenu;

class CQVXAutoFrame : public QMainWindow,
                      public IAutoLayoutHost,
                      public IAutoPoolOwner,
                      public IAutoPoolSources,
                      public IAutoStripOwner,
                      public IAutoLayoutBoxHost,
                      public CAppMessageHandler {
public:
    static constexpr int kMinWidth = 840;
    static constexpr int kMinHeight = 630;

    // The roles outlive the window.
    CQVXAutoFrame(IAutoLayoutMainFrame& mainFrame, IAutoLayoutStore& store, const TAutoLayoutRoles& roles,
                  QWidget* parent = nullptr);
    ~CQVXAutoFrame() override;

    // The photos handed over before the run: image and original paths, the
    // rotation of each, and the photos per organizer page.
    void SetHandOver(const QStringList& imagePaths, const QStringList& originalPaths,
                     const std::vector<unsigned>& angles, const std::vector<int>& photosPerPage);
    void SetNewProjectMode(int mode) { m_newProjectMode = mode; }
    // The active book as the properties dialog reads it (not owned; it
    // outlives the window); null shows the dialog's fields empty.
    void SetActiveBookView(IProofBookFrame* view) { m_activeBookView = view; }
    // The window's own first steps: stored rectangle, menu, page bar, window
    // base, last folder. Called once after construction.
    void Initialize(const QRect& creatorRect);

    // ----- Run (CQVXAutoFrame_Run.cpp) ----------------------------------------
    // Command ID_QVX_AUTO_LAYOUT.
    void RunAutoLayout();
    void CopyPageObjects(const CProject& source);
    void CopyPageBackgrounds(const CProject& source);
    // The book's own objects on top of the laid-out pages of the same kind:
    // its texts (not captions), illustrations, shapes and lines, and its
    // mounts; not its photo boxes, whose photos were the pool, nor what its
    // pages' templates fixed, which the new pages have of their own.
    void CarryOwnObjects(const CProject& source);
    void CreatePageStrip();
    void ApplyLayoutSet(const QString& name);
    void EditOptions();
    // Photos left the pool: plan (pages not given), fill, mark, describe.
    void RearrangeAfterRemoval();

    // ----- Leaving and the result ---------------------------------------------
    // Asks what leaving needs (the result, the modified set); true to leave.
    bool ConfirmClose();
    // The page bar's OK: the questions, then the result posted once.
    void OnOK();
    // The page bar's Cancel.
    void OnCancel();
    void SaveLayoutSet();
    // The working book handed to the caller (the window keeps a pointer
    // for its close steps); null when there is none or it was taken.
    std::unique_ptr<CProject> TakeBook();
    // The book still owned by the window.
    CProject* GetOwnedBook() const;
    // The page-count values offered and the chosen index.
    QStringList GetPageCountChoices(int* chosen) const;
    bool IsResultTaken() const { return m_resultTaken != 0; }
    bool IsLeavingConfirmed() const { return m_leavingConfirmed != 0; }
    // The pool's progress window is open: commands and closing wait.
    bool IsPoolBusy() const;
    // Closes later, as a posted close would.
    void PostClose();

    // ----- Menu (CQVXAutoFrame_Menu.cpp) ------------------------------------
    // A command of menu 770 or the page bar's relayed buttons.
    void OnMenuCommand(int id);
    // The recent entries at position 12 of the File menu.
    void RebuildRecentEntries();
    QMenu* GetFileMenu() const { return m_fileMenu; }
    QAction* FindAction(int id) const;
    void UpdateCommands();

    CQVXAutoLayoutEngine& Engine() { return *m_engine; }
    CQVXAutoWindowBase* GetWindowBase() const { return m_base; }
    CAutoPageWndDlgBar* GetPageBar() const { return m_bar; }
    IAutoLayoutMainFrame& MainFrame() { return m_main; }
    QString GetLastFolder() const { return m_lastFolder; }

    // IAutoLayoutHost
    QStringList GetPoolImagePaths() const override;
    void RefreshPageCells() override;
    void ShowLayoutSetName(const QString& name) override;
    void UpdateBookDescription() override;
    bool PromptLayoutSetName(QString* name) override;
    bool IsAutoAdjustOn() const override;
    std::vector<SAutoPoolPhoto> SnapshotPoolPhotos(const QStringList& imagePaths) const override;
    std::vector<SAutoPoolPhoto> SnapshotAllPoolPhotos() const override;
    bool ReorderPoolSources(int start, const QString& firstSource, const QStringList& sources) override;
    bool MovePoolFiles(const QString& targetPath, const QStringList& imagePaths, bool after) override;
    void MarkUnplacedPhotos(int placedCount) override;
    void RefreshPageCell(int page) override;
    void StopPageRendering() override;
    void StartPageRendering() override;
    void PostAutoLayoutRefresh() override;
    bool ShowProgress(int captionTextId, int messageTextId) override;
    void SetProgressPos(int pos) override;
    void CloseProgress() override;

    // IAutoPoolOwner
    void RunPoolStep(int step) override;
    void ReloadShownImage() override;
    void ShowPoolImage(const QString& path) override;
    void LinkPoolSelectionToPages(const QStringList& paths) override;
    QString GetInfoPanePath() const override;
    void ReloadImageIfShown(const QString& path) override;
    void ClearInfoPane() override;

    // IAutoPoolSources
    int GetOpeningMode() const override;
    const TQVXSelvaroPhotoList* GetSelvaroList() const override;
    CKD_ThumbnailDataManager* GetOrganizerPhotoList(bool create) override;

    // IAutoStripOwner (GetOpeningMode above serves it too)
    CProject* GetStripBook() const override;
    void RequestShufflePage(int bookPage, int arrangement) override;
    bool MovePageWithPhotos(int fromBookPage, int toBookPage) override;
    void ApplyLayoutToPage(int bookPage, const CQVXLayoutBox& layout, int number) override;
    CQVXAutoWnd* GetPoolView() const override;
    QString GetLayoutBoxFolder() const override { return m_boxFolder; }
    IAutoLayoutBoxHost* GetLayoutBoxHost() override { return this; }

    // IAutoLayoutBoxHost (CQVXAutoFrame_BoxChoice.cpp)
    CProject* GetBoxChoiceBook() const override;
    bool ApplyLayoutToArea(int page, const CQVXLayoutBox& layout, int area) override;
    void RemoveBoxesInRect(int page, const CKD_RectW& rect) override;
    int CountPhotoBoxes(int page) const override;
    bool IsProgressOpen() const override;
    void RememberBoxFolder(const QString& folder) override;
    void RestorePageAfterCancel(int page) override;
    int GetMaxBoxCount() const override;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Seams for the modal steps: the new-project dialog (null when
    // cancelled) and the book's properties.
    virtual std::unique_ptr<CProject> RunNewProjectDialog();
    virtual void ShowPropertiesDialog(const QString& pageCountText);

private:
    void BuildMenu();
    void LayoutChildren();
    // The page strip once it was created for the working book; else null.
    CQVXAutoPageScrollWnd* Strip() const;
    void RunFilesMode(const CProject& mainBook);
    bool RunNewProjectMode();
    bool RunBookMode(const CProject& mainBook, bool fromOrganizer);
    void RunCommonEnd();
    // Page `page`'s mount of the source book onto the working book's page.
    void CopyPageBoard(const CProject& source, int page);
    // The questions of OK beyond the photos and places; false to stay.
    bool ConfirmPageCount();
    bool ConfirmReplaceBook();
    // Opened on the open book (Tools > Automatic layout): its result takes
    // the book's place.
    bool IsOnOpenBook() const;
    // A new working book of the product in the data root; false (and a close
    // posted) when it cannot be made.
    bool CreateWorkingBook(const CProject& product, const QString& pageCount);
    // Pages with a page-data file take it; with the progress window from 100
    // over 800.
    void LoadPageDataPages(bool withProgress);
    // The chosen page count: the option whose value is `value` (ignoring
    // case); false when none is.
    bool ChoosePageCountValue(const QString& value);
    void ChooseLastPageCount();
    int OpeningFlags() const;

    IProofBookFrame* m_activeBookView = nullptr; // not owned
    IAutoLayoutMainFrame& m_main;
    IAutoLayoutStore& m_store;
    const TAutoLayoutRoles m_roles;
    std::unique_ptr<CQVXAutoLayoutEngine> m_engine;
    CQVXAutoWindowBase* m_base = nullptr;
    CAutoPageWndDlgBar* m_bar = nullptr;
    QMenu* m_fileMenu = nullptr;
    std::unique_ptr<CQVXProgressDlg> m_progress;
    std::unique_ptr<IAutoPoolFileChooser> m_poolChooser;
    std::unique_ptr<IAutoThumbSliderStore> m_sliderStore;

    QString m_lastFolder;
    QString m_boxFolder; // the layout choice's folder; empty for the program's
    QStringList m_imagePaths;
    QStringList m_originalPaths;
    std::vector<unsigned> m_angles;
    std::vector<int> m_photosPerPage;
    int m_resultTaken = 0;
    int m_resultPosted = 0;
    int m_runOnce = 0;
    int m_leavingConfirmed = 0;
    int m_newProjectMode = 1;
    // For a new book: the page count the window showed before any photo.
    QString m_startPageCount;
    int m_closed = 0;
};
