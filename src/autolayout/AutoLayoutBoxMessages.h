#pragma once
// Messages of the layout-box choice and its bar.

#include "platform/AppMessage.h"

// The bar's action for the dialog: wParam the action (EBoxBarAction), lParam
// its value.
constexpr UINT WM_QVX_BOXBARACTION = WM_APP + 0x58;
// A layout dragged from the choice was dropped: the dialog may close again
// when it loses activation.
constexpr UINT WM_QVX_BOXDROPDONE = WM_APP + 0x57;
// Asks the dialog to close (as a window's close request).
constexpr UINT WM_QVX_BOXCHOICECLOSE = 0x0010;
