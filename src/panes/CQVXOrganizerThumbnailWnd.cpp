#include "panes/CQVXOrganizerThumbnailWnd.h"

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "panes/IOrganizerPaneFrame.h"

#include "ui/CQVXFileThumbnailWnd.h"
#include "ui/CQVXMenu.h"
#include "ui/IThumbnailListHost.h"
#include "ui/UiServices.h"

#include "project/CProject.h"
#include "foundation/AppFolders.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/ThumbDragPayload.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/DibOperations.h"
#include "shared/GeometryUtils.h"
#include "platform/Geometry.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "platform/DirWatch.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr qint64 kHalfSecondMs = 500;

// The file's last-write time, read at once: a missing file is not waited for
// (a page of missing photos would freeze the window for half a second each).
bool ReadFileTime(const QString& path, QDateTime& time)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    time = info.lastModified();
    return true;
}

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString HostText(const TPaneRoles& roles, int number)
{
    const IThumbnailListHost* host = roles.lists;
    return host ? host->GetMessageText(number) : QString();
}

} // namespace

CQVXOrgDirectoryWatcher::~CQVXOrgDirectoryWatcher()
{
    // The reader thread must not reach this class's ReportChanges once it is gone.
    StopWatch();
}

// kinds is a bit mask in which bit n stands for change kind n. Each set bit in the known range is
// posted as a notice of its own, so a mask with two kinds leads to two calls of OnFolderChanged.
void CQVXOrgDirectoryWatcher::ReportChanges(int kinds)
{
    for (int kind = CDirWatch::KindSize; kind <= CDirWatch::KindAttributes; ++kind) {
        if (kinds & (1 << kind))
            PostChangeWithFolder(kind);
    }
}

CQVXOrganizerThumbnailWnd::CQVXOrganizerThumbnailWnd(TPaneRolesRef roles, QWidget* parent)
    : CQVXThumbnailWnd(true, parent), m_roles(std::move(roles))
{
}

CQVXOrganizerThumbnailWnd::~CQVXOrganizerThumbnailWnd()
{
    RemoveAllWatchers();
}

void CQVXOrganizerThumbnailWnd::SetOrganizerData(const CKD_ThumbnailDataManager* data)
{
    // No data leaves the present list and its watchers as they are.
    if (!data)
        return;
    // The old watchers go first, so notices about the previous page's folders cannot reach the new
    // items.
    RemoveAllWatchers();
    QStringList folders;
    LockData();
    if (!m_dataManager)
        CreateDataManager();
    m_dataManager->CopyFrom(data);
    for (int i = 0; i < m_dataManager->GetCount(); ++i) {
        const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
        // Many photos usually share a folder; it is noted once, so it gets one watcher. Watching
        // starts only after the lock is released.
        if (item && !item->m_folder.isEmpty() && !folders.contains(item->m_folder))
            folders.append(item->m_folder);
    }
    UnlockData();
    if (!folders.isEmpty())
        WatchFolders(folders);
    RecalcLayout();
    ScrollToItem(0);
}

void CQVXOrganizerThumbnailWnd::GetSelectedPaths(QStringList& out) const
{
    std::lock_guard lock(m_dataLock);
    if (!m_dataManager)
        return;
    for (int i = 0; i < m_dataManager->GetCount(); ++i) {
        const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
        // A photo with a working copy is passed on as that copy, not as the original. Paths are
        // appended to the caller's list, which is not cleared first.
        if (item && item->m_selected)
            out.append(item->m_workingCopy.isEmpty() ? item->m_path : item->m_workingCopy);
    }
}

bool CQVXOrganizerThumbnailWnd::IsMainBookStyle3() const
{
    const IOrganizerPaneFrame* frame = RolesOf(m_roles).organizer;
    const CProject* book = frame ? frame->GetCurrentProject() : nullptr;
    return book && book->saveStyle == QVXSAVESTYLE_LINKED;
}

bool CQVXOrganizerThumbnailWnd::IsSameFileTime(const QDateTime& a, const QDateTime& b)
{
    // Either order of the times will do: a difference of 499 ms is the same time, 500 ms is not.
    // Without two valid times, only two null times match.
    if (a.isValid() && b.isValid())
        return std::abs(a.msecsTo(b)) < kHalfSecondMs;
    return a.isNull() && b.isNull();
}

