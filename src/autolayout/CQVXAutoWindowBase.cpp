/*
 * Splits the window with two nested splitters and carries the photo chosen in the pool to the
 * information pane and the page cells. A load starts from ShowPoolImage or a reload, decodes the
 * file on a worker thread and comes back as a posted message, which event and OnAppMessage bring
 * to OnImageLoaded on the window's own thread. The worker reads m_loadState to learn of a stop,
 * while m_job tells a current report from a stale one. Bar positions go through
 * QSplitter::setSizes, and resizeEvent holds the page row's height once InitialUpdate has run.
 */
#include "autolayout/CQVXAutoWindowBase.h"

#include "autolayout/AutoLayoutLinkRules.h"
#include "autolayout/AutoPoolMessages.h"
#include "autolayout/CQVXAutoInfoWnd.h"
#include "autolayout/CQVXAutoPageCellWnd.h"
#include "autolayout/CQVXAutoPageScrollWnd.h"
#include "autolayout/CQVXAutoPageWnd.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoThumbnailBase.h"
#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/CQVXAutoWnd.h"
#include "autolayout/IAutoLayoutMainFrame.h"
#include "autolayout/TAutoLayoutRoles.h"
#include "foundation/ImageFileChecks.h"
#include "model/CQVXLayerManager.h"
#include "shared/widgets/ThumbnailGridRules.h"
#include "model/CQVXThumbPictInfo.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"
#include "model/ModelServices.h"
#include "ui/UiServices.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QSplitterHandle>

#include <algorithm>

