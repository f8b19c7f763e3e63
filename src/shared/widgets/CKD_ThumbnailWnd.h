#pragma once
// A grid of file thumbnails, each cell a picture and a name, whose pictures
// come from a loader thread of the window's own. It is the base of every
// thumbnail list of the program (the panes' lists, the organizer's and the
// automatic layout's views, the file-choosing windows), which replace item
// creation, drawing, loading and drop handling through the virtual operations.
//
// Geometry: cells of a fixed size with fixed gaps, from a margin at the
// top-left of the client area (the viewport). The grid scrolls by rows
// (vertical direction, vertical scroll bar) or is one row that scrolls by items
// (horizontal direction). All rectangles exclude right and bottom. Layout
// coordinates are client coordinates plus the scroll offset.
//
// Ownership: the window owns its data manager; the items are shared with the
// loader's job (see CKD_ThumbnailLoader for the thread protocol). The loader
// posts WM_KD_THUMBLOADED, the folder watcher WM_KD_FOLDERCHANGED; both are
// stopped before the window goes. The data lock guards the items' fields;
// everything else runs on the window's thread. Items are added and removed
// while the loader runs (it walks its own copy of the list), so a change to
// the list never waits for the loader.
//
// Folder-watch notices are gathered: a burst of them (the several kinds of
// change one file operation makes, a folder that changes all the time) is
// handled once, kFolderQuietMs after its last notice and at most
// kFolderLongestWaitMs after its first, by OnFolderChangesGathered.
//
// Interaction is in CKD_ThumbnailWndSelection.cpp (selection),
// CKD_ThumbnailWndInput.cpp (mouse and keyboard) and CKD_ThumbnailWndFiles.cpp
// (dragging out, deleting, renaming in place). A press on an item waits for
// the mouse to move or the button to be released before it decides between
// starting a drag and changing the selection.

#include "shared/CKD_DirectoryWatcher.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/CKD_ThumbnailLoader.h"
#include "shared/ThumbnailSorting.h"
#include "shared/widgets/CKD_DropTarget.h"

#include "platform/AppMessage.h"
#include "platform/DragDrop.h"
#include "platform/WinTypes.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

class CKD_ThumbEdit;
class QMimeData;
class QPainter;
class QTimer;
struct TThumbClick;

// The part of a scroll bar's state the grid computes.
struct TKD_ScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
};

class CKD_ThumbnailWnd : public QAbstractScrollArea, public CAppMessageHandler {
public:
    static constexpr UINT WM_KD_THUMBLOADED = 1524;
    static constexpr UINT WM_KD_FOLDERCHANGED = 1525;
    // Posted by the in-place rename edit; wParam non-zero accepts the text.
    static constexpr UINT WM_KD_LABELEDITEND = 1624;

    // What a press has started (the mouse state).
    enum EMouseState {
        MOUSE_IDLE = -1,
        MOUSE_LEFT_ITEM = 0,  // left press on an item; a drag may follow
        MOUSE_RIGHT_ITEM = 1, // right press on an item; a drag may follow
        MOUSE_RUBBER_BAND = 2,
    };

    enum EScrollDirection { SCROLL_HORIZONTAL = 0, SCROLL_VERTICAL = 1 };
    enum EScrollBar { SB_HORZ = 0, SB_VERT = 1 };

    // Codes of the notification message (lParam; wParam is the window's
    // notification token).
    enum ENotifyCode {
        THUMBN_LBUTTONDOWN = 0,
        THUMBN_LBUTTONUP = 1,
        THUMBN_LBUTTONDBLCLK = 2,
        THUMBN_RBUTTONDOWN = 3,
        THUMBN_RBUTTONUP = 4,
        THUMBN_RBUTTONDBLCLK = 5,
        THUMBN_MOUSEMOVE = 6,
        THUMBN_SELCHANGED = 8,
        THUMBN_ITEMSADDED = 9,
    };

    explicit CKD_ThumbnailWnd(QWidget* parent = nullptr);
    ~CKD_ThumbnailWnd() override;

