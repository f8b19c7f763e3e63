#pragma once
// The editor's one top-level window: the page windows in an MDI area, the
// side panes and the tool bars around it. What it reads of the program goes
// through the role interfaces it is given.
#include "autolayout/TQVXCaptionOption.h"
#include "foundation/CQVXConvertRule.h"
#include "frame/IFrameSideWindows.h"
#include "frame/CFrameCommandTable.h"
#include "frame/EditCommandRules.h"
#include "frame/CFrameSplash.h"
#include "frame/CFrameToolWindowHold.h"
#include "frame/CFrameTextEditorGuard.h"
#include "frame/FolderTabs.h"
#include "frame/IFrameOptions.h"
#include "frame/PaneLayout.h"
#include "frame/CFrameBookState.h"
#include "frame/TFrameEditState.h"
#include "frame/TFrameGivenRoles.h"
#include "panes/TPaneRoles.h"
#include "platform/AppMessage.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <array>

class CDialogEditText;
class CDocumentWnd;
class CFrameActivePage;
class CFrameCommandGroups;
class CFrameDocking;
class CFramePageNotices;
class CFrameKeys;
class CFrameTabOrder;
class CFramePalettes;
class CFrameStyleCommands;
class CFrameFolderPanes;
class CFramePageViewServices;
class CFramePageWindowServices;
class CFramePaneServices;
class CFrameAlignCommands;
class CFrameEditCommands;
class CFrameViewCommands;
class CFrameToolCommands;
class CFrameFieldCommands;
class CFrameOpenCommands;
class CFrameProjectCommands;
class CFrameSideWindowCommands;
class CProject;
class IProjectSessionHost;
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
class IFrameFolders;
class QAction;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class CQVXSplashTranslucent;
class CQVXImageWnd;
struct TQVXSelChangeInfo;
class CFrameTemplatePanes;

