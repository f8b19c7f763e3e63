#pragma once
#include "ui/ProgramCommands.h"
// The organizer window's menu and its enabling rules, apart from the window:
// menu 358 in building order, the text of each item by its menu's table, and
// which command is enabled or checked in which state.

#include <vector>

enum EOrgFrameCommand : int {
    ORGCMD_SEPARATOR = 0,
    ORGCMD_NEWPROJECT = ID_QVX_FILE_NEW,
    ORGCMD_ORGANIZER = ID_QVX_FILE_NEW_FOR_ORGANIZER,
    ORGCMD_AUTOLAYOUT = ID_QVX_AUTO_LAYOUT,
    ORGCMD_OPEN = ID_QVX_FILE_OPEN,
    ORGCMD_SAVE = ID_QVX_FILE_SAVE,
    ORGCMD_SAVEAS = ID_QVX_FILE_SAVE_AS,
    ORGCMD_SAVETEMPLATE = ID_QVX_FILE_SAVE_TEMPLATE,
    ORGCMD_CLOSE = ID_QVX_FILE_CLOSE,
    ORGCMD_PROPERTIES = ID_QVX_FILE_PROPERTIES,
    ORGCMD_RECENT = ID_QVX_FILE_RECENT,
    ORGCMD_EXIT = ID_QVX_APP_EXIT,
    ORGCMD_SELECTALL = ID_QVX_EDIT_SELECT_ALL,
    ORGCMD_CONVERT = ID_QVX_BOOK_CONVERT,
    ORGCMD_SETTINGS = 32994,
    ORGCMD_LISTVIEW = 33495,
    ORGCMD_KEYWORDVIEW = 33496,
    ORGCMD_FOLDERVIEW = 33497,
    ORGCMD_LARGEVIEW = 33498,
    ORGCMD_ABOUT = ID_QVX_APP_ABOUT,
    ORGCMD_HELPONLINE = ID_QVX_ONLINE_HELP,
    ORGCMD_HELPSITE = ID_QVX_GLOBAL_SITE,
    ORGCMD_RECENTFIRST = 62000,
    ORGCMD_RECENTLAST = 62009,
};

// What the main frame's commands are posted as.
constexpr int kOrgMainSettingsCommand = ID_QVX_OPTIONS;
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
