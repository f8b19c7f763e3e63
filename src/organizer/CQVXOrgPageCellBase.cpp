/*
 * Places a page's photos in fixed rows and columns and loads their thumbnails already turned. The
 * number of photos decides the columns and the cell's height decides the side of a photo square;
 * GetItemRect builds on both, and GetItemImageRect shifts the common picture rectangle into the
 * square found. The static helpers need no cell: they fit and paint a page preview and copy a page
 * picture out of a book under the book's lock.
 */
#include "organizer/CQVXOrgPageCellBase.h"

#include "autolayout/AutoPageCellSize.h"
#include "ui/CQVXThumbnailWnd.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXThumbPictInfo.h"
#include "project/CProject.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"
#include "shared/DibOperations.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"
#include "platform/Geometry.h"

#include <QPainter>

#include <mutex>

CQVXOrgPageCellBase::CQVXOrgPageCellBase(QWidget* parent) : CKD_ThumbnailWnd(parent)
{
    m_renameAllowed = false;
    m_multipleSelectionAllowed = true;
    m_rubberBandAllowed = true;
    setMouseTracking(true);
    SetLoaderFunction([this](const QString& path, CKD_ThumbnailData* item) -> std::unique_ptr<CKD_DibBuffer> {
        // The file is read without m_dataLock, so a slow disk does not hold up painting; the lock
        // is taken just to read the angle.
        std::unique_ptr<CKD_DibBuffer> picture = CQVXThumbnailWnd::LoadThumbnailImage(path);
        if (!picture)
            return nullptr;
        double angle = 0.0;
        {
            std::lock_guard lock(m_dataLock);
            if (const auto* photo = dynamic_cast<const CQVXOrgThumbnailData*>(item))
                angle = photo->m_rotation;
        }
        // The angle is cut to whole degrees, so 0.5 counts as no turn. If the turn fails, the
        // picture is returned as loaded.
        if (int(angle) != 0) {
            if (std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(int(angle), picture.get()))
                picture = std::move(turned);
        }
        return picture;
    });
}

SIZE CQVXOrgPageCellBase::CalcSize(int height) const
{
    // The cell has no frame and no bars: its client area is its rectangle.
    return CalcPageCellSize(height < 0 ? this->height() : height, GetItemCount(), m_spacing, m_margin, width());
}

void CQVXOrgPageCellBase::resizeEvent(QResizeEvent* event)
{
    CKD_ThumbnailWnd::resizeEvent(event);
    if (!IsInitialized())
        return;
    const int side = PageCellPhotoSide(viewport()->height(), m_spacing, m_margin);
    // A side of 60 gives a picture area from 2 to 58, which leaves room for the 2-pixel selection
    // frame.
    const RECT image{2, 2, side - 2, side - 2};
    const RECT text{};
    SetCellLayout(SIZE{side, side}, m_spacing, m_margin, &image, &text);
}

void CQVXOrgPageCellBase::RecalcLayout()
{
    CKD_ThumbnailWnd::RecalcLayout();
    // Set after the base's layout, which may pick another first record. GetItemRect counts from
    // record 0, so any other value would disagree with where the photos stand.
    m_firstVisible = 0;
}

void CQVXOrgPageCellBase::GetItemRect(RECT* out, int index) const
{
    if (!out)
        return;
    const int columns = PageCellColumns(GetItemCount());
    // With 3 columns, squares of 60 and spacing and margin of 5, index 4 is column 1 of row 1 and
    // starts at (70, 70).
    const LONG x = (index % columns) * (m_cellSize.cx + m_spacing.cx) + m_margin.x;
    const LONG y = (index / columns) * (m_cellSize.cy + m_spacing.cy) + m_margin.y;
    *out = RECT{x, y, x + m_cellSize.cx, y + m_cellSize.cy};
}

void CQVXOrgPageCellBase::GetItemImageRect(RECT* out, int index) const
{
    if (!out)
        return;
    RECT cell;
    GetItemRect(&cell, index);
    *out = m_imageRect;
    OffsetRect(*out, cell.left, cell.top);
}

void CQVXOrgPageCellBase::GetItemTextRect(RECT* out, int index) const
{
    // Photos have no caption here, so a request for the text area gets the picture area.
    GetItemImageRect(out, index);
}

RECT CQVXOrgPageCellBase::FittedPicture(const CKD_DibBuffer* picture, const RECT& area)
{
    RECT drawn{};
    const RECT content{0, 0, GetDibWidth(picture), GetDibHeight(picture)};
    FitRectKeepingAspect(&drawn, &area, &content, nullptr);
    return drawn;
}

void CQVXOrgPageCellBase::DrawPagePreview(QPainter& painter, const RECT& area, const CKD_DibBuffer* pagePicture,
                                          const CPageWhiteBase* whiteBase)
{
    if (pagePicture && GetDibWidth(pagePicture) > 0)
        painter.drawImage(ToQRect(FittedPicture(pagePicture, area)), DibToQImage(pagePicture));
    if (whiteBase) {
        // The page's size serves only for its proportions, since the rectangle is then fitted into
        // the area.
        const RECT page{0, 0, RoundToInt(whiteBase->pageWidth), RoundToInt(whiteBase->pageHeight)};
        RECT target{};
        FitRectKeepingAspect(&target, &area, &page, nullptr);
        whiteBase->Draw(painter, target, POINT{0, 0});
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(target.left, target.top, RectWidth(target) - 1, RectHeight(target) - 1));
    }
}

std::unique_ptr<CKD_DibBuffer> CQVXOrgPageCellBase::BookPagePicture(const CProject* book, int page)
{
    if (!book || page < 0)
        return nullptr;
    // The pictures are replaced by the page renders of other threads; the
    // lock is the book's, not a change of it.
    std::lock_guard lock(const_cast<CProject*>(book)->PagePictureMutex());
    if (size_t(page) >= book->pagePictures.size() || !book->pagePictures[size_t(page)])
        return nullptr;
    // Copied while the lock is still held, so the caller's picture survives a later replacement in
    // the book.
    return book->pagePictures[size_t(page)]->ShownCopy();
}
