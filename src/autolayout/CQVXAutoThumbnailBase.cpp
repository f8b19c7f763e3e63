// Construction, cell layout, own scroll bars, locks and item queries of the
// pool grid.
#include "autolayout/CQVXAutoThumbnailBase.h"

#include "autolayout/AutoPoolGridRules.h"
#include "autolayout/CAutoPoolDropTarget.h"
#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/CQVXAutoThumbnailDataManager.h"
#include "autolayout/IAutoPoolGridHost.h"

#include "ui/CQVXMenu.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/CScrollBarBase.h"

#include "foundation/ImageFileChecks.h"
#include "platform/Geometry.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/ThumbDropIndex.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace {

// Sets up the pool grid, divides its area into rows and columns, drives its two own scroll bars
// and answers questions about its items. Sizes and layout run one way: a cell layout and the
// client size go into LayoutFlow, which sets the column and row counts and the hidden Qt bar's
// range, then asks ShowScrollBar for the visible bar; that may resize the grid itself.
// RecalcLayout does nothing until the grid is initialized. Item fields are read under m_dataLock,
// while the pool's pictures have their own lock, taken through LockPoolData.
constexpr int kBar = CScrollBarBase::THICKNESS;
// Edge scrolling goes one row per tick.
constexpr int kEdgeScrollIntervalMs = 200;

QFont DefaultCaptionFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    return font;
}

// Gives null for a missing manager, a missing item and an item of another type alike, so callers
// need one test. The pointer belongs to the manager; use it only while m_dataLock is held.
const CQVXAutoThumbnailData* AutoItemAt(const CKD_ThumbnailDataManager* manager, int index)
{
    return dynamic_cast<const CQVXAutoThumbnailData*>(manager ? manager->GetAt(index) : nullptr);
}

} // namespace

CQVXAutoThumbnailBase::CQVXAutoThumbnailBase(QWidget* parent)
    : CKD_ThumbnailWnd(parent), m_captionFont(DefaultCaptionFont()), m_textColour(kAutoCaptionText)
{
    m_scrollDirection = SCROLL_VERTICAL;
    m_rubberBandAllowed = true;
    m_multipleSelectionAllowed = true;
    m_renameAllowed = false;
    SetLoaderFunction([](const QString& path, CKD_ThumbnailData*) { return LoadImageFileToDib(path, 1, 0, 0); });
    m_edgeTimer = new QTimer(this);
    m_edgeTimer->setInterval(kEdgeScrollIntervalMs);
    connect(m_edgeTimer, &QTimer::timeout, this, [this] { OnEdgeScrollTimer(); });
}

// The bars are children of the dialog, not of the grid, so they have to be deleted here or they
// would outlive it. The QPointers are null if the dialog has destroyed the bars first. Loading is
// stopped before the item lock is taken and the items are removed.
CQVXAutoThumbnailBase::~CQVXAutoThumbnailBase()
{
    delete m_vertBar.data();
    delete m_horzBar.data();
    delete m_menu.data();
    StopLoading();
    std::lock_guard lock(m_dataLock);
    if (m_dataManager)
        m_dataManager->RemoveAll();
}

// The parent is asked on each call, so nothing goes stale when the grid gets another parent. The
// result is null when there is no parent or it does not implement the interface.
IAutoPoolGridHost* CQVXAutoThumbnailBase::GetHost() const
{
    return dynamic_cast<IAutoPoolGridHost*>(parentWidget());
}

IAutoPoolPictures* CQVXAutoThumbnailBase::GetPictures() const
{
    return dynamic_cast<IAutoPoolPictures*>(parentWidget());
}

CScrollBarBase* CQVXAutoThumbnailBase::GetOwnScrollBar(int bar) const
{
    return bar == SB_VERT ? m_vertBar.data() : m_horzBar.data();
}

