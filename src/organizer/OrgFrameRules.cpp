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
    static const std::vector<TMenuTable> tables = {
        {26032,
         {{ORGCMD_NEWPROJECT, 26033},
          {ORGCMD_ORGANIZER, 26034},
          {ORGCMD_AUTOLAYOUT, 26035},
          {ORGCMD_OPEN, 26036},
          {ORGCMD_SAVE, 26037},
          {ORGCMD_SAVEAS, 26038},
          {ORGCMD_SAVETEMPLATE, 26039},
          {ORGCMD_CLOSE, 26040},
          {ORGCMD_PROPERTIES, 26041},
          {ORGCMD_EXIT, 26042}}},
        {26044, {{ID_QVX_EDIT_DELETE, 26051}, {ORGCMD_SELECTALL, 26052}}},
        {26053, {{ORGCMD_CONVERT, 26054}, {ORGCMD_SETTINGS, 26057}}},
        {26058,
         {{ORGCMD_LISTVIEW, 26059}, {ORGCMD_KEYWORDVIEW, 26060}, {ORGCMD_FOLDERVIEW, 26061}, {ORGCMD_LARGEVIEW, 26062}}},
        {26063, {{ORGCMD_ABOUT, 26064}, {ORGCMD_HELPONLINE, 26066}, {ORGCMD_HELPSITE, 26067}}},
    };
    return tables;
}

} // namespace

const std::vector<TOrgMenu>& GetOrgMenus()
{
    static const std::vector<TOrgMenu> menus = {
        {26032,
         {ORGCMD_NEWPROJECT, ORGCMD_ORGANIZER, ORGCMD_AUTOLAYOUT, ORGCMD_OPEN, ORGCMD_SEPARATOR, ORGCMD_SAVE,
          ORGCMD_SAVEAS, ORGCMD_SAVETEMPLATE, ORGCMD_CLOSE, ORGCMD_SEPARATOR, ORGCMD_PROPERTIES, ORGCMD_SEPARATOR,
          ORGCMD_RECENT, ORGCMD_SEPARATOR, ORGCMD_EXIT}},
        {26044, {ID_QVX_EDIT_DELETE, ORGCMD_SEPARATOR, ORGCMD_SELECTALL}},
        {26053, {ORGCMD_CONVERT, ORGCMD_SEPARATOR, ORGCMD_SETTINGS}},
        {26058, {ORGCMD_LISTVIEW, ORGCMD_KEYWORDVIEW, ORGCMD_FOLDERVIEW, ORGCMD_LARGEVIEW}},
        {26063, {ORGCMD_ABOUT, ORGCMD_SEPARATOR, ORGCMD_HELPONLINE, ORGCMD_HELPSITE}},
    };
    return menus;
}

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
    case ORGCMD_SAVE:
        if (!state.started)
            return false;
        return state.organizerModified != 0 || (state.mainModified != 0 && state.hasProject != 0);
    case ORGCMD_SAVEAS:
    case ORGCMD_SAVETEMPLATE: return state.started != 0;
    case ORGCMD_CONVERT: return state.started != 0 && state.templateMode == 0;
    case ID_QVX_EDIT_DELETE: return state.photoView >= 0 && state.viewSelection > 0;
    case ORGCMD_SELECTALL: return state.photoView >= 0 && state.viewItems > 0;
    default: return true;
    }
}

bool IsOrgViewChecked(int command, const TOrgCommandState& state)
{
    return command >= ORGCMD_LISTVIEW && command <= ORGCMD_LARGEVIEW && state.photoView == command - ORGCMD_LISTVIEW;
}

int GetOrgMainRecentCommand(int command)
{
    if (command < ORGCMD_RECENTFIRST || command > ORGCMD_RECENTLAST)
        return 0;
    return kOrgMainRecentFirst + (command - ORGCMD_RECENTFIRST);
}
