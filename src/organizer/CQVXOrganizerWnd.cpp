/*
 * Runs the organizer's photo area on the GUI thread: one master list, m_pool, feeds four view
 * dialogs, and a prompt stands in for them while the list is empty. InitialUpdate clones the
 * book's records into the list, RefreshViews hands the list to every view, SwitchView shows one of
 * them and carries the selection along, and CloseView writes clones back to the book. Worker
 * threads and folder watchers report through application messages, which event passes to
 * OnAppMessage. The list is touched under m_lock, and both workers have to be ended before the
 * list is replaced or the window goes.
 */
#include "organizer/CQVXOrganizerWnd.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include <QMenu> // the top bar's header holds a guarded menu

#include "organizer/COrgThumbDlgBarBottom.h"
#include "organizer/COrgThumbDlgBarTop.h"
#include "organizer/CQVXOrgClassifyThumbnail.h"
#include "organizer/CQVXOrgNoSelectDlg.h"
#include "organizer/CQVXOrgThumbFolderDlg.h"
#include "organizer/CQVXOrgThumbKeywordDlg.h"
#include "organizer/CQVXOrgThumbLargeDlg.h"
#include "organizer/CQVXOrgThumbListDlg.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/CQVXOrganizerFrame.h"
#include "organizer/OrgFrameRules.h"
#include "foundation/FoundationServices.h"

#include "autolayout/AutoPoolMessages.h"
#include "autolayout/PhotoWindowLayout.h"
#include "panes/IPaneHost.h"
#include "dialogs/CQVXFileDialog.h"

#include "project/CProject.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include <QFileInfo>
#include <QResizeEvent>

// The order matters: SwitchView(-1) comes last because it uses the bottom bar, the prompt and all
// four views. It also sets the starting state, with the prompt visible and every view hidden.
CQVXOrganizerWnd::CQVXOrganizerWnd(IOrgFrame* frame, IOrgServices* services, QWidget* parent)
    : QWidget(parent), m_frame(frame)
{
    m_top = new COrgThumbDlgBarTop(services);
    m_top->Create(this, 103);
    m_bottom = new COrgThumbDlgBarBottom(services);
    m_bottom->Create(this, 526);
    m_prompt = new CQVXOrgNoSelectDlg(services, this);
    m_views[ORGVIEW_LIST] = new CQVXOrgThumbListDlg(services, this);
    m_views[ORGVIEW_KEYWORD] = new CQVXOrgThumbKeywordDlg(services, this);
    m_views[ORGVIEW_FOLDER] = new CQVXOrgThumbFolderDlg(services, this);
    m_views[ORGVIEW_LARGE] = new CQVXOrgThumbLargeDlg(services, this);
    m_prompt->InitDialog();
    for (CQVXOrgThumbBaseDlg* view : m_views) {
        view->InitDialog();
        view->hide();
    }
    SwitchView(-1);
}

void CQVXOrganizerWnd::SetColourProfiles(const IModelColourProfiles* profiles)
{
    // The cast needs no check because the constructor puts a CQVXOrgThumbLargeDlg in this slot and
    // nothing here replaces it.
    static_cast<CQVXOrgThumbLargeDlg*>(m_views[ORGVIEW_LARGE])->SetColourProfiles(profiles);
}

CQVXOrganizerWnd::~CQVXOrganizerWnd()
{
    // Both workers are joined while the window is still whole: the take-in run holds a plain
    // pointer to it, and destroying a std::thread that is still joinable would end the program.
    // Passing false drops photos not yet in the list.
    EndTakeIn(false);
    StopImageLoader();
    m_watchers.clear();
}

CQVXOrgThumbBaseDlg* CQVXOrganizerWnd::GetViewDialog(int view) const
{
    // An index out of range, including the prompt's -1, gives null; callers turn that into an
    // empty selection or a count of zero.
    return view >= 0 && view < int(m_views.size()) ? m_views[size_t(view)] : nullptr;
}

void CQVXOrganizerWnd::LockFrameData()
{
    // The mutex is recursive, so methods here that lock again on the same thread do not block. The
    // depth changes only while the mutex is held, and counts these calls, not the lock_guards used
    // elsewhere.
    m_lock.lock();
    ++m_lockDepth;
}

void CQVXOrganizerWnd::UnlockFrameData()
{
    --m_lockDepth;
    m_lock.unlock();
}

void CQVXOrganizerWnd::SetModified()
{
    if (m_frame)
        m_frame->SetModified();
}

