// TIFF files with a changed IPTC record: the value of tag 33723 in IFD0 is
// replaced, resized or added, and every offset behind the change is moved so
// that all directories (Exif and GPS included) still parse.

#include "foundation/CIslInterface.h"

#include "foundation/imagekit/KitIptcRecord.h"
#include "platform/PropertyItem.h"
#include "shared/TiffDirectory.h"

#include <algorithm>
#include <set>

namespace {

constexpr WORD kTagStripOffsets = 273;
constexpr WORD kTagTileOffsets = 324;
constexpr WORD kTagSubIfds = 330;
constexpr WORD kTagJpegInterchangeFormat = 513;
constexpr WORD kTagInteroperabilityIfd = 40965;
constexpr WORD kTypeIfd = 13;
constexpr int kMaxDirectories = 64;

// Bytes per value of every TIFF 6.0 type (and the IFD type); 0 when unknown.
qint64 TiffTypeSize(WORD type)
{
    switch (type) {
    case 1: case 2: case 6: case 7:
        return 1;
    case 3: case 8:
        return 2;
    case 4: case 9: case 11: case kTypeIfd:
        return 4;
    case 5: case 10: case 12:
        return 8;
    default:
        return 0;
    }
}

bool IsDirectoryLink(WORD tag, WORD type)
{
    return tag == PropertyTagExifIFD || tag == PropertyTagGpsIFD || tag == kTagInteroperabilityIfd
        || tag == kTagSubIfds || type == kTypeIfd;
}

// Reads and writes numbers of one TIFF block in its byte order.
class TiffEditor {
public:
    TiffEditor(QByteArray* file, qsizetype header, bool bigEndian)
        : m_file(file), m_header(header), m_bigEndian(bigEndian)
    {
    }

    bool Has(qint64 offset, qint64 count) const
    {
        const qint64 size = m_file->size() - m_header;
        return offset >= 0 && count >= 0 && offset <= size && count <= size - offset;
    }
    DWORD Get(qint64 offset, int bytes) const
    {
        const char* p = m_file->constData() + m_header + offset;
        if (bytes == 2)
            return m_bigEndian ? ReadBE<WORD>(p) : ReadLE<WORD>(p);
        return m_bigEndian ? ReadBE<DWORD>(p) : ReadLE<DWORD>(p);
    }
    void Put(qint64 offset, int bytes, DWORD value)
    {
        if (!Has(offset, bytes))
            return;
        char* p = m_file->data() + m_header + offset;
        if (bytes == 2)
            m_bigEndian ? WriteBE<WORD>(p, WORD(value)) : WriteLE<WORD>(p, WORD(value));
        else
            m_bigEndian ? WriteBE<DWORD>(p, value) : WriteLE<DWORD>(p, value);
    }

private:
    QByteArray* m_file;
    qsizetype m_header;
    bool m_bigEndian;
};

void WriteIptcEntry(TiffEditor& tiff, qint64 entryAt, qsizetype length, DWORD valueOffset)
{
    tiff.Put(entryAt, 2, kTiffTagIptc);
    tiff.Put(entryAt + 2, 2, PropertyTagTypeByte);
    tiff.Put(entryAt + 4, 4, DWORD(length));
    tiff.Put(entryAt + 8, 4, length > 4 ? valueOffset : 0);
}

QByteArray EvenLength(QByteArray bytes)
{
    if (bytes.size() & 1)
        bytes.append('\0');
    return bytes;
}

} // namespace

int CIslInterface::FixTiffOffsets(QByteArray* file, qsizetype tiffHeader, qsizetype changePosition, qint64 sizeChange)
{
    if (!file || tiffHeader < 0 || file->size() - tiffHeader < 8)
        return KIT_COPY_FAILED;
    const char* head = file->constData() + tiffHeader;
    if (head[0] != head[1] || (head[0] != 'I' && head[0] != 'M'))
        return KIT_COPY_FAILED;
    TiffEditor tiff(file, tiffHeader, head[0] == 'M');
    if (tiff.Get(2, 2) != 42)
        return KIT_COPY_FAILED;

    bool overflow = false;
    // An offset into the block as it was, moved when it pointed at or behind the change.
    auto moved = [&](qint64 offset) -> qint64 {
        if (tiffHeader + offset < changePosition)
            return offset;
        const qint64 result = offset + sizeChange;
        if (result < 0 || result > qint64(0xFFFFFFFF))
            overflow = true;
        return result;
    };
    // Moves the offset stored at a position; false when it does not fit its field.
    auto moveField = [&](qint64 at, int bytes) -> qint64 {
        const qint64 value = moved(tiff.Get(at, bytes));
        if (bytes == 2 && value > 0xFFFF)
            overflow = true;
        tiff.Put(at, bytes, DWORD(value));
        return value;
    };

    std::vector<qint64> pending{moveField(4, 4)};
    std::set<qint64> visited;
    while (!pending.empty() && !overflow) {
        const qint64 ifd = pending.back();
        pending.pop_back();
        if (ifd == 0 || !visited.insert(ifd).second)
            continue;
        if (int(visited.size()) > kMaxDirectories || !tiff.Has(ifd, 2))
            return KIT_COPY_FAILED;
        const qint64 count = tiff.Get(ifd, 2);
        if (!tiff.Has(ifd + 2, count * 12))
            return KIT_COPY_FAILED;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 entry = ifd + 2 + i * 12;
            const WORD tag = WORD(tiff.Get(entry, 2));
            const WORD type = WORD(tiff.Get(entry + 2, 2));
            const qint64 unit = TiffTypeSize(type);
            if (unit == 0)
                continue;  // an unknown type: its length, and so its field, cannot be told
            const qint64 length = unit * tiff.Get(entry + 4, 4);
            const qint64 valueAt = length > 4 ? moveField(entry + 8, 4) : entry + 8;
            const bool link = IsDirectoryLink(tag, type);
            if (!link && tag != kTagStripOffsets && tag != kTagTileOffsets && tag != kTagJpegInterchangeFormat)
                continue;
            if ((unit != 2 && unit != 4) || !tiff.Has(valueAt, length))
                return KIT_COPY_FAILED;
            for (qint64 at = valueAt; at < valueAt + length; at += unit) {
                const qint64 value = moveField(at, int(unit));
                if (link)
                    pending.push_back(value);
            }
        }
        const qint64 next = ifd + 2 + count * 12;
        if (tiff.Has(next, 4))
            pending.push_back(moveField(next, 4));
    }
    return overflow ? KIT_COPY_FAILED : KIT_COPY_OK;
}

