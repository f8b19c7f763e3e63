/*
 * Arranges up to four panes and three bars inside one widget and carries messages, previews and
 * photo records between the panes. Geometry has one source, m_split: a click, a drag, a resize or
 * a message changes it first, and ApplySplit then turns its numbers into widget rectangles. A
 * preview request goes through the photo lookup to get the rotation, then to the loader, whose
 * onReady callback brings the result back for the panes. Questions about pages are answered from
 * the page strip's cells at the time of the call. SetPanes and InitialUpdate may come in either
 * order, but nothing is laid out until InitialUpdate has run.
 */
#include "organizer/CQVXOrgWindowBase.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgAutoPageCellWnd.h"
#include "organizer/CQVXOrgAutoPageScrollWnd.h"
#include "organizer/CQVXOrgPageCellWnd.h"
#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/CQVXOrgThumbnailBase.h"
#include "organizer/CQVXOrganizerInfoWnd.h"
#include "organizer/CQVXSplitterWnd.h"
#include "organizer/OrgSelvaroMatch.h"
#include "organizer/OrganizerServices.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayoutBox.h"
#include "project/CProject.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include <QFileInfo>
#include <QResizeEvent>

#include <algorithm>

CQVXOrgWindowBase::CQVXOrgWindowBase(IOrgFrame* frame, IOrgServices* services, QWidget* parent)
    : QWidget(parent)
    , m_frame(frame)
    , m_services(services)
{
    // The preview methods use m_preview without a null check, so a loader has to be in place from
    // construction on.
    SetPreviewLoader(std::make_unique<COrgPreviewLoader>());
    // The kind doubles as the index into m_bars, so the three EKind values must stay within 0 to
    // 2. The bars are Qt children of this window and are deleted with it.
    for (int kind : {CQVXSplitterWnd::OUTER_BAR, CQVXSplitterWnd::BOTTOM_BAR, CQVXSplitterWnd::COLUMN_BAR})
        m_bars[kind] = new CQVXSplitterWnd(CQVXSplitterWnd::EKind(kind), this);
}

CQVXOrgWindowBase::~CQVXOrgWindowBase()
{
    // onReady captures this window, so the load is cancelled while the members it would use still
    // exist.
    if (m_preview)
        m_preview->CancelPreviewLoad();
}

void CQVXOrgWindowBase::SetPanes(const TOrgWindowPanes& panes)
{
    m_panes = panes;
    // Only these four widgets are reparented; the strip and list pointers are merely remembered.
    // setParent hides a widget, so a pane moved here before InitialUpdate stays hidden until
    // ApplySplit shows it.
    for (QWidget* pane : {panes.infoPane, panes.photoAreaWindow, panes.pageHost, panes.autoHost}) {
        if (pane && pane->parentWidget() != this)
            pane->setParent(this);
    }
    ApplySplit();
}

void CQVXOrgWindowBase::SetPreviewLoader(std::unique_ptr<COrgPreviewLoader> loader)
{
    if (m_preview)
        m_preview->CancelPreviewLoad();
    // The argument must not be null, because the next line writes through it. The callback belongs
    // to the loader object, so each new loader has to be connected again.
    m_preview = std::move(loader);
    m_preview->onReady = [this](const TQVXOrgPreviewImage* preview) { OnPreviewReady(preview); };
}

// ----- The split ----------------------------------------------------------------

void CQVXOrgWindowBase::InitialUpdate(const TOrgStoredSplit& stored)
{
    // Without a frame the split starts in the non-automatic mode.
    const bool autoMode = m_frame && m_frame->IsAutoMode();
    m_split.Initialize(width(), height(), autoMode, stored);
    // Must be set before ApplySplit, which returns at once while the flag is false.
    m_initialized = true;
    ApplySplit();
}

namespace {
// The same section as the photo area's size slider.
const QString kSplitSection = QStringLiteral("Organizer");
const QString kSplitRow = QStringLiteral("Separator_Row");
const QString kSplitColumn = QStringLiteral("Separator_Column");
} // namespace

