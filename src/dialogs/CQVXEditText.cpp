/*
 * Gives a plain-text edit its own mouse handling and menu. A right press posts a message to the
 * edit, which comes back through event() and OnAppMessage to OnShowContextMenu. A left press
 * outside the edit posts IDOK to the surrounding window instead.
 */
#include "dialogs/CQVXEditText.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/EditTextGeometry.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessageNumbers.h"
#include "ui/UiServices.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

CQVXEditText::CQVXEditText(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::NoFrame);
    // Keeps QTextEdit's standard menu from appearing beside the edit's own.
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool CQVXEditText::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QTextEdit::event(event);
}

LRESULT CQVXEditText::OnAppMessage(UINT message, WPARAM, LPARAM)
{
    if (message == WM_QVX_EDITTEXTMENU)
        OnShowContextMenu();
    return 0;
}

void CQVXEditText::mousePressEvent(QMouseEvent* event)
{
    // When the edit is itself the top-level window there is no popup to tell, and the press is
    // just swallowed.
    if (event->button() == Qt::LeftButton && !rect().contains(event->position().toPoint())) {
        // A click beside the edit ends the editing with the text.
        if (QWidget* popup = window(); popup != this)
            PostAppMessage(popup, WM_COMMAND, IDOK);
        return;
    }
    if (event->button() == Qt::RightButton) {
        // Posted rather than called, so the press is finished before the menu starts its own event
        // loop.
        PostAppMessage(this, WM_QVX_EDITTEXTMENU);
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void CQVXEditText::OnShowContextMenu()
{
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    // The clipboard may hand out no data at all; Paste then counts as having no text.
    const auto enabled = GetEditMenuEnabling(document()->isModified(), textCursor().hasSelection(),
                                             clipboard && clipboard->hasText());
    struct SItem {
        int text;
        void (CQVXEditText::*action)();
    };
    // The order must match the result of GetEditMenuEnabling, which is read by the same index.
    // Delete has no QTextEdit slot to point to, so its null action selects the branch below.
    static const SItem items[5] = {
        {kMsgPageMenuUndo, &QTextEdit::undo}, {kMsgPageMenuCut, &QTextEdit::cut},
        {kMsgPageMenuCopy, &QTextEdit::copy}, {kMsgPageMenuPaste, &QTextEdit::paste},
        {kMsgPageMenuDelete, nullptr},
    };
    QMenu menu(this);
    for (int i = 0; i < 5; ++i) {
        QAction* action = menu.addAction(GetDialogMessage(items[i].text));
        action->setEnabled(enabled[size_t(i)]);
        if (items[i].action) {
            const auto member = items[i].action;
            connect(action, &QAction::triggered, this, [this, member] { (this->*member)(); });
        } else {
            // textCursor() returns a copy, but removing through it changes the shared document,
            // and the edit's own cursor follows.
            connect(action, &QAction::triggered, this, [this] { textCursor().removeSelectedText(); });
        }
    }
    // exec() returns only once the menu is closed, so the local menu and its actions live long
    // enough.
    menu.exec(QCursor::pos());
}
