#pragma once
// The box pane's list: one cell per layout, drawn from the layout's box
// locations over the outline of the active page at one scale for every page
// of the book, a drag source for one layout at a time, and a drop target for
// layout files from the file manager.
//
// Items point at layouts they do not own: the pane's layout array, which the
// pane empties this list before it refills (so no item ever points into a
// refilled array). A drag carries a clone of the layout, owned by the drag
// and registered under a drag token for its time, so a reload while the
// mouse is down frees nothing the drop reads.
//
// An empty list with the hint flag draws the hint (message kMsgBoxHint) and a click
// on it posts WM_QVX_THUMBACTIVATE (4, 0) to the parent. The Delete key sends
// the parent WM_COMMAND ID_QVX_EDIT_DELETE. No loader thread ever runs: items have no
// pictures.
#include "foundation/CQVXThumbnailData.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/ProgramCommands.h"

#include <functional>
#include <utility>
#include <vector>

class CQVXLayoutBox;
class QMimeData;
struct CPageWhiteBase;

constexpr int THUMBACTIVATE_HINT = 4;

class CQVXBoxThumbnailData : public CQVXThumbnailData {
public:
    void Clear() override;
    void CopyFrom(const CKD_ThumbnailData* other) override;
    std::unique_ptr<CKD_ThumbnailData> Clone() const override;

    const CQVXLayoutBox* m_layout = nullptr; // not owned
};

class CQVXBoxThumbnailWnd : public CQVXThumbnailWnd {
public:

    explicit CQVXBoxThumbnailWnd(QWidget* parent = nullptr);

    // Initialize with no notification message; made ready for drops.
    void InitializeList();
    // Empties the list, keeps the hint flag and lists the layouts in order;
    // the number listed. The caller sets the white base first.
    int SetBoxes(const std::vector<const CQVXLayoutBox*>& layouts, bool showHint);
    void SetWhiteBase(const CPageWhiteBase* whiteBase) { m_whiteBase = whiteBase; }
    const CPageWhiteBase* GetWhiteBase() const { return m_whiteBase; }
    bool GetHint() const { return m_hint; }
    // The layout of the item; null outside the list.
    const CQVXLayoutBox* GetLayoutAt(int index) const;
    // The layouts of the selected items, in list order.
    std::vector<const CQVXLayoutBox*> GetSelectedLayouts() const;
    // 220 x 60 pixels centred in the client area.
    RECT GetEmptyHintRect() const;

    void StartLoading() override {}
    void DrawItems(QPainter& painter) override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    void GetItemImageRect(RECT* out, int index) const override;
    void GetItemTextRect(RECT* out, int index) const override;
    QString GetItemText(int index) const override;
    // One selected layout only: its clone travels under a drag token.
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    bool OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point) override;
    DROPEFFECT OnDragEnterFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                             DROPEFFECT allowedEffects, POINT point) override;
    // Watches the folder and its subfolders; the list lists no files.
    void WatchBoxFolder(const QString& folder);
    // Where dropped layout files go: the pane's current folder.
    QString m_targetFolder;

    // The folder watcher's notice goes on to the parent pane (posted), which
    // decides what to reload; the list itself never lists files.
    void SyncWithFolder() override;

    // When set, takes the place of the user's drag with the drag's data (the
    // drag token is live while it runs); the drag then ends without a drop.
    std::function<void(const QMimeData&)> m_duringDrag;

    // On an item: add to favourites and delete, sent to the parent pane as
    // commands; elsewhere the pane's own menu.
    static void PopupItemMenu(QWidget* list, QPoint globalAt, const std::vector<std::pair<UINT, int>>& items);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Delete is the pane's delete command.
    bool KeepsKey(int key, Qt::KeyboardModifiers modifiers) const override;
    void mousePressEvent(QMouseEvent* event) override;
    DROPEFFECT DoDragDrop(QMimeData* data, DROPEFFECT allowedEffects) override;

private:
    const CPageWhiteBase* m_whiteBase = nullptr; // not owned
    bool m_hint = false;
};
