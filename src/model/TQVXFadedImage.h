#pragma once
// The faded picture a selected box last drew beyond its frame, with all it
// was made from (the picture, the image's place in the bitmap and the
// bitmap's size, the scale, the turn, the drawing modes and the fade), so
// that a repaint of the unchanged box, or of its image only moved, draws the
// kept image instead of making it again. The image is kept premultiplied,
// the form it is composited in.

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_GradientFill.h"
#include "shared/CKD_RectW.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstring>

struct TQVXFadedImage {
    // The picture's record by value (header, masks, palette, alpha flag and
    // size) and its pixels by their stamp; empty for no picture.
    static QByteArray PictureKey(const CKD_DibBuffer* dib)
    {
        QByteArray key;
        if (!dib || !dib->header || !dib->bits)
            return key;
        const std::uint64_t stamp = dib->bits.Stamp();
        key.reserve(qsizetype(sizeof(CKD_DibHeader) + sizeof dib->alpha + sizeof dib->byteSize + sizeof stamp));
        key.append(reinterpret_cast<const char*>(dib->header.get()), sizeof(CKD_DibHeader));
        key.append(reinterpret_cast<const char*>(&dib->alpha), sizeof dib->alpha);
        key.append(reinterpret_cast<const char*>(&dib->byteSize), sizeof dib->byteSize);
        key.append(reinterpret_cast<const char*>(&stamp), sizeof stamp);
        return key;
    }

    bool Fits(const CKD_DibBuffer* dib, const CKD_RectW& inBitmap, const QSize& size, double s, double turn,
              int drawMode, int smoothing, int interpolation, const CKD_GradientFill& managedFill) const
    {
        if (bitmap.isNull() || bitmap.size() != size || std::memcmp(&inBitmap, &place, sizeof place) != 0
            || s != scale || turn != imageAngle
            || drawMode != mode || smoothing != smoothingMode || interpolation != interpolationMode
            || !managedFill.SameSettings(fill))
            return false;
        return SamePicture(picture, dib);
    }

    // Whether `key` (a PictureKey) is still the picture's; false for no picture.
    static bool SamePicture(const QByteArray& key, const CKD_DibBuffer* dib)
    {
        return !key.isEmpty() && key == PictureKey(dib);
    }

    QByteArray picture;
    CKD_RectW place;  // the image's place in the bitmap
    double scale = 1.0;
    double imageAngle = 0.0;
    int mode = 0;
    int smoothingMode = 0;
    int interpolationMode = 0;
    CKD_GradientFill fill;
    QImage bitmap;
};
