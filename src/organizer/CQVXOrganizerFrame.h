#pragma once
// CQVXOrganizerFrame: the organizer's top-level window. It works on the main
// frame's open book (not owned), hosts the window base with the organizer's
// panes above the page bar, forwards the project commands of its menu to the
// main frame, decides on close whether the organizer's changes stay, and
// runs the organizer's page operations (fill, layout, area, shuffle, move,
// captions) and the Selvaro page match. What it asks of the main frame goes
// through IOrgMainFrame, the recent books of its file menu through
// IOrgRecentBooks; its stored rectangle through IOrgFrameStore.
//
// Pages (CQVXOrganizerFrame_Pages.cpp): the page operations.
// Menu (CQVXOrganizerFrame_Menu.cpp): menu 358 and its commands.
// Panes (CQVXOrganizerFrame_Panes.cpp): the panes the window base holds.

#include "organizer/TOrgFrameRoles.h"
#include "autolayout/TQVXCaptionOption.h"
#include "model/EffectPresetRecords.h"
#include "organizer/CQVXOrganizerPageWnd.h"
#include "organizer/OrgPageBarHost.h"
#include "organizer/OrgPageBarRequests.h"
#include "organizer/OrganizerWindows.h"
#include "platform/AppMessage.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>

class CKD_ThumbnailDataManager;
class COrgPageWndDlgBar;
class CProject;
class IProofBookFrame;
class CQVXLayerManager;
class CQVXOrgAutoPageScrollWnd;
class CQVXOrgAutoPageWnd;
class CQVXOrgOptionDlg;
class CQVXOrganizerWnd;
class CQVXProgressDlg;
class CQVXOrgWindowBase;
class IOrgFrameStore;
class IOrgMainFrame;
class IOrgRecentBooks;
class QAction;
class QMenu;
struct TOrgWindowPanes;

constexpr UINT WM_QVX_ORGREDRAWPAGES = WM_APP + 0x4C;
// To the frame only (posted from its creation); the window base's message of
// the same number is its own.
constexpr UINT WM_QVX_ORGANIZERINIT = WM_APP + 0x5D;
constexpr UINT WM_QVX_SELVAROMATCH = WM_APP + 0x84;

