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
// everything else runs on the window's thread.

#include "shared/CKD_DirectoryWatcher.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/CKD_ThumbnailLoader.h"
#include "shared/ThumbnailSorting.h"
#include "shared/widgets/CKD_DropTarget.h"

#include "platform/AppMessage.h"
#include "platform/DragDrop.h"
#include "platform/WinTypes.h"

#include <QAbstractScrollArea>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class QPainter;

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

    enum EScrollDirection { SCROLL_HORIZONTAL = 0, SCROLL_VERTICAL = 1 };
    enum EScrollBar { SB_HORZ = 0, SB_VERT = 1 };

    // Codes of the notification message (lParam; wParam is the window).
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
    virtual int GetItemCount() const;
    virtual void SortItems(int key, bool ascending);
    virtual int SetFolder(const QString& folder);
    virtual int SetFileList(const QStringList& files);
    // The number of items added; -1 without a data manager.
    virtual int AddFiles(const QStringList& files, bool sort);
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
    virtual void SyncWithFolder();
    virtual void QueueVisibleItems();
    virtual void SetLoadPriority(const QStringList& paths, bool replace);
    virtual void ClearLoadPriority();

    void NotifyParent(UINT code, bool post);
    void ScrollToItem(int index);
    bool IsItemVisible(int index) const;
    POINT ClientToLayoutPoint(POINT point) const;
    RECT ClientToLayoutRect(const RECT& rect) const;
    int GetSelectedCount() const;
    void CopyItemsTo(CKD_ThumbnailDataManager* other) const;
    void CopySelectedItemsTo(CKD_ThumbnailDataManager* other) const;
    void RemoveAllItems();

    // The picture loader of derived windows; null restores the built-in one.
    void SetLoaderFunction(CKD_ThumbnailLoader::LoadFunction load);

    QString GetFolder() const { return m_folder; }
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
    QRect ClientRect() const;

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

private:
    void UpdateScrollBar();
    bool m_settingScrollBar = false;
};
