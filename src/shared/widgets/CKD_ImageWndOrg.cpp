/*
 * Shows one bitmap with zoom, panning and scroll bars and reports the mouse to an owner window.
 * Three coordinate systems are in play: bitmap pixels, image units (pixels times m_scale, the size
 * of m_imageRect) and client pixels, which are image units times m_zoom plus the offset. In fit
 * mode zoom and offset are derived from the client size; otherwise they are set by zooming,
 * scrolling and panning. ClampOffset keeps the picture within reach and brings the scroll bars in
 * line, while m_syncingBars stops the bars from writing the offset back.
 */
#include "shared/widgets/CKD_ImageWndOrg.h"

#include "platform/Geometry.h"
#include "shared/DibImage.h"
#include "shared/DibOperations.h"
#include "shared/DrawingFunctions.h"
#include "shared/GeometryUtils.h"
#include "shared/IccColorTransforms.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

POINT EventPoint(const QMouseEvent* event)
{
    return ToPOINT(event->position().toPoint());
}

}  // namespace

CKD_ImageWndOrg::CKD_ImageWndOrg(QWidget* parent) : QAbstractScrollArea(parent)
{
    InitDibBuffer(&m_image);
    // UpdateScrollBars subtracts only the bars from the widget size to get the client size, which
    // holds because there is no frame.
    setFrameShape(QFrame::NoFrame);
    // UpdateScrollBars switches these policies, and the scrolling code reads them to learn which
    // axes have a bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Moves are reported to the owner even when no button is held.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

CKD_ImageWndOrg::~CKD_ImageWndOrg()
{
    FreeDibBuffer(&m_image);
}

LRESULT CKD_ImageWndOrg::OnCustomMessage(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CKD_ImageWndOrg::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kImageWndCustomMessage)
        return OnCustomMessage(wParam, lParam);
    return 0;
}

bool CKD_ImageWndOrg::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QAbstractScrollArea::event(event);
}

RECT CKD_ImageWndOrg::ClientRect() const
{
    // Left and top are zero, so the other methods use right and bottom directly as width and
    // height.
    return RECT{0, 0, viewport()->width(), viewport()->height()};
}

void CKD_ImageWndOrg::SetBackgroundKind(int kind)
{
    switch (kind) {
    case 0:
        m_backgroundColor = RGB(0, 0, 0);
        break;
    case 1:
        // All three components are equal, so the byte order of the colour does not matter.
        m_backgroundColor = 0x696969;
        break;
    case 2:
        m_backgroundColor = RGB(255, 255, 255);
        break;
    default:
        // An unknown kind keeps the present colour.
        break;
    }
    viewport()->update();
}

// A bitmap of 1000 by 600 at scale 0.5 gives an image rectangle of 500 by 300. Without an image
// the rectangle stays empty, which ApplyFitZoom and DrawImage take as nothing to show.
void CKD_ImageWndOrg::SetImageRectFromScale(double scale)
{
    m_scale = scale;
    m_imageRect = RECT{};
    if (HasImage()) {
        m_imageRect.right = LONG(std::lround(GetDibWidth(&m_image) * scale));
        m_imageRect.bottom = LONG(std::lround(GetDibHeight(&m_image) * scale));
    }
}

void CKD_ImageWndOrg::ApplyFitZoom()
{
    // Guards the division by the width below.
    if (RectWidth(m_imageRect) <= 0)
        return;
    const RECT client = ClientRect();
    RECT fitted;
    FitRectKeepingAspect(&fitted, &client, &m_imageRect, nullptr);
    // The width alone is enough, since the fit keeps the aspect. An image rectangle 400 wide
    // fitted to 800 gives zoom 2, and the corner of the fitted rectangle becomes the offset.
    m_zoom = double(RectWidth(fitted)) / RectWidth(m_imageRect);
    m_offsetX = fitted.left;
    m_offsetY = fitted.top;
}

