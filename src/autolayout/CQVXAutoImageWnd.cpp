/*
 * Shows one photo fitted to its window and magnifies it while the left button is held. The zoom
 * and offsets decide where painting puts the photo: in fit mode FitShown derives them from the
 * window size, and during a drag SetZoom and the mouse moves set them. Pressing, moving and ending
 * a drag each tell the parent which part is visible, and EndDrag returns to fit mode. The image
 * must be set before a press has any effect, and the path and angle must belong to that image,
 * because the reported area is worked out from the file's size.
 */
#include "autolayout/CQVXAutoImageWnd.h"

#include "autolayout/AutoPoolMessages.h"

#include "ui/CQVXThumbnailWnd.h"

#include "platform/Geometry.h"
#include "shared/DibImage.h"
#include "shared/GeometryUtils.h"
#include "shared/ImageFileLoad.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

// The shadow is drawn outside the photo, so it needs a margin of at least kShadow pixels to stay
// clear of the window's edge.
constexpr int kFitMargin = 20;
constexpr int kShadow = 8;

bool IsQuarterTurn(double angle)
{
    // Only angles near 90 and 270 count, so -90 or 450 is not recognised and the angle has to stay
    // within one positive turn.
    return std::abs(angle - 90.0) < 1e-5 || std::abs(angle - 270.0) < 1e-5;
}

} // namespace

CQVXAutoImageWnd::CQVXAutoImageWnd(QWidget* parent) : CKD_ImageWndOrg(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive without a pressed button too, because mouseMoveEvent takes the focus on
    // hovering.
    viewport()->setMouseTracking(true);
}

void CQVXAutoImageWnd::SetShownImage(const CKD_DibBuffer* picture)
{
    if (picture)
        SetImage(picture, true, 1.0);
    else
        ClearImage();
    m_fitMode = true;
    FitShown();
    UpdateCursor();
    viewport()->update();
}

void CQVXAutoImageWnd::TakeShownImage(std::unique_ptr<CKD_DibBuffer> picture)
{
    // A buffer without a header counts as no photo, just like a null pointer.
    if (!picture || !picture->header) {
        SetShownImage(nullptr);
        return;
    }
    // Only the contents move into m_image; the emptied buffer object is freed on return.
    m_image = std::move(*picture);
    // A null picture keeps the one just taken and fits it.
    SetImage(nullptr, true, 1.0);
    m_fitMode = true;
    FitShown();
    UpdateCursor();
    viewport()->update();
}

void CQVXAutoImageWnd::FitShown()
{
    // Outside fit mode this does nothing, so a paint or resize leaves the offsets of a panned
    // photo alone. The size check also keeps the division below from having a zero divisor.
    if (!m_fitMode || !HasImage() || RectWidth(m_imageRect) <= 0 || RectHeight(m_imageRect) <= 0)
        return;
    RECT area = ClientRect();
    InflateRect(area, -kFitMargin, -kFitMargin);
    RECT fitted;
    FitRectKeepingAspect(&fitted, &area, &m_imageRect, nullptr);
    // A photo 1600 wide that is fitted into 800 pixels gets a zoom of 0.5. The width alone is
    // enough since the fit keeps the proportions.
    m_zoom = double(RectWidth(fitted)) / double(RectWidth(m_imageRect));
    m_offsetX = fitted.left;
    m_offsetY = fitted.top;
}

void CQVXAutoImageWnd::resizeEvent(QResizeEvent* event)
{
    CKD_ImageWndOrg::resizeEvent(event);
    FitShown();
}

