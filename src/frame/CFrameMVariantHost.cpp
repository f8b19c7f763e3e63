#include "frame/CFrameMVariantHost.h"

#include "frame/CFramePagePane.h"
#include "frame/CMainFrame.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"

#include <vector>

CProject* CFrameMVariantHost::GetProject() const
{
    return m_frame.GetProject();
}

void CFrameMVariantHost::OpenPageWindow(int page)
{
    std::vector<DWORD> pages{DWORD(page)};
    SendAppMessage(&m_frame, WM_QVX_PAGEWINDOWS, 0, LPARAM(&pages));
}

void CFrameMVariantHost::PostFrameRequest(UINT message)
{
    PostAppMessage(&m_frame, message);
}

void CFrameMVariantHost::MarkPageNotLoaded(int page, bool notLoaded)
{
    CFramePagePane::MarkPageNotLoaded(m_frame, page, notLoaded);
}
