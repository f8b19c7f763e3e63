#include "shared/DeviceParts.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The whole pixels of a grid of `count` pixels that starts at `start` with
// `step` device pixels each, that a device span [from, to) needs, with `pad`
// more on either side for the filtering between pixels.
std::pair<int, int> GridSpan(double start, double step, int count, double from, double to, int pad)
{
    if (count <= 0 || !(step > 0) || !(to > from))
        return {0, 0};
    const auto pixel = [&](double at, double whole) {
        const double i = at + whole;
        return std::isfinite(i) ? int(std::clamp(i, 0.0, double(count))) : (i > 0 ? count : 0);
    };
    const int first = pixel(std::floor((from - start) / step), -pad);
    const int last = pixel(std::ceil((to - start) / step), pad);
    return {first, std::max(first, last)};
}

} // namespace

QRectF PaintedArea(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return QRectF();
    bool invertible = false;
    const QTransform back = painter.deviceTransform().inverted(&invertible);
    if (!invertible)
        return QRectF();
    // An image counts in its own pixels; a widget or a pixmap in units that a
    // pixel ratio above 1 only makes larger than they are. Other devices
    // (recordings, documents) are taken as reaching everywhere.
    QRectF area(QPointF(-1e12, -1e12), QPointF(1e12, 1e12));
    const int type = device->devType();
    if (type == QInternal::Image) {
        area = back.mapRect(QRectF(QPointF(0, 0), QSizeF(static_cast<const QImage*>(device)->size())));
    } else if (type == QInternal::Widget || type == QInternal::Pixmap) {
        const double ratio = std::max(1.0, device->devicePixelRatioF());
        area = back.mapRect(QRectF(0, 0, device->width() * ratio, device->height() * ratio));
    }
    if (painter.hasClipping())
        area = area.intersected(painter.clipBoundingRect());
    return area;
}

QRect GridPart(const QRectF& place, QSize size, const QRectF& shown, int pad)
{
    if (size.isEmpty())
        return QRect();
    const auto [x0, x1] = GridSpan(place.left(), place.width() / size.width(), size.width(), shown.left(),
                                   shown.right(), pad);
    const auto [y0, y1] = GridSpan(place.top(), place.height() / size.height(), size.height(), shown.top(),
                                   shown.bottom(), pad);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRectF PlaceOfPart(const QRectF& place, QSize size, const QRect& part)
{
    const double kx = place.width() / size.width(), ky = place.height() / size.height();
    return QRectF(place.left() + part.x() * kx, place.top() + part.y() * ky, part.width() * kx,
                  part.height() * ky);
}

QRect MirroredPart(const QRect& part, QSize size, int mirror)
{
    QRect flipped = part;
    if (mirror == 1 || mirror == 17)
        flipped.moveLeft(size.width() - part.x() - part.width());
    if (mirror == 16 || mirror == 17)
        flipped.moveTop(size.height() - part.y() - part.height());
    return flipped;
}
