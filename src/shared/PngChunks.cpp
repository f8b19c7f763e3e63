/*
 * Reads and rewrites the chunks in front of a PNG's image data. WalkChunks checks the signature
 * and hands each chunk before IDAT to a callback, which returns false to stop the walk.
 * EditPngChunks uses it to copy the chunks it keeps and insert a new profile, then appends the
 * rest of the stream untouched; the other two functions use it to search. Offsets in a Chunk refer
 * to the caller's bytes, which must outlive the walk.
 */
#include "shared/PngChunks.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Limit on the inflated profile, 67108864 bytes, so that a small chunk cannot expand without
// bound.
constexpr uLong kMaxProfile = 64u << 20;

// One chunk as found in the stream: a 4-byte length, a 4-byte type, the data and a 4-byte CRC,
// which makes 12 bytes around the data. The fifth byte of type stays zero and ends the string.
struct Chunk {
    std::size_t start = 0;  // offset of the length field
    std::size_t dataLength = 0;
    char type[5] = {};
};

// Walks the chunks up to (not including) IDAT; false for a stream that is not PNG.
template <typename Visit>
bool WalkChunks(const BYTE* data, std::size_t size, Visit visit)
{
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0)
        return false;
    std::size_t pos = 8;
    // Room for the 12 fixed bytes is needed before the length is read, and it also keeps size -
    // pos - 12 below from wrapping round.
    while (pos + 12 <= size) {
        Chunk c;
        c.start = pos;
        c.dataLength = ReadBE<DWORD>(data + pos);
        std::memcpy(c.type, data + pos + 4, 4);
        // A length that runs past the data ends the walk without an error, so the chunks already
        // visited still count. CRCs are not compared.
        if (c.dataLength > size - pos - 12 || std::memcmp(c.type, "IDAT", 4) == 0)
            break;
        if (!visit(c))
            break;
        pos += 12 + c.dataLength;
    }
    return true;
}

QByteArray MakeChunk(const char type[4], const QByteArray& payload)
{
    QByteArray c(4, '\0');
    WriteBE<DWORD>(c.data(), DWORD(payload.size()));
    c.append(type, 4);
    c.append(payload);
    // A PNG chunk's CRC covers the type and the data but not the length, hence the start at offset
    // 4.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(c.constData() + 4), uInt(payload.size() + 4));
    QByteArray tail(4, '\0');
    WriteBE<DWORD>(tail.data(), DWORD(crc));
    return c + tail;
}

} // namespace

QByteArray EditPngChunks(const QByteArray& png, bool dropResolution, const QByteArray& iccProfile)
{
    const auto* data = reinterpret_cast<const BYTE*>(png.constData());
    QByteArray head(png.constData(), 8);
    std::size_t end = 8;
    bool seenHeader = false;
    const bool ok = WalkChunks(data, std::size_t(png.size()), [&](const Chunk& c) {
        const std::size_t total = 12 + c.dataLength;
        // Moves past dropped chunks as well as kept ones, so the tail copied at the end starts
        // after the last chunk visited and repeats nothing.
        end = c.start + total;
        const bool drop = (dropResolution && std::memcmp(c.type, "pHYs", 4) == 0)
                          || (!iccProfile.isEmpty()
                              && (std::memcmp(c.type, "iCCP", 4) == 0 || std::memcmp(c.type, "sRGB", 4) == 0));
        if (!drop)
            head.append(png.constData() + c.start, qsizetype(total));
        // The profile goes directly after the first IHDR because PNG wants iCCP ahead of the
        // palette and the image data.
        if (!seenHeader && std::memcmp(c.type, "IHDR", 4) == 0) {
            seenHeader = true;
            if (!iccProfile.isEmpty()) {
                // packedSize goes in as the worst-case capacity and comes back from compress2 as
                // the real length.
                uLongf packedSize = compressBound(uLong(iccProfile.size()));
                QByteArray packed(qsizetype(packedSize), '\0');
                if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                              reinterpret_cast<const Bytef*>(iccProfile.constData()), uLong(iccProfile.size()),
                              Z_BEST_COMPRESSION)
                    == Z_OK) {
                    packed.truncate(qsizetype(packedSize));
                    // 13 bytes are the 11 letters of the name, its terminating zero and a zero for
                    // the compression method (deflate).
                    head.append(MakeChunk("iCCP", QByteArray("ICC Profile\0\0", 13) + packed));
                }
            }
        }
        return true;
    });
    if (!ok || !seenHeader)
        return png;
    return head + png.mid(qsizetype(end));
}

QByteArray ExtractPngIccProfile(const BYTE* data, std::size_t size)
{
    QByteArray profile;
    WalkChunks(data, size, [&](const Chunk& c) {
        if (std::memcmp(c.type, "iCCP", 4) != 0)
            return true;
        const BYTE* payload = data + c.start + 8;
        // A profile name has at most 79 bytes, so its terminating zero must lie within the first
        // 80.
        const void* zero = std::memchr(payload, 0, std::min<std::size_t>(c.dataLength, 80));
        if (!zero)
            return false;
        // Skips the name, its zero and the compression method byte: for "ICC Profile" the zero is
        // at 11 and the zlib data starts at 13.
        const std::size_t skip = std::size_t(static_cast<const BYTE*>(zero) - payload) + 2;
        if (skip > c.dataLength)
            return false;
        z_stream z{};
        if (inflateInit(&z) != Z_OK)
            return false;
        z.next_in = const_cast<Bytef*>(payload + skip);
        z.avail_in = uInt(c.dataLength - skip);
        QByteArray out;
        char buffer[16384];
        int status = Z_OK;
        while (status == Z_OK && uLong(out.size()) <= kMaxProfile) {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            status = inflate(&z, Z_NO_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
            // Input is used up and the buffer was not filled, so the zlib stream is cut short;
            // status stays Z_OK and the partial profile is discarded below.
            if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0)
                break;
        }
        inflateEnd(&z);
        if (status == Z_STREAM_END)
            profile = out;
        return false;
    });
    return profile;
}

bool PngHasChunk(const QByteArray& png, const char type[4])
{
    bool found = false;
    WalkChunks(reinterpret_cast<const BYTE*>(png.constData()), std::size_t(png.size()), [&](const Chunk& c) {
        // IDAT ends the walk before the callback sees it, so asking for IDAT itself gives false.
        found = std::memcmp(c.type, type, 4) == 0;
        return !found;
    });
    return found;
}
