// CMainFrame: the book and its page windows: the roles behind the book
// commands, the page-window messages and Window-menu commands, the save and
// close commands with their states, and the frame's own close.

#include "frame/CMainFrame.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CFrameDocking.h"
#include "frame/CFramePalettes.h"

#include "frame/CFramePageWindowServices.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXDocStatusBar.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "frame/CFrameBookHost.h"
#include "frame/CFrameOutputCommands.h"
#include "frame/CFrameOutputHost.h"
#include "frame/CFrameFolderPanes.h"
#include "frame/CFrameMVariantCommands.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CFrameProjectCommands.h"
#include "model/IModelLoading.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "frame/CPageWindowSet.h"
#include "frame/CProjectSession.h"
#include "frame/IFrameAppServices.h"
#include "frame/IFrameOptions.h"
#include "frame/IFrameSideWindows.h"
#include "panes/CFolderPane.h"
#include "platform/CWorkCopyWriter.h"
#include "project/CProject.h"
#include "platform/Registry.h"
#include "ui/ProgramCommands.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {


// StoreSessionAtClose passes these numbers to SaveLastPath to say which path is meant, so they
// have to agree with the numbering used there.
enum ELastPathKind { LastProjectPath = 0, LastPageDataPath = 1, LastOrgAutoPath = 2 };

} // namespace

// The session decides, not the host: as long as there is no project session, callers get null and
// have to allow for it.
IProjectSessionHost* CMainFrame::GetBookPanes() const
{
    return m_groups->ProjectCommands().GetProjectSession() ? &m_groups->BookHost() : nullptr;
}

QString CMainFrame::GetActivePageName() const
{
    // The area's current child stays current while the organizer has the focus.
    const QMdiSubWindow* sub = m_mdiArea ? m_mdiArea->currentSubWindow() : nullptr;
    const CDocumentWnd* window = sub ? dynamic_cast<const CDocumentWnd*>(sub->widget()) : nullptr;
    return window ? window->GetPageName() : QString();
}

CProject* CMainFrame::GetProject() const
{
    return m_groups->ProjectCommands().GetProject();
}

bool CMainFrame::IsBookOpen() const
{
    return GetProject() != nullptr;
}

// The MVariant commands hear of the book before the session attaches it, and they hear of it even
// when there is no session.
void CMainFrame::AttachProject(CProject* project)
{
    m_groups->MVariantCommands().OnBookAttached(project);
    if (CProjectSession* session = m_groups->ProjectCommands().GetProjectSession())
        session->AttachProject(project);
}

// Goes by the area's current child, so it stays true while another top-level window has the focus.
// A child whose widget is not a document window does not count.
bool CMainFrame::IsPageWindowActive() const
{
    QMdiSubWindow* sub = m_mdiArea ? m_mdiArea->currentSubWindow() : nullptr;
    return sub && CFrameBookHost::DocumentOf(sub->widget());
}

void CMainFrame::OnWindowTabs()
{
    if (!m_mdiArea)
        return;
    // Cascading restacks the windows, so the current child is noted before the switch and is
    // activated and raised afterwards; otherwise another page could end up in front.
    if (m_mdiArea->viewMode() == QMdiArea::TabbedView) {
        QMdiSubWindow* active = m_mdiArea->currentSubWindow();
        m_mdiArea->setViewMode(QMdiArea::SubWindowView);
        m_mdiArea->cascadeSubWindows();
        if (active) {
            m_mdiArea->setActiveSubWindow(active);
            active->raise();
        }
    } else {
        ShowPageWindowTabs();
    }
    // Free windows have a size grip on their status bars; tabs have none.
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList())
        if (CDocumentWnd* document = CFrameBookHost::DocumentOf(sub->widget())) {
            // Asked after the mode has changed, so the grip follows the new view. The same answer
            // goes to the application services below.
            document->GetStatusBar()->setSizeGripEnabled(!m_pageWindowServices->IsTabView());
            document->GetStatusBar()->repaint();
        }
    if (IFrameAppServices* app = m_groups->ProjectCommands().GetAppServices())
        app->SetDocumentTabView(m_pageWindowServices->IsTabView());
}

