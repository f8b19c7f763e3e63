/*
 * Carries the book commands' requests to the main frame's parts and brings back their answers. The
 * parts are looked up in the frame at each call and not kept, so a part that is not there yet, or
 * is gone, shows as null and the request then does nothing or gives a neutral answer. The only
 * state held here is the queue of page numbers and its timer: SendPageOpened fills the queue,
 * SendQueuedPagesOpened empties it over turns of the event loop, and AttachProject drops what is
 * left when the book changes.
 */
#include "frame/CFrameBookWindow.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CFramePageNotices.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePhotoPanes.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CMainFrame.h"
#include "frame/CPageWindowSet.h"
#include "frame/IFrameAppServices.h"
#include "frame/IProjectSessionHost.h"
#include "frame/PaneLayout.h"
#include "model/TQVXSelChangeInfo.h"
#include "panes/CFolderPane.h"
#include "panes/CFramePane.h"
#include "panes/COrganizerPane.h"
#include "panes/CSelvaroFolderPane.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// How many page-loaded notices one turn of the event loop sends.
constexpr int kPagesOpenedATurn = 10;

} // namespace

CFrameBookWindow::CFrameBookWindow(CMainFrame& frame) : m_frame(frame)
{
    // With interval 0 the timer fires once per turn of the event loop, after the waiting events,
    // and repeats until it is stopped. It is a member, so its connection ends with it and the
    // lambda cannot run on a destroyed object.
    m_openedPagesTimer.setInterval(0);
    QObject::connect(&m_openedPagesTimer, &QTimer::timeout, [this] { SendQueuedPagesOpened(); });
}

QWidget& CFrameBookWindow::Window() const
{
    return m_frame;
}

CProject* CFrameBookWindow::GetProject() const
{
    return m_frame.GetProject();
}

void CFrameBookWindow::AttachProject(CProject* book)
{
    // Notices of the book that goes speak of its pages, not of this one's.
    m_openedPages.clear();
    // The queue is emptied before the frame takes the new book, so a page queued while the book is
    // being attached is kept.
    m_openedPagesTimer.stop();
    m_frame.AttachProject(book);
}

bool CFrameBookWindow::SaveProject(int* cancelled, bool askName, bool newName)
{
    return m_frame.ProjectCommands().SaveProject(cancelled, askName, newName);
}

void CFrameBookWindow::OpenPageWindows(std::span<const DWORD> pages)
{
    // Without a page-window list the request is dropped, and the caller is not told.
    if (CPageWindowSet* windows = m_frame.ProjectCommands().GetPageWindows())
        windows->OpenPages(pages);
}

bool CFrameBookWindow::CloseAllPageWindows()
{
    return m_frame.ProjectCommands().CloseAllPageWindows();
}

void CFrameBookWindow::ShowNoBook()
{
    if (IProjectSessionHost* panes = m_frame.GetBookPanes()) {
        panes->EmptyBookPanes();
        panes->RefreshFrameTitle();
    }
}

std::vector<DWORD> CFrameBookWindow::GetOpenPageIndices() const
{
    std::vector<DWORD> open;
    // Windows with a negative page index are left out: as a DWORD, -1 would become page
    // 4294967295.
    for (CDocumentWnd* window : m_frame.GetDocumentWnds())
        if (window && window->GetPageIndex() >= 0)
            open.push_back(DWORD(window->GetPageIndex()));
    return open;
}

QString CFrameBookWindow::GetActivePageName() const
{
    return m_frame.GetActivePageName();
}

void CFrameBookWindow::ActivateFirstPageWindow()
{
    QMdiArea* area = m_frame.MdiArea();
    // currentSubWindow, unlike activeSubWindow, still names a window while the application is in
    // the background, so a page the user has chosen is not switched away.
    if (area && !area->currentSubWindow() && !area->subWindowList().isEmpty())
        area->setActiveSubWindow(area->subWindowList().first());
}

void CFrameBookWindow::ReloadPageWindows()
{
    for (CDocumentWnd* window : m_frame.GetDocumentWnds())
        if (window && window->GetView())
            window->GetView()->Session().ReloadAndNotify();
}

CProjectSession* CFrameBookWindow::GetProjectSession() const
{
    return m_frame.ProjectCommands().GetProjectSession();
}

bool CFrameBookWindow::CloseOrganizerWindow()
{
    IProjectSessionHost* panes = m_frame.GetBookPanes();
    // With no panes to ask, the organizer counts as closed, so the caller can go on.
    return !panes || panes->CloseOrganizerWindow();
}

bool CFrameBookWindow::CloseAutoLayoutWindow()
{
    return m_frame.SideWindowCommands().CloseAutoLayoutWindow();
}

