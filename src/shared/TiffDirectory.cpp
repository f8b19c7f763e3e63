/*
 * Reads TIFF directories in either byte order and hands out values already turned little-endian.
 * For a JPEG, FindExifTiffHeader finds where the TIFF data begins; ReadTiffHeader then gives the
 * byte order and the first directory's offset, and ReadTiffDirectory the entries that
 * FindTiffEntry searches. Short and Long do not check their offset, so a Has test or size check
 * must come first.
 */
#include "shared/TiffDirectory.h"

#include "platform/PropertyItem.h"

#include <cstring>

WORD TiffBytes::Short(std::size_t offset) const
{
    return bigEndian ? ReadBE<WORD>(data + offset) : ReadLE<WORD>(data + offset);
}

DWORD TiffBytes::Long(std::size_t offset) const
{
    return bigEndian ? ReadBE<DWORD>(data + offset) : ReadLE<DWORD>(data + offset);
}

bool ReadTiffHeader(const BYTE* data, std::size_t size, TiffBytes* tiff, DWORD* firstDirectory)
{
    if (!data || size < 8)
        return false;
    TiffBytes t;
    t.data = data;
    t.size = size;
    if (data[0] == 'I' && data[1] == 'I')
        t.bigEndian = false;
    else if (data[0] == 'M' && data[1] == 'M')
        t.bigEndian = true;
    else
        return false;
    if (t.Short(2) != 42)
        return false;
    *tiff = t;
    *firstDirectory = t.Long(4);
    return true;
}

namespace {

// Copies a value into little-endian order, swapping per unit of the type.
QByteArray NormaliseValue(const TiffBytes& tiff, std::size_t offset, WORD type, std::size_t length)
{
    QByteArray out(reinterpret_cast<const char*>(tiff.data + offset), qsizetype(length));
    std::size_t unit = PropertyTypeSize(type);
    if (unit == 8)
        unit = 4;  // numerator and denominator each
    if (!tiff.bigEndian || unit < 2)
        return out;
    char* p = out.data();
    // A rational is two LONGs, each swapped alone: 00 00 00 01 00 00 00 0A becomes 01 00 00 00 0A
    // 00 00 00.
    for (std::size_t i = 0; i + unit <= length; i += unit) {
        for (std::size_t a = 0, b = unit - 1; a < b; ++a, --b)
            std::swap(p[i + a], p[i + b]);
    }
    return out;
}

} // namespace

bool ReadTiffDirectory(const TiffBytes& tiff, DWORD offset, std::vector<TiffEntry>* entries,
                       DWORD* nextDirectory)
{
    entries->clear();
    if (!tiff.Has(offset, 2))
        return false;
    const WORD count = tiff.Short(offset);
    if (count > kMaxTiffDirectoryEntries)
        return false;
    const std::size_t first = std::size_t(offset) + 2;
    if (!tiff.Has(first, std::size_t(count) * 12))
        return false;
    entries->reserve(count);
    for (WORD i = 0; i < count; ++i) {
        const std::size_t at = first + std::size_t(i) * 12;
        TiffEntry e;
        e.tag = tiff.Short(at);
        e.type = tiff.Short(at + 2);
        e.count = tiff.Long(at + 4);
        e.valueField = tiff.Long(at + 8);
        // Taken in 64 bits, since 8 bytes times a 32-bit count can pass 4 GB.
        const std::uint64_t length = std::uint64_t(PropertyTypeSize(e.type)) * e.count;
        if (length <= 4) {
            // Small values sit at the start of the field itself. In an MM file a SHORT of 5 is
            // stored as 00 05 00 00, so valueField is 0x00050000 while value holds 05 00.
            e.valueOffset = DWORD(at + 8);
        } else {
            e.valueOffset = e.valueField;
            if (length > tiff.size || !tiff.Has(e.valueOffset, std::size_t(length))) {
                // One bad entry drops the whole directory, including the entries read before it.
                entries->clear();
                return false;
            }
        }
        e.value = NormaliseValue(tiff, e.valueOffset, e.type, std::size_t(length));
        entries->push_back(std::move(e));
    }
    if (nextDirectory) {
        // A directory cut off before its link reads as the last one.
        const std::size_t next = first + std::size_t(count) * 12;
        *nextDirectory = tiff.Has(next, 4) ? tiff.Long(next) : 0;
    }
    return true;
}

const TiffEntry* FindTiffEntry(const std::vector<TiffEntry>& entries, WORD tag)
{
    for (const TiffEntry& e : entries) {
        if (e.tag == tag)
            return &e;
    }
    return nullptr;
}

std::size_t FindExifTiffHeader(const BYTE* data, std::size_t size)
{
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return 0;
    std::size_t pos = 2;
    while (pos + 10 <= size) {
        if (data[pos] == 0xFF && data[pos + 1] == 0xE1 && std::memcmp(data + pos + 4, "Exif\0\0", 6) == 0)
            return pos + 10;
        // The stored length counts its own two bytes but not the marker's two: a segment at 2 with
        // length 16 ends at 20. Each step moves on by at least 2, so the loop ends.
        pos += std::size_t(ReadBE<WORD>(data + pos + 2)) + 2;
    }
    return 0;
}
