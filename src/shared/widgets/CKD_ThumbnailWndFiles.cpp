// Dragging the selected files out, deleting them and renaming an item's file
// in place: the thumbnail window's operations on the files themselves.

#include "shared/widgets/CKD_ThumbEdit.h"
#include "shared/widgets/CKD_ThumbnailWnd.h"

#include "shared/FileTree.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"

#include "platform/DragObjectRegistry.h"
#include "platform/Geometry.h"

#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>


namespace {

// The files of the list that are no longer on disk.
QStringList VanishedFiles(const QStringList& files)
{
    QStringList gone;
    for (const QString& file : files) {
        if (!QFileInfo::exists(file))
            gone.append(file);
    }
    return gone;
}

} // namespace

DROPEFFECT CKD_ThumbnailWnd::DoDragDrop(QMimeData* data, DROPEFFECT allowedEffects)
{
    auto* drag = new QDrag(viewport());
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(ToDropActions(allowedEffects));
    return FromDropActions(action);
}

bool CKD_ThumbnailWnd::DragCopyData(QMimeData* data, DROPEFFECT* effect)
{
    if (!data)
        return false;
    const DROPEFFECT result = DoDragDrop(data, DROPEFFECT_COPY);
    if (effect)
        *effect = result;
    viewport()->update();
    return result == DROPEFFECT_COPY;
}

bool CKD_ThumbnailWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    QStringList files;
    GetSelectedFiles(files);
    if (files.isEmpty())
        return false;
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls.append(QUrl::fromLocalFile(file));
    data->setUrls(urls);
    CDragObjectRegistry::MarkOrigin(data);

    DROPEFFECT result = DoDragDrop(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    bool listAgain = result == DROPEFFECT_MOVE;
    if (result == DROPEFFECT_NONE) {
        // A target that moved the files may still report nothing.
        listAgain = !VanishedFiles(files).isEmpty();
    }
    if (listAgain) {
        if (m_folder.isEmpty()) {
            // A list of chosen files has no folder to list again: only the
            // files that went leave it.
            RemoveFiles(VanishedFiles(files));
        } else {
            SetFolder(m_folder);
        }
        Redraw();
        result = DROPEFFECT_MOVE;
    }
    if (effect)
        *effect = result;
    return true;
}

void CKD_ThumbnailWnd::DeleteSelectedFiles()
{
    QStringList files;
    GetSelectedFiles(files);
    if (files.isEmpty())
        return;
    ShellDeleteFiles(files, true, true);
    // What could not be deleted keeps its item.
    RemoveFiles(VanishedFiles(files));
    Redraw();
}

void CKD_ThumbnailWnd::EditItemLabel(int index, const QString& text)
{
    if (!m_edit || index < 0 || index >= GetItemCount())
        return;
    RECT textRect;
    GetItemTextRect(&textRect, index);
    {
        std::lock_guard lock(m_dataLock);
        const CKD_ThumbnailData* item = m_dataManager->GetAt(index);
        if (!item)
            return;
        m_edit->m_itemPath = item->m_path;
        m_edit->setText(text.isEmpty() ? item->m_displayName : text);
    }
    m_edit->setGeometry(ToQRect(textRect));
    m_edit->show();
    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->selectAll();
    m_editing = true;
}

LRESULT CKD_ThumbnailWnd::OnLabelEditEnd(WPARAM accept)
{
    // Enter and the focus loss that follows both end the same edit.
    if (!m_editing || !m_edit)
        return 0;
    const QString text = m_edit->text();
    m_editing = false;
    m_edit->hide();
    if (accept)
        RenameItemFile(m_edit->m_itemPath, text);
    return 0;
}

bool CKD_ThumbnailWnd::RenameItemFile(const QString& path, const QString& newName)
{
    if (!m_dataManager)
        return false;
    // Typed text: a name in the item's folder, never a path somewhere else.
    const QString newPath = JoinEntryName(GetFolderFromPath(path), newName);
    if (newPath.isEmpty() || newName.contains(QChar(0)))
        return false;
    if (newPath == path)
        return true;
    // The file and its items change together or not at all.
    if (!RenameFilesShell({newPath}, {path}))
        return false;
    {
        std::lock_guard lock(m_dataLock);
        for (int i = 0; i < m_dataManager->GetCount(); ++i) {
            CKD_ThumbnailData* item = m_dataManager->GetAt(i);
            if (item && item->m_path == path) {
                item->m_path = newPath;
                item->m_displayName = newName;
            }
        }
    }
    Redraw();
    return true;
}
