#pragma once
// The texts of order-sheet streams as the definition files write them.

#include <QString>

// Replaces the escape sequences \r, \n, \t, \' and \? and then the doubled
// backslash, one kind after the other, each everywhere in the text. Order
// forms are written for exactly this: a doubled backslash followed by one of
// the earlier letters loses its second backslash to that letter's escape.
QString DecodeStreamEscapes(QString text);
