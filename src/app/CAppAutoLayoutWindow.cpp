/*
 * Joins the automatic layout's window to the main frame in both directions. Open makes the window
 * and passes this object in as its frame and its store. From then on the frame's calls go through
 * m_window, while the window's questions are answered from m_frame and m_app. m_window is a
 * guarded pointer that is null before Open and after the window is destroyed, so the calls towards
 * the window test it first and otherwise give an empty answer or do nothing.
 */
#include "app/CAppAutoLayoutWindow.h"

#include "app/CAppModelServices.h"
#include "app/CAppProjectServices.h"
#include "app/CQuentarisZuzav2App.h"
#include "autolayout/CQVXAutoFrame.h"
#include "foundation/SystemSettingsFile.h"
#include "foundation/UserSettingSection.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CMainFrame.h"
#include "frame/IFrameEditSettings.h"
#include "platform/AppMessage.h"
#include "platform/Registry.h"
#include "platform/RegistryChanges.h"
#include "project/CProject.h"
#include "panes/IBoxLibrary.h"
#include "panes/IPaneHost.h"
#include "ui/IThumbnailListHost.h"
#include "ui/OwnedWindow.h"
#include "ui/UiServices.h"

namespace {

// Names both the stored rectangle and the settings section of the splitter positions, so changing
// it leaves values stored earlier behind.
const QString kWindowName = QStringLiteral("AutoLayout");

} // namespace

CAppAutoLayoutWindow::CAppAutoLayoutWindow(CQuentarisZuzav2App& app, CMainFrame& frame, QWidget& owner)
    : m_app(app), m_frame(frame), m_owner(&owner), m_activeBook(&frame)
{
}

CAppAutoLayoutWindow::~CAppAutoLayoutWindow() = default;

bool CAppAutoLayoutWindow::Open(const TAutoLayoutOpening& opening, const QRect& rect)
{
    const TAutoLayoutRoles roles{TQVXBookRoles{m_app.ProjectServices(), m_app.ModelServices()}, GetUiServices(),
                                 GetThumbnailListHost(), GetBoxLibraryService(), GetPaneHost()};
    // The same object is given twice, once in the main frame's role and once as the store of
    // window values.
    auto* window = new CQVXAutoFrame(*this, *this, roles);
    // The adapter goes with its window.
    setParent(window);
    // From here this object is a child of the window and is deleted with it, so a pointer to it
    // must not be used after the window has gone.
    m_window = window;
    // The owner is held weakly and may have been destroyed since construction; the main frame then
    // takes its place.
    MakeWindowOwnedBy(*window, m_owner ? *m_owner : static_cast<QWidget&>(m_frame));
    window->SetNewProjectMode(opening.startedFromMenu);
    window->SetActiveBookView(&m_activeBook);
    window->Initialize(rect);
    window->show();
    // Without photos nothing is handed over, and the angles and page counts are dropped too, even
    // if they are filled.
    if (!opening.imagePaths.isEmpty()) {
        std::vector<unsigned> angles(opening.values.begin(), opening.values.end());
        std::vector<int> perPage(opening.pageImageCounts.begin(), opening.pageImageCounts.end());
        window->SetHandOver(opening.imagePaths, opening.originalPaths, angles, perPage);
    }
    window->update();
    return true;
}

void CAppAutoLayoutWindow::StartLayout()
{
    if (m_window)
        m_window->RunAutoLayout();
}

bool CAppAutoLayoutWindow::Close()
{
    // With no window there is nothing to close, which counts as success. Otherwise false means
    // that the window refused its close event and is still open.
    return !m_window || m_window->close();
}

void CAppAutoLayoutWindow::SetEnabled(bool enabled)
{
    if (m_window)
        m_window->setEnabled(enabled);
}

void CAppAutoLayoutWindow::Activate()
{
    if (m_window)
        m_window->activateWindow();
}

CProject* CAppAutoLayoutWindow::GetBook() const { return m_window ? m_window->GetOwnedBook() : nullptr; }

// Ownership passes to the caller here, whereas GetBook only lends the pointer.
std::unique_ptr<CProject> CAppAutoLayoutWindow::TakeBook() { return m_window ? m_window->TakeBook() : nullptr; }

QStringList CAppAutoLayoutWindow::GetPageCountChoices(int* chosen) const
{
    // Without a window the list is empty and the choice is 0; a null `chosen` is accepted on this
    // path.
    if (!m_window) {
        if (chosen)
            *chosen = 0;
        return {};
    }
    return m_window->GetPageCountChoices(chosen);
}