void CQVXAutoImageWnd::DrawImage(QPainter* painter)
{
    FillBackground(painter);
    if (!HasImage() || RectWidth(m_imageRect) <= 0)
        return;
    const QImage picture = DibToQImage(&m_image);
    if (picture.isNull())
        return;
    FitShown();
    QRectF source;
    QRectF target;
    if (m_fitMode) {
        source = QRectF(0, 0, picture.width(), picture.height());
        target = QRectF(m_offsetX, m_offsetY, RectWidth(m_imageRect) * m_zoom, RectHeight(m_imageRect) * m_zoom);
    } else {
        GetZoomedDrawRects(&source, &target, false);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A soft shadow whose opacity rises towards the photo.
    painter->setBrush(Qt::NoBrush);
    const QRect shown = target.toAlignedRect();
    // The outlines run from the outside in: the first lies 8 pixels out with opacity 7, the last
    // touches the photo with opacity 56.
    for (int i = 0; i < kShadow; ++i) {
        painter->setPen(QColor(0, 0, 0, 7 * (i + 1)));
        const int out = kShadow - i - 1;
        painter->drawRect(shown.adjusted(-out - 1, -out - 1, out, out));
    }
    painter->drawImage(target, picture, source);
    painter->restore();
}

void CQVXAutoImageWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    DrawImage(&painter);
    const RECT client = ClientRect();
    painter.setPen(QColor(204, 204, 204));
    painter.setBrush(Qt::NoBrush);
    // Qt draws a one pixel outline one pixel beyond the given width and height, so without the
    // subtraction the right and bottom edges would fall outside the viewport.
    painter.drawRect(0, 0, int(RectWidth(client)) - 1, int(RectHeight(client)) - 1);
}

void CQVXAutoImageWnd::UpdateCursor()
{
    // The open hand appears under the same condition that lets mousePressEvent start a drag: a
    // photo shown below 100 %.
    if (m_dragging)
        viewport()->setCursor(Qt::ClosedHandCursor);
    else if (HasImage() && m_zoom < 1.0)
        viewport()->setCursor(Qt::OpenHandCursor);
    else
        viewport()->unsetCursor();
}

void CQVXAutoImageWnd::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (HasImage())
        setFocus(Qt::MouseFocusReason);
    QWidget* parent = parentWidget();
    if (!HasImage() || m_zoom >= 1.0 || !parent)
        return;
    const QPoint at = event->position().toPoint();
    const int ownHeight = std::max(1, viewport()->height());
    // The height is read before the parent enlarges this window, and the position is scaled to the
    // parent's height: y 150 in a window 300 high becomes 300 if the parent is 600 high. The x
    // position is used as it is.
    const int y = at.y() * parent->height() / ownHeight;
    // The dialog gives this window the whole view before the zoom.
    SendAppMessage(parent, WM_QVX_IMAGEZOOMDRAG, 1);
    SetZoom(1.0, POINT{at.x(), y});
    m_dragging = true;
    // Global positions stay comparable even when the window itself moves or changes size under the
    // cursor.
    m_lastGlobal = event->globalPosition().toPoint();
    UpdateCursor();
    viewport()->update();
    ReportViewArea();
}

void CQVXAutoImageWnd::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // The focus is taken once per visit of the cursor; leaveEvent resets the flag.
    if (!m_mouseTracked) {
        m_mouseTracked = true;
        if (HasImage())
            setFocus(Qt::MouseFocusReason);
    }
    if (!m_dragging)
        return;
    // Qt keeps sending moves to the pressed window: leaving it ends the drag.
    if (!viewport()->rect().contains(event->position().toPoint())) {
        EndDrag();
        return;
    }
    const QPoint here = event->globalPosition().toPoint();
    const QPoint step = here - m_lastGlobal;
    m_lastGlobal = here;
    const RECT client = ClientRect();
    // An axis on which the whole photo fits is not panned.
    if (RectWidth(m_imageRect) * m_zoom > RectWidth(client))
        m_offsetX += step.x();
    if (RectHeight(m_imageRect) * m_zoom > RectHeight(client))
        m_offsetY += step.y();
    ClampOffset(false);
    viewport()->update();
    ReportViewArea();
}

void CQVXAutoImageWnd::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        EndDrag();
}

