/*
 * Sorts property items into directory lists, serialises them as little-endian TIFF structures and
 * moves metadata in and out of JPEG segments. Both TIFF builders work in two passes: DirectorySize
 * predicts where a directory will end, so that pointers can be set before WriteDirectory appends
 * the bytes. The two must therefore agree on the layout, and directories must be written in the
 * order in which their offsets were computed. The JPEG functions wrap such a structure and a
 * chunked ICC profile in segments, splice segments into a stream and join the profile chunks
 * again. No state is kept between calls.
 */
#include "shared/ExifEncoding.h"

#include "shared/TiffDirectory.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// One directory entry before it is laid out. The count is in units of the type, not bytes: two
// SHORT values have count 2 and a 4-byte value. The value bytes are written out as they stand, so
// they must already be little-endian.
struct OutEntry {
    WORD tag = 0;
    WORD type = 0;
    DWORD count = 0;
    QByteArray value;
};

// Chooses the directory by tag number. The excluded tags lie inside the numeric range but do not
// belong in the Exif directory; this is what sends an ICC profile to IFD0 in AddItemsToTiffFile.
bool IsExifDirectoryTag(DWORD tag)
{
    if (tag < 0x829A || tag >= 0xA500)
        return false;
    return tag != 33723 && tag != 34377 && tag != PropertyTagExifIFD && tag != PropertyTagICCProfile
           && tag != PropertyTagGpsIFD;
}

// Items with these tags are not copied over. The upper bound also protects the later cast to WORD,
// where 0x10100 would otherwise turn into tag 0x0100.
bool IsRebuiltTag(DWORD tag)
{
    // Pointers and strip layout describe the old file; 0x5000-0x5FFF are the
    // decoder's own thumbnail and colour items; tags below 254 are GPS tags,
    // whose directory is not carried.
    return tag < 254 || tag == PropertyTagExifIFD || tag == PropertyTagGpsIFD || tag == PropertyTagICCProfile
           || tag == 273 || tag == 279 || tag == 513 || tag == 514 || (tag >= 0x5000 && tag <= 0x5FFF)
           || tag > 0xFFFF;
}

std::size_t DirectorySize(const std::vector<OutEntry>& entries)
{
    // Entry count, 12 bytes an entry and the offset of the next directory; longer values follow,
    // padded to even length. One entry with a 5-byte value takes 2 + 12 + 4 + 6 = 24 bytes.
    std::size_t size = 2 + 12 * entries.size() + 4;
    for (const OutEntry& e : entries) {
        if (e.value.size() > 4)
            size += std::size_t(e.value.size()) + (e.value.size() & 1);
    }
    return size;
}

// Appends one directory at the end of the buffer. Value offsets are positions in the buffer, so it
// must begin with the TIFF header. The entries are taken by value because they are sorted here:
// TIFF wants ascending tags.
void WriteDirectory(QByteArray* out, std::vector<OutEntry> entries, DWORD next)
{
    std::sort(entries.begin(), entries.end(), [](const OutEntry& a, const OutEntry& b) { return a.tag < b.tag; });
    const std::size_t start = std::size_t(out->size());
    std::size_t extra = start + 2 + 12 * entries.size() + 4;
    out->resize(qsizetype(start + DirectorySize(entries)));
    // Taken only after the resize, which may move the buffer.
    BYTE* base = reinterpret_cast<BYTE*>(out->data());
    WriteLE<WORD>(base + start, WORD(entries.size()));
    std::size_t at = start + 2;
    for (const OutEntry& e : entries) {
        WriteLE<WORD>(base + at, e.tag);
        WriteLE<WORD>(base + at + 2, e.type);
        WriteLE<DWORD>(base + at + 4, e.count);
        if (e.value.size() <= 4) {
            // A value of up to 4 bytes sits in the offset field itself, left-aligned; the unused
            // bytes are cleared because resize does not initialise them.
            std::memset(base + at + 8, 0, 4);
            std::memcpy(base + at + 8, e.value.constData(), std::size_t(e.value.size()));
        } else {
            WriteLE<DWORD>(base + at + 8, DWORD(extra));
            std::memcpy(base + extra, e.value.constData(), std::size_t(e.value.size()));
            extra += std::size_t(e.value.size()) + (e.value.size() & 1);
        }
        at += 12;
    }
    WriteLE<DWORD>(base + at, next);
}

