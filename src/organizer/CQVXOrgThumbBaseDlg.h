#pragma once
// The base of the organizer's view dialogs: a child window without controls
// of its own that owns one thumbnail grid and stands between it and the photo
// area. It refills the grid from the master photo list, answers the grid's
// questions (a photo's master picture, its placements on the pages), passes
// the grid's notices on to the photo area, lists the image files of folders
// and takes files and folders dropped from the file manager.
//
// The photo area, its master list and the organizer's window base are found
// up the parent chain (OrganizerWindows.h); without them the dialog posts
// nothing, has no pictures, sorts by name and counts no placements.

#include "organizer/CQVXOrgThumbnailBase.h"
#include "organizer/OrgFolderListing.h"
#include "organizer/OrganizerWindows.h"

#include "ui/CQVXDialog.h"

#include "platform/AppMessage.h"

#include <QString>
#include <QStringList>

#include <memory>

class CQVXOrgThumbnailData;

class CQVXOrgThumbBaseDlg : public CQVXDialog, public CAppMessageHandler, public IOrgGridOwner {
public:
    // The services go to the grid and answer the Selvaro mode and the book
    // preview (not owned; may be null).
    explicit CQVXOrgThumbBaseDlg(IOrgServices* services, QWidget* parent = nullptr);
    ~CQVXOrgThumbBaseDlg() override;

    // The dialog's initialisation: creates and readies the grid.
    virtual void InitDialog();

    // Refills the grid from the master list; the number of copies added in
    // the grouped views, 0 in the list view.
    virtual int SetItems(const TOrgPhotoList& master);
    virtual void SetGridSize(int size);
    virtual int GetGridSize() const;
    virtual int GetItemCount() const;
    // The cell geometry follows at the next SetGridSize.
    virtual void SetShowCaptions(bool show);
    // A copy of the first record with exactly this path; null when none.
    virtual std::unique_ptr<CQVXOrgThumbnailData> FindItemCopy(const QString& path) const;
    virtual int GetSelectedFiles(QStringList& paths) const;
    int GetUseCount(const QString& path) const override;
    virtual void ClearMarks();
    virtual void MarkPath(const QString& path, bool all);
    virtual void SortItems(int key, bool ascending);
    virtual int GetFolderNames(QStringList& out) const;
    virtual void CollectKeywords(QStringList& keywords) const;
    virtual void ClearSelection();
    virtual void SelectAll();
    virtual void SelectPath(const QString& path);
    const CKD_DibBuffer* GetPictureForPath(const QString& path) const override;
    virtual bool RedrawGrid();
    virtual bool RefreshPath(const QString& path);
    // The folder's files by name (see ListOrgFolderImages), asking for sub-folders.
    virtual bool ListFolderImages(const QString& folder, QStringList* out, bool subfolders);
    virtual QString GetLastSelectedFile() const;
    // Replaces the grid by a new one of the view's class.
    virtual CQVXOrgThumbnailBase* CreateGrid();
    virtual void DestroyGrid();
    // Not owned by the caller; null before InitDialog.
    CQVXOrgThumbnailBase* GetGrid() const { return m_grid; }

    // Files and folders dropped from the file manager.
    virtual void OnDropFiles(const QStringList& paths);
    // Replaces the sub-folder dialog (tests script the answers).
    void SetSubfolderQuestion(FOrgSubfolderQuestion ask);
    int GetSubfolderAnswer() const { return m_listing.subfolderAnswer; }
    // The groups the last refill announced, in display order (the grouped
    // views' tags).
    const QStringList& GetGroupKeys() const { return m_groupKeys; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // A new grid of the view's class, with the view's child id.
    virtual CQVXOrgThumbnailBase* NewGrid();
    // Orders the grouped views' items: group after group in the order of the
    // announced groups, each sorted.
    virtual void SortWithinGroups(int key, bool ascending);
    // The group an item of this view stands in.
    virtual QString GroupOf(const CQVXOrgThumbnailData& record) const;
    // The steps after a grouped refill: folder names, sort, layout.
    void FinishGroupedRefill();
    // Replaces the grid's items (under its item lock).
    void ReplaceItems(std::vector<std::shared_ptr<CKD_ThumbnailData>> items);
    std::vector<std::shared_ptr<CKD_ThumbnailData>> TakeItems() const;
    int GetSortKey() const;
    bool IsSortAscending() const;

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void OnThumbActivate(WPARAM kind, LPARAM index);

    IOrgServices* m_services; // not owned; may be null
    CQVXOrgThumbnailBase* m_grid = nullptr; // a Qt child, owned
    TOrgListingState m_listing;
    QStringList m_groupKeys;
};
