/*
 * Joins the photo pool to its two grid views, the prompt shown without photos and the bars above
 * and below. Changes go to m_pool first; RefreshViews then hands the pool's shown items to both
 * grids and renews m_poolCount, which SwitchView uses to choose between prompt and grid, so the
 * refresh has to come first. m_currentView names the view whose choice is read, and effects
 * outside this window go through m_owner, which may be null. InitialUpdate fills the pool from the
 * organizer's list, and CloseView writes it back when the window was opened from there.
 */
#include "autolayout/CQVXAutoWnd.h"

#include "autolayout/CAutoThumbDlgBar.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoThumbnailBase.h"
#include "autolayout/IAutoPoolOwner.h"
#include "autolayout/PhotoWindowLayout.h"
#include "dialogs/CQVXFileDialog.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "panes/IPaneHost.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "ui/CQVXProgressDlg.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kTopBarId = 103;
constexpr int kBottomBarId = 526;
} // namespace

CQVXAutoWnd::CQVXAutoWnd(IAutoPoolOwner* owner, IAutoPoolSources* sources, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_sources(sources), m_pool(std::make_unique<CQVXAutoPhotoPool>(this)),
      m_top(new CAutoThumbDlgBarTop(this, this)), m_bottom(new CAutoThumbDlgBarBottom(this, this)),
      m_noSelect(new CQVXAutoNoSelectDlg(this, this)), m_list(new CQVXAutoThumbListDlg(this, this)),
      m_large(new CQVXAutoThumbLargeDlg(this, this))
{
    m_top->Create(this, kTopBarId);
    m_bottom->Create(this, kBottomBarId);
    // The grids are made here already because SetOpenWithRoles, called right after construction,
    // passes over a dialog without a grid.
    m_list->CreateGrid();
    m_large->CreateGrid();
    m_list->hide();
    m_large->hide();
}

CQVXAutoWnd::~CQVXAutoWnd()
{
    // The pool was built with a pointer to this window, so it goes first, while the views and the
    // progress box still exist.
    m_pool.reset();
    CloseAddProgress();
}

// Follows m_currentView, not what is visible: with an empty pool SwitchView records the view asked
// for while the prompt is on show. The result is null for any other view, so callers check it.
CQVXAutoThumbBaseDlg* CQVXAutoWnd::GetShownDlg() const
{
    if (m_currentView == AUTOVIEW_LIST)
        return m_list;
    if (m_currentView == AUTOVIEW_LARGE)
        return m_large;
    return nullptr;
}

std::array<CQVXAutoThumbBaseDlg*, 2> CQVXAutoWnd::ViewDialogs() const { return {m_list, m_large}; }

int CQVXAutoWnd::ChosenCount() const
{
    const CQVXAutoThumbBaseDlg* shown = GetShownDlg();
    return shown ? int(shown->GetChosenPositions().size()) : 0;
}

void CQVXAutoWnd::RefreshViews()
{
    // Both dialogs get the same items in the same order, which is what lets MarkUsedImagesByIndex
    // use one set of positions for the two.
    const auto shown = m_pool->GetShownItems();
    m_list->SetPoolItems(shown);
    m_large->SetPoolItems(shown);
    m_poolCount = m_pool->GetCount();
}

void CQVXAutoWnd::UpdateCountText(int adding)
{
    // -1 stands for no photos on their way. With 40 in the pool, adding = 5 shows 45 and -1 shows
    // 40.
    const int count = adding == -1 ? m_poolCount : m_poolCount + adding;
    m_bottom->SetCounts(count, ChosenCount());
}

QString CQVXAutoWnd::GetCountText() const { return m_bottom->GetCountsText(); }

void CQVXAutoWnd::AfterAdding()
{
    // SwitchView tests m_poolCount, so without the refresh before it the first photos added would
    // leave the prompt up. A grid view already chosen is kept; from the prompt the list view
    // opens.
    RefreshViews();
    SwitchView(m_currentView == AUTOVIEW_NONE ? AUTOVIEW_LIST : m_currentView);
    UpdateCountText(-1);
}

void CQVXAutoWnd::AddImageFiles(const QStringList& paths)
{
    if (m_pool->AddImageFiles(paths))
        AfterAdding();
}

void CQVXAutoWnd::AddFolder(const QString& folder, bool withSubfolders)
{
    // The views are refreshed whatever the folder held, unlike after the two file calls, which do
    // so only when the pool reports success.
    m_pool->AddFolder(folder, withSubfolders);
    AfterAdding();
}

void CQVXAutoWnd::AddImageFilesWithSources(const QStringList& paths, const QStringList& sourcePaths,
                                           const std::vector<unsigned>& angles)
{
    if (m_pool->AddImageFilesWithSources(paths, sourcePaths, angles))
        AfterAdding();
}

void CQVXAutoWnd::RemoveFromPool(const QStringList& paths, const std::vector<int>& positions)
{
    m_pool->RemoveFromPool(paths, positions);
}

void CQVXAutoWnd::OnRemovePoolImages(const QStringList& paths, const std::vector<int>& positions)
{
    if (m_currentView == AUTOVIEW_NONE || paths.isEmpty())
        return;
    // The positions belong to the order now on show, so the pool takes the photos out before the
    // views get their new items.
    RemoveFromPool(paths, positions);
    RefreshViews();
    const CQVXAutoThumbBaseDlg* shown = GetShownDlg();
    // Here the count is that of the current view's items rather than the pool's own; the next
    // RefreshViews sets it from the pool again.
    m_poolCount = shown ? shown->GetItemCount() : 0;
    // The owner's step runs while the old view is still current; the change to the prompt for an
    // empty view comes after it.
    if (m_owner)
        m_owner->RunPoolStep(AUTOPOOLSTEP_REMOVED);
    if (m_poolCount == 0)
        SwitchView(AUTOVIEW_NONE);
}

void CQVXAutoWnd::RotateSelection(double angle)
{
    const CQVXAutoThumbBaseDlg* shown = GetShownDlg();
    // Chosen positions refer to the items as the grid shows them, so the turn is made before
    // RefreshViews can change that order.
    if (shown)
        m_pool->RotateShownItems(shown->GetChosenPositions(), angle);
    RefreshViews();
    if (!m_owner)
        return;
    // The shown photo is loaded again for its new angle, then the layout follows in the order
    // plan, cells, fill. RunLayoutStep leaves out the plan when the sources report an opening mode
    // other than AUTOOPEN_SELF.
    m_owner->ReloadShownImage();
    RunLayoutStep(AUTOPOOLSTEP_PLAN);
    RunLayoutStep(AUTOPOOLSTEP_CELLS);
    RunLayoutStep(AUTOPOOLSTEP_FILL);
}

void CQVXAutoWnd::SwitchView(int view)
{
    // The choice has to be read before m_currentView changes, since GetShownDlg would then return
    // the new view and the old choice would be lost.
    const CQVXAutoThumbBaseDlg* before = GetShownDlg();
    const QStringList chosen = before ? before->GetChosenPaths() : QStringList();
    // Coming from the prompt, the large view is noted as the previous one.
    m_previousView = m_currentView == AUTOVIEW_NONE ? AUTOVIEW_LARGE : m_currentView;
    m_currentView = view;

    auto showPrompt = [this] {
        m_bottom->ShowZoomControls(false);
        m_noSelect->show();
        m_list->hide();
        m_large->hide();
    };
    // With no photos the prompt stays up whichever view was asked for, but the buttons and
    // m_currentView take the request.
    if (m_poolCount <= 0) {
        showPrompt();
        m_bottom->SetViewButtons(view, true);
        return;
    }
    if (view == AUTOVIEW_NONE) {
        showPrompt();
        m_bottom->SetViewButtons(AUTOVIEW_NONE, false);
        return;
    }
    if (view != AUTOVIEW_LIST && view != AUTOVIEW_LARGE)
        return;

    CQVXAutoThumbBaseDlg* target = view == AUTOVIEW_LIST ? static_cast<CQVXAutoThumbBaseDlg*>(m_list) : m_large;
    m_bottom->ShowZoomControls(view == AUTOVIEW_LIST);
    // The choice is carried over by path: the target's old one is cleared, then each photo chosen
    // before is looked up in the new grid.
    target->ClearSelection();
    for (const QString& path : chosen)
        target->ChoosePath(path);
    const int last = chosen.isEmpty() ? -1 : target->FindItem(chosen.last());
    if (view == AUTOVIEW_LIST) {
        // The list scrolls by rows: item 23 with 5 cells in a row gives row 4. The max keeps a
        // grid that reports 0 cells per row from causing a division by zero, and an unfound or
        // first item scrolls to the top.
        target->SetScrollPosition(last < 1 ? 0 : last / std::max(1, target->GetCellsPerRow()));
    } else if (last > 0) {
        // This view scrolls by items, and half a row less brings the photo near the middle: item
        // 12 with 7 cells gives 12 - 3 = 9. For the first item or none the position stays.
        target->SetScrollPosition(last - target->GetCellsPerRow() / 2);
    }
    m_noSelect->hide();
    m_list->setVisible(view == AUTOVIEW_LIST);
    m_large->setVisible(view == AUTOVIEW_LARGE);
    m_bottom->SetViewButtons(view, true);
}

void CQVXAutoWnd::ShowPoolImage(const QString& path)
{
    if (m_owner && !path.isEmpty())
        m_owner->ShowPoolImage(path);
}

void CQVXAutoWnd::ResetSortAfterMove()
{
    // An order made by hand no longer follows a sort key, so the key is dropped and the bar goes
    // back to choice 0, the one for which SortPool leaves the views alone.
    m_pool->ClearSortKey();
    m_top->SetSortChoice(0);
    RefreshViews();
}

void CQVXAutoWnd::ApplySearch(const QString& text)
{
    m_pool->ApplySearch(text);
    RefreshViews();
    // repaint draws at once, where update would wait for the event loop. No layout step follows a
    // search, unlike a sort.
    m_list->repaint();
    m_large->repaint();
}

void CQVXAutoWnd::SortPool(int sortChoice, bool ascending)
{
    m_pool->SortPool(sortChoice, ascending);
    // Choice 0 reaches the pool but neither refreshes the grids nor fills the pages again.
    if (sortChoice == 0)
        return;
    RefreshViews();
    RunLayoutStep(AUTOPOOLSTEP_FILL);
}

void CQVXAutoWnd::SetPoolServices(IAutoPoolFileChooser* chooser, IAutoThumbSliderStore* sliderStore,
                                  const TAutoGridOptions& gridOptions)
{
    m_top->SetFileChooser(chooser);
    // The slider must be set up before GetSliderPos is read for the cell size further down.
    m_bottom->InitSlider(sliderStore);
    for (CQVXAutoThumbBaseDlg* dialog : ViewDialogs()) {
        // The options go in before CreateGrid, so the grid is made with them; RefreshViews then
        // gives both dialogs their items.
        dialog->SetGridOptions(gridOptions);
        dialog->CreateGrid();
    }
    RefreshViews();
    m_list->SetCellSize(m_bottom->GetSliderPos());
    m_large->SetShowThumbInfo(false);
}

void CQVXAutoWnd::SetShowThumbInfo(bool show)
{
    m_showThumbInfo = show;
    m_list->SetShowThumbInfo(show);
    m_list->update();
}

void CQVXAutoWnd::MarkUsedImages(const QStringList& paths)
{
    // Both views are marked, also the hidden one, so the marks are there after a change of view.
    // An empty list just clears them.
    for (CQVXAutoThumbBaseDlg* dialog : ViewDialogs()) {
        dialog->ClearMarks();
        for (const QString& path : paths)
            dialog->MarkPosition(dialog->FindItem(path));
        dialog->update();
    }
}

void CQVXAutoWnd::MarkUsedImagesByIndex(const std::vector<int>& shownPositions)
{
    for (CQVXAutoThumbBaseDlg* dialog : ViewDialogs()) {
        dialog->ClearMarks();
        for (int position : shownPositions)
            dialog->MarkPosition(position);
        dialog->update();
    }
}

bool CQVXAutoWnd::MovePoolFiles(const QString& targetPath, const QStringList& paths, bool after)
{
    // A refused move leaves the views untouched. The dialog is the timer's context object, so a
    // queued call is dropped if the dialog is destroyed first.
    if (!m_pool->MovePoolFiles(targetPath, paths, after))
        return false;
    // Posted: the grids re-read the order after the caller's own steps.
    for (CQVXAutoThumbBaseDlg* dialog : ViewDialogs())
        QTimer::singleShot(0, dialog, [dialog] { dialog->OnPoolOrderChanged(); });
    return true;
}

bool CQVXAutoWnd::ReorderPoolSources(int start, const QString& firstSource, const QStringList& sources)
{
    if (!m_pool->ReorderPoolSources(start, firstSource, sources))
        return false;
    // Unlike MovePoolFiles, this tells the grids at once, so they know the new order before the
    // caller goes on.
    m_list->OnPoolOrderChanged();
    m_large->OnPoolOrderChanged();
    return true;
}

void CQVXAutoWnd::OnPoolSelChanged()
{
    const CQVXAutoThumbBaseDlg* shown = GetShownDlg();
    const QStringList chosen = shown ? shown->GetChosenPaths() : QStringList();
    m_bottom->SetCounts(m_poolCount, int(chosen.size()));
    if (chosen.isEmpty())
        m_large->OnNoSelection();
    m_lastSelection = chosen;
    // An empty choice is passed on too, so the owner can undo the links of the one before.
    if (m_owner)
        m_owner->LinkPoolSelectionToPages(chosen);
}

void CQVXAutoWnd::OpenSelectionLocation()
{
    const CQVXAutoThumbBaseDlg* shown = GetShownDlg();
    const QStringList chosen = shown ? shown->GetChosenPaths() : QStringList();
    // The folder is opened for exactly one chosen photo; with none or several it would not be
    // clear which is meant.
    if (chosen.size() != 1)
        return;
    const QFileInfo photo(chosen.first());
    const QString folder = photo.path();
    // The folder is looked up on disk first, as it may have been renamed or unplugged since the
    // photo was added.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        OpenFolderInShell(folder);
}

void CQVXAutoWnd::SetOpenWithRoles(const IUiServices* ui, IPaneHost* host)
{
    // Kept for ChooseOpenWithProgram; the grids get the same host, so both ways of opening a photo
    // share one program list.
    m_paneHost = host;
    for (CQVXAutoThumbBaseDlg* dialog : ViewDialogs()) {
        if (CQVXAutoThumbnailBase* grid = dialog->GetGrid())
            grid->SetOpenWithRoles(ui, host);
    }
}

void CQVXAutoWnd::SetColourProfiles(const IModelColourProfiles* profiles) { m_large->SetColourProfiles(profiles); }

void CQVXAutoWnd::ChooseOpenWithProgram()
{
    IPaneHost* host = m_paneHost;
    if (host)
        host->ConfirmOpenWithApplication();
    const QString program = ChooseProgram();
    if (!program.isEmpty() && host)
        host->AddOpenWithProgram(program);
}

void CQVXAutoWnd::OpenFolderInShell(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QString CQVXAutoWnd::ChooseProgram()
{
    return CQVXFileDialog::ChooseProgramFile(this, GetFoundationMessageText(kMsgProgramFilter));
}

void CQVXAutoWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const SPhotoWindowLayout layout = LayOutPhotoWindow(size());
    m_top->setGeometry(layout.top);
    m_bottom->setGeometry(layout.bottom);
    // The three views lie on top of each other in one rectangle. Hidden ones are sized too, so
    // SwitchView has only to show and hide them.
    for (QWidget* dialog : {static_cast<QWidget*>(m_noSelect), static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_large)})
        dialog->setGeometry(layout.views);
    m_noSelect->repaint();
}