namespace {

constexpr int kBarWidth = 12;
constexpr int kGripHalf = 35;
constexpr UINT kOkCancel = 0x1;

// The bar with its grip in the middle; the pictures are drawn here: a plain
// bar, a grip with a small arrow pointing where a click moves the bar.
class CQVXAutoSplitterHandle : public QSplitterHandle {
public:
    CQVXAutoSplitterHandle(Qt::Orientation orientation, CQVXAutoSplitterWnd* splitter)
        : QSplitterHandle(orientation, splitter), m_splitter(splitter)
    {
        // Without tracking, Qt reports moves just while a button is down, and the grip would not
        // light up under a hovering pointer.
        setMouseTracking(true);
    }

protected:
    // The grip is 70 by 8 pixels, centred along the bar and set in by 2, so a 12 pixel bar keeps 2
    // free pixels on the far side as well.
    QRect GripRect() const
    {
        const QRect r = rect();
        if (orientation() == Qt::Vertical) // a horizontal bar between rows
            return QRect(r.center().x() - kGripHalf, r.top() + 2, 2 * kGripHalf, 8);
        return QRect(r.left() + 2, r.center().y() - kGripHalf, 8, 2 * kGripHalf);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = rect();
        QLinearGradient shade(r.topLeft(), orientation() == Qt::Vertical ? r.bottomLeft() : r.topRight());
        shade.setColorAt(0.0, QColor(0xF4, 0xF4, 0xF4));
        shade.setColorAt(1.0, QColor(0xD8, 0xD8, 0xD8));
        painter.fillRect(r, shade);
        const QRect grip = GripRect();
        painter.fillRect(grip, m_hot ? QColor(0x9C, 0xC4, 0xE8) : QColor(0xB8, 0xB8, 0xB8));
        // The arrow points the way the pane goes: away when it is shown,
        // back when it is collapsed.
        const bool back = m_splitter->collapsed;
        // The centre is taken in floating point because QRect::center rounds to whole pixels,
        // which would put the small arrow off the grip's middle.
        const QPointF c = QRectF(grip).center();
        QPainterPath arrow;
        if (orientation() == Qt::Vertical) {
            // The sign of d turns the arrow over. With 2.5 the base lies above the centre and the
            // tip below, pointing down to the shown page row; with -2.5 it points up. In the other
            // branch -2.5 points left to the information pane and 2.5 points right.
            const double d = back ? -2.5 : 2.5;
            arrow.moveTo(c.x() - 4, c.y() - d);
            arrow.lineTo(c.x() + 4, c.y() - d);
            arrow.lineTo(c.x(), c.y() + d);
        } else {
            const double d = back ? 2.5 : -2.5;
            arrow.moveTo(c.x() - d, c.y() - 4);
            arrow.lineTo(c.x() - d, c.y() + 4);
            arrow.lineTo(c.x() + d, c.y());
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(arrow, QColor(0x55, 0x55, 0x55));
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const bool hot = GripRect().contains(event->position().toPoint());
        if (hot != m_hot) {
            m_hot = hot;
            setCursor(hot ? Qt::ArrowCursor : (orientation() == Qt::Vertical ? Qt::SplitVCursor : Qt::SplitHCursor));
            update();
        }
        // Over the grip the base class does not get the move, so the pointer there does not drag
        // the bar.
        if (!hot)
            QSplitterHandle::mouseMoveEvent(event);
    }

    void leaveEvent(QEvent* event) override
    {
        m_hot = false;
        update();
        QSplitterHandle::leaveEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QRect r = rect();
        const QPoint p = event->position().toPoint();
        // Tests just the distance along the bar, so the thin edges beside the drawn grip count
        // too. On a bar 1000 pixels wide the centre is 499, and presses from 464 to 534 are grip
        // clicks.
        const bool onGrip = orientation() == Qt::Vertical ? std::abs(p.x() - r.center().x()) <= kGripHalf
                                                          : std::abs(p.y() - r.center().y()) <= kGripHalf;
        if (event->button() == Qt::LeftButton && onGrip && m_splitter->onGripClicked) {
            // The click is used up here: QSplitterHandle does not see the press and starts no
            // drag. The owner flips `collapsed` inside the callback, so the update draws the arrow
            // the other way.
            m_splitter->onGripClicked(m_splitter->GetBarCode());
            update();
            return;
        }
        QSplitterHandle::mousePressEvent(event);
    }

private:
    CQVXAutoSplitterWnd* m_splitter;
    bool m_hot = false;
};

} // namespace

CQVXAutoSplitterWnd::CQVXAutoSplitterWnd(Qt::Orientation orientation, int barCode, QWidget* parent)
    : QSplitter(orientation, parent), m_barCode(barCode)
{
    setHandleWidth(kBarWidth);
    setChildrenCollapsible(true);
    // With opaque resizing splitterMoved is sent while the bar is being dragged, so KeepDragLimits
    // holds the bar during the drag and not just at its end.
    setOpaqueResize(true);
}

// QSplitter calls this when a pane is inserted and owns the handle it gets back.
QSplitterHandle* CQVXAutoSplitterWnd::createHandle() { return new CQVXAutoSplitterHandle(orientation(), this); }

CQVXAutoWindowBase::CQVXAutoWindowBase(IAutoPoolOwner* poolOwner, IAutoPoolSources* poolSources,
                                       IAutoLayoutStore* store, const TAutoLayoutRoles& roles, QWidget* parent)
    : QWidget(parent), m_store(store), m_ui(roles.ui)
{
    m_outer = new CQVXAutoSplitterWnd(Qt::Vertical, AUTOBAR_ROW, this);
    m_inner = new CQVXAutoSplitterWnd(Qt::Horizontal, AUTOBAR_COLUMN, m_outer);
    m_pageWindow = new CQVXAutoPageWnd(m_outer);
    m_pageWindow->GetStrip()->SetBoxChoiceRoles(roles.ui, roles.boxLibrary);
    m_info = new CQVXAutoInfoWnd(m_inner, this, roles.book.model.GetColourProfiles(), roles.ui);
    m_pool = new CQVXAutoWnd(poolOwner, poolSources, m_inner);
    m_pool->SetOpenWithRoles(roles.ui, roles.paneHost);
    m_pool->SetColourProfiles(&roles.book.model.GetColourProfiles());
    // The order fixes the indexes the size code relies on: information pane 0 and pool 1 in the
    // inner splitter, upper row 0 and page window 1 in the outer one. Swapping two calls would
    // make GetInfoColumnWidth and GetPageRowHeight measure the wrong pane.
    m_inner->addWidget(m_info);
    m_inner->addWidget(m_pool);
    m_outer->addWidget(m_inner);
    m_outer->addWidget(m_pageWindow);
    // Extra room goes to the panes with factor 1, the upper row and the pool; the page window and
    // the information pane keep their size where they can.
    m_outer->setStretchFactor(0, 1);
    m_outer->setStretchFactor(1, 0);
    m_inner->setStretchFactor(0, 0);
    m_inner->setStretchFactor(1, 1);
    for (CQVXAutoSplitterWnd* splitter : {m_outer, m_inner}) {
        // splitterMoved comes from drags and not from setSizes. ClickGrip can therefore resize the
        // panes without KeepDragLimits clearing the collapsed flag, and KeepDragLimits can call
        // setSizes without calling itself again.
        splitter->onGripClicked = [this](int bar) { ClickGrip(bar); };
        connect(splitter, &QSplitter::splitterMoved, this, [this, splitter] { KeepDragLimits(splitter); });
    }
    m_outer->setGeometry(rect());
}

// The worker uses this object, and destroying a std::thread that is still joinable ends the
// program, so the load has to be joined first.
CQVXAutoWindowBase::~CQVXAutoWindowBase() { StopImageLoad(); }

// ----- Bars -------------------------------------------------------------------

void CQVXAutoWindowBase::InitialUpdate()
{
    // The outer splitter gets its geometry first, because the sizes below are worked out from its
    // height.
    m_outer->setGeometry(rect());
    const int h = std::max(0, m_outer->height() - kBarWidth);
    const int w = std::max(0, m_inner->width() > 0 ? width() - kBarWidth : 0);
    m_outer->setSizes({h / 2 + 100, h / 2});
    // A quarter less 30 pixels for the information pane, the rest for the pool: with w = 1200 that
    // is 270 and 930.
    m_inner->setSizes({w / 4 - 30, w / 4 * 3 + 30});
    int row = -1;
    int column = -1;
    // Both start at -1, so a store that leaves them alone keeps the defaults. The column is looked
    // at only once a row of 0 or more was found.
    if (m_store && m_store->GetSplitterPos(&row, &column) && row >= 0) {
        // The stored row includes the bar's part; a pane comes back at its size.
        const int d = std::min(h / 2, std::max(0, row - AUTOBAR_ROW_EXTRA));
        // With h = 800 a stored row of 313 gives d = 300 and panes of 500 and 300, while a stored
        // 600 is cut to 400.
        m_outer->setSizes({h - d, d});
        if (column >= 0) {
            const int c = std::min(w / 4, column);
            m_inner->setSizes({c, w - c});
        }
    }
    // From here on resizeEvent keeps the page row's height; before, it just fits the outer
    // splitter to the window.
    m_initialized = true;
}

void CQVXAutoWindowBase::SaveSplitterPos()
{
    // The row is stored with AUTOBAR_ROW_EXTRA added, which InitialUpdate takes off again: a
    // height of 300 is written as 313 and comes back as 300. The column is stored as it is.
    if (m_store)
        m_store->SetSplitterPos(GetPageRowHeight() + AUTOBAR_ROW_EXTRA, GetInfoColumnWidth());
}

int CQVXAutoWindowBase::GetPageRowHeight() const { return m_outer->sizes().value(1); }

int CQVXAutoWindowBase::GetInfoColumnWidth() const { return m_inner->sizes().value(0); }

bool CQVXAutoWindowBase::IsCollapsed(int bar) const
{
    return bar == AUTOBAR_ROW ? m_outer->collapsed : bar == AUTOBAR_COLUMN ? m_inner->collapsed : false;
}

// `size` is meant for the second pane of the row splitter but for the first pane of the column
// splitter; the other pane gets what is left after the bar, at least 0. The collapsed flags stay
// as they are, so ClickGrip sets them itself.
void CQVXAutoWindowBase::SetSplitterPos(int bar, int size)
{
    if (bar == AUTOBAR_ROW) {
        const int h = std::max(0, m_outer->height() - kBarWidth);
        m_outer->setSizes({std::max(0, h - size), size});
    } else if (bar == AUTOBAR_COLUMN) {
        const int w = std::max(0, m_inner->width() - kBarWidth);
        m_inner->setSizes({size, std::max(0, w - size)});
        update();
    }
}

// The size has to be saved before the pane shrinks, since the next click restores it from there. A
// page row of 300 is kept as 313 and asked down to 2; the second click asks for 313 - 13 = 300
// again. An unknown bar code changes nothing.
void CQVXAutoWindowBase::ClickGrip(int bar)
{
    if (bar == AUTOBAR_ROW) {
        if (m_outer->collapsed) {
            SetSplitterPos(AUTOBAR_ROW, m_savedRow - AUTOBAR_ROW_EXTRA);
        } else {
            m_savedRow = GetPageRowHeight() + AUTOBAR_ROW_EXTRA;
            SetSplitterPos(AUTOBAR_ROW, AUTOBAR_COLLAPSED);
        }
        m_outer->collapsed = !m_outer->collapsed;
    } else if (bar == AUTOBAR_COLUMN) {
        if (m_inner->collapsed) {
            SetSplitterPos(AUTOBAR_COLUMN, m_savedColumn);
        } else {
            m_savedColumn = GetInfoColumnWidth();
            SetSplitterPos(AUTOBAR_COLUMN, AUTOBAR_COLLAPSED);
        }
        m_inner->collapsed = !m_inner->collapsed;
    }
}

// A dragged bar stays in the lower half (the row) or the left quarter (the
// column); a drag gives a collapsed pane its normal grip back.
void CQVXAutoWindowBase::KeepDragLimits(CQVXAutoSplitterWnd* splitter)
{
    splitter->collapsed = false;
    const QList<int> sizes = splitter->sizes();
    if (sizes.size() != 2)
        return;
    // The second size is a difference, so an odd total loses no pixel: 801 becomes 401 and 400 for
    // the row limit, 1201 becomes 300 and 901 for the column limit.
    const int total = sizes[0] + sizes[1];
    if (splitter == m_outer && sizes[1] > total / 2)
        splitter->setSizes({total - total / 2, total / 2});
    else if (splitter == m_inner && sizes[0] > total / 4)
        splitter->setSizes({total / 4, total - total / 4});
}

void CQVXAutoWindowBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An empty size is skipped, so the panes are not squeezed to nothing and keep their
    // proportions until real room is there.
    if (event->size().isEmpty())
        return;
    // The page window's row keeps its height; the upper row takes the change.
    const int row = GetPageRowHeight();
    // The row height was read before this call because the new geometry makes the splitter share
    // out its space anew. If the old height no longer fits above 0 for the upper row, that new
    // sharing stands.
    m_outer->setGeometry(rect());
    if (m_initialized) {
        const int h = std::max(0, m_outer->height() - kBarWidth);
        if (h - row > 0)
            m_outer->setSizes({h - row, row});
    }
}

