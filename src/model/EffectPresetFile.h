#pragma once
// The effect preset files: profile files named by the preset with the
// extension ".qvxdata", one section per kind. A preset is used only whole:
// a missing file or a key that is missing or empty gives false and leaves
// the record as it was. Numbers are read from their start as the C run-time
// does (" -12abc" is -12, no digits give 0) and held to the ranges the
// effect pages allow: percentages 0-100, channel-mixer lanes -200..200, the
// shadow's size 50-150, distance 0-1000, diffusion 0-250, angles -180..180.

#include "model/EffectPresetRecords.h"

#include <QString>

bool ReadDropShadowPreset(const QString& path, DropShadowData* out);
// Writes the whole file, keys in the order the reader takes them; false when
// the file could not be written (an existing file is then left as it was).
bool WriteDropShadowPreset(const QString& path, const DropShadowData& values);
// A colour or width of -1 marks a preset that is not used. The colour keeps
// its low 24 bits.
bool ReadKeyLinePreset(const QString& path, KeyLineData* out);
bool WriteKeyLinePreset(const QString& path, const KeyLineData& values);
bool ReadColorTonePreset(const QString& path, EffectData* out);
// The gamma with two decimals and a point under any locale, the rows as the
// decimal of their packed 64-bit value; brightness is always written 0.
bool WriteColorTonePreset(const QString& path, const EffectData& values);
// The gradation starts at opacity 0.
bool ReadOverlayPreset(const QString& path, OverlayData* out);
// The start opacity is not stored.
bool WriteOverlayPreset(const QString& path, const OverlayData& values);
// The gradation starts at opacity 100.
bool ReadTransparencyPreset(const QString& path, TransparentData* out);
// The start opacity is not stored.
bool WriteTransparencyPreset(const QString& path, const TransparentData& values);
// A saved colour of the colour picker; the colour keeps its low 24 bits.
bool ReadColorPreset(const QString& path, ColorPresetData* out);
bool WriteColorPreset(const QString& path, const ColorPresetData& values);
