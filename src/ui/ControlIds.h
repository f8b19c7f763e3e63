#pragma once
// Dialog control ids on Qt widgets, and the notifications a control sends its
// parent window. Dialogs built in code give each control its template id, so
// parents tell the senders of WM_COMMAND and WM_NOTIFY apart as before.

#include "platform/WinTypes.h"

class QWidget;

void SetDlgCtrlID(QWidget* control, int id);
// 0 when the control has none.
int GetDlgCtrlID(const QWidget* control);

// Sends the parent WM_NOTIFY with wParam the control id and an NMHDR of the
// control, its id and the code; 0 without a parent.
LRESULT SendNotifyToParent(QWidget* control, UINT code);

// Sends the parent WM_COMMAND (control id, code) with lParam the control; 0
// without a parent.
LRESULT SendCommandToParent(QWidget* control, UINT code);
