#pragma once
// The metadata items a decoder reports for an encoded image, made by our own
// readers: IFD0 and the Exif directory (JPEG Exif segment or TIFF file), the
// embedded thumbnail of IFD1 as item 0x501B, and the ICC profile as item 34675
// (JPEG APP2 segments, PNG iCCP chunk, or the TIFF tag).

#include "platform/WinTypes.h"

#include <QByteArray>

class CKD_ExifData;
class QIODevice;

// Fills the record with the items of the bytes; false (and no items) when the
// image carries none.
bool ReadDecoderPropertyItems(const BYTE* data, std::size_t size, CKD_ExifData* exif);

// The bytes of a JPEG stream up to its first scan (all header segments), read
// from the device; the decoder's items need nothing after them.
QByteArray ReadJpegHead(QIODevice* device);

// The orientation item (274) of the record, 1 when missing or out of 1-8.
int GetExifOrientation(const CKD_ExifData& exif);
