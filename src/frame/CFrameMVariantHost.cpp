/*
 * Passes the requests of the M-variant commands on to the main frame, which it keeps by reference,
 * and drops a page opening or an error text when the frame has no window set or message service
 * for it.
 */
#include "frame/CFrameMVariantHost.h"

#include "frame/CFramePagePane.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CMainFrame.h"
#include "frame/CPageWindowSet.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "ui/UiServices.h"


CProject* CFrameMVariantHost::GetProject() const
{
    return m_frame.GetProject();
}

void CFrameMVariantHost::OpenPageWindow(int page)
{
    // The page number goes on as a one-element list, so page 3 becomes {3}; without a window set
    // nothing opens and the caller is not told.
    if (CPageWindowSet* windows = m_frame.ProjectCommands().GetPageWindows()) {
        const DWORD pages[] = {DWORD(page)};
        windows->OpenPages(pages);
    }
}

void CFrameMVariantHost::PostFrameRequest(UINT message)
{
    PostAppMessage(&m_frame, message);
}

void CFrameMVariantHost::MarkPageNotLoaded(int page, bool notLoaded)
{
    CFramePagePane::MarkPageNotLoaded(m_frame, page, notLoaded);
}

void CFrameMVariantHost::ShowErrorText(const QString& text)
{
    if (IUiServices* ui = m_frame.GetEditUi())
        ui->ShowMessageText(text, MB_OK);
}
