#include "foundation/Base64AndDigests.h"

#include "foundation/FolderOperations.h"
#include "platform/CodePage.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The values of the alphabet's characters, -1 for every other ASCII character;
// page pictures run to many megabytes of text, so this is a table lookup.
constexpr auto kBase64Values = [] {
    std::array<signed char, 128> values{};
    for (auto& value : values)
        value = -1;
    for (int i = 0; i < 64; ++i)
        values[std::size_t(kAlphabet[i])] = static_cast<signed char>(i);
    return values;
}();

int Base64Value(char16_t c) { return c < 128 ? kBase64Values[c] : -1; }

void EncodeGroup(const BYTE* in, qsizetype count, QString& out)
{
    const std::uint32_t bits = (std::uint32_t(in[0]) << 16) | (count > 1 ? std::uint32_t(in[1]) << 8 : 0)
                               | (count > 2 ? std::uint32_t(in[2]) : 0);
    out += QLatin1Char(kAlphabet[(bits >> 18) & 0x3F]);
    out += QLatin1Char(kAlphabet[(bits >> 12) & 0x3F]);
    out += count > 1 ? QLatin1Char(kAlphabet[(bits >> 6) & 0x3F]) : QLatin1Char('=');
    out += count > 2 ? QLatin1Char(kAlphabet[bits & 0x3F]) : QLatin1Char('=');
}

// The decoded size of clean Base64 text, or -1.
qsizetype CheckedDecodedSize(QStringView text)
{
    if (text.size() % 4 != 0)
        return -1;
    qsizetype fill = 0;
    if (text.endsWith(u"=="))
        fill = 2;
    else if (text.endsWith(u'='))
        fill = 1;
    for (qsizetype i = 0; i < text.size() - fill; ++i) {
        if (Base64Value(text[i].unicode()) < 0)
            return -1;
    }
    return text.size() / 4 * 3 - fill;
}

// Text already checked by CheckedDecodedSize.
void DecodeChecked(QStringView text, BYTE* out)
{
    qsizetype o = 0;
    for (qsizetype i = 0; i < text.size(); i += 4) {
        std::uint32_t bits = 0;
        int values = 0;
        for (int k = 0; k < 4; ++k) {
            const int v = Base64Value(text[i + k].unicode());
            bits = (bits << 6) | std::uint32_t(v < 0 ? 0 : v);
            values += v < 0 ? 0 : 1;
        }
        out[o++] = BYTE(bits >> 16);
        if (values > 2)
            out[o++] = BYTE(bits >> 8);
        if (values > 3)
            out[o++] = BYTE(bits);
    }
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

bool EncodeBase64(const BYTE* data, UINT size, QString& out)
{
    out.clear();
    if (data == nullptr && size > 0)
        return false;
    out.reserve(qsizetype(size) / 3 * 4 + 4);
    for (qsizetype i = 0; i < qsizetype(size); i += 3)
        EncodeGroup(data + i, std::min<qsizetype>(3, qsizetype(size) - i), out);
    return true;
}

qsizetype EncodeBase64Block(const BYTE* data, qsizetype size, char* out)
{
    // Pictures of many megabytes pass through here on every save: two
    // characters at a time from a table of every 12-bit value.
    static const auto pairs = [] {
        std::array<char, 2 * 4096> table{};
        for (int i = 0; i < 4096; ++i) {
            table[size_t(2 * i)] = kAlphabet[i >> 6];
            table[size_t(2 * i + 1)] = kAlphabet[i & 0x3F];
        }
        return table;
    }();
    char* o = out;
    qsizetype i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t bits = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8) | data[i + 2];
        std::memcpy(o, &pairs[size_t(2 * (bits >> 12))], 2);
        std::memcpy(o + 2, &pairs[size_t(2 * (bits & 0xFFF))], 2);
        o += 4;
    }
    if (i < size) {
        const qsizetype count = size - i;
        const std::uint32_t bits = (std::uint32_t(data[i]) << 16) | (count > 1 ? std::uint32_t(data[i + 1]) << 8 : 0);
        *o++ = kAlphabet[(bits >> 18) & 0x3F];
        *o++ = kAlphabet[(bits >> 12) & 0x3F];
        *o++ = count > 1 ? kAlphabet[(bits >> 6) & 0x3F] : '=';
        *o++ = '=';
    }
    return qsizetype(o - out);
}

