/*
 * Parses integers and floating-point numbers from the start of a text without consulting the
 * locale. The integer functions share ParseInteger and differ in the range they pass; the
 * floating-point ones share Strtod. The wide variants first turn their text into narrow characters
 * one for one, so the end index found there also holds for the original text.
 */
#include "platform/Numbers.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The 99 for other characters is above every base up to 36, so one "less than base" test both
// accepts digits and ends the number.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The word must be given in lower case, since only the text is folded. The position must not
// exceed the text's size, or the unsigned subtraction would wrap.
bool StartsWithNoCase(std::string_view s, std::size_t at, std::string_view word)
{
    if (s.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(s[at + i]) != word[i])
            return false;
    return true;
}

// A wide text as narrow characters: anything outside ASCII becomes a character
// that no number contains, so parsing stops there just as the wide functions do.
std::string Narrow(QStringView text)
{
    // One character goes out for each UTF-16 unit, which keeps indexes the same in both texts.
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (QChar c : text)
        out.push_back(c.unicode() < 0x80 ? char(c.unicode()) : '\x01');
    return out;
}

// Collects the digits as an unsigned magnitude and applies the sign at the end. When no digit
// follows the blanks and sign, or the base is unusable, the result is 0 and the end index is 0,
// not the place where scanning stopped.
long long ParseInteger(std::string_view s, std::size_t* end, int base, long long low, long long high)
{
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // The prefix counts only with a hex digit behind it: in base 0 "0x1F" gives 31, while "0xg" is
    // read as the octal number 0 and ends at index 1.
    const bool hexPrefix = i + 1 < s.size() && s[i] == '0' && Lower(s[i + 1]) == 'x'
                           && i + 2 < s.size() && DigitValue(s[i + 2]) < 16;
    if (base == 0)
        base = hexPrefix ? 16 : (i < s.size() && s[i] == '0') ? 8 : 10;
    if (base == 16 && hexPrefix)
        i += 2;
    if (base < 2 || base > 36) {
        if (end)
            *end = 0;
        return 0;
    }

    const std::size_t digitsStart = i;
    unsigned long long magnitude = 0;
    bool overflow = false;
    // Negated in unsigned arithmetic: the lowest 64-bit value has no positive twin.
    const unsigned long long limit = negative ? 0ull - static_cast<unsigned long long>(low) : static_cast<unsigned long long>(high);
    while (i < s.size() && DigitValue(s[i]) < base) {
        if (!overflow) {
            magnitude = magnitude * unsigned(base) + unsigned(DigitValue(s[i]));
            if (magnitude > limit)
                overflow = true;
        }
        // Digits after an overflow are still stepped over, so the end index lies behind the whole
        // run of digits.
        ++i;
    }
    if (i == digitsStart) {
        if (end)
            *end = 0;
        return 0;
    }
    if (end)
        *end = i;
    if (overflow)
        return negative ? low : high;
    return negative ? static_cast<long long>(0ull - magnitude) : static_cast<long long>(magnitude);
}

} // namespace

// Finds the extent of the number by hand and gives just that span to from_chars, which accepts no
// leading blanks, plus sign or "0x". The sign is kept aside and multiplied in at the end, so "-0"
// gives negative zero.
double Strtod(std::string_view s, std::size_t* end)
{
    if (end)
        *end = 0;
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const double sign = negative ? -1.0 : 1.0;

    if (StartsWithNoCase(s, i, "inf")) {
        // The longer word is tried first; "infinite" matches only "inf" and ends after 3
        // characters.
        std::size_t stop = i + (StartsWithNoCase(s, i, "infinity") ? 8 : 3);
        if (end)
            *end = stop;
        return sign * std::numeric_limits<double>::infinity();
    }
    if (StartsWithNoCase(s, i, "nan")) {
        std::size_t stop = i + 3;
        // A bracketed part belongs to the number only when it is closed; "nan(1" ends after "nan".
        if (stop < s.size() && s[stop] == '(') {
            std::size_t close = s.find(')', stop);
            if (close != std::string_view::npos)
                stop = close + 1;
        }
        if (end)
            *end = stop;
        return std::numeric_limits<double>::quiet_NaN();
    }

    std::chars_format format = std::chars_format::general;
    std::size_t start = i;
    bool hex = false;
    // A hex digit must follow the prefix, directly or after a point: "0x.8" is 0.5, whereas "0xz"
    // is a decimal 0 that ends at index 1.
    if (i + 1 < s.size() && s[i] == '0' && Lower(s[i + 1]) == 'x'
        && ((i + 2 < s.size() && DigitValue(s[i + 2]) < 16)
            || (i + 3 < s.size() && s[i + 2] == '.' && DigitValue(s[i + 3]) < 16))) {
        hex = true;
        format = std::chars_format::hex;
        i += 2;
        start = i;
    }
    auto isDigitHere = [&](char c) { return hex ? DigitValue(c) < 16 : IsDigit(c); };

    bool anyDigit = false;
    while (i < s.size() && isDigitHere(s[i])) {
        ++i;
        anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigitHere(s[i])) {
            ++i;
            anyDigit = true;
        }
    }
    // A lone sign or point ends here, with the end index still at the 0 set on entry.
    if (!anyDigit)
        return 0.0;
    const char expMark = hex ? 'p' : 'e';
    // The exponent is taken only if a digit follows, so "2em" gives 2 and ends at index 1. Its
    // digits are decimal even in a hex number.
    if (i < s.size() && Lower(s[i]) == expMark) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            i = j;
        }
    }
    if (end)
        *end = i;

    double value = 0.0;
    const auto result = std::from_chars(s.data() + start, s.data() + i, value, format);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; decide between overflow and underflow
        // the way strtod does, from the sign of the decimal exponent.
        const std::string_view token = s.substr(start, i - start);
        const std::size_t e = token.find_first_of(hex ? "pP" : "eE");
        const bool tinyExponent = e != std::string_view::npos && e + 1 < token.size() && token[e + 1] == '-';
        value = tinyExponent ? 0.0 : HUGE_VAL;
    }
    return sign * value;
}

double Wcstod(QStringView text, qsizetype* end)
{
    std::size_t stop = 0;
    const double value = Strtod(Narrow(text), &stop);
    if (end)
        *end = qsizetype(stop);
    return value;
}

double Atof(std::string_view text) { return Strtod(text); }
double Wtof(QStringView text) { return Wcstod(text); }

LONG Strtol(std::string_view text, std::size_t* end, int base)
{
    // The range limits travel as 64-bit values: "3000000000" passes the upper limit 2147483647 and
    // comes back as that limit.
    return LONG(ParseInteger(text, end, base, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

LONG Wcstol(QStringView text, qsizetype* end, int base)
{
    std::size_t stop = 0;
    const LONG value = Strtol(Narrow(text), &stop, base);
    if (end)
        *end = qsizetype(stop);
    return value;
}

long long Strtoll(std::string_view text, std::size_t* end, int base)
{
    return ParseInteger(text, end, base, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
}

long long Wcstoll(QStringView text, qsizetype* end, int base)
{
    std::size_t stop = 0;
    const long long value = Strtoll(Narrow(text), &stop, base);
    if (end)
        *end = qsizetype(stop);
    return value;
}

// The value is already within the 32-bit range, so the cast to int loses nothing. "12px" gives 12
// and "px" gives 0.
int Atoi(std::string_view text) { return int(Strtol(text, nullptr, 10)); }
int Wtoi(QStringView text) { return int(Wcstol(text, nullptr, 10)); }
