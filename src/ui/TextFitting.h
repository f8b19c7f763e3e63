#pragma once
// The one rule by which names in the owner-drawn lists and the captions of
// the icon-and-text buttons get a second line: a text wider than its room is
// broken once, before the first character that makes the first line too
// wide; the second line is never broken again (the painter cuts it).

#include <QString>

class ITextWidthMeasurer;

// The index before which the line feed goes; -1 when the text fits in
// `limit` pixels.
int FindFittingBreak(const QString& text, int limit, const ITextWidthMeasurer& measurer);

// The text with that one line feed inserted, or unchanged when it fits.
QString BreakTextOnce(const QString& text, int limit, const ITextWidthMeasurer& measurer);
