#include "platform/CTextMetrics.h"

#include "platform/FontFallback.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <climits>
#include <limits>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

// RawFont casts this to int for QFont, so it has to stay a whole positive number.
constexpr double kReferenceSize = 100.0;
constexpr double kDefaultEmSize = 12.0;

// Halves round away from zero: 7.5 gives 8 and -7.5 gives -8.
int WholePixels(double value) { return int(std::lround(value)); }

CGlyphCache& GlyphCache()
{
    static CGlyphCache cache;
    return cache;
}

// The font database generation the cache was filled under: after a change
// its glyphs and choices may no longer hold.
std::atomic<int> cachedGeneration{0};

// The exchange stores the new generation and returns the old one in a single step, so when several
// threads notice the same change, one of them clears the cache.
void ForgetGlyphsOfOtherFonts()
{
    const int generation = FontDatabaseGeneration();
    if (cachedGeneration.exchange(generation) != generation)
        GlyphCache().Clear();
}

// The families that stand in for others, by the number a glyph's source
// carries (1, 2, ...). Only families installed fonts have: a few dozen.
std::mutex sourceMutex;
// Grows only. Cached glyphs carry positions in this list, so removing or reordering entries would
// make them name another family.
QStringList sourceFamilies;

// Returns the family's number, adding it to the list if it is new. The first family gets 1, the
// second 2, and asking for the first again gives 1; 0 stays free for the face itself.
qint32 SourceOf(const QString& family)
{
    const std::lock_guard<std::mutex> lock(sourceMutex);
    qsizetype index = sourceFamilies.indexOf(family);
    if (index < 0) {
        sourceFamilies.append(family);
        index = sourceFamilies.size() - 1;
    }
    return qint32(index + 1);
}

// Reverses SourceOf. For 0 or a number not handed out it returns an empty string, which RawFont
// takes as the face's own family.
QString FamilyOfSource(qint32 source)
{
    const std::lock_guard<std::mutex> lock(sourceMutex);
    return source > 0 && source <= sourceFamilies.size() ? sourceFamilies.at(source - 1) : QString();
}

} // namespace

CTextMetrics::SFace CTextMetrics::FaceOf(const LOGFONTW& font, double emSize) const
{
    SFace face;
    face.family = MapFaceName(GetFaceName(font), font.lfCharSet);
    // Only exactly FW_BOLD counts; any other weight, heavier ones included, selects the normal
    // face.
    face.bold = font.lfWeight == FW_BOLD;
    face.italic = font.lfItalic != 0;
    face.pixelSize = emSize > 0.0 ? emSize : kDefaultEmSize;
    // A bold upright "DejaVu Sans" at 16 pixels gets the key "DejaVu Sans/b-/16". Seventeen
    // significant digits tell any two different doubles apart, so nearly equal sizes don't share
    // rounded advances.
    face.key = QStringLiteral("%1/%2%3/%4")
                   .arg(face.family, QChar(face.bold ? u'b' : u'-'), QChar(face.italic ? u'i' : u'-'))
                   .arg(face.pixelSize, 0, 'g', 17);
    return face;
}