void CQVXAutoImageWnd::leaveEvent(QEvent* event)
{
    m_mouseTracked = false;
    EndDrag();
    CKD_ImageWndOrg::leaveEvent(event);
}

bool CQVXAutoImageWnd::event(QEvent* event)
{
    if (event->type() == QEvent::UngrabMouse)
        EndDrag();
    return CKD_ImageWndOrg::event(event);
}

void CQVXAutoImageWnd::EndDrag()
{
    // Several events can end the same drag, so the check ensures that the parent is told only
    // once.
    if (!m_dragging)
        return;
    // Cleared before the messages go out, so that an event arriving while the parent handles them
    // finds no drag to end.
    m_dragging = false;
    if (QWidget* parent = parentWidget()) {
        const double none[4] = {0, 0, 0, 0};
        SendAppMessage(parent, WM_QVX_VIEWAREACHANGED, WPARAM(none), LPARAM(none));
        SendAppMessage(parent, WM_QVX_IMAGEZOOMDRAG, 0);
    }
    // The fit comes after the parent has heard of the drag's end, so it uses whatever size the
    // window has by then.
    m_fitMode = true;
    FitShown();
    UpdateCursor();
    viewport()->update();
}

bool CQVXAutoImageWnd::GetFilePixelSize(int* width, int* height) const
{
    return GetImagePixelSize(m_path, width, height, true);
}

void CQVXAutoImageWnd::ReportViewArea()
{
    QWidget* parent = parentWidget();
    int width = 0;
    int height = 0;
    if (!parent || !GetFilePixelSize(&width, &height) || width <= 0 || height <= 0)
        return;
    // The shown photo is already turned but the file is not: a 4000 x 3000 file turned by 90
    // degrees is reported as 3000 x 4000.
    if (IsQuarterTurn(m_angle))
        std::swap(width, height);
    const RECT client = ClientRect();
    CKD_RectW visible;
    ClientToImageRect(&visible, CKD_RectW(client.left, client.top, client.right, client.bottom), true);
    // The edges become fractions of the whole photo: with m_scale 0.5 and a width of 4000, a left
    // edge of 500 gives 1000 / 4000 = 0.25. Both arrays live on the stack, so the receiver must
    // read them before the call returns.
    const double area[4] = {visible.left / m_scale / width, visible.top / m_scale / height,
                            visible.right / m_scale / width, visible.bottom / m_scale / height};
    const double whole[4] = {0, 0, double(width), double(height)};
    SendAppMessage(parent, WM_QVX_VIEWAREACHANGED, WPARAM(area), LPARAM(whole));
}

void CQVXAutoImageWnd::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int delta = event->angleDelta().y();
    // A negative delta sends 1, as the Right key does. A purely horizontal scroll has a delta of 0
    // and steps nowhere.
    if (QWidget* parent = parentWidget(); parent && delta != 0)
        PostAppMessage(parent, WM_QVX_STEPIMAGE, delta < 0 ? 1 : 0);
}

void CQVXAutoImageWnd::keyPressEvent(QKeyEvent* event)
{
    // The window takes every key.
    event->accept();
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    switch (event->key()) {
    case Qt::Key_Space:
        PostAppMessage(parent, WM_QVX_THUMBACTIVATE, THUMBACTIVATE_PREVIEW, LPARAM(-1));
        return;
    case Qt::Key_Left:
        PostAppMessage(parent, WM_QVX_STEPIMAGE, 0);
        return;
    case Qt::Key_Right:
        PostAppMessage(parent, WM_QVX_STEPIMAGE, 1);
        return;
    default:
        return;
    }
}

void CQVXAutoImageWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click here and not to mousePressEvent, so it starts
    // no drag.
    if (QWidget* parent = parentWidget())
        PostAppMessage(parent, WM_QVX_RETURNTOPREVIOUSVIEW);
    event->accept();
}
