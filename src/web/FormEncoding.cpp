/*
 * Turns text into the two kinds of request body, percent-encoded pairs and multipart. Form values,
 * part values and file names pass through Utf8WithinLimit before any escaping, so a limit counts
 * plain UTF-8 bytes and cannot split an escape. BuildMultipartBody first gathers the bytes that
 * its parts will carry, picks a boundary that does not occur in them, then has
 * BuildMultipartBodyWithBoundary write the body. Both must cut and quote a part alike, or the
 * boundary is tested against other bytes than those sent.
 */
#include "web/FormEncoding.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

bool PassesUnescaped(unsigned char byte)
{
    return byte == '-' || byte == '.' || byte == '_' || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z')
           || (byte >= 'a' && byte <= 'z');
}

} // namespace

QByteArray Utf8WithinLimit(const QString& text, int limit)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit)
        return bytes;
    // A negative limit counts as 0. bytes[end] is the first byte to be dropped; while it is a
    // continuation byte (10xxxxxx) the cut lies inside a character. With "aé" (61 C3 A9) and limit
    // 2, end goes from 2 to 1 and "a" remains.
    qsizetype end = limit < 0 ? 0 : limit;
    // Back to the start of the character the cut would split.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}

QString UrlEncodeAscii(const QByteArray& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (PassesUnescaped(byte)) {
            out += QLatin1Char(c);
        } else {
            out += u'%';
            // The byte must be unsigned here: a negative char would give an index outside the
            // digits. 0xE9 gives "%E9".
            out += QLatin1Char(digits[byte >> 4]);
            out += QLatin1Char(digits[byte & 0x0F]);
        }
    }
    return out;
}

QString UrlEncodeUtf8(const QString& text) { return UrlEncodeAscii(Utf8WithinLimit(text, kFormValueLimit)); }

QByteArray BuildFormBody(const TFormFields& fields)
{
    QByteArray body;
    for (const auto& [key, value] : fields) {
        // Even an empty key and value leave "=" in the body, so it is empty only before the first
        // pair.
        if (!body.isEmpty())
            body += '&';
        body += UrlEncodeAscii(key).toLatin1() + '=' + UrlEncodeUtf8(value).toLatin1();
    }
    return body;
}

namespace {

// A label cannot end the header early, so a quote or a line break in it
// travels percent-encoded as a browser sends it.
QByteArray QuotedFileName(const QString& fileName)
{
    // Cut first, quoted second: the result may exceed 1023 bytes, as each replaced character grows
    // to three.
    QByteArray quoted = Utf8WithinLimit(fileName, 1023);
    quoted.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return quoted;
}

} // namespace

QByteArray BuildMultipartBodyWithBoundary(const QByteArray& boundary, const std::vector<TMultipartText>& texts,
                                          const QString& fileName, const QByteArray& fileBytes)
{
    const QByteArray delimiter = "--" + boundary;
    QByteArray body;
    for (const TMultipartText& text : texts) {
        body += delimiter + "\r\nContent-Disposition: form-data; name=\"" + text.name + "\"\r\n\r\n";
        body += Utf8WithinLimit(text.value, text.limit);
        body += "\r\n";
    }
    body += delimiter + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + QuotedFileName(fileName)
            + "\"\r\nContent-Type: image/jpeg\r\n\r\n";
    body += fileBytes;
    // The CR LF belongs to the delimiter, so the file's own bytes end exactly where they should.
    body += "\r\n" + delimiter + "--";
    return body;
}

QByteArray ChooseMultipartBoundary(const std::vector<QByteArray>& parts, const std::function<QByteArray()>& next)
{
    // The loop has no other end, so `next` must keep giving new candidates.
    for (;;) {
        const QByteArray candidate = next();
        const QByteArray delimiter = "--" + candidate;
        if (std::none_of(parts.begin(), parts.end(),
                         [&delimiter](const QByteArray& part) { return part.contains(delimiter); }))
            return candidate;
    }
}

TMultipartBody BuildMultipartBody(const std::vector<TMultipartText>& texts, const QString& fileName,
                                  const QByteArray& fileBytes)
{
    std::vector<QByteArray> parts;
    // The line break keeps a name's end and a value's start from forming a delimiter together.
    for (const TMultipartText& text : texts)
        parts.push_back(text.name + '\n' + Utf8WithinLimit(text.value, text.limit));
    parts.push_back(QuotedFileName(fileName));
    parts.push_back(fileBytes);
    const QByteArray boundary = ChooseMultipartBoundary(parts, [] {
        // Three 32-bit numbers fill all 12 bytes, so none stays uninitialized; they become 24
        // hexadecimal digits.
        QByteArray random(12, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), 3);
        return "qvx2-" + random.toHex();
    });
    TMultipartBody multipart;
    multipart.contentType = "multipart/form-data; boundary=" + boundary;
    multipart.body = BuildMultipartBodyWithBoundary(boundary, texts, fileName, fileBytes);
    return multipart;
}