    virtual void ShowScrollBar(int bar, bool show);
    // Readies the window and empties it; notifications go to the parent with
    // this message number (0: none).
    virtual void Initialize(UINT notificationMessage);
    // Names this window in its notifications (wParam), so that a parent of
    // several windows tells them apart; no two windows share one.
    WPARAM GetNotifyToken() const { return m_notifyToken; }
    virtual int GetItemCount() const;
    virtual void SortItems(int key, bool ascending);
    virtual int SetFolder(const QString& folder);
    virtual int SetFileList(const QStringList& files);
    // The number of items added; -1 without a data manager.
    virtual int AddFiles(const QStringList& files, bool sort);
    // Appends the items (null ones skipped) as AddFiles does; the number added.
    int AddItems(std::vector<std::shared_ptr<CKD_ThumbnailData>> items, bool sort);
    virtual void RemoveItemAt(int index);
    virtual void RemoveFiles(const QStringList& files);
    virtual void LockData();
    virtual void UnlockData();
    virtual bool IsDataLocked() const;
    virtual void SetThumbnailSize(int preset);
    // A null rectangle keeps the current one.
    virtual void SetCellLayout(SIZE cell, SIZE spacing, POINT margin, const RECT* image, const RECT* text);
    virtual void StartLoading();
    virtual void StopLoading();
    virtual void PauseLoading();
    virtual void ResumeLoading();
    // Reloads the pictures of the items with the given paths, or of every item.
    virtual void RefreshThumbnails(const QStringList* paths);
    virtual void GetSelectedFiles(QStringList& files) const;
    virtual void EnableFolderWatch(bool enable);
    virtual void GetDropState(int* kind, int* insertIndex, QStringList& files) const;
    virtual void DrawItems(QPainter& painter);
    // With a position, the cell is drawn with its top-left corner there.
    virtual void DrawItem(QPainter& painter, int index, const POINT* position);
    // A new item for a JPEG, TIFF, BMP or X3F file that exists; else null.
    virtual std::shared_ptr<CKD_ThumbnailData> CreateItemForFile(const QString& path);
    virtual void RecalcLayout();
    virtual void GetItemRect(RECT* out, int index) const;
    virtual void GetItemImageRect(RECT* out, int index) const;
    virtual void GetItemTextRect(RECT* out, int index) const;
    // The cell, picture and caption rectangles DrawItem paints into: with a
    // position, all three moved so that the cell's top-left corner is there.
    void GetItemDrawRects(int index, const POINT* position, RECT* cell, RECT* image, RECT* text) const;
    // The first item with exactly this path; -1 when none.
    virtual int FindItem(const QString& path) const;
    virtual int HitTest(POINT point) const;
    virtual RECT* GetItemBounds(RECT* out, int index) const;
    // -99999999 goes to the last position.
    virtual bool SetScrollPosition(int position);
    virtual void FillScrollInfo(TKD_ScrollInfo* info) const;
    virtual DROPEFFECT OnDragEnterFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point);
    virtual void OnDragLeaveFiles(QWidget* window);
    virtual DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point);
    virtual bool OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point);
    virtual DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                                     DROPEFFECT allowedEffects, POINT point);
    virtual QString GetItemText(int index) const;
    virtual void CreateDataManager();
    virtual void DeleteDataManager();
    // Lists the folder again: items of files that went are removed, files
    // that came get items; the others keep their items and pictures.
    virtual void SyncWithFolder();
    static constexpr int kFolderQuietMs = 300;
    static constexpr int kFolderLongestWaitMs = 2000;
    // True while a gathered folder change waits for its handling.
    bool IsFolderChangePending() const;
    // Handles a gathered folder change now, as its timer does; nothing when
    // none waits.
    void HandleGatheredFolderChange();
    virtual void QueueVisibleItems();
    virtual void SetLoadPriority(const QStringList& paths, bool replace);
    virtual void ClearLoadPriority();

    // Selection. Each does nothing and returns false before Initialize or
    // without items; redraw repaints at once, notifications are posted.
    bool SelectAll(bool redraw);
    // Rectangles in layout coordinates unless clientCoordinates. With hitsOnly
    // only the items that meet it are selected, else every item is set to
    // whether it meets it. True when any item meets it.
    bool SelectItemsInRect(const RECT* rect, bool redraw, bool hitsOnly, bool clientCoordinates);
    // With add: true when the item was newly selected. Without: the item
    // becomes the only selected one and the result is false.
    bool SelectItem(int index, bool redraw, bool add);
    bool SelectItemByPath(const QString& path, bool redraw, bool add);
    bool SelectItemsByPath(const QStringList* paths, bool redraw, bool redrawOnlyOnChange);
    bool DeselectAll(bool redraw);
    bool ToggleItemSelection(int index, bool redraw);
    bool ToggleItemSelectionByPath(const QString& path, bool redraw);
    bool ToggleItemsSelectionByPath(const QStringList* paths, bool redraw);
    bool InvertSelection(bool redraw);
    bool IsItemSelected(int index) const;
    // The selected flag of every item, read and set under the data lock
    // without redraw or notice; setting stops at the shorter of the two.
    std::vector<bool> GetItemsSelected() const;
    void SetItemsSelected(const std::vector<bool>& selected);
    // The selected item with the highest index; -1 when none.
    int GetLastSelectedIndex() const;
    // Unselects every item and repaints at once, without notice.
    void ClearSelection();

    // Drags the selected files out as files (copy and move allowed). False
    // when nothing is selected. effect (may be null) gets the result; files
    // that the target moved away make the window list its files again.
    virtual bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect);
    // Opens the rename edit over the item's name; an empty text shows the
    // item's own name.
    void EditItemLabel(int index, const QString& text);
    bool IsEditing() const { return m_editing; }
    // Not owned; null before Initialize.
    CKD_ThumbEdit* GetLabelEdit() const { return m_edit; }
    // Renames the file of every item with the path to the name in the same
    // folder and the items with it. Refused (false, nothing changed) for a name
    // that is not a plain file name, an existing target or a failed rename.
    bool RenameItemFile(const QString& path, const QString& newName);
    int GetMouseState() const { return m_mouseState; }

    void NotifyParent(UINT code, bool post);
    void ScrollToItem(int index);
    bool IsItemVisible(int index) const;
    POINT ClientToLayoutPoint(POINT point) const;
    RECT ClientToLayoutRect(const RECT& rect) const;
    // The layout rectangle in client coordinates at the scroll position now.
    RECT LayoutToClientRect(const RECT& rect) const;
    int GetSelectedCount() const;
    void CopyItemsTo(CKD_ThumbnailDataManager* other) const;
    void CopySelectedItemsTo(CKD_ThumbnailDataManager* other) const;
    void RemoveAllItems();

    // The picture loader of derived windows; null restores the built-in one.
    void SetLoaderFunction(CKD_ThumbnailLoader::LoadFunction load);

    QString GetFolder() const { return m_folder; }
    // True while the picture loader still works through the items.
    bool IsLoaderRunning() const { return m_loader.IsRunning(); }
    bool IsInitialized() const { return m_initialized; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetFirstVisibleIndex() const { return m_firstVisible; }
    int GetFocusIndex() const { return m_focusIndex; }
    SIZE GetCellSize() const { return m_cellSize; }
    RECT GetImageRect() const { return m_imageRect; }
    RECT GetTextRect() const { return m_textRect; }
    // Not owned; null before Initialize.
    CKD_ThumbnailDataManager* GetDataManager() const { return m_dataManager.get(); }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Set directly by the user of the window before it is filled.
    int m_scrollDirection = -1;
    bool m_rubberBandAllowed = false;
    bool m_multipleSelectionAllowed = true;
    bool m_renameAllowed = true;
    PFN_CompareThumbnailData m_compareFunction = nullptr;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

    void OnThumbnailLoaded(WPARAM itemId, LPARAM generation);
    // The cell of a visible item with the id, or -1.
    int FindVisibleItemById(ThumbnailItemId id) const;
    // The paths of the items, read under the data lock.
    QStringList GetItemPaths() const;
    void StartFolderWatch();
    // What a gathered folder change does; the base lists the folder again.
    virtual void OnFolderChangesGathered();
    // Drops a gathered change that a new listing makes needless.
    void CancelFolderChange();
    QRect ClientRect() const;

    // Runs the drag of the data (taken over) and returns the effect the
    // target chose.
    virtual DROPEFFECT DoDragDrop(QMimeData* data, DROPEFFECT allowedEffects);
    // The arrow, page, Home, End, Delete and Ctrl+A keys; false for keys left
    // to the default handling.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // The keys the list's key handling takes, so that a shortcut of its
    // window on the same key (Delete, Ctrl+A) does not act in its place.
    // Alt combinations are the window's.
    virtual bool KeepsKey(int key, Qt::KeyboardModifiers modifiers) const;
    LRESULT OnLabelEditEnd(WPARAM accept);
    void Redraw();
    // Posts the message to the parent window, when there is one.
    void PostToParent(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The item from the first visible one on whose cell holds the client
    // point; -1 when none.
    int HitCell(POINT point) const;
    // Runs a copy-only drag of the data (taken over; null: no drag) and
    // repaints; true when the target copied. effect (may be null) gets the
    // target's choice.
    bool DragCopyData(QMimeData* data, DROPEFFECT* effect);
    // Settles a left click of a scaled grid (see ApplyThumbClick): sets the
    // selection and focus, repaints, and leaves the mouse state at a pending
    // drag, a rubber band (the mouse grabbed) or idle. True when the click's
    // activation and selection notices are due now.
    bool SettleLeftClick(const TThumbClick& click, bool rubberBandAllowed);
    // The first item whose path matches; -1 when none.
    int FindItemByPath(const QString& path, Qt::CaseSensitivity sensitivity) const;
    // Repaints (now, or at the next paint) the client rectangle when it is
    // not empty and lies at least partly in view.
    void RefreshShownRect(const RECT& rect, bool now);
    // Hands the drop target's events to this window's drag-over and drop
    // operations.
    void ConnectDropTarget(CKD_DropTarget& target);
    // A scaled grid's rubber band from the press to the client point, in
    // layout coordinates with both corners inside: every item is set to
    // whether it meets it, without redraw.
    RECT SelectBandFromPress(POINT point);

    QString m_folder;
    bool m_initialized = false;
    std::unique_ptr<CKD_ThumbnailDataManager> m_dataManager;
    mutable std::mutex m_dataLock;
    bool m_dataLocked = false;
    SIZE m_cellSize{};
    SIZE m_spacing{};
    POINT m_margin{};
    RECT m_imageRect{};
    RECT m_textRect{};
    int m_columns = -1;
    int m_rows = -1;
    int m_firstVisible = 0;
    CKD_ThumbnailLoader m_loader{m_dataLock};
    int m_focusIndex = -1;
    CKD_DropTarget m_dropTarget;
    int m_dropKind = 0;
    int m_dropInsertIndex = -1;
    QStringList m_draggedFiles;
    int m_sortKey = THUMBSORT_NAME;
    bool m_ascending = true;
    bool m_folderWatchEnabled = false;
    CKD_DirectoryWatcher m_watcher;
    UINT m_notificationMessage = 0;
    WPARAM m_notifyToken = 0;

    int m_mouseState = MOUSE_IDLE;
    POINT m_pressPoint{-1, -1};
    POINT m_pressLayoutPoint{-1, -1};
    bool m_editing = false;
    CKD_ThumbEdit* m_edit = nullptr; // a child of the viewport

private:
    // A press whose outcome waits for movement or release.
    struct TPendingPress {
        Qt::MouseButton button = Qt::NoButton;
        int index = -1;
        bool onName = false;
        bool ctrl = false;
        bool shift = false;
    };

    // Under the data lock; null when no item has the path.
    CKD_ThumbnailData* FirstItemWithPath(const QString& path) const;
    void ResolvePress(bool moved);
    void ResolveLeftPress(bool moved);
    void ResolveRightPress(bool moved);
    void EndPress();
    void TrackRubberBand(POINT point);
    bool MoveFocusBy(int key, Qt::KeyboardModifiers modifiers);
    void DeleteSelectedFiles();
    void DrawRubberBand(QPainter& painter);

    TPendingPress m_pending;
    RECT m_rubberBand{};
    bool m_showRubberBand = false;
    qint64 m_lastAutoScroll = 0;

    void UpdateScrollBar();
    bool m_settingScrollBar = false;

    void NoteFolderChange();
    QTimer* m_folderChangeTimer = nullptr; // a child
    QElapsedTimer m_folderChangeAge;       // since the first notice of a burst
};