QRawFont CTextMetrics::RawFont(const SFace& face, const QString& family)
{
    // A raw font holds a font engine of the thread that made it, and Qt frees
    // that thread's engines when it ends: a raw font kept across threads would
    // outlive its face. So every call makes its own from a fresh font, which
    // Qt's per-thread font cache answers cheaply.
    QFont qfont(family.isEmpty() ? face.family : family);
    // QFont takes whole pixel sizes only, so the font is made at the reference size and the raw
    // font is then set to the exact, possibly fractional, size.
    qfont.setPixelSize(int(kReferenceSize));
    qfont.setWeight(face.bold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(face.italic);
    qfont.setKerning(false);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    // Without this Qt could take glyphs from other families by itself, and Layout would no longer
    // know which face a glyph index belongs to.
    qfont.setStyleStrategy(QFont::NoFontMerging);
    QRawFont raw = QRawFont::fromFont(qfont);
    if (raw.isValid())
        raw.setPixelSize(face.pixelSize);
    return raw;
}

// A positive height is scaled by the face's cell at the reference size: if ascent plus descent is
// 125 at 100 pixels, a height of 50 gives an em of 50 * 100 / 125 = 40. When no raw font can be
// made, the cell counts as 100 and the em equals the height.
double CTextMetrics::GetEmSize(const LOGFONTW& font) const
{
    if (font.lfHeight < 0)
        return -double(font.lfHeight);
    if (font.lfHeight == 0)
        return kDefaultEmSize;
    const QRawFont reference = RawFont(FaceOf(font, kReferenceSize));
    const double cell = reference.isValid() ? reference.ascent() + reference.descent() : kReferenceSize;
    return cell > 0.0 ? font.lfHeight * kReferenceSize / cell : double(font.lfHeight);
}

void CTextMetrics::Layout(const QRawFont& raw, const SFace& face, const QString& line,
                          QList<CGlyphCache::SGlyph>& glyphs) const
{
    ForgetGlyphsOfOtherFonts();
    // UCS-4 gives a character outside the Basic Multilingual Plane one entry instead of two
    // surrogates, so glyphs, advances and positions stay one per character.
    const QList<uint> chars = line.toUcs4();
    glyphs = QList<CGlyphCache::SGlyph>(chars.size());
    QList<qsizetype> missing;
    GlyphCache().Find(face.key, chars, glyphs, missing);
    if (missing.isEmpty())
        return;
    QHash<qint32, QRawFont> others;
    for (qsizetype i : missing) {
        const char32_t c = chars[i];
        const QRawFont* from = &raw;
        qint32 source = 0;
        if (!raw.supportsCharacter(uint(c))) {
            const QString family = FindFallbackFamily(face.family, face.bold, face.italic, c);
            const qint32 other = family.isEmpty() || family == face.family ? 0 : SourceOf(family);
            if (other > 0) {
                auto found = others.find(other);
                if (found == others.end())
                    found = others.insert(other, RawFont(face, family));
                if (found->isValid() && found->supportsCharacter(uint(c))) {
                    from = &*found;
                    source = other;
                }
            }
        }
        const QList<quint32> indexes = from->glyphIndexesForString(QString::fromUcs4(&c, 1));
        const quint32 glyph = indexes.isEmpty() ? 0 : indexes.first();
        const QList<QPointF> advance = from->advancesForGlyphIndexes(QList<quint32>{glyph});
        glyphs[i] = {glyph, advance.isEmpty() ? 0 : WholePixels(advance.first().x()), source};
    }
    GlyphCache().Add(face.key, chars, glyphs, missing);
}

// The pen moves over all glyphs in line order, whichever run they join. With origin 0, extra 1,
// advances 7, 8, 7 and sources 0, 1, 0, the positions are 0, 8 and 17: one run holds 0 and 17, the
// other 8.
std::vector<CTextMetrics::SGlyphRun> CTextMetrics::Runs(const QRawFont& raw, const SFace& face,
                                                        const QList<CGlyphCache::SGlyph>& glyphs, QPointF origin,
                                                        double ascent, int extra)
{
    std::vector<SGlyphRun> runs;
    // Holds indexes, not pointers, because push_back may move the runs.
    QHash<qint32, size_t> runOfSource;
    double pen = origin.x();
    for (const CGlyphCache::SGlyph& glyph : glyphs) {
        auto run = runOfSource.constFind(glyph.source);
        if (run == runOfSource.cend()) {
            runs.push_back({glyph.source > 0 ? RawFont(face, FamilyOfSource(glyph.source)) : raw, {}, {}});
            run = runOfSource.insert(glyph.source, runs.size() - 1);
        }
        SGlyphRun& into = runs[*run];
        into.glyphs.append(glyph.index);
        into.positions.append(QPointF(pen, origin.y() + ascent));
        pen += glyph.advance + extra;
    }
    return runs;
}

// The extra spacing follows every glyph, the last included: advances 7 and 8 with extra 2 give a
// width of 19. An empty line has width 0 but the full line height.
SIZE CTextMetrics::GetTextExtent(const LOGFONTW& font, const QString& line, int extra) const
{
    const SFace face = FaceOf(font, GetEmSize(font));
    const QRawFont raw = RawFont(face);
    if (!raw.isValid())
        return SIZE{0, 0};
    QList<CGlyphCache::SGlyph> glyphs;
    Layout(raw, face, line, glyphs);
    // A page file's spacing can be any number: the sum saturates instead of
    // wrapping.
    qint64 width = 0;
    for (const CGlyphCache::SGlyph& glyph : glyphs)
        width = std::clamp<qint64>(width + glyph.advance + extra, INT_MIN, INT_MAX);
    return SIZE{LONG(width), WholePixels(raw.ascent() + raw.descent())};
}

bool CTextMetrics::HasGlyph(const LOGFONTW& font, char32_t character) const
{
    // HasGlyphs returns one entry per character asked for, so front() exists even when no font
    // could be made.
    return HasGlyphs(font, QList<uint>{uint(character)}).front();
}

std::vector<bool> CTextMetrics::HasGlyphs(const LOGFONTW& font, const QList<uint>& characters) const
{
    std::vector<bool> found(std::size_t(characters.size()), false);
    // The test needs no real size; the fixed reference size lets fonts that differ only in height
    // share cache entries.
    const SFace face = FaceOf(font, kReferenceSize);
    const QRawFont raw = RawFont(face);
    if (!raw.isValid())
        return found;
    // What the face lacks is asked of the faces standing in for it, all in
    // one layout.
    QList<uint> others;
    // Maps the layout's entries back to the caller's: if the second and fourth characters are
    // lacking, this holds 1 and 3.
    QList<qsizetype> where;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (raw.supportsCharacter(characters[i])) {
            found[std::size_t(i)] = true;
        } else {
            others.append(characters[i]);
            where.append(i);
        }
    }
    if (others.isEmpty())
        return found;
    QList<CGlyphCache::SGlyph> glyphs;
    Layout(raw, face, QString::fromUcs4(reinterpret_cast<const char32_t*>(others.constData()), others.size()), glyphs);
    for (qsizetype j = 0; j < where.size() && j < glyphs.size(); ++j)
        found[std::size_t(where[j])] = glyphs[j].source > 0;
    return found;
}

