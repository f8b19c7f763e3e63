/*
 * Paints a photo scaled to the client area and keeps an optional outline over it. ShowPicture
 * fills or clears the base class's image, DrawViewArea stores the outline and requests a repaint,
 * and DrawImage reads both. A resize recomputes the outline from the stored inputs, so the caller
 * need not send them again.
 */
#include "autolayout/CQVXAutoPreviewWnd.h"

#include "autolayout/InfoPaneRules.h"
#include "platform/Geometry.h"
#include "shared/DibImage.h"
#include "shared/GeometryUtils.h"

#include <QPainter>

#include <algorithm>

CQVXAutoPreviewWnd::CQVXAutoPreviewWnd(QWidget* parent) : CKD_ImageWndOrg(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

void CQVXAutoPreviewWnd::ShowPicture(const CKD_DibBuffer* picture)
{
    if (picture)
        SetImage(picture, true, 1.0);
    else
        ClearImage();
}

RECT CQVXAutoPreviewWnd::GetFittedImageRect() const
{
    const RECT client = ClientRect();
    RECT fitted{};
    // Without a usable image the result stays the all-zero rectangle.
    if (HasImage() && RectWidth(m_imageRect) > 0)
        FitRectKeepingAspect(&fitted, &client, &m_imageRect, nullptr);
    return fitted;
}

void CQVXAutoPreviewWnd::DrawViewArea(const double* area, const double* image)
{
    m_hasViewArea = area && image && ComputeViewAreaFrame(ClientRect(), area, image, &m_viewArea);
    // The inputs are kept only when a frame resulted; otherwise the old copies stay but are
    // ignored while the flag is false.
    if (m_hasViewArea) {
        std::copy(area, area + 4, m_area);
        std::copy(image, image + 4, m_photoRect);
    }
    viewport()->update();
}

void CQVXAutoPreviewWnd::resizeEvent(QResizeEvent* event)
{
    CKD_ImageWndOrg::resizeEvent(event);
    if (m_hasViewArea)
        m_hasViewArea = ComputeViewAreaFrame(ClientRect(), m_area, m_photoRect, &m_viewArea);
}

void CQVXAutoPreviewWnd::DrawImage(QPainter* painter)
{
    // Comes before the early returns, so an empty pane still gets its background.
    FillBackground(painter);
    if (!HasImage() || RectWidth(m_imageRect) <= 0)
        return;
    const QImage picture = DibToQImage(&m_image);
    if (picture.isNull())
        return;
    ApplyFitZoom();
    const RECT fitted = GetFittedImageRect();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(ToQRectF(fitted), picture, QRectF(0, 0, picture.width(), picture.height()));
    // Smoothing would spread the one-pixel lines over neighbouring pixels.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::black, 1));
    // The line lies just outside the photo: for left 10 and right 110 it runs from x 9, 101 wide,
    // to x 110, while the photo fills 10 to 109.
    painter->drawRect(int(fitted.left) - 1, int(fitted.top) - 1, int(RectWidth(fitted)) + 1,
                      int(RectHeight(fitted)) + 1);
    if (m_hasViewArea) {
        painter->setPen(QPen(QColor(255, 0, 0), 1));
        painter->drawRect(int(m_viewArea.left), int(m_viewArea.top), int(m_viewArea.right - m_viewArea.left),
                          int(m_viewArea.bottom - m_viewArea.top));
    }
    painter->restore();
}
