#include "frame/CFrameActiveBook.h"

#include "frame/CFrameOptionCommands.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/IFrameSideWindows.h"
#include "project/CProject.h"

CProject* CFrameActiveBook::GetActiveProject()
{
    return m_frame ? m_frame->SideWindowCommands().GetCurrentProject() : nullptr;
}

bool CFrameActiveBook::HasAutoLayoutWindow() const
{
    return m_frame && m_frame->SideWindowCommands().GetAutoLayoutWindow();
}

QString CFrameActiveBook::GetColorSpaceProfilePath() const
{
    const CProject* book = m_frame ? m_frame->SideWindowCommands().GetCurrentProject() : nullptr;
    return book ? book->GetColorSpaceProfilePath(QString()) : QString();
}

std::array<int, 5> CFrameActiveBook::GetBoxOptions() const
{
    const CFrameOptionCommands* options = m_frame ? m_frame->Groups().OptionCommands() : nullptr;
    return options ? options->GetBoxOptions() : std::array<int, 5>{};
}