void CQVXAutoWnd::NotifyFilesChanged(const QStringList& changed, const QStringList& removed)
{
    if (!m_owner)
        return;
    const QString shown = m_owner->GetInfoPanePath();
    if (shown.isEmpty())
        return;
    // The shown path must match an entry exactly, case included. A path in both lists is reloaded
    // first and then cleared from the pane.
    if (changed.contains(shown))
        m_owner->ReloadImageIfShown(shown);
    if (removed.contains(shown))
        m_owner->ClearInfoPane();
}

void CQVXAutoWnd::InitialUpdate()
{
    if (m_sources) {
        if (CKD_ThumbnailDataManager* list = m_sources->GetOrganizerPhotoList(false)) {
            std::vector<CQVXAutoPhotoPool::ItemPtr> items;
            for (int i = 0; i < list->GetCount(); ++i) {
                // Records of any other type are passed over, so the pool can end up with fewer
                // items than the list has.
                if (const auto* record = dynamic_cast<const CQVXOrgThumbnailData*>(list->GetAt(i)))
                    items.push_back(CQVXAutoPhotoPool::FromOrganizerRecord(*record));
            }
            m_pool->TakeOver(std::move(items));
        }
    }
    RefreshViews();
    // The one-screen strip never shows the file information.
    m_large->SetShowThumbInfo(false);
    // The list view's own item count decides: the prompt for none, otherwise the list with its
    // count text.
    if (m_list->GetItemCount() == 0) {
        SwitchView(AUTOVIEW_NONE);
    } else {
        SwitchView(AUTOVIEW_LIST);
        UpdateCountText(-1);
    }
}

