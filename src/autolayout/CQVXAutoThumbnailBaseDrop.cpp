// Dragging the chosen photos out of the pool grid, and the drops by which the
// user reorders the pool.
#include "autolayout/CQVXAutoThumbnailBase.h"

#include "autolayout/AutoPoolGridRules.h"
#include "autolayout/CAutoPoolDropTarget.h"
#include "autolayout/AutoPoolMessages.h"
#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/IAutoPoolGridHost.h"

#include "ui/CQVXThumbnailWnd.h"

#include "foundation/ThumbDragPayload.h"
#include "platform/DragObjectRegistry.h"

#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// The photos a pool drag carries; false for anything else.
bool DecodePoolDrag(const QStringList* files, std::vector<std::pair<int, QString>>& photos)
{
    // Both outputs are filled by the first test, and the index and path pairs are read only when
    // the kind is that of a pool drag.
    int kind = THUMBDND_NONE;
    QStringList items;
    return DecodeThumbDragPayload(files, &kind, items) && kind == THUMBDND_AUTO
           && ParseAutoDragStrings(items, photos);
}

} // namespace

CAutoPoolDropTarget::CAutoPoolDropTarget()
{
    SetFormat(QString::fromLatin1(kThumbDragMimeType));
}

// Sorts a drag into one of two kinds. Strings of this program's own pool drag are taken as they
// stand; anything else without the pool's format is read as a list of local files and marked as a
// shell drop. The drag handlers then ask IsShellDrop which kind they were given.
int CAutoPoolDropTarget::GetDroppedFiles(const QMimeData* data, QStringList& files) const
{
    // Cleared at each reading, since the flag outlives the call: a file drag before this one must
    // not make a pool drag look like a shell drop.
    m_shell = false;
    if (CQVXAutoThumbnailBase::ReadPoolDragData(data, files) || !data || data->hasFormat(GetFormat()))
        return int(files.size());
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    // Web addresses were skipped above, so a drag with nothing but those ends with no files and is
    // no shell drop.
    m_shell = !files.isEmpty();
    return int(files.size());
}

bool CQVXAutoThumbnailBase::ReadPoolDragData(const QMimeData* data, QStringList& strings)
{
    // The same format coming from another running copy is refused, because the indexes in it count
    // that copy's list and not this one.
    if (!data || !CDragObjectRegistry::IsFromThisProcess(data))
        return false;
    return ReadThumbDragData(data, strings);
}

void CQVXAutoThumbnailBase::RegisterPoolDropTarget()
{
    // The target is made and connected once; a later call only registers the viewport again, so
    // the handlers are not connected twice.
    if (!m_poolDropTarget) {
        m_poolDropTarget = std::make_unique<CAutoPoolDropTarget>();
        ConnectDropTarget(*m_poolDropTarget);
    }
    m_poolDropTarget->Register(viewport());
}

bool CQVXAutoThumbnailBase::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    QStringList paths;
    std::vector<int> indexes;
    // The two lists run side by side: entry i of both belongs to the same photo. Each photo
    // travels as index and path together, so that IsDropPayloadShown can tell at the drop whether
    // the list has changed meanwhile.
    GetSelectedFilesAndIndexes(paths, indexes);
    if (paths.isEmpty())
        return false;
    std::vector<std::pair<int, QString>> photos;
    for (qsizetype i = 0; i < paths.size(); ++i)
        photos.emplace_back(indexes[size_t(i)], paths.at(i));
    return DragCopyData(CreateThumbDragData(MakeThumbDragPayload(THUMBDND_AUTO, MakeAutoDragStrings(photos))), effect);
}

bool CQVXAutoThumbnailBase::IsShellDrop() const { return m_poolDropTarget && m_poolDropTarget->IsShellDrop(); }

