/*
 * Shows the photo pool as a thumbnail grid and passes what the user does there to the owning
 * CQVXAutoWnd. SetPoolItems fills the grid with copies of the pool's items but without their
 * pictures, which stay in the pool and are looked up through GetPoolPicture. The grid's actions
 * arrive as application messages in OnAppMessage and lead to calls on the view or its pool; a
 * changed pool order returns through OnPoolOrderChanged, which fills the grid again. A second
 * widget paints a prompt instead of a grid and accepts the same file drops.
 */
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "autolayout/AutoPoolMessages.h"
#include "autolayout/CAutoThumbDlgBar.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoWnd.h"
#include "autolayout/CQVXAutoThumbnailBase.h"

#include "dialogs/project/CDialogPreviewImage.h"
#include "ui/CQVXThumbnailWnd.h"
#include "shared/widgets/ThumbnailGridRules.h"
#include "ui/CScrollBarBase.h"

#include "foundation/FoundationServices.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/widgets/CKD_DropTarget.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kLabelHeight = 28;
// Slightly more than the rounding radius of 28 / 2 = 14, so the text begins beyond the curved
// ends.
constexpr int kLabelCap = 15;
constexpr int kLabelMaxTextWidth = 396;

// Used for both measuring and painting; a different font in one of them would make the label
// misfit its text.
QFont PromptFont()
{
    QFont font;
    font.setPointSize(9);
    return font;
}

// Shell drops (a URI list of local files) go to the dialog's OnDropFiles.
template <class Dialog> void RegisterShellDrops(Dialog* dialog)
{
    auto* target = new CKD_DropTarget;
    // As a child of the dialog the target is deleted with it, so the dialog pointer captured below
    // isn't used beyond the dialog's life.
    target->setParent(dialog);
    // Entering and hovering share one answer, so the offered effect doesn't change while the files
    // are dragged across. A missing or empty list is refused.
    const auto offer = [](QWidget*, QStringList* files, DWORD, POINT) -> DROPEFFECT {
        return files && !files->isEmpty() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    };
    target->m_onDragEnter = offer;
    target->m_onDragOver = offer;
    target->m_onDrop = [dialog](QWidget*, QStringList* files, DROPEFFECT, POINT) {
        if (!files || files->isEmpty())
            return false;
        dialog->OnDropFiles(*files);
        return true;
    };
    target->Register(dialog);
}

// The grid as both views ready it: no renaming, several photos chosen at
// once, the rubber band.
void ReadyGrid(CQVXAutoThumbnailBase* grid, bool captions)
{
    grid->m_showCaptions = captions;
    grid->Initialize(0);
    grid->m_renameAllowed = false;
    grid->m_multipleSelectionAllowed = true;
    grid->m_rubberBandAllowed = true;
    grid->show();
}

} // namespace

CQVXAutoNoSelectDlg::CQVXAutoNoSelectDlg(CQVXAutoWnd* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    RegisterShellDrops(this);
}

CQVXAutoThumbBaseDlg::CQVXAutoThumbBaseDlg(CQVXAutoWnd* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    RegisterShellDrops(this);
}

// Deletes the grid while this class's members still exist. Left to the parent-child rule, it would
// go only in QWidget's destructor, after them.
CQVXAutoThumbBaseDlg::~CQVXAutoThumbBaseDlg() { DestroyGrid(); }

// Replaces any earlier grid. The caption setting is kept in the dialog and so carries over; the
// photos have to be put in again with SetPoolItems.
void CQVXAutoThumbBaseDlg::CreateGrid()
{
    DestroyGrid();
    m_grid = new CQVXAutoThumbnailBase(this);
    m_grid->m_scrollDirection = CKD_ThumbnailWnd::SCROLL_VERTICAL;
    ReadyGrid(m_grid, m_showThumbInfo);
    LayoutChildren();
}