bool EncodeFileToBase64Lines(const QString& path, QStringList& out, UINT pieceLength)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // A piece ends with the first whole group that reaches the piece length,
    // so every piece but the last encodes the same number of bytes. Large
    // pictures pass through here on every save: each piece is encoded whole.
    const qsizetype groups = std::max<qsizetype>(1, (qsizetype(pieceLength) + 3) / 4);
    const qsizetype pieceBytes = groups * 3;
    for (qsizetype i = 0; i < bytes.size(); i += pieceBytes) {
        const QByteArray encoded = QByteArray::fromRawData(bytes.constData() + i,
                                                           std::min(pieceBytes, bytes.size() - i))
                                       .toBase64();
        out.append(QString::fromLatin1(encoded));
    }
    return true;
}

bool DecodeBase64(QStringView text, BYTE* out, int capacity, int* size)
{
    if (size != nullptr)
        *size = 0;
    const qsizetype decoded = CheckedDecodedSize(text);
    if (out == nullptr || decoded < 0 || decoded > capacity || decoded > kBase64DecodeLimit)
        return false;
    DecodeChecked(text, out);
    if (size != nullptr)
        *size = int(decoded);
    return true;
}

qsizetype DecodeBase64Block(const char* text, qsizetype size, BYTE* out)
{
    // Every picture of a book passes through here on each open. One table a
    // position in the group holds each byte's value already shifted into
    // place, and a byte outside the alphabet ("=" included) sets bits above
    // the 24 a group yields, so a group is four look-ups ORed together and the
    // text is judged once a run of groups rather than group by group.
    struct SShifted {
        std::array<std::uint32_t, 256> at[4];
    };
    static const SShifted tables = [] {
        SShifted t{};
        for (auto& table : t.at)
            table.fill(0xFF000000u);
        for (int i = 0; i < 64; ++i) {
            const auto c = size_t(static_cast<unsigned char>(kAlphabet[i]));
            t.at[0][c] = std::uint32_t(i) << 18;
            t.at[1][c] = std::uint32_t(i) << 12;
            t.at[2][c] = std::uint32_t(i) << 6;
            t.at[3][c] = std::uint32_t(i);
        }
        return t;
    }();
    const auto& t0 = tables.at[0];
    const auto& t1 = tables.at[1];
    const auto& t2 = tables.at[2];
    const auto& t3 = tables.at[3];
    if (size % 4 != 0)
        return -1;
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    qsizetype fill = 0;
    if (size >= 2 && in[size - 1] == '=' && in[size - 2] == '=')
        fill = 2;
    else if (size >= 1 && in[size - 1] == '=')
        fill = 1;
    // The last group decodes on its own when it ends in fill characters.
    const qsizetype whole = fill > 0 ? size - 4 : size;
    BYTE* o = out;
    // Two groups at a time make six bytes, stored as eight: the later groups
    // overwrite the two extra, and the last group is stored on its own so
    // nothing is written past the end.
    const qsizetype paired = whole >= 12 ? (whole - 4) / 8 * 8 : 0;
    constexpr qsizetype kRun = 8 * 128;
    qsizetype i = 0;
    while (i < paired) {
        const qsizetype runEnd = std::min(paired, i + kRun);
        std::uint32_t bad = 0;
        for (; i < runEnd; i += 8) {
            const std::uint32_t a = t0[in[i]] | t1[in[i + 1]] | t2[in[i + 2]] | t3[in[i + 3]];
            const std::uint32_t b = t0[in[i + 4]] | t1[in[i + 5]] | t2[in[i + 6]] | t3[in[i + 7]];
            bad |= a | b;
            std::uint64_t bytes = ((std::uint64_t(a) << 24) | b) << 16;
            if constexpr (std::endian::native == std::endian::little)
                bytes = __builtin_bswap64(bytes);
            std::memcpy(o, &bytes, 8);
            o += 6;
        }
        if (bad >> 24)
            return -1;
    }
    for (; i < whole; i += 4) {
        const std::uint32_t bits = t0[in[i]] | t1[in[i + 1]] | t2[in[i + 2]] | t3[in[i + 3]];
        if (bits >> 24)
            return -1;
        o[0] = BYTE(bits >> 16);
        o[1] = BYTE(bits >> 8);
        o[2] = BYTE(bits);
        o += 3;
    }
    if (fill > 0) {
        const unsigned char* last = in + whole;
        const std::uint32_t bits = t0[last[0]] | t1[last[1]] | (fill == 1 ? t2[last[2]] : 0);
        if (bits >> 24)
            return -1;
        *o++ = BYTE(bits >> 16);
        if (fill == 1)
            *o++ = BYTE(bits >> 8);
    }
    return qsizetype(o - out);
}

