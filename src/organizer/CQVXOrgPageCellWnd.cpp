/*
 * Keeps one page's photos as shared records and draws them with the page name, marks and a
 * preview. FillPhotos and InsertPhotos stop loading, change the records under m_dataLock, then
 * watch the photos' folders, lay out and start loading again. A watcher's message arrives in
 * OnAppMessage and goes through RefreshFolderPhotos to RefreshAt, which expects the lock to be
 * held already. Painting reads and partly updates the same records under that lock. Until the cell
 * is initialized, painting only fills it white.
 */
#include "organizer/CQVXOrgPageCellWnd.h"

#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/IOrgPhotoViews.h"
#include "organizer/OrgPageRules.h"
#include "organizer/OrgThumbnailRules.h"
#include "organizer/OrganizerWindows.h"

#include "autolayout/AutoPageCellSize.h"
#include "editor/QVXDropTarget_MultiFormat.h"
#include "panes/CQVXOrganizerThumbnailWnd.h"
#include "ui/CQVXThumbnailWnd.h"

#include "model/CPageWhiteBase.h"
#include "foundation/AppFolders.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/ThumbDragPayload.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"
#include "shared/DibOperations.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"
#include "platform/DragDrop.h"
#include "platform/Geometry.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {

constexpr int kCaption = kPageCellCaptionHeight;
constexpr SIZE kSpacing{5, 5};
constexpr POINT kMargin{5, 5};
// Used both by DrawItem to paint the remove button and by GetRemoveButtonRect to report its place;
// the two must agree.
constexpr int kRemoveSide = 12;
const QColor kFrameGrey(0xCC, 0xCC, 0xCC);

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// The file's last-write time, read at once (a missing file is not waited for).
bool ReadFileTime(const QString& path, QDateTime& time)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    time = info.lastModified();
    return true;
}

// A COLORREF holds red in its lowest byte, so 0x0000FF becomes pure red and 0xFF0000 pure blue.
QColor FromColorRef(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QImage PictureImage(const CKD_DibBuffer* dib)
{
    return dib ? DibToQImage(dib) : QImage();
}

// A one-pixel outline reaches one pixel beyond the size given to drawRect, hence the minus one: a
// rectangle from 0 to 50 is drawn on pixels 0 to 49. The diagonals end on the same last pixels.
void DrawCross(QPainter& painter, const RECT& r)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRect(r.left, r.top, RectWidth(r) - 1, RectHeight(r) - 1));
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(r.left, r.top, r.right - 1, r.bottom - 1);
    painter.drawLine(r.right - 1, r.top, r.left, r.bottom - 1);
}

} // namespace

CQVXOrgPageCellWnd::CQVXOrgPageCellWnd(IOrgServices* services, QWidget* parent)
    : TQVXPageCellColumns(parent), m_services(services)
{
    // A photo whose file is gone is shown from its working copy.
    m_loader.SetSourceFunction([](const CKD_ThumbnailData* item) {
        // The working copy is chosen only when the photo's own file is missing and a copy is
        // recorded. In the other cases the loader gets the original path, even if that file does
        // not exist.
        const auto* photo = dynamic_cast<const CQVXOrgThumbnailData*>(item);
        if (!photo || FileExists(photo->m_path) || photo->m_workingCopy.isEmpty())
            return item->m_path;
        return photo->m_workingCopy;
    });
}

// Loading and the folder watchers both work for this object, so they end before its members are
// destroyed. The drop target is revoked while the viewport it was registered on still exists.
CQVXOrgPageCellWnd::~CQVXOrgPageCellWnd()
{
    StopLoading();
    m_watchers.clear();
    if (m_drop)
        m_drop->Revoke();
}

// Climbs the whole parent chain, as the strip need not be the direct parent. Null when the cell
// stands outside a strip, which callers check.
CQVXOrgPageScrollWnd* CQVXOrgPageCellWnd::Strip() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* strip = dynamic_cast<CQVXOrgPageScrollWnd*>(w))
            return strip;
    }
    return nullptr;
}

IOrgFrame* CQVXOrgPageCellWnd::Frame() const
{
    return FindOrgWindow<IOrgFrame>(this);
}

IOrgWindowBase* CQVXOrgPageCellWnd::WindowBase() const
{
    return FindOrgWindow<IOrgWindowBase>(this);
}

