#include "platform/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// One iconv conversion of a whole buffer. On a sequence that does not convert
// the replacement is appended and the input advances by `skip` bytes.
QByteArray Convert(const char* to, const char* from, const QByteArray& input, const QByteArray& replacement,
                   int skip)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArray();
    QByteArray out;
    out.reserve(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, qsizetype(sizeof buffer - outLeft));
        if (rc != size_t(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (a sequence cut short at the end).
        out.append(replacement);
        const size_t step = std::min(inLeft, size_t(skip));
        in += step;
        inLeft -= step;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, qsizetype(sizeof buffer - outLeft));
    iconv_close(cd);
    return out;
}

QString FromUtf16LE(const QByteArray& bytes)
{
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

QByteArray ToUtf16LE(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

QString Cp932ToString(const QByteArray& bytes)
{
    static const QByteArray replacement("\xFD\xFF", 2); // U+FFFD, UTF-16LE
    return FromUtf16LE(Convert("UTF-16LE", "CP932", bytes, replacement, 1));
}

QByteArray StringToCp932(const QString& text)
{
    // One UTF-16 unit at a time is skipped; a surrogate pair gives two '?'.
    return Convert("CP932", "UTF-16LE", ToUtf16LE(text), QByteArray("?"), 2);
}

QString Utf8ToString(const QByteArray& bytes)
{
    static const QByteArray replacement("\xFD\xFF", 2);
    return FromUtf16LE(Convert("UTF-16LE", "UTF-8", bytes, replacement, 1));
}

QByteArray StringToUtf8(const QString& text)
{
    // Lone surrogates cannot be written as UTF-8.
    return Convert("UTF-8", "UTF-16LE", ToUtf16LE(text), QByteArray("\xEF\xBF\xBD"), 2);
}

QByteArray StringToCodePage(const QString& text, unsigned codePage)
{
    if (codePage == 65001)
        return StringToUtf8(text);
    const QByteArray name = "CP" + QByteArray::number(codePage);
    return Convert(name.constData(), "UTF-16LE", ToUtf16LE(text), QByteArray("?"), 2);
}

QString CodePageToString(const QByteArray& bytes, unsigned codePage)
{
    if (codePage == 65001)
        return Utf8ToString(bytes);
    static const QByteArray replacement("\xFD\xFF", 2);
    const QByteArray name = "CP" + QByteArray::number(codePage);
    return FromUtf16LE(Convert("UTF-16LE", name.constData(), bytes, replacement, 1));
}
