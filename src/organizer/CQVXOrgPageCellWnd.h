#pragma once
// One page of the organizer's page strip: the photos the user put on the
// page, in page order, in two rows of squares over a 30-pixel caption with
// the page name. Photos come by drops (image files, the organizer's views,
// other cells), leave by the remove button, the menu, Delete or a drag out,
// turn by quarter turns and open in other programs; a page is reordered by
// dragging the cell by its caption. Outside automatic mode a preview button
// shows the page as the book has it.
//
// The cell never edits the book: the strip reads its photos (GetPhotos) to
// lay the page out and to store it. The items are the organizer's records
// (CQVXOrgThumbnailData) held by the base's item list, loaded by the base's
// loader from the photo's file, or its working copy when the file is gone,
// turned by the photo's angle. One folder watcher per folder of the photos
// (outside the Cache folder) keeps missing and changed files in view.
//
// Paths and folders compare exactly. Pixels, client coordinates; the cell
// never scrolls inside. The strip places the cell (its placed rectangle in
// the strip's unscrolled content). Its editing by the user is in
// CQVXOrgPageCellWndInput.cpp.

#include "ui/ProgramCommands.h"
#include "organizer/CQVXOrgPageCellBase.h"
#include "autolayout/TQVXPageCellColumns.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class CKD_DibBuffer;
class CPageWhiteBase;
class CQVXOrgDirectoryWatcher;
class CQVXOrgThumbnailData;
class IOrgFrame;
class IOrgServices;
class IOrgWindowBase;
class QMenu;
class QVXDropTarget_MultiFormat;

using TOrgCellItems = std::vector<std::shared_ptr<CQVXOrgThumbnailData>>;

class CQVXOrgPageCellWnd : public TQVXPageCellColumns<CQVXOrgPageCellBase> {
public:
    // State bits set by the strip.
    enum EState { STATE_SELECTED = 1, STATE_HOVER = 16 };

    // The services give the Selvaro mode and the open-with programs (not
    // owned; may be null).
    explicit CQVXOrgPageCellWnd(IOrgServices* services, QWidget* parent = nullptr);
    ~CQVXOrgPageCellWnd() override;

    // Readies the cell for the page; again after pages were reordered.
    // whiteBase is not owned and may be null.
    void InitPageCell(const QString& pageName, const QString& thumbnailPath, const CPageWhiteBase* whiteBase,
                      UINT notificationMessage);
    // Sets the page of the cell (its photos stay) and loads its picture.
    void SetPage(const QString& pageName, const QString& thumbnailPath, const CPageWhiteBase* whiteBase);
    // The size the cell needs in a strip of that client height (-1: its own).
    // Inserts the items at the index (advancing), or appends for -1 or an
    // empty cell; watches their folders. The number inserted; -1 without a
    // data manager.
    int InsertPhotos(const TOrgCellItems& items, int index);
    // The cell's records themselves, in page order, their not-placed marks
    // cleared; returns the count.
    int GetPhotos(TOrgCellItems& out);
    // The paths of the cell's photos in page order; their marks stay.
    QStringList GetPhotoPaths() const;
    bool ContainsPhoto(const QString& path) const;
    int CountPhoto(const QString& path) const;
    // Not owned; null when no photo has the path.
    CQVXOrgThumbnailData* FindPhoto(const QString& path) const;
    std::shared_ptr<CQVXOrgThumbnailData> ClonePhoto(const QString& path) const;
    bool UsesFolder(const QString& folder) const;
    void DeselectAllPhotos();
    // Turns the first photo of the path; nothing when neither its file nor
    // its working copy exists.
    void RotatePhoto(const QString& path, double degrees);
    bool HitTestPreviewButton() const;
    bool HitTestPreviewButtonAt(POINT point) const;
    // Empty when the photo has no picture.
    RECT GetRemoveButtonRect(int index) const;

    void WatchFolders(const QStringList& folders);
    void UnwatchFolder(const QString& folder);
    QStringList GetWatchedFolders() const;
    void RefreshFolderPhotos(const QString& folder);
    void RefreshPhotoFile(const QString& path);