// ----- The focused photo --------------------------------------------------------

void CQVXAutoWindowBase::ShowPoolImage(const QString& path)
{
    // m_loadState stays 0 after a finished load, so this test holds back a photo already shown
    // just after StopImageLoad has set it to 1. For state 0 the pending path decides below: it is
    // cleared when the result arrives, so a match means the same photo is still loading.
    if (m_loaded && m_loadState != 0 && m_loaded->path.compare(path, Qt::CaseInsensitive) == 0)
        return;
    if (m_loadState == 0 && !m_pendingPath.isEmpty() && m_pendingPath.compare(path, Qt::CaseInsensitive) == 0)
        return;
    // The first record found must carry the asked path, ignoring case; otherwise nothing is
    // loaded. The record also supplies the photo's current angle.
    const std::vector<CQVXAutoPhotoPool::ItemPtr> found = m_pool->GetPool().FindPoolItems(QStringList{path});
    if (!found.empty() && found.front() && found.front()->m_path.compare(path, Qt::CaseInsensitive) == 0)
        StartImageLoad(path, found.front()->m_angle);
}

void CQVXAutoWindowBase::StartImageLoad(const QString& path, double angle)
{
    // A joinable thread must not be assigned over. The stop also has to finish before m_loadState
    // goes back to 0, or the old worker could miss the request.
    if (m_loader.joinable())
        StopImageLoad();
    m_loadState = 0;
    const int job = ++m_job;
    m_pendingPath = path;
    // The worker gets its own copies of job, path and angle, so later changes to the members do
    // not reach it.
    m_loader = std::thread([this, job, path, angle] {
        SLoadResult result;
        result.job = job;
        // The stop request is looked at before and after decoding, not during it, so StopImageLoad
        // can wait as long as one file takes to decode.
        if (QFileInfo::exists(path) && m_loadState != 1) {
            std::unique_ptr<CKD_DibBuffer> image = LoadImageFileToDib(path, 0, 0, 0);
            if (image && m_loadState != 1) {
                result.image = std::make_shared<SAutoLoadedImage>();
                result.image->image = std::shared_ptr<CKD_DibBuffer>(std::move(image));
                result.image->path = path;
                result.image->angle = angle;
            }
        }
        // A report is posted even without an image, so that OnImageLoaded still joins the thread
        // and clears the pending path after a failed load.
        PostAppMessageRecord(this, WM_QVX_IMAGELOADED, WPARAM(job), std::move(result));
    });
}

