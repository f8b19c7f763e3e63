#pragma once
// Saving the images the editor writes (page renderings, thumbnails, exported
// pages, previews) with the program's own small Exif block: image size,
// resolution, software name, colour space and, when a profile is named, the
// profile itself.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CKD_ExifData;

// Formats as for SaveDibToImageFile: 0 JPEG (quality 98), 1 and 2 TIFF, 3 PNG, 4 BMP, 5 GIF.
bool SaveImageWithExif(const QString& path, const BITMAPINFOHEADER* header, const void* bits, int format,
                       const QString& iccProfilePath);
// The bytes that file would hold.
bool EncodeImageWithExif(const BITMAPINFOHEADER* header, const void* bits, int format, const QString& iccProfilePath,
                         QByteArray* encoded);

// Nine items (ten with a profile): ImageWidth, ImageLength, XResolution,
// YResolution, ResolutionUnit, Software, ColorSpace, PixelXDimension,
// PixelYDimension[, ICC profile]. The resolutions are the header's
// biXPelsPerMeter/biYPelsPerMeter fields taken as dots per inch.
std::unique_ptr<CKD_ExifData> BuildProgramExifBlock(const BITMAPINFOHEADER& header, const QString& iccProfilePath);

// The software name written into every file.
extern const char kProgramExifSoftware[16];
