#include "platform/CTextMetrics.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kReferenceSize = 100.0;
constexpr double kDefaultEmSize = 12.0;

int WholePixels(double value) { return int(std::lround(value)); }

} // namespace

QRawFont CTextMetrics::RawFont(const LOGFONTW& font, double emSize) const
{
    const QString family = MapFaceName(GetFaceName(font), font.lfCharSet);
    const bool bold = font.lfWeight == FW_BOLD;
    const bool italic = font.lfItalic != 0;
    // A raw font holds a font engine of the thread that made it, and Qt frees
    // that thread's engines when it ends: a raw font kept across threads would
    // outlive its face. So every call makes its own from a fresh font, which
    // Qt's per-thread font cache answers cheaply.
    QFont qfont(family);
    qfont.setPixelSize(int(kReferenceSize));
    qfont.setWeight(bold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(italic);
    qfont.setKerning(false);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setStyleStrategy(QFont::NoFontMerging);
    QRawFont raw = QRawFont::fromFont(qfont);
    if (raw.isValid())
        raw.setPixelSize(emSize > 0.0 ? emSize : kDefaultEmSize);
    return raw;
}

double CTextMetrics::GetEmSize(const LOGFONTW& font) const
{
    if (font.lfHeight < 0)
        return -double(font.lfHeight);
    if (font.lfHeight == 0)
        return kDefaultEmSize;
    const QRawFont reference = RawFont(font, kReferenceSize);
    const double cell = reference.isValid() ? reference.ascent() + reference.descent() : kReferenceSize;
    return cell > 0.0 ? font.lfHeight * kReferenceSize / cell : double(font.lfHeight);
}

void CTextMetrics::Layout(const QRawFont& raw, const QString& line, QList<quint32>& glyphs,
                          QList<int>& advances) const
{
    glyphs.clear();
    advances.clear();
    for (char32_t c : line.toUcs4()) {
        const QList<quint32> one = raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
        const quint32 glyph = one.isEmpty() ? 0 : one.first();
        const QList<QPointF> advance = raw.advancesForGlyphIndexes(QList<quint32>{glyph});
        glyphs.append(glyph);
        advances.append(advance.isEmpty() ? 0 : WholePixels(advance.first().x()));
    }
}

SIZE CTextMetrics::GetTextExtent(const LOGFONTW& font, const QString& line, int extra) const
{
    const QRawFont raw = RawFont(font, GetEmSize(font));
    if (!raw.isValid())
        return SIZE{0, 0};
    QList<quint32> glyphs;
    QList<int> advances;
    Layout(raw, line, glyphs, advances);
    // A page file's spacing can be any number: the sum saturates instead of
    // wrapping.
    qint64 width = 0;
    for (int advance : advances)
        width = std::clamp<qint64>(width + advance + extra, INT_MIN, INT_MAX);
    return SIZE{LONG(width), WholePixels(raw.ascent() + raw.descent())};
}

bool CTextMetrics::HasGlyph(const LOGFONTW& font, char32_t character) const
{
    const QRawFont raw = RawFont(font, kReferenceSize);
    return raw.isValid() && raw.supportsCharacter(uint(character));
}

void CTextMetrics::DrawTextLine(QPainter& painter, const LOGFONTW& font, double x, double y, const QString& line,
                                int extra, const QColor& colour) const
{
    const QRawFont raw = RawFont(font, GetEmSize(font));
    if (!raw.isValid() || line.isEmpty())
        return;
    QList<quint32> glyphs;
    QList<int> advances;
    Layout(raw, line, glyphs, advances);
    QList<QPointF> positions;
    double pen = 0.0;
    for (int advance : advances) {
        positions.append(QPointF(pen, raw.ascent()));
        pen += advance + extra;
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.save();
    painter.setPen(colour);
    painter.drawGlyphRun(QPointF(x, y), run);
    painter.restore();
}

QPainterPath CTextMetrics::GetTextPath(const LOGFONTW& font, double emSize, QPointF origin,
                                       const QString& text) const
{
    QPainterPath path;
    const QRawFont raw = RawFont(font, emSize);
    if (!raw.isValid() || emSize <= 0.0)
        return path;
    const double pitch = raw.ascent() + raw.descent() + raw.leading();
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = normalised.split(QChar(u'\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const double baseline = origin.y() + i * pitch + raw.ascent();
        QList<quint32> glyphs;
        QList<int> advances;
        Layout(raw, lines[i], glyphs, advances);
        double pen = origin.x();
        for (int g = 0; g < glyphs.size(); ++g) {
            path.addPath(raw.pathForGlyph(glyphs[g]).translated(pen, baseline));
            pen += advances[g];
        }
        const double width = pen - origin.x();
        if (width <= 0.0)
            continue;
        // Decorations are part of the outline, as the books' texts were drawn.
        const double thickness = std::max(1.0, raw.lineThickness());
        if (font.lfUnderline)
            path.addRect(origin.x(), baseline + raw.underlinePosition(), width, thickness);
        if (font.lfStrikeOut)
            path.addRect(origin.x(), baseline - raw.xHeight() / 2.0 - thickness / 2.0, width, thickness);
    }
    return path;
}
