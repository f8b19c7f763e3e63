#pragma once
// The editor's one top-level window: the page windows in an MDI area, the
// side panes and the tool bars around it. What it reads of the program goes
// through the role interfaces it is given.
#include "dialogs/IProjectProgressFrame.h"
#include "autolayout/TQVXCaptionOption.h"
#include "foundation/CQVXConvertRule.h"
#include "frame/IFrameSideWindows.h"
#include "frame/CFrameCommandTable.h"
#include "frame/EditCommandRules.h"
#include "frame/FolderTabs.h"
#include "frame/IFrameOptions.h"
#include "frame/PaneLayout.h"
#include "frame/TFrameBookFlow.h"
#include "frame/TFrameEditState.h"
#include "platform/AppMessage.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <array>

class CDialogEditText;
class CDocumentWnd;
class CFrameActivePage;
class CFrameFolderPanes;
class CFramePageViewServices;
class CFramePageWindowServices;
class CFramePaneServices;
class CFrameAlignCommands;
class CFrameEditCommands;
class CFrameViewCommands;
class CFrameToolCommands;
class CFrameFieldCommands;
class CFrameBookHost;
class CFrameHelpCommands;
class CFrameOutputCommands;
class CFrameOutputHost;
class CFrameOptionCommands;
class CFrameOptionHost;
class CFrameMVariantCommands;
class CFrameMVariantHost;
class CPageWindowSet;
class CProject;
class CProjectSession;
class IFrameAppServices;
class IFrameBookDialogs;
class IFrameBookHistory;
class IFrameOpenDialogs;
class CQVXProgressDlg;
class IFrameProjectDialogs;
class IFrameProjectSave;
class IFrameQuestions;
class IFrameOutputPrompts;
class IFrameOutputServices;
struct TFrameStartPaths;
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
class QAction;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class CQVXSplashTranslucent;
class CKD_ThumbnailDataManager;
class CQVXLayerManager;
class CQVXImageWnd;
struct TQVXSelChangeInfo;
class IFrameConvertDialogs;
class IFrameOrganizerPane;
class CFrameTemplatePanes;