void CQVXAutoWnd::CloseView()
{
    // PrepareClose runs for every opening mode, but its result is written back just for
    // AUTOOPEN_ORGANIZER.
    std::vector<CQVXAutoPhotoPool::ItemPtr> stored = m_pool->PrepareClose();
    if (m_sources && m_sources->GetOpeningMode() == AUTOOPEN_ORGANIZER) {
        if (CKD_ThumbnailDataManager* list = m_sources->GetOrganizerPhotoList(true)) {
            // The organizer's list is replaced as a whole, in the order PrepareClose returned. The
            // items are read without a null check, so `stored` must hold none.
            list->RemoveAll();
            for (const auto& item : stored)
                list->Add(std::shared_ptr<CKD_ThumbnailData>(CQVXAutoPhotoPool::ToOrganizerRecord(*item)));
        }
    }
}

void CQVXAutoWnd::ShowAddProgress()
{
    // A second call while the box is open keeps the running one and its position.
    if (m_progress)
        return;
    auto* dialog = new CQVXProgressDlg(this);
    dialog->Create();
    dialog->SetCaptionById(kMsgAutoLayoutPlacingTitle);
    dialog->SetTextById(kMsgAutoLayoutPlacingPhotos);
    // Shown over the window without taking its place as the active one.
    dialog->setAttribute(Qt::WA_ShowWithoutActivating);
    dialog->show();
    if (dialog->m_progress) {
        // Positions are thousandths of the work: 500 fills half the bar.
        dialog->m_progress->setRange(0, 1000);
        dialog->m_progress->setValue(0);
    }
    m_progress = dialog;
}