void CQVXAutoThumbBaseDlg::DestroyGrid()
{
    delete m_grid;
    // Cleared because the other methods take a null m_grid to mean that there is no grid.
    m_grid = nullptr;
}

// Runs visit on one grid item while the grid's data is locked, so visit should be short and must
// not keep the reference. Returns false, without calling it, when there is no grid or the entry is
// not a CQVXAutoThumbnailData.
template <class Visit> bool CQVXAutoThumbBaseDlg::VisitItem(int position, Visit visit) const
{
    if (!m_grid)
        return false;
    m_grid->LockData();
    auto* item = dynamic_cast<CQVXAutoThumbnailData*>(m_grid->GetDataManager()->GetAt(position));
    if (item)
        visit(*item);
    m_grid->UnlockData();
    return item != nullptr;
}

void CQVXAutoThumbBaseDlg::SetPoolItems(const std::vector<ItemPtr>& shown)
{
    if (!m_grid)
        return;
    // Copied under the pool lock (the loader writes the pictures), put in
    // under the grid's: never both at once.
    std::vector<std::shared_ptr<CKD_ThumbnailData>> copies;
    {
        // Stays empty without a view, in which case there is no pool lock to take.
        std::unique_lock<std::mutex> poolLock;
        if (m_view)
            poolLock = std::unique_lock<std::mutex>(m_view->GetPool().GetPoolLock());
        for (const ItemPtr& item : shown) {
            if (!item)
                continue;
            auto copy = std::make_shared<CQVXAutoThumbnailData>();
            // The picture is lent out of the copy, not duplicated with it.
            std::unique_ptr<CKD_DibBuffer> picture = std::move(item->m_picture);
            // The item has no picture at this moment, so no pixels are copied. The pool lock must
            // be held until the next line gives the picture back, or another thread could find the
            // item without one.
            copy->CopyFrom(item.get());
            item->m_picture = std::move(picture);
            copy->ReplacePicture(nullptr);
            copy->m_selected = false;
            copy->m_loadState = THUMBLOAD_PENDING;
            copies.push_back(std::move(copy));
        }
    }
    m_grid->LockData();
    CKD_ThumbnailDataManager* items = m_grid->GetDataManager();
    // The selection is carried over by path, since positions may differ in the new list. If a path
    // occurs more than once, choosing one of its entries selects all of them after the refill.
    QStringList chosen;
    for (int i = 0; i < items->GetCount(); ++i) {
        if (items->GetAt(i)->m_selected)
            chosen << items->GetAt(i)->m_path;
    }
    items->RemoveAll();
    for (auto& copy : copies) {
        copy->m_selected = chosen.contains(copy->m_path);
        items->Add(std::move(copy));
    }
    m_grid->UnlockData();
    m_grid->RecalcLayout();
    m_grid->viewport()->update();
}

int CQVXAutoThumbBaseDlg::GetItemCount() const { return m_grid ? m_grid->GetItemCount() : 0; }

// Gives the first position with this path, or -1 when there is none.
int CQVXAutoThumbBaseDlg::FindItem(const QString& path) const
{
    const QStringList all = GetAllPaths();
    return int(all.indexOf(path));
}

std::vector<int> CQVXAutoThumbBaseDlg::GetChosenPositions() const
{
    std::vector<int> positions;
    if (m_grid)
        m_grid->GetSelectedIndexes(positions);
    return positions;
}

QStringList CQVXAutoThumbBaseDlg::GetChosenPaths() const
{
    QStringList paths;
    std::vector<int> positions;
    if (m_grid)
        m_grid->GetSelectedFilesAndIndexes(paths, positions);
    return paths;
}

// "Last" means the highest position, not the latest click: with 2, 7 and 4 chosen, the path at 7
// is returned. Nothing chosen gives an empty string.
QString CQVXAutoThumbBaseDlg::GetLastSelectedPath() const
{
    const std::vector<int> positions = GetChosenPositions();
    if (positions.empty())
        return {};
    const int last = *std::max_element(positions.begin(), positions.end());
    QString path;
    VisitItem(last, [&](const CQVXAutoThumbnailData& item) { path = item.m_path; });
    return path;
}