int CIslInterface::CopyTiffWithIptc(const QByteArray& source, const CKitIptcRecord& iptc, QByteArray* target)
{
    TiffBytes header;
    DWORD ifd0 = 0;
    std::vector<TiffEntry> entries;
    if (!target
        || !ReadTiffHeader(reinterpret_cast<const BYTE*>(source.constData()), std::size_t(source.size()), &header,
                           &ifd0)
        || !ReadTiffDirectory(header, ifd0, &entries))
        return KIT_COPY_FAILED;
    const QByteArray iim = iptc.Serialize();
    QByteArray out = source;
    TiffEditor tiff(&out, 0, header.bigEndian);
    const qint64 firstEntry = qint64(ifd0) + 2;

    const auto old = std::find_if(entries.begin(), entries.end(),
                                  [](const TiffEntry& e) { return e.tag == kTiffTagIptc; });
    if (old == entries.end()) {
        if (iim.isEmpty()) {
            *target = source;
            return KIT_COPY_OK;
        }
        // The entry goes behind the last one, the next-IFD link follows it, and
        // the data follows the link; what stood behind the link moves down.
        const qint64 link = firstEntry + qint64(entries.size()) * 12;
        if (!tiff.Has(link, 4))
            return KIT_COPY_FAILED;
        const QByteArray data = EvenLength(iim);
        out.insert(qsizetype(link + 4), data);
        out.insert(qsizetype(link), QByteArray(12, '\0'));
        tiff.Put(ifd0, 2, DWORD(entries.size() + 1));
        WriteIptcEntry(tiff, link, iim.size(), 0);
        if (FixTiffOffsets(&out, 0, qsizetype(link + 4), 12 + data.size()) != KIT_COPY_OK)
            return KIT_COPY_FAILED;
        WriteIptcEntry(tiff, link, iim.size(), DWORD(link + 16));
        // Readers expect ascending tags: move the entry down past larger ones.
        for (qint64 i = qint64(entries.size()); i > 0 && entries[std::size_t(i - 1)].tag > kTiffTagIptc; --i) {
            const qsizetype at = qsizetype(firstEntry + (i - 1) * 12);
            const QByteArray pair = out.mid(at, 24);
            out.replace(at, 24, pair.mid(12) + pair.left(12));
        }
        *target = out;
        return KIT_COPY_OK;
    }

    const qint64 entryAt = firstEntry + qint64(old - entries.begin()) * 12;
    const qint64 oldLength = TiffTypeSize(old->type) * qint64(old->count);
    if (oldLength <= 4 || !tiff.Has(old->valueOffset, oldLength)) {
        // The old value cannot be taken apart: the new one goes to the end.
        if (!iim.isEmpty() && (out.size() & 1))
            out.append('\0');
        const qint64 at = out.size();
        if (at + iim.size() > qint64(0xFFFFFFFF))
            return KIT_COPY_FAILED;
        out.append(iim);
        WriteIptcEntry(tiff, entryAt, iim.size(), DWORD(at));
    } else if (oldLength == iim.size()) {
        out.replace(qsizetype(old->valueOffset), iim.size(), iim);
        WriteIptcEntry(tiff, entryAt, iim.size(), old->valueOffset);
    } else {
        // Both records are counted with the pad byte that keeps the next value
        // on a word boundary, so whatever stands behind moves by an even amount
        // and the old pad leaves with the old record. A record of odd length at
        // the very end of the file may lack its pad.
        const qint64 oldStored =
            (oldLength & 1) && tiff.Has(old->valueOffset, oldLength + 1) ? oldLength + 1 : oldLength;
        const QByteArray data = EvenLength(iim);
        const qint64 change = qint64(old->valueOffset) + oldStored;
        const qint64 delta = data.size() - oldStored;
        out.replace(qsizetype(old->valueOffset), qsizetype(oldStored), data);
        // A value stored in front of IFD0 moves the directory with the rest.
        WriteIptcEntry(tiff, entryAt >= change ? entryAt + delta : entryAt, iim.size(), old->valueOffset);
        if (delta != 0 && FixTiffOffsets(&out, 0, qsizetype(change), delta) != KIT_COPY_OK)
            return KIT_COPY_FAILED;
    }
    *target = out;
    return KIT_COPY_OK;
}
