/*
 * Collects the metadata items of an encoded image from its raw bytes, without decoding pixels.
 * ReadDecoderPropertyItems picks a reader by the leading bytes, gathers the items and the ICC
 * profile in one list, and hands that list to the record as a single property block. ReadJpegHead
 * can supply just the part of a JPEG this needs, and GetExifOrientation looks things up in a
 * filled record.
 */
#include "shared/ImageProperties.h"

#include "shared/CKD_ExifData.h"
#include "shared/ExifEncoding.h"
#include "shared/PngChunks.h"
#include "shared/PropertyBlock.h"
#include "shared/TiffDirectory.h"

#include <QIODevice>

namespace {

void AppendEntries(const std::vector<TiffEntry>& entries, std::vector<PropertyValue>* values)
{
    for (const TiffEntry& e : entries)
        values->push_back({e.tag, e.type, e.value});
}

bool HasItem(const std::vector<PropertyValue>& values, DWORD tag)
{
    for (const PropertyValue& v : values) {
        if (v.id == tag)
            return true;
    }
    return false;
}

// IFD0, the Exif directory and the IFD1 thumbnail of TIFF data.
void ReadTiffItems(const BYTE* data, std::size_t size, std::vector<PropertyValue>* values)
{
    TiffBytes tiff;
    DWORD first = 0;
    std::vector<TiffEntry> ifd0;
    DWORD next = 0;
    if (!ReadTiffHeader(data, size, &tiff, &first) || !ReadTiffDirectory(tiff, first, &ifd0, &next))
        return;
    AppendEntries(ifd0, values);
    // The entry's value is the Exif directory's offset, read as little-endian whatever the file's
    // byte order. If that directory is missing or cannot be read, only its own items are lost;
    // those of IFD0 stay.
    if (const TiffEntry* pointer = FindTiffEntry(ifd0, WORD(PropertyTagExifIFD)); pointer && pointer->value.size() >= 4) {
        std::vector<TiffEntry> exif;
        if (ReadTiffDirectory(tiff, ReadLE<DWORD>(pointer->value.constData()), &exif))
            AppendEntries(exif, values);
    }
    std::vector<TiffEntry> ifd1;
    // A next offset of 0 ends the chain; one equal to the first would read IFD0 again as if it
    // were the thumbnail's directory.
    if (next == 0 || next == first || !ReadTiffDirectory(tiff, next, &ifd1))
        return;
    const TiffEntry* offset = FindTiffEntry(ifd1, 513);
    const TiffEntry* length = FindTiffEntry(ifd1, 514);
    DWORD at = 0;
    DWORD count = 0;
    if (!offset || !length || offset->value.size() < 4 || length->value.size() < 4)
        return;
    at = ReadLE<DWORD>(offset->value.constData());
    count = ReadLE<DWORD>(length->value.constData());
    // Both numbers come from the file, so the range is checked against the data before the copy.
    if (count > 0 && tiff.Has(at, count))
        values->push_back({PropertyTagThumbnailData, PropertyTagTypeByte,
                           QByteArray(reinterpret_cast<const char*>(tiff.data + at), qsizetype(count))});
}

} // namespace

bool ReadDecoderPropertyItems(const BYTE* data, std::size_t size, CKD_ExifData* exif)
{
    exif->Clear();
    std::vector<PropertyValue> values;
    QByteArray profile;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
        const std::size_t header = FindExifTiffHeader(data, size);
        if (header)
            ReadTiffItems(data + header, size - header, &values);
        profile = ExtractJpegIccProfile(data, size);
    } else if (size >= 8 && data[0] == 0x89 && data[1] == 'P') {
        profile = ExtractPngIccProfile(data, size);
    } else if (size >= 4 && (data[0] == 'I' || data[0] == 'M')) {
        ReadTiffItems(data, size, &values);
    }
    // A profile tag already read from the directories wins; the extracted profile is not added
    // beside it.
    if (!profile.isEmpty() && !HasItem(values, PropertyTagICCProfile))
        values.push_back({PropertyTagICCProfile, PropertyTagTypeByte, profile});
    if (values.empty())
        return false;
    const PropertyBlock block = BuildPropertyBlock(values);
    return exif->SetPropertyItems(block.size, block.count, block.Items()) > 0;
}

QByteArray ReadJpegHead(QIODevice* device)
{
    QByteArray head = device->read(2);
    if (head.size() < 2 || BYTE(head[0]) != 0xFF || BYTE(head[1]) != 0xD8)
        return head;
    for (;;) {
        const QByteArray marker = device->read(4);
        if (marker.size() < 4 || BYTE(marker[0]) != 0xFF)
            break;
        head += marker;
        const BYTE kind = BYTE(marker[1]);
        // At a start of scan or end of image the four bytes just read are kept, but nothing after
        // them is read.
        if (kind == 0xDA || kind == 0xD9)
            break;
        // The length counts its own two bytes but not the marker: 16 means 14 more bytes to read,
        // and less than 2 is invalid.
        const int length = ReadBE<WORD>(marker.constData() + 2);
        if (length < 2)
            break;
        const QByteArray body = device->read(length - 2);
        head += body;
        if (body.size() < length - 2)
            break;
    }
    return head;
}

int GetExifOrientation(const CKD_ExifData& exif)
{
    DWORD orientation = 1;
    if (!ReadPropertyNumber(exif.FindItem(int(PropertyTagOrientation)), &orientation) || orientation < 1
        || orientation > 8)
        return 1;
    return int(orientation);
}
