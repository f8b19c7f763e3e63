#pragma once
// The editor's one top-level window: the page windows in an MDI area, the
// side panes and the tool bars around it. What it reads of the program goes
// through the role interfaces it is given.
#include "editor/IQVXDocumentFrame.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXViewFrame.h"
#include "frame/EditCommandRules.h"
#include "frame/FolderTabs.h"
#include "frame/PaneLayout.h"
#include "panes/IFolderPaneFrame.h"
#include "panes/IPaneHost.h"
#include "platform/AppMessage.h"
#include "ui/IThumbnailListHost.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <array>

class CDialogEditText;
class CDocumentWnd;
class CFrameBookHost;
class CPageWindowSet;
class CProject;
class CProjectSession;
class IFrameAppServices;
class IFrameBookDialogs;
class IFrameBookHistory;
class CQVXProgressDlg;
class IFrameProjectDialogs;
class IFrameProjectSave;
class IFrameQuestions;
class QCloseEvent;
class CMenuExtention;
class CQVX_LayerObject_Text;
class IFrameEditSettings;
class IQVXEffectPanelHost;
class CFramePlacingHosts;
struct TQVXGuideLineSet;
class CFolderPane;
class CFramePane;
class CDockablePaneWithThumb;
class CRegistry;
class IFrameFolders;
class IFrameOptions;
class QAction;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class CQVXSplashTranslucent;