// The value always fits inside the entry, so an offset can be filled in later without changing the
// size of its directory.
OutEntry LongEntry(WORD tag, DWORD v)
{
    QByteArray b(4, '\0');
    WriteLE<DWORD>(b.data(), v);
    return {tag, PropertyTagTypeLong, 1, b};
}

QByteArray BuildTiff(const std::vector<const PropertyItem*>& items, bool withThumbnail)
{
    std::vector<OutEntry> ifd0;
    std::vector<OutEntry> exif;
    QByteArray thumbnail;
    for (const PropertyItem* item : items) {
        if (!item || (item->length && !item->value))
            continue;
        const QByteArray bytes(static_cast<const char*>(item->value), qsizetype(item->length));
        // Tested before IsRebuiltTag, which would drop the thumbnail with the other decoder items.
        // With several thumbnails the last one wins.
        if (item->id == PropertyTagThumbnailData) {
            thumbnail = bytes;
            continue;
        }
        // An unknown type, or a length that is not a whole number of units such as 3 bytes of
        // SHORT, drops the item.
        const DWORD unit = PropertyTypeSize(item->type);
        if (IsRebuiltTag(item->id) || unit == 0 || item->length % unit != 0)
            continue;
        OutEntry e{WORD(item->id), item->type, item->length / unit, bytes};
        (IsExifDirectoryTag(item->id) ? exif : ifd0).push_back(std::move(e));
    }
    if (!withThumbnail)
        thumbnail.clear();

    // Sizes first, so that the pointers can be written with the directories.
    std::size_t ifd0Size = DirectorySize(ifd0) + (exif.empty() ? 0 : 12);
    // The 12 bytes added above are for the Exif pointer, which is not in the list yet. With one
    // inline entry and Exif data, IFD0 takes 18 + 12 = 30 bytes and the Exif directory starts at
    // 38.
    const DWORD exifOffset = DWORD(8 + ifd0Size);
    if (!exif.empty())
        ifd0.push_back(LongEntry(WORD(PropertyTagExifIFD), exifOffset));
    const DWORD ifd1Offset = DWORD(exifOffset + (exif.empty() ? 0 : DirectorySize(exif)));
    std::vector<OutEntry> ifd1;
    if (!thumbnail.isEmpty()) {
        QByteArray compression(2, '\0');
        WriteLE<WORD>(compression.data(), 6);
        ifd1.push_back({259, PropertyTagTypeShort, 1, compression});
        // Holds the place until the directory's size is known. All three entries are inline, so
        // the thumbnail starts 2 + 36 + 4 = 42 bytes after the start of IFD1.
        ifd1.push_back(LongEntry(513, 0));
        ifd1.push_back(LongEntry(514, DWORD(thumbnail.size())));
        const DWORD thumbOffset = DWORD(ifd1Offset + DirectorySize(ifd1));
        ifd1[1] = LongEntry(513, thumbOffset);
    }

    QByteArray out("II*\0\x08\0\0\0", 8);
    WriteDirectory(&out, ifd0, ifd1.empty() ? 0 : ifd1Offset);
    if (!exif.empty())
        WriteDirectory(&out, exif, 0);
    if (!ifd1.empty()) {
        WriteDirectory(&out, ifd1, 0);
        out.append(thumbnail);
    }
    return out;
}

