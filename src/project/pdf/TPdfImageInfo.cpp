/*
 * Walks the marker segments of a JPEG, at most up to the start of the scan data, and collects the
 * frame size, the JFIF density and the pieces of the ICC profile. ReadJpeg opens the file and
 * hands it to ReadJpegFrom, which accepts the profile only after the walk, when the frame's
 * component count is known, and then derives the size in points. A failed read leaves the record
 * cleared; ok and path are set only on success.
 */
#include "project/pdf/TPdfImageInfo.h"

#include <QFile>
#include <QIODevice>

#include <cmath>

namespace {

constexpr int kSoiSearch = 144;
constexpr int kMaxIccChunks = 255;

// The caller checks the range first; four bytes are the most the result can hold. The bytes 1 and
// 44 give 1 * 256 + 44 = 300.
quint32 BigEndian(const QByteArray& bytes, qsizetype at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

bool IsFrameHeader(int marker)
{
    // 196, 200 and 204 lie in the same range but do not start a frame, so they are left out.
    return (marker >= 192 && marker <= 195) || (marker >= 197 && marker <= 199) ||
           (marker >= 201 && marker <= 203) || (marker >= 205 && marker <= 207);
}

// The ASCII text of a 'desc' tag of the profile; empty when there is none.
QString ProfileDescription(const QByteArray& profile)
{
    // A 128-byte header and a four-byte tag count come before the tag table, whose entries take 12
    // bytes each: signature, offset, size.
    if (profile.size() < 132)
        return {};
    const quint32 count = BigEndian(profile, 128, 4);
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype entry = 132 + qsizetype(i) * 12;
        if (entry + 12 > profile.size())
            break;
        if (profile.mid(entry, 4) != "desc")
            continue;
        const qsizetype offset = BigEndian(profile, entry + 4, 4);
        const qsizetype size = BigEndian(profile, entry + 8, 4);
        // Subtracting on the right avoids an overflowing sum; a size beyond the profile makes that
        // side negative and is refused too.
        if (offset < 0 || size < 12 || offset > profile.size() - size)
            return {};
        if (profile.mid(offset, 4) != "desc")
            return {};
        const qsizetype length = BigEndian(profile, offset + 8, 4);
        if (length <= 0 || length > size - 12)
            return {};
        QByteArray text = profile.mid(offset + 12, length);
        const qsizetype end = text.indexOf('\0');
        if (end >= 0)
            text.truncate(end);
        return QString::fromLatin1(text);
    }
    return {};
}

// Zero stands for a colour space not handled here; ReadJpegFrom then drops the profile but keeps
// the image.
int ComponentsOfColourSpace(const QByteArray& profile)
{
    const QByteArray space = profile.mid(16, 4);
    if (space == "CMYK")
        return 4;
    if (space == "GRAY")
        return 1;
    if (space == "RGB ")
        return 3;
    return 0;
}

} // namespace

void TPdfImageInfo::Clear()
{
    *this = TPdfImageInfo();
}