void CQVXAutoWindowBase::StopImageLoad()
{
    if (!m_loader.joinable())
        return;
    // The request must be set before the join, otherwise the wait would last through work nobody
    // wants. If job 4 is stopped, m_job becomes 5 and a queued report of 4 is dropped by
    // OnImageLoaded.
    m_loadState = 1;
    m_loader.join();
    // The worker's report may still be queued; the job is over now.
    ++m_job;
    m_pendingPath.clear();
}

void CQVXAutoWindowBase::OnImageLoaded(const SLoadResult& result)
{
    if (result.job != m_job)
        return; // a stopped job
    // Posting is the worker's last step, so this join is short. It also makes IsLoading false
    // again.
    if (m_loader.joinable())
        m_loader.join();
    m_pendingPath.clear();
    // After a failed load the earlier photo stays in m_loaded and on show. The copy shares the
    // pixel buffer through its shared_ptr, and the panes get a plain pointer to the record this
    // window owns.
    if (result.image) {
        m_loaded = std::make_unique<SAutoLoadedImage>(*result.image);
        m_info->ShowImageInfo(m_loaded.get());
        if (CQVXAutoThumbLargeDlg* large = m_pool->GetLargeDlg())
            large->ShowImageInfo(m_loaded.get());
    }
}

// Goes straight to StartImageLoad, past the checks of ShowPoolImage that would skip a photo
// already shown. The angle is read from the pool again, so a turn made since the last load takes
// effect; a photo no longer in the pool is not reloaded.
void CQVXAutoWindowBase::ReloadShownImage()
{
    if (!m_loaded)
        return;
    const QString path = m_loaded->path;
    const std::vector<CQVXAutoPhotoPool::ItemPtr> found = m_pool->GetPool().FindPoolItems(QStringList{path});
    if (!found.empty() && found.front() && found.front()->m_path.compare(path, Qt::CaseInsensitive) == 0)
        StartImageLoad(path, found.front()->m_angle);
}

