#include "platform/CTextMetrics.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <utility>

namespace {

constexpr double kReferenceSize = 100.0;
constexpr double kDefaultEmSize = 12.0;

int WholePixels(double value) { return int(std::lround(value)); }

// The glyph and whole-pixel advance of every character measured so far, by
// face and size. A raw font at a new size starts with no glyph loaded, and a
// text fitted to its box is measured at many sizes, every line every time;
// the numbers are the same each time. Kept for a bounded number of faces.
class CGlyphAdvances {
public:
    using SGlyph = std::pair<quint32, int>;

    // The characters of `chars` known for the face; the others stay unset.
    void Find(const QString& face, const QList<uint>& chars, QList<SGlyph>& glyphs, QList<qsizetype>& missing)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto known = m_faces.constFind(face);
        for (qsizetype i = 0; i < chars.size(); ++i) {
            if (known != m_faces.cend()) {
                if (const auto glyph = known->constFind(chars[i]); glyph != known->cend()) {
                    glyphs[i] = *glyph;
                    continue;
                }
            }
            missing.append(i);
        }
    }
    void Add(const QString& face, const QList<uint>& chars, const QList<SGlyph>& glyphs,
             const QList<qsizetype>& measured)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_faces.size() >= kFaces && !m_faces.contains(face))
            m_faces.clear();
        QHash<uint, SGlyph>& known = m_faces[face];
        for (qsizetype i : measured)
            known.insert(chars[i], glyphs[i]);
    }

private:
    static constexpr qsizetype kFaces = 256;
    std::mutex m_mutex;
    QHash<QString, QHash<uint, SGlyph>> m_faces;
};

CGlyphAdvances& GlyphAdvances()
{
    static CGlyphAdvances advances;
    return advances;
}

} // namespace

QRawFont CTextMetrics::RawFont(const LOGFONTW& font, double emSize, QString* face) const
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
    const double pixelSize = emSize > 0.0 ? emSize : kDefaultEmSize;
    if (raw.isValid())
        raw.setPixelSize(pixelSize);
    if (face) {
        *face = QStringLiteral("%1/%2%3/%4")
                    .arg(family, QChar(bold ? u'b' : u'-'), QChar(italic ? u'i' : u'-'))
                    .arg(pixelSize, 0, 'g', 17);
    }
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

void CTextMetrics::Layout(const QRawFont& raw, const QString& face, const QString& line, QList<quint32>& glyphs,
                          QList<int>& advances) const
{
    const QList<uint> chars = line.toUcs4();
    QList<CGlyphAdvances::SGlyph> found(chars.size());
    QList<qsizetype> missing;
    GlyphAdvances().Find(face, chars, found, missing);
    for (qsizetype i : missing) {
        const char32_t c = chars[i];
        const QList<quint32> one = raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
        const quint32 glyph = one.isEmpty() ? 0 : one.first();
        const QList<QPointF> advance = raw.advancesForGlyphIndexes(QList<quint32>{glyph});
        found[i] = {glyph, advance.isEmpty() ? 0 : WholePixels(advance.first().x())};
    }
    if (!missing.isEmpty())
        GlyphAdvances().Add(face, chars, found, missing);
    glyphs.clear();
    advances.clear();
    glyphs.reserve(found.size());
    advances.reserve(found.size());
    for (const CGlyphAdvances::SGlyph& glyph : found) {
        glyphs.append(glyph.first);
        advances.append(glyph.second);
    }
}

SIZE CTextMetrics::GetTextExtent(const LOGFONTW& font, const QString& line, int extra) const
{
    QString face;
    const QRawFont raw = RawFont(font, GetEmSize(font), &face);
    if (!raw.isValid())
        return SIZE{0, 0};
    QList<quint32> glyphs;
    QList<int> advances;
    Layout(raw, face, line, glyphs, advances);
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
    QString face;
    const QRawFont raw = RawFont(font, GetEmSize(font), &face);
    if (!raw.isValid() || line.isEmpty())
        return;
    QList<quint32> glyphs;
    QList<int> advances;
    Layout(raw, face, line, glyphs, advances);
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
    QString face;
    const QRawFont raw = RawFont(font, emSize, &face);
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
        Layout(raw, face, lines[i], glyphs, advances);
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
