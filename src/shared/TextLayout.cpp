#include "shared/TextLayout.h"

#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Sizes beyond this (tenths) ask for glyphs thousands of pixels high: the
// fitting search stops there whatever the measurer says.
constexpr int kLargestFitSize = 200000;

bool IsRightAngle(double t)
{
    return IsAlmostEqual(t, 90.0, 5) || IsAlmostEqual(t, 180.0, 5) || IsAlmostEqual(t, 270.0, 5);
}

} // namespace

int GetKerningExtra(int kerning, int fontHeight) { return RoundToInt(kerning * double(fontHeight) * 0.002); }

QStringList SplitTextLines(const QString& text)
{
    QString normalised = text;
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
    QList<uint> characters = line.toUcs4();
    bool replaced = false;
    for (uint& c : characters) {
        if (!metrics.HasGlyph(font, char32_t(c))) {
            c = 0x000C;
            replaced = true;
        }
    }
    return replaced ? QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                                        characters.size())
                    : line;
}

SIZE MeasureTextColumn(const ITextMetrics& metrics, const LOGFONTW& font, const QString& line, int extra,
                       UINT* charHeight, ColumnGlyphTest byHeight)
{
    SIZE column{0, 0};
    LONG lastHeight = 0;
    bool first = true;
    for (char32_t c : line.toUcs4()) {
        const SIZE one = metrics.GetTextExtent(font, QString::fromUcs4(&c, 1), extra);
        const int w = byHeight && byHeight(c) ? int(one.cy) : one.cx - extra;
        const int widened = w + RoundToInt(w * (font.lfItalic ? 0.4 : 0.2));
        column.cx = std::max<LONG>(column.cx, widened);
        column.cy += (first ? 0 : extra) + one.cy;
        lastHeight = one.cy;
        first = false;
    }
    if (charHeight)
        *charHeight = UINT(lastHeight);
    return column;
}

SIZE MeasureTextBlock(const ITextMetrics& metrics, const LOGFONTW& font, const QStringList& lines, int extra,
                      bool vertical, bool fitting, ColumnGlyphTest byHeight)
{
    SIZE block{0, 0};
    if (!vertical) {
        for (const QString& line : lines) {
            const SIZE extent = metrics.GetTextExtent(font, line, extra);
            block.cx = std::max<LONG>(block.cx, extent.cx - extra);
            block.cy += extent.cy;
        }
        return block;
    }
    LONG widest = 0;
    for (const QString& line : lines) {
        const SIZE column = MeasureTextColumn(metrics, font, line, extra, nullptr, byHeight);
        block.cy = std::max(block.cy, column.cy);
        block.cx += column.cx;
        widest = std::max(widest, column.cx);
    }
    if (fitting)
        block.cx = LONG(lines.size()) * widest;
    return block;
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
        if (extent.cx >= boxWidth || extent.cy >= boxHeight) {
            chosen = s - 20;
            break;
        }
        previous = extent;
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
    if (mirror == 1 && !rightAngle)
        t = t < 180.0 ? 180.0 - t : 540.0 - t;
    else if (mirror == 16 && !rightAngle)
        t = 360.0 - t;
    turn.angle = NormalizeDegrees(t);
    turn.flipVertical = true;
    return turn;
}