// A cell without a frame counts as not being in automatic mode.
bool CQVXOrgPageCellWnd::IsAutoMode() const
{
    const IOrgFrame* frame = Frame();
    return frame && frame->IsAutoMode();
}

void CQVXOrgPageCellWnd::MarkModified()
{
    if (IOrgFrame* frame = Frame())
        frame->SetModified();
}

// Inside a strip the strip is told and this method leaves the modified mark to it; a cell on its
// own marks the book as modified itself.
void CQVXOrgPageCellWnd::PhotosChanged()
{
    if (CQVXOrgPageScrollWnd* strip = Strip())
        strip->OnCellPhotosChanged(this);
    else
        MarkModified();
}

void CQVXOrgPageCellWnd::InitPageCell(const QString& pageName, const QString& thumbnailPath,
                                      const CPageWhiteBase* whiteBase, UINT notificationMessage)
{
    Initialize(notificationMessage);
    // The cell takes the program's drag data and the shell's files.
    m_dropTarget.Revoke();
    // The cell's own target accepts two formats but reuses the handlers of the base's target, so a
    // drop still runs the base's code. It is created once; a later InitPageCell only registers it
    // again.
    if (!m_drop) {
        m_drop = std::make_unique<QVXDropTarget_MultiFormat>();
        m_drop->AddFormat(QString::fromLatin1(kThumbDragMimeType));
        m_drop->AddFormat(QString::fromLatin1(kFileDropMimeType));
        m_drop->m_onDragEnter = m_dropTarget.m_onDragEnter;
        m_drop->m_onDragLeave = m_dropTarget.m_onDragLeave;
        m_drop->m_onDragOver = m_dropTarget.m_onDragOver;
        m_drop->m_onDrop = m_dropTarget.m_onDrop;
        m_drop->m_onDropEx = m_dropTarget.m_onDropEx;
    }
    m_drop->Register(viewport());
    SetPage(pageName, thumbnailPath, whiteBase);
    m_state = 0;
    m_multipleSelectionAllowed = true;
    m_rubberBandAllowed = true;
    // The photo side follows from the current height, so the cell needs its height before this
    // call. The image sits 2 pixels inside the square, leaving room for the selection frame: a
    // side of 50 gives an image from 2 to 48. The text rectangle is empty because photos have no
    // captions here.
    const int side = PageCellPhotoSide(height(), kSpacing, kMargin);
    const RECT image{2, 2, side - 2, side - 2};
    const RECT text{};
    SetCellLayout(SIZE{side, side}, kSpacing, kMargin, &image, &text);
    viewport()->update();
}

// The white base is only pointed to and must outlive its use here, while its name is copied. An
// empty thumbnail path, or a file that cannot be loaded, leaves the page without a picture;
// TakeBookPagePicture can supply one afterwards. A pending page-move mark is dropped.
void CQVXOrgPageCellWnd::SetPage(const QString& pageName, const QString& thumbnailPath,
                                 const CPageWhiteBase* whiteBase)
{
    m_pageName = pageName;
    m_thumbnailPath = thumbnailPath;
    m_whiteBase = whiteBase;
    m_whiteBaseName = whiteBase ? whiteBase->name : QString();
    m_pagePicture = thumbnailPath.isEmpty() ? nullptr : LoadImageFileToDib(thumbnailPath, 0, 0, 0);
    m_pageMoveMark = -1;
    viewport()->update();
}

void CQVXOrgPageCellWnd::resizeEvent(QResizeEvent* event)
{
    CQVXOrgPageCellBase::resizeEvent(event);
    // Resizes can arrive before InitPageCell has run; the automatic strip is asked to lay out its
    // cells only after that.
    if (!IsInitialized())
        return;
    if (IOrgWindowBase* base = WindowBase()) {
        if (IOrgAutoStrip* autoStrip = base->GetAutoStrip())
            autoStrip->LayoutCells(0);
    }
}

// Replaces all records of the cell. The cell shares the given items with the caller instead of
// copying them, so later changes to a record are seen on both sides. Null items are skipped.
void CQVXOrgPageCellWnd::FillPhotos(const TOrgCellItems& items)
{
    StopLoading();
    if (!m_dataManager)
        CreateDataManager();
    QStringList folders;
    {
        std::lock_guard lock(m_dataLock);
        m_dataManager->RemoveAll();
        for (const auto& item : items) {
            if (!item)
                continue;
            // Marks the record as waiting for its picture. DrawItem leaves a pending record blank,
            // where one that is neither pending nor loaded gets a red cross.
            if (!item->m_picture)
                item->m_loadState = THUMBLOAD_PENDING;
            m_dataManager->Add(item);
            if (!item->m_folder.isEmpty() && !folders.contains(item->m_folder))
                folders.append(item->m_folder);
        }
    }
    // The folders were collected under the lock and are watched after it is released. Watches are
    // only added here; DropUnusedWatchers is the way to remove those no photo needs.
    WatchFolders(folders);
    RecalcLayout();
    StartLoading();
    viewport()->update();
}