CProject* CAppAutoLayoutWindow::GetMainBook() const { return m_frame.GetProject(); }

std::optional<EFrameBookFlow> CAppAutoLayoutWindow::FlowOf(int flag)
{
    switch (flag) {
    case AUTOMAIN_NEWPROJECTAFTER: return EFrameBookFlow::NewBookAfterAutoLayout;
    case AUTOMAIN_ORGANIZERAFTERNEW: return EFrameBookFlow::OrganizerAfterNewBook;
    case AUTOMAIN_LAYOUTAGAIN: return EFrameBookFlow::AutoLayoutAgain;
    case AUTOMAIN_CLOSEPROJECTAFTER: return EFrameBookFlow::CloseBookAfterAutoLayout;
    case AUTOMAIN_FROMORGANIZER: return EFrameBookFlow::AutoLayoutFromOrganizer;
    case AUTOMAIN_FORFILES: return EFrameBookFlow::AutoLayoutForFiles;
    default: return std::nullopt;
    }
}

int CAppAutoLayoutWindow::GetFlag(int flag) const
{
    const std::optional<EFrameBookFlow> flow = FlowOf(flag);
    // A number that FlowOf does not know reads as 0, the same as a known flag that is down.
    return flow && m_frame.BookState().IsUp(*flow) ? 1 : 0;
}

void CAppAutoLayoutWindow::SetFlag(int flag, int value)
{
    // Unknown numbers are ignored. A value is reduced to up or down: 5 is put as true, and GetFlag
    // answers only 0 or 1.
    if (const std::optional<EFrameBookFlow> flow = FlowOf(flag))
        m_frame.BookState().Put(*flow, value != 0);
}

void CAppAutoLayoutWindow::PostToMainFrame(UINT message, WPARAM wParam) { PostAppMessage(&m_frame, message, wParam); }

QStringList CAppAutoLayoutWindow::GetRecentEntries() const { return m_app.Histories().ProjectHistory(); }

QString CAppAutoLayoutWindow::GetLastFolder() const { return m_app.GetLastOrgAutoPath(); }

void CAppAutoLayoutWindow::SetLastFolder(const QString& folder) { m_app.SaveLastOrgAutoPath(folder); }

void CAppAutoLayoutWindow::OrganizerStep(int step)
{
    IOrganizerWindow* organizer = m_frame.SideWindowCommands().GetOrganizerWindow();
    if (!organizer)
        return;
    // Done for every step, so a step other than AUTOORGANIZER_ENABLEANDCLOSE just makes the
    // organizer usable again.
    organizer->SetEnabled(true);
    if (step == AUTOORGANIZER_ENABLEANDCLOSE)
        organizer->Close();
}

bool CAppAutoLayoutWindow::GetWindowRect(QRect* rect) const { return m_app.GetSideWindowRect(kWindowName, rect); }

void CAppAutoLayoutWindow::SetWindowRect(const QRect& rect) { m_app.SetSideWindowRect(kWindowName, rect); }

bool CAppAutoLayoutWindow::GetSplitterPos(int* row, int* column) const
{
    // Both pointers are dereferenced at once, so neither may be null.
    return m_app.GetAutoLayoutSplitterPos(*row, *column);
}

void CAppAutoLayoutWindow::SetSplitterPos(int row, int column)
{
    const QString key = GetUserSettingSection(kWindowName);
    CRegistryChanges changes;
    changes.SetInt(key, QStringLiteral("Separator_Row"), row);
    changes.SetInt(key, QStringLiteral("Separator_Column"), column);
    // Kept as the window closes: the closing does not wait for the disk.
    m_app.Registry().ApplyLater(changes);
}

const TQVXSelvaroPhotoList* CAppAutoLayoutWindow::GetSelvaroList() const
{
    // A list without folders is no hand-over: the pool then takes photos
    // from anywhere.
    const TQVXSelvaroPhotoList& list = m_app.SelvaroPhotoList();
    return list.GetFolderCount() > 0 ? &list : nullptr;
}

bool CAppAutoLayoutWindow::IsAutoAdjustOn() const
{
    const IFrameEditSettings* settings = m_frame.GetEditSettings();
    // Without edit settings the adjustment counts as on.
    return !settings || settings->IsAutoAdjust();
}

QString CAppAutoLayoutWindow::GetOptionRegistryPath() const { return m_app.Registry().FilePath(); }

QString CAppAutoLayoutWindow::GetSystemSettingsPath() const
{
    return GetSystemFilePath(m_app.GetSystemSetting().language.id);
}
