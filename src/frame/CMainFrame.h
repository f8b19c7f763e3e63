#pragma once
// The editor's one top-level window: the page windows in an MDI area, the
// side panes and the tool bars around it. What it reads of the program goes
// through the role interfaces it is given.
#include "editor/IQVXDocumentFrame.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXViewFrame.h"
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

    QMdiArea* MdiArea() const { return m_mdiArea; }
    QAction* Action(int command) const { return m_actions.value(command); }
    QToolBar* ToolBar() const { return m_toolBar; }
    QToolBar* AlignToolBar() const { return m_alignToolBar; }
    QToolBar* PropertyToolBar() const { return m_propertyToolBar; }
    QList<CDockablePaneWithThumb*> Panes() const;
    const CFolderTabList& FolderTabList() const { return m_folderTabs; }
    bool IsBookOpen() const { return false; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IQVXViewFrame
    void SendViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) override;
    void PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) override;
    void UpdateImageCountPanes() override {}
    void SendPageViewReloaded() override;
    void RefreshAllPageWindows() override {}
    void SetBookModified() override { m_modified = 1; }

    // IQVXPageViewSettings
    bool IsAddMovable() const override { return false; }
    bool GetFinishedRect(const CPageWhiteBase&, CKD_RectW*) const override { return false; }
    void DrawWhiteBaseOutline(QPainter&, const CPageWhiteBase&, CKD_PointW, double) const override {}
    TQVXPageDisplaySetting GetPageDisplay() const override;
    void SetPageDisplay(const TQVXPageDisplaySetting& display) override;
    QStringList GetEffectPresetList(int) const override { return {}; }
    void StoreLastObjectAttributes(const CKD_LayerObjBase*) override {}
    bool GetPastePoint(POINT*) const override { return false; }

    // IQVXDocumentFrame
    void SendPageActivated(WPARAM kind, int pageIndex) override;
    CQVXImageWnd* GetActivePageView() const override { return m_activeView; }
    void SetActivePageView(CQVXImageWnd* view) override { m_activeView = view; }
    bool IsTabView() const override;
    TQVXDocumentDisplay GetDisplaySettings() const override;
    IQVXDocumentBook* GetCurrentBook() const override { return nullptr; }
    void OnWorkCopySaveFailed(int) override {}

    // IThumbnailListHost
    int CountImageUses(const QString&) const override { return 0; }
    bool HasCurrentBook() const override { return false; }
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
};