// Showing is only a request: with 4 columns and 3 rows, 12 items keep the bar hidden and 13 let it
// appear. The counts come from the last LayoutFlow, so that must have set them first.
void CQVXAutoThumbnailBase::ShowScrollBar(int bar, bool show)
{
    // The window's own bars stay hidden; they keep the scroll state that the
    // grid's bars read and drive.
    CKD_ThumbnailWnd::ShowScrollBar(bar, false);
    // A scroll request (Home, End, the wheel) asks for the bar of the flow;
    // it shows only while not every item fits.
    if (show && GetItemCount() <= std::max(1, m_columns) * std::max(1, m_rows))
        show = false;
    ShowOwnScrollBar(bar, show);
}

// Moves the space of a bar between the bar and the grid: showing the vertical bar makes a
// 400-pixel grid 387 wide, and hiding it restores 400. At most one bar is shown, so the other
// gives its space back first.
void CQVXAutoThumbnailBase::ShowOwnScrollBar(int bar, bool show)
{
    CScrollBarBase* own = GetOwnScrollBar(bar);
    bool& shown = bar == SB_VERT ? m_vertShown : m_horzShown;
    if (!own)
        return;
    // Without this early return each repeated request would take another bar's width from the
    // grid.
    if (shown == show) {
        if (show)
            own->UpdateThumb();
        return;
    }
    if (show)
        ShowOwnScrollBar(bar == SB_VERT ? SB_HORZ : SB_VERT, false);
    // The flag has to change before setGeometry, because the resize event can arrive inside that
    // call and PlaceOwnScrollBars and RecalcLayout both read the flag.
    shown = show;
    own->setVisible(show);
    QRect area = geometry();
    const int change = show ? -kBar : kBar;
    if (bar == SB_VERT)
        area.setWidth(area.width() + change);
    else
        area.setHeight(area.height() + change);
    setGeometry(area);
    // A hidden grid gets its resize event only later, so the bars are placed directly as well.
    PlaceOwnScrollBars();
}

void CQVXAutoThumbnailBase::PlaceOwnScrollBars()
{
    // Grid position and bar position are both in the dialog's coordinates, so the bar starts
    // exactly where the grid's right edge ends.
    if (m_vertBar && m_vertShown) {
        m_vertBar->setGeometry(x() + width(), y(), kBar, height());
        m_vertBar->UpdateThumb();
    }
    if (m_horzBar && m_horzShown) {
        m_horzBar->setGeometry(x(), y() + height(), width(), kBar);
        m_horzBar->UpdateThumb();
    }
}

void CQVXAutoThumbnailBase::resizeEvent(QResizeEvent* event)
{
    CKD_ThumbnailWnd::resizeEvent(event);
    PlaceOwnScrollBars();
}

void CQVXAutoThumbnailBase::moveEvent(QMoveEvent* event)
{
    CKD_ThumbnailWnd::moveEvent(event);
    PlaceOwnScrollBars();
}

void CQVXAutoThumbnailBase::Initialize(UINT notificationMessage)
{
    // A repeated call finds the bars and neither creates nor connects them again. They are made
    // before the base is initialized, so any layout from then on can use them.
    if (!m_vertBar && parentWidget()) {
        const auto makeBar = [this](int kind) {
            auto* bar = new CScrollBarBase;
            bar->m_nKind = kind;
            bar->m_pBound = this;
            bar->Create(parentWidget());
            return bar;
        };
        m_vertBar = makeBar(CScrollBarBase::KIND_VERTICAL);
        m_horzBar = makeBar(CScrollBarBase::KIND_HORIZONTAL);
        const auto update = [this] {
            if (m_vertBar && m_vertShown)
                m_vertBar->UpdateThumb();
            if (m_horzBar && m_horzShown)
                m_horzBar->UpdateThumb();
        };
        for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, update);
            connect(bar, &QScrollBar::rangeChanged, this, update);
        }
    }
    CKD_ThumbnailWnd::Initialize(notificationMessage);
    // Only the pool's own drags are taken, and only from this process.
    m_dropTarget.Revoke();
    RegisterPoolDropTarget();
    const IAutoPoolPictures* pictures = GetPictures();
    const TAutoGridOptions options = pictures ? pictures->GetGridOptions() : TAutoGridOptions{};
    m_selvaro = options.selvaroMode;
    m_showExtension = options.showExtension;
    // The mode flag above enters the cell geometry, so it must be read from the options before
    // this call.
    SetCellSize(options.storedCellSize > 0 ? options.storedCellSize : kThumbDefaultScale);
}

