#pragma once
// The saved and the default arrangement of the palettes: the stored
// visibility of a pane, where the user's folders go after the saved
// arrangement is loaded, and the plan that puts every pane back to the
// layout file's default. Plain code: the frame carries the plans out.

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

// A pane of the reset: a kind, and the pane index for the folder kind.
struct TPaneRef {
    int kind = -1;
    int folder = -1;
    bool operator==(const TPaneRef& o) const { return kind == o.kind && folder == o.folder; }
};
// Show the pane, then dock it to side, or make it a tab of tabOf; a step
// with neither only shows it. hideAfter hides it again.
struct TPaneResetStep {
    TPaneRef pane;
    DWORD side = PANESIDE_NONE;
    bool asTab = false;
    TPaneRef tabOf;
    bool hideAfter = false;
};
struct TPaletteResetPlan {
    bool byPriority = false;
    std::vector<TPaneResetStep> steps;
};
// folders: the folder panes taking part, in order; selvaro: the program was
// started with a Selvaro photo list.
TPaletteResetPlan PlanPaletteReset(const std::array<TPaneLayoutRecord, PANEKIND_COUNT>& records,
                                   const std::vector<int>& folders, bool selvaro);
