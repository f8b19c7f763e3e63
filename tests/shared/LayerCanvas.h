#pragma once
// Painting layer objects into small images for the layer tests, and reading
// pixels back as plain numbers.

#include "shared/CKD_LayerObjBase.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>

// Paints its device rectangle opaque black and counts the passes it is asked for.
class CountingObject : public CKD_LayerObjBase {
public:
    bool DrawContent(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW, bool forShadow) override
    {
        ++(forShadow ? shadowPasses : contentPasses);
        painter.fillRect(ToQRectF(DeviceRect(zoom, origin)), Qt::black);
        return true;
    }
    int contentPasses = 0;
    int shadowPasses = 0;
};

// A canvas of the given colour (opaque white unless told).
inline QImage NewCanvas(int width, int height, QRgb fill = 0xFFFFFFFF)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

inline QImage PaintObject(CKD_LayerObjBase& object, int width, int height, double zoom = 1.0,
                          CKD_PointW origin = CKD_PointW(0, 0), bool* result = nullptr)
{
    QImage image = NewCanvas(width, height);
    QPainter painter(&image);
    const bool drawn = object.Draw(painter, zoom, origin, CKD_RectW());
    if (result)
        *result = drawn;
    return image;
}

// The largest difference of one channel between two colours.
inline int ColourDistance(QRgb a, QRgb b)
{
    const int d[] = {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))};
    int largest = 0;
    for (int v : d)
        largest = v > largest ? v : largest;
    return largest;
}

// Share of pixels (0 to 1) whose colours differ by more than `tolerance`.
inline double DifferingShare(const QImage& a, const QImage& b, int tolerance)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += ColourDistance(a.pixel(x, y), b.pixel(x, y)) > tolerance;
    return double(differing) / (a.width() * a.height());
}
