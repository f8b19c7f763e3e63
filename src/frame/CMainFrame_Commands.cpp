// The frame's answers to the text editor of the page views and the Window
// menu's minimize command.

#include "frame/CMainFrame.h"

#include "dialogs/CDialogEditText.h"
#include "editor/CDocumentWnd.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

void CMainFrame::OnMinimizeAll()
{
    if (!m_mdiArea || m_mdiArea->viewMode() == QMdiArea::TabbedView)
        return;
    QMdiSubWindow* sub = m_mdiArea->currentSubWindow();
    if (!sub || !dynamic_cast<CDocumentWnd*>(sub->widget()))
        return;
    QMetaObject::invokeMethod(sub, &QWidget::showMinimized, Qt::QueuedConnection);
}

