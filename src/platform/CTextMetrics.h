#pragma once
// The real text metrics: LOGFONTW fonts turned into installed faces (see
// MapFaceName) and measured and drawn glyph by glyph through QRawFont, with
// no kerning, so that an extent, the glyph test and the written line always
// agree. A character the face has no glyph for comes from the installed face
// that stands in for it (FindFallbackFamily), at the same size and on the same
// baseline, so what is typed is what is drawn in every output. Advances are
// whole pixels, as the layout counts them. Safe to share between threads.

#include "platform/TextMetrics.h"

#include "platform/CGlyphCache.h"

#include <QRawFont>

#include <cstddef>

class CTextMetrics : public ITextMetrics {
public:
    SIZE GetTextExtent(const LOGFONTW& font, const QString& line, int extra) const override;
    // Whether the face or a face standing in for it has a glyph.
    bool HasGlyph(const LOGFONTW& font, char32_t character) const override;
    std::vector<bool> HasGlyphs(const LOGFONTW& font, const QList<uint>& characters) const override;
    void DrawTextLine(QPainter& painter, const LOGFONTW& font, double x, double y, const QString& line, int extra,
                      const QColor& colour) const override;
    QPainterPath GetTextPath(const LOGFONTW& font, double emSize, QPointF origin,
                             const QString& text) const override;

    // The em size in pixels that the font's height asks for: a negative height
    // is the em size, a positive one the cell (ascent plus descent); 0 asks for
    // the default of 12 pixels.
    double GetEmSize(const LOGFONTW& font) const;

    // What the measured glyphs of every instance take, by the cache's count.
    static std::size_t GlyphCacheBytes();

private:
    // The face of a font at an em size: its installed family and style, and
    // the key its glyphs are kept under.
    struct SFace {
        QString family;
        bool bold = false;
        bool italic = false;
        double pixelSize = 0.0;
        QString key;
    };
    // One written piece: the glyphs of one source face, where they stand.
    struct SGlyphRun {
        QRawFont raw;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };

    SFace FaceOf(const LOGFONTW& font, double emSize) const;
    // A raw font of the family and style at the face's size, or of the face
    // itself when the family is empty.
    static QRawFont RawFont(const SFace& face, const QString& family = QString());
    // Glyphs and whole-pixel advances of a line, one per character, taken
    // from the characters of the face measured before; `raw` is a valid font
    // of that face.
    void Layout(const QRawFont& raw, const SFace& face, const QString& line,
                QList<CGlyphCache::SGlyph>& glyphs) const;
    // The glyphs of a laid-out line as runs of one source face each, the pen
    // starting at `origin` and the baseline `ascent` below it.
    static std::vector<SGlyphRun> Runs(const QRawFont& raw, const SFace& face,
                                       const QList<CGlyphCache::SGlyph>& glyphs, QPointF origin, double ascent,
                                       int extra);
};