QStringList CQVXAutoThumbBaseDlg::GetAllPaths() const
{
    QStringList paths;
    if (!m_grid)
        return paths;
    m_grid->LockData();
    const CKD_ThumbnailDataManager* items = m_grid->GetDataManager();
    for (int i = 0; i < items->GetCount(); ++i)
        paths << items->GetAt(i)->m_path;
    m_grid->UnlockData();
    return paths;
}

void CQVXAutoThumbBaseDlg::ClearSelection()
{
    if (m_grid)
        m_grid->ClearSelection();
}

// An unknown path becomes position -1, which ChoosePositions skips.
void CQVXAutoThumbBaseDlg::ChoosePath(const QString& path) { ChoosePositions({FindItem(path)}); }

void CQVXAutoThumbBaseDlg::ChoosePositions(const std::vector<int>& positions)
{
    for (int position : positions) {
        if (m_grid && position >= 0 && position < GetItemCount())
            m_grid->SelectItem(position, true, true);
    }
}

// Marks are set on the grid's copies, not on the pool's items, and SetPoolItems replaces those
// copies.
void CQVXAutoThumbBaseDlg::ClearMarks()
{
    for (int i = 0; i < GetItemCount(); ++i)
        VisitItem(i, [](CQVXAutoThumbnailData& item) { item.m_usedMark = 0; });
}

void CQVXAutoThumbBaseDlg::MarkPosition(int position)
{
    VisitItem(position, [](CQVXAutoThumbnailData& item) { item.m_usedMark = 1; });
}

// With all false only the first item with this path is marked, even if it carries a mark already.
void CQVXAutoThumbBaseDlg::MarkUsedItemsByPath(const QString& path, bool all)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        bool marked = false;
        VisitItem(i, [&](CQVXAutoThumbnailData& item) {
            if (item.m_path == path) {
                item.m_usedMark = 1;
                marked = true;
            }
        });
        // Tested outside the visitor, because a return inside the lambda would leave only the
        // lambda, not the loop.
        if (marked && !all)
            return;
    }
}

bool CQVXAutoThumbBaseDlg::IsMarked(int position) const
{
    bool marked = false;
    VisitItem(position, [&](const CQVXAutoThumbnailData& item) { marked = item.m_usedMark != 0; });
    return marked;
}

// Only neighbouring repeats are merged: photos from folders a, a, b, a append a, b, a and return
// 3. Entries already in the list are kept.
int CQVXAutoThumbBaseDlg::CollectFolders(QStringList& folders) const
{
    int appended = 0;
    QString previous;
    for (const QString& path : GetAllPaths()) {
        const QString folder = QFileInfo(path).path();
        if (folder != previous) {
            folders << folder;
            ++appended;
        }
        previous = folder;
    }
    return appended;
}

// Returns an independent copy of a pool item, or null when the index no longer leads to the
// expected path.
CQVXAutoThumbBaseDlg::ItemPtr CQVXAutoThumbBaseDlg::CloneItemAt(int poolIndex, const QString& path) const
{
    if (!m_view)
        return nullptr;
    const ItemPtr item = m_view->GetPool().GetAt(poolIndex);
    if (!item)
        return nullptr;
    // The shared pointer keeps the item alive until the lock is held. The path is compared under
    // the lock, before anything is copied.
    const std::lock_guard<std::mutex> lock(m_view->GetPool().GetPoolLock());
    if (item->m_path != path)
        return nullptr;
    auto copy = std::make_shared<CQVXAutoThumbnailData>();
    copy->CopyFrom(item.get());
    return copy;
}

