/*
 * Holds the organizer window's menus as data and answers questions about their commands. One table
 * gives the commands of each menu in building order, the other their texts; the menu's index alone
 * ties them together, so both must list the menus in the same order. The enabling and check rules
 * remember nothing between calls and read only the state they are handed, so the caller has to
 * bring it up to date before asking.
 */
#include "organizer/OrgFrameRules.h"

#include <cstddef>
#include <utility>

namespace {

struct TMenuTable {
    int title;
    std::vector<std::pair<int, int>> items; // command, text
};

const std::vector<TMenuTable>& MenuTables()
{
    // Built on the first call and kept for the rest of the program, so references to it stay
    // valid.
    static const std::vector<TMenuTable> tables = {
        {26032,
         {{ID_QVX_FILE_NEW, 26033},
          {ID_QVX_FILE_NEW_FOR_ORGANIZER, 26034},
          {ID_QVX_AUTO_LAYOUT, 26035},
          {ID_QVX_FILE_OPEN, 26036},
          {ID_QVX_FILE_SAVE, 26037},
          {ID_QVX_FILE_SAVE_AS, 26038},
          {ID_QVX_FILE_SAVE_TEMPLATE, 26039},
          {ID_QVX_FILE_CLOSE, 26040},
          {ID_QVX_FILE_PROPERTIES, 26041},
          {ID_QVX_APP_EXIT, 26042}}},
        {26044, {{ID_QVX_EDIT_DELETE, 26051}, {ID_QVX_EDIT_SELECT_ALL, 26052}}},
        {26053, {{ID_QVX_BOOK_CONVERT, 26054}, {ORGCMD_SETTINGS, 26057}}},
        {26058,
         {{ORGCMD_LISTVIEW, 26059}, {ORGCMD_KEYWORDVIEW, 26060}, {ORGCMD_FOLDERVIEW, 26061}, {ORGCMD_LARGEVIEW, 26062}}},
        {26063, {{ID_QVX_APP_ABOUT, 26064}, {ID_QVX_ONLINE_HELP, 26066}, {ID_QVX_GLOBAL_SITE, 26067}}},
    };
    return tables;
}

} // namespace

const std::vector<TOrgMenu>& GetOrgMenus()
{
    static const std::vector<TOrgMenu> menus = {
        {26032,
         {ID_QVX_FILE_NEW, ID_QVX_FILE_NEW_FOR_ORGANIZER, ID_QVX_AUTO_LAYOUT, ID_QVX_FILE_OPEN, ORGCMD_SEPARATOR,
          ID_QVX_FILE_SAVE, ID_QVX_FILE_SAVE_AS, ID_QVX_FILE_SAVE_TEMPLATE, ID_QVX_FILE_CLOSE, ORGCMD_SEPARATOR,
          ID_QVX_FILE_PROPERTIES, ORGCMD_SEPARATOR, ID_QVX_FILE_RECENT, ORGCMD_SEPARATOR, ID_QVX_APP_EXIT}},
        {26044, {ID_QVX_EDIT_DELETE, ORGCMD_SEPARATOR, ID_QVX_EDIT_SELECT_ALL}},
        {26053, {ID_QVX_BOOK_CONVERT, ORGCMD_SEPARATOR, ORGCMD_SETTINGS}},
        {26058, {ORGCMD_LISTVIEW, ORGCMD_KEYWORDVIEW, ORGCMD_FOLDERVIEW, ORGCMD_LARGEVIEW}},
        {26063, {ID_QVX_APP_ABOUT, ORGCMD_SEPARATOR, ID_QVX_ONLINE_HELP, ID_QVX_GLOBAL_SITE}},
    };
    return menus;
}

// Separators and ID_QVX_FILE_RECENT are in the building order but have no text here, so they give
// -1. The search stays within one menu; a command listed under another menu is not found.
int GetOrgMenuItemText(int menu, int command)
{
    const std::vector<TMenuTable>& tables = MenuTables();
    if (menu < 0 || menu >= int(tables.size()))
        return -1;
    for (const auto& [id, text] : tables[size_t(menu)].items) {
        if (id == command)
            return text;
    }
    return -1;
}

int GetOrgMenuTitleText(int menu)
{
    const std::vector<TMenuTable>& tables = MenuTables();
    return menu >= 0 && menu < int(tables.size()) ? tables[size_t(menu)].title : -1;
}

bool IsOrgCommandEnabled(int command, const TOrgCommandState& state)
{
    switch (command) {
    case ID_QVX_FILE_SAVE:
        if (!state.started)
            return false;
        // Changes in the organizer are enough alone; those of the main part count only together
        // with a project.
        return state.organizerModified != 0 || (state.mainModified != 0 && state.hasProject != 0);
    case ID_QVX_FILE_SAVE_AS:
    case ID_QVX_FILE_SAVE_TEMPLATE: return state.started != 0;
    case ID_QVX_BOOK_CONVERT: return state.started != 0 && state.templateMode == 0;
    case ID_QVX_EDIT_DELETE: return state.photoView >= 0 && state.viewSelection > 0;
    case ID_QVX_EDIT_SELECT_ALL: return state.photoView >= 0 && state.viewItems > 0;
    default: return true;
    }
}

bool IsOrgViewChecked(int command, const TOrgCommandState& state)
{
    // The view number is the command's distance from ORGCMD_LISTVIEW, so the view commands have to
    // stay consecutive and in view order. With photoView at -1 no command matches.
    return command >= ORGCMD_LISTVIEW && command <= ORGCMD_LARGEVIEW && state.photoView == command - ORGCMD_LISTVIEW;
}

int GetOrgMainRecentCommand(int command)
{
    if (command < ID_QVX_SIDE_RECENT_FIRST || command > ID_QVX_SIDE_RECENT_LAST)
        return 0;
    return ID_QVX_HISTORY_FIRST + (command - ID_QVX_SIDE_RECENT_FIRST);
}
