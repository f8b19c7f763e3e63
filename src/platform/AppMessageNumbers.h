#pragma once
// The program's own window-message numbers and the notification record that
// controls hand their parents. WM_NOTIFY is sent, never posted: its lParam is
// the address of an NMHDR (or a record that begins with one) that lives only
// for the duration of the call.

#include "platform/AppMessage.h"

class QObject;

constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_COMMAND = 0x0111;

// Command notification codes, in the high word of a WM_COMMAND wParam whose
// low word is the control id; lParam is the control (a QObject*).
constexpr UINT BN_CLICKED = 0;
constexpr UINT STN_CLICKED = 0;

constexpr WPARAM MakeCommandWParam(int id, UINT code)
{
    return WPARAM((UINT(id) & 0xFFFFu) | ((code & 0xFFFFu) << 16));
}

// Sender, its control id and the notification code.
struct NMHDR {
    QObject* hwndFrom;
    std::uintptr_t idFrom;
    UINT code;
};

// Controls of the dialogs and panes to their parents.
constexpr UINT WM_QVX_LISTITEMDROPPED = WM_APP + 0x01;  // posted; wParam dragged item, lParam target item (-1: none)
constexpr UINT WM_QVX_COLORNAMECHANGED = WM_APP + 0x0D; // sent; wParam item, lParam zero-ended UTF-16 name
constexpr UINT WM_QVX_COLORPICKED = WM_APP + 0x2C;      // sent; wParam the colour kept, lParam 0
constexpr UINT WM_QVX_TRACKBARCHANGED = WM_APP + 0x32;  // sent; wParam control id, lParam TQVXTrackBarNotify*
constexpr UINT WM_QVX_TRACKBARMOVED = WM_QVX_TRACKBARCHANGED;
constexpr UINT WM_QVX_SLIDERCHANGED = WM_QVX_TRACKBARCHANGED;
constexpr UINT WM_QVX_EDITBROWSE = WM_APP + 0x3B; // posted; wParam 0, lParam 0
constexpr UINT WM_QVX_EDITBUTTONCLICKED = WM_QVX_EDITBROWSE;

// Folder watchers of the open book to the main window.
constexpr UINT WM_QVX_FOLDERCHANGED = WM_APP + 0x49; // posted; wParam the kind of change, lParam 0

// WM_NOTIFY codes.
constexpr UINT NM_QVX_COLORSELECTED = 32774;
constexpr UINT QVXN_ANGLECHANGED = 1124;

// The preview windows to their dialogs (posted; the button messages carry the
// client point in lParam, x in the low word).
constexpr UINT WM_QVX_PREVIEWNEXT = WM_APP + 0x79;
constexpr UINT WM_QVX_PREVIEWPREVIOUS = WM_APP + 0x7A;
constexpr UINT WM_QVX_PREVIEWCLOSE = WM_APP + 0x7B;
constexpr UINT WM_QVX_PREVIEWBUTTONDOWN = WM_APP + 0x7E;
constexpr UINT WM_QVX_PREVIEWBUTTONUP = WM_APP + 0x7F;

// A folder pane was closed (sent to the main frame; wParam the pane, lParam 0).
constexpr UINT WM_QVX_FOLDERPANECLOSED = WM_APP + 0x4F;

// The thumbnail-size slider popup to its owner (sent; wParam the size 15 to
// 200, lParam 0), and its closing (posted; no parameters).
constexpr UINT WM_QVX_DOCZOOMSLIDER = WM_APP + 0x46;
constexpr UINT WM_QVX_SLIDERCLOSED = WM_APP + 0x47;
// The page window's zoom list on Enter (posted; no parameters).
constexpr UINT WM_QVX_DOCZOOMTEXT = WM_APP + 0x0F;