// Returns the number of photos taken in, or -1 while the cell has no data manager, which
// FillPhotos creates. A negative index appends.
int CQVXOrgPageCellWnd::InsertPhotos(const TOrgCellItems& items, int index)
{
    if (!m_dataManager)
        return -1;
    // The column count has to be read before the records change, since ReportColumns receives it
    // as the old value at the end.
    const int old = PageCellColumns(GetItemCount());
    StopLoading();
    int inserted = 0;
    QStringList folders;
    {
        std::lock_guard lock(m_dataLock);
        int at = index;
        for (const auto& item : items) {
            if (!item)
                continue;
            if (!item->m_picture)
                item->m_loadState = THUMBLOAD_PENDING;
            const int count = m_dataManager->GetCount();
            if (at < 0 || count == 0 || at > count) {
                m_dataManager->Add(item);
            } else {
                m_dataManager->InsertAt(at, item);
                // Moving on by one keeps the given order: two photos inserted at index 1 of three
                // land at 1 and 2, and the former second photo moves to 3.
                ++at;
            }
            ++inserted;
            if (!item->m_folder.isEmpty() && !folders.contains(item->m_folder))
                folders.append(item->m_folder);
        }
    }
    WatchFolders(folders);
    // A focus outside the records goes back to the first photo.
    if (m_focusIndex < 0 || m_focusIndex >= GetItemCount())
        m_focusIndex = 0;
    RecalcLayout();
    StartLoading();
    ReportColumns(old);
    // In automatic mode new photos make the page's placement out of date, so the automatic strip
    // refreshes the page and marks it for layout. This waits until the records and the cell's own
    // layout are complete.
    if (inserted > 0 && IsAutoMode()) {
        CQVXOrgPageScrollWnd* strip = Strip();
        IOrgWindowBase* base = WindowBase();
        IOrgAutoStrip* autoStrip = base ? base->GetAutoStrip() : nullptr;
        if (strip && autoStrip) {
            const int page = strip->FindCellIndex(this);
            autoStrip->RefreshPage(page);
            autoStrip->MarkPageForLayout(page);
        }
    }
    return inserted;
}

// Appends to out without clearing it and shares the records with the caller. Reading has a side
// effect: each record handed out loses its mark as left out by the automatic layout, so its veil
// is gone at the next paint.
int CQVXOrgPageCellWnd::GetPhotos(TOrgCellItems& out)
{
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto item = std::dynamic_pointer_cast<CQVXOrgThumbnailData>(m_dataManager->GetShared(i));
        if (!item)
            continue;
        item->m_notPlaced = 0;
        out.push_back(item);
    }
    return count;
}

QStringList CQVXOrgPageCellWnd::GetPhotoPaths() const
{
    std::lock_guard lock(m_dataLock);
    QStringList paths;
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        if (const CKD_ThumbnailData* item = m_dataManager->GetAt(i))
            paths.append(item->m_path);
    return paths;
}

bool CQVXOrgPageCellWnd::ContainsPhoto(const QString& path) const
{
    return CountPhoto(path) > 0;
}

// A page may hold the same photo more than once, so this counts instead of stopping at the first.
// Paths are compared exactly, including case.
int CQVXOrgPageCellWnd::CountPhoto(const QString& path) const
{
    std::lock_guard lock(m_dataLock);
    int n = 0;
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        n += item && item->m_path == path ? 1 : 0;
    }
    return n;
}

// Returns the first record with the path. The pointer is not owned and is used after the lock has
// been released, so it holds only as long as the record stays in the cell.
CQVXOrgThumbnailData* CQVXOrgPageCellWnd::FindPhoto(const QString& path) const
{
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto* item = dynamic_cast<CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
        if (item && item->m_path == path)
            return item;
    }
    return nullptr;
}

