#pragma once
// The order in which file lists show names: runs of digits compare as numbers
// (IMG9 before IMG10), everything else character by character without regard
// to case, digits before other characters. Numbers of any length compare
// exactly (no overflow); equal numbers written with different leading zeros
// are equal. The order is a total preorder, so it can drive a sort.

#include <QString>

// Negative, zero or positive as a sorts before, with or after b.
int StrCmpLogicalW(const QString& a, const QString& b);
