#pragma once
// The multi-line edit of the text-edit popup: plain text, no wrapping, no
// scroll bars (the popup grows with the text instead). A right click posts
// WM_QVX_EDITTEXTMENU to the edit itself, which shows the edit's own menu
// (undo, cut, copy, paste, delete) with texts from the message table.

#include "platform/AppMessage.h"

#include <QTextEdit>

// Shows the edit's menu at the cursor; no parameters.
constexpr UINT WM_QVX_EDITTEXTMENU = WM_APP + 0x63;

class CQVXEditText : public QTextEdit, public CAppMessageHandler {
public:
    explicit CQVXEditText(QWidget* parent = nullptr);

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Builds the menu from the edit's state and runs it at the cursor.
    void OnShowContextMenu();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
