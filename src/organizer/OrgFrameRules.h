#pragma once
// The organizer window's menu and its enabling rules, apart from the window:
// menu 358 in building order, the text of each item by its menu's table, and
// which command is enabled or checked in which state.

#include <vector>

enum EOrgFrameCommand : int {
    ORGCMD_SEPARATOR = 0,
    ORGCMD_NEWPROJECT = 32793,
    ORGCMD_ORGANIZER = 33652,
    ORGCMD_AUTOLAYOUT = 33709,
    ORGCMD_OPEN = 32794,
    ORGCMD_SAVE = 32813,
    ORGCMD_SAVEAS = 33391,
    ORGCMD_SAVETEMPLATE = 33675,
    ORGCMD_CLOSE = 33245,
    ORGCMD_PROPERTIES = 33389,
    ORGCMD_RECENT = 32816,
    ORGCMD_EXIT = 33329,
    ORGCMD_DELETE = 32968,
    ORGCMD_SELECTALL = 33409,
    ORGCMD_CONVERT = 32831,
    ORGCMD_SETTINGS = 32994,
    ORGCMD_LISTVIEW = 33495,
    ORGCMD_KEYWORDVIEW = 33496,
    ORGCMD_FOLDERVIEW = 33497,
    ORGCMD_LARGEVIEW = 33498,
    ORGCMD_ABOUT = 57664,
    ORGCMD_HELPONLINE = 32905,
    ORGCMD_HELPSITE = 32904,
    ORGCMD_RECENTFIRST = 62000,
    ORGCMD_RECENTLAST = 62009,
};

// What the main frame's commands are posted as.
constexpr int kOrgMainSettingsCommand = 33597;
constexpr int kOrgMainRecentFirst = 56000;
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
// The main frame's command for a recent entry (62000 + i -> 56000 + i); 0
// for other commands.
int GetOrgMainRecentCommand(int command);