void CKD_ImageWndOrg::SetImage(const CKD_DibBuffer* image, bool fit, double scale)
{
    // A null image keeps the present bitmap and applies only the new scale and mode.
    if (image)
        CopyDibBuffer(&m_image, image);
    SetImageRectFromScale(scale);
    // False leaves the mode as it is; it does not switch fitting off.
    if (fit)
        m_fitMode = true;
    // Comes before the fit: in fit mode both bars are hidden, which enlarges the client area the
    // zoom is computed from.
    UpdateScrollBars();
    if (m_fitMode)
        ApplyFitZoom();
    viewport()->update();
}

void CKD_ImageWndOrg::SetImageAtZoom(const CKD_DibBuffer* image, double zoom, double scale)
{
    if (image)
        CopyDibBuffer(&m_image, image);
    SetImageRectFromScale(scale);
    m_zoom = zoom;
    // Must be off before CenterImage, whose call to UpdateScrollBars would otherwise hide both
    // bars.
    m_fitMode = false;
    CenterImage();
    UpdateScrollBars();
    viewport()->update();
}

void CKD_ImageWndOrg::ClearImage()
{
    FreeDibBuffer(&m_image);
    // Zoom and fit mode are kept and apply to the next image.
    m_imageRect = RECT{};
    viewport()->update();
}

// Zoom -1 switches to fit mode, and anchor (-1, -1) stands for the middle of the client area. Any
// other zoom must be non-zero, because ClientToImage divides by it.
void CKD_ImageWndOrg::SetZoom(double zoom, POINT anchor)
{
    if (zoom == -1.0) {
        m_fitMode = true;
        ApplyFitZoom();
    } else {
        const RECT client = ClientRect();
        if (anchor.x == -1 && anchor.y == -1)
            anchor = POINT{client.right / 2, client.bottom / 2};
        const double at[2] = {double(anchor.x), double(anchor.y)};
        double image[2];
        // Taken with the old zoom, so it must run before m_zoom changes. With anchor 100, offset 0
        // and zoom 1 the image point is 100; at zoom 2 the offset becomes 100 - 200 = -100, and
        // the point stays under the anchor.
        ClientToImage(image, at);
        m_zoom = zoom;
        m_offsetX = at[0] - image[0] * zoom;
        m_offsetY = at[1] - image[1] * zoom;
        m_fitMode = false;
    }
    // Near an edge this may move the picture away from the anchor, so that no gap opens beside it.
    ClampOffset(true);
    viewport()->update();
}

void CKD_ImageWndOrg::ZoomIn()
{
    // Starting from fit mode this continues from the fitted zoom and leaves the mode. ZoomOut
    // divides by the same factor, so one step each way restores the zoom.
    SetZoom(m_zoom * 1.2, POINT{-1, -1});
}

void CKD_ImageWndOrg::ZoomOut()
{
    SetZoom(m_zoom / 1.2, POINT{-1, -1});
}

void CKD_ImageWndOrg::CenterImage()
{
    const RECT client = ClientRect();
    // Negative when the picture is larger than the client: 1000 in a client of 800 gives -100,
    // hiding equal parts on both sides.
    m_offsetX = (client.right - RectWidth(m_imageRect) * m_zoom) / 2.0;
    m_offsetY = (client.bottom - RectHeight(m_imageRect) * m_zoom) / 2.0;
    UpdateScrollBars();
}

void CKD_ImageWndOrg::ClientToImage(double* out, const double* point) const
{
    out[0] = (point[0] - m_offsetX) / m_zoom;
    out[1] = (point[1] - m_offsetY) / m_zoom;
}

void CKD_ImageWndOrg::ImageToClient(double* out, const double* point) const
{
    out[0] = point[0] * m_zoom + m_offsetX;
    out[1] = point[1] * m_zoom + m_offsetY;
}

