#include "shared/CKD_LayerObject_Shape.h"

#include "shared/DeviceParts.h"
#include "shared/LayerColor.h"
#include "shared/LayerPixelEffects.h"
#include "shared/NumericUtils.h"

#include "platform/PaintModes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

QPen OutlinePen(const QColor& colour, double width, int dashStyle)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    switch (dashStyle) {
    case DASHSTYLE_DASH:
        pen.setDashPattern({3, 1});
        break;
    case DASHSTYLE_DOT:
        pen.setDashPattern({1, 1});
        break;
    case DASHSTYLE_DASHDOT:
        pen.setDashPattern({3, 1, 1, 1});
        break;
    case DASHSTYLE_DASHDOTDOT:
        pen.setDashPattern({3, 1, 1, 1, 1, 1});
        break;
    default:
        break;
    }
    return pen;
}

void CKD_LayerObject_Shape::CopyFrom(const CKD_LayerObjBase* src, int flag)
{
    CKD_LayerObjBase::CopyFrom(src, flag);
    const auto* shape = dynamic_cast<const CKD_LayerObject_Shape*>(src);
    if (!shape || shape == this)
        return;
    lineWidth = shape->lineWidth;
    dashStyle = shape->dashStyle;
    lineColor = shape->lineColor;
    fill = shape->fill;
    fillEnabled = shape->fillEnabled;
    fillColor = shape->fillColor;
}

void CKD_LayerObject_Shape::Reset()
{
    lineWidth = 1;
    dashStyle = DASHSTYLE_SOLID;
    lineColor = 0xFF000000;
    fill.Reset();
    fillEnabled = 0;
    fillColor = 0xFFFFFFFF;
    CKD_LayerObjBase::Reset();
}

bool CKD_LayerObject_Shape::DrawContent(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW /*clip*/,
                                        bool forShadow)
{
    const CKD_RectW device = DeviceRect(zoom, origin);
    const double w = device.Width(), h = device.Height();
    // Unless the subclass says otherwise, the shadow is cast by the filled figure only.
    const int outline = forShadow && !OutlineCastsShadow() ? 0 : lineWidth;
    const double penWidth = std::max(1.0, outline * zoom);

    painter.save();
    if (!IsAlmostZero(angle, 5)) {
        // Shapes turn by the free angle only.
        const CKD_PointW centre = device.CenterPoint();
        painter.translate(centre.x, centre.y);
        painter.rotate(angle);
        painter.translate(-centre.x, -centre.y);
    }

    const bool transparent = transparency.enable != 0;
    const double margin = outline == 0 ? 1.0 : 2 * penWidth + 2;
    QImage bitmap;
    QPainter offscreen;
    QPainter* target = &painter;
    QRectF figure(device.left, device.top, w, h);
    // What the transparency spans (the figure and its margin), where it lies
    // in the bitmap, and where the bitmap lies.
    const QSizeF span(RoundToInt(w + margin), RoundToInt(h + margin));
    QPointF spanAt;
    QPoint bitmapAt;
    if (transparent) {
        // The bitmap lies on whole pixels with the figure where it is in it,
        // so that its pixels do not hang on how a half pixel is rounded; and
        // it holds only the part that can reach the device, so that a shape
        // far larger than the device costs no more than the device, and
        // each part has the pixels of the whole.
        const QPointF corner(device.left - margin / 2, device.top - margin / 2);
        const QPoint grid(int(std::floor(corner.x())), int(std::floor(corner.y())));
        const QSize whole(int(std::ceil(corner.x() + span.width())) - grid.x(),
                          int(std::ceil(corner.y() + span.height())) - grid.y());
        const QRect part = GridPart(QRectF(grid, QSizeF(whole)), whole, PaintedArea(painter), 2);
        if (part.isEmpty()) {
            painter.restore();
            return true;
        }
        bitmap = NewLayerBitmap(part.width(), part.height());
        if (bitmap.isNull() || !offscreen.begin(&bitmap)) {
            painter.restore();
            return false;
        }
        ApplyPaintModes(offscreen, smoothingMode, interpolationMode);
        target = &offscreen;
        bitmapAt = grid + part.topLeft();
        spanAt = corner - QPointF(bitmapAt);
        figure = QRectF(spanAt.x() + margin / 2, spanAt.y() + margin / 2, w, h);
    }

    QPainterPath path;
    AddFigure(path, figure);
    if (fillEnabled) {
        if (fill.enable) {
            CKD_GradientFill managed = GetManagedGradientFill(fill);
            const QRectF bounds = path.boundingRect();
            const QRectF span = bounds.adjusted(-0.05 * bounds.width(), -0.05 * bounds.height(),
                                                0.05 * bounds.width(), 0.05 * bounds.height());
            if (const CKD_Brush* brush = managed.CreateBrush(span, &path, false))
                brush->FillPath(*target, path);
        } else {
            target->fillPath(path, LayerColorToQColor(GetManagedColor(fillColor)));
        }
    }
    FillOverlayPath(*target, path);

    if (outline > 0) {
        const double grow = GetOutlineGrowth(penWidth);
        QPainterPath stroke;
        AddFigure(stroke, figure.adjusted(-grow, -grow, grow, grow));
        target->strokePath(stroke, OutlinePen(LayerColorToQColor(GetManagedColor(lineColor)), penWidth, dashStyle));
    }

    if (transparent) {
        offscreen.end();
        ApplyTransparency(bitmap, nullptr,
                          CKD_RectW(spanAt.x(), spanAt.y(), spanAt.x() + span.width(), spanAt.y() + span.height()));
        painter.drawImage(bitmapAt, bitmap);
    }
    painter.restore();
    return true;
}

bool CKD_LayerObject_Shape::DrawShapeShadow(QPainter& painter, CKD_RectW deviceRect, double zoom)
{
    if (!dropShadow.IsActive())
        return false;
    const CKD_RectW shadow = GetShadowRect(deviceRect, zoom);
    QPainterPath path;
    AddFigure(path, ToQRectF(shadow));
    return DrawShadowPath(painter, path);
}