// Makes a fresh item from the file, with its picture loaded and turned. Null means that no item
// could be made at all; a picture that fails to load still gives an item, only without picture and
// with its load state untouched.
std::unique_ptr<CQVXOrgThumbnailData> CQVXOrganizerThumbnailWnd::RebuildItem(const QString& path, double angle)
{
    QString file = path;
    std::unique_ptr<CQVXOrgThumbnailData> item = CreateOrgThumbnailData(file);
    if (!item)
        return nullptr;
    item->m_rotation = angle;
    item->m_picture.reset();
    std::unique_ptr<CKD_DibBuffer> picture = LoadImageFileToDib(file, 1, 0, 0);
    if (picture) {
        // The turn uses whole degrees, cut towards zero: 90.7 turns by 90, and 0.9 does not turn
        // at all. m_rotation keeps the exact angle. If turning fails, the unturned picture is
        // used.
        const int degrees = int(angle);
        if (degrees != 0) {
            if (std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(degrees, picture.get()))
                picture = std::move(turned);
        }
        item->m_picture = std::move(picture);
        item->m_loadState = THUMBLOAD_DONE;
    }
    return item;
}

// Called with the data lock held. If the file cannot be read into a new item, the old one stays in
// its slot.
void CQVXOrganizerThumbnailWnd::RebuildAt(int index)
{
    const auto* old = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager->GetAt(index));
    if (!old)
        return;
    std::unique_ptr<CQVXOrgThumbnailData> rebuilt = RebuildItem(old->m_path, old->m_rotation);
    if (!rebuilt)
        return;
    // The rebuilt item knows only path and angle, so the working copy and the selection are
    // carried over. This must come before RemoveAt, which may free the old item.
    rebuilt->m_workingCopy = old->m_workingCopy;
    rebuilt->m_selected = old->m_selected;
    m_dataManager->RemoveAt(index);
    m_dataManager->InsertAt(index, std::shared_ptr<CKD_ThumbnailData>(std::move(rebuilt)));
}

void CQVXOrganizerThumbnailWnd::Refresh()
{
    if (!IsMainBookStyle3() || !m_dataManager)
        return;
    LockData();
    for (int i = 0; i < m_dataManager->GetCount(); ++i) {
        auto* item = dynamic_cast<CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
        if (!item)
            continue;
        QDateTime time;
        if (ReadFileTime(item->m_path, time)) {
            item->m_available = 1;
            // The slot holds another object after a rebuild, so item must not be used past this
            // call. The index stays right because the new item goes into the same place and the
            // count does not change.
            if (!IsSameFileTime(time, item->m_lastWriteTime))
                RebuildAt(i);
        } else if (!FileExists(item->m_path)) {
            // The epoch stands for a lost file. It differs from any ordinary file time, so when
            // the photo comes back the times no longer match and it is rebuilt.
            item->m_lastWriteTime = QDateTime::fromMSecsSinceEpoch(0);
            item->m_available = 0;
        }
    }
    UnlockData();
    StoreIntoBook();
    viewport()->update();
}

void CQVXOrganizerThumbnailWnd::OnFolderChanged(int kind, const QString& folder)
{
    // Kinds outside the watch's range are ignored. While the organizer window is open nothing is
    // done here either, neither to the items nor to the book.
    if (kind < CDirWatch::KindSize || kind > CDirWatch::KindAttributes)
        return;
    const IOrganizerPaneFrame* frame = RolesOf(m_roles).organizer;
    if (!frame || frame->IsOrganizerWindowOpen() || !m_dataManager)
        return;
    if (GetItemCount() > 0) {
        LockData();
        for (int i = 0; i < m_dataManager->GetCount(); ++i) {
            auto* item = dynamic_cast<CQVXOrgThumbnailData*>(m_dataManager->GetAt(i));
            // The folders are compared as plain strings, so the notice must spell the folder just
            // as the item does.
            if (!item || item->m_folder != folder)
                continue;
            QDateTime time;
            if (ReadFileTime(item->m_path, time)) {
                // A photo with a working copy is not rebuilt when its original changes; it only
                // counts as available again. Refresh has no such exception.
                if (IsSameFileTime(time, item->m_lastWriteTime) || !item->m_workingCopy.isEmpty())
                    item->m_available = 1;
                else
                    RebuildAt(i);
            } else if (!FileExists(item->m_path) && !FileExists(item->m_workingCopy)) {
                // Here a photo is lost only if the original and the working copy are both gone. If
                // just the original is missing, the item stays as it was.
                item->m_lastWriteTime = QDateTime::fromMSecsSinceEpoch(0);
                item->m_available = 0;
            }
        }
        UnlockData();
    }
    StoreIntoBook();
    viewport()->update();
}

