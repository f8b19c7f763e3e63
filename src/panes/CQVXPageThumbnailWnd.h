#pragma once
// The page pane's list: one cell per page of the book, in book order, so an
// item index is a page index. Each cell shows the page's picture fitted to
// the page's proportions and the page's label; pages of an M-variant book
// whose data is not loaded yet are veiled. The list is a drag source of page
// indices and a drop target that moves pages through its owner.
//
// Items keep no picture: they reach the page's picture through the book by
// their page index while they draw, under the book's picture lock, so a
// picture the book replaced or freed is never drawn.
#include "ui/CQVXThumbnailWnd.h"

#include "foundation/CQVXThumbnailData.h"

#include <functional>
#include <memory>
#include <vector>

class CProject;
struct CKD_DibBuffer;

class CQVXPageThumbnailData : public CQVXThumbnailData {
public:
    void Clear() override;
    void CopyFrom(const CKD_ThumbnailData* other) override;
    std::unique_ptr<CKD_ThumbnailData> Clone() const override;

    int m_page = -1;     // the page whose picture the cell shows
    QString m_label;     // the page's label; the frame finds page windows by it
    int m_notLoaded = 0; // 1 while the page's data is not loaded
};

class CQVXPageThumbnailWnd : public CQVXThumbnailWnd {
public:
    explicit CQVXPageThumbnailWnd(QWidget* parent = nullptr);

    void InitializeList();
    // One item per page of the book's page list, in order; the number of pages.
    virtual int SetPages(CProject* project);
    CProject* GetProject() const { return m_project; }

    QString GetItemText(int index) const override;
    int GetItemPage(int index) const;
    bool IsItemNotLoaded(int index) const;
    void SetItemNotLoaded(int index, bool notLoaded);
    // The item now shows the book's current picture of its page.
    void SetItemPage(int index, int page);
    // The selected items in ascending order, collected under the item lock.
    std::vector<int> GetSelectedIndices() const;
    // The items put into the new order (a list of old indices): pictures and
    // flags move with their pages, labels stay with the positions.
    void ReorderItems(const std::vector<int>& order);

    // The move test and the move; set by the owning pane. Without one no
    // page is dropped.
    std::function<bool(const std::vector<int>& order, bool testOnly)> m_reorder;
    // The page menu for the clicked item; set by the owning pane.
    std::function<void(int item, QPoint global)> m_contextMenu;

    void StartLoading() override {}
    void DrawItems(QPainter& painter) override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                             DROPEFFECT allowedEffects, POINT point) override;

    // The new order for dropping the payload at the point; empty when it
    // offers no drop (foreign payload, bad indices, the drag's own cell or the
    // near half of a neighbour, the first cell). Only drags this list started.
    std::vector<int> DropOrder(const QStringList* files, POINT point, int* target) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    virtual std::shared_ptr<CQVXPageThumbnailData> CreatePageItem(int page, const QString& label);
    // The page pictures of the items `shown` picks decoded side by side
    // before the items are drawn one by one, and held until the next paint:
    // the pictures of the pages in view stay decoded, no others.
    void PrepareShownPictures(int count, const std::function<bool(int)>& shown);
    // Where the item's page picture is drawn (right and bottom excluded).
    RECT PictureTarget(int index, const POINT* position) const;
    // Whether pages are taken as drag and drop: the M-variant choice list neither drags nor drops.
    virtual bool IsPageDragAllowed() const { return true; }

    CProject* m_project = nullptr; // not owned
    double m_pageWidth = 0.0;
    double m_pageHeight = 0.0;
    int m_insertIndex = -1;
    bool m_dragging = false; // a page drag of this list runs
    // The pictures of the pages the last paint showed.
    std::vector<std::shared_ptr<const CKD_DibBuffer>> m_shownPictures;
};