// Tags that describe the pixels of a TIFF file: the writer's own values stay.
bool IsTiffLayoutTag(DWORD tag)
{
    switch (tag) {
    case 254: case 256: case 257: case 258: case 259: case 262: case 266: case 273: case 274: case 277: case 278:
    case 279: case 280: case 281: case 284: case 317: case 320: case 322: case 323: case 324: case 325: case 338:
    case 339: case 340: case 341:
        return true;
    default:
        return false;
    }
}

QByteArray Segment(BYTE marker, const QByteArray& payload)
{
    QByteArray s(4, '\0');
    s[0] = char(0xFF);
    s[1] = char(marker);
    // The length field counts its own two bytes but not the marker, so a payload may have at most
    // 65533 bytes before the WORD wraps.
    WriteBE<WORD>(s.data() + 2, WORD(payload.size() + 2));
    return s + payload;
}

} // namespace

QByteArray AddItemsToTiffFile(const QByteArray& tiff, const std::vector<const PropertyItem*>& items)
{
    TiffBytes file;
    DWORD first = 0;
    std::vector<TiffEntry> own;
    DWORD next = 0;
    if (!ReadTiffHeader(reinterpret_cast<const BYTE*>(tiff.constData()), std::size_t(tiff.size()), &file, &first)
        || file.bigEndian || !ReadTiffDirectory(file, first, &own, &next))
        return tiff;

    std::vector<OutEntry> ifd0;
    std::vector<OutEntry> exif;
    // Tags supplied by the items; the file's own entries with these tags are left out below.
    std::vector<WORD> taken;
    for (const PropertyItem* item : items) {
        if (!item || (item->length && !item->value))
            continue;
        const DWORD unit = PropertyTypeSize(item->type);
        if (unit == 0 || item->length % unit != 0 || IsTiffLayoutTag(item->id)
            || (IsRebuiltTag(item->id) && item->id != PropertyTagICCProfile))
            continue;
        // TIFF readers expect the profile as UNDEFINED bytes.
        const WORD type = item->id == PropertyTagICCProfile ? PropertyTagTypeUndefined : item->type;
        OutEntry e{WORD(item->id), type, item->length / unit,
                   QByteArray(static_cast<const char*>(item->value), qsizetype(item->length))};
        if (IsExifDirectoryTag(item->id)) {
            exif.push_back(std::move(e));
        } else {
            taken.push_back(e.tag);
            ifd0.push_back(std::move(e));
        }
    }
    for (const TiffEntry& e : own) {
        const bool replaced = std::find(taken.begin(), taken.end(), e.tag) != taken.end();
        if (!replaced && e.tag != PropertyTagExifIFD && PropertyTypeSize(e.type) != 0)
            ifd0.push_back({e.tag, e.type, e.count, e.value});
    }

    // The old bytes keep their positions, so strip offsets and other offsets in the file's own
    // entries stay valid.
    QByteArray out = tiff;
    // Directories start at an even offset: a file of 1001 bytes is padded and IFD0 goes to 1002.
    if (out.size() & 1)
        out.append('\0');
    const DWORD ifd0Offset = DWORD(out.size());
    // The size is taken before the pointer is added, hence the extra 12. From 1002, ten inline
    // entries take 126 bytes, so the Exif directory starts at 1002 + 126 + 12 = 1140.
    if (!exif.empty())
        ifd0.push_back(LongEntry(WORD(PropertyTagExifIFD), DWORD(ifd0Offset + DirectorySize(ifd0) + 12)));
    // Passing on the old link keeps any following directories of the file reachable.
    WriteDirectory(&out, ifd0, next);
    if (!exif.empty())
        WriteDirectory(&out, exif, 0);
    WriteLE<DWORD>(out.data() + 4, ifd0Offset);
    return out;
}

