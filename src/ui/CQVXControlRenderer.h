#pragma once
// One image strip of the theme: equal frames stacked from the top when the
// image is one frame wide and more than one frame tall, else side by side
// from the left. A frame is drawn
// into any rectangle with its corners kept and its sides and middle stretched.
// The strip owns its pixels; an empty strip draws nothing.

#include "platform/WinTypes.h"

#include <QImage>
#include <QSize>

#include <optional>

class QPainter;
class QRect;

class CQVXControlRenderer {
public:
    // Loads the PNG at `resourcePath`. Pixels of the `transparent` colour, when
    // one is named, become fully transparent. False (and empty) when the image
    // is missing or holds no whole frame.
    bool Create(const QString& resourcePath, QSize frameSize, const RECT& corners,
                std::optional<COLORREF> transparent);
    void CleanUp();

    bool IsValid() const { return !m_image.isNull(); }
    int GetFrameCount() const;
    QSize GetFrameSize() const { return m_frameSize; }
    bool IsStackedVertically() const
    {
        return m_image.width() < 2 * m_frameSize.width() && m_image.height() >= 2 * m_frameSize.height();
    }
    const QImage& GetImage() const { return m_image; }

    // Frame `index` alone, or a null image when there is no such frame.
    QImage GetFrame(int index) const;

    // Draws frame `index` into `target` at `alpha` (0 to 255); false when
    // the strip is empty or has no such frame.
    bool Draw(QPainter& painter, const QRect& target, int index, int alpha = 255) const;

private:
    QImage m_image;
    QSize m_frameSize;
    RECT m_corners{};
};
