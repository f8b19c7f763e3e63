#pragma once
// Dialogs are laid out in code from their templates, whose positions and
// sizes are dialog units: a quarter of the dialog font's average character
// width across, an eighth of its character height down. The template fonts
// name faces of the system the program was made for; they resolve to
// installed families as the text code maps them.

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

// The font a template names, at its point size.
QFont GetTemplateFont(int pointSize, const QString& face);

// The font's base units in pixels: the rounded average width of the 52
// Latin letters and the character height.
QSize GetDialogBaseUnits(const QFont& font);

// A template rectangle (x, y, width, height in dialog units) in pixels for
// those base units; each edge is rounded to the nearest pixel, halves away
// from zero.
QRect MapDialogRect(const QRect& units, QSize baseUnits);