int CFrameBookWindow::GetOrganizerModified() const
{
    IProjectSessionHost* panes = m_frame.GetBookPanes();
    // -1 is the answer when there are no panes to ask.
    return panes ? panes->GetOrganizerModified() : -1;
}

bool CFrameBookWindow::IsAutoLayoutOpen() const
{
    return m_frame.SideWindowCommands().GetAutoLayoutWindow() != nullptr;
}

CProject* CFrameBookWindow::GetAutoLayoutBook() const
{
    const IAutoLayoutWindow* window = m_frame.SideWindowCommands().GetAutoLayoutWindow();
    // Null means either no window or a window without a book; IsAutoLayoutOpen tells the two
    // apart.
    return window ? window->GetBook() : nullptr;
}

QStringList CFrameBookWindow::TakeOrganizerPaneWatches()
{
    QStringList folders;
    if (COrganizerPane* pane = CFramePhotoPanes::OrganizerPaneOf(m_frame)) {
        // The folders are read before the watchers are removed, since the caller needs the list to
        // hand back to RestoreOrganizerPaneWatches. Without a pane the list stays empty.
        pane->GetWatchedFolders(folders);
        pane->RemoveAllWatchers();
    }
    return folders;
}

void CFrameBookWindow::RestoreOrganizerPaneWatches(const QStringList& folders)
{
    if (COrganizerPane* pane = CFramePhotoPanes::OrganizerPaneOf(m_frame))
        pane->WatchFolders(folders);
}

void CFrameBookWindow::RefreshFrameTitle()
{
    if (IProjectSessionHost* panes = m_frame.GetBookPanes())
        panes->RefreshFrameTitle();
}

void CFrameBookWindow::ShowReferenceFolders(const QStringList& folders)
{
    m_frame.RebuildFolderTabs(folders);
}

void CFrameBookWindow::HideFolderPanesWhenOff()
{
    const IFrameAppServices* app = m_frame.ProjectCommands().GetAppServices();
    // Without the app services the setting is unknown, and the panes stay as they are. This method
    // only hides: turning the setting on shows nothing here.
    if (!app || app->IsFolderPaneShown())
        return;
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i)
        if (CFolderPane* pane = m_frame.GetFolderPaneAt(i); pane && !pane->isHidden())
            pane->hide();
}

void CFrameBookWindow::SendPageOpened(int page)
{
    // The notice waits for the event loop, so the caller's work ends before it goes out. A page
    // queued twice is sent twice.
    m_openedPages.push_back(page);
    if (!m_openedPagesTimer.isActive())
        m_openedPagesTimer.start();
}

void CFrameBookWindow::SendQueuedPagesOpened()
{
    // With 25 pages queued, three turns send 10, 10 and 5. Each page leaves the queue before its
    // notice is sent, so a receiver that attaches another book, and so clears the queue, simply
    // ends the loop.
    for (int sent = 0; sent < kPagesOpenedATurn && !m_openedPages.empty(); ++sent) {
        auto info = std::make_unique<TQVXSelChangeInfo>();
        info->pageIndex = m_openedPages.front();
        m_openedPages.pop_front();
        m_frame.PageViewServices().SendViewChanged(CFramePageNotices::kPageLoaded, std::move(info));
    }
    // Checked after sending, so 20 pages take two turns and no empty third one. A zero timer left
    // running would keep the window thread busy for nothing.
    if (m_openedPages.empty())
        m_openedPagesTimer.stop();
}

void CFrameBookWindow::ClearPropertyToolbarRefresh()
{
    m_frame.ClearPropertyToolbarRefresh();
}

bool CFrameBookWindow::IsFrameClosed() const
{
    return m_frame.IsClosed();
}

void CFrameBookWindow::ShowSelvaroPanes(bool visible)
{
    for (CDockablePaneWithThumb* dock : m_frame.Panes()) {
        auto* pane = dynamic_cast<CFramePane*>(dock);
        // The cast gives null for docks of other classes. The loop goes on after a match, so every
        // pane of this kind is treated.
        if (!pane || pane->GetPaneKind() != PANEKIND_SELVARO_FOLDER)
            continue;
        if (visible) {
            pane->show();
            // Runs for a pane that is already visible too, so a request to show it also brings it
            // to the front.
            pane->raise();
        } else if (!pane->isHidden()) {
            pane->hide();
        }
    }
}

void CFrameBookWindow::ReloadSelvaroPane()
{
    if (CSelvaroFolderPane* pane = CFramePhotoPanes::SelvaroPaneOf(m_frame))
        pane->Reload();
}

CQVXImageWnd* CFrameBookWindow::GetActiveEditView() const
{
    return m_frame.GetActiveEditView();
}