void CQVXAutoThumbBaseDlg::SetShowThumbInfo(bool show)
{
    // Remembered even without a grid; CreateGrid hands it to the next one.
    m_showThumbInfo = show;
    if (!m_grid || m_grid->m_showCaptions == show)
        return;
    // The caption area belongs to the cell: the cell is laid out again.
    const int zoom = m_grid->GetCellZoom();
    m_grid->m_showCaptions = show;
    // Gives back the zoom read before the captions were switched, so only the caption area
    // changes.
    m_grid->SetCellSize(zoom);
    m_grid->RecalcLayout();
    m_grid->viewport()->update();
}

// At least 1, with or without a grid, so the result can serve as a divisor.
int CQVXAutoThumbBaseDlg::GetCellsPerRow() const { return m_grid ? std::max(1, m_grid->GetColumns()) : 1; }

void CQVXAutoThumbBaseDlg::SetScrollPosition(int position)
{
    // Stored as given, even when the grid isn't ready to scroll yet; only the grid's own value is
    // raised to 0.
    m_scrollPosition = position;
    if (m_grid && m_grid->IsInitialized())
        m_grid->SetScrollPosition(std::max(0, position));
}

// Refills the whole grid. GetShownItems has returned its list before SetPoolItems locks the pool,
// and the selection survives by path.
void CQVXAutoThumbBaseDlg::OnPoolOrderChanged()
{
    if (m_view)
        SetPoolItems(m_view->GetPool().GetShownItems());
}

void CQVXAutoThumbBaseDlg::SetCellSize(int size)
{
    if (!m_grid)
        return;
    m_grid->SetCellSize(size);
    // The grid receives any size, but only one within the limits is remembered for GetCellSize.
    if (size >= kThumbMinScale && size <= kThumbMaxScale)
        m_cellZoom = size;
    m_grid->RecalcLayout();
    m_grid->viewport()->update();
}

// The zoom last given, read back as given (the cell width alone loses a step
// to rounding); the cell's own zoom before any.
int CQVXAutoThumbBaseDlg::GetCellSize() const
{
    if (m_cellZoom > 0)
        return m_cellZoom;
    return m_grid ? m_grid->GetCellZoom() : 0;
}

// Application messages come in as Qt events; those that HandleAppMessageEvent accepts end here,
// and the rest go on to QWidget.
bool CQVXAutoThumbBaseDlg::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}

void CQVXAutoThumbBaseDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutChildren();
}

void CQVXAutoThumbBaseDlg::LayoutChildren()
{
    if (!m_grid)
        return;
    // The grid's own bars stand beside it inside the dialog.
    const int bar = CScrollBarBase::THICKNESS;
    // The vertical bar takes from the width and the horizontal one from the height, each only
    // while shown. The clamp below keeps a dialog smaller than its bars from giving a negative
    // size.
    const int w = width() - (m_grid->IsOwnScrollBarShown(CKD_ThumbnailWnd::SB_VERT) ? bar : 0);
    const int h = height() - (m_grid->IsOwnScrollBarShown(CKD_ThumbnailWnd::SB_HORZ) ? bar : 0);
    m_grid->setGeometry(0, 0, std::max(0, w), std::max(0, h));
}

// Index -1 names no particular photo and stands for the last selected one. An index without an
// item gives an empty path.
QString CQVXAutoThumbBaseDlg::ActivationPath(int index) const
{
    if (index == -1)
        return GetLastSelectedPath();
    QString path;
    VisitItem(index, [&](const CQVXAutoThumbnailData& item) { path = item.m_path; });
    return path;
}

void CQVXAutoThumbBaseDlg::RunPreview()
{
    if (!m_grid)
        return;
    // A callback, when set, takes the place of the modal preview dialog.
    if (m_preview) {
        m_preview(m_grid);
        return;
    }
    CDialogPreviewImage preview(this);
    preview.SetThumbnailSource(m_grid, 2);
    preview.DoModal();
}