void CQVXAutoWindowBase::ReloadImageIfShown(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path) || !m_loaded
        || m_loaded->path.compare(path, Qt::CaseInsensitive) != 0)
        return;
    ReloadShownImage();
}

QString CQVXAutoWindowBase::GetInfoPanePath() const { return m_info ? m_info->GetShownPath() : QString(); }

std::shared_ptr<const CQVXAutoThumbnailData> CQVXAutoWindowBase::FindPoolItem(const QString& path) const
{
    const std::vector<CQVXAutoPhotoPool::ItemPtr> found = m_pool->GetPool().FindPoolItems(QStringList{path});
    return found.empty() ? nullptr : found.front();
}

QStringList CQVXAutoWindowBase::CollectKeywords() const
{
    // The list view's grid gathers them from the photos it shows.
    QStringList keywords;
    const CQVXAutoThumbListDlg* list = m_pool ? m_pool->GetListDlg() : nullptr;
    if (const CQVXAutoThumbnailBase* grid = list ? list->GetGrid() : nullptr)
        grid->CollectKeywords(keywords);
    return keywords;
}

// ----- Pages ------------------------------------------------------------------------

bool CQVXAutoWindowBase::ConfirmApplyLayout()
{
    if (!m_pageWindow)
        return true;
    const int photos = m_pool->GetPool().GetCount();
    const int boxes = CountAutoFillableBoxes(m_book ? m_book() : nullptr);
    // Any answer but Cancel counts as consent; without m_ui nobody can be asked and the result is
    // false.
    return m_ui && m_ui->ShowMessageOver(this, ApplyLayoutQuestion(photos, boxes), kOkCancel) != IDCANCEL;
}

