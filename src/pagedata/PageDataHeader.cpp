/*
 * Builds and parses the fixed start of a page-data file in memory and moves a file on to its XML.
 * Writing and reading share one checksum routine, so both hash the header in the same form. The
 * header has to be read first, since the seek takes the thumbnail length from that result. A
 * checksum mismatch or an unknown version is only recorded for the caller, not refused here. The
 * template fields are a separate block that the caller stores and fetches itself.
 */
#include "pagedata/PageDataHeader.h"

#include "definitions/XmlChecksum.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/SaveStyle.h"
#include "foundation/XmlText.h"
#include "shared/Sha256Context.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr int kChecksumOffset = 16;
constexpr int kThumbnailLengthOffset = 144;
constexpr int kThumbnailDigestOffset = 160;
constexpr int kDigestLength = 64;

// The header is taken by value, so the marker replaces the checksum field in this copy only. What
// the field held does not affect the result: the builder passes zeros there, the reader the stored
// digits.
QString HeaderChecksum(QByteArray header)
{
    header.replace(kChecksumOffset, kDigestLength, QByteArray(kChecksumMarker, kDigestLength));
    Sha256Context context;
    context.Update(header.constData(), kPageDataHeaderSize);
    return Sha256FinalHex(context);
}

// The UTF-8 text cut to at most `limit` bytes without splitting a character.
QByteArray CutUtf8(const QByteArray& text, int limit)
{
    if (text.size() <= limit)
        return text;
    // The byte at `end` is the first one dropped. With limit 127 and a three-byte character at
    // 126..128, byte 127 is a continuation byte, so the cut moves to 126 and drops the whole
    // character.
    int end = limit;
    // Continuation bytes are 10xxxxxx: step back to the start of the character.
    while (end > 0 && (static_cast<unsigned char>(text.at(end)) & 0xC0u) == 0x80u)
        --end;
    return text.left(end);
}

QString UnescapeXmlText(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // Must stay last: "&amp;lt;" then yields "&lt;", whereas replacing the ampersand first would
    // turn it into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

QByteArray BuildPageDataHeader(int saveStyle, std::uint64_t thumbnailLength, const QByteArray& thumbnailDigest)
{
    QByteArray header(kPageDataHeaderSize, '\0');
    header[0] = char(kPageDataFormatVersion);
    header[1] = char(saveStyle == QVXSAVESTYLE_PAGE_TEMPLATE ? 1 : saveStyle);
    qToLittleEndian<quint64>(thumbnailLength, header.data() + kThumbnailLengthOffset);
    // Cutting and padding to exactly 64 bytes keeps the header at its fixed size.
    header.replace(kThumbnailDigestOffset, kDigestLength, thumbnailDigest.left(kDigestLength).leftJustified(kDigestLength, '\0'));
    // Computed after all other fields are set, because it covers them too.
    const QByteArray checksum = HeaderChecksum(header).toLatin1();
    header.replace(kChecksumOffset, kDigestLength, checksum);
    return header;
}

bool ReadPageDataHeader(QIODevice& device, TPageDataHeader* header)
{
    const QByteArray bytes = device.read(kPageDataHeaderSize);
    if (bytes.size() != kPageDataHeaderSize)
        return false;
    header->formatVersion = static_cast<unsigned char>(bytes.at(0));
    header->saveStyle = static_cast<unsigned char>(bytes.at(1));
    header->thumbnailLength = qFromLittleEndian<quint64>(bytes.constData() + kThumbnailLengthOffset);
    header->thumbnailDigest = bytes.mid(kThumbnailDigestOffset, kDigestLength);
    // The stored text ends at its first zero byte.
    QByteArray stored = bytes.mid(kChecksumOffset, kDigestLength);
    const qsizetype zero = stored.indexOf('\0');
    if (zero >= 0)
        stored.truncate(zero);
    header->checksumMatches = stored == HeaderChecksum(bytes).toLatin1();
    return true;
}

bool SeekPageDataXml(QIODevice& file, const TPageDataHeader& header, bool asTemplate)
{
    const quint64 skip = header.thumbnailLength + quint64(asTemplate ? kPageTemplateFieldsSize : 0);
    const qint64 size = file.size();
    // The length is also tested alone because a huge one could wrap the sum in `skip` to a small
    // number. Ending exactly at the end of the file is accepted: for a template of 1000 bytes with
    // thumbnail length 8, skip is 776, which equals 1000 - 224.
    return size >= kPageDataHeaderSize && header.thumbnailLength <= quint64(size)
           && skip <= quint64(size - kPageDataHeaderSize) && file.seek(qint64(kPageDataHeaderSize + skip));
}

QByteArray BuildPageTemplateFields(const TPageTemplateFields& fields)
{
    // ParsePageTemplateFields assigns by position, so this order must match its indices.
    const QString texts[kPageTemplateFieldCount] = {
        EscapeXmlText(fields.bookType), EscapeXmlText(fields.size),       EscapeXmlText(fields.page),
        EscapeXmlText(fields.finish),   EscapeXmlText(fields.colorSpace), fields.whiteBaseName,
    };
    QByteArray out;
    out.reserve(kPageTemplateFieldsSize);
    for (const QString& text : texts)
        out += CutUtf8(text.toUtf8(), kPageTemplateFieldSize - 1).leftJustified(kPageTemplateFieldSize, '\0');
    return out;
}

bool ParsePageTemplateFields(const QByteArray& bytes, TPageTemplateFields* fields)
{
    if (bytes.size() < kPageTemplateFieldsSize)
        return false;
    QString texts[kPageTemplateFieldCount];
    for (int i = 0; i < kPageTemplateFieldCount; ++i) {
        QByteArray field = bytes.mid(i * kPageTemplateFieldSize, kPageTemplateFieldSize);
        const qsizetype zero = field.indexOf('\0');
        // A field without a zero byte is taken with all its 128 bytes.
        if (zero >= 0)
            field.truncate(zero);
        texts[i] = QString::fromUtf8(field);
    }
    fields->bookType = UnescapeXmlText(texts[0]);
    fields->size = UnescapeXmlText(texts[1]);
    fields->page = UnescapeXmlText(texts[2]);
    fields->finish = UnescapeXmlText(texts[3]);
    fields->colorSpace = UnescapeXmlText(texts[4]);
    fields->whiteBaseName = texts[5];
    return true;
}