class CMainFrame : public QMainWindow,
                   public CAppMessageHandler {
public:
    CMainFrame(IFrameOptions& options, IFrameFolders& folders, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds menus, tool bars and panes and docks them; false when one of
    // them cannot be made.
    bool Create();

    // Where the panes and floating bars stand, and the docking state the
    // frame stores and restores.
    CFrameDocking& Docking() const { return *m_docking; }

    // The Window menu's arrangement of the panes and bars, and the folder tabs.
    CFramePalettes& Palettes() const { return *m_palettes; }
    bool IsAnyPaneBusy() const;

    // The page views' text editor while it runs.
    CFrameTextEditorGuard& TextEditor() { return m_textEditor; }
    // Command ID_QVX_WINDOW_MINIMIZE: the active page window minimized, unless the page
    // windows are tabs.
    void OnMinimizeAll();

    CFrameSplash& Splash() { return m_splash; }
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
    // The box library the box pane lists (not owned); given before Create,
    // as the pane reads its options when it is made.
    void SetBoxLibrary(IBoxLibrary* library) { m_paneRoles->boxLibrary = library; }
    // What the page pane's online commands ask (not owned).
    void SetWebRoles(const TWebRoles& roles) { m_given.web = roles; }
    CFolderPane* GetFolderPaneAt(int index) const;

    // The book's changed mark, and what the start guide, the book commands
    // and the side windows leave each other between their messages.
    IFrameBookState& BookState() { return m_bookState; }
    const IFrameBookState& BookState() const { return m_bookState; }

    // The command groups, which take their roles (not owned; they outlive
    // the frame) as the program hands them in.
    CFrameCommandGroups& Groups() const { return *m_groups; }

    // ----- The book and its page windows (CMainFrameProject.cpp) ---------
    // The book session, the page-window list and the save and close commands.
    CFrameProjectCommands& ProjectCommands() const;
    // The open book; null without one.
    CProject* GetProject() const;
    // What the book session does to the panes; null until the roles are given.
    IProjectSessionHost* GetBookPanes() const;
    bool IsBookModified() const { return m_bookState.IsChanged(); }
    // Takes the book (owned from now on); the open book again changes nothing.
    void AttachProject(CProject* project);
    // Command ID_QVX_WINDOW_TABS.
    void OnWindowTabs();
    // The page windows as tabs, in the program's tab style.
    void ShowPageWindowTabs();
    // The frame's close: false refuses it (the book stays open).
    bool OnClose();
    // The close when nobody is there to answer (the program was asked from
    // outside to end): no question; a book with changes its file lacks is
    // written to its work copy, and the work folder stays, so that the next
    // start offers it back; the last folders and the pane layout are stored
    // as by a close. True when the work folder was kept.
    bool CloseWithoutQuestions();
    // Gives the folder panes' thumbnail sizes back and destroys the panes.
    void OnDestroy();
    // The frame's close went through: it holds no book again.
    bool IsClosed() const { return m_closed; }
    // The fixed panes' thumbnail sizes, for the next session.
    void StorePaneThumbSizes();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AddProjectCommandHandlers();
    void UpdateProjectCommands();
    // What every close stores once the book is settled: the work folder
    // removed (unless kept), the last folders and the pane layout.
    void StoreSessionAtClose(bool keepWorkFolder);

    bool m_closingWithoutQuestions = false;
    bool m_closed = false;

    std::unique_ptr<CFrameCommandGroups> m_groups;

public:
    // ----- New and open books, the open command and M-variant books
    // (CFrameOpenCommands, CFrameMVariantCommands) ------------------------
    CFrameOpenCommands& OpenCommands() const;
    // The frame skips its next property-toolbar refresh.
    void ClearPropertyToolbarRefresh();
    // The folder tabs become the book's reference folders, in order.
    void RebuildFolderTabs(const QStringList& folders);

public:
    // ----- Edit commands (CMainFrameEditCommands.cpp and the property,
    // style and alignment command files beside it) -------------------------

    // The program's book, switches and fonts for the edit commands (not owned).
    void SetEditSettings(IFrameEditSettings* settings, IUiServices* ui)
    {
        m_editState.settings = settings;
        m_editState.ui = ui;
        m_paneRoles->ui = ui;
    }
    IFrameEditSettings* GetEditSettings() const { return m_editState.settings; }
    // The message boxes and colour picker given with them; null until given.
    IUiServices* GetEditUi() const { return m_editState.ui; }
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
    COLORREF GetBackgroundColor() const { return m_editState.backgroundColor; }

    void OnSelectTool();
    // The panes' requests to place material on the active page; `how` 1
    // double click or 2 Enter, anything else does nothing.

    // The edit commands' window messages (commands of the tool bars, the
    // view's notices, picked colours, changed folders, ended tools).
    LRESULT OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool FilterZoomWheel(QObject* watched, QEvent* event);
    // Cleared after a book of the older variant format was loaded.

private:
    void RegisterEditCommands();
    CMenuExtention* PropertyBar() const;

    TFrameEditState m_editState;
    std::unique_ptr<CFrameActivePage> m_activePage;
    std::unique_ptr<CFrameAlignCommands> m_alignCommands;
    std::unique_ptr<CFrameEditCommands> m_editCommands;
    std::unique_ptr<CFrameViewCommands> m_viewCommands;
    std::unique_ptr<CFrameToolCommands> m_toolCommands;
    std::unique_ptr<CFrameFieldCommands> m_fieldCommands;
    std::unique_ptr<CFrameStyleCommands> m_styleCommands;
    std::unique_ptr<CFrameKeys> m_keys;
    std::unique_ptr<CFrameTabOrder> m_tabOrder;
    bool m_screenWatched = false;
    std::unique_ptr<CFramePageNotices> m_pageNotices;
    IQVXEffectPanelHost* m_effectPanelHost = nullptr;

public:
    // ----- Page data, output, rasterize and replace commands
    // (CFrameOutputCommands) --------------------------------------------------
    // Whether the active window of the MDI area is a page window.
    bool IsPageWindowActive() const;

private:
    // The output roles and the option settings once given; the pane and
    // placing helpers ask through them as well.
    TFrameGivenRoles m_given;
    CFrameTemplatePanes* m_templatePanes = nullptr; // child of the frame

public:
    // ----- Book-type conversion, organizer and automatic layout
    // (CFrameSideWindowCommands) -------------------------------------------
    CFrameSideWindowCommands& SideWindowCommands() const;
    // The page of the MDI area's current window, also while another
    // top-level window (the organizer) has the focus; empty without one.
    QString GetActivePageName() const;

protected:
    bool event(QEvent* event) override;
    // Keeps the tab groups' active tabs while a pane's list is busy.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The least size, no larger than the screen's free area.
    void FitMinimumSizeToScreen();

private:
    void BuildMenuBar();
    void BuildToolBars();
    bool CreatePanes();
    // Tab's walk over the bars, the page window and the panes, once they exist.
    void MakeTabOrder();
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
    // What the panes it makes ask above them; shared with them, emptied when
    // the frame goes.
    std::shared_ptr<TPaneRoles> m_paneRoles;
    std::unique_ptr<CFramePageViewServices> m_pageViewServices;
    std::unique_ptr<CFramePageWindowServices> m_pageWindowServices;
    std::unique_ptr<CFramePalettes> m_palettes;
    std::unique_ptr<CFrameDocking> m_docking;
    // The pool's panes and their stored thumbnail sizes.
    std::array<CFolderPane*, FOLDER_PANE_COUNT>& m_folderPanes;
    std::array<int, FOLDER_PANE_COUNT>& m_folderSizes;
    CFolderTabList m_folderTabs;
    TPaneLayout m_layout;
    CFrameTextEditorGuard m_textEditor;
    CFrameBookState m_bookState;
    CFrameSplash m_splash;
    // The floating bars and panes a restored layout shows before the frame.
    CFrameToolWindowHold m_toolWindowHold{*this};

    // ----- Placing, drop and material answers for every page view --------
    std::unique_ptr<CFramePlacingHosts> m_placingHosts; // made with the first page window

public:
    // ----- Menus and keys, palettes, options, update check and web links
    // (CMainFrameMenus.cpp, CMainFrameKeys.cpp, CMainFramePalettes.cpp,
    // CMainFrameOptions.cpp) --------------------------------------------------
    // The roles of these commands (not owned; they outlive the frame). Until
    // they are given the options, update and link commands do nothing. The
    // update and link commands show their boxes with the message boxes of
    // SetEditSettings, which are given first.
    void SetCommandRoles(class IFrameOptionSettings& settings, class IFrameOptionsDialog& dialog,
                         class IFrameUpdateHost& update, class IFrameWebLinkSettings& links);
    // Menu 127 with its separators and placeholders; the lists of page
    // windows, folder tabs, recent books and zoom levels are built each time
    // their menu opens.
    void OnInitMenuPopup(QMenu* menu);
    void OnUpdateFrameTitle();
    void OnPageViewReloaded();
    // Menus, tool bars and panes take the texts of the message table now loaded.
    void RelabelWindow();
    // The box pane's caption with its two matched-box counts, unless it is a
    // tab of a group.
    void UpdateBoxPaneTitle(int firstCount, int secondCount);

private:
    void InitFrameCommands();
    // The accelerators on their commands' actions, which the frame holds so
    // that they act from its page windows, panes and floating bars.
    void InstallAccelerators();
    void UpdateFrameCommands();
    void ApplyMenuSwitches();
    void FillBuiltItems(QMenu* menu, QAction* before, int group, const std::vector<struct TFrameMenuItem>& items);

    class IFrameOptionsDialog* m_optionsDialog = nullptr;   // not owned
    // Menu 127's switches, read when the roles are given.
    bool m_jpegExport = false;
    bool m_jpegReplace = false;
    bool m_menuDescription = false;
    QMap<int, QAction*> m_menuPlaceholders;      // by placeholder command
    QMap<int, QList<QAction*>> m_builtMenuItems; // by placeholder command
};
