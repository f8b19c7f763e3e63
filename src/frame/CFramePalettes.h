#pragma once
// The frame's panes and floating bars as the Window menu arranges them: the
// palette lock, a pane shown or hidden, the saved arrangement, its restore
// and the reset to a first start's layout, and the folder tabs (new tabs,
// the menu's tab list, the tabs switched off and on). The panes, bars and
// lists are the frame's; the group works on them while the frame lives.

#include "frame/CFrameCommandTable.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

class CDockablePaneWithThumb;
class CFolderTabList;
class CFrameFolderPanes;
class CFramePane;
class IFrameAppServices;
class IFrameFolders;
class IFrameOptionSettings;
class IFrameOptions;
class QDockWidget;
class QMainWindow;
class QToolBar;
class CRegistry;
struct TPaneLayout;

class CFramePalettes : public IFrameCommandGroup {
public:
    struct TRoles {
        QMainWindow& window;
        IFrameOptions& options;
        IFrameFolders& folders;
        CFrameFolderPanes& folderPanes;
        CFolderTabList& folderTabs;
        const TPaneLayout& layout;
        // The fixed panes, in creation order.
        const QList<CFramePane*>& fixedPanes;
        // The two floating bars; null before they are built.
        std::function<QToolBar*()> toolBar;
        std::function<QToolBar*()> alignToolBar;
        // Null until the book roles are given.
        std::function<IFrameAppServices*()> app;
        // Floats the two bars, shown, at their first places; null: each bar
        // that is docked floats at its fixed place on the screen.
        std::function<void()> placeFloatingBars;
        // Docks every pane again where and at the size a first start docks
        // it: the fixed panes shown, the folder panes hidden.
        std::function<void()> dockAtFirstPlaces;
        // Restores a stored docking state; false when it is none.
        std::function<bool(const QByteArray&)> restoreDockState;
    };

    explicit CFramePalettes(TRoles roles);

    void Register(CFrameCommandTable& table) override;
    // The checks and states of these commands (the frame's actions).
    void UpdateCommands(const std::function<void(int, bool)>& check,
                        const std::function<void(int, bool)>& enable) const;
    // Read when a menu opens.
    void UpdateRestoreState();
    bool IsRestoreOffered() const { return m_canRestore; }

    // The option settings (not owned); until given the folder tabs follow
    // the application's start-up setting.
    void SetOptionSettings(IFrameOptionSettings* settings) { m_optionSettings = settings; }

    QList<CDockablePaneWithThumb*> Panes() const;
    QList<CDockablePaneWithThumb*> PanesOfKind(int kind) const;

    void LockPalettePositions(bool lock);
    void TogglePane(QDockWidget* pane);
    // The docking state with each pane's "IsVisible" under a section.
    void SaveDockingStateTo(CRegistry& registry, const QString& section) const;
    void OnSavePalettePositions();
    void OnRestorePalettePositions();
    bool CanRestorePalettePositions() const;
    void OnResetPalettePositions();
    void RedistributeFolderPanes();

    bool ShowFolderPanes();
    void ShowFirstFolderTab();
    // Command ID_QVX_NEW_FOLDER_TAB: a new folder tab on the Pictures folder, opened after
    // the command; AddFolderTab opens it at once (a book's reference
    // folders fill the tabs so).
    void OnNewFolderTab() { OpenNewFolderTab(false); }
    void AddFolderTab() { OpenNewFolderTab(true); }
    QStringList GetFolderTabPaths() const;
    // Commands ID_QVX_FOLDER_TAB_FIRST + k: the k-th folder tab of the Window menu.
    void OnFolderTabCommand(int command);
    void OnToggleFolderTabs();
    bool IsFolderPaneSettingOn() const;

private:
    void OpenNewFolderTab(bool synchronous);
    void SetFolderPaneSetting(bool on);
    void OnToggleToolButtons();
    QDockWidget* PaneOfRef(int kind, int folder) const;

    TRoles m_roles;
    IFrameOptionSettings* m_optionSettings = nullptr; // not owned
    bool m_canRestore = false;
    QStringList m_paletteFolders; // the palette-position store
};