namespace {

// A rectangle entirely outside the limits collapses to zero size on the nearest edge. The limits
// themselves must be in order, as std::clamp requires.
void ClampRect(CKD_RectW* rect, double left, double top, double right, double bottom)
{
    rect->left = std::clamp(rect->left, left, right);
    rect->right = std::clamp(rect->right, left, right);
    rect->top = std::clamp(rect->top, top, bottom);
    rect->bottom = std::clamp(rect->bottom, top, bottom);
}

}  // namespace

void CKD_ImageWndOrg::ClientToImageRect(CKD_RectW* out, const CKD_RectW& rect, bool clamp) const
{
    const double a[2] = {rect.left, rect.top};
    const double b[2] = {rect.right, rect.bottom};
    double p[2], q[2];
    ClientToImage(p, a);
    ClientToImage(q, b);
    *out = CKD_RectW(p[0], p[1], q[0], q[1]);
    // The result is in image units, so the limit is m_imageRect, not the bitmap's size; callers
    // divide by m_scale to reach pixels.
    if (clamp)
        ClampRect(out, m_imageRect.left, m_imageRect.top, m_imageRect.right, m_imageRect.bottom);
}

void CKD_ImageWndOrg::ImageToClientRect(CKD_RectW* out, const CKD_RectW& rect, bool clamp) const
{
    const double a[2] = {rect.left, rect.top};
    const double b[2] = {rect.right, rect.bottom};
    double p[2], q[2];
    ImageToClient(p, a);
    ImageToClient(q, b);
    *out = CKD_RectW(p[0], p[1], q[0], q[1]);
    if (clamp) {
        const RECT client = ClientRect();
        ClampRect(out, client.left, client.top, client.right, client.bottom);
    }
}

void CKD_ImageWndOrg::SetThresholdImage(int mode, int low, int high, COLORREF color1, COLORREF color2,
                                        const CKD_DibBuffer* source, double scale)
{
    // Clamped before narrowing to a byte: 300 becomes 255, where a plain cast would wrap it to 44.
    std::unique_ptr<CKD_DibBuffer> result = ThresholdDibColors(
        source, nullptr, mode, BYTE(std::clamp(low, 0, 255)), BYTE(std::clamp(high, 0, 255)), color1, color2);
    // If no result comes back the former bitmap stays, but the new scale is applied all the same.
    if (result) {
        CopyDibBuffer(&m_image, result.get());
        FreeDibBuffer(result.get());
    }
    SetImageRectFromScale(scale);
}

std::unique_ptr<CKD_DibBuffer> CKD_ImageWndOrg::RenderClientToDib()
{
    RECT client = ClientRect();
    // Uses the same drawing as paintEvent, so the result shows the background, zoom and colour
    // management of the window. The lambda captures nothing and gets the window through the user
    // pointer.
    return RenderToDibBuffer(
        nullptr, &client,
        [](QPainter* painter, RECT*, void* user) { static_cast<CKD_ImageWndOrg*>(user)->DrawImage(painter); }, this);
}

void CKD_ImageWndOrg::FillBackground(QPainter* painter) const
{
    painter->fillRect(ToQRect(ClientRect()), QColor(GetRValue(m_backgroundColor), GetGValue(m_backgroundColor),
                                                    GetBValue(m_backgroundColor)));
}

