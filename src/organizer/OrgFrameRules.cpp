/*
 * Holds the organizer window's menus as constant tables and answers questions about them without
 * touching the window. One table gives the building order with separators, the other the text of
 * each item, and a menu is addressed in both by the same index. The enabling and checking rules
 * read nothing but the state passed in, so the caller has to fill it afresh before asking.
 */
#include "organizer/OrgFrameRules.h"

#include "foundation/ProgramMessages.h"

#include <cstddef>
#include <utility>

namespace {

struct TMenuTable {
    int title;
    std::vector<std::pair<int, int>> items; // command, text
};

// The order of these menus must match GetOrgMenus, because the lookups below take an index into
// that list. A menu moved in one table alone would show another menu's texts.
const std::vector<TMenuTable>& MenuTables()
{
    static const std::vector<TMenuTable> tables = {
        {kMsgOrgFile,
         {{ID_QVX_FILE_NEW, kMsgOrgNewBook},
          {ID_QVX_FILE_NEW_FOR_ORGANIZER, kMsgOrgNewBookOrganizer},
          {ID_QVX_AUTO_LAYOUT, kMsgOrgAutomaticLayout},
          {ID_QVX_FILE_OPEN, kMsgOrgOpen},
          {ID_QVX_FILE_SAVE, kMsgOrgMenuSave},
          {ID_QVX_FILE_SAVE_AS, kMsgOrgMenuSaveAs},
          {ID_QVX_FILE_SAVE_TEMPLATE, kMsgOrgSaveTemplate},
          {ID_QVX_FILE_CLOSE, kMsgOrgCloseBook},
          {ID_QVX_FILE_PROPERTIES, kMsgOrgBookInformation},
          {ID_QVX_APP_EXIT, kMsgOrgExit}}},
        {kMsgOrgEdit, {{ID_QVX_EDIT_DELETE, kMsgOrgDeleteItem}, {ID_QVX_EDIT_SELECT_ALL, kMsgOrgSelectAll}}},
        {kMsgOrgTools, {{ID_QVX_BOOK_CONVERT, kMsgOrgConvertBookType}, {ORGCMD_SETTINGS, kMsgOrgSettings}}},
        {kMsgOrgView,
         {{ORGCMD_LISTVIEW, kMsgOrgMenuList},
          {ORGCMD_KEYWORDVIEW, kMsgOrgSmallPictures},
          {ORGCMD_FOLDERVIEW, kMsgOrgLargePictures},
          {ORGCMD_LARGEVIEW, kMsgOrgMenuEnlargedView}}},
        {kMsgOrgHelp,
         {{ID_QVX_APP_ABOUT, kMsgOrgAboutQuentarisZuzav2},
          {ID_QVX_ONLINE_HELP, kMsgOrgOnlineHelp},
          {ID_QVX_GLOBAL_SITE, kMsgOrgWebSite}}},
    };
    return tables;
}

} // namespace

const std::vector<TOrgMenu>& GetOrgMenus()
{
    // Apart from the separators, ID_QVX_FILE_RECENT is the one command here that has no entry in
    // the text tables, so looking up its text gives -1. A new item needs a line in both tables.
    static const std::vector<TOrgMenu> menus = {
        {kMsgOrgFile,
         {ID_QVX_FILE_NEW, ID_QVX_FILE_NEW_FOR_ORGANIZER, ID_QVX_AUTO_LAYOUT, ID_QVX_FILE_OPEN, ORGCMD_SEPARATOR,
          ID_QVX_FILE_SAVE, ID_QVX_FILE_SAVE_AS, ID_QVX_FILE_SAVE_TEMPLATE, ID_QVX_FILE_CLOSE, ORGCMD_SEPARATOR,
          ID_QVX_FILE_PROPERTIES, ORGCMD_SEPARATOR, ID_QVX_FILE_RECENT, ORGCMD_SEPARATOR, ID_QVX_APP_EXIT}},
        {kMsgOrgEdit, {ID_QVX_EDIT_DELETE, ORGCMD_SEPARATOR, ID_QVX_EDIT_SELECT_ALL}},
        {kMsgOrgTools, {ID_QVX_BOOK_CONVERT, ORGCMD_SEPARATOR, ORGCMD_SETTINGS}},
        {kMsgOrgView, {ORGCMD_LISTVIEW, ORGCMD_KEYWORDVIEW, ORGCMD_FOLDERVIEW, ORGCMD_LARGEVIEW}},
        {kMsgOrgHelp, {ID_QVX_APP_ABOUT, ORGCMD_SEPARATOR, ID_QVX_ONLINE_HELP, ID_QVX_GLOBAL_SITE}},
    };
    return menus;
}

int GetOrgMenuItemText(int menu, int command)
{
    const std::vector<TMenuTable>& tables = MenuTables();
    if (menu < 0 || menu >= int(tables.size()))
        return -1;
    // The search stays within the given menu: the delete command is found under index 1 (Edit),
    // but under index 0 (File) it gives -1.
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
        // Changes in the organizer are enough by themselves, while changes in the main book count
        // only with a project open. With organizerModified 0, mainModified 1 and hasProject 0 the
        // command stays disabled.
        return state.organizerModified != 0 || (state.mainModified != 0 && state.hasProject != 0);
    case ID_QVX_FILE_SAVE_AS:
    case ID_QVX_FILE_SAVE_TEMPLATE: return state.started != 0;
    case ID_QVX_BOOK_CONVERT: return state.started != 0 && state.templateMode == 0;
    // Both edit commands need a shown view as well as a count, so a count left over beside view -1
    // enables nothing.
    case ID_QVX_EDIT_DELETE: return state.photoView >= 0 && state.viewSelection > 0;
    case ID_QVX_EDIT_SELECT_ALL: return state.photoView >= 0 && state.viewItems > 0;
    default: return true;
    }
}

bool IsOrgViewChecked(int command, const TOrgCommandState& state)
{
    // View numbers follow the order of the commands, ORGCMD_LISTVIEW being view 0. The range test
    // comes first because otherwise, with photoView at -1, the command number just before
    // ORGCMD_LISTVIEW would count as checked.
    return command >= ORGCMD_LISTVIEW && command <= ORGCMD_LARGEVIEW && state.photoView == command - ORGCMD_LISTVIEW;
}

int GetOrgMainRecentCommand(int command)
{
    // Both ends belong to the range. The entry at ID_QVX_SIDE_RECENT_FIRST + 3 becomes
    // ID_QVX_HISTORY_FIRST + 3, so the two lists must keep the same order.
    if (command < ID_QVX_SIDE_RECENT_FIRST || command > ID_QVX_SIDE_RECENT_LAST)
        return 0;
    return ID_QVX_HISTORY_FIRST + (command - ID_QVX_SIDE_RECENT_FIRST);
}