class CQVXOrganizerFrame : public QMainWindow,
                           public IOrgFrame,
                           public IOrgPageOperations,
                           public IOrgPageWindowHost,
                           public IOrgPageBarHost,
                           public IOrgPageBarRequests,
                           public CAppMessageHandler {
public:
    static constexpr int kMinWidth = 840;
    static constexpr int kMinHeight = 630;
    static constexpr int kPageBarHeight = 40;

    // The roles outlive the window.
    CQVXOrganizerFrame(IOrgMainFrame& mainFrame, IOrgRecentBooks& recentBooks, IOrgFrameStore& store,
                       const TOrgFrameRoles& roles, QWidget* parent = nullptr);
    ~CQVXOrganizerFrame() override;

    // Set before Initialize: the book (not owned), the start flag and the
    // template flag.
    void SetCreationProject(CProject* project) { m_creationProject = project; }
    // The active book as the properties dialog reads it (not owned; it
    // outlives the window); null shows the dialog's fields empty.
    void SetActiveBookView(IProofBookFrame* view) { m_activeBookView = view; }
    void SetStarted(int started) { m_started = started; }
    void SetTemplateMode(int templateMode) { m_templateMode = templateMode; }
    // The window's first steps: stored rectangle, menu, page bar, window base
    // with its panes, WM_QVX_ORGANIZERINIT posted.
    void Initialize(const QRect& creatorRect);
    // WM_QVX_ORGANIZERINIT.
    void OnOrganizerInit();

    // The close decision (the stored rectangle written first); true when the
    // window may close.
    bool ConfirmClose();

    // ----- Flags the main frame and the panes share -----------------------------
    int GetStarted() const { return m_started; }
    int GetOrganizerModified() const { return m_organizerModified; }
    void SetOrganizerModified(int modified) { m_organizerModified = modified; }
    int GetAskOnClose() const { return m_askOnClose; }
    void SetAskOnClose(int ask) { m_askOnClose = ask; }
    void SetPageBarCheck(int check) { m_pageBarCheck = check; }
    // The pages were handed over for good.
    int GetPagesHandedOver() const { return m_pagesHandedOver; }
    void SetPagesHandedOver(int handed) { m_pagesHandedOver = handed; }
    int GetConverting() const { return m_converting; }
    void SetConverting(int converting) { m_converting = converting; }
    CProject* GetCurrentProject() const { return m_currentProject; }
    void SetCurrentProject(CProject* project) { m_currentProject = project; }
    TQVXCaptionOption captionOption;
    KeyLineData keyLine;
    int keyLineOn = 0;

    // ----- Menu (CQVXOrganizerFrame_Menu.cpp) -------------------------------------
    void OnMenuCommand(int id);
    void UpdateCommands();
    QAction* FindAction(int id) const;
    QMenu* GetFileMenu() const { return m_fileMenu; }
    void RebuildRecentEntries();

    // ----- Pages (CQVXOrganizerFrame_Pages.cpp) -----------------------------------
    // WM_QVX_AUTOLAYOUTSHUFFLEPAGE: 1 when nothing was done.
    LRESULT OnShufflePage(int page, int arrangement);
    // The generator of one shuffle; seeded anew each time unless a test set it.
    void SetShuffleRandom(std::function<std::mt19937()> make) { m_makeRandom = std::move(make); }
    bool PlaceCaptions(const TQVXCaptionOption& option);
    bool ApplyKeyLineToPage(CQVXLayerManager* page) const;
    // The page bar's options button.
    void EditOptions();
    // WM_QVX_SELVAROMATCH.
    void OnSelvaroMatch();

    // The photo area's list copied; false without one.
    bool CopyPhotoList(CKD_ThumbnailDataManager& list) const;
    // Before a save: the photo list and chosen layouts to the book and, when
    // every photo is found, the cells' photos; the pages keep their objects.
    void StoreForSave();

    CQVXOrgWindowBase* GetWindowBase() const { return m_base; }
    CQVXOrganizerPageWnd* GetPageWindow() const { return m_pageWindow; }
    CQVXOrgAutoPageWnd* GetAutoPageWindow() const { return m_autoPageWindow; }
    QWidget* GetPageBar() const { return m_pageBar; }

    // IOrgFrame
    QString GetLastPhotoFolder() const override { return m_lastFolder; }
    void SetLastPhotoFolder(const QString& folder) override { m_lastFolder = folder; }
    bool IsAutoMode() const override { return m_started != 0; }
    void SetModified() override { m_organizerModified = 1; }
    bool MovePage(int from, int to) override;
    const CProject* GetOrgProject() const override { return m_currentProject; }
    QString GetSystemSettingsPath() const override;

    // IOrgPageOperations
    bool FillPage(int page) override;
    bool PlaceLayoutOnPage(int page, CQVXLayoutBox* layout, int area) override;
    void ClearPageArea(int page, const double rect[4]) override;
    void RenumberCaptions() override;
    bool IsTemplateMode() const override { return m_templateMode != 0; }

    // IOrgPageWindowHost
    CProject* GetCreationProject() const override { return m_creationProject; }
    bool IsStarted() const override { return m_started != 0; }
    bool IsPageBarChecked() const override { return m_pageBarCheck != 0; }
    void RefreshMainPageThumbs() override;
    void PostClose() override;
    void StartAutoLayoutFromOrganizer() override;

    // IOrgPageBarHost (IsAutoMode as IOrgFrame's). The organizer opened for a
    // template is the one opened with a project file: it converts nothing.
    bool IsOpenedWithProject() const override { return m_templateMode != 0; }
    TQVXCaptionOption GetCaptionOption() const override { return captionOption; }
    IOrgMainFrame& GetMainFrame() const override { return m_main; }
    CQVXOrgWindowBase* GetOrgWindowBase() const override { return m_base; }

    // IOrgPageBarRequests
    void SetAutoLayoutSwitch(int value) override { m_pageBarCheck = value; }
    void SetConfirmOnClose(int value) override { m_askOnClose = value; }
    void SetPagesApplied() override;
    void SetBookConverting() override { m_converting = 1; }
    void OnOrganizerOptions() override { EditOptions(); }

    // The automatic caption size in points for the options dialog, measured
    // on the book's first page with a state.
    int CalcAutoCaptionSize(const QString& face, const QString& text, int heightMillimetres) const;
    // The options' progress window; nothing while none is shown.
    void SetProgressPos(int position);
    // The chosen options applied to every page: background, key line and
    // captions, then the automatic-layout strip refreshed.
    void ApplyOptions(COLORREF background, bool lineOn, const KeyLineData& line, const TQVXCaptionOption& caption);
    CQVXOrganizerWnd* GetPhotoArea() const { return m_photoArea; }
    CQVXOrgAutoPageScrollWnd* GetAutoStripWindow() const { return m_autoStrip; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Runs the options dialog (a seam for tests): IDOK or IDCANCEL.
    virtual int RunOptionsDialog(CQVXOrgOptionDlg& dialog);
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The book's properties dialog (a seam for tests).
    virtual void ShowPropertiesDialog();

private:
    void BuildMenu();
    void LayoutChildren();
    // CQVXOrganizerFrame_Panes.cpp: the panes the window base holds and the
    // page bar; the options dialog.
    void CreatePanes(TOrgWindowPanes& panes);
    QWidget* CreatePageBar();
    void OpenOptionsDialog();
    // Start step: the automatic-layout strip's cells for the book.
    void BuildAutoStrip();
    // The page's current state to read; null without one.
    CQVXLayerManager* PageState(int page) const;
    // The page's current state to change in place: the first change of a
    // page while the organizer is open starts a step of the page's history
    // of its own, so that the page window's Undo takes the organizer's
    // placing back at once. Null without one.
    CQVXLayerManager* PageStateForChange(int page);
    // Whether the organizer may lay the page out anew, asked once a page:
    // a page that holds what the user made (HoldsOrgOwnWork) asks first
    // (message kMsgQuestionReplacePage, over this window); No keeps the page as it is while
    // the organizer is open, its cell's photos marked as not placed.
    bool MayReplacePage(int page);
    void RefreshAutoPage(int page);

    IProofBookFrame* m_activeBookView = nullptr; // not owned
    IOrgMainFrame& m_main;
    const TOrgFrameRoles m_roles;
    IOrgRecentBooks& m_recentBooks;
    IOrgFrameStore& m_store;
    CQVXOrgWindowBase* m_base = nullptr;          // Qt child
    CQVXOrganizerPageWnd* m_pageWindow = nullptr; // a pane of the window base
    CQVXOrgAutoPageWnd* m_autoPageWindow = nullptr;
    QWidget* m_pageBar = nullptr;
    QWidget* m_infoPane = nullptr;         // a pane of the window base
    QWidget* m_photoAreaWindow = nullptr;  // a pane of the window base
    CQVXOrganizerWnd* m_photoArea = nullptr;        // the same window
    CQVXOrgAutoPageScrollWnd* m_autoStrip = nullptr; // in the automatic-layout pane
    std::unique_ptr<CQVXProgressDlg> m_progress;
    QMenu* m_fileMenu = nullptr;
    std::function<std::mt19937()> m_makeRandom;

    CProject* m_creationProject = nullptr; // not owned
    CProject* m_currentProject = nullptr;  // not owned
    QString m_lastFolder;
    int m_organizerModified = 0;
    int m_started = 0;
    int m_pageBarCheck = 1;
    int m_templateMode = 0;
    int m_askOnClose = 1;
    int m_pagesHandedOver = 0;
    int m_converting = 0;
    // The shuffle's state between its two enumerations.
    int m_arrangeTarget = -1;
    int m_arrangeCounter = -1;
    int m_arrangeMaximum = -1;
    int m_arrangeStop = 0;
    bool m_closing = false;
    // The pages whose history got the organizer's step (PageStateForChange).
    std::set<int> m_steppedPages;
    // The answer of MayReplacePage by page: true lay out, false keep.
    std::map<int, bool> m_replaceAnswers;
};