std::shared_ptr<CQVXOrgThumbnailData> CQVXOrgPageCellWnd::ClonePhoto(const QString& path) const
{
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
        if (!item || item->m_path != path)
            continue;
        std::unique_ptr<CKD_ThumbnailData> clone = item->Clone();
        // The type is checked while the unique_ptr still owns the clone, so a clone of another
        // type is freed on return. Only then does ownership pass to the shared pointer.
        auto* photo = dynamic_cast<CQVXOrgThumbnailData*>(clone.get());
        if (!photo)
            return nullptr;
        clone.release();
        return std::shared_ptr<CQVXOrgThumbnailData>(photo);
    }
    return nullptr;
}

bool CQVXOrgPageCellWnd::UsesFolder(const QString& folder) const
{
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
        if (item && item->m_folder == folder)
            return true;
    }
    return false;
}

void CQVXOrgPageCellWnd::DeselectAllPhotos()
{
    {
        std::lock_guard lock(m_dataLock);
        const int count = m_dataManager ? m_dataManager->GetCount() : 0;
        for (int i = 0; i < count; ++i) {
            if (CKD_ThumbnailData* item = m_dataManager->GetAt(i))
                item->m_selected = false;
        }
    }
    viewport()->update();
}

// Turns the first record with the path and leaves further ones as they are. The angle is recorded
// even when no picture is loaded yet; a loaded picture is turned at once so that it matches. A
// photo with neither its file nor a working copy stays unchanged. No repaint is requested here.
void CQVXOrgPageCellWnd::RotatePhoto(const QString& path, double degrees)
{
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto* item = dynamic_cast<CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
        if (!item || item->m_path != path)
            continue;
        if (!FileExists(item->m_path) && !FileExists(item->m_workingCopy))
            return;
        item->m_rotation = TurnPhotoAngle(item->m_rotation, degrees);
        if (item->m_picture) {
            if (std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(int(degrees), item->m_picture.get()))
                item->m_picture = std::move(turned);
        }
        return;
    }
}

// Point is in viewport coordinates. In a cell of 200 by 120 the button reaches from (160, 95) to
// (190, 115). Automatic mode has no preview button, matching DrawItems, which does not paint it
// then.
bool CQVXOrgPageCellWnd::HitTestPreviewButtonAt(POINT point) const
{
    if (IsAutoMode())
        return false;
    const QRect client = viewport()->rect();
    const RECT button{client.width() - 40, client.height() - 25, client.width() - 10, client.height() - 5};
    return PtInRect(button, point);
}

bool CQVXOrgPageCellWnd::HitTestPreviewButton() const
{
    return HitTestPreviewButtonAt(ToPOINT(viewport()->mapFromGlobal(QCursor::pos())));
}

// The button sits at the top right corner of the fitted picture, not of the cell: a picture drawn
// from x 10 to 60 with its top at 5 has it from (48, 5) to (60, 17). Without a loaded picture the
// rectangle is empty.
RECT CQVXOrgPageCellWnd::GetRemoveButtonRect(int index) const
{
    RECT image;
    GetItemImageRect(&image, index);
    std::lock_guard lock(m_dataLock);
    const CKD_ThumbnailData* item = m_dataManager ? m_dataManager->GetAt(index) : nullptr;
    if (!item || !item->m_picture || GetDibWidth(item->m_picture.get()) <= 0)
        return RECT{};
    const RECT drawn = FittedPicture(item->m_picture.get(), image);
    return RECT{drawn.right - kRemoveSide, drawn.top, drawn.right, drawn.top + kRemoveSide};
}

void CQVXOrgPageCellWnd::WatchFolders(const QStringList& folders)
{
    const QStringList watched = GetWatchedFolders();
    for (const QString& folder : folders) {
        if (folder.isEmpty() || watched.contains(folder) || IsInCacheFolder(folder))
            continue;
        bool again = false;
        // The list of watched folders was taken before the loop, so a folder given twice is found
        // only by looking at the watchers themselves.
        for (const auto& watcher : m_watchers)
            again = again || watcher->GetFolder() == folder;
        if (again)
            continue;
        auto watcher = std::make_unique<CQVXOrgDirectoryWatcher>();
        // Changes come back to this cell as WM_QVX_CELLFOLDERCHANGED, handled in OnAppMessage.
        watcher->StartWatch(folder, false, this, WM_QVX_CELLFOLDERCHANGED);
        m_watchers.push_back(std::move(watcher));
    }
}