void CQVXAutoWindowBase::LinkPoolSelectionToPages()
{
    std::vector<std::pair<QString, int>> chosen;
    const int view = m_pool->GetCurrentView();
    if (view == AUTOVIEW_LIST || view == AUTOVIEW_LARGE) {
        if (const CQVXAutoThumbBaseDlg* dialog = m_pool->GetShownDlg()) {
            const QStringList paths = dialog->GetChosenPaths();
            const std::vector<int> positions = dialog->GetChosenPositions();
            // Path and position belong together by index, and the loop ends with the shorter of
            // the two lists.
            for (int i = 0; i < paths.size() && i < int(positions.size()); ++i)
                chosen.emplace_back(paths[i], positions[size_t(i)]);
        }
    }
    // The empty list clears the old marks in both views. With nothing chosen, or neither grid view
    // current, the linking still runs with an empty list, so its result replaces the earlier page
    // selection as well.
    m_pool->MarkUsedImages(QStringList());
    m_selectedCells.clear();
    const SAutoLinkResult linked = LinkChosenPhotosToPages(m_book ? m_book() : nullptr, chosen);
    m_pool->MarkUsedImagesByIndex(linked.poolMarks);
    m_selectedCells = linked.cells;
    m_pageWindow->SelectCells(m_selectedCells);
}

void CQVXAutoWindowBase::RefreshPageCell(int page)
{
    CProject* book = m_book ? m_book() : nullptr;
    CQVXAutoPageScrollWnd* strip = m_pageWindow->GetStrip();
    const CQVXLayerManager* state = book ? book->GetCurrentState(page) : nullptr;
    CQVXAutoPageCellWnd* cell = strip && page < strip->GetCellCount() ? strip->GetCell(page) : nullptr;
    // The cell is null when there is no strip or the page lies past its last cell, so this check
    // covers the uses of `strip` below too.
    if (!state || !cell)
        return;
    // Hidden first and shown again just for a page whose layout.automatic is not 0; the cell of
    // another page stays hidden. This is settled before LayoutCells runs.
    cell->hide();
    book->RenderPageThumbnail(page, true);
    std::unique_ptr<CKD_DibBuffer> pixels = book->RenderPageThumbnailPixels(page);
    if (state->layout.automatic != 0) {
        cell->show();
        cell->TakePageImage(std::move(pixels));
    }
    cell->update();
    strip->LayoutCells(0);
    strip->viewport()->update();
    strip->OnPageRenderedHere(page);
}

// ----- Messages ---------------------------------------------------------------------

bool CQVXAutoWindowBase::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}

LRESULT CQVXAutoWindowBase::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam points to the SLoadResult the worker posted, so a message with this number must carry
    // that type and nothing else.
    if (message == WM_QVX_IMAGELOADED && lParam)
        OnImageLoaded(*reinterpret_cast<const SLoadResult*>(lParam));
    else if (message == WM_QVX_VIEWAREACHANGED && m_info)
        SendAppMessage(m_info, message, wParam, lParam);
    return 0;
}