void CQVXOrgWindowBase::InitialUpdate()
{
    TOrgStoredSplit stored;
    stored.row = GetOrgStoredInt(m_services, kSplitSection, kSplitRow, -1);
    stored.column = GetOrgStoredInt(m_services, kSplitSection, kSplitColumn, -1);
    InitialUpdate(stored);
}

void CQVXOrgWindowBase::SaveSplit() const
{
    // A window closed before its first layout has no split of the user's to keep; writing then
    // would replace the stored pair with values nobody chose.
    if (!m_services || !m_initialized)
        return;
    const TOrgStoredSplit stored = GetStoredSplit();
    m_services->SetStoredInt(kSplitSection, kSplitRow, stored.row);
    m_services->SetStoredInt(kSplitSection, kSplitColumn, stored.column);
}

void CQVXOrgWindowBase::ApplySplit()
{
    if (!m_initialized)
        return;
    const int w = width();
    const int top = m_split.TopHeight();
    // Everything below the top row is stacked from here. If ORGBAR_SIZE were 8, a top of 400 and a
    // page row of 150 would put the page host at y 408, the bottom bar at 558 and the automatic
    // row at 566.
    const int bottomY = top + ORGBAR_SIZE;
    const int info = m_split.InfoWidth();
    const int page = m_split.PageRowHeight();
    const auto place = [](QWidget* pane, int x, int y, int cx, int cy) {
        if (!pane)
            return;
        // Sizes from the split can fall below zero in a small window, so they are cut to 0 here. A
        // pane with no width or no height is hidden, not left as an empty rectangle.
        pane->setGeometry(x, y, std::max(0, cx), std::max(0, cy));
        pane->setVisible(cx > 0 && cy > 0);
    };
    place(m_panes.infoPane, 0, 0, info, top);
    place(m_panes.photoAreaWindow, info + ORGBAR_SIZE, 0, m_split.ThumbWidth(), top);
    place(m_panes.pageHost, 0, bottomY, w, page);
    place(m_panes.autoHost, 0, bottomY + page + ORGBAR_SIZE, w, m_split.AutoRowHeight());
    m_bars[CQVXSplitterWnd::OUTER_BAR]->setGeometry(0, top, w, ORGBAR_SIZE);
    m_bars[CQVXSplitterWnd::COLUMN_BAR]->setGeometry(info, 0, ORGBAR_SIZE, top);
    // The column bar divides only the top row, so it disappears when that row is closed.
    m_bars[CQVXSplitterWnd::COLUMN_BAR]->setVisible(top > 0);
    m_bars[CQVXSplitterWnd::BOTTOM_BAR]->setGeometry(0, bottomY + page, w, ORGBAR_SIZE);
    for (CQVXSplitterWnd* bar : m_bars)
        bar->update();
}

bool CQVXOrgWindowBase::ClickBar(int kind, const QRect& bar, const QPoint& point)
{
    bool done = false;
    switch (kind) {
    case CQVXSplitterWnd::OUTER_BAR: done = m_split.ClickOuterBar(bar, point, m_autoSwitch); break;
    case CQVXSplitterWnd::BOTTOM_BAR:
        done = m_split.ClickBottomBar(bar, point, m_autoSwitch);
        // This return skips ApplySplit because the split did not change, yet still reports the
        // click as used.
        if (!done && IsOnOrgBarButton(ORGBAR_ROW, bar, point))
            return true; // the button is inert now; no drag either
        break;
    case CQVXSplitterWnd::COLUMN_BAR: done = m_split.ClickColumnBar(bar, point); break;
    }
    if (done)
        ApplySplit();
    return done;
}

bool CQVXOrgWindowBase::CanDragBar(int kind) const
{
    switch (kind) {
    case CQVXSplitterWnd::OUTER_BAR: return m_split.CanDragOuterBar();
    case CQVXSplitterWnd::BOTTOM_BAR: return m_split.CanDragBottomBar(m_autoSwitch);
    // The column bar can be dragged in every mode.
    default: return true;
    }
}

