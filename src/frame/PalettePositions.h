#pragma once
// The saved arrangement of the palettes: the stored visibility of a pane
// and where the user's folders go after the saved arrangement is loaded.
// Plain code: the frame carries the plans out.

#include "frame/FolderTabs.h"
#include "frame/PaneLayout.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class CRegistry;

// Registry sections of the docking states.
QString PaletteSectionName();   // "PalettePosition"
QString WorkspaceSectionName(); // "Workspace"
QString RecentFolderInfoName(); // "RecentFolderInfo"
// "<section>\BasePane-<id>".
QString PaneStateKey(const QString& section, int id);

// True only when the saved arrangement stores the pane as visible (1).
bool IsPalettePaneVisible(const CRegistry& registry, int id);
// False only when the last run stored the pane as hidden (0).
bool IsWorkspacePaneVisible(const CRegistry& registry, int id);

// After the saved arrangement is loaded, the folders shown before go to the
// folder panes it shows, in pane order.
struct TFolderPaneMove {
    enum EWhat { Show, ShowAsTab, Hide };
    int pane = -1;
    EWhat what = Show;
    QString folder; // empty: the pane keeps its folder
};
struct TFolderRedistribution {
    bool hideAllThenShowFolderPanes = false; // no folder was shown before
    int first = -1;                          // the group the extra folders join
    std::vector<TFolderPaneMove> moves;      // in order
};
TFolderRedistribution PlanFolderRedistribution(const QStringList& folders,
                                               const std::array<bool, FOLDER_PANE_COUNT>& visible);