void CQVXOrganizerWnd::InitialUpdate()
{
    // Photos still being taken in belonged to the list that is replaced.
    EndTakeIn(false);
    const CKD_ThumbnailDataManager* stored = m_project ? m_project->organizerThumbnails.get() : nullptr;
    {
        std::lock_guard lock(m_lock);
        m_pool.clear();
        for (int i = 0; stored && i < stored->GetCount(); ++i) {
            const auto* record = dynamic_cast<const CQVXOrgThumbnailData*>(stored->GetAt(i));
            if (!record)
                continue;
            // The list works on clones, so changes to its records reach the book only when
            // CloseView copies them back. Ownership moves from the unique_ptr to a shared_ptr
            // because the views share the records.
            std::unique_ptr<CKD_ThumbnailData> copy = record->Clone();
            m_pool.push_back(std::shared_ptr<CQVXOrgThumbnailData>(static_cast<CQVXOrgThumbnailData*>(copy.release())));
        }
    }
    WatchFolders();
    StartImageLoader();
    RefreshViews();
    // The view is chosen after the views have their items, and before the count text, which reads
    // the current view.
    SwitchView(m_pool.empty() ? -1 : ORGVIEW_LIST);
    UpdateCountText();
}

void CQVXOrganizerWnd::CloseView()
{
    // The take-in ends first, since files still waiting join the list here and can set the loader
    // going; stopping the loader afterwards leaves no thread writing load states during the check
    // below.
    FinishTakeIn();
    StopImageLoader();
    // Photos still waiting for their picture stay; a failed load or a file
    // that is gone leaves with every item of its path.
    QStringList unusable;
    {
        std::lock_guard lock(m_lock);
        for (const auto& item : m_pool) {
            // A record marked as loaded but without a picture counts as failed too. A photo still
            // waiting is dropped only if its file no longer exists.
            const bool failed = item->m_loadState == THUMBLOAD_FAILED
                                || (item->m_loadState == THUMBLOAD_DONE && !item->m_picture)
                                || !QFileInfo::exists(item->m_path);
            if (failed && !unusable.contains(item->m_path, Qt::CaseInsensitive))
                unusable.append(item->m_path);
        }
    }
    // Paths are gathered first and removed here, because removing inside the loop would change the
    // list being walked. One entry per path is enough, as removal takes every item with that path.
    RemoveFromPool(unusable);
    m_watchers.clear();
    if (!m_pagesHandedOver || !m_project)
        return;
    if (!m_project->organizerThumbnails)
        m_project->organizerThumbnails = std::make_unique<CKD_ThumbnailDataManager>();
    CKD_ThumbnailDataManager& copy = *m_project->organizerThumbnails;
    std::lock_guard lock(m_lock);
    // The book's list is emptied and refilled with clones, so it shares no record with the views
    // that may still hold the old ones.
    copy.RemoveAll();
    for (const auto& item : m_pool)
        copy.Add(CKD_ThumbnailDataManager::ItemPtr(item->Clone()));
}

void CQVXOrganizerWnd::RefreshViews()
{
    std::lock_guard lock(m_lock);
    for (CQVXOrgThumbBaseDlg* view : m_views)
        view->SetItems(m_pool);
}

void CQVXOrganizerWnd::SwitchView(int view)
{
    // Read before m_currentView changes, because the selection is taken from the view that is
    // current at the time of the call.
    const QStringList chosen = GetViewSelection();
    // Any index outside 0 to 3 becomes -1, and so does every index while the list is empty, so a
    // caller cannot show an empty view.
    if (m_pool.empty() || view < 0 || view >= int(m_views.size()))
        view = -1;
    // Leaving the prompt, the enlarged view is where a return goes.
    m_previousView = m_currentView < 0 ? ORGVIEW_LARGE : m_currentView;
    // Example: going from the list (0) to the enlarged view (3) stores 0 as the previous view; a
    // return then shows 0 and stores 3, so repeated returns swap the two.
    m_currentView = view;
    m_bottom->SetViewButtons(view, view >= 0);
    // The enlarged view keeps its fixed cells.
    for (const int id : {COrgThumbDlgBarBottom::IDC_SMALLER, COrgThumbDlgBarBottom::IDC_SLIDER,
                         COrgThumbDlgBarBottom::IDC_LARGER})
        if (QWidget* control = m_bottom->GetControl(id))
            control->setVisible(view != ORGVIEW_LARGE);
    m_prompt->setVisible(view < 0);
    for (int i = 0; i < int(m_views.size()); ++i) {
        CQVXOrgThumbBaseDlg* dialog = m_views[size_t(i)];
        dialog->setVisible(i == view);
        if (i == view) {
            // The old selection of the newly shown view is replaced by the one just left, and the
            // last chosen photo decides the scroll position.
            dialog->ClearSelection();
            for (const QString& path : chosen)
                dialog->SelectPath(path);
            ScrollToPath(view, chosen.isEmpty() ? QString() : chosen.last());
        }
    }
}

