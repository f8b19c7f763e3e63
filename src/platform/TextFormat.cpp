/*
 * Writes a format text with its arguments in one pass from left to right. FormatText parses each
 * conversion into a Spec, takes the argument it needs and hands both to the integer, floating or
 * text branch. The As functions convert whatever type the argument holds to the one the conversion
 * wants, so a mismatch gives a converted value and not a misread one. Pad brings integers and
 * texts to their width, while the C library pads floating values itself.
 */
#include "platform/TextFormat.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct Spec {
    bool leftAlign = false;
    bool zeroPad = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    // For width and precision -1 means not given, which differs from a precision of 0.
    int width = -1;
    int precision = -1;
    QChar conversion;
};

long long AsSigned(const CFormatArg::Value& v)
{
    if (auto p = std::get_if<long long>(&v))
        return *p;
    if (auto p = std::get_if<unsigned long long>(&v))
        return static_cast<long long>(*p);
    // The fraction is dropped towards zero, so -2.7 gives -2. A text that is no whole number gives
    // 0.
    if (auto p = std::get_if<double>(&v))
        return static_cast<long long>(*p);
    return std::get<QString>(v).toLongLong();
}

unsigned long long AsUnsigned(const CFormatArg::Value& v)
{
    if (auto p = std::get_if<unsigned long long>(&v))
        return *p;
    if (auto p = std::get_if<long long>(&v))
        return static_cast<unsigned long long>(*p);
    // Going through the signed type lets a negative value wrap as an integer would; a direct cast
    // of a negative double to unsigned is undefined.
    if (auto p = std::get_if<double>(&v))
        return static_cast<unsigned long long>(static_cast<long long>(*p));
    return std::get<QString>(v).toULongLong();
}

double AsDouble(const CFormatArg::Value& v)
{
    if (auto p = std::get_if<double>(&v))
        return *p;
    if (auto p = std::get_if<long long>(&v))
        return double(*p);
    if (auto p = std::get_if<unsigned long long>(&v))
        return double(*p);
    return std::get<QString>(v).toDouble();
}

QString AsText(const CFormatArg::Value& v)
{
    if (auto p = std::get_if<QString>(&v))
        return *p;
    if (auto p = std::get_if<long long>(&v))
        return QString::number(*p);
    if (auto p = std::get_if<unsigned long long>(&v))
        return QString::number(*p);
    // A double printed as text gets up to six significant digits, so 0.5 stays "0.5".
    return QString::number(std::get<double>(v), 'g', 6);
}

QString Pad(QString body, const Spec& spec, bool numeric)
{
    // The width is a minimum: a longer body is returned whole.
    if (spec.width < 0 || body.size() >= spec.width)
        return body;
    const qsizetype fill = spec.width - body.size();
    // Left alignment is tested before the zero flag and so wins over it, as zeros on the right
    // would change the number.
    if (spec.leftAlign)
        return body + QString(fill, u' ');
    if (numeric && spec.zeroPad) {
        // Zeros go after the sign or the 0x prefix.
        qsizetype at = 0;
        if (!body.isEmpty() && (body[0] == u'-' || body[0] == u'+' || body[0] == u' '))
            at = 1;
        // "-42" at width 6 becomes "-00042", and "0x2a" at width 8 becomes "0x00002a".
        if (body.mid(at, 2).compare(u"0x", Qt::CaseInsensitive) == 0)
            at += 2;
        return body.left(at) + QString(fill, u'0') + body.mid(at);
    }
    return QString(fill, u' ') + body;
}

QString FormatInteger(const Spec& spec, const CFormatArg::Value& v)
{
    const char16_t c = spec.conversion.unicode();
    QString digits;
    QString sign;
    if (c == u'd' || c == u'i') {
        const long long n = AsSigned(v);
        // Negating in unsigned arithmetic also works for the lowest long long, whose magnitude
        // does not fit the signed type.
        const unsigned long long magnitude = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
        digits = QString::number(magnitude);
        sign = n < 0 ? QStringLiteral("-") : spec.plus ? QStringLiteral("+") : spec.space ? QStringLiteral(" ") : QString();
    } else {
        // A signed argument of -1 is cut to 32 bits below, so %x gives ffffffff and not sixteen
        // digits.
        unsigned long long n = AsUnsigned(v);
        // Without a length modifier the C library reads an unsigned int.
        if (std::holds_alternative<long long>(v) && AsSigned(v) < 0 && AsSigned(v) >= INT32_MIN)
            n &= 0xFFFFFFFFULL;
        const int base = (c == u'x' || c == u'X') ? 16 : (c == u'o') ? 8 : 10;
        digits = QString::number(n, base);
        if (c == u'X')
            digits = digits.toUpper();
        // Zero gets no prefix. The octal 0 joins the digits and so counts towards the precision,
        // while 0x is kept apart as a sign.
        if (spec.alternate && n != 0) {
            if (c == u'x')
                sign = QStringLiteral("0x");
            else if (c == u'X')
                sign = QStringLiteral("0X");
            else if (c == u'o')
                digits.prepend(u'0');
        }
    }
    if (spec.precision >= 0) {
        // As in C, a zero with precision 0 prints no digits, though sign and width still apply.
        if (spec.precision == 0 && digits == u"0")
            digits.clear();
        if (digits.size() < spec.precision)
            digits.prepend(QString(spec.precision - digits.size(), u'0'));
    }
    // A given precision switches zero padding off: %08.3d of 5 gives five blanks and "005".
    Spec padSpec = spec;
    if (spec.precision >= 0)
        padSpec.zeroPad = false;
    return Pad(sign + digits, padSpec, true);
}