// A window command needs its entry here before it can be used: UpdateProjectCommands enables an
// action only if m_handlers contains its id. Tile and cascade call the area directly and so test
// it themselves.
void CMainFrame::AddProjectCommandHandlers()
{
    m_groups->ProjectCommands().Register(m_handlers);
    m_handlers.insert(ID_QVX_WINDOW_CLOSE_ALL, [this] { m_groups->ProjectCommands().CloseAllPageWindows(); });
    m_handlers.insert(ID_QVX_WINDOW_TABS, [this] { OnWindowTabs(); });
    m_handlers.insert(ID_QVX_WINDOW_TILE, [this] {
        if (m_mdiArea)
            m_mdiArea->tileSubWindows();
    });
    m_handlers.insert(ID_QVX_WINDOW_CASCADE, [this] {
        if (m_mdiArea)
            m_mdiArea->cascadeSubWindows();
    });
}

void CMainFrame::UpdateProjectCommands()
{
    const bool pageWindow = IsPageWindowActive();
    auto set = [this](int command, bool enabled) {
        if (QAction* action = m_actions.value(command))
            action->setEnabled(enabled && m_handlers.contains(command));
    };
    m_groups->ProjectCommands().UpdateCommands(set);
    set(ID_QVX_WINDOW_CLOSE_ALL, pageWindow);
    set(ID_QVX_WINDOW_TABS, pageWindow);
    if (QAction* tabs = m_actions.value(ID_QVX_WINDOW_TABS)) {
        tabs->setCheckable(true);
        tabs->setChecked(m_pageWindowServices->IsTabView());
    }
    // Tiling and cascading arrange free windows, so both are off in tab view: with a page window
    // active and tabs on, the state passed is true && !true, which is false.
    for (int command : {ID_QVX_WINDOW_TILE, ID_QVX_WINDOW_CASCADE})
        set(command, pageWindow && !m_pageWindowServices->IsTabView());
    m_groups->OpenCommands().UpdateCommands(set);
}

// Settles the book before the frame closes; false means that the frame has to stay open. Without a
// session or application services there is nothing to settle or store, and the close goes ahead.
bool CMainFrame::OnClose()
{
    CProjectSession* session = m_groups->ProjectCommands().GetProjectSession();
    CPageWindowSet* windows = m_groups->ProjectCommands().GetPageWindows();
    IFrameAppServices* app = m_groups->ProjectCommands().GetAppServices();
    if (!session || !app)
        return true;
    m_groups->BookHost().ClearPageTemplateList();
    // The mark covers just the settling. It is taken back before the result is looked at, because
    // after a refusal the frame goes on working with its page windows.
    windows->SetClosingAll(true);
    const bool settled = session->SettleBookForFrameClose();
    windows->SetClosingAll(false);
    if (!settled)
        return false;
    StoreSessionAtClose(false);
    return true;
}

// Returns whether the book was kept for the next start. closeEvent skips OnClose on this path, so
// the session is stored here, and the flag must be set before close(), which delivers the close
// event at once.
bool CMainFrame::CloseWithoutQuestions()
{
    CProjectSession* session = m_groups->ProjectCommands().GetProjectSession();
    // What the organizer holds of the pages goes into the book, as for a
    // save, so that the work copy keeps it too.
    if (IOrganizerWindow* organizer = m_groups->SideWindowCommands().GetOrganizerWindow(); organizer && GetProject())
        organizer->Pages().StoreForSave();
    // Also decides about the work folder: a kept book leaves the cache folder in place, otherwise
    // it is deleted while the session is stored.
    const bool keep = session && session->KeepBookForNextStart();
    if (session && m_groups->ProjectCommands().GetAppServices())
        StoreSessionAtClose(keep);
    m_closingWithoutQuestions = true;
    close();
    return keep;
}

