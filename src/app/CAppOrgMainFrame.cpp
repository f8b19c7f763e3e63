/*
 * Lets the organizer reach the main frame and the application through narrow calls that keep no
 * state of their own. Numbered flags are the one part with logic: FlagOf maps a number to the int
 * that stores it, and GetFlag and SetFlag both work through that address. Two further flags are
 * computed on reading and have no storage. The rest passes straight to the frame, its book state
 * or the application's stored values.
 */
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

// Gives the address of the live int, or null for a number without storage. Callers use it at once
// and do not keep it, since one flag lies inside the project session, which may be absent.
int* CAppOrgMainFrame::FlagOf(int flag) const
{
    switch (flag) {
    case ORGMAIN_ORGANIZERAFTERNEW: return &m_frame.BookState().Flow().openOrganizerAfterNew;
    case ORGMAIN_AUTOLAYOUTAFTERCLOSE: return &m_frame.BookState().Flow().autoLayoutAfterOrganizer;
    case ORGMAIN_SAVEFROMORGANIZER:
        return m_frame.ProjectCommands().GetProjectSession() ? &m_frame.ProjectCommands().GetProjectSession()->organizerRequest : nullptr;
    case ORGMAIN_CONVERTING: return &m_frame.BookState().Flow().organizerReopen;
    case ORGMAIN_TEMPLATEINORGANIZER: return &m_frame.BookState().Flow().templateInOrganizer;
    case ORGMAIN_FROMORGANIZER: return &m_frame.BookState().Flow().autoLayoutFromOrganizer;
    default: return nullptr;
    }
}

int CAppOrgMainFrame::GetFlag(int flag) const
{
    switch (flag) {
    // Both conditions must hold: with autoLayoutFromOrganizer at 1 but no automatic-layout window,
    // the answer is 0.
    case ORGMAIN_AUTOLAYOUTOPEN: return m_frame.BookState().Flow().autoLayoutFromOrganizer && m_frame.SideWindowCommands().GetAutoLayoutWindow() ? 1 : 0;
    case ORGMAIN_MODIFIED: return m_frame.IsBookModified() ? 1 : 0;
    default: {
        const int* value = FlagOf(flag);
        // An unknown flag, or the save flag without a session, reads as 0.
        return value ? *value : 0;
    }
    }
}

void CAppOrgMainFrame::SetFlag(int flag, int value)
{
    // Writes to ORGMAIN_AUTOLAYOUTOPEN and ORGMAIN_MODIFIED do nothing, because FlagOf has no
    // address for these computed flags.
    if (int* target = FlagOf(flag))
        *target = value;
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

TQVXCaptionOption CAppOrgMainFrame::GetCaptionOption() const { return m_frame.BookState().Flow().captionOption; }

void CAppOrgMainFrame::SetCaptionOption(const TQVXCaptionOption& option) { m_frame.BookState().Flow().captionOption = option; }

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
