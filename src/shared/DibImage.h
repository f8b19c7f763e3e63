#pragma once
// CKD_DibBuffer and QImage, both ways. DIB pixels map onto Qt formats with the
// same byte order: 24-bit to Format_BGR888, 32-bit with the alpha flag to
// Format_ARGB32 (straight alpha), 32-bit without it to Format_RGB32.

#include <QImage>

#include <memory>

struct CKD_DibBuffer;

// The Qt format of the record's pixels; Format_Invalid for an empty record or
// another bit count.
QImage::Format DibQImageFormat(const CKD_DibBuffer* dib);

// The stored rows as a QImage in their stored order, so a bottom-up picture
// appears upside down (draw it through a vertical flip). It shares the record's
// bytes read-only (painting on it detaches a copy) and is valid while they are, except for 32-bit pixels without the alpha
// flag whose fourth bytes are not all 255: Qt requires 255 there, so those are
// copied with it set. A null image for an empty record.
QImage WrapDibRows(const CKD_DibBuffer* dib);

// A 32-bit record with a pixel whose fourth byte is 0 (a loaded picture with
// transparent pixels); false for other bit counts and empty records.
bool HasZeroFourthByte(const CKD_DibBuffer* dib);

// The picture the right way up. A top-down record is shared without copying
// (as with WrapDibRows); a bottom-up one is copied.
QImage DibToQImage(const CKD_DibBuffer* dib);

// A new bottom-up record of 24 or 32 bits holding the image. With `alpha` set
// the 32-bit pixels keep the image's straight alpha; without it they get 255.
// Null for a null image or another bit count.
std::unique_ptr<CKD_DibBuffer> QImageToDibBuffer(const QImage& image, int bitCount, int alpha);