DROPEFFECT CQVXAutoThumbnailBase::OnDragEnterFiles(QWidget*, QStringList* files, DWORD, POINT)
{
    if (IsShellDrop())
        return parentWidget() && files && !files->isEmpty() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    int kind = THUMBDND_NONE;
    QStringList items;
    // Only the kind is tested on entry; the pairs themselves are decoded with each move in
    // OnDragOverFiles.
    return DecodeThumbDragPayload(files, &kind, items) && kind == THUMBDND_AUTO ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CQVXAutoThumbnailBase::OnDragOverFiles(QWidget*, QStringList* files, DWORD, POINT point)
{
    if (IsShellDrop())
        return parentWidget() && files && !files->isEmpty() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    std::vector<std::pair<int, QString>> photos;
    if (!DecodePoolDrag(files, photos))
        return DROPEFFECT_NONE;
    m_dragOver = true;
    m_lastMouse = point;
    const int height = ClientRect().height();
    // With a height of 400, y from 0 to 9 and from 390 on counts as the edge.
    const bool atEdge = point.y < 10 || point.y >= height - 10;
    bool scrolled = false;
    if (atEdge && !m_edgeTimer->isActive()) {
        // One row now, then one per timer tick while the cursor stays there.
        m_edgeMargin = 10;
        // Reached only when the timer is idle, so further mouse moves inside the edge zone add no
        // rows of their own.
        scrolled = AutoScrollAtEdge(point, 10);
        m_edgeTimer->start();
    } else if (!atEdge) {
        m_edgeTimer->stop();
    }
    const int marker = FindDropIndex(point);
    // After a scroll the marker may keep its number and still belong elsewhere on the screen, so
    // that case repaints too.
    if (marker != m_insertMarker || scrolled) {
        m_insertMarker = marker;
        viewport()->update();
    }
    return DROPEFFECT_COPY;
}

void CQVXAutoThumbnailBase::OnDragLeaveFiles(QWidget*)
{
    m_dragOver = false;
    m_edgeTimer->stop();
    m_insertMarker = -1;
    viewport()->update();
}

bool CQVXAutoThumbnailBase::OnDropFiles(QWidget*, QStringList*, DROPEFFECT, POINT)
{
    // Nothing is moved here; OnDropExFiles carries out the drop.
    return true;
}

bool CQVXAutoThumbnailBase::IsDropPayloadShown(const std::vector<std::pair<int, QString>>& photos) const
{
    // The lock is held over the whole pass, so all pairs are checked against one state of the
    // list.
    std::lock_guard lock(m_dataLock);
    for (const auto& [index, path] : photos) {
        const auto* item = dynamic_cast<const CQVXAutoThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index)
                                                                                     : nullptr);
        // One pair that fails refuses the whole drop: no such item, a photo hidden by the search,
        // or another path at that index.
        if (!item || item->m_searchMatch == 0 || item->m_path != path)
            return false;
    }
    return true;
}

DROPEFFECT CQVXAutoThumbnailBase::OnDropExFiles(QWidget*, QStringList* files, DROPEFFECT defaultEffect,
                                                DROPEFFECT allowedEffects, POINT point)
{
    // The traces of the drag go first, so that each return below leaves neither a marker nor a
    // running scroll timer.
    m_dragOver = false;
    m_edgeTimer->stop();
    m_insertMarker = -1;
    viewport()->update();
    if (IsShellDrop()) {
        // The view dialog reads folders and asks about subfolders: after the
        // drop has ended, not inside it.
        if (!files || files->isEmpty() || !parentWidget())
            return DROPEFFECT_NONE;
        PostAppMessageRecord(parentWidget(), WM_QVX_AUTOSHELLDROP, 0, *files);
        return DROPEFFECT_COPY;
    }
    std::vector<std::pair<int, QString>> photos;
    if (defaultEffect != DROPEFFECT_COPY || !(allowedEffects & DROPEFFECT_COPY) || !DecodePoolDrag(files, photos))
        return DROPEFFECT_NONE;
    IAutoPoolGridHost* host = GetHost();
    // Stale or foreign pairs move nothing: each must name a shown photo.
    if (!host || host->IsPoolBusy() || !IsDropPayloadShown(photos))
        return DROPEFFECT_NONE;
    if (m_focusIndex < 0)
        return DROPEFFECT_COPY;
    std::vector<int> dragged;
    for (const auto& photo : photos)
        dragged.push_back(photo.first);
    TAutoPoolMove move;
    if (!PlanAutoPoolMove(FindDropIndex(point), host->GetShownPoolIndexes(), dragged, &move))
        return DROPEFFECT_NONE;
    // Loading pauses while the items change places and resumes once the parent has been told. A
    // loader that was not running is not started.
    const bool loading = IsLoaderRunning();
    if (loading)
        StopLoading();
    host->MovePoolItems(move.insertAt, move.poolIndexes);
    if (parentWidget())
        SendAppMessage(parentWidget(), WM_QVX_THUMBACTIVATE, AUTOACTIVATE_MOVED, LPARAM(m_focusIndex));
    if (loading)
        StartLoading();
    return DROPEFFECT_COPY;
}
