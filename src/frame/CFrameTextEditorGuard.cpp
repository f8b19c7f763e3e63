/*
 * Runs the text-edit popup modally and decides what a mouse press does while it is up.
 * RunTextEditor registers the editor around its modal loop; FilterTextEditorPress picks out the
 * presses that reach it and hands them to OnTextEditorPress, whose result says whether the press
 * is used up.
 */
#include "frame/CFrameTextEditorGuard.h"

#include "dialogs/CDialogEditText.h"
#include "frame/FrameWindowRules.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>

int CFrameTextEditorGuard::RunTextEditor(CDialogEditText& editor)
{
    SetTextEditor(&editor);
    const int result = editor.DoModal();
    // Another editor registered during the modal loop is left in place.
    if (GetTextEditor() == &editor)
        SetTextEditor(nullptr);
    return result;
}

void CFrameTextEditorGuard::SetTextEditor(CDialogEditText* editor)
{
    m_editor = editor;
    m_guard = editor;
}

bool CFrameTextEditorGuard::OnTextEditorPress(const QPoint& globalPos, bool left)
{
    CDialogEditText* editor = GetTextEditor();
    const bool open = editor && editor->isVisible();
    const bool inside = open && editor->frameGeometry().contains(globalPos);
    switch (TextEditorPressAction(open, left, inside)) {
    case ETextEditorPress::CommitText:
        // The pending composition first, so that the text is whole.
        QGuiApplication::inputMethod()->commit();
        // Queued, so OnOK runs after this press has been handled; with the editor as context, the
        // call is dropped if the editor is destroyed first.
        QMetaObject::invokeMethod(
            editor, [editor] { editor->OnOK(); }, Qt::QueuedConnection);
        return true;
    case ETextEditorPress::OpenMenu:
        if (editor->m_edit)
            PostAppMessage(editor->m_edit, WM_QVX_EDITTEXTMENU);
        return true;
    case ETextEditorPress::None:
        break;
    }
    // A press with no action is still used up while the editor is visible.
    return open;
}

bool CFrameTextEditorGuard::FilterTextEditorPress(QObject* watched, QEvent* event)
{
    // Qt reports the second press of a double click as MouseButtonDblClick, so both types count.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    CDialogEditText* editor = GetTextEditor();
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!editor || !widget || (widget != editor && !editor->isAncestorOf(widget)))
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
        return false;
    const bool left = mouse->button() == Qt::LeftButton;
    const QPoint global = mouse->globalPosition().toPoint();
    // A left press inside places the caret: the edit's own.
    if (left && editor->frameGeometry().contains(global))
        return false;
    return OnTextEditorPress(global, left);
}
