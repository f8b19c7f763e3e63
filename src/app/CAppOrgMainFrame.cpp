#include "app/CAppOrgMainFrame.h"

#include "app/CQuentarisZuzav2App.h"
#include "foundation/SystemSettingsFile.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CMainFrame.h"
#include "frame/CProjectSession.h"
#include "platform/AppMessage.h"
#include "platform/Registry.h"

namespace {

// Reading and storing the rectangle share this key, so changing it leaves an already stored
// rectangle unfound.
const QString kWindowName = QStringLiteral("Organizer");

} // namespace

CProject* CAppOrgMainFrame::GetMainBook() const { return m_frame.GetProject(); }

std::optional<EFrameBookFlow> CAppOrgMainFrame::FlowOf(int flag)
{
    switch (flag) {
    case ORGMAIN_ORGANIZERAFTERNEW: return EFrameBookFlow::OrganizerAfterNewBook;
    case ORGMAIN_AUTOLAYOUTAFTERCLOSE: return EFrameBookFlow::AutoLayoutAgain;
    case ORGMAIN_CONVERTING: return EFrameBookFlow::OrganizerReopening;
    case ORGMAIN_TEMPLATEINORGANIZER: return EFrameBookFlow::TemplateInOrganizer;
    case ORGMAIN_FROMORGANIZER: return EFrameBookFlow::AutoLayoutFromOrganizer;
    default: return std::nullopt;
    }
}

int CAppOrgMainFrame::GetFlag(int flag) const
{
    const IFrameBookState& state = m_frame.BookState();
    switch (flag) {
    case ORGMAIN_AUTOLAYOUTOPEN:
        return state.IsUp(EFrameBookFlow::AutoLayoutFromOrganizer) && m_frame.SideWindowCommands().GetAutoLayoutWindow() ? 1 : 0;
    case ORGMAIN_MODIFIED: return m_frame.IsBookModified() ? 1 : 0;
    case ORGMAIN_SAVEFROMORGANIZER: {
        const CProjectSession* session = m_frame.ProjectCommands().GetProjectSession();
        return session ? session->organizerRequest : 0;
    }
    default: {
        const std::optional<EFrameBookFlow> flow = FlowOf(flag);
        return flow && state.IsUp(*flow) ? 1 : 0;
    }
    }
}

void CAppOrgMainFrame::SetFlag(int flag, int value)
{
    if (flag == ORGMAIN_SAVEFROMORGANIZER) {
        if (CProjectSession* session = m_frame.ProjectCommands().GetProjectSession())
            session->organizerRequest = value;
    } else if (const std::optional<EFrameBookFlow> flow = FlowOf(flag)) {
        m_frame.BookState().Put(*flow, value != 0);
    }
}

void CAppOrgMainFrame::PostToMainFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    PostAppMessage(&m_frame, message, wParam, lParam);
}

LRESULT CAppOrgMainFrame::SendToMainFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Unlike the posted form above, this one hands back the handler's result.
    return SendAppMessage(&m_frame, message, wParam, lParam);
}

QStringList CAppOrgMainFrame::GetRecentEntries() const { return m_app.Histories().ProjectHistory(); }

void CAppOrgMainFrame::OpenRecentProject(UINT command) { m_frame.OpenCommands().OpenRecentProject(command); }

TQVXCaptionOption CAppOrgMainFrame::GetCaptionOption() const { return m_frame.BookState().GetCaptionOption(); }

void CAppOrgMainFrame::SetCaptionOption(const TQVXCaptionOption& option) { m_frame.BookState().SetCaptionOption(option); }

bool CAppOrgMainFrame::GetWindowRect(QRect* rect) const { return m_app.GetSideWindowRect(kWindowName, rect); }

void CAppOrgMainFrame::SetWindowRect(const QRect& rect) { m_app.SetSideWindowRect(kWindowName, rect); }

QString CAppOrgMainFrame::GetLastFolder() const { return m_app.GetLastOrgAutoPath(); }

void CAppOrgMainFrame::SetLastFolder(const QString& folder) { m_app.SaveLastOrgAutoPath(folder); }

const TQVXSelvaroPhotoList* CAppOrgMainFrame::GetSelvaroList() const
{
    const TQVXSelvaroPhotoList& list = m_app.SelvaroPhotoList();
    // A list without folders is reported as null, so callers test the pointer and need no count.
    return list.GetFolderCount() > 0 ? &list : nullptr;
}

QString CAppOrgMainFrame::GetSelvaroMatchFile() const { return m_app.GetChosenOffice().selvaroFile; }

QString CAppOrgMainFrame::GetSystemSettingsPath() const
{
    return GetSystemFilePath(m_app.GetSystemSetting().language.id);
}

QString CAppOrgMainFrame::GetOptionRegistryPath() const { return m_app.Registry().FilePath(); }
