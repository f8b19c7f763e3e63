#pragma once
// Where the frame's panes and floating bars stand: the first docking of the
// panes, the floating bars' first places (which follow the page window area
// until the user moves a bar), and the docking state the frame stores and
// restores. Made with the frame, which it lays out; GUI thread only.

#include "frame/FolderTabs.h"
#include "frame/PaneLayout.h"

#include <QMap>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <array>

class CDockablePaneWithThumb;
class CFolderPane;
class CFramePalettes;
class CFramePane;
class CRegistry;
class IFrameOptions;
class QByteArray;
class QDockWidget;
class QMainWindow;
class QMdiArea;
class QObject;
class QToolBar;

class CFrameDocking {
public:
    // The frame and what it holds of its panes (all outlive the docking).
    struct SParts {
        QMainWindow& frame;
        IFrameOptions& options;
        CFramePalettes& palettes;
        const TPaneLayout& layout;
        const QList<CFramePane*>& fixedPanes;
        const std::array<CFolderPane*, FOLDER_PANE_COUNT>& folderPanes;
    };
    explicit CFrameDocking(SParts parts);

    // Qt floats no tool bar by a call: each floating bar goes into a
    // floating dock of its own, at its first place and length, hidden until
    // the frame first shows.
    void FloatBars(QMdiArea* area, QToolBar* toolBar, QToolBar* alignBar);
    // The floating bars' title bars carry their names in the Window menu.
    void TitleFloatingBars();
    // Floats the tool bar and the align tool bar, shown, at their first
    // places beside the page window area (as at a first start).
    void PlaceFloatingBars();
    // Places the floating bars again when the page window area changed
    // while they stand where they were placed.
    void FollowPageWindowArea();
    // The window system reported `window` (a floating bar's, or any other)
    // where it is now.
    void NoteBarReported(const QObject* window);
    // Once the frame has gone up: the floating bars take their first places
    // unless a stored state placed them.
    void OnFrameShown();
    // The free area of the frame's screen; empty without one.
    QSize ScreenRoom() const;

    // The size a pane was made at, which a first start docks it at.
    void RememberFirstSize(QDockWidget* pane, QSize size);
    void DockPanes();
    // Every pane taken out of its place (docked, tabbed or floating) and
    // docked again as at a first start, at its first size; the fixed panes
    // shown, the folder panes hidden.
    void DockPanesAtFirstPlaces();

    // Docking state: Qt's own record under "Workspace" and an "IsVisible"
    // value per pane under "Workspace\BasePane-<id>".
    void SaveDockingState(CRegistry& registry) const;
    bool LoadDockingState(const CRegistry& registry);
    // Restores a docking state the frame stored (mended where Qt could not
    // lay it out), with the floating bars shaped as they were; false, and
    // the panes left as they are, when it is none.
    bool RestoreDockState(const QByteArray& state);
    void ApplySavedPaneVisibility(const CRegistry& registry);
    // Folders of the folder panes the saved state shows, in pane order.
    static QStringList ListVisibleFolderPanePaths(const CRegistry& registry, const QStringList& folders);

private:
    // Lays the bar along `orientation`, with room for all its buttons.
    static void FitBarTo(QToolBar& bar, Qt::Orientation orientation);
    void DockOne(const TPaneDockStep& step);

    QMainWindow& m_frame;
    IFrameOptions& m_options;
    CFramePalettes& m_palettes;
    const TPaneLayout& m_layout;
    const QList<CFramePane*>& m_fixedPanes;
    const std::array<CFolderPane*, FOLDER_PANE_COUNT>& m_folderPanes;
    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolBar = nullptr;
    QToolBar* m_alignToolBar = nullptr;
    // Until the frame first shows: whether a saved docking state placed the
    // floating bars; otherwise they take their first places then.
    bool m_floatingBarsPlaced = false;
    // Where the bars were last placed, and whether they still follow the
    // page window area's corner (until the user moves one).
    QPoint m_toolBarPlace;
    QPoint m_alignBarPlace;
    // Reported by the window system once at a place it was given.
    bool m_toolBarSeen = false;
    bool m_alignBarSeen = false;
    bool m_barsFollowArea = false;
    QMap<const QDockWidget*, QSize> m_firstPaneSizes;
};
