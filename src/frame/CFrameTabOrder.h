#pragma once
// Tab and Shift+Tab in the main window and its floating panes and bars walk
// the frame's parts in one fixed order, from the last back to the first: the
// page view of the active page window and that window's own controls (its
// zoom list), the property bar, the panes (the folder panes first, then the
// others in the Window menu's order; of a group of tabbed panes the one
// shown, after the group's tabs) and the floating tool bar and alignment
// bar. Inside a part Tab goes as FocusStopsOf says, so a bar's buttons are
// one stop, among which the arrow keys move. A page window does not keep Tab
// among its own controls, nor a floating window among its own: Tab moves on
// to the next part wherever it is. A control that types Tab itself keeps it;
// Ctrl+Tab stays the page windows' own. Lives on the GUI thread; the frame
// and its parts outlive it.

#include "ui/FocusStops.h"

#include <functional>
#include <vector>

class QDockWidget;
class QEvent;
class QObject;
class QWidget;

// Where a pane of the kind comes in the Tab order (lower first).
int PaneTabRank(int paneKind);
// Whether the pane is on the screen: shown, and not behind another tab of its group.
bool IsPaneShown(const QDockWidget* pane);

class CFrameTabOrder {
public:
    struct SParts {
        QWidget* frame = nullptr;
        // The active page window's view and the page window (null without).
        std::function<QWidget*()> pageView;
        std::function<QWidget*()> pageWindow;
        QWidget* propertyBar = nullptr;
        // Every pane in the order Tab walks them, shown or not.
        std::function<std::vector<QDockWidget*>()> panes;
        // The floating bars, each as the window (dock) that holds it.
        std::vector<QWidget*> floatingBars;
    };

    explicit CFrameTabOrder(SParts parts);

    // Every stop, in order, as the frame stands now.
    std::vector<TFocusStop> Stops() const;
    // Gives the focus to the stop after the one holding `focus` (before it
    // when not `forward`); the first (or last) stop when none holds it.
    // False when there is no stop.
    bool MoveFocus(const QWidget* focus, bool forward) const;
    // A Tab, Shift+Tab or, on a bar's button, an arrow key pressed in the
    // frame's windows: true when it moved the focus and is done with.
    bool FilterKey(QObject* watched, QEvent* event) const;

private:
    bool IsFrameWindow(const QWidget* window) const;

    SParts m_parts;
};
