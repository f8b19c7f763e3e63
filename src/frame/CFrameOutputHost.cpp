/*
 * Answers the output commands' questions about the book and its windows, and carries out their
 * requests, by passing them on to the main frame. The project, views and session are looked up
 * through the frame on each call and not kept here, so a change of project needs no notice to this
 * class. Where one of them is absent, the answer is null or empty and a request does nothing.
 */
#include "frame/CFrameOutputHost.h"
#include "ui/ProgramCommands.h"

#include "editor/CDocumentWnd.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameTemplatePanes.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CProjectSession.h"
#include "frame/IFrameAppServices.h"
#include "model/TQVXSelChangeInfo.h"
#include "panes/CBoxPane.h"
#include "panes/CGuideLinePane.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"

#include <QAction>
#include <QDockWidget>
#include <QToolBar>

CProject* CFrameOutputHost::GetProject() const
{
    return m_frame.GetProject();
}

CQVXImageWnd* CFrameOutputHost::GetActiveEditView() const
{
    return m_frame.GetActiveEditView();
}

bool CFrameOutputHost::IsPageWindowActive() const
{
    return m_frame.IsPageWindowActive();
}

// The window is found by the page's name, not its index, so the name in the book and the one the
// window is known by have to agree. Null means the page has no open window.
CQVXImageWnd* CFrameOutputHost::FindPageView(int page) const
{
    const CProject* book = m_frame.GetProject();
    CDocumentWnd* window = book ? m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(page)) : nullptr;
    return window ? window->GetView() : nullptr;
}

QString CFrameOutputHost::GetLastPageDataFolder() const
{
    const CProjectSession* session = m_frame.ProjectCommands().GetProjectSession();
    return session ? session->lastPageDataPath : QString();
}

// The folder lives in the project session, so without one it is not remembered.
void CFrameOutputHost::SetLastPageDataFolder(const QString& folder)
{
    if (CProjectSession* session = m_frame.ProjectCommands().GetProjectSession())
        session->lastPageDataPath = folder;
}

void CFrameOutputHost::ClearOrganizerRequest()
{
    if (CProjectSession* session = m_frame.ProjectCommands().GetProjectSession())
        session->organizerRequest = 0;
}

QWidget* CFrameOutputHost::GetProgressParent() const
{
    return &m_frame;
}

void CFrameOutputHost::ReleaseToolButtons()
{
    for (int command : {ID_QVX_TOOL_SELECT, ID_QVX_TOOL_SHAPE, ID_QVX_TOOL_TEXT, ID_QVX_TOOL_HAND})
        if (QAction* action = m_frame.Action(command))
            action->setChecked(false);
    // Unlike update(), repaint() draws at once, so the released buttons show before the command
    // goes on.
    if (QToolBar* bar = m_frame.ToolBar())
        bar->repaint();
}

void CFrameOutputHost::RefreshBoxPane()
{
    if (CBoxPane* pane = CFrameTemplatePanes::BoxPaneOf(m_frame))
        SendAppMessage(pane, WM_COMMAND, ID_QVX_LIST_REFRESH);
}

void CFrameOutputHost::RefreshGuideLinePanes()
{
    // Goes on after a match, so several guide-line panes are all refreshed; docks nested deeper
    // than the frame's direct children are not searched.
    for (QDockWidget* dock : m_frame.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* pane = dynamic_cast<CGuideLinePane*>(dock))
            SendAppMessage(pane, WM_COMMAND, ID_QVX_LIST_REFRESH);
}

QStringList CFrameOutputHost::GetPageTemplatePaths() const
{
    // The list stays empty until the frame has handed over the template panes.
    QStringList paths;
    if (m_templatePanes)
        for (const tagSAVEPAGETEMPLATEDATA& entry : *m_templatePanes->GetTemplateList())
            paths.append(PageTemplatePath(entry));
    return paths;
}

void CFrameOutputHost::OnPageTemplateSaved(const QString& path)
{
    if (m_templatePanes)
        m_templatePanes->OnPageTemplateSaved(path);
}

void CFrameOutputHost::PostPageStateReplaced(int page)
{
    constexpr int kNoticeStateReplaced = 4;
    auto info = std::make_unique<TQVXSelChangeInfo>();
    info->pageIndex = page;
    // Ownership of the notice data moves to the call, so info must not be used afterwards.
    m_frame.PageViewServices().PostViewChanged(kNoticeStateReplaced, std::move(info));
}

bool CFrameOutputHost::IsWorkingSetWithinLimit() const
{
    // Without application services there is nothing to measure with, and the answer is that the
    // limit is kept.
    return !m_app || m_app->IsWorkingSetWithinLimit();
}