// A refused size leaves the present cells as they are. Without captions the layout gets no text
// rectangle at all.
void CQVXAutoThumbnailBase::SetCellSize(int size)
{
    TThumbCellGeometry g;
    if (!ComputeThumbCellGeometry(size, m_selvaro, m_showCaptions, &g))
        return;
    SetCellLayout(g.cell, g.spacing, g.margin, &g.image, m_showCaptions ? &g.text : nullptr);
}

// The zoom is worked out from the cell width instead of being stored, so it follows whatever
// layout is in force.
int CQVXAutoThumbnailBase::GetCellZoom() const
{
    return ThumbScaleFromCellWidth(m_cellSize.cx);
}

// The picture area is 80 by 80 and the text below it 90 by 20. The values are only stored; no new
// layout is started here.
void CQVXAutoThumbnailBase::SetThumbnailSize(int)
{
    m_cellSize = SIZE{100, 135};
    m_spacing = SIZE{10, 10};
    m_margin = POINT{2, 2};
    m_imageRect = RECT{10, 5, 90, 85};
    m_textRect = RECT{5, 90, 95, 110};
}

void CQVXAutoThumbnailBase::RecalcLayout()
{
    if (!m_initialized)
        return;
    // Hiding the horizontal bar gives its height back to the grid, so this must happen before the
    // client size is read.
    ShowScrollBar(SB_HORZ, false);
    m_scrollDirection = SCROLL_VERTICAL;
    const QRect client = ClientRect();
    // A shown bar took its width from the grid: counted back, the number of
    // columns does not change with the bar.
    LayoutFlow(client.width() + (m_vertShown ? kBar : 0), client.height() + (m_horzShown ? kBar : 0));
}

// Fills the area with whole cells and then settles the scroll state for them. At least one column
// and one row are kept even when the area is smaller than a cell.
void CQVXAutoThumbnailBase::LayoutFlow(int width, int height)
{
    const bool vertical = m_scrollDirection == SCROLL_VERTICAL;
    const int across = std::max(1, m_cellSize.cx + m_spacing.cx);
    const int down = std::max(1, m_cellSize.cy + m_spacing.cy);
    // One spacing is added because the last column needs no gap after it. With cells 100 wide,
    // spacing 10 and margin 2, a width of 322 gives 330 / 110 = 3 columns, and 321 gives 2.
    m_columns = std::max(1, (width - m_margin.x + m_spacing.cx) / across);
    m_rows = vertical ? std::max(1, (height - m_margin.y + m_spacing.cy) / down) : 1;
    const int count = GetItemCount();
    const bool fits = m_columns * m_rows >= count;
    if (fits) {
        // When everything fits there is nothing to scroll, so an old offset would only hide the
        // first items.
        m_firstVisible = 0;
    } else if (m_firstVisible != 0) {
        // In vertical flow the first visible item must start a row: with 3 columns, 7 becomes 6.
        // If items have gone and the offset is past the end, the last row is taken: of 10 items
        // that is the row starting at 9. The count is above zero here, since an empty grid fits.
        if (vertical)
            m_firstVisible -= m_firstVisible % m_columns;
        if (m_firstVisible >= count)
            m_firstVisible = vertical ? (count - 1) - (count - 1) % m_columns : count - 1;
    }
    TKD_ScrollInfo info;
    FillScrollInfo(&info);
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    {
        // Signals are held back so that setting range and value is not taken for scrolling by the
        // user. The thumb update connected in Initialize is silenced too, which is why the own bar
        // is updated explicitly below.
        const QSignalBlocker blocker(bar);
        // The maximum is the last position inclusive, so a maximum of 9 with a page of 3 lets the
        // value run from 0 to 7.
        bar->setRange(0, std::max(0, info.max - info.page + 1));
        bar->setPageStep(std::max(1, info.page));
        bar->setSingleStep(1);
        bar->setValue(info.pos);
    }
    ShowScrollBar(vertical ? SB_VERT : SB_HORZ, !fits);
    if (CScrollBarBase* own = GetOwnScrollBar(vertical ? SB_VERT : SB_HORZ); own && !fits)
        own->UpdateThumb();
    viewport()->update();
}