void CQVXOrgPageCellWnd::UnwatchFolder(const QString& folder)
{
    m_watchers.erase(std::remove_if(m_watchers.begin(), m_watchers.end(),
                                    [&folder](const auto& watcher) { return watcher->GetFolder() == folder; }),
                     m_watchers.end());
}

QStringList CQVXOrgPageCellWnd::GetWatchedFolders() const
{
    QStringList folders;
    for (const auto& watcher : m_watchers)
        folders.append(watcher->GetFolder());
    return folders;
}

// Call it after the photos have been removed: UsesFolder looks at the records still present, and a
// folder with one remaining photo keeps its watcher.
void CQVXOrgPageCellWnd::DropUnusedWatchers(const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (!UsesFolder(folder))
            UnwatchFolder(folder);
    }
}

// Brings one record in line with its file. An unchanged write time only marks the photo available;
// a changed file has the record rebuilt, unless a working copy exists, which leaves the record
// alone. The caller holds m_dataLock and gives an index within the records.
void CQVXOrgPageCellWnd::RefreshAt(int index)
{
    auto* item = dynamic_cast<CQVXOrgThumbnailData*>(m_dataManager->GetAt(index));
    if (!item)
        return;
    QDateTime time;
    if (ReadFileTime(item->m_path, time)) {
        if (CQVXOrganizerThumbnailWnd::IsSameFileTime(time, item->m_lastWriteTime)) {
            item->m_available = 1;
            return;
        }
        if (!item->m_workingCopy.isEmpty())
            return;
        std::unique_ptr<CQVXOrgThumbnailData> rebuilt =
            CQVXOrganizerThumbnailWnd::RebuildItem(item->m_path, item->m_rotation);
        if (!rebuilt)
            return;
        // The selection is carried over before RemoveAt, after which the old record may no longer
        // exist. The new one goes to the same index, so order and count stay the same and callers
        // can keep looping.
        rebuilt->m_selected = item->m_selected;
        m_dataManager->RemoveAt(index);
        m_dataManager->InsertAt(index, std::shared_ptr<CKD_ThumbnailData>(std::move(rebuilt)));
        return;
    }
    // The photo counts as gone only when its working copy is missing too.
    if (!FileExists(item->m_path) && !FileExists(item->m_workingCopy)) {
        item->m_lastWriteTime = QDateTime();
        item->m_available = 0;
    }
}

void CQVXOrgPageCellWnd::RefreshFolderPhotos(const QString& folder)
{
    {
        std::lock_guard lock(m_dataLock);
        const int count = m_dataManager ? m_dataManager->GetCount() : 0;
        for (int i = 0; i < count; ++i) {
            const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
            if (item && item->m_folder == folder)
                RefreshAt(i);
        }
    }
    viewport()->update();
}

void CQVXOrgPageCellWnd::RefreshPhotoFile(const QString& path)
{
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        // Stops at the first record with the path; further records of the same photo are not
        // refreshed.
        if (item && item->m_path == path) {
            RefreshAt(i);
            return;
        }
    }
}

QString CQVXOrgPageCellWnd::GetItemText(int index) const
{
    std::lock_guard lock(m_dataLock);
    const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    return item ? OrgTooltipText(*item) : QString();
}

void CQVXOrgPageCellWnd::DrawItemBackground(QPainter& painter, const RECT& rect, bool selected)
{
    if (!selected) {
        painter.fillRect(ToQRect(rect), Qt::white);
        return;
    }
    // The grey fill leaves a 2-pixel rim that the four edge bars then cover. For a cell of 50 by
    // 50 the fill runs from 2 to 48.
    RECT inner = rect;
    InflateRect(inner, -2, -2);
    painter.fillRect(ToQRect(inner), QColor(0xAA, 0xAA, 0xAA));
    // The selection frame: 2-pixel border around the filled square.
    const QColor edge(0x66, 0x66, 0x66);
    painter.fillRect(QRect(rect.left, rect.top, RectWidth(rect), 2), edge);
    painter.fillRect(QRect(rect.left, rect.bottom - 2, RectWidth(rect), 2), edge);
    painter.fillRect(QRect(rect.left, rect.top, 2, RectHeight(rect)), edge);
    painter.fillRect(QRect(rect.right - 2, rect.top, 2, RectHeight(rect)), edge);
}