// The view index is not checked here; SwitchView passes only the index of a view it has just
// shown.
void CQVXOrganizerWnd::ScrollToPath(int view, const QString& path)
{
    CQVXOrgThumbnailBase* grid = m_views[size_t(view)]->GetGrid();
    if (!grid)
        return;
    const int last = path.isEmpty() ? -1 : grid->FindItem(path);
    switch (view) {
    // The list scrolls by rows: item 23 in 5 columns gives row 4. No path (-1) and the first item
    // (0) both go to the top, and the max keeps a grid reporting 0 columns from dividing by zero.
    case ORGVIEW_LIST: grid->SetScrollPosition(last < 1 ? 0 : last / std::max(1, grid->GetColumns())); break;
    case ORGVIEW_KEYWORD:
    case ORGVIEW_FOLDER: {
        // The grouped grids scroll by their own rows, headings included.
        auto* grouped = dynamic_cast<CQVXOrgClassifyThumbnail*>(grid);
        if (grouped)
            grouped->SetScrollPosition(last < 1 ? 0 : grouped->GetItemRow(last));
        break;
    }
    case ORGVIEW_LARGE:
        // The enlarged view's strip scrolls by items and puts the photo near the middle: item 7
        // with 5 columns gives position 5. Without a path it stays where it is.
        if (last > 0)
            grid->SetScrollPosition(last - grid->GetColumns() / 2);
        break;
    default: break;
    }
}

void CQVXOrganizerWnd::SelectAllInView()
{
    if (CQVXOrgThumbBaseDlg* view = GetViewDialog(m_currentView))
        view->SelectAll();
}

QStringList CQVXOrganizerWnd::GetViewSelection() const
{
    QStringList paths;
    if (const CQVXOrgThumbBaseDlg* view = GetViewDialog(m_currentView))
        view->GetSelectedFiles(paths);
    return paths;
}

void CQVXOrganizerWnd::MarkUsedImages(const QStringList& paths)
{
    // Hidden views are marked as well, so the marks are already there when the user switches. Old
    // marks are cleared first, which makes the given paths the complete set.
    for (int i = 0; i < int(m_views.size()); ++i) {
        CQVXOrgThumbBaseDlg* view = m_views[size_t(i)];
        view->ClearMarks();
        for (const QString& path : paths)
            view->MarkPath(path, i == ORGVIEW_KEYWORD);
        view->RedrawGrid();
    }
}

void CQVXOrganizerWnd::SortViews(int entry, bool ascending)
{
    m_sortAscending = ascending;
    // Menu entries 1, 2 and 3 map to sort keys 2, 4 and 5, and any other entry to key 0. Key and
    // direction are kept in members for GetSortKey and IsSortAscending.
    switch (entry) {
    case 1: m_sortKey = 2; break;
    case 2: m_sortKey = 4; break;
    case 3: m_sortKey = 5; break;
    default: m_sortKey = 0; break;
    }
    // The views sort what they show; the master list keeps its order.
    for (CQVXOrgThumbBaseDlg* view : m_views)
        view->SortItems(m_sortKey, m_sortAscending);
}

void CQVXOrganizerWnd::SetShowThumbInfo(bool show)
{
    m_showThumbInfo = show;
    // The list view's cell size is read once and given to the list, keyword and folder views
    // alike, so they end up with the same size.
    const int size = m_views[ORGVIEW_LIST]->GetGridSize();
    for (CQVXOrgThumbBaseDlg* view : m_views) {
        if (view == m_views[ORGVIEW_LARGE])
            continue;
        view->SetShowCaptions(show);
        view->SetGridSize(size);
        view->RedrawGrid();
    }
}

void CQVXOrganizerWnd::ApplySearch(const QString& filter)
{
    {
        std::lock_guard lock(m_lock);
        for (const auto& item : m_pool) {
            bool match = filter.isEmpty();
            // Search mode 0 looks at names only, mode 1 at keywords only, and any other value at
            // both. An empty filter matches every photo. SetSearchMode alone does not filter
            // again; a new mode takes effect at the next call of this method.
            if (!match && m_searchMode != 1)
                match = item->m_displayName.contains(filter, Qt::CaseInsensitive);
            if (!match && m_searchMode != 0) {
                for (const QString& keyword : item->m_keywords)
                    match = match || keyword.contains(filter, Qt::CaseInsensitive);
            }
            item->m_shown = match ? 1 : 0;
        }
    }
    RefreshViews();
}

void CQVXOrganizerWnd::SetViewGridSize(int size)
{
    // The enlarged view's strip keeps its own small cells.
    for (CQVXOrgThumbBaseDlg* view : m_views)
        if (view != m_views[ORGVIEW_LARGE])
            view->SetGridSize(size);
}

