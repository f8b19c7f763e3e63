#pragma once
// Where a character comes from when the face it is written in has no glyph
// for it: the installed family that the system's font configuration (fontconfig)
// matches to the face's family and style among the fonts that have the
// character, as it does for every other program. The choice depends only on the
// installed fonts and their configuration, so the editor and the text-render
// service make the same one.

#include <QString>

// The family for `character` in place of `family` (an installed family) in
// the style asked for; only fonts with outlines count, and no colour fonts.
// Empty when no installed font has the character. Any thread may ask.
QString FindFallbackFamily(const QString& family, bool bold, bool italic, char32_t character);

// The family a new text is written in while the program speaks `language`
// (a language tag: "en", "ja"): `family` (an installed family) when its fonts
// have that language's characters, else the installed family the font
// configuration matches to the language. A tag the configuration does not
// know keeps the family.
QString FamilyForLanguage(const QString& family, const QString& language);
