/*
 * Loads PNG resources, paints outlined text and builds 32-bit pixel buffers. The functions stand
 * alone: none calls another, and they share no state. Each reports refusal by a null pointer or
 * false, so a caller has one result to test. Pictures come back as new objects that the caller
 * owns, and the sources are only read.
 */
#include "foundation/ImageResources.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <cstring>

std::unique_ptr<QImage> LoadPngResource(UINT id)
{
    const QString path = QStringLiteral(":/res/png/%1.png").arg(id);
    if (!QFile::exists(path))
        return nullptr;
    // Told the format, the reader asks no plugin whether it reads the file
    // (which would load every plugin first).
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    auto image = std::make_unique<QImage>(reader.read());
    if (image->isNull())
        return nullptr;
    return image;
}

bool DrawOutlinedTextPath(QPainter* painter, const QString& text, const QString& fontFamily, float emSize,
                          const QRectF& origin, COLORREF fill, COLORREF outline, float penWidth)
{
    if (!painter || !painter->isActive() || text.isEmpty() || emSize <= 0)
        return false;
    if (!QFontDatabase::hasFamily(fontFamily) && QFont::substitutes(fontFamily).isEmpty())
        return false;

    // Laid out at a fixed pixel size and scaled, so that fractional em sizes stay exact.
    constexpr int kLayoutSize = 256;
    QFont font(fontFamily);
    font.setPixelSize(kLayoutSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetricsF metrics(font);
    QPainterPath layout;
    // addText takes the baseline, not the top, so the ascent moves the text's top to y = 0, while
    // half the advance puts its middle at x = 0. Scaling about that origin then moves neither.
    layout.addText(-metrics.horizontalAdvance(text) / 2, metrics.ascent(), font, text);
    const double scale = double(emSize) / kLayoutSize;
    // QTransform applies the last call first: points are scaled, then moved. In the other order
    // the offset would shrink with the text. An em size of 64 gives a scale of 0.25.
    QTransform place;
    place.translate(origin.x() + origin.width() / 2, origin.y());
    place.scale(scale, scale);
    const QPainterPath path = place.map(layout);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (penWidth > 0) {
        // The path is already scaled, so the pen width is not multiplied by the scale. The stroke
        // is centred on the path, which is why the fill has to come after it.
        QPen pen(QColor(GetRValue(outline), GetGValue(outline), GetBValue(outline)), double(penWidth));
        pen.setJoinStyle(Qt::RoundJoin);
        painter->strokePath(path, pen);
    }
    painter->fillPath(path, QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
    painter->restore();
    return true;
}

std::unique_ptr<CKD_DibBuffer> CreateTiledImage(const CKD_DibBuffer* source, UINT width, UINT height)
{
    if (!source || !source->bits || width == 0 || height == 0 || width > 65535 || height > 65535)
        return nullptr;
    const int sw = GetDibWidth(source);
    const int sh = GetDibHeight(source);
    if (GetDibBitCount(source) != 32 || sw <= 0 || sh <= 0 || source->byteSize < DWORD(sw) * DWORD(sh) * 4)
        return nullptr;
    auto tiled = std::make_unique<CKD_DibBuffer>();
    // The copied header carries over the fields not set below, such as the bit count.
    tiled->header = std::make_unique<CKD_DibHeader>(*source->header);
    BITMAPINFOHEADER& h = tiled->header->bmi;
    h.biWidth = LONG(width);
    h.biHeight = LONG(height);
    h.biSizeImage = width * height * 4;
    tiled->byteSize = h.biSizeImage;
    tiled->bits = std::make_unique<BYTE[]>(tiled->byteSize);
    tiled->alpha = source->alpha;
    const std::size_t rowBytes = std::size_t(width) * 4;
    for (UINT y = 0; y < height; ++y) {
        const BYTE* from = GetDibRow(source, int(y % UINT(sh)));
        BYTE* to = GetDibRow(tiled.get(), int(y));
        // The last copy in a row is cut to what is left: a source 4 pixels wide fills a row of 10
        // with 16, 16 and 8 bytes.
        for (std::size_t x = 0; x < rowBytes; x += std::size_t(sw) * 4)
            std::memcpy(to + x, from, std::min(std::size_t(sw) * 4, rowBytes - x));
    }
    return tiled;
}

std::unique_ptr<BYTE[]> FlipRows32(const BYTE* bits, UINT width, UINT height)
{
    if (!bits)
        return nullptr;
    const std::size_t rowBytes = std::size_t(width) * 4;
    auto out = std::make_unique<BYTE[]>(rowBytes * height);
    for (UINT y = 0; y < height; ++y)
        std::memcpy(out.get() + rowBytes * y, bits + rowBytes * (height - 1 - y), rowBytes);
    return out;
}
