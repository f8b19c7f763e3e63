#include "ui/ProgramCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Every command of the main table and of the families, by number.
std::multimap<int, std::string> AllCommands()
{
    std::multimap<int, std::string> all;
    for (const TQVXCommand& command : kQVXCommands)
        all.emplace(command.id, command.name);
    for (std::span<const TQVXFamilyCommand> family : kQVXCommandFamilies)
        for (const TQVXFamilyCommand& command : family)
            all.emplace(command.id, command.name);
    return all;
}

} // namespace

// A number written twice, in one list or in two, would make two names of one
// command; the window's handler then answers whichever it was written with.
TEST(ProgramCommands, EveryNumberStandsUnderOneName)
{
    const std::multimap<int, std::string> all = AllCommands();
    for (auto it = all.begin(); it != all.end(); it = all.upper_bound(it->first)) {
        const auto [first, last] = all.equal_range(it->first);
        std::string names;
        for (auto n = first; n != last; ++n)
            names += n->second + " ";
        EXPECT_EQ(std::distance(first, last), 1) << it->first << ": " << names;
    }
}

// The items a menu builds when it opens must never take a fixed command's
// number, or choosing one would run that command.
TEST(ProgramCommands, BuiltItemRangesLeaveTheFixedCommandsAlone)
{
    const struct {
        const char* name;
        int first;
        int last;
    } ranges[] = {
        {"open with", ID_QVX_OPENWITH_FIRST, ID_QVX_OPENWITH_LAST},
        {"organizer pane's programs", ID_QVX_ORGPANE_OPENWITH_MENU_FIRST, ID_QVX_ORGPANE_OPENWITH_LIST_FIRST + 4},
        {"grids' and cells' programs", ID_QVX_ORG_OPENWITH_FIRST, ID_QVX_ORG_CELL_OPENWITH_FIRST + 4},
        {"flip areas", ID_QVX_FLIP_AREA_VERTICAL, ID_QVX_FLIP_AREA_HORIZONTAL + 9},
        {"folder tabs", ID_QVX_FOLDER_TAB_FIRST, ID_QVX_FOLDER_TAB_FIRST + 9},
        {"page windows", ID_QVX_PAGE_WINDOW_FIRST, ID_QVX_PAGE_WINDOW_LAST},
        {"effect presets", ID_QVX_PRESET_DROPSHADOW, ID_QVX_PRESET_COLORTONE + 199},
        {"box, border and stencil categories", ID_QVX_BOXPANE_CATEGORY_FIRST, ID_QVX_STENCILPANE_CATEGORY_FIRST + 999},
        {"recent books", ID_QVX_HISTORY_FIRST, ID_QVX_HISTORY_EMPTY},
        {"zoom list", ID_QVX_ZOOMLIST_FIRST, ID_QVX_ZOOMLIST_LAST},
        {"the other panes' categories and pages", ID_QVX_MOUNTPANE_CATEGORY_FIRST, ID_QVX_ORGPANE_PAGE_FIRST + 999},
        {"side windows' recent books", ID_QVX_SIDE_RECENT_FIRST, ID_QVX_SIDE_RECENT_NONE},
    };
    const std::multimap<int, std::string> all = AllCommands();
    for (const auto& range : ranges) {
        const auto inside = all.lower_bound(range.first);
        EXPECT_TRUE(inside == all.end() || inside->first > range.last) << range.name << ": " << inside->second;
    }
}
