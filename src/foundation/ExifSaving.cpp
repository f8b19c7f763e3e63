/*
 * Builds a small Exif block from a bitmap header and an optional colour profile, and hands it with
 * the picture to the shared image writer. Saving to a file and encoding to memory build the block
 * the same way and pass the same quality and profile, so a setting changed in one has to be
 * changed in the other.
 */
#include "foundation/ExifSaving.h"

#include "shared/CKD_ExifData.h"
#include "shared/FileBytes.h"
#include "shared/ImageFileSave.h"
#include "shared/PropertyBlock.h"

#include <cstdlib>

// Fifteen characters and the terminating zero fill the array exactly; the Software item is written
// with sizeof, so the zero is stored with it.
const char kProgramExifSoftware[16] = "QUENTARIS REZAV";

std::unique_ptr<CKD_ExifData> BuildProgramExifBlock(const BITMAPINFOHEADER& header, const QString& iccProfilePath)
{
    // Stays empty when the path names no existing file; the block then says sRGB (1) instead of
    // uncalibrated (0xFFFF) and gets no profile item.
    QByteArray profile;
    if (IsExistingFile(iccProfilePath))
        ReadWholeFile(iccProfilePath, &profile);

    const DWORD width = DWORD(header.biWidth);
    // A top-down bitmap has a negative height: -600 is written as 600.
    const DWORD height = DWORD(std::abs(header.biHeight));
    std::vector<PropertyValue> values = {
        {PropertyTagImageWidth, PropertyTagTypeLong, PropertyLong(width)},
        {PropertyTagImageHeight, PropertyTagTypeLong, PropertyLong(height)},
        {PropertyTagXResolution, PropertyTagTypeRational, PropertyRational(DWORD(header.biXPelsPerMeter), 1)},
        {PropertyTagYResolution, PropertyTagTypeRational, PropertyRational(DWORD(header.biYPelsPerMeter), 1)},
        {PropertyTagResolutionUnit, PropertyTagTypeShort, PropertyShort(2)},
        {PropertyTagSoftwareUsed, PropertyTagTypeASCII, QByteArray(kProgramExifSoftware, sizeof kProgramExifSoftware)},
        {PropertyTagExifColorSpace, PropertyTagTypeShort, PropertyShort(profile.isEmpty() ? 1 : 0xFFFF)},
        {PropertyTagExifPixXDim, PropertyTagTypeLong, PropertyLong(width)},
        {PropertyTagExifPixYDim, PropertyTagTypeLong, PropertyLong(height)},
    };
    if (!profile.isEmpty())
        values.push_back({PropertyTagICCProfile, PropertyTagTypeByte, profile});

    const PropertyBlock block = BuildPropertyBlock(values);
    auto exif = std::make_unique<CKD_ExifData>();
    exif->SetPropertyItems(block.size, block.count, block.Items());
    return exif;
}

bool SaveImageWithExif(const QString& path, const BITMAPINFOHEADER* header, const void* bits, int format,
                       const QString& iccProfilePath)
{
    // The header is dereferenced for the block before the writer sees it, so null has to be caught
    // here.
    if (!header)
        return false;
    const std::unique_ptr<CKD_ExifData> exif = BuildProgramExifBlock(*header, iccProfilePath);
    return SaveDibToImageFile(path, header, bits, format, nullptr, 98, iccProfilePath, exif.get(), QString());
}

bool EncodeImageWithExif(const BITMAPINFOHEADER* header, const void* bits, int format, const QString& iccProfilePath,
                         QByteArray* encoded)
{
    if (!header)
        return false;
    const std::unique_ptr<CKD_ExifData> exif = BuildProgramExifBlock(*header, iccProfilePath);
    return EncodeDibToImageBytes(header, bits, format, nullptr, 98, iccProfilePath, exif.get(), QString(), encoded);
}
