#pragma once
// Conversions between QString and the byte encodings the program meets at its
// boundaries: Windows-31J (CP932, the "ANSI" code page of the system the
// program was made for) and UTF-8. Bytes or characters that do not convert are
// replaced (U+FFFD when decoding, '?' when encoding into CP932), never dropped.

#include <QByteArray>
#include <QString>

QString Cp932ToString(const QByteArray& bytes);
QByteArray StringToCp932(const QString& text);

QString Utf8ToString(const QByteArray& bytes);
QByteArray StringToUtf8(const QString& text);

// Text in a Windows code page given by its number (932, 1252, 65001 for UTF-8,
// ...), through iconv's "CP<number>"; '?' for what does not map. An unknown
// code page gives an empty result.
QByteArray StringToCodePage(const QString& text, unsigned codePage);
// Bytes in such a code page as text; U+FFFD for what does not decode.
QString CodePageToString(const QByteArray& bytes, unsigned codePage);