// Paths and positions are copied out first, so the view can change the pool and refill the grid
// without affecting them. The positions are those in the grid, not pool indexes.
void CQVXAutoThumbBaseDlg::OnRemoveChosen()
{
    QStringList paths;
    std::vector<int> positions;
    if (m_grid)
        m_grid->GetSelectedFilesAndIndexes(paths, positions);
    if (m_view)
        m_view->OnRemovePoolImages(paths, positions);
}

LRESULT CQVXAutoThumbBaseDlg::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_THUMBACTIVATE: OnThumbActivate(int(wParam), int(lParam)); return 0;
    case WM_QVX_THUMBEMPTYDBLCLK:
        if (m_grid && m_grid->GetSelectedCount() == 0 && m_view && m_view->GetTopBar()) {
            CAutoThumbDlgBarTop* top = m_view->GetTopBar();
            // Runs from the event loop once this message has been dealt with. With the bar as
            // context object, the call is dropped if the bar is destroyed first.
            QTimer::singleShot(0, top, [top] { top->OnCommand(1083); });
        }
        return 0;
    case WM_QVX_POOLSELCHANGED:
        if (m_view)
            m_view->OnPoolSelChanged();
        return 0;
    case WM_QVX_AUTOREMOVEPOOLIMAGES:
        OnRemoveChosen();
        return 0;
    case WM_QVX_AUTOSHELLDROP:
        // lParam carries a pointer to the sender's list, which must stay alive until the message
        // has been handled.
        if (lParam)
            OnDropFiles(*reinterpret_cast<const QStringList*>(lParam));
        return 0;
    default: return 0;
    }
}

TAutoGridOptions CQVXAutoThumbBaseDlg::GetGridOptions() const
{
    TAutoGridOptions options = m_gridOptions;
    // Worked out at each call from the view's present state, so the value stored in m_gridOptions
    // doesn't count.
    options.selvaroMode = m_view && m_view->GetSelvaroList() != nullptr;
    return options;
}

// A reference can't express "none", so this may be called only while a view is set.
std::mutex& CQVXAutoThumbBaseDlg::GetPoolLock() { return m_view->GetPool().GetPoolLock(); }

// The picture still belongs to the pool, where a rotation can replace it. The pointer is good only
// while GetPoolLock is held; without a view it is null.
const CKD_DibBuffer* CQVXAutoThumbBaseDlg::GetPoolPicture(int position, const QString& path) const
{
    return m_view ? m_view->GetPool().PeekShownPicture(position, path) : nullptr;
}

int CQVXAutoThumbBaseDlg::GetCurrentView() const { return m_view ? m_view->GetCurrentView() : AUTOVIEW_NONE; }

bool CQVXAutoThumbBaseDlg::IsPoolBusy() const { return m_view && m_view->IsAddProgressOpen(); }

// Reads the selection of the dialog the view currently shows, which may be another one than this,
// and falls back to this one. Both lists are emptied first, so nothing old remains when there is
// no grid.
void CQVXAutoThumbBaseDlg::GetViewSelection(QStringList& paths, std::vector<int>& positions) const
{
    paths.clear();
    positions.clear();
    const CQVXAutoThumbBaseDlg* shown = m_view && m_view->GetShownDlg() ? m_view->GetShownDlg() : this;
    if (shown->m_grid)
        shown->m_grid->GetSelectedFilesAndIndexes(paths, positions);
}

void CQVXAutoThumbBaseDlg::RunPoolCommand(UINT command)
{
    if (!m_view)
        return;
    switch (command) {
    case ID_QVX_ORG_ROTATE_RIGHT: m_view->RotateSelection(90); break;
    case ID_QVX_ORG_ROTATE_LEFT: m_view->RotateSelection(-90); break;
    case ID_QVX_ORG_CHOOSE_PROGRAM: m_view->ChooseOpenWithProgram(); break;
    case ID_QVX_ORG_OPEN_FOLDER: m_view->OpenSelectionLocation(); break;
    case ID_QVX_ORG_REFRESH: m_view->GetPool().RefreshPaths(GetChosenPaths()); break;
    case ID_QVX_ORG_VIEW_LIST: m_view->SwitchView(AUTOVIEW_LIST); break;
    case ID_QVX_ORG_VIEW_LARGE: m_view->SwitchView(AUTOVIEW_LARGE); break;
    default: break;
    }
}

