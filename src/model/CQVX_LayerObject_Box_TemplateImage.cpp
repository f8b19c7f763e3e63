// The page template's image file of an image box: the photo in the book's
// colour space with a caption that reads upright when the image is shown
// turned in the box.

#include "model/CQVX_LayerObject_Box.h"

#include "model/ImageBoxPictures.h"
#include "model/IModelColourProfiles.h"

#include "foundation/ExifSaving.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/ImageResources.h"
#include "shared/DibImage.h"
#include "shared/IccColorTransforms.h"
#include "shared/ImageFileLoad.h"
#include "shared/NumericUtils.h"

#include "platform/ColorTransform.h"
#include "platform/PaintModes.h"

#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// Font sizes are tenths of a point on a 96-dpi surface.
double EmPixels(int tenthsOfPoint) { return tenthsOfPoint / 10.0 / 72.0 * 96.0; }

// The caption's width and height in pixels at the em size.
QSizeF MeasureCaption(const QString& caption, const QString& family, double em)
{
    constexpr int kLayoutSize = 256;
    QFont font(family);
    font.setPixelSize(kLayoutSize);
    const QFontMetricsF metrics(font);
    const double scale = em / kLayoutSize;
    return QSizeF(metrics.horizontalAdvance(caption) * scale, metrics.height() * scale);
}

// The smallest size from 6 points up, in steps of 1 point, whose caption is at
// least `target` pixels wide. A caption that never gets that wide stops at a
// size far beyond any page.
int FindCaptionSize(const QString& caption, const QString& family, double target)
{
    constexpr int kLargest = 72000;
    int size = 60;
    while (size < kLargest && MeasureCaption(caption, family, EmPixels(size)).width() < target)
        size += 10;
    return size;
}

} // namespace

bool CQVX_LayerObject_Box::WriteTemplateImage(const QString& filePath, int maxWidth, int maxHeight,
                                              const QString& caption, const QString& fontFace, double fontSize,
                                              double widthPercent, COLORREF fill, COLORREF outline,
                                              int outlineWidth) const
{
    int w = 0, h = 0;
    if (!QFileInfo(path).isFile() || !GetImagePixelSize(path, &w, &h, true) || w <= 0 || h <= 0)
        return true;
    const double k = std::min(double(maxWidth) / w, double(maxHeight) / h);
    const int width = RoundToInt(w * k), height = RoundToInt(h * k);
    if (width <= 0 || height <= 0)
        return false;

    QImage canvas(width, height, QImage::Format_RGB32);
    if (canvas.isNull())
        return false;
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    ApplyPaintModes(painter, smoothingMode, interpolationMode);

    const QString colorSpace = GetOutputProfilePath();
    if (auto loaded = LoadImageFileToDib(path, IMAGE_LOAD_FITTED, width, height); loaded && loaded->bits) {
        const QString imageProfile = GetExistingProfileOrSrgb(GetModelColourProfiles().GetImageProfilePath(path));
        // Without a converted picture the image part stays empty.
        if (auto converted = TransformDibByProfiles(loaded.get(), imageProfile, colorSpace, LCS_GM_IMAGES)) {
            const QImage photo = DibToQImage(converted.get());
            if (photo.isNull())
                return false;
            painter.drawImage(QRectF(0, 0, width, height), photo);
        }
    }

    painter.translate(width / 2.0, height / 2.0);
    painter.rotate(-(imageTopAngle + imageRotation));
    painter.translate(-width / 2.0, -height / 2.0);

    // Without a face the caption takes the family the default font resolves to.
    const QString family = fontFace.isEmpty() ? QFontInfo(QFont()).family() : fontFace;
    const CKD_RectW image = GetImageRect(true);
    if (!caption.isEmpty() && image.Width() > 0 && image.Height() > 0) {
        const double target = (rect.Width() / image.Width() * width - 10) * widthPercent / 100;
        const int size = fontSize < 0 ? FindCaptionSize(caption, family, target) : RoundToInt(fontSize * 10);
        const double em = EmPixels(size);
        const double textHeight = MeasureCaption(caption, family, em).height();
        // The box centre maps to the caption's centre.
        const CKD_PointW boxCentre = rect.CenterPoint(), imageCentre = image.CenterPoint();
        const double x = (boxCentre.x - imageCentre.x) / image.Width() * width;
        const double y = (boxCentre.y - imageCentre.y) / image.Height() * height + height / 2.0 - textHeight / 2;
        DrawOutlinedTextPath(&painter, caption, family, float(em), QRectF(x, y, width, textHeight), fill, outline,
                             float(outlineWidth));
    }
    painter.end();

    const auto dib = QImageToDibBuffer(canvas, 32, 0);
    if (!dib || !dib->bits)
        return false;
    return SaveImageWithExif(filePath, &dib->header->bmi, dib->bits.get(), 3, colorSpace);
}
