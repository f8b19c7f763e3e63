#pragma once
// The window messages between the photo pool's grids, the enlarged photo, the
// view dialogs around them and the pool view; the grids' context menus take
// the organizer's commands. A message number belongs to its receiver.

#include "ui/ProgramCommands.h"
#include "platform/AppMessage.h"

// To a view dialog from its grid, posted, no parameters unless stated.
constexpr UINT WM_QVX_THUMBEMPTYDBLCLK = WM_APP + 0x3C; // a double click that hit no photo
constexpr UINT WM_QVX_POOLSELCHANGED = WM_APP + 0x59;   // the selection may have changed
// Remove the chosen photos (0, 0 from the grid; the dialog posts the lists on).
constexpr UINT WM_QVX_AUTOREMOVEPOOLIMAGES = WM_APP + 0x35;
// Files and folders dropped from outside onto the grid, passed on to its
// view dialog; posted, lParam a QStringList owned by the event.
constexpr UINT WM_QVX_AUTOSHELLDROP = WM_APP + 0x6A;
// The pool order changed under the grid: fill the pages again (to the frame).
constexpr UINT WM_QVX_AUTOLAYOUTREFILL = WM_APP + 0x60;

// To the information pane (and the organizer's frame): the photo views'
// choice became empty.
constexpr UINT WM_QVX_NOSELECTION = WM_APP + 0x3A;

// To the one-screen dialog from its enlarged photo.
constexpr UINT WM_QVX_IMAGEZOOMDRAG = WM_APP + 0x33;   // sent; wParam 1 a 100 % drag begins, 0 it ends
// Sent; wParam a const double[4] of the shown part (left, top, right, bottom
// as fractions of the photo), lParam a const double[4] (0, 0, width, height);
// all eight 0 when the drag ends. Valid during the call.
constexpr UINT WM_QVX_VIEWAREACHANGED = WM_APP + 0x34;
constexpr UINT WM_QVX_STEPIMAGE = WM_APP + 0x3E;           // posted; wParam 0 previous, 1 next
constexpr UINT WM_QVX_RETURNTOPREVIOUSVIEW = WM_APP + 0x4B; // posted

// The codes of WM_QVX_THUMBACTIVATE (ui/CQVXThumbnailWnd.h) that only the
// pool's grids use; lParam is always the focus item.
enum EAutoThumbActivate {
    AUTOACTIVATE_MOVED = 5,   // sent after a drop moved photos
    AUTOACTIVATE_ARROW = 256, // an arrow key moved the focus
};