void CQVXOrgPageCellWnd::DrawItem(QPainter& painter, int index, const POINT* position)
{
    RECT cell;
    RECT image;
    RECT text;
    // The rectangles and the cursor are worked out before the lock is taken; the record is read
    // and drawn under it.
    GetItemDrawRects(index, position, &cell, &image, &text);
    const POINT cursor = ToPOINT(viewport()->mapFromGlobal(QCursor::pos()));
    std::lock_guard lock(m_dataLock);
    auto* item = dynamic_cast<CQVXOrgThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    if (!item)
        return;
    painter.fillRect(ToQRect(cell), Qt::white);
    if (item->m_picture && GetDibWidth(item->m_picture.get()) > 0) {
        DrawItemBackground(painter, cell, item->m_selected);
        const RECT drawn = FittedPicture(item->m_picture.get(), image);
        painter.drawImage(ToQRect(drawn), PictureImage(item->m_picture.get()));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(drawn.left, drawn.top, RectWidth(drawn) - 1, RectHeight(drawn) - 1));
        if (item->m_available == 0)
            DrawCross(painter, drawn);
        if (m_viewSelection.contains(item->m_path)) {
            // The photo is selected in the organizer's view: a tick at its corner.
            const QRect mark(drawn.left, drawn.top, 13, 13);
            painter.fillRect(mark, QColor(0x33, 0x99, 0xFF));
            painter.setPen(QPen(Qt::white, 2));
            painter.drawLine(mark.left() + 3, mark.top() + 7, mark.left() + 5, mark.top() + 10);
            painter.drawLine(mark.left() + 5, mark.top() + 10, mark.left() + 10, mark.top() + 3);
        }
        // The remove button shows only while the cursor is over the picture itself and no menu is
        // open. It turns red when the cursor is on it, but not while the left button is down.
        if (PtInRect(drawn, cursor) && !m_menuOpen) {
            const RECT remove{drawn.right - kRemoveSide, drawn.top, drawn.right, drawn.top + kRemoveSide};
            const bool hot = PtInRect(remove, cursor) && !(QApplication::mouseButtons() & Qt::LeftButton);
            painter.setPen(Qt::NoPen);
            painter.setBrush(hot ? QColor(0xE0, 0x30, 0x30) : QColor(0x80, 0x80, 0x80));
            painter.drawEllipse(ToQRect(remove));
            painter.setPen(QPen(Qt::white, 1.5));
            painter.drawLine(remove.left + 3, remove.top + 3, remove.right - 4, remove.bottom - 4);
            painter.drawLine(remove.right - 4, remove.top + 3, remove.left + 3, remove.bottom - 4);
        }
    } else if (!item->m_picture && item->m_loadState != THUMBLOAD_PENDING) {
        // Neither loaded nor pending means there is no picture to wait for. The record becomes
        // unavailable only if both files are missing, while the cross is drawn in either case.
        if (!FileExists(item->m_path) && !FileExists(item->m_workingCopy))
            item->m_available = 0;
        DrawItemBackground(painter, cell, item->m_selected);
        RECT crossed = cell;
        InflateRect(crossed, -4, -4);
        DrawCross(painter, crossed);
    }
    if (item->m_notPlaced) {
        // Left out by the automatic layout: a hatched veil over the photo.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(QColor(0xFF, 0x99, 0x33, 0x80), Qt::BDiagPattern));
        painter.drawRect(QRect(cell.left, cell.top, RectWidth(cell) - 1, RectHeight(cell) - 1));
        painter.restore();
    }
}

