/*
 * Builds a block by appending to one byte array and patching offsets afterwards. PutDirectory
 * writes a directory with its larger values behind it and returns where each value field lies.
 * BuildTiffFixture writes zeros for the links to the Exif directory, IFD1 and the thumbnail, then
 * overwrites each through Set32 once the array's size tells where that part begins.
 */
#include "TiffFixture.h"

namespace {

struct Writer {
    bool be = false;
    QByteArray out;

    void Put16(std::uint32_t v)
    {
        if (be) {
            out.append(char(v >> 8));
            out.append(char(v));
        } else {
            out.append(char(v));
            out.append(char(v >> 8));
        }
    }
    void Put32(std::uint32_t v)
    {
        if (be) {
            Put16(v >> 16);
            Put16(v & 0xFFFF);
        } else {
            Put16(v & 0xFFFF);
            Put16(v >> 16);
        }
    }
    void Set32(int at, std::uint32_t v)
    {
        Writer w{be, {}};
        w.Put32(v);
        out.replace(at, 4, w.out);
    }
};

// Type 3 takes 16 bits a number, types 4, 5, 9 and 10 take 32, in the block's byte order; for
// other types the numbers are ignored and the bytes go out unchanged.
QByteArray ValueBytes(bool be, const TiffFixtureEntry& e)
{
    Writer w{be, {}};
    if (e.type == 3) {
        for (auto v : e.numbers)
            w.Put16(v);
    } else if (e.type == 4 || e.type == 5 || e.type == 9 || e.type == 10) {
        for (auto v : e.numbers)
            w.Put32(v);
    } else {
        w.out = e.bytes;
    }
    return w.out;
}

// Writes a directory at the end of the writer; returns the offsets of the value fields by entry.
std::vector<int> PutDirectory(Writer& w, const std::vector<TiffFixtureEntry>& entries)
{
    std::vector<int> fields;
    const int start = int(w.out.size());
    // Larger values start behind the count, the 12-byte entries and the 4-byte link to the next
    // directory: with two entries at offset 8, at 8 + 2 + 24 + 4 = 38.
    int extra = start + 2 + 12 * int(entries.size()) + 4;
    QByteArray values;
    w.Put16(std::uint32_t(entries.size()));
    for (const auto& e : entries) {
        const QByteArray v = ValueBytes(w.be, e);
        w.Put16(e.tag);
        w.Put16(e.type);
        w.Put32(e.count);
        fields.push_back(int(w.out.size()));
        if (v.size() <= 4) {
            w.out.append(v.leftJustified(4, '\0'));
        } else {
            w.Put32(std::uint32_t(extra + values.size()));
            values.append(v);
            // The padding zero keeps the next value or directory at an even offset, as TIFF asks;
            // the entry's count leaves it out.
            if (v.size() & 1)
                values.append('\0');
        }
    }
    w.Put32(0);
    w.out.append(values);
    return fields;
}

} // namespace

TiffFixtureEntry TiffShort(std::uint16_t tag, std::vector<std::uint32_t> values)
{
    return {tag, 3, std::uint32_t(values.size()), values, {}};
}

TiffFixtureEntry TiffLong(std::uint16_t tag, std::vector<std::uint32_t> values)
{
    return {tag, 4, std::uint32_t(values.size()), values, {}};
}

TiffFixtureEntry TiffRational(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator)
{
    return {tag, 5, 1, {numerator, denominator}, {}};
}

TiffFixtureEntry TiffAscii(std::uint16_t tag, const QByteArray& text)
{
    QByteArray b = text;
    b.append('\0');
    return {tag, 2, std::uint32_t(b.size()), {}, b};
}

TiffFixtureEntry TiffUndefined(std::uint16_t tag, const QByteArray& bytes)
{
    return {tag, 7, std::uint32_t(bytes.size()), {}, bytes};
}

QByteArray BuildTiffFixture(bool bigEndian, const std::vector<TiffFixtureEntry>& ifd0,
                            const std::vector<TiffFixtureEntry>& exif, const QByteArray& thumbnail)
{
    Writer w{bigEndian, {}};
    w.out.append(bigEndian ? "MM" : "II");
    w.Put16(42);
    w.Put32(8);
    std::vector<TiffFixtureEntry> first = ifd0;
    // The pointer goes last so that fields.back() is its value field.
    if (!exif.empty())
        first.push_back(TiffLong(34665, {0}));
    const std::vector<int> fields = PutDirectory(w, first);
    if (!exif.empty()) {
        w.Set32(fields.back(), std::uint32_t(w.out.size()));
        PutDirectory(w, exif);
    }
    if (!thumbnail.isEmpty()) {
        // The link to IFD1 follows IFD0's last entry, at 8 + 2 + 24 = 34 for two entries; the Exif
        // pointer counts as one.
        w.Set32(8 + 2 + 12 * int(first.size()), std::uint32_t(w.out.size()));
        const std::vector<int> ifd1 =
            PutDirectory(w, {TiffShort(259, {6}), TiffLong(513, {0}), TiffLong(514, {std::uint32_t(thumbnail.size())})});
        w.Set32(ifd1[1], std::uint32_t(w.out.size()));
        w.out.append(thumbnail);
    }
    return w.out;
}

QByteArray InsertExifIntoJpeg(const QByteArray& jpeg, const QByteArray& tiff)
{
    // The length counts its own two bytes and the six of the Exif mark, but not the marker: 100
    // bytes of TIFF give 108. Two bytes hold at most 65535, so the block may have up to 65527.
    const int length = int(tiff.size()) + 8;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    segment.append("Exif\0\0", 6);
    segment.append(tiff);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray WrapInJpegApp1(const QByteArray& tiff)
{
    QByteArray j("\xFF\xD8", 2);
    const QByteArray app0("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    j.append(app0);
    const int length = int(tiff.size()) + 8;
    j.append("\xFF\xE1", 2);
    j.append(char(length >> 8));
    j.append(char(length & 0xFF));
    j.append("Exif\0\0", 6);
    j.append(tiff);
    j.append("\xFF\xD9", 2);
    return j;
}