class CMainFrame : public QMainWindow,
                   public CAppMessageHandler,
                   public IQVXViewFrame,
                   public IQVXPageViewSettings,
                   public IQVXDocumentFrame,
                   public IThumbnailListHost,
                   public IPaneHost,
                   public IFolderPaneFrame {
public:
    CMainFrame(IFrameOptions& options, IFrameFolders& folders, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds menus, tool bars and panes and docks them; false when one of
    // them cannot be made.
    bool Create();

    // Docking state: Qt's own record under "Workspace" and an "IsVisible"
    // value per pane under "Workspace\BasePane-<id>".
    void SaveDockingState(CRegistry& registry) const;
    bool LoadDockingState(const CRegistry& registry);
    void ApplySavedPaneVisibility(const CRegistry& registry);
    // Folders of the folder panes the saved state shows, in pane order.
    static QStringList ListVisibleFolderPanePaths(const CRegistry& registry, const QStringList& folders);

    bool ShowFolderPanes();
    void ShowFirstFolderTab();
    void OnNewFolderTab();
    QStringList GetFolderTabPaths() const;
    void LockPalettePositions(bool lock);
    bool IsAnyPaneBusy() const;

    // The floating text editor while a text object is edited (set and
    // cleared by the page view).
    void SetTextEditor(CDialogEditText* editor);
    CDialogEditText* GetTextEditor() const { return m_textEditorGuard ? m_textEditor : nullptr; }
    // A press at a screen point while the editor runs: outside, a left press
    // commits the composition and the text; inside, a right press opens the
    // editor's menu. True when the press was taken.
    bool OnTextEditorPress(const QPoint& globalPos, bool left);

    // The splash shown while the window is built: it ends itself after four
    // seconds and tells the frame (WM_QVX_CLOSESPLASH), which deletes it.
    void ShowSplash();
    void OnCloseSplash();
    CQVXSplashTranslucent* GetSplash() const { return m_splash.get(); }
    // A command the application itself answers (the About box).
    void SetCommandHandler(int command, std::function<void()> handler);

    QMdiArea* MdiArea() const { return m_mdiArea; }
    QAction* Action(int command) const { return m_actions.value(command); }
    QToolBar* ToolBar() const { return m_toolBar; }
    QToolBar* AlignToolBar() const { return m_alignToolBar; }
    QToolBar* PropertyToolBar() const { return m_propertyToolBar; }
    QList<CDockablePaneWithThumb*> Panes() const;
    const CFolderTabList& FolderTabList() const { return m_folderTabs; }
    bool IsBookOpen() const;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IQVXViewFrame
    void SendViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) override;
    void PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) override;
    void UpdateImageCountPanes() override {}
    void SendPageViewReloaded() override;
    void RefreshAllPageWindows() override;
    void SetBookModified() override { m_modified = 1; }

    // IQVXPageViewSettings
    bool IsAddMovable() const override { return false; }
    bool GetFinishedRect(const CPageWhiteBase&, CKD_RectW*) const override { return false; }
    void DrawWhiteBaseOutline(QPainter&, const CPageWhiteBase&, CKD_PointW, double) const override {}
    TQVXPageDisplaySetting GetPageDisplay() const override;
    void SetPageDisplay(const TQVXPageDisplaySetting& display) override;
    QStringList GetEffectPresetList(int kind) const override;
    void StoreLastObjectAttributes(const CKD_LayerObjBase* object) override;
    bool GetPastePoint(POINT*) const override { return false; }

    // IQVXDocumentFrame
    void SendPageActivated(WPARAM kind, int pageIndex) override;
    CQVXImageWnd* GetActivePageView() const override { return m_activeView; }
    void SetActivePageView(CQVXImageWnd* view) override { m_activeView = view; }
    bool IsTabView() const override;
    TQVXDocumentDisplay GetDisplaySettings() const override;
    IQVXDocumentBook* GetCurrentBook() const override;
    void OnWorkCopySaveFailed(int) override {}

    // IThumbnailListHost
    int CountImageUses(const QString&) const override { return 0; }
    bool HasCurrentBook() const override { return IsBookOpen(); }
    QStringList GetPageNamesUsingImage(const QString&) const override { return {}; }
    bool GetShowExtension() const override { return false; }
    QString GetMessageText(int number) const override;
    void ShowFolderInPane(QWidget* pane, const QString& folder) override;
    int GetPaneSortKind(QWidget* pane) const override;
    void SyncPaneSortCombo(QWidget*) override {}

    // IPaneHost
    bool IsPaletteLocked() const override;
    QString GetFolderPanePath(const QString& title) const override;
    void AddFolderHistory(const QString&) override {}
    QObject* GetFrameWindow() const override { return const_cast<CMainFrame*>(this); }
    QStringList GetFolderHistory() const override;
    void AddOpenWithProgram(const QString&) override {}
    void ConfirmOpenWithApplication() override {}

    // IFolderPaneFrame
    CFolderPane* GetFolderPaneAt(int index) const override;
    int GetStoredThumbSize(int index) const override;
    void SetStoredThumbSize(int index, int size) override;
    void AddFolderImages(int how, const QStringList& paths) override;
    void FolderPaneActivated(CFolderPane* pane) override;
    void ShowImagePreview(CQVXThumbnailWnd*) override {}
    bool ChooseFolder(QWidget*, const QString&, QString*) override { return false; }
    QWidget* OpenSizeSlider(CFolderPane*, int, const QRect&) override { return nullptr; }

    // ----- The book and its page windows (CMainFrameProject.cpp) ---------
    // The roles of the book commands (not owned; they outlive the frame).
    // Until they are given the frame holds no book and opens no page window.
    void SetProjectRoles(IFrameAppServices& app, IFrameQuestions& questions, IFrameProjectDialogs& dialogs,
                         IFrameProjectSave& save);
    // The open book; null without one.
    CProject* GetProject() const;
    CProjectSession* GetProjectSession() const { return m_session.get(); }
    CPageWindowSet* GetPageWindows() const { return m_pageWindows.get(); }
    bool IsBookModified() const { return m_modified != 0; }
    // Takes the book (owned from now on); the open book again changes nothing.
    void AttachProject(CProject* project);
    bool AskSaveChanges();
    bool SaveProject(int* cancelled, bool askName, bool newName);
    CDocumentWnd* FindDocumentWnd(const QString& pageName) const;
    void ClosePageWindow(const QString& pageName);
    bool CloseAllPageWindows();
    // Commands 33332 and 51000-51999.
    void OnWindowTabs();
    void OnActivatePageWindow(int command);
    // The frame's close: false refuses it (the book stays open).
    bool OnClose();
    // Gives the folder panes' thumbnail sizes back and destroys the panes.
    void OnDestroy();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class CFrameBookHost;
    void AddProjectCommandHandlers();
    void UpdateProjectCommands();
    bool IsPageWindowActive() const;
    // Destroys what is left of the page windows and the book.
    void ReleaseBook();

    IFrameAppServices* m_appServices = nullptr; // not owned
    std::unique_ptr<CFrameBookHost> m_bookHost;
    std::unique_ptr<CPageWindowSet> m_pageWindows;
    std::unique_ptr<CProjectSession> m_session;