// Here y is the top of the line: the runs already place the baseline one ascent below it, and
// drawGlyphRun adds x and y to their positions.
void CTextMetrics::DrawTextLine(QPainter& painter, const LOGFONTW& font, double x, double y, const QString& line,
                                int extra, const QColor& colour) const
{
    const SFace face = FaceOf(font, GetEmSize(font));
    const QRawFont raw = RawFont(face);
    if (!raw.isValid() || line.isEmpty())
        return;
    QList<CGlyphCache::SGlyph> glyphs;
    Layout(raw, face, line, glyphs);
    // Only the glyphs that can ink what the painter reaches are written: a
    // long line is drawn band by band, each band reaching a small part of
    // it. A glyph may ink well past its advance (italics, wide marks), so
    // two ems either side still count.
    double from = -std::numeric_limits<double>::infinity();
    // The infinite bounds stay when the reach can't be worked out, and then the whole line is
    // drawn.
    double to = std::numeric_limits<double>::infinity();
    bool invertible = false;
    const QTransform toLine = painter.deviceTransform().inverted(&invertible);
    const QPaintDevice* device = painter.device();
    if (invertible && device && device->width() > 0 && device->height() > 0 && painter.deviceTransform().isAffine()) {
        QRectF reach(0.0, 0.0, device->width(), device->height());
        reach = toLine.mapRect(reach);
        if (painter.hasClipping())
            reach &= painter.clipBoundingRect();
        // Bounds are relative to the line's start, as the glyph positions are. An untransformed
        // device 200 wide, x 50 and an em of 20 give a margin of 40 and bounds of -90 to 190.
        const double margin = 2.0 * face.pixelSize;
        from = reach.left() - x - margin;
        to = reach.right() - x + margin;
    }
    painter.save();
    painter.setPen(colour);
    for (SGlyphRun& piece : Runs(raw, face, glyphs, QPointF(0.0, 0.0), raw.ascent(), extra)) {
        if (!piece.raw.isValid())
            continue;
        QList<quint32> shown;
        QList<QPointF> where;
        for (qsizetype g = 0; g < piece.glyphs.size(); ++g) {
            const double at = piece.positions[g].x();
            if (at < from || at > to)
                continue;
            shown.append(piece.glyphs[g]);
            where.append(piece.positions[g]);
        }
        if (shown.isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(piece.raw);
        run.setGlyphIndexes(shown);
        run.setPositions(where);
        painter.drawGlyphRun(QPointF(x, y), run);
    }
    painter.restore();
}

// The size comes from emSize, not from the font's height. FaceOf would turn a size of 0 or less
// into the default, so such sizes are refused here and give an empty path.
QPainterPath CTextMetrics::GetTextPath(const LOGFONTW& font, double emSize, QPointF origin,
                                       const QString& text) const
{
    QPainterPath path;
    const SFace face = FaceOf(font, emSize);
    const QRawFont raw = RawFont(face);
    if (!raw.isValid() || emSize <= 0.0)
        return path;
    const double pitch = raw.ascent() + raw.descent() + raw.leading();
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = normalised.split(QChar(u'\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // With an origin of 10 and a pitch of 24 the line tops are 10, 34 and 58; empty lines
        // still take their pitch.
        const double top = origin.y() + i * pitch;
        const double baseline = top + raw.ascent();
        QList<CGlyphCache::SGlyph> glyphs;
        Layout(raw, face, lines[i], glyphs);
        for (const SGlyphRun& piece : Runs(raw, face, glyphs, QPointF(origin.x(), top), raw.ascent(), 0)) {
            if (!piece.raw.isValid())
                continue;
            for (qsizetype g = 0; g < piece.glyphs.size(); ++g)
                path.addPath(piece.raw.pathForGlyph(piece.glyphs[g]).translated(piece.positions[g]));
        }
        double width = 0.0;
        for (const CGlyphCache::SGlyph& glyph : glyphs)
            width += glyph.advance;
        if (width <= 0.0)
            continue;
        // Decorations are part of the outline, as the books' texts were drawn.
        const double thickness = std::max(1.0, raw.lineThickness());
        if (font.lfUnderline)
            path.addRect(origin.x(), baseline + raw.underlinePosition(), width, thickness);
        // Centred on half the x-height: with an x-height of 10 and a thickness of 2 the bar runs
        // from 6 to 4 above the baseline.
        if (font.lfStrikeOut)
            path.addRect(origin.x(), baseline - raw.xHeight() / 2.0 - thickness / 2.0, width, thickness);
    }
    return path;
}

std::size_t CTextMetrics::GlyphCacheBytes()
{
    return GlyphCache().Bytes();
}
