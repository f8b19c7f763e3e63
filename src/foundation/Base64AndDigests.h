#pragma once
// Base64 (RFC 4648 alphabet, "=" fill, no line breaks) for the bytes that
// travel inside XML files and settings, SHA-256 digests as lower-case
// hexadecimal, the hexadecimal readers of option forms and colour values, and
// the percent-encoding of web request values. Texts are hashed and decoded as
// their UTF-8 bytes.

#include "platform/WinTypes.h"
#include "shared/Sha256Context.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// The most bytes one call of DecodeBase64 yields.
inline constexpr int kBase64DecodeLimit = 65536;

bool EncodeBase64(const BYTE* data, UINT size, QString& out);

// Writes the Base64 text of `size` bytes to `out`, which has room for
// (size + 2) / 3 * 4 characters; returns that count.
qsizetype EncodeBase64Block(const BYTE* data, qsizetype size, char* out);

// Appends the Base64 text of the whole file in pieces that each decode on
// their own: every piece but the last is the first multiple of four characters
// that reaches pieceLength. False when the file cannot be read.
bool EncodeFileToBase64Lines(const QString& path, QStringList& out, UINT pieceLength);

// False, with size 0 and out untouched, for text that is not clean Base64
// (a length that is not a multiple of four, a character outside the alphabet,
// "=" anywhere but at the end) and when the bytes would exceed capacity or
// kBase64DecodeLimit.
bool DecodeBase64(QStringView text, BYTE* out, int capacity, int* size);

// Decodes text held as bytes into `out`, which has room for size / 4 * 3
// bytes; returns the byte count, or -1 (with `out` holding anything) for text
// that is not clean Base64 as DecodeBase64 takes it.
qsizetype DecodeBase64Block(const char* text, qsizetype size, BYTE* out);

// Decodes one piece and appends its bytes to the file (created when missing).
// Text that is not clean Base64 writes nothing; a failed write, a full disk
// included, ends it with false and the bytes written before stay.
bool DecodeBase64ToFile(QStringView text, const QString& path);
// The same for text held as its bytes.
bool DecodeBase64ToFile(QByteArrayView text, const QString& path);

void Sha256UpdateUtf8(const QString& text, Sha256Context& context);
QString Sha256FinalHex(Sha256Context& context);
QString GetSha256Hex(const QString& text);

// The hexadecimal digits at the start of the text, without any prefix. The
// value is kept in the low 28 bits and read as a signed 28-bit number, so
// texts of up to six digits are exact and seven F digits give -1.
int HexToInt(QStringView text);

// One character per pair of digits, the byte taken as a signed 8-bit value
// (0x80 to 0xFF become U+FF80 to U+FFFF); a pair read up to its first
// non-digit, a pair starting with a non-digit giving U+0000, a last single
// digit giving its own value.
void DecodeHexText(const QString& hex, QString& out);

// Percent-encodes % < > = " ' : ? # [ ] ! $ & ( ) , ; @ in place.
void UrlEncodeReservedChars(QString& text);
