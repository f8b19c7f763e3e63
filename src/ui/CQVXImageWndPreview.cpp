/*
 * Paints the preview pictures and turns keys, wheel and left button into messages to the parent or
 * into zoom steps. Both windows draw through DrawPreviewImage, which takes the picture, scale and
 * fit mode from the window and composes the view in one buffer. The page window passes its owner,
 * which may paint instead of the picture or over it; the image window passes none and asks for the
 * fitted zoom back. That zoom becomes m_zoom and sets the limits that ZoomIn and ZoomOut clamp to.
 */
#include "ui/CQVXImageWndPreview.h"

#include "platform/AppMessageNumbers.h"
#include "platform/Geometry.h"
#include "shared/DibImage.h"
#include "shared/GeometryUtils.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Packs y into the high and x into the low 16 bits. Going through uint16_t keeps a negative
// coordinate from spilling into the other half: (-1, 5) becomes 0x0005FFFF. The receiver has to
// read each half as a signed 16-bit value to get it back.
LPARAM PointLParam(const QPoint& p)
{
    return LPARAM((std::uint32_t(std::uint16_t(p.y())) << 16) | std::uint16_t(p.x()));
}

int Round(double v)
{
    return int(std::lround(v));
}

} // namespace

// Writes fitZoom only when a picture is fitted, so the caller must preset it to tell the cases
// apart.
void DrawPreviewImage(CKD_ImageWndOrg& window, QPainter* target, IPreviewWindowOwner* owner, double* fitZoom)
{
    const QSize size = window.viewport()->size();
    if (!target || size.isEmpty())
        return;
    // Drawn off-screen, two pixels larger, then copied: no flicker.
    QImage buffer(size + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    if (buffer.isNull())
        return;
    const COLORREF background = window.GetBackgroundColor();
    const QRect client(QPoint(0, 0), size);
    {
        QPainter painter(&buffer);
        painter.fillRect(client, QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
        const int mode = owner ? owner->GetPreviewViewMode() : 0;
        if (mode == 1) {
            owner->DrawPageList(painter);
        } else if (mode == 3) {
            owner->DrawOverlapView(painter);
        } else if (window.HasImage() && RectWidth(window.GetImageRect()) > 0) {
            const QImage picture = DibToQImage(&window.GetImage());
            const RECT imageRect = window.GetImageRect();
            // The image rectangle is in scaled units, and dividing by the scale gives pixels of
            // the picture. A scale of zero or less counts as 1, which keeps the divisions below
            // defined.
            const double scale = window.GetScale() > 0 ? window.GetScale() : 1.0;
            QRect source;
            QRect destination;
            if (window.IsFitMode()) {
                const RECT clientRect{0, 0, size.width(), size.height()};
                RECT fitted;
                FitRectKeepingAspect(&fitted, &clientRect, &imageRect, nullptr);
                // A QRect made from two points includes the second one, hence the 1 taken off the
                // exclusive right and bottom. An image rectangle from 0 to 500 at scale 0.5 gives
                // a source from 0 to 999, which is 1000 pixels wide.
                source = QRect(QPoint(Round(imageRect.left / scale), Round(imageRect.top / scale)),
                               QPoint(Round(imageRect.right / scale) - 1, Round(imageRect.bottom / scale) - 1));
                destination = ToQRect(fitted);
                const double zoom = double(RectWidth(fitted)) / RectWidth(imageRect);
                // Painting in fit mode also changes the window: its offset becomes the corner of
                // the fitted picture.
                window.SetOffset(fitted.left, fitted.top);
                if (fitZoom)
                    *fitZoom = zoom;
            } else {
                // Outside fit mode the source is the client area mapped into the image, and the
                // destination is the image rectangle mapped into the client area.
                CKD_RectW visible;
                window.ClientToImageRect(&visible, CKD_RectW(0, 0, size.width(), size.height()), true);
                CKD_RectW placed;
                window.ImageToClientRect(
                    &placed, CKD_RectW(imageRect.left, imageRect.top, imageRect.right, imageRect.bottom), true);
                source = QRect(QPoint(Round(visible.left / scale), Round(visible.top / scale)),
                               QPoint(Round(visible.right / scale) - 1, Round(visible.bottom / scale) - 1));
                destination = QRect(QPoint(Round(placed.left), Round(placed.top)),
                                    QPoint(Round(placed.right) - 1, Round(placed.bottom) - 1));
            }
            if (!picture.isNull()) {
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter.drawImage(destination, picture, source);
            }
            // In fit mode the mask gets the zoom worked out from the destination, not the one
            // stored in the window: 300 pixels for an image rectangle 600 wide give 0.5.
            if (owner) {
                const double zoom = destination.width() / std::max(1.0, double(RectWidth(imageRect)));
                owner->DrawTrimMask(painter, POINT{destination.left(), destination.top()},
                                    window.IsFitMode() ? zoom : window.GetZoom());
            }
        }
    }
    // The block above has ended the buffer's painter before the buffer is read here. The two spare
    // pixels are not copied.
    target->drawImage(client, buffer, client);
}

CQVXImageWndPreview::CQVXImageWndPreview(QWidget* parent) : CKD_ImageWndOrg(parent) {}

void CQVXImageWndPreview::DrawImage(QPainter* painter)
{
    DrawPreviewImage(*this, painter, m_previewOwner, nullptr);
}

void CQVXImageWndPreview::keyPressEvent(QKeyEvent* event)
{
    int command = 0;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
        command = kPreviewCommandPrevious;
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down:
        command = kPreviewCommandNext;
        break;
    case Qt::Key_Home:
        command = kPreviewCommandFirst;
        break;
    case Qt::Key_End:
        command = kPreviewCommandLast;
        break;
    default:
        break;
    }
    // Command 0 marks a key without a button. The message has the form of a button click, so the
    // parent can handle key and click in one place, and the key still goes on to the base class
    // afterwards.
    if (command != 0 && parentWidget())
        PostAppMessage(parentWidget(), WM_COMMAND, MakeCommandWParam(command, BN_CLICKED), 0);
    CKD_ImageWndOrg::keyPressEvent(event);
}

CQVXImageWndPreviewImage::CQVXImageWndPreviewImage(QWidget* parent) : CKD_ImageWndOrg(parent) {}

// Works from the current client size, which may have changed since the last paint. An image
// rectangle 1600 wide that is fitted to 400 gives limits of 0.25 and 2.5. Outside fit mode the
// limits stay as last set, so zooming does not shift its own range.
void CQVXImageWndPreviewImage::UpdateZoomLimits()
{
    if (!m_fitMode || !HasImage() || RectWidth(m_imageRect) <= 0)
        return;
    const RECT client = ClientRect();
    RECT fitted;
    FitRectKeepingAspect(&fitted, &client, &m_imageRect, nullptr);
    const double fit = double(RectWidth(fitted)) / RectWidth(m_imageRect);
    m_minimumZoom = fit;
    m_maximumZoom = fit * 10;
}

void CQVXImageWndPreviewImage::ZoomIn()
{
    // Has to run before the clamp, which reads the limits.
    UpdateZoomLimits();
    SetZoom(std::min(m_maximumZoom, m_zoom * 1.2), POINT{-1, -1});
}

void CQVXImageWndPreviewImage::ZoomOut()
{
    UpdateZoomLimits();
    // With a minimum of 0.25, a zoom of 0.27 would fall to 0.225 and is held at 0.25.
    SetZoom(std::max(m_minimumZoom, m_zoom / 1.2), POINT{-1, -1});
}

void CQVXImageWndPreviewImage::DrawImage(QPainter* painter)
{
    double fit = 0.0;
    DrawPreviewImage(*this, painter, nullptr, &fit);
    // fit is still 0 when nothing was fitted, for example without an image or in an empty window;
    // the previous zoom and limits then stay in force.
    if (m_fitMode && fit > 0) {
        m_zoom = fit;
        m_minimumZoom = fit;
        m_maximumZoom = fit * 10;
    }
}

// Handled keys are accepted, which keeps Qt from passing them on to the parent dialog. Down goes
// back and Up goes forward here, the opposite of the page window.
void CQVXImageWndPreviewImage::keyPressEvent(QKeyEvent* event)
{
    QWidget* parent = parentWidget();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept(); // the dialog stays open
        return;
    case Qt::Key_Escape:
    case Qt::Key_Space:
        PostAppMessage(parent, WM_QVX_PREVIEWCLOSE);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Down:
        PostAppMessage(parent, WM_QVX_PREVIEWPREVIOUS);
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Right:
        PostAppMessage(parent, WM_QVX_PREVIEWNEXT);
        event->accept();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // the plus key of the main keyboard, unshifted
        ZoomIn();
        event->accept();
        return;
    case Qt::Key_Minus:
        ZoomOut();
        event->accept();
        return;
    default:
        CKD_ImageWndOrg::keyPressEvent(event);
    }
}

void CQVXImageWndPreviewImage::wheelEvent(QWheelEvent* event)
{
    // Only the sign counts: an event is one zoom step however far the wheel turned. A purely
    // horizontal turn gives 0 and changes nothing, but is accepted all the same.
    const int delta = event->angleDelta().y();
    if (delta > 0)
        ZoomIn();
    else if (delta < 0)
        ZoomOut();
    event->accept();
}

void CQVXImageWndPreviewImage::mousePressEvent(QMouseEvent* event)
{
    // The parent hears of the press before the base class acts on it, in coordinates of this
    // window. The release below keeps the same order.
    if (event->button() == Qt::LeftButton && parentWidget())
        SendAppMessage(parentWidget(), WM_QVX_PREVIEWBUTTONDOWN, 0, PointLParam(event->position().toPoint()));
    CKD_ImageWndOrg::mousePressEvent(event);
}

void CQVXImageWndPreviewImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && parentWidget())
        SendAppMessage(parentWidget(), WM_QVX_PREVIEWBUTTONUP, 0, PointLParam(event->position().toPoint()));
    CKD_ImageWndOrg::mouseReleaseEvent(event);
}