bool CQVXAutoWnd::IsAddProgressOpen() const { return !m_progress.isNull(); }

void CQVXAutoWnd::SetAddProgress(int position)
{
    // Only repaints its window: no event pass in the middle of the pool's work.
    if (!m_progress)
        return;
    if (m_progress->m_progress)
        m_progress->m_progress->setValue(position);
    m_progress->Pump();
}

void CQVXAutoWnd::CloseAddProgress()
{
    if (!m_progress)
        return;
    // Asked before the delete, as the box cannot be asked afterwards. m_progress turns null by
    // itself once the dialog is gone, which is what IsAddProgressOpen reports.
    const bool wasActive = m_progress->isActiveWindow();
    delete m_progress.data();
    // A window going away leaves no active window behind: the automatic
    // layout's window takes its turn again.
    if (wasActive)
        window()->activateWindow();
}

// The photo's number and path are not needed, since the whole viewport is marked for painting. Qt
// merges such requests, so many photos arriving together cost few paints.
void CQVXAutoWnd::PoolItemLoaded(int, const QString&)
{
    // The grids draw the pool's pictures as they are at each paint: one that
    // has come in shows once the grid on show paints again.
    if (CQVXAutoThumbBaseDlg* shown = GetShownDlg(); shown && shown->GetGrid())
        shown->GetGrid()->viewport()->update();
}

void CQVXAutoWnd::PoolFilesChanged(const QStringList& changed, const QStringList& removed)
{
    // The views take the pool's new state before the owner reloads or clears its pane.
    RefreshViews();
    NotifyFilesChanged(changed, removed);
}

void CQVXAutoWnd::RunLayoutStep(int step)
{
    if (!m_owner)
        return;
    // The plan step is held back when the sources name an opening mode other than AUTOOPEN_SELF;
    // without sources it goes through, as the other steps do.
    if (step == AUTOPOOLSTEP_PLAN && m_sources && m_sources->GetOpeningMode() != AUTOOPEN_SELF)
        return;
    m_owner->RunPoolStep(step);
}

const TQVXSelvaroPhotoList* CQVXAutoWnd::GetSelvaroList() const
{
    return m_sources ? m_sources->GetSelvaroList() : nullptr;
}