public:
    // ----- New and open books (CMainFrameOpenNew.cpp) -----------------------
    // The dialogs of the new and open commands (not owned; they outlive the
    // frame); the commands are handled from then on.
    void SetBookDialogs(IFrameBookDialogs& dialogs, IFrameBookHistory& history, IFrameQuestions& questions);
    // ID_QVX_PROJECT_NEW: the new-book dialog, then its book attached with
    // its preset pages and the first page opened.
    void OnNewProject();
    // ID_QVX_ORGANIZER: a new book, then the organizer window.
    void OnOrganizer();
    // Set by the organizer command and the start guide until a new book opened.
    int m_openOrganizerAfterNew = 0;
    // Set by the start guide; cleared when the new-book dialog is cancelled.
    int m_openAutoLayoutAfter = 0;
    // Reads the book file into a new book and makes it the open one: 1 when
    // it was opened and attached, 0 otherwise (the previous book stays).
    int OpenProjectFile(const QString& path);
    // The load worker succeeded: the new book becomes the open one.
    void OnProjectLoaded(std::unique_ptr<CProject> book);
    // Commands 56000-56010: the history entry (command - 56000).
    void OpenRecentProject(UINT command);
    // The open book's save style; 0 without a book.
    int GetProjectFileFormat() const;
    // The requests the start-up and a second instance leave for the frame
    // (CMainFrameStartRequests.cpp); false for other messages.
    bool OnStartRequest(UINT message);
    void OnOpenCommandLineFile();
    void OnRestoreWorkProject();
    void OnShowStartGuide();
    void OnShowSelvaroDialog();
    // The choice made in the start guide or the Selvaro dialog; -1 before.
    int m_startGuideChoice = -1;

private:
    void LoadPresetPages(CProject& book, CQVXProgressDlg& progress);
    void AfterBookOpened(CProject& book, const QString& path, UINT kind, int resultCode);
    IFrameBookDialogs* m_bookDialogs = nullptr; // not owned
    IFrameBookHistory* m_bookHistory = nullptr; // not owned
    IFrameQuestions* m_bookQuestions = nullptr; // not owned