int CQVXOrganizerWnd::GetViewItemCount() const
{
    const CQVXOrgThumbBaseDlg* view = GetViewDialog(m_currentView);
    return view ? view->GetItemCount() : 0;
}

void CQVXOrganizerWnd::AddFolder(const QString& folder, bool includeSubfolders)
{
    QStringList files;
    // The list view does the folder listing whichever view is shown. Without a Selvaro list the
    // files are read on the worker, so the photos may not be in the list yet when this returns.
    if (m_views[ORGVIEW_LIST]->ListFolderImages(folder, &files, includeSubfolders))
        TakeInFiles(files);
}

void CQVXOrganizerWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const SPhotoWindowLayout layout = LayOutPhotoWindow(size());
    m_top->setGeometry(layout.top);
    m_bottom->setGeometry(layout.bottom);
    m_prompt->setGeometry(layout.views);
    // Hidden views get the same rectangle too, so SwitchView needs only to change visibility.
    for (CQVXOrgThumbBaseDlg* view : m_views)
        view->setGeometry(layout.views);
}

void CQVXOrganizerWnd::UpdateCountText()
{
    m_bottom->SetCountText(GetViewItemCount(), int(GetViewSelection().size()));
}

LRESULT CQVXOrganizerWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_REMOVEPOOLIMAGES: {
        // The message carries a pointer, not a copy, so the sender's list must live until this
        // handler returns; null is treated as an empty list.
        const auto* paths = reinterpret_cast<const QStringList*>(lParam);
        OnRemovePoolImages(paths ? *paths : QStringList());
        return 0;
    }
    case WM_QVX_ORGSELECTIONCHANGED: OnOrgSelectionChanged(); return 0;
    case WM_COMMAND:
        if (wParam == ID_QVX_EDIT_SELECT_ALL)
            SelectAllInView();
        return 0;
    case WM_QVX_ORGPREVIEWREADY:
        SendAppMessage(m_views[ORGVIEW_LARGE], message, wParam, lParam);
        return 0;
    case WM_QVX_ORGPREVIEWVIEWPORT: {
        QWidget* baseWindow = nullptr;
        FindOrgWindow<IOrgWindowBase>(this, &baseWindow);
        if (baseWindow)
            SendAppMessage(baseWindow, message, wParam, lParam);
        return 0;
    }
    case kImageLoadedMessage: OnImageLoaded(wParam, lParam); return 0;
    case kTakenInMessage: OnTakenIn(wParam); return 0;
    case kFolderChangedMessage: {
        // A change reported while photos are taken in or their pictures load is not acted on.
        const auto* folder = reinterpret_cast<const QString*>(lParam);
        // Both tests ask whether the thread is joinable, so a worker that has finished but has not
        // been joined still counts as running.
        if (folder && !IsLoaderRunning() && !IsTakingIn())
            SyncFolder(*folder);
        return 0;
    }
    default: return 0;
    }
}

void CQVXOrganizerWnd::OnOrgSelectionChanged()
{
    UpdateCountText();
    // The frame is known only by its interface, so its widget is found by a cross-cast; with no
    // frame, or one that is no widget, the frame messages are skipped while the enlarged view is
    // still cleared.
    auto* frameWindow = dynamic_cast<QWidget*>(m_frame);
    if (GetViewSelection().isEmpty()) {
        if (frameWindow)
            PostAppMessage(frameWindow, WM_QVX_NOSELECTION);
        PostAppMessage(m_views[ORGVIEW_LARGE], WM_QVX_ORGCLEARPREVIEW);
    }
    if (frameWindow)
        PostAppMessage(frameWindow, WM_QVX_ORGREDRAWPAGES);
}

void CQVXOrganizerWnd::BrowseFolder()
{
    m_top->OnCommand(COrgThumbDlgBarTop::IDC_ADD_FOLDER);
}

void CQVXOrganizerWnd::ChooseOpenWithProgram()
{
    // Without a host the file picker still opens, but the chosen program is not remembered.
    IPaneHost* host = m_paneHost;
    if (host)
        host->ConfirmOpenWithApplication();
    const QString program = ChooseProgram();
    if (!program.isEmpty() && host)
        host->AddOpenWithProgram(program);
}

QString CQVXOrganizerWnd::ChooseProgram()
{
    return CQVXFileDialog::ChooseProgramFile(this, GetFoundationMessageText(kMsgProgramFilter));
}

bool CQVXOrganizerWnd::event(QEvent* event)
{
    // Application messages arrive as Qt events and are tried first; what is not one of them goes
    // on to QWidget.
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}