QByteArray BuildJpegMetadataSegments(const std::vector<const PropertyItem*>& items)
{
    constexpr int kMaxPayload = 65533;
    QByteArray segments;
    static const QByteArray kExif("Exif\0\0", 6);
    QByteArray exif = kExif + BuildTiff(items, true);
    if (exif.size() > kMaxPayload)
        exif = kExif + BuildTiff(items, false);
    if (exif.size() <= kMaxPayload)
        segments += Segment(0xE1, exif);

    const PropertyItem* icc = nullptr;
    for (const PropertyItem* item : items) {
        if (item && item->id == PropertyTagICCProfile && item->length && item->value)
            icc = item;
    }
    if (icc) {
        static const QByteArray kIcc("ICC_PROFILE\0", 12);
        // The 14 bytes are the 12-byte signature, the chunk number and the chunk count. A profile
        // of 70000 bytes gives two chunks, of 65519 and 4481 bytes.
        constexpr int kChunk = kMaxPayload - 14;
        const QByteArray profile(static_cast<const char*>(icc->value), qsizetype(icc->length));
        const int chunks = int((profile.size() + kChunk - 1) / kChunk);
        // Number and count are single bytes, so a profile needing more chunks is left out whole.
        if (chunks <= 255) {
            for (int i = 0; i < chunks; ++i) {
                QByteArray payload = kIcc;
                payload.append(char(i + 1));
                payload.append(char(chunks));
                payload.append(profile.mid(qsizetype(i) * kChunk, kChunk));
                segments += Segment(0xE2, payload);
            }
        }
    }
    return segments;
}

QByteArray InsertJpegSegments(const QByteArray& jpeg, const QByteArray& segments)
{
    if (jpeg.size() < 4 || BYTE(jpeg[0]) != 0xFF || BYTE(jpeg[1]) != 0xD8)
        return jpeg;
    qsizetype at = 2;
    // The APP0 length starts at byte 4 and counts itself: a length of 16 puts the insertion at 20.
    // The minimum keeps a length beyond the data inside the stream.
    if (BYTE(jpeg[2]) == 0xFF && BYTE(jpeg[3]) == 0xE0 && jpeg.size() >= 6)
        at = std::min(jpeg.size(), 4 + qsizetype(ReadBE<WORD>(jpeg.constData() + 4)));
    return jpeg.left(at) + segments + jpeg.mid(at);
}

QByteArray ExtractJpegIccProfile(const BYTE* data, std::size_t size)
{
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return {};
    std::map<int, QByteArray> chunks;
    int expected = 0;
    std::size_t pos = 2;
    while (pos + 4 <= size && data[pos] == 0xFF) {
        const BYTE marker = data[pos + 1];
        // After the start of scan comes coded picture data, which cannot be walked by segment
        // lengths.
        if (marker == 0xDA || marker == 0xD9)
            break;
        const std::size_t length = ReadBE<WORD>(data + pos + 2);
        // Written as a subtraction so that the check cannot overflow; the loop condition keeps the
        // right side at 2 or more.
        if (length < 2 || length > size - pos - 2)
            break;
        // A length of 16 covers the length field, signature, number and count, so the reads below
        // stay inside the segment.
        if (marker == 0xE2 && length >= 16 && std::memcmp(data + pos + 4, "ICC_PROFILE\0", 12) == 0) {
            const int seq = data[pos + 16];
            expected = data[pos + 17];
            // Keyed by number, so chunks may come in any order; a repeated number replaces the
            // earlier chunk.
            chunks[seq] = QByteArray(reinterpret_cast<const char*>(data + pos + 18), qsizetype(length - 16));
        }
        pos += length + 2;
    }
    if (expected == 0 || int(chunks.size()) != expected)
        return {};
    QByteArray profile;
    for (int i = 1; i <= expected; ++i) {
        // A matching number of chunks is not enough: chunks 1, 2 and 4 of 3 pass the count test
        // but fail here at 3.
        auto it = chunks.find(i);
        if (it == chunks.end())
            return {};
        profile += it->second;
    }
    return profile;
}
