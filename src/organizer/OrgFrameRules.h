#pragma once
#include "ui/ProgramCommands.h"
// The organizer window's menu and its enabling rules, apart from the window:
// menu 358 in building order, the text of each item by its menu's table, and
// which command is enabled or checked in which state.

#include <vector>

// The menu's separator; its commands are the main table's and the organizer's.
enum EOrgFrameCommand : int {
    ORGCMD_SEPARATOR = 0,
};

// The page bar's book-conversion button.
constexpr int kOrgPageBarConvertCommand = 1038;

struct TOrgMenu {
    int titleText;
    std::vector<int> commands; // in building order, ORGCMD_SEPARATOR between groups
};

// Menu 358: File, Edit, Tools, Window, Help.
const std::vector<TOrgMenu>& GetOrgMenus();

// The message-table number of the item's text in the menu of that index;
// -1 when the menu's table does not list the command (shown as "No String").
int GetOrgMenuItemText(int menu, int command);
// The menu's title text; -1 for a menu beyond the tables.
int GetOrgMenuTitleText(int menu);

// The state the enabling rules read.
struct TOrgCommandState {
    int started = 0;
    int templateMode = 0;
    int organizerModified = 0;
    int mainModified = 0;
    int hasProject = 0;
    int photoView = -1;  // the photo area's current view; -1 without one
    int viewItems = 0;   // the photos of that view
    int viewSelection = 0; // the selected ones
};

// Whether the command is enabled in the state; commands without a rule are.
bool IsOrgCommandEnabled(int command, const TOrgCommandState& state);
// Whether the Window menu's view command shows its check mark.
bool IsOrgViewChecked(int command, const TOrgCommandState& state);
// The main frame's command for a recent entry (ID_QVX_SIDE_RECENT_FIRST + i -> ID_QVX_HISTORY_FIRST + i); 0
// for other commands.
int GetOrgMainRecentCommand(int command);