namespace {

bool AppendBytesToFile(const std::vector<BYTE>& bytes, qsizetype decoded, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    constexpr qsizetype kBlock = 65530;
    for (qsizetype offset = 0; offset < decoded; offset += kBlock) {
        int error = FILEERROR_NONE;
        if (!WriteFileData(&file, bytes.data() + offset, std::min(kBlock, decoded - offset), &error))
            return false;
    }
    return true;
}

} // namespace

bool DecodeBase64ToFile(QStringView text, const QString& path)
{
    const qsizetype decoded = CheckedDecodedSize(text);
    if (decoded < 0)
        return false;
    std::vector<BYTE> bytes(size_t(decoded) + 1);
    DecodeChecked(text, bytes.data());
    return AppendBytesToFile(bytes, decoded, path);
}

bool DecodeBase64ToFile(QByteArrayView text, const QString& path)
{
    std::vector<BYTE> bytes(size_t(text.size() / 4 * 3) + 1);
    const qsizetype decoded = DecodeBase64Block(text.data(), text.size(), bytes.data());
    if (decoded < 0)
        return false;
    return AppendBytesToFile(bytes, decoded, path);
}

void Sha256UpdateUtf8(const QString& text, Sha256Context& context)
{
    const QByteArray bytes = StringToUtf8(text);
    context.Update(bytes.constData(), int(bytes.size()));
}

QString Sha256FinalHex(Sha256Context& context)
{
    BYTE digest[32];
    context.Final(digest);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), 32).toHex());
}

QString GetSha256Hex(const QString& text)
{
    Sha256Context context;
    Sha256UpdateUtf8(text, context);
    return Sha256FinalHex(context);
}

int HexToInt(QStringView text)
{
    std::uint32_t value = 0;
    for (const QChar c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            break;
        value = (value + std::uint32_t(digit)) << 4;
    }
    return std::int32_t(value) >> 4;
}

void DecodeHexText(const QString& hex, QString& out)
{
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (qsizetype k = i; k < std::min(i + 2, hex.size()); ++k) {
            const int digit = HexDigitValue(hex[k]);
            if (digit < 0)
                break;
            value = value * 16 + digit;
        }
        out += QChar(char16_t(std::int16_t(std::int8_t(std::uint8_t(value)))));
    }
}

void UrlEncodeReservedChars(QString& text)
{
    static const char* const kEscapes[][2] = {
        {"%", "%25"}, {"<", "%3C"}, {">", "%3E"}, {"=", "%3D"}, {"\"", "%22"}, {"'", "%27"}, {":", "%3A"},
        {"?", "%3F"}, {"#", "%23"}, {"[", "%5B"}, {"]", "%5D"}, {"!", "%21"}, {"$", "%24"}, {"&", "%26"},
        {"(", "%28"}, {")", "%29"}, {",", "%2C"}, {";", "%3B"}, {"@", "%40"},
    };
    for (const auto& escape : kEscapes)
        text.replace(QLatin1String(escape[0]), QLatin1String(escape[1]));
}
