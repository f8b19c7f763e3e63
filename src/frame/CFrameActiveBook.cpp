#include "frame/CFrameActiveBook.h"

#include "frame/CMainFrame.h"
#include "frame/IFrameSideWindows.h"
#include "project/CProject.h"

CProject* CFrameActiveBook::GetActiveProject()
{
    return m_frame ? m_frame->GetCurrentProject() : nullptr;
}

bool CFrameActiveBook::HasAutoLayoutWindow() const
{
    return m_frame && m_frame->GetAutoLayoutWindow();
}

QString CFrameActiveBook::GetColorSpaceProfilePath() const
{
    const CProject* book = m_frame ? m_frame->GetCurrentProject() : nullptr;
    return book ? book->GetColorSpaceProfilePath(QString()) : QString();
}

std::array<int, 5> CFrameActiveBook::GetBoxOptions() const
{
    return m_frame ? m_frame->GetBoxOptions() : std::array<int, 5>{};
}