void CQVXOrgWindowBase::DragBar(int kind, const QPoint& point)
{
    if (kind == CQVXSplitterWnd::COLUMN_BAR) {
        // Only the left limit is applied here; the right one is left to the split.
        m_split.DragColumnBar(std::max(0, point.x()));
    } else if (kind == CQVXSplitterWnd::OUTER_BAR) {
        const int top = std::clamp(point.y(), 0, height());
        m_split.DragOuterBar(top);
        // The outer bar moves first, then the rows beneath it are arranged for the new top. The
        // true flag and the ORGBAR_ROW_EXTRA height tell this case from a direct drag of the
        // bottom bar below.
        m_split.ArrangeBottomRows(QRect(0, top, width(), ORGBAR_ROW_EXTRA), true, m_autoSwitch);
    } else {
        // The bar's top in the bottom area.
        const int barTop = point.y() - (m_split.TopHeight() + ORGBAR_SIZE);
        m_split.ArrangeBottomRows(QRect(0, barTop, width(), ORGBAR_SIZE), false, m_autoSwitch);
    }
    ApplySplit();
}

void CQVXOrgWindowBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Sizes that arrive earlier need no handling, since InitialUpdate reads the current width and
    // height itself.
    if (!m_initialized)
        return;
    m_split.Resize(event->size().width(), event->size().height());
    ApplySplit();
}

// ----- The preview --------------------------------------------------------------

void CQVXOrgWindowBase::StartPreviewFor(const QString& path)
{
    const std::vector<std::shared_ptr<CQVXOrgThumbnailData>> found = CreatePhotoItems(QStringList{path});
    // The record supplies the rotation, and its path must equal the request exactly. When no
    // record matches, no load starts and the current preview stays.
    if (!found.empty() && found.front() && found.front()->m_path == path)
        LoadPreviewImage(path, found.front()->m_rotation);
}

void CQVXOrgWindowBase::ShowPreviewForFile(const QString& path)
{
    // The loader is asked before the lookup, so a request it would not act on costs no record
    // copies.
    if (m_preview->WouldLoad(path))
        StartPreviewFor(path);
}

QString CQVXOrgWindowBase::GetInfoPanePath() const
{
    // The cast gives null both for a missing pane and for one that does not implement
    // IOrgInfoPane, so both yield an empty path.
    const auto* pane = dynamic_cast<const IOrgInfoPane*>(m_panes.infoPane);
    return pane ? pane->GetCurrentPath() : QString();
}

void CQVXOrgWindowBase::ClearInfoPane()
{
    if (m_panes.infoPane)
        SendAppMessage(m_panes.infoPane, WM_QVX_ORGCLEARDISPLAY);
}

void CQVXOrgWindowBase::LoadPreviewImage(const QString& path, double rotation)
{
    m_preview->LoadPreviewImage(path, rotation);
}

void CQVXOrgWindowBase::CancelPreviewLoad()
{
    m_preview->CancelPreviewLoad();
}

void CQVXOrgWindowBase::ReloadPreviewIfShown(const QString& path)
{
    const TQVXOrgPreviewImage* shown = m_preview->GetPreview();
    // Reloads only the photo on show, and without asking WouldLoad, since the path is the same one
    // already loaded. If the file is gone, the old preview stays.
    if (!path.isEmpty() && shown && shown->path == path && QFileInfo::exists(path))
        StartPreviewFor(path);
}

const TQVXOrgPreviewImage* CQVXOrgWindowBase::GetPreview() const
{
    return m_preview->GetPreview();
}

void CQVXOrgWindowBase::OnPreviewReady(const TQVXOrgPreviewImage* preview)
{
    // The information pane first, then the photo area; both may keep the
    // pointer until the next notice.
    const WPARAM wParam = reinterpret_cast<WPARAM>(preview);
    if (m_panes.infoPane)
        SendAppMessage(m_panes.infoPane, WM_QVX_ORGPREVIEWREADY, wParam, 0);
    if (m_panes.photoAreaWindow)
        SendAppMessage(m_panes.photoAreaWindow, WM_QVX_ORGPREVIEWREADY, wParam, 0);
}

std::vector<std::shared_ptr<CQVXOrgThumbnailData>> CQVXOrgWindowBase::CreatePhotoItems(const QStringList& paths)
{
    // An empty result is the normal answer before the photo area and the lookup are set;
    // StartPreviewFor then does nothing.
    if (!m_panes.photoArea.pool || !m_lookup)
        return {};
    return m_lookup(paths);
}

