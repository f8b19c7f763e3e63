/*
 * Collects a picture's metadata as property items, all kept in one memory block whose items point
 * to values inside that same block. The file readers pick a route by file kind: PSD files go
 * through PsdReader, others through the Exif parser here or the decoder's items. ParseExifBlock
 * merges two TIFF directories into one block and then reads a Sigma maker note out of it. Each
 * read starts with Clear, so a failed one does not leave the previous file's items behind.
 */
#include "shared/CKD_ExifData.h"

#include "shared/FileBytes.h"
#include "shared/ImageProperties.h"
#include "shared/PathUtilities.h"
#include "shared/PropertyBlock.h"
#include "shared/PsdReader.h"
#include "shared/TiffDirectory.h"

#include <QFile>
#include <QImageReader>

#include <cstring>

// Expects the item array at the start of the block and the values somewhere within its blockSize
// bytes. Members are set only after all items pass, so a bad item leaves the object empty. The
// items must not be this object's own, as Clear frees them.
UINT CKD_ExifData::SetPropertyItems(UINT blockSize, UINT count, const PropertyItem* items)
{
    Clear();
    if (!items || count == 0 || std::uint64_t(count) * sizeof(PropertyItem) > blockSize)
        return 0;
    const auto* source = reinterpret_cast<const BYTE*>(items);
    auto copy = std::make_unique<BYTE[]>(blockSize);
    std::memcpy(copy.get(), source, blockSize);
    auto* copied = reinterpret_cast<PropertyItem*>(copy.get());
    for (UINT i = 0; i < count; ++i) {
        PropertyItem& item = copied[i];
        if (item.length == 0 && !item.value)
            continue;
        const auto* value = static_cast<const BYTE*>(item.value);
        // The length is compared with the room left after the value's offset, not added to the
        // offset, so a huge length cannot wrap around and pass.
        if (!value || value < source || std::size_t(value - source) > blockSize
            || item.length > blockSize - std::size_t(value - source))
            return 0;
        // Moves the pointer to the same offset in the copy: a value 100 bytes into the source
        // block lies 100 bytes into the new one.
        item.value = copy.get() + (value - source);
    }
    m_block = std::move(copy);
    m_blockSize = blockSize;
    m_count = count;
    return count;
}

void CKD_ExifData::Clear()
{
    // These items point into the block freed next, so they must go with it.
    m_makerNoteItems.clear();
    m_block.reset();
    m_blockSize = 0;
    m_count = 0;
}

// The first item with the tag wins. The pointer is valid only until the next Clear, which every
// setter and reader here begins with.
const PropertyItem* CKD_ExifData::FindItem(int tag) const
{
    const PropertyItem* items = GetItems();
    for (UINT i = 0; i < m_count; ++i) {
        if (items[i].id == DWORD(tag))
            return &items[i];
    }
    return nullptr;
}

namespace {

void AppendEntries(const std::vector<TiffEntry>& entries, std::vector<PropertyValue>* values)
{
    for (const TiffEntry& e : entries)
        values->push_back({e.tag, e.type, e.value});
}

} // namespace

bool CKD_ExifData::ParseExifBlock(const BYTE* bytes, std::size_t size)
{
    Clear();
    // TIFF offsets count from this header, so the bytes before it are cut off for all that
    // follows.
    const std::size_t header = FindExifTiffHeader(bytes, size);
    TiffBytes tiff;
    DWORD first = 0;
    if (!ReadTiffHeader(bytes + header, size - header, &tiff, &first))
        return false;
    std::vector<TiffEntry> ifd0;
    if (!ReadTiffDirectory(tiff, first, &ifd0) || ifd0.empty())
        return false;
    const TiffEntry* pointer = FindTiffEntry(ifd0, WORD(PropertyTagExifIFD));
    std::vector<TiffEntry> exif;
    if (!pointer || pointer->value.size() < 4)
        return false;
    // Read as little-endian even when the file itself is big-endian.
    const DWORD exifOffset = ReadLE<DWORD>(pointer->value.constData());
    if (exifOffset >= tiff.size || !ReadTiffDirectory(tiff, exifOffset, &exif) || exif.empty())
        return false;
    const TiffEntry* makerNote = FindTiffEntry(exif, WORD(PropertyTagExifMakerNote));
    // Kept from the directory entry because the copied note no longer shows where it lay in the
    // file, and its inner offsets depend on that.
    const DWORD makerNoteOffset = makerNote ? makerNote->valueOffset : 0;

    std::vector<PropertyValue> values;
    AppendEntries(ifd0, &values);
    AppendEntries(exif, &values);
    PropertyBlock block = BuildPropertyBlock(values);
    SetPropertyItems(block.size, block.count, block.Items());
    // Must follow SetPropertyItems, which clears the maker note items and creates the block that
    // the new ones will point into.
    if (makerNote)
        ParseSigmaMakerNote(tiff.bigEndian, makerNoteOffset);
    return m_count > 0;
}