// The session and the application services must exist; both callers test them first, and they are
// used here without another check.
void CMainFrame::StoreSessionAtClose(bool keepWorkFolder)
{
    CProjectSession* session = m_groups->ProjectCommands().GetProjectSession();
    IFrameAppServices* app = m_groups->ProjectCommands().GetAppServices();
    // Has to come before the deletion, so that the writer is not still at work in a folder that is
    // being removed.
    WorkCopyWriter().Finish();
    if (!keepWorkFolder)
        DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_CACHE));
    const std::pair<int, QString> paths[] = {{LastProjectPath, session->lastProjectFolder},
                                             {LastPageDataPath, session->lastPageDataPath},
                                             {LastOrgAutoPath, session->lastOrgAutoPath}};
    // An empty path is not written, so it does not overwrite the path saved earlier.
    for (const auto& [kind, path] : paths)
        if (!path.isEmpty())
            app->SaveLastPath(kind, path);

    // With the image display windows off, the saved layout still keeps the
    // folder tabs that were open.
    if (!app->IsFolderPaneShown())
        for (int index : m_folderTabs.Entries())
            if (CFolderPane* pane = GetFolderPaneAt(index); pane && pane->isHidden())
                pane->show();

    // The docking state is written unlocked; the lock stays the user's
    // setting for the next start.
    CRegistry& registry = app->GetRegistry();
    registry.DeleteKey(QStringLiteral("Workspace"));
    // The lock is lifted both in the option and on the palettes while the state is written.
    // Afterwards only the option is set again, since the frame is closing.
    const bool locked = m_options.IsPaletteLocked();
    if (locked) {
        m_options.SetPaletteLocked(false);
        m_palettes->LockPalettePositions(false);
    }
    m_docking->SaveDockingState(registry);
    if (locked)
        m_options.SetPaletteLocked(true);
}

// The thumbnail sizes are stored first, while the panes still exist. Each slot is cleared after
// its delete, so later tests of m_folderPanes find no pane and a second run deletes nothing.
void CMainFrame::OnDestroy()
{
    StorePaneThumbSizes();
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i) {
        if (IFrameAppServices* app = m_groups->ProjectCommands().GetAppServices())
            app->SetFolderThumbSize(i, m_folderSizes[size_t(i)]);
        delete m_folderPanes[size_t(i)];
        m_folderPanes[size_t(i)] = nullptr;
    }
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // An ignored event keeps the window open, and the return keeps the panes from being destroyed
    // under a frame that lives on.
    if (!m_closingWithoutQuestions && !OnClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    m_closed = true;
    OnDestroy();
}

// Gives each folder its own tab, in order, and reuses the first open tab. An empty list leaves one
// tab, whose folder is not changed.
void CMainFrame::RebuildFolderTabs(const QStringList& folders)
{
    // Every tab but the first is closed, the last first.
    m_folderTabs.Update(m_folderPool->States());
    // A copy, so that the walk does not depend on what the close messages do to m_folderTabs.
    const std::vector<int> open = m_folderTabs.Entries();
    // With three open tabs, i is 2 and then 1 in the body; index 0 is not reached. With one tab or
    // none the body does not run.
    for (size_t i = open.size(); i-- > 1;) {
        CFolderPane* pane = m_folderPanes[size_t(open[i])];
        SendAppMessage(this, WM_QVX_FOLDERPANECLOSED, WPARAM(pane));
        pane->hide();
    }
    m_folderTabs.Update(m_folderPool->States());
    if (m_folderTabs.Entries().empty())
        m_palettes->OnNewFolderTab();
    for (int i = 0; i < folders.size(); ++i) {
        if (i > 0)
            m_palettes->OnNewFolderTab();
        // Fetched again in each pass, because a tab may just have been added. If no further tab
        // came up, the rest of the folders is dropped: with three tabs, the fourth folder has i =
        // 3 and the loop ends.
        const std::vector<int>& tabs = m_folderTabs.Entries();
        if (size_t(i) >= tabs.size())
            break;
        if (CFolderPane* pane = m_folderPanes[size_t(tabs[size_t(i)])])
            pane->SetFolder(folders.at(i));
    }
}


CFrameProjectCommands& CMainFrame::ProjectCommands() const
{
    return m_groups->ProjectCommands();
}

CFrameOpenCommands& CMainFrame::OpenCommands() const
{
    return m_groups->OpenCommands();
}

CFrameSideWindowCommands& CMainFrame::SideWindowCommands() const
{
    return m_groups->SideWindowCommands();
}