QString FormatFloating(const Spec& spec, double value)
{
    // The conversion itself is done by the C library on a format that we build
    // from checked parts only; the decimal point is forced to '.' afterwards.
    std::string format = "%";
    if (spec.leftAlign)
        format += '-';
    if (spec.plus)
        format += '+';
    if (spec.space)
        format += ' ';
    if (spec.alternate)
        format += '#';
    if (spec.zeroPad)
        format += '0';
    // The bounds on width and precision keep the result within the buffer. The longest case, %f of
    // the largest double, takes a sign, 309 digits, a point and 512 decimals, 823 characters in
    // all.
    if (spec.width >= 0)
        format += std::to_string(std::min(spec.width, 512));
    if (spec.precision >= 0)
        format += '.' + std::to_string(std::min(spec.precision, 512));
    format += char(spec.conversion.unicode());
    char buffer[1200];
    std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    QString text = QString::fromLatin1(buffer);
    // The C library writes the point of the current locale, so a comma there is turned back into a
    // dot.
    const QChar localePoint = QString::fromLatin1(std::localeconv()->decimal_point).at(0);
    if (localePoint != u'.')
        text.replace(localePoint, u'.');
    return text;
}

} // namespace

QString FormatText(QStringView format, const std::vector<CFormatArg>& args)
{
    QString out;
    out.reserve(format.size());
    std::size_t next = 0;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = format[i];
        if (ch != u'%') {
            out += ch;
            ++i;
            continue;
        }
        // The start is kept so that a conversion that cannot be carried out is copied exactly as
        // it was written.
        const qsizetype start = i++;
        if (i < n && format[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        Spec spec;
        // Arguments are counted on a copy, and `next` moves only when the conversion is written.
        // With the single argument 5, "%n %d" gives "%n 5".
        std::size_t cursor = next;
        bool valid = true;
        for (; i < n; ++i) {
            const QChar f = format[i];
            if (f == u'-')
                spec.leftAlign = true;
            else if (f == u'0')
                spec.zeroPad = true;
            else if (f == u'+')
                spec.plus = true;
            else if (f == u' ')
                spec.space = true;
            else if (f == u'#')
                spec.alternate = true;
            else
                break;
        }
        auto readNumber = [&](int& target) {
            // A star takes its number from the arguments, ahead of the value to be printed.
            if (i < n && format[i] == u'*') {
                ++i;
                if (cursor < args.size()) {
                    long long v = AsSigned(args[cursor++].value());
                    target = int(std::max(-1LL, std::min(v, 4096LL)));
                } else {
                    valid = false;
                }
                return;
            }
            int value = -1;
            // isDigit also accepts digits of other scripts, hence the ASCII test. Capping at every
            // step keeps a long run of digits from overflowing: 99999 ends as 4096.
            while (i < n && format[i].isDigit() && format[i].unicode() < 0x80) {
                value = std::min((value < 0 ? 0 : value) * 10 + (format[i].unicode() - u'0'), 4096);
                ++i;
            }
            target = value;
        };
        readNumber(spec.width);
        if (spec.width < -1) {
            spec.leftAlign = true;
            spec.width = -spec.width;
        }
        if (i < n && format[i] == u'.') {
            ++i;
            readNumber(spec.precision);
            // A dot without digits means precision 0, so "%.f" prints no decimals.
            if (spec.precision < 0)
                spec.precision = 0;
        }
        // Length modifiers do not change what we print.
        while (i < n) {
            // One letter is skipped per turn, so "ll" takes two.
            if (format[i] == u'h' || format[i] == u'l' || format[i] == u'z' || format[i] == u'j'
                || format[i] == u't' || format[i] == u'L' || format[i] == u'w') {
                ++i;
            } else if (format.mid(i, 3) == u"I64" || format.mid(i, 3) == u"I32") {
                i += 3;
            } else {
                break;
            }
        }
        // The format ended inside a conversion, as in "50%"; the rest is copied as it stands.
        if (i >= n) {
            out += format.mid(start);
            break;
        }
        spec.conversion = format[i++];
        const char16_t c = spec.conversion.unicode();
        const bool known = c == u's' || c == u'S' || c == u'd' || c == u'i' || c == u'u' || c == u'x' || c == u'X'
                           || c == u'o' || c == u'c' || c == u'f' || c == u'F' || c == u'e' || c == u'E'
                           || c == u'g' || c == u'G';
        // `next` is left alone here, so an argument a star has taken is free again for the
        // following conversion.
        if (!known || !valid || cursor >= args.size()) {
            out += format.mid(start, i - start);
            continue;
        }
        const CFormatArg::Value& value = args[cursor++].value();
        next = cursor;
        switch (c) {
        case u's':
        case u'S': {
            QString text = AsText(value);
            // For texts the precision is a maximum length: %.3s of "abcdef" gives "abc".
            if (spec.precision >= 0 && text.size() > spec.precision)
                text.truncate(spec.precision);
            // Passing false for numeric makes Pad fill with blanks even when the zero flag is set.
            out += Pad(text, spec, false);
            break;
        }
        case u'c': {
            QString text;
            // A text gives its first UTF-16 unit; a number is taken as a character code, so 65
            // prints "A".
            if (auto p = std::get_if<QString>(&value))
                text = p->left(1);
            else
                text = QChar(char16_t(AsUnsigned(value) & 0xFFFF));
            out += Pad(text, spec, false);
            break;
        }
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
            out += FormatInteger(spec, value);
            break;
        default:
            out += FormatFloating(spec, AsDouble(value));
            break;
        }
    }
    return out;
}

QString FormatText(QStringView format, std::initializer_list<CFormatArg> args)
{
    return FormatText(format, std::vector<CFormatArg>(args));
}
