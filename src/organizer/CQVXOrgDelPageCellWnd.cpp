/*
 * Shows one page as a cell: its photos in a row, or a preview of the whole page while the pointer
 * is on the preview button, above a caption with the page name and a delete check box.
 * InitPageCell sets the page and the cell sizes, and SetPhotos then hands over the photos and
 * starts the loader, whose messages bring a repaint as pictures arrive. A left press flips
 * m_deleteMark, which the next paint shows in the check box.
 */
#include "organizer/CQVXOrgDelPageCellWnd.h"

#include "organizer/OrganizerWindows.h"

#include "autolayout/AutoPageCellSize.h"
#include "ui/CQVXThumbnailWnd.h"

#include "model/CPageWhiteBase.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"
#include "shared/DibOperations.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"
#include "platform/Geometry.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int kCaption = kPageCellCaptionHeight;
constexpr SIZE kSpacing{5, 5};
constexpr POINT kMargin{5, 5};

} // namespace

CQVXOrgDelPageCellWnd::CQVXOrgDelPageCellWnd(QWidget* parent) : CQVXOrgPageCellBase(parent)
{
}

CQVXOrgDelPageCellWnd::~CQVXOrgDelPageCellWnd()
{
    // The loader is stopped while the cell is still whole, so that it does not go on working for
    // one being torn down.
    StopLoading();
}

void CQVXOrgDelPageCellWnd::InitPageCell(const QString& pageName, const QString& thumbnailPath,
                                         const CPageWhiteBase* whiteBase, UINT notificationMessage)
{
    Initialize(notificationMessage);
    // The delete strip takes no drops.
    m_dropTarget.Revoke();
    m_pageName = pageName;
    m_thumbnailPath = thumbnailPath;
    m_whiteBase = whiteBase;
    m_pagePicture = thumbnailPath.isEmpty() ? nullptr : LoadImageFileToDib(thumbnailPath, 0, 0, 0);
    m_state = 0;
    // The photos are square and sized from the cell's height. A side of 60 gives an image area
    // from 2 to 58, so 56 pixels; the empty text rectangle leaves no room for a label.
    const int side = PageCellPhotoSide(height(), kSpacing, kMargin);
    const RECT image{2, 2, side - 2, side - 2};
    const RECT text{};
    SetCellLayout(SIZE{side, side}, kSpacing, kMargin, &image, &text);
}

void CQVXOrgDelPageCellWnd::SetPhotos(const std::vector<std::shared_ptr<CQVXOrgThumbnailData>>& items)
{
    // Loading stops before the list is replaced and starts again only when the new list and layout
    // are complete.
    StopLoading();
    if (!m_dataManager)
        CreateDataManager();
    {
        std::lock_guard lock(m_dataLock);
        m_dataManager->RemoveAll();
        for (const auto& item : items) {
            if (!item)
                continue;
            // Photos that already have a picture keep it and their state; the others are marked
            // for loading. The records are shared with the caller, which sees the change too.
            if (!item->m_picture)
                item->m_loadState = THUMBLOAD_PENDING;
            m_dataManager->Add(item);
        }
    }
    RecalcLayout();
    StartLoading();
    viewport()->update();
}

// Uses the pointer's position at the time of the call. In a client of 200 by 150 the area runs
// from 160 to 190 and from 125 to 145, somewhat larger than the button drawn there.
bool CQVXOrgDelPageCellWnd::HitTestPreviewButton() const
{
    const QRect client = viewport()->rect();
    const RECT button{client.width() - 40, client.height() - 25, client.width() - 10, client.height() - 5};
    return PtInRect(button, ToPOINT(viewport()->mapFromGlobal(QCursor::pos())));
}