bool TPdfImageInfo::ReadJpeg(const QString& jpegPath, int pageDpi)
{
    Clear();
    QFile file(jpegPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const bool read = ReadJpegFrom(file, pageDpi);
    if (read)
        path = jpegPath;
    return read;
}

bool TPdfImageInfo::ReadJpegFrom(QIODevice& device, int pageDpi)
{
    Clear();
    const qint64 fileSize = device.size();
    const QByteArray head = device.read(kSoiSearch);
    qsizetype soi = -1;
    // The start marker may follow some leading bytes, but both of its bytes must lie within the
    // first 144.
    for (qsizetype i = 0; i + 1 < head.size(); ++i) {
        if (quint8(head[i]) == 255 && quint8(head[i + 1]) == 216) {
            soi = i;
            break;
        }
    }
    if (soi < 0 || !device.seek(soi + 2))
        return false;

    int densityUnit = 0;
    int densityX = 0;
    int densityY = 0;
    QByteArray profile;
    bool profileBad = false;
    int chunkDataSize = 0;
    int lastChunk = 0;

    for (;;) {
        const QByteArray marker = device.read(2);
        if (marker.size() < 2 || quint8(marker[0]) != 255)
            break;
        const int code = quint8(marker[1]);
        if (code == 0 || code == 216 || code == 217 || code == 218)
            break;
        // These markers stand alone: no length field follows, so reading one would lose the place
        // in the file.
        if (code == 1 || (code >= 208 && code <= 215))
            continue;
        const QByteArray lengthBytes = device.read(2);
        if (lengthBytes.size() < 2)
            break;
        const qint64 length = BigEndian(lengthBytes, 0, 2);
        // A length the file cannot hold ends the walk, as does a short read.
        if (length < 2 || device.pos() + length - 2 > fileSize)
            break;
        // The length counts its own two bytes, so a segment of length 16 has a body of 14.
        const QByteArray body = device.read(length - 2);
        if (body.size() != length - 2)
            break;

        if (IsFrameHeader(code)) {
            if (body.size() < 6)
                break;
            pixelHeight = int(BigEndian(body, 1, 2));
            pixelWidth = int(BigEndian(body, 3, 2));
            components = quint8(body[5]);
        } else if (code == 224) {
            if (body.size() >= 12 && body.startsWith(QByteArray("JFIF\0", 5))) {
                densityUnit = quint8(body[7]);
                densityX = int(BigEndian(body, 8, 2));
                densityY = int(BigEndian(body, 10, 2));
            }
        } else if (code == 226 && body.size() >= 14 && body.startsWith(QByteArray("ICC_PROFILE\0", 12))) {
            const int sequence = quint8(body[12]);
            const QByteArray data = body.mid(14);
            if (sequence != lastChunk + 1) {
                profileBad = true;
                break;
            }
            lastChunk = sequence;
            if (profileBad)
                continue;
            if (sequence == 1) {
                chunkDataSize = int(data.size());
                const qint64 profileSize = data.size() >= 4 ? BigEndian(data, 0, 4) : 0;
                // The profile states its own size in its first four bytes. Capping it at 255
                // chunks as large as the first bounds the allocation below.
                if (profileSize < 4 || profileSize > qint64(chunkDataSize) * kMaxIccChunks) {
                    profileBad = true;
                    continue;
                }
                profile = QByteArray(profileSize, '\0');
            }
            // Each chunk is placed as if all before it were as large as the first: with 65519
            // bytes in the first, chunk 3 starts at 131038.
            const qint64 at = qint64(sequence - 1) * chunkDataSize;
            if (at + data.size() > profile.size()) {
                profileBad = true;
                continue;
            }
            std::copy(data.begin(), data.end(), profile.begin() + at);
        }
    }

    if (!profileBad && profile.size() >= 40 && profile.mid(36, 4) == "acsp" &&
        ComponentsOfColourSpace(profile) == components && components != 0) {
        iccProfile = profile;
        iccDescription = ProfileDescription(profile);
    }

    if (components == 0 || pixelWidth <= 0 || pixelHeight <= 0) {
        Clear();
        return false;
    }
    // With unit 1 the caller's dpi counts: 2480 pixels at 300 dpi give 595.2 points. Unit 2 is
    // dots per centimetre, hence the 2.54; otherwise one pixel is one point.
    if (densityUnit == 1 && pageDpi > 0) {
        width = pixelWidth * 72.0 / pageDpi;
        height = pixelHeight * 72.0 / pageDpi;
    } else if (densityUnit == 2 && densityX > 0 && densityY > 0) {
        width = pixelWidth * 72.0 / (densityX * 2.54);
        height = pixelHeight * 72.0 / (densityY * 2.54);
    } else {
        width = pixelWidth;
        height = pixelHeight;
    }
    // Turns the size back into dots per inch, rounded: 2480 * 72 / 595.2 gives 300.
    resolution = int(std::floor(pixelWidth * 72.0 / width + 0.5));
    ok = true;
    return true;
}
