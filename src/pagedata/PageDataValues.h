#pragma once
// The value rules of the page-data records.

#include "platform/WinTypes.h"

#include <QStringView>

#include <cstdint>

struct TQVXObjectData;

// A channel-mixer row: ((c x 65536 + b) x 65536) + a + 0xC800C800C8 in signed
// 64-bit arithmetic with a, b and c taken as signed 16-bit numbers. For
// values -200..200 it holds a + 200, b + 200 and c + 200 in 16-bit lanes.
std::uint64_t PackChannelMixValues(int a, int b, int c);

// The first, second and third pair of characters (cut short at the end) as
// hexadecimal R, G and B, each read like the C library's base-16 conversion
// (leading blanks and a sign allowed, 0 without a digit); 0 when one lies
// outside 0..255, else R + G x 256 + B x 65536.
COLORREF ParseHexColor(QStringView text);

// The object's type and illustration flag from its "type" word (any case);
// false, the object untouched, for a word that names no object type.
bool ReadObjectType(QStringView type, TQVXObjectData* object);

// The "description" word: "true" (any case) a page template's explanatory
// object; "replaced" a text of the user's that took the place of one (read as
// an ordinary object where that is not known); anything else neither.
void ReadDescriptionWord(QStringView word, TQVXObjectData* object);