class CMainFrame : public QMainWindow,
                   public CAppMessageHandler,
                   public IProjectProgressFrame {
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

    // The folders the dialogs start from, as the start-up read them; after
    // the project roles are set.
    void ApplyStartPaths(const TFrameStartPaths& paths);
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
    // The page views run their text editor through the frame, which knows it
    // as its text editor while it runs (CMainFrame_Commands.cpp).
    int RunTextEditor(CDialogEditText& editor);
    // A press Qt delivers to the running editor, the presses beside it
    // included; true when the window procedure took it.
    bool FilterTextEditorPress(QObject* watched, QEvent* event);
    // Command 33421: the active page window minimized, unless the page
    // windows are tabs.
    void OnMinimizeAll();

    // The splash shown while the window is built: it ends itself after four
    // seconds and tells the frame (WM_QVX_CLOSESPLASH), which deletes it.
    void ShowSplash();
    void OnCloseSplash();
    CQVXSplashTranslucent* GetSplash() const { return m_splash.get(); }
    // A command the application itself answers (the About box).
    void SetCommandHandler(int command, std::function<void()> handler);

    QMdiArea* MdiArea() const { return m_mdiArea; }
    QAction* Action(int command) const { return m_actions.value(command); }
    // Whether the frame itself answers the command (RunCommand reaches it).
    bool HasCommandHandler(int command) const { return m_handlers.contains(command); }
    QToolBar* ToolBar() const { return m_toolBar; }
    QToolBar* AlignToolBar() const { return m_alignToolBar; }
    QToolBar* PropertyToolBar() const { return m_propertyToolBar; }
    QList<CDockablePaneWithThumb*> Panes() const;
    const CFolderTabList& FolderTabList() const { return m_folderTabs; }
    bool IsBookOpen() const;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What the page views and page windows ask of the frame, and what the
    // panes and their lists ask (installed as their hosts while the frame
    // lives); the folder panes' pool.
    CFramePageViewServices& PageViewServices() const { return *m_pageViewServices; }
    CFramePageWindowServices& PageWindowServices() const { return *m_pageWindowServices; }
    CFramePaneServices& PaneServices() const { return *m_paneServices; }
    CFrameFolderPanes& FolderPanes() const { return *m_folderPool; }
    CFolderPane* GetFolderPaneAt(int index) const;

    // What the start guide, the book commands and the side windows leave
    // each other between their messages.
    TFrameBookFlow m_bookFlow;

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
    // The page windows as tabs, in the program's tab style.
    void ShowPageWindowTabs();
    void OnActivatePageWindow(int command);
    // The frame's close: false refuses it (the book stays open).
    bool OnClose();
    // Gives the folder panes' thumbnail sizes back and destroys the panes.
    void OnDestroy();
    // The fixed panes' thumbnail sizes, for the next session.
    void StorePaneThumbSizes();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class CFrameBookHost;
    void AddProjectCommandHandlers();
    void UpdateProjectCommands();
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
    // Reads the book file into a new book and makes it the open one: 1 when
    // it was opened and attached, 0 otherwise (the previous book stays).
    int OpenProjectFile(const QString& path);
    // The load worker succeeded: the new book becomes the open one.
    void OnProjectLoaded(std::unique_ptr<CProject> book) override;
    // Commands 56000-56010: the history entry (command - 56000).
    void OpenRecentProject(UINT command);
    // The open book's save style; 0 without a book.
    int GetProjectFileFormat() const;
    // The requests the start-up and a second instance leave for the frame
    // (CMainFrameStartRequests.cpp); false for other messages.
    bool OnStartRequest(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void OnOpenCommandLineFile();
    void OnRestoreWorkProject();
    void OnShowStartGuide();
    void OnShowSelvaroDialog();


    // ----- The open command, the link list and M-variant books
    // (CMainFrameOpenCommand.cpp, CFrameMVariantCommands) -----------------
    // The dialogs of the open command (not owned; they outlive the frame);
    // commands 32794 and 33806 are handled from then on.
    void SetOpenDialogs(IFrameOpenDialogs& dialogs);
    // ID_QVX_PROJECT_OPEN: the file dialog, then the plain open or, for a
    // book template, the template choice.
    void OnOpenProject();
    // The template choice for the template file: 100 opens it as a book
    // (the plain open runs, which the caller does), 101 and 102 open it for
    // the automatic layout or the organizer. True when the choice ended the
    // command.
    bool RunTemplateChoice(const QString& path);
    // A linked-variant book with a missing picture shows the link list.
    void CheckImageLinks();
    void OnImageLinkList();
    bool CanShowImageLinkList() const;
    // IProjectProgressFrame
    void ClearPropertyToolbarRefresh() override { m_nSelectionRefresh = 0; }
    void PostBookConvert() override;
    bool LastOpenWasTemplate() const override;
    // M-variant books: the guide, the load of all or of chosen pages and
    // the load of single pages before their windows open.
    CFrameMVariantCommands& MVariantCommands() const { return *m_mVariant; }
    // Selvaro requests: the folder pane shown or hidden, a handed-over photo
    // list imported, the pane's photos placed on the active page.
    void OnShowSelvaroPane(bool show);
    void OnOpenSelvaroFile();
    void OnAddSelvaroPhotos(WPARAM how, const QStringList& photos);

private:
    // The folder tabs become the book's reference folders, in order.
    void RebuildFolderTabs(const QStringList& folders);
    void UpdateOpenCommands();
    IFrameOpenDialogs* m_openDialogs = nullptr; // not owned
    std::unique_ptr<CFrameMVariantHost> m_mVariantHost;
    std::unique_ptr<CFrameMVariantCommands> m_mVariant;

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
    void SetEditSettings(IFrameEditSettings* settings) { m_editState.settings = settings; }
    IFrameEditSettings* GetEditSettings() const { return m_editState.settings; }
    // The active page window's roles, as the edit command groups reach it.
    CFrameActivePage& ActivePage() const { return *m_activePage; }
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
    int GetCurrentTool() const { return m_editState.tool; }
    bool IsPropertyComboFocused() const;
    int GetPropertyComboNumber(UINT id) const;
    bool IsShowBleed() const { return m_editState.showBleed; }
    COLORREF GetBackgroundColor() const { return m_editState.backgroundColor; }
    int GetColorDialogFlag() const { return m_editState.colorDialog; }

    void OnSelectTool();
    void OnViewChanged(int kind, const TQVXSelChangeInfo* info);
    void OnColorPicked(COLORREF colour, bool apply);
    void OnFolderChanged(int kind, const QString& folder);
    // The panes' requests to place material on the active page; `how` 1
    // double click or 2 Enter, anything else does nothing.
    void OnAddImageFiles(int how, const QStringList& paths, int sourceKind);
    void OnApplyMaterial(UINT message, int how, const QStringList& paths);
    void OnApplyGuideLines(const TQVXGuideLineSet& guides);


    void OnPropShape(UINT command);
    void OnPropColor();
    void OnPropLineWidth();
    void OnPropFontSize();
    void OnPropTextCommand(UINT command);
    void ApplyTextFormat(UINT command);
    void RelayoutTextObject(CQVX_LayerObject_Text& text, CQVXImageWnd& view, int oldAlignment, bool commit);
    void OnPropFillAllPages();

    // The edit commands' window messages (commands of the tool bars, the
    // view's notices, picked colours, changed folders, ended tools).
    LRESULT OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool FilterZoomWheel(QObject* watched, QEvent* event);
    // Cleared after a book of the older variant format was loaded.
    void SetSelectionRefresh(int refresh) { m_nSelectionRefresh = refresh; }

private:
    void RegisterEditCommands();
    CMenuExtention* PropertyBar() const;
    // The property tool bar refilled from the active view's current object.
    void RefreshPropertyBar();
    QString MessageOrEmpty(int number) const;

    TFrameEditState m_editState;
    std::unique_ptr<CFrameActivePage> m_activePage;
    std::unique_ptr<CFrameAlignCommands> m_alignCommands;
    std::unique_ptr<CFrameEditCommands> m_editCommands;
    std::unique_ptr<CFrameViewCommands> m_viewCommands;
    std::unique_ptr<CFrameToolCommands> m_toolCommands;
    std::unique_ptr<CFrameFieldCommands> m_fieldCommands;
    IQVXEffectPanelHost* m_effectPanelHost = nullptr;
    int m_nSelectionRefresh = 1;
    bool m_bFillingPages = false;

public:
    // ----- Page data, output, rasterize and replace commands
    // (CFrameOutputCommands) --------------------------------------------------

    // The dialogs and application services of these commands (not owned;
    // they outlive the frame). Until they are given the commands stay off.
    void SetOutputRoles(IFrameOutputPrompts& prompts, IFrameOutputServices& services, IFrameQuestions& questions);
    CFrameOutputCommands& OutputCommands() const { return *m_outputCommands; }
    // Whether the active window of the MDI area is a page window.
    bool IsPageWindowActive() const;

private:
    // The pane helpers ask through them as well.
    IFrameOutputPrompts* m_outputPrompts = nullptr;   // not owned
    IFrameOutputServices* m_outputServices = nullptr; // not owned
    IFrameQuestions* m_outputQuestions = nullptr;     // not owned
    CFrameTemplatePanes* m_templatePanes = nullptr; // child of the frame
    std::unique_ptr<CFrameOutputHost> m_outputHost;
    std::unique_ptr<CFrameOutputCommands> m_outputCommands;

public:
    // ----- Book-type conversion, organizer and automatic layout
    // (CMainFrameConvertBook.cpp, CMainFrameSideWindows.cpp,
    // CMainFrameLookups.cpp) ------------------------------------------------
    // The roles of these commands (not owned; they outlive the frame): the
    // conversion dialogs, the factory of the two side windows and the
    // organizer pane the lookups read. Commands 32831, 33709, 33713 and 33715
    // are handled from then on; without a factory no side window opens.
    void SetSideWindowRoles(IFrameConvertDialogs& dialogs, IFrameSideWindows& windows, IFrameQuestions& questions);
    void SetOrganizerPane(IFrameOrganizerPane* pane) { m_organizerPane = pane; }
    // Command 32831.
    void OnConvertBook();
    bool BuildConvertRules(const QString& newBookType);
    bool CopyPagesForConversion(const std::vector<WORD>& pagesToDrop);
    void PlaceCaptions(TQVXCaptionOption options);
    // The side windows' messages; false for other messages.
    bool OnSideWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    void OnOpenOrganizer(int startFlag, int fromConversion);
    void OnOrganizerClosed();
    void OnOpenAutoLayout(int startMode);
    LRESULT OnAutoLayoutFromOrganizer();
    void OnOpenAutoLayoutFiles();
    // wParam 1: the window was opened from the organizer (its flag may be
    // cleared by the time the message arrives).
    void OnAutoLayoutClosed(bool openedFromOrganizer);
    void OnAutoLayoutResult();
    bool BuildAutoLayoutPages();
    void OnRefreshPageThumbs();
    void OnRestorePageObjects();
    // Choice 102 of the template open: the opened template goes into a new
    // organizer window; false when no organizer could be made.
    bool OpenTemplateInOrganizer();
    // The automatic layout's book while its window exists, else the frame's.
    CProject* GetCurrentProject() const;
    void SetProgressAndPump(int position);
    QString GetActivePageName() const;
    // The organizer list the book keeps for the active page (the book's);
    // null when none.
    CKD_ThumbnailDataManager* GetActivePageThumbData() const;
    double GetOrganizerImageAngle(const QString& path) const;
    IOrganizerWindow* GetOrganizerWindow() const { return m_organizer; }
    IAutoLayoutWindow* GetAutoLayoutWindow() const { return m_autoLayout; }
    int GetKeptPageStateCount() const { return int(m_keptPageStates.size()); }
    CProject* GetConvertTarget() const { return m_convertTarget.get(); }


private:
    void RegisterSideWindowCommands();
    bool AskAutoLayoutSave();
    IAutoLayoutWindow* MakeAutoLayoutWindow(TAutoLayoutOpening opening);
    void KeepPageStates();
    void StorePageThumbnails();
    void ReleaseBookForResult();
    void ShowNewBookPages();
    void EndConversion();
    void OpenConversionProgress();
    void CloseConversionProgress();

    IFrameConvertDialogs* m_convertDialogs = nullptr; // not owned
    IFrameSideWindows* m_sideWindows = nullptr;       // not owned
    IFrameOrganizerPane* m_organizerPane = nullptr;   // not owned
    IFrameQuestions* m_sideQuestions = nullptr;       // not owned
    IOrganizerWindow* m_organizer = nullptr;          // not owned (see IFrameSideWindows)
    IAutoLayoutWindow* m_autoLayout = nullptr;        // not owned
    std::vector<std::unique_ptr<CQVXLayerManager>> m_keptPageStates;
    std::unique_ptr<CProject> m_convertTarget;
    std::unique_ptr<CProject> m_autoLayoutResult;
    std::vector<CQVXConvertRule> m_convertRules;
    std::unique_ptr<CQVXProgressDlg> m_sideProgress;

protected:
    bool event(QEvent* event) override;
    // Keeps the tab groups' active tabs while a pane's list is busy.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenuBar();
    void BuildToolBars();
    // The floating bars' title bars carry their names in the Window menu.
    void TitleFloatingBars();
    // Shows the floating bars and panes that are up once more, now that the
    // frame is.
    void RestackToolWindows();
    bool CreatePanes();
    void DockPanes();
    void DockOne(const TPaneDockStep& step);
    QList<CDockablePaneWithThumb*> PanesOfKind(int kind) const;
    void UpdateCommands();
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
    CFrameCommandTable m_handlers;
    QList<CFramePane*> m_fixedPanes;
    std::unique_ptr<CFrameFolderPanes> m_folderPool;
    std::unique_ptr<CFramePaneServices> m_paneServices;
    std::unique_ptr<CFramePageViewServices> m_pageViewServices;
    std::unique_ptr<CFramePageWindowServices> m_pageWindowServices;
    // The pool's panes and their stored thumbnail sizes.
    std::array<CFolderPane*, FOLDER_PANE_COUNT>& m_folderPanes;
    std::array<int, FOLDER_PANE_COUNT>& m_folderSizes;
    CFolderTabList m_folderTabs;
    TPaneLayout m_layout;
    CDialogEditText* m_textEditor = nullptr; // not owned
    QPointer<QObject> m_textEditorGuard;     // null once the editor is gone
    int m_modified = 0;
    std::unique_ptr<CQVXSplashTranslucent> m_splash;

    // ----- Placing, drop and material answers for every page view --------
    friend class CFramePlacingHosts;
    friend class CFrameTemplatePanes;
    friend class CFramePagePane;
    friend class CFramePhotoPanes;
    std::unique_ptr<CFramePlacingHosts> m_placingHosts; // made with the first page window

public:
    // ----- Menus and keys, palettes, options, update check and web links
    // (CMainFrameMenus.cpp, CMainFrameKeys.cpp, CMainFramePalettes.cpp,
    // CMainFrameOptions.cpp) --------------------------------------------------
    // The roles of these commands (not owned; they outlive the frame). Until
    // they are given the options, update and link commands do nothing.
    void SetCommandRoles(class IFrameOptionSettings& settings, class IFrameOptionsDialog& dialog,
                         class IFrameUpdateHost& update, class IFrameWebLinkSettings& links);
    // Menu 127 with its separators and placeholders; the lists of page
    // windows, folder tabs, recent books and zoom levels are built each time
    // their menu opens.
    void OnInitMenuPopup(QMenu* menu);
    // Commands 50000-50009: the k-th folder tab of the Window menu.
    void OnFolderTabCommand(int command);
    void OnUpdateFrameTitle();
    // The keys the frame handles before its windows (an application-wide
    // filter); true when the event is not to go on.
    bool PreTranslateMessage(QObject* watched, QEvent* event);
    void OnPageViewReloaded();
    void TogglePane(QDockWidget* pane);
    void OnToggleToolButtons();
    void OnToggleFolderTabs();
    // The docking state with each pane's "IsVisible" under a section.
    void SaveDockingStateTo(CRegistry& registry, const QString& section) const;
    void OnSavePalettePositions();
    void OnRestorePalettePositions();
    bool CanRestorePalettePositions() const;
    void OnResetPalettePositions();
    void RedistributeFolderPanes();
    const QStringList& GetPalettePositionStore() const { return m_paletteFolders; }
    // The settings command and the box options; null until the roles are given.
    CFrameOptionCommands* OptionCommands() const { return m_optionCommands.get(); }
    // Menus, tool bars and panes take the texts of the message table now loaded.
    void RelabelWindow();
    // The update check and the service links; null until the roles are given.
    CFrameHelpCommands* HelpCommands() const { return m_helpCommands.get(); }
    // A new folder tab on the Pictures folder, as command 32899 opens it but
    // synchronously (a book's reference folders fill the tabs at once).
    void AddFolderTab();
    // The box pane's caption with its two matched-box counts, unless it is a
    // tab of a group.
    void UpdateBoxPaneTitle(int firstCount, int secondCount);

private:
    friend class CFrameKeyTools;
    void OpenNewFolderTab(bool synchronous);
    void InitFrameCommands();
    // The accelerators on their commands' actions, which the frame holds so
    // that they act from its page windows, panes and floating bars.
    void InstallAccelerators();
    // A key about to be tried as a shortcut: true when it stays with the
    // focused widget.
    bool KeepsKeyFromShortcuts(const QWidget& widget, const class QKeyEvent& key);
    // The frame and its floating panes and bars, whose keys the frame sees.
    bool IsOwnKeyWindow(const QWidget* top) const;
    void UpdateFrameCommands();
    void ApplyMenuSwitches();
    void FillBuiltItems(QMenu* menu, QAction* before, int group, const std::vector<struct TFrameMenuItem>& items);
    QDockWidget* PaneOfRef(int kind, int folder) const;
    bool IsFolderPaneSettingOn() const;
    void SetFolderPaneSetting(bool on);

    class IFrameOptionSettings* m_optionSettings = nullptr; // not owned
    class IFrameOptionsDialog* m_optionsDialog = nullptr;   // not owned
    // Menu 127's switches, read when the roles are given.
    bool m_jpegExport = false;
    bool m_jpegReplace = false;
    bool m_menuDescription = false;
    int m_canRestorePalettes = 0; // read again when a menu opens
    QMap<int, QAction*> m_menuPlaceholders;      // by placeholder command
    QMap<int, QList<QAction*>> m_builtMenuItems; // by placeholder command
    QStringList m_paletteFolders;                // the palette-position store
    std::unique_ptr<CFrameOptionHost> m_optionHost;
    std::unique_ptr<CFrameOptionCommands> m_optionCommands;
    std::unique_ptr<CFrameHelpCommands> m_helpCommands;
};
