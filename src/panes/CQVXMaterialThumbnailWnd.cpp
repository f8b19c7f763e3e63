/*
 * Lists a material folder's image files and turns a single selected one into a drag payload, with
 * the list's record deciding the payload kind, the menu command and whether drops are taken.
 * DragSelectedFiles builds the payload and runs it through DoDragDrop; dropped files go through
 * OnDropExFiles into m_targetFolder, which the pane has to set beforehand. The list neither
 * deletes nor reloads by itself: keys, menu commands and folder notices go to the parent pane.
 */
#include "panes/CQVXMaterialThumbnailWnd.h"

#include "panes/CQVXBoxThumbnailWnd.h"

#include "foundation/FileKinds.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/StringFunctions.h"
#include "foundation/ThumbDragPayload.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "shared/PathUtilities.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>

CQVXMaterialThumbnailWnd::CQVXMaterialThumbnailWnd(const TMaterialListRecord& record, QWidget* parent)
    : CQVXThumbnailWnd(record.markUsed, parent), m_record(record)
{
}

// For "a/edge.png" this looks for "a/edge.jpg". The ".jpeg" name is returned without a check, so
// the result may name a file that does not exist.
QString CQVXMaterialThumbnailWnd::FrameImageOf(const QString& borderPath)
{
    const QString stem = RemoveFileExtension(borderPath);
    const QString jpg = stem + QStringLiteral(".jpg");
    // The page view applies the same rule, so the drop finds the image.
    return QFileInfo::exists(jpg) ? jpg : stem + QStringLiteral(".jpeg");
}

int CQVXMaterialThumbnailWnd::CopyDroppedIllustrations(const QStringList& files, const QString& folder)
{
    // The folder is made before any file is looked at, so it may exist afterwards even if the
    // count is 0.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return 0;
    int copied = 0;
    for (const QString& path : files) {
        const QFileInfo info(path);
        if (!info.isFile() || !IsNotDotUnderscoreFile(path))
            continue;
        const UINT kind = GetFileKind(path);
        if (kind != FILEKIND_JPEG && kind != FILEKIND_PNG)
            continue;
        const QString target = QDir(folder).filePath(info.fileName());
        // The file already there wins and the dropped one is not counted. Of two dropped files
        // with the same name from different folders, only the first is copied.
        if (QFileInfo::exists(target))
            continue;
        if (QFile::copy(path, target))
            ++copied;
    }
    return copied;
}

int CQVXMaterialThumbnailWnd::VisibleItemAt(QPoint point) const
{
    const QRect client = viewport()->rect();
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        RECT cell;
        GetItemRect(&cell, i);
        // QRect built from two points includes its second point, while a RECT leaves out right and
        // bottom. A cell from 0 to 100 must therefore end at 99, or neighbouring cells would both
        // claim the shared edge.
        const QRect visible = QRect(QPoint(int(cell.left), int(cell.top)), QPoint(int(cell.right) - 1, int(cell.bottom) - 1))
                                  .intersected(client);
        if (visible.contains(point))
            return i;
    }
    return -1;
}

QString CQVXMaterialThumbnailWnd::GetItemText(int index) const
{
    // Names show as they are: the tooltip takes no mnemonics.
    const QString name = GetItemDisplayName(index);
    return name.isEmpty() ? QString() : RemoveFileExtension(name);
}

QStringList CQVXMaterialThumbnailWnd::DragPayload() const
{
    QStringList selected;
    GetSelectedFiles(selected);
    if (selected.size() != 1)
        return {};
    // For a sloppy border the selected file is only the key; the payload names the frame image
    // beside it.
    const QString path = m_record.frameImagePayload ? FrameImageOf(selected.front()) : selected.front();
    return MakeThumbDragPayload(m_record.dragKind, {path});
}

bool CQVXMaterialThumbnailWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    const QStringList payload = DragPayload();
    if (payload.isEmpty())
        return false;
    QMimeData* data = CreateThumbDragData(payload);
    if (!data)
        return false;
    const DROPEFFECT result = DoDragDrop(data, DROPEFFECT_COPY);
    if (effect)
        *effect = result;
    return result == DROPEFFECT_COPY;
}

// Takes over the data. With m_duringDrag set, the data is freed as soon as the callback returns,
// so the callback must not keep the reference; the NONE result then makes DragSelectedFiles return
// false.
DROPEFFECT CQVXMaterialThumbnailWnd::DoDragDrop(QMimeData* data, DROPEFFECT allowedEffects)
{
    if (m_duringDrag) {
        const std::unique_ptr<QMimeData> owned(data);
        m_duringDrag(*owned);
        return DROPEFFECT_NONE;
    }
    return CQVXThumbnailWnd::DoDragDrop(data, allowedEffects);
}

void CQVXMaterialThumbnailWnd::SyncWithFolder()
{
    // Posted, so the watch's notice is finished with before the pane lists again. A list without a
    // parent drops the notice.
    if (QWidget* parent = parentWidget())
        PostAppMessage(parent, WM_KD_FOLDERCHANGED);
}

DROPEFFECT CQVXMaterialThumbnailWnd::OnDragEnterFiles(QWidget*, QStringList* files, DWORD, POINT)
{
    // Judges only that files are present; their kinds are checked file by file at the drop.
    return m_record.acceptsDrops && files && !files->isEmpty() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CQVXMaterialThumbnailWnd::OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point)
{
    return OnDragEnterFiles(window, files, keyState, point);
}

bool CQVXMaterialThumbnailWnd::OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point)
{
    return OnDropExFiles(window, files, effect, DROPEFFECT_COPY, point) != DROPEFFECT_NONE;
}

DROPEFFECT CQVXMaterialThumbnailWnd::OnDropExFiles(QWidget*, QStringList* files, DROPEFFECT, DROPEFFECT, POINT)
{
    // COPY below says that the drop was taken, not that a file was copied: the count is not passed
    // on.
    if (!m_record.acceptsDrops || !files || files->isEmpty() || !parentWidget())
        return DROPEFFECT_NONE;
    // The pane's folder watch reports the new files; the list is not refilled here.
    CopyDroppedIllustrations(*files, m_targetFolder);
    return DROPEFFECT_COPY;
}

void CQVXMaterialThumbnailWnd::WatchTree(const QString& folder)
{
    // The old watch ends before the new folder is set. m_folder changes even if the folder does
    // not exist or watching is off; then no watch runs.
    m_watcher.StopWatch();
    m_folder = folder;
    if (m_folderWatchEnabled && QFileInfo(folder).isDir())
        m_watcher.StartWatch(folder, true, this, WM_KD_FOLDERCHANGED);
}

void CQVXMaterialThumbnailWnd::contextMenuEvent(QContextMenuEvent* event)
{
    if (VisibleItemAt(event->pos()) < 0) {
        // An ignored event travels up to the pane, which shows its own menu.
        event->ignore();
        return;
    }
    event->accept();
    CQVXBoxThumbnailWnd::PopupItemMenu(this, event->globalPos(), {{m_record.deleteCommand, m_record.deleteText}});
}

bool CQVXMaterialThumbnailWnd::KeepsKey(int key, Qt::KeyboardModifiers modifiers) const
{
    return key == Qt::Key_Delete || CQVXThumbnailWnd::KeepsKey(key, modifiers);
}

void CQVXMaterialThumbnailWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        // The pane handles this before the call returns and may change the list meanwhile, so only
        // the event is touched afterwards.
        if (QWidget* parent = parentWidget())
            SendAppMessage(parent, WM_COMMAND, ID_QVX_EDIT_DELETE);
        event->accept();
        return;
    }
    CQVXThumbnailWnd::keyPressEvent(event);
}