    QString GetPageName() const { return m_pageName; }
    QString GetThumbnailPath() const { return m_thumbnailPath; }
    const CPageWhiteBase* GetWhiteBase() const { return m_whiteBase; }
    QString GetWhiteBaseName() const { return m_whiteBaseName; }
    bool HasPagePicture() const { return m_pagePicture != nullptr; }
    // The book's own picture of the page replaces the one read from the
    // thumbnail file; a book without one leaves that.
    void TakeBookPagePicture(const CProject* book, int page);
    int m_state = 0;
    int m_insertMark = -1;
    int m_pageMoveMark = -1;
    RECT m_placed{};
    // The strip's first or last cell draws a wider page-move mark.
    bool m_firstInStrip = false;
    bool m_lastInStrip = false;

    void DrawItems(QPainter& painter) override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    QString GetItemText(int index) const override;
    void DrawItemBackground(QPainter& painter, const RECT& rect, bool selected);

    // Editing.
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    DROPEFFECT OnDragEnterFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    void OnDragLeaveFiles(QWidget* window) override;
    DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    bool OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point) override;
    DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect, DROPEFFECT allowedEffects,
                             POINT point) override;
    // The payload a drag from the point carries: the page from the caption,
    // else the selected photos; empty when nothing is dragged.
    QStringList MakeDragPayload(POINT point) const;
    // A drag of photos ended with nothing accepting them: peels them off
    // when the cursor is outside the cell.
    void FinishPhotoDrag(DROPEFFECT effect, POINT cursor);
    void ShowBlankMenu(POINT point);
    void ShowPhotoMenu(POINT point);
    void OnCommand(UINT command);
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The result of the last handled drop (0 none, 1 this page, 2 from another page).
    int GetDropResult() const { return m_dropResult; }
    // Where the last handled drop happened (client coordinates).
    POINT GetDropPoint() const { return m_dropPoint; }
    // The menu shown last while it is open; null otherwise.
    QMenu* GetOpenMenu() const { return m_openMenu; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class CQVXOrgPageScrollWnd;

    IOrgFrame* Frame() const;
    IOrgWindowBase* WindowBase() const;
    bool IsAutoMode() const;
    void MarkModified();
    // After photos were removed or turned: the strip lays the page out again.
    void PhotosChanged();
    // Peels off the selected photos and drops the watchers no photo needs.
    void PeelOffSelected();
    void DropUnusedWatchers(const QStringList& folders);
    // Refreshes the photo at the index; under the data lock.
    void RefreshAt(int index);
    QStringList SelectedPaths() const;
    // The decoded payload's kind and strings; -1 when it is not one.
    static int DecodePayload(const QStringList* files, QStringList& items);
    int ThisIndex() const;
    void ReorderPhotos(const QStringList& moved, int index);
    DROPEFFECT OfferPageMove(const QString& page, POINT point);
    void OpenWith(int program);
    // Replaces the photos by the items (the cell's own from then on).
    void FillPhotos(const TOrgCellItems& items);
    class CQVXOrgPageScrollWnd* Strip() const;
    // Where a drop at the point would insert among the photos.
    int DropIndexAt(POINT point) const;

    IOrgServices* m_services; // not owned; may be null
    QString m_pageName;
    QString m_thumbnailPath;
    const CPageWhiteBase* m_whiteBase = nullptr; // not owned
    QString m_whiteBaseName;
    COLORREF m_captionColour = 0x333333;
    std::unique_ptr<CKD_DibBuffer> m_pagePicture;
    std::vector<std::unique_ptr<CQVXOrgDirectoryWatcher>> m_watchers;
    QStringList m_viewSelection;
    bool m_menuOpen = false;
    QMenu* m_openMenu = nullptr; // a Qt child while open
    std::unique_ptr<QVXDropTarget_MultiFormat> m_drop;
    int m_dropResult = 0;
    POINT m_dropPoint{};
    bool m_pressInCaption = false;
};
