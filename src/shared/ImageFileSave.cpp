/*
 * Turns a DIB into the bytes of an image file and, if asked, puts them on disk.
 * EncodeDibToImageBytes does the work in a fixed order: wrap the pixels in a QImage, set its
 * resolution, gather the metadata items, run the encoder for the format, then edit metadata into
 * the finished bytes where the format carries it. The item list holds bare pointers into the Exif
 * record or block they came from, so those owners must live until the encoding is done.
 */
#include "shared/ImageFileSave.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ExifData.h"
#include "shared/CKD_GDIPlus.h"
#include "shared/ExifEncoding.h"
#include "shared/FileBytes.h"
#include "shared/GifWriter.h"
#include "shared/PngChunks.h"
#include "shared/PropertyBlock.h"

#include "platform/FileReplacing.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstdlib>
#include <utility>

namespace {

// Gives null for an unknown code, which ends the save before the pixels are touched.
// IMAGE_SAVE_TIFF2 has no case here, so the caller must turn it into IMAGE_SAVE_TIFF first.
const char* FormatDescription(int format)
{
    switch (format) {
    case IMAGE_SAVE_JPEG:
        return "JPEG";
    case IMAGE_SAVE_TIFF:
        return "TIFF";
    case IMAGE_SAVE_PNG:
        return "PNG";
    case IMAGE_SAVE_BMP:
        return "BMP";
    case IMAGE_SAVE_GIF:
        return "GIF";
    default:
        return nullptr;
    }
}

// The pixels the right way up; the 32-bit form keeps the fourth byte as alpha.
QImage ImageOverBits(const BITMAPINFOHEADER& header, const void* bits, bool ignoreAlpha)
{
    const int width = header.biWidth;
    const int height = std::abs(header.biHeight);
    QImage::Format format = QImage::Format_Invalid;
    if (header.biBitCount == 32)
        format = ignoreAlpha ? QImage::Format_RGB32 : QImage::Format_ARGB32;
    else if (header.biBitCount == 24)
        format = QImage::Format_BGR888;
    // Depths other than 24 and 32 bits leave the format invalid and end in a null image, which the
    // caller takes as failure. The limits apply to the absolute height, so -600 counts as 600.
    if (format == QImage::Format_Invalid || width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return {};
    if (ignoreAlpha && format == QImage::Format_RGB32) {
        // The JPEG writer reads only the colour channels of such rows, so
        // top-down rows are written from the caller's own block: no copy of
        // a whole page. The view is writable only so that setting its
        // resolution does not copy it; nothing writes to its pixels.
        const QImage view(static_cast<uchar*>(const_cast<void*>(bits)), width, height,
                          DibStride(width, header.biBitCount), format);
        return header.biHeight > 0 ? view.mirrored(false, true) : view;
    }
    const QImage view(static_cast<const uchar*>(bits), width, height, DibStride(width, header.biBitCount), format);
    // A positive height means the bottom row comes first in memory, so the rows are flipped into a
    // new image; top-down rows are copied to be independent of the caller's block.
    return header.biHeight > 0 ? view.mirrored(false, true) : view.copy();
}

bool WriteWithQt(const QImage& image, const QByteArray& writerFormat, int quality, int compression,
                 QByteArray* out)
{
    QBuffer buffer(out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, writerFormat);
    if (quality >= 0)
        writer.setQuality(quality);
    if (compression >= 0)
        writer.setCompression(compression);
    return writer.write(image);
}

QByteArray ItemValue(const std::vector<const PropertyItem*>& items, DWORD tag)
{
    for (const PropertyItem* item : items) {
        if (item->id == tag && item->value)
            return QByteArray(static_cast<const char*>(item->value), qsizetype(item->length));
    }
    return {};
}

} // namespace

bool EncodeDibToImageBytes(const BITMAPINFOHEADER* header, const void* bits, int format, const CKD_GDIPlus* gdiplus,
                           int quality, const QString& iccProfilePath, const CKD_ExifData* exif,
                           const QString& exifSourcePath, QByteArray* encoded)
{
    if (!encoded || !header || !bits)
        return false;
    if (format == IMAGE_SAVE_TIFF2)
        format = IMAGE_SAVE_TIFF;
    const char* description = FormatDescription(format);
    const ImageCodecInfo* encoder =
        description ? (gdiplus ? gdiplus : &GetGlobalGDIPlus())->FindEncoder(QString::fromLatin1(description))
                    : nullptr;
    if (!encoder)
        return false;

    QImage image = ImageOverBits(*header, bits, format == IMAGE_SAVE_JPEG);
    if (image.isNull())
        return false;
    const LONG dpiX = header->biXPelsPerMeter;
    const LONG dpiY = header->biYPelsPerMeter;
    // Both axes must be known, or the image keeps QImage's default. The fields hold dots per inch
    // while Qt wants dots per metre: 96 / 0.0254 is 3779.53, and adding 0.5 before the cut to int
    // gives 3780.
    const bool hasResolution = dpiX != 0 && dpiY != 0;
    if (hasResolution) {
        image.setDotsPerMeterX(int(dpiX / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(dpiY / 0.0254 + 0.5));
    }

    // The Exif items: from the source file, else from the record; never the maker note.
    CKD_ExifData sourceExif;
    // Stays null when the source file cannot be read and the caller's record is missing or empty.
    const CKD_ExifData* itemsFrom = nullptr;
    if (!exifSourcePath.isEmpty() && sourceExif.ReadFromFile(exifSourcePath))
        itemsFrom = &sourceExif;
    else if (exif && exif->GetCount() > 0)
        itemsFrom = exif;
    std::vector<const PropertyItem*> items;
    // Declared out here because the item list still points into this block after the branch that
    // fills it has ended.
    PropertyBlock added;
    if (itemsFrom) {
        for (UINT i = 0; i < itemsFrom->GetCount(); ++i) {
            if (itemsFrom->GetItems()[i].id != PropertyTagExifMakerNote)
                items.push_back(&itemsFrom->GetItems()[i]);
        }
    } else if (format != IMAGE_SAVE_PNG) {
        std::vector<PropertyValue> values;
        if (dpiX != 0)
            values.push_back({PropertyTagXResolution, PropertyTagTypeRational, PropertyRational(DWORD(dpiX), 1)});
        if (dpiY != 0)
            values.push_back({PropertyTagYResolution, PropertyTagTypeRational, PropertyRational(DWORD(dpiY), 1)});
        // Unit 2 is inches, matching the header's fields; one known axis is enough to need it.
        if (dpiX != 0 || dpiY != 0)
            values.push_back({PropertyTagResolutionUnit, PropertyTagTypeShort, PropertyShort(2)});
        QByteArray profile;
        // There are three outcomes: a readable, non-empty profile is embedded with ColorSpace
        // 0xFFFF (uncalibrated); no file at the path gives ColorSpace 1 (sRGB); a file that exists
        // but is empty or cannot be read gives no ColorSpace tag at all.
        if (IsExistingFile(iccProfilePath) && ReadWholeFile(iccProfilePath, &profile) && !profile.isEmpty()) {
            values.push_back({PropertyTagICCProfile, PropertyTagTypeByte, profile});
            values.push_back({PropertyTagExifColorSpace, PropertyTagTypeShort, PropertyShort(0xFFFF)});
        } else if (!IsExistingFile(iccProfilePath)) {
            values.push_back({PropertyTagExifColorSpace, PropertyTagTypeShort, PropertyShort(1)});
        }
        added = BuildPropertyBlock(values);
        for (UINT i = 0; i < added.count; ++i)
            items.push_back(&added.Items()[i]);
    }
    const QByteArray profile = ItemValue(items, PropertyTagICCProfile);

    // The encoders fill a local array, so the caller's is left as it was when one of them fails.
    QByteArray out;
    switch (format) {
    case IMAGE_SAVE_JPEG:
        if (!WriteWithQt(image, encoder->writerFormat, quality, -1, &out))
            return false;
        out = InsertJpegSegments(out, BuildJpegMetadataSegments(items));
        break;
    case IMAGE_SAVE_PNG:
        if (!WriteWithQt(image, encoder->writerFormat, -1, -1, &out))
            return false;
        out = EditPngChunks(out, !hasResolution, profile);
        break;
    case IMAGE_SAVE_TIFF:
        // Compression 0 makes Qt's TIFF writer store the rows uncompressed.
        if (!WriteWithQt(image, encoder->writerFormat, -1, 0, &out))
            return false;
        out = AddItemsToTiffFile(out, items);
        break;
    case IMAGE_SAVE_BMP:
        if (!WriteWithQt(image, encoder->writerFormat, -1, -1, &out))
            return false;
        break;
    case IMAGE_SAVE_GIF:
        if (!EncodeGif(image, &out))
            return false;
        break;
    default:
        return false;
    }
    *encoded = std::move(out);
    return true;
}

bool SaveDibToImageFile(const QString& path, const BITMAPINFOHEADER* header, const void* bits, int format,
                        const CKD_GDIPlus* gdiplus, int quality, const QString& iccProfilePath,
                        const CKD_ExifData* exif, const QString& exifSourcePath)
{
    // The tests run left to right: an empty path costs no encoding, and the write starts only once
    // all the bytes exist.
    QByteArray out;
    return !path.isEmpty()
           && EncodeDibToImageBytes(header, bits, format, gdiplus, quality, iccProfilePath, exif, exifSourcePath, &out)
           && WriteFileReplacing(path, out);
}
