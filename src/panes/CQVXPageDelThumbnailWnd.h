#pragma once
// The page lists of the page-choice dialogs. CQVXPageDelThumbnailWnd shows
// the pages of one kind with a check box on each cell; a click anywhere on
// a cell checks or unchecks it, and the parent hears of each change
// (WM_QVX_DELPAGETHUMBCLICKED posted, wParam the new state). It lists
// vertically and drags nothing. CQVXMultiThumbnailWnd is the page list of
// the M-variant page choice: every page, the selected ones marked, without
// menu, drag or drop.
#include "panes/CQVXPageThumbnailWnd.h"

#include "dialogs/IPageChoiceList.h"

constexpr UINT WM_QVX_DELPAGETHUMBCLICKED = WM_APP + 0x09;

class CQVXPageDelThumbnailData : public CQVXPageThumbnailData {
public:
    void CopyFrom(const CKD_ThumbnailData* other) override;
    std::unique_ptr<CKD_ThumbnailData> Clone() const override;

    int m_checked = 0;
    double m_pageWidth = 0.0;
    double m_pageHeight = 0.0;
};

class CQVXPageDelThumbnailWnd : public CQVXPageThumbnailWnd, public IPageChoiceList {
public:
    explicit CQVXPageDelThumbnailWnd(QWidget* parent = nullptr);

    // The pages whose white-base name is the kind filter (without case);
    // the result is the book's page count.
    int SetPages(CProject* project) override;
    QString m_kindFilter;

    void RecalcLayout() override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    bool DragSelectedFiles(bool, DROPEFFECT*) override { return false; }
    // Flips the item's check as a click on it does; -1 does nothing.
    void ToggleItem(int index);

    // IPageChoiceList
    QWidget* GetWidget() override { return this; }
    void FillPages(const CProject* project, const QString& pageKind) override;
    int GetItemCount() const override { return CQVXPageThumbnailWnd::GetItemCount(); }
    bool IsItemMarked(int item) const override;
    int GetItemPageIndex(int item) const override { return GetItemPage(item); }
    int GetClickedItem() const override { return m_clickedIndex; }
    void ClearItemMark(int item) override;
    void SetToggleNotice(std::function<void(bool marked)> notice) override { m_notice = std::move(notice); }

protected:
    std::shared_ptr<CQVXPageThumbnailData> CreatePageItem(int page, const QString& label) override;
    bool IsPageDragAllowed() const override { return false; }
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void(bool)> m_notice;
};

class CQVXMultiThumbnailWnd : public CQVXPageThumbnailWnd, public IPageChoiceList {
public:
    explicit CQVXMultiThumbnailWnd(QWidget* parent = nullptr);

    QWidget* GetWidget() override { return this; }
    void FillPages(const CProject* project, const QString& pageKind) override;
    int GetItemCount() const override { return CQVXPageThumbnailWnd::GetItemCount(); }
    bool IsItemMarked(int item) const override { return IsItemSelected(item); }
    int GetItemPageIndex(int item) const override { return GetItemPage(item); }
    int GetClickedItem() const override { return GetFocusIndex(); }
    void ClearItemMark(int item) override;
    void SetToggleNotice(std::function<void(bool marked)> notice) override { m_notice = std::move(notice); }

protected:
    bool IsPageDragAllowed() const override { return false; }
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void(bool)> m_notice;
};
