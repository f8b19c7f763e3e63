#pragma once
// Locale-free number parsing with the C run-time's leading-number rules:
// leading blanks are skipped, an optional sign is read, then digits up to the
// first other character; nothing parsed gives 0. The process locale never
// changes the decimal point (Qt sets the locale from the environment).

#include "platform/WinTypes.h"

#include <QStringView>

#include <string_view>

// atoi / _wtoi: base 10; values beyond the int range are clamped.
int Atoi(std::string_view text);
int Wtoi(QStringView text);

// atof / _wtof.
double Atof(std::string_view text);
double Wtof(QStringView text);

// wcstod: `end` receives the index just past the number, or 0 when nothing parsed.
double Wcstod(QStringView text, qsizetype* end = nullptr);
double Strtod(std::string_view text, std::size_t* end = nullptr);

// wcstol with base 0 (prefix decides), 2..36; the result is clamped to the
// 32-bit LONG range. `end` receives the index past the digits, or 0.
LONG Wcstol(QStringView text, qsizetype* end = nullptr, int base = 10);
LONG Strtol(std::string_view text, std::size_t* end = nullptr, int base = 10);

// wcstoll / strtoll: as Wcstol with the 64-bit range.
long long Wcstoll(QStringView text, qsizetype* end = nullptr, int base = 10);
long long Strtoll(std::string_view text, std::size_t* end = nullptr, int base = 10);