void CKD_ImageWndOrg::DrawImage(QPainter* painter)
{
    // Painted first, so it fills the window when there is no image and surrounds a picture smaller
    // than the client.
    FillBackground(painter);
    if (!HasImage() || RectWidth(m_imageRect) <= 0)
        return;

    std::unique_ptr<CKD_DibBuffer> managed;
    // Runs on each draw, and only when both profile paths name existing files. If the transform
    // gives nothing, the untransformed bitmap is shown.
    if (m_colorManagement && QFileInfo(m_sourceProfilePath).isFile() && QFileInfo(m_targetProfilePath).isFile())
        managed = TransformDibByProfiles(&m_image, m_sourceProfilePath, m_targetProfilePath, LCS_GM_IMAGES);
    const CKD_DibBuffer* shown = managed ? managed.get() : &m_image;
    const QImage picture = DibToQImage(shown);
    if (picture.isNull())
        return;

    QRectF source;
    QRectF target;
    if (m_fitMode) {
        // Refreshes zoom and offset along with the rectangle drawn below, so that mouse positions
        // are converted with the values on screen.
        ApplyFitZoom();
        const RECT client = ClientRect();
        RECT fitted;
        FitRectKeepingAspect(&fitted, &client, &m_imageRect, nullptr);
        target = ToQRectF(fitted);
        source = QRectF(0, 0, picture.width(), picture.height());
    } else {
        GetZoomedDrawRects(&source, &target, true);
    }
    painter->save();
    // Enlarged pixels keep their hard edges.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(target, picture, source);
    painter->restore();
    if (managed)
        FreeDibBuffer(managed.get());
}

// Pairs the visible part of the bitmap with the client area it fills. Take a bitmap 1000 wide at
// scale 0.5, zoom 4, offset -400 and client 800: image units 100 to 300 are visible, so pixels 200
// to 600 are drawn onto client 0 to 800, twice their size, which is zoom times scale.
void CKD_ImageWndOrg::GetZoomedDrawRects(QRectF* source, QRectF* target, bool round) const
{
    const RECT client = ClientRect();
    CKD_RectW visible;
    ClientToImageRect(&visible, CKD_RectW(client.left, client.top, client.right, client.bottom), true);
    CKD_RectW placed;
    ImageToClientRect(&placed, CKD_RectW(m_imageRect.left, m_imageRect.top, m_imageRect.right, m_imageRect.bottom), true);
    const auto edge = [round](double value) { return round ? std::round(value) : value; };
    *source = QRectF(QPointF(edge(visible.left / m_scale), edge(visible.top / m_scale)),
                     QPointF(edge(visible.right / m_scale), edge(visible.bottom / m_scale)));
    *target = QRectF(QPointF(edge(placed.left), edge(placed.top)), QPointF(edge(placed.right), edge(placed.bottom)));
}

