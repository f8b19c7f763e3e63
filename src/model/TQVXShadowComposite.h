#pragma once
// The drop shadow and picture of an image box composited together, as the box
// last drew them on screen, with all they were made from: the picture's
// pixels and the box's settings and place on the device in one key, so that
// a repaint of the unchanged box draws the kept composite instead of
// rendering, blurring and compositing it again. Kept premultiplied, the form
// it is drawn in.

#include "model/TQVXFadedImage.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <type_traits>

struct TQVXShadowComposite {
    // The settings a composite is made from, written value after value.
    class CKey {
    public:
        template <typename T> CKey& Add(const T& value)
        {
            static_assert(std::is_trivially_copyable_v<T>);
            m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
            return *this;
        }
        CKey& Add(const CKD_GradientFill& fill)
        {
            return Add(fill.enable).Add(fill.kind).Add(fill.strength).Add(fill.angle).Add(fill.coverage)
                .Add(fill.startColor).Add(fill.endColor);
        }
        const QByteArray& Bytes() const { return m_bytes; }

    private:
        QByteArray m_bytes;
    };

    bool Fits(const QByteArray& key, const CKD_DibBuffer* dib) const
    {
        return !composite.isNull() && !key.isEmpty() && key == settings && TQVXFadedImage::SamePicture(picture, dib);
    }

    QByteArray settings;
    QByteArray picture;
    // Where the composite is drawn, in device pixels.
    QRectF place;
    QImage composite;
};
