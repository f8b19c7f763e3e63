#pragma once
// Writing a DIB as an image file with its resolution, ICC profile and Exif items.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

class CKD_ExifData;
class CKD_GDIPlus;

// Save formats.
constexpr int IMAGE_SAVE_JPEG = 0;
constexpr int IMAGE_SAVE_TIFF = 1;
constexpr int IMAGE_SAVE_TIFF2 = 2;
constexpr int IMAGE_SAVE_PNG = 3;
constexpr int IMAGE_SAVE_BMP = 4;
constexpr int IMAGE_SAVE_GIF = 5;

// Writes the 24- or 32-bit pixels (rows bottom-up for a positive height) as the
// format. The header's resolution fields are dots per inch. Exif items come from
// the Exif source file when it has them, else from `exif`; all but the maker
// note are written. Without items, formats other than PNG get resolution tags
// and the profile (ICC tag and ColorSpace 0xFFFF; ColorSpace 1 without one).
// JPEG carries the items as APP1/APP2 segments, TIFF in its own directories,
// PNG only its profile (iCCP); BMP and GIF carry none. The file is replaced
// only when it was written whole.
bool SaveDibToImageFile(const QString& path, const BITMAPINFOHEADER* header, const void* bits, int format,
                        const CKD_GDIPlus* gdiplus, int quality, const QString& iccProfilePath,
                        const CKD_ExifData* exif, const QString& exifSourcePath);
// The same file's bytes into `encoded`, for a caller that passes them on
// (the book file's page thumbnails) rather than keeping a file.
bool EncodeDibToImageBytes(const BITMAPINFOHEADER* header, const void* bits, int format, const CKD_GDIPlus* gdiplus,
                           int quality, const QString& iccProfilePath, const CKD_ExifData* exif,
                           const QString& exifSourcePath, QByteArray* encoded);