void CQVXOrgPageCellWnd::DrawItems(QPainter& painter)
{
    const QRect client = viewport()->rect();
    painter.fillRect(client, Qt::white);
    if (!IsInitialized())
        return;
    const RECT above{0, 0, client.width(), client.height() - kCaption};
    // The preview needs both the hover state and the cursor on the button, and takes the place of
    // the photos. Caption, button and frames are drawn over either view.
    const bool preview = (m_state & STATE_HOVER) && HitTestPreviewButton();
    if (preview) {
        painter.fillRect(ToQRect(above), Qt::white);
        RECT area = above;
        InflateRect(area, -5, -5);
        DrawPagePreview(painter, area, m_pagePicture.get(), m_whiteBase);
    } else {
        // Read anew on each paint, so the ticks drawn by DrawItem follow the current selection in
        // the photo area. With no view there, no photo is ticked.
        m_viewSelection.clear();
        if (IOrgWindowBase* base = WindowBase()) {
            if (IOrgPhotoViews* views = base->GetPhotoArea().views)
                m_viewSelection = views->GetViewSelection();
        }
        const int count = GetItemCount();
        for (int i = 0; i < count; ++i) {
            RECT cell;
            GetItemRect(&cell, i);
            // Photos that do not fit completely into the client area are left out, not cut off.
            if (cell.left >= 0 && cell.top >= 0 && cell.right <= client.width() && cell.bottom <= client.height())
                DrawItem(painter, i, nullptr);
        }
        if (m_insertMark >= 0 && count > 0) {
            RECT cell;
            // The mark stands at the left edge of the photo it precedes. Behind the last photo
            // there is no such cell: with three photos, mark 3 uses the right edge of cell 2.
            GetItemRect(&cell, std::min(m_insertMark, count - 1));
            const int x = m_insertMark >= count ? cell.right : cell.left;
            painter.save();
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.fillRect(QRect(x, cell.top, 5, RectHeight(cell)), QBrush(Qt::white, Qt::Dense4Pattern));
            painter.restore();
        }
    }
    const QRect caption(0, client.height() - kCaption, client.width(), kCaption);
    painter.fillRect(caption, Qt::white);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    painter.setFont(font);
    painter.setPen(FromColorRef(m_captionColour));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, m_pageName);
    if (!IsAutoMode()) {
        // The preview button: a small page symbol.
        const QRect button(client.width() - 40, client.height() - 25, 24, 15);
        painter.setPen(QPen(QColor(0x66, 0x66, 0x66), 1));
        painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
        painter.drawRoundedRect(button.adjusted(0, 0, -1, -1), 2, 2);
        painter.drawRect(button.adjusted(8, 3, -9, -4));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFrameGrey, 1));
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    if (m_state & STATE_SELECTED) {
        painter.setPen(Qt::NoPen);
        const QColor orange = FromColorRef(0xFF9933);
        painter.fillRect(QRect(0, 0, client.width(), 3), orange);
        painter.fillRect(QRect(0, client.height() - 3, client.width(), 3), orange);
        painter.fillRect(QRect(0, 0, 3, client.height()), orange);
        painter.fillRect(QRect(client.width() - 3, 0, 3, client.height()), orange);
    }
    if (m_pageMoveMark == 0 || m_pageMoveMark == 1) {
        // Mark 0 is the left edge of the page and 1 the right. The bar is 4 pixels wide at an
        // outer end of the strip and 2 elsewhere; other values draw nothing.
        const bool wide = (m_pageMoveMark == 0 && m_firstInStrip) || (m_pageMoveMark == 1 && m_lastInStrip);
        const int width = wide ? 4 : 2;
        const int x = m_pageMoveMark == 0 ? 0 : client.width() - width;
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(x, 0, width, client.height()), QBrush(Qt::white, Qt::Dense4Pattern));
        painter.restore();
    }
}

void CQVXOrgPageCellWnd::leaveEvent(QEvent* event)
{
    CQVXOrgPageCellBase::leaveEvent(event);
    // The remove button and the page preview depend on the cursor's position at paint time, so
    // they would stay visible without this repaint.
    viewport()->update();
}

LRESULT CQVXOrgPageCellWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QVX_CELLFOLDERCHANGED) {
        const auto* folder = reinterpret_cast<const QString*>(lParam);
        // Only change codes 1 to 4 with a folder lead to a refresh. Other notices still count as
        // handled and do not reach the base.
        if (folder && wParam >= 1 && wParam <= 4)
            RefreshFolderPhotos(*folder);
        return 0;
    }
    if (message == WM_QVX_CELLKEYDOWN) {
        // The key arrives in lParam and its modifiers in wParam.
        OnKeyDown(int(lParam), Qt::KeyboardModifiers(int(wParam)));
        return 0;
    }
    // The base handles a loaded thumbnail first, so the repaint that follows comes after its work.
    const LRESULT result = CQVXOrgPageCellBase::OnAppMessage(message, wParam, lParam);
    if (message == WM_KD_THUMBLOADED)
        viewport()->update();
    return result;
}

void CQVXOrgPageCellWnd::TakeBookPagePicture(const CProject* book, int page)
{
    // BookPagePicture returns a copy, which the cell then owns. Null leaves the picture from
    // SetPage in place, so call this after SetPage, which would replace it.
    if (std::unique_ptr<CKD_DibBuffer> picture = BookPagePicture(book, page)) {
        m_pagePicture = std::move(picture);
        viewport()->update();
    }
}