void CKD_ExifData::ParseSigmaMakerNote(bool bigEndian, DWORD makerNoteOffset)
{
    const PropertyItem* note = FindItem(int(PropertyTagExifMakerNote));
    if (!note || note->length < 12 || std::memcmp(note->value, "SIGMA\0\0\0", 8) != 0)
        return;
    TiffBytes mn;
    mn.data = static_cast<const BYTE*>(note->value);
    mn.size = note->length;
    mn.bigEndian = bigEndian;
    // A value of 256 or more is taken as a sign that the note uses the other byte order: 3 stored
    // the other way round reads as 768. If it is still too large after the switch, the note is
    // given up.
    if (mn.Short(8) >= 256) {
        mn.bigEndian = !mn.bigEndian;
        if (mn.Short(8) >= 256)
            return;
    }
    const WORD count = mn.Short(10);
    // The entry count is not relied on alone; a note cut short ends the loop at its last whole
    // 12-byte entry.
    for (std::size_t i = 0, at = 12; i < count && mn.Has(at, 12); ++i, at += 12) {
        auto item = std::make_unique<PropertyItem>();
        item->id = mn.Short(at);
        item->type = mn.Short(at + 2);
        const std::uint64_t length = std::uint64_t(PropertyTypeSize(item->type)) * mn.Long(at + 4);
        // Up to 4 bytes sit in the entry itself; a longer value, such as ten 2-byte numbers, is
        // found through an offset.
        if (length <= 4) {
            item->value = const_cast<BYTE*>(mn.data + at + 8);
        } else {
            // Offsets count from the TIFF header; only values inside the note itself are reachable.
            const DWORD offset = mn.Long(at + 8);
            // With the note at 1000, an offset of 1200 means byte 200 of the note. A value outside
            // the note drops only its own entry.
            if (offset < makerNoteOffset || !mn.Has(offset - makerNoteOffset, std::size_t(length)))
                continue;
            item->value = const_cast<BYTE*>(mn.data + (offset - makerNoteOffset));
        }
        item->length = DWORD(length);
        m_makerNoteItems.push_back(std::move(item));
    }
}

namespace {

// The bytes that hold a file's metadata: the header segments of a JPEG file,
// the whole of any other file.
bool ReadMetadataBytes(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Peeking leaves the file position at 0, so either read below still gets the first two bytes.
    // The content decides, not the file's extension.
    const QByteArray start = file.peek(2);
    if (start.size() == 2 && BYTE(start[0]) == 0xFF && BYTE(start[1]) == 0xD8)
        *bytes = ReadJpegHead(&file);
    else
        *bytes = file.readAll();
    return true;
}

} // namespace

bool CKD_ExifData::ReadFromFile(const QString& path)
{
    Clear();
    if (!IsExistingFile(path))
        return false;
    const int kind = GetImageFileKind(path);
    if (kind == IMAGEKIND_AVI)
        return false;
    QFile file(path);
    if (file.size() < 32)
        return false;
    QByteArray bytes;
    if (kind == IMAGEKIND_PSD) {
        if (!ReadWholeFile(path, &bytes))
            return false;
        PsdReader reader;
        // Success here means the PSD parsed, even if it held no items; ReadFromFileGdiplus also
        // demands at least one.
        return reader.ParseInfoMemory(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()),
                                      this)
               == PSD_OK;
    }
    if (!ReadMetadataBytes(path, &bytes))
        return false;
    return ParseExifBlock(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()));
}

bool CKD_ExifData::ReadFromFileGdiplus(const QString& path)
{
    Clear();
    if (!IsExistingFile(path))
        return false;
    const int kind = GetImageFileKind(path);
    if (kind == IMAGEKIND_AVI)
        return false;
    if (kind == IMAGEKIND_PSD) {
        PsdReader reader;
        return reader.ReadFile(path, this) == PSD_OK && m_count > 0;
    }
    QByteArray bytes;
    if (!ReadMetadataBytes(path, &bytes)
        || !ReadDecoderPropertyItems(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()),
                                     this))
        return false;
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid()) {
        // Orientations 5 to 8 include a quarter turn, so width and height swap: 4000 x 3000 with
        // orientation 6 is recorded as 3000 x 4000.
        const bool turned = GetExifOrientation(*this) >= 5;
        SetPixelSize(turned ? size.height() : size.width(), turned ? size.width() : size.height());
    }
    return m_count > 0;
}
