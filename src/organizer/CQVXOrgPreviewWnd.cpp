/*
 * Paints one photo into the viewport and outlines a part of it on top. TakeImage fills the
 * inherited image, while SetViewportMark and ClearViewportMark change the stored mark state and
 * repaint at once. paintEvent draws the photo first and then asks GetViewportMark for the outline,
 * which is worked out afresh from the current client size, so a resize needs no update of the
 * mark.
 */
#include "organizer/CQVXOrgPreviewWnd.h"

#include "organizer/OrgLargeViewRules.h"

#include "platform/Geometry.h"
#include "shared/DibImage.h"
#include "shared/GeometryUtils.h"

#include <QPainter>

#include <algorithm>

CQVXOrgPreviewWnd::CQVXOrgPreviewWnd(QWidget* parent) : CKD_ImageWndOrg(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

void CQVXOrgPreviewWnd::TakeImage(std::unique_ptr<CKD_DibBuffer> picture)
{
    // A buffer without a header counts as no picture.
    if (!picture || !picture->header)
        return;
    m_image = std::move(*picture);
    // A null image keeps the one just taken.
    SetImage(nullptr, true, 1.0);
}

void CQVXOrgPreviewWnd::SetViewportMark(const double fractions[4], const double photo[4])
{
    if (IsOrgViewportEmpty(fractions, photo)) {
        ClearViewportMark();
        return;
    }
    std::copy(fractions, fractions + 4, m_fractions);
    std::copy(photo, photo + 4, m_photo);
    m_markShown = true;
    viewport()->repaint();
}

void CQVXOrgPreviewWnd::ClearViewportMark()
{
    m_markShown = false;
    viewport()->repaint();
}

bool CQVXOrgPreviewWnd::GetViewportMark(RECT* mark) const
{
    if (!m_markShown || !mark)
        return false;
    // The photo's size comes from the mark's own m_photo, not from m_image, so the mark does not
    // depend on the resolution of the picture held here.
    const RECT client = ClientRect();
    // Where the enlarged photo lies in the preview: its rectangle fitted.
    const RECT photo{0, 0, LONG(m_photo[2] - m_photo[0]), LONG(m_photo[3] - m_photo[1])};
    RECT placed;
    FitRectKeepingAspect(&placed, &client, &photo, nullptr);
    return ComputeOrgViewportMark(placed, client, m_fractions, m_photo, mark);
}

RECT CQVXOrgPreviewWnd::GetShownPhotoRect() const
{
    if (!HasImage() || RectWidth(m_imageRect) <= 0 || RectHeight(m_imageRect) <= 0)
        return RECT{};
    if (m_fitMode) {
        const RECT client = ClientRect();
        RECT fitted;
        FitRectKeepingAspect(&fitted, &client, &m_imageRect, nullptr);
        return fitted;
    }
    QRectF source;
    QRectF target;
    GetZoomedDrawRects(&source, &target, true);
    // toAlignedRect rounds outwards, and QRect::right() is left + width - 1, so the exclusive RECT
    // edges are built from width and height: left 10 with width 100 gives right 110, not 109.
    const QRect r = target.toAlignedRect();
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CQVXOrgPreviewWnd::DrawImage(QPainter* painter)
{
    FillBackground(painter);
    const RECT shown = GetShownPhotoRect();
    if (RectWidth(shown) <= 0 || RectHeight(shown) <= 0)
        return;
    const QImage picture = DibToQImage(&m_image);
    if (picture.isNull())
        return;
    // Fitted mode draws the whole picture. Zoomed mode narrows the source here and drops the
    // target, since shown already holds it.
    QRectF source(0, 0, picture.width(), picture.height());
    if (!m_fitMode) {
        QRectF target;
        GetZoomedDrawRects(&source, &target, true);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(ToQRectF(shown), picture, source);
    painter->restore();
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen paints one pixel more than the given width, hence the - 1: a photo 100 wide
    // at left 10 gets its right line on pixel 109.
    painter->drawRect(int(shown.left), int(shown.top), int(RectWidth(shown)) - 1, int(RectHeight(shown)) - 1);
}

void CQVXOrgPreviewWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    DrawImage(&painter);
    RECT mark;
    if (GetViewportMark(&mark)) {
        painter.setPen(QColor(255, 0, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(int(mark.left), int(mark.top), int(RectWidth(mark)) - 1, int(RectHeight(mark)) - 1);
    }
}