void CKD_ImageWndOrg::UpdateScrollBars()
{
    // Setting ranges and values below makes Qt call scrollContentsBy, which would replace the
    // exact offset with the bar's rounded value.
    m_syncingBars = true;
    bool showH = false;
    bool showV = false;
    if (!m_fitMode) {
        const double width = RectWidth(m_imageRect) * m_zoom;
        const double height = RectHeight(m_imageRect) * m_zoom;
        // Compared with the whole window first, then with what the bars leave.
        showH = width > this->width();
        showV = height > this->height();
        // One bar can make the other necessary. A picture 795 wide and 700 high in a window of 800
        // by 600 first needs only the vertical bar; if that is 15 wide, 785 remain and the
        // horizontal one is needed too.
        if (showH || showV) {
            const int barW = verticalScrollBar()->sizeHint().width();
            const int barH = horizontalScrollBar()->sizeHint().height();
            const int clientW = this->width() - (showV ? barW : 0);
            const int clientH = this->height() - (showH ? barH : 0);
            showH = width > clientW;
            showV = height > clientH;
        }
    }
    setHorizontalScrollBarPolicy(showH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(showV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Read after the policies are set, since showing or hiding a bar changes the viewport size.
    const RECT client = ClientRect();
    if (showH) {
        const int size = int(std::lround(RectWidth(m_imageRect) * m_zoom));
        // The bar's value is the negated offset: size 1000 in a client of 800 gives the range 0 to
        // 200, matching offsets 0 to -200.
        horizontalScrollBar()->setRange(0, std::max(0, size - client.right));
        horizontalScrollBar()->setPageStep(client.right);
        horizontalScrollBar()->setSingleStep(1);
        horizontalScrollBar()->setValue(int(std::lround(-m_offsetX)));
    }
    if (showV) {
        const int size = int(std::lround(RectHeight(m_imageRect) * m_zoom));
        verticalScrollBar()->setRange(0, std::max(0, size - client.bottom));
        verticalScrollBar()->setPageStep(client.bottom);
        verticalScrollBar()->setSingleStep(1);
        verticalScrollBar()->setValue(int(std::lround(-m_offsetY)));
    }
    m_syncingBars = false;
}

// Moves the bars to the present offset without changing their range or visibility, which is enough
// when the picture size stayed the same.
void CKD_ImageWndOrg::SyncScrollPositions()
{
    m_syncingBars = true;
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        horizontalScrollBar()->setValue(int(std::lround(-m_offsetX)));
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        verticalScrollBar()->setValue(int(std::lround(-m_offsetY)));
    m_syncingBars = false;
}

void CKD_ImageWndOrg::ScrollTo(int x, int y)
{
    // A negative coordinate means that this axis is left alone; scrollContentsBy passes -1 for an
    // axis without a bar.
    if (x >= 0)
        m_offsetX = -x;
    if (y >= 0)
        m_offsetY = -y;
    SyncScrollPositions();
    viewport()->update();
}

// The distances Qt passes are ignored. The offset is taken from the bars' absolute values and the
// whole view repainted, so rounding cannot add up.
void CKD_ImageWndOrg::scrollContentsBy(int, int)
{
    if (m_syncingBars)
        return;
    const int x = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? horizontalScrollBar()->value() : -1;
    const int y = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? verticalScrollBar()->value() : -1;
    ScrollTo(x, y);
}

// Along an axis where the picture is larger than the client no gap may open: with size 1000 and
// client 800, offset 50 becomes 0 and -250 becomes -200. A smaller picture is centred when asked
// for, so size 400 gets offset 200, and otherwise stays where it is.
void CKD_ImageWndOrg::ClampOffset(bool centre)
{
    const RECT client = ClientRect();
    auto clampAxis = [centre](double* offset, double size, double clientSize) {
        if (size > clientSize) {
            if (*offset > 0)
                *offset = 0;
            else if (*offset + size < clientSize)
                *offset = clientSize - size;
        } else if (centre) {
            *offset = (clientSize - size) / 2.0;
        }
    };
    clampAxis(&m_offsetX, RectWidth(m_imageRect) * m_zoom, client.right);
    clampAxis(&m_offsetY, RectHeight(m_imageRect) * m_zoom, client.bottom);
    // The centring call also decides anew which bars are shown, as needed after a zoom or resize;
    // the other one just moves them.
    if (centre)
        UpdateScrollBars();
    else
        SyncScrollPositions();
}

void CKD_ImageWndOrg::NotifyOwner(UINT code, POINT point, bool post)
{
    if (!m_owner || m_ownerMessage < 0)
        return;
    // A sent notice hands the owner a pointer into this window, so posted notices use a record of
    // their own and cannot overwrite the one being read.
    CKD_ImageWndMsgData& record = post ? m_postedRecord : m_sentRecord;
    // Without an image only the client point is filled in afterwards; the other fields keep their
    // cleared values, with white as the colour.
    record.Clear();
    record.clientPoint = point;
    if (HasImage()) {
        const double at[2] = {double(point.x), double(point.y)};
        double image[2];
        ClientToImage(image, at);
        record.imageX = image[0];
        record.imageY = image[1];
        const RECT client = ClientRect();
        CKD_RectW visible;
        ClientToImageRect(&visible, CKD_RectW(client.left, client.top, client.right, client.bottom), true);
        record.visibleLeft = visible.left;
        record.visibleTop = visible.top;
        record.visibleRight = visible.right;
        record.visibleBottom = visible.bottom;
        // The record's image point is in image units; the bitmap pixel is that over the scale.
        record.color = GetDibPixel(&m_image, int(image[0] / m_scale), int(image[1] / m_scale));
    }
    // A posted notice carries its own copy: the next mouse move changes the
    // window's record, and the window may be gone before the owner reads it.
    if (post)
        PostAppMessageRecord(m_owner, UINT(m_ownerMessage), code, record);
    else
        SendAppMessage(m_owner, UINT(m_ownerMessage), code, reinterpret_cast<LPARAM>(&record));
}

void CKD_ImageWndOrg::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    DrawImage(&painter);
}

void CKD_ImageWndOrg::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Remembered per window: one window's size says nothing about another's offset.
    if (HasImage() && viewport()->size() != m_lastSize) {
        // The zoom has to follow the new size first, because ClampOffset works with the zoomed
        // picture size.
        if (m_fitMode)
            ApplyFitZoom();
        ClampOffset(true);
        // Read after ClampOffset, which may show or hide bars and so change the viewport size once
        // more.
        m_lastSize = viewport()->size();
    }
}

