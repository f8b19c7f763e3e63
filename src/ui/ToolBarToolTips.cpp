#include "ui/ToolBarToolTips.h"

#include "ui/ProgramCommands.h"

#include <algorithm>
#include <iterator>

namespace {

// The tooltips are the command table's; these are the commands whose
// control on a bar is an edit box, a combo box or a font combo.
constexpr UINT kEditBoxes[] = {
    IDC_PROP_X, IDC_PROP_Y, IDC_PROP_HEIGHT, IDC_PROP_WIDTH, IDC_PROP_X2, IDC_PROP_Y2, IDC_PROP_ANGLE,
    IDC_PROP_MAGNIFY, IDC_PROP_KERNING, IDC_PROP_IMAGE_X, IDC_PROP_IMAGE_Y, IDC_PROP_IMAGE_HEIGHT,
    IDC_PROP_IMAGE_WIDTH, IDC_PROP_IMAGE_ANGLE, IDC_PROP_IMAGE_SCALE,
};

constexpr UINT kComboBoxes[] = {
    IDC_PROP_LINEWIDTH, IDC_PROP_FONTSIZE, ID_QVX_FOLDERPANE_SUBFOLDER, ID_QVX_FOLDERPANE_SORT_KIND,
    ID_QVX_PANE_CATEGORY, ID_QVX_CANCEL_STENCIL, ID_QVX_MOUNTPANE_REMOVE, ID_QVX_BOXPANE_REMOVE_EMPTY,
    ID_QVX_BOXPANE_BOX_COUNT, ID_QVX_ORGPANE_PAGE_COMBO, ID_QVX_ORGPANE_SORT_KIND,
};

constexpr UINT kFontCombos[] = {
    IDC_PROP_FONT,
};

int TipOf(UINT command)
{
    const int tip = CommandTipMessage(int(command));
    return tip > 0 ? tip : -1;
}

template <size_t N> int Find(const UINT (&commands)[N], UINT command)
{
    return std::find(std::begin(commands), std::end(commands), command) == std::end(commands) ? -1 : TipOf(command);
}

} // namespace

// The organizer pane's sort kind is a combo box only, never a button.
int FindToolBarToolTipMessage(UINT command) { return command == ID_QVX_ORGPANE_SORT_KIND ? -1 : TipOf(command); }
int FindEditBoxToolTipMessage(UINT command) { return Find(kEditBoxes, command); }
int FindComboBoxToolTipMessage(UINT command) { return Find(kComboBoxes, command); }
int FindFontComboToolTipMessage(UINT command) { return Find(kFontCombos, command); }
