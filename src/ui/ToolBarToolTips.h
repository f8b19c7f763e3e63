#pragma once
// The message numbers of the toolbars' tooltips, by command. Each answers -1
// for a command its table does not hold.

#include "platform/WinTypes.h"

// Any button of a bar in the main frame, whatever the bar.
int FindToolBarToolTipMessage(UINT command);
int FindEditBoxToolTipMessage(UINT command);
int FindComboBoxToolTipMessage(UINT command);
int FindFontComboToolTipMessage(UINT command);
