#include "frame/CFramePagePane.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "frame/FrameMenus.h"
#include "frame/IFrameOptions.h"
#include "frame/IFrameOutputServices.h"
#include "frame/IFrameQuestions.h"
#include "model/TQVXSelChangeInfo.h"
#include "panes/CPagePane.h"
#include "platform/AppMessage.h"
#include "project/CProject.h"

#include <QDockWidget>

CFramePagePane::CFramePagePane(CMainFrame& frame) : QObject(&frame), m_frame(frame)
{
    if (CPagePane* pane = PagePaneOf(m_frame))
        pane->SetFrame(this, this);
}

CFramePagePane::~CFramePagePane()
{
    if (CPagePane* pane = PagePaneOf(m_frame))
        pane->SetFrame(nullptr, nullptr);
}

CPagePane* CFramePagePane::PagePaneOf(const CMainFrame& frame)
{
    for (QDockWidget* dock : frame.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* pane = dynamic_cast<CPagePane*>(dock))
            return pane;
    return nullptr;
}

void CFramePagePane::ShowBook(const CMainFrame& frame, CProject* book)
{
    CPagePane* pane = PagePaneOf(frame);
    if (!pane)
        return;
    pane->SetPages(book);
    if (book)
        for (int page = 0; page < book->GetPageCount(); ++page)
            pane->SetPageNotLoaded(page, frame.IsPageNotLoaded(page));
    pane->UpdateSyncButtons();
}

void CFramePagePane::ShowPageThumbnail(const CMainFrame& frame, int page)
{
    if (CPagePane* pane = PagePaneOf(frame)) {
        pane->SetPageThumbnail(page);
        pane->UpdateSyncButtons();
    }
}

void CFramePagePane::SelectPage(const CMainFrame& frame, int page)
{
    if (CPagePane* pane = PagePaneOf(frame))
        pane->SelectPage(page);
}

void CFramePagePane::MarkPageNotLoaded(const CMainFrame& frame, int page, bool notLoaded)
{
    if (CPagePane* pane = PagePaneOf(frame))
        pane->SetPageNotLoaded(page, notLoaded);
}

void CFramePagePane::UpdateSyncButtons(const CMainFrame& frame)
{
    if (CPagePane* pane = PagePaneOf(frame))
        pane->UpdateSyncButtons();
}

CProject* CFramePagePane::GetCurrentProject() const
{
    return m_frame.GetCurrentProject();
}

void CFramePagePane::SendPageRequest(UINT message, WPARAM wParam, const std::vector<DWORD>& pages)
{
    std::vector<DWORD> copy = pages;
    SendAppMessage(&m_frame, message, wParam, LPARAM(&copy));
}

bool CFramePagePane::HasPageWindow(int page) const
{
    return m_frame.FindDocumentWnd(page) != nullptr;
}

bool CFramePagePane::IsPageWindowActive() const
{
    return m_frame.GetActiveDocumentWnd() != nullptr;
}

void CFramePagePane::ReloadPageWindow(int page)
{
    CDocumentWnd* window = m_frame.FindDocumentWnd(page);
    CQVXImageWnd* view = window ? window->GetView() : nullptr;
    if (!view)
        return;
    view->SelectLayerObject(-1, false);
    view->ReloadFromHistory(false, true, true, false, true);
    view->CreateTrackers();
    view->update();
}

void CFramePagePane::ClearPageInWindow(int page)
{
    CDocumentWnd* window = m_frame.FindDocumentWnd(page);
    CQVXImageWnd* view = window ? window->GetView() : nullptr;
    if (!view)
        return;
    view->SelectLayerObject(-1, false);
    view->ClearPageObjects();
}

void CFramePagePane::PostPageChanged(int page)
{
    auto info = std::make_unique<TQVXSelChangeInfo>();
    info->pageIndex = page;
    m_frame.PostViewChanged(4, std::move(info));
}

void CFramePagePane::SetBookModified()
{
    m_frame.SetBookModified();
}

void CFramePagePane::PagesChanged()
{
    m_frame.UpdateImageCountPanes();
    if (CDocumentWnd* window = m_frame.GetActiveDocumentWnd())
        if (CQVXImageWnd* view = window->GetView())
            view->update();
}

int CFramePagePane::ShowMessage(int message, const QString& argument, UINT type)
{
    IFrameQuestions* questions = m_frame.m_bookQuestions ? m_frame.m_bookQuestions : m_frame.m_outputQuestions;
    return questions ? questions->ShowMessage(message, argument, type) : IDCANCEL;
}

// The frame does not read the office's connect-server switch yet: the
// service buttons stay hidden and the sync commands off.
bool CFramePagePane::IsConnectServerOn() const
{
    return false;
}

bool CFramePagePane::IsTestMode() const
{
    return m_frame.m_outputServices && m_frame.m_outputServices->IsTestMode();
}

bool CFramePagePane::IsJpegExportOn() const
{
    return ReadFrameMenuSwitches(m_frame.m_options, false).jpegExport;
}

bool CFramePagePane::IsJpegReplaceOn() const
{
    return ReadFrameMenuSwitches(m_frame.m_options, false).jpegReplace;
}
