#pragma once
// The window messages of the automatic layout's page strip. A message number
// belongs to its receiver.

#include "platform/AppMessage.h"

// To the strip from its cells: wParam the cell's notification token, lParam
// the code (CKD_ThumbnailWnd's codes, 7 dropped, 101 columns changed).
constexpr UINT WM_QVX_PAGECELLNOTIFY = WM_APP + 0x3A;
// To the strip, posted by a cell's layout button: open the layout choice
// for the selected cell. Returns 0 when opened, 1 when not.
constexpr UINT WM_QVX_OPENLAYOUTCHOOSER = WM_APP + 0x3D;
// To the strip, posted once at the end of every render run (also a stopped
// one); wParam the run.
constexpr UINT WM_QVX_PAGETHUMBSRENDERED = WM_APP + 0x41;
// To the strip from a render worker: wParam the page, lParam a
// TAutoPagePicture owned by the message.
constexpr UINT WM_QVX_PAGEPICTURERENDERED = WM_APP + 0x44;
