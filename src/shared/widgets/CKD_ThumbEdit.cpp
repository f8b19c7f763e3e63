/*
 * Turns keyboard, mouse and focus events into one posted end-of-edit message and leaves closing
 * the editor to the window that receives it. The mouse grab taken on showing is what brings
 * presses outside the editor's rectangle here. Enter, Escape and an outside press give the grab up
 * before posting, because the message is handled later.
 */
#include "shared/widgets/CKD_ThumbEdit.h"

#include "shared/widgets/CKD_ThumbnailWnd.h"

#include "platform/AppMessage.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CKD_ThumbEdit::CKD_ThumbEdit(QWidget* parent, QObject* window)
    : QLineEdit(parent)
    , m_window(window)
{
    setFrame(true);
}

void CKD_ThumbEdit::PostEnd(bool accept)
{
    PostAppMessage(m_window, CKD_ThumbnailWnd::WM_KD_LABELEDITEND, accept ? 1 : 0, 0);
}

void CKD_ThumbEdit::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    grabMouse();
}

void CKD_ThumbEdit::hideEvent(QHideEvent* event)
{
    releaseMouse();
    QLineEdit::hideEvent(event);
}

void CKD_ThumbEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !rect().contains(event->position().toPoint())) {
        releaseMouse();
        PostEnd(true);
        return;
    }
    QLineEdit::mousePressEvent(event);
    // Qt lets only visible widgets grab the mouse, and the base handling has run in between, so
    // visibility is checked again.
    if (isVisible())
        grabMouse();
}

void CKD_ThumbEdit::mouseDoubleClickEvent(QMouseEvent*)
{
    // A double click would select a word; the text is already all selected.
}

void CKD_ThumbEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        releaseMouse();
        PostEnd(true);
        return;
    case Qt::Key_Escape:
        releaseMouse();
        PostEnd(false);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CKD_ThumbEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A focus loss that arrives once the editor is hidden belongs to no running edit and posts
    // nothing.
    if (isVisible())
        PostEnd(true);
}
