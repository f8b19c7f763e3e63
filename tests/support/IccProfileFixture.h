#pragma once
// ICC profiles written by LittleCMS for the colour-management tests.

#include <QString>

// The standard sRGB profile as a version 2 file, described as `description`.
bool WriteSrgbProfile(const QString& path, const QString& description = QStringLiteral("Test sRGB"));

// A wide-gamut RGB profile (wide primaries, gamma 2.2) as a version 2 file, so
// that converting from sRGB visibly changes saturated colours.
bool WriteWideRgbProfile(const QString& path, const QString& description = QStringLiteral("Test wide RGB"));

// A grey profile with the D50 white point and the given gamma, as a version 2
// file: the kind of profile that grey photos carry.
bool WriteGreyProfile(const QString& path, double gamma, const QString& description = QStringLiteral("Test grey"));
