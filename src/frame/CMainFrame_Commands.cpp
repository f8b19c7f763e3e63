// The frame's answers to the text editor of the page views and the Window
// menu's minimize command.

#include "frame/CMainFrame.h"

#include "dialogs/CDialogEditText.h"
#include "editor/CDocumentWnd.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

int CMainFrame::RunTextEditor(CDialogEditText& editor)
{
    SetTextEditor(&editor);
    const int result = editor.DoModal();
    if (GetTextEditor() == &editor)
        SetTextEditor(nullptr);
    return result;
}

bool CMainFrame::FilterTextEditorPress(QObject* watched, QEvent* event)
{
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

void CMainFrame::OnMinimizeAll()
{
    if (!m_mdiArea || m_mdiArea->viewMode() == QMdiArea::TabbedView)
        return;
    QMdiSubWindow* sub = m_mdiArea->activeSubWindow();
    if (!sub || !dynamic_cast<CDocumentWnd*>(sub->widget()))
        return;
    QMetaObject::invokeMethod(sub, &QWidget::showMinimized, Qt::QueuedConnection);
}