void CQVXAutoThumbnailBase::CreateDataManager()
{
    if (!m_dataManager)
        m_dataManager = std::make_unique<CQVXAutoThumbnailDataManager>(this);
    else
        m_dataManager->SetOwner(this);
}

QString CQVXAutoThumbnailBase::GetItemText(int index) const
{
    std::lock_guard lock(m_dataLock);
    const CQVXAutoThumbnailData* item = AutoItemAt(m_dataManager.get(), index);
    return item ? AutoPoolTooltipText(*item) : QString();
}

// Copies the fields so that a cell can be drawn after the item lock is released, and the pool lock
// taken without holding both. A field not copied here keeps its default in the cell, so extend the
// list when drawing needs more. When the item is missing, the output is untouched.
bool CQVXAutoThumbnailBase::ReadItem(int index, CQVXAutoThumbnailData& out) const
{
    std::lock_guard lock(m_dataLock);
    const CQVXAutoThumbnailData* item = AutoItemAt(m_dataManager.get(), index);
    if (!item)
        return false;
    out.m_path = item->m_path;
    out.m_displayName = item->m_displayName;
    out.m_selected = item->m_selected;
    out.m_keywords = item->m_keywords;
    out.m_searchMatch = item->m_searchMatch;
    out.m_usedMark = item->m_usedMark;
    out.m_notPlaced = item->m_notPlaced;
    out.m_rate = item->m_rate;
    out.m_label = item->m_label;
    return true;
}

// Appends to the two lists, which run in parallel and must have equal lengths on entry, because
// each path is checked against the index at the same place.
void CQVXAutoThumbnailBase::GetSelectedFilesAndIndexes(QStringList& paths, std::vector<int>& indexes) const
{
    std::lock_guard lock(m_dataLock);
    for (int i = 0; m_dataManager && i < m_dataManager->GetCount(); ++i) {
        const CQVXAutoThumbnailData* item = AutoItemAt(m_dataManager.get(), i);
        if (!item || !item->m_selected || item->m_searchMatch == 0)
            continue;
        // Only the same path at the same index counts as a repeat. A photo shown at positions 2
        // and 5 is listed twice, while a second call with the same lists adds nothing.
        bool listed = false;
        for (qsizetype k = 0; k < paths.size() && !listed; ++k)
            listed = indexes[size_t(k)] == i && paths.at(k).compare(item->m_path, Qt::CaseInsensitive) == 0;
        if (!listed) {
            paths.append(item->m_path);
            indexes.push_back(i);
        }
    }
}

// Appends the flags set in GetItemsSelected, with no search-match test of its own, unlike
// GetSelectedFilesAndIndexes.
void CQVXAutoThumbnailBase::GetSelectedIndexes(std::vector<int>& indexes) const
{
    const std::vector<bool> selected = GetItemsSelected();
    for (int i = 0; i < int(selected.size()); ++i) {
        if (selected[size_t(i)])
            indexes.push_back(i);
    }
}

