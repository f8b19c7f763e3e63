#pragma once
// Formatting of texts that come from files (the message table, order forms).
// Such a text is never handed to printf: this formatter knows the conversions
// the program uses (%s %S %d %i %u %x %X %o %c %f %e %g and %%, with flags,
// width and precision as the C library reads them, and the length modifiers
// h, l, ll, I64 and z, which it skips). A conversion it does not know, such as
// %n, is copied as text, and so is a conversion for which no argument is left:
// it never reads more arguments than it was given.

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <variant>
#include <vector>

class CFormatArg {
public:
    CFormatArg(int v) : m_value(static_cast<long long>(v)) {}
    CFormatArg(long v) : m_value(static_cast<long long>(v)) {}
    CFormatArg(long long v) : m_value(v) {}
    CFormatArg(unsigned v) : m_value(static_cast<unsigned long long>(v)) {}
    CFormatArg(unsigned long v) : m_value(static_cast<unsigned long long>(v)) {}
    CFormatArg(unsigned long long v) : m_value(v) {}
    CFormatArg(double v) : m_value(v) {}
    CFormatArg(const QString& v) : m_value(v) {}
    CFormatArg(QStringView v) : m_value(v.toString()) {}
    CFormatArg(const char16_t* v) : m_value(QString::fromUtf16(v)) {}
    CFormatArg(const char* v) : m_value(QString::fromUtf8(v)) {}

    using Value = std::variant<long long, unsigned long long, double, QString>;
    const Value& value() const { return m_value; }

private:
    Value m_value;
};

QString FormatText(QStringView format, const std::vector<CFormatArg>& args);
QString FormatText(QStringView format, std::initializer_list<CFormatArg> args);