// ----- Pages --------------------------------------------------------------------

void CQVXOrgWindowBase::CollectImage(std::unique_ptr<CQVXOrgThumbnailData> record)
{
    // Null records are dropped here, so PlaceCollected can hand on every entry without testing it.
    if (record)
        m_collected.push_back(std::move(record));
}

void CQVXOrgWindowBase::PlaceCollected(int page)
{
    if (page < 0)
        return;
    CQVXOrgPageScrollWnd* strip = m_panes.pageStrip;
    // The negative case has already returned, so only the upper bound is tested. With 10 cells,
    // page 12 gives a null cell and the records are freed below.
    CQVXOrgPageCellWnd* cell = strip && page < strip->GetCellCount() ? strip->GetCell(page) : nullptr;
    if (cell && !m_collected.empty()) {
        TOrgCellItems items;
        // Ownership passes from the collection to shared pointers; m_collected then holds only
        // empty pointers until it is cleared.
        for (std::unique_ptr<CQVXOrgThumbnailData>& record : m_collected)
            items.push_back(std::shared_ptr<CQVXOrgThumbnailData>(std::move(record)));
        cell->InsertPhotos(items, 0);
        strip->OnCellPhotosChanged(cell);
    }
    // Records no page took go with the list.
    m_collected.clear();
    m_collected.shrink_to_fit();
}

bool CQVXOrgWindowBase::GetPagePhotos(int page, std::vector<TOrgPagePhoto>& out) const
{
    CQVXOrgPageScrollWnd* strip = m_panes.pageStrip;
    CQVXOrgPageCellWnd* cell = strip && page >= 0 && page < strip->GetCellCount() ? strip->GetCell(page) : nullptr;
    // False means there is no such cell; an empty cell returns true and adds nothing. Photos are
    // appended to out, which is not cleared first.
    if (!cell)
        return false;
    TOrgCellItems items;
    cell->GetPhotos(items);
    for (const std::shared_ptr<CQVXOrgThumbnailData>& item : items) {
        if (item)
            out.push_back({item->m_path, item->m_workingCopy, item->m_rotation});
    }
    return true;
}

double CQVXOrgWindowBase::GetImageAngle(int page, const QString& path) const
{
    CQVXOrgPageScrollWnd* strip = m_panes.pageStrip;
    CQVXOrgPageCellWnd* cell = strip && page >= 0 && page < strip->GetCellCount() ? strip->GetCell(page) : nullptr;
    const CQVXOrgThumbnailData* photo = cell ? cell->FindPhoto(path) : nullptr;
    // The path is compared again so that only an exact match counts. The -1 keeps a missing photo
    // apart from one with rotation 0.
    return photo && photo->m_path == path ? photo->m_rotation : -1.0;
}

bool CQVXOrgWindowBase::CheckImageFilesExist(QString* missing) const
{
    CQVXOrgPageScrollWnd* strip = m_panes.pageStrip;
    if (!strip)
        return false;
    std::vector<std::vector<TOrgPagePhoto>> pages;
    for (int i = 0; i < strip->GetCellCount(); ++i) {
        std::vector<TOrgPagePhoto> photos;
        // Pages without a cell are skipped, so an index in this list can differ from the page's
        // index in the strip.
        if (GetPagePhotos(i, photos))
            pages.push_back(std::move(photos));
    }
    return CheckOrgImageFilesExist(pages, [](const QString& path) { return QFileInfo::exists(path); }, missing);
}

int CQVXOrgWindowBase::BuildPageBoxes(int page, const CProject* project, std::vector<TOrgBoxPlan>& out) const
{
    std::vector<TOrgPagePhoto> photos;
    if (!GetPagePhotos(page, photos))
        return 0;
    const CQVXLayerManager* state = project ? project->GetCurrentState(page) : nullptr;
    // The count can exceed the boxes added: three photos on a page without a state return 3 and
    // leave out unchanged. Callers must not use the result as the size of out.
    if (!state)
        return int(photos.size()); // no unit and no resolution to size by
    return PlanOrgPageBoxes(photos, state->GetUnit(), state->GetPageDpi(),
                            [](const QString& path) { return QFileInfo::exists(path); }, {}, out);
}