// Gathers from all items, selected or not, and adds to whatever the list already holds.
void CQVXAutoThumbnailBase::CollectKeywords(QStringList& keywords) const
{
    std::lock_guard lock(m_dataLock);
    for (int i = 0; m_dataManager && i < m_dataManager->GetCount(); ++i) {
        if (const CQVXAutoThumbnailData* item = AutoItemAt(m_dataManager.get(), i))
            AddThumbKeywords(keywords, item->m_keywords);
    }
}

bool CQVXAutoThumbnailBase::RedrawItemImage(int index, const QString& path)
{
    if (!m_initialized || GetItemCount() == 0)
        return false;
    {
        std::lock_guard lock(m_dataLock);
        const CKD_ThumbnailData* item = m_dataManager->GetAt(index);
        // The index may be out of date by the time a picture is reported, so the path decides
        // whether this is still the same photo; otherwise another cell would be repainted.
        if (!item || item->m_path.compare(path, Qt::CaseInsensitive) != 0)
            return false;
    }
    RECT image;
    GetItemImageRect(&image, index);
    RefreshShownRect(image, false);
    return true;
}

// The flag makes a second call do nothing, but calls are not counted: after two locks the first
// UnlockPoolData already frees the pool.
void CQVXAutoThumbnailBase::LockPoolData()
{
    if (IAutoPoolPictures* pictures = GetPictures(); pictures && !m_poolLocked) {
        pictures->GetPoolLock().lock();
        m_poolLocked = true;
    }
}

void CQVXAutoThumbnailBase::UnlockPoolData()
{
    if (IAutoPoolPictures* pictures = GetPictures(); pictures && m_poolLocked) {
        m_poolLocked = false;
        pictures->GetPoolLock().unlock();
    }
}

// Takes in the cells of all items, including those scrolled out of view, so the result is an item
// index and not a position on the screen.
int CQVXAutoThumbnailBase::FindDropIndex(POINT point) const
{
    std::vector<RECT> rects;
    const int count = GetItemCount();
    rects.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        RECT cell;
        GetItemRect(&cell, i);
        rects.push_back(cell);
    }
    // The leading colons are needed to reach the free function, which this method's name hides.
    return ::FindDropIndex(rects, point);
}

// With a height of 300 and a margin of 20, y below 20 scrolls up and y from 280 on scrolls down;
// negative values count as the top. The position stays between 0 and the same upper limit that
// LayoutFlow gives the bar.
bool CQVXAutoThumbnailBase::AutoScrollAtEdge(POINT point, int margin)
{
    TKD_ScrollInfo info;
    FillScrollInfo(&info);
    const int height = ClientRect().height();
    if (point.y < margin && info.pos > 0)
        return SetScrollPosition(info.pos - 1);
    if (point.y >= height - margin && info.pos < info.max - info.page + 1)
        return SetScrollPosition(info.pos + 1);
    return false;
}

// The mouse may rest while the rows move under it, so each tick repeats the last mouse position
// against the scrolled cells. The scroll step therefore comes before the band or the marker is
// worked out.
void CQVXAutoThumbnailBase::OnEdgeScrollTimer()
{
    const bool scrolled = AutoScrollAtEdge(m_lastMouse, m_edgeMargin);
    if (m_bandShown && GetMouseState() == MOUSE_RUBBER_BAND) {
        TrackRubberBand(m_lastMouse);
        return;
    }
    if (m_dragOver) {
        m_insertMarker = FindDropIndex(m_lastMouse);
        if (scrolled)
            viewport()->update();
        return;
    }
    // Neither a band nor a drag is going on any more, so the timer ends itself.
    m_edgeTimer->stop();
}

bool CQVXAutoThumbnailBase::IsEdgeScrollTimerActive() const
{
    return m_edgeTimer->isActive();
}

void CQVXAutoThumbnailBase::PostActivation(int code)
{
    // Without a focus item there is no index to report, so no notice is posted.
    if (m_focusIndex >= 0)
        PostToParent(WM_QVX_THUMBACTIVATE, WPARAM(code), LPARAM(m_focusIndex));
}
