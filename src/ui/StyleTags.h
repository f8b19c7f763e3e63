#pragma once
// Reading the theme's style document. The document is plain text in which
// every element is an opening tag, a value and the closing tag of the same
// name; elements nest. An element is found by searching for its opening tag
// and the first closing tag after it inside the text of its parent, so the
// order of siblings does not matter and an element whose closing tag does not
// match is not found. Every reader leaves its output untouched when it fails,
// so a missing element keeps the value it had.

#include "platform/WinTypes.h"

#include <QSize>
#include <QString>
#include <QStringView>

// The text between <tag> and the first </tag> after it; false when either is missing.
bool FindStyleTag(QStringView parent, QStringView tag, QString& value);

// Follows a path such as "BARS/TOOLBAR/BarBkgnd" down from `root`.
bool FindStylePath(QStringView root, QStringView path, QString& value);

// "r, g, b": three decimal components from 0 to 255.
bool ParseStyleColor(QStringView value, COLORREF& color);

// "width, height" (SIZE and the like).
bool ParseStyleSize(QStringView value, QSize& size);

// "left, top, right, bottom" (CORNERS and SIDES).
bool ParseStyleRect(QStringView value, RECT& rect);

// TRUE or FALSE, nothing else.
bool ParseStyleBool(QStringView value, bool& flag);

// A plain decimal integer.
bool ParseStyleInt(QStringView value, int& number);