// Sent rather than posted: the pane has handled the command by the time this returns. That is why
// both callers give up the data lock first.
void CQVXOrganizerThumbnailWnd::StoreIntoBook()
{
    if (QWidget* pane = parentWidget())
        SendAppMessage(pane, WM_COMMAND, WPARAM(ID_QVX_ORGPANE_STORE_PAGE), 0);
}

void CQVXOrganizerThumbnailWnd::GetWatchedFolders(QStringList& out) const
{
    for (const auto& watcher : m_watchers) {
        if (!watcher->GetFolder().isEmpty())
            out.append(watcher->GetFolder());
    }
}

void CQVXOrganizerThumbnailWnd::WatchFolders(const QStringList& folders)
{
    QStringList watched;
    GetWatchedFolders(watched);
    for (const QString& folder : folders) {
        // watched grows with each watcher started, so a folder named twice in the list is watched
        // once. Folders inside the cache folder are left out.
        if (folder.isEmpty() || watched.contains(folder) || IsInCacheFolder(folder))
            continue;
        auto watcher = std::make_unique<CQVXOrgDirectoryWatcher>();
        // The false leaves subfolders unwatched: the items match on their own folder only.
        watcher->StartWatch(folder, false, this, WM_QVX_ORGFOLDERCHANGED);
        m_watchers.push_back(std::move(watcher));
        watched.append(folder);
    }
}

void CQVXOrganizerThumbnailWnd::RemoveAllWatchers()
{
    // A stopped watch drops its notices still on their way.
    m_watchers.clear();
}

// The size is cut to whole KB: 1535 bytes show as 1 KB and anything below 1024 as 0 KB. All four
// texts go into a single arg call, so a "%2" within a file name is not taken for a placeholder.
QString CQVXOrganizerThumbnailWnd::GetItemText(int index) const
{
    std::lock_guard lock(m_dataLock);
    const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    if (!item)
        return QString();
    // Qt tooltips have no mnemonics: the name stands as it is.
    return QStringLiteral("%1\r\n%2\r\n%3\r\n%4")
        .arg(item->m_displayName,
             QString::asprintf("(W,H) %d, %d", item->GetPixelWidth(), item->GetPixelHeight()),
             CQVXFileThumbnailWnd::FormatDateLine(item->m_shootingDate, true),
             QString::asprintf("%lld KB", static_cast<long long>(item->m_fileSize / 1024)));
}

void CQVXOrganizerThumbnailWnd::DrawItem(QPainter& painter, int index, const POINT* position)
{
    bool missing = false;
    bool pictureUsable = false;
    RECT drawn{};
    {
        // The mark is worked out under the lock but painted after it, on top of what the base
        // class draws.
        std::lock_guard lock(m_dataLock);
        auto* item = dynamic_cast<CQVXOrgThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
        if (!item)
            return;
        // Every photo of the page is drawn, whatever the shown flag says.
        item->m_shown = 1;
        RECT cell;
        RECT image;
        RECT text;
        GetItemDrawRects(index, position, &cell, &image, &text);
        if (item->m_picture && GetDibWidth(item->m_picture.get()) > 0) {
            const RECT content{0, 0, GetDibWidth(item->m_picture.get()), GetDibHeight(item->m_picture.get())};
            FitRectKeepingAspect(&drawn, &image, &content, nullptr);
            pictureUsable = true;
            // The picture is still in memory though its file is gone: it is drawn as usual, and
            // the cross covers just the fitted picture.
            missing = item->m_available == 0;
        } else if (!item->m_picture && item->m_loadState != THUMBLOAD_PENDING) {
            // No picture and no load pending: the whole image area, grown by two pixels on each
            // side, gets the cross. An item still waiting for its picture gets none.
            if (!FileExists(item->m_path) && !FileExists(item->m_workingCopy))
                item->m_available = 0;
            drawn = image;
            InflateRect(drawn, 2, 2);
            missing = true;
        }
    }
    CQVXThumbnailWnd::DrawItem(painter, index, position);
    if (!missing)
        return;
    (void)pictureUsable;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    // Qt's one-pixel outline reaches one pixel past the given size, so the width is cut by 1: a
    // rectangle 100 wide covers exactly 100 pixels. The diagonals end on the same last pixels.
    painter.drawRect(QRect(drawn.left, drawn.top, drawn.right - drawn.left - 1, drawn.bottom - drawn.top - 1));
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.drawLine(drawn.left, drawn.top, drawn.right - 1, drawn.bottom - 1);
    painter.drawLine(drawn.right - 1, drawn.top, drawn.left, drawn.bottom - 1);
    painter.restore();
}

