#include "web/FormEncoding.h"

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
        if (!body.isEmpty())
            body += '&';
        body += UrlEncodeAscii(key).toLatin1() + '=' + UrlEncodeUtf8(value).toLatin1();
    }
    return body;
}

QByteArray BuildMultipartBody(const std::vector<TMultipartText>& texts, const QString& fileName,
                              const QByteArray& fileBytes)
{
    QByteArray body;
    for (const TMultipartText& text : texts) {
        body += "---qvx2\r\nContent-Disposition: form-data; name=\"" + text.name + "\"\r\n\r\n";
        body += Utf8WithinLimit(text.value, text.limit);
        body += "\r\n";
    }
    // A quote or line break in a page label would end the header early, so
    // they travel percent-encoded as a browser sends them.
    QByteArray quotedName = Utf8WithinLimit(fileName, 1023);
    quotedName.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    body += "---qvx2\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + quotedName
            + "\"\r\nContent-Type: image/jpeg\r\n\r\n";
    body += fileBytes;
    body += "\r\n---qvx2--";
    return body;
}