void CKD_ImageWndOrg::mousePressEvent(QMouseEvent* event)
{
    const POINT point = EventPoint(event);
    if (event->button() == Qt::LeftButton) {
        switch (m_mouseMode) {
        case MousePan:
            m_panning = true;
            // The press point stays fixed for the whole pan, while m_panLast advances with each
            // move.
            m_panPress = point;
            m_panLast = point;
            break;
        case MouseZoomIn:
            // Clicking zooms about the middle of the window, not about the click point.
            ZoomIn();
            break;
        case MouseZoomOut:
            ZoomOut();
            break;
        default:
            break;
        }
        // Comes after the zoom, so the record's image position already reflects the new view.
        NotifyOwner(WM_LBUTTONDOWN, point, true);
    } else if (event->button() == Qt::RightButton) {
        NotifyOwner(WM_RBUTTONDOWN, point, true);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CKD_ImageWndOrg::mouseMoveEvent(QMouseEvent* event)
{
    const POINT point = EventPoint(event);
    if (m_panning) {
        const RECT client = ClientRect();
        // Only an axis along which the image is at least as large as the client pans.
        if (RectWidth(m_imageRect) * m_zoom >= client.right)
            m_offsetX += point.x - m_panLast.x;
        if (RectHeight(m_imageRect) * m_zoom >= client.bottom)
            m_offsetY += point.y - m_panLast.y;
        // Advanced on both axes, even one that does not pan, so that each move adds just its own
        // distance.
        m_panLast = point;
        ClampOffset(true);
        viewport()->update();
        // Sent at once with the press point, so the owner learns which part of the image now lies
        // there. The notice below reports the present mouse position separately.
        NotifyOwner(WM_MOUSEMOVE, m_panPress, false);
    }
    NotifyOwner(WM_MOUSEMOVE, point, true);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CKD_ImageWndOrg::EndPan()
{
    m_panning = false;
}

void CKD_ImageWndOrg::mouseReleaseEvent(QMouseEvent* event)
{
    const POINT point = EventPoint(event);
    if (event->button() == Qt::LeftButton) {
        // Ends a pan in any mouse mode; when none is running it changes nothing.
        EndPan();
        NotifyOwner(WM_LBUTTONUP, point, true);
    } else if (event->button() == Qt::RightButton) {
        NotifyOwner(WM_RBUTTONUP, point, true);
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CKD_ImageWndOrg::mouseDoubleClickEvent(QMouseEvent* event)
{
    const POINT point = EventPoint(event);
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so it
    // starts no pan and no further zoom.
    if (event->button() == Qt::LeftButton)
        NotifyOwner(WM_LBUTTONDBLCLK, point, true);
    else if (event->button() == Qt::RightButton)
        NotifyOwner(WM_RBUTTONDBLCLK, point, true);
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void CKD_ImageWndOrg::keyPressEvent(QKeyEvent* event)
{
    // A pan has nothing to undo: Escape just ends it where it is.
    if (event->key() == Qt::Key_Escape && m_panning) {
        // Further moves with the button still held no longer shift the picture. Escape without a
        // pan goes on to the base class.
        EndPan();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}