public:
    // ----- Edit commands (CMainFrameEditCommands.cpp and the property,
    // style and alignment command files beside it) -------------------------

    // The program's book, switches and fonts for the edit commands (not owned).
    void SetEditSettings(IFrameEditSettings* settings) { m_editSettings = settings; }
    // What the image-effect panel of every page view reads and keeps (not owned).
    void SetEffectPanelHost(IQVXEffectPanelHost* host) { m_effectPanelHost = host; }
    IQVXEffectPanelHost* GetEffectPanelHost() const { return m_effectPanelHost; }
    // A command from a menu, a tool bar or a key: the active page window and
    // its view first, then the frame's handler. True when someone took it.
    bool RunCommand(UINT command);
    // The state every update rule reads, and the rules applied to the actions.
    TQVXEditCommandState GetEditCommandState() const;
    void UpdateEditCommands();
    CDocumentWnd* GetActiveDocumentWnd() const;
    CQVXImageWnd* GetActiveEditView() const;
    QList<CDocumentWnd*> GetDocumentWnds() const;
    CDocumentWnd* FindDocumentWnd(int pageIndex) const;
    int GetCurrentTool() const { return m_nTool; }
    bool IsPropertyComboFocused() const;
    int GetPropertyComboNumber(UINT id) const;
    bool IsShowBleed() const { return m_bShowBleed; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    int GetColorDialogFlag() const { return m_nColorDialog; }
    int GetKeepAspect() const;

    void OnSelectTool();
    void OnHandTool();
    void OnShapeTool();
    void OnTextTool();
    void OnBackgroundColorTool();
    void OnZoomTool();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomFit();
    void OnZoomListItem(int index);
    void OnUndo();
    void OnRedo();
    void OnCopy();
    void OnCut();
    void OnPaste();
    void OnPasteEffects();
    void OnDelete();
    void OnDeleteSelection();
    void OnRotateRight();
    void OnRotateLeft();
    void OnSelectAll();
    void OnToggleDisplay(int command);
    void OnRulerUnit(int unit);
    void OnViewChanged(int kind, const TQVXSelChangeInfo* info);
    void OnColorPicked(COLORREF colour, bool apply);
    void OnFolderChanged(int kind, const QString& folder);
    // The panes' requests to place material on the active page; `how` 1
    // double click or 2 Enter, anything else does nothing.
    void OnAddImageFiles(int how, const QStringList& paths, int sourceKind);
    void OnApplyMaterial(UINT message, int how, const QStringList& paths);
    void OnApplyGuideLines(const TQVXGuideLineSet& guides);
    // Alt or a zoom tool with the wheel: true when the page window zoomed.
    bool OnZoomWheel(int delta, bool alt);

    void OnPropLengthField(UINT command);
    void OnPropNumberField(UINT command);
    void ApplyGeometryFields(int code, int* changed);
    void ApplyImageFields(int which, int* changed);
    void OnPropResetImage();
    void OnPropImageEffects();
    void OnPropKeepAspect();

    void OnPropShape(UINT command);
    void OnPropColor();
    void OnPropLineWidth();
    void OnPropFontSize();
    void OnPropTextCommand(UINT command);
    void ApplyTextFormat(UINT command);
    void RelayoutTextObject(CQVX_LayerObject_Text& text, CQVXImageWnd& view, int oldAlignment, bool commit);
    void OnPropFillAllPages();

    void OnAlignCommand(UINT command);
    void OnMatchSize(UINT command);
    void OnInterval(bool vertical);
    void OnAutoAdjust();
    void OnToggleAlignToolbar();
    std::vector<TQVXArrangeItem> GetArrangeItems() const;
    // The edit commands' window messages (commands of the tool bars, the
    // view's notices, picked colours, changed folders, ended tools).
    LRESULT OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool FilterZoomWheel(QObject* watched, QEvent* event);
    // Cleared after a book of the older variant format was loaded.
    void SetSelectionRefresh(int refresh) { m_nSelectionRefresh = refresh; }

private:
    void RegisterEditCommands();
    CMenuExtention* PropertyBar() const;
    // The tools tool bar's checks: only the command's button.
    void CheckToolButton(int command);
    void SetPropertyMode(int mode);
    int SelectionMode() const;
    // The property tool bar refilled from the active view's current object.
    void RefreshPropertyBar();
    void StepHistory(bool undo);
    void SetZoomOfActive(double scale);
    QString MessageOrEmpty(int number) const;

    IFrameEditSettings* m_editSettings = nullptr;
    IQVXEffectPanelHost* m_effectPanelHost = nullptr;
    int m_nTool = 0;
    int m_nPreviousTool = 0;
    int m_nColorDialog = 0;
    COLORREF m_crBackground = 0xFFFFFF;
    int m_nSelectionRefresh = 1;
    double m_dObjectScale = 1.0;
    int m_nPasteCount = 1;
    bool m_bShowBleed = false;
    bool m_bFillingPages = false;

protected:
    bool event(QEvent* event) override;
    // Keeps the tab groups' active tabs while a pane's list is busy.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenuBar();
    void BuildToolBars();
    bool CreatePanes();
    void DockPanes();
    void DockOne(const TPaneDockStep& step);
    QList<CDockablePaneWithThumb*> PanesOfKind(int kind) const;
    void UpdateCommands();
    int FolderPaneIndex(const CFolderPane* pane) const;
    TFolderPaneStates FolderPaneStates() const;
    QAction* MakeAction(int command, const QString& text);
    void ForwardToActiveView(UINT message, WPARAM wParam, LPARAM lParam);

    IFrameOptions& m_options;
    IFrameFolders& m_folders;
    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolBar = nullptr;
    QToolBar* m_propertyToolBar = nullptr;
    QToolBar* m_alignToolBar = nullptr;
    QTimer* m_idleTimer = nullptr;
    QMap<int, QAction*> m_actions;
    QMap<int, std::function<void()>> m_handlers;
    QList<CFramePane*> m_fixedPanes;
    std::array<CFolderPane*, FOLDER_PANE_COUNT> m_folderPanes{};
    std::array<int, FOLDER_PANE_COUNT> m_folderSizes{};
    CFolderTabList m_folderTabs;
    TPaneLayout m_layout;
    TQVXPageDisplaySetting m_pageDisplay{};
    CQVXImageWnd* m_activeView = nullptr;
    CDialogEditText* m_textEditor = nullptr; // not owned
    QPointer<QObject> m_textEditorGuard;     // null once the editor is gone
    int m_modified = 0;
    std::unique_ptr<CQVXSplashTranslucent> m_splash;

    // ----- Placing, drop and material answers for every page view --------
    friend class CFramePlacingHosts;
    friend class CFrameTemplatePanes;
    std::unique_ptr<CFramePlacingHosts> m_placingHosts; // made with the first page window
};
