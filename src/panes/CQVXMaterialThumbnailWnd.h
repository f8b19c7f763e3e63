#pragma once
// The lists of the material panes (mounts, sloppy borders, masks,
// illustrations): image thumbnails of the pane's folder that the user drags
// one at a time onto a page, with the material's payload kind. The Delete key
// sends the parent pane WM_COMMAND ID_QVX_EDIT_DELETE; a right click on the visible part of
// a cell opens the item menu (the list's delete command), anywhere else the
// pane's own menu. Folder-watch notices go on to the pane (posted), which
// lists again. The illustration list copies JPEG and PNG files dropped from
// the file manager into the pane's shown folder.
#include "ui/CQVXThumbnailWnd.h"
#include "ui/ProgramCommands.h"

#include <functional>

class QMimeData;

struct TMaterialListRecord {
    int dragKind = 0;          // EThumbDragKind of the payload
    UINT deleteCommand = 0;    // the item menu's delete command
    int deleteText = 0;        // its message
    bool frameImagePayload = false; // a sloppy border drags its frame image
    bool acceptsDrops = false;
    bool markUsed = true;
};

class CQVXMaterialThumbnailWnd : public CQVXThumbnailWnd {
public:

    explicit CQVXMaterialThumbnailWnd(const TMaterialListRecord& record, QWidget* parent = nullptr);
    const TMaterialListRecord& GetRecord() const { return m_record; }

    // The frame image of a sloppy-border file: "<title>.jpg" when it exists,
    // else "<title>.jpeg".
    static QString FrameImageOf(const QString& borderPath);
    // JPEG and PNG files (by content kind; no folders, no "._" files) copied
    // into the folder, made when missing, never over an existing file. The
    // number copied; nothing without a folder.
    static int CopyDroppedIllustrations(const QStringList& files, const QString& folder);
    // The first item whose cell, cut to the client area, holds the point
    // (client coordinates); -1 for none.
    int VisibleItemAt(QPoint point) const;
    // The payload strings of a drag of the selection; empty unless exactly
    // one item is selected.
    QStringList DragPayload() const;

    QString GetItemText(int index) const override;
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    void SyncWithFolder() override;
    bool OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point) override;
    DROPEFFECT OnDragEnterFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                             DROPEFFECT allowedEffects, POINT point) override;
    // Watches the folder and all its subfolders (the sloppy-border pane).
    void WatchTree(const QString& folder);

    // Where dropped illustrations go: the pane's current folder (empty until
    // its categories are loaded).
    QString m_targetFolder;
    // When set, takes the place of the user's drag with the drag's data.
    std::function<void(const QMimeData&)> m_duringDrag;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Delete is the pane's delete command.
    bool KeepsKey(int key, Qt::KeyboardModifiers modifiers) const override;
    DROPEFFECT DoDragDrop(QMimeData* data, DROPEFFECT allowedEffects) override;

private:
    TMaterialListRecord m_record;
};
