/*
 * Carries out on the main frame what the options command asks of its window. Requests pass through
 * m_frame to the edit view, page windows and panes of the moment, so a missing edit-settings
 * object, active view or page-window set means false or no action rather than an error. Commands
 * are posted as WM_COMMAND messages, while the other changes are made directly during the call.
 */
#include "frame/CFrameOptionHost.h"

#include "editor/CQVXImageWnd.h"
#include "frame/CFramePagePane.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CPageWindowSet.h"
#include "frame/IFrameEditSettings.h"
#include "frame/OptionApply.h"
#include "frame/PaneLayout.h"
#include "panes/CDockablePaneWithThumb.h"
#include "panes/CFramePane.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXThumbnailWnd.h"

#include <QMdiSubWindow>

QWidget* CFrameOptionHost::GetDialogParent() const
{
    return &m_frame;
}

bool CFrameOptionHost::IsAutoAdjust() const
{
    return m_frame.GetEditSettings() && m_frame.GetEditSettings()->IsAutoAdjust();
}

void CFrameOptionHost::PostCommand(unsigned command)
{
    PostAppMessage(&m_frame, WM_COMMAND, WPARAM(command));
}

void CFrameOptionHost::SetAddMovable(bool movable)
{
    if (CQVXImageWnd* view = m_frame.GetActiveEditView())
        view->Operations().layouts->SetAddMovable(movable);
}

void CFrameOptionHost::ClosePageWindowsAbove(int limit)
{
    CPageWindowSet* windows = m_frame.ProjectCommands().GetPageWindows();
    if (!windows)
        return;
    // The number is worked out once, before the loop; zero or less closes nothing.
    int toClose = PageWindowsToClose(windows->GetWindowCount(), limit, m_frame.PageWindowServices().IsTabView());
    while (toClose-- > 0 && !windows->GetWindowOrder().empty()) {
        const int before = windows->GetWindowCount();
        // The front entry may be a widget inside an MDI sub-window. The enclosing sub-window is
        // then what gets closed; without one, the entry itself is.
        QWidget* window = qobject_cast<QWidget*>(windows->GetWindowOrder().front());
        for (QWidget* w = window; w; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w)) {
                window = w;
                break;
            }
        if (window)
            window->close();
        // The count must drop on each pass: from 5 to 4 the loop goes on, but at 5 still it ends,
        // as the same front window would be asked again.
        if (windows->GetWindowCount() >= before)
            break; // the window refused to close
    }
}

void CFrameOptionHost::RefreshPanes(bool showExtension)
{
    for (CDockablePaneWithThumb* pane : m_frame.Panes()) {
        // Folder tabs are no fixed panes of a kind: their lists follow too.
        const auto* fixed = dynamic_cast<const CFramePane*>(pane);
        if (fixed && !PaneFollowsShowExtension(fixed->GetPaneKind()))
            continue;
        if (CQVXThumbnailWnd* list = pane->GetThumbnailWnd()) {
            list->SetShowExtension(showExtension);
            list->viewport()->update();
        }
    }
    CFramePagePane::UpdateSyncButtons(m_frame);
}

void CFrameOptionHost::RefreshAllPageWindows()
{
    m_frame.PageViewServices().RefreshAllPageWindows();
}

void CFrameOptionHost::RelabelWindow()
{
    m_frame.RelabelWindow();
}
