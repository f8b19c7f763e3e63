/*
 * Turns text and a font into pixel extents, and picks the size and turn a text is drawn with. Text
 * is split into lines first; those lines go to the block measurer, which calls the line measurer
 * for horizontal text or the column measurer for vertical text. The size search knows nothing of
 * text: it only calls back for the extents at each size. The functions share no state, and glyph
 * data comes from the metrics object passed in.
 */
#include "shared/TextLayout.h"

#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Sizes beyond this (tenths) ask for glyphs thousands of pixels high: the
// fitting search stops there whatever the measurer says.
constexpr int kLargestFitSize = 200000;

// Expects degrees that are already normalised; zero does not count as a right angle here.
bool IsRightAngle(double t)
{
    return IsAlmostEqual(t, 90.0, 5) || IsAlmostEqual(t, 180.0, 5) || IsAlmostEqual(t, 270.0, 5);
}

// Extents of absurd spacings stay at the ends of the range instead of
// wrapping round.
LONG SaturateToLong(qint64 value) { return LONG(std::clamp<qint64>(value, INT_MIN, INT_MAX)); }

} // namespace

int GetKerningExtra(int kerning, int fontHeight) { return RoundToInt(kerning * double(fontHeight) * 0.002); }

QStringList SplitTextLines(const QString& text)
{
    QString normalised = text;
    // CR LF must be reduced before the split, or each line would keep a trailing CR. A lone CR is
    // no line break. Empty text still yields one line, a single space.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = normalised.split(QChar(u'\n'));
    for (QString& line : lines) {
        if (line.isEmpty())
            line = QStringLiteral(" ");
    }
    return lines;
}

QString ReplaceMissingGlyphs(const QString& line, const ITextMetrics& metrics, const LOGFONTW& font)
{
    // Works on whole code points, so a surrogate pair is tested and replaced as one character; the
    // metrics must return a flag for each of them.
    QList<uint> characters = line.toUcs4();
    const std::vector<bool> found = metrics.HasGlyphs(font, characters);
    bool replaced = false;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (!found[std::size_t(i)]) {
            characters[i] = 0x000C;
            replaced = true;
        }
    }
    return replaced ? QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                                        characters.size())
                    : line;
}

LONG MeasureLineWidth(const ITextMetrics& metrics, const LOGFONTW& font, const QString& line, int extra,
                      LONG* cellHeight)
{
    const SIZE extent = metrics.GetTextExtent(font, line, extra);
    if (cellHeight)
        *cellHeight = extent.cy;
    // An extent at either end of the range is no real width, so taking the extra off would make it
    // look like one.
    if (extent.cx == INT_MAX || extent.cx == INT_MIN)
        return extent.cx;
    return SaturateToLong(qint64(extent.cx) - extra);
}

SIZE MeasureTextColumn(const ITextMetrics& metrics, const LOGFONTW& font, const QString& line, int extra,
                       UINT* charHeight, ColumnGlyphTest byHeight)
{
    qint64 width = 0, height = 0;
    LONG lastHeight = 0;
    bool first = true;
    for (char32_t c : line.toUcs4()) {
        // Alone, a character's extra only follows it: its width is without.
        const SIZE one = metrics.GetTextExtent(font, QString::fromUcs4(&c, 1), 0);
        const qint64 w = byHeight && byHeight(c) ? qint64(one.cy) : qint64(one.cx);
        const qint64 widened = w + RoundToInt(double(w) * (font.lfItalic ? 0.4 : 0.2));
        width = std::max(width, widened);
        // The extra goes only between cells: three cells of 20 with an extra of 5 give 70.
        // Clamping at each step keeps the final cast lossless.
        height = SaturateToLong(height + (first ? 0 : extra) + one.cy);
        lastHeight = one.cy;
        first = false;
    }
    if (charHeight)
        *charHeight = UINT(lastHeight);
    return SIZE{SaturateToLong(width), LONG(height)};
}

SIZE MeasureTextBlock(const ITextMetrics& metrics, const LOGFONTW& font, const QStringList& lines, int extra,
                      bool vertical, bool fitting, ColumnGlyphTest byHeight)
{
    qint64 width = 0, height = 0;
    if (!vertical) {
        for (const QString& line : lines) {
            LONG cell = 0;
            width = std::max<qint64>(width, MeasureLineWidth(metrics, font, line, extra, &cell));
            height = SaturateToLong(height + cell);
        }
        return SIZE{SaturateToLong(width), LONG(height)};
    }
    qint64 widest = 0;
    for (const QString& line : lines) {
        const SIZE column = MeasureTextColumn(metrics, font, line, extra, nullptr, byHeight);
        height = std::max<qint64>(height, column.cy);
        width = SaturateToLong(width + column.cx);
        widest = std::max<qint64>(widest, column.cx);
    }
    // Columns 24 and 30 wide give 54 normally but 60 while fitting, as if each were as wide as the
    // widest.
    if (fitting)
        width = SaturateToLong(qint64(lines.size()) * widest);
    return SIZE{LONG(width), LONG(height)};
}

STextFit FitTextSize(int boxWidth, int boxHeight, const std::function<SIZE(int size)>& measure)
{
    STextFit fit;
    SIZE previous{1, 1};
    int chosen = 0;
    for (int s = 20;; s += 20) {
        const SIZE extent = measure(s);
        if (extent.cx == boxWidth && extent.cy == boxHeight) {
            // The block at this size is what gets drawn, so its extents are
            // the layout's.
            chosen = s;
            previous = extent;
            break;
        }
        // Meeting just one edge also counts as too large. With a box of 100 × 50 and extents 40 ×
        // 20, 80 × 40 and 120 × 60, size 40 is chosen and `previous` still holds its 80 × 40.
        if (extent.cx >= boxWidth || extent.cy >= boxHeight) {
            chosen = s - 20;
            break;
        }
        previous = extent;
        // Ends the loop even when the measured extents never reach the box, as with text that
        // measures zero.
        if (s >= kLargestFitSize) {
            chosen = s;
            break;
        }
    }
    fit.chosen = chosen;
    fit.size = std::max(10, chosen);
    fit.extent = chosen > 0 ? previous : SIZE{1, 1};
    return fit;
}

STextTurn MapMirrorAndAngle(int mirror, double angle)
{
    STextTurn turn;
    turn.angle = angle;
    // Tested before the zero-angle case, so both mirrors never set a flip.
    if (mirror == 17) {
        // Both mirrors are a half turn, whatever else the text is turned by.
        turn.angle = NormalizeDegrees(angle + 180.0);
        return turn;
    }
    if (IsAlmostZero(angle, 5)) {
        turn.flipHorizontal = mirror == 1;
        turn.flipVertical = mirror == 16;
        return turn;
    }
    if (mirror != 1 && mirror != 16)
        return turn;
    double t = NormalizeDegrees(angle);
    const bool rightAngle = IsRightAngle(t);
    // Mirror 1 at 30 degrees becomes 150 with a top-bottom flip, and at 200 becomes 340; mirror 16
    // at 30 becomes 330. Right angles keep their turn and only gain the flip.
    if (mirror == 1 && !rightAngle)
        t = t < 180.0 ? 180.0 - t : 540.0 - t;
    else if (mirror == 16 && !rightAngle)
        t = 360.0 - t;
    turn.angle = NormalizeDegrees(t);
    turn.flipVertical = true;
    return turn;
}
