#pragma once
// One metadata item of an image, laid out as the image property records the
// program was written against: tag, value length in bytes, TIFF type, and a
// pointer to the value. Blocks of these records are followed by their values in
// one allocation (see CKD_ExifData); values are held little-endian.

#include "platform/WinTypes.h"

#include <cstddef>

struct PropertyItem {
    DWORD id = 0;
    DWORD length = 0;
    WORD type = 0;
    void* value = nullptr;
};

static_assert(sizeof(void*) != 8 || sizeof(PropertyItem) == 24);
static_assert(offsetof(PropertyItem, length) == 4 && offsetof(PropertyItem, type) == 8);

// TIFF field types.
constexpr WORD PropertyTagTypeByte = 1;
constexpr WORD PropertyTagTypeASCII = 2;
constexpr WORD PropertyTagTypeShort = 3;
constexpr WORD PropertyTagTypeLong = 4;
constexpr WORD PropertyTagTypeRational = 5;
constexpr WORD PropertyTagTypeUndefined = 7;
constexpr WORD PropertyTagTypeSLONG = 9;
constexpr WORD PropertyTagTypeSRational = 10;

// Tags the program reads or writes.
constexpr DWORD PropertyTagImageWidth = 256;
constexpr DWORD PropertyTagImageHeight = 257;
constexpr DWORD PropertyTagOrientation = 274;
constexpr DWORD PropertyTagXResolution = 282;
constexpr DWORD PropertyTagYResolution = 283;
constexpr DWORD PropertyTagResolutionUnit = 296;
constexpr DWORD PropertyTagSoftwareUsed = 305;
constexpr DWORD PropertyTagExifIFD = 34665;
constexpr DWORD PropertyTagGpsIFD = 34853;
constexpr DWORD PropertyTagICCProfile = 34675;
constexpr DWORD PropertyTagExifVer = 0x9000;
constexpr DWORD PropertyTagExifDTOrig = 36867;
constexpr DWORD PropertyTagExifMakerNote = 37500;
constexpr DWORD PropertyTagExifColorSpace = 40961;
constexpr DWORD PropertyTagExifPixXDim = 40962;
constexpr DWORD PropertyTagExifPixYDim = 40963;
constexpr DWORD PropertyTagThumbnailData = 0x501B;

// Size in bytes of one value of a TIFF type; 0 for the types the program does not copy.
constexpr DWORD PropertyTypeSize(WORD type)
{
    switch (type) {
    case PropertyTagTypeByte:
    case PropertyTagTypeASCII:
    case PropertyTagTypeUndefined:
        return 1;
    case PropertyTagTypeShort:
        return 2;
    case PropertyTagTypeLong:
    case PropertyTagTypeSLONG:
        return 4;
    case PropertyTagTypeRational:
    case PropertyTagTypeSRational:
        return 8;
    default:
        return 0;
    }
}
