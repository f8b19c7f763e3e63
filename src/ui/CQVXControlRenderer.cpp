/*
 * Turns a picture resource into a strip of equal frames and paints one of them at whatever size is
 * asked. Create takes the decoded picture from a cache shared by all strips, checks that it holds
 * at least one frame, and stores image, frame size and corners together. Draw cuts the frame out
 * through GetFrame and paints it as nine pieces. Until Create succeeds, and after CleanUp, the
 * frame count is 0, so GetFrame gives a null image and Draw returns false.
 */
#include "ui/CQVXControlRenderer.h"

#include <QImageReader>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace {

QImage DecodePicture(const QString& resourcePath, std::optional<COLORREF> transparent)
{
    // The theme's pictures are PNG files: told so, the reader asks no
    // plugin whether it reads them (which would load every plugin first).
    QImageReader reader(resourcePath, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // Unpremultiplied 32-bit pixels let the loop below compare the stored colour bytes directly
    // with the key.
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (transparent) {
        const QRgb key = qRgb(GetRValue(*transparent), GetGValue(*transparent), GetBValue(*transparent));
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Pixels that are already partly transparent are kept even when their colour
                // matches. Alpha is tested on its own, so the comparison masks it out on both
                // sides.
                if (qAlpha(line[x]) == 255 && (line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                    line[x] = 0;
            }
        }
    }
    return image;
}

// The pictures decoded so far, by resource and transparent colour: the theme
// is read again at each palette change (and twice when its style is installed),
// and its pictures never change.
QImage ReadPicture(const QString& resourcePath, std::optional<COLORREF> transparent)
{
    // The mutex guards each access to the map but is not held while decoding. Two threads may
    // therefore decode the same picture at once; the later one just stores an equal image over the
    // first. A null image from a failed read is stored too, so that resource is not tried again.
    static std::mutex mutex;
    static std::map<std::pair<QString, std::optional<COLORREF>>, QImage> decoded;
    const std::pair<QString, std::optional<COLORREF>> key(resourcePath, transparent);
    {
        std::lock_guard guard(mutex);
        if (const auto found = decoded.find(key); found != decoded.end())
            return found->second;
    }
    const QImage image = DecodePicture(resourcePath, transparent);
    std::lock_guard guard(mutex);
    decoded.insert_or_assign(key, image);
    return image;
}

} // namespace

bool CQVXControlRenderer::Create(const QString& resourcePath, QSize frameSize, const RECT& corners,
                                 std::optional<COLORREF> transparent)
{
    // Emptying the strip first means that each failing return below leaves it empty rather than
    // holding the earlier picture.
    CleanUp();
    if (frameSize.width() <= 0 || frameSize.height() <= 0)
        return false;
    const QImage image = ReadPicture(resourcePath, transparent);
    if (image.isNull() || image.width() < frameSize.width() || image.height() < frameSize.height())
        return false;
    m_image = image;
    m_frameSize = frameSize;
    m_corners = corners;
    return true;
}

void CQVXControlRenderer::CleanUp()
{
    m_image = QImage();
    m_frameSize = QSize();
    m_corners = RECT{};
}

int CQVXControlRenderer::GetFrameCount() const
{
    if (!IsValid())
        return 0;
    // Division drops an incomplete last frame: a 16 by 50 image with 16 by 12 frames is stacked
    // and counts 4, leaving 2 pixel rows unused. The divisor is positive because Create rejects
    // other sizes.
    return IsStackedVertically() ? m_image.height() / m_frameSize.height()
                                 : m_image.width() / m_frameSize.width();
}

QImage CQVXControlRenderer::GetFrame(int index) const
{
    if (index < 0 || index >= GetFrameCount())
        return {};
    const QPoint origin = IsStackedVertically() ? QPoint(0, index * m_frameSize.height())
                                                : QPoint(index * m_frameSize.width(), 0);
    return m_image.copy(QRect(origin, m_frameSize));
}

bool CQVXControlRenderer::Draw(QPainter& painter, const QRect& target, int index, int alpha) const
{
    const QImage frame = GetFrame(index);
    if (frame.isNull() || target.isEmpty())
        return false;

    // Corners never take more than half of the frame or of the target.
    const int fw = frame.width();
    const int fh = frame.height();
    // Capping each corner at half keeps opposite corners from overlapping. A left corner of 15 in
    // a 20 wide frame drawn 12 wide becomes min(20, 12) / 2 = 6.
    const int left = std::clamp<int>(m_corners.left, 0, std::min(fw, target.width()) / 2);
    const int right = std::clamp<int>(m_corners.right, 0, std::min(fw, target.width()) / 2);
    const int top = std::clamp<int>(m_corners.top, 0, std::min(fh, target.height()) / 2);
    const int bottom = std::clamp<int>(m_corners.bottom, 0, std::min(fh, target.height()) / 2);

    // Four cut positions on each axis bound three spans. A 20 wide frame with corners of 4, drawn
    // at x 10 and 50 wide, is cut at 0, 4, 16, 20 and placed at 10, 14, 56, 60, so its 12 middle
    // columns stretch to 42.
    const int sx[4] = {0, left, fw - right, fw};
    const int sy[4] = {0, top, fh - bottom, fh};
    const int tx[4] = {target.x(), target.x() + left, target.x() + target.width() - right,
                       target.x() + target.width()};
    const int ty[4] = {target.y(), target.y() + top, target.y() + target.height() - bottom,
                       target.y() + target.height()};

    painter.save();
    // Multiplies the opacity the caller has already set instead of replacing it; save and restore
    // give the caller its own value back.
    painter.setOpacity(painter.opacity() * std::clamp(alpha, 0, 255) / 255.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect source(sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]);
            const QRect place(tx[column], ty[row], tx[column + 1] - tx[column], ty[row + 1] - ty[row]);
            // A corner of zero gives an empty row or column of pieces.
            if (source.isEmpty() || place.isEmpty())
                continue;
            painter.drawImage(place, frame, source);
        }
    }
    painter.restore();
    return true;
}
