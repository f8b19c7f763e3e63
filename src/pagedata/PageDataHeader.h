#pragma once
// The fixed head of a page-data file: the 224-byte header with its own
// checksum, the thumbnail that follows it, and for page templates the six
// 128-byte text fields after the thumbnail. The page XML starts after them.
//
// Layout (integers little-endian):
//   0    format version (28 when written; 29 and above are refused)
//   1    save style of the export (a page template is written as 1)
//   2    14 zero bytes
//   16   64 bytes: SHA-256 of bytes 0..223, lower-case hexadecimal, computed
//        while these bytes hold the checksum marker
//   80   64 zero bytes
//   144  thumbnail length L (unsigned 64-bit), 0 without a thumbnail
//   152  8 zero bytes
//   160  64 bytes: SHA-256 of the L thumbnail bytes (of nothing when L is 0)
//   224  the thumbnail (a JPEG file), then for templates 6 x 128 bytes
//
// The header checksum covers the header only: the thumbnail is covered by its
// digest, the XML by its own checksum attribute.

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

inline constexpr int kPageDataHeaderSize = 224;
inline constexpr int kPageDataFormatVersion = 28;
// Files of this version and above come from a newer program.
inline constexpr int kPageDataFirstUnknownVersion = 29;
inline constexpr int kPageTemplateFieldSize = 128;
inline constexpr int kPageTemplateFieldCount = 6;
inline constexpr int kPageTemplateFieldsSize = kPageTemplateFieldSize * kPageTemplateFieldCount;

struct TPageDataHeader {
    int formatVersion = 0;
    int saveStyle = 0;
    std::uint64_t thumbnailLength = 0;
    // The thumbnail digest as stored (64 characters).
    QByteArray thumbnailDigest;
    // The stored header checksum equals the one computed over the header.
    bool checksumMatches = false;
};

// The identification texts of a page template: the book it was made for and
// the white base of its page. Plain texts (the book values unescaped).
struct TPageTemplateFields {
    QString bookType;
    QString size;
    QString page;
    QString finish;
    QString colorSpace;
    QString whiteBaseName;
};

// The 224 header bytes for an export in `saveStyle` (5, a page template, is
// written as 1) with the thumbnail's length and digest (64 hexadecimal
// digits), checksum included.
QByteArray BuildPageDataHeader(int saveStyle, std::uint64_t thumbnailLength, const QByteArray& thumbnailDigest);

// Reads the 224 header bytes from the device's current position and checks
// the checksum. False when fewer than 224 bytes could be read.
bool ReadPageDataHeader(QIODevice& device, TPageDataHeader* header);

// After the header: skips the thumbnail (and with `asTemplate` the template
// fields), leaving the file at the page XML's first byte; the XML runs to the
// end of the file. False when the lengths run past the end of the file or the
// seek fails.
bool SeekPageDataXml(QIODevice& file, const TPageDataHeader& header, bool asTemplate);

// The 768 bytes of the template fields. The five book values are escaped for
// XML, the white-base name is not; each text is UTF-8, cut at a character
// boundary to 127 bytes so that it always ends in a zero byte.
QByteArray BuildPageTemplateFields(const TPageTemplateFields& fields);
// The fields back from their 768 bytes: each up to its first zero byte, read
// as UTF-8, the book values unescaped. False for fewer than 768 bytes.
bool ParsePageTemplateFields(const QByteArray& bytes, TPageTemplateFields* fields);
