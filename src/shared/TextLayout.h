#pragma once
// The layout rules of the page's texts, apart from any object: splitting into
// lines, the character spacing, the extents of a block of lines (horizontal,
// or vertical columns from right to left), the search for the font size that
// fills a box, and how a mirrored text is turned. Lengths are layout pixels;
// sizes are tenths of a unit (200 means 20).

#include "platform/TextMetrics.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>

// Extra pixels after every character for a spacing given in thousandths of
// half the font height.
int GetKerningExtra(int kerning, int fontHeight);

// CR LF becomes LF, the text is cut at each LF, and an empty piece (so also
// the one after a final LF) becomes a single space, so that it still takes a
// line.
QStringList SplitTextLines(const QString& text);

// Every character the font has no glyph for becomes U+000C.
QString ReplaceMissingGlyphs(const QString& line, const ITextMetrics& metrics, const LOGFONTW& font);

// Characters that a vertical column draws turned or moved, so that their cell
// height stands for their width there. Null means none.
using ColumnGlyphTest = bool (*)(char32_t character);

// The width of a line written with the extra, leaving out the extra after
// its last character; an extent that reached the end of the range stays
// there.
LONG MeasureLineWidth(const ITextMetrics& metrics, const LOGFONTW& font, const QString& line, int extra,
                      LONG* cellHeight = nullptr);

// A line as a vertical column, each character measured alone: the width is
// the widest advance (without the extra; the cell height for characters that
// `byHeight` names) widened by a fifth, or by two fifths for an italic font;
// the height is the characters' cells with the extra between them.
// `charHeight` gets the last character's cell.
SIZE MeasureTextColumn(const ITextMetrics& metrics, const LOGFONTW& font, const QString& line, int extra,
                       UINT* charHeight, ColumnGlyphTest byHeight = nullptr);

// The extents of a block of lines written with the font and extra. Horizontal:
// the widest line without its last extra by the sum of the cells. Vertical:
// the tallest column by the sum of the column widths, or, while fitting, the
// number of columns times the widest one.
SIZE MeasureTextBlock(const ITextMetrics& metrics, const LOGFONTW& font, const QStringList& lines, int extra,
                      bool vertical, bool fitting, ColumnGlyphTest byHeight = nullptr);

struct STextFit {
    // The size found (0 when not even the first step fits).
    int chosen = 0;
    // What the layout uses: the size found, at least 10.
    int size = 10;
    // The block's extents at the size found; (1, 1) when nothing fits.
    SIZE extent{1, 1};
};

// Tries sizes 20, 40, 60, ... with `measure` until the block meets the box
// (W × H): an exact fit takes that size, reaching or passing either edge takes
// the size before. The search ends at the largest size a layout can use.
STextFit FitTextSize(int boxWidth, int boxHeight, const std::function<SIZE(int size)>& measure);

// How a turned, mirrored text is drawn: a mirror combined with a turn becomes
// a top-bottom flip and another turn, and both mirrors together a half turn.
struct STextTurn {
    double angle = 0.0;
    bool flipHorizontal = false;
    bool flipVertical = false;
};
STextTurn MapMirrorAndAngle(int mirror, double angle);
