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