void CQVXOrgWindowBase::SetLayoutLibrary(std::vector<std::unique_ptr<CQVXLayoutBox>> library)
{
    // Replacing the library frees the old layouts, so pointers obtained earlier from
    // GetLayoutLibrary are no longer valid.
    m_layoutLibrary = std::move(library);
}

std::vector<const CQVXLayoutBox*> CQVXOrgWindowBase::GetLayoutLibrary() const
{
    std::vector<const CQVXLayoutBox*> out;
    for (const auto& layout : m_layoutLibrary)
        out.push_back(layout.get());
    return out;
}

void CQVXOrgWindowBase::ChooseAutoPageLayout(int page, bool keepLayout, bool renumber)
{
    auto* autoStrip = dynamic_cast<CQVXOrgAutoPageScrollWnd*>(m_panes.autoStrip);
    CQVXOrgPageScrollWnd* pageStrip = m_panes.pageStrip;
    // The cast also gives null for an automatic strip of another class, and then no layout is
    // chosen.
    if (!autoStrip || !pageStrip)
        return;
    autoStrip->ChooseLayoutForPage(GetLayoutLibrary(), pageStrip->GetCell(page), autoStrip->GetOrgCell(page),
                                   keepLayout, renumber);
}

std::vector<TBoxShapeSample> CQVXOrgWindowBase::CollectPhotoBoxes(int page, const CProject* project) const
{
    std::vector<TOrgBoxPlan> plans;
    BuildPageBoxes(page, project, plans);
    std::vector<TBoxShapeSample> boxes;
    for (const TOrgBoxPlan& plan : plans)
        boxes.push_back(TBoxShapeSample{int(plan.size.width()), int(plan.size.height()), plan.rotation});
    return boxes;
}

void CQVXOrgWindowBase::MarkPlacedImages(int page, const std::vector<bool>& placed)
{
    CQVXOrgPageScrollWnd* strip = m_panes.pageStrip;
    CQVXOrgPageCellWnd* cell = strip && page >= 0 && page < strip->GetCellCount() ? strip->GetCell(page) : nullptr;
    if (!cell)
        return;
    TOrgCellItems items;
    // GetPhotos fills items and its result goes straight into the mark calculation. Empty marks
    // mean that the flags do not fit the photos, and the old marks then stay.
    const std::vector<int> marks = GetOrgNotPlacedMarks(placed, cell->GetPhotos(items));
    if (marks.empty())
        return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A null item is passed over but keeps its index, so later marks still meet their own
        // photos.
        if (items[i])
            items[i]->m_notPlaced = marks[i];
    }
    cell->viewport()->update();
}

int CQVXOrgWindowBase::CountImageUses(const QString& path) const
{
    CQVXOrgPageScrollWnd* strip = m_panes.pageStrip;
    if (!strip)
        return 0;
    int uses = 0;
    for (int i = 0; i < strip->GetCellCount(); ++i) {
        // Uses add up over the pages: two on one page and one on another give 3.
        if (const CQVXOrgPageCellWnd* cell = strip->GetCell(i))
            uses += cell->CountPhoto(path);
    }
    return uses;
}

void CQVXOrgWindowBase::SelectAutoPage(int page)
{
    // The request is dropped unless the automatic pane exists and the frame has set the callback.
    if (m_panes.autoHost && onSelectAutoPage)
        onSelectAutoPage(page);
}

void CQVXOrgWindowBase::LayOutAutoPage(int page, bool keep, bool refresh)
{
    if (m_panes.autoHost && onLayOutAutoPage)
        onLayOutAutoPage(page, keep, refresh);
}

void CQVXOrgWindowBase::RedrawPhotoViews()
{
    if (!m_panes.photoAreaWindow)
        return;
    // The grids are searched for at each call, at any depth, so grids added later are included. A
    // scroll area paints on its viewport, which is why that is updated and not the grid.
    for (CQVXOrgThumbnailBase* grid : m_panes.photoAreaWindow->findChildren<CQVXOrgThumbnailBase*>())
        grid->viewport()->update();
}

