#pragma once
// What the organizer's page cell and the delete-page strip's cell share: the
// page's photos as square thumbnails in rows (turned by their rotation), a
// layout that never scrolls inside and a size that follows the photo count.
//
// Pixels, client coordinates.

#include "shared/widgets/CKD_ThumbnailWnd.h"

#include <memory>

class CKD_DibBuffer;
class CPageWhiteBase;
class CProject;
class QPainter;

class CQVXOrgPageCellBase : public CKD_ThumbnailWnd {
public:
    explicit CQVXOrgPageCellBase(QWidget* parent = nullptr);

    // The cell's size for the strip's height (its own height when negative).
    SIZE CalcSize(int height) const;

    // The base's layout with the first photo always first: the cell never
    // scrolls inside, so a rubber band leaving it selects in place.
    void RecalcLayout() override;
    void GetItemRect(RECT* out, int index) const override;
    void GetItemImageRect(RECT* out, int index) const override;
    void GetItemTextRect(RECT* out, int index) const override;

    // A copy of the picture the book keeps of the page, as the page pane
    // shows it; null without a book or a picture. The book's saves keep it,
    // where the page-image cache file of the page goes with the first save.
    static std::unique_ptr<CKD_DibBuffer> BookPagePicture(const CProject* book, int page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The preview of the page while the cursor rests on its button: the
    // book's picture of the page and the white base's outline over it,
    // both fitted into the area. Either may be null.
    // The picture fitted into the area, its proportions kept.
    static RECT FittedPicture(const CKD_DibBuffer* picture, const RECT& area);
    static void DrawPagePreview(QPainter& painter, const RECT& area, const CKD_DibBuffer* pagePicture,
                                const CPageWhiteBase* whiteBase);
};