void CQVXOrgDelPageCellWnd::DrawItem(QPainter& painter, int index, const POINT* position)
{
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    // Held until the drawing is done, as the picture is used straight from the record.
    std::lock_guard lock(m_dataLock);
    const CKD_ThumbnailData* item = m_dataManager ? m_dataManager->GetAt(index) : nullptr;
    if (!item)
        return;
    painter.fillRect(ToQRect(cell), Qt::white);
    if (!item->m_picture || GetDibWidth(item->m_picture.get()) <= 0)
        return;
    const RECT drawn = FittedPicture(item->m_picture.get(), image);
    painter.drawImage(ToQRect(drawn), DibToQImage(item->m_picture.get()));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one pixel pen draws an outline one pixel larger than its rectangle, so 1 is taken off to
    // keep the frame on the picture's edge.
    painter.drawRect(QRect(drawn.left, drawn.top, RectWidth(drawn) - 1, RectHeight(drawn) - 1));
}

void CQVXOrgDelPageCellWnd::DrawItems(QPainter& painter)
{
    const QRect client = viewport()->rect();
    painter.fillRect(client, Qt::white);
    if (!IsInitialized())
        return;
    if ((m_state & STATE_HOVER) && HitTestPreviewButton()) {
        RECT area{0, 0, client.width(), client.height() - kCaption};
        InflateRect(area, -5, -5);
        DrawPagePreview(painter, area, m_pagePicture.get(), m_whiteBase);
    } else {
        for (int i = 0; i < GetItemCount(); ++i) {
            RECT cell;
            GetItemRect(&cell, i);
            // A photo that would be cut off at the right or the bottom is left out entirely.
            if (cell.right <= client.width() && cell.bottom <= client.height())
                DrawItem(painter, i, nullptr);
        }
    }
    const QRect caption(0, client.height() - kCaption, client.width(), kCaption);
    painter.fillRect(caption, Qt::white);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    painter.setFont(font);
    // Red is in the lowest byte, then green, then blue: 0x0000FF is pure red.
    painter.setPen(QColor(int(m_captionColour & 0xFF), int((m_captionColour >> 8) & 0xFF),
                          int((m_captionColour >> 16) & 0xFF)));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, m_pageName);
    QStyleOptionButton box;
    box.initFrom(this);
    box.rect = QRect(10, client.height() - 25, 14, 14);
    box.state = QStyle::State_Enabled | (m_deleteMark ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
    const QRect button(client.width() - 40, client.height() - 25, 24, 15);
    painter.setPen(QPen(QColor(0x66, 0x66, 0x66), 1));
    painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
    painter.drawRoundedRect(button.adjusted(0, 0, -1, -1), 2, 2);
    painter.drawRect(button.adjusted(8, 3, -9, -4));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), 1));
    painter.drawRect(client.adjusted(0, 0, -1, -1));
}

void CQVXOrgDelPageCellWnd::mousePressEvent(QMouseEvent* event)
{
    // A left press anywhere in the cell flips the mark, not just one on the check box.
    if (event->button() == Qt::LeftButton) {
        m_deleteMark = m_deleteMark ? 0 : 1;
        viewport()->update();
    }
    CQVXOrgPageCellBase::mousePressEvent(event);
}

void CQVXOrgDelPageCellWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event without calling the base keeps a menu from opening here and stops Qt
    // from passing the event to the parent widget.
    event->accept();
}

LRESULT CQVXOrgDelPageCellWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Keys the strip passes on mean nothing to a delete cell.
    if (message == WM_QVX_CELLKEYDOWN)
        return 0;
    // The base handles the loaded thumbnail first, so the repaint asked for below already finds
    // its result.
    const LRESULT result = CQVXOrgPageCellBase::OnAppMessage(message, wParam, lParam);
    if (message == WM_KD_THUMBLOADED)
        viewport()->update();
    return result;
}

// When there is no picture for the page, the one loaded in InitPageCell stays.
void CQVXOrgDelPageCellWnd::TakeBookPagePicture(const CProject* book, int page)
{
    if (std::unique_ptr<CKD_DibBuffer> picture = BookPagePicture(book, page)) {
        m_pagePicture = std::move(picture);
        viewport()->update();
    }
}
