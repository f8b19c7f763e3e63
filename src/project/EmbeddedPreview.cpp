/*
 * Finds the preview picture in a book or page file and returns it only if it passes its checks.
 * Both readers verify the header's checksum before they use a length from it, work out where the
 * picture starts, and leave the bounds test, the reading and the digest comparison to
 * ReadCheckedPreview. The caller's buffer is written only on success.
 */
#include "project/EmbeddedPreview.h"

#include "project/ProjectContainer.h"

#include "definitions/XmlChecksum.h"

#include <QIODevice>

namespace {

// The lowest byte comes first: 10 02 00 00 in hex gives 0x210, or 528. The cast to unsigned char
// keeps bytes from 0x80 up from being sign-extended into the higher bits.
std::uint32_t ReadU32(const QByteArray& bytes, int offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// Reads `length` bytes at the file's position into the preview when they
// exist and their digest is the stored one.
bool ReadCheckedPreview(QIODevice& file, qint64 position, std::uint32_t length, const QByteArray& storedDigest,
                        QByteArray* preview)
{
    // The position is tested first so that the subtraction cannot go negative; comparing with the
    // rest of the file also avoids a sum that could overflow.
    if (position < 0 || position > file.size() || qint64(length) > file.size() - position || !file.seek(position)) {
        return false;
    }
    QByteArray bytes = file.read(qint64(length));
    if (bytes.size() != qint64(length) || ContainerDigestHex(bytes) != storedDigest) {
        return false;
    }
    if (preview != nullptr) {
        *preview = std::move(bytes);
    }
    return true;
}

} // namespace

bool ReadBookPreview(QIODevice& file, QByteArray* preview)
{
    TQVXContainerFront front;
    // The first page record is read even for a book whose count says 0.
    if (!ReadContainerFront(file, &front, 1) || !front.ChecksumMatches()) {
        return false;
    }
    const TQVXContainerHeader& header = front.header;
    // The lengths are taken by their low 32 bits, as files of every version
    // were checked.
    std::uint64_t skip = std::uint32_t(header.maskSetLength);
    // Four 32-bit lengths cannot overflow the 64-bit sum.
    skip += std::uint32_t(header.sloppyBorderSetLength);
    if (header.formatVersion >= 5) {
        skip += std::uint32_t(header.organizerThumbSetLength);
        skip += std::uint32_t(header.selvaroDataLength);
    }
    const qint64 remaining = file.size() - front.sectionsOffset;
    if (skip > std::uint64_t(remaining)) {
        return false;
    }
    const TQVXContainerPageRecord& first = front.pages.front();
    // The picture follows the skipped sections: with sections from 1000 and 300 bytes to skip it
    // starts at 1300.
    return ReadCheckedPreview(file, front.sectionsOffset + qint64(skip), std::uint32_t(first.thumbnailLength),
                              first.thumbnailDigest, preview);
}

bool ReadPageFilePreview(QIODevice& file, QByteArray* preview)
{
    if (file.size() < kPageFileHeaderSize || !file.seek(0)) {
        return false;
    }
    QByteArray header = file.read(kPageFileHeaderSize);
    if (header.size() != kPageFileHeaderSize) {
        return false;
    }
    const QByteArray stored = header.mid(kContainerChecksumOffset, kContainerDigestLength);
    const QByteArray previewDigest = header.mid(kPageFilePreviewDigestOffset, kContainerDigestLength);
    const std::uint32_t length = ReadU32(header, kPageFilePreviewLengthOffset);
    // The checksum was formed with the marker in its own field, so the stored value is copied out
    // above before the marker overwrites it.
    header.replace(kContainerChecksumOffset, kContainerDigestLength,
                   QByteArray(kChecksumMarker, int(kChecksumLength)));
    if (ContainerDigestHex(header) != stored) {
        return false;
    }
    return ReadCheckedPreview(file, kPageFileHeaderSize, length, previewDigest, preview);
}

