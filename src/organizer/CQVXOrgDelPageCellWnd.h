#pragma once
// One page of the delete-page strip: the page's organizer photos as small
// thumbnails in two rows, the page name, a check box with the page's delete
// mark and the preview button that shows the page as the book has it while
// the cursor rests on it. A click anywhere toggles the mark. No drops, no
// menus, no folder watching.
//
// Pixels, client coordinates; the cell never scrolls inside.

#include "organizer/CQVXOrgPageCellBase.h"

#include <memory>
#include <vector>

class CKD_DibBuffer;
class CPageWhiteBase;
class CQVXOrgThumbnailData;

class CQVXOrgDelPageCellWnd : public CQVXOrgPageCellBase {
public:
    enum EState { STATE_SELECTED = 1, STATE_HOVER = 16 };

    explicit CQVXOrgDelPageCellWnd(QWidget* parent = nullptr);
    ~CQVXOrgDelPageCellWnd() override;

    // whiteBase is not owned and may be null.
    void InitPageCell(const QString& pageName, const QString& thumbnailPath, const CPageWhiteBase* whiteBase,
                      UINT notificationMessage);
    // The page's photos (copies the cell keeps).
    void SetPhotos(const std::vector<std::shared_ptr<CQVXOrgThumbnailData>>& items);
    bool HitTestPreviewButton() const;

    void DrawItems(QPainter& painter) override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    bool DragSelectedFiles(bool, DROPEFFECT*) override { return false; }
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    QString GetPageName() const { return m_pageName; }
    bool HasPagePicture() const { return m_pagePicture != nullptr; }
    // The book's own picture of the page replaces the one read from the
    // thumbnail file; a book without one leaves that.
    void TakeBookPagePicture(const CProject* book, int page);
    int m_state = 0;
    int m_deleteMark = 0;
    int m_pageIndex = -1;
    RECT m_placed{};

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString m_pageName;
    QString m_thumbnailPath;
    const CPageWhiteBase* m_whiteBase = nullptr; // not owned
    COLORREF m_captionColour = 0x333333;
    std::unique_ptr<CKD_DibBuffer> m_pagePicture;
};
