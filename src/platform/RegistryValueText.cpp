/*
 * Turns typed values into registry text and back, and tidies and compares the key paths. Each
 * encoder writes its type's prefix, and the matching decoder tests for that prefix before it reads
 * further. The decoders gather their result apart and assign the output only once the whole text
 * has passed.
 */
#include "platform/RegistryValueText.h"

#include <QList>

namespace {

const QString kIntPrefix = QStringLiteral("dword:");
const QString kStringPrefix = QStringLiteral("sz:");
const QString kBinaryPrefix = QStringLiteral("hex:");

} // namespace

QString NormalisedRegistryKey(const QString& key)
{
    QString result = key.trimmed();
    while (result.startsWith(u'\\'))
        result.remove(0, 1);
    while (result.endsWith(u'\\'))
        result.chop(1);
    return result;
}

bool IsInRegistryTree(const QString& section, const QString& key)
{
    if (key.isEmpty())
        return true;
    if (section.compare(key, Qt::CaseInsensitive) == 0)
        return true;
    // The character after the key must be a backslash, so "Software\Apple" is not below
    // "Software\App". The size test comes first to keep at() in range.
    return section.size() > key.size() && section.at(key.size()) == u'\\'
           && QStringView(section).left(key.size()).compare(key, Qt::CaseInsensitive) == 0;
}

QString EncodeRegistryInt(int value)
{
    // The cast keeps the bit pattern, so -1 is written as ffffffff and DecodeRegistryInt casts it
    // back to -1.
    return kIntPrefix + QStringLiteral("%1").arg(static_cast<quint32>(value), 8, 16, QLatin1Char('0'));
}

QString EncodeRegistryString(const QString& value)
{
    QString text = kStringPrefix + u'"';
    text.reserve(value.size() + 6);
    for (const QChar c : value) {
        switch (c.unicode()) {
        // Without this case, a backslash followed by an n would be read back as a line feed.
        case u'\\':
            text += QStringLiteral("\\\\");
            break;
        case u'\n':
            text += QStringLiteral("\\n");
            break;
        case u'\r':
            text += QStringLiteral("\\r");
            break;
        default:
            text += c;
        }
    }
    text += u'"';
    return text;
}

QString EncodeRegistryBinary(const QByteArray& value)
{
    return kBinaryPrefix + QString::fromLatin1(value.toHex(','));
}

bool DecodeRegistryInt(const QString& text, int& value)
{
    if (!text.startsWith(kIntPrefix))
        return false;
    const QStringView digits = QStringView(text).mid(kIntPrefix.size());
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    bool ok = false;
    const quint32 number = digits.toUInt(&ok, 16);
    if (!ok)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool DecodeRegistryString(const QString& text, QString& value)
{
    // The size test asks for two quotes, so a single one cannot count as both opening and closing.
    if (!text.startsWith(kStringPrefix) || text.size() < kStringPrefix.size() + 2
        || text.at(kStringPrefix.size()) != u'"' || !text.endsWith(u'"'))
        return false;
    const QStringView inner = QStringView(text).mid(kStringPrefix.size() + 1, text.size() - kStringPrefix.size() - 2);
    QString result;
    result.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        if (c != u'\\') {
            result += c;
            continue;
        }
        if (++i >= inner.size())
            return false;
        switch (inner.at(i).unicode()) {
        case u'\\':
            result += u'\\';
            break;
        case u'n':
            result += u'\n';
            break;
        case u'r':
            result += u'\r';
            break;
        default:
            return false;
        }
    }
    value = result;
    return true;
}

bool DecodeRegistryBinary(const QString& text, QByteArray& value)
{
    if (!text.startsWith(kBinaryPrefix))
        return false;
    const QStringView digits = QStringView(text).mid(kBinaryPrefix.size());
    QByteArray bytes;
    // Splitting an empty text gives one empty part, which would be refused; "hex:" alone means an
    // empty array.
    if (!digits.isEmpty()) {
        for (const QStringView part : digits.split(u',')) {
            bool ok = false;
            const uint byte = part.toUInt(&ok, 16);
            if (!ok || part.size() != 2 || byte > 0xFF)
                return false;
            bytes.append(static_cast<char>(byte));
        }
    }
    value = bytes;
    return true;
}