std::vector<int> CQVXAutoThumbBaseDlg::GetShownPoolIndexes() const
{
    if (!m_view)
        return {};
    CQVXAutoPhotoPool& pool = m_view->GetPool();
    // PeekShownIndexes is called under the lock, and the caller receives a copy: a snapshot that a
    // later change to the pool can outdate.
    const std::lock_guard<std::mutex> lock(pool.GetPoolLock());
    return pool.PeekShownIndexes();
}

// Expects pool indexes, as GetShownPoolIndexes returns them, not positions in the grid.
void CQVXAutoThumbBaseDlg::MovePoolItems(int insertAt, const std::vector<int>& poolIndexes)
{
    if (m_view)
        m_view->GetPool().MovePoolItems(insertAt, poolIndexes);
}

namespace {

void AddDroppedFiles(CQVXAutoWnd* view, QWidget* parent, const CAutoPoolFolderReader::Question& question,
                     const QStringList& dropped)
{
    CAutoPoolFolderReader reader = question ? CAutoPoolFolderReader(question) : CAutoPoolFolderReader(parent);
    const QStringList files = reader.CollectDroppedPaths(dropped);
    // No files left after reading the drop means nothing is added.
    if (!files.isEmpty() && view)
        view->AddImageFiles(files);
}

} // namespace

void CQVXAutoThumbBaseDlg::OnDropFiles(const QStringList& dropped) { AddDroppedFiles(m_view, this, m_question, dropped); }

// Centres the label in the widget. A text 200 wide in a widget 630 wide gives a label of 200 + 2 *
// 15 = 230 at x = 200; a text over 396 is cut to that, so the label is never wider than 426.
QRect CQVXAutoNoSelectDlg::GetLabelRect() const
{
    const QFontMetrics metrics(PromptFont());
    const int w = std::min(metrics.horizontalAdvance(GetFoundationMessageText(kMsgOrgPrompt)), kLabelMaxTextWidth);
    const int x = (width() - w - 2 * kLabelCap) / 2;
    const int y = (height() - kLabelHeight) / 2;
    return QRect(x, y, w + 2 * kLabelCap, kLabelHeight);
}

void CQVXAutoNoSelectDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect label = GetLabelRect();
    // The label's end caps and middle piece, drawn as one rounded shape.
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A radius of half the height makes both ends full semicircles.
    shape.addRoundedRect(QRectF(label), kLabelHeight / 2.0, kLabelHeight / 2.0);
    painter.fillPath(shape, QColor(0xEE, 0xEE, 0xEE));
    // Smoothing is for the rounded shape only; the one-pixel border below stays sharp without it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(PromptFont());
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawText(label.adjusted(kLabelCap, 0, -kLabelCap, 0), Qt::AlignCenter | Qt::TextSingleLine,
                     GetFoundationMessageText(kMsgOrgPrompt));
    painter.setPen(QColor(0xCC, 0xCC, 0xCC));
    // drawRect covers one pixel more than the rectangle's size, so without the -1 the right and
    // bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CQVXAutoNoSelectDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    CAutoThumbDlgBarTop* top = m_view ? m_view->GetTopBar() : nullptr;
    // Deferred so that the command starts after the double-click has been handled, and not at all
    // if the bar has gone by then.
    if (top)
        QTimer::singleShot(0, top, [top] { top->OnCommand(1083); });
}

void CQVXAutoNoSelectDlg::OnDropFiles(const QStringList& dropped)
{
    // While a Selvaro list is in use the drop ends here, before any folder is read or any question
    // about subfolders is asked.
    if (m_view && m_view->GetSelvaroList())
        return;
    AddDroppedFiles(m_view, this, m_question, dropped);
}