// Unlike the lists that drag one item at a time, all selected photos travel together in one
// payload.
QStringList CQVXOrganizerThumbnailWnd::MakeDragPayload() const
{
    QStringList paths;
    GetSelectedPaths(paths);
    return paths.isEmpty() ? QStringList() : MakeThumbDragPayload(THUMBDND_ORG, paths);
}

bool CQVXOrganizerThumbnailWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    QMimeData* data = CreateThumbDragData(MakeDragPayload());
    if (!data)
        return false;
    const DROPEFFECT result = DoDragDrop(data, DROPEFFECT_COPY);
    // Written only if a drag really ran, so the caller's value stands when there was nothing to
    // drag.
    if (effect)
        *effect = result;
    return result == DROPEFFECT_COPY;
}

LRESULT CQVXOrganizerThumbnailWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QVX_ORGFOLDERCHANGED) {
        // The message carries the change kind in wParam and a pointer to the folder name in
        // lParam. The name is only read here, never freed, and must stay valid until this returns.
        const auto* folder = reinterpret_cast<const QString*>(lParam);
        if (folder)
            OnFolderChanged(int(wParam), *folder);
        return 0;
    }
    return CQVXThumbnailWnd::OnAppMessage(message, wParam, lParam);
}

bool CQVXOrganizerThumbnailWnd::KeepsKey(int key, Qt::KeyboardModifiers modifiers) const
{
    return key == Qt::Key_Delete || CQVXThumbnailWnd::KeepsKey(key, modifiers);
}

void CQVXOrganizerThumbnailWnd::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        // Without a focused item the space key does nothing, yet it still counts as handled.
        if (m_focusIndex >= 0)
            ToggleItemSelection(m_focusIndex, true);
        event->accept();
        return;
    case Qt::Key_Delete:
        if (QWidget* pane = parentWidget())
            SendAppMessage(pane, WM_COMMAND, WPARAM(ID_QVX_ORGPANE_REMOVE), 0);
        event->accept();
        return;
    default:
        CQVXThumbnailWnd::keyPressEvent(event);
    }
}

void CQVXOrganizerThumbnailWnd::contextMenuEvent(QContextMenuEvent* event)
{
    if (GetSelectedCount() == 0 || QApplication::activePopupWidget()) {
        event->ignore();
        return;
    }
    QWidget* pane = parentWidget();
    auto post = [pane](UINT command) {
        if (pane)
            PostAppMessage(pane, WM_COMMAND, WPARAM(command), 0);
    };
    auto* menu = new CQVXMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->Initialize(pane);
    const bool style3 = IsMainBookStyle3();
    QAction* remove = menu->addAction(HostText(RolesOf(m_roles), kMsgOrgPaneRemovePage));
    connect(remove, &QAction::triggered, this, [post] { post(ID_QVX_ORGPANE_REMOVE); });
    menu->addSeparator();
    auto* openWith = new CQVXMenu(menu);
    openWith->Initialize(pane);
    openWith->setTitle(HostText(RolesOf(m_roles), kMsgOrgPaneOpenWith));
    const IUiServices* services = RolesOf(m_roles).ui;
    const QStringList programs = services ? services->GetOpenWithPrograms().mid(0, 5) : QStringList();
    for (int i = 0; i < programs.size(); ++i) {
        QAction* action = openWith->AddOwnerDrawnItem(i);
        action->setEnabled(style3);
        connect(action, &QAction::triggered, this, [post, i] { post(ID_QVX_ORGPANE_OPENWITH_LIST_FIRST + UINT(i)); });
    }
    openWith->addSeparator();
    QAction* choose = openWith->AddOwnerDrawnItem(int(programs.size()) + 1);
    choose->setEnabled(style3);
    connect(choose, &QAction::triggered, this, [post] { post(ID_QVX_ORGPANE_CHOOSE_PROGRAM); });
    menu->addMenu(openWith);
    event->accept();
    menu->popup(event->globalPos());
}