void CQVXOrgWindowBase::EnableViewFileDrop(bool enable)
{
    if (m_panes.photoAreaWindow)
        m_panes.photoAreaWindow->setAcceptDrops(enable);
}

// ----- The save's steps ---------------------------------------------------------

void CQVXOrgWindowBase::CopyImageListToProject(CProject* project)
{
    IOrgPhotoList* list = m_panes.photoList;
    if (!m_panes.photoArea.pool || !project || !list)
        return;
    if (!project->organizerThumbnails)
        project->organizerThumbnails = std::make_unique<CKD_ThumbnailDataManager>();
    CKD_ThumbnailDataManager& copy = *project->organizerThumbnails;
    // The lock covers the whole walk over the master list; any early exit added inside must still
    // reach UnlockFrameData.
    list->LockFrameData();
    // Emptied first, so that a second save replaces the list instead of doubling it.
    copy.RemoveAll();
    for (const std::shared_ptr<CQVXOrgThumbnailData>& record : list->GetMasterList()) {
        // Clones keep the project's records independent of later changes in the photo area.
        if (record)
            copy.Add(CKD_ThumbnailDataManager::ItemPtr(record->Clone()));
    }
    list->UnlockFrameData();
}

void CQVXOrgWindowBase::StoreLayoutBoxPaths(CProject* project, int pageCount)
{
    if (!project)
        return;
    const bool haveStrip = m_panes.pageHost && m_panes.autoHost && onChosenLayoutBox;
    QStringList paths;
    // There is one entry per page whatever happens, so the list index stays the page number: three
    // pages without a strip give three empty strings.
    for (int page = 0; page < pageCount; ++page)
        paths.append(haveStrip ? onChosenLayoutBox(page) : QString());
    project->pageLayoutPaths = paths;
}

// ----- Messages -----------------------------------------------------------------

bool CQVXOrgWindowBase::event(QEvent* event)
{
    // Application messages arrive as Qt events and are routed to OnAppMessage; the rest, resizing
    // included, must reach QWidget.
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}

LRESULT CQVXOrgWindowBase::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_ORGSPLITTERBUTTON:
        m_split.OnSplitterButton(int(wParam), int(lParam));
        ApplySplit();
        break;
    case WM_QVX_ORGAUTOROWTOGGLE:
        // Only a wParam of 1 counts as true; every other value is passed on as false.
        m_split.OnAutoRowToggle(wParam == 1);
        ApplySplit();
        break;
    case WM_QVX_ORGPREVIEWVIEWPORT:
        if (m_panes.infoPane)
            SendAppMessage(m_panes.infoPane, message, wParam, lParam);
        break;
    case WM_QVX_ORGAPPLYPAGES:
    case WM_QVX_ORGAUTOLAYOUTPAGES:
        if (m_panes.pageHost)
            SendAppMessage(m_panes.pageHost, message, wParam, lParam);
        break;
    case WM_QVX_ORGPREVIEWREADY:
        // The message's own wParam is ignored; the loader's current preview is sent to the panes
        // again.
        OnPreviewReady(GetPreview());
        break;
    case WM_QVX_ORGPLACECOLLECTED:
        // The cast to int restores a negative page: -1 sent as a WPARAM comes back as -1, and
        // PlaceCollected then keeps the records.
        PlaceCollected(int(wParam));
        break;
    case WM_QVX_FOCUSPOOLIMAGE:
        // lParam is the address of the sender's QString, which must stay alive until the message
        // has been handled.
        if (const auto* path = reinterpret_cast<const QString*>(lParam); path && !path->isEmpty())
            ShowPreviewForFile(*path);
        break;
    case WM_QVX_ORGADDMATCHPHOTO:
        // The record belongs to the message; it moves into the collection.
        if (auto* record = reinterpret_cast<std::unique_ptr<CQVXOrgThumbnailData>*>(lParam))
            CollectImage(std::move(*record));
        break;
    default: break;
    }
    return 0;
}
