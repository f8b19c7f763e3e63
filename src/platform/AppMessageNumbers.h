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

// Messages the main frame handles (a number belongs to its receiver; the same
// number may mean something else to another window). Messages whose lParam
// points at the sender's data are sent, and only on the receiver's thread; a
// heap record travels owned by its event and is freed whether or not it is
// delivered.
constexpr UINT WM_QVX_PAGEWINDOWS = WM_APP + 0x03;        // sent; wParam 0 open, 1 close, 2 re-key; lParam page indices
constexpr UINT WM_QVX_PAGEACTIVATED = WM_APP + 0x04;      // wParam 546 activation or 16 closing; lParam page index, -1 none
constexpr UINT WM_QVX_VIEWCHANGED = WM_APP + 0x05;        // wParam the kind of change; heap selection record or none
constexpr UINT WM_QVX_SHOWSTARTGUIDE = WM_APP + 0x08;     // posted
constexpr UINT WM_QVX_CANCELSLOPYBORDER = WM_APP + 0x0B;  // posted; forwarded to the active page view
constexpr UINT WM_QVX_CANCELSTENCIL = WM_APP + 0x0C;      // posted; forwarded to the active page view
constexpr UINT WM_QVX_REMOVEEMPTYBOXES = WM_APP + 0x11;   // posted; forwarded to the active page view
constexpr UINT WM_QVX_ADDFOLDERIMAGES = WM_APP + 0x18;    // sent; wParam 1 or 2, lParam paths
constexpr UINT WM_QVX_APPLYSLOPYBORDER = WM_APP + 0x19;   // sent; wParam 1 or 2, lParam paths
constexpr UINT WM_QVX_APPLYSTENCIL = WM_APP + 0x1A;       // sent; wParam 1 or 2, lParam paths
constexpr UINT WM_QVX_RESTOREWORKPROJECT = WM_APP + 0x1C; // posted
constexpr UINT WM_QVX_OPENCOMMANDLINEFILE = WM_APP + 0x1E;
constexpr UINT WM_QVX_DOWNLOADDONE = WM_APP + 0x20;       // posted by an update dialog's download thread
constexpr UINT WM_QVX_UPDATECHECKDONE = WM_APP + 0x21;    // posted by the update-check thread
constexpr UINT WM_QVX_ENDZOOMTOOL = WM_APP + 0x22;        // posted; the frame runs the select tool
constexpr UINT WM_QVX_ENDCOLORTOOL = WM_APP + 0x23;
constexpr UINT WM_QVX_ENDSHAPETOOL = WM_APP + 0x24;
constexpr UINT WM_QVX_ENDTEXTTOOL = WM_APP + 0x25;
constexpr UINT WM_QVX_OPENFOLDERTAB = WM_APP + 0x26;     // posted to a folder pane; lParam a QString record, the folder
constexpr UINT WM_QVX_OPENORGANIZER = WM_APP + 0x27;      // posted; wParam start flag, lParam 1 from a conversion or an opened file
constexpr UINT WM_QVX_ORGANIZERCLOSED = WM_APP + 0x28;    // posted
constexpr UINT WM_QVX_PAGEVIEWRELOADED = WM_APP + 0x30;
constexpr UINT WM_QVX_BOXPANEREFRESH = WM_APP + 0x37;
constexpr UINT WM_QVX_REFRESHPAGETHUMBS = WM_APP + 0x38;  // sent
constexpr UINT WM_QVX_ENDHANDTOOL = WM_APP + 0x43;
constexpr UINT WM_QVX_FOLDERPANEACTIVATED = WM_APP + 0x4E; // sent; wParam the folder pane
constexpr UINT WM_QVX_OPENAUTOLAYOUT = WM_APP + 0x53;     // posted; wParam start mode
constexpr UINT WM_QVX_AUTOLAYOUTCLOSED = WM_APP + 0x54;
constexpr UINT WM_QVX_AUTOLAYOUTFROMORGANIZER = WM_APP + 0x5E; // sent
constexpr UINT WM_QVX_AUTOLAYOUTRESULT = WM_APP + 0x5F;   // posted
constexpr UINT WM_QVX_AUTOLAYOUTSHUFFLEPAGE = WM_APP + 0x5C; // posted; wParam the page's index in the book, lParam the arrangement number
constexpr UINT WM_QVX_AUTOLAYOUTREFRESH = WM_APP + 0x61;  // posted; the page strip renders again (the organizer's too)
constexpr UINT WM_QVX_AUTOLAYOUTREPLAN = WM_APP + 0x62;   // posted; plan, fill and mark again
constexpr UINT WM_QVX_TEXTEDITMENU = WM_APP + 0x63;       // posted; the text editor opens its menu
constexpr UINT WM_QVX_APPLYMOUNT = WM_APP + 0x65;         // sent; wParam 1 or 2, lParam paths
constexpr UINT WM_QVX_REMOVEMOUNT = WM_APP + 0x66;        // posted; forwarded to the active page view
constexpr UINT WM_QVX_SERVICEREPLY = WM_APP + 0x71;       // posted; heap copy of the reply
constexpr UINT WM_QVX_ADDILLUSTRATIONS = WM_APP + 0x72;   // sent; wParam 1 or 2, lParam paths
constexpr UINT WM_QVX_OPENAUTOLAYOUTFILES = WM_APP + 0x74; // sent
constexpr UINT WM_QVX_APPLYGUIDELINES = WM_APP + 0x76;    // sent; lParam the pane's guide-line set
constexpr UINT WM_QVX_RESTOREPAGEOBJECTS = WM_APP + 0x77; // sent
constexpr UINT WM_QVX_APPLYPAGETEMPLATE = WM_APP + 0x80;  // sent; wParam 1 or 2, lParam paths
constexpr UINT WM_QVX_DROPPAGETEMPLATE = WM_APP + 0x81;   // sent; lParam paths
constexpr UINT WM_QVX_SHOWSELVARODIALOG = WM_APP + 0x82;  // posted
constexpr UINT WM_QVX_SHOWSELVAROPANE = WM_APP + 0x85;    // posted; lParam nonzero show, 0 hide
constexpr UINT WM_QVX_OPENSELVAROFILE = WM_APP + 0x86;    // posted
constexpr UINT WM_QVX_ADDSELVAROPHOTOS = WM_APP + 0x87;   // sent; lParam the pane's photo list
constexpr UINT WM_QVX_MPROJECTGUIDE = WM_APP + 0x8C;      // posted
constexpr UINT WM_QVX_MPROJECTOPENALL = WM_APP + 0x8D;    // posted
constexpr UINT WM_QVX_MPROJECTSELECTPAGES = WM_APP + 0x8E; // posted
constexpr UINT WM_QVX_LOADPAGEDATA = WM_APP + 0x8F;       // sent; lParam page indices
constexpr UINT WM_QVX_PAGEDATAREFUSED = WM_APP + 0x90;    // posted
constexpr UINT WM_QVX_ORGANIZERPROJECTCLOSED = WM_APP + 0x91; // posted

// Private messages of other windows, named by their receivers.
constexpr UINT WM_QVX_ORGAPPLYPAGES = WM_APP + 0x36;      // the organizer's page strip commits its pages
constexpr UINT WM_QVX_ORGAUTOROWTOGGLE = WM_APP + 0x65;   // the organizer's own use of the number

// Copy-data codes of the messages other processes hand the main frame.
constexpr std::uintptr_t QVXCD_COMMANDLINE = 1;
// 106, the text-render service's reply, is declared beside its request record.
constexpr std::uintptr_t QVXCD_OPENSELVARO = 107;
constexpr std::uintptr_t QVXCD_PAGEDATAFILE = 108;
